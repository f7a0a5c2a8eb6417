// The window-free models under the list and edit controls.
#include <gtest/gtest.h>

#include "platform/win/controls/edit_buffer.h"
#include "platform/win/controls/item_list.h"

namespace vrk::win {
namespace {

// Equality for sorting ignores case, so "Alpha" (added second) stays ahead of "alpha" (added
// fourth), and "beta" (first) ahead of "Beta" (last).
TEST(ItemList, SortedAddIgnoresCaseAndKeepsEqualsInArrivalOrder) {
    ItemList list(true);
    for (auto t : {u"beta", u"Alpha", u"gamma", u"alpha", u"Beta"}) list.add(t);
    std::vector<std::u16string> got;
    for (int i = 0; i < list.count(); ++i) got.push_back(list.at(i).text);
    EXPECT_EQ(got, (std::vector<std::u16string>{u"Alpha", u"alpha", u"beta", u"Beta", u"gamma"}));
    // The row goes exactly where asked although the list is sorted, so from here the order is no
    // longer alphabetical.
    EXPECT_EQ(list.insert(0, u"zulu"), 0);  // insert never sorts
    // With six rows the highest index that could still append is 6, so 7 is refused and the list
    // keeps its six rows.
    EXPECT_EQ(list.insert(7, u"x"), ItemList::npos);
    // Rows run from 0 to 5 here, so 6 names none. A remove that works returns the number of rows
    // left, which is why the next one gives 5.
    EXPECT_EQ(list.remove(6), ItemList::npos);
    EXPECT_EQ(list.remove(0), 5);
}

// The search begins at the row after `after`, runs past the end to the top and looks at row
// `after` itself last. So "hea" after 0 skips "HEB 200" and finds row 2, while after 2 it passes
// "IPE" and comes back to 0. "ipe" after 3 finds row 3 again once the whole circle is done. An
// `after` of 99 still finds "heb" in row 1, and an empty prefix matches the first row looked at.
TEST(ItemList, FindStartsAfterAndWraps) {
    ItemList list;
    for (auto t : {u"HEA 100", u"HEB 200", u"hea 120", u"IPE"}) list.add(t);
    struct Case { int after; std::u16string text; bool exact; int want; };
    const Case cases[] = {
        {-1, u"hea", false, 0}, {0, u"hea", false, 2}, {2, u"hea", false, 0},
        {-1, u"HEA 120", true, 2}, {-1, u"HEA", true, ItemList::npos}, {-1, u"", false, 0},
        {3, u"ipe", true, 3}, {99, u"heb", false, 1}, {-1, u"Ärger", false, ItemList::npos},
    };
    for (const auto& c : cases) {
        int got = c.exact ? list.findExact(c.after, c.text) : list.findPrefix(c.after, c.text);
        EXPECT_EQ(got, c.want) << "after " << c.after << " exact " << c.exact;
    }
    // Case is ignored beyond ASCII too, for accented Latin and Cyrillic letters.
    EXPECT_EQ(compareNoCase(u"ÄRGER", u"ärger"), 0);
    EXPECT_EQ(compareNoCase(u"Жук", u"жук"), 0);
    // When one text is the beginning of the other, the shorter sorts first.
    EXPECT_LT(compareNoCase(u"ab", u"abc"), 0);
}

TEST(EditBuffer, SelectionFollowsThePlatformRules) {
    EditBuffer e;
    e.setText(u"hello world");
    EXPECT_EQ(e.caret(), 0);
    e.setSel(0, -1);
    EXPECT_EQ(e.selectedText(), u"hello world");
    e.setSel(8, 3);  // reversed: the caret is at the end given
    EXPECT_EQ(e.selStart(), 3);
    EXPECT_EQ(e.selEnd(), 8);
    EXPECT_EQ(e.caret(), 3);
    // A start of -1 only drops the selection. The caret stays at 3, where the reversed selection
    // left it, and the second argument plays no part.
    e.setSel(-1, 0);
    EXPECT_FALSE(e.hasSelection());
    EXPECT_EQ(e.caret(), 3);
    // The end is cut to the text length, 11. Replacing 2 to 11 then leaves "he" plus "LP", with
    // the caret behind the new text at 2 + 2 = 4.
    e.setSel(2, 500);
    EXPECT_EQ(e.selEnd(), 11);
    EXPECT_TRUE(e.replaceSel(u"LP"));
    EXPECT_EQ(e.text(), u"heLP");
    EXPECT_EQ(e.caret(), 4);
}

TEST(EditBuffer, KeyboardEditing) {
    EditBuffer e;
    for (char16_t c : std::u16string(u"abc def")) EXPECT_TRUE(e.typeChar(c));
    e.move(EditBuffer::Move::Home, false);
    e.move(EditBuffer::Move::Right, true);
    e.move(EditBuffer::Move::Right, true);
    EXPECT_EQ(e.selectedText(), u"ab");
    EXPECT_TRUE(e.typeChar(u'X'));
    EXPECT_EQ(e.text(), u"Xc def");
    // The caret stands at 1, behind the typed X, so extending to the end of the line selects from
    // there.
    e.move(EditBuffer::Move::End, true);
    EXPECT_EQ(e.selectedText(), u"c def");
    e.move(EditBuffer::Move::Left, false);  // collapses to the start
    EXPECT_EQ(e.caret(), 1);
    // From caret 1 the forward delete takes "c" and the backspace takes "X", which leaves " def"
    // with the caret at 0.
    EXPECT_TRUE(e.deleteForward());
    EXPECT_TRUE(e.backspace());
    EXPECT_EQ(e.text(), u" def");
    EXPECT_FALSE(e.backspace());  // at the start: nothing
    // A word step lands on the start of the next word: from 0 it crosses the one space and stops
    // before "def".
    e.move(EditBuffer::Move::WordRight, false);
    EXPECT_EQ(e.caret(), 1);
    e.move(EditBuffer::Move::TextEnd, false);
    // With true a whole word goes at once: "def" is removed and the space before it stays.
    EXPECT_TRUE(e.backspace(true));
    EXPECT_EQ(e.text(), u" ");
}

TEST(EditBuffer, RefusalsChangeNothing) {
    EditBuffer e;
    e.options().numbersOnly = true;
    e.options().limit = 3;
    EXPECT_TRUE(e.typeChar(u'1'));
    EXPECT_FALSE(e.typeChar(u'a'));
    EXPECT_TRUE(e.typeChar(u'2'));
    EXPECT_TRUE(e.typeChar(u'3'));
    EXPECT_FALSE(e.typeChar(u'4'));
    EXPECT_EQ(e.text(), u"123");
    e.setSel(1, 2);
    EXPECT_TRUE(e.typeChar(u'9'));  // replacing a selection stays within the limit
    EXPECT_EQ(e.text(), u"193");
    e.setSel(0, 0);
    // The selection is empty and the text already fills the limit of 3, so zero characters fit and
    // the call reports no change.
    EXPECT_FALSE(e.replaceSel(u"77"));  // no room left: cut to nothing
    e.options().readOnly = true;
    // Everything is selected, so typing or backspace would have something to remove if read-only
    // did not stop them.
    e.setSel(0, -1);
    EXPECT_FALSE(e.typeChar(u'5'));
    EXPECT_FALSE(e.backspace());
    EXPECT_EQ(e.text(), u"193");
    EXPECT_FALSE(e.typeNewLine());
}

TEST(EditBuffer, MultiLineMovesByLinesAndKeepsTheColumn) {
    EditBuffer e;
    e.options().multiLine = true;
    e.setText(u"first line\r\nab\r\nthird line");
    EXPECT_EQ(e.lineCount(), 3);
    // Offsets count both characters of a line break: "first line" is 0 to 9, its break 10 and 11,
    // "ab" 12 and 13, its break 14 and 15, and "third line" starts at 16.
    e.setSel(7, 7);
    e.move(EditBuffer::Move::Down, false);
    EXPECT_EQ(e.caret(), 14);  // end of "ab"
    // The short line cut the caret to column 2, yet column 7 is remembered across the two moves.
    e.move(EditBuffer::Move::Down, false);
    EXPECT_EQ(e.caret(), 16 + 7);  // column 7 again
    e.move(EditBuffer::Move::Home, true);
    EXPECT_EQ(e.selectedText(), u"third l");
    e.setSel(16, 16);
    EXPECT_TRUE(e.backspace());  // the line break goes as one
    EXPECT_EQ(e.text(), u"first line\r\nabthird line");
    // The break goes in at 14, where the backspace left the caret, and the caret lands behind it
    // at 16, on the third line (index 2). Moving left then crosses both characters of the break in
    // one step, back to 14.
    EXPECT_TRUE(e.typeNewLine());
    EXPECT_EQ(e.lineFromChar(e.caret()), 2);
    e.move(EditBuffer::Move::Left, false);
    EXPECT_EQ(e.caret(), 14);
}

}  // namespace
}  // namespace vrk::win
