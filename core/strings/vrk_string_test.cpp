/*
 * Checks the string class group by group: encodings, numbers, case handling, editing and value
 * semantics. Shared and local tables pair an input with its expected result, so a case is usually
 * added as one more row. Expected values are mostly built through the UTF-16 constructor and
 * compared with the exact operator==, which makes those two the base the other checks rest on. One
 * test walks through a large range of code points instead of using a table.
 */
#include "core/strings/vrk_string.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

namespace {

// The same text in two encodings, written out by hand so that the conversions are checked against
// literals and not just against each other.
struct TextCase {
    const char16_t* utf16;
    const char8_t* utf8;
};

// Separators, line breaks, the two file separators of the module, non-Latin scripts and
// characters outside the BMP (stored as surrogate pairs).
const TextCase kTexts[] = {
    {u"", u8""},
    {u"plain ASCII 123", u8"plain ASCII 123"},
    {u"a;b,c|d\te", u8"a;b,c|d\te"},
    {u"line1\r\nline2\nline3\r", u8"line1\r\nline2\nline3\r"},
    {u"key\u00A4value\u00A4", u8"key¤value¤"},
    {u"cell\u00BFcell\u00BF\u00BF", u8"cell¿cell¿¿"},
    {u"Stra\u00DFe \u00C4rger \u00E9t\u00E9", u8"Straße Ärger été"},
    {u"\u03A3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2", u8"Σίσυφος"},
    {u"\u041F\u0440\u0438\u0432\u0435\u0442", u8"Привет"},
    {u"\u65E5\u672C\u8A9E \u05E2\u05D1\u05E8\u05D9\u05EA", u8"日本語 עברית"},
    {u"\U0001D11E clef \U0001F600", u8"𝄞 clef 😀"},
    {u"\u20AC \u2013 \u201Cquoted\u201D \u2122", u8"€ – “quoted” ™"},
};

TEST(VrkStringEncoding, Utf8RoundTripsExactly) {
    for (const TextCase& c : kTexts) {
        Vrk_String s(c.utf16);
        // std::string takes char, so the char8_t literal is viewed as plain bytes.
        std::string bytes(reinterpret_cast<const char*>(c.utf8));
        EXPECT_EQ(s.toUtf8(), bytes);
        EXPECT_EQ(Vrk_String::fromUtf8(bytes), s);
        EXPECT_EQ(Vrk_String(c.utf8), s);
        EXPECT_EQ(Vrk_String::fromWide(s.toWide()), s);
    }
}

TEST(VrkStringEncoding, Cp1252RoundTripsEveryByte) {
    // Filled byte by byte because it holds a zero byte, at which construction from a C string
    // would stop.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    Vrk_String s = Vrk_String::fromCp1252(all);
    // One code unit per byte, the zero byte and the undefined bytes included.
    EXPECT_EQ(s.length(), 256);
    EXPECT_TRUE(s.isCp1252());
    EXPECT_EQ(s.toCp1252(), all);
    // Through UTF-8 and back as well, as a file written by the module and read by an optimiser.
    EXPECT_EQ(Vrk_String::fromUtf8(s.toUtf8()).toCp1252(), all);
}

TEST(VrkStringEncoding, Cp1252MapsItsCharactersAndMarksTheRest) {
    EXPECT_EQ(Vrk_String(u"\u00A4\u00BF\u20AC\u0160\u2122").toCp1252(), "\xA4\xBF\x80\x8A\x99");
    EXPECT_EQ(Vrk_String::fromCp1252("\x80\x9F\xA4"), Vrk_String(u"\u20AC\u0178\u00A4"));
    // One '?' per character that 1252 lacks, a surrogate pair counting as one.
    Vrk_String foreign(u"a\u03A9b\U0001F600c");
    EXPECT_FALSE(foreign.isCp1252());
    EXPECT_EQ(foreign.toCp1252(), "a?b?c");
    for (const TextCase& c : kTexts) {
        Vrk_String s(c.utf16);
        // Texts with foreign characters would come back with question marks, so only the
        // representable ones are expected to survive.
        if (s.isCp1252()) {
            EXPECT_EQ(Vrk_String::fromCp1252(s.toCp1252()), s);
        }
    }
}

TEST(VrkStringEncoding, NullPointersGiveTheEmptyString) {
    EXPECT_TRUE(Vrk_String(static_cast<const char16_t*>(nullptr)).isEmpty());
    EXPECT_TRUE(Vrk_String(static_cast<const wchar_t*>(nullptr)).isEmpty());
    EXPECT_TRUE(Vrk_String(static_cast<const char*>(nullptr)).isEmpty());
    // A null pointer compares like the empty string, so it differs from "abc" and is not
    // dereferenced.
    EXPECT_EQ(Vrk_String(u"abc") == static_cast<const char16_t*>(nullptr), false);
}

struct DoubleCase {
    double value;
    int decimals;
    bool trimZeros;
    const char16_t* expected;
};

// Rows such as 1.005 tell decimal rounding from binary rounding: the stored double lies slightly
// below 1.005, yet its shortest digits "1005" lose a 5 and round up to 1.01.
TEST(VrkStringNumbers, DoublesWithDecimals) {
    const DoubleCase cases[] = {
        {0.0, 2, false, u"0.00"},
        {3.14159, 0, false, u"3"},
        {123.456, 3, false, u"123.456"},
        {12345.678, 1, false, u"12345.7"},
        // Halves round away from zero on the decimal form a person typed.
        {2.675, 2, false, u"2.68"},
        {1.005, 2, false, u"1.01"},
        {0.125, 2, false, u"0.13"},
        {-0.125, 2, false, u"-0.13"},
        {0.5, 0, false, u"1"},
        {2.5, 0, false, u"3"},
        {-2.5, 0, false, u"-3"},
        {9.9999, 2, false, u"10.00"},
        {999.995, 2, false, u"1000.00"},
        {0.0004, 3, false, u"0.000"},
        {1e-7, 3, false, u"0.000"},
        {5e-324, 2, false, u"0.00"},
        // Nothing that shows as zero carries a sign.
        {-0.0, 2, false, u"0.00"},
        {-0.001, 2, false, u"0.00"},
        {-0.004, 0, false, u"0"},
        {-1.25, 1, false, u"-1.3"},
        {1e20, 2, false, u"100000000000000000000.00"},
        {-123456789012345.0, 1, false, u"-123456789012345.0"},
        {0.1, 20, false, u"0.10000000000000000000"},
        {1.5, 3, true, u"1.5"},
        {2.0, 3, true, u"2"},
        {-0.0004, 3, true, u"0"},
        {100.0, 2, true, u"100"},
        {1.5, -3, false, u"2"},
        {std::numeric_limits<double>::quiet_NaN(), 2, false, u"nan"},
        {std::numeric_limits<double>::infinity(), 2, false, u"inf"},
        {-std::numeric_limits<double>::infinity(), 2, false, u"-inf"},
    };
    // The streamed values identify the failing row, since the assertion's own line is the same for
    // all of them.
    for (const DoubleCase& c : cases)
        EXPECT_EQ(Vrk_String(c.value, c.decimals, c.trimZeros), Vrk_String(c.expected))
            << c.value << " with " << c.decimals << " decimals";

    Vrk_String huge(std::numeric_limits<double>::max(), 2);
    // The largest double has 309 digits before the point; the point and two decimals add 3.
    EXPECT_EQ(huge.length(), 309 + 3);
    // The 17 shortest digits are followed by zeros, not by the exact expansion of the binary
    // value.
    EXPECT_TRUE(huge.startsWith(u"17976931348623157000"));
    EXPECT_TRUE(huge.endsWith(u"000.00"));
}

TEST(VrkStringNumbers, IntegersAndParsing) {
    EXPECT_EQ(Vrk_String(0), Vrk_String(u"0"));
    EXPECT_EQ(Vrk_String(-42), Vrk_String(u"-42"));
    // The smallest values have no positive counterpart in their type, so formatting by negating
    // first would overflow.
    EXPECT_EQ(Vrk_String(INT_MIN), Vrk_String(u"-2147483648"));
    EXPECT_EQ(Vrk_String(LLONG_MIN), Vrk_String(u"-9223372036854775808"));
    EXPECT_EQ(Vrk_String(ULLONG_MAX), Vrk_String(u"18446744073709551615"));

    // The leading space is skipped and the "x" ends the number without spoiling it.
    EXPECT_EQ(Vrk_String(u" 42x").toInt(), 42);
    EXPECT_EQ(Vrk_String(u"-7").toInt(), -7);
    EXPECT_EQ(Vrk_String(u"abc").toInt(), 0);
    // Too large for int, so the result stops at the limit.
    EXPECT_EQ(Vrk_String(u"99999999999").toInt(), INT_MAX);
    EXPECT_DOUBLE_EQ(Vrk_String(u" 1.5abc").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(Vrk_String(u"-2e3").toDouble(), -2000.0);
    EXPECT_DOUBLE_EQ(Vrk_String(u"+.25").toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(Vrk_String(u"+-1").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Vrk_String(u"").toDouble(), 0.0);
    // Only a point separates decimals, so the comma ends the number after 1.
    EXPECT_DOUBLE_EQ(Vrk_String(u"1,5").toDouble(), 1.0);
    // A number written with decimals reads back as the value shown.
    EXPECT_DOUBLE_EQ(Vrk_String(Vrk_String(2.675, 2).toDouble(), 2).toDouble(), 2.68);
}

// A pair of texts that differ at most in case, or that must stay different even when case is
// ignored.
struct CaseCase {
    const char16_t* a;
    const char16_t* b;
    bool equalIgnoringCase;
};

TEST(VrkStringCase, CaseFlagOnEveryScript) {
    const CaseCase cases[] = {
        {u"abc", u"ABC", true},
        {u"abc", u"abd", false},
        {u"\u00C4rger \u00C9T\u00C9", u"\u00E4rger \u00E9t\u00E9", true},                       // Latin-1
        {u"\u0100\u0132\u0150\u017D", u"\u0101\u0133\u0151\u017E", true},                       // Latin Extended-A
        {u"\u01C4\u01C5\u01F1\u0187\u0220", u"\u01C6\u01C6\u01F3\u0188\u019E", true},           // Latin Extended-B
        {u"\u03A3\u0399\u03A3\u03A5\u03A6\u039F\u03A3", u"\u03C3\u03B9\u03C3\u03C5\u03C6\u03BF\u03C2", true},  // final sigma
        {u"\u00B5m", u"\u039CM", true},                                                        // micro sign
        {u"\u041F\u0420\u0418\u0412\u0415\u0422 \u0401", u"\u043F\u0440\u0438\u0432\u0435\u0442 \u0451", true},  // Cyrillic
        {u"\u0531\u0532\u0556", u"\u0561\u0562\u0586", true},                                  // Armenian
        {u"\u10A0\u10C5", u"\u2D00\u2D25", true},                                              // Georgian
        {u"\u1E00\u1EF8\u1F08", u"\u1E01\u1EF9\u1F00", true},                                  // Latin/Greek Extended
        {u"\u24B6\uFF21", u"\u24D0\uFF41", true},                                              // circled, full width
        {u"\u212A\u2126\u212B", u"k\u03C9\u00E5", true},                                       // Kelvin, Ohm, Angstrom
        {u"\U00010400\U0001E900", u"\U00010428\U0001E922", true},                              // Deseret, Adlam
        {u"Stra\u00DFe", u"STRASSE", false},  // one-to-many mappings are not simple
        {u"\u0130", u"i", false},             // dotted capital I folds only in Turkish
        {u"\u0131", u"I", false},
        {u"\u4E00", u"\u4E01", false},
    };
    for (const CaseCase& c : cases) {
        Vrk_String a(c.a), b(c.b);
        EXPECT_EQ(a.equal(b, false), c.equalIgnoringCase) << a.toUtf8() << " / " << b.toUtf8();
        // Checked in both directions, because folding one side only could pass one way and fail
        // the other.
        EXPECT_EQ(b.equal(a, false), c.equalIgnoringCase) << b.toUtf8() << " / " << a.toUtf8();
        // compare and equal must agree on what counts as the same text.
        EXPECT_EQ(a.compare(b, false) == 0, c.equalIgnoringCase);
        EXPECT_EQ(a.equal(b, true), a == b);
        if (c.equalIgnoringCase) {
            // Two code units are two letters in most rows, but exactly one surrogate pair in the
            // Deseret and Adlam row, so no character is cut in half.
            EXPECT_TRUE(a.startsWith(b.left(2), false));
            EXPECT_TRUE(a.endsWith(b.right(2), false));
            // The added brackets keep the match away from both ends of the text.
            EXPECT_TRUE((u"<" + a + u">").hasSubString(b, false));
            // The search runs on a folded copy, yet the result must count units of the original:
            // 2, right behind the dashes.
            EXPECT_EQ(Vrk_String(u"--").append(a).find(b, 0, false), 2);
        }
    }
}

TEST(VrkStringCase, EveryCharacterEqualsItsCaseVariantsIgnoringCase) {
    // Encodes one code point as UTF-16. U+10428 has the offset 0x428, which splits into 1 and 0x28
    // and gives D801 DC28.
    auto text = [](char32_t c) {
        std::u16string s;
        if (c >= 0x10000) {
            s += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            s += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            s += static_cast<char16_t>(c);
        }
        return Vrk_String(s);
    };
    int cased = 0;
    // Covers the BMP and the whole plane after it, so surrogate pairs are exercised too.
    for (char32_t c = 0; c < 0x20000; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0x130 || c == 0x131)
            continue;
        char32_t up = vrk::text::toUpper(c), low = vrk::text::toLower(c);
        // Characters without case variants would only compare with themselves, so they are neither
        // tested nor counted.
        if (up == c && low == c)
            continue;
        ++cased;
        EXPECT_TRUE(text(c).equal(text(up), false)) << std::hex << uint32_t(c);
        EXPECT_TRUE(text(c).equal(text(low), false)) << std::hex << uint32_t(c);
        EXPECT_EQ(text(c).toUpper(), text(up));
        // A letter that has both cases maps back (titlecase digraphs and one-way forms excepted).
        if (low != c && up == c && vrk::text::toUpper(low) != c && c != 0x1E9E && c != 0x3F4 && c != 0x2126 &&
            c != 0x212A && c != 0x212B)
            ADD_FAILURE() << "upper " << std::hex << uint32_t(c) << " does not come back from " << uint32_t(low);
    }
    // Guards against a loop that passes because the mappings return nearly everything unchanged.
    EXPECT_GT(cased, 2500);  // the table covers far more than Latin
}

TEST(VrkStringCase, SearchAndReplaceWithTheCaseFlag) {
    // Capital alphas stand at 0 and 3 and the small one at 5. An exact search therefore finds 5,
    // while ignoring case finds 0, or 3 when starting from 1.
    Vrk_String greek(u"\u0391\u03BB\u03C6\u0391 \u03B1");
    EXPECT_EQ(greek.find(u"\u03B1", 0, true), 5);
    EXPECT_EQ(greek.find(u"\u03B1", 0, false), 0);
    EXPECT_EQ(greek.find(u"\u03B1", 1, false), 3);
    EXPECT_FALSE(greek.hasSubString(u"\u0392", false));
    // The prefix matches all six units but has a seventh, a trailing space, so its length alone
    // rules it out.
    EXPECT_FALSE(greek.startsWith(u"\u03B1\u03BB\u03C6\u03B1 \u03B1 ", false));

    Vrk_String copy = greek;
    EXPECT_EQ(copy.replaceSubString(u"\u03B1", u"xy", false), 3);
    // The two letters that were not replaced must come from the original text, not from the folded
    // copy used for searching.
    EXPECT_EQ(copy, Vrk_String(u"xy\u03BB\u03C6xy xy"));
    // With exact case only the small alpha at the end matches.
    EXPECT_EQ(greek.replaceSubString(u"\u03B1", u"x", true), 1);
    EXPECT_EQ(greek, Vrk_String(u"\u0391\u03BB\u03C6\u0391 x"));

    Vrk_String s(u"aaaa");
    // Matches lie at 0 and 2. The resulting "aa" is not searched again, or it would shrink to a
    // single "a".
    EXPECT_EQ(s.replaceSubString(u"aa", u"a"), 2);  // left to right, not overlapping
    EXPECT_EQ(s, Vrk_String(u"aa"));
    EXPECT_EQ(s.replaceSubString(u"", u"x"), 0);
    EXPECT_EQ(s, Vrk_String(u"aa"));
}

TEST(VrkStringCase, OrderAndMapping) {
    // Folded, a sorts before b; exactly, small a (0x61) sorts after capital B (0x42).
    EXPECT_LT(Vrk_String(u"a").compare(u"B", false), 0);
    EXPECT_GT(Vrk_String(u"a").compare(u"B", true), 0);
    EXPECT_LT(Vrk_String(u"ab").compare(u"abc"), 0);
    // Code point order: a character outside the BMP sorts after U+FFFD.
    EXPECT_LT(Vrk_String(u"\uFFFD").compare(u"\U0001F600"), 0);

    // The sharp s has no single uppercase character under the simple mappings and stays, while the
    // final sigma becomes the ordinary capital.
    EXPECT_EQ(Vrk_String(u"stra\u00DFe \u01C6 \u1F80 \u03C2").toUpper(), Vrk_String(u"STRA\u00DFE \u01C4 \u1F88 \u03A3"));
    EXPECT_EQ(Vrk_String(u"\u0130\u0049 \u0414\U00010400 C:\\PATH.SHP").toLower(),
              Vrk_String(u"i\u0069 \u0434\U00010428 c:\\path.shp"));
}

TEST(VrkStringEdit, InsertRemoveAndSubStrings) {
    Vrk_String s(u"abcdef");
    EXPECT_FALSE(s.insertAt(-1, u"x"));
    // The length is 6, so 6 would append and 7 is the first index out of range.
    EXPECT_FALSE(s.insertAt(7, u"x"));
    EXPECT_EQ(s, Vrk_String(u"abcdef"));
    EXPECT_TRUE(s.insertAt(6, u"!"));
    EXPECT_TRUE(s.insertAt(0, u"<"));
    EXPECT_EQ(s, Vrk_String(u"<abcdef!"));

    // The text now has 8 units, so the last one that can be removed is at 7.
    EXPECT_FALSE(s.removeAt(8));
    EXPECT_FALSE(s.removeAt(-1));
    EXPECT_FALSE(s.removeAt(0, 0));
    // Index 6 holds "f"; the excessive count takes it and the "!" and stops at the end.
    EXPECT_TRUE(s.removeAt(6, 100));
    EXPECT_TRUE(s.removeAt(0));
    EXPECT_EQ(s, Vrk_String(u"abcde"));

    struct Sub {
        int start, count;
        const char16_t* expected;
    };
    // The row with start -2 and count 3 loses the two positions before the text and keeps one
    // unit, not three.
    for (const Sub& c : {Sub{0, -1, u"abcde"}, Sub{1, 2, u"bc"}, Sub{3, 10, u"de"}, Sub{5, 1, u""},
                         Sub{-2, 3, u"a"}, Sub{9, 1, u""}, Sub{2, 0, u""}, Sub{0, INT_MAX, u"abcde"}})
        EXPECT_EQ(s.getSubStringAt(c.start, c.count), Vrk_String(c.expected)) << c.start << "," << c.count;
    EXPECT_EQ(s.right(2), Vrk_String(u"de"));
    EXPECT_EQ(s.right(9), s);
    // Reading past the end gives zero instead of failing.
    EXPECT_EQ(s.at(9), u'\0');

    Vrk_String t(u" \t x y \r\n");
    // Only the ends are trimmed; the space between x and y stays.
    EXPECT_EQ(t.trim(), Vrk_String(u"x y"));
    EXPECT_EQ(Vrk_String(u"a") + u"b" + Vrk_String(3), Vrk_String(u"ab3"));
    EXPECT_EQ(Vrk_String::format(u"%s=%.2f", u"\u00E4", 2.5), Vrk_String(u"\u00E4=2.50"));
    // The narrow form reads its arguments as UTF-8, so the bytes C3 A4 become one character.
    EXPECT_EQ(Vrk_String::format("%s%d", "\xC3\xA4", 7), Vrk_String(u"\u00E47"));
}

TEST(VrkStringValue, CopiesAreIndependentAndHashAsEqual) {
    Vrk_String a(u"Plate");
    Vrk_String b = a;
    // The character overload is chosen here, so the digit is appended as text.
    b.append(u'1');
    EXPECT_EQ(a, Vrk_String(u"Plate"));
    EXPECT_EQ(b, Vrk_String(u"Plate1"));

    // The UTF-16 and the wide "x" convert to the same content, so they hash and compare alike and
    // take one place in the set.
    std::unordered_set<Vrk_String> set{Vrk_String(u"x"), Vrk_String(L"x"), Vrk_String("y")};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.contains(Vrk_String(u8"y")));
    // The ordering operator is exact: capital A (0x41) comes before small a (0x61), and the two
    // are not equal.
    EXPECT_LT(Vrk_String(u"A"), Vrk_String(u"a"));
}

}  // namespace
