// The designer window, used as a person uses it: the mouse on the layout, the fields at the
// bottom, the buttons, the file dialogs and the question about unsaved changes.
#include "module/designer/dlg_designer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/files/files.h"
#include "core/files/home_path.h"
#include "core/files/properties_list.h"
#include "core/settings/scoped_settings.h"
#include "core/texts/texts.h"
#include "module/designer/control_tracker.h"
#include "module/designer/designer_launcher.h"
#include "module/frame/dialog_fixture.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/paint.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/registry.h"
#include "platform/win/window_system.h"
#include "testing/temp_dir.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgDesigner;
namespace fs = std::filesystem;

// The layout file stores positions as fractions of the picture, so these two divide every pixel
// value written. The same number gives different fractions on the two axes: 40 is 0.1 across but
// 0.1333 down.
constexpr int kPictureW = 400, kPictureH = 300;
// Three cell edits on the test layout, in pixels of its picture: A and B side by side, C below A.
constexpr RECT kA{40, 40, 100, 60}, kB{140, 40, 200, 60}, kC{40, 120, 100, 140};

// Whole-number halves: for kA this is (70, 50), well away from the edges, so a press there lands
// on the control itself and not on a resize handle.
POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A fixture with a library folder of its own for each test, filled with the sample layouts plus a
// small "Test" layout. GoogleTest builds a new fixture for every test, so what one test saves or
// deletes there is not seen by the next. The tests script the dialog through `run` and compare two
// views of a control: `at` gives the pixels of its live window, `record` the fractions kept in the
// document.
class DesignerTest : public DialogTest {
protected:
    DesignerTest() : settings_(lib_.path().string()) {
        root_ = lib_.path() / "Dialog Templates" / "Dialog Design";
        // Creates the parent folders too. The copy below would create only the last folder itself
        // and fail when its parent does not exist.
        fs::create_directories(root_);
        const fs::path samples = fs::path(VORKAN_SOURCE_DIR) / "samples" / "library" / "Dialog Templates" / "Dialog Design";
        // The target already exists, so the contents of the samples folder land directly in it and
        // not in a nested folder. A missing samples folder throws here.
        fs::copy(samples, root_, fs::copy_options::recursive);
        // A fatal failure inside this helper ends only the helper, but GoogleTest then skips the
        // test body, because the failure happened during construction.
        writeTestLayout("Test");
    }

    // Cell edits at `rects`, in pixels of a white picture, bound to `names`.
    void writeCellEdits(const std::string& name, const std::vector<RECT>& rects, const std::vector<Vrk_String>& names) {
        // The records go to the file by index: property set i comes from `rects[i]` and
        // `names[i]`, so `names` must be at least as long as `rects`.
        Vrk_PropertiesList list;
        list.setProperty(u"nrOfControls", int(rects.size()));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            Vrk_DesignerControl c;
            c.type = ctCellEdit;
            // The cast comes before the division. In whole numbers 40 / 400 would be 0 and the
            // controls would collapse onto the top left corner.
            c.topLeftX = double(rects[i].left) / kPictureW;
            c.topLeftY = double(rects[i].top) / kPictureH;
            c.bottomRightX = double(rects[i].right) / kPictureW;
            c.bottomRightY = double(rects[i].bottom) / kPictureH;
            c.contents = names[i];
            c.setToPropList(list, int(i));
        }
        // The ASSERT macros return from the function without a value, so this helper has to stay
        // void. The text and the picture share the base name, which is how the designer pairs
        // them.
        ASSERT_EQ(list.writeToFile(layout(name)), Acad::eOk);
        ASSERT_TRUE(win::saveBmp(win::Raster(kPictureW, kPictureH, 0xFFFFFFFFu), (root_ / (name + ".bmp")).string()).ok());
    }
    // "Test": the three cell edits A, B, C.
    void writeTestLayout(const std::string& name) { writeCellEdits(name, {kA, kB, kC}, {u"A", u"B", u"C"}); }
    // `count` cell edits of 30 by 18 pixels in rows of ten; control i is `gridCell(i)`.
    static RECT gridCell(int i) {
        // Columns are 39 pixels apart and rows 28, which leaves gaps of 9 and 10 pixels between
        // controls. Control 99 is at (356, 257) and ends at (386, 275), still inside the 400 by
        // 300 picture; an eleventh row would end at 303, below it.
        const int x = 5 + 39 * (i % 10), y = 5 + 28 * (i / 10);
        return RECT{x, y, x + 30, y + 18};
    }
    void writeGridLayout(const std::string& name, int count) {
        std::vector<RECT> rects;
        std::vector<Vrk_String> names;
        for (int i = 0; i < count; ++i) {
            rects.push_back(gridCell(i));
            names.push_back(Vrk_String(i));
        }
        writeCellEdits(name, rects, names);
    }

    // The root folder's path ends with its separator, so the name is appended directly. It must be
    // the same folder as `root_`, where the pictures are written, or a layout would open without
    // its picture.
    static Vrk_String layout(const std::string& name) {
        return getDesignerRootFolder() + Vrk_String::fromUtf8(name) + u".txt";
    }
    // Only for the designer's own dialog. Inside a script for another dialog, such as the size
    // prompt, the cast gives null and this must not be called.
    static D& designer(win::Dlg& d) { return *dynamic_cast<D*>(d.dialog()); }
    // Where record `index` stands on the designer, in its client pixels.
    static CRect at(win::Dlg& d, int index) {
        // A control without a window is reported and gives an empty rectangle, so the script runs
        // on to its end and still closes the dialog.
        CWnd* window = nullptr;
        EXPECT_TRUE(designer(d).document.getCtrlPtr(index, window)) << index;
        return window ? window->GetWindowRectInParent() : CRect();
    }
    // The selected records by index, in list order.
    static std::vector<int> selected(win::Dlg& d) {
        // The document reports the selection as identifiers, in the order of the live controls and
        // not of the clicks. They are turned into indices here because identifiers are reused
        // after a delete.
        std::vector<int> indices;
        for (int id : designer(d).document.getCurSelection()) {
            // Starts at a value that no expected list contains, so that a failed lookup is not
            // taken for record 0 by default.
            int index = -1;
            designer(d).document.findCtrlFromResource(id, index);
            indices.push_back(index);
        }
        return indices;
    }
    // A click of the left button on the designer at `p` (the tracker follows the press).
    static void clickAt(win::Dlg& d, POINT p, UINT keys = 0) { d.drag(std::vector<POINT>{p}, keys); }
    // The index must exist, as the pointer is dereferenced unchecked. Tests that depend on a count
    // assert it first.
    static const Vrk_DesignerControl& record(win::Dlg& d, int index) {
        return *designer(d).document.getControl(index);
    }
    // Closes with the Close button, throwing the changes away when asked.
    void closeDiscarding(win::Dlg& d) {
        // The answer is queued before the click, since the question is asked while the click is
        // being handled. It is queued only if the question will come; otherwise it would be left
        // over for a later box.
        if (designer(d).modified)
            driver.onMessageBox(IDNO);
        d.click(IDOK);
    }
    // The script is registered first because the call below returns only once the designer has
    // closed. That also makes it fine for scripts to capture the test's locals by reference. The
    // result is true after the Close button and false after the window's close box.
    bool run(const Vrk_String& path, std::function<void(win::Dlg&)> script) {
        driver.onDialog(D::IDD, std::move(script));
        return StartDlgDesigner(path);
    }
    // A file that cannot be read gives an empty string.
    static std::string read(const Vrk_String& path) {
        auto text = os::readFile(homeToLinux(path));
        return text ? *text : std::string();
    }
    // The conversion is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value; after a failure the empty path is returned instead.
    static std::string homeToLinux(const Vrk_String& path) {
        auto linuxPath = vrk::files::toLinuxPath(path.view());
        EXPECT_TRUE(linuxPath.ok());
        return linuxPath.ok() ? *linuxPath : std::string();
    }

    // Must stay above `settings_`, which is built from its path: members are constructed in the
    // order of declaration, whatever the initializer list says, and destroyed in reverse, so the
    // folder outlives the settings.
    vrk::testing::TempDir lib_{"vorkan-designer"};
    vrk::testing::ScopedSettings settings_;
    fs::path root_;
};

// Checks the state right after opening: the window's title and layout, the fields with nothing
// selected, the icons, and that opening and closing an unchanged layout asks nothing.
TEST_F(DesignerTest, OpensASampleLayoutOnItsPicture) {
    EXPECT_TRUE(run(layout("End plate"), [&](win::Dlg& d) {
        D& dlg = designer(d);
        EXPECT_EQ(Vrk_String(d.caption()), dialString(843) + u" - <End plate>");
        EXPECT_EQ(dlg.document.getNrControls(), 13);
        // One live control for each record.
        EXPECT_EQ(int(dlg.document.drawnControls.size()), 13);
        // The picture's own size in pixels, unscaled. The client area checked next has to be at
        // least this wide.
        EXPECT_EQ(dlg.document.pictureWidth, 530);
        EXPECT_EQ(dlg.document.pictureHeight, 300);
        EXPECT_FALSE(dlg.modified);
        // The whole picture shows above the fields.
        CRect client;
        dlg.GetClientRect(&client);
        EXPECT_GE(client.Width(), 530);
        EXPECT_LE(300, dlg.GetDlgItem(D::IDC_TYPE_GROUP)->GetWindowRectInParent().top);
        // The type list in type order; nothing selected, so the fields are empty and off.
        auto& types = *static_cast<CComboBox*>(d.control(D::IDC_TYPE));
        // Asserted, because the next line reads entry 30 and needs the list to be that long.
        ASSERT_EQ(types.GetCount(), kControlTypeCount);
        EXPECT_EQ(Vrk_String(types.GetLBText(30)), controlTypeName(ctFlexButton));
        for (int id : {D::IDC_TYPE, D::IDC_CONTENTS, D::IDC_EXTRA})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_EQ(Vrk_String(d.text(D::IDC_TYPE_GROUP)), dialString(836));
        EXPECT_EQ(Vrk_String(d.text(IDOK)), dialString(285));
        EXPECT_EQ(d.text(D::IDC_ALIGN_BOTTOMS), u"_ _");
        EXPECT_EQ(d.text(D::IDC_PLACE_RIGHT), u"| |");
        // The Cancel button exists in the dialog but is hidden: leaving is done with the Close
        // button or the close box.
        EXPECT_FALSE(d.visible(IDCANCEL));
        for (int id : {D::IDC_OPEN, D::IDC_SAVE_AS, D::IDC_ADD_CTRL, D::IDC_DELETE_CTRL, D::IDC_WIDTH, D::IDC_HEIGHT,
                       D::IDC_COPY, D::IDC_PICTURE}) {
            auto* button = dynamic_cast<CButtonST*>(d.control(id));
            ASSERT_NE(button, nullptr) << id;
            EXPECT_TRUE(button->HasIcon()) << id;
            EXPECT_TRUE(button->GetTooltipText().isEmpty()) << id;
        }
        EXPECT_NE(dlg.windowIcon(), HICON_NULL);
        // Both icon sizes answer with the same handle.
        EXPECT_EQ(HICON(dlg.SendMessage(WM_GETICON, ICON_SMALL)), dlg.windowIcon());
        EXPECT_EQ(HICON(dlg.SendMessage(WM_GETICON, ICON_BIG)), dlg.windowIcon());
        // Design mode: every control but the texts is a disabled look-alike.
        for (const auto& live : dlg.document.drawnControls)
            EXPECT_EQ(live->window().IsWindowEnabled() != FALSE, live->window().GetClassName() == u"STATIC");
        snapshot(d, "designer-end-plate");
        d.click(IDOK);
    }));
    // Nothing was changed, so neither opening nor closing raised a message box.
    EXPECT_TRUE(boxes().empty());
}

// A group box caption starts 10 pixels in and leaves 2 pixels of gap after it.
bool captionFits(win::Dlg& d, int groupId) {
    CWnd* group = d.control(groupId);
    // Measured in the group's own font, since the width depends on it. A caption 80 pixels wide
    // needs a box of at least 92.
    const int needed = win::textExtent(win::paint::fontOf(*group), group->GetWindowText()).cx + 12;
    return needed <= group->GetWindowRectInParent().Width();
}

TEST_F(DesignerTest, EveryPropertyCaptionFitsItsBox) {
    // At the template's size the captions of the flex button fit, whose extra caption joins
    // three labels; on a sample picture those of every type. The first run leaves the window
    // size for the next.
    EXPECT_TRUE(run(Vrk_String(), [&](win::Dlg& d) {
        // The fields only work on a selected control, so an empty designer first needs one. Adding
        // does not select by itself, which is why the click follows.
        d.click(D::IDC_ADD_CTRL);
        clickAt(d, centre(at(d, 0)));
        d.chooseIndex(D::IDC_TYPE, ctFlexButton);
        CRect outer;
        d.dialog()->GetWindowRect(&outer);
        // Makes sure the captions are checked at the narrowest width the window allows, the
        // hardest case for them.
        EXPECT_EQ(outer.Width(), designer(d).minWidth);
        for (int group : {D::IDC_TYPE_GROUP, D::IDC_CONTENTS_LABEL, D::IDC_EXTRA_LABEL})
            EXPECT_TRUE(captionFits(d, group)) << d.text(group);
        closeDiscarding(d);
    }));
    EXPECT_TRUE(run(layout("End plate"), [&](win::Dlg& d) {
        // One control is enough, as it goes through all the types in turn; the type list's index
        // equals the type's number.
        clickAt(d, centre(at(d, 0)));
        for (int type = 0; type < kControlTypeCount; ++type) {
            d.chooseIndex(D::IDC_TYPE, type);
            // Stops if the type was not taken over, since the captions measured next would still
            // be those of the previous type.
            ASSERT_EQ(record(d, 0).type, type);
            for (int group : {D::IDC_TYPE_GROUP, D::IDC_CONTENTS_LABEL, D::IDC_EXTRA_LABEL})
                EXPECT_TRUE(captionFits(d, group)) << "type " << type << ", " << d.text(group);
        }
        closeDiscarding(d);
    }));
}

TEST_F(DesignerTest, AMissingLayoutOpensAnEmptyDesigner) {
    // A path to a file that is not there still opens the designer and gives true, without any
    // message. The title then carries no layout name.
    EXPECT_TRUE(run(getDesignerRootFolder() + u"Nothing here.txt", [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(843));
        EXPECT_EQ(designer(d).document.getNrControls(), 0);
        d.click(IDOK);
    }));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DesignerTest, ClicksSelectCtrlTogglesShiftAdds) {
    run(layout("Test"), [&](win::Dlg& d) {
        // The steps build on each other: each starts from the selection the previous one left, so
        // they cannot be reordered or run singly. The second gives A and B only because the first
        // left A selected. The point (300, 250) lies outside all three controls.
        const struct {
            POINT at;
            UINT keys;
            std::vector<int> expected;
        } steps[] = {
            {centre(kA), 0, {0}},
            {centre(kB), win::kCtrl, {0, 1}},
            {centre(kA), win::kCtrl, {1}},     // Ctrl on a selected control: only that one goes
            {centre(kC), win::kShift, {1, 2}},
            {centre(kC), win::kShift, {1, 2}},  // Shift never deselects
            {centre(kA), 0, {0}},               // a plain click on an unselected one: only it
            {{300, 250}, win::kShift, {0}},     // beside every control with Shift: nothing
            {{300, 250}, 0, {}},                // and without: the selection is cleared
        };
        for (const auto& step : steps) {
            // The live controls' flags are compared as well, because the document reads its
            // selection from them.
            clickAt(d, step.at, step.keys);
            EXPECT_EQ(selected(d), step.expected) << step.at.x << "," << step.at.y << " keys " << step.keys;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(designer(d).document.drawnControls[std::size_t(i)]->selected,
                          std::find(step.expected.begin(), step.expected.end(), i) != step.expected.end());
        }
        closeDiscarding(d);
    });
}

TEST_F(DesignerTest, DraggingMovesTheSelectionAndAHandleResizesOneControl) {
    run(layout("Test"), [&](win::Dlg& d) {
        // Dragging an unselected control selects it alone and moves it.
        d.drag(centre(kA), {centre(kA).x + 20, centre(kA).y + 30});
        // kA moved by (20, 30): left 40 becomes 60 and top 40 becomes 70, with the size kept. The
        // record must follow the window, as fractions of 400 and 300.
        EXPECT_EQ(selected(d), std::vector<int>{0});
        EXPECT_EQ(at(d, 0), CRect(60, 70, 120, 90));
        EXPECT_DOUBLE_EQ(record(d, 0).topLeftX, 60.0 / kPictureW);
        EXPECT_DOUBLE_EQ(record(d, 0).bottomRightY, 90.0 / kPictureH);
        EXPECT_TRUE(designer(d).modified);

        // With B added, dragging the middle of B moves both by the same offset.
        clickAt(d, centre(kB), win::kShift);
        d.drag(centre(kB), {centre(kB).x - 10, centre(kB).y + 100});
        // The press on B, already selected, keeps A selected too; a plain click on an unselected
        // control would have dropped it. A goes from (60, 70) to (50, 170) and B from (140, 40) to
        // (130, 140), while C, not selected, stays.
        EXPECT_EQ(selected(d), (std::vector<int>{0, 1}));
        EXPECT_EQ(at(d, 0), CRect(50, 170, 110, 190));
        EXPECT_EQ(at(d, 1), CRect(130, 140, 190, 160));
        EXPECT_EQ(at(d, 2), CRect(kC));
        EXPECT_DOUBLE_EQ(record(d, 1).topLeftY, 140.0 / kPictureH);

        // The bottom-right handle of C (outside its corner) resizes C alone.
        d.drag({kC.right + 2, kC.bottom + 2}, {kC.right + 22, kC.bottom + 12});
        // Grabbing the handle of an unselected control replaces the selection, so A and B are not
        // resized with it. The handle moved by (20, 10), hence C's right edge goes from 100 to 120
        // and its bottom from 140 to 150; the top left corner stays.
        EXPECT_EQ(selected(d), std::vector<int>{2});
        EXPECT_EQ(at(d, 2), CRect(40, 120, 120, 150));
        EXPECT_DOUBLE_EQ(record(d, 2).bottomRightX, 120.0 / kPictureW);
        EXPECT_EQ(at(d, 0), CRect(50, 170, 110, 190));
        snapshot(d, "designer-dragged");
        closeDiscarding(d);
    });
}

TEST_F(DesignerTest, ARubberBandSelectsOnlyWhatLiesWhollyInside) {
    // Every band starts on free ground; a press on a control would drag that control instead.
    run(layout("Test"), [&](win::Dlg& d) {
        // A wholly inside, B only half: A alone.
        d.drag({20, 20}, {170, 80});
        // The band ends at x 170, inside B, which spans 140 to 200, and at y 80, above C, which
        // starts at 120.
        EXPECT_EQ(selected(d), std::vector<int>{0});
        // A and C.
        d.drag({20, 20}, {110, 150});
        // This band is deep enough for C, whose bottom is 140, but ends at x 110, left of B.
        EXPECT_EQ(selected(d), (std::vector<int>{0, 2}));
        // A band over nothing clears the selection.
        d.drag({250, 150}, {300, 200});
        EXPECT_TRUE(selected(d).empty());
        closeDiscarding(d);
    });
}

TEST_F(DesignerTest, TheFieldsEditTheSelectedControl) {
    run(layout("Test"), [&](win::Dlg& d) {
        clickAt(d, centre(kB));
        EXPECT_EQ(static_cast<CComboBox*>(d.control(D::IDC_TYPE))->GetCurSel(), int(ctCellEdit));
        EXPECT_EQ(d.text(D::IDC_CONTENTS), u"B");
        EXPECT_EQ(Vrk_String(d.text(D::IDC_CONTENTS_LABEL)), dialString(828));
        EXPECT_FALSE(d.enabled(D::IDC_EXTRA));

        // Typing goes straight to the record and to the window's text, without a confirming step,
        // and leaves the rectangle alone.
        d.retype(D::IDC_CONTENTS, u"Width");
        EXPECT_EQ(record(d, 1).contents, u"Width");
        EXPECT_EQ(at(d, 1), CRect(kB));
        CWnd* window = nullptr;
        ASSERT_TRUE(designer(d).document.getCtrlPtr(1, window));
        EXPECT_EQ(window->GetWindowText(), u"Width");

        // 2 to 30: the window becomes a push-like check box, still selected, with the flex parts.
        d.chooseIndex(D::IDC_TYPE, ctFlexButton);
        // The window is looked up again below, because the pointer from before the type change may
        // belong to a window that is gone.
        EXPECT_EQ(record(d, 1).type, ctFlexButton);
        ASSERT_TRUE(designer(d).document.getCtrlPtr(1, window));
        // The mask isolates the button's kind. The push-like flag lies outside it and needs its
        // own check.
        EXPECT_EQ(window->GetStyle() & BS_TYPEMASK, DWORD(BS_AUTOCHECKBOX));
        EXPECT_TRUE(window->GetStyle() & BS_PUSHLIKE);
        EXPECT_EQ(selected(d), std::vector<int>{1});
        EXPECT_TRUE(d.enabled(D::IDC_EXTRA));
        // Four parts joined by three separators, all still empty.
        EXPECT_EQ(d.text(D::IDC_EXTRA), u";;;");
        EXPECT_EQ(Vrk_String(d.text(D::IDC_EXTRA_LABEL)), controlTypeExtraLabel(ctFlexButton));
        EXPECT_EQ(at(d, 1), CRect(kB));

        // Only two of the four parts are typed. The missing ones count as empty, so the merged
        // text reads back as "Plates;x;;" with all its separators.
        d.retype(D::IDC_EXTRA, u"Plates;x");
        EXPECT_EQ(record(d, 1).flexGroup, u"Plates");
        EXPECT_EQ(record(d, 1).flexPart2, u"x");
        EXPECT_EQ(record(d, 1).getMergedExtComboList(), u"Plates;x;;");
        EXPECT_EQ(record(d, 0).contents, u"A");
        snapshot(d, "designer-flex-button");

        // Two selected: the fields are emptied and off, and typing reaches no control.
        clickAt(d, centre(kA), win::kShift);
        // The emptied fields must not be written back: with two controls selected, an empty text
        // could otherwise overwrite their contents.
        EXPECT_EQ(d.text(D::IDC_CONTENTS), u"");
        EXPECT_FALSE(d.enabled(D::IDC_CONTENTS));
        closeDiscarding(d);
    });
}

TEST_F(DesignerTest, SaveAsUnderANewNameInASubfolderAndReopen) {
    // Saves a changed copy, opens another layout, then reopens the copy, so the positions checked
    // at the end come from disk and not from memory.
    const Vrk_String saved = getDesignerRootFolder() + u"Mine\\Copy of test.txt";
    EXPECT_TRUE(run(layout("Test"), [&](win::Dlg& d) {
        d.click(D::IDC_ADD_CTRL);
        ASSERT_EQ(designer(d).document.getNrControls(), 4);
        EXPECT_TRUE(designer(d).modified);
        // Moves C from (40, 120) to (240, 220), the place checked after reopening. The control
        // just added covers (80, 60) to (110, 78) and so is not in the way of the press.
        d.drag(centre(kC), {centre(kC).x + 200, centre(kC).y + 100});
        driver.onFileDialog(saved.str());
        d.click(D::IDC_SAVE_AS);
        // Saving clears the flag; with it still set, the next open would raise the question about
        // unsaved changes, for which no answer is queued.
        EXPECT_FALSE(designer(d).modified);
        // The name is relative to the layout root and has no extension.
        EXPECT_EQ(Vrk_String(d.caption()), dialString(843) + u" - <Mine\\Copy of test>");

        // Open starts in the folder of the layout now on show and reads the one chosen.
        driver.onFileDialog(layout("End plate").str());
        d.click(D::IDC_OPEN);
        EXPECT_EQ(designer(d).document.name, u"End plate");
        driver.onFileDialog(saved.str());
        d.click(D::IDC_OPEN);
        EXPECT_EQ(designer(d).document.getNrControls(), 4);
        EXPECT_EQ(at(d, 2), CRect(240, 220, 300, 240));
        EXPECT_EQ(designer(d).document.pictureWidth, kPictureW);
        d.click(IDOK);
    }));
    const auto& dialogs = driver.fileDialogs();
    // Asserted before the entries are read by index. They are in the order of use: the save, then
    // the two opens.
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_FALSE(dialogs[0].open);
    EXPECT_EQ(Vrk_String(dialogs[0].title), dialString(842));
    EXPECT_EQ(Vrk_String(dialogs[0].filter), dialString(840) + u" (*.txt)|*.txt||");
    EXPECT_EQ(Vrk_String(dialogs[0].initialDir), getDesignerRootFolder());
    EXPECT_TRUE(dialogs[1].open);
    EXPECT_EQ(Vrk_String(dialogs[1].title), dialString(841));
    // After the save the current layout is in the subfolder, so the next dialog starts there and
    // no longer in the root.
    EXPECT_EQ(Vrk_String(dialogs[1].initialDir), getDesignerRootFolder() + u"Mine\\");
    // The picture went along with the layout; the original is untouched.
    EXPECT_TRUE(fileExists(getDesignerRootFolder() + u"Mine\\Copy of test.bmp"));
    Vrk_DlgDesignerData original;
    ASSERT_TRUE(original.readFromFile(layout("Test"), false));
    EXPECT_EQ(original.getNrControls(), 3);
}

TEST_F(DesignerTest, ASaveOutsideTheLayoutRootWritesNothingAndKeepsTheChanges) {
    // In the library folder but above the layout root, where a layout could not be named relative
    // to that root.
    const Vrk_String outside = gSettings.libDir() + u"Elsewhere.txt";
    run(layout("Test"), [&](win::Dlg& d) {
        d.click(D::IDC_ADD_CTRL);
        driver.onFileDialog(outside.str());
        d.click(D::IDC_SAVE_AS);
        // A refused save must look as if it had not been tried: the changes still count as unsaved
        // and the layout keeps its old name.
        EXPECT_TRUE(designer(d).modified);
        EXPECT_EQ(designer(d).document.name, u"Test");
        closeDiscarding(d);
    });
    EXPECT_FALSE(fileExists(outside));
    EXPECT_NE(vrk::cad::commandLineText().find(u"was not saved"), std::u16string::npos)
        << "the person learns why";
}

TEST_F(DesignerTest, UnsavedChangesAreAskedAboutOnClose) {
    // Kept for the comparison after the loop, which shows that answering No leaves the file
    // exactly as it was.
    const std::string before = read(layout("Test"));
    const struct {
        int answer;
        bool saved;
    } cases[] = {{IDYES, true}, {IDNO, false}};
    // The layout is rewritten in each round, because the Yes round saves a fourth control into it.
    for (const auto& c : cases) {
        writeTestLayout("Test");
        driver.onMessageBox(c.answer);
        EXPECT_TRUE(run(layout("Test"), [&](win::Dlg& d) {
            d.click(D::IDC_ADD_CTRL);
            d.click(IDOK);
        })) << c.answer;
        // The boxes add up over the whole test: one after the first round, two after the second.
        // Asserted so that the last one surely exists.
        ASSERT_EQ(boxes().size(), c.saved ? 1u : 2u);
        const auto& box = boxes().back();
        EXPECT_EQ(Vrk_String(box.text), dialString(838) + u"\n<Test>");
        EXPECT_EQ(Vrk_String(box.caption), dialString(837));
        EXPECT_EQ(box.buttons(), UINT(MB_YESNOCANCEL));
        EXPECT_EQ(box.icon(), UINT(MB_ICONQUESTION));
        Vrk_DlgDesignerData onDisk;
        ASSERT_TRUE(onDisk.readFromFile(layout("Test"), false));
        EXPECT_EQ(onDisk.getNrControls(), c.saved ? 4 : 3) << c.answer;
    }
    // The last round answered No, so the file must equal the freshly written one character for
    // character.
    EXPECT_EQ(read(layout("Test")), before);

    // Cancel keeps the designer open with its changes; nothing unsaved: no question.
    driver.onMessageBox(IDCANCEL);
    EXPECT_TRUE(run(layout("Test"), [&](win::Dlg& d) {
        d.click(D::IDC_ADD_CTRL);
        d.click(IDOK);
        EXPECT_TRUE(stillOpen(d));
        EXPECT_EQ(designer(d).document.getNrControls(), 4);
        // The cancelled close left the changes pending, so this close asks again and needs an
        // answer of its own.
        closeDiscarding(d);
    }));
    // Counted before an unchanged layout is opened and closed; the same count afterwards proves
    // that no question was asked.
    const std::size_t asked = boxes().size();
    EXPECT_TRUE(run(layout("Test"), [&](win::Dlg& d) { d.click(IDOK); }));
    EXPECT_EQ(boxes().size(), asked);
}

TEST_F(DesignerTest, SavingALayoutThatHasNoNameAsksForOne) {
    const Vrk_String chosen = getDesignerRootFolder() + u"New\\First.txt";
    EXPECT_TRUE(run(Vrk_String(), [&](win::Dlg& d) {
        d.click(D::IDC_ADD_CTRL);
        // Yes, then Cancel in the save dialog: nothing is written and the designer stays.
        driver.onMessageBox(IDYES);
        // Two answers for one click: Yes to the question, then Cancel in the file dialog that
        // opens because there is no name to save under.
        driver.onFileDialogCancel();
        d.click(IDOK);
        EXPECT_TRUE(stillOpen(d));
        driver.onMessageBox(IDYES);
        driver.onFileDialog(chosen.str());
        d.click(IDOK);
    }));
    // The first question, asked while the layout had no name, so the brackets are empty.
    EXPECT_EQ(Vrk_String(boxes().front().text), dialString(838) + u"\n<>");
    Vrk_DlgDesignerData onDisk;
    ASSERT_TRUE(onDisk.readFromFile(chosen, false));
    EXPECT_EQ(onDisk.getNrControls(), 1);
    // The path that an empty name would give if it were used unchecked.
    EXPECT_FALSE(fileExists(getDesignerRootFolder() + u".txt"));
}

TEST_F(DesignerTest, TheCloseBoxAsksAndEndsWithCancelEscapeIsSwallowed) {
    // Answers are used up in order: the first close is cancelled, the second saves. If Escape
    // asked too, it would take the first answer and upset the rest.
    driver.onMessageBox(IDCANCEL);
    driver.onMessageBox(IDYES);
    // False although the changes are saved: the result tells how the window was closed, not
    // whether anything was written.
    EXPECT_FALSE(run(layout("Test"), [&](win::Dlg& d) {
        d.key(VK_ESCAPE);
        EXPECT_TRUE(stillOpen(d));
        d.click(D::IDC_ADD_CTRL);
        clickAt(d, centre(kC));
        // Sent to the edit field this time, since a key pressed in a child control takes another
        // way to the dialog. The click on C before it enables the field.
        d.key(D::IDC_CONTENTS, VK_ESCAPE);
        EXPECT_TRUE(stillOpen(d));
        d.close();
        EXPECT_TRUE(stillOpen(d));
        d.close();
    }));
    Vrk_DlgDesignerData onDisk;
    ASSERT_TRUE(onDisk.readFromFile(layout("Test"), false));
    EXPECT_EQ(onDisk.getNrControls(), 4);
}

TEST_F(DesignerTest, ALayoutWithoutPictureIsLaidOutOnTheEmptyArea) {
    fs::remove(root_ / "Test.bmp");
    run(layout("Test"), [&](win::Dlg& d) {
        D& dlg = designer(d);
        // Without a picture the empty area above the fields serves as the picture, and its size
        // depends on the window. The expected values are therefore worked out from w and h and not
        // from 400 and 300.
        const int w = dlg.document.pictureWidth, h = dlg.document.pictureHeight;
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        EXPECT_LE(h, dlg.GetDlgItem(D::IDC_TYPE_GROUP)->GetWindowRectInParent().top);
        // The fractions mean pixels of the empty area, and a new control is 30 by 18 there.
        EXPECT_EQ(at(d, 0).left, LONG(std::lround(kA.left * double(w) / kPictureW)));
        d.click(D::IDC_ADD_CTRL);
        const CRect added = at(d, 3);
        EXPECT_EQ(added.Width(), 30);
        EXPECT_EQ(added.Height(), 18);
        // Moving a control keeps a real rectangle: nothing collapses to the corner.
        d.drag(centre(added), {centre(added).x + 10, centre(added).y + 10});
        // Compared with a small tolerance, as the fraction may be reached by a different order of
        // floating-point steps.
        EXPECT_NEAR(record(d, 3).topLeftX, double(added.left + 10) / w, 1e-12);
        // A width or height of zero for the area would make the fractions useless; this shows that
        // the moved control still has a width.
        EXPECT_GT(record(d, 3).bottomRightX, record(d, 3).topLeftX);
        closeDiscarding(d);
    });
}

TEST_F(DesignerTest, APictureNeedsANameCancellingTheSaveChangesNothing) {
    const Vrk_String picture = getDesignerRootFolder() + u"End plate.bmp";
    run(Vrk_String(), [&](win::Dlg& d) {
        // The button opens two dialogs in turn: one to choose the picture and, as the layout has
        // no name yet, one to save the layout. Cancelling the second must drop the picture chosen
        // in the first.
        driver.onFileDialog(picture.str());
        driver.onFileDialogCancel();
        d.click(D::IDC_PICTURE);
        EXPECT_EQ(designer(d).document.picture, HBITMAP_NULL);
        EXPECT_TRUE(designer(d).document.name.isEmpty());
        EXPECT_FALSE(designer(d).modified);

        // With a name from the save: the picture is copied beside the layout and shown.
        driver.onFileDialog(picture.str());
        driver.onFileDialog((getDesignerRootFolder() + u"New\\Plan.txt").str());
        d.click(D::IDC_PICTURE);
        EXPECT_EQ(designer(d).document.name, u"New\\Plan");
        EXPECT_EQ(designer(d).document.pictureWidth, 530);
        // Still counted as changed, although the layout was saved on the way to get its name.
        EXPECT_TRUE(designer(d).modified);
        closeDiscarding(d);
    });
    EXPECT_EQ(Vrk_String(driver.fileDialogs()[0].initialDir), getDesignerRootFolder());
    EXPECT_EQ(Vrk_String(driver.fileDialogs()[0].filter), dialString(839) + u" (*.bmp)|*.bmp||");
    EXPECT_TRUE(fileExists(getDesignerRootFolder() + u"New\\Plan.bmp"));
}

TEST_F(DesignerTest, TheWindowSizeIsKeptAndTheFieldsFollowIt) {
    // Outside both scripts, because it carries the position from the first run to the second.
    CRect typeBox;
    run(Vrk_String(), [&](win::Dlg& d) {
        auto rectOf = [&](int id) { return d.control(id)->GetWindowRectInParent(); };
        auto clientOf = [&] {
            CRect client;
            designer(d).GetClientRect(&client);
            return client;
        };
        // The places at the opening size. All expectations below are differences from these, so
        // they do not depend on the template's measurements.
        const CRect client0 = clientOf(), type0 = rectOf(D::IDC_TYPE_GROUP), contents0 = rectOf(D::IDC_CONTENTS_LABEL),
                    extra0 = rectOf(D::IDC_EXTRA_LABEL), field0 = rectOf(D::IDC_EXTRA), close0 = rectOf(IDOK),
                    open0 = rectOf(D::IDC_OPEN);
        d.resize(900, 600);
        const CRect client = clientOf(), type = rectOf(D::IDC_TYPE_GROUP), contents = rectOf(D::IDC_CONTENTS_LABEL),
                    extra = rectOf(D::IDC_EXTRA_LABEL), field = rectOf(D::IDC_EXTRA), close = rectOf(IDOK),
                    open = rectOf(D::IDC_OPEN);
        // Without real growth every check below would hold trivially.
        ASSERT_GT(client.Width(), client0.Width());
        const int down = client.Height() - client0.Height();
        // The type box only moves down with the bottom edge; its left side and width stay.
        EXPECT_EQ(type, CRect(type0.left, type0.top + down, type0.right, type0.bottom + down));
        EXPECT_EQ(extra.right, client.right - (client0.right - extra0.right));
        // The left edge grows in proportion to the client width, rounded down: 300 of 600 becomes
        // 400 of 800. With the right margin fixed above and the gaps fixed below, the contents box
        // between them takes up the remaining width.
        EXPECT_EQ(extra.left, int(double(extra0.left) * client.Width() / client0.Width()));
        EXPECT_EQ(contents.left - type.right, contents0.left - type0.right);
        EXPECT_EQ(extra.left - contents.right, extra0.left - contents0.right);
        EXPECT_EQ(field.left - extra.left, field0.left - extra0.left);
        EXPECT_EQ(extra.right - field.right, extra0.right - field0.right);
        // The Close button keeps its distance to the right and bottom edges, whereas the Open
        // button below only moves down.
        EXPECT_EQ(close, CRect(close0.left + client.Width() - client0.Width(), close0.top + down,
                               close0.right + client.Width() - client0.Width(), close0.bottom + down));
        EXPECT_EQ(open, CRect(open0.left, open0.top + down, open0.right, open0.bottom + down));
        typeBox = type;
        d.resize(10, 10);  // never below the template's size
        CRect outer;
        designer(d).GetWindowRect(&outer);
        EXPECT_EQ(outer.Width(), designer(d).minWidth);
        EXPECT_EQ(outer.Height(), designer(d).minHeight);
        // Back to the larger size, as the size at closing is the one kept for the next run.
        d.resize(900, 600);
        d.click(IDOK);
    });
    run(Vrk_String(), [&](win::Dlg& d) {
        CRect outer;
        designer(d).GetWindowRect(&outer);
        EXPECT_EQ(outer.Width(), 900);
        EXPECT_EQ(outer.Height(), 600);
        EXPECT_EQ(d.control(D::IDC_TYPE_GROUP)->GetWindowRectInParent(), typeBox);
        d.click(IDOK);
    });
}

TEST_F(DesignerTest, TheButtonsWorkOnTheSelection) {
    run(layout("Test"), [&](win::Dlg& d) {
        // A reference to the live document, so the counts below are current after each button.
        const Vrk_DlgDesignerData& doc = designer(d).document;
        // A and B: the width prompt gives both 45 pixels, keeping their left edges.
        clickAt(d, centre(kA));
        clickAt(d, centre(kB), win::kShift);
        // The prompt's script has to be registered before the click that opens it. The suggested
        // 30 is a fixed text, not the 60 pixels the controls have now.
        driver.onDialog(Vrk_DlgPromptString::IDD, [](win::Dlg& prompt) {
            EXPECT_EQ(prompt.text(Vrk_DlgPromptString::IDC_VALUE), u"30");
            prompt.retype(Vrk_DlgPromptString::IDC_VALUE, u"45");
            prompt.click(IDOK);
        });
        d.click(D::IDC_WIDTH);
        // Only the right edge moves: 40 + 45 = 85 for A and 140 + 45 = 185 for B. The controls are
        // redrawn afterwards, and the selection has to survive that.
        EXPECT_EQ(at(d, 0), CRect(40, 40, 85, 60));
        EXPECT_EQ(at(d, 1), CRect(140, 40, 185, 60));
        EXPECT_EQ(selected(d), (std::vector<int>{0, 1}));

        // Copies 20 pixels right and down become the selection.
        d.click(D::IDC_COPY);
        ASSERT_EQ(doc.getNrControls(), 5);
        // The new records are appended, so they get indices 3 and 4, and the originals lose the
        // selection. The first copy is A's present rectangle shifted by 20, including the new
        // width of 45.
        EXPECT_EQ(selected(d), (std::vector<int>{3, 4}));
        EXPECT_EQ(at(d, 3), CRect(60, 60, 105, 80));

        // The two copies go: the three originals stay.
        d.click(D::IDC_DELETE_CTRL);
        EXPECT_EQ(doc.getNrControls(), 3);
        // The selection went with the controls, and the fields have to notice and switch off.
        EXPECT_TRUE(selected(d).empty());
        EXPECT_FALSE(d.enabled(D::IDC_CONTENTS));

        // C beside A, at A's height: place to the right, then align bottoms changes nothing more.
        clickAt(d, centre(kA));
        // Exactly two selected, as placing to the right refuses any other number. Both have their
        // left edge at 40, and A serves as the reference.
        clickAt(d, centre(kC), win::kShift);
        d.click(D::IDC_PLACE_RIGHT);
        // C keeps its width of 60 and starts at A's right edge, 85, so it ends at 145; top and
        // bottom are taken from A.
        EXPECT_EQ(at(d, 2), CRect(85, 40, 145, 60));
        d.click(D::IDC_ALIGN_BOTTOMS);
        EXPECT_EQ(at(d, 2), CRect(85, 40, 145, 60));

        // A new cell edit, 30 by 18 at a fifth of the picture.
        d.click(D::IDC_ADD_CTRL);
        ASSERT_EQ(doc.getNrControls(), 4);
        EXPECT_EQ(record(d, 3).type, ctCellEdit);
        // A fifth of 400 is 80 and a fifth of 300 is 60; the size of 30 by 18 is then added in
        // pixels.
        EXPECT_EQ(at(d, 3), CRect(80, 60, 110, 78));
        closeDiscarding(d);
    });
}

TEST_F(DesignerTest, AddAndCopyRefuseWhenNoIdentifierIsFree) {
    // As many controls as there are identifiers, so the layout starts out full.
    writeGridLayout("Full", 100);
    run(layout("Full"), [&](win::Dlg& d) {
        const Vrk_DlgDesignerData& doc = designer(d).document;
        // Read anew on each call. Comparing the whole list, and not only its length, would also
        // show a control replaced or renumbered.
        auto ids = [&] {
            std::vector<int> out;
            for (int i = 0; i < doc.getNrControls(); ++i)
                out.push_back(record(d, i).resId);
            return out;
        };
        const std::vector<int> full = ids();
        ASSERT_EQ(full.size(), 100u);
        EXPECT_EQ(full.back(), Vrk_DlgDesignerData::kLastResId);
        // Clears the command line after looking, so each check sees only what was printed since
        // the previous one.
        auto refused = [&](const char16_t* what) {
            const bool told = vrk::cad::commandLineText().find(what) != std::u16string::npos;
            vrk::cad::clearCommandLine();
            return told;
        };

        d.click(D::IDC_ADD_CTRL);
        EXPECT_EQ(ids(), full);
        EXPECT_TRUE(refused(u"already holds 100 controls"));
        EXPECT_FALSE(designer(d).modified) << "nothing changed: closing asks nothing";

        clickAt(d, centre(gridCell(0)));
        clickAt(d, centre(gridCell(1)), win::kShift);
        // Two are wanted and none is free. The message for a full layout takes precedence over the
        // one that counts the room left.
        d.click(D::IDC_COPY);
        EXPECT_EQ(ids(), full);
        // The copy is refused before anything is redrawn, so the originals stay selected.
        EXPECT_EQ(selected(d), (std::vector<int>{0, 1}));
        EXPECT_TRUE(refused(u"already holds 100 controls"));

        // Two deleted make room for one copy, not for two.
        d.click(D::IDC_DELETE_CTRL);
        ASSERT_EQ(doc.getNrControls(), 98);
        clickAt(d, centre(gridCell(2)));
        d.click(D::IDC_COPY);
        ASSERT_EQ(doc.getNrControls(), 99);
        // The deleted controls had the first two identifiers. The copy takes the lowest free one
        // although it stands last in the list, so index and identifier no longer run in step.
        EXPECT_EQ(record(d, 98).resId, Vrk_DlgDesignerData::kFirstResId);
        EXPECT_EQ(selected(d), std::vector<int>{98});
        // The copy is still selected, so this makes two, with one identifier left: the layout
        // could take one of them, but the command copies all or nothing.
        clickAt(d, centre(gridCell(3)), win::kShift);
        d.click(D::IDC_COPY);
        EXPECT_EQ(doc.getNrControls(), 99);
        EXPECT_TRUE(refused(u"room for 1 more controls"));

        // The last free identifier goes to a new control, which the fields then show.
        d.click(D::IDC_ADD_CTRL);
        ASSERT_EQ(doc.getNrControls(), 100);
        EXPECT_EQ(record(d, 99).resId, Vrk_DlgDesignerData::kFirstResId + 1);
        std::vector<int> now = ids();
        // Sorted because the search below only compares neighbours.
        std::sort(now.begin(), now.end());
        EXPECT_EQ(std::adjacent_find(now.begin(), now.end()), now.end()) << "every identifier once";
        EXPECT_EQ(now.front(), Vrk_DlgDesignerData::kFirstResId);
        // The new control at (80, 60) overlaps grid cell 22, which starts at (83, 61), and the
        // point pressed lies in both. The one later in the list has to win.
        clickAt(d, centre(at(d, 99)));
        EXPECT_EQ(selected(d), std::vector<int>{99});
        EXPECT_EQ(Vrk_String(d.text(D::IDC_CONTENTS)), dialString(171));
        // Empty since the last refusal cleared it: the successful add printed nothing.
        EXPECT_TRUE(vrk::cad::commandLineText().empty());
        closeDiscarding(d);
    });
}

TEST_F(DesignerTest, TheCursorShowsTheHandleUnderTheMouse) {
    run(layout("Test"), [&](win::Dlg& d) {
        // Nothing is selected or pressed here, so the handles answer to the mouse on an unselected
        // control too. They lie just outside the rectangle: (102, 62) is A's bottom right corner
        // handle and (38, 50) the one in the middle of its left side.
        const struct {
            POINT at;
            UINT cursor;
        } cases[] = {
            {{kA.right + 2, kA.bottom + 2}, IDC_SIZENWSE},
            {{kA.left - 2, (kA.top + kA.bottom) / 2}, IDC_SIZEWE},
            {centre(kB), IDC_SIZEALL},
        };
        for (const auto& c : cases) {
            d.mouseMove(c.at);
            EXPECT_EQ(UINT(win::currentCursor()), c.cursor) << c.at.x << "," << c.at.y;
        }
        closeDiscarding(d);
    });
}

}  // namespace
}  // namespace vrk::ui::testing
