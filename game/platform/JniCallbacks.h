#pragma once
#include <jni.h>

// The three functions the Java side calls into the game, under the names
// the Java class com.Quillarmont.Sdk.QuillarmontJavaBridge expects. They run
// on the engine's main thread (the platform side posts them there).
extern "C" {
/// Ends the main loop; the int is not used.
JNIEXPORT void JNICALL Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionQuit(JNIEnv* env, jclass cls,
                                                                                       jint unused);
/// 1: the interstitial closed; 3: an interstitial is loaded; others ignored.
JNIEXPORT void JNICALL Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionFullAdEvent(JNIEnv* env, jclass cls,
                                                                                              jint event);
/// 1: consent must be changeable; others ignored.
JNIEXPORT void JNICALL Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionConsentCallBack(JNIEnv* env,
                                                                                                  jclass cls,
                                                                                                  jint state);
/// Loading the game's native library installs the Java platform bridge and binds the callbacks.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
}
