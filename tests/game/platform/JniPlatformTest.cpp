// The Java platform bridge against a real Java VM: small Java classes under
// the platform's names are compiled with javac when the test runs, a VM is
// started through the invocation API, and every call and callback is
// checked on the Java side.
#if TESSARINE_HAS_JNI

#include "engine/core/Director.h"
#include "game/platform/JniCallbacks.h"
#include "game/platform/JniPlatform.h"
#include "game/platform/PlatformConfig.h"
#include "game/support/GameStateFixture.h"
#include "game/support/RecordingScreens.h"
#include "game/support/ScratchFolder.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using game_testing::GameStateTest;
using game_testing::RecordingClassicScreen;
using game_testing::RecordingMainMenu;
using game_testing::ScratchFolder;
namespace fs = std::filesystem;

// Writes down every call as "name:args;" in `calls`; isZh answers `zh`; the
// last text argument is kept only weakly, so a reference the native side
// forgot to release would keep it alive.
const char* kUtilsSource = R"(package com.Quillarmont.Sdk;
import java.lang.ref.WeakReference;
public class utils {
    public static String calls = "";
    public static int zh = 0;
    public static WeakReference<String> lastText = new WeakReference<String>(null);
    static void log(String s) { calls = calls + s + ";"; }
    static void keep(String s) { lastText = new WeakReference<String>(s); }
    public static void remember(String s) { keep(s); }
    public static void playAd(boolean show) { log("playAd:" + show); }
    public static int isZh() { log("isZh"); return zh; }
    public static void showLeaderboards() { log("showLeaderboards"); }
    public static void reportScore(String id, int score) { keep(id); log("reportScore:" + id + ":" + score); }
    public static void prepareFullAd() { log("prepareFullAd"); }
    public static void showFullAd() { log("showFullAd"); }
    public static void showExit() { log("showExit"); }
    public static void share(String text) { keep(text); log("share:" + text); }
    public static void openURL(String url) { keep(url); log("openURL:" + url); }
    public static void changeConsentState() { log("changeConsentState"); }
}
)";

// An older platform side: most methods missing, one with another signature,
// one that throws.
const char* kPartialUtilsSource = R"(package com.Quillarmont.Sdk;
public class utils {
    public static String calls = "";
    public static void playAd(boolean show) { calls = calls + "playAd:" + show + ";"; }
    public static boolean isZh() { return true; }
    public static void share(int text) { calls = calls + "share(int);"; }
    public static void showExit() { throw new IllegalStateException("no exit here"); }
}
)";

// Calls the game's three native callbacks the way the platform side does.
const char* kBridgeSource = R"(package com.Quillarmont.Sdk;
public class QuillarmontJavaBridge {
    public static native void callFunctionQuit(int unused);
    public static native void callFunctionFullAdEvent(int event);
    public static native void callFunctionConsentCallBack(int state);
    public static void fire(String which, int value) {
        if (which.equals("quit")) callFunctionQuit(value);
        else if (which.equals("ad")) callFunctionFullAdEvent(value);
        else if (which.equals("consent")) callFunctionConsentCallBack(value);
    }
}
)";

// Looks in JAVA_HOME first and then through PATH from left to right, so a JDK chosen by JAVA_HOME
// wins over one that merely comes first on PATH. The empty string means no compiler was found;
// runtime() turns it into the message that fails each test.
std::string findJavac() {
    if (const char* home = std::getenv("JAVA_HOME")) {
        const fs::path javac = fs::path(home) / "bin" / "javac";
        if (fs::exists(javac)) return javac.string();
    }
    if (const char* path = std::getenv("PATH")) {
        std::string dirs = path;
        std::size_t start = 0;
        // The <= lets a pass run with start equal to the length, as after a trailing colon; find
        // and substr both accept that position and give an empty entry, which is skipped. For
        // "/a:/b" the passes cut "/a" (start 0, end 2) and then "/b" (start 3, no colon left),
        // where the loop stops.
        while (start <= dirs.size()) {
            const std::size_t end = dirs.find(':', start);
            const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!dir.empty() && fs::exists(fs::path(dir) / "javac")) return (fs::path(dir) / "javac").string();
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return "";
}

void writeFile(const fs::path& file, const std::string& text) {
    // An ofstream does not create folders, so the package path has to be there first.
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before javac is started.
    std::ofstream(file) << text;
}

// Compiles `sources` (relative path -> text) into `out`; empty on success, else what went wrong.
std::string compile(const std::string& javac, const fs::path& src, const fs::path& out,
                    const std::vector<std::pair<std::string, const char*>>& sources) {
    // Each path is put in single quotes, so a space in the temporary folder's name does not split
    // it into two arguments.
    std::string files;
    for (const auto& [name, text] : sources) {
        writeFile(src / name, text);
        files += " '" + (src / name).string() + "'";
    }
    // The shell opens the log inside this folder before it starts javac, so the folder must
    // already exist.
    fs::create_directories(out);
    const fs::path log = out / "javac.log";
    // With --release 8 the sources are held to Java 8 and the class files load in a Java 8 VM or
    // any later one. The error stream is sent into the same log as the normal output, because that
    // is where compiler errors are printed.
    const std::string cmd =
        "'" + javac + "' --release 8 -nowarn -d '" + out.string() + "'" + files + " > '" + log.string() + "' 2>&1";
    // Only exit status 0 counts as success. Otherwise the log's text is returned, and it ends up
    // in the failure message that SetUp prints.
    if (std::system(cmd.c_str()) == 0) return "";
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One Java VM for the whole process (a process can start only one).
struct JavaRuntime {
    JavaVM* vm = nullptr;
    // Belongs to the thread that created the VM; a JNIEnv must not be used from another thread.
    JNIEnv* env = nullptr;
    // Empty when everything below is ready to use. Otherwise it says which step failed, and vm and
    // env must not be used.
    std::string error;
    fs::path root;
    // Lies outside the VM's class path, because its class has the same full name as the complete
    // one. The tests read the bytes from here and define the class by hand.
    fs::path partialClassFile;
};

// The function-local static runs the whole setup on the first call and keeps the outcome, good or
// bad. After a failure every later test gets the same error at once instead of compiling or
// starting the VM again.
JavaRuntime& runtime() {
    static JavaRuntime rt = [] {
        JavaRuntime r;
        const std::string javac = findJavac();
        if (javac.empty()) {
            r.error =
                "javac not found (looked in $JAVA_HOME/bin and on PATH); install the JDK: "
                "tools/setup-debian.sh installs openjdk-17-jdk-headless";
            return r;
        }
        // The process id keeps test processes that run side by side out of each other's folders.
        // Ids are reused, so anything left under the same name is removed first.
        r.root = fs::temp_directory_path() / ("tessarine-jni-" + std::to_string(::getpid()));
        fs::remove_all(r.root);
        r.error = compile(javac, r.root / "src", r.root / "classes",
                          {{"com/Quillarmont/Sdk/utils.java", kUtilsSource},
                           {"com/Quillarmont/Sdk/QuillarmontJavaBridge.java", kBridgeSource}});
        if (!r.error.empty()) return r;
        // Compiled into a folder of its own, since writing it to "classes" would overwrite the
        // complete utils.class.
        r.error = compile(javac, r.root / "partial-src", r.root / "partial",
                          {{"com/Quillarmont/Sdk/utils.java", kPartialUtilsSource}});
        if (!r.error.empty()) return r;
        r.partialClassFile = r.root / "partial" / "com" / "Quillarmont" / "Sdk" / "utils.class";

        // The option below points into this string's buffer, so the string has to live until
        // JNI_CreateJavaVM returns.
        std::string classPath = "-Djava.class.path=" + (r.root / "classes").string();
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        // Turns on the VM's own checks of JNI use, such as wrong argument types or calls made with
        // an exception pending. The cast is there because optionString is a plain char pointer.
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // A misspelled or unsupported option makes VM creation fail instead of being dropped
        // silently.
        args.ignoreUnrecognized = JNI_FALSE;
        // Fills in both pointers and attaches the calling thread as the VM's main thread.
        if (JNI_CreateJavaVM(&r.vm, reinterpret_cast<void**>(&r.env), &args) != JNI_OK)
            r.error = "the Java VM did not start";
        return r;
    }();
    return rt;
}

// Gives each test a fresh game state, the shared VM and the complete utils class with an empty
// call log. No Java frame surrounds the tests, so local references are not freed by a return to
// Java; the helpers therefore delete theirs by hand.
class JniPlatformTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        JavaRuntime& rt = runtime();
        // A fatal failure here skips the test body but still runs TearDown, which is why TearDown
        // checks env and utils before using them.
        ASSERT_TRUE(rt.error.empty()) << rt.error;
        vm = rt.vm;
        env = rt.env;
        utils = env->FindClass(JniPlatform::kUtilsClassName);
        ASSERT_NE(utils, nullptr);
        // The class stays loaded for the life of the VM, so its static log would otherwise still
        // hold the previous test's calls.
        setStatic(utils, "calls", "");
    }
    void TearDown() override {
        // The bridge goes while its class reference is still held and before the exception check,
        // so an exception left by its destruction would be noticed too.
        GlobalPlatform::setBridge(nullptr);
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
            // Cleared after it is reported, because most JNI functions may not be called with an
            // exception pending and the next test shares this env.
            env->ExceptionClear();
            if (utils) env->DeleteLocalRef(utils);
        }
        GameStateTest::TearDown();
    }

    // Works from the UTF-16 units, because JNI's own UTF functions give a modified UTF-8: U+0000
    // becomes two bytes and characters above U+FFFF become two three-byte halves. The result here
    // is standard UTF-8 that compares byte for byte with the tests' literals.
    std::string javaString(jstring s) {
        if (!s) return "(null)";
        const jsize n = env->GetStringLength(s);
        std::vector<jchar> units(n);
        env->GetStringRegion(s, 0, n, units.data());
        std::string out;
        // Back to UTF-8 for comparison.
        for (jsize i = 0; i < n; ++i) {
            uint32_t cp = units[i];
            // Joins a surrogate pair and consumes its second unit through ++i. D83C DF88 gives
            // 0x10000 + (0x3C << 10) + 0x388 = 0x1F388, which is written below as F0 9F 8E 88. A
            // high surrogate at the very end has no partner and falls through to the three-byte
            // form.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n) cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else if (cp < 0x800) {
                // Two bytes: U+00E9 gives C3 A9.
                out += static_cast<char>(0xC0 | (cp >> 6));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                // Three bytes: U+6CE1 gives E6 B3 A1.
                out += static_cast<char>(0xE0 | (cp >> 12));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (cp >> 18));
                out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        return out;
    }
    // Takes the class as an argument because the complete and the partial utils can be loaded
    // together, each with its own static log.
    std::string calls(jclass cls) {
        jfieldID f = env->GetStaticFieldID(cls, "calls", "Ljava/lang/String;");
        auto s = static_cast<jstring>(env->GetStaticObjectField(cls, f));
        const std::string text = javaString(s);
        env->DeleteLocalRef(s);
        return text;
    }
    // For String fields only. NewStringUTF stops at the first zero byte and expects modified
    // UTF-8, so values should be plain text.
    void setStatic(jclass cls, const char* field, const std::string& value) {
        jfieldID f = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
        jstring s = env->NewStringUTF(value.c_str());
        env->SetStaticObjectField(cls, f, s);
        // The static field now keeps the string alive, so the local reference is no longer needed.
        env->DeleteLocalRef(s);
    }
    void setZh(int value) { env->SetStaticIntField(utils, env->GetStaticFieldID(utils, "zh", "I"), value); }
    // Whether the last text handed to Java is still reachable after a full collection.
    bool lastTextSurvivesCollection() {
        jclass system = env->FindClass("java/lang/System");
        // The collection has to come before the weak reference is read. It clears the reference
        // only if nothing strong, a JNI local or global reference included, still holds the
        // string.
        env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, "gc", "()V"));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(system);
        jobject weak =
            env->GetStaticObjectField(utils, env->GetStaticFieldID(utils, "lastText", "Ljava/lang/ref/WeakReference;"));
        jclass weakClass = env->GetObjectClass(weak);
        jobject text = env->CallObjectMethod(weak, env->GetMethodID(weakClass, "get", "()Ljava/lang/Object;"));
        EXPECT_FALSE(env->ExceptionCheck());
        const bool alive = text != nullptr;
        // get() hands back a new strong local reference. Left in place, it would keep the text
        // alive and make the next check answer true as well.
        if (text) env->DeleteLocalRef(text);
        env->DeleteLocalRef(weakClass);
        env->DeleteLocalRef(weak);
        return alive;
    }
    // Goes through a Java method instead of calling the C++ function directly, so the VM has to
    // find the native implementation itself.
    void fire(const char* which, int value) {
        jclass bridge = env->FindClass(JniPlatform::kBridgeClassName);
        ASSERT_NE(bridge, nullptr);
        jstring name = env->NewStringUTF(which);
        env->CallStaticVoidMethod(bridge, env->GetStaticMethodID(bridge, "fire", "(Ljava/lang/String;I)V"), name,
                                  value);
        // A native method without an implementation throws UnsatisfiedLinkError when it is called,
        // and that shows up here. The assertion returns from fire only; the calling test goes on
        // with its failure recorded.
        ASSERT_FALSE(env->ExceptionCheck()) << "the callback was not bound";
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(bridge);
    }
    // The partial platform class, defined by a class loader of its own.
    jclass definePartialClass() {
        std::ifstream in(runtime().partialClassFile, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A loader with no URLs and a null parent finds nothing but the bootstrap classes. The VM
        // tells classes apart by name and loader together, so a second com.Quillarmont.Sdk.utils
        // can be defined in it beside the complete one.
        jclass loaderClass = env->FindClass("java/net/URLClassLoader");
        jclass urlClass = env->FindClass("java/net/URL");
        jobjectArray noUrls = env->NewObjectArray(0, urlClass, nullptr);
        jobject loader = env->NewObject(
            loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V"), noUrls,
            nullptr);
        EXPECT_FALSE(env->ExceptionCheck());
        jclass partial =
            env->DefineClass(JniPlatform::kUtilsClassName, loader, reinterpret_cast<const jbyte*>(bytes.data()),
                             static_cast<jsize>(bytes.size()));
        EXPECT_FALSE(env->ExceptionCheck());
        // The class keeps its loader reachable, so only the returned class reference has to be
        // held. The caller deletes it.
        env->DeleteLocalRef(loader);
        env->DeleteLocalRef(noUrls);
        env->DeleteLocalRef(urlClass);
        env->DeleteLocalRef(loaderClass);
        return partial;
    }

    // Copies of the shared runtime's pointers; the fixture does not own the VM and never shuts it
    // down.
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // A local reference taken in SetUp and deleted in TearDown; null if SetUp failed before the
    // lookup.
    jclass utils = nullptr;
};

TEST_F(JniPlatformTest, EveryCallArrivesAtItsJavaMethodWithItsArguments) {
    // Called by hand, since a VM calls it only for a library it loads itself. Besides returning
    // the version it installs a JniPlatform as the global bridge, which the next line checks.
    ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    ASSERT_NE(dynamic_cast<JniPlatform*>(GlobalPlatform::getBridge()), nullptr);
    setZh(1);
    GlobalPlatform::playAd(true);
    GlobalPlatform::playAd(false);
    EXPECT_EQ(GlobalPlatform::isZh(), 1);
    // The value 1 is also what the bridge answers when the method is missing, so only the 0 shows
    // that the result really comes from Java.
    setZh(0);
    EXPECT_EQ(GlobalPlatform::isZh(), 0);
    GlobalPlatform::showLeaderboards();
    GlobalPlatform::reportScore(PlatformConfig::kClassicLeaderboardId, 98765);
    GlobalPlatform::prepareFullAd();
    GlobalPlatform::showFullAd();
    GlobalPlatform::showExit();
    GlobalPlatform::share(1, true, "4520");
    // An empty score text sends the plain share text, without going through the score wording.
    GlobalPlatform::share(1, true, "");
    GlobalPlatform::openURL("https://example.org/a?b=c");
    // Has no Java method of its own: it arrives as openURL with the store page's address.
    GlobalPlatform::jumpToCommentArea();
    GlobalPlatform::changeConsentState();
    // These last three calls leave no entry in the expected log.
    GlobalPlatform::showVedioAd();
    GlobalPlatform::sendEmail("x");
    GlobalPlatform::cropImage();

    const std::string expected =
        std::string("playAd:true;playAd:false;isZh;isZh;showLeaderboards;") +
        "reportScore:" + PlatformConfig::kClassicLeaderboardId + ":98765;prepareFullAd;showFullAd;showExit;" +
        "share:" + GlobalPlatform::shareText("4520") + ";share:" + PlatformConfig::kShareText +
        ";openURL:https://example.org/a?b=c;openURL:" + PlatformConfig::kStorePageUrl + ";changeConsentState;";
    // Comparing the whole log also checks the order and shows that no extra call was made.
    EXPECT_EQ(calls(utils), expected);
}

TEST_F(JniPlatformTest, TextArrivesWholeAndMalformedBytesBecomeReplacementCharacters) {
    JniPlatform bridge(vm, utils);
    // U+FFFD is EF BF BD. A sequence cut short, E6 B3, becomes one of them, while FF and FE, which
    // can start nothing, become one each. The overlong C0 AF gives two, and the encoded surrogate
    // ED A0 80 gives one. The explicit length 10 keeps the zero byte and the text after it in the
    // string.
    const struct {
        std::string sent;
        std::string received;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xe6\xb3\xa1\xe6\xb3\xa1 \xf0\x9f\x8e\x88",
         "caf\xc3\xa9 \xe6\xb3\xa1\xe6\xb3\xa1 \xf0\x9f\x8e\x88"},
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
        {"cut \xe6\xb3", "cut \xef\xbf\xbd"},
        {"bad \xff\xfe end", "bad \xef\xbf\xbd\xef\xbf\xbd end"},
        {"overlong \xc0\xaf", "overlong \xef\xbf\xbd\xef\xbf\xbd"},
        {"surrogate \xed\xa0\x80", "surrogate \xef\xbf\xbd"},
    };
    for (const auto& c : cases) {
        setStatic(utils, "calls", "");
        bridge.share(c.sent);
        EXPECT_EQ(calls(utils), "share:" + c.received + ";");
    }
}

TEST_F(JniPlatformTest, JavaStringsAreReleasedAfterEachCall) {
    // The check itself: a string the native side still holds survives a collection ...
    jstring held = env->NewStringUTF("held by a native reference");
    // Stores the string in lastText without using the bridge, so that the survival check is tried
    // out alone first.
    env->CallStaticVoidMethod(utils, env->GetStaticMethodID(utils, "remember", "(Ljava/lang/String;)V"), held);
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_TRUE(lastTextSurvivesCollection());
    env->DeleteLocalRef(held);
    // With the last strong reference gone the text must disappear; this shows that the requested
    // collection really clears weak references in this VM.
    ASSERT_FALSE(lastTextSurvivesCollection());

    // ... and none of the bridge's text arguments does.
    JniPlatform bridge(vm, utils);
    // Java's log keeps only a new string joined from the text, not the text itself, so after the
    // call nothing but a forgotten native reference could keep the argument alive.
    bridge.share("shared text");
    EXPECT_FALSE(lastTextSurvivesCollection()) << "share";
    bridge.openURL("https://example.org/");
    EXPECT_FALSE(lastTextSurvivesCollection()) << "openURL";
    bridge.reportScore("board.id", 3);
    EXPECT_FALSE(lastTextSurvivesCollection()) << "reportScore";
}

TEST_F(JniPlatformTest, MissingMethodsMeanNoCallAndTheDefault) {
    jclass partial = definePartialClass();
    ASSERT_NE(partial, nullptr);
    ASSERT_NE(partial, utils);
    JniPlatform bridge(vm, partial);
    // Capturing starts after the bridge is built, so the messages checked below come from the
    // calls themselves.
    testing::internal::CaptureStderr();
    bridge.playAd(true);
    // JNI looks a method up by name and full signature, return type included: the partial class
    // has isZh returning boolean, and the bridge wants int.
    EXPECT_EQ(bridge.isZh(), 1) << "isZh with another signature counts as missing";
    bridge.showLeaderboards();
    bridge.reportScore("id", 1);
    bridge.prepareFullAd();
    bridge.showFullAd();
    // Here the name exists but takes an int, so it must not be called; the log checked below would
    // otherwise contain "share(int);".
    bridge.share("text");
    bridge.openURL("https://example.org");
    bridge.changeConsentState();
    EXPECT_FALSE(env->ExceptionCheck());
    bridge.showExit();
    EXPECT_FALSE(env->ExceptionCheck()) << "the Java exception is cleared";
    // A second call to the same missing method, made after the Java exception, for the count of
    // messages below.
    bridge.showFullAd();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls(partial), "playAd:true;");
    EXPECT_EQ(calls(utils), "") << "the full class was not called";
    EXPECT_NE(err.find("isZh"), std::string::npos);
    EXPECT_NE(err.find("showExit threw"), std::string::npos);
    // One line per missing method, however often it is called.
    std::size_t lines = 0;
    // Counts how often the name occurs, restarting one character after each hit.
    for (std::size_t at = err.find("showFullAd"); at != std::string::npos; at = err.find("showFullAd", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u);
    env->DeleteLocalRef(partial);
}

TEST_F(JniPlatformTest, AMissingClassMeansNoCallsAndTheDefaults) {
    // A null class makes the bridge search by the given name, which no class on the class path
    // has. The failed lookup raises a Java exception that must not stay pending.
    JniPlatform bridge(vm, nullptr, "com/Quillarmont/Sdk/NoSuchUtils");
    testing::internal::CaptureStderr();
    EXPECT_EQ(bridge.isZh(), 1);
    bridge.playAd(true);
    bridge.share("text");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_NE(err.find("NoSuchUtils"), std::string::npos);
    EXPECT_EQ(calls(utils), "");
}

TEST_F(JniPlatformTest, TheClassIsFoundByNameWhenNoneIsGiven) {
    // With only the VM given, the bridge finds the class by its default name and gets the complete
    // one from the class path.
    JniPlatform bridge(vm);
    bridge.playAd(false);
    EXPECT_EQ(calls(utils), "playAd:false;");
}

TEST_F(JniPlatformTest, TheCallbacksAreExportedUnderTheirJavaNames) {
    const std::pair<const char*, void*> exported[] = {
        {"Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionQuit",
         reinterpret_cast<void*>(&Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionQuit)},
        {"Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionFullAdEvent",
         reinterpret_cast<void*>(&Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionFullAdEvent)},
        {"Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionConsentCallBack",
         reinterpret_cast<void*>(&Java_com_Quillarmont_Sdk_QuillarmontJavaBridge_callFunctionConsentCallBack)},
    };
    // RTLD_DEFAULT searches the symbols the running process exports, so a name that is mangled or
    // hidden gives null. Comparing addresses also shows that the name leads to this very function.
    for (const auto& [name, function] : exported) EXPECT_EQ(dlsym(RTLD_DEFAULT, name), function) << name;
}

TEST_F(JniPlatformTest, CallbacksFromJavaChangeTheGameState) {
    ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    RecordingClassicScreen classic;
    RecordingMainMenu menu;
    gEnv->pClassicLayer = &classic;
    GameManage::pMainMenuLayer = &menu;

    // Events 2 and 0 leave the ad flag down and the screen untouched. Event 3 raises the flag, and
    // event 1 makes the classic screen show its success layer.
    fire("ad", 2);
    fire("ad", 0);
    EXPECT_FALSE(GameManage::bReceiveInterstitialAds);
    EXPECT_TRUE(classic.log.empty());
    fire("ad", 3);
    EXPECT_TRUE(GameManage::bReceiveInterstitialAds);
    fire("ad", 1);
    EXPECT_EQ(classic.log, std::vector<std::string>{"showGameSuccessLayer"});

    fire("consent", 0);
    EXPECT_FALSE(GameManage::bInEEA);
    fire("consent", 1);
    EXPECT_TRUE(GameManage::bInEEA);
    // The count covers both consent calls, so the button was shown once in all.
    EXPECT_EQ(menu.consentButtonShown, 1);

    // Checked beforehand so that the quit callback is known to be what requests the end.
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
    fire("quit", 0);
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
}

}  // namespace

#else

#include <gtest/gtest.h>

// Takes the place of the whole suite when JNI is not available, so that a build without the bridge
// fails visibly instead of just running fewer tests.
TEST(JniPlatform, IsBuilt) {
    FAIL() << "the JDK's headers were not found when the build was configured, so the Java platform bridge and its "
              "test are missing: install the JDK (tools/setup-debian.sh installs openjdk-17-jdk-headless) and "
              "configure again";
}

#endif
