/*
 * Tests the printf-style formatter on its own, then the command line built on it. The formatter
 * tests compare tables of results with fixed text, for the UTF-16 and the UTF-8 form. The command
 * line tests share one process-wide transcript, so the fixture clears it and the journal before
 * each test. It does not remove listeners, so a test whose listener refers to its local variables
 * must see it removed before it ends.
 */
#include "platform/cad/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/cad/printf_format.h"

namespace {

using vrk::cad::format;

// The actual text is computed while the table is being built, so the loop below only compares.
struct FormatCase {
    std::u16string actual;
    const char16_t* expected;
};

TEST(PrintfFormat, UnicodeFormsOfTheModulesDiagnostics) {
    const char16_t* wide = u"\u00C4rger \U0001F600";
    // Some results need a second look. 70000 read as short is 70000 - 65536 = 4464, and 300 read
    // as signed char is 300 - 256 = 44. 2.675 is stored slightly below its decimal value and gives
    // 2.67, while 2.5 is an exact tie and goes to the even 2. Infinity is padded with spaces even
    // under the 0 flag. A precision of 1 on a character made of two code units prints nothing
    // rather than half of it.
    const FormatCase cases[] = {
        {format(u"Delayed timer called.\n"), u"Delayed timer called.\n"},
        {format(u"Loading spreadsheet:%s\n", u"c:\\a\\t3.sss"), u"Loading spreadsheet:c:\\a\\t3.sss\n"},
        {format(u"%s|%ls|%hs", wide, wide, "\xC3\x84"), u"\u00C4rger \U0001F600|\u00C4rger \U0001F600|\u00C4"},
        {format(u"%i %d %d", 0, -17, INT_MIN), u"0 -17 -2147483648"},
        {format(u"%5d|%-5d|%05d|%+d|% d", 42, 42, -42, 42, 42), u"   42|42   |-0042|+42| 42"},
        {format(u"%.3d|%.0d|%8.3d", 7, 0, -7), u"007||    -007"},
        {format(u"%*d|%-*d|%.*d", 4, 1, 3, 2, 2, 3), u"   1|2  |03"},
        {format(u"%*d", -4, 1), u"1   "},
        {format(u"%u %lu %llu %zu", 4000000000u, 1ul, ULLONG_MAX, std::size_t(3)), u"4000000000 1 18446744073709551615 3"},
        {format(u"%ld %lld %hd %hhd", -1L, LLONG_MIN, 70000, 300), u"-1 -9223372036854775808 4464 44"},
        {format(u"%x %X %#x %#X %#x %o %#o", 255u, 255u, 255u, 255u, 0u, 8u, 8u), u"ff FF 0xff 0XFF 0 10 010"},
        {format(u"%08x|%llx", 0xBEEFu, 0x1234567890ABCDEFull), u"0000beef|1234567890abcdef"},
        {format(u"%c%c%c", u'a', u'\u00DF', u'\u03A9'), u"a\u00DF\u03A9"},
        {format(u"[%3c|%-3c]", u'x', u'y'), u"[  x|y  ]"},
        {format(u"%f", 3.14159), u"3.141590"},
        {format(u"%.2f|%.0f|%.1f", 2.675, 2.5, -0.05), u"2.67|2|-0.1"},
        {format(u"%8.2f|%-8.2f|%08.2f|%+.1f", 3.14159, 3.14159, -3.14159, 2.0), u"    3.14|3.14    |-0003.14|+2.0"},
        {format(u"%f", 1e20), u"100000000000000000000.000000"},
        {format(u"%.2f|%f", -0.0, NAN), u"-0.00|nan"},
        {format(u"%5f|%-5F|%05f", INFINITY, -INFINITY, INFINITY), u"  inf|-INF |  inf"},
        {format(u"%e|%.2E|%g|%g|%g|%G", 1234.5, 0.000123, 0.0001, 1e-5, 123456789.0, 1e-10),
         u"1.234500e+03|1.23E-04|0.0001|1e-05|1.23457e+08|1E-10"},
        {format(u"%#.0f|%a", 3.0, 1.0), u"3.|0x1p+0"},
        {format(u"%Lf", 1.5L), u"1.500000"},
        {format(u"%.3s|%6s|%-6s|%.1s", u"abcdef", u"ab", u"ab", u"\U0001F600"), u"abc|    ab|ab    |"},
        {format(u"%s %hs", static_cast<const char16_t*>(nullptr), static_cast<const char*>(nullptr)), u"(null) (null)"},
        {format(u"100%% %q %"), u"100% %q %"},
        {format(u"%p", static_cast<void*>(nullptr)), u"(nil)"},
        {format(u"%p", reinterpret_cast<void*>(std::uintptr_t(0x1f))), u"0x1f"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(PrintfFormat, Utf8Forms) {
    // The char '\xE9' is negative where char is signed, yet must come out as U+00E9. The byte \xFF
    // in the format is not valid UTF-8 and becomes U+FFFD. 2.25 and 0.125 are exact ties and round
    // to even, giving 2.2 and 0.12.
    const FormatCase cases[] = {
        {format("Loading spreadsheet:%s\n", "c:\\\xC3\xA4.sss"), u"Loading spreadsheet:c:\\\u00E4.sss\n"},
        {format("\xC2\xA4%ls\xC2\xBF %hs", u"\u03A9", "x"), u"\u00A4\u03A9\u00BF x"},
        {format("%d-%i %5.1f %.2f %x %c %c%%", 1, -2, 2.25, 0.125, 26u, 'z', '\xE9'), u"1--2   2.2 0.12 1a z \u00E9%"},
        {format("%-4s|%4s|%.2s", "ab", "ab", "abc"), u"ab  |  ab|ab"},
        {format("%s", static_cast<const char*>(nullptr)), u"(null)"},
        {format("bad \xFF byte"), u"bad \uFFFD byte"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(PrintfFormat, PercentNWritesNothing) {
    int target = 1234;
    // The surrounding text is printed as if the conversion were not there, and the pointed-to
    // value stays as it was.
    EXPECT_EQ(format(u"ab%ncd", &target), u"abcd");
    EXPECT_EQ(target, 1234);
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        vrk::cad::clearCommandLine();
        vrk::cad::clearHostJournal();
    }
};

TEST_F(CommandLineTest, TranscriptGrowsUntilClearedAndListenersSeeEachPiece) {
    std::vector<std::u16string> seen;
    int id = vrk::cad::addCommandLineListener([&](std::u16string_view text) { seen.emplace_back(text); });
    EXPECT_EQ(acutPrintf(u"Erase window failed\n"), 20);
    // The count is in UTF-16 code units: 20 for the fixed text, 1 for the letter and 1 for the
    // newline. In UTF-8 the letter alone takes two bytes, which would make 23.
    EXPECT_EQ(acutPrintf("Loading spreadsheet:%s\n", "\xC3\xA4"), 22);
    acutPrintf(u"%d%%", 5);
    EXPECT_EQ(vrk::cad::commandLineText(), u"Erase window failed\nLoading spreadsheet:\u00E4\n5%");
    EXPECT_EQ(vrk::cad::commandLineUtf8(), "Erase window failed\nLoading spreadsheet:\xC3\xA4\n5%");
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"Erase window failed\n", u"Loading spreadsheet:\u00E4\n", u"5%"}));

    vrk::cad::removeCommandLineListener(id);
    vrk::cad::clearCommandLine();
    acutPrintf(u"after");
    // Still three pieces: the removed listener did not see the last write.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(vrk::cad::commandLineText(), u"after");
}

TEST_F(CommandLineTest, EchoWritesUtf8AsTheLineGrows) {
    char buffer[64] = {};
    // The stream writes into the buffer, which can be read while the stream is open only because
    // the echo flushes after each piece.
    std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
    ASSERT_NE(out, nullptr);
    int id = vrk::cad::addCommandLineEcho(out);
    acutPrintf(u"\u00A4 %d\n", 1);
    EXPECT_STREQ(buffer, "\xC2\xA4 1\n");
    acutPrintf("more");
    EXPECT_STREQ(buffer, "\xC2\xA4 1\nmore");
    // Removed before the stream is closed, since the echo still holds the pointer.
    vrk::cad::removeCommandLineListener(id);
    std::fclose(out);
}

TEST_F(CommandLineTest, ListenerMayRemoveItselfWhileCalled) {
    int calls = 0;
    int id = 0;
    // The lambda captures id by reference because the id is known only once the listener has been
    // added. By the first write it holds the real value.
    id = vrk::cad::addCommandLineListener([&](std::u16string_view) {
        ++calls;
        vrk::cad::removeCommandLineListener(id);
    });
    acutPrintf(u"one");
    // This write finds no listener any more, so the count stays at one.
    acutPrintf(u"two");
    EXPECT_EQ(calls, 1);
}

TEST_F(CommandLineTest, PromptAndDisplayUpdatesAreCounted) {
    EXPECT_EQ(acedPostCommandPrompt(), Acad::eOk);
    acedPostCommandPrompt();
    acedUpdateDisplay();
    EXPECT_EQ(vrk::cad::hostJournal().commandPrompts, 2);
    EXPECT_EQ(vrk::cad::hostJournal().displayUpdates, 1);
    // Prompts and display updates go to the journal alone and leave the transcript empty.
    EXPECT_TRUE(vrk::cad::commandLineText().empty());
    vrk::cad::clearHostJournal();
    EXPECT_EQ(vrk::cad::hostJournal().commandPrompts, 0);
}

}  // namespace
