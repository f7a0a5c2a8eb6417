#pragma once
// The macro editor's fourth page: picture buttons, each starting a macro command in the drawing
// through the editor (constraints of each kind, a module, a bolt pattern, a coordinate system).
#include <array>

#include "core/dialogs/button_st.h"
#include "module/frame/anchor_layout.h"
#include "module/macroeditor/macro_editor_page.h"

class CTabMacroCommands : public CMacroEditorPage {
public:
    static constexpr UINT IDD = 216;
    // Button n starts macro command n - kFirstButton.
    static constexpr int kFirstButton = 1024, kButtonCount = 14;
    static constexpr COLORREF kTransparent = 0xC0C0C0;

    CTabMacroCommands() : CMacroEditorPage(IDD) {}

    CButtonST& button(int command) { return buttons_[std::size_t(command)]; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    std::array<CButtonST, kButtonCount> buttons_;
    vrk::ui::HvAnchorLayout layout_;
};
