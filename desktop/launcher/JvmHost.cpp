/*
 * Embeds a Java VM in the process and has Java code load a native library. start() has to succeed
 * first: it finds JNI_CreateJavaVM, builds the option list and fills vm_ and env_, which the other
 * methods rely on. loadLibrary() calls a static Java method through env_, and takeException()
 * turns a pending Java exception into the text in error_, so callers get a bool and a reason.
 */
#include "desktop/launcher/JvmHost.h"

#include <dlfcn.h>

#include <cstdlib>

#include "quiz/InstallSettings.h"

namespace desktop {

namespace {

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// libjvm of $JAVA_HOME when set, otherwise the runtime the build was made with (the
// package depends on it). A process that already has a VM library loaded gets that one.
std::string jvmLibraryPath()
{
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        return std::string(home) + "/lib/server/libjvm.so";
    }
    return quiz::settings::kJvmLibrary;
}

CreateJavaVm findCreateJavaVm(std::string& error)
{
    if (auto loaded = reinterpret_cast<CreateJavaVm>(::dlsym(RTLD_DEFAULT, "JNI_CreateJavaVM"))) return loaded;
    const std::string path = jvmLibraryPath();
    // The handle stays open on success, because the returned function pointer lies inside this
    // library; RTLD_GLOBAL also lets a later RTLD_DEFAULT lookup find it.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = "cannot load the Java runtime " + path + ": " + (why ? why : "unknown error") +
                " (install openjdk-17-jre-headless, or set JAVA_HOME)";
        return nullptr;
    }
    auto create = reinterpret_cast<CreateJavaVm>(::dlsym(handle, "JNI_CreateJavaVM"));
    if (!create) error = path + " has no JNI_CreateJavaVM";
    return create;
}

}  // namespace

JvmHost::~JvmHost() = default;  // the VM, once started, lives until destroy() or exit

bool JvmHost::start(const std::string& classPath, const std::vector<std::string>& options,
                    const std::vector<JavaVMOption>& hooks)
{
    if (vm_) return true;
    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + classPath);
    // Leave SIGINT/SIGTERM to the game (SDL turns them into a quit).
    texts.push_back("-Xrs");
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    // optionString points into the strings of `texts`, so `texts` must be complete before this
    // loop and outlive the create call; growing it afterwards could move them.
    for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
    vmOptions.insert(vmOptions.end(), hooks.begin(), hooks.end());

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // With JNI_FALSE an option the VM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    const CreateJavaVm create = findCreateJavaVm(error_);
    if (!create) return false;
    const jint rc = create(&vm_, reinterpret_cast<void**>(&env_), &args);
    if (rc != JNI_OK) {
        // Null pointers make start(), loadLibrary() and destroy() treat a failed creation as no
        // VM.
        vm_ = nullptr;
        env_ = nullptr;
        error_ = "JNI_CreateJavaVM failed with " + std::to_string(rc);
        return false;
    }
    return true;
}

bool JvmHost::loadLibrary(const std::string& absolutePath)
{
    if (!env_) {
        error_ = "no JVM";
        return false;
    }
    jclass loader = env_->FindClass("com/nerova/desktop/LibraryLoader");
    // takeException() stands left of || so that a pending exception is cleared even when `loader`
    // is null.
    if (takeException("com.nerova.desktop.LibraryLoader not on the class path") || !loader) return false;
    jmethodID load = env_->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
    if (takeException("LibraryLoader.load missing") || !load) {
        env_->DeleteLocalRef(loader);
        return false;
    }
    jstring path = env_->NewStringUTF(absolutePath.c_str());
    env_->CallStaticVoidMethod(loader, load, path);
    const bool failed = takeException(("System.load(" + absolutePath + ")").c_str());
    env_->DeleteLocalRef(path);
    env_->DeleteLocalRef(loader);
    return !failed;
}

void JvmHost::destroy()
{
    if (!vm_) return;
    vm_->DestroyJavaVM();
    vm_ = nullptr;
    env_ = nullptr;
}

bool JvmHost::takeException(const char* what)
{
    if (!env_->ExceptionCheck()) return false;
    jthrowable thrown = env_->ExceptionOccurred();
    // Cleared before the lookups below, since JNI permits very few calls while an exception is
    // pending.
    env_->ExceptionClear();
    error_ = what;
    jclass throwable = env_->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env_->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto text = static_cast<jstring>(env_->CallObjectMethod(thrown, toString));
        if (text && !env_->ExceptionCheck()) {
            const char* chars = env_->GetStringUTFChars(text, nullptr);
            if (chars) {
                error_ += std::string(": ") + chars;
                env_->ReleaseStringUTFChars(text, chars);
            }
        }
        // toString() may itself throw; dropping that exception leaves error_ holding just `what`.
        env_->ExceptionClear();
        if (text) env_->DeleteLocalRef(text);
    }
    if (throwable) env_->DeleteLocalRef(throwable);
    env_->DeleteLocalRef(thrown);
    return true;
}

}  // namespace desktop
