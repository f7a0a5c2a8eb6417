#pragma once
// What the tests of the detail dialogs share: the bolted beam splice of the samples open in a
// modeless macro dialog beside the drawing, the person's view of its pages, and grid clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing/drawing.h"
#include "core/macro/macro_json.h"
#include "module/frame/dialog_fixture.h"
#include "module/macro/dlg_macro.h"
#include "module/macro/macro_launchers.h"
#include "module/spreadsheet/vrk_spread.h"

namespace vrk::ui::testing {

class MacroDetailTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        gDrawing.clear();
        std::string error;
        ASSERT_TRUE(readMacroJsonFile(Vrk_String(VORKAN_SOURCE_DIR "/samples/records/macros/beam_splice.json"), record,
                                      &error))
            << error;
    }
    void TearDown() override {
        DialogTest::TearDown();
        gDrawing.clear();
    }

    // Opens the record modeless and shows tab `tab`; the macro dialog.
    CDlgMacro& openMacro(int tab = 0) {
        EXPECT_TRUE(StartDlgMacroModeless(true, record, slot));
        auto* dialog = dynamic_cast<CDlgMacro*>(macroDialogs().at(slot));
        EXPECT_TRUE(dialog);
        if (tab != 0)
            macroWindow().chooseIndex(CDlgMacro::IDC_TAB, tab);
        gDrawing.clearJournal();
        return *dialog;
    }
    CDlgMacro* macro() const { return dynamic_cast<CDlgMacro*>(macroDialogs().at(slot)); }
    win::Dlg macroWindow() { return driver.window(*macro()); }
    MacroTabData& shownTab(int index) { return macro()->macroData.tabs[index]; }

    // The journal's UpdateModule lines.
    static std::vector<std::string> updates() {
        std::vector<std::string> out;
        for (const std::string& line : gDrawing.journal())
            if (line.rfind("UpdateModule", 0) == 0)
                out.push_back(line);
        return out;
    }

    static Vrk_Spread& gridOf(win::Dlg& d, int id) { return *dynamic_cast<Vrk_Spread*>(d.control(id)); }
    static std::u16string cell(win::Dlg& d, int id, int col, int row) {
        Vrk_String text;
        gridOf(d, id).getCellText(col, row, Vrk_Spread::kDisplayText, text);
        return text.str();
    }
    // Clicks the middle of a cell, as a person does.
    static void clickCell(win::Dlg& d, int id, int col, int row) { clickCell(d, gridOf(d, id), col, row); }
    static void clickCell(win::Dlg& d, Vrk_Spread& g, int col, int row) {
        const CRect r = g.cellRect(col, row);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        g.ClientToScreen(&p);
        d.wnd()->ScreenToClient(&p);
        d.drag(std::vector<POINT>{p});
    }

    MacroData record;
    int slot = -1;
};

}  // namespace vrk::ui::testing
