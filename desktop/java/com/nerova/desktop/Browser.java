// Opens web links in the system's browser: only http and https links, handed to the
// browser command as one argument (never through a shell, so nothing in a link is run).
// The command is the quiz.browser property or else QUIZ_BROWSER when set (a program, run
// with the link as its only argument), otherwise xdg-open.
package com.nerova.desktop;

import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.util.List;

public final class Browser {
    private Browser() {}

    // Whether `url` is a link the desktop opens: an absolute http or https address with a host.
    public static boolean isWebLink(String url) {
        try {
            URI uri = new URI(url);
            String scheme = uri.getScheme();
            return scheme != null && (scheme.equalsIgnoreCase("http") || scheme.equalsIgnoreCase("https"))
                && uri.getHost() != null && !uri.getHost().isEmpty();
        } catch (URISyntaxException bad) {
            return false;
        }
    }

    // Opens `url`, saying on the terminal what was opened or why not. True when the
    // browser command was started.
    public static boolean open(String url) {
        if (url == null || !isWebLink(url)) {
            System.err.println("openURL: refused " + url + ": only http and https links are opened");
            return false;
        }
        String command = System.getProperty("quiz.browser", System.getenv("QUIZ_BROWSER"));
        if (command == null || command.isEmpty()) command = "xdg-open";
        ProcessBuilder builder = new ProcessBuilder(List.of(command, url));
        builder.redirectInput(ProcessBuilder.Redirect.from(new java.io.File("/dev/null")));
        builder.redirectOutput(ProcessBuilder.Redirect.INHERIT);
        builder.redirectError(ProcessBuilder.Redirect.INHERIT);
        try {
            builder.start();
        } catch (IOException failed) {
            System.err.println("openURL: cannot start the browser " + command + " for " + url + ": "
                               + failed.getMessage() + " (set QUIZ_BROWSER to a browser command)");
            return false;
        }
        System.out.println("opened in the browser: " + url);
        System.out.flush();
        return true;
    }
}
