#pragma once
// A table of texts edited in a grid: one grid column per column name, optional row names in the
// header column, and (unless switched off) buttons that add and remove rows. The dialog edits its
// own copy of the rows; `startGridDialog` hands them back on OK. The dialog can be resized; its
// size is kept under its size key between openings.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/frame/anchor_layout.h"
#include "module/frame/export.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/cad/host_dialogs.h"

class CDlgStringArray : public CAcUiDialog {
public:
    static constexpr UINT IDD = 208;
    enum : int {
        IDC_ADD = 1088,
        IDC_REMOVE = 1089,
        IDC_GRID = 1196,
    };
    static constexpr const char16_t* kDefaultSizeKey = u"DLG_SS_STRINGARRAY";

    explicit CDlgStringArray(CWnd* parent = nullptr) : CAcUiDialog(IDD, parent) {}

    Vrk_String sizeKey;
    Vrk_String caption;
    // Every row is expected to hold one cell per column name.
    Vrk_Array<Vrk_StringArray> rows;
    Vrk_StringArray columnNames;
    Vrk_StringArray rowNames;
    Vrk_Spread grid;
    vrk::ui::HvAnchorLayout layout;
    bool rowButtons = true;
    int minWidth = 50;
    int minHeight = 50;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnDestroy() override;

private:
    void setUpGrid();
    void readRows();

    bool laidOut_ = false;  // the layout is recorded; size changes before that place nothing
};

// Lets the person edit `rows` under the headers `columns` (and the row names `second`, when
// given). False at once without columns. Rows whose cell count is not the column count are not
// shown; on OK `rows` becomes what the grid holds (so such rows are gone) and the answer is true.
// Cancel leaves `rows` as it was. `flag` shows the add and remove buttons; the size is kept
// under `sizeKey` ("DLG_SS_STRINGARRAY" when empty); `text` is the caption.
VRK_UI_EXPORT bool startGridDialog(const Vrk_StringArray& columns, const Vrk_StringArray& second,
                                   Vrk_Array<Vrk_StringArray>& rows, bool flag, Vrk_String sizeKey,
                                   Vrk_String text);
