#pragma once
#include "game/platform/PlatformBridge.h"

#include <jni.h>

#include <set>
#include <string>

/// The platform side on Android: every call goes to a static method of the
/// Java class "com/Quillarmont/Sdk/utils". A class or method that is missing
/// means no call and the default answer (the Java exception is cleared, one
/// stderr line per missing method); an exception thrown by the Java side is
/// cleared and reported. Text goes as new Java strings made from UTF-16
/// (malformed UTF-8 becomes U+FFFD), released after each call.
class JniPlatform : public PlatformBridge {
public:
    static constexpr const char* kUtilsClassName = "com/Quillarmont/Sdk/utils";
    static constexpr const char* kBridgeClassName = "com/Quillarmont/Sdk/QuillarmontJavaBridge";

    /// Calls go to `utilsClass` when given (a global reference is kept), else
    /// to `className` looked up on each call until it is found.
    explicit JniPlatform(JavaVM* vm, jclass utilsClass = nullptr, const char* className = kUtilsClassName);
    ~JniPlatform() override;
    JniPlatform(const JniPlatform&) = delete;
    JniPlatform& operator=(const JniPlatform&) = delete;

    /// Binds the three native methods of the bridge class to the exported
    /// callbacks. False (exception cleared) when the class or a method is missing.
    static bool registerCallbacks(JNIEnv* env);

    void playAd(bool show) override;
    /// 1 when the method is missing or throws.
    int isZh() override;
    void showLeaderboards() override;
    void reportScore(const std::string& id, int score) override;
    void prepareFullAd() override;
    void showFullAd() override;
    void showExit() override;
    void share(const std::string& text) override;
    void openURL(const std::string& url) override;
    void changeConsentState() override;

    /// Java string of UTF-8 text (as a local reference the caller deletes).
    static jstring newJavaString(JNIEnv* env, const std::string& utf8);

private:
    /// The calling thread's environment (attached when it is not yet).
    JNIEnv* env();
    /// The class and method to call, or false (nothing to call).
    bool lookUp(JNIEnv* env, const char* name, const char* signature, jclass& cls, jmethodID& method);
    /// Releases what lookUp handed out.
    void releaseClass(JNIEnv* env, jclass cls);
    /// Clears and reports an exception the call left; true when there was one.
    bool callFailed(JNIEnv* env, const char* name);
    void callVoid(const char* name);

    JavaVM* vm_;
    jclass utilsClass_ = nullptr;  // global reference
    std::string className_;
    std::set<std::string> reported_;
};
