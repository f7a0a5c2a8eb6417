#pragma once
// "BUTTON": push buttons, check boxes (two- and three-state, automatic, push-like), radio
// buttons in WS_GROUP groups, and group boxes. The kind is the style's low four bits and may
// change at any time (SetButtonStyle); a click or Space tells the parent BN_CLICKED.
#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/paint.h"
#include "platform/win/controls/person.h"
#include "platform/win/wnd.h"

class CButton : public CWnd, public vrk::win::PersonActions {
public:
    BOOL Create(std::u16string_view caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE; 0 for push buttons and group boxes.
    int GetCheck() const;
    // Sets the state without telling the parent (code, not a person).
    void SetCheck(int check);
    // The check state with BST_PUSHED while held down and BST_FOCUS while focused.
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    // Replaces the kind (and the other button style bits); the check state is kept.
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const { return picture_.icon; }
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return picture_.bitmap; }
    // BM_CLICK: what a person's click does, state change and notification included.
    void Click();

    // Person actions: choosing a button is clicking it; ticking clicks until the state shows.
    bool personChoose(std::u16string_view text) override;
    bool personChooseIndex(int index, bool doubleClick = false) override;
    bool personTick(int state, int index = -1) override;

    UINT kind() const { return GetStyle() & BS_TYPEMASK; }
    bool isCheckKind() const;
    bool isRadioKind() const;
    bool isPushKind() const;  // drawn and held as a push button (push-like boxes included)

protected:
    // BS_OWNERDRAW: the owner draws (WM_DRAWITEM to the parent); a class that draws itself
    // overrides this. A parent that draws nothing leaves the plain push-button look.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint(CDC* dc) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnCaptureChanged(CWnd* wnd) override;
    UINT OnGetDlgCode() override;

private:
    // The new state after a click, and the group's other radio buttons cleared.
    void toggleByClick();
    void notify(WORD code);
    void setPushed(bool pushed);
    void paintPush(CDC& dc, const CRect& r);
    void paintBox(CDC& dc, const CRect& r);
    void paintGroupBox(CDC& dc, const CRect& r);
    void paintContent(CDC& dc, CRect r, UINT align);
    // The next radio button of the group (arrow keys), or null.
    CButton* nextRadioInGroup(bool previous) const;

    int check_ = BST_UNCHECKED;
    bool pushed_ = false;       // held down by the mouse or Space
    bool mouseDown_ = false;
    bool spaceDown_ = false;
    bool focused_ = false;
    vrk::win::paint::Picture picture_;
};
