#pragma once
// The macro editor's third page: the current module's edit variables (name, value, type) in one
// grid, its dimension values in another (shown only) and its equations, one a line. Stored, the
// page's lists replace the record's and the core applies them to the module.
#include "core/dialogs/button_st.h"
#include "module/frame/anchor_layout.h"
#include "module/macroeditor/macro_editor_page.h"
#include "module/spreadsheet/vrk_spread.h"

class CTabEditVars : public CMacroEditorPage {
public:
    static constexpr UINT IDD = 8099;
    enum : int {
        IDC_VARIABLES = 1127,
        IDC_DIMENSIONS = 1128,
        IDC_EQUATIONS = 1129,
        IDC_VARIABLES_FRAME = 1130,
        IDC_ADD = 1131,
        IDC_DELETE = 1132,
        IDC_DIMENSIONS_FRAME = 1133,
        IDC_EQUATIONS_FRAME = 1134,
    };
    static constexpr int kValueDecimals = 2;

    CTabEditVars() : CMacroEditorPage(IDD) {}

    void load();
    void store();
    void showPage() override {
        store();
        load();
    }

    Vrk_Spread& variablesGrid() { return variables_; }
    Vrk_Spread& dimensionsGrid() { return dimensions_; }

    // The equations as the field shows them, and back: one a line, each line ended by CR LF;
    // splitting takes CR LF, LF or CR alone as a line's end and drops empty lines.
    static Vrk_String joinEquations(const Vrk_StringArray& equations);
    static Vrk_StringArray splitEquations(const Vrk_String& text);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void setTypeCell(int row);

    Vrk_Spread variables_;
    Vrk_Spread dimensions_;
    bool ready_ = false;
    CButtonST addButton_;
    CButtonST deleteButton_;
    vrk::ui::HvAnchorLayout layout_;
};
