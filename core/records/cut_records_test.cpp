/*
 * Exercises the records behind the macro cut and profile cut dialogs: variable names, default
 * values, lookups in placed macros, and actions on the cuts of a profile. Macros are placed in the
 * global drawing, which the fixture empties before and after each test, while user picks are
 * answered in advance through the driver.
 */
#include <gtest/gtest.h>

#include "core/drawing/drawing.h"
#include "core/macro/macro_json.h"
#include "core/records/macro_cuts_dlg_data.h"
#include "core/records/prof_cuts_dlg_data.h"
#include "platform/win/testing/driver_fixture.h"

namespace {

class CutRecordsTest : public vrk::win::testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        gDrawing.clear();
    }
    void TearDown() override {
        // Emptied before the base class tears down, in the reverse order of SetUp.
        gDrawing.clear();
        DriverFixture::TearDown();
    }
};

TEST_F(CutRecordsTest, VariableNamesMustBeNamedOnceAndNotReserved) {
    // "Offset" and "offset" clash, so case does not count. "Gen_" is refused at the start of a
    // name but accepted at its end, and having no names at all is valid.
    const struct {
        Vrk_StringArray names;
        bool valid;
    } cases[] = {
        {{}, true},
        {{u"Offset", u"Radius"}, true},
        {{u"Offset", u""}, false},
        {{u"Offset", u"offset"}, false},
        {{u"Gen_Offset"}, false},
        {{u"OffsetGen_"}, true},
    };
    for (const auto& c : cases) {
        DlgMacroCutsData d;
        d.varNames = c.names;
        EXPECT_EQ(d.AreVarNamesValid(), c.valid) << (c.names.isEmpty() ? "" : c.names[c.names.length() - 1].toUtf8());
    }
}

TEST_F(CutRecordsTest, DefaultsComeByKindAndAnUnknownKindHasNone) {
    DlgMacroCutsData d;
    ASSERT_TRUE(d.GetDefaultValues(kCutFillet));
    EXPECT_EQ(d.varNames, Vrk_StringArray({u"Radius"}));
    EXPECT_EQ(d.values, Vrk_StringArray({u"0"}));
    EXPECT_EQ(d.flags, AcArray<bool>({false}));
    // The fillet values are still in the record here, so the last check shows that an unknown kind
    // clears them.
    EXPECT_FALSE(d.GetDefaultValues(0));
    EXPECT_FALSE(d.GetDefaultValues(kCutTypeCount + 1));
    EXPECT_TRUE(d.varNames.isEmpty() && d.values.isEmpty() && d.flags.isEmpty());
}

TEST_F(CutRecordsTest, ACutNameIsLookedUpInAPlacedMacrosModule) {
    MacroData splice;
    std::string error;
    ASSERT_TRUE(readMacroJsonFile(Vrk_String(VORKAN_SOURCE_DIR "/samples/records/macros/beam_splice.json"), splice,
                                  &error))
        << error;
    const AcDbObjectId macro = gDrawing.placeMacro(splice);
    bool inUse = false;
    // The return value says whether the macro and module were found, `inUse` whether the cut name
    // occurs there. The odd spellings show that neither lookup minds case.
    EXPECT_TRUE(DlgMacroCutsData::CutNameInUse(macro, u"splice", u"FLANGECUT", inUse));
    EXPECT_TRUE(inUse);
    EXPECT_TRUE(DlgMacroCutsData::CutNameInUse(macro, u"WebBolts", u"FlangeCut", inUse));
    EXPECT_FALSE(inUse);
    EXPECT_FALSE(DlgMacroCutsData::CutNameInUse(macro, u"NoModule", u"FlangeCut", inUse));
    EXPECT_FALSE(DlgMacroCutsData::CutNameInUse(AcDbObjectId::fromOldId(999), u"Splice", u"FlangeCut", inUse));

    Vrk_StringArray modules;
    EXPECT_TRUE(MacrosInDlgData::GetAllMods(macro, modules));
    EXPECT_EQ(modules, Vrk_StringArray({u"Splice", u"WebBolts"}));
    EXPECT_FALSE(MacrosInDlgData::GetAllMods(AcDbObjectId::fromOldId(999), modules));
    EXPECT_TRUE(modules.isEmpty());

    // A pick of something that is no placed macro changes nothing.
    MacrosInDlgData target;
    // The answer has to be queued before the call that asks for the pick.
    driver.answer("macro", AcDbObjectId::fromOldId(999));
    EXPECT_FALSE(target.UserSelectMacro());
    EXPECT_TRUE(target.otherMacro.isNull());
    driver.answer("macro", macro);
    EXPECT_TRUE(target.UserSelectMacro());
    EXPECT_EQ(target.otherMacro, macro);
}

TEST_F(CutRecordsTest, ProfileCutActionsRefuseAnIndexOutsideTheCuts) {
    DlgProfCutsData d;
    std::string error;
    ASSERT_TRUE(fromJson(R"({"profileId": 5, "profiles": [{"id": 5, "section": "HEA 200", "cuts": ["A", "B"]}]})", d,
                         &error))
        << error;
    Vrk_StringArray descriptions;
    ASSERT_TRUE(d.getCutDescs(descriptions));
    EXPECT_EQ(descriptions, Vrk_StringArray({u"A", u"B"}));
    // The nearest indexes outside the two cuts, whose valid ones are 0 and 1.
    for (int index : {-1, 2}) {
        EXPECT_FALSE(d.drawCutPreview(index));
        EXPECT_FALSE(d.removeCutPreview(index));
        EXPECT_FALSE(d.removeCut(index));
    }
    EXPECT_TRUE(d.removeCut(0));
    d.getCutDescs(descriptions);
    EXPECT_EQ(descriptions, Vrk_StringArray({u"B"}));
    // Taking the profiles in again does not bring the removed cut back.
    d.getCutDescs(descriptions);
    EXPECT_EQ(descriptions.length(), 1);
    // Its profileId matches no profile, so the call fails and must also empty the list, which
    // still holds "B".
    DlgProfCutsData missing;
    missing.profileId = AcDbObjectId::fromOldId(77);
    EXPECT_FALSE(missing.getCutDescs(descriptions));
    EXPECT_TRUE(descriptions.isEmpty());
}

}  // namespace
