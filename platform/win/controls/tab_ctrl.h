#pragma once
// "SysTabControl32": a row of tabs over a display area in which the owner shows its pages. A
// person's click on another tab (or Left/Right) asks the parent first (TCN_SELCHANGING; TRUE
// keeps the tab) and then tells it (TCN_SELCHANGE); SetCurSel tells nothing.
#include <string>
#include <vector>

#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/person.h"
#include "platform/win/wnd.h"

class CImageList;

struct TCITEM {
    UINT mask = 0;  // TCIF_TEXT, TCIF_IMAGE, TCIF_PARAM
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    std::u16string pszText;
    int iImage = -1;
    LPARAM lParam = 0;
};

struct TCHITTESTINFO {
    POINT pt;
    UINT flags = 0;
};
constexpr UINT TCHT_NOWHERE = 0x1, TCHT_ONITEMICON = 0x2, TCHT_ONITEMLABEL = 0x4, TCHT_ONITEM = 0x6;

class CTabCtrl : public CWnd, public vrk::win::PersonActions {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const { return int(items_.size()); }
    // The index of the new tab, or -1.
    int InsertItem(int index, std::u16string_view text);
    int InsertItem(int index, std::u16string_view text, int image);
    int InsertItem(int index, const TCITEM& item);
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, const TCITEM& item);
    std::u16string GetItemText(int index) const;
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetCurSel() const { return curSel_; }
    // The previous selection, or -1 (also for an invalid index, which changes nothing).
    int SetCurSel(int index);
    int GetCurFocus() const { return curSel_; }
    // The tab's rectangle in client coordinates (the selected tab is drawn a little larger).
    BOOL GetItemRect(int index, LPRECT rect) const;
    // larger FALSE: the display area of a window rectangle; TRUE: the window for a display area.
    void AdjustRect(BOOL larger, LPRECT rect) const;
    int HitTest(TCHITTESTINFO* info) const;
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const { return images_; }
    int GetRowCount() const { return 1; }

    bool personChoose(std::u16string_view text) override;
    bool personChooseIndex(int index, bool doubleClick = false) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }

private:
    struct Item {
        std::u16string text;
        int image = -1;
        LPARAM param = 0;
    };
    int rowHeight() const;
    int tabWidth(const Item& item) const;
    // A person moves to `index`: asks, then tells.
    void personSelect(int index);

    std::vector<Item> items_;
    int curSel_ = -1;
    bool focused_ = false;
    CImageList* images_ = nullptr;
};
