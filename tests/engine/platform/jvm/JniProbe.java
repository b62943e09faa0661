package probe;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/** Static methods the native JniHelper tests call. */
public final class JniProbe {
    private JniProbe() {}

    public static int add(int a, int b) {
        return a + b;
    }

    public static String echo(String text) {
        return text;
    }

    /** UTF-16 code units, to see what Java received. */
    public static int length(String text) {
        return text.length();
    }

    public static String greet(String name) {
        return "Xin chào " + name + " 😀";
    }

    public static Thread currentThread() {
        return Thread.currentThread();
    }

    /** An object whose class only a fresh class loader over {@code dir} can see. */
    public static Object makeIsolated(String dir) throws Exception {
        URLClassLoader loader = new URLClassLoader(new URL[] {new File(dir).toURI().toURL()});
        return loader.loadClass("probe.isolated.IsolatedProbe").getDeclaredConstructor().newInstance();
    }
}
