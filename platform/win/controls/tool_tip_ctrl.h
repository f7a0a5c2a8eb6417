#pragma once
// "tooltips_class32": texts for tools (controls, or rectangles of a window). The dialog relays
// its mouse messages (RelayEvent); resting over a tool shows its text, pressing a button or
// leaving hides it. What is shown is kept as state, for tests and snapshots; nothing pops up.
#include <string>
#include <vector>

#include "platform/win/wnd.h"

constexpr DWORD TTS_ALWAYSTIP = 0x1, TTS_NOPREFIX = 0x2, TTS_BALLOON = 0x40;
constexpr UINT TTF_IDISHWND = 0x1, TTF_SUBCLASS = 0x10;

class CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = 0);

    // The tool `wnd` itself (rect null, id 0), or a rectangle of `wnd`'s client area under `id`.
    BOOL AddTool(CWnd* wnd, std::u16string_view text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(std::u16string_view text, CWnd* wnd, UINT_PTR id = 0);
    void GetText(std::u16string& text, CWnd* wnd, UINT_PTR id = 0) const;
    int GetToolCount() const { return int(tools_.size()); }
    void Activate(BOOL active);
    bool isActive() const { return active_; }
    int SetMaxTipWidth(int width);
    void SetDelayTime(UINT delay) { delay_ = delay; }
    // Mouse messages of the dialog pass through here (usually from PreTranslateMessage).
    void RelayEvent(MSG* msg);
    void Pop();

    // The text on show, empty when none is.
    const std::u16string& shownText() const { return shown_; }
    bool isShowing() const { return showing_; }

private:
    struct Tool {
        HWND hwnd;
        UINT_PTR id;
        CRect rect;  // empty: the whole window
        std::u16string text;
    };
    Tool* find(CWnd* wnd, UINT_PTR id);
    const Tool* find(CWnd* wnd, UINT_PTR id) const;
    const Tool* toolAt(HWND hwnd, POINT client) const;

    std::vector<Tool> tools_;
    bool active_ = true;
    bool showing_ = false;
    std::u16string shown_;
    int maxWidth_ = -1;
    UINT delay_ = 500;
};
