/*
 * Runs a list box: the items live in items_, the scrolling and row geometry in rows_, and this
 * code ties them to messages, mouse, keyboard and painting. Single selection is kept in curSel_,
 * multiple selection as a flag on each item, so most selection methods first ask which mode
 * applies. caret_ is the row the keyboard works from and anchor_ the fixed end of a Shift range;
 * both must follow insertions and deletions. Input goes through personSelect, which can notify the
 * parent, while the methods called by code change the selection silently.
 */
#include "platform/win/controls/list_box.h"

#include <algorithm>

#include "platform/win/controls/paint.h"
#include "platform/win/window_system.h"

namespace paint = vrk::win::paint;

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"LISTBOX", u"", style, rect, parent, id);
}

int CListBox::OnCreate(LPCREATESTRUCT) {
    items_.setSorted((GetStyle() & LBS_SORT) != 0);
    layout();
    return 0;
}

int CListBox::minimumItemHeight() const { return paint::lineHeight(*this); }

// Brings the row geometry in line with the window's size, style and font. It is cheap enough to
// run before each paint, and it corrects the top row in case the list now fits differently.
void CListBox::layout() {
    CRect client;
    GetClientRect(&client);
    rows_.area = client;
    rows_.scrollBarAllowed = (GetStyle() & WS_VSCROLL) != 0;
    rows_.alwaysScrollBar = (GetStyle() & LBS_DISABLENOSCROLL) != 0;
    // A height given through SetItemHeight is kept; otherwise the height follows the font, and is
    // at least 1 because it is used as a divisor.
    if (!itemHeightSet_) rows_.itemHeight = std::max(1, minimumItemHeight());
    rows_.clampTop(GetCount());
}

void CListBox::OnSize(UINT, int, int) { layout(); }

// ---------------------------------------------------------------- items

int CListBox::AddString(std::u16string_view text) {
    // The style is read again on each call, since it can change after the window is created.
    items_.setSorted((GetStyle() & LBS_SORT) != 0);
    return itemInserted(items_.add(std::u16string(text)));
}

int CListBox::InsertString(int index, std::u16string_view text) {
    const int at = items_.insert(index, std::u16string(text));
    // InsertString ignores the sorted style and puts the text where it is told.
    return at < 0 ? LB_ERR : itemInserted(at);
}

int CListBox::itemInserted(int at) {
    // Keeps the selection, caret and anchor on the items they were on. Indices of -1 stay, because
    // `at` is never negative here.
    vrk::win::followInsert(at, {&curSel_, &caret_, &anchor_});
    // The first item added gives the keyboard a row to start from, without selecting it.
    if (caret_ < 0) caret_ = 0;
    Invalidate();
    return at;
}

int CListBox::DeleteString(int index) {
    const int left = items_.remove(index);
    if (left < 0) return LB_ERR;
    // If the selected item itself is removed, nothing is selected afterwards.
    vrk::win::followRemove(index, {&curSel_, &anchor_});
    // The caret is not passed to followRemove, which would set it to -1 when its own item goes.
    // Instead it stays on the row that moves up, or steps back from the end: deleting row 4 of 5
    // with the caret there leaves it at 3, and deleting the only row gives -1.
    if (caret_ > index) --caret_;
    if (caret_ >= left) caret_ = left - 1;
    rows_.clampTop(left);
    Invalidate();
    return left;
}

void CListBox::ResetContent() {
    items_.clear();
    curSel_ = caret_ = anchor_ = -1;
    rows_.top = 0;
    Invalidate();
}

int CListBox::SelectString(int startAfter, std::u16string_view prefix) {
    const int i = FindString(startAfter, prefix);
    if (i < 0) return LB_ERR;
    // The single current selection this sets does not exist in a multiple-selection list.
    if (multipleSelection()) return LB_ERR;
    SetCurSel(i);
    return i;
}

int CListBox::GetText(int index, std::u16string& text) const {
    if (!items_.valid(index)) return LB_ERR;
    text = items_.at(index).text;
    return int(text.size());
}

std::u16string CListBox::GetText(int index) const { return items_.valid(index) ? items_.at(index).text : std::u16string(); }

int CListBox::GetTextLen(int index) const { return items_.valid(index) ? int(items_.at(index).text.size()) : LB_ERR; }

std::uintptr_t CListBox::GetItemData(int index) const {
    // Stored data equal to LB_ERR looks the same as a bad index, so the caller has to know the
    // index is valid.
    return items_.valid(index) ? items_.at(index).data : std::uintptr_t(LB_ERR);
}

int CListBox::SetItemData(int index, std::uintptr_t data) {
    if (!items_.valid(index)) return LB_ERR;
    items_.at(index).data = data;
    return LB_OKAY;
}

// ---------------------------------------------------------------- selection

int CListBox::GetCurSel() const {
    // As the platform answers for several selections: the entry with the caret.
    if (multipleSelection()) return items_.valid(caret_) ? caret_ : LB_ERR;
    return curSel_;
}

int CListBox::SetCurSel(int index) {
    if (multipleSelection()) return LB_ERR;
    // An invalid index such as -1 is the way to clear the selection. It returns LB_ERR even though
    // it did its work, and leaves the caret and anchor alone.
    if (!items_.valid(index)) {
        curSel_ = -1;
        Invalidate();
        return LB_ERR;
    }
    curSel_ = caret_ = anchor_ = index;
    rows_.ensureVisible(index, GetCount());
    Invalidate();
    return index;
}

int CListBox::GetSel(int index) const {
    if (!items_.valid(index)) return LB_ERR;
    return multipleSelection() ? int(items_.at(index).selected) : int(index == curSel_);
}

int CListBox::SetSel(int index, BOOL select) {
    if (!multipleSelection()) return LB_ERR;
    // Index -1 sets or clears every item and leaves the caret and anchor where they are.
    if (index == -1) {
        for (int i = 0; i < GetCount(); ++i) items_.at(i).selected = select != FALSE;
    } else {
        if (!items_.valid(index)) return LB_ERR;
        items_.at(index).selected = select != FALSE;
        caret_ = anchor_ = index;
    }
    Invalidate();
    return LB_OKAY;
}

int CListBox::GetSelCount() const {
    if (!multipleSelection()) return LB_ERR;
    int n = 0;
    for (int i = 0; i < GetCount(); ++i) n += items_.at(i).selected ? 1 : 0;
    return n;
}

std::vector<int> CListBox::GetSelectedItems() const {
    std::vector<int> out;
    if (!multipleSelection()) {
        if (curSel_ >= 0) out.push_back(curSel_);
        return out;
    }
    for (int i = 0; i < GetCount(); ++i)
        if (items_.at(i).selected) out.push_back(i);
    return out;
}

// Copies at most maxItems indices, in ascending order, and returns how many were written. The
// buffer must have room for that many.
int CListBox::GetSelItems(int maxItems, int* out) const {
    if (!multipleSelection()) return LB_ERR;
    const auto sel = GetSelectedItems();
    const int n = std::min<int>(maxItems, int(sel.size()));
    std::copy_n(sel.begin(), n, out);
    return n;
}

int CListBox::SetCaretIndex(int index, BOOL scroll) {
    if (!items_.valid(index)) return LB_ERR;
    caret_ = index;
    if (scroll) rows_.ensureVisible(index, GetCount());
    Invalidate();
    return LB_OKAY;
}

int CListBox::SetTopIndex(int index) {
    if (!items_.valid(index)) return LB_ERR;
    rows_.top = index;
    // An index near the end may not be able to stand at the top, so the row shown first can be
    // lower than the one asked for.
    rows_.clampTop(GetCount());
    Invalidate();
    return LB_OKAY;
}

int CListBox::GetItemRect(int index, LPRECT rect) const {
    // An empty list still answers for row 0, the place where the focus rectangle of an empty list
    // is drawn.
    if (!items_.valid(index) && !(index == 0 && GetCount() == 0)) return LB_ERR;
    *rect = rows_.itemRect(index, GetCount());
    return LB_OKAY;
}

int CListBox::GetItemHeight(int) const { return rows_.itemHeight; }

int CListBox::SetItemHeight(int, UINT height) {
    if (height == 0 || height > 255) return LB_ERR;
    rows_.itemHeight = int(height);
    // From now on layout() leaves the height alone, even when the font changes.
    itemHeightSet_ = true;
    Invalidate();
    return LB_OKAY;
}

UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const {
    const int n = GetCount();
    const int i = rows_.hit(point, n);
    outside = i < 0;
    if (i >= 0) return UINT(i);
    if (n == 0) return 0;
    // Outside the rows the nearest item is estimated from the height: with top 2, rows of 10 and a
    // point 35 below the area's top this gives 2 + 3 = 5, then clamped to the items there are.
    const int guess = rows_.top + (point.y - rows_.area.top) / std::max(1, rows_.itemHeight);
    return UINT(std::clamp(guess, 0, n - 1));
}

// One flag per item in either mode, so personSelect can compare before and after without caring
// about the mode.
std::vector<bool> CListBox::selectionSnapshot() const {
    std::vector<bool> s(static_cast<std::size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i) s[std::size_t(i)] = multipleSelection() ? items_.at(i).selected : i == curSel_;
    return s;
}

// Accepts the ends in either order, because a Shift range can run upwards from the anchor. Items
// outside keep their flag unless clearOthers is set.
void CListBox::selectRange(int from, int to, bool clearOthers) {
    if (from > to) std::swap(from, to);
    for (int i = 0; i < GetCount(); ++i) {
        if (i >= from && i <= to) items_.at(i).selected = true;
        else if (clearOthers) items_.at(i).selected = false;
    }
}

void CListBox::notifySelChange() {
    if (GetStyle() & LBS_NOTIFY) NotifyParent(LBN_SELCHANGE);
}

// Applies what a click or key does to the selection. `fromKeyboard` is true for keys that move the
// caret and false for a click or Space, which act on the item. An invalid index or LBS_NOSEL
// changes nothing.
void CListBox::personSelect(int index, UINT flags, bool fromKeyboard) {
    if (!items_.valid(index) || (GetStyle() & LBS_NOSEL)) return;
    const auto before = selectionSnapshot();
    const DWORD style = GetStyle();
    if (style & LBS_EXTENDEDSEL) {
        // The anchor stays put, so the range can grow and shrink: with anchor 2, Shift on 5
        // selects 2 to 5, and Shift on 3 then leaves 2 to 3. With Ctrl as well, the range is added
        // to what is selected.
        if ((flags & MK_SHIFT) && anchor_ >= 0) {
            selectRange(anchor_, index, !(flags & MK_CONTROL));
        } else if ((flags & MK_CONTROL) && !fromKeyboard) {
            items_.at(index).selected = !items_.at(index).selected;
            anchor_ = index;
        } else if (!(flags & MK_CONTROL)) {
            selectRange(index, index, true);
            anchor_ = index;
        }
    } else if (style & LBS_MULTIPLESEL) {
        // Arrows only move the caret here; a click or Space toggles.
        if (!fromKeyboard) items_.at(index).selected = !items_.at(index).selected;
        anchor_ = index;
    } else {
        curSel_ = index;
        anchor_ = index;
    }
    // Reached in each mode. Ctrl with an arrow in an extended list gets here without touching the
    // selection, so only the caret moves.
    caret_ = index;
    rows_.ensureVisible(index, GetCount());
    Invalidate();
    // The parent hears of it only if the selection really changed; a second click on the selected
    // row is silent. The call is last, after the state is complete, because the parent's handler
    // may use the list.
    if (selectionSnapshot() != before) notifySelChange();
}

// ---------------------------------------------------------------- messages

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A null pointer counts as an empty text. Otherwise lParam must point to a null-terminated
    // string.
    auto text = [&] { return lParam ? std::u16string_view(reinterpret_cast<const char16_t*>(lParam)) : std::u16string_view(); };
    switch (message) {
    case LB_ADDSTRING: return AddString(text());
    case LB_INSERTSTRING: return InsertString(int(wParam), text());
    case LB_DELETESTRING: return DeleteString(int(wParam));
    case LB_RESETCONTENT: ResetContent(); return 0;
    case LB_GETCOUNT: return GetCount();
    case LB_GETCURSEL: return GetCurSel();
    case LB_SETCURSEL: return SetCurSel(int(wParam));
    case LB_GETSEL: return GetSel(int(wParam));
    // This message has its arguments the other way round: the flag is in wParam and the index in
    // lParam.
    case LB_SETSEL: return SetSel(int(lParam), BOOL(wParam));
    case LB_GETSELCOUNT: return GetSelCount();
    case LB_GETSELITEMS: return GetSelItems(int(wParam), reinterpret_cast<int*>(lParam));
    case LB_GETTEXTLEN: return GetTextLen(int(wParam));
    case LB_GETTEXT: {
        if (!items_.valid(int(wParam))) return LB_ERR;
        // The message carries no buffer size, so the caller must provide room for the whole text
        // and its null, as LB_GETTEXTLEN lets it find out.
        return vrk::win::copyTextOut(items_.at(int(wParam)).text, lParam);
    }
    case LB_FINDSTRING: return FindString(int(wParam), text());
    case LB_FINDSTRINGEXACT: return FindStringExact(int(wParam), text());
    case LB_SELECTSTRING: return SelectString(int(wParam), text());
    case LB_GETITEMDATA: return LRESULT(GetItemData(int(wParam)));
    case LB_SETITEMDATA: return SetItemData(int(wParam), std::uintptr_t(lParam));
    case LB_GETTOPINDEX: return GetTopIndex();
    case LB_SETTOPINDEX: return SetTopIndex(int(wParam));
    case LB_GETCARETINDEX: return GetCaretIndex();
    // The low word is zero when the row is to be scrolled fully into view, hence the negation.
    case LB_SETCARETINDEX: return SetCaretIndex(int(wParam), !LOWORD(WPARAM(lParam)));
    case LB_GETITEMHEIGHT: return GetItemHeight(int(wParam));
    case LB_SETITEMHEIGHT: return SetItemHeight(int(wParam), LOWORD(WPARAM(lParam)));
    case LB_GETITEMRECT: return GetItemRect(int(wParam), reinterpret_cast<LPRECT>(lParam));
    case LB_ITEMFROMPOINT: {
        BOOL outside = FALSE;
        UINT i = ItemFromPoint(CPoint(lParam), outside);
        // The low word is the index and the high word 1 when the point is outside the rows.
        return LRESULT(MAKELONG(WORD(i), WORD(outside ? 1 : 0)));
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CListBox::OnLButtonDown(UINT flags, CPoint point) {
    // Taken before SetFocus, which runs the parent's handlers. If one of them destroys this list,
    // the handle no longer leads back to it, and the method ends without touching its members.
    const HWND self = GetSafeHwnd();
    if (GetFocus() != this) SetFocus();
    if (CWnd::FromHandle(self) != this) return;
    const int n = GetCount();
    // The scroll bar is tried before the rows, so a press on it never selects.
    if (auto how = rows_.scrollHit(point, n); how != vrk::win::ListRows::ScrollHit::None) {
        if (rows_.scroll(how, n)) Invalidate();
        return;
    }
    const int i = rows_.hit(point, n);
    if (i < 0) return;
    // A derived class can take the press for itself; then there is no selection and no dragging.
    if (itemPressed(i, point, flags)) return;
    // Set before the capture and the selection. Capture keeps the moves and the release coming
    // when the mouse leaves the window.
    tracking_ = true;
    SetCapture();
    personSelect(i, flags, false);
}

void CListBox::OnMouseMove(UINT flags, CPoint point) {
    // Dragging with the button held moves a single selection along.
    if (!tracking_ || multipleSelection()) return;
    const int i = rows_.hit(point, GetCount());
    // Acts only on reaching another row, and drops Ctrl and Shift so that they play no part in a
    // drag.
    if (i >= 0 && i != curSel_) personSelect(i, flags & ~UINT(MK_CONTROL | MK_SHIFT), false);
}

void CListBox::OnLButtonUp(UINT, CPoint) {
    if (!tracking_) return;
    // Cleared before the capture is released, so a following OnCaptureChanged finds nothing left
    // to end.
    tracking_ = false;
    if (GetCapture() == this) vrk::win::releaseCapture();
}

void CListBox::OnCaptureChanged(CWnd*) {
    // Ends the drag if something else takes the capture, when no button release would arrive here.
    if (GetCapture() != this) tracking_ = false;
}

void CListBox::OnLButtonDblClk(UINT flags, CPoint point) {
    const int i = rows_.hit(point, GetCount());
    if (i < 0) return;
    if (itemPressed(i, point, flags)) return;
    if (GetStyle() & LBS_NOTIFY) NotifyParent(LBN_DBLCLK);
}

BOOL CListBox::OnMouseWheel(UINT, short delta, CPoint) {
    // Turning the wheel away from the user, a positive delta, goes up three rows; the size of the
    // delta is not used.
    if (rows_.scrollBy(delta > 0 ? -3 : 3, GetCount())) Invalidate();
    return TRUE;
}

void CListBox::OnKeyDown(UINT key, UINT, UINT) {
    const int n = GetCount();
    if (n == 0) return;
    UINT flags = (vrk::win::isKeyDown(VK_SHIFT) ? MK_SHIFT : 0) | (vrk::win::isKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
    const int from = caret_ < 0 ? 0 : caret_;
    // One row less than fits, so that a row from the old page stays in view.
    const int page = std::max(1, rows_.visibleCount() - 1);
    int to;
    switch (key) {
    case VK_UP: to = from - 1; break;
    // Without a caret the first Down lands on row 0 instead of skipping to row 1.
    case VK_DOWN: to = caret_ < 0 ? 0 : from + 1; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_SPACE:
        if (spacePressed(from)) return;
        // Space passes false for `fromKeyboard`, so the row is toggled as by a click. In an
        // extended list Ctrl is added so that the other rows stay selected. In a single-selection
        // list Space does nothing.
        if (GetStyle() & LBS_MULTIPLESEL) personSelect(from, 0, false);
        else if (GetStyle() & LBS_EXTENDEDSEL) personSelect(from, flags | MK_CONTROL, false);
        return;
    default: Default(); return;
    }
    // Steps past either end stop there: Page Up from row 2 with a page of 5 gives -3 and becomes
    // 0.
    to = std::clamp(to, 0, n - 1);
    if (GetStyle() & LBS_MULTIPLESEL) {
        caret_ = to;
        rows_.ensureVisible(to, n);
        Invalidate();
        return;
    }
    personSelect(to, flags, true);
}

void CListBox::OnChar(UINT ch, UINT, UINT) {
    // Space was the key's own (it toggles); other characters jump to the next entry they begin.
    if (ch <= 0x20 || ch > 0xFFFF) return;
    const char16_t c = char16_t(ch);
    // The search starts after the caret and wraps, so pressing the same letter again walks through
    // the entries that begin with it.
    const int i = items_.findPrefix(caret_, std::u16string_view(&c, 1));
    if (i < 0) return;
    if (GetStyle() & LBS_MULTIPLESEL) {
        caret_ = i;
        rows_.ensureVisible(i, GetCount());
        Invalidate();
        return;
    }
    personSelect(i, 0, true);
}

void CListBox::OnSetFocus(CWnd*) {
    // Kept for painting, where the caret row is marked only while the list has the focus.
    focused_ = true;
    Invalidate();
    if (GetStyle() & LBS_NOTIFY) NotifyParent(LBN_SETFOCUS);
}

void CListBox::OnKillFocus(CWnd*) {
    focused_ = false;
    Invalidate();
    if (GetStyle() & LBS_NOTIFY) NotifyParent(LBN_KILLFOCUS);
}

// Hooks for derived classes, asked before the list's own handling. Returning true means the press
// or the Space is used up.
bool CListBox::itemPressed(int, CPoint, UINT) { return false; }
bool CListBox::spacePressed(int) { return false; }

// ---------------------------------------------------------------- person

bool CListBox::personChoose(std::u16string_view text) {
    const int i = FindStringExact(-1, text);
    return i >= 0 && personChooseIndex(i);
}

bool CListBox::personChooseIndex(int index, bool doubleClick) {
    if (!vrk::win::usableByPerson(*this) || !items_.valid(index)) return false;
    // The row must be in view first, since the choice is made by a real click at its position and
    // so passes through OnLButtonDown with its focus, selection and notification.
    rows_.ensureVisible(index, GetCount());
    const CRect r = rows_.itemRect(index, GetCount());
    vrk::win::personClickAt(*this, CPoint(r.right - 2, r.CenterPoint().y), 0, doubleClick);
    return true;
}

// ---------------------------------------------------------------- painting

BOOL CListBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CListBox::drawItem(CDC& dc, int index, const CRect& r) {
    // LB_ERR is negative, so comparing with 0 counts only a real selection.
    const bool selected = GetSel(index) > 0;
    paint::itemRow(dc, r, items_.at(index).text, selected, focused_ && index == caret_, IsWindowEnabled());
}

void CListBox::OnPaint(CDC* dc) {
    if (!dc) return;
    // Run first, so the rows are drawn with the current size, style and font even if no size
    // message came.
    layout();
    CRect client;
    GetClientRect(&client);
    paint::background(*this, *dc, WM_CTLCOLORLISTBOX, client, GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    dc->SelectObject(paint::fontOf(*this));
    rows_.paint(*dc, GetCount(), [&](int i, const CRect& r) { drawItem(*dc, i, r); });
    // With no row to carry it, the focus mark goes where the first row would be.
    if (focused_ && GetCount() == 0) dc->DrawFocusRect(rows_.itemRect(0, 0));
}
