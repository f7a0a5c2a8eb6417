/*
 * Takes one clipboard through refusal while closed, writing by one handle, then reading and
 * emptying by another, with the shared state reset at both ends.
 */
#include "platform/win/clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(Clipboard, TextPassesThroughAnOpenClipboard) {
    vrk::win::resetClipboard();
    // Plain numbers will do as handles, since the clipboard only compares them.
    const HWND grid = HWND(7), other = HWND(8);
    EXPECT_FALSE(SetClipboardText(u"closed"));
    EXPECT_FALSE(GetClipboardText());

    ASSERT_TRUE(OpenClipboard(grid));
    EXPECT_FALSE(OpenClipboard(other));  // held by the grid
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), grid);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(SetClipboardText(u"1\t2\r\n3\t4\r\n"));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(other));
    EXPECT_EQ(GetClipboardText(), u"1\t2\r\n3\t4\r\n");
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardText(), std::nullopt);
    // The explicit length of 8 carries the inner null along, so the cutting is done by
    // SetClipboardText.
    EXPECT_TRUE(SetClipboardText(std::u16string(u"cut\0here", 8)));
    EXPECT_EQ(GetClipboardText(), u"cut");
    CloseClipboard();
    vrk::win::resetClipboard();
}

}  // namespace
