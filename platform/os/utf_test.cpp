/*
 * Tests the UTF conversions in three ways: round trips through UTF-8 and wchar_t, exact
 * replacement output for malformed input, and the verdicts of the strict validator.
 */
#include "platform/os/utf.h"

#include <gtest/gtest.h>

using namespace vrk::os;

TEST(Utf, RoundTripsEveryPlane) {
    const std::u16string samples[] = {u"", u"plain", u"¤¿äöü", u"Сталь 钢 鋼材", u"\U0001F529 bolt",
                                      u"tab\tline\r\nend"};
    for (const auto& s : samples) {
        EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(s)), s);
        EXPECT_EQ(wideToUtf16(utf16ToWide(s)), s);
    }
    // Round trips alone would miss an error that both directions share, so one encoding is pinned
    // to its bytes: U+00A4 is C2 A4.
    EXPECT_EQ(utf16ToUtf8(u"¤"), "\xC2\xA4");
}

TEST(Utf, BrokenInputBecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},       // overlong slash
        {"\xE2\x82", u"\uFFFD"},             // truncated at the end
        {"\xED\xA0\x80", u"\uFFFD"},      // encoded surrogate
        {"x\xF0\x9F\x94", u"x\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToUtf16(c.in), c.out) << c.in;
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Utf, ValidatesUtf8) {
    for (const char* good : {"", "plain", "\xC2\xA4\xC2\xBF", "\xE9\x92\xA2", "\xF0\x9F\x94\xA9"})
        EXPECT_TRUE(isValidUtf8(good)) << good;
    // F4 90 80 80 would decode to 0x110000, one past the last code point.
    for (const char* bad : {"a\xFF", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"})
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
}
