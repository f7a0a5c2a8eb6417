/*
 * Keeps a list of texts keyed by window handle and id, and decides from relayed mouse messages
 * which one counts as shown. A mouse move looks up the tool under the point and records its text,
 * while button presses, the wheel and deactivation clear that state. The shown text is a copy, so
 * changing a tool's text has to refresh it separately.
 */
#include "platform/win/controls/tool_tip_ctrl.h"

#include <algorithm>

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, u"tooltips_class32", u"", WS_POPUP | style, CRect(0, 0, 0, 0), parent, 0);
}

CToolTipCtrl::Tool* CToolTipCtrl::find(CWnd* wnd, UINT_PTR id) {
    const HWND h = wnd ? wnd->GetSafeHwnd() : HWND_NULL;
    auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.hwnd == h && t.id == id; });
    return it == tools_.end() ? nullptr : &*it;
}

const CToolTipCtrl::Tool* CToolTipCtrl::find(CWnd* wnd, UINT_PTR id) const { return const_cast<CToolTipCtrl*>(this)->find(wnd, id); }

BOOL CToolTipCtrl::AddTool(CWnd* wnd, std::u16string_view text, LPCRECT rect, UINT_PTR id) {
    if (!IsWindow() || !wnd || !wnd->IsWindow()) return FALSE;
    // A second call with the same window and id replaces text and rectangle, so GetToolCount does
    // not grow.
    if (Tool* t = find(wnd, id)) {
        t->text = std::u16string(text);
        t->rect = rect ? CRect(*rect) : CRect();
        return TRUE;
    }
    tools_.push_back(Tool{wnd->GetSafeHwnd(), id, rect ? CRect(*rect) : CRect(), std::u16string(text)});
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
    const HWND h = wnd ? wnd->GetSafeHwnd() : HWND_NULL;
    std::erase_if(tools_, [&](const Tool& t) { return t.hwnd == h && t.id == id; });
}

void CToolTipCtrl::UpdateTipText(std::u16string_view text, CWnd* wnd, UINT_PTR id) {
    Tool* t = find(wnd, id);
    if (!t) return;
    // Compared before the tool's text is overwritten, because the shown text is matched by content
    // and the old text would otherwise be lost.
    const bool wasShown = showing_ && shown_ == t->text;
    t->text = std::u16string(text);
    if (wasShown) shown_ = t->text;
}

void CToolTipCtrl::GetText(std::u16string& text, CWnd* wnd, UINT_PTR id) const {
    const Tool* t = find(wnd, id);
    text = t ? t->text : std::u16string();
}

void CToolTipCtrl::Activate(BOOL active) {
    active_ = active != FALSE;
    if (!active_) Pop();
}

int CToolTipCtrl::SetMaxTipWidth(int width) {
    const int old = maxWidth_;
    maxWidth_ = width;
    return old;
}

void CToolTipCtrl::Pop() {
    showing_ = false;
    shown_.clear();
}

// Among several matching rectangles the one added first wins. PtInRect excludes the right and
// bottom edges.
const CToolTipCtrl::Tool* CToolTipCtrl::toolAt(HWND hwnd, POINT client) const {
    // A rectangle tool of the window first, then the window as a tool.
    for (const Tool& t : tools_)
        if (t.hwnd == hwnd && !t.rect.IsRectEmpty() && t.rect.PtInRect(client)) return &t;
    for (const Tool& t : tools_)
        if (t.hwnd == hwnd && t.rect.IsRectEmpty()) return &t;
    return nullptr;
}

void CToolTipCtrl::RelayEvent(MSG* msg) {
    if (!msg) return;
    switch (msg->message) {
    case WM_MOUSEMOVE: {
        // Tools that are gone are dropped here, where they are met.
        std::erase_if(tools_, [](const Tool& t) { return !CWnd::FromHandle(t.hwnd); });
        // While inactive no tool is looked up, so the move takes the same path as leaving a tool
        // and clears what was shown.
        const Tool* t = active_ ? toolAt(msg->hwnd, POINT{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)}) : nullptr;
        if (!t || t->text.empty()) {
            Pop();
            return;
        }
        showing_ = true;
        shown_ = t->text;
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL: Pop(); return;
    default: return;
    }
}
