// Outside text in log lines: escapeForLog's rules, and logError keeping any
// message on one line without control bytes.
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The dots come on top of max: with max 3, "abcdefgh" gives "abc...", six characters. The
// backslash is escaped as well, so text that already spells out \x0a cannot pass for an escaped
// newline.
TEST(Log, EscapeForLogKeepsPrintableAsciiAndEscapesTheRest) {
    const struct {
        std::string in;
        std::size_t max;
        std::string out;
    } cases[] = {
        {"plain words 123", 160, "plain words 123"},
        {"two\nlines", 160, "two\\x0alines"},
        {"\x1b[2Jclear", 160, "\\x1b[2Jclear"},
        {"caf\xc3\xa9", 160, "caf\\xc3\\xa9"},
        {"back\\slash", 160, "back\\x5cslash"},
        {std::string("nul\0byte", 8), 160, "nul\\x00byte"},
        {"abcdefgh", 3, "abc..."},
        {"", 160, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(engine::escapeForLog(c.in, c.max), c.out);
    }
}

TEST(Log, ErrorLinesStayOneLineWithoutControlBytes) {
    testing::internal::CaptureStderr();
    // The newline inside the argument comes out as text, while the one that ends the log line
    // stays real, so the expected string holds a single '\n', at its end.
    engine::logError("file '%s' is broken", "evil\nname\x1b[31m");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "tessarine: file 'evil\\x0aname\\x1b[31m' is broken\n");
}

}  // namespace
