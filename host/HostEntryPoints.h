// HostEntryPoints: the library's functions the host calls back through, bound by name
// to the natives of com.nerova.AndroidUtils and com.nerova.SocialFacebook. Each takes a
// handle this process issued; 0 is ignored, and so is (with a log line) any value the
// handle registry does not know or that names an object of another kind. Any thread: each
// copies what it was given and does its work on the main thread at the end of the next frame.
#pragma once

#include <jni.h>

extern "C" {

// Runs the StartAppCallBack's function: the video has ended.
JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeVideoCompleted(JNIEnv* env, jclass cls,
                                                                         jlong handle);
// Runs a dialog button's call-function action once.
JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeExecuteCallFunc(JNIEnv* env, jclass cls,
                                                                          jlong handle);
// Keeps the object alive for the host; runs nothing.
JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeRetain(JNIEnv* env, jclass cls, jlong handle);
// Lets go of one reference the host took with nativeRetain (no more); runs nothing.
JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_nativeRelease(JNIEnv* env, jclass cls, jlong handle);
// Copies the picked image's bytes; the main thread decodes them and schedules their
// delivery to the ImagePickerCallBack.
JNIEXPORT void JNICALL Java_com_nerova_AndroidUtils_imagePickerResult(JNIEnv* env, jclass cls,
                                                                      jlong handle, jbyteArray image);
// A social reply (status code, message) for the FaceBookCallBack.
JNIEXPORT void JNICALL Java_com_nerova_SocialFacebook_facebookCallBack(JNIEnv* env, jclass cls,
                                                                       jlong handle, jint code,
                                                                       jstring message);
}
