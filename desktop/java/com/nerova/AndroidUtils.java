// The host side of the native bridge, as the desktop plays it: every static method the
// library calls on the phone's host exists here with the same name and signature. On the
// desktop there are no ads, stores or dialogs, so each method reports what it was asked
// on standard output and answers a neutral value. Messages are shown in the window as
// toasts, and web links open in the system's browser. Where the game waits for an answer the
// desktop gives the one that lets play go on: a video ends at once, and a dialog (or the
// message-sending screen) picks its first button. The natives are the library's entry
// points the host calls back with.
package com.nerova;

public final class AndroidUtils {
    private AndroidUtils() {}

    // --- entry points into the library (bound by name when it is loaded) ----------------
    public static native void nativeVideoCompleted(long handle);
    public static native void nativeExecuteCallFunc(long handle);
    public static native void nativeRetain(long handle);
    public static native void nativeRelease(long handle);
    public static native void imagePickerResult(long handle, byte[] image);

    // The launcher sets quiz.host.quiet unless --verbose: the terminal then shows only
    // warnings and errors (the trace records every host call).
    private static final boolean QUIET = Boolean.getBoolean("quiz.host.quiet");

    static void report(String what) {
        if (QUIET) return;
        System.out.println("[host] " + what);
        System.out.flush();
    }

    // --- game services -------------------------------------------------------------------
    public static boolean isSignedIn() { report("isSignedIn -> false"); return false; }
    public static void gameServicesSignIn() { report("gameServicesSignIn"); }
    public static void gameServicesSignOut() { report("gameServicesSignOut"); }
    public static void submitScore(String board, long score) { report("submitScore " + board + " " + score); }
    public static void unlockAchievement(String id) { report("unlockAchievement " + id); }
    public static void incrementAchievement(String id, int steps) { report("incrementAchievement " + id + " " + steps); }
    public static void showAchievements() { report("showAchievements"); }
    public static void showLeaderboards() { report("showLeaderboards"); }
    public static void showLeaderboard(String id) { report("showLeaderboard " + id); }

    // --- ads -----------------------------------------------------------------------------
    public static void initAd(String first, String second, boolean flag) { report("initAd " + first + " " + second + " " + flag); }
    public static void showBanner() { report("showBanner"); }
    public static void hideBanner() { report("hideBanner"); }
    public static void showBannerTop() { report("showBannerTop"); }
    public static void showBannerBottom() { report("showBannerBottom"); }
    public static void loadAd() { report("loadAd"); }
    public static void showVideo(long handle) {
        report("showVideo " + handle);
        nativeVideoCompleted(handle);
    }

    // --- store, links, messages ----------------------------------------------------------
    public static void openMarket() { report("openMarket"); }
    public static void onBackPressed() { report("onBackPressed"); }
    public static void openURL(String url) {
        report("openURL " + url);
        com.nerova.desktop.Browser.open(url);
    }
    public static void rate() { report("rate"); }
    // A short notice, as the phone's toast: the runner shows it in the window.
    public static void showMessage(String text) {
        report("showMessage " + text);
        com.nerova.desktop.HostMessages.show(text, false);
    }
    public static void showConfirmDialog(String title, String message, String yes, String no,
                                         long onYes, long onNo) {
        report("showConfirmDialog " + title + " | " + message + " [" + yes + "] [" + no + "] " + onYes + " " + onNo);
        choose(onYes, onNo);
    }

    // As a dialog does: both handlers are held while it is up, the chosen one runs, then
    // both are let go. The desktop always chooses the first.
    private static void choose(long chosen, long other) {
        nativeRetain(chosen);
        nativeRetain(other);
        nativeExecuteCallFunc(chosen);
        nativeRelease(chosen);
        nativeRelease(other);
    }
    public static void showLocalNotification(String title, String text, int first, int second) {
        report("showLocalNotification " + title + " | " + text + " " + first + " " + second);
    }
    public static void cancelLocalNotification(int id) { report("cancelLocalNotification " + id); }
    public static void sendSMS(String to, String text) { report("sendSMS " + to + " " + text); }
    public static void sendSMS(String a, String b, String c, String d, String e, String f, long onYes, long onNo) {
        report("sendSMS " + a + " " + b + " " + c + " " + d + " " + e + " " + f + " " + onYes + " " + onNo);
        choose(onYes, onNo);
    }

    // --- device and package --------------------------------------------------------------
    public static String getDeviceAttrByKey(String key) {
        String value = "DeviceName".equals(key) ? System.getProperty("os.name", "desktop") : "";
        report("getDeviceAttrByKey " + key + " -> " + value);
        return value;
    }
    public static int getVersionCode() { report("getVersionCode -> 1"); return 1; }
    public static String getPackageName() { report("getPackageName"); return "com.nerova.quiz"; }
    public static String getVersionName() { report("getVersionName"); return "1.0"; }
    public static String getAppName() { report("getAppName"); return "quiz"; }

    // --- social ----------------------------------------------------------------------------
    public static boolean isLoginFacebook() { report("isLoginFacebook -> false"); return false; }
    public static void postOnFacebook(String text) { report("postOnFacebook " + text); }
    public static void publicPhoto(long handle, String path) { report("publicPhoto " + handle + " " + path); }
    public static void facebookLogout(long handle) { report("facebookLogout " + handle); }
    public static void publicFeed(long handle, String text) { report("publicFeed " + handle + " " + text); }
    public static void publicStory(long handle) { report("publicStory " + handle); }
    public static void publicScore(long handle, int score) { report("publicScore " + handle + " " + score); }
    public static void getFriends(long handle) { report("getFriends " + handle); }
    public static void invite(long handle, String text) { report("invite " + handle + " " + text); }

    // --- image picker ----------------------------------------------------------------------
    public static void openImage(long handle) { report("openImage " + handle); }
}
