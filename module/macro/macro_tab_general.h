#pragma once
// The tab page of every general and bolt tab of a macro: the tab's designed layout and grid and,
// on a bolt tab whose layout has no bolt button of its own, three fixed controls below the grid
// for the tab's bolts: composition, diameter and the advanced bolt settings.
#include "core/dialogs/resizer.h"
#include "module/macro/macro_tab_page.h"

class CMacroTabGeneral : public CMacroTabPage {
public:
    static constexpr UINT IDD = 8137;
    enum : int {
        IDC_COMPOSITION_LABEL = 1109,
        IDC_COMPOSITION = 1091,
        IDC_DIAMETER_LABEL = 1110,
        IDC_DIAMETER = 1092,
        IDC_BOLT_ADVANCED = 1114,
    };

    CMacroTabGeneral();

    void fillPage() override;
    void applyPage() override;
    void sizeNeeded(int& width, int& height) const override;

    // The layout holds a designed bolt button, which stands in for the fixed bolt controls.
    bool hasBoltButton() const { return hasBoltButton_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnSize(UINT type, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void readPage(MacroTabData& tab) override;

private:
    // A bolt tab without a designed bolt button shows the fixed bolt controls.
    bool showsBoltControls() const;
    void fillBoltControls();
    void readBoltControls(MacroTabData& tab) const;
    // The diameters of the chosen composition, keeping the diameter shown when it is offered.
    void compositionChanged();

    bool hasBoltButton_ = false;
    CResizer resizer_;
    bool resizerSet_ = false;
};
