// The core's controls in a dialog, used as a person uses them.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/dialogs/button_st.h"
#include "core/dialogs/color_static.h"
#include "core/dialogs/image_list_ctrl.h"
#include "core/dialogs/bitmap_picker_combo.h"
#include "core/dialogs/check_combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/snapshot.h"
#include "platform/win/testing/driver_fixture.h"
#include "testing/temp_dir.h"

namespace {

namespace rc = vrk::win::rc;
using vrk::win::Raster;

// The number under which the fixture registers its bitmap.
constexpr UINT kIcon = 59100;
// These numbers tie the template's controls to the members that take them over.
constexpr int kButton = 100, kCheck = 101, kLabel = 102, kPictures = 103, kChecks = 104, kShapes = 105;

// A square of `color` on a magenta ground (the transparent colour of toolbar pictures).
Raster picture(int size, COLORREF color) {
    // At a size of 16 the square covers pixels 4 to 11, so (0, 0) is ground and (8, 8) has the
    // given colour.
    Raster r(size, size, vrk::win::argbOf(RGB(255, 0, 255)));
    for (int y = size / 4; y < size - size / 4; ++y)
        for (int x = size / 4; x < size - size / 4; ++x) r.setPixel(x, y, vrk::win::argbOf(color));
    return r;
}

// Holds the controls under test. The template makes ordinary controls, which the members then take
// over by number, and the two counters record what the parent is told.
class ControlsDialog : public CDialog {
public:
    ControlsDialog() {
        vrk::win::DialogTemplate t;
        t.caption = u"Controls";
        t.cx = 260;
        t.cy = 150;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.items = {rc::pushButton(u"", kButton, 5, 5, 20, 16), rc::pushButton(u"Clash", kCheck, 30, 5, 60, 16),
                   rc::ltext(u"Stands out", kLabel, 100, 8, 80, 10),
                   rc::control(u"", kPictures, u"SysListView32", WS_BORDER | WS_TABSTOP, 5, 28, 160, 115),
                   rc::comboBox(kChecks, 170, 28, 85, 80, CBS_DROPDOWNLIST),
                   rc::comboBox(kShapes, 170, 48, 85, 80, CBS_DROPDOWNLIST)};
        // The windows must exist before SubclassDlgItem can attach the members to them.
        CreateIndirect(t);
        button.SubclassDlgItem(kButton, this);
        check.SubclassDlgItem(kCheck, this);
        label.SubclassDlgItem(kLabel, this);
        pictures.SubclassDlgItem(kPictures, this);
        checks.SubclassDlgItem(kChecks, this);
        shapes.SubclassDlgItem(kShapes, this);
    }
    CButtonST button, check;
    CColorStatic label;
    CImageListCtrl pictures;
    CCheckComboBox checks;
    CBitmapPickerCombo shapes;
    int doubleClicks = 0;
    int checkChanges = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word is the control's number and the high word the notification. Counting here
        // lets a test tell a person's tick, which is reported, from a SetCheck by code, which is
        // not.
        if (LOWORD(wParam) == kChecks && HIWORD(wParam) == CBN_SELCHANGE) ++checkChanges;
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // For this message lParam points to a header that names the sender and the event.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == UINT_PTR(kPictures) && header->code == NM_DBLCLK) ++doubleClicks;
        return CDialog::OnNotify(wParam, lParam, result);
    }
};

// Registers a table with a single bitmap resource, so that SetIcon finds a picture by number. No
// icon has been added to the table, which leads the button to its bitmap fallback.
class ControlsTest : public vrk::win::testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        // The encoded bytes are kept in a member, so the pointer handed to the table stays valid
        // for the whole test.
        iconBytes = *vrk::win::encodeBmp(picture(16, RGB(0, 0, 200)));
        table.addData(vrk::win::ResourceType::Bitmap, kIcon, reinterpret_cast<const unsigned char*>(iconBytes.data()),
                      iconBytes.size());
        instance = vrk::win::registerResources(table, true);
    }
    void TearDown() override {
        // Done while the table, a member of the fixture, still exists.
        vrk::win::unregisterResources(instance);
        DriverFixture::TearDown();
    }
    // A snapshot for people, when VORKAN_SNAPSHOT_DIR names a folder.
    static void snapshot(CWnd& wnd, const std::string& name) {
        // When the variable is not set nothing is written, so an ordinary run leaves no pictures
        // behind.
        if (const char* dir = std::getenv("VORKAN_SNAPSHOT_DIR")) {
            EXPECT_TRUE(vrk::win::saveSnapshot(wnd, std::string(dir) + "/" + name + ".png"));
        }
    }

    std::string iconBytes;
    vrk::win::ResourceTable table{"controls test"};
    HINSTANCE instance = HINSTANCE_NULL;
};

TEST_F(ControlsTest, IconButtonsTakeIconsByNumberAndActAsCheckBoxes) {
    ControlsDialog dialog;
    ASSERT_TRUE(dialog.button.SetIcon(kIcon));
    ASSERT_TRUE(dialog.button.HasIcon());
    const Raster* icon = vrk::win::iconRaster(dialog.button.GetIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(vrk::win::alphaOf(icon->pixel(0, 0)), 0);      // the magenta ground is see-through
    EXPECT_EQ(vrk::win::alphaOf(icon->pixel(8, 8)), 255);

    // No resource has this number. The failed call also takes away the icon set before, which is
    // why it is loaded again below.
    EXPECT_FALSE(dialog.button.SetIcon(59999));
    EXPECT_FALSE(dialog.button.HasIcon());
    ASSERT_TRUE(dialog.button.SetIcon(kIcon));
    dialog.button.SetFlat();
    dialog.button.DrawFocusFrame(false);
    dialog.button.SetTooltipText(u"Zoom in the drawing");
    EXPECT_EQ(dialog.button.GetTooltipText(), u"Zoom in the drawing");

    dialog.check.SetIcon(kIcon);
    dialog.check.SetCheckBox();
    auto person = driver.window(dialog);
    person.click(kCheck);
    EXPECT_EQ(dialog.check.GetCheck(), BST_CHECKED);
    person.click(kCheck);
    EXPECT_EQ(dialog.check.GetCheck(), BST_UNCHECKED);
    // Each click flips the tick, so this third one leaves the button ticked, and the snapshot
    // shows its pressed look.
    person.click(kCheck);

    dialog.label.SetTextColor(RGB(200, 0, 0));
    dialog.label.SetBkColor(RGB(255, 255, 200));
    const Raster label = vrk::win::paintWindow(dialog.label);
    EXPECT_EQ(label.colorAt(1, 1), RGB(255, 255, 200));
    snapshot(dialog, "core_controls_buttons");
}

TEST_F(ControlsTest, PictureListShowsThumbnailsAndKnowsTheSelectedFile) {
    vrk::testing::TempDir dir("pictures");
    // Saves a picture of 40 by 40 and gives its path in the home form, with a drive in front and
    // backslashes: /tmp/a.bmp becomes Z:\tmp\a.bmp.
    const auto write = [&](const std::string& name, COLORREF color) {
        const std::filesystem::path p = dir / name;
        EXPECT_TRUE(vrk::win::saveBmp(picture(40, color), p.string()));
        std::string home = "Z:" + p.string();
        for (char& c : home)
            if (c == '/') c = '\\';
        return Vrk_String(home);
    };
    // The third file does not exist, to show what the list does with a picture it cannot load.
    const Vrk_StringArray files{write("Base Plate.bmp", RGB(0, 120, 0)), write("End Plate 2.bmp", RGB(0, 0, 160)),
                                Vrk_String(u"Z:\\nowhere\\Missing.bmp")};

    ControlsDialog dialog;
    dialog.pictures.Init();
    dialog.pictures.SetThumbnailSize(48, 32);
    // The result counts the pictures that could be loaded, 2 of 3, while all three files get an
    // item. The titles are fewer than the files: an empty or absent one is replaced by the file
    // name without folder and extension.
    EXPECT_EQ(dialog.pictures.SetImages(files, Vrk_StringArray{u"", u"End plate (2)"}), 2);
    ASSERT_EQ(dialog.pictures.GetItemCount(), 3);
    EXPECT_EQ(dialog.pictures.GetItemText(0, 0), u"Base Plate");
    EXPECT_EQ(dialog.pictures.GetItemText(1, 0), u"End plate (2)");
    EXPECT_EQ(dialog.pictures.GetItemText(2, 0), u"Missing");  // shown with the empty thumbnail
    EXPECT_EQ(dialog.pictures.GetSelectionName(), u"");

    auto person = driver.window(dialog);
    person.chooseIndex(kPictures, 1);
    // The selection is reported as the full path, not as the title the list shows.
    EXPECT_EQ(dialog.pictures.GetSelectionName(), files[1]);
    // The last argument asks for a double click, which selects the item and also reaches the
    // dialog as NM_DBLCLK.
    person.chooseIndex(kPictures, 0, true);
    EXPECT_EQ(dialog.pictures.GetSelectionName(), files[0]);
    EXPECT_EQ(dialog.doubleClicks, 1);

    // Names are matched without regard to case, and the selection then gives the spelling passed
    // to SetImages.
    EXPECT_TRUE(dialog.pictures.SelectName(files[2].toLower()));
    EXPECT_EQ(dialog.pictures.GetSelectionName(), files[2]);
    EXPECT_FALSE(dialog.pictures.SelectName(u"Z:\\other.bmp"));
    snapshot(dialog, "core_controls_pictures");
}

TEST_F(ControlsTest, ASelectableCheckComboTicksOnItsBoxesAndSelectsOnItsTexts) {
    ControlsDialog dialog;
    dialog.checks.SetSelectable();
    for (const char16_t* text : {u"Plates", u"Bolts", u"Welds"}) dialog.checks.AddString(text);
    auto person = driver.window(dialog);
    // Clicks inside the box zone, so item 2 gets its tick while the selection stays at -1.
    EXPECT_TRUE(person.tick(kChecks, 1, 2));
    EXPECT_TRUE(dialog.checks.GetCheck(2));
    EXPECT_EQ(dialog.checks.GetCurSel(), -1);
    // Clicks on the text instead: item 1 becomes the selection and its tick is left alone.
    EXPECT_TRUE(person.chooseIndex(kChecks, 1));
    EXPECT_EQ(dialog.checks.GetCurSel(), 1);
    EXPECT_FALSE(dialog.checks.GetCheck(1));
    // One notice came from the tick and one from the selection. Both arrive as CBN_SELCHANGE, so a
    // parent has to read the state to tell them apart.
    EXPECT_EQ(dialog.checkChanges, 2);
    EXPECT_EQ(dialog.checks.GetCheckedTexts(), (Vrk_StringArray{u"Welds"}));
}

TEST_F(ControlsTest, CheckComboTicksItemsInTheOpenListAndPictureComboKeepsPictures) {
    ControlsDialog dialog;
    for (const char16_t* text : {u"Plates", u"Bolts", u"Welds"}) dialog.checks.AddString(text);
    EXPECT_TRUE(dialog.checks.SetCheck(2, true));  // code: the parent hears nothing
    // With three items the last valid index is 2.
    EXPECT_FALSE(dialog.checks.SetCheck(3, true));
    EXPECT_EQ(dialog.checkChanges, 0);

    auto person = driver.window(dialog);
    EXPECT_TRUE(person.tick(kChecks, 1, 0));
    // Item 2 was ticked by code above, so clearing it takes a real click. With the ticks of items
    // 0 and 1 that makes three notices, and Plates and Bolts remain.
    EXPECT_TRUE(person.tick(kChecks, 0, 2));
    EXPECT_TRUE(person.tick(kChecks, 1, 1));
    EXPECT_EQ(dialog.checkChanges, 3);
    EXPECT_EQ(dialog.checks.GetCheckedTexts(), (Vrk_StringArray{u"Plates", u"Bolts"}));
    EXPECT_EQ(dialog.checks.FieldText(), u"Plates, Bolts");
    EXPECT_TRUE(dialog.checks.GetDroppedState());  // ticking keeps the list open
    snapshot(dialog, "core_controls_checkcombo");
    // Closes the list that the ticks left open before the next combo box is used.
    dialog.checks.ShowDropDown(FALSE);

    // The combo box stores just the handles, so these two stay in scope until the snapshot at the
    // end has painted them.
    CBitmap plate, angle;
    plate.Attach(vrk::win::createBitmap(picture(12, RGB(0, 0, 0))));
    angle.Attach(vrk::win::createBitmap(picture(12, RGB(200, 0, 0))));
    EXPECT_EQ(dialog.shapes.AddBitmap(plate, u"Plate"), 0);
    // Inserting at 0 moves Plate to index 1. Its picture moves along because it is stored with the
    // item, as the next checks show.
    EXPECT_EQ(dialog.shapes.InsertBitmap(0, angle, u"Angle"), 0);
    EXPECT_EQ(dialog.shapes.GetBitmap(0), angle.GetSafeHandle());
    EXPECT_EQ(dialog.shapes.GetBitmap(1), plate.GetSafeHandle());
    // An index past the end gives a null handle rather than an error.
    EXPECT_EQ(dialog.shapes.GetBitmap(2), HBITMAP_NULL);
    // Chosen by its text, Plate is found at index 1, where the insertion moved it.
    EXPECT_TRUE(person.choose(kShapes, u"Plate"));
    EXPECT_EQ(dialog.shapes.GetCurSel(), 1);
    snapshot(dialog, "core_controls_shapes");
}

}  // namespace
