// JvmHost: the desktop stand-in for the phone's host application. It starts an embedded
// JVM (the system's OpenJDK) with the host classes on its class path and has Java load
// the native library with System.load, so the library's start-up hook runs and its
// natives bind to the host classes by name, exactly as on the phone.
// One per process (a process cannot start a second JVM); main thread only.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace desktop {

class JvmHost {
public:
    JvmHost() = default;
    ~JvmHost();
    JvmHost(const JvmHost&) = delete;
    JvmHost& operator=(const JvmHost&) = delete;

    // Starts the VM; `classPath` is ':'-separated, `options` extra VM options such as
    // "-Xcheck:jni"; `hooks` options with extra information, such as "vfprintf". False,
    // with the reason in error(), when the VM does not start.
    bool start(const std::string& classPath, const std::vector<std::string>& options = {},
               const std::vector<JavaVMOption>& hooks = {});
    // System.load(absolutePath) from com.nerova.desktop.LibraryLoader, i.e. from the
    // host classes' class loader. False, with the Java exception in error(), on failure.
    bool loadLibrary(const std::string& absolutePath);
    // Waits for the VM's non-daemon threads and destroys it.
    void destroy();

    JavaVM* vm() const { return vm_; }
    JNIEnv* env() const { return env_; }
    const std::string& error() const { return error_; }

private:
    // Takes a pending Java exception into error_; true when there was one.
    bool takeException(const char* what);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    std::string error_;
};

}  // namespace desktop
