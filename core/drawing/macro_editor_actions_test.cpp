/*
 * Exercises the macro editor's actions on one EditConstrData record and the global drawing behind
 * it. SetUp empties the drawing and fills the record from the sample JSON, so the ids, rows and
 * names expected below are that sample's. The actions change the record and leave a line in the
 * drawing's journal, which the tests read through lastLine() to see what was asked and whether it
 * failed. Picks and commands are answered through the fixture's driver, which has to be given its
 * answer before the action starts.
 */
#include "core/drawing/macro_editor_actions.h"

#include <gtest/gtest.h>

#include "core/records/macro_cuts_dlg_data.h"
#include "core/settings/settings.h"
#include "platform/os/fs.h"
#include "platform/win/testing/driver_fixture.h"

namespace {

class MacroEditorActionsTest : public vrk::win::testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        // The drawing is global and outlives a test, so it is emptied here and again in TearDown;
        // otherwise macros and journal lines would leak between tests.
        gDrawing.clear();
        auto text = vrk::os::readFile(VORKAN_SOURCE_DIR "/samples/records/macro_editor.json");
        ASSERT_TRUE(text.ok()) << text.message();
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a
        // half-loaded record.
        ASSERT_TRUE(data.fromJson(text.value(), &error)) << error;
    }
    void TearDown() override {
        gDrawing.clear();
        DriverFixture::TearDown();
    }
    // An empty journal gives an empty string, so a comparison fails cleanly instead of calling
    // back() on nothing.
    std::string lastLine() const { return gDrawing.journal().empty() ? "" : gDrawing.journal().back(); }

    EditConstrData data;
};

TEST_F(MacroEditorActionsTest, ASampleRecordTakesItsRowsFromTheCurrentModule) {
    EXPECT_EQ(data.currentModule, u"Base plate");
    EXPECT_EQ(data.moduleNames, (Vrk_StringArray{u"Base plate stiffener", u"Base plate", u"Anchor bolts"}));
    EXPECT_EQ(data.constraintCount(), 6);
    EXPECT_EQ(data.geomObjects.length(), 3);
    EXPECT_EQ(data.variableNames.length(), 3);
    // Option pictures without a folder are the installation's.
    EXPECT_TRUE(data.rowOptionImages[4][0].endsWith(u"icons\\OptionLeft.bmp"));
    EXPECT_TRUE(data.rowOptionImages[4][0].startsWith(gSettings.vrkDir()));

    EditConstrData again;
    ASSERT_TRUE(again.fromJson(data.toJson()));
    EXPECT_EQ(again, data);
}

TEST_F(MacroEditorActionsTest, BadDocumentsLeaveTheRecordAsItWas) {
    // The record is not reset between the cases, so a partial load in one of them would show at
    // once and in those after it.
    const EditConstrData before = data;
    // Each error must name the place of the bad value. 70000 is a whole number and still refused,
    // so the element's range is checked as well as its kind.
    const struct {
        const char* text;
        const char* where;
    } cases[] = {{"{", "not JSON"},
                 {R"({"macroObject": "x"})", "macroObject"},
                 {R"({"variableTypes": [70000]})", "variableTypes[0]"},
                 {R"({"macros": [{"modules": [{"constraints": [{"texts": [1]}]}]}]})", "texts[0]"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(data.fromJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_EQ(data, before);
    }
}

TEST_F(MacroEditorActionsTest, AModuleIsFoundByItsWholeNameBeforeAnyThatBeginsWithIt) {
    const Vrk_StringArray names{u"Base plate stiffener", u"Base plate", u"Anchor bolts"};
    // "base PLATE" also begins entry 0, but the whole-name match at entry 1 wins. "Base" equals no
    // entry and falls back to the first that begins with it, entry 0.
    EXPECT_EQ(findModule(names, u"base PLATE"), 1);
    EXPECT_EQ(findModule(names, u"Base"), 0);
    EXPECT_EQ(findModule(names, u"Anchor"), 2);
    EXPECT_EQ(findModule(names, u"Roof"), -1);
    // An empty text begins every name, so without a refusal of its own it would select entry 0.
    EXPECT_EQ(findModule(names, u""), -1);

    ASSERT_TRUE(SetCurrentModule(&data, u"base plate"));
    EXPECT_EQ(data.currentModule, u"Base plate");
    EXPECT_EQ(data.constraintCount(), 6);
    ASSERT_TRUE(SetCurrentModule(&data, u"Anchor"));
    EXPECT_EQ(data.currentModule, u"Anchor bolts");
    EXPECT_EQ(data.rowConstraintIds, AcArray<int>{21});
    // The journal shows the module that was current before the switch and the name as it was asked
    // for, not the full name it was resolved to.
    EXPECT_EQ(lastLine(), R"(SetCurrentModule macro=40 module="Base plate" name="Anchor")");
}

TEST_F(MacroEditorActionsTest, RenameRefusesEmptyNamesAndNamesInUse) {
    EXPECT_FALSE(RenameModule(&data, u"  "));
    EXPECT_FALSE(RenameModule(&data, u"ANCHOR BOLTS"));
    // A refused action is journalled too, with its reason; the clash with "Anchor bolts" is found
    // regardless of case.
    EXPECT_EQ(lastLine(), R"(RenameModule macro=40 module="Base plate" name="ANCHOR BOLTS" -> failed: name in use)");
    // Its own name in another case is no clash.
    ASSERT_TRUE(RenameModule(&data, u"BASE PLATE"));
    ASSERT_TRUE(RenameModule(&data, u"Foot plate"));
    EXPECT_EQ(data.currentModule, u"Foot plate");
    EXPECT_EQ(data.moduleNames[1], u"Foot plate");
}

TEST_F(MacroEditorActionsTest, ConstraintsAreUpdatedSortedAndDeletedByRow) {
    // Edits go into the row lists first; UpdateConstraint then sends that one row to the drawing.
    data.textValues[1] = u"55";
    data.varNames[1] = u"edge";
    ASSERT_TRUE(UpdateConstraint(&data, 1));
    EXPECT_EQ(lastLine(), R"(UpdateConstraint macro=40 module="Base plate" row=1 id=12 text="55" name="edge" )"
                          R"(choice=0 flags=[0, 0] options=[])");
    // The sort moves id 12 from row 1 to row 3, which is where its text "55" is looked for below.
    ASSERT_TRUE(SortConstraints(&data, 1, 2));
    EXPECT_EQ(data.rowConstraintIds, (AcArray<int>{13, 11, 14, 12, 16, 15}));
    // The update reached the drawing: it survives the reload.
    EXPECT_EQ(data.textValues[3], u"55");
    ASSERT_TRUE(DeleteConstraint(&data, 0));
    EXPECT_EQ(data.rowConstraintIds, (AcArray<int>{11, 14, 12, 16, 15}));
    // Five rows are left after the deletion, so row 5 is one past the end, as -1 is one before the
    // start.
    EXPECT_FALSE(DeleteConstraint(&data, 5));
    EXPECT_FALSE(UpdateConstraint(&data, -1));
    // A record whose lists disagree is not read past the shorter one.
    data.flagsB.setLogicalLength(2);
    EXPECT_FALSE(UpdateConstraint(&data, 3));
}

TEST_F(MacroEditorActionsTest, MacroCommandsAddConstraintsAndModules) {
    // A cancelled pick must make the command report false and add nothing.
    driver.cancelPick("macroCommand");
    EXPECT_FALSE(StartMacroCommand(&data, 0));
    EXPECT_EQ(data.constraintCount(), 6);
    driver.answer("macroCommand", true);
    ASSERT_TRUE(StartMacroCommand(&data, 7));
    EXPECT_EQ(data.constraintCount(), 7);
    // The new constraint takes the id after the highest one, 16, and becomes the current one.
    EXPECT_EQ(data.currentConstraintId, 17);
    driver.answer("macroCommand", true);
    ASSERT_TRUE(StartMacroCommand(&data, 11));
    Vrk_StringArray names;
    // The names are fetched afresh through MacroGetModules, so the added module is seen outside
    // the record's own list.
    ASSERT_TRUE(MacroGetModules(&data, names));
    EXPECT_EQ(names.length(), 4);
    EXPECT_EQ(names[3], u"Module");
    EXPECT_FALSE(StartMacroCommand(&data, 10));
}

TEST_F(MacroEditorActionsTest, VariablesAndEquationsReplaceTheModules) {
    data.variableNames = {u"a", u"b"};
    data.variableValues = {1.5, 2};
    data.variableTypes = {0};  // shorter: only what all three hold is stored
    data.equations = {u"a = b"};
    ASSERT_TRUE(UpdateVarsEqs(&data));
    EXPECT_EQ(lastLine(), R"(UpdateVarsEqs macro=40 module="Base plate" variables=["a"=1.5:0] equations=["a = b"])");
    // Switching to the module reloads the record from the drawing, so "b", which had no type and
    // was not stored, disappears from the names.
    ASSERT_TRUE(SetCurrentModule(&data, u"Base plate"));
    EXPECT_EQ(data.variableNames, Vrk_StringArray{u"a"});
    EXPECT_EQ(data.equations, Vrk_StringArray{u"a = b"});
}

// The cut button of the editor opens the cut dialog that the module installs, on a module of
// the editor's macro (each module of the editor's record also stands placed).
TEST_F(MacroEditorActionsTest, TheCutDialogOpensOnAModuleOfTheEditorsMacro) {
    gDrawing.adopt(data);
    // Starts as true so that the call is seen to clear it when no dialog is installed.
    bool escape = true;
    EXPECT_FALSE(StartEditMacroCutDlg(data.macroObject, data.currentModule, 14, escape));
    EXPECT_FALSE(escape);
    // The dialog function captures nothing, so it hands its findings out through static variables.
    static Vrk_String seenModule;
    static bool seenNew = false;
    setMacroCutsDialog([](DlgMacroCutsData& d, bool& escaped) {
        seenModule = d.target.moduleName;
        seenNew = !d.existing;
        escaped = true;
        return false;
    });
    EXPECT_FALSE(StartEditMacroCutDlg(data.macroObject, data.currentModule, 14, escape));
    // The installed dialog is global; it is taken out before the checks so that later tests do not
    // meet it.
    setMacroCutsDialog(nullptr);
    EXPECT_TRUE(escape);
    EXPECT_EQ(seenModule, data.currentModule);
    EXPECT_TRUE(seenNew);
}

}  // namespace

namespace {

TEST_F(MacroEditorActionsTest, SettingsAreKeptPerMacroAndTheirJsonReadsBackExactly) {
    Vrk_StringArray names;
    ASSERT_TRUE(MacroGetModules(&data, names));  // the drawing takes the sample's macro in
    MacroSettingsData settings;
    ASSERT_TRUE(GetMacroSettings(data.macroObject, settings));
    EXPECT_EQ(settings, data.macros[0].settings);
    EXPECT_EQ(settings.filter.axisValue1[2], 85.125);
    EXPECT_EQ(lastLine(), "GetMacroSettings macro=40");

    // The quotes need escaping in JSON, and 0.1 + 0.2 is 0.30000000000000004, which comes back
    // equal only if all 17 digits are written.
    settings.groups.text1 = u"Anchored \"base\"";
    settings.filter.sectionRanges[0].append(0.1 + 0.2);
    ASSERT_TRUE(SetMacroSettings(data.macroObject, settings));
    // rfind with position 0 tests the beginning only, since the settings' JSON follows.
    EXPECT_EQ(lastLine().rfind("SetMacroSettings macro=40 settings={", 0), 0u);
    MacroSettingsData back;
    ASSERT_TRUE(GetMacroSettings(data.macroObject, back));
    EXPECT_EQ(back, settings);
    MacroSettingsData read;
    ASSERT_TRUE(read.fromJson(settings.toJson()));
    EXPECT_EQ(read, settings);

    EXPECT_FALSE(GetMacroSettings(AcDbObjectId::fromOldId(999), back));
    EXPECT_FALSE(SetMacroSettings(AcDbObjectId::fromOldId(999), settings));
    EXPECT_EQ(lastLine(), "SetMacroSettings macro=999 -> failed: no such macro");
    std::string error;
    EXPECT_FALSE(read.fromJson(R"({"filter": {"axisMode": [0, "x"]}})", &error));
    EXPECT_EQ(error, "MacroSettingsData.filter.axisMode[1]: a whole number is expected");
    // Element 0 of the refused list was good, yet nothing of that document may reach the settings.
    EXPECT_EQ(read, settings);
}

}  // namespace
