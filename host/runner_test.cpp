#include "host/runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/drawing/drawing.h"
#include "host/host_main.h"
#include "host/module_records.h"
#include "module/settings/grid_dlg_data.h"
#include "platform/cad/command_line.h"
#include "platform/win/registry.h"
#include "platform/win/window_system.h"
#include "testing/temp_dir.h"

namespace vrk::host {
namespace {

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
    void SetUp() override {
        win::resetWindowSystem();
        win::setRegistryFile((dir / "registry.json").string());
        win::reloadRegistry();
        cad::clearCommandLine();
        gDrawing.clear();
        write("grid.json", kGridJson);
    }
    void TearDown() override {
        win::resetWindowSystem();
        win::setRegistryFile("");
        win::reloadRegistry();
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    // Runs `text` as the scenario t.vks; the transcript lands in `transcript`.
    bool run(const std::string& text) {
        write("t.vks", text);
        std::ostringstream out;
        const bool passed = runScenarioFile((dir / "t.vks").string(), catalog, out);
        transcript = out.str();
        return passed;
    }
    bool said(const std::string& part) const { return transcript.find(part) != std::string::npos; }

    vrk::testing::TempDir dir{"vorkan-host"};
    Catalog catalog = moduleCatalog();
    std::string transcript;
};

TEST_F(RunnerTest, PlaysTheGridDialogAndChecksTheRecordItHandsBack) {
    const bool passed = run(R"(record grid HvGridDlgData grid.json
dialog 242
  expect text 1367 "5"
  expect enabled 1380 true
  retype 1367 "6"
  tick 1380 1
  snapshot ${scenario}/shots/grid.png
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
        {"record grid HvGridDlgData grid.json\nopen StartDlgGrid grid\n", "t.vks:2: FAILED: driver: dialog 242"},
        {"record grid HvGridDlgData grid.json\ndialog 999\nend\ndialog 242\n  click 2\nend\nopen StartDlgGrid grid\n",
         "t.vks:7: FAILED: driver: the script for dialog 999 was never used"},
        {"record grid HvGridDlgData grid.json\ndialog 242\n  click 4711\n  click 2\nend\nopen StartDlgGrid grid\n",
         "t.vks:3: FAILED: driver: click in dialog 242"},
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
    EXPECT_TRUE(said("t.vks:67: blocks nest deeper than 64")) << transcript.substr(0, 500);
    EXPECT_FALSE(said(": open StartDlgGrid grid"));
}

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

bool sayHello() {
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
    EXPECT_TRUE(said("t.vks:1: open SayHello\n  | hello\n  | world\nt.vks:1: result: true\n")) << transcript;
    EXPECT_TRUE(said("---- command line\nhello\nworld\n----\n")) << transcript;
    EXPECT_TRUE(said("---- drawing journal\nZoomCommand 3\n----\n")) << transcript;
}

// ---- The launcher adapter on plain functions.

struct Counter {
    int n = 0;
};
struct CounterFields {
    template <class Visit>
    static void members(Counter& c, Visit&& visit) {
        visit("n", c.n);
    }
};
bool doubleIt(Counter& c) {
    c.n *= 2;
    return c.n > 10;
}
void addTo(Counter& into, const Counter& from) { into.n += from.n; }

TEST(LauncherAdapter, CallsTheFunctionOnTheRecordsAndChecksWhatItIsGiven) {
    Catalog c;
    c.addRecordType("Counter", recordType<Counter, Fields<CounterFields>>("Counter"));
    auto a = c.makeRecord("Counter"), b = c.makeRecord("Counter");
    std::string error;
    ASSERT_TRUE(a->read(Json{{"n", 6}}, error)) << error;
    ASSERT_TRUE(b->read(Json{{"n", 1}}, error)) << error;

    std::vector<Record*> one{a.get()}, two{a.get(), b.get()};
    EXPECT_EQ(launcher(&doubleIt)(one, error), LaunchResult(true));
    EXPECT_EQ(a->as<Counter>()->n, 12);
    EXPECT_EQ(launcher(&addTo)(two, error), std::nullopt);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(a->as<Counter>()->n, 13);
    EXPECT_EQ(a->write(), (Json{{"n", 13}}));

    EXPECT_EQ(launcher(&doubleIt)(two, error), std::nullopt);
    EXPECT_NE(error.find("takes 1 record(s), not 2"), std::string::npos) << error;
    auto grid = moduleCatalog().makeRecord("HvGridDlgData");
    std::vector<Record*> wrong{grid.get()};
    error.clear();
    EXPECT_EQ(launcher(&doubleIt)(wrong, error), std::nullopt);
    EXPECT_NE(error.find("record 1 is a HvGridDlgData"), std::string::npos) << error;
}

// ---- The program.

TEST_F(RunnerTest, TheProgramExitsWithZeroOnlyWhenTheScenarioPassed) {
    const struct {
        std::vector<std::string> args;
        const char* scenario;  // written to t.vks when set
        int status;
    } cases[] = {
        {{}, nullptr, 2},
        {{"a", "b"}, nullptr, 2},
        {{"--frobnicate"}, nullptr, 2},
        {{"--version"}, nullptr, 0},
        {{"--help"}, nullptr, 0},
        {{"t.vks"}, "record grid HvGridDlgData grid.json\nexpect record grid /count1 5\n", 0},
        {{"t.vks"}, "record grid HvGridDlgData grid.json\nexpect record grid /count1 6\n", 1},
        {{"t.vks"}, "click 1\n", 1},
        {{"nothing.vks"}, nullptr, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        if (c.scenario) write("t.vks", c.scenario);
        for (std::string& a : args)
            if (a.find(".vks") != std::string::npos) a = (dir / a).string();
        std::ostringstream out, err;
        SCOPED_TRACE(args.empty() ? std::string("no arguments") : args[0]);
        EXPECT_EQ(hostMain(args, out, err), c.status) << out.str() << err.str();
        if (c.scenario && c.status == 0) {
            EXPECT_NE(out.str().find("load "), std::string::npos) << out.str();
            EXPECT_NE(out.str().find("unload"), std::string::npos) << out.str();
        }
    }
}

}  // namespace
}  // namespace vrk::host
