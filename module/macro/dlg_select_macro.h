#pragma once
// The macro selection dialog: the macro drawings as a picture list, narrowed by a grid of their
// modules and properties whose ticks the core's filter applies. OK or a double click takes the
// selected drawing; a second button ends the dialog the caller's other way.
#include "core/dialogs/button_st.h"
#include "core/dialogs/image_list_ctrl.h"
#include "core/macro/macro_props_filter.h"
#include "module/frame/export.h"
#include "module/frame/resizable_dialog.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/cad/ac_array.h"

class CDlgSelectMacro : public vrk::ui::ResizableDialog {
public:
    static constexpr UINT IDD = 8717;
    static constexpr const char16_t* kSizeKey = u"DLG_SELECT_MACRO";
    enum : int {
        IDC_FILTER_GROUP = 1175,
        IDC_GRID = 1196,
        IDC_ALT_EXIT = 1352,
        IDC_NOTE = 1353,
        IDC_TOGGLE_FILTER = 1409,
        IDC_MACROS = 9091,
        IDC_FILTER_ON = 9093,
    };
    static constexpr UINT kFilterShownIcon = 241, kFilterHiddenIcon = 240;
    // Cells of columns beyond a module's properties.
    static constexpr COLORREF kUnusedCellColor = 14474460;

    CDlgSelectMacro() : ResizableDialog(IDD, kSizeKey) {}
    ~CDlgSelectMacro() override;

    Vrk_String title;
    Vrk_MacroPropsFilter filter;
    bool altExit = false;
    bool showNote = false;
    Vrk_String selectedPath;
    bool filterVisible = true;
    int filterHeight = 140;
    bool gridReady = false;
    int minWidth = 0, minHeight = 0;
    Vrk_Spread grid;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    void OnDestroy() override;

private:
    void makePreviews();
    void fillMacroList();
    void fillFilterGrid();
    void tickChanged();
    void showFilter(bool visible, bool atStart);
    // Moves the control's top edge by `dy` (and its bottom too unless `stretch`).
    void shiftControl(int id, int dy, bool stretch);

    CImageListCtrl macros_;
    CButtonST toggle_;
    // The filter's rows as the grid shows them.
    Vrk_Array<Vrk_StringArray> rows_;
};

// Lets the person pick one of the macro drawings `names` (each enabled by its flag) in a list of
// thumbnails `width` by `height`, under `title`. `altExit` says in whether the second way out is
// offered and out whether it was taken; `showNote` shows the note on the filter. On OK the chosen
// drawing goes into `selectedPath` (not for the second way out) and the answer is true.
VRK_UI_EXPORT bool StartDlgSelectMacro(const Vrk_String& title, const Vrk_StringArray& names,
                                       const AcArray<bool>& enabled, const int& width, const int& height,
                                       Vrk_String& selectedPath, bool& altExit, bool showNote);
// Every name enabled.
VRK_UI_EXPORT bool StartDlgSelectMacro(const Vrk_String& title, const Vrk_StringArray& names, const int& width,
                                       const int& height, Vrk_String& selectedPath, bool& altExit, bool showNote);
