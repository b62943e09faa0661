#include "host/HostEntryPoints.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "host/FaceBookCallBack.h"
#include "host/HandleRegistry.h"
#include "host/HostCallFunc.h"
#include "host/ImagePickerCallBack.h"
#include "host/StartAppCallBack.h"

namespace {

template <class T>
T* lookUp(jlong handle, host::HandleKind kind, const char* entry)
{
    return static_cast<T*>(host::HandleRegistry::getInstance().find(handle, kind, entry));
}

// The reference-counted object behind a handle the host may retain: a dialog button's
// action or an image picker holder.
engine::Ref* refOf(jlong handle, const char* entry)
{
    host::HandleKind kind;
    void* object = host::HandleRegistry::getInstance().lookUp(handle, kind, entry);
    if (!object) return nullptr;
    switch (kind) {
    case host::HandleKind::CallFunc:
        return static_cast<host::HostCallFunc*>(object);
    case host::HandleKind::ImagePicker:
        return static_cast<ImagePickerCallBack*>(object);
    default:
        engine::log("%s: handle %lld is not reference-counted, ignored", entry,
                    static_cast<long long>(handle));
        return nullptr;
    }
}

// The host may call from any of its threads, while engine objects live on the main thread:
// every entry point copies what it was given and does its work there, at the end of the
// next frame. Handles are looked up only then, so one revoked in between is refused.
void onMainThread(std::function<void()> work)
{
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

void videoCompleted(jlong handle)
{
    auto* holder = lookUp<StartAppCallBack>(handle, host::HandleKind::Video, "nativeVideoCompleted");
    if (!holder) return;
    engine::log("StartAppCallBack ");
    holder->run();
}

void executeCallFunc(jlong handle)
{
    auto* action = lookUp<host::HostCallFunc>(handle, host::HandleKind::CallFunc, "nativeExecuteCallFunc");
    if (action) action->execute();
}

void hostRetain(jlong handle)
{
    engine::Ref* object = refOf(handle, "nativeRetain");
    if (!object) return;
    object->retain();
    host::HandleRegistry::getInstance().noteHostRetain(handle);
}

void hostRelease(jlong handle)
{
    engine::Ref* object = refOf(handle, "nativeRelease");
    if (!object) return;
    // Releasing a reference the host never took would free an object others still hold.
    if (!host::HandleRegistry::getInstance().takeHostRetain(handle)) {
        engine::log("nativeRelease: handle %lld was not retained by the host, ignored",
                    static_cast<long long>(handle));
        return;
    }
    object->release();
}

void pickedImage(jlong handle, const std::vector<std::uint8_t>& bytes, bool none)
{
    auto* holder = lookUp<ImagePickerCallBack>(handle, host::HandleKind::ImagePicker, "imagePickerResult");
    if (!holder) return;
    holder->receive(none ? nullptr : bytes.data(), none ? 0 : bytes.size());
}

void socialReply(jlong handle, int code, const std::string& text)
{
    auto* holder = lookUp<FaceBookCallBack>(handle, host::HandleKind::Social, "facebookCallBack");
    if (holder) holder->reply(code, text);
}

// The bytes of a Java array; `none` when there is no array or it cannot be read.
std::vector<std::uint8_t> copyBytes(JNIEnv* env, jbyteArray array, bool& none)
{
    std::vector<std::uint8_t> bytes;
    none = true;
    if (!array || !env) return bytes;
    const jsize length = env->GetArrayLength(array);
    if (length < 0) return bytes;
    bytes.resize(static_cast<std::size_t>(length));
    if (length > 0) env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    if (env->ExceptionCheck()) {
        engine::JniHelper::clearException(env);
        bytes.clear();
        return bytes;
    }
    none = false;
    return bytes;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeVideoCompleted(JNIEnv*, jclass, jlong handle)
{
    if (handle == 0) return;
    onMainThread([handle] { videoCompleted(handle); });
}

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeExecuteCallFunc(JNIEnv*, jclass, jlong handle)
{
    if (handle == 0) return;
    onMainThread([handle] { executeCallFunc(handle); });
}

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeRetain(JNIEnv*, jclass, jlong handle)
{
    if (handle == 0) return;
    onMainThread([handle] { hostRetain(handle); });
}

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeRelease(JNIEnv*, jclass, jlong handle)
{
    if (handle == 0) return;
    onMainThread([handle] { hostRelease(handle); });
}

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_imagePickerResult(JNIEnv* env, jclass, jlong handle,
                                                                      jbyteArray image)
{
    if (handle == 0) return;
    bool none = true;
    std::vector<std::uint8_t> bytes = copyBytes(env, image, none);
    onMainThread([handle, none, bytes = std::move(bytes)] { pickedImage(handle, bytes, none); });
}

JNIEXPORT void JNICALL Java_com_nerova_SocialFacebook_facebookCallBack(JNIEnv*, jclass, jlong handle,
                                                                       jint code, jstring message)
{
    if (handle == 0) return;
    std::string text = engine::JniHelper::jstring2string(message);
    onMainThread([handle, code, text = std::move(text)] { socialReply(handle, static_cast<int>(code), text); });
}

}  // extern "C"
