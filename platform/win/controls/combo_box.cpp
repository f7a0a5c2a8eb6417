/*
 * Runs a simple, drop-down or drop-down-list combo box in a single window: field, button and list
 * are painted here, and only the edit is a child. Opening the list makes the window taller and
 * closing shrinks it back to the field. curSel_ is the chosen entry and hot_ the highlighted one
 * of an open list; mouse and keys move hot_, and closeList(true) turns it into the selection.
 * Selections made by code are silent, a person's are reported. A notification may destroy the box,
 * so members are used after one only when alive() confirms the handle.
 */
#include "platform/win/controls/combo_box.h"

#include <algorithm>

#include "platform/win/controls/edit.h"
#include "platform/win/controls/paint.h"
#include "platform/win/window_system.h"

namespace paint = vrk::win::paint;

namespace {
constexpr int kButtonWidth = 17;
}

// The edit inside a drop-down or simple combo box: the keys that work the list go to the box.
class ComboEdit : public CEdit {
public:
    // Null when the parent is not a combo box, so each caller tests the result.
    CComboBox* box() const { return dynamic_cast<CComboBox*>(GetParent()); }

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        // The box is offered the key first. What it refuses, such as Home while the list is
        // closed, goes on to the edit and moves the caret.
        if (CComboBox* b = box(); b && b->handleKey(key)) return;
        CEdit::OnKeyDown(key, repeat, flags);
    }
    void OnChar(UINT ch, UINT repeat, UINT flags) override {
        // Enter and Escape belong to the open list; closed, the dialog has them.
        if (ch == 0x0D || ch == 0x1B) return;
        CEdit::OnChar(ch, repeat, flags);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Alt+Up and Alt+Down arrive at the focused edit as system keys; they are handed to the
        // box, which opens or closes its list.
        if (message == WM_SYSKEYDOWN && (wParam == VK_DOWN || wParam == VK_UP))
            if (CComboBox* b = box()) return b->SendMessage(message, wParam, lParam);
        return CEdit::WindowProc(message, wParam, lParam);
    }
    UINT OnGetDlgCode() override {
        CComboBox* b = box();
        // While the list is open, the dialog must leave Enter and Escape to this edit, or they
        // would not get to handleKey.
        return CEdit::OnGetDlgCode() | (b && b->GetDroppedState() ? DLGC_WANTALLKEYS : 0u);
    }
};

// The height in rect becomes the space for field and open list together: OnCreate keeps it as
// droppedHeight_.
BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"COMBOBOX", u"", style, rect, parent, id);
}

// Resolves the stored handle on each call instead of keeping a pointer. The result can be null, so
// callers test it.
CEdit* CComboBox::edit() const { return dynamic_cast<CEdit*>(CWnd::FromHandle(editHwnd_)); }

int CComboBox::OnCreate(LPCREATESTRUCT cs) {
    items_.setSorted((GetStyle() & CBS_SORT) != 0);
    droppedHeight_ = cs ? cs->cy : 0;
    if (editable()) {
        // A box made again over an existing window (subclassing) keeps its edit.
        if (CWnd* existing = GetDlgItem(IDC_COMBO_EDIT)) {
            editHwnd_ = existing->GetSafeHwnd();
        } else {
            auto* e = new ComboEdit;
            vrk::win::adoptWindow(e);
            DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
            if (GetStyle() & CBS_UPPERCASE) style |= ES_UPPERCASE;
            if (GetStyle() & CBS_LOWERCASE) style |= ES_LOWERCASE;
            // Returning -1 makes the creation of the whole box fail, as an editable kind cannot
            // work without its edit.
            if (!e->Create(style, CRect(0, 0, 10, 10), this, IDC_COMBO_EDIT)) return -1;
            editHwnd_ = e->GetSafeHwnd();
            e->SetFont(GetFont(), FALSE);
        }
    }
    return 0;
}

void CComboBox::OnDestroy() {
    // An open list holds the mouse capture, which must not stay with a window that is going away.
    if (dropped_ && GetCapture() == this) vrk::win::releaseCapture();
    dropped_ = false;
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------- geometry

int CComboBox::GetItemHeight(int index) const {
    // Index -1 stands for the field, any other index for the rows, which share one height.
    if (index == -1) return fieldHeight();
    // A height set by code wins over the font's. The minimum of 1 keeps the division in
    // listHeightWhenOpen() away from zero.
    return itemHeight_ > 0 ? itemHeight_ : std::max(1, paint::lineHeight(*this));
}

int CComboBox::SetItemHeight(int index, UINT height) {
    if (height == 0 || height > 255) return CB_ERR;
    // Six pixels are added to the given height, so 20 makes a field of 26, and GetItemHeight(-1)
    // then returns 26.
    if (index == -1) fieldHeight_ = int(height) + 6;
    else itemHeight_ = int(height);
    layout();
    return CB_OKAY;
}

// Asks for row 0 because index -1 would call straight back here. With no height set, a row of 16
// gives a field of 24.
int CComboBox::fieldHeight() const { return fieldHeight_ > 0 ? fieldHeight_ : GetItemHeight(0) + 8; }

// Shows as many rows as there are entries, up to what the given height holds. With droppedHeight_
// 120, a field of 24 and rows of 16, 96 pixels are left and room is 94 / 16 = 5: three entries
// give 50 pixels, twenty give 82, and an empty list still shows one row, 18. The 2 is the
// one-pixel frame above and below.
int CComboBox::listHeightWhenOpen() const {
    const int h = GetItemHeight(0);
    // A box no taller than its field (one taken over by subclassing) opens eight rows.
    const int given = droppedHeight_ > fieldHeight() ? droppedHeight_ - fieldHeight() : 8 * h + 2;
    const int room = std::max(1, (given - 2) / h);
    const int rows = std::clamp(GetCount(), 1, room);
    return rows * h + 2;
}

CRect CComboBox::fieldRect() const {
    CRect r;
    GetClientRect(&r);
    // Limited to the field height, so the field keeps its size while the window is grown for the
    // list.
    return CRect(0, 0, r.Width(), std::min<LONG>(r.Height(), fieldHeight()));
}

CRect CComboBox::buttonRect() const {
    // A simple box has no button; the empty rectangle contains no point, so hit tests on it fail.
    if (kind() == CBS_SIMPLE) return CRect();
    const CRect f = fieldRect();
    return CRect(f.right - 2 - kButtonWidth, f.top + 2, f.right - 2, f.bottom - 2);
}

// Empty while a drop-down list is closed, which is how OnPaint knows there is no list to draw.
CRect CComboBox::listRect() const {
    CRect client;
    GetClientRect(&client);
    if (kind() == CBS_SIMPLE) return CRect(0, fieldHeight(), client.right, client.bottom);
    if (!dropped_) return CRect();
    const int width = std::max<LONG>(client.Width(), droppedWidth_);
    return CRect(0, fieldHeight(), width, fieldHeight() + listHeightWhenOpen());
}

// Gives the place of the open list in screen coordinates even while it is closed, unlike
// listRect().
void CComboBox::GetDroppedControlRect(LPRECT rect) const {
    CRect client;
    GetClientRect(&client);
    CRect r(0, fieldHeight(), std::max<LONG>(client.Width(), droppedWidth_), fieldHeight() + listHeightWhenOpen());
    ClientToScreen(&r);
    *rect = r;
}

int CComboBox::SetDroppedWidth(UINT width) {
    droppedWidth_ = int(width);
    return int(width);
}

int CComboBox::GetDroppedWidth() const {
    CRect client;
    GetClientRect(&client);
    return std::max<int>(client.Width(), droppedWidth_);
}

void CComboBox::placeEdit() {
    CEdit* e = edit();
    if (!e) return;
    const CRect f = fieldRect();
    // Without a button the edit runs to the field's border; otherwise it stops one pixel short of
    // the button.
    const int right = kind() == CBS_SIMPLE ? f.right - 3 : buttonRect().left - 1;
    // The lower bound of 3 keeps width and height from going negative in a very small box.
    CRect r(3, 3, std::max<LONG>(3, right), std::max<LONG>(3, f.bottom - 3));
    if (e->GetWindowRectInParent() != r) e->MoveWindow(r, FALSE);
}

// Brings window height, row area and edit into line with the current entries, font and style.
// Whatever changes one of these calls it before repainting.
void CComboBox::layout() {
    // An open list grows and shrinks with its entries.
    if (dropped_) resizeSelf(fieldHeight() + listHeightWhenOpen());
    CRect list = listRect();
    // Leaves out the border that OnPaint draws: two pixels of sunken edge for a simple box, a
    // one-pixel frame for a drop-down.
    if (kind() == CBS_SIMPLE) list.DeflateRect(2, 2);
    else list.DeflateRect(1, 1);
    rows_.area = list;
    rows_.itemHeight = GetItemHeight(0);
    rows_.scrollBarAllowed = true;
    rows_.alwaysScrollBar = (GetStyle() & CBS_DISABLENOSCROLL) != 0;
    // Entries may have been removed, so the first visible row is brought back into range.
    rows_.clampTop(GetCount());
    placeEdit();
}

void CComboBox::resizeSelf(int height) {
    const CRect r = GetWindowRectInParent();
    // Also ends the circle in which layout() resizes the window, OnSize calls layout() and that
    // comes here again: by then the height matches.
    if (r.Height() == height) return;
    // Marks the size change as the box's own, so that OnSize does not take it for a new height of
    // the open list.
    resizing_ = true;
    SetWindowPos(nullptr, 0, 0, r.Width(), height, SWP_NOMOVE | SWP_NOZORDER);
    resizing_ = false;
}

// Tells a resize from outside from the box's own. With a field of 24, setting a closed box to 150
// stores 150 as droppedHeight_ and puts the window back to 24.
void CComboBox::OnSize(UINT, int, int) {
    if (!resizing_ && kind() != CBS_SIMPLE) {
        const int height = GetWindowRectInParent().Height();
        const int expected = dropped_ ? fieldHeight() + listHeightWhenOpen() : fieldHeight();
        if (height != expected) {
            // Whoever sizes the box gives the height of its open list.
            if (height != fieldHeight()) droppedHeight_ = height;
            if (dropped_) closeList(false);
            resizeSelf(fieldHeight());
        }
    }
    layout();
    Invalidate();
}

// ---------------------------------------------------------------- items

int CComboBox::AddString(std::u16string_view text) {
    // The style is read on each add, so a change of CBS_SORT after creation counts from the next
    // call.
    items_.setSorted((GetStyle() & CBS_SORT) != 0);
    return itemInserted(items_.add(std::u16string(text)));
}

int CComboBox::InsertString(int index, std::u16string_view text) {
    const int at = items_.insert(index, std::u16string(text));
    return at < 0 ? CB_ERR : itemInserted(at);
}

int CComboBox::itemInserted(int at) {
    // curSel_ and hot_ are indices, so an insert has to adjust both for them to go on naming the
    // same entries.
    vrk::win::followInsert(at, {&curSel_, &hot_});
    layout();
    Invalidate();
    return at;
}

int CComboBox::DeleteString(int index) {
    // Removing comes first because it also checks the index; a bad one returns CB_ERR with
    // selection and highlight untouched. On success the count left is returned.
    const int left = items_.remove(index);
    if (left < 0) return CB_ERR;
    vrk::win::followRemove(index, {&curSel_, &hot_});
    layout();
    Invalidate();
    return left;
}

void CComboBox::ResetContent() {
    items_.clear();
    curSel_ = hot_ = -1;
    rows_.top = 0;
    // Emptied quietly, so the parent gets no CBN_EDITCHANGE for a reset made by code.
    if (editable()) setEditTextQuietly(u"", false);
    layout();
    Invalidate();
}

int CComboBox::SelectString(int startAfter, std::u16string_view prefix) {
    const int i = FindString(startAfter, prefix);
    if (i < 0) return CB_ERR;
    SetCurSel(i);
    return i;
}

// An invalid index, -1 included, clears the selection and the edit and returns CB_ERR. The parent
// is not told in either case.
int CComboBox::SetCurSel(int index) {
    if (!items_.valid(index)) {
        curSel_ = -1;
        if (editable()) setEditTextQuietly(u"", false);
        Invalidate();
        return CB_ERR;
    }
    curSel_ = index;
    // The highlight of an open list follows, or a later commit would bring back the entry
    // highlighted before.
    if (dropped_) hot_ = index;
    rows_.ensureVisible(index, GetCount());
    if (editable()) setEditTextQuietly(items_.at(index).text, true);
    Invalidate();
    return index;
}

int CComboBox::GetLBText(int index, std::u16string& text) const {
    // On a bad index the caller's string is left as it was.
    if (!items_.valid(index)) return CB_ERR;
    text = items_.at(index).text;
    return int(text.size());
}

std::u16string CComboBox::GetLBText(int index) const { return items_.valid(index) ? items_.at(index).text : std::u16string(); }

int CComboBox::GetLBTextLen(int index) const { return items_.valid(index) ? int(items_.at(index).text.size()) : CB_ERR; }

std::uintptr_t CComboBox::GetItemData(int index) const {
    return items_.valid(index) ? items_.at(index).data : std::uintptr_t(CB_ERR);
}

int CComboBox::SetItemData(int index, std::uintptr_t data) {
    if (!items_.valid(index)) return CB_ERR;
    items_.at(index).data = data;
    return CB_OKAY;
}

DWORD CComboBox::GetEditSel() const {
    CEdit* e = edit();
    return e ? e->GetSel() : DWORD(CB_ERR);
}

BOOL CComboBox::SetEditSel(int start, int end) {
    CEdit* e = edit();
    if (!e) return FALSE;
    e->SetSel(start, end);
    return TRUE;
}

BOOL CComboBox::LimitText(int max) {
    CEdit* e = edit();
    if (!e) return FALSE;
    e->SetLimitText(UINT(max));
    return TRUE;
}

// The edit's EN_UPDATE and EN_CHANGE reach OnCommand during SetWindowText, so quiet_ is raised
// just around that call. Without it, text set by code would run onEditChange(), which works out
// curSel_ afresh, and would be reported as typing.
void CComboBox::setEditTextQuietly(const std::u16string& text, bool selectAll) {
    CEdit* e = edit();
    if (!e) return;
    quiet_ = true;
    e->SetWindowText(text);
    quiet_ = false;
    if (selectAll) e->SetSel(0, -1);
}

// ---------------------------------------------------------------- the list

void CComboBox::ShowDropDown(BOOL show) {
    if (kind() == CBS_SIMPLE) return;
    if (show) openList();
    else closeList(false);
}

void CComboBox::openList() {
    if (dropped_ || kind() == CBS_SIMPLE) return;
    const HWND self = GetSafeHwnd();
    // Told first, so the parent can fill the list before it shows.
    NotifyParent(CBN_DROPDOWN);
    // The handler may have destroyed the box or opened the list itself.
    if (!alive(self) || dropped_) return;
    dropped_ = true;
    hot_ = curSel_;
    behind_ = HWND_NULL;
    if (CWnd* parent = GetParent()) {
        const auto& siblings = parent->GetChildren();
        auto it = std::find(siblings.begin(), siblings.end(), self);
        // Remembers the sibling just before this one, so closeList can restore the order. A box
        // that is already first leaves behind_ null and is not moved back.
        if (it != siblings.end() && it != siblings.begin()) behind_ = *(it - 1);
    }
    // The list is part of this window, so the whole box has to lie above the siblings it will
    // cover.
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    resizeSelf(fieldHeight() + listHeightWhenOpen());
    layout();
    rows_.ensureVisible(hot_, GetCount());
    // With the capture, a press outside the window also arrives in OnLButtonDown, which closes the
    // list.
    SetCapture();
    Invalidate();
}

// With commit the highlighted entry becomes the selection; otherwise curSel_ stays. The parent
// hears CBN_SELENDOK or CBN_SELENDCANCEL first, then CBN_CLOSEUP, and CBN_SELCHANGE last if the
// entry differs.
void CComboBox::closeList(bool commit) {
    if (!dropped_) return;
    const HWND self = GetSafeHwnd();
    // Cleared before the capture is released and the window shrunk, since OnCaptureChanged and
    // OnSize test it and would otherwise close the list a second time.
    dropped_ = false;
    buttonDown_ = false;
    const int chosen = hot_;
    hot_ = -1;
    if (GetCapture() == this) vrk::win::releaseCapture();
    resizeSelf(fieldHeight());
    // The remembered sibling may have been destroyed or moved to another parent while the list was
    // open.
    if (CWnd* above = CWnd::FromHandle(behind_); above && above->GetParent() == GetParent())
        SetWindowPos(above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    behind_ = HWND_NULL;
    layout();
    Invalidate();
    // A commit with nothing highlighted, hot_ being -1, ends as a cancel.
    if (!commit || !items_.valid(chosen)) {
        NotifyParent(CBN_SELENDCANCEL);
        if (alive(self)) NotifyParent(CBN_CLOSEUP);
        return;
    }
    // Compared before curSel_ is overwritten. Choosing the entry already selected gives
    // CBN_SELENDOK and CBN_CLOSEUP but no CBN_SELCHANGE.
    const bool changed = chosen != curSel_;
    curSel_ = chosen;
    if (editable()) setEditTextQuietly(items_.at(chosen).text, true);
    NotifyParent(CBN_SELENDOK);
    if (alive(self)) NotifyParent(CBN_CLOSEUP);
    if (alive(self) && changed) NotifyParent(CBN_SELCHANGE);
}

// Selects without the list opening or closing. An entry already selected returns false and sends
// nothing; otherwise selection and edit text are in place before the parent hears of it.
bool CComboBox::personSelect(int index) {
    if (!items_.valid(index) || index == curSel_) return false;
    curSel_ = index;
    rows_.ensureVisible(index, GetCount());
    if (editable()) setEditTextQuietly(items_.at(index).text, true);
    Invalidate();
    NotifyParent(CBN_SELCHANGE);
    return true;
}

void CComboBox::onEditChange() {
    CEdit* e = edit();
    if (!e) return;
    const std::u16string text = e->GetWindowText();
    if (dropped_ || kind() == CBS_SIMPLE) {
        // The list follows the typing; the selection is the entry the text begins.
        const int i = text.empty() ? -1 : items_.findPrefix(-1, text);
        hot_ = i;
        curSel_ = i;
        rows_.ensureVisible(i, GetCount());
    } else {
        // With the list closed, typed text stands on its own and no entry counts as selected, even
        // if one matches.
        curSel_ = -1;
    }
    Invalidate();
    NotifyParent(CBN_EDITCHANGE);
}

std::u16string CComboBox::fieldText() const {
    // For a drop-down list the text is the selected entry's, or empty when curSel_ is -1.
    if (!editable()) return GetLBText(curSel_);
    CEdit* e = edit();
    return e ? e->GetWindowText() : std::u16string();
}

// Box and edit count as one for the focus, so a move between them is not reported to the parent as
// a loss.
bool CComboBox::hasFocusWithin() const {
    const HWND f = vrk::win::focus();
    return f != HWND_NULL && (f == GetSafeHwnd() || f == editHwnd_);
}

// ---------------------------------------------------------------- messages

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A null lParam is read as empty text.
    auto text = [&] { return lParam ? std::u16string_view(reinterpret_cast<const char16_t*>(lParam)) : std::u16string_view(); };
    switch (message) {
    case CB_ADDSTRING: return AddString(text());
    case CB_INSERTSTRING: return InsertString(int(wParam), text());
    case CB_DELETESTRING: return DeleteString(int(wParam));
    case CB_RESETCONTENT: ResetContent(); return CB_OKAY;
    case CB_GETCOUNT: return GetCount();
    case CB_GETCURSEL: return GetCurSel();
    case CB_SETCURSEL: return SetCurSel(int(wParam));
    case CB_FINDSTRING: return FindString(int(wParam), text());
    case CB_FINDSTRINGEXACT: return FindStringExact(int(wParam), text());
    case CB_SELECTSTRING: return SelectString(int(wParam), text());
    case CB_GETLBTEXTLEN: return GetLBTextLen(int(wParam));
    case CB_GETLBTEXT: {
        if (!items_.valid(int(wParam))) return CB_ERR;
        return vrk::win::copyTextOut(items_.at(int(wParam)).text, lParam);
    }
    case CB_GETITEMDATA: return LRESULT(GetItemData(int(wParam)));
    case CB_SETITEMDATA: return SetItemData(int(wParam), std::uintptr_t(lParam));
    case CB_SHOWDROPDOWN: ShowDropDown(BOOL(wParam)); return TRUE;
    case CB_GETDROPPEDSTATE: return dropped_;
    case CB_GETDROPPEDCONTROLRECT: GetDroppedControlRect(reinterpret_cast<LPRECT>(lParam)); return CB_OKAY;
    case CB_SETDROPPEDWIDTH: return SetDroppedWidth(UINT(wParam));
    case CB_GETEDITSEL: {
        const DWORD sel = GetEditSel();
        // Both pointers are optional; the packed result, start in the low word and end in the high
        // word, is returned in any case.
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = LOWORD(sel);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = HIWORD(sel);
        return LRESULT(sel);
    }
    // The words are read as signed, so 0xFFFF arrives as -1, the end value that selects to the end
    // of the text.
    case CB_SETEDITSEL: return SetEditSel(int(short(LOWORD(WPARAM(lParam)))), int(short(HIWORD(WPARAM(lParam)))));
    case CB_LIMITTEXT: return LimitText(int(wParam));
    case CB_GETITEMHEIGHT: return GetItemHeight(int(wParam));
    case CB_SETITEMHEIGHT: return SetItemHeight(int(wParam), UINT(lParam));
    case WM_SETTEXT:
        if (editable()) {
            CWnd::WindowProc(message, wParam, lParam);
            setEditTextQuietly(std::u16string(text()), false);
            return TRUE;
        } else {
            // A drop-down list has no free text, so setting its text selects the entry that
            // matches exactly, or fails and leaves the selection alone.
            const int i = FindStringExact(-1, text());
            if (i < 0) return CB_ERR;
            SetCurSel(i);
            return TRUE;
        }
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam) return 0;
        return vrk::win::copyTextOut(fieldText(), lParam, wParam);
    }
    case WM_GETTEXTLENGTH: return LRESULT(fieldText().size());
    case WM_SETFONT:
        if (CEdit* e = edit()) e->SetFont(HFONT(wParam), FALSE);
        CWnd::WindowProc(message, wParam, lParam);
        // Comes after the base class has handled the font, because row and field heights may
        // follow from it.
        layout();
        return 0;
    case WM_ENABLE:
        // A disabled box must not keep an open list and the mouse capture.
        if (!wParam) closeList(false);
        if (CEdit* e = edit()) e->EnableWindow(BOOL(wParam));
        Invalidate();
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) {
            // Closing with Alt and an arrow takes the highlighted entry, as Enter does.
            if (dropped_) closeList(true);
            else openList();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ ? DLGC_WANTALLKEYS : 0u);
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Turns the notifications of the box's own edit into the matching CBN_ codes for the parent.
// Commands from any other source go to the base class.
BOOL CComboBox::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HWND(lParam) != editHwnd_ || editHwnd_ == HWND_NULL) return CWnd::OnCommand(wParam, lParam);
    const HWND self = GetSafeHwnd();
    switch (HIWORD(wParam)) {
    case EN_UPDATE:
        if (!quiet_) NotifyParent(CBN_EDITUPDATE);
        break;
    case EN_CHANGE:
        if (!quiet_) onEditChange();
        break;
    case EN_SETFOCUS:
        // focused_ limits this to one CBN_SETFOCUS for each time the box gains the focus.
        if (!focused_) {
            focused_ = true;
            Invalidate();
            NotifyParent(CBN_SETFOCUS);
        }
        break;
    case EN_KILLFOCUS:
        // If the focus only went from the edit to the box itself, nothing is lost and the list
        // stays as it is.
        if (!hasFocusWithin() && focused_) {
            focused_ = false;
            closeList(false);
            if (alive(self)) NotifyParent(CBN_KILLFOCUS);
        }
        break;
    default: break;
    }
    return TRUE;
}

void CComboBox::OnSetFocus(CWnd*) {
    if (CEdit* e = edit()) {
        // The edit takes the focus with its whole text selected, as Tab into the box gives.
        e->SetFocus();
        // Focus handlers may have moved the focus on, so the text is selected only if the edit
        // still has it.
        if (GetFocus() == e) e->SetSel(0, -1);
        return;
    }
    if (!focused_) {
        focused_ = true;
        Invalidate();
        NotifyParent(CBN_SETFOCUS);
    }
}

void CComboBox::OnKillFocus(CWnd*) {
    // A box with an edit reports the loss through EN_KILLFOCUS instead, so it is left out here.
    if (edit() || hasFocusWithin() || !focused_) return;
    const HWND self = GetSafeHwnd();
    focused_ = false;
    closeList(false);
    Invalidate();
    if (alive(self)) NotifyParent(CBN_KILLFOCUS);
}

void CComboBox::OnCaptureChanged(CWnd*) {
    // Capture taken by another window cancels the list. closeList's own release does not get this
    // far, as dropped_ is false by then.
    if (dropped_ && GetCapture() != this) closeList(false);
}

// Returns true when the key is used up, false when the edit or the default handling should have
// it. In an open list the arrows move only hot_, and the selection waits for Enter, F4 or a click;
// in a closed one each move selects at once and sends CBN_SELCHANGE.
bool CComboBox::handleKey(UINT key) {
    const int n = GetCount();
    if (key == VK_F4) {
        if (dropped_) closeList(true);
        else openList();
        return true;
    }
    const bool listKind = kind() == CBS_DROPDOWNLIST;
    const int from = dropped_ ? hot_ : curSel_;
    int to;
    switch (key) {
    // With nothing selected, Up and Down both start at the first entry.
    case VK_UP: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from < 0 ? 0 : from + 1; break;
    // A page is one row less than is visible, so with 8 rows the step is 7 and one row stays in
    // view.
    case VK_PRIOR: to = from - std::max(1, rows_.visibleCount() - 1); break;
    case VK_NEXT: to = from + std::max(1, rows_.visibleCount() - 1); break;
    case VK_HOME:
        // In a closed box with an edit, Home and End belong to the text caret.
        if (!listKind && !dropped_) return false;
        to = 0;
        break;
    case VK_END:
        if (!listKind && !dropped_) return false;
        to = n - 1;
        break;
    case VK_RETURN:
        if (!dropped_) return false;
        closeList(true);
        return true;
    case VK_ESCAPE:
        if (!dropped_) return false;
        closeList(false);
        return true;
    default: return false;
    }
    // The key is used up even with no entries, and std::clamp below must not get an upper bound of
    // -1.
    if (n == 0) return true;
    to = std::clamp(to, 0, n - 1);
    if (dropped_) {
        hot_ = to;
        rows_.ensureVisible(to, n);
        Invalidate();
    } else {
        personSelect(to);
    }
    return true;
}

void CComboBox::OnKeyDown(UINT key, UINT, UINT) {
    if (!handleKey(key)) Default();
}

void CComboBox::OnChar(UINT ch, UINT, UINT) {
    // Only kinds without an edit search by typing. Control characters and codes beyond one UTF-16
    // unit are ignored.
    if (editable() || ch < 0x20 || ch > 0xFFFF) return;
    const char16_t c = char16_t(ch);
    // The search is given the current entry as its start, so that repeating a letter can move on
    // to the next match.
    const int i = items_.findPrefix(dropped_ ? hot_ : curSel_, std::u16string_view(&c, 1));
    if (i < 0) return;
    if (dropped_) {
        hot_ = i;
        rows_.ensureVisible(i, GetCount());
        Invalidate();
    } else {
        personSelect(i);
    }
}

// With a list showing, the press scrolls, chooses an entry or closes the list; otherwise it may
// open one. The scroll bar is tested before the rows, so a press on it does not choose the entry
// at that height.
void CComboBox::OnLButtonDown(UINT flags, CPoint point) {
    const HWND self = GetSafeHwnd();
    const int n = GetCount();
    if (dropped_ || kind() == CBS_SIMPLE) {
        if (listRect().PtInRect(point)) {
            if (auto how = rows_.scrollHit(point, n); how != vrk::win::ListRows::ScrollHit::None) {
                if (rows_.scroll(how, n)) Invalidate();
                return;
            }
            const int i = rows_.hit(point, n);
            // listItemPressed may use the press up itself, in which case the list stays open and
            // nothing is chosen.
            if (i < 0 || listItemPressed(i, point, flags)) return;
            if (kind() == CBS_SIMPLE) {
                if (CEdit* e = edit()) e->SetFocus();
                // Moving the focus runs the parent's handlers, which may destroy the box.
                if (alive(self)) personSelect(i);
                return;
            }
            hot_ = i;
            closeList(true);
            return;
        }
        if (kind() != CBS_SIMPLE) closeList(false);  // the field, the button, or anywhere outside
        return;
    }
    const bool onButton = buttonRect().PtInRect(point);
    // A drop-down with an edit opens from its button alone; a drop-down list opens from anywhere
    // in the field.
    if (kind() == CBS_DROPDOWN && !onButton) return;
    if (!fieldRect().PtInRect(point)) return;
    if (CEdit* e = edit()) e->SetFocus();
    else SetFocus();
    if (!alive(self)) return;
    // Tells OnLButtonUp that this press opened the list, so that dragging to an entry and
    // releasing there chooses it.
    buttonDown_ = true;
    openList();
}

// A release over the field leaves the list open, so both ways work: click, then click an entry, or
// press, drag and release.
void CComboBox::OnLButtonUp(UINT, CPoint point) {
    const bool wasDown = buttonDown_;
    buttonDown_ = false;
    Invalidate();
    // Pressed on the field and released on an entry: that entry is chosen.
    if (wasDown && dropped_ && listRect().PtInRect(point)) {
        const int i = rows_.hit(point, GetCount());
        if (i >= 0 && !listItemPressed(i, point, 0)) {
            hot_ = i;
            closeList(true);
        }
    }
}

void CComboBox::OnLButtonDblClk(UINT flags, CPoint point) {
    // In a simple box the first press has already selected the entry, so the second only reports
    // the double click. Other kinds treat it as an ordinary press.
    if (kind() == CBS_SIMPLE && rows_.hit(point, GetCount()) >= 0) {
        NotifyParent(CBN_DBLCLK);
        return;
    }
    OnLButtonDown(flags, point);
}

void CComboBox::OnMouseMove(UINT, CPoint point) {
    if (!dropped_) return;
    const int i = rows_.hit(point, GetCount());
    // Off the rows, the last highlighted entry stays highlighted.
    if (i >= 0 && i != hot_) {
        hot_ = i;
        Invalidate();
    }
}

BOOL CComboBox::OnMouseWheel(UINT, short delta, CPoint) {
    if (dropped_ || kind() == CBS_SIMPLE) {
        if (rows_.scrollBy(delta > 0 ? -3 : 3, GetCount())) Invalidate();
    } else if (kind() == CBS_DROPDOWNLIST && GetCount() > 0) {
        // A closed drop-down list moves by one entry for each wheel message, whatever the size of
        // delta. From no selection, either direction gives entry 0.
        personSelect(std::clamp(curSel_ + (delta > 0 ? -1 : 1), 0, GetCount() - 1));
    }
    return TRUE;
}

// Takes no press by default; an override that returns true keeps the entry from being chosen and
// the list from closing.
bool CComboBox::listItemPressed(int, CPoint, UINT) { return false; }

// ---------------------------------------------------------------- person

bool CComboBox::personChoose(std::u16string_view text) {
    const int i = FindStringExact(-1, text);
    return i >= 0 && personChooseIndex(i);
}

// Works through real clicks, so the parent gets the same notifications as from a person: first a
// click that opens a closed list, then one on the entry. The result is false if the box cannot be
// used, the index is bad, the list did not open or the box was destroyed on the way.
bool CComboBox::personChooseIndex(int index, bool doubleClick) {
    if (!vrk::win::usableByPerson(*this) || !items_.valid(index)) return false;
    const HWND self = GetSafeHwnd();
    if (kind() != CBS_SIMPLE && !dropped_) {
        // With an edit only the button opens the list, so the click has to go there.
        const CRect b = kind() == CBS_DROPDOWN ? buttonRect() : fieldRect();
        vrk::win::personClickAt(*this, b.CenterPoint());
        if (!alive(self) || !dropped_) return false;
    }
    // Scrolled into view as the wheel would, then clicked.
    rows_.ensureVisible(index, GetCount());
    const CRect r = rows_.itemRect(index, GetCount());
    // Four pixels in from the left keeps the click on the row and away from a scroll bar on the
    // right.
    vrk::win::personClickAt(*this, CPoint(r.left + 4, r.CenterPoint().y), 0, doubleClick && kind() == CBS_SIMPLE);
    return alive(self);
}

// ---------------------------------------------------------------- painting

BOOL CComboBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CComboBox::drawListItem(CDC& dc, int index, const CRect& r, bool highlighted) {
    paint::itemRow(dc, r, items_.at(index).text, highlighted, false, IsWindowEnabled());
}

void CComboBox::drawFieldContent(CDC& dc, const CRect& r, bool highlighted) {
    // With no selection only the field's background shows.
    if (curSel_ >= 0) paint::itemRow(dc, r, items_.at(curSel_).text, highlighted, false, IsWindowEnabled());
}

void CComboBox::OnPaint(CDC* dc) {
    if (!dc) return;
    const bool enabled = IsWindowEnabled();
    dc->SelectObject(paint::fontOf(*this));
    CRect field = fieldRect();
    dc->FillSolidRect(field, GetSysColor(COLOR_BTNFACE));
    RECT inner = field;
    paint::clientEdge(*dc, inner);
    const bool greyed = !enabled;
    paint::background(*this, *dc, editable() ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX, inner,
                      GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW));
    if (kind() != CBS_SIMPLE) {
        RECT b = buttonRect();
        dc->DrawFrameControl(&b, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (buttonDown_ ? DFCS_PUSHED : 0u) | (enabled ? 0u : DFCS_INACTIVE));
    }
    if (kind() == CBS_DROPDOWNLIST) {
        CRect content(inner.left + 1, inner.top + 1, buttonRect().left - 1, inner.bottom - 1);
        // While the list is open, the highlight belongs to its rows and not to the field.
        const bool highlighted = focused_ && !dropped_;
        drawFieldContent(*dc, content, highlighted);
        if (highlighted) dc->DrawFocusRect(content);
    }
    CRect list = listRect();
    if (list.IsRectEmpty()) return;
    if (kind() == CBS_SIMPLE) {
        RECT edge = list;
        paint::clientEdge(*dc, edge);
        dc->FillSolidRect(edge, GetSysColor(COLOR_WINDOW));
    } else {
        CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
        dc->FillSolidRect(list, GetSysColor(COLOR_WINDOW));
        dc->FrameRect(list, &frame);
    }
    // A simple box highlights its selection, an open drop-down the entry that would be chosen.
    const int highlighted = kind() == CBS_SIMPLE ? curSel_ : hot_;
    rows_.paint(*dc, GetCount(), [&](int i, const CRect& r) { drawListItem(*dc, i, r, i == highlighted); });
}
