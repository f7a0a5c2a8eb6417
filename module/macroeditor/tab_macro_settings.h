#pragma once
// The macro settings' last three pages: the property sets (each a list of property names and a
// designed layout), the macro's variables with three macro-wide choices, and its groups with
// their texts and numbering.
#include <array>

#include "core/dialogs/button_st.h"
#include "module/macroeditor/macro_settings_page.h"
#include "module/spreadsheet/vrk_spread.h"

class CTabMacroFilterProps : public CMacroSettingsPage {
public:
    static constexpr UINT IDD = 8718;
    enum : int {
        IDC_NAMES = 1001,
        IDC_INSERT = 1088,
        IDC_DELETE = 1089,
        IDC_EXPLANATION = 1175,
        IDC_SET_LABEL = 1280,
        IDC_NAMES_GROUP = 1281,
        IDC_SETS = 1282,
        IDC_LAYOUT_LABEL = 1318,
        IDC_LAYOUT = 1322,
    };
    CTabMacroFilterProps() : CMacroSettingsPage(IDD) {}

    // The page's own copies of the three lists, set by the dialog before the page is created.
    Vrk_StringArray propertySets;
    Vrk_Array<Vrk_StringArray> propertyNames;
    Vrk_StringArray propertyLayouts;

    int shownSet() const { return shown_; }
    Vrk_Spread& namesGrid() { return names_; }
    // The shown set back into the page's lists.
    void storeShown();
    // OK of the dialog: the shown set stored, the three lists into the record.
    void storeIntoRecord();

    // Whether a layout name stays inside the layout folder (no drive, no leading separator, no
    // ".." above its start).
    static bool staysInLayoutFolder(const Vrk_String& name);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Property set `index` with its names and layout; only for a record whose lists agree.
    bool showable(int index) const;
    void show(int index);
    void layoutTyped();

    Vrk_Spread names_;
    std::array<CButtonST, 2> buttons_;
    int shown_ = -1;
    // The layout field's last text that stays inside the folder.
    Vrk_String lastLayout_;
    bool restoring_ = false;
};

class CTabMacroVariables : public CMacroSettingsPage {
public:
    static constexpr UINT IDD = 214;
    enum : int {
        IDC_VARIABLES = 1001,
        IDC_INSERT = 1088,
        IDC_DELETE = 1089,
        IDC_EXPLANATION = 1175,
        IDC_CHOICE1_LABEL = 1363,
        IDC_CHOICE1 = 1364,
        IDC_CHOICE2_LABEL = 1365,
        IDC_CHOICE2 = 1366,
        IDC_NUMBER_LABEL = 1367,
        IDC_NUMBER = 1368,
    };
    static constexpr int kDecimals = 2;
    CTabMacroVariables() : CMacroSettingsPage(IDD) {}

    Vrk_Spread& variablesGrid() { return grid_; }
    void store();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

private:
    Vrk_Spread grid_;
    std::array<CButtonST, 2> buttons_;
};

class CTabMacroGroups : public CMacroSettingsPage {
public:
    static constexpr UINT IDD = 215;
    enum : int {
        IDC_TEXT2 = 1018,
        IDC_GRID_LABEL = 1175,
        IDC_TEXT1_LABEL = 1180,
        IDC_TEXT2_LABEL = 1181,
        IDC_TEXT1 = 1182,
        IDC_GROUPS = 1196,
    };
    CTabMacroGroups() : CMacroSettingsPage(IDD) {}

    Vrk_Spread& groupsGrid() { return grid_; }
    void store();

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;

private:
    Vrk_Spread grid_;
};
