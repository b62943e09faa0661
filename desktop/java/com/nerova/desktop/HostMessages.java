// The host's messages to the player, handed to the desktop runner in the library, which
// shows each as a toast in the window and prints it on the terminal.
package com.nerova.desktop;

public final class HostMessages {
    private HostMessages() {}

    // Implemented by the library (the desktop runner's side).
    private static native void post(String text, boolean longDuration);

    public static void show(String text, boolean longDuration) {
        try {
            post(text, longDuration);
        } catch (UnsatisfiedLinkError notLoaded) {
            // No library to show it: the terminal is the only place left.
            System.out.println("message: " + text);
            System.out.flush();
        }
    }
}
