package probe.isolated;

/** Kept off the class path: found only through the class loader that loaded it. */
public final class IsolatedProbe {
    public static int answer() {
        return 42;
    }
}
