// The library's start-up hook: the host (Android's class loader, or the desktop launcher
// through System.load) calls it once when it loads libquiz.so, before the engine starts.
#include <jni.h>

#include "app/AppDelegate.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/SystemLog.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    // The engine reaches the host classes through this VM from now on.
    engine::JniHelper::setJavaVM(vm);
    engine::systemLog(engine::LogPriority::Debug, "main", "libquiz loaded: making the application object");
    // Owned by nobody: the application lives until the process ends.
    new AppDelegate();
    return JNI_VERSION_1_6;
}
