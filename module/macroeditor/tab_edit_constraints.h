#pragma once
// The macro editor's first page: the current module's constraints in a grid, one row each, and
// below it the fields of the selected constraint (a text value, a variable name, a choice, two
// flags, up to five option buttons in at most two radio groups). A row goes to the core only when
// something in it changed; the core carries out updates, deletes, sorting, its context menu and
// the highlighting in the drawing.
#include <array>

#include "core/dialogs/button_st.h"
#include "module/frame/anchor_layout.h"
#include "module/macroeditor/macro_editor_page.h"
#include "module/spreadsheet/vrk_spread.h"

class CTabEditConstraints : public CMacroEditorPage {
public:
    static constexpr UINT IDD = 207;
    enum : int {
        IDC_NAME = 1000,
        IDC_GRID = 1001,
        IDC_CHOICE = 1005,
        IDC_CHOICE_LABEL = 1015,
        IDC_TEXT = 1030,
        IDC_OPTION2 = 1077,
        IDC_PROPERTIES = 1081,
        IDC_OPTION1 = 1083,
        IDC_OPTION3 = 1084,
        IDC_OPTION4 = 1085,
        IDC_OPTION5 = 1086,
        IDC_DELETE = 1087,
        IDC_TEXT_LABEL = 1122,
        IDC_NAME_LABEL = 1123,
        IDC_FLAG_A = 1283,
        IDC_FLAG_B = 1284,
        IDC_EDIT_CUT = 1334,
    };
    // The option buttons 1 to 5.
    static constexpr std::array<int, 5> kOptionIds = {IDC_OPTION1, IDC_OPTION2, IDC_OPTION3, IDC_OPTION4, IDC_OPTION5};
    // The context menu's first six identifiers, in entry order.
    static constexpr std::array<UINT, 6> kMenuIds = {32811, 32812, 32816, 32817, 32818, 32800};
    static constexpr int kOptionColorOffset = 30;

    CTabEditConstraints() : CMacroEditorPage(IDD) {}

    // ---- What the editor calls
    // The list again from the record; the row of the current constraint is selected.
    void reload();
    // The fields of the row being edited go to the record and, when changed, to the core.
    void storeRow();
    void endHighlighting();
    void showPage() override {
        storeRow();
        reload();
    }
    void leavePage() override { endHighlighting(); }

    int currentRow() const { return currentRow_; }
    int sortColumn() const { return sortColumn_; }
    int buttonsUsed() const { return buttonsUsed_; }
    int secondGroupStart() const { return secondGroupStart_; }
    Vrk_Spread& grid() { return grid_; }
    CButtonST& optionButton(int number) { return options_[std::size_t(number - 1)]; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    bool passEscape() override;

private:
    bool validRow(int row) const;
    bool hasProperty(int row, int property) const;
    void selectRow(int row);
    void rowActivated(int gridRow);
    // The warning for a variable name, or false when the name may be taken.
    bool nameRefused(const Vrk_String& name, bool warn);
    void checkName();
    void sortBy(int column);
    void contextMenu(int column, int gridRow);
    void deleteConstraint();
    void editCut();
    void optionPressed(int number);
    // The number (1 to 5) of the checked option of buttons first..last, 0 for none.
    int checkedOption(int first, int last) const;
    // The last button of the second radio group.
    int secondGroupEnd() const { return secondGroupEnd_; }

    Vrk_Spread grid_;
    bool gridReady_ = false;
    int currentRow_ = -1;
    int sortColumn_ = -1;
    int buttonsUsed_ = 0;
    int secondGroupStart_ = -1;
    int firstGroupEnd_ = 0;   // last button of the first radio group; 0 without groups
    int secondGroupEnd_ = 0;  // last button of the second; 0 when it is not closed
    AcArray<int> menuActions_;
    bool escapePassed_ = false;
    // The name that was last refused with a warning, so that it is not asked about twice.
    Vrk_String warnedName_;
    std::array<CButtonST, 5> options_;
    CButtonST deleteButton_;
    vrk::ui::HvAnchorLayout layout_;
};
