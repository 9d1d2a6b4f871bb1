/*
 * Receives calls from the Java side of the Android app and sets up the native side when the
 * library loads. The exported functions pass their events to PlatformCallbacks, while JNI_OnLoad
 * installs the bridge that carries calls the other way.
 */
#include "game/platform/JniCallbacks.h"

#include "game/platform/GlobalPlatform.h"
#include "game/platform/JniPlatform.h"
#include "game/platform/PlatformCallbacks.h"

#include <memory>

extern "C" {

// The virtual machine finds these functions by name, built from the Java package, class and
// method, so a rename on either side must be matched on the other.
JNIEXPORT void JNICALL Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionQuit(JNIEnv*, jclass, jint) {
    PlatformCallbacks::onQuit();
}

JNIEXPORT void JNICALL Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionFullAdEvent(JNIEnv*, jclass,
                                                                                              jint event) {
    PlatformCallbacks::onFullAdEvent(static_cast<int>(event));
}

JNIEXPORT void JNICALL Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionConsentCallBack(JNIEnv*, jclass,
                                                                                                  jint state) {
    PlatformCallbacks::onConsent(static_cast<int>(state));
}

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // The platform class is looked up now, on the Java thread that loads the
    // library, where the app's class loader can see it.
    jclass utils = env->FindClass(JniPlatform::kUtilsClassName);
    // A failed lookup leaves a Java exception pending, which must be cleared before further JNI
    // calls. Loading continues with a null class.
    if (!utils) env->ExceptionClear();
    GlobalPlatform::setBridge(std::make_unique<JniPlatform>(vm, utils));
    // The local reference ends here, after the constructor has seen it; code that needs the class
    // for longer must hold a global reference.
    if (utils) env->DeleteLocalRef(utils);
    JniPlatform::registerCallbacks(env);
    return JNI_VERSION_1_6;
}

}  // extern "C"
