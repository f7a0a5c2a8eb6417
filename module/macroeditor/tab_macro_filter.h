#pragma once
// The macro settings' two filter pages: on page 1 the axis-angle and section-angle filters, on
// page 2 the path-distance and section-size filters. Each filter is a block: a check list of its
// entries (each entry's mark is its active flag), the shown entry's active check box and values.
// A block keeps the entry it shows and stores it back before it shows another one and when the
// page is destroyed.
#include <array>
#include <vector>

#include "core/dialogs/button_st.h"
#include "core/dialogs/check_combo_box.h"
#include "module/macroeditor/macro_settings_page.h"
#include "module/spreadsheet/vrk_spread.h"

// One filter block of a page, bound to its lists in the record.
class Vrk_FilterBlock {
public:
    static constexpr int kDecimals = 2;

    struct Controls {
        int list = 0, active = 0, group = 0;
        std::vector<int> edits;     // the values, in order
        std::vector<int> enabled;   // enabled exactly while the shown entry is active
        int modeFirst = 0, modeSecond = 0;  // the axis block's radio buttons
    };
    struct Lists {
        AcArray<bool>* active = nullptr;
        Vrk_StringArray* entries = nullptr;
        std::vector<AcArray<double>*> values;
        AcArray<int>* mode = nullptr;
        Vrk_Array<AcArray<double>>* ranges = nullptr;
    };

    Vrk_FilterBlock(Controls controls) : c_(std::move(controls)) {}

    // The entries that every list of the block holds: only those are shown and stored.
    int count() const;
    int shown() const { return shown_; }
    CCheckComboBox& list() { return list_; }

    void open(CDialog& page, const Lists& lists, Vrk_Spread* ranges);
    // The list told of a selection or a tick.
    void listChanged();
    void activePressed();
    // The shown entry back into the record; nothing without one.
    void store();
    // The block's range rows (section block): a row below the active one, the active one removed.
    void addRange();
    void removeRange();

private:
    void show(int index);
    void enableValues(bool on);
    void showRanges(const AcArray<double>& ranges);
    AcArray<double> readRanges() const;

    Controls c_;
    Lists l_;
    CDialog* page_ = nullptr;
    Vrk_Spread* grid_ = nullptr;
    CCheckComboBox list_;
    int shown_ = -1;
};

// Page 1: the axis-angle and section-angle filters, with the section block's ranges grid.
class CTabMacroFilter : public CMacroSettingsPage {
public:
    static constexpr UINT IDD = 8142;
    enum : int {
        IDC_RANGES = 1001,
        IDC_AXIS_GROUP = 1140,
        IDC_SECTION_GROUP = 1141,
        IDC_AXIS_MODE0 = 1144,
        IDC_AXIS_MODE1 = 1145,
        IDC_AXIS_ACTIVE = 1146,
        IDC_AXIS_LABEL1 = 1147,
        IDC_AXIS_LABEL2 = 1148,
        IDC_AXIS_VALUE1 = 1149,
        IDC_AXIS_VALUE2 = 1150,
        IDC_AXIS_LIST = 1151,
        IDC_SECTION_LIST = 1152,
        IDC_SECTION_ACTIVE = 1153,
        IDC_DELETE_RANGE = 1154,
        IDC_ADD_RANGE = 1155,
        IDC_PICTURE_MODE1 = 1157,
        IDC_PICTURE_MODE0 = 1158,
        IDC_SECTION_PICTURE = 1159,
        IDC_FILTERS_ON = 1351,
    };
    CTabMacroFilter();

    Vrk_FilterBlock& axis() { return axis_; }
    Vrk_FilterBlock& section() { return section_; }
    Vrk_Spread& rangesGrid() { return ranges_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    Vrk_FilterBlock axis_, section_;
    Vrk_Spread ranges_;
    std::array<CButtonST, 5> buttons_;
};

// Page 2: the path-distance and section-size filters.
class CTabMacroFilter2 : public CMacroSettingsPage {
public:
    static constexpr UINT IDD = 213;
    enum : int {
        IDC_PATH_GROUP = 1159,
        IDC_PATH_ACTIVE = 1160,
        IDC_PATH_LABEL1 = 1161,
        IDC_PATH_VALUE1 = 1162,
        IDC_PATH_LABEL2 = 1163,
        IDC_PATH_VALUE2 = 1164,
        IDC_PATH_PICTURE = 1165,
        IDC_SIZE_GROUP = 1166,
        IDC_SIZE_ACTIVE = 1167,
        IDC_SIZE_LABEL1 = 1168,
        IDC_SIZE_VALUE1 = 1169,
        IDC_SIZE_LABEL2 = 1170,
        IDC_SIZE_VALUE2 = 1171,
        IDC_SIZE_PICTURE = 1172,
        IDC_SIZE_LIST = 1173,
        IDC_PATH_LIST = 1174,
        IDC_SIZE_LABEL3 = 1175,
        IDC_SIZE_VALUE3 = 1176,
        IDC_SIZE_LABEL4 = 1177,
        IDC_SIZE_VALUE4 = 1178,
        IDC_DISTANCE_FILTERS_ON = 1179,
    };
    CTabMacroFilter2();

    Vrk_FilterBlock& path() { return path_; }
    Vrk_FilterBlock& size() { return size_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    Vrk_FilterBlock path_, size_;
    std::array<CButtonST, 2> pictures_;
};

// A picture of the installation's "icons\\" folder on a disabled button.
void setFilterPicture(CButtonST& button, int id, CWnd* page, const char16_t* file);
