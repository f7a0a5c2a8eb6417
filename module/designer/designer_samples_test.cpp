// The sample layouts of the library and the flex-button icon are made here, so that they are
// valid by construction: run with VORKAN_REGENERATE=1 to write them into the source tree
// (samples/library/Dialog Templates/Dialog Design/ and module/resources/icons/239.ico).
// The other tests check what is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/files/home_path.h"
#include "core/files/files.h"
#include "core/strings/string_helpers.h"
#include "module/designer/testing/designer_samples.h"
#include "module/designer/dlg_designer_data.h"
#include "module/frame/module_entry.h"
#include "platform/os/fs.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/testing/driver_fixture.h"

namespace {

using vrk::ui::testing::SampleLayout;
using vrk::ui::testing::sampleLayouts;

bool regenerating() {
    const char* flag = std::getenv("VORKAN_REGENERATE");
    return flag && std::string(flag) == "1";
}

TEST(DesignerSamples, Regenerate) {
    if (!regenerating())
        GTEST_SKIP() << "set VORKAN_REGENERATE=1 to write the sample layouts and icon 239";
    const std::string icons = std::string(VORKAN_SOURCE_DIR) + "/module/resources/icons/239.ico";
    auto ico = vrk::ui::testing::encodeIcon(vrk::ui::testing::drawFlexIcon());
    ASSERT_TRUE(vrk::os::writeFileAtomic(icons, ico).ok());

    for (const SampleLayout& sample : sampleLayouts()) {
        SCOPED_TRACE(sample.name);
        EXPECT_FALSE(sample.write().isEmpty());
    }
}

class DesignerSampleFiles : public vrk::win::testing::DriverFixture {};

// Every layout of the library reads with its picture, and every control lies on the picture.
TEST_F(DesignerSampleFiles, EverySampleLoadsWithItsPicture) {
    Vrk_StringArray names;
    getModuleImages(names);
    for (const SampleLayout& sample : sampleLayouts())
        EXPECT_TRUE(names.contains(Vrk_String(sample.name.c_str()))) << "missing sample " << sample.name;
    bool everyType[kControlTypeCount] = {};
    for (const Vrk_String& name : names) {
        SCOPED_TRACE(name.toUtf8());
        Vrk_DlgDesignerData layout;
        layout.firstResId = Vrk_DlgDesignerData::kFirstResId;
        layout.lastResId = Vrk_DlgDesignerData::kLastResId;
        ASSERT_TRUE(layout.readFromFile(getDesignerRootFolder() + name + u".txt", true));
        EXPECT_EQ(layout.name, name);
        EXPECT_GT(layout.pictureWidth, 100);
        EXPECT_GT(layout.pictureHeight, 100);
        EXPECT_GT(layout.getNrControls(), 0);
        for (int i = 0; i < layout.getNrControls(); ++i) {
            const Vrk_DesignerControl& c = *layout.getControl(i);
            everyType[c.type] = true;
            EXPECT_GT(c.resId, 0);
            EXPECT_TRUE(c.topLeftX >= 0 && c.topLeftX < c.bottomRightX && c.bottomRightX <= 1) << i;
            EXPECT_TRUE(c.topLeftY >= 0 && c.topLeftY < c.bottomRightY && c.bottomRightY <= 1) << i;
        }
    }
    for (int t = 0; t < kControlTypeCount; ++t)
        EXPECT_TRUE(everyType[t]) << "no sample shows type " << t;
}

// Icon 239 is embedded in the module and loads from its resources as the 16 by 16 padlock.
TEST_F(DesignerSampleFiles, FlexIconIsAModuleResource) {
    ASSERT_TRUE(vrk::ui::libraryAttach());
    vrk::ui::ModuleResourceScope scope;
    const vrk::win::ResourceData* ico = vrk::win::findResource(vrk::win::ResourceType::Icon, kFlexIconId);
    ASSERT_TRUE(ico);
    auto icon = vrk::win::loadIconData({reinterpret_cast<const char*>(ico->data), ico->size});
    ASSERT_TRUE(icon) << icon.message();
    const vrk::win::Raster* raster = vrk::win::iconRaster(*icon);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->width(), 16);
    EXPECT_EQ(raster->height(), 16);
    EXPECT_EQ(*raster, vrk::ui::testing::drawFlexIcon());  // the file is what the generator draws
    DestroyIcon(*icon);
}

}  // namespace
