#pragma once
// What the two kinds of macro tab page (general and profile) share: the owning macro dialog seen
// through a small interface, applying a change to the drawing, the designed-control actions, the
// Tab cycle over the page's three keyboard groups, Escape/Enter/F12, the focus memory, and the
// size a page needs.
#include <functional>
#include <vector>

#include "core/macro/macro_data.h"
#include "module/designer/dlg_designer_data.h"
#include "module/macrodetail/prof_callback.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/dialog.h"

class Vrk_RestoreFocus;

// What a page needs of the macro dialog that owns it (CDlgMacro implements it; tests use a
// small stand-in).
class Vrk_MacroPageOwner {
public:
    virtual ~Vrk_MacroPageOwner() = default;
    virtual MacroData& macroRecord() = 0;
    // The dialog's slot in the table of open macro dialogs; -1 when modal.
    virtual int macroSlot() const = 0;
    // Every page shows the record again; `rememberFocus`: the shown page keeps its focus.
    virtual void refreshPages(bool rememberFocus) = 0;
    // The dialog's close (Close button, Escape on a page).
    virtual void closeMacroDialog() = 0;
    virtual Vrk_RestoreFocus& focusMemory() = 0;

    // A detail dialog (array, pattern, advanced bolt) runs its modal loop above a page. Until it
    // has returned the macro dialog must neither close nor rebuild its pages, and the pages leave
    // the focus in the detail dialog.
    bool detailDialogOpen() const { return detailDialogs_ > 0; }
    void detailDialogOpened() { ++detailDialogs_; }
    void detailDialogClosed() { --detailDialogs_; }

private:
    int detailDialogs_ = 0;
};

// A macro tab page: a child dialog of the macro dialog's tab control.
class CMacroTabPage : public CDialog {
public:
    // The placeholder that the grid replaces, and the grid's identifier.
    static constexpr int IDC_GRID = 1001;

    explicit CMacroTabPage(UINT templateId) : CDialog(templateId) {}

    // Set by the macro dialog before the page's window is created.
    void setOwner(Vrk_MacroPageOwner* owner) { owner_ = owner; }
    void setTabIndex(int index) { tabIndex_ = index; }
    int tabIndex() const { return tabIndex_; }

    // The page's tab in the owner's record; null when there is none (every action does nothing).
    MacroTabData* tabData() const;
    bool isReady() const { return ready_; }

    // Writes the record's values into the controls again (the macro dialog's refreshPages).
    virtual void fillPage() = 0;
    // Reads the page back and sends the differences to the drawing (the macro dialog's
    // applyAllPages); the grid's active cell goes to column 3, row 1 first.
    virtual void applyPage() = 0;
    // The client size the page needs, for the macro dialog's fitSize.
    virtual void sizeNeeded(int& width, int& height) const = 0;

    // Focus memory of the page's tab.
    void rememberFocus();
    void restoreFocus();
    // The first control of the first keyboard group that can take the focus.
    bool focusFirst();

    // Reads the page back into its tab and, when that changed anything, applies the differences
    // to the drawing and shows the core's answer on every page. Nothing while not ready.
    void applyTab();

    // The callback by which the advanced profile dialog reaches the page named by the data's
    // window (module/macrodetail/page_profiles.cpp). False when that page is gone.
    static bool profileCallback(HvMACallBackType type, const HvMACallBackData& data, MacroProfData& profile);

    Vrk_DlgDesignerData layout;
    Vrk_Spread grid;

protected:
    // The profile that the page's own controls edit, for the advanced dialog opened without a
    // group; pages without such controls have none.
    virtual bool readCurrentProfile(MacroProfData& /*profile*/) const { return false; }
    virtual bool writeCurrentProfile(const MacroProfData& /*profile*/) { return false; }
    // applyDifferences with the page not ready meanwhile, so that refilling applies nothing.
    void commitAgainst(const MacroTabData& before);
    // The macro dialog hides while the person picks in the drawing.
    void showMacroDialog(bool show);
    // Runs the advanced profile dialog on `group` (empty: the page's own profile), served by
    // this page.
    void runAdvancedDialog(const Vrk_String& group, bool groupLocked, int origin);

    // Keyboard groups of a page, in Tab order.
    enum KeyGroup : int { kDesignedGroup = 1, kGridGroup = 2, kFixedGroup = 3 };

    // The controls, grid rows and designed profile lists back into `tab` (applyTab's step 2);
    // pages with controls of their own read those too.
    virtual void readPage(MacroTabData& tab);
    // Sends what changed against `before` to the drawing, then shows the core's answer on every
    // page; nothing when nothing changed. True when anything was sent.
    bool applyDifferences(const MacroTabData& before);
    // Reads the page into `tab` and sends the differences, without showing them again (the
    // macro dialog's applyAllPages).
    void readAndSendPage();

    // The grid over the placeholder `placeholder`: a list of values under the picture, without
    // headers, four columns sharing the width, `rows` rows.
    void setUpGrid(int placeholder, int rows);
    // The grid's messages: an edit ended, or a list cell's choice, applies. True when handled.
    bool gridMessage(UINT message);

    // Height kept free below the grid for the page's fixed controls.
    int reserveBelowGrid(bool hasBoltButton) const;
    // The client size the page's picture and grid need.
    void neededSize(bool hasBoltButton, int& width, int& height) const;
    // Puts the grid below the picture, over the client width and down to the reserve.
    void placeGrid(bool hasBoltButton, int clientWidth, int clientHeight);

    // A click of a grid button cell: the array of the active row, or (`withPatterns`) its
    // pattern when no array has that row. False when the row has neither.
    bool gridButtonClicked(bool withPatterns);
    // The dialogs that edit one part of the tab.
    void openArrayDialog(DynArrayData& array);
    void openPatternDialog(MacroPatternProps& pattern);
    void openAdvancedBoltDialog();

public:
    // What a detail dialog applies through its page: `change` edits the page's tab, and the
    // differences go to the drawing as applyTab sends them, the page not ready meanwhile.
    // Nothing without a tab.
    void applyFromDetailDialog(const std::function<void(MacroTabData&)>& change);

protected:
    // Runs `run` (which shows a detail dialog modally) within the module's resources, with the
    // macro dialog taking no input and deferring its closes meanwhile. False when the page is
    // gone afterwards: the caller then touches nothing of it.
    bool runDetailDialog(const std::function<void()>& run);

    // The key goes to the window it is for before the page adds its own step.
    static void dispatchFirst(MSG* msg);
    // The fixed controls' part of the Tab cycle.
    Vrk_TabMsgHandle fixedControlsTab(bool backwards);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    void OnDestroy() override;
    // A page never ends: Enter and Escape mean something else here.
    void OnOK() override {}
    void OnCancel() override {}

    Vrk_MacroPageOwner* owner_ = nullptr;
    int tabIndex_ = -1;
    bool ready_ = false;
    // Keyboard group 3: the page's fixed controls, in order.
    std::vector<int> fixedControls_;

private:
    // Designed-control actions, by the control's type.
    void designedControlCommand(int id, int code);
    void promptCellValue(const Vrk_DesignerControl& control);
    void flexButtonClicked(int id);
    // A group's designed section button and advanced button.
    void chooseGroupSection(int id);
    void openGroupAdvanced(int id);
    void drawingChosen(const Vrk_DesignerControl& control);

    // The Tab key on the page; true when it is used up here.
    bool tabKey(bool backwards);
    bool focusGroup(int group, bool first);
    bool enterKey(MSG* msg);
};
