/*
 * Lays out a grid of picture buttons and turns a click into a command number for the editor. One
 * table drives it all: the position in kCommands gives the button's place, its control ID and the
 * command it starts, so reordering the table changes what the buttons do. The table is read when
 * the template is built, when the page is initialised and at every click on a button.
 */
#include "module/macroeditor/tab_macro_commands.h"

#include "core/settings/settings.h"
#include "core/texts/texts.h"
#include "module/macroeditor/dlg_edit_macro.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using C = CTabMacroCommands;

// Per command: its picture under the installation's "icons\\" and its caption (dialog text);
// a command without a picture has no button a person can see.
constexpr struct {
    // May be null only where visible is false, since the page joins it to a path for the visible
    // commands.
    const char16_t* picture;
    int caption;
    // A hidden command keeps its slot, and with it the numbers of the commands after it. Entries 3
    // and 10 are hidden, which leaves gaps in the layout.
    bool visible;
} kCommands[C::kButtonCount] = {
    {u"Parallel.bmp", 903, true},    {u"Perpendicular.bmp", 904, true}, {u"Coincident.bmp", 905, true},
    {u"Symmetric.bmp", 906, false},  {u"Tangent.bmp", 907, true},       {u"Concentric.bmp", 908, true},
    {u"EqualRadius.bmp", 909, true}, {u"Distance.bmp", 910, true},      {u"Angle.bmp", 911, true},
    {u"Radius.bmp", 912, true},      {nullptr, 0, false},               {u"AddModule.bmp", 913, true},
    {u"BoltPattern.bmp", 914, true}, {u"CoordSys.bmp", 915, true},
};

constexpr int kColumns = 4, kButtonWidth = 45, kButtonHeight = 40, kGap = 1, kLeft = 1, kTop = 1;

DialogTemplate commandsTemplate() {
    DialogTemplate t;
    t.id = C::IDD;
    t.cx = 185;
    t.cy = 162;
    t.style = WS_CHILD | DS_CONTROL;
    for (int i = 0; i < C::kButtonCount; ++i) {
        // Buttons fill rows of four. Button 5 is in column 1 of row 1, so x = 1 + 1 * 46 = 47 and
        // y = 1 + 1 * 40 = 41. The gap applies between columns only.
        const int x = kLeft + (i % kColumns) * (kButtonWidth + kGap);
        const int y = kTop + (i / kColumns) * kButtonHeight;
        t.items.push_back(rc::pushButton(u"", C::kFirstButton + i, x, y, kButtonWidth, kButtonHeight,
                                         kCommands[i].visible ? 0 : WS_DISABLED));
    }
    return t;
}
// Built during static initialisation, which is fine because kCommands is a compile-time constant
// and depends on no other object's construction.
const vrk::ui::ModuleDialogTemplate registered(commandsTemplate());

}  // namespace

BOOL CTabMacroCommands::OnInitDialog() {
    CMacroEditorPage::OnInitDialog();
    for (int i = 0; i < kButtonCount; ++i) {
        CButtonST& b = buttons_[std::size_t(i)];
        // Hidden buttons are attached too, so button() gives a live control for each command
        // number.
        b.SubclassDlgItem(kFirstButton + i, this);
        // Leaves the loop step before the picture path is built, which a null picture would not
        // survive.
        if (!kCommands[i].visible) {
            b.ShowWindow(SW_HIDE);
            b.EnableWindow(FALSE);
            continue;
        }
        b.SetBitmapFile(gSettings.vrkDir() + u"icons\\" + kCommands[i].picture, kTransparent);
        b.SetPictureAbove();
        b.SetWindowText(dialString(kCommands[i].caption));
    }
    layout_.setUp(GetSafeHwnd());
    for (int i = 0; i < kButtonCount; ++i) layout_.setCodes(kFirstButton + i, 1, 1);
    return TRUE;
}

void CTabMacroCommands::OnSize(UINT type, int cx, int cy) {
    CMacroEditorPage::OnSize(type, cx, cy);
    layout_.place();
}

BOOL CTabMacroCommands::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id >= kFirstButton && id < kFirstButton + kButtonCount) {
        const int command = id - kFirstButton;
        // A click for a hidden command is swallowed without starting anything. ID 1031 is command
        // 7 and reaches the editor as 7.
        if (kCommands[command].visible && editor()) editor()->runMacroCommand(command);
        return TRUE;
    }
    return CMacroEditorPage::OnCommand(wParam, lParam);
}
