/*
 * Checks layout records and layout files against real files in a temporary library folder: merging
 * and splitting texts, reading damaged or boastful files, round trips, shared pictures, geometry
 * and identifiers. The fixture points the settings at that folder, so getDesignerRootFolder()
 * leads into it. Paths come in two forms: layout() gives the one handed to the code under test,
 * linuxPath() the one used to create or inspect files directly. Most tests prepare a file, run it
 * through Vrk_DlgDesignerData and compare the resulting records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/properties_list.h"
#include "core/settings/scoped_settings.h"
#include "core/strings/string_helpers.h"
#include "module/designer/dlg_designer_data.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/bmp.h"
#include "testing/temp_dir.h"

namespace {

// A library folder of its own, with the layout root in it.
class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() : settings_(lib_.path().string()) {
        rootPath_ = lib_.path() / "Dialog Templates" / "Dialog Design";
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(vrk::os::createDirectories(rootPath_.string()).ok());
    }

    // The home-platform path of a file below the layout root.
    Vrk_String layout(const char* relative) const { return getDesignerRootFolder() + Vrk_String(relative); }
    // The same relative names serve both path forms, so backslashes become slashes here. A leading
    // ".." is kept and leads above the layout root.
    std::string linuxPath(const char* relative) const {
        std::string r = relative;
        for (char& c : r)
            if (c == '\\') c = '/';
        return (rootPath_ / r).string();
    }
    void writeText(const char* relative, const std::string& text) const {
        auto path = linuxPath(relative);
        // Creates everything up to the last slash first, so that a test can write into a subfolder
        // directly.
        ASSERT_TRUE(vrk::os::createDirectories(path.substr(0, path.rfind('/'))).ok());
        ASSERT_TRUE(vrk::os::writeFileAtomic(path, text).ok());
    }
    // A picture: white background with a red square in the top left corner.
    void writePicture(const char* relative, int w, int h) const {
        vrk::win::Raster r(w, h, 0xFFFFFFFFu);
        // Four by four pixels: the tests probe (1, 1) for the red and (50, 50) for the white.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) r.setPixel(x, y, 0xFFFF0000u);
        ASSERT_TRUE(vrk::win::saveBmp(r, linuxPath(relative)).ok());
    }

    // Must be declared before settings_, whose constructor takes its path. Members are destroyed
    // in reverse, so settings_ goes while the folder object still exists.
    vrk::testing::TempDir lib_;
    vrk::testing::ScopedSettings settings_;
    std::filesystem::path rootPath_;
};

// Builds a record from fractions of the picture, not pixels; identifier, tab order and disabled
// flag keep their defaults.
Vrk_DesignerControl control(Vrk_ControlType type, double l, double t, double r, double b, const char16_t* contents,
                            const char16_t* extra = u"") {
    Vrk_DesignerControl c;
    c.type = type;
    c.topLeftX = l;
    c.topLeftY = t;
    c.bottomRightX = r;
    c.bottomRightY = b;
    c.contents = contents;
    // Comes after the type is set, because the type decides how the text is split.
    c.setSplitExtComboList(extra);
    return c;
}

TEST(DesignerControl, MergesAndSplitsTheExtraTextByType) {
    Vrk_DesignerControl flex;
    flex.type = ctFlexButton;
    flex.flexGroup = u"G";
    EXPECT_EQ(flex.getMergedExtComboList(), u"G;;;");

    Vrk_DesignerControl button;
    button.type = ctCellButton;
    // Old values are planted so that the shorter text below can be seen to clear them, not just to
    // fill the first two parts.
    button.comboList = u"old";
    button.btnPart3 = u"old";
    button.setSplitExtComboList(u"var;second");
    EXPECT_EQ(button.btnPart1, u"var");
    EXPECT_EQ(button.btnPart2, u"second");
    EXPECT_EQ(button.btnPart3, u"");
    EXPECT_EQ(button.comboList, u"");
    // Six parts go in and five come out: a cell button has no place for the "f".
    button.setSplitExtComboList(u"a;b;c;d;e;f");
    EXPECT_EQ(button.getMergedExtComboList(), u"a;b;c;d;e");

    Vrk_DesignerControl combo;
    combo.type = ctCellCombo;
    // For a plain combo the semicolons belong to the file name and must not split it.
    combo.setSplitExtComboList(u"items;with;semicolons.txt");
    EXPECT_EQ(combo.comboList, u"items;with;semicolons.txt");
    EXPECT_EQ(combo.getMergedExtComboList(), u"items;with;semicolons.txt");
}

TEST(DesignerControl, CopiesEveryFieldAndNamesItsType) {
    Vrk_DesignerControl a = control(ctCellButton2, 0.1, 0.2, 0.3, 0.4, u"Caption", u"v;p2;p3;p4;five");
    a.resId = 33007;
    a.tabOrder = 3;
    a.disabled = true;
    a.comboItems.append(u"x");
    Vrk_DesignerControl b;
    // Default construction followed by assignment exercises operator=, which an initialisation
    // would bypass.
    b = a;
    EXPECT_EQ(b.resId, 33007);
    EXPECT_EQ(b.tabOrder, 3);
    EXPECT_TRUE(b.disabled);
    EXPECT_EQ(b.getMergedExtComboList(), u"v;p2;p3;p4;five");
    EXPECT_EQ(b.comboItems.length(), 1);
    // The bolt counts compose their entry in the type list from two texts and a digit.
    EXPECT_TRUE(controlTypeName(ctBoltCount2).hasSubString(u" 2: "));
    // Counts captions by splitting at the semicolon; the table lists four for this type and none
    // for ctCellEdit.
    EXPECT_EQ(strToArr(controlTypeExtraLabel(ctCellButton), u';').length(), 4);
    EXPECT_TRUE(controlTypeExtraLabel(ctCellEdit).isEmpty());
}

TEST_F(LayoutTest, ReadsMissingKeysAsDefaultsAndMalformedOnesAsMissing) {
    Vrk_PropertiesList list;
    // Claims three controls while keys are written for 0 and 2 only, which leaves 1 as a gap.
    list.setProperty(u"nrOfControls", 3);
    control(ctCellEdit, 0.1, 0.1, 0.5, 0.2, u"L1").setToPropList(list, 0);
    control(ctCellCombo, 0.2, 0.3, 0.6, 0.4, u"L2", u"a;b").setToPropList(list, 2);
    // Replaces the valid number that setToPropList() has just stored for control 2.
    list.setProperty(u"type2", u"not a number");  // malformed: the type stays at its default
    ASSERT_EQ(list.writeToFile(layout("End plate.txt")), Acad::eOk);

    Vrk_DlgDesignerData data;
    // The identifier range is set before reading, since the controls read are expected to be
    // numbered from 33000 upwards.
    data.firstResId = Vrk_DlgDesignerData::kFirstResId;
    data.lastResId = Vrk_DlgDesignerData::kLastResId;
    ASSERT_TRUE(data.readFromFile(layout("End plate.txt"), false));
    EXPECT_EQ(data.name, u"End plate");
    ASSERT_EQ(data.getNrControls(), 3);
    // No key names index 1, yet the record is there, with the defaults of a fresh one.
    const Vrk_DesignerControl& gap = *data.getControl(1);
    EXPECT_EQ(gap.type, ctText);
    EXPECT_EQ(gap.bottomRightX, 0.0);
    EXPECT_TRUE(gap.contents.isEmpty());
    EXPECT_EQ(data.getControl(2)->type, ctText);
    EXPECT_EQ(data.getControl(2)->comboList, u"a;b");  // split as the type read says
    for (int i = 0; i < 3; ++i) EXPECT_EQ(data.getControl(i)->resId, 33000 + i);

    // A count far above what the file holds reads the controls it has keys of, and no more.
    list.setProperty(u"nrOfControls", 2000000000);
    ASSERT_EQ(list.writeToFile(layout("End plate.txt")), Acad::eOk);
    ASSERT_TRUE(data.readFromFile(layout("End plate.txt"), false));
    EXPECT_EQ(data.getNrControls(), 3);
}

// A count is what the file claims, not what it holds: the controls read are those the file has
// keys for, at once, however many it claims.
TEST_F(LayoutTest, ReadsTheControlsAFileHoldsWhateverCountItClaims) {
    // The texts are spelled out by hand, because setToPropList() cannot produce keys such as
    // contents01 or a control with contents alone.
    struct Case {
        const char* what;
        std::string text;
        std::vector<const char16_t*> contents;  // of the controls read, in order
    } cases[] = {
        {"a vast count and no control", "i nrOfControls=2147483647", {}},
        {"a vast count and one control far out",
         "i nrOfControls=2147483647\ni type2000000000=1\ns contents2000000000=far\n", {u"far"}},
        {"a vast count and two controls", "i nrOfControls=2147483647\ns contents0=a\ns contents1=b\n", {u"a", u"b"}},
        {"a count below the keys", "i nrOfControls=1\ns contents0=a\ns contents1=b\n", {u"a"}},
        {"a negative count", "i nrOfControls=-5\ns contents0=a\n", {}},
        {"keys not written as the reader looks them up", "i nrOfControls=3\ns contents01=a\ns contents+1=b\n", {}},
    };
    for (const Case& c : cases) {
        writeText("Claims.txt", c.text);
        // A new object for each case, so that no control of the previous file can be mistaken for
        // one just read.
        Vrk_DlgDesignerData data;
        ASSERT_TRUE(data.readFromFile(layout("Claims.txt"), false)) << c.what;
        // Fatal on purpose: the loop below fetches controls by index and needs that many to exist.
        ASSERT_EQ(data.getNrControls(), int(c.contents.size())) << c.what;
        for (std::size_t i = 0; i < c.contents.size(); ++i)
            EXPECT_EQ(data.getControl(int(i))->contents, c.contents[i]) << c.what;
    }
}

TEST_F(LayoutTest, WritesAndReadsEveryControlTypeExactly) {
    Vrk_DlgDesignerData data;
    data.firstResId = Vrk_DlgDesignerData::kFirstResId;
    data.lastResId = Vrk_DlgDesignerData::kLastResId;
    for (int t = 0; t < kControlTypeCount; ++t) {
        // Fractions such as 1.0 / 3.0 have no exact decimal form, so they show whether the text
        // file keeps full precision. The contents hold characters outside ASCII, and five parts
        // are enough to fill a cell button.
        auto c = control(Vrk_ControlType(t), t / 31.0, 0.1 + t / 100.0, 1.0 / 3.0, 0.999999999999, u"¤ name ¿",
                         u"p1;p2;p3;p4;p5");
        data.append(c);
    }
    ASSERT_TRUE(data.writeToFile(layout("sub\\Every type.txt")));
    // The name is the path below the layout root without its extension, subfolder included.
    EXPECT_EQ(data.name, u"sub\\Every type");

    Vrk_DlgDesignerData back;
    ASSERT_TRUE(back.readFromFile(layout("sub\\Every type.txt"), false));
    ASSERT_EQ(back.getNrControls(), kControlTypeCount);
    for (int t = 0; t < kControlTypeCount; ++t) {
        const Vrk_DesignerControl& a = *data.getControl(t);
        const Vrk_DesignerControl& b = *back.getControl(t);
        SCOPED_TRACE(t);
        EXPECT_EQ(a.type, b.type);
        // Compared exactly, without a tolerance: a digit lost in writing or reading would show.
        EXPECT_EQ(a.topLeftX, b.topLeftX);
        EXPECT_EQ(a.topLeftY, b.topLeftY);
        EXPECT_EQ(a.bottomRightX, b.bottomRightX);
        EXPECT_EQ(a.bottomRightY, b.bottomRightY);
        EXPECT_EQ(a.contents, b.contents);
        // The merged text covers the separate parts whatever the type: four for the flex button,
        // five for cell buttons, comboList alone otherwise.
        EXPECT_EQ(a.getMergedExtComboList(), b.getMergedExtComboList());
    }
    // The keys stand in the order a layout file has them.
    Vrk_PropertiesList list;
    ASSERT_EQ(list.readFromFile(layout("sub\\Every type.txt")), Acad::eOk);
    // The count, then the seven keys of control 0, then the first key of control 1.
    const char16_t* order[] = {u"nrOfControls", u"type0",    u"topLeftX0", u"topLeftY0",
                               u"bottomRightX0", u"bottomRightY0", u"contents0", u"comboList0", u"type1"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(list.keyAt(i), order[i]);
}

TEST_F(LayoutTest, RefusesFilesOutsideTheRootAndWritesNothingThere) {
    Vrk_DlgDesignerData data;
    Vrk_DesignerControl c = control(ctText, 0, 0, 1, 1, u"x");
    data.append(c);
    const Vrk_String outside = gSettings.libDir() + u"elsewhere.txt";
    // Begins with the root folder as text, but two steps up from "Dialog Templates\Dialog Design"
    // is the library folder itself, where climbed.txt is looked for below.
    const Vrk_String climbing = layout("..\\..\\climbed.txt");
    EXPECT_FALSE(data.writeToFile(outside));
    EXPECT_FALSE(data.writeToFile(climbing));
    EXPECT_FALSE(vrk::os::exists((lib_.path() / "elsewhere.txt").string()));
    EXPECT_FALSE(vrk::os::exists((lib_.path() / "climbed.txt").string()));
    // A refused write must not rename the layout either.
    EXPECT_TRUE(data.name.isEmpty());

    // The file really exists one step above the root, so the refusal below cannot come from its
    // absence.
    writeText("..\\outside.txt", "nrOfControls=1\n");
    Vrk_DlgDesignerData other;
    EXPECT_FALSE(other.readFromFile(layout("..\\outside.txt"), false));
    EXPECT_FALSE(other.readFromFile(layout("missing.txt"), false));
}

TEST_F(LayoutTest, SavingUnderANewNameCopiesThePictureAlong) {
    writePicture("Base plate.bmp", 40, 20);
    Vrk_DlgDesignerData data;
    Vrk_PropertiesList empty;
    // A layout without controls is enough here; only the picture beside it matters.
    empty.setProperty(u"nrOfControls", 0);
    ASSERT_EQ(empty.writeToFile(layout("Base plate.txt")), Acad::eOk);
    ASSERT_TRUE(data.readFromFile(layout("Base plate.txt"), true));
    // The test has not created the Copies folder, so saving has to provide it for both the text
    // and the picture.
    ASSERT_TRUE(data.writeToFile(layout("Copies\\Base plate 2.txt")));
    EXPECT_TRUE(vrk::os::exists(linuxPath("Copies\\Base plate 2.bmp")));
    EXPECT_EQ(data.name, u"Copies\\Base plate 2");
}

// Pages of one layout share its picture while the file stays as it was; a picture rewritten at
// the same size (a file of the same length) shows its new pixels.
TEST_F(LayoutTest, LayoutsShareAPictureOnlyWhileItsFileIsUnchanged) {
    writePicture("Plate.bmp", 20, 10);
    Vrk_DlgDesignerData first, second;
    first.attachBitmap(layout("Plate.bmp"));
    second.attachBitmap(layout("Plate.bmp"));
    ASSERT_NE(first.picture, HBITMAP_NULL);
    // Equal handles show that the second layout got the very same bitmap and not an equal copy.
    EXPECT_EQ(second.picture, first.picture);
    EXPECT_EQ(second.pictureMask, first.pictureMask);

    // Same width and height as before, so the file's length alone does not reveal the change.
    vrk::win::Raster green(20, 10, 0xFF00FF00u);
    ASSERT_TRUE(vrk::win::saveBmp(green, linuxPath("Plate.bmp")).ok());
    Vrk_DlgDesignerData third;
    third.attachBitmap(layout("Plate.bmp"));
    ASSERT_NE(third.picture, first.picture);
    EXPECT_EQ(vrk::win::bitmapRaster(third.picture)->colorAt(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(vrk::win::bitmapRaster(first.picture)->colorAt(1, 1), RGB(255, 0, 0));  // the old one lives on

    // Letting go in one layout leaves the picture to the other.
    first.releasePicture();
    EXPECT_EQ(first.picture, HBITMAP_NULL);
    // second still holds the handle that first has let go, so the bitmap must be alive with its
    // red corner.
    ASSERT_NE(vrk::win::bitmapRaster(second.picture), nullptr);
    EXPECT_EQ(vrk::win::bitmapRaster(second.picture)->colorAt(1, 1), RGB(255, 0, 0));

    // A file that is no picture any more gives none.
    writeText("Plate.bmp", std::string(20 * 10 * 3 + 54, 'x'));
    Vrk_DlgDesignerData fourth;
    fourth.attachBitmap(layout("Plate.bmp"));
    EXPECT_EQ(fourth.picture, HBITMAP_NULL);
    EXPECT_EQ(fourth.pictureWidth, 0);
}

TEST_F(LayoutTest, PictureMaskMarksTheWhiteAndConversionsKeepTheirEdges) {
    writePicture("Plate.bmp", 200, 100);
    Vrk_DlgDesignerData data;
    data.attachBitmap(layout("Plate.bmp"));
    ASSERT_EQ(data.pictureWidth, 200);
    ASSERT_EQ(data.pictureHeight, 100);
    vrk::win::Raster* picture = vrk::win::bitmapRaster(data.picture);
    vrk::win::Raster* mask = vrk::win::bitmapRaster(data.pictureMask);
    ASSERT_TRUE(picture && mask);
    // Where the picture was white it is now black and the mask white; the red pixel keeps its
    // colour and is black in the mask.
    EXPECT_EQ(picture->colorAt(50, 50), RGB(0, 0, 0));  // white became black
    EXPECT_EQ(mask->colorAt(50, 50), RGB(255, 255, 255));
    EXPECT_EQ(picture->colorAt(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(mask->colorAt(1, 1), RGB(0, 0, 0));

    Vrk_DesignerControl c = control(ctCellEdit, 0.1, 0.2, 0.5, 0.6, u"L");
    // Setting the height keeps the bottom edge: at 100 pixels high the bottom stays at 60 and the
    // top moves from 20 to 50.
    data.setHeight(c, 10);
    EXPECT_DOUBLE_EQ(c.bottomRightY, 0.6);
    EXPECT_DOUBLE_EQ(data.getHeight(c), 10);
    // Setting the width keeps the left edge: at 200 pixels wide the left stays at 20 and the right
    // moves from 100 to 50.
    data.setWidth(c, 30);
    EXPECT_DOUBLE_EQ(c.topLeftX, 0.1);
    EXPECT_DOUBLE_EQ(data.getWidth(c), 30);
    // Left, top, right, bottom in pixels, the sum of both changes above.
    EXPECT_EQ(data.controlRect(c), (RECT{20, 50, 50, 60}));

    // Without a picture nothing divides by zero.
    Vrk_DlgDesignerData bare;
    // The record still has 0.1 from before, so the 0.0 expected next is really written by this
    // call.
    bare.setTopLeftX(c, 25);
    EXPECT_EQ(c.topLeftX, 0.0);
}

TEST_F(LayoutTest, ListsLayoutsSortedWithTheirSubfolders) {
    // Created out of order and mixed with two names that do not end in .txt; those two must not be
    // listed.
    for (const char* f : {"b.txt", "A.txt", "sub\\c.txt", "picture.bmp", "README"}) writeText(f, "");
    Vrk_StringArray names;
    getModuleImages(names);
    ASSERT_EQ(names.length(), 3);
    EXPECT_EQ(names[0], u"A");
    EXPECT_EQ(names[1], u"b");
    EXPECT_EQ(names[2], u"sub\\c");
}

TEST_F(LayoutTest, LooksUpControlsAndRunsOutOfIdentifiers) {
    Vrk_DlgDesignerData data;
    data.firstResId = 33000;
    // Both ends belong to the range, which gives three identifiers for the four controls below.
    data.lastResId = 33002;
    const Vrk_ControlType types[] = {ctText, ctCellEdit, ctCellCombo, ctCellEdit};
    int ids[4];
    for (int i = 0; i < 4; ++i) {
        Vrk_DesignerControl c = control(types[i], 0, 0, 0, 0, i == 2 ? u"Width" : i == 3 ? u"Height" : u"Gap");
        ids[i] = data.append(c);
        // append() also writes the identifier into the record passed to it.
        EXPECT_EQ(c.resId, ids[i]);
    }
    EXPECT_EQ(ids[0], 33000);
    EXPECT_EQ(ids[2], 33002);
    EXPECT_EQ(ids[3], 0);  // the range is exhausted
    EXPECT_EQ(data.freeResIdCount(), 0);
    int index = -1;
    // Finds "Width" despite the small letter, and in a combo: the lookup is not limited to cell
    // edits.
    EXPECT_TRUE(data.findEditCtrlWithContents(u"width", index));
    EXPECT_EQ(index, 2);
    // Control 3 has identifier 0 after the range ran out, but 0 must not find it.
    EXPECT_FALSE(data.findCtrlFromResource(0, index));
    Vrk_StringArray names;
    data.getAllCtrlNames(names);
    // The names of the two cell edits; the text's "Gap" and the combo's "Width" are left out.
    EXPECT_EQ(arrToStr(names, u','), u"Gap,Height");
    // A freed identifier is handed out again, the lowest first.
    data.removeControl(0);
    // An index beyond the last control changes nothing: just the one identifier freed above is
    // counted next.
    data.removeControl(99);
    EXPECT_EQ(data.freeResIdCount(), 1);
    Vrk_DesignerControl again = control(ctText, 0, 0, 0, 0, u"");
    EXPECT_EQ(data.append(again), 33000);

    Vrk_PropertiesList list;
    list.setProperty(u"nrOfControls", 2);
    control(ctCellEdit, 0, 0, 0, 0, u"Length").setToPropList(list, 0);
    control(ctCellCombo, 0, 0, 0, 0, u"Grade").setToPropList(list, 1);
    ASSERT_EQ(list.writeToFile(layout("Names.txt")), Acad::eOk);
    // `names` still holds the previous result, so the call has to replace it. "Grade" belongs to a
    // combo and is absent.
    GetImageDlgCtrlNames(layout("Names.txt"), names);
    EXPECT_EQ(arrToStr(names, u','), u"Length");
}

}  // namespace
