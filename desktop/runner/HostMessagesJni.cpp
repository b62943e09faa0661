// The JNI entry of the desktop host's messages: the one file of the desktop runner that
// speaks JNI.
#include <jni.h>

#include "desktop/runner/HostMessages.h"
#include "engine/platform/JniHelper.h"

// The desktop host classes' way back in: com.nerova.desktop.HostMessages.post.
extern "C" JNIEXPORT void JNICALL Java_com_nerova_desktop_HostMessages_post(JNIEnv*, jclass, jstring text,
                                                                           jboolean longDuration)
{
    if (!text) return;
    desktop::HostMessages::getInstance()->post(
        engine::JniHelper::jstring2string(text), longDuration ? desktop::HostMessages::Duration::Long : desktop::HostMessages::Duration::Short);
}
