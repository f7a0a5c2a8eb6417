#pragma once
// The pattern dialog: one bolt pattern of a macro tab, its spacing in two directions (each with
// a kind, an optional count, a value, a flag and a list of distances) and four pattern-wide
// options. It works live: every change, down to each keystroke, writes the whole pattern into
// the tab through the page that opened it, and the drawing follows at once.
#include "core/macro/macro_data.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/cad/host_dialogs.h"

class CDlgMacroPattern : public CAcUiDialog {
public:
    static constexpr UINT IDD = 222;
    enum : int {
        IDC_COUNT1 = 1264,
        IDC_VALUE1_LABEL = 1265,
        IDC_VALUE1 = 1266,
        IDC_COUNT2 = 1267,
        IDC_VALUE2_LABEL = 1268,
        IDC_VALUE2 = 1269,
        IDC_OPTION1 = 1273,
        IDC_OPTION2 = 1274,
        IDC_OPTION3 = 1276,
        IDC_OPTION4 = 1277,
        IDC_KIND1_LABEL = 1278,
        IDC_KIND1 = 1279,
        IDC_KIND2_LABEL = 1280,
        IDC_KIND2 = 1281,
        IDC_COUNT_ON1 = 1356,
        IDC_DISTANCES1 = 1357,
        IDC_DISTANCES2 = 1358,
        IDC_FLAG1 = 1359,
        IDC_COUNT_ON2 = 1360,
        IDC_FLAG2 = 1361,
    };
    // The kind list's index that stands for -1 (the patterns differ).
    static constexpr int kMixedKind = 3;

    explicit CDlgMacroPattern(CWnd* parent = nullptr) : CAcUiDialog(IDD, parent) {}

    // The page that applies the changes, by its window: once it is gone nothing is applied.
    HWND ownerPage = HWND_NULL;
    int patternIndex = -1;
    MacroPatternProps data;
    Vrk_Spread distances1, distances2;

    bool isReady() const { return ready_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    struct DirectionControls {
        int kind, countOn, count, value, flag, grid;
    };
    static const DirectionControls kDirection1, kDirection2;

    void setUpGrid(Vrk_Spread& grid, int id);
    void showRecord();
    void showDirection(const DirectionControls& ids, const MacroPatternDirection& direction, Vrk_Spread& grid);
    void readDirection(const DirectionControls& ids, MacroPatternDirection& direction, const Vrk_Spread& grid) const;
    void enableDependentOptions();
    void apply();

    bool ready_ = false;
};
