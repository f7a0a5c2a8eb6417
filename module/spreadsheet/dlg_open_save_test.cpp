/*
 * Opens the dialog on a temporary folder with three small files and checks the list, the questions
 * asked and what happens on disk. Each test queues a handler that acts as the person, then calls
 * run(), which returns once the handler has closed the dialog. Message boxes take answers queued
 * in advance and are recorded, so their texts and number can be checked afterwards. The dialog
 * object outlives a run, so its lists and chosen name can be examined then.
 */
#include "module/spreadsheet/dlg_open_save.h"

#include <filesystem>
#include <fstream>

#include "core/dialogs/dialog_helpers.h"
#include "core/files/files.h"
#include "core/files/home_path.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "platform/win/controls/list_box.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgOpenSave;

// A folder with three layouts, of which the filter lets "Beam" and "Column" through.
class OpenSaveTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (const char* name : {"Beam", "Column", "Hidden"})
            std::ofstream(folder_ / (std::string(name) + ".txt")) << "layout";
        dialog.filteredNames = {u"Beam", u"Column"};
        dialog.allNames = {u"Beam", u"Column", u"Hidden"};
        // The prefix needs its closing slash because pathOf only joins the parts: folder, "Beam"
        // and ".txt".
        dialog.pathPrefix = files::toHomePath(folder_.path().string() + "/");
        dialog.pathSuffix = u".txt";
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder_ / (name + ".txt")); }
    static CListBox& list(win::Dlg& d) { return *static_cast<CListBox*>(d.control(D::IDC_NAMES)); }
    static std::vector<std::u16string> shown(win::Dlg& d) {
        std::vector<std::u16string> names;
        for (int i = 0; i < list(d).GetCount(); ++i)
            names.push_back(list(d).GetText(i));
        return names;
    }
    // The resources are in scope exactly as long as the modal call runs.
    INT_PTR run() {
        ModuleResourceScope resources;
        return dialog.DoModal();
    }

    vrk::testing::TempDir folder_{"vorkan-opensave"};
    CDlgOpenSave dialog;
};

using Names = std::vector<std::u16string>;

TEST_F(OpenSaveTest, OpeningPicksANameFromTheFilteredOrTheFullList) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(1126));
        EXPECT_EQ(Vrk_String(d.text(IDOK)), dialString(841));
        EXPECT_EQ(Vrk_String(d.text(D::IDC_SHOW_ALL)), dialString(1498));
        // The field is read-only to the person here; the choices below still change its text.
        EXPECT_FALSE(d.enabled(D::IDC_NAME));
        auto& remove = *dynamic_cast<CButtonST*>(d.control(D::IDC_DELETE));
        EXPECT_TRUE(remove.IsFlat());
        EXPECT_TRUE(remove.HasIcon());
        EXPECT_EQ(remove.GetTooltipText(), u"Selectie verwijderen...");
        EXPECT_EQ(shown(d), (Names{u"Beam", u"Column"}));
        snapshot(d, "open_save_open");
        d.click(IDOK);  // no name yet: stays open
        EXPECT_TRUE(stillOpen(d));
        d.tick(D::IDC_SHOW_ALL);
        EXPECT_EQ(shown(d), (Names{u"Beam", u"Column", u"Hidden"}));
        d.choose(D::IDC_NAMES, u"Hidden");
        EXPECT_EQ(d.text(D::IDC_NAME), u"Hidden");
        // Index 1 is "Column" while "Hidden" is still selected, so the result shows that a double
        // click first moves the selection and then confirms it.
        d.chooseIndex(D::IDC_NAMES, 1, true);  // a double click is OK
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(dialog.chosenName, u"Column");
}

TEST_F(OpenSaveTest, SavingANewNameClosesAtOnceAndAnInvalidOneIsRefused) {
    dialog.saveMode = true;
    // A single answer is queued, for the warning about the slash; a question about "Brace" would
    // find none.
    driver.onMessageBox(IDOK);
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(1127));
        EXPECT_EQ(Vrk_String(d.text(IDOK)), dialString(842));
        d.type(D::IDC_NAME, u"a/b");
        d.click(IDOK);
        EXPECT_TRUE(stillOpen(d));
        d.retype(D::IDC_NAME, u"Brace");
        d.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(dialog.chosenName, u"Brace");
    ASSERT_EQ(boxes().size(), 1u);  // the warning about "a/b"; "Brace" needed no question
}

TEST_F(OpenSaveTest, OverwritingAsksAndNamesAFileTheFilterHides) {
    dialog.saveMode = true;
    const struct {
        const char16_t* name;
        bool hidden;
        // The lower-case "beam" has to find Beam.txt and also count as a name in the filtered
        // list, so its question lacks the extra line. "Hidden" exists but is not in that list, so
        // its question has it.
        int answer;
    } cases[] = {{u"beam", false, IDYES}, {u"Hidden", true, IDYES}, {u"Column", false, IDNO}, {u"Column", false, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Vrk_String(c.name));
        driver.onMessageBox(c.answer);
        bool stayedOpen = false;
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            d.type(D::IDC_NAME, c.name);
            d.click(IDOK);
            // After No or Cancel the dialog is still running, and the handler must close it or
            // run() would not return. That is why those cases end in IDCANCEL.
            stayedOpen = stillOpen(d);
            if (stayedOpen)
                d.click(IDCANCEL);
        });
        EXPECT_EQ(run(), c.answer == IDYES ? IDOK : IDCANCEL);
        EXPECT_EQ(stayedOpen, c.answer != IDYES);
        const win::MessageBoxRequest& box = boxes().back();
        EXPECT_EQ(Vrk_String(box.caption), dialString(1131));
        EXPECT_EQ(box.buttons(), UINT(MB_YESNOCANCEL));
        const Vrk_String hiddenLine = c.hidden ? dialString(1129) + u"\n" : Vrk_String();
        EXPECT_EQ(Vrk_String(box.text), dialString(1128) + u"\n" + hiddenLine + u"\n" + dialString(1130) + u"\n");
    }
}

TEST_F(OpenSaveTest, DeletingAsksThenRemovesTheFileAndTheName) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(D::IDC_DELETE);  // nothing selected: no question
        d.choose(D::IDC_NAMES, u"Beam");
        // The answer is queued just before the click that needs it; the first click, without a
        // selection, must not use one up.
        driver.onMessageBox(IDNO);
        d.click(D::IDC_DELETE);
        EXPECT_EQ(list(d).GetCount(), 2);
        driver.onMessageBox(IDYES);
        // "Beam" is still selected after the No, so the second click asks about the same name.
        d.click(D::IDC_DELETE);
        EXPECT_EQ(shown(d), (Names{u"Column"}));
        EXPECT_EQ(d.text(D::IDC_NAME), u"");
        d.click(IDCANCEL);
    });
    // Cancelling closes the dialog but does not bring back a deleted file or its name.
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_FALSE(exists("Beam"));
    EXPECT_TRUE(exists("Column"));
    EXPECT_EQ(dialog.filteredNames.length(), 1);
    // "Column" and "Hidden" remain: the full list lost "Beam" too, although only the filtered one
    // was on show.
    EXPECT_EQ(dialog.allNames.length(), 2);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(Vrk_String(boxes()[0].caption), dialString(1135));
    EXPECT_EQ(boxes()[0].buttons(), UINT(MB_YESNO));
    EXPECT_EQ(Vrk_String(boxes()[0].text),
              dialString(1132) + u" \"Beam\" " + dialString(1133) + u"\n" + dialString(1134) + u"\n");
}

TEST_F(OpenSaveTest, AFailedDeleteLeavesTheListsAlone) {
    // The lists were filled in SetUp, so the dialog still offers the name while its deletion must
    // fail.
    std::filesystem::remove(folder_ / "Hidden.txt");  // gone behind the dialog's back
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.tick(D::IDC_SHOW_ALL);
        d.choose(D::IDC_NAMES, u"Hidden");
        driver.onMessageBox(IDYES);
        d.click(D::IDC_DELETE);
        EXPECT_EQ(list(d).GetCount(), 3);
        d.click(IDCANCEL);
    });
    run();
    EXPECT_EQ(dialog.allNames.length(), 3);
}

TEST_F(OpenSaveTest, KeepsItsSizeAboveTheMinimumAndBetweenOpenings) {
    CSize opened;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        opened = getSafeDlgSize(d.wnd());
        // Half the opening size is below the minimum, so the window stays as it opened.
        d.resize(opened.cx / 2, opened.cy / 2);
        EXPECT_EQ(getSafeDlgSize(d.wnd()), opened);
        d.resize(opened.cx + 120, opened.cy + 80);
        CRect list, ok, client;
        d.control(D::IDC_NAMES)->GetWindowRect(&list);
        d.control(IDOK)->GetWindowRect(&ok);
        EXPECT_GT(list.Width(), 0);
        // The list grows with the window but must not reach the buttons that follow the bottom
        // edge.
        EXPECT_LT(list.bottom, ok.top);
        snapshot(d, "open_save_wide");
        d.click(IDCANCEL);
    });
    run();
    // The second opening starts at the enlarged size, 120 wider and 80 higher than the first, not
    // at the template's size.
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(getSafeDlgSize(d.wnd()), CSize(opened.cx + 120, opened.cy + 80));
        d.click(IDCANCEL);
    });
    run();
}

}  // namespace
}  // namespace vrk::ui::testing
