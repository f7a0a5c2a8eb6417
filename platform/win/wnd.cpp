/*
 * Implements windows as objects in one process: CWnd keeps the position, style, text, parent and
 * child list, and the window system maps each handle to its object. A call such as SetWindowText
 * becomes a message through SendMessage; WindowProc unpacks it for an On... handler, and a handler
 * that does not deal with it calls Default, which passes the message to DefWindowProc, where the
 * stored state is read or changed. Handlers may destroy the window in the middle of a call, so
 * code that goes on after sending often keeps the handle in a local and asks FromHandle whether it
 * still names this object.
 */
#include "platform/win/wnd.h"

#include <algorithm>
#include <typeinfo>

#include "platform/win/gdi/dc.h"
#include "platform/win/window_system.h"

using vrk::win::detail::Windows;
namespace ws = vrk::win;

// SetWindowPos recognises these two by address as "to the top" and "to the bottom", so they must
// be passed themselves and not as copies.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;

namespace {

// The frame of the standard window edges, in pixels.
constexpr int kCaptionHeight = 20;

bool isChildStyle(DWORD style) { return (style & WS_CHILD) != 0; }

// Erases each entry equal to `h`; a handle that is not in the list leaves it as it was.
void removeFrom(std::vector<HWND>& list, HWND h) { std::erase(list, h); }

}  // namespace

CWnd::CWnd() = default;

// By now the derived part of the object is gone, so the messages sent here reach CWnd's own
// handlers and no overrides. A derived class that needs its OnDestroy or PostNcDestroy must have
// its window destroyed before the object is deleted.
CWnd::~CWnd() {
    if (hwnd_) DestroyWindow();
    ws::detail::disown(this);
}

// ---------------------------------------------------------------- life

BOOL CWnd::CreateEx(DWORD exStyle, std::u16string_view className, std::u16string_view windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id) {
    // One object holds one window at a time; a second create is refused before a single member is
    // overwritten.
    if (hwnd_) return FALSE;
    if (parent && !parent->IsWindow()) {
        ws::recordError("CreateEx: the parent window is gone");
        return FALSE;
    }
    if (isChildStyle(style) && !parent) {
        ws::recordError("CreateEx: a child window needs a parent");
        return FALSE;
    }
    className_ = className;
    text_ = windowName;
    style_ = style;
    exStyle_ = exStyle;
    // Only a child window has an identifier; for a top-level window the argument is dropped and 0
    // is stored.
    id_ = isChildStyle(style) ? id : 0;
    rect_ = rect;
    rect_.NormalizeRect();
    children_.clear();
    smallIcon_ = bigIcon_ = HICON_NULL;
    // The fields are filled before the handle exists, and the window is linked to its parent or to
    // the top-level list before WM_CREATE goes out, so a create handler already finds a complete
    // window in the tree.
    hwnd_ = ws::detail::newHandle(this);
    if (isChildStyle(style)) {
        parent_ = parent->hwnd_;
        owner_ = HWND_NULL;
        parent->children_.push_back(hwnd_);
    } else {
        parent_ = HWND_NULL;
        // An owner must be a top-level window. When a control is passed as the parent of a popup,
        // the popup is owned by the window at the top of that control's parent chain, and goes
        // when that window is destroyed.
        CWnd* top = parent ? parent->GetTopLevelParent() : nullptr;
        owner_ = top ? top->hwnd_ : HWND_NULL;
        ws::detail::addTopLevel(hwnd_);
    }
    // A create handler may destroy the window, and with it perhaps this object. The checks below
    // therefore use the local handle and compare pointers without reading a member. A result of -1
    // cancels the creation, and the window is destroyed unless the handler has done so already.
    const HWND self = hwnd_;
    if (sendCreate() == -1) {
        if (CWnd::FromHandle(self) == this) DestroyWindow();
        return FALSE;
    }
    if (CWnd::FromHandle(self) != this) return FALSE;
    // The first WM_SIZE carries the client size, not the outer size, so that a layout done in
    // OnSize runs once at the start. The last check reports failure if that handler destroyed the
    // window.
    CRect client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(client.Width()), WORD(client.Height())));
    return CWnd::FromHandle(self) == this;
}

// Describes the window in a CREATESTRUCT and sends WM_CREATE, for CreateEx as well as
// SubclassWindow. The name and class pointers lead into this object's strings, so a handler must
// copy them if it wants them after the message. For a window without WS_CHILD, hwndParent is the
// owner.
LRESULT CWnd::sendCreate() {
    CREATESTRUCT cs;
    CWnd* parent = GetParent();
    cs.hwndParent = parent ? parent->hwnd_ : HWND_NULL;
    cs.x = rect_.left;
    cs.y = rect_.top;
    cs.cx = rect_.Width();
    cs.cy = rect_.Height();
    cs.style = style_;
    cs.dwExStyle = exStyle_;
    cs.lpszName = text_.c_str();
    cs.lpszClass = className_.c_str();
    cs.id = id_;
    return SendMessage(WM_CREATE, 0, LPARAM(&cs));
}

BOOL CWnd::Create(std::u16string_view className, std::u16string_view windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id) {
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::DestroyWindow() {
    // The flag stops a second entry: a handler that calls DestroyWindow again while the window is
    // going gets FALSE.
    if (!hwnd_ || destroying_) return FALSE;
    destroying_ = true;
    const HWND self = hwnd_;
    // Focus and capture are given up first, while the window and its children can still receive
    // the messages about it.
    if (ws::detail::isInSubtree(ws::focus(), self)) ws::setFocus(HWND_NULL);
    if (ws::detail::isInSubtree(ws::capture(), self)) ws::releaseCapture();
    // The parent hears WM_DESTROY while its children still exist, so OnDestroy can still read its
    // controls. WM_NCDESTROY follows when they are gone. The list of top-level windows below is a
    // copy, so windows destroyed during the loop do not upset it; FromHandle passes over those
    // already gone.
    SendMessage(WM_DESTROY);
    // Owned top-level windows go with their owner, children with their parent.
    if (!(style_ & WS_CHILD))
        for (HWND top : ws::topLevelWindows())
            if (CWnd* w = CWnd::FromHandle(top); w && w->owner_ == self) w->DestroyWindow();
    // A child takes itself out of children_ as it is destroyed, so the loop looks at the front
    // again each time. If the handle is dead or the child is already being destroyed, the entry is
    // removed here; without that the loop would not end.
    while (!children_.empty()) {
        const HWND child = children_.front();
        CWnd* w = CWnd::FromHandle(child);
        if (!w || !w->DestroyWindow()) removeFrom(children_, child);
    }
    SendMessage(WM_NCDESTROY);
    if (CWnd* parent = CWnd::FromHandle(parent_)) removeFrom(parent->children_, self);
    // The system's references to the handle are dropped before the handle itself is released, and
    // the object is detached last.
    ws::detail::forgetWindow(self);
    ws::detail::releaseHandle(self);
    Windows::detach(this);
    parent_ = owner_ = HWND_NULL;
    destroying_ = false;
    // Ownership is settled before PostNcDestroy, since an override may delete the object there.
    // After that call no member may be touched; flushIfIdle is a free function and needs none.
    const bool owned = ws::detail::isOwned(this);
    if (owned) ws::detail::buryIfOwned(this);
    PostNcDestroy();  // may delete this
    ws::detail::flushIfIdle();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    // Looks among the direct children of `parent` only, as GetDlgItem does. A missing control is
    // noted as a diagnostic and not as an error, so it does not fail a test.
    CWnd* item = parent ? parent->GetDlgItem(int(id)) : nullptr;
    if (!item) {
        ws::recordDiagnostic("SubclassDlgItem: no control " + std::to_string(id));
        return FALSE;
    }
    return SubclassWindow(item->hwnd_);
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    CWnd* old = CWnd::FromHandle(hwnd);
    // Only a window the system made itself can change hands; one that already has its object
    // belongs to that object.
    if (hwnd_ || !old || old == this || !ws::detail::isOwned(old)) return FALSE;
    // The text is fetched by message, so the old object answers from wherever it keeps it. This
    // has to happen before the handle is given to the new object.
    text_ = old->GetWindowText();
    className_ = std::move(old->className_);
    style_ = old->style_;
    exStyle_ = old->exStyle_;
    id_ = old->id_;
    rect_ = old->rect_;
    font_ = old->font_;
    smallIcon_ = old->smallIcon_;
    bigIcon_ = old->bigIcon_;
    parent_ = old->parent_;
    owner_ = old->owner_;
    // The handle stays the same, so the parent's child list and the parent_ of the children remain
    // right without being changed; only the list itself has to move.
    children_ = std::move(old->children_);
    old->children_.clear();
    hwnd_ = hwnd;
    // From here messages for the handle reach this object. The old one is detached and handed over
    // for deletion, which waits until no message is being dispatched.
    ws::detail::setHandleObject(hwnd, this);
    Windows::detach(old);
    ws::detail::buryIfOwned(old);
    // The new object has not seen a WM_CREATE for this window, so it is sent one now for its
    // set-up. The result is not looked at; what counts is whether the window still belongs to this
    // object afterwards.
    sendCreate();
    return CWnd::FromHandle(hwnd) == this;
}

CWnd* CWnd::FromHandle(HWND hwnd) { return hwnd == HWND_NULL ? nullptr : ws::lookUpWindow(hwnd); }

// Holding a handle is not enough: the table must lead back from it to this very object.
BOOL CWnd::IsWindow() const { return hwnd_ != HWND_NULL && ws::lookUpWindow(hwnd_) == this; }

// ---------------------------------------------------------------- class, style, text

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    if (!hwnd_) return FALSE;
    const DWORD old = style_;
    // Bits are removed first and then added, so a bit named in both arguments ends up set. Only
    // the bits change here: ShowWindow and EnableWindow are what send WM_SHOWWINDOW and WM_ENABLE
    // and take the focus away.
    style_ = (style_ & ~remove) | add;
    if (old != style_) Invalidate();
    return old != style_;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    if (!hwnd_) return FALSE;
    const DWORD old = exStyle_;
    exStyle_ = (exStyle_ & ~remove) | add;
    if (old != exStyle_) Invalidate();
    return old != exStyle_;
}

int CWnd::SetDlgCtrlID(int id) {
    const int old = int(id_);
    id_ = UINT(id);
    return old;
}

void CWnd::SetWindowText(std::u16string_view text) {
    // A string_view need not end in a null, but WM_SETTEXT carries a bare pointer, so a terminated
    // copy is made. It lives until SendMessage returns; a receiver must copy the text.
    const std::u16string copy(text);
    SendMessage(WM_SETTEXT, 0, LPARAM(copy.c_str()));
}

std::u16string CWnd::GetWindowText() const {
    CWnd* self = const_cast<CWnd*>(this);
    // Asks by message, so that a class which keeps its text elsewhere can answer. For "abc" the
    // length is 3, the buffer takes 4 with the terminator, 3 are copied and the string is cut to
    // 3. The clamp holds when a handler reports a negative count or more than the length.
    const auto length = self->SendMessage(WM_GETTEXTLENGTH);
    if (length <= 0) return {};
    std::u16string text(std::size_t(length) + 1, u'\0');
    const auto copied = self->SendMessage(WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    text.resize(std::size_t(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

int CWnd::GetWindowTextLength() const { return int(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH)); }

void CWnd::SetFont(HFONT font, BOOL redraw) { SendMessage(WM_SETFONT, WPARAM(font), MAKELPARAM(WORD(redraw), 0)); }
HFONT CWnd::GetFont() const { return HFONT(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT)); }

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return HICON(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, LPARAM(icon)));
}
HICON CWnd::GetIcon(BOOL bigIcon) const {
    return HICON(const_cast<CWnd*>(this)->SendMessage(WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL));
}

// ---------------------------------------------------------------- geometry

CRect CWnd::NonClientInsetsFor(DWORD style, DWORD exStyle) {
    // The result is four insets, not a rectangle. The thickest of the three edge styles counts
    // alone, and the extended edges add to it. WS_CAPTION includes WS_DLGFRAME, so a captioned
    // window without a thick frame gets edge 3 and insets 3, 23, 3, 3; WS_EX_CLIENTEDGE makes them
    // 5, 25, 5, 5.
    int edge = 0;
    if (style & WS_THICKFRAME) edge = 4;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) edge = 3;
    else if (style & WS_BORDER) edge = 1;
    if (exStyle & WS_EX_CLIENTEDGE) edge += 2;
    if (exStyle & WS_EX_STATICEDGE) edge += 1;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Both must be set; testing for either
    // would give a plain bordered window a caption.
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    return CRect(edge, edge + caption, edge, edge);
}

namespace {

// The screen position of a window's client origin.
POINT clientOrigin(const CWnd* w) {
    // Adds up position and top-left insets from the window to its top-level window, which ends the
    // walk because its position is on the screen already. A control without edges at (10, 10) in a
    // captioned dialog at (100, 100) with edge 3 starts at (113, 133).
    POINT p{0, 0};
    for (; w; w = (w->GetStyle() & WS_CHILD) ? w->GetParent() : nullptr) {
        const CRect r = w->GetWindowRectInParent();
        const CRect nc = w->NonClientInsets();
        p.x += r.left + nc.left;
        p.y += r.top + nc.top;
    }
    return p;
}

}  // namespace

void CWnd::GetWindowRect(LPRECT rect) const {
    // rect_ is relative to the parent's client area for a child and in screen coordinates for
    // other windows, so only a child needs shifting.
    CRect r = rect_;
    if (CWnd* parent = (style_ & WS_CHILD) ? GetParent() : nullptr) {
        const POINT o = clientOrigin(parent);
        r.OffsetRect(o.x, o.y);
    }
    *rect = r;
}

void CWnd::GetClientRect(LPRECT rect) const {
    // Client coordinates start at (0, 0). A window smaller than its own frame gets an empty client
    // area instead of a negative size.
    const CRect nc = NonClientInsets();
    *rect = CRect(0, 0, std::max(0, rect_.Width() - nc.left - nc.right), std::max(0, rect_.Height() - nc.top - nc.bottom));
}

void CWnd::ClientToScreen(LPPOINT p) const {
    const POINT o = clientOrigin(this);
    p->x += o.x;
    p->y += o.y;
}

void CWnd::ClientToScreen(LPRECT r) const {
    const POINT o = clientOrigin(this);
    static_cast<CRect*>(r)->OffsetRect(o.x, o.y);
}

void CWnd::ScreenToClient(LPPOINT p) const {
    const POINT o = clientOrigin(this);
    p->x -= o.x;
    p->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT r) const {
    const POINT o = clientOrigin(this);
    static_cast<CRect*>(r)->OffsetRect(-o.x, -o.y);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
    // The null first argument would mean "to the top", but SWP_NOZORDER keeps the order from being
    // changed.
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    const CRect r(*rect);
    MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    if (!hwnd_) return FALSE;
    const HWND self = hwnd_;
    const CRect old = rect_;
    CRect r = rect_;
    // The move shifts the whole rectangle, so the size below is measured from the new corner.
    // Negative sizes become 0.
    if (!(flags & SWP_NOMOVE)) r.MoveToXY(x, y);
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(0, cx);
        r.bottom = r.top + std::max(0, cy);
    }
    // The order of children_ is the Z order, with the top at the front, and it is also the order
    // of tab and group navigation. Moving C after A in A, B, C first takes C out and then gives A,
    // C, B. An `after` that is not a sibling puts the window at the end. Top-level windows keep
    // their order.
    if (!(flags & SWP_NOZORDER)) {
        if (CWnd* parent = (style_ & WS_CHILD) ? GetParent() : nullptr) {
            auto& order = parent->children_;
            removeFrom(order, self);
            if (after == &wndBottom) order.push_back(self);
            else if (!after || after == &wndTop) order.insert(order.begin(), self);
            else {
                auto it = std::find(order.begin(), order.end(), after->hwnd_);
                order.insert(it == order.end() ? order.end() : it + 1, self);
            }
            parent->Invalidate();
        }
    }
    // The new rectangle is stored before the window is shown or hidden, so the WM_SHOWWINDOW
    // handler already sees it.
    rect_ = r;
    if (flags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    // That handler may have destroyed the window; members must not be read until this is ruled
    // out.
    if (CWnd::FromHandle(self) != this) return TRUE;
    if (r != old) {
        Invalidate();
        if (CWnd* parent = GetParent()) parent->Invalidate();
    }
    // WM_MOVE and WM_SIZE go out only for a real change, judged by the local copies because a
    // handler may place the window anew. The window is looked up once more after WM_MOVE, before
    // the size is reported.
    if (r.TopLeft() != old.TopLeft()) SendMessage(WM_MOVE, 0, MAKELPARAM(WORD(r.left), WORD(r.top)));
    if (CWnd::FromHandle(self) == this && r.Size() != old.Size()) {
        CRect client;
        GetClientRect(&client);
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(client.Width()), WORD(client.Height())));
    }
    return TRUE;
}

void CWnd::CenterWindow(CWnd* over) {
    if (!hwnd_) return;
    // The area is the parent's client area for a child; otherwise the window `over`, then the
    // owner, then the whole screen. A 400 by 200 window on the bare screen goes to ((1280 - 400) /
    // 2, (1024 - 200) / 2), that is (440, 412).
    CRect area(0, 0, ws::kScreenWidth, ws::kScreenHeight);
    CWnd* parent = (style_ & WS_CHILD) ? GetParent() : nullptr;
    if (parent) parent->GetClientRect(&area);
    else if (CWnd* o = over ? over : GetOwner()) o->GetWindowRect(&area);
    const CSize size = rect_.Size();
    SetWindowPos(nullptr, area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
}

// ---------------------------------------------------------------- state

BOOL CWnd::ShowWindow(int cmd) {
    if (!hwnd_) return FALSE;
    // The result is the visibility before the call, not success. Every command but SW_HIDE simply
    // shows the window, and a call that changes nothing sends no message.
    const bool was = (style_ & WS_VISIBLE) != 0;
    const bool show = cmd != SW_HIDE;
    if (was == show) return was;
    if (show) style_ |= WS_VISIBLE;
    else style_ &= ~WS_VISIBLE;
    // A hidden window must not keep the keyboard, and neither must a control inside it. The style
    // bit is cleared before this, so a WM_KILLFOCUS handler finds the window hidden already.
    if (!show && ws::detail::isInSubtree(ws::focus(), hwnd_)) ws::setFocus(HWND_NULL);
    SendMessage(WM_SHOWWINDOW, WPARAM(show), 0);
    if (CWnd* parent = GetParent()) parent->Invalidate();
    return was;
}

BOOL CWnd::IsWindowVisible() const {
    // A child is visible only when its whole parent chain is. The walk ends at the top-level
    // window, so a hidden owner does not count.
    for (const CWnd* w = this; w; w = (w->style_ & WS_CHILD) ? w->GetParent() : nullptr)
        if (!w->hwnd_ || !(w->style_ & WS_VISIBLE)) return FALSE;
    return TRUE;
}

BOOL CWnd::EnableWindow(BOOL enable) {
    if (!hwnd_) return FALSE;
    // Returns whether the window was disabled before, so enabling an enabled window gives FALSE.
    // The test below finds calls that change nothing: with enable TRUE on an enabled window both
    // sides are false.
    const bool wasDisabled = (style_ & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) style_ &= ~WS_DISABLED;
    else style_ |= WS_DISABLED;
    if (!enable && ws::detail::isInSubtree(ws::focus(), hwnd_)) ws::setFocus(HWND_NULL);
    Invalidate();
    SendMessage(WM_ENABLE, WPARAM(enable));
    return wasDisabled;
}

// Looks at this window's own bit only; a control in a disabled panel still counts as enabled here.
// reachable() is the check that includes the ancestors.
BOOL CWnd::IsWindowEnabled() const { return hwnd_ && !(style_ & WS_DISABLED); }

// Nothing is painted here. Both forms only advance a counter, and the rectangle is ignored.
void CWnd::Invalidate(BOOL) { ++invalidated_; }
void CWnd::InvalidateRect(LPCRECT, BOOL) { ++invalidated_; }

// ---------------------------------------------------------------- tree

CWnd* CWnd::GetParent() const { return CWnd::FromHandle((style_ & WS_CHILD) ? parent_ : owner_); }

CWnd* CWnd::SetParent(CWnd* newParent) {
    if (!hwnd_ || !(style_ & WS_CHILD) || !newParent || !newParent->IsWindow()) return nullptr;
    // A window must not go below itself: that would close the parent chain into a ring, and the
    // loops that climb it would not end.
    if (newParent == this || ws::detail::isInSubtree(newParent->hwnd_, hwnd_)) return nullptr;
    CWnd* old = GetParent();
    if (old) removeFrom(old->children_, hwnd_);
    parent_ = newParent->hwnd_;
    // The window becomes the last, and so the bottom, child of its new parent. rect_ is left
    // alone, so it keeps the same position relative to the new client area.
    newParent->children_.push_back(hwnd_);
    return old;
}

CWnd* CWnd::GetOwner() const { return CWnd::FromHandle(owner_); }

CWnd* CWnd::GetTopLevelParent() const {
    // Climbs while there is a parent to be found. An object without a window gives null.
    const CWnd* w = this;
    while ((w->style_ & WS_CHILD) && w->GetParent()) w = w->GetParent();
    return w->hwnd_ ? const_cast<CWnd*>(w) : nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
    // Direct children only; if several share an identifier, the first in Z order is returned.
    // GetDescendantWindow searches deeper.
    for (HWND h : children_)
        if (CWnd* w = CWnd::FromHandle(h); w && int(w->id_) == id) return w;
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int id) const { return ws::findControl(this, id); }

CWnd* CWnd::GetWindow(UINT cmd) const {
    if (cmd == GW_CHILD) return children_.empty() ? nullptr : CWnd::FromHandle(children_.front());
    if (cmd == GW_OWNER) return GetOwner();
    // The remaining commands ask for siblings, which only a child has here; a top-level window
    // gets null.
    CWnd* parent = (style_ & WS_CHILD) ? GetParent() : nullptr;
    if (!parent) return nullptr;
    const auto& order = parent->children_;
    auto it = std::find(order.begin(), order.end(), hwnd_);
    switch (cmd) {
    case GW_HWNDFIRST: return CWnd::FromHandle(order.front());
    case GW_HWNDLAST: return CWnd::FromHandle(order.back());
    case GW_HWNDNEXT: return it == order.end() || it + 1 == order.end() ? nullptr : CWnd::FromHandle(*(it + 1));
    case GW_HWNDPREV: return it == order.begin() || it == order.end() ? nullptr : CWnd::FromHandle(*(it - 1));
    default: return nullptr;
    }
}

BOOL CWnd::IsChild(const CWnd* wnd) const {
    return wnd && wnd != this && wnd->hwnd_ && ws::detail::isInSubtree(wnd->hwnd_, hwnd_);
}

namespace {

// A window whose children take part in its parent's dialog navigation.
bool isControlParent(const CWnd* w) {
    // A child dialog counts as a container by its class even without WS_EX_CONTROLPARENT.
    return (w->GetExStyle() & WS_EX_CONTROLPARENT) ||
           ((w->GetStyle() & WS_CHILD) && ws::sameClassName(w->GetClassName(), u"#32770"));
}

void collectControls(const CWnd* parent, std::vector<CWnd*>& out) {
    // Goes depth first in child order. A container is replaced by its contents and does not appear
    // in the list itself, so tabbing passes through nested panels as if they were flat.
    for (HWND h : parent->GetChildren()) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w) continue;
        if (isControlParent(w)) collectControls(w, out);
        else out.push_back(w);
    }
}

// Shown and enabled up to `root`, whose own state does not count (a dialog navigates before it
// is shown).
bool reachable(const CWnd* w, const CWnd* root) {
    for (const CWnd* p = w; p && p != root; p = p->GetParent())
        if (!(p->GetStyle() & WS_VISIBLE) || !p->IsWindowEnabled()) return false;
    return true;
}

}  // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* ctl, BOOL previous) const {
    std::vector<CWnd*> all;
    collectControls(this, all);
    if (all.empty()) return nullptr;
    const int n = int(all.size());
    // A window inside a control (the edit of a combo box) counts as that control.
    while (ctl && std::find(all.begin(), all.end(), ctl) == all.end() && ctl->GetStyle() & WS_CHILD)
        ctl = ctl->GetParent();
    int start = ctl ? int(std::find(all.begin(), all.end(), ctl) - all.begin()) : n;
    // Starting from the far end makes the first step land on the right one: forward, n - 1 + 1
    // wraps to the first control; backward, 0 - 1 wraps to the last.
    if (start == n) start = previous ? 0 : n - 1;  // unknown control: from the ends
    for (int k = 1; k <= n; ++k) {
        // The remainder of a negative number is negative, hence the second + n and % n: with n =
        // 4, start 0 and k = 1 backward, -1 becomes 3. At k = n the search is back at the start,
        // so a lone tab stop finds itself.
        const int i = ((previous ? start - k : start + k) % n + n) % n;
        CWnd* w = all[std::size_t(i)];
        if ((w->GetStyle() & WS_TABSTOP) && reachable(w, this)) return w;
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* ctl, BOOL previous) const {
    if (!ctl) return nullptr;
    CWnd* parent = ctl->GetParent();
    if (!parent) return nullptr;
    std::vector<CWnd*> siblings;
    for (HWND h : parent->children_)
        if (CWnd* w = CWnd::FromHandle(h)) siblings.push_back(w);
    const int n = int(siblings.size());
    const int at = int(std::find(siblings.begin(), siblings.end(), ctl) - siblings.begin());
    if (at == n) return nullptr;
    // A group runs from a sibling with WS_GROUP up to, but not including, the next one that has
    // it. With the style on siblings 0 and 3 and the control at 1, first is 0 and last is 3.
    // Without any mark before it the group begins at the first sibling.
    int first = at;
    while (first > 0 && !(siblings[std::size_t(first)]->style_ & WS_GROUP)) --first;
    int last = at + 1;
    while (last < n && !(siblings[std::size_t(last)]->style_ & WS_GROUP)) ++last;
    const int size = last - first;
    for (int k = 1; k <= size; ++k) {
        // Wraps inside the group: from index 2 in a group of 0 to 2, forward gives (2 + 1) % 3 =
        // 0, and backward from 0 gives 2. If nothing else qualifies, the control itself is
        // returned.
        const int i = first + (((at - first) + (previous ? -k : k)) % size + size) % size;
        CWnd* w = siblings[std::size_t(i)];
        if (reachable(w, this) && !isControlParent(w)) return w;
    }
    return ctl;
}

// ---------------------------------------------------------------- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // An object without a live window answers 0, so callers may send without testing first.
    if (!IsWindow()) return 0;
    return Windows::send(this, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow()) return FALSE;
    // The time and the mouse position are those of the posting, not of the later dispatch.
    return ws::postMessage(MSG{hwnd_, message, wParam, lParam, ws::clockNow(), ws::cursorPos()});
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    CWnd* w = GetDlgItem(id);
    // A missing control gives 0, the same as a control that answers 0.
    return w ? w->SendMessage(message, wParam, lParam) : 0;
}

void CWnd::SetDlgItemText(int id, std::u16string_view text) {
    if (CWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}

std::u16string CWnd::GetDlgItemText(int id) const {
    CWnd* w = GetDlgItem(id);
    return w ? w->GetWindowText() : std::u16string();
}

void CWnd::SetDlgItemInt(int id, int value, BOOL isSigned) {
    const std::string digits = isSigned ? std::to_string(value) : std::to_string(unsigned(value));
    // Digits and the minus sign are ASCII, so widening them one by one is enough. Unsigned, -1 is
    // written as 4294967295.
    SetDlgItemText(id, std::u16string(digits.begin(), digits.end()));
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    // Each failure returns 0 and leaves this FALSE, so only `translated` tells a real 0 from text
    // that is no number. Leading spaces are accepted; trailing ones, and a plus sign, are not.
    if (translated) *translated = FALSE;
    const std::u16string text = GetDlgItemText(id);
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    // Empty text, spaces alone or a lone minus sign have no digits and fail.
    if (i == text.size()) return 0;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return 0;
        value = value * 10 + (text[i] - u'0');
        // Checking after every digit keeps the value far inside long long however long the text
        // is.
        if (value > 0xFFFFFFFFLL) return 0;
    }
    // The negative range reaches one further: signed "-2147483648" is accepted and "2147483648" is
    // refused, though it is accepted unsigned.
    if (isSigned && value > (negative ? 0x80000000LL : 0x7FFFFFFFLL)) return 0;
    if (translated) *translated = TRUE;
    // A negative result comes back as its two's complement: "-5" gives 4294967291, which the
    // caller converts to int.
    return negative ? UINT(-value) : UINT(value);
}

void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return UINT(SendDlgItemMessage(id, BM_GETCHECK)); }

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    // Identifiers in the range that name no control are passed over, so the range may have gaps.
    for (int id = firstId; id <= lastId; ++id) SendDlgItemMessage(id, BM_SETCHECK, id == checkId ? 1 : 0);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id = firstId; id <= lastId; ++id)
        if (SendDlgItemMessage(id, BM_GETCHECK) == 1) return id;
    return 0;
}

void CWnd::NotifyParent(WORD code) {
    // Without the WS_CHILD test a popup would send its notifications to its owner. The low word
    // carries the identifier, cut to 16 bits, and the high word the code.
    if (CWnd* parent = (style_ & WS_CHILD) ? GetParent() : nullptr)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id_), code), LPARAM(hwnd_));
}

LRESULT CWnd::NotifyParent(NMHDR& header) {
    // The sender's fields are filled in here; the caller sets the rest of the header and keeps it
    // alive during the call. The parent's answer is returned, 0 without a parent.
    header.hwndFrom = hwnd_;
    header.idFrom = id_;
    CWnd* parent = (style_ & WS_CHILD) ? GetParent() : nullptr;
    return parent ? parent->SendMessage(WM_NOTIFY, WPARAM(id_), LPARAM(&header)) : 0;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// ---------------------------------------------------------------- focus, capture, timers

CWnd* CWnd::SetFocus() {
    if (!IsWindow()) return nullptr;
    return CWnd::FromHandle(ws::setFocus(hwnd_));
}
CWnd* CWnd::GetFocus() { return CWnd::FromHandle(ws::focus()); }
CWnd* CWnd::SetCapture() { return IsWindow() ? CWnd::FromHandle(ws::setCapture(hwnd_)) : nullptr; }
CWnd* CWnd::GetCapture() { return CWnd::FromHandle(ws::capture()); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return IsWindow() ? ws::setTimer(hwnd_, id, elapse, proc) : 0;
}
BOOL CWnd::KillTimer(UINT_PTR id) { return IsWindow() && ws::killTimer(hwnd_, id); }

// ---------------------------------------------------------------- dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_COMMAND:
        // The control that sent the command hears of it first, as OCM_COMMAND, so its class can
        // react by itself. Its answer is ignored and the parent's OnCommand runs in either case. A
        // handle whose parent is another window is not reflected.
        if (CWnd* child = lParam ? CWnd::FromHandle(HWND(lParam)) : nullptr; child && child->GetParent() == this)
            child->SendMessage(OCM_COMMAND, wParam, lParam);
        return OnCommand(wParam, lParam) ? 0 : Default();
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (!OnNotify(wParam, lParam, &result)) result = Default();
        return result;
    }
    case WM_SIZE: OnSize(UINT(wParam), LOWORD(WPARAM(lParam)), HIWORD(WPARAM(lParam))); return 0;
    // Positions may be negative and are unpacked with their sign, unlike the sizes of WM_SIZE.
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_SHOWWINDOW: OnShowWindow(BOOL(wParam), UINT(lParam)); return 0;
    case WM_ENABLE: OnEnable(BOOL(wParam)); return 0;
    case WM_ERASEBKGND: return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    case WM_PAINT: OnPaint(reinterpret_cast<CDC*>(wParam)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(UINT(wParam), CPoint(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(UINT(wParam), CPoint(lParam)); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(UINT(wParam), CPoint(lParam)); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(UINT(wParam), CPoint(lParam)); return 0;
    case WM_RBUTTONUP: OnRButtonUp(UINT(wParam), CPoint(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(UINT(wParam), CPoint(lParam)); return 0;
    // The wheel delta is signed: a high word of 0xFF88 must become -120, not 65416.
    case WM_MOUSEWHEEL: return OnMouseWheel(LOWORD(wParam), short(HIWORD(wParam)), CPoint(lParam));
    case WM_CONTEXTMENU: OnContextMenu(CWnd::FromHandle(HWND(wParam)), CPoint(lParam)); return 0;
    case WM_SETCURSOR: return OnSetCursor(CWnd::FromHandle(HWND(wParam)), LOWORD(WPARAM(lParam)), HIWORD(WPARAM(lParam)));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // These messages are numbered in a row starting with WM_CTLCOLORMSGBOX, so the difference
        // is the control type; WM_CTLCOLORDLG gives 4.
        return OnCtlColor(reinterpret_cast<CDC*>(wParam), CWnd::FromHandle(HWND(lParam)), message - WM_CTLCOLORMSGBOX);
    case WM_TIMER: OnTimer(UINT_PTR(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(UINT(wParam), LOWORD(WPARAM(lParam)), HIWORD(WPARAM(lParam))); return 0;
    case WM_KEYUP: OnKeyUp(UINT(wParam), LOWORD(WPARAM(lParam)), HIWORD(WPARAM(lParam))); return 0;
    case WM_CHAR: OnChar(UINT(wParam), LOWORD(WPARAM(lParam)), HIWORD(WPARAM(lParam))); return 0;
    case WM_SETFOCUS: OnSetFocus(CWnd::FromHandle(HWND(wParam))); return 0;
    case WM_KILLFOCUS: OnKillFocus(CWnd::FromHandle(HWND(wParam))); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(CWnd::FromHandle(HWND(lParam))); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(HWND(lParam))); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(HWND(lParam))); return 0;
    case WM_GETDLGCODE: return OnGetDlgCode();
    default: return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::Default() {
    // Passes on the message being handled as it arrived, which is why handlers need not hand over
    // their arguments. The copy matters because the default action may send further messages or
    // destroy this window. Outside a message there is nothing to pass on, and the result is 0.
    if (!current_) return 0;
    const MSG m = *current_;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

namespace {

// Labels and frames let the mouse through to what lies under them, as on the home platform.
bool isMouseTransparent(const CWnd* w) {
    const DWORD style = w->GetStyle();
    if (ws::sameClassName(w->GetClassName(), u"STATIC")) return !(style & 0x100 /* SS_NOTIFY */);
    // The button kind is a number in the low four bits, not a set of flags, so it is masked and
    // compared whole.
    if (ws::sameClassName(w->GetClassName(), u"BUTTON")) return (style & 0xF) == 0x7 /* BS_GROUPBOX */;
    return false;
}

// Dialogs ask themselves for their brush (WM_CTLCOLORDLG) and take the button face without one;
// other top-level windows show the workspace colour; children leave their parent's background.
BOOL eraseBackground(CWnd* w, CDC* dc) {
    if (!dc) return FALSE;
    CRect client;
    w->GetClientRect(&client);
    // The class is tested before the style, so a child dialog paints its own background too. TRUE
    // means the background was painted.
    if (ws::sameClassName(w->GetClassName(), u"#32770")) {
        const HBRUSH brush = HBRUSH(w->SendMessage(WM_CTLCOLORDLG, WPARAM(dc), LPARAM(w->GetSafeHwnd())));
        // The button face also steps in when the brush cannot be used to fill.
        if (!brush || !dc->FillRect(client, brush)) dc->FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
        return TRUE;
    }
    if (!(w->GetStyle() & WS_CHILD)) {
        dc->FillSolidRect(client, GetSysColor(COLOR_APPWORKSPACE));
        return TRUE;
    }
    return FALSE;
}

// A window of a class that nobody implements yet shows where it is and what it is.
void paintPlaceholder(CWnd* w, CDC* dc) {
    if (!dc || !(w->GetStyle() & WS_CHILD)) return;
    CRect client;
    w->GetClientRect(&client);
    dc->Draw3dRect(client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    // The text is the label, or the class name when there is none. It is drawn slightly inside the
    // frame, and an ampersand appears as it is.
    std::u16string label = w->GetWindowText();
    if (label.empty()) label = w->GetClassName();
    client.DeflateRect(2, 1);
    dc->DrawText(label, &client, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

}  // namespace

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        text_ = lParam ? std::u16string(reinterpret_cast<const char16_t*>(lParam)) : std::u16string();
        Invalidate();
        return TRUE;
    case WM_GETTEXT: {
        // The size in wParam includes the terminator, so 0 leaves no room even for that and would
        // make wParam - 1 wrap round. With five characters of text and a size of 4, three are
        // copied, the null follows and 3 is returned.
        if (wParam == 0 || !lParam) return 0;
        auto* out = reinterpret_cast<char16_t*>(lParam);
        const std::size_t n = std::min<std::size_t>(text_.size(), wParam - 1);
        std::copy_n(text_.data(), n, out);
        out[n] = u'\0';
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: return LRESULT(text_.size());
    case WM_SETFONT:
        font_ = HFONT(wParam);
        if (LOWORD(WPARAM(lParam))) Invalidate();
        return 0;
    case WM_GETFONT: return LRESULT(font_);
    case WM_SETICON: {
        if (wParam != ICON_SMALL && wParam != ICON_BIG) return 0;
        HICON& slot = wParam == ICON_BIG ? bigIcon_ : smallIcon_;
        const HICON previous = slot;
        slot = HICON(lParam);
        // Only a captioned window is redrawn for a new icon. The previous icon goes back to the
        // caller.
        if (slot != previous && (style_ & WS_CAPTION) == WS_CAPTION) Invalidate();
        return LRESULT(previous);
    }
    case WM_GETICON:
        switch (wParam) {
        case ICON_SMALL: return LRESULT(smallIcon_);
        case ICON_BIG: return LRESULT(bigIcon_);
        // ICON_SMALL2 falls back to the big icon when no small one is set; ICON_SMALL does not.
        case ICON_SMALL2: return LRESULT(smallIcon_ != HICON_NULL ? smallIcon_ : bigIcon_);
        default: return 0;
        }
    // The object may be deleted by this call, so nothing is read after it.
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_SYSCOMMAND:
        // The platform uses the low four bits of the command for itself, so they are masked off:
        // 0xF063 still compares equal to SC_CLOSE, 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(WM_CLOSE);
        return 0;
    case WM_ERASEBKGND: return eraseBackground(this, reinterpret_cast<CDC*>(wParam));
    case WM_PAINT:
        // Holds for plain CWnd objects only. A derived class that leaves WM_PAINT to the default
        // draws nothing.
        if (typeid(*this) == typeid(CWnd)) paintPlaceholder(this, reinterpret_cast<CDC*>(wParam));
        return 0;
    case WM_SETCURSOR: {
        // The parent is asked first, and TRUE from it ends the matter. As the message climbs,
        // wParam still names the window under the mouse, so the ancestors' default leaves the
        // cursor alone and only that window sets the shape.
        CWnd* parent = (style_ & WS_CHILD) ? GetParent() : nullptr;
        if (parent && parent->SendMessage(WM_SETCURSOR, wParam, lParam)) return TRUE;
        if (LOWORD(WPARAM(lParam)) == HTCLIENT && HWND(wParam) == hwnd_)
            ws::setCursor(HCURSOR(ws::sameClassName(className_, u"EDIT") ? IDC_IBEAM : IDC_ARROW));
        return FALSE;
    }
    case WM_NCHITTEST: {
        if (isMouseTransparent(this)) return HTTRANSPARENT;
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(&p);
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(p)) return HTCLIENT;
        // The point is relative to the client origin, so the caption is the band from -20 to -1
        // above it: y = -5 is caption, y = -22 is the edge over it. The x position is not tested,
        // and whatever is left counts as border.
        return (style_ & WS_CAPTION) == WS_CAPTION && p.y < 0 && p.y >= -kCaptionHeight ? HTCAPTION : HTBORDER;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        // Unhandled, they go to the parent.
        if (CWnd* parent = (style_ & WS_CHILD) ? GetParent() : nullptr) return parent->SendMessage(message, wParam, lParam);
        return 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------- default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnDestroy() { Default(); }
// Runs when the window is gone and the handle released; an override may delete the object here.
void CWnd::PostNcDestroy() {}
// FALSE means not handled and makes WindowProc go on to Default; the same holds for OnNotify.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
// These four end here without calling Default, so DefWindowProc does not see their messages.
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnMove(int, int) {}
void CWnd::OnShowWindow(BOOL, UINT) {}
void CWnd::OnEnable(BOOL) {}
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
void CWnd::OnPaint(CDC*) { Default(); }
// An override that calls this with changed arguments has no effect by them, since Default uses the
// original message.
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return BOOL(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
// Unless overridden this yields no brush, and a dialog then falls back to the button face in
// eraseBackground.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return HBRUSH(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
// The default leads to DestroyWindow; an override that does not call it keeps the window open.
void CWnd::OnClose() { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return UINT(Default()); }
