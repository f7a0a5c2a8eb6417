/*
 * Runs the image dialog on small bitmaps written to a temporary folder and checks thumbnails,
 * captions, the ways to close it and its resizing. SetUp prepares the files and a record listing
 * them; each test then registers a script for the dialog's id and launches it modally, so the
 * script must close the dialog. The last test launches twice to see that the size is remembered.
 */
#include "module/settings/dlg_select_image.h"

#include <fstream>

#include "core/dialogs/dialog_helpers.h"
#include "core/files/home_path.h"
#include "core/settings/scoped_settings.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/settings/settings_launchers.h"
#include "platform/win/gdi/bmp.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgSelectImage;

// Three pictures: a 48 by 32 plate, a 20 by 20 bolt and a file that is no picture.
class SelectImageTest : public DialogTest {
protected:
    // The order of the names fixes the indexes the tests use: 0 is the plate, 1 the bolt and 2 the
    // unreadable file.
    void SetUp() override {
        DialogTest::SetUp();
        picture("plate_end.bmp", 48, 32, RGB(200, 60, 40));
        picture("bolt.bmp", 20, 20, RGB(40, 90, 200));
        std::ofstream(folder_ / "broken.bmp") << "no picture";
        data.caption = u"Choose an end plate";
        for (const char* name : {"plate_end.bmp", "bolt.bmp", "broken.bmp"})
            data.images.append(files::toHomePath((folder_ / name).string()));
    }
    void picture(const std::string& name, int width, int height, COLORREF colour) {
        // A white ground with a coloured middle that leaves a margin of 2 pixels: the 48 by 32
        // plate gets a 44 by 28 block.
        win::Raster r(width, height, win::argbOf(RGB(255, 255, 255)));
        for (int y = 2; y < height - 2; ++y)
            for (int x = 2; x < width - 2; ++x)
                r.setPixel(x, y, win::argbOf(colour));
        ASSERT_TRUE(win::saveBmp(r, (folder_ / name).string()).ok());
    }
    static CImageListCtrl& images(win::Dlg& d) { return *dynamic_cast<CImageListCtrl*>(d.control(D::IDC_IMAGES)); }

    vrk::testing::TempDir folder_{"vorkan-images"};
    HvSelectImageDlgData data;
};

TEST_F(SelectImageTest, ShowsEveryFileAtTheSizeOfTheFirstWithItsTranslatedName) {
    // An installation whose macro texts translate one of the names.
    vrk::testing::TempDir install("vorkan-install");
    std::filesystem::create_directories(install / "texts/English");
    // The temporary installation replaces the usual one for this test, so it needs a copy of the
    // dialog texts too.
    std::filesystem::copy_file(VORKAN_SOURCE_DIR "/samples/install/texts/English/dialog.txt",
                               install / "texts/English/dialog.txt");
    // A tab separates name and translation. Only "plate_end" gets one, so the other two captions
    // show the fallback to the bare file name.
    std::ofstream(install / "texts/English/macros.txt") << "plate_end\tEnd plate\n";
    // Has to outlive the launch below, because the captions are looked up while the dialog opens.
    vrk::testing::ScopedSettings settings("", install.path().string());

    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), u"Choose an end plate");
        CImageListCtrl& list = images(d);
        // The first picture is 48 by 32; the 20 by 20 bolt has no influence on it.
        EXPECT_EQ(list.GetThumbnailSize(), CSize(48, 32));
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetItemText(0, 0), u"End plate");
        EXPECT_EQ(list.GetItemText(1, 0), u"bolt");
        // A file that is no picture still gets its place in the list, so item indexes match those
        // of `data.images`.
        EXPECT_EQ(list.GetItemText(2, 0), u"broken");
        d.chooseIndex(D::IDC_IMAGES, 1);
        snapshot(d, "select_image");
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgSelectImage(data));
    // The selection is the entry from `images`, not the caption shown under the thumbnail.
    EXPECT_EQ(data.selection, data.images[1]);
}

TEST_F(SelectImageTest, OkWithoutASelectionDoesNothingAndADoubleClickChooses) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Nothing is selected yet, so OnOK stores an empty name and leaves the dialog open.
        d.click(IDOK);
        EXPECT_TRUE(stillOpen(d));
        // The last argument makes it a double click. It lands on the unreadable file, which can be
        // chosen like the others.
        d.chooseIndex(D::IDC_IMAGES, 2, true);
    });
    ASSERT_TRUE(StartDlgSelectImage(data));
    EXPECT_EQ(data.selection, data.images[2]);
}

TEST_F(SelectImageTest, WithoutImagesOnlyCancelCloses) {
    data.images.setLogicalLength(0);
    data.selection = u"before";
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(images(d).GetItemCount(), 0);
        // Return reaches OnOK, which finds no selection in the empty list.
        d.key(VK_RETURN);
        EXPECT_TRUE(stillOpen(d));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgSelectImage(data));
    // OnOK has already emptied the selection in the dialog's copy; "before" survives because
    // Cancel hands nothing back.
    EXPECT_EQ(data.selection, u"before");
}

TEST_F(SelectImageTest, AFirstFileThatIsNoPictureGivesTheDefaultThumbnail) {
    // Removing index 0 twice drops the plate and the bolt, so the unreadable file becomes the
    // first. Its size is read as 0 by 0, for which the list uses its default thumbnail.
    data.images.removeAt(0);
    data.images.removeAt(0);
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(images(d).GetThumbnailSize(), CSize(CImageListCtrl::kDefaultThumbnail, CImageListCtrl::kDefaultThumbnail));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgSelectImage(data));
}

TEST_F(SelectImageTest, TheListStretchesTheButtonsStayBottomLeftAndTheSizeIsKept) {
    CRect okBefore, listBefore;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        const CSize opened = getSafeDlgSize(d.wnd());
        okBefore = d.control(IDOK)->GetWindowRectInParent();
        listBefore = d.control(D::IDC_IMAGES)->GetWindowRectInParent();
        // Growing by 100 and 60 must give the list both amounts, while OK keeps its left edge and
        // size and only moves down by 60.
        d.resize(opened.cx + 100, opened.cy + 60);
        const CRect ok = d.control(IDOK)->GetWindowRectInParent();
        const CRect list = d.control(D::IDC_IMAGES)->GetWindowRectInParent();
        EXPECT_EQ(ok.left, okBefore.left);
        EXPECT_EQ(ok.top, okBefore.top + 60);
        EXPECT_EQ(ok.Size(), okBefore.Size());
        EXPECT_EQ(list.Width(), listBefore.Width() + 100);
        EXPECT_EQ(list.Height(), listBefore.Height() + 60);
        // Down to the dialog's minimum height; the window system keeps a captioned window wide
        // enough for its caption buttons.
        d.resize(10, 10);
        const CSize smallest = getSafeDlgSize(d.wnd());
        EXPECT_EQ(smallest.cy, D::kMinimumSize);
        EXPECT_GE(smallest.cx, D::kMinimumSize);
        EXPECT_LT(smallest.cx, opened.cx);
        // Leaves a size that differs from the opening one, so the second launch can prove it was
        // kept, even though this one ends with Cancel.
        d.resize(opened.cx + 30, opened.cy + 20);
        d.click(IDCANCEL);
        // Registered from within the first script, for the second launch. `opened` is captured by
        // value because the first script's locals are gone by then.
        driver.onDialog(D::IDD, [opened](win::Dlg& again) {
            EXPECT_EQ(getSafeDlgSize(again.wnd()), CSize(opened.cx + 30, opened.cy + 20));
            again.click(IDCANCEL);
        });
    });
    EXPECT_FALSE(StartDlgSelectImage(data));
    EXPECT_FALSE(StartDlgSelectImage(data));
}

}  // namespace
}  // namespace vrk::ui::testing
