#pragma once
// The macro cuts dialog: one cut of a macro (its kind, name, options and offset variables) and,
// for a new cut, the macro module that receives it. It edits its own copy of the record;
// StartDlgMacroCuts hands it back on OK.
#include <array>

#include "core/records/macro_cuts_dlg_data.h"
#include "module/frame/export.h"
#include "module/frame/resizable_dialog.h"
#include "module/spreadsheet/vrk_spread.h"

class CBitmapPickerCombo;

class CDlgMacroCuts : public vrk::ui::ResizableDialog {
public:
    static constexpr UINT IDD = 223;
    static constexpr const char16_t* kSizeKey = u"DLG_MACRO_CUTS";
    enum : int {
        IDC_CUT_NAME = 1000,
        IDC_TEXT = 1001,
        IDC_SELECT_MACRO = 1079,
        IDC_NAME_LABEL = 1123,
        IDC_TEXT_LABEL = 1124,
        IDC_GRID = 1196,
        IDC_MODULE_LABEL = 1280,
        IDC_CHOICE_LABEL = 1281,
        IDC_MODULE = 1282,
        IDC_CHOICE = 1283,
        IDC_KIND = 1284,
        IDC_THIS_MACRO = 1285,
        IDC_OTHER_MACRO = 1286,
        IDC_RADIO1 = 1288,
        IDC_RADIO2 = 1289,
        IDC_RADIO3 = 1290,
        IDC_OPTION_F = 1323,
        IDC_OPTION_B = 1325,
        IDC_OPTION_C = 1326,
    };
    // The variables grid's columns.
    enum : int { kLabelCol = 1, kFlagCol = 2, kValueCol = 3 };

    CDlgMacroCuts();
    ~CDlgMacroCuts() override;

    DlgMacroCutsData data;
    // Set when the person left with Escape.
    bool escaped = false;
    Vrk_Spread grid;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;

private:
    void setUpGrid();
    void showRecord();
    void fillGrid();
    void showKindControls();
    void showTextField();
    void showExclusiveOptions();
    void refillModules();
    void selectOtherMacro();
    // The radio choice: 1 to 3 for 1288 to 1290, 0 when none is checked.
    int radioChoice() const;
    void checkRadio(int choice);
    int shownKind() const;
    bool checked(int id) const;
    void readRecord();
    bool refuse(const Vrk_String& text, int caption);

    std::unique_ptr<CBitmapPickerCombo> picker_;
    std::array<HBITMAP, kCutTypeCount> pictures_{};
    // The variable names as shown: the grid shows labels, which must never reach the record.
    Vrk_StringArray shownNames_;
};

// Lets the person edit the cut `cut`. `escaped` tells whether the dialog was left with Escape,
// however it ended. On OK the edited record is copied back and the answer is true.
VRK_UI_EXPORT bool StartDlgMacroCuts(DlgMacroCutsData& cut, bool& escaped);
