/*
 * Writes small scenario scripts into a temporary folder, plays them through runScenarioFile and
 * checks both the verdict and the exact transcript text. The fixture resets what outlives a run in
 * the process (window system, registry, command line, drawing) before each test, because runs
 * within one test build on each other. Script, records, pictures and the run's registry share one
 * folder, so a later run can see what an earlier one left. The launcher adapter is also tried on
 * plain functions without any window, and the program's entry point is checked for its exit
 * status. Many expectations quote script line numbers, so adding a line to a script means
 * renumbering them.
 */
#include "host/runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/drawing/drawing.h"
#include "core/drawing/drawing_actions.h"
#include "host/host_main.h"
#include "host/module_records.h"
#include "module/settings/grid_dlg_data.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "platform/win/registry.h"
#include "platform/win/window_system.h"
#include "testing/temp_dir.h"

namespace vrk::host {
namespace {

// The tests below count on these values: count1 is 5 in the failure texts, spacing2 is looked for
// in a printed record, and gridOption must start false for the tick to show in the result.
const char* const kGridJson = R"({
  "count1": 5,
  "spacing1": "6000",
  "firstLabel1": "A",
  "count2": 3,
  "spacing2": "7200",
  "firstLabel2": "1",
  "gridOption": false
}
)";

// A fresh window system, command line and registry per test, and a folder for the scenario and
// its records.
class RunnerTest : public ::testing::Test {
protected:
    // The registry has to be pointed at this test's folder before it is reloaded, or the reload
    // would still go by the previous path. The folder already exists here, because the fixture's
    // members are built before SetUp runs.
    void SetUp() override {
        win::resetWindowSystem();
        win::setRegistryFile((dir / "registry.json").string());
        win::reloadRegistry();
        cad::clearCommandLine();
        gDrawing.clear();
        write("grid.json", kGridJson);
    }
    // Runs while the temporary folder is still there, since the fixture's members are destroyed
    // after TearDown. The registry is therefore moved off the test's file before `dir` goes.
    void TearDown() override {
        win::resetWindowSystem();
        win::setRegistryFile("");
        win::reloadRegistry();
    }

    void write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as written on every platform. The stream is a temporary that
        // closes at the end of the statement, so the file is complete before anything reads it.
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    // Runs `text` as the scenario t.vks; the transcript lands in `transcript`.
    bool run(const std::string& text) {
        // The name is the same for every run, which is why expected lines start with "t.vks:".
        // Each call overwrites the script and replaces `transcript`, so checks must follow the run
        // they belong to. The folder also serves as working folder, which puts snapshots and
        // registry.json beside the script.
        write("t.vks", text);
        std::ostringstream out;
        const bool passed = runScenarioFile((dir / "t.vks").string(), catalog, out, dir.path().string());
        transcript = out.str();
        return passed;
    }
    // A plain substring search over the whole transcript. Where position matters the callers put
    // the line number in front or a line end behind, for example "t.vks:2: FAILED: ".
    bool said(const std::string& part) const { return transcript.find(part) != std::string::npos; }

    // Declared first, so it is destroyed last and outlives the other members.
    vrk::testing::TempDir dir{"vorkan-host"};
    // Each test has its own catalog, so launchers that one test adds do not show up in another.
    Catalog catalog = moduleCatalog();
    std::string transcript;
};

// The dialog block stands before the launcher because scripts are queued and played when the
// dialog opens. The count of 6 in the summary is the two expectations inside the block plus the
// four after the launcher. /count2 is a number in the file but is expected as "3", so quoted and
// bare values both have to match.
TEST_F(RunnerTest, PlaysTheGridDialogAndChecksTheRecordItHandsBack) {
    const bool passed = run(R"(record grid HvGridDlgData grid.json
dialog 242
  expect text 1367 "5"
  expect enabled 1380 true
  retype 1367 "6"
  tick 1380 1
  snapshot shots/grid.png
  click IDOK
end
open StartDlgGrid grid
expect result true
expect record grid /count1 6
expect record grid /count2 "3"
expect record grid /gridOption true
)");
    EXPECT_TRUE(passed) << transcript;
    EXPECT_TRUE(said("t.vks:2: dialog 242 \"")) << transcript;
    EXPECT_TRUE(said("t.vks:8:   click IDOK")) << transcript;
    EXPECT_TRUE(said("t.vks:9: end: the dialog ended with OK")) << transcript;
    EXPECT_TRUE(said("t.vks:10: result: true")) << transcript;
    EXPECT_TRUE(said("t.vks:12: ok: expect record grid /count1 6")) << transcript;
    EXPECT_TRUE(said("passed (6 expectations)")) << transcript;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots/grid.png"));
}

// Both blocks are for the same dialog, and each launcher takes the next one. The first types 7 and
// cancels, so count1 must still be the 5 from the file; the second shows that closing the window
// also gives false.
TEST_F(RunnerTest, ScriptsAreUsedInOrderByTheLaunchersThatFollowThem) {
    const bool passed = run(R"(record grid HvGridDlgData grid.json
dialog 242
  retype 1367 "7"
  click IDCANCEL
end
open StartDlgGrid grid
expect result false
expect record grid /count1 5
dialog 242
  close
end
open StartDlgGrid grid
expect result false
)");
    EXPECT_TRUE(passed) << transcript;
    EXPECT_TRUE(said("t.vks:5: end: the dialog ended with Cancel")) << transcript;
}

TEST_F(RunnerTest, FaultsFailTheRunAndNameTheLine) {
    write("broken.json", "{\n  \"count1\": 5,\n  \"spacing1\": \n}\n");
    write("typo.json", R"({"count1": "five"})");
    write("extra.json", R"({"count3": 1})");
    // 1e400 is well formed but beyond the range of a double, which ends near 1.8e308, so it must
    // be reported as a fault of the file.
    write("huge.json", R"({"count1": 1e400})");
    const struct {
        const char* scenario;
        const char* part;  // of the transcript
    } cases[] = {
        {"record grid HvGridDlgData grid.json\nexpect record grid /count1 4\n",
         "t.vks:2: FAILED: expect record grid /count1 4 (found 5)"},
        {"record grid HvGridDlgData grid.json\nexpect record grid /nothing \"x\"\n", "has no value at /nothing"},
        {"expect result true\n", "t.vks:1: FAILED: expect result true (found no launcher has run)"},
        {"record grid HvGridDlgData broken.json\n", "t.vks:1: FAILED: broken.json: not valid JSON: line 4, column 1"},
        {"record grid HvGridDlgData typo.json\n", "typo.json: not a HvGridDlgData: \"count1\" must be a whole number"},
        {"record grid HvGridDlgData extra.json\n", "there is no member \"count3\""},
        {"record grid HvGridDlgData huge.json\n", "t.vks:1: FAILED: huge.json: not valid JSON: number overflow parsing '1e400'"},
        {"record grid HvGridDlgData missing.json\n", "t.vks:1: FAILED: "},
        {"record grid HvNoSuchData grid.json\n", "t.vks:1: FAILED: there is no record type HvNoSuchData"},
        {"\nopen StartDlgNothing\n", "t.vks:2: FAILED: there is no launcher StartDlgNothing"},
        {"open StartDlgGrid grid\n", "t.vks:1: FAILED: there is no record grid"},
        {"record grid HvGridDlgData grid.json\nopen StartDlgGrid grid grid\n", "takes 1 record(s), not 2"},
        {"record grid HvGridDlgData grid.json\nopen StartDlgGrid grid\n", "t.vks:2: FAILED: open StartDlgGrid grid: dialog 242"},
        {"record grid HvGridDlgData grid.json\ndialog 999\nend\ndialog 242\n  click 2\nend\nopen StartDlgGrid grid\n",
         "t.vks:7: FAILED: open StartDlgGrid grid: the script for dialog 999 was never used"},
        {"record grid HvGridDlgData grid.json\ndialog 242\n  click 4711\n  click 2\nend\nopen StartDlgGrid grid\n",
         "t.vks:3: FAILED: click 4711: click in dialog 242"},
        {"record grid HvGridDlgData grid.json\ndialog 242\n  expect text 1367 \"9\"\n  click 2\nend\nopen StartDlgGrid grid\n",
         "t.vks:3: FAILED: expect text 1367 \"9\" (found \"5\")"},
        {"record grid HvGridDlgData grid.json\ndialog 242\n  retype 1367 \"1\"\nend\nopen StartDlgGrid grid\n",
         "t.vks:4: FAILED: the script ends with dialog 242 still open"},
        {"messagebox ok\n", "FAILED: driver: a message box answer was never used"},
        {"expect messagebox contains \"x\"\n", "no message box was shown"},
        {"dialog 242\n  click 1\n", "t.vks:1: dialog block without end"},
        {"\nwindow 8131\n  click 1\nend\n", "t.vks:2: FAILED: no open window 8131"},
        {"record grid HvGridDlgData grid.json\nset grid /count1 \"many\"\n", "t.vks:2: FAILED: /count1 takes a number"},
        {"record grid HvGridDlgData grid.json\nset grid /gridOption \"yes\"\n", "takes true or false"},
        {"record grid HvGridDlgData grid.json\nset grid /a/b \"x\"\n", "t.vks:2: FAILED: the record has no value at /a/b"},
        {"record grid HvGridDlgData grid.json\nset grid /count3 \"1\"\n", "t.vks:2: FAILED: there is no member \"count3\""},
    };
    // The cases share one fixture and nothing resets the window system between them. The recorded
    // errors must be empty after each failed run, or they would be blamed on the next case.
    // "t.vks: FAILED (" is the summary, which has no line number, unlike the fault lines.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        EXPECT_FALSE(run(c.scenario)) << transcript;
        EXPECT_TRUE(said(c.part)) << transcript;
        EXPECT_TRUE(said("t.vks: FAILED (")) << transcript;
        EXPECT_TRUE(win::errors().empty());
    }
}

// A scenario nested far too deep fails with the parser's message before anything is checked
// or run, and nothing on the way overflows the stack.
TEST_F(RunnerTest, AScenarioNestedTooDeepFailsWithAClearError) {
    std::string text = "record grid HvGridDlgData grid.json\nopen StartDlgGrid grid\n";
    for (int i = 0; i < 100000; ++i) text += "dialog 100\n";
    for (int i = 0; i < 100000; ++i) text += "end\n";
    EXPECT_FALSE(run(text));
    // The transcript is cut in the failure message because the script has over 200,000 lines.
    EXPECT_TRUE(said("t.vks:67: blocks nest deeper than 64")) << transcript.substr(0, 500);
    EXPECT_FALSE(said(": open StartDlgGrid grid"));
}

// Every value is written in quotes, and the value already at the path decides what it becomes: a
// number for count1, a boolean for gridOption, text for spacing1. `${scenario}` is expanded in
// `set` and in `expect` alike, so the two sides agree.
TEST_F(RunnerTest, SetChangesARecordByTheKindOfValueAtThePath) {
    const bool passed = run(R"(record grid HvGridDlgData grid.json
set grid /count1 "9"
set grid /gridOption "true"
set grid /spacing1 "${scenario}/x"
expect record grid /count1 9
expect record grid /gridOption true
expect record grid /spacing1 "${scenario}/x"
)");
    EXPECT_TRUE(passed) << transcript;
    EXPECT_TRUE(said("ok: expect record grid /spacing1")) << transcript;
}

// No launcher runs here and SetUp cleared the drawing, so the journal block must be empty: its
// heading is followed directly by the closing line.
TEST_F(RunnerTest, PrintsRecordsAndTheCommandLineAsItGrows) {
    const bool passed = run(R"(record grid HvGridDlgData grid.json
print record grid
print journal
print commandline
)");
    EXPECT_TRUE(passed) << transcript;
    EXPECT_TRUE(said("\"spacing2\": \"7200\"")) << transcript;
    EXPECT_TRUE(said("---- drawing journal\n----\n")) << transcript;
}

// The sample records, for scenarios that open the bigger dialogs.
std::string sample(const std::string& name) { return std::string(VORKAN_SOURCE_DIR) + "/samples/records/" + name; }

TEST_F(RunnerTest, SnapshotsAreWrittenBelowTheWorkingFolderAndTellWhere) {
    // This path lies below the working folder, yet it is refused because it is absolute. The check
    // after the loop makes sure that not even its folder was created.
    const std::string outside = (dir / "outside" / "x.png").string();
    const struct {
        std::string name;
        const char* part;  // of the failure
    } refused[] = {
        {outside, "give a relative name, not"},
        {"../x.png", "leads out of it with .."},
        {"shots/../../x.png", "leads out of it with .."},
        {"shots/", "needs a file name"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(run("record grid HvGridDlgData grid.json\ndialog 242\n  snapshot \"" + r.name +
                         "\"\n  click IDCANCEL\nend\nopen StartDlgGrid grid\n"))
            << transcript;
        EXPECT_TRUE(said("t.vks:3: FAILED: snapshot \"" + r.name + "\": ")) << transcript;
        EXPECT_TRUE(said(r.part)) << transcript;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "outside"));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "x.png"));

    EXPECT_TRUE(run("record grid HvGridDlgData grid.json\ndialog 242\n  snapshot shots/a.png\n  click IDCANCEL\nend\n"
                    "open StartDlgGrid grid\nmessagebox ok\n"
                    "snapshot messagebox shots/b.png\n") == false);
    EXPECT_TRUE(said("t.vks:3:     wrote " + (dir / "shots" / "a.png").string() + "\n")) << transcript;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "a.png"));
    EXPECT_TRUE(said("t.vks:8: FAILED: snapshot messagebox shots/b.png: no message box was shown")) << transcript;
}

// One slip can be recorded by both the window system and the driver. In the last case dialog 242
// has no script while those for 243 and 244 stay unused, and all of that has to come out as a
// single failure of the launcher's line.
TEST_F(RunnerTest, OneMistakeGivesOneFailureLineThatNamesTheCommand) {
    const struct {
        const char* scenario;
        const char* line;  // the one failure
    } cases[] = {
        {"record grid HvGridDlgData grid.json\ndialog 242\n  type 4711 \"abc\\n\"\n  click IDCANCEL\nend\nopen StartDlgGrid grid\n",
         "t.vks:3: FAILED: type 4711 \"abc\\n\": "},
        {"record grid HvGridDlgData grid.json\ndialog 242\n  retype 1367 \"1\"\nend\nopen StartDlgGrid grid\n",
         "t.vks:4: FAILED: the script ends with dialog 242 still open; ended with Cancel"},
        {"record grid HvGridDlgData grid.json\ndialog 243\nend\ndialog 244\nend\nopen StartDlgGrid grid\n",
         "t.vks:6: FAILED: open StartDlgGrid grid: dialog 242 \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        EXPECT_FALSE(run(c.scenario));
        EXPECT_TRUE(said(c.line)) << transcript;
        std::size_t failed = 0;
        // The colon and blank in "FAILED: " keep the summary line, "FAILED (", out of the count.
        for (std::size_t at = transcript.find("FAILED: "); at != std::string::npos; at = transcript.find("FAILED: ", at + 1))
            ++failed;
        EXPECT_EQ(failed, 1u) << transcript;
    }
}

TEST_F(RunnerTest, ARunKeepsItsRegistryInTheWorkingFolderAndStartsItEmpty) {
    const std::string registry = (dir / "registry.json").string();
    // The string-array dialog stores its size when it closes.
    auto storedWidth = [&]() -> long {
        // Gives -1 when the file cannot be read. Otherwise the whole key path is taken to exist,
        // so call it after a run that closed the dialog. Subkeys are nested below "keys" and the
        // data below "values".
        os::Result<std::string> text = os::readFile(registry);
        if (!text) return -1;
        const Json j = Json::parse(*text);
        const Json* at = &j["HKEY_CURRENT_USER"];
        for (const char* key : {"Software", "Halvric", "Vorkan", "Dialogs", "DLG_SS_STRINGARRAY"}) at = &(*at)["keys"][key];
        return (*at)["values"]["Width"]["dword"].get<long>();
    };
    // `first` goes in front of the script and `actions` into the dialog block. Each must be empty
    // or end with a line break, or it would run into the next command.
    auto scenario = [&](const std::string& first, const std::string& actions) {
        return first + "record bolts GridDialogCall " + sample("string_array.json") + "\ndialog 208\n" + actions +
               "  click IDCANCEL\nend\nopen startGridDialog bolts\n";
    };
    // The sequence matters: 800 is stored, then a run without a resize must come out narrower,
    // which shows that the file was emptied. Then 800 is stored again so that `registry keep` has
    // something to carry over.
    ASSERT_TRUE(run(scenario("", "  resize 800 420\n"))) << transcript;
    EXPECT_EQ(storedWidth(), 800);
    ASSERT_TRUE(run(scenario("", ""))) << transcript;
    const long fresh = storedWidth();
    EXPECT_LT(fresh, 800);
    ASSERT_TRUE(run(scenario("", "  resize 800 420\n"))) << transcript;
    ASSERT_TRUE(run(scenario("registry keep\n", ""))) << transcript;
    EXPECT_EQ(storedWidth(), 800);
    EXPECT_TRUE(said("registry " + registry)) << transcript;

    // A registry given beside the scenario is copied, not changed.
    std::filesystem::copy_file(registry, dir / "wide.json");
    // Puts the run's own registry back to the default width, so the next run cannot get its 800
    // from there but has to take it from wide.json.
    ASSERT_TRUE(run(scenario("", ""))) << transcript;
    ASSERT_TRUE(run(scenario("registry wide.json\n", "  resize 900 420\n"))) << transcript;
    EXPECT_EQ(storedWidth(), 900);
    // The run started from this file and stored 900 in its own registry, so the file must still
    // hold the 800 it was copied with.
    const std::string kept = *os::readFile((dir / "wide.json").string());
    EXPECT_NE(kept.find("800"), std::string::npos);
    // The run's registry is its own: the one in use before it is in use again after it.
    EXPECT_EQ(win::registryFilePath(), (dir / "registry.json").string());

    EXPECT_FALSE(run(scenario("registry missing.json\n", "")));
    EXPECT_TRUE(said("t.vks:1: FAILED: registry: ")) << transcript;
}

// Answers are queued before the click that needs them: the message box before 1205, dialog 231
// before 1299. The script types M2 and M3 but never the 4 of the expected "M34", so the
// replacement must keep the rest of the cell's text. The comment line inside the script counts for
// the line numbers below, and `window *` must find window 8131 by itself.
TEST_F(RunnerTest, AWindowOverAModalDialogIsDrivenAndItsScriptsServeItsModalDialogs) {
    const bool passed = run("record bolts GridDialogCall " + sample("string_array.json") + R"(
record splice MacroData )" + sample("macros/beam_splice.json") + R"(
record slot MacroDialogSlot )" + sample("macro_dialog.json") + R"(
dialog 208
  # The find dialog opens modeless over the modal grid dialog.
  key f3
  window 218
    expect text 1207 ""
    retype 1207 "M2"
    retype 1209 "M3"
    messagebox ok "1 cells"
    click 1205
    click IDCANCEL
  end
  click IDOK
end
open startGridDialog bolts
expect record bolts /rows/1/0 "M34"
open StartDlgMacroModeless splice slot
window *
  dialog 231
    expect visible 1317 true
    click IDCANCEL
  end
  click 1299
end
open EndDlgMacroModeless slot
)");
    EXPECT_TRUE(passed) << transcript;
    EXPECT_TRUE(said("t.vks:7:     found window 218 \"")) << transcript;
    EXPECT_TRUE(said("t.vks:21:   dialog 231 \"")) << transcript;
    EXPECT_TRUE(said("t.vks:24:   end: the dialog ended with Cancel")) << transcript;
    EXPECT_TRUE(said("t.vks:20:   found window 8131 ")) << transcript;
}

// Stand-ins for the module's buttons that pick in the drawing.
bool pickCoordSys() {
    // The picked id is dropped on purpose: the returned bool becomes the launcher's result, and
    // the test reads the id from the drawing's journal.
    AcDbObjectId id;
    return selectCoordSys(id);
}
bool pickPlane() {
    AcDbObjectId id;
    Vrk_String plane;
    return UserSelectPlane(id, plane);
}
bool pickPoint() {
    AcGeVector2d point;
    return UserChooseSectionPoint(u"IPE 200", 0, point);
}
bool pickCommand() { return StartMacroCommand(7); }

TEST_F(RunnerTest, DrawingPicksAreAnsweredFromTheScenario) {
    // Launchers have to be in the catalog before the run, because the script's names are checked
    // against it before any command is played.
    catalog.addLauncher("PickCoordSys", launcher(&pickCoordSys));
    catalog.addLauncher("PickPlane", launcher(&pickPlane));
    catalog.addLauncher("PickPoint", launcher(&pickPoint));
    catalog.addLauncher("PickCommand", launcher(&pickCommand));
    // The objects are made first so that their ids can be written into the script. They survive
    // into the run because the drawing is cleared in SetUp, not by run().
    const AcDbObjectId cs = gDrawing.addCoordSys(u"Column base");
    const AcDbObjectId plane = gDrawing.addPlane(u"Roof plane");
    const bool passed = run("pick coordSys " + std::to_string(cs.asOldId()) + R"(
open PickCoordSys
expect result true
pick coordSys cancel
open PickCoordSys
expect result false
pick plane yp
open PickPlane
pick plane )" + std::to_string(plane.asOldId()) + R"(
open PickPlane
pick plane 99999999999999999999999
open PickPlane
pick sectionPoint 12.5 -40
open PickPoint
pick macroCommand
open PickCommand
pick macroCommand cancel
open PickCommand
print journal
)");
    EXPECT_TRUE(passed) << transcript;
    EXPECT_TRUE(said("selectCoordSys id=" + std::to_string(cs.asOldId()) + "\n")) << transcript;
    EXPECT_TRUE(said("selectCoordSys -> cancelled")) << transcript;
    // An answer that is no number is taken as the plane's name and leaves the id at 0; a number
    // that fits gives the id instead, as the next check shows.
    EXPECT_TRUE(said("UserSelectPlane id=0 plane=\"yp\"\n")) << transcript;
    EXPECT_TRUE(said("UserSelectPlane id=" + std::to_string(plane.asOldId()) + " ")) << transcript;
    // A number too big for an object is taken as a plane's name, not a crash.
    EXPECT_TRUE(said("plane=\"99999999999999999999999\"")) << transcript;
    EXPECT_TRUE(said("UserChooseSectionPoint profile=\"IPE 200\"")) << transcript;
    EXPECT_TRUE(said("12.5")) << transcript;
    // The first line comes from the accepted pick and the second from the cancelled one, so a
    // cancelled command leaves a single line in the journal.
    EXPECT_TRUE(said("StartMacroCommand command=7\nStartMacroCommand command=7 -> cancelled\n")) << transcript;

    // An answer no pick used is a fault of the next launcher.
    EXPECT_FALSE(run("pick plane xp\nopen PickCoordSys\n"));
    EXPECT_TRUE(said("t.vks:2: FAILED: open PickCoordSys: ")) << transcript;
    EXPECT_TRUE(said("the answer for a pick of kind \"plane\" was never used")) << transcript;
}

TEST_F(RunnerTest, TheJournalIsPrintedFromTheLastPrintWithItsChangeCodesNamed) {
    const bool passed = run("record splice MacroData " + sample("macros/beam_splice.json") + R"(
record slot MacroDialogSlot )" + sample("macro_dialog.json") + R"(
open StartDlgMacroModeless splice slot
print journal
window 8131
  retype 33002 "12"
  key enter
end
print journal
print journal
print journal all
expect journal contains "changes=[0 \"Gap\"]"
open EndDlgMacroModeless slot
)");
    EXPECT_TRUE(passed) << transcript;
    // The transcript adds the name to the change code, [0 "Gap"], while the journal itself holds
    // [0].
    const std::string update = "UpdateModule tab=\"Splice\" changes=[0 \"Gap\"] profChanges=[]\n";
    // The line break right after the heading matters: later prints have ", from line N" there, so
    // this finds the first print and the next search finds the second.
    const std::size_t first = transcript.find("---- drawing journal\n");
    const std::size_t second = transcript.find("---- drawing journal, from line ");
    ASSERT_NE(first, std::string::npos) << transcript;
    ASSERT_NE(second, std::string::npos) << transcript;
    // The first print holds the opening, the second only what came after it ...
    EXPECT_EQ(transcript.substr(first, second - first).find("UpdateModule"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find(update, second), std::string::npos) << transcript;
    const std::size_t third = transcript.find("t.vks:10: print journal");
    EXPECT_EQ(transcript.substr(second, third - second).find("clashInitDlgStarted"), std::string::npos) << transcript;
    // ... a print with nothing new is empty, and "all" prints the whole journal again.
    EXPECT_TRUE(said("t.vks:10: print journal\n---- drawing journal, from line ")) << transcript;
    // The full print must carry the plain heading and start with the journal's first entry, even
    // though everything in it was printed before.
    const std::size_t all = transcript.find("t.vks:11: print journal all\n---- drawing journal\nclashInitDlgStarted");
    ASSERT_NE(all, std::string::npos) << transcript;
    EXPECT_NE(transcript.find(update, all), std::string::npos) << transcript;
    // The expectation is matched against the text with the names in it, as the transcript shows
    // it, so scripts can quote what they see.
    EXPECT_TRUE(said("ok: expect journal contains \"changes=[0 \\\"Gap\\\"]\"")) << transcript;
    // The journal itself keeps its plain form, which other tools read.
    EXPECT_NE(gDrawing.journalText().find("UpdateModule tab=\"Splice\" changes=[0] profChanges=[]"), std::string::npos);
}

bool sayHello() {
    // "world" is split over two calls, one narrow and one wide, so the echo has to hold back "wor"
    // until the line is complete. The log entry goes to the drawing's journal and must not appear
    // on the command line.
    acutPrintf("hello\nwor");
    acutPrintf(u"ld\n");
    gDrawing.log("ZoomCommand 3");
    return true;
}

TEST_F(RunnerTest, TheCommandLineIsEchoedLineByLineAsItGrows) {
    catalog.addLauncher("SayHello", launcher(&sayHello));
    const bool passed =
        run("open SayHello\nexpect commandline contains \"hello\\nworld\"\nprint commandline\nprint journal\n");
    EXPECT_TRUE(passed) << transcript;
    // The echoed lines stand between the command and its result, which shows that they are printed
    // while the launcher is running.
    EXPECT_TRUE(said("t.vks:1: open SayHello\n  | hello\n  | world\nt.vks:1: result: true\n")) << transcript;
    EXPECT_TRUE(said("---- command line\nhello\nworld\n----\n")) << transcript;
    EXPECT_TRUE(said("---- drawing journal\nZoomCommand 3\n----\n")) << transcript;
}

// ---- The launcher adapter on plain functions.

struct Counter {
    int n = 0;
};
struct CounterFields {
    // Names each member once for reading and writing alike. The counter is passed by non-const
    // reference so that a reader can assign to it; the "n" here is the key used in the JSON below.
    template <class Visit>
    static void members(Counter& c, Visit&& visit) {
        visit("n", c.n);
    }
};
bool doubleIt(Counter& c) {
    // Changes the record in place and returns a bool, so the test can see both effects: 6 becomes
    // 12, which is over 10 and gives true.
    c.n *= 2;
    return c.n > 10;
}
// Returns nothing and takes its second record as const, the two forms that doubleIt does not
// cover.
void addTo(Counter& into, const Counter& from) { into.n += from.n; }

TEST(LauncherAdapter, CallsTheFunctionOnTheRecordsAndChecksWhatItIsGiven) {
    Catalog c;
    c.addRecordType("Counter", recordType<Counter, Fields<CounterFields>>("Counter"));
    auto a = c.makeRecord("Counter"), b = c.makeRecord("Counter");
    std::string error;
    ASSERT_TRUE(a->read(Json{{"n", 6}}, error)) << error;
    ASSERT_TRUE(b->read(Json{{"n", 1}}, error)) << error;

    // These lists do not own the records; `a` and `b` have to stay alive while the launchers use
    // them.
    std::vector<Record*> one{a.get()}, two{a.get(), b.get()};
    EXPECT_EQ(launcher(&doubleIt)(one, error), LaunchResult(true));
    EXPECT_EQ(a->as<Counter>()->n, 12);
    // A function without a result also gives nullopt, so nullopt alone does not mean failure; the
    // error text, still empty here, tells the two apart. The sum is 12 + 1 = 13.
    EXPECT_EQ(launcher(&addTo)(two, error), std::nullopt);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(a->as<Counter>()->n, 13);
    EXPECT_EQ(a->write(), (Json{{"n", 13}}));

    EXPECT_EQ(launcher(&doubleIt)(two, error), std::nullopt);
    EXPECT_NE(error.find("takes 1 record(s), not 2"), std::string::npos) << error;
    auto grid = moduleCatalog().makeRecord("HvGridDlgData");
    std::vector<Record*> wrong{grid.get()};
    // Emptied so that the message checked next can only come from this call. Records are counted
    // from 1 in it.
    error.clear();
    EXPECT_EQ(launcher(&doubleIt)(wrong, error), std::nullopt);
    EXPECT_NE(error.find("record 1 is a HvGridDlgData"), std::string::npos) << error;
}

// ---- The program.

TEST_F(RunnerTest, TheProgramExitsWithZeroOnlyWhenTheScenarioPassed) {
    // Status 0 is for a passed run and for --help and --version, 1 for a scenario that failed or
    // could not be read, and 2 for arguments the program cannot use.
    const struct {
        std::vector<std::string> args;
        const char* scenario;  // written to t.vks when set
        int status;
    } cases[] = {
        {{}, nullptr, 2},
        {{"a", "b"}, nullptr, 2},
        {{"--frobnicate"}, nullptr, 2},
        {{"--version"}, nullptr, 0},
        {{"gallery"}, nullptr, 2},
        {{"gallery", "a", "b"}, nullptr, 2},
        {{"--help"}, nullptr, 0},
        {{"t.vks"}, "record grid HvGridDlgData grid.json\nexpect record grid /count1 5\n", 0},
        {{"t.vks"}, "record grid HvGridDlgData grid.json\nexpect record grid /count1 6\n", 1},
        {{"t.vks"}, "click 1\n", 1},
        {{"nothing.vks"}, nullptr, 1},
    };
    for (const auto& c : cases) {
        // The table is const, so the arguments are copied before script names get the test's
        // folder in front. Other arguments are passed as they stand, and nothing.vks is never
        // written, so it points to a missing file.
        std::vector<std::string> args = c.args;
        if (c.scenario) write("t.vks", c.scenario);
        for (std::string& a : args)
            if (a.find(".vks") != std::string::npos) a = (dir / a).string();
        std::ostringstream out, err;
        SCOPED_TRACE(args.empty() ? std::string("no arguments") : args[0]);
        EXPECT_EQ(hostMain(args, out, err), c.status) << out.str() << err.str();
        // A run that passed must also tell in its output that the module was loaded and unloaded
        // around the script; --help and --version are left out because they have no scenario.
        if (c.scenario && c.status == 0) {
            EXPECT_NE(out.str().find("load "), std::string::npos) << out.str();
            EXPECT_NE(out.str().find("unload"), std::string::npos) << out.str();
        }
    }
}

}  // namespace
}  // namespace vrk::host
