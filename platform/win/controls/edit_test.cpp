// The edit field under the keyboard and the mouse, and what it tells its parent.
#include "platform/win/controls/edit.h"

#include "platform/win/clipboard.h"
#include "platform/win/controls/control_fixture.h"

namespace vrk::win::testing {
namespace {

using EditTest = ControlTest;

// Sends each code unit as a WM_CHAR of its own, without the WM_KEYDOWN a real key would bring.
// Keys that act on key-down, such as arrows and Delete, therefore go through personKey instead.
void typeChars(CWnd& w, std::u16string_view text) {
    for (char16_t c : text) w.SendMessage(WM_CHAR, c, 1);
}

// Four edits, H, E, A and the Backspace, must each report EN_UPDATE and then EN_CHANGE. With
// EN_SETFOCUS in front that makes nine codes.
TEST_F(EditTest, EveryTypedCharacterIsOneChange) {
    auto& e = make<CEdit>(u"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, CRect(10, 10, 150, 31), 1000);
    e.SetFocus();
    typeChars(e, u"HEA");
    e.SendMessage(WM_CHAR, 0x08, 1);  // Backspace
    EXPECT_EQ(e.GetWindowText(), u"HE");
    EXPECT_EQ(parent_->codesOf(1000), (std::vector<int>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE,
                                                        EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    // A key that changes nothing tells nothing; code that sets the text tells once.
    e.SetSel(0, 0);
    // The caret stands at 0 with nothing selected, so Backspace has nothing to remove. The one
    // pair of codes expected below belongs to SetWindowText alone.
    e.SendMessage(WM_CHAR, 0x08, 1);
    e.SetWindowText(u"IPE 200");
    EXPECT_EQ(parent_->codesOf(1000), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    // Text set by code leaves the modified flag clear, although the field was typed into before.
    EXPECT_FALSE(e.GetModify());
    parent_->SetFocus();
    EXPECT_EQ(parent_->codesOf(1000), std::vector<int>{EN_KILLFOCUS});
}

TEST_F(EditTest, ShiftArrowsSelectAndTypingReplaces) {
    auto& e = make<CEdit>(u"EDIT", ES_AUTOHSCROLL, CRect(10, 10, 150, 31), 1001, u"M20 bolt");
    e.SetFocus();
    // Home fixes the anchor at 0, so three Shift+Right steps select exactly "M20".
    personKey(e, VK_HOME);
    personKey(e, VK_RIGHT, MK_SHIFT);
    personKey(e, VK_RIGHT, MK_SHIFT);
    personKey(e, VK_RIGHT, MK_SHIFT);
    int s = 0, t = 0;
    e.GetSel(s, t);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(t, 3);
    // The M replaces the whole selection; the 2 and the 4 then go in at the caret, which ends at
    // 3.
    typeChars(e, u"M24");
    EXPECT_EQ(e.GetWindowText(), u"M24 bolt");
    // From caret 3 this selects " bolt", which Delete then removes as one piece.
    personKey(e, VK_END, MK_SHIFT);
    personKey(e, VK_DELETE);
    EXPECT_EQ(e.GetWindowText(), u"M24");
    e.SetSel(1, 2);
    e.ReplaceSel(u"30");
    EXPECT_EQ(e.GetWindowText(), u"M304");
    // "30" took the place of the single character at 1, so the caret is at 1 + 2 = 3 with nothing
    // selected. The low word is the start and the high word the end.
    EXPECT_EQ(e.GetSel(), MAKELONG(3, 3));
    // One Undo takes back the whole ReplaceSel, both the removed "2" and the inserted "30".
    EXPECT_TRUE(e.Undo());
    EXPECT_EQ(e.GetWindowText(), u"M24");
}

TEST_F(EditTest, ReadOnlyNumberAndLimitRefuseTyping) {
    auto& num = make<CEdit>(u"EDIT", ES_NUMBER, CRect(0, 0, 100, 20), 1, u"");
    num.SetLimitText(3);
    num.SetFocus();
    // The letter is refused without a code, and 1, 2 and 3 fill the limit. The 4 and the 5 are
    // each refused with EN_MAXTEXT.
    typeChars(num, u"1a2345");
    EXPECT_EQ(num.GetWindowText(), u"123");
    EXPECT_EQ(parent_->codesOf(1), (std::vector<int>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE,
                                                     EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_MAXTEXT}));
    auto& ro = make<CEdit>(u"EDIT", ES_READONLY, CRect(0, 30, 100, 50), 2, u"fixed");
    ro.SetFocus();
    // With everything selected, both the typed x and Delete would have something to change if the
    // style did not stop them.
    ro.SetSel(0, -1);
    typeChars(ro, u"x");
    personKey(ro, VK_DELETE);
    EXPECT_EQ(ro.GetWindowText(), u"fixed");
    ro.SetReadOnly(FALSE);
    // The refused keys left the selection in place, so the first accepted character replaces all
    // of "fixed".
    typeChars(ro, u"x");
    EXPECT_EQ(ro.GetWindowText(), u"x");
}

TEST_F(EditTest, ClickPlacesTheCaretAndShiftClickSelects) {
    auto& e = make<CEdit>(u"EDIT", ES_AUTOHSCROLL, CRect(0, 0, 200, 22), 3, u"abcdefgh");
    // One pixel from the left edge falls in the near half of the first letter, so the caret goes
    // before it.
    personClickAt(e, CPoint(1, 10));
    EXPECT_EQ(e.GetSel(), MAKELONG(0, 0));
    EXPECT_EQ(CWnd::GetFocus(), &e);
    // x = 190 lies past the end of the text and counts as position 8; Shift keeps the anchor at 0
    // from the click before.
    personClickAt(e, CPoint(190, 10), MK_SHIFT);
    EXPECT_EQ(e.GetSel(), MAKELONG(0, 8));
    personClickAt(e, CPoint(190, 10));
    EXPECT_EQ(e.GetSel(), MAKELONG(8, 8));
}

TEST_F(EditTest, PasswordShowsStarsButKeepsTheText) {
    auto& e = make<CEdit>(u"EDIT", ES_PASSWORD, CRect(0, 0, 100, 20), 4);
    EXPECT_EQ(e.GetPasswordChar(), u'*');
    EXPECT_TRUE(e.personChoose(u"s3cret"));
    EXPECT_EQ(e.GetWindowText(), u"s3cret");
}

TEST_F(EditTest, MultiLineTakesEnterAndMovesByLines) {
    auto& e = make<CEdit>(u"EDIT", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, CRect(0, 0, 200, 80), 5);
    e.SetFocus();
    // The lone "\r" is what the Enter key sends as a character; the field stores it as "\r\n".
    typeChars(e, u"one\rtwo");
    EXPECT_EQ(e.GetWindowText(), u"one\r\ntwo");
    EXPECT_EQ(e.GetLineCount(), 2);
    std::u16string line;
    EXPECT_EQ(e.GetLine(1, line), 3);
    EXPECT_EQ(line, u"two");
    // Lines count from 0, so 2 is one past the last line and copies nothing.
    EXPECT_EQ(e.GetLine(2, line), 0);
    personKey(e, VK_UP);
    EXPECT_EQ(e.LineFromChar(), 0);
    EXPECT_TRUE(e.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
}

}  // namespace
}  // namespace vrk::win::testing

namespace vrk::win::testing {
namespace {

TEST_F(EditTest, ClipboardKeysCopyCutAndPaste) {
    auto& from = make<CEdit>(u"EDIT", ES_AUTOHSCROLL, CRect(0, 0, 100, 20), 1, u"HEA 100");
    auto& to = make<CEdit>(u"EDIT", ES_AUTOHSCROLL, CRect(0, 30, 100, 50), 2, u"x");
    from.SetSel(0, 3);
    // A letter with Ctrl arrives as its place in the alphabet: X is the 24th, 0x18, and V the
    // 22nd, 0x16.
    from.SendMessage(WM_CHAR, 0x18, 1);  // Ctrl+X
    EXPECT_EQ(from.GetWindowText(), u" 100");
    to.SetSel(0, -1);
    to.SendMessage(WM_CHAR, 0x16, 1);  // Ctrl+V
    EXPECT_EQ(to.GetWindowText(), u"HEA");
    auto& secret = make<CEdit>(u"EDIT", ES_PASSWORD, CRect(0, 60, 100, 80), 3, u"pw");
    secret.SetSel(0, -1);
    secret.Copy();
    // Everything is selected again, so a copied "pw" would replace "HEA" and show up in the
    // comparison.
    to.SetSel(0, -1);
    to.Paste();
    EXPECT_EQ(to.GetWindowText(), u"HEA");  // the password never reached the clipboard
    // The clipboard outlives the controls of one test, so it is emptied here to keep "HEA" from
    // reaching the next one.
    vrk::win::resetClipboard();
}

}  // namespace
}  // namespace vrk::win::testing
