// Loads the native library from Java, as a host application does, so that the library's
// start-up hook runs and its natives bind to the host classes of this class loader.
package com.nerova.desktop;

public final class LibraryLoader {
    private LibraryLoader() {}

    // path: absolute path of libquiz.so.
    public static void load(String path) { System.load(path); }
}
