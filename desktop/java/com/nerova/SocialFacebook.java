// The social network's side of the host, as the desktop plays it: the login the library
// asks for is reported on standard output; the reply native is the library's entry point.
package com.nerova;

public final class SocialFacebook {
    private SocialFacebook() {}

    // Delivers a social reply (status code, message) to the holder behind handle.
    public static native void facebookCallBack(long handle, int code, String message);

    public static void facebookLogin(long handle) { AndroidUtils.report("facebookLogin " + handle); }
}
