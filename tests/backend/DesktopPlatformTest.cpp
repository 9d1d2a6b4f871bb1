// The desktop helpers, run headless: without SDL video, or with it on the
// offscreen driver, so no window or dialog ever appears.
#include "engine/backend/DesktopPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace desktop = engine::desktop;

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. The tests
// use it to require exactly one finished report line.
std::size_t countLines(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// --- Language ---

TEST(DesktopLanguage, FromLocaleStrings) {
    // A language is two letters, in either case, followed by the end or a separator; surrounding
    // spaces are dropped. So "fil_PH" and "de1_DE" fall back to "en", and "de:en_US" yields its
    // first entry. Being a map, the table would silently drop a repeated locale.
    const std::map<std::string, std::string> cases = {
        {"de_DE.UTF-8", "de"}, {"pt_BR", "pt"},       {"C", "en"},        {"", "en"},          {"zh_CN.GB2312", "zh"},
        {"EN_us", "en"},       {"POSIX", "en"},       {"C.UTF-8", "en"},  {"fr", "fr"},        {"en-GB", "en"},
        {"sr_RS@latin", "sr"}, {"sr@latin", "sr"},    {"de:en_US", "de"}, {"  it_IT  ", "it"}, {"JA", "ja"},
        {"fil_PH", "en"},      {"x", "en"},           {"12_34", "en"},    {"de1_DE", "en"},    {"   ", "en"},
        {"posix", "en"},       {"ko_KR.eucKR", "ko"}, {"/usr/lib", "en"},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(desktop::languageFromLocaleString(locale), expected) << '"' << locale << '"';
}

// Sets the locale variables for one test and restores them afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied into a string because the pointer from getenv may not outlive
            // the unsetenv that follows.
            if (value != nullptr) saved_[name] = value;
            unsetenv(name);
        }
    }
    // A name missing from saved_ was not set at the start, so it is unset again even if the test
    // gave it a value. One that was set but empty is put back as empty.
    ~LocaleEnvironment() {
        for (const char* name : kNames) {
            auto found = saved_.find(name);
            if (found != saved_.end())
                setenv(name, found->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }
    void set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    // Saving, clearing and restoring all walk this list, so a variable set through set() is undone
    // only if its name is here.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

TEST(DesktopLanguage, UserLanguageFollowsTheEnvironment) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // LC_ALL is asked before LC_MESSAGES, but a value that names no language does not end the
    // search: "12" in LC_ALL lets "sv_SE" through. When nothing usable is found the answer is
    // "en".
    const Case cases[] = {
        {"nothing set", {}, "en"},
        {"LANG", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"C locale", {{"LANG", "C"}}, "en"},
        {"LC_MESSAGES only", {{"LC_MESSAGES", "pt_BR"}}, "pt"},
        {"LC_ALL only", {{"LC_ALL", "it_IT.UTF-8"}}, "it"},
        {"LANGUAGE list only", {{"LANGUAGE", "fr:de"}}, "fr"},
        {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "es_ES"}, {"LC_MESSAGES", "nl_NL"}}, "es"},
        {"unusable value skipped", {{"LC_ALL", "12"}, {"LC_MESSAGES", "sv_SE"}}, "sv"},
        {"only nonsense", {{"LANG", "xyz123"}}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so each case starts with all four variables cleared and leaves
        // nothing for the next.
        LocaleEnvironment env;
        for (const auto& [name, value] : c.env) env.set(name.c_str(), value.c_str());
        EXPECT_EQ(desktop::userLanguage(), c.expected);
    }
}

// --- URLs ---

TEST(DesktopUrl, OnlyPlainWebAddressesAreOpenable) {
    const std::map<std::string, bool> cases = {
        {"https://example.com", true},
        {"http://example.com/path?q=1&r=2#top", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://example.com/a%20b", true},
        {"http://user@host:8080/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"; rm -rf ~", false},
        {"https://example.com/; rm -rf ~", false},
        {"https://example.com/`id`", false},
        {"https://example.com/$(id)\"", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n", false},
        {"https://", false},
        {"http:///path", false},
        {"https:example.com", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"https://b\xc3\xbc"
         "cher.example",
         false},
        {std::string("https://example.com/\0x", 22), false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(desktop::isOpenableUrl(url), openable) << '"' << url << '"';
}

TEST(DesktopUrl, RefusedAddressesAreReportedAndNotOpened) {
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(document.cookie)", "; rm -rf /", "https://x.example/|sh"}) {
        SCOPED_TRACE(url);
        testing::internal::CaptureStderr();
        // Only addresses that must be refused are passed here, so a correct run launches nothing.
        bool opened = desktop::openUrl(url);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(opened);
        EXPECT_EQ(countLines(err), 1u) << err;
        // The report has to quote the refused address itself, not merely say that one was refused.
        EXPECT_NE(err.find(url), std::string::npos) << err;
    }
}

// --- Headless clipboard and questions ---

// The two ways a run has no display: SDL video never started, or started on
// the offscreen driver (headless rendering). Video started here is stopped
// again at the end of the scope.
class HeadlessVideo {
public:
    explicit HeadlessVideo(bool offscreen) {
        if (!offscreen) return;
        const char* old = std::getenv("SDL_VIDEODRIVER");
        if (old != nullptr) oldDriver_ = old;
        // The driver has to be chosen before the video subsystem starts, since SDL reads the
        // variable at that moment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~HeadlessVideo() {
        // SDL counts subsystem starts, so a quit is made only for a start that succeeded here.
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (oldDriver_)
            setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    // A copy would stop the same video start twice and restore the variable twice.
    HeadlessVideo(const HeadlessVideo&) = delete;
    HeadlessVideo& operator=(const HeadlessVideo&) = delete;
    bool started() const { return started_; }

private:
    bool started_ = false;
    std::optional<std::string> oldDriver_;
};

// The parameter picks the kind of run: false leaves SDL video unstarted, true starts it on the
// offscreen driver. Each test below runs once for each.
class DesktopHeadless : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Video left running from elsewhere would turn the run without video into a second run
        // with it.
        ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "an earlier test left SDL video running";
        video_ = std::make_unique<HeadlessVideo>(GetParam());
        ASSERT_EQ(video_->started(), GetParam()) << SDL_GetError();
    }
    // googletest calls this even after a failed assertion in SetUp, when video_ may still be null;
    // resetting a null pointer does nothing.
    void TearDown() override { video_.reset(); }

private:
    std::unique_ptr<HeadlessVideo> video_;
};

INSTANTIATE_TEST_SUITE_P(NoDisplay, DesktopHeadless, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OffscreenVideo" : "NoVideo"; });

TEST_P(DesktopHeadless, ClipboardRoundTrip) {
    // The empty text comes last on purpose: it must replace the two-line text before it, so
    // reading back an empty string shows the clipboard was really cleared. The middle text checks
    // that multi-byte characters and a newline come back unchanged.
    for (const std::string& text :
         {std::string("invite code 7XQ-42"), std::string("Grüße ✓\nline two"), std::string()}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(desktop::setClipboardText(text));
        EXPECT_EQ(desktop::getClipboardText(), text);
    }
}

TEST_P(DesktopHeadless, ClipboardRefusesTextWithNulAndKeepsThePreviousText) {
    // An ASSERT, because the final check means nothing unless this text was stored first.
    ASSERT_TRUE(desktop::setClipboardText("kept"));
    testing::internal::CaptureStderr();
    // The length 7 covers "cut", the NUL and "off". Without it the string would end at the NUL and
    // become "cut", which is acceptable text.
    EXPECT_FALSE(desktop::setClipboardText(std::string("cut\0off", 7)));
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr()), 1u);
    EXPECT_EQ(desktop::getClipboardText(), "kept");
}

}  // namespace
