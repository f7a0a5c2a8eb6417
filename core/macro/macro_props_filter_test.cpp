/*
 * Runs the filter over a small library of drawings written as table files in a temporary folder.
 * The fixture offers three real drawings and one name without a file, and listed() turns the
 * filter's paths into bare names for comparing. The tests cover the merged list, the narrowing by
 * ticks, and disabled names together with the preview pictures.
 */
#include "core/macro/macro_props_filter.h"

#include <gtest/gtest.h>

#include "core/files/files.h"
#include "core/files/table_file.h"
#include "core/settings/scoped_settings.h"
#include "platform/win/gdi/bitmap.h"
#include "testing/temp_dir.h"

namespace {

class MacroPropsFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        write(u"Splice A.dwg", {{u"Splice", u"Bolted", u"Flange plates"}, {u"WebBolts", u"M20"}});
        write(u"Splice B.dwg", {{u"Splice", u"Welded"}});
        write(u"End plate.dwg", {{u"EndPlate", u"Bolted"}});
        // The names mix both forms, with and without an extension. The empty flag array leaves all
        // four enabled.
        filter.init(Vrk_StringArray({u"Splice A", u"Splice B.dwg", u"End plate", u"Missing"}), AcArray<bool>(), 80, 60);
    }
    void write(const Vrk_String& name, std::initializer_list<Vrk_StringArray> rows) {
        // A failure ends only this helper, so SetUp goes on, but googletest then skips the test
        // body.
        ASSERT_TRUE(writeFile(gSettings.libDir() + name, Vrk_Array<Vrk_StringArray>(rows)));
    }
    Vrk_StringArray listed() const {
        Vrk_StringArray files, names;
        filter.getFilteredMacros(files);
        for (const Vrk_String& f : files)
            names.append(getFileName(f, false));
        return names;
    }

    vrk::testing::TempDir library_{"vorkan-filter"};
    // Joining an empty part gives the path a trailing separator. It is declared after the folder
    // because it needs the folder's path.
    vrk::testing::ScopedSettings settings_{(library_.path() / "").string()};
    Vrk_MacroPropsFilter filter;
};

TEST_F(MacroPropsFilterTest, MergesModulesAndPropertiesOfEveryDrawing) {
    Vrk_Array<Vrk_StringArray> texts;
    Vrk_Array<AcArray<bool>> flags;
    filter.getMergedProperties(texts, flags);
    ASSERT_EQ(texts.length(), 3);
    // Welded comes last because only the second drawing has it. Bolted appears once here and again
    // under EndPlate, as properties are merged within their module.
    EXPECT_EQ(texts[0], Vrk_StringArray({u"Splice", u"Bolted", u"Flange plates", u"Welded"}));
    EXPECT_EQ(texts[1], Vrk_StringArray({u"WebBolts", u"M20"}));
    EXPECT_EQ(texts[2], Vrk_StringArray({u"EndPlate", u"Bolted"}));
    // One flag for the module and three for its properties.
    EXPECT_EQ(flags[0], AcArray<bool>({false, false, false, false}));
    EXPECT_EQ(listed(), Vrk_StringArray({u"Splice A", u"Splice B", u"End plate", u"Missing"}))
        << "nothing ticked: all, also a drawing that cannot be read";
}

TEST_F(MacroPropsFilterTest, TicksNarrowToTheDrawingsThatHaveThemAll) {
    EXPECT_TRUE(filter.setModuleStatus(u"splice", true));
    EXPECT_EQ(listed(), Vrk_StringArray({u"Splice A", u"Splice B"}));
    // The other case of "bolted" still finds the property; Splice B has only Welded and drops out.
    EXPECT_TRUE(filter.setModulePropStatus(u"Splice", u"bolted", true));
    EXPECT_EQ(listed(), Vrk_StringArray({u"Splice A"}));
    EXPECT_TRUE(filter.setModuleStatus(u"Splice", false));
    EXPECT_EQ(listed(), Vrk_StringArray({u"Splice A"})) << "a ticked property needs its module";
    // Bolted is now asked of both Splice and EndPlate, and no drawing has both modules.
    EXPECT_TRUE(filter.setModulePropStatus(u"EndPlate", u"Bolted", true));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(filter.setModuleStatus(u"Nothing", true));
    EXPECT_FALSE(filter.setModulePropStatus(u"Splice", u"Nothing", true));
}

TEST_F(MacroPropsFilterTest, ADisabledNameIsNotOfferedAndPreviewsAreDrawnAtTheThumbnailSize) {
    // The single flag covers the first name only; the second has none and counts as enabled.
    filter.init(Vrk_StringArray({u"Splice A", u"Splice B"}), AcArray<bool>({false}), 80, 60);
    Vrk_StringArray all;
    filter.getAllDwgFiles(all);
    ASSERT_EQ(all.length(), 1);
    EXPECT_EQ(getFileName(all[0]), u"Splice B.dwg");
    ASSERT_TRUE(CreatePreviewBMPs(all, 80, 60, u"abm"));
    auto picture = vrk::win::loadBitmapHomePath(changeExtension(all[0], u"abm").view());
    ASSERT_TRUE(picture);
    BITMAP info;
    ASSERT_TRUE(GetObject(*picture, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 80);
    EXPECT_EQ(info.bmHeight, 60);
    // The loaded bitmap is the test's own to release.
    DeleteObject(*picture);
    // A width of zero is refused before anything is drawn.
    EXPECT_FALSE(CreatePreviewBMPs(all, 0, 60, u"abm"));
}

}  // namespace
