#include "host/HostEntryPoints.h"

#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/JniHelper.h"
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
    if (!host::HandleRegistry::getInstance().kindOf(handle, kind, entry)) return nullptr;
    void* object = reinterpret_cast<void*>(static_cast<std::intptr_t>(handle));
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

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeVideoCompleted(JNIEnv*, jclass, jlong handle)
{
    auto* holder = lookUp<StartAppCallBack>(handle, host::HandleKind::Video, "nativeVideoCompleted");
    if (!holder) return;
    engine::log("StartAppCallBack ");
    holder->run();
}

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeExecuteCallFunc(JNIEnv*, jclass, jlong handle)
{
    auto* action = lookUp<host::HostCallFunc>(handle, host::HandleKind::CallFunc, "nativeExecuteCallFunc");
    if (action) action->execute();
}

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeRetain(JNIEnv*, jclass, jlong handle)
{
    engine::Ref* object = refOf(handle, "nativeRetain");
    if (!object) return;
    object->retain();
    host::HandleRegistry::getInstance().noteHostRetain(handle);
}

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeRelease(JNIEnv*, jclass, jlong handle)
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

JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_imagePickerResult(JNIEnv* env, jclass, jlong handle,
                                                                      jbyteArray image)
{
    auto* holder = lookUp<ImagePickerCallBack>(handle, host::HandleKind::ImagePicker, "imagePickerResult");
    if (!holder) return;
    if (!image) {
        holder->receive(nullptr, 0);
        return;
    }
    const jsize length = env->GetArrayLength(image);
    jbyte* bytes = env->GetByteArrayElements(image, nullptr);
    if (!bytes) {
        engine::JniHelper::clearException(env);
        holder->receive(nullptr, 0);
        return;
    }
    holder->receive(reinterpret_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(length));
    env->ReleaseByteArrayElements(image, bytes, 0);
}

JNIEXPORT void JNICALL Java_com_nerova_SocialFacebook_facebookCallBack(JNIEnv*, jclass, jlong handle,
                                                                       jint code, jstring message)
{
    auto* holder = lookUp<FaceBookCallBack>(handle, host::HandleKind::Social, "facebookCallBack");
    if (!holder) return;
    const std::string text = engine::JniHelper::jstring2string(message);
    holder->reply(static_cast<int>(code), text);
}

}  // extern "C"
