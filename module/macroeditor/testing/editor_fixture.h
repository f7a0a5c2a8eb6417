#pragma once
// What the macro editor's tests share: the sample macro (three modules, constraints of every
// kind, geometries, variables and equations) in a fresh drawing, the editor opened on it, and a
// person's clicks on its grids.
#include <algorithm>
#include <string>

#include "core/drawing/macro_editor_actions.h"
#include "module/frame/dialog_fixture.h"
#include "module/macroeditor/dlg_edit_macro.h"
#include "module/macroeditor/macro_editor_launchers.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/os/fs.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/tab_ctrl.h"

namespace vrk::ui::testing {

class EditorTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        gDrawing.clear();
        auto text = os::readFile(VORKAN_SOURCE_DIR "/samples/records/macro_editor.json");
        ASSERT_TRUE(text.ok()) << text.message();
        std::string error;
        ASSERT_TRUE(record.fromJson(text.value(), &error)) << error;
    }
    void TearDown() override {
        EndDlgEditConstraints();
        gDrawing.clear();
        DialogTest::TearDown();
    }

    // The sample's module "Base plate" as the drawing will hold it.
    Vrk_EditModule& basePlate() { return record.macros[0].modules[1]; }
    // After a change of the sample's definition: the record's rows again.
    void reread() { record.setRows(basePlate()); }

    // Opens the modeless editor; its window.
    CDlgEditMacro& open() {
        EXPECT_TRUE(StartDlgEditConstraints(record));
        auto* editor = dynamic_cast<CDlgEditMacro*>(constraintEditor());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    win::Dlg person(CWnd& window) { return driver.window(window); }
    win::Dlg editorWindow() { return driver.dialogOfTemplate(CDlgEditMacro::IDD); }
    static CComboBox& modules(CDlgEditMacro& e) { return *dynamic_cast<CComboBox*>(e.GetDlgItem(CDlgEditMacro::IDC_MODULES)); }
    static Vrk_String selectedModule(CDlgEditMacro& e) {
        const int sel = modules(e).GetCurSel();
        return sel < 0 ? Vrk_String() : Vrk_String(modules(e).GetLBText(sel));
    }
    // A person clicks the tab of page `index`.
    void showTab(CDlgEditMacro& e, int index) {
        CTabCtrl& tabs = *e.tabControl();
        CRect r;
        ASSERT_TRUE(tabs.GetItemRect(index, &r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        tabs.ClientToScreen(&p);
        e.ScreenToClient(&p);
        person(e).drag(std::vector<POINT>{p});
        ASSERT_EQ(e.currentPage(), index);
    }

    // Where a person points at a grid's cell (row 0: the header), in `page`'s client coordinates.
    static POINT at(Vrk_Spread& grid, CWnd& page, int col, int row) {
        const CRect r = grid.cellRect(col, row);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        grid.ClientToScreen(&p);
        page.ScreenToClient(&p);
        return p;
    }
    void clickCell(Vrk_Spread& grid, CWnd& page, int col, int row) {
        person(page).drag(std::vector<POINT>{at(grid, page, col, row)});
    }
    void rightClickCell(Vrk_Spread& grid, CWnd& page, int col, int row) {
        person(page).mouseRightClick(at(grid, page, col, row));
    }
    static std::u16string cell(Vrk_Spread& grid, int col, int row) {
        Vrk_String text;
        grid.getCellText(col, row, Vrk_Spread::kDisplayText, text);
        return text.str();
    }

    // The journal lines from `from` on that begin with `action`.
    std::vector<std::string> journalOf(const std::string& action, std::size_t from = 0) const {
        std::vector<std::string> lines;
        const auto& all = gDrawing.journal();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].rfind(action, 0) == 0) lines.push_back(all[i]);
        return lines;
    }
    std::size_t journalSize() const { return gDrawing.journal().size(); }

    EditConstrData record;
};

}  // namespace vrk::ui::testing
