#pragma once
// A new size for a values table, modelled on one of its sizes: the section's picture, the
// template's dimensions in up to 11 fields, and a name composed from the dimensions the way the
// template's own system name is composed (or typed by hand). OK inserts the size at its sorted
// place; `newIndex` is then its place among the active sizes, -1 when nothing was inserted.
#include <vector>

#include "module/frame/anchor_layout.h"
#include "module/library/prof_values_table.h"
#include "platform/cad/host_dialogs.h"

class CDlgEditLibSimple : public CAcUiDialog {
public:
    static constexpr UINT IDD = 226;
    static constexpr int kDimensions = 11;
    enum : int {
        IDC_NAME = 1000,
        IDC_NAME_LABEL = 1123,
        IDC_PICTURE = 1294,
        IDC_FIRST_LABEL = 1299,  // label k at 1299 + 2(k-1), its field one above
        IDC_FIRST_VALUE = 1300,
        IDC_AUTOMATIC = 1358,
        IDC_TYPED = 1359,
        IDC_NAME_FRAME = 1360,
    };
    static int labelId(int k) { return IDC_FIRST_LABEL + 2 * (k - 1); }
    static int valueId(int k) { return IDC_FIRST_VALUE + 2 * (k - 1); }

    explicit CDlgEditLibSimple(CWnd* parent = nullptr) : CAcUiDialog(IDD, parent) {}

    Vrk_ProfValuesTable table;
    Vrk_String sysName;
    int templateRow = 0;
    int newIndex = -1;
    Vrk_StringArray namePrefixes;
    int langPrefix = -1;
    std::vector<int> namePattern;

    // The name the fields make now, without prefix.
    Vrk_String automaticName() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnDestroy() override;

private:
    int languages() const { return languages_; }
    int firstDimensionCell() const { return 2 + languages_; }
    void showPicture();
    void showTemplateRow();
    bool derivePattern(int row);
    void derivePattern();
    void showAutomaticName();
    // The place of a new size named `name` among the rows.
    int sortedPosition(const Vrk_String& name) const;
    bool refusedTube(const Vrk_StringArray& row) const;

    int languages_ = 0;
    int minWidth_ = 50, minHeight_ = 50;
    bool laidOut_ = false;
    vrk::ui::HvAnchorLayout layout_;
    HBITMAP picture_ = HBITMAP_NULL;
};
