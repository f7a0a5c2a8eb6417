/*
 * Runs dialogs from creation to result, gives keys their dialog meaning and moves values between
 * controls and variables. DoModal and Create both go through createFromTemplate, which builds the
 * window hidden, adds the controls and sends WM_INITDIALOG before anything is shown. OK, Cancel,
 * Enter, Escape and the close box arrive as WM_COMMAND and lead to EndDialog, which only sets the
 * result and the ended flag; DoModal destroys the window when it unwinds. The exchange functions
 * report failure by an exception that UpdateData turns into FALSE, which keeps a dialog open when
 * OK meets a bad value.
 */
#include "platform/win/dialog.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "platform/os/utf.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/driver.h"
#include "platform/win/snapshot.h"
#include "platform/win/window_system.h"

namespace ws = vrk::win;

namespace {

std::vector<HWND>& modalStack() {
    static std::vector<HWND> stack;
    return stack;
}

// Kept as a handle and looked up at each use, so a main window that has been destroyed yields null
// instead of a dangling pointer.
HWND& mainWindow() {
    static HWND main = HWND_NULL;
    return main;
}

// Thrown to leave DoDataExchange from any depth and caught in UpdateData, so the exchange
// functions are meant to run inside that call.
struct ExchangeFailed {};

bool isButtonOfType(const CWnd* w, std::initializer_list<DWORD> types) {
    if (!w || !ws::sameClassName(w->GetClassName(), u"BUTTON")) return false;
    for (DWORD t : types)
        if ((w->GetStyle() & BS_TYPEMASK) == t) return true;
    return false;
}

bool isPushButton(CWnd* w) {
    if (!w) return false;
    // The window is asked first, so a control of another class can act as a push button by its
    // dialog code; class and style are the fallback.
    const UINT code = UINT(w->SendMessage(WM_GETDLGCODE));
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) || isButtonOfType(w, {BS_PUSHBUTTON, BS_DEFPUSHBUTTON});
}

bool isRadioButton(CWnd* w) {
    if (!w) return false;
    return (w->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON) || isButtonOfType(w, {BS_RADIOBUTTON, BS_AUTORADIOBUTTON});
}

}  // namespace

namespace vrk::win {
const std::vector<HWND>& modalDialogs() { return modalStack(); }
UINT dialogTemplateId(HWND hwnd) {
    auto* d = dynamic_cast<CDialog*>(CWnd::FromHandle(hwnd));
    return d ? d->GetTemplateID() : 0;
}
void setMainWindow(CWnd* wnd) { mainWindow() = wnd ? wnd->GetSafeHwnd() : HWND_NULL; }
}  // namespace vrk::win

CWnd* AfxGetMainWnd() { return CWnd::FromHandle(mainWindow()); }

// ---------------------------------------------------------------- creation

CDialog::~CDialog() {
    // Destroyed here, while the dialog's own handlers still exist.
    if (IsWindow()) DestroyWindow();
}

BOOL CDialog::createFromTemplate(const ws::DialogTemplate& t, CWnd* parent) {
    // Visibility is held back until the controls exist and WM_INITDIALOG has run; CreateIndirect
    // looks at the template's own flag afterwards.
    const DWORD style = t.style & ~WS_VISIBLE;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parent) {
        ws::recordError("dialog " + std::to_string(t.id) + ": a child dialog needs a parent");
        return FALSE;
    }
    fontName_ = t.fontName;
    fontSize_ = t.fontSize;
    // A template gives the client size, so the frame is added around it: 200 by 100 units become a
    // client area of 300 by 163 pixels.
    const CRect nc = CWnd::NonClientInsetsFor(style, t.exStyle);
    const int cx = ws::dialogUnitsToPixelsX(t.cx) + nc.left + nc.right;
    const int cy = ws::dialogUnitsToPixelsY(t.cy) + nc.top + nc.bottom;
    CRect r;
    if (child) {
        r = CRect(CPoint(ws::dialogUnitsToPixelsX(t.x), ws::dialogUnitsToPixelsY(t.y)), CSize(cx, cy));
    } else {
        // Top-level dialogs open centred over their owner.
        CRect over(0, 0, ws::kScreenWidth, ws::kScreenHeight);
        if (CWnd* top = parent ? parent->GetTopLevelParent() : nullptr) top->GetWindowRect(&over);
        // Half the difference goes on each side: over an owner at left 0 with width 800, a dialog
        // 300 wide starts at 250. A dialog larger than its owner gets a negative offset and sticks
        // out evenly.
        r = CRect(CPoint(over.left + (over.Width() - cx) / 2, over.top + (over.Height() - cy) / 2), CSize(cx, cy));
    }
    if (!CreateEx(t.exStyle, u"#32770", t.caption, style, r, parent, child ? t.id : 0)) {
        ws::recordError("dialog " + std::to_string(t.id) + " could not be created");
        return FALSE;
    }
    const HWND self = GetSafeHwnd();
    // Set before the controls are made, because each of them is given the dialog's font as it is
    // created.
    SetFont(ws::dialogFont(fontName_, fontSize_), FALSE);
    for (const ws::DialogItemTemplate& item : t.items) {
        CWnd* w = ws::newWindowOfClass(item.className);
        const CRect ir(CPoint(ws::dialogUnitsToPixelsX(item.x), ws::dialogUnitsToPixelsY(item.y)),
                       CSize(ws::dialogUnitsToPixelsX(item.cx), ws::dialogUnitsToPixelsY(item.cy)));
        if (!w->CreateEx(item.exStyle, item.className, item.text, item.style | WS_CHILD, ir, this, UINT(item.id))) {
            // A control that fails is recorded and dropped, and the rest are still created, so the
            // dialog can open without it.
            ws::recordError("dialog " + std::to_string(t.id) + ": control " + std::to_string(item.id) + " of class " +
                            vrk::os::utf16ToUtf8(item.className) + " could not be created");
            ws::detail::disown(w);
            delete w;
        } else if (GetFont()) {
            w->SetFont(GetFont(), FALSE);
        }
        // Handlers run during creation and may destroy the dialog. The check compares pointers
        // through the saved handle and reads no member, so it holds even when the object itself is
        // gone.
        if (CWnd::FromHandle(self) != this) return FALSE;
    }
    // Sent once all controls exist, since OnInitDialog fills them through UpdateData(FALSE).
    const BOOL focusFirst = BOOL(SendMessage(WM_INITDIALOG, 0, 0));
    if (CWnd::FromHandle(self) != this) return FALSE;
    // FALSE from OnInitDialog means the handler has placed the focus itself. A child page leaves
    // the focus alone, and a dialog that has already ended needs none.
    if (focusFirst && !child && !ended_)
        if (CWnd* first = GetNextDlgTabItem(nullptr)) GotoDlgCtrl(first);
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    if (IsWindow()) {
        ws::recordError("DoModal: dialog " + std::to_string(templateId_) + " is already open");
        return -1;
    }
    const ws::DialogTemplate* found = ws::findDialogTemplate(templateId_);
    if (!found) {
        ws::recordError("DoModal: no dialog template " + std::to_string(templateId_) +
                        " in the current resources or their chain");
        return -1;
    }
    const ws::DialogTemplate t = *found;  // the resources may switch while the dialog runs
    CWnd* parent = parent_ && parent_->IsWindow() ? parent_ : AfxGetMainWnd();
    // The top-level window is the one disabled, so a dialog opened from a page blocks the whole
    // frame around it.
    CWnd* owner = parent ? parent->GetTopLevelParent() : nullptr;

    // Whatever way the loop is left (an exception from a handler included), the dialog goes,
    // the owner takes input again and the focus returns where it was.
    struct Loop {
        CDialog& dialog;
        HWND owner;
        // Read before the owner is disabled below. An owner that was already disabled, say by
        // another dialog, stays disabled afterwards.
        bool ownerWasEnabled;
        HWND focusBefore;
        // Stays null until creation succeeds; the destructor then skips the stack entry and the
        // hiding but still restores owner and focus and destroys a half-built window.
        HWND self = HWND_NULL;
        ~Loop() {
            std::erase(modalStack(), self);
            const bool alive = self != HWND_NULL && CWnd::FromHandle(self) == &dialog;
            if (alive) dialog.ShowWindow(SW_HIDE);
            // The owner is enabled before the focus returns, since a disabled window takes no
            // input. Both are looked up by handle because a handler may have destroyed them
            // meanwhile.
            if (CWnd* o = CWnd::FromHandle(owner); o && ownerWasEnabled) o->EnableWindow(TRUE);
            if (CWnd::FromHandle(focusBefore)) ws::setFocus(focusBefore);
            if (dialog.IsWindow()) dialog.DestroyWindow();
            dialog.modal_ = false;
        }
    } loop{*this, owner ? owner->GetSafeHwnd() : HWND_NULL, owner && owner->IsWindowEnabled(), ws::focus()};

    modal_ = true;
    ended_ = false;
    // Reset on each run so that one object can be opened again, and also the answer when a handler
    // destroys the window without calling EndDialog.
    result_ = IDCANCEL;
    if (owner) owner->EnableWindow(FALSE);
    if (!createFromTemplate(t, parent)) return -1;
    loop.self = GetSafeHwnd();
    modalStack().push_back(loop.self);
    // A dialog that ended itself in OnInitDialog is never shown and, by the test below, never
    // handed to the driver.
    if (!ended_) ShowWindow(SW_SHOW);
    ws::pumpMessages();
    // The loop can stop in two ways, by EndDialog or by the window being destroyed; both have to
    // be checked after any code that runs handlers.
    const auto open = [&] { return !ended_ && CWnd::FromHandle(loop.self) == this; };
    if (open()) {
        if (ws::Driver* d = ws::driver()) d->runModal(*this);
        else ws::recordError("dialog " + std::to_string(templateId_) + " opened modally with no driver to run it");
        ws::pumpMessages();
    }
    if (open()) {
        ws::recordError("dialog " + std::to_string(templateId_) + ": the modal loop ran out of input; ended with Cancel");
        EndDialog(IDCANCEL);
    }
    return result_;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (IsWindow()) return FALSE;
    templateId_ = templateId;
    parent_ = parent;
    const ws::DialogTemplate* found = ws::findDialogTemplate(templateId);
    if (!found) {
        ws::recordError("Create: no dialog template " + std::to_string(templateId) +
                        " in the current resources or their chain");
        return FALSE;
    }
    // A copy is passed for the same reason as in DoModal: the table entry might not stay valid
    // while handlers run.
    return CreateIndirect(ws::DialogTemplate(*found), parent);
}

BOOL CDialog::CreateIndirect(const ws::DialogTemplate& t, CWnd* parent) {
    if (IsWindow()) return FALSE;
    templateId_ = t.id;
    parent_ = parent;
    modal_ = false;
    ended_ = false;
    // The default owner goes into the local variable only, so parent_ keeps what the caller gave.
    // A child without a parent gets no default and is refused by createFromTemplate.
    if (!parent && !(t.style & WS_CHILD)) parent = AfxGetMainWnd();
    if (!createFromTemplate(t, parent)) {
        if (IsWindow()) DestroyWindow();
        return FALSE;
    }
    if ((t.style & WS_VISIBLE) && !ended_) ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int result) {
    result_ = result;
    ended_ = true;
    // The window is hidden but not destroyed, so Create on the same object returns FALSE until
    // someone destroys it. In the modal case it stays usable for the handler that is still
    // running.
    if (!modal_ && IsWindow()) ShowWindow(SW_HIDE);
}

// ---------------------------------------------------------------- behaviour

BOOL CDialog::OnInitDialog() { return UpdateData(FALSE), TRUE; }

void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

// Values exchanged before the failing one keep their new contents; nothing is rolled back.
// Exceptions of other types pass through to the caller.
BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const ExchangeFailed&) {
        return FALSE;
    }
    return TRUE;
}

DWORD CDialog::GetDefID() const {
    // The id sits in the low word and the flag in the high word, as DM_GETDEFID answers; callers
    // take LOWORD to get the id.
    if (defId_) return MAKELONG(WORD(defId_), DC_HASDEFID);
    for (HWND h : GetChildren())
        if (CWnd* w = CWnd::FromHandle(h); isButtonOfType(w, {BS_DEFPUSHBUTTON}))
            return MAKELONG(WORD(w->GetDlgCtrlID()), DC_HASDEFID);
    return MAKELONG(WORD(IDOK), DC_HASDEFID);
}

void CDialog::NextDlgCtrl() const {
    if (CWnd* next = GetNextDlgTabItem(GetFocus())) const_cast<CDialog*>(this)->GotoDlgCtrl(next);
}

void CDialog::PrevDlgCtrl() const {
    if (CWnd* prev = GetNextDlgTabItem(GetFocus(), TRUE)) const_cast<CDialog*>(this)->GotoDlgCtrl(prev);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (!control || !control->IsWindow()) return;
    // The positions 0 and -1 select the whole text, so typing after a Tab replaces the old value.
    if (control->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL) control->SendMessage(EM_SETSEL, 0, -1);
    control->SetFocus();
}

void CDialog::MapDialogRect(LPRECT rect) const {
    // Edges are converted, not sizes, so rounding can change a height: top 1 and bottom 2 give 2
    // and 3 (1.625 and 3.25 rounded), one pixel high, though one unit alone gives two.
    rect->left = ws::dialogUnitsToPixelsX(rect->left);
    rect->right = ws::dialogUnitsToPixelsX(rect->right);
    rect->top = ws::dialogUnitsToPixelsY(rect->top);
    rect->bottom = ws::dialogUnitsToPixelsY(rect->bottom);
}

BOOL CDialog::pressButton(int id) {
    CWnd* button = ws::findControl(this, id);
    // A disabled or hidden button cannot be pressed by key either.
    if (button && (!button->IsWindowEnabled() || !button->IsWindowVisible())) return TRUE;
    // Sent even when there is no such control, with a null handle, so Escape cancels a dialog that
    // has no Cancel button.
    SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), LPARAM(button ? button->GetSafeHwnd() : HWND_NULL));
    return TRUE;
}

BOOL CDialog::IsDialogMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR) return FALSE;
    CWnd* target = CWnd::FromHandle(msg->hwnd);
    if (!target || (target != this && !IsChild(target))) return FALSE;
    // The control is shown the message itself, so it can claim single keys with DLGC_WANTMESSAGE.
    // With the focus on the dialog there is nobody to ask and the code is 0.
    const UINT code = target != this ? UINT(target->SendMessage(WM_GETDLGCODE, msg->wParam, LPARAM(msg))) : 0;
    if (code & DLGC_WANTMESSAGE) return FALSE;
    const UINT key = UINT(msg->wParam);
    if (msg->message == WM_CHAR) {
        // The characters of the keys handled below never reach the control.
        if (key == u'\t') return !(code & DLGC_WANTTAB);
        return key == u'\r' || key == 0x1B;
    }
    CWnd* focusWnd = target != this ? target : nullptr;
    switch (key) {
    case VK_TAB: {
        // Ctrl+Tab is left to others, such as a control that switches its own pages with it.
        if ((code & DLGC_WANTTAB) || ws::isKeyDown(VK_CONTROL)) return FALSE;
        if (CWnd* next = GetNextDlgTabItem(focusWnd, ws::isKeyDown(VK_SHIFT))) GotoDlgCtrl(next);
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) || !focusWnd) return FALSE;
        CWnd* next = GetNextDlgGroupItem(focusWnd, key == VK_LEFT || key == VK_UP);
        // In a group with a single member the search comes back to the same control; the key is
        // still consumed.
        if (next && next != focusWnd) {
            next->SetFocus();
            if (isRadioButton(next)) next->SendMessage(BM_CLICK);
        }
        return TRUE;
    }
    case VK_RETURN: {
        if (isPushButton(focusWnd)) return pressButton(focusWnd->GetDlgCtrlID());
        // Asked by message rather than by calling GetDefID, so a derived WindowProc can answer
        // differently.
        return pressButton(LOWORD(SendMessage(DM_GETDEFID)));
    }
    case VK_ESCAPE: return pressButton(IDCANCEL);
    default: return FALSE;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // A child dialog (a page) leaves the keys to the dialog it lies in, whose navigation spans it.
    if (GetStyle() & WS_CHILD) return FALSE;
    return IsDialogMessage(msg);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    case DM_GETDEFID: return LRESULT(GetDefID());
    // An id of 0 withdraws the explicit choice, and GetDefID searches the button styles again.
    case DM_SETDEFID: defId_ = UINT(wParam); return TRUE;
    case WM_NEXTDLGCTL:
        // lParam set: wParam is the control; otherwise wParam set means backwards.
        if (lParam) GotoDlgCtrl(CWnd::FromHandle(HWND(wParam)));
        else if (wParam) PrevDlgCtrl();
        else NextDlgCtrl();
        return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) return OnOK(), TRUE;
        if (LOWORD(wParam) == IDCANCEL) return OnCancel(), TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CDialog::OnClose() {
    // The close box is Cancel, unless Cancel is disabled.
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (cancel && !cancel->IsWindowEnabled()) return;
    // Goes through WM_COMMAND instead of calling OnCancel, so a derived OnCommand sees the close
    // box exactly like a click on Cancel.
    SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED), LPARAM(cancel ? cancel->GetSafeHwnd() : HWND_NULL));
}

// ---------------------------------------------------------------- data exchange

CWnd* CDataExchange::PrepareCtrl(int id) {
    CWnd* w = m_pDlgWnd->GetDlgItem(id);
    if (!w) {
        ws::recordError("data exchange: dialog " + std::to_string(m_pDlgWnd->GetTemplateID()) + " has no control " +
                        std::to_string(id));
        throw ExchangeFailed{};
    }
    // Remembered for Fail, which returns the focus to the control whose value was refused. The
    // handle is checked there, as a message box has run in between.
    m_lastControl = w->GetSafeHwnd();
    return w;
}

void CDataExchange::Fail() {
    if (CWnd* w = CWnd::FromHandle(m_lastControl)) m_pDlgWnd->GotoDlgCtrl(w);
    throw ExchangeFailed{};
}

namespace {

// Widens byte by byte, which is right only for ASCII; it is used on formatted numbers.
std::u16string ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string trimmedUtf8(const std::u16string& text) {
    std::string s = vrk::os::utf16ToUtf8(text);
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

void failWith(CDataExchange* dx, const char16_t* message) {
    // The box comes first, so that closing it does not take the focus away from the control that
    // Fail then selects.
    dx->m_pDlgWnd->MessageBox(message, u"", MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // Attaching happens once. Later UpdateData calls in either direction find the member already
    // bound and leave it.
    if (control.IsWindow()) return;
    CWnd* item = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(item->GetSafeHwnd())) {
        ws::recordError("DDX_Control: control " + std::to_string(id) + " already has an object of its own");
        throw ExchangeFailed{};
    }
}

void DDX_Text(CDataExchange* dx, int id, std::u16string& value) {
    CWnd* w = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = w->GetWindowText();
    else w->SetWindowText(value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    CWnd* w = dx->PrepareCtrl(id);
    if (!dx->m_bSaveAndValidate) return w->SetWindowText(ascii(std::to_string(value)));
    const std::string s = trimmedUtf8(w->GetWindowText());
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would make a
    // good number fail.
    errno = 0;
    const long v = s.empty() ? 0 : std::strtol(s.c_str(), &end, 10);
    // The empty test must stand first, because end is still null then. "12x" stops at the x and is
    // refused; the range test matters where long has 64 bits. The value stays unchanged on
    // failure.
    if (s.empty() || *end || errno || v < INT32_MIN || v > INT32_MAX) failWith(dx, u"Please enter an integer.");
    value = int(v);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    CWnd* w = dx->PrepareCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        char buf[64];
        // Fifteen digits show 0.1 as "0.1" without binary noise, at the price that the last bits
        // of a value may be lost on the way back.
        std::snprintf(buf, sizeof buf, "%.15g", value);
        return w->SetWindowText(ascii(buf));
    }
    const std::string s = trimmedUtf8(w->GetWindowText());
    char* end = nullptr;
    const double v = s.empty() ? 0 : std::strtod(s.c_str(), &end);
    // strtod also accepts "inf" and "nan" and turns 1e999 into infinity, so the finite check is
    // needed besides the syntax check.
    if (s.empty() || *end || !std::isfinite(v)) failWith(dx, u"Please enter a number.");
    value = v;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    CWnd* w = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = int(w->SendMessage(BM_GETCHECK));
    else w->SendMessage(BM_SETCHECK, WPARAM(value));
}

// Walks the siblings from the first button up to the next control with WS_GROUP, counting radio
// buttons only. With three buttons, value 1 checks the second and clears the others; -1 clears all
// of them. A label in between does not shift the index.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
    CWnd* first = dx->PrepareCtrl(id);
    CWnd* parent = first->GetParent();
    const auto& order = parent->GetChildren();
    auto it = std::find(order.begin(), order.end(), first->GetSafeHwnd());
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (; it != order.end(); ++it) {
        CWnd* w = CWnd::FromHandle(*it);
        if (!w) continue;
        // The first button normally carries WS_GROUP itself, so it is exempt from the stop.
        if (w != first && (w->GetStyle() & WS_GROUP)) break;
        if (!isRadioButton(w)) continue;
        if (dx->m_bSaveAndValidate) {
            if (w->SendMessage(BM_GETCHECK) == BST_CHECKED && value < 0) value = index;
        } else {
            w->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

// No selection is -1 in both directions: CB_ERR comes back as -1, and setting -1 clears the
// selection.
void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    CWnd* w = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) index = int(w->SendMessage(CB_GETCURSEL));
    else w->SendMessage(CB_SETCURSEL, WPARAM(index));
}

void DDX_CBString(CDataExchange* dx, int id, std::u16string& value) {
    CWnd* w = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = w->GetWindowText();
        return;
    }
    // Starting at -1 searches the list from its top. A text that matches no entry is put into the
    // control as plain text.
    if (w->SendMessage(CB_SELECTSTRING, WPARAM(-1), LPARAM(value.c_str())) == CB_ERR) w->SetWindowText(value);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
    CWnd* w = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) index = int(w->SendMessage(LB_GETCURSEL));
    else w->SendMessage(LB_SETCURSEL, WPARAM(index));
}
