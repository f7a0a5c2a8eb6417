/*
 * Runs the "EDIT" control as a window around an EditBuffer, which holds text, selection and caret.
 * Keys, mouse and messages become buffer operations: an edit usually refreshes the options from
 * the window style, takes an undo snapshot and then asks the buffer, and if the buffer reports a
 * difference, changed() scrolls, repaints and tells the parent. Moves of the caret scroll and
 * repaint without telling the parent. Hit testing, scrolling and painting all measure the string
 * from display(), shifted by scrollX_ for a single line or started at firstLine_ for several.
 */
#include "platform/win/controls/edit.h"

#include <algorithm>

#include "platform/win/clipboard.h"
#include "platform/win/controls/item_list.h"
#include "platform/win/controls/paint.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/window_system.h"

namespace paint = vrk::win::paint;
using Move = vrk::win::EditBuffer::Move;

namespace {

constexpr int kMargin = 2;

bool shiftHeld() { return vrk::win::isKeyDown(VK_SHIFT); }
bool ctrlHeld() { return vrk::win::isKeyDown(VK_CONTROL); }

// Covers the ASCII letters alone, whose cases lie 32 apart: with ES_UPPERCASE 'a' (97) becomes 'A'
// (65), while 'ä' passes unchanged.
char16_t applyCase(char16_t c, DWORD style) {
    if ((style & ES_UPPERCASE) && c >= u'a' && c <= u'z') return char16_t(c - 32);
    if ((style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') return char16_t(c + 32);
    return c;
}

}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"EDIT", u"", style, rect, parent, id);
}

int CEdit::OnCreate(LPCREATESTRUCT cs) {
    syncOptions();
    // The first text goes straight into the buffer, so creating the control sends no EN_CHANGE and
    // leaves modified_ false.
    buffer_.setText(cs && cs->lpszName ? std::u16string(cs->lpszName) : GetWindowText());
    if (GetStyle() & ES_PASSWORD) passwordChar_ = u'*';
    return 0;
}

// The window style is the authority and the buffer's flags are a copy. A style can be altered
// through ModifyStyle without the buffer hearing of it, so the flags are fetched again before
// editing and painting. The text limit is no style bit and stays as SetLimitText left it.
void CEdit::syncOptions() {
    const DWORD style = GetStyle();
    auto& o = buffer_.options();
    o.multiLine = (style & ES_MULTILINE) != 0;
    o.readOnly = (style & ES_READONLY) != 0;
    o.numbersOnly = (style & ES_NUMBER) != 0;
}

// ---------------------------------------------------------------- interface

void CEdit::SetSel(int start, int end, BOOL noScroll) {
    buffer_.setSel(start, end);
    if (!noScroll) scrollToCaret();
    Invalidate();
}

// Each end has 16 bits here, so position 70000 comes back as 4464. The overload with two
// references gives the full values.
DWORD CEdit::GetSel() const { return MAKELONG(WORD(buffer_.selStart()), WORD(buffer_.selEnd())); }

void CEdit::GetSel(int& start, int& end) const {
    start = buffer_.selStart();
    end = buffer_.selEnd();
}

// The second parameter is ignored, so a snapshot for Undo is taken whatever the caller passes.
// Read-only is not tested either: it stops the person, not the program.
void CEdit::ReplaceSel(std::u16string_view text, BOOL) {
    syncOptions();
    rememberUndo(Kind::Other);
    if (buffer_.replaceSel(text)) changed();
}

void CEdit::SetLimitText(UINT max) {
    // A smaller limit does not shorten the text already there; it is measured when something is
    // next inserted.
    buffer_.options().limit = max == 0 ? 0x7FFFFFFE : max;
}

UINT CEdit::GetLimitText() const { return UINT(buffer_.options().limit); }

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    // The style changes first, because syncOptions reads the flag back from it.
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    syncOptions();
    Invalidate();
    return TRUE;
}

void CEdit::SetPasswordChar(char16_t ch) {
    // The character and the style bit are kept in step: 0 clears both and shows the text again.
    passwordChar_ = ch;
    ModifyStyle(ch ? 0 : ES_PASSWORD, ch ? ES_PASSWORD : 0);
    Invalidate();
}

int CEdit::LineIndex(int line) const { return buffer_.lineIndex(line < 0 ? buffer_.lineFromChar(buffer_.caret()) : line); }

int CEdit::LineLength(int index) const {
    // As the platform: the length of the line holding character `index`; -1 the caret's line.
    return buffer_.lineLength(buffer_.lineFromChar(index < 0 ? buffer_.caret() : index));
}

int CEdit::GetLine(int line, std::u16string& text) const {
    const int start = buffer_.lineIndex(line);
    // A line past the end has start -1, which must not reach substr: cast to size_t it would be
    // out of range and throw.
    text = start < 0 ? std::u16string() : buffer_.text().substr(std::size_t(start), std::size_t(buffer_.lineLength(line)));
    return int(text.size());
}

// For -1 this takes the start of the selection, where LineLength and LineIndex take the caret.
int CEdit::LineFromChar(int index) const { return buffer_.lineFromChar(index < 0 ? buffer_.selStart() : index); }

BOOL CEdit::Undo() {
    if (!hasUndo_) return FALSE;
    // The present text and selection are saved before anything is put back, since setText drops
    // the selection. For the same reason setSel has to follow setText.
    std::u16string text = buffer_.text();
    int s = buffer_.selStart(), e = buffer_.selEnd();
    buffer_.setText(undoText_);
    buffer_.setSel(undoStart_, undoEnd_);
    // Undo again redoes, as the platform's single-level undo does.
    undoText_ = std::move(text);
    undoStart_ = s;
    undoEnd_ = e;
    // Ends the typing run. Otherwise the next character would count as part of the old run, and
    // rememberUndo would keep a snapshot that no longer precedes it.
    lastKind_ = Kind::Other;
    changed();
    return TRUE;
}

void CEdit::Clear() {
    syncOptions();
    if (buffer_.options().readOnly || !buffer_.hasSelection()) return;
    rememberUndo(Kind::Other);
    if (buffer_.replaceSel(u"")) changed();
}

void CEdit::Copy() {
    // OpenClipboard is tested last, so that a password field or an empty selection returns without
    // having opened a clipboard that nobody would close.
    if (passwordChar_ || !buffer_.hasSelection() || !OpenClipboard(GetSafeHwnd())) return;
    EmptyClipboard();
    SetClipboardText(buffer_.selectedText());
    CloseClipboard();
}

void CEdit::Cut() {
    syncOptions();
    if (buffer_.options().readOnly) return;
    Copy();
    // A password field is left as it is: nothing is copied, so nothing is removed. Clear takes the
    // undo snapshot.
    if (!passwordChar_) Clear();
}

void CEdit::Paste() {
    syncOptions();
    if (buffer_.options().readOnly || !OpenClipboard(GetSafeHwnd())) return;
    const auto text = GetClipboardText();
    // The clipboard is closed before the buffer changes, so the parent's handlers for EN_UPDATE
    // and EN_CHANGE run with it free. A clipboard without text costs no undo snapshot.
    CloseClipboard();
    if (!text) return;
    rememberUndo(Kind::Other);
    if (buffer_.replaceSel(*text)) changed();
}

void CEdit::rememberUndo(Kind kind) {
    // A run of typing keeps its first snapshot: typing "abc" into an empty field saves "" at 'a'
    // and returns early at 'b' and 'c', so one Undo empties the field. hasUndo_ is tested too,
    // because EmptyUndoBuffer clears nothing but that flag.
    if (kind == Kind::Typing && lastKind_ == Kind::Typing && hasUndo_) return;
    undoText_ = buffer_.text();
    undoStart_ = buffer_.selStart();
    undoEnd_ = buffer_.selEnd();
    hasUndo_ = true;
    lastKind_ = kind;
}

void CEdit::changed() {
    modified_ = true;
    scrollToCaret();
    Invalidate();
    // The handle is copied first because the parent may destroy this control while handling
    // EN_UPDATE. The lookup then tells whether the object is still there before it is used for
    // EN_CHANGE.
    const HWND self = GetSafeHwnd();
    NotifyParent(EN_UPDATE);
    if (CWnd::FromHandle(self) == this) NotifyParent(EN_CHANGE);
}

void CEdit::refused() { NotifyParent(EN_MAXTEXT); }

// ---------------------------------------------------------------- messages

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        const std::u16string text = lParam ? std::u16string(reinterpret_cast<const char16_t*>(lParam)) : std::u16string();
        CWnd::WindowProc(message, wParam, lParam);  // the window keeps its text too
        buffer_.setText(text);
        // Scrolling goes back to the start before changed(), whose scrollToCaret works from these
        // values. The undo snapshot belongs to the replaced text and is dropped.
        scrollX_ = 0;
        firstLine_ = 0;
        hasUndo_ = false;
        lastKind_ = Kind::Other;
        changed();
        // Comes after changed(), which sets the flag: text put in by the program does not count as
        // modified.
        modified_ = false;
        return TRUE;
    }
    case WM_GETTEXT: {
        // The answer comes from the buffer, because typing changes the buffer and not the text
        // that the base window keeps.
        if (wParam == 0) return 0;
        return vrk::win::copyTextOut(buffer_.text(), lParam, wParam);
    }
    case WM_GETTEXTLENGTH: return LRESULT(buffer_.text().size());
    case EM_GETSEL:
        // Either pointer may be null. The positions written through them are full 32-bit values,
        // unlike the packed result.
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(buffer_.selStart());
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(buffer_.selEnd());
        return LRESULT(GetSel());
    // The casts to int let -1 arrive as -1, which SetSel treats specially at both ends.
    case EM_SETSEL: SetSel(int(wParam), int(lParam)); return 0;
    case EM_REPLACESEL: ReplaceSel(lParam ? reinterpret_cast<const char16_t*>(lParam) : u"", BOOL(wParam)); return 0;
    case EM_LIMITTEXT: SetLimitText(UINT(wParam)); return 0;
    case EM_GETLIMITTEXT: return LRESULT(GetLimitText());
    case EM_SETREADONLY: return SetReadOnly(BOOL(wParam));
    case EM_GETLINECOUNT: return GetLineCount();
    case EM_LINEINDEX: return LineIndex(int(wParam));
    case EM_LINELENGTH: return LineLength(int(wParam));
    case EM_LINEFROMCHAR: return LineFromChar(int(wParam));
    case EM_GETMODIFY: return GetModify();
    case EM_SETMODIFY: SetModify(BOOL(wParam)); return 0;
    case EM_CANUNDO: return CanUndo();
    case EM_UNDO:
    case WM_UNDO: return Undo();
    case EM_SCROLLCARET: scrollToCaret(); return TRUE;
    case WM_CLEAR: Clear(); return 0;
    case WM_COPY: Copy(); return 0;
    case WM_CUT: Cut(); return 0;
    case WM_PASTE: Paste(); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

UINT CEdit::OnGetDlgCode() {
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // In a dialog, Enter normally presses the default button. A multi-line field with
    // ES_WANTRETURN claims all keys, so Enter reaches OnChar and starts a new line.
    if ((GetStyle() & ES_MULTILINE) && (GetStyle() & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
    return code;
}

void CEdit::OnSetFocus(CWnd*) {
    focused_ = true;
    Invalidate();
    NotifyParent(EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd*) {
    focused_ = false;
    selecting_ = false;
    Invalidate();
    NotifyParent(EN_KILLFOCUS);
}

void CEdit::OnCaptureChanged(CWnd*) {
    // Another window has taken the mouse, so the button release may never arrive here and the drag
    // ends now.
    if (GetCapture() != this) selecting_ = false;
}

void CEdit::OnLButtonDown(UINT flags, CPoint point) {
    if (GetFocus() != this) SetFocus();
    const int at = charFromPoint(point);
    // With Shift the anchor stays and the selection stretches to the click; without it both ends
    // land on the click and a new drag starts there.
    if (flags & MK_SHIFT) buffer_.setSel(buffer_.anchor(), at);
    else buffer_.setSel(at, at);
    selecting_ = true;
    // Capture keeps the moves and the release coming when the mouse leaves the window during a
    // drag.
    SetCapture();
    scrollToCaret();
    Invalidate();
}

void CEdit::OnMouseMove(UINT, CPoint point) {
    if (!selecting_) return;
    buffer_.setSel(buffer_.anchor(), charFromPoint(point));
    scrollToCaret();
    Invalidate();
}

void CEdit::OnLButtonUp(UINT, CPoint) {
    if (!selecting_) return;
    // Cleared before the capture is released, so the drag is already over when OnCaptureChanged is
    // told.
    selecting_ = false;
    if (GetCapture() == this) vrk::win::releaseCapture();
}

void CEdit::OnLButtonDblClk(UINT, CPoint point) {
    // The word under the mouse.
    const auto& t = buffer_.text();
    int at = charFromPoint(point);
    // The range test lets both loops stop at the ends of the text. In "one two" a double click at
    // 5 gives 4 to 7, the word without its blank; between two blanks the selection is empty.
    auto word = [&](int i) { return i >= 0 && i < int(t.size()) && t[std::size_t(i)] != u' ' && t[std::size_t(i)] != u'\r' && t[std::size_t(i)] != u'\n' && t[std::size_t(i)] != u'\t'; };
    int s = at, e = at;
    while (word(s - 1)) --s;
    while (word(e)) ++e;
    buffer_.setSel(s, e);
    Invalidate();
}

void CEdit::OnKeyDown(UINT key, UINT, UINT) {
    syncOptions();
    const bool shift = shiftHeld(), ctrl = ctrlHeld();
    const bool multi = buffer_.options().multiLine;
    // Keys that move the caret break out to the shared scrolling and repainting below. Keys that
    // edit return at once, since changed() has done that already.
    switch (key) {
    case VK_LEFT: buffer_.move(ctrl ? Move::WordLeft : Move::Left, shift); break;
    case VK_RIGHT: buffer_.move(ctrl ? Move::WordRight : Move::Right, shift); break;
    case VK_HOME: buffer_.move(ctrl ? Move::TextStart : Move::Home, shift); break;
    case VK_END: buffer_.move(ctrl ? Move::TextEnd : Move::End, shift); break;
    case VK_UP:
    case VK_DOWN:
        if (!multi) {
            // A single line has nowhere to go up or down, so the key is left to the default
            // handling.
            Default();
            return;
        }
        buffer_.move(key == VK_UP ? Move::Up : Move::Down, shift);
        break;
    case VK_INSERT:
        if (ctrl) Copy();
        else if (shift) Paste();
        return;
    case VK_DELETE:
        if (shift) {
            Cut();
            return;
        }
        rememberUndo(Kind::Other);
        if (buffer_.deleteForward(ctrl)) changed();
        return;
    default: Default(); return;
    }
    // Moving the caret ends the typing run, so what is typed next becomes an undo step of its own.
    lastKind_ = Kind::Other;
    scrollToCaret();
    Invalidate();
}

void CEdit::OnChar(UINT ch, UINT, UINT) {
    syncOptions();
    switch (ch) {
    case 0x08:  // Backspace
    case 0x7F:  // Ctrl+Backspace
        rememberUndo(Kind::Other);
        if (buffer_.backspace(ch == 0x7F)) changed();
        return;
    case 0x01: buffer_.selectAll(); Invalidate(); return;  // Ctrl+A
    case 0x1A: Undo(); return;                             // Ctrl+Z
    case 0x03: Copy(); return;                             // Ctrl+C
    case 0x18: Cut(); return;                              // Ctrl+X
    case 0x16: Paste(); return;                            // Ctrl+V
    case 0x0D:
        if (!buffer_.options().multiLine) return;
        rememberUndo(Kind::Other);
        // typeNewLine fails for a single line, for read-only or for the limit. The first is
        // excluded above, so in a writable field a failure means the limit.
        if (buffer_.typeNewLine()) changed();
        else if (!buffer_.options().readOnly) refused();
        return;
    default: break;
    }
    // Control characters without a case above are dropped, except Tab, which a multi-line field
    // accepts as text.
    if (ch < 0x20 && ch != 0x09) return;
    if (ch == 0x09 && !buffer_.options().multiLine) return;
    if (ch > 0xFFFF) return;
    const char16_t c = applyCase(char16_t(ch), GetStyle());
    rememberUndo(Kind::Typing);
    // The length without the selection, taken before typeChar changes it. It tells a full field
    // from a letter refused by ES_NUMBER: with limit 5 and "hello" unselected, 5 + 1 exceeds 5 and
    // EN_MAXTEXT goes out; with one letter selected, 4 + 1 fits.
    const std::size_t before = buffer_.text().size() - std::size_t(buffer_.selEnd() - buffer_.selStart());
    if (buffer_.typeChar(c)) changed();
    else if (!buffer_.options().readOnly && before + 1 > buffer_.options().limit) refused();
}

// Sends the same messages as a keyboard would, so case, limit, undo and notifications apply. True
// means that the keys were sent, not that the field accepted each of them.
bool CEdit::personChoose(std::u16string_view text) {
    if (!vrk::win::usableByPerson(*this)) return false;
    const HWND self = GetSafeHwnd();
    SetFocus();
    // Handlers of the focus notifications may destroy the control, and so may those run by each
    // character below; hence the repeated lookup by handle.
    if (CWnd::FromHandle(self) != this) return false;
    buffer_.selectAll();
    Invalidate();
    // An empty text is typed as a Delete of everything.
    if (text.empty()) {
        SendMessage(WM_KEYDOWN, VK_DELETE, 1);
        return true;
    }
    for (char16_t c : text) {
        if (CWnd::FromHandle(self) != this) return false;
        SendMessage(WM_CHAR, c == u'\n' ? 0x0D : c, 1);
    }
    return true;
}

// ---------------------------------------------------------------- layout and painting

std::u16string CEdit::display() const {
    // One password character stands for each unit of the text, so a position in the buffer is also
    // valid in the shown string. The measuring and drawing code relies on that.
    if (passwordChar_ && !(GetStyle() & ES_MULTILINE)) return std::u16string(buffer_.text().size(), passwordChar_);
    return buffer_.text();
}

CRect CEdit::textRect() const {
    CRect r;
    GetClientRect(&r);
    r.DeflateRect(kMargin, 1);
    return r;
}

int CEdit::charFromPoint(CPoint point) const {
    const HFONT font = paint::fontOf(*this);
    const std::u16string shown = display();
    const CRect r = textRect();
    int lineStart = 0, lineLen = int(shown.size());
    if (buffer_.options().multiLine) {
        const int lh = std::max(1, paint::lineHeight(*this));
        // The clamp lets a drag above or below the text still land on an existing line.
        int line = std::clamp(firstLine_ + (point.y - r.top) / lh, 0, buffer_.lineCount() - 1);
        lineStart = buffer_.lineIndex(line);
        lineLen = buffer_.lineLength(line);
    }
    const std::u16string_view line = std::u16string_view(shown).substr(std::size_t(lineStart), std::size_t(lineLen));
    const int x = point.x - r.left + (buffer_.options().multiLine ? 0 : scrollX_);
    // Widths of prefixes only grow, so the nearest boundary is found by halving.
    int lo = 0, hi = int(line.size());
    // Ends with lo as the count of characters that lie wholly left of x. The nearer edge of the
    // next one then decides: at 10 pixels a character, x = 27 gives lo = 2, and as 7 is more than
    // 3 the result is 3; x = 23 stays at 2.
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (vrk::win::textExtent(font, line.substr(0, std::size_t(mid) + 1)).cx <= x) lo = mid + 1;
        else hi = mid;
    }
    if (lo < int(line.size())) {
        int left = vrk::win::textExtent(font, line.substr(0, std::size_t(lo))).cx;
        int right = vrk::win::textExtent(font, line.substr(0, std::size_t(lo) + 1)).cx;
        if (x - left > right - x) ++lo;
    }
    return lineStart + lo;
}

void CEdit::scrollToCaret() {
    const HFONT font = paint::fontOf(*this);
    const CRect r = textRect();
    if (buffer_.options().multiLine) {
        const int lh = std::max(1, paint::lineHeight(*this));
        const int visible = std::max(1, r.Height() / lh);
        const int line = buffer_.lineFromChar(buffer_.caret());
        if (line < firstLine_) firstLine_ = line;
        if (line >= firstLine_ + visible) firstLine_ = line - visible + 1;
        return;
    }
    const std::u16string shown = display();
    const int caretX = vrk::win::textExtent(font, std::u16string_view(shown).substr(0, std::size_t(buffer_.caret()))).cx;
    // Scrolls a quarter of the width further than needed, so that the next characters do not each
    // scroll again. With width 100 and the caret at 130, scrollX_ becomes 55 and the caret shows
    // at 75.
    if (caretX - scrollX_ > r.Width() - 1) scrollX_ = caretX - r.Width() + r.Width() / 4;
    if (caretX < scrollX_) scrollX_ = std::max(0, caretX - r.Width() / 4);
    const int full = vrk::win::textExtent(font, shown).cx;
    // Pulls the text back when its end has come inside the field, as after deleting. The extra
    // pixel leaves room for a caret behind the last character.
    if (full - scrollX_ < r.Width()) scrollX_ = std::max(0, full - r.Width() + 1);
}

// Claims the erasing as done, because OnPaint fills the whole client area itself.
BOOL CEdit::OnEraseBkgnd(CDC*) { return TRUE; }

void CEdit::OnPaint(CDC* dc) {
    if (!dc) return;
    syncOptions();
    CRect client;
    GetClientRect(&client);
    const bool enabled = IsWindowEnabled();
    const bool greyed = !enabled || buffer_.options().readOnly;
    paint::background(*this, *dc, greyed ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, client,
                      GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW));
    if (!enabled) dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    // Read back after the background call and the grey case, so that drawLine can return to this
    // colour after drawing a selection in another.
    const COLORREF textColor = dc->GetTextColor();
    const HFONT font = paint::fontOf(*this);
    dc->SelectObject(font);
    dc->SetBkMode(TRANSPARENT);
    const CRect r = textRect();
    dc->IntersectClipRect(r);
    const int lh = paint::lineHeight(*this);
    const std::u16string shown = display();
    const bool showSelection = focused_ || (GetStyle() & ES_NOHIDESEL);
    const int selS = buffer_.selStart(), selE = buffer_.selEnd();
    const DWORD align = GetStyle() & (ES_CENTER | ES_RIGHT);

    auto drawLine = [&](int start, int length, int y) {
        const std::u16string_view line = std::u16string_view(shown).substr(std::size_t(start), std::size_t(length));
        const int width = vrk::win::textExtent(font, line).cx;
        int x = r.left;
        // A single line wider than the field is drawn from the left whatever its alignment,
        // because scrollX_ counts from the left edge of the text.
        if (buffer_.options().multiLine || width <= r.Width()) {
            if (align == ES_CENTER) x += (r.Width() - width) / 2;
            else if (align == ES_RIGHT) x += r.Width() - width - 1;
        }
        if (!buffer_.options().multiLine) x -= scrollX_;
        auto xAt = [&](int pos) { return x + vrk::win::textExtent(font, line.substr(0, std::size_t(pos - start))).cx; };
        dc->SetTextColor(textColor);
        dc->TextOut(x, y, line);
        // The part of the selection on this line: a selection from 2 to 6 on a line from 4 to 8
        // gives 4 to 6.
        const int s = std::max(selS, start), e = std::min(selE, start + length);
        if (showSelection && s < e) {
            RECT band{xAt(s), y, xAt(e), y + lh};
            dc->FillSolidRect(band, GetSysColor(COLOR_HIGHLIGHT));
            dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            dc->TextOut(band.left, y, line.substr(std::size_t(s - start), std::size_t(e - s)));
        }
        const int caret = buffer_.caret();
        // The end of the line is included so that the caret can stand behind the last character.
        // The two units of a line break keep that position distinct from the start of the next
        // line.
        if (focused_ && caret >= start && caret <= start + length) {
            const int cx = xAt(caret);
            dc->FillSolidRect(RECT{cx, y, cx + 1, y + lh}, GetSysColor(COLOR_WINDOWTEXT));
        }
    };

    if (!buffer_.options().multiLine) {
        drawLine(0, int(shown.size()), r.top + std::max(0, (r.Height() - lh) / 2));
        return;
    }
    const int lines = buffer_.lineCount();
    for (int line = firstLine_, y = r.top; line < lines && y < r.bottom; ++line, y += lh)
        drawLine(buffer_.lineIndex(line), buffer_.lineLength(line), y);
}
