#pragma once
// What the two kinds of macro tab page (general and profile) share: the owning macro dialog seen
// through a small interface, applying a change to the drawing, the designed-control actions, the
// Tab cycle over the page's three keyboard groups, Escape/Enter/F12, the focus memory, and the
// size a page needs.
#include <vector>

#include "core/macro/macro_data.h"
#include "module/designer/dlg_designer_data.h"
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
};

// A macro tab page: a child dialog of the macro dialog's tab control.
class CMacroTabPage : public CDialog {
public:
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

    Vrk_DlgDesignerData layout;
    Vrk_Spread grid;

protected:
    Vrk_MacroPageOwner* owner_ = nullptr;
    int tabIndex_ = -1;
    bool ready_ = false;
    // Keyboard group 3: the page's fixed controls, in order.
    std::vector<int> fixedControls_;
};
