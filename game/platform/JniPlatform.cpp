/*
 * Carries the game's platform requests to static Java methods and absorbs failures on the Java
 * side. A request follows one path: env() gets the thread's environment, lookUp() finds class and
 * method, the call runs, callFailed() clears an exception it left, and releaseClass() drops the
 * class reference. Clearing matters because most JNI functions must not be called while an
 * exception is pending. The opposite direction, Java calling native code, is bound by
 * registerCallbacks(), which needs no JniPlatform object.
 */
#include "game/platform/JniPlatform.h"

#include "engine/base/Log.h"
#include "game/platform/JniCallbacks.h"

#include <vector>

namespace {

// UTF-8 to UTF-16; each malformed or truncated sequence becomes U+FFFD.
std::vector<jchar> toUtf16(const std::string& text) {
    std::vector<jchar> out;
    // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        // These defaults stand for stray continuation bytes, 0xC0, 0xC1 and bytes above 0xF4: one
        // U+FFFD, one byte consumed.
        uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xF4) {
            const std::size_t need = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            uint32_t v = c & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
            std::size_t k = 1;
            // Stops at the first byte that is not a continuation, so that byte is decoded afresh:
            // E2 82 41 gives one U+FFFD for the first two bytes, then the letter A.
            for (; k < need && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) v = (v << 6) | (s[i + k] & 0x3F);
            if (k == need) {
                // A complete sequence can still be invalid: E0 80 80 decodes to 0, below 0x800,
                // and becomes one U+FFFD for all three bytes. Two-byte sequences need no such test
                // because their lead byte starts at 0xC2.
                const bool overlong = (need == 3 && v < 0x800) || (need == 4 && v < 0x10000);
                const bool surrogate = v >= 0xD800 && v <= 0xDFFF;
                if (!overlong && !surrogate && v <= 0x10FFFF) cp = v;
                len = need;
            } else {
                len = k;
            }
        }
        if (cp >= 0x10000) {
            // Code points above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, whose upper
            // bits give 0xD83D and lower ten bits 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
        i += len;
    }
    return out;
}

}  // namespace

JniPlatform::JniPlatform(JavaVM* vm, jclass utilsClass, const char* className)
    : vm_(vm), className_(className ? className : kUtilsClassName) {
    JNIEnv* e = env();
    // A global reference is needed because a local one ends with the native call that received it.
    // If none can be made, utilsClass_ stays null and lookUp() goes by name.
    if (e && utilsClass) utilsClass_ = static_cast<jclass>(e->NewGlobalRef(utilsClass));
}

JniPlatform::~JniPlatform() {
    JNIEnv* e = env();
    if (e && utilsClass_) e->DeleteGlobalRef(utilsClass_);
}

JNIEnv* JniPlatform::env() {
    if (!vm_) return nullptr;
    JNIEnv* e = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    // A thread the VM does not know yet is attached here, which also fills in `e`.
    if (state == JNI_EDETACHED && vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) {
        engine::logError("platform: this thread cannot be attached to the Java VM");
        return nullptr;
    }
    return state == JNI_OK || state == JNI_EDETACHED ? e : nullptr;
}

// On success the caller owes a releaseClass(); on false nothing is left to release and no
// exception is pending, so callers can simply return.
bool JniPlatform::lookUp(JNIEnv* e, const char* name, const char* signature, jclass& cls, jmethodID& method) {
    cls = utilsClass_;
    if (!cls) {
        cls = e->FindClass(className_.c_str());
        if (!cls) {
            e->ExceptionClear();
            // insert() reports true only the first time, so a class missing on every call is
            // logged once.
            if (reported_.insert("class").second)
                engine::logError("platform: Java class %s not found; its calls are skipped", className_.c_str());
            return false;
        }
    }
    method = e->GetStaticMethodID(cls, name, signature);
    if (!method) {
        e->ExceptionClear();
        if (reported_.insert(name).second)
            engine::logError("platform: %s has no method %s %s; using the default", className_.c_str(), name,
                             signature);
        releaseClass(e, cls);
        return false;
    }
    return true;
}

void JniPlatform::releaseClass(JNIEnv* e, jclass cls) {
    // lookUp() hands out utilsClass_ itself when it is set, so this comparison keeps the shared
    // global reference from being deleted as a local one.
    if (cls && cls != utilsClass_) e->DeleteLocalRef(cls);
}

// Must run right after a Java call, before other JNI work. Unlike the lookup messages, this one is
// logged each time.
bool JniPlatform::callFailed(JNIEnv* e, const char* name) {
    if (!e->ExceptionCheck()) return false;
    e->ExceptionClear();
    engine::logError("platform: Java method %s threw an exception; ignored", name);
    return true;
}

jstring JniPlatform::newJavaString(JNIEnv* e, const std::string& utf8) {
    const std::vector<jchar> units = toUtf16(utf8);
    // NewString takes UTF-16 units, whereas NewStringUTF expects modified UTF-8, which encodes
    // characters above U+FFFF differently.
    return e->NewString(units.data(), static_cast<jsize>(units.size()));
}

void JniPlatform::callVoid(const char* name) {
    JNIEnv* e = env();
    jclass cls;
    jmethodID method;
    if (!e || !lookUp(e, name, "()V", cls, method)) return;
    e->CallStaticVoidMethod(cls, method);
    callFailed(e, name);
    releaseClass(e, cls);
}

void JniPlatform::playAd(bool show) {
    JNIEnv* e = env();
    jclass cls;
    jmethodID method;
    if (!e || !lookUp(e, "playAd", "(Z)V", cls, method)) return;
    e->CallStaticVoidMethod(cls, method, static_cast<jboolean>(show ? JNI_TRUE : JNI_FALSE));
    callFailed(e, "playAd");
    releaseClass(e, cls);
}

int JniPlatform::isZh() {
    JNIEnv* e = env();
    jclass cls;
    jmethodID method;
    if (!e || !lookUp(e, "isZh", "()I", cls, method)) return 1;
    const jint answer = e->CallStaticIntMethod(cls, method);
    const bool failed = callFailed(e, "isZh");
    releaseClass(e, cls);
    // The returned value means nothing after an exception, so the default replaces it.
    return failed ? 1 : static_cast<int>(answer);
}

void JniPlatform::showLeaderboards() { callVoid("showLeaderboards"); }

void JniPlatform::reportScore(const std::string& id, int score) {
    JNIEnv* e = env();
    jclass cls;
    jmethodID method;
    if (!e || !lookUp(e, "reportScore", "(Ljava/lang/String;I)V", cls, method)) return;
    jstring jid = newJavaString(e, id);
    if (jid) {
        e->CallStaticVoidMethod(cls, method, jid, static_cast<jint>(score));
        callFailed(e, "reportScore");
        e->DeleteLocalRef(jid);
    } else {
        // No string was made, so the Java method is not called; this clears the exception
        // NewString left behind.
        callFailed(e, "reportScore");
    }
    releaseClass(e, cls);
}

void JniPlatform::prepareFullAd() { callVoid("prepareFullAd"); }

void JniPlatform::showFullAd() { callVoid("showFullAd"); }

void JniPlatform::showExit() { callVoid("showExit"); }

void JniPlatform::share(const std::string& text) {
    JNIEnv* e = env();
    jclass cls;
    jmethodID method;
    if (!e || !lookUp(e, "share", "(Ljava/lang/String;)V", cls, method)) return;
    jstring jtext = newJavaString(e, text);
    if (jtext) {
        e->CallStaticVoidMethod(cls, method, jtext);
        callFailed(e, "share");
        e->DeleteLocalRef(jtext);
    } else {
        callFailed(e, "share");
    }
    releaseClass(e, cls);
}

void JniPlatform::openURL(const std::string& url) {
    JNIEnv* e = env();
    jclass cls;
    jmethodID method;
    if (!e || !lookUp(e, "openURL", "(Ljava/lang/String;)V", cls, method)) return;
    jstring jurl = newJavaString(e, url);
    if (jurl) {
        e->CallStaticVoidMethod(cls, method, jurl);
        callFailed(e, "openURL");
        e->DeleteLocalRef(jurl);
    } else {
        callFailed(e, "openURL");
    }
    releaseClass(e, cls);
}

void JniPlatform::changeConsentState() { callVoid("changeConsentState"); }

bool JniPlatform::registerCallbacks(JNIEnv* e) {
    jclass cls = e->FindClass(kBridgeClassName);
    if (!cls) {
        e->ExceptionClear();
        engine::logError("platform: Java class %s not found; its callbacks are not bound", kBridgeClassName);
        return false;
    }
    // Each "(I)V" signature must match its callback's single jint parameter and void result, and
    // the count passed to RegisterNatives must match this table.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("callFunctionQuit"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionQuit)},
        {const_cast<char*>("callFunctionFullAdEvent"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionFullAdEvent)},
        {const_cast<char*>("callFunctionConsentCallBack"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionConsentCallBack)},
    };
    const bool ok = e->RegisterNatives(cls, methods, 3) == JNI_OK;
    if (!ok) {
        // RegisterNatives raises NoSuchMethodError when the class lacks a listed native method.
        e->ExceptionClear();
        engine::logError("platform: the native callbacks of %s cannot be bound", kBridgeClassName);
    }
    e->DeleteLocalRef(cls);
    return ok;
}
