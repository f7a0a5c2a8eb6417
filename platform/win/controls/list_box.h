#pragma once
// "LISTBOX": a list of texts with item data, sorted or in insertion order, with single,
// multiple (LBS_MULTIPLESEL: a click toggles) or extended (LBS_EXTENDEDSEL: Shift and Ctrl)
// selection. With LBS_NOTIFY a person's selection change tells the parent LBN_SELCHANGE and a
// double click LBN_DBLCLK; selection set by code tells nothing.
#include <string>
#include <vector>

#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/item_list.h"
#include "platform/win/controls/list_rows.h"
#include "platform/win/controls/person.h"
#include "platform/win/wnd.h"

class CListBox : public CWnd, public vrk::win::PersonActions {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const { return items_.count(); }
    int AddString(std::u16string_view text);
    int InsertString(int index, std::u16string_view text);
    // The count left, or LB_ERR.
    int DeleteString(int index);
    void ResetContent();
    int FindString(int startAfter, std::u16string_view prefix) const { return items_.findPrefix(startAfter, prefix); }
    int FindStringExact(int startAfter, std::u16string_view text) const { return items_.findExact(startAfter, text); }
    // Selects the first item starting with `prefix` (single selection); its index or LB_ERR.
    int SelectString(int startAfter, std::u16string_view prefix);
    int GetText(int index, std::u16string& text) const;
    std::u16string GetText(int index) const;
    int GetTextLen(int index) const;
    std::uintptr_t GetItemData(int index) const;
    int SetItemData(int index, std::uintptr_t data);

    // Single selection; LB_ERR when nothing is selected. SetCurSel(-1) clears.
    int GetCurSel() const;
    int SetCurSel(int index);
    // Multiple and extended selection; index -1 is every item.
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maxItems, int* out) const;
    std::vector<int> GetSelectedItems() const;
    int GetCaretIndex() const { return caret_; }
    int SetCaretIndex(int index, BOOL scroll = TRUE);
    int GetTopIndex() const { return rows_.top; }
    int SetTopIndex(int index);
    int GetItemRect(int index, LPRECT rect) const;
    int GetItemHeight(int index = 0) const;
    int SetItemHeight(int index, UINT height);
    // The nearest item; `outside` when the point lies beyond the items.
    UINT ItemFromPoint(CPoint point, BOOL& outside) const;

    bool multipleSelection() const { return (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

    bool personChoose(std::u16string_view text) override;
    bool personChooseIndex(int index, bool doubleClick = false) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnCaptureChanged(CWnd* wnd) override;
    UINT OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    // Hooks for lists that draw or take clicks differently (check lists).
    virtual void drawItem(CDC& dc, int index, const CRect& r);
    // A press on an item, before it is selected; true when the press was taken for something else.
    virtual bool itemPressed(int index, CPoint point, UINT flags);
    // Space on the caret item in a single-selection list.
    virtual bool spacePressed(int index);
    virtual int minimumItemHeight() const;

    vrk::win::ItemList items_;
    vrk::win::ListRows rows_;

private:
    void layout();
    int itemInserted(int at);
    // A person moved the selection to `index` (with the keys held as `flags`).
    void personSelect(int index, UINT flags, bool fromKeyboard);
    void selectRange(int from, int to, bool clearOthers);
    void notifySelChange();
    std::vector<bool> selectionSnapshot() const;

    int curSel_ = -1;  // single selection
    int caret_ = -1;
    int anchor_ = -1;
    bool focused_ = false;
    bool tracking_ = false;  // button held inside the list
    bool itemHeightSet_ = false;
};
