// The layouts of the sample macro are made here, so that they are valid by construction: run
// with VORKAN_REGENERATE=1 to write them into the source tree's library. The other tests open
// the sample record in the macro dialog on what is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/drawing/drawing.h"
#include "core/files/files.h"
#include "core/files/home_path.h"
#include "core/macro/macro_json.h"
#include "module/frame/dialog_fixture.h"
#include "module/macro/dlg_macro.h"
#include "module/macro/macro_launchers.h"
#include "module/macro/macro_tab_general.h"
#include "module/macro/testing/macro_samples.h"
#include "platform/win/gdi/bmp.h"

namespace vrk::ui::testing {
namespace {

// The sample record, from the source tree.
MacroData spliceRecord() {
    MacroData record;
    std::string error;
    EXPECT_TRUE(readMacroJsonFile(Vrk_String(VORKAN_SOURCE_DIR "/samples/records/macros/beam_splice.json"), record,
                                  &error))
        << error;
    return record;
}

TEST(MacroSamples, Regenerate) {
    const char* flag = std::getenv("VORKAN_REGENERATE");
    if (!flag || std::string(flag) != "1") GTEST_SKIP() << "set VORKAN_REGENERATE=1 to write the sample layouts";
    for (const SampleLayout& sample : macroSampleLayouts()) {
        SCOPED_TRACE(sample.name);
        EXPECT_FALSE(sample.write().isEmpty());
    }
}

class MacroSampleTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        gDrawing.clear();
    }
    void TearDown() override {
        gDrawing.clear();
        DialogTest::TearDown();
    }
};

// Every control of both layouts finds its value in the record, and every value that no control
// shows gets a row of its page's grid.
TEST_F(MacroSampleTest, TheBeamSpliceOpensWithEveryDesignedControlBound) {
    MacroData record = spliceRecord();
    ASSERT_EQ(record.tabs.length(), 2);
    driver.onDialog(CDlgMacro::IDD, [&](win::Dlg& d) {
        auto& dialog = *dynamic_cast<CDlgMacro*>(d.dialog());
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            CMacroTabPage* page = dialog.page(i);
            ASSERT_TRUE(page);
            const SampleLayout sample = macroSampleLayouts()[std::size_t(i)];
            // The frame and the heading stay as they are drawn; every entry is bound.
            EXPECT_EQ(page->layout.getNrControls(), int(sample.entries.size()) + 2);
        }
        const MacroTabData& general = dialog.macroData.tabs[0];
        EXPECT_GT(general.findCellWithName(u"Gap")->ctrlRef, 0);
        EXPECT_LT(general.findCellWithName(u"Mark")->ctrlRef, 0);  // a grid row
        EXPECT_GT(general.cuts[0].ctrlRef, 0);
        EXPECT_GT(general.arrays[0].buttonRef, 0);
        EXPECT_GT(general.profGroups[0].profileRef, 0);
        snapshot(d, "beam_splice_general");
        d.chooseIndex(CDlgMacro::IDC_TAB, 1);
        EXPECT_GT(dialog.macroData.tabs[1].findCellWithName(u"WebEdge")->ctrlRef, 0);
        // Its layout has no bolt button: the page shows its own bolt controls.
        EXPECT_TRUE(dialog.page(1)->GetDlgItem(CMacroTabGeneral::IDC_COMPOSITION)->IsWindowVisible());
        EXPECT_GT(dialog.macroData.tabs[0].arrays[1].valueRef3, 0);
        snapshot(d, "beam_splice_bolts");
        d.click(IDOK);
    });
    StartDlgMacro(record);
    EXPECT_TRUE(record.closedFlag);
}

}  // namespace
}  // namespace vrk::ui::testing
