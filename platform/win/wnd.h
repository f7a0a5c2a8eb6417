#pragma once
// CWnd: a window of the window system. A window has an integer handle that stays meaningful after
// the window is gone (CWnd::FromHandle answers null then), a class name, style bits, an
// identifier, a text, a rectangle in its parent's client coordinates, a font, and children in
// window order (first = top). Messages reach it through WindowProc, which calls the virtual
// On... handlers; a handler's default behaviour is DefWindowProc for the message being handled.
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/geometry.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

class CDC;  // platform/win/gdi
class CWnd;

namespace vrk::win::detail { class Windows; }

// What WM_CREATE carries.
struct CREATESTRUCT {
    HWND hwndParent = HWND_NULL;
    int cx = 0, cy = 0, x = 0, y = 0;
    DWORD style = 0;
    const char16_t* lpszName = u"";
    const char16_t* lpszClass = u"";
    DWORD dwExStyle = 0;
    UINT id = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

class CWnd {
public:
    CWnd();
    // A window still open is destroyed (without the derived class's handlers, which are gone).
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // ---- Life
    // Creates the window under this object. Fails (FALSE) when the object already has a window or
    // the parent is given but is not a window. Sends WM_CREATE; -1 from OnCreate destroys again.
    BOOL CreateEx(DWORD exStyle, std::u16string_view className, std::u16string_view windowName,
                  DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL Create(std::u16string_view className, std::u16string_view windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id);
    // Sends WM_DESTROY to the window, destroys its children, then WM_NCDESTROY (PostNcDestroy)
    // from the children up. FALSE when there is no window.
    virtual BOOL DestroyWindow();
    // Takes over the child `id` of `parent`, made from a template, under this object: its class,
    // styles, text, place and children stay; this object gets WM_CREATE to set itself up from them.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    BOOL SubclassWindow(HWND hwnd);

    // The object of a live window; null for a handle that names no window (any more).
    static CWnd* FromHandle(HWND hwnd);
    HWND GetSafeHwnd() const { return hwnd_; }
    operator HWND() const { return hwnd_; }
    // Whether this object has a live window.
    BOOL IsWindow() const;

    // ---- Class, style, identifier, text
    const std::u16string& GetClassName() const { return className_; }
    DWORD GetStyle() const { return style_; }
    DWORD GetExStyle() const { return exStyle_; }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
    int GetDlgCtrlID() const { return int(id_); }
    int SetDlgCtrlID(int id);

    // Through WM_SETTEXT / WM_GETTEXT, so that a control that keeps its text itself is asked.
    void SetWindowText(std::u16string_view text);
    std::u16string GetWindowText() const;
    void GetWindowText(std::u16string& text) const { text = GetWindowText(); }
    int GetWindowTextLength() const;

    void SetFont(HFONT font, BOOL redraw = TRUE);
    HFONT GetFont() const;

    // Through WM_SETICON / WM_GETICON. The caption shows the small icon, else the big one scaled
    // down. The window does not own its icons: whoever made one destroys it, after the window is
    // done with it. SetIcon answers the previous icon of the kind.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;

    // ---- Geometry. Window rectangles of children are in the parent's client coordinates; a
    // top-level window's in screen coordinates. The client area lies inside the frame and caption.
    void GetWindowRect(LPRECT rect) const;  // screen coordinates
    void GetClientRect(LPRECT rect) const;  // origin 0,0
    CRect GetWindowRectInParent() const { return rect_; }
    void ClientToScreen(LPPOINT p) const;
    void ClientToScreen(LPRECT r) const;
    void ScreenToClient(LPPOINT p) const;
    void ScreenToClient(LPRECT r) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    // `after`: the window to go behind, or &wndTop / &wndBottom; ignored with SWP_NOZORDER.
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
    static const CWnd wndTop;
    static const CWnd wndBottom;
    // Centres a top-level window over its owner (or `over`), a child inside its parent.
    void CenterWindow(CWnd* over = nullptr);
    // The frame and caption around the client area, from the style bits.
    CRect NonClientInsets() const { return NonClientInsetsFor(style_, exStyle_); }
    static CRect NonClientInsetsFor(DWORD style, DWORD exStyle);

    // ---- State
    BOOL ShowWindow(int cmd);
    // Visible itself and every ancestor.
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void UpdateWindow() {}
    void RedrawWindow() { Invalidate(); }
    // WM_SETREDRAW: controls that fill many rows may skip their work meanwhile.
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, WPARAM(redraw)); }
    BOOL IsIconic() const { return (style_ & WS_MINIMIZE) != 0; }
    BOOL IsZoomed() const { return (style_ & WS_MAXIMIZE) != 0; }
    // Puts the window at the top of its siblings' order.
    void BringWindowToTop() { SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
    // How often the window was invalidated; lets a test see that a change asked for a repaint.
    unsigned InvalidateCount() const { return invalidated_; }

    // ---- Tree
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* newParent);
    // The owner of a top-level window (the window a dialog was opened over).
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetDlgItem(int id) const;
    // The first window with this identifier anywhere below this one.
    CWnd* GetDescendantWindow(int id) const;
    CWnd* GetWindow(UINT cmd) const;
    CWnd* GetNextWindow(UINT cmd = GW_HWNDNEXT) const { return GetWindow(cmd); }
    // Children in window order, first is top.
    const std::vector<HWND>& GetChildren() const { return children_; }
    BOOL IsChild(const CWnd* wnd) const;
    // Dialog navigation: the next/previous visible, enabled WS_TABSTOP control, or the next in the
    // WS_GROUP group of `ctl`, wrapping; child dialogs and WS_EX_CONTROLPARENT windows are entered.
    CWnd* GetNextDlgTabItem(CWnd* ctl, BOOL previous = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* ctl, BOOL previous = FALSE) const;

    // ---- Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetDlgItemText(int id, std::u16string_view text);
    std::u16string GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;
    // Sends WM_COMMAND with `code` to the parent, as a control tells its dialog of a change.
    void NotifyParent(WORD code);
    // Sends WM_NOTIFY to the parent; hwndFrom and idFrom are filled in.
    LRESULT NotifyParent(NMHDR& header);

    // Called by the loop for a message before it is dispatched, from the window it is for up
    // through its ancestors; TRUE means handled (the message goes no further).
    virtual BOOL PreTranslateMessage(MSG* msg);

    // ---- Focus, capture, timers, message boxes
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    int MessageBox(std::u16string_view text, std::u16string_view caption = u"", UINT type = MB_OK);

    // The message being handled (for DefWindowProc from a handler); null outside a handler.
    const MSG* GetCurrentMessage() const { return current_; }

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window system's own handling: text, font, close, erase, cursor, hit-test and the rest.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc for the message being handled.
    LRESULT Default();

    virtual int OnCreate(LPCREATESTRUCT cs);
    virtual void OnDestroy();
    // After the last message; the object may delete itself here.
    virtual void PostNcDestroy();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnEnable(BOOL enable);
    virtual BOOL OnEraseBkgnd(CDC* dc);
    // The device context comes with the message (wParam), clipped to the window and with its
    // origin at the client's top left.
    virtual void OnPaint(CDC* dc);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual void OnContextMenu(CWnd* wnd, CPoint screenPoint);
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnCaptureChanged(CWnd* wnd);
    virtual void OnClose();
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    virtual void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
    virtual UINT OnGetDlgCode();

private:
    friend class vrk::win::detail::Windows;
    // WM_CREATE with the window's present state.
    LRESULT sendCreate();

    HWND hwnd_ = HWND_NULL;
    std::u16string className_;
    DWORD style_ = 0;
    DWORD exStyle_ = 0;
    UINT id_ = 0;
    std::u16string text_;
    CRect rect_;
    HFONT font_ = HFONT_NULL;
    HICON smallIcon_ = HICON_NULL;
    HICON bigIcon_ = HICON_NULL;
    HWND parent_ = HWND_NULL;  // children only
    HWND owner_ = HWND_NULL;   // top-level windows only
    std::vector<HWND> children_;
    const MSG* current_ = nullptr;
    unsigned invalidated_ = 0;
    bool destroying_ = false;
};
