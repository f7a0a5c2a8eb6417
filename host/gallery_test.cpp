/*
 * Runs small galleries on the real module catalog and checks the three things they leave behind:
 * picture files, the index and the lines told on the output stream. The fixture's `run` stores the
 * last two in `said` and `index`, so checks on them belong after it. The script builder is tested
 * separately on its text alone.
 */
#include "host/gallery.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/drawing/drawing.h"
#include "core/settings/settings.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/win/dialog.h"
#include "platform/win/wnd.h"
#include "platform/win/registry.h"
#include "platform/win/window_system.h"
#include "testing/temp_dir.h"

namespace vrk::host {
namespace {

// Each test gets its own folder and catalog, while windows, command line, drawing, registry and
// settings are shared by the process; SetUp and TearDown keep some of these from carrying over
// between tests.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::resetWindowSystem();
        cad::clearCommandLine();
        gDrawing.clear();
    }
    void TearDown() override {
        win::resetWindowSystem();
        win::setRegistryFile("");
        win::reloadRegistry();
    }
    // A missing index leaves `index` empty, so the searches in it fail as ordinary expectations
    // and a text from an earlier run is not mistaken for a new one.
    bool run(const std::vector<GalleryEntry>& entries) {
        std::ostringstream out;
        const bool passed = runGallery(entries, catalog, dir.path().string(), out);
        said = out.str();
        os::Result<std::string> text = os::readFile((dir / "index.html").string());
        index = text ? *text : std::string();
        return passed;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

    vrk::testing::TempDir dir{"vorkan-gallery"};
    Catalog catalog = moduleCatalog();
    std::string said, index;
};

TEST_F(GalleryTest, EachPagePicturesItsDialogsAndTheIndexNamesTheirTemplatesAndCaptions) {
    // Three kinds of page: a plain modal one, one that pictures only what its actions bring up,
    // and a modeless one closed by its own last line.
    const bool passed = run({
        {"grid", "StartDlgGrid", {"HvGridDlgData grid.json"}},
        {"prompt", "StartDlgLevels", {"HvLevelsDlgData levels.json"},
         "dialog 8069\n snapshot prompt.png\n retype 8003 \"Roof\"\n messagebox ok\n click IDOK\nend\n"
         "dialog 8069\n click IDCANCEL\nend\nclick 1088\nsnapshot messagebox in-use.png",
         "", false, "", false},
        {"macro-modeless", "StartDlgMacroModeless",
         {"MacroData macros/beam_splice.json", "MacroDialogSlot macro_dialog.json"}, "", "", true,
         "open EndDlgMacroModeless r2"},
    });
    EXPECT_TRUE(passed) << said;
    for (const char* picture : {"grid.png", "prompt.png", "in-use.png", "macro-modeless.png"}) {
        EXPECT_TRUE(exists(picture)) << picture;
        // The closing quote is part of the search, so the link must be the bare file name,
        // relative to the index.
        EXPECT_NE(index.find(std::string("src=\"") + picture + "\""), std::string::npos) << picture;
    }
    // The levels dialog behind the prompt has a page of its own.
    EXPECT_FALSE(exists("prompt-levels.png"));
    EXPECT_NE(index.find("template 242: \u201cGrid\u201d"), std::string::npos) << index;
    EXPECT_NE(index.find("template 8069"), std::string::npos) << index;
    EXPECT_NE(index.find("message box: \u201c"), std::string::npos) << index;
    EXPECT_NE(index.find("template 8131"), std::string::npos) << index;
    // Every dialog was closed again.
    for (HWND h : win::topLevelWindows()) {
        CWnd* w = CWnd::FromHandle(h);
        // Windows without a template are passed over. A dialog may still exist after closing, so
        // it is the visibility that is checked, not the absence of the window.
        if (w && win::dialogTemplateId(h)) {
            EXPECT_FALSE(w->IsWindowVisible()) << os::utf16ToUtf8(w->GetWindowText());
        }
    }
}

// Covers two ways to fail: a launcher the catalog does not have, and a known launcher whose
// actions name a control that is not there. A good page comes last to show that neither stops the
// run.
TEST_F(GalleryTest, APageWhoseDialogCannotBeOpenedFailsTheGalleryAndSaysWhy) {
    const bool passed = run({
        {"nothing", "StartDlgNothing", {}},
        {"unopened", "StartDlgGrid", {"HvGridDlgData grid.json"}, "click 4711"},
        {"grid", "StartDlgGrid", {"HvGridDlgData grid.json"}},
    });
    EXPECT_FALSE(passed);
    EXPECT_NE(said.find("nothing: FAILED, 0 pictures"), std::string::npos) << said;
    EXPECT_NE(said.find("there is no launcher StartDlgNothing"), std::string::npos) << said;
    EXPECT_NE(said.find("unopened: FAILED"), std::string::npos) << said;
    EXPECT_NE(said.find("there is no control 4711"), std::string::npos) << said;
    // The pages after a failed one still run.
    EXPECT_NE(said.find("grid: 1 picture\n"), std::string::npos) << said;
    EXPECT_TRUE(exists("grid.png"));
    EXPECT_NE(index.find("<span class=\"failed\">failed</span>"), std::string::npos) << index;
}

TEST_F(GalleryTest, APageOnACopyOfTheLibraryLeavesTheLibraryToTheNextAsItFoundIt) {
    // Taken as a value before the run, so it can be compared once both pages have switched to a
    // copy and back.
    const Vrk_String before = gSettings.libDir();
    const bool passed = run({
        {"first", "StartDlgGrid", {"HvGridDlgData grid.json"}, "", "library copy"},
        {"second", "StartDlgGrid", {"HvGridDlgData grid.json"}, "", "library copy"},
    });
    EXPECT_TRUE(passed) << said;
    EXPECT_EQ(gSettings.libDir(), before);
}

// Needs no fixture, since building a script opens no window and reads no file. The first case
// leaves everything after the actions at its default; the second has two records, a setup line and
// a closing line, which fixes the place of each.
TEST(GalleryScript, AModalPageIsPicturedAndClosedAModelessOneClosedByItsOwnLines) {
    EXPECT_EQ(galleryScript({"grid", "StartDlgGrid", {"HvGridDlgData grid.json"}, "click 1380"}),
              "record r1 HvGridDlgData grid.json\ndialog *\nclick 1380\nsnapshot grid.png\nclose\nend\n"
              "open StartDlgGrid r1\n");
    EXPECT_EQ(galleryScript({"m", "Start", {"A a.json", "B b.json"}, "", "set r1 /x \"1\"", true, "open End r2"}),
              "record r1 A a.json\nrecord r2 B b.json\nset r1 /x \"1\"\nopen Start r1 r2\nwindow *\nsnapshot m.png\n"
              "end\nopen End r2\n");
}

}  // namespace
}  // namespace vrk::host
