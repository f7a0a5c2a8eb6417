// The end plate's profile layout is made here, valid by construction: run with
// VORKAN_REGENERATE=1 to write it into the source tree's library. The other test opens the
// sample record on what is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/drawing/drawing.h"
#include "core/macro/macro_json.h"
#include "core/settings/settings.h"
#include "module/frame/dialog_fixture.h"
#include "module/macro/dlg_macro.h"
#include "module/macro/macro_launchers.h"
#include "module/macrodetail/macro_tab_prof.h"
#include "module/macrodetail/testing/profile_layouts.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/tab_ctrl.h"

namespace vrk::ui::testing {
namespace {

TEST(ProfileSamples, Regenerate) {
    const char* flag = std::getenv("VORKAN_REGENERATE");
    if (!flag || std::string(flag) != "1") GTEST_SKIP() << "set VORKAN_REGENERATE=1 to write the sample layout";
    EXPECT_FALSE(endPlateProfilesSample().write().isEmpty());
}

class ProfileSampleTest : public DialogTest {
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

// The sample end plate shows its profile tab: every designed control bound, the fixed block on
// the first group, the segmented profile's button.
TEST_F(ProfileSampleTest, TheEndPlateShowsItsProfileTab) {
    MacroData record;
    std::string error;
    ASSERT_TRUE(readMacroJsonFile(Vrk_String(VORKAN_SOURCE_DIR "/samples/records/macros/end_plate.json"), record,
                                  &error))
        << error;
    for (MacroTabData& tab : record.tabs) tab.layoutFile = gSettings.inLibrary(tab.layoutFile);
    gDrawing.adopt(record);
    driver.onDialog(CDlgMacro::IDD, [&](win::Dlg& d) {
        auto& dialog = *dynamic_cast<CDlgMacro*>(d.dialog());
        ASSERT_EQ(dialog.tabControl()->GetItemCount(), 3);
        d.chooseIndex(CDlgMacro::IDC_TAB, 2);
        auto* page = dynamic_cast<CMacroTabProf*>(dialog.page(2));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->layout.getNrControls(), int(endPlateProfilesSample().entries.size()) + 2);
        const MacroTabData& tab = dialog.macroData.tabs[2];
        EXPECT_GT(tab.profGroups[0].profileRef, 0);
        EXPECT_GT(tab.profGroups[2].advButtonRef, 0);
        EXPECT_GT(tab.findCellWithName(u"Clearance")->ctrlRef, 0);
        EXPECT_TRUE(d.visible(CMacroTabProf::IDC_GROUPS));
        EXPECT_TRUE(d.visible(CMacroTabProf::IDC_SEGMENTED));
        EXPECT_EQ(d.text(CMacroTabProf::IDC_SIZE), u"FL 100x10");
        snapshot(d, "end_plate_profiles");
        d.click(IDOK);
    });
    StartDlgMacro(record);
}

}  // namespace
}  // namespace vrk::ui::testing
