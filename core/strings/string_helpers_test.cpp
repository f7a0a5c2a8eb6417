/*
 * Holds the string helpers to exact results, mostly at their edges: empty text, separators at
 * either end, ties in case, numbers that carry, and near misses of a number. Cases that share a
 * check run in loops, and many of those add the input as UTF-8 to the failure message so that the
 * failing one can be told.
 */
#include "core/strings/string_helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(StringHelpers, SplitAndJoinRoundTrip) {
    struct Case {
        const char16_t* text;
        Vrk_StringArray parts;
    };
    // Each case is used in both directions. The emoji takes two UTF-16 units and must come through
    // the split in one piece.
    const Case cases[] = {
        {u"", {}},
        {u"a", {u"a"}},
        {u"a,,b", {u"a", u"", u"b"}},
        {u"a,", {u"a", u""}},
        {u",", {u"", u""}},
        {u",a", {u"", u"a"}},
        {u"x\U0001F600,\u00BF", {u"x\U0001F600", u"\u00BF"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strToArr(c.text, u','), c.parts) << Vrk_String(c.text).toUtf8();
        EXPECT_EQ(arrToStr(c.parts, u','), Vrk_String(c.text));
    }
    EXPECT_EQ(strToArr(u"200x200x10", u'x'), stringArr(u"200", u"200", u"10"));
    EXPECT_EQ(splitStringAtSymbol(u"200x100x5.6", u"x"), stringArr(u"200", u"100", u"5.6"));
    // The whole two-character symbol has to be skipped after each hit, and the one at the end
    // leaves an empty last part.
    EXPECT_EQ(splitStringAtSymbol(u"a--b--", u"--"), stringArr(u"a", u"b", u""));
    EXPECT_EQ(splitStringAtSymbol(u"ab", u""), stringArr(u"ab"));
}

TEST(StringHelpers, TablesAsLinesKeepEveryCell) {
    Vrk_Array<Vrk_StringArray> rows;
    rows.append(stringArr(u"IPE200", u"6000", u"", u"\u00C4rger \u00A4"));
    rows.append(Vrk_StringArray());
    rows.append(stringArr(u""));  // one empty cell reads back as an empty row
    // Two empty cells join to a lone separator, which is enough to bring both back, unlike the
    // single empty cell above.
    rows.append(stringArr(u"", u""));
    Vrk_StringArray lines = arrArrToArr(rows, u'\u00BF');
    EXPECT_EQ(lines, stringArr(u"IPE200\u00BF6000\u00BF\u00BF\u00C4rger \u00A4", u"", u"", u"\u00BF"));
    Vrk_Array<Vrk_StringArray> back = arrToArrArr(lines, u'\u00BF');
    ASSERT_EQ(back.length(), 4);
    EXPECT_EQ(back[0], rows[0]);
    EXPECT_EQ(back[1].length(), 0);
    EXPECT_EQ(back[2].length(), 0);
    EXPECT_EQ(back[3], rows[3]);
}

TEST(StringHelpers, SortAndDuplicates) {
    Vrk_StringArray a = stringArr(u"beam", u"Column", u"Beam", u"apex", u"\u00C4", u"brace");
    sortArray(a);
    // "beam" stands before "Beam" in the input, so a stable sort alone would keep them that way;
    // this order proves the tie-break. U+00C4 sorts after the ASCII letters.
    EXPECT_EQ(a, stringArr(u"apex", u"Beam", u"beam", u"brace", u"Column", u"\u00C4"));
    sortArray(a, true);
    // With case counted, capitals come first because their code points are lower.
    EXPECT_EQ(a, stringArr(u"Beam", u"Column", u"apex", u"beam", u"brace", u"\u00C4"));

    EXPECT_FALSE(hasDuplicates(stringArr()));
    EXPECT_FALSE(hasDuplicates(stringArr(u"Plate", u"plate")));
    // The equal entries are not neighbours in the input, so the check cannot do without its sort.
    EXPECT_TRUE(hasDuplicates(stringArr(u"Plate", u"x", u"plate"), false));
    EXPECT_TRUE(hasDuplicates(stringArr(u"x", u"y", u"x")));
}

TEST(StringHelpers, FindNonExistingString) {
    struct Case {
        Vrk_StringArray existing;
        const char16_t* base;
        const char16_t* expected;
    };
    // With "1", "2" and "4" taken, counting up from 1 stops at the gap, 3. The twenty nines exceed
    // a 64-bit integer, and the empty base counts from 0 to "1".
    const Case cases[] = {
        {{}, u"1", u"1"},
        {{u"1", u"2", u"4"}, u"1", u"3"},
        {{u"New table"}, u"New table", u"New table1"},
        {{u"new TABLE", u"New table1"}, u"New table", u"New table2"},
        {{u"Plate09"}, u"Plate09", u"Plate10"},
        {{u"99"}, u"99", u"100"},
        {{u"IPE200"}, u"IPE200", u"IPE201"},
        {{u"99999999999999999999"}, u"99999999999999999999", u"100000000000000000000"},
        {{u""}, u"", u"1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findNonExistingString(c.existing, c.base), Vrk_String(c.expected)) << Vrk_String(c.base).toUtf8();
}

TEST(StringHelpers, Numbers) {
    for (const char16_t* yes : {u"5", u"-2.5", u"+3", u".5", u"5.", u"1e3", u"2.5E-3", u" 12 ", u"007"})
        EXPECT_TRUE(isNumber(yes)) << Vrk_String(yes).toUtf8();
    // Covers missing digits, an unfinished exponent, text after the number, a blank inside it, and
    // U+0665, a digit outside ASCII.
    for (const char16_t* no : {u"", u" ", u".", u"-", u"0x10", u"1,5", u"1e", u"e3", u"inf", u"nan", u"5mm",
                               u"1 2", u"--1", u"\u0665"})
        EXPECT_FALSE(isNumber(no)) << Vrk_String(no).toUtf8();
    // Unlike isNumber, atof accepts text after the number and reads only the start.
    EXPECT_DOUBLE_EQ(atof(Vrk_String(u"5.6x")), 5.6);
    EXPECT_DOUBLE_EQ(atof(Vrk_String(u"x")), 0.0);
}

TEST(StringHelpers, PartsOfNames) {
    EXPECT_EQ(getSubstrBefore(u"ABC-7", u"-"), Vrk_String(u"ABC"));
    EXPECT_EQ(getSubstrBefore(u"ABC-7-2", u"-"), Vrk_String(u"ABC"));
    EXPECT_EQ(getSubstrBefore(u"ABC", u"-"), Vrk_String(u"ABC"));
    // A symbol at index 0 gives an empty result, which differs from the whole text returned when
    // there is none.
    EXPECT_EQ(getSubstrBefore(u"-7", u"-"), Vrk_String(u""));

    // No search can yield -5, so finding it again shows that a failed search leaves the position
    // alone.
    int pos = -5;
    EXPECT_FALSE(findFirstNumbers(u"IPE", pos));
    EXPECT_EQ(pos, -5);
    EXPECT_TRUE(findFirstNumbers(u"HEA 200x5", pos));
    EXPECT_EQ(pos, 4);
    EXPECT_TRUE(findFirstNumbers(u"7", pos));
    EXPECT_EQ(pos, 0);

    EXPECT_TRUE(startsWithNumber(u"1abc"));
    EXPECT_FALSE(startsWithNumber(u"a1"));
    EXPECT_FALSE(startsWithNumber(u""));

    EXPECT_EQ(stripNumbersAtEnd(u"Plate12"), Vrk_String(u"Plate"));
    EXPECT_EQ(stripNumbersAtEnd(u"12"), Vrk_String(u""));
    // Digits followed by a letter are not at the end and stay.
    EXPECT_EQ(stripNumbersAtEnd(u"B2b"), Vrk_String(u"B2b"));
}

TEST(StringHelpers, EndsWithItsLastFlag) {
    for (const char16_t* name : {u"a+", u"len-", u"x*", u"y/"})
        EXPECT_TRUE(endsWith(name, u"+-*/", true)) << Vrk_String(name).toUtf8();
    // An operator at the front does not count, nor does one followed by a blank.
    for (const char16_t* name : {u"a", u"+a", u"", u"a+ "})
        EXPECT_FALSE(endsWith(name, u"+-*/", true)) << Vrk_String(name).toUtf8();
    EXPECT_FALSE(endsWith(u"a+", u"+-*/", false));
    EXPECT_TRUE(endsWith(u"plate.txt", u".txt", false));
    EXPECT_FALSE(endsWith(u"plate.TXT", u".txt", false));
    EXPECT_FALSE(endsWith(u"abc", u"", true));
    EXPECT_FALSE(endsWith(u"abc", u"", false));
}

}  // namespace
