#pragma once
// "SysListView32": items with a text, a picture, data and a state, shown as large icons with
// captions (LVS_ICON) or as rows with columns (LVS_REPORT; LVS_LIST and LVS_SMALLICON are rows
// without a header). Every change of an item's state, by a person or by code, tells the parent
// LVN_ITEMCHANGING (TRUE keeps the old state) and LVN_ITEMCHANGED, as the platform does; a
// person's clicks tell NM_CLICK and NM_DBLCLK with the item under the mouse.
#include <string>
#include <vector>

#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/list_rows.h"
#include "platform/win/controls/person.h"
#include "platform/win/wnd.h"

class CImageList;

struct LVITEM {
    UINT mask = 0;  // LVIF_TEXT, LVIF_IMAGE, LVIF_PARAM, LVIF_STATE
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    std::u16string pszText;
    int iImage = -1;
    LPARAM lParam = 0;
};

constexpr UINT LVCF_FMT = 0x1, LVCF_WIDTH = 0x2, LVCF_TEXT = 0x4, LVCF_SUBITEM = 0x8;
struct LVCOLUMN {
    UINT mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    std::u16string pszText;
    int iSubItem = 0;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
};

// NM_CLICK, NM_DBLCLK, NM_RCLICK: the list view's fields and the modifier keys held.
struct NMITEMACTIVATE : NMLISTVIEW {
    UINT uKeyFlags = 0;  // LVKF_CONTROL 1, LVKF_SHIFT 4
};

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

constexpr UINT LVHT_NOWHERE = 0x1, LVHT_ONITEMICON = 0x2, LVHT_ONITEMLABEL = 0x4, LVHT_ONITEM = 0x6;
struct LVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};

constexpr UINT LVFI_PARAM = 0x1, LVFI_STRING = 0x2, LVFI_PARTIAL = 0x8;
struct LVFINDINFO {
    UINT flags = 0;
    std::u16string psz;
    LPARAM lParam = 0;
};

constexpr DWORD LVS_EX_GRIDLINES = 0x1, LVS_EX_FULLROWSELECT = 0x20;

class CListCtrl : public CWnd, public vrk::win::PersonActions {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const { return int(items_.size()); }
    // The index of the new item, or -1.
    int InsertItem(int index, std::u16string_view text, int image = -1);
    int InsertItem(const LVITEM& item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL SetItemText(int index, int subItem, std::u16string_view text);
    std::u16string GetItemText(int index, int subItem) const;
    BOOL SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
    BOOL SetItem(const LVITEM& item);
    BOOL GetItem(LVITEM* item) const;
    // Index -1 sets every item.
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    int GetNextItem(int start, UINT flags) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const { return mark_; }
    int SetSelectionMark(int index);
    int FindItem(const LVFINDINFO* find, int start = -1) const;

    CImageList* SetImageList(CImageList* images, int which);
    CImageList* GetImageList(int which) const;
    int InsertColumn(int index, std::u16string_view heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int InsertColumn(int index, const LVCOLUMN& column);
    BOOL DeleteColumn(int index);
    int GetColumnWidth(int index) const;
    BOOL SetColumnWidth(int index, int width);
    int GetColumnCount() const { return int(columns_.size()); }
    DWORD GetExtendedStyle() const { return exStyle_; }
    DWORD SetExtendedStyle(DWORD style);
    CSize SetIconSpacing(int cx, int cy);

    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    int HitTest(LVHITTESTINFO* info) const;
    BOOL EnsureVisible(int index, BOOL partialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL Arrange(UINT) { Invalidate(); return TRUE; }

    UINT view() const { return GetStyle() & LVS_TYPEMASK; }

    bool personChoose(std::u16string_view text) override;
    bool personChooseIndex(int index, bool doubleClick = false) override;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    UINT OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

private:
    struct Item {
        std::vector<std::u16string> texts;  // [0] the label, then the sub-items
        int image = -1;
        LPARAM param = 0;
        UINT state = 0;
    };
    struct Column {
        std::u16string heading;
        int format = LVCFMT_LEFT;
        int width = 60;
    };

    bool iconView() const { return view() == LVS_ICON; }
    bool hasHeader() const { return view() == LVS_REPORT && !(GetStyle() & LVS_NOCOLUMNHEADER); }
    int headerHeight() const;
    CSize cellSize() const;  // icon view
    int columnsPerRow() const;
    int rowCount() const;    // rows of the scrolling area
    int rowOf(int index) const { return iconView() ? index / columnsPerRow() : index; }
    void layout();
    CRect bounds(int index) const;
    CRect iconRect(int index) const;
    CRect labelRect(int index) const;
    // Changes the state bits in `mask`, asking and telling the parent; false when it refused.
    bool changeState(int index, UINT state, UINT mask);
    // A person picks `index` with the keys in `flags` (MK_SHIFT, MK_CONTROL); -1 clears.
    void personSelect(int index, UINT flags);
    void notifyActivate(UINT code, int index, CPoint point);
    COLORREF selectionBack() const;
    COLORREF selectionText() const;
    void paintIcons(CDC& dc);
    void paintRows(CDC& dc);

    std::vector<Item> items_;
    std::vector<Column> columns_;
    CImageList* normal_ = nullptr;
    CImageList* small_ = nullptr;
    DWORD exStyle_ = 0;
    CSize spacing_;  // 0: from the picture size
    int mark_ = -1;  // the anchor of Shift selections
    int pressed_ = -2;
    bool focused_ = false;
    vrk::win::ListRows rows_;
};
