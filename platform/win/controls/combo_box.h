#pragma once
// "COMBOBOX": a simple combo (an edit above a list), a drop-down (an edit, identifier 1001, and
// a list that opens below it) or a drop-down list (a field that shows the selected item). A
// person's change of the selection tells the parent CBN_SELCHANGE; typing in the edit
// CBN_EDITUPDATE and CBN_EDITCHANGE; opening and closing CBN_DROPDOWN and CBN_CLOSEUP; focus
// CBN_SETFOCUS and CBN_KILLFOCUS. Code that selects or sets the text tells nothing.
//
// A drop-down's window is as tall as its field; the height it was given is the height of its
// opened list. While the list is open the window takes in the list, in front of its siblings.
#include <string>

#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/item_list.h"
#include "platform/win/controls/list_rows.h"
#include "platform/win/controls/person.h"
#include "platform/win/wnd.h"

class CEdit;

class CComboBox : public CWnd, public vrk::win::PersonActions {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const { return items_.count(); }
    int AddString(std::u16string_view text);
    int InsertString(int index, std::u16string_view text);
    int DeleteString(int index);  // the count left, or CB_ERR
    void ResetContent();
    int FindString(int startAfter, std::u16string_view prefix) const { return items_.findPrefix(startAfter, prefix); }
    int FindStringExact(int startAfter, std::u16string_view text) const { return items_.findExact(startAfter, text); }
    // Selects the first item starting with `prefix` after `startAfter`; its index or CB_ERR.
    int SelectString(int startAfter, std::u16string_view prefix);
    int GetCurSel() const { return curSel_; }
    // -1 clears the selection (and an editable box's text); CB_ERR for an invalid index.
    int SetCurSel(int index);
    int GetLBText(int index, std::u16string& text) const;
    std::u16string GetLBText(int index) const;
    int GetLBTextLen(int index) const;
    std::uintptr_t GetItemData(int index) const;
    int SetItemData(int index, std::uintptr_t data);

    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const { return dropped_; }
    void GetDroppedControlRect(LPRECT rect) const;  // screen coordinates
    int SetDroppedWidth(UINT width);
    int GetDroppedWidth() const;
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);
    BOOL LimitText(int max);
    // -1: the selection field; otherwise the list items.
    int GetItemHeight(int index) const;
    int SetItemHeight(int index, UINT height);

    UINT kind() const { return GetStyle() & 0x3; }
    bool editable() const { return kind() == CBS_SIMPLE || kind() == CBS_DROPDOWN; }
    // The inner edit (identifier 1001); null for a drop-down list.
    CEdit* edit() const;
    // Where the parts lie, in client coordinates.
    CRect buttonRect() const;
    CRect fieldRect() const;
    CRect listRect() const;  // the open (or simple) list; empty while closed

    bool personChoose(std::u16string_view text) override;
    bool personChooseIndex(int index, bool doubleClick = false) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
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

    // Hooks for combo boxes that draw their items or take clicks on them differently.
    virtual void drawListItem(CDC& dc, int index, const CRect& r, bool highlighted);
    virtual void drawFieldContent(CDC& dc, const CRect& r, bool highlighted);
    // A press on an item of the open list; true when taken (the list stays as it is).
    virtual bool listItemPressed(int index, CPoint point, UINT flags);
    // Where an item of the open (or simple) list lies, in client coordinates.
    CRect listItemRect(int index) const { return rows_.itemRect(index, GetCount()); }

    vrk::win::ItemList items_;

private:
    friend class ComboEdit;

    int fieldHeight() const;
    int listHeightWhenOpen() const;
    void layout();
    int itemInserted(int at);
    void placeEdit();
    void resizeSelf(int height);
    void openList();
    // `commit`: the highlighted item becomes the selection, as a person's choice.
    void closeList(bool commit);
    // A person chose `index`: selection, edit text, CBN_SELCHANGE when it changed.
    bool personSelect(int index);
    void setEditTextQuietly(const std::u16string& text, bool selectAll);
    void onEditChange();
    bool hasFocusWithin() const;
    // The edit's text, or the selected entry's of a drop-down list.
    std::u16string fieldText() const;
    // Keys of the edit and of the box itself: true when taken.
    bool handleKey(UINT key);
    bool alive(HWND self) const { return CWnd::FromHandle(self) == this; }

    int curSel_ = -1;
    int hot_ = -1;  // highlighted in the open list
    bool dropped_ = false;
    bool buttonDown_ = false;
    bool quiet_ = false;          // the box itself is changing the edit
    bool resizing_ = false;
    bool focused_ = false;
    int droppedHeight_ = 0;       // the window height given: field and list
    int droppedWidth_ = 0;
    int itemHeight_ = 0;          // 0: from the font
    int fieldHeight_ = 0;         // 0: from the font
    HWND editHwnd_ = HWND_NULL;
    HWND behind_ = HWND_NULL;     // the sibling above the box before the list opened
    vrk::win::ListRows rows_;
};
