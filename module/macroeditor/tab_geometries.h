#pragma once
// The macro editor's second page: the current module's geometries in a grid, each with its
// flexibility (a list cell) and, where it has one, its option (a check box cell). The geometry of
// the selected row is highlighted in the drawing.
#include "module/frame/anchor_layout.h"
#include "module/macroeditor/macro_editor_page.h"
#include "module/spreadsheet/vrk_spread.h"

class CTabGeometries : public CMacroEditorPage {
public:
    static constexpr UINT IDD = 8135;
    static constexpr int IDC_GRID = 1196;

    CTabGeometries() : CMacroEditorPage(IDD) {}

    void reload();
    // The core refreshes the flexibility data, the grid reloads and the row is highlighted again.
    void showPage() override;
    void leavePage() override { endHighlighting(); }
    void endHighlighting();

    int highlightedRow() const { return highlighted_; }
    Vrk_Spread& grid() { return grid_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

private:
    void highlight(int row);
    void flexibilityChanged(int gridRow);
    void optionToggled();

    Vrk_Spread grid_;
    bool gridReady_ = false;
    bool loaded_ = false;
    int highlighted_ = -1;
    vrk::ui::HvAnchorLayout layout_;
};
