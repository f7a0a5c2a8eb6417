/*
 * Plays whole sessions of the levels dialog through its launcher and checks the fields on the way
 * and the record at the end. The fixture gives each test the same building of two levels, one
 * resting on the other. Prompts and message boxes are modal and open from inside a click, so their
 * answers must be queued before that click, often from within the running script. Tests that end
 * in Cancel or in refused names compare the whole record with a newly made building.
 */
#include "module/settings/dlg_levels.h"

#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/settings/settings_launchers.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgLevels;
using P = Vrk_DlgPromptString;

class LevelsDialogTest : public DialogTest {
protected:
    // Ground at 0, First 3000 above it.
    static HvLevelsDlgData building() {
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        HvLevelsDlgData d;
        EXPECT_TRUE(d.fromJson(R"({"levels": [{"name": "Ground", "value": 0},
                                              {"name": "First", "reference": "Ground", "value": 3000}]})"));
        return d;
    }
    static CComboBox& combo(win::Dlg& d, int id) { return *static_cast<CComboBox*>(d.control(id)); }
    static int current(win::Dlg& d) { return dynamic_cast<CDlgLevels*>(d.dialog())->currentLevel(); }
    // The next prompt: the person types `name` and presses OK.
    void answerPrompt(std::u16string name, std::u16string expectShown = {}) {
        // The strings are captured by value, since the handler runs only after this helper has
        // returned. An empty expectShown means the text already in the prompt is not checked.
        driver.onDialog(P::IDD, [this, name, expectShown](win::Dlg& d) {
            if (!expectShown.empty()) {
                EXPECT_EQ(d.text(P::IDC_VALUE), expectShown);
            }
            // Typing replaces the text that was there: after "WCS" is refused, typing "ground"
            // gives just that and not the two joined.
            d.type(name);
            d.click(IDOK);
        });
    }
    int promptsShown() const {
        int n = 0;
        // The driver also lists the levels dialog itself, so the entries are filtered by id; each
        // match adds one.
        for (const auto& [id, caption] : driver.dialogsRun())
            n += id == P::IDD;
        return n;
    }

    HvLevelsDlgData data = building();
};

TEST_F(LevelsDialogTest, OpensOnTheFirstLevel) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(1478));
        EXPECT_EQ(combo(d, D::IDC_LEVELS).GetCount(), 2);
        EXPECT_EQ(combo(d, D::IDC_LEVELS).GetCurSel(), 0);
        EXPECT_EQ(d.text(D::IDC_NAME), u"Ground");
        EXPECT_EQ(d.text(D::IDC_VALUE), u"0.000");
        // Every level but the one on show may be its reference; only a new level may change it.
        EXPECT_EQ(combo(d, D::IDC_REFERENCE).GetCount(), 1);
        // Ground has no reference, so nothing is selected although First is on offer.
        EXPECT_EQ(combo(d, D::IDC_REFERENCE).GetCurSel(), -1);
        for (int id : {D::IDC_NAME, D::IDC_SECOND_VALUE, D::IDC_REFERENCE})
            EXPECT_FALSE(d.enabled(id)) << id;
        auto& newButton = *dynamic_cast<CButtonST*>(d.control(D::IDC_NEW));
        EXPECT_TRUE(newButton.HasIcon());
        EXPECT_EQ(newButton.GetTooltipText(), dialString(131));
        EXPECT_EQ(dynamic_cast<CButtonST*>(d.control(D::IDC_DELETE))->GetTooltipText(), dialString(134));
        snapshot(d, "levels");
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgLevels(data));
}

TEST_F(LevelsDialogTest, ChoosingALevelStoresTheValueOfTheOneBefore) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.retype(D::IDC_VALUE, u"-150.5");
        d.choose(D::IDC_LEVELS, u"First");
        EXPECT_EQ(d.text(D::IDC_NAME), u"First");
        // First is level 1, but its only possible reference, Ground, is entry 0 of the list, so
        // the text is compared and not a position.
        EXPECT_EQ(combo(d, D::IDC_REFERENCE).GetLBText(combo(d, D::IDC_REFERENCE).GetCurSel()), u"Ground");
        // The absolute height already counts the changed level below.
        EXPECT_EQ(d.text(D::IDC_SECOND_VALUE), u"2849.500");
        d.retype(D::IDC_VALUE, u"no number");
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgLevels(data));
    EXPECT_EQ(data.levels()[0].value, -150.5);
    // Text that is no number is stored as 0 and replaces the 3000 that was there.
    EXPECT_EQ(data.levels()[1].value, 0);
}

TEST_F(LevelsDialogTest, CancelHandsNothingBack) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.retype(D::IDC_VALUE, u"12");
        // The level is really deleted, but in the dialog's own copy, so the comparison below
        // covers a removed level as well as a changed value.
        d.click(D::IDC_DELETE);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgLevels(data));
    EXPECT_EQ(data, building());
}

TEST_F(LevelsDialogTest, ANewLevelIsAddedShownAndMayChooseItsReference) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Queued from inside the outer script, so it is ready when the click below opens the
        // prompt and waits for it.
        driver.onDialog(P::IDD, [&](win::Dlg& p) {
            EXPECT_EQ(Vrk_String(p.caption()), dialString(87));
            EXPECT_EQ(Vrk_String(p.text(P::IDC_PROMPT)), dialString(1475));
            EXPECT_EQ(Vrk_String(p.text(P::IDC_VALUE)), dialString(171));
            snapshot(p, "levels_new_name");
            p.type(u"Roof");
            p.click(IDOK);
        });
        d.click(D::IDC_NEW);
        // The new level is appended after Ground at 0 and First at 1, and becomes the current one.
        EXPECT_EQ(current(d), 2);
        EXPECT_EQ(combo(d, D::IDC_LEVELS).GetCurSel(), 2);
        EXPECT_EQ(d.text(D::IDC_NAME), u"Roof");
        EXPECT_TRUE(d.enabled(D::IDC_REFERENCE));
        // The choice is written to the record when OK stores the level, because the level still
        // counts as new.
        d.choose(D::IDC_REFERENCE, u"First");
        d.retype(D::IDC_VALUE, u"2800");
        snapshot(d, "levels_new_level");
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgLevels(data));
    ASSERT_EQ(data.count(), 3);
    Vrk_String name, reference;
    double value = 0, second = 0;
    ASSERT_TRUE(data.getLevelData(2, name, reference, value, second));
    EXPECT_EQ(reference, u"First");
    // Heights add up along the references: 2800 on First, 3000 on Ground, 0 for Ground itself.
    EXPECT_EQ(second, 5800);
}

TEST_F(LevelsDialogTest, AReservedOrUsedNameIsRefusedAndThePromptComesBackWithIt) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Both names differ in case from what they clash with, wcs and Ground, so a comparison
        // that respects case would let them through.
        answerPrompt(u"WCS");
        answerPrompt(u"ground", u"WCS");
        driver.onDialog(P::IDD, [&](win::Dlg& p) {
            EXPECT_EQ(p.text(P::IDC_VALUE), u"ground");
            p.click(IDCANCEL);
        });
        // One answer for each of the two refusals; the third prompt is cancelled and brings no
        // warning.
        driver.onMessageBox(IDOK);
        driver.onMessageBox(IDOK);
        d.click(D::IDC_NEW);
        EXPECT_EQ(combo(d, D::IDC_LEVELS).GetCount(), 2);
        // A cancelled command leaves the old level on show, so its reference must stay locked.
        EXPECT_FALSE(d.enabled(D::IDC_REFERENCE));
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgLevels(data));
    EXPECT_EQ(data, building());
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(Vrk_String(boxes()[0].caption), dialString(856));
    EXPECT_EQ(Vrk_String(boxes()[0].text), dialString(857) + u".\n" + dialString(858) + u".");
    EXPECT_EQ(boxes()[0].icon(), UINT(MB_ICONWARNING));
}

TEST_F(LevelsDialogTest, AfterTwentyRefusedNamesTheCommandGivesUp) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        for (int i = 0; i < D::kNameAttempts; ++i) {
            // The reserved name and a used one take turns, so both kinds of refusal count towards
            // the same limit.
            answerPrompt(i % 2 ? u"First" : u"wcs");
            driver.onMessageBox(IDOK);
        }
        d.click(D::IDC_NEW);
        EXPECT_EQ(combo(d, D::IDC_LEVELS).GetCount(), 2);
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgLevels(data));
    EXPECT_EQ(promptsShown(), D::kNameAttempts);
    // The last refusal is announced too, so there are as many warnings as prompts.
    EXPECT_EQ(boxes().size(), std::size_t(D::kNameAttempts));
    EXPECT_EQ(data, building());
}

TEST_F(LevelsDialogTest, WithoutLevelsNothingIsShownUntilOneIsAdded) {
    // Replaces the building from the fixture with an empty record.
    data = HvLevelsDlgData();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(D::IDC_NAME), u"");
        EXPECT_FALSE(d.enabled(D::IDC_VALUE));
        answerPrompt(u"Ground");
        d.click(D::IDC_NEW);
        // The first level added to an empty record makes the value editable, which it was not
        // while nothing was on show.
        EXPECT_TRUE(d.enabled(D::IDC_VALUE));
        d.retype(D::IDC_VALUE, u"-0.0004");
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgLevels(data));
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data.levels()[0].name, u"Ground");
    // The field shows three decimals when a level is loaded, but here OK reads the typed text
    // directly, so the fourth decimal is kept.
    EXPECT_EQ(data.levels()[0].value, -0.0004);
}

TEST_F(LevelsDialogTest, DeletingShowsTheLevelBeforeOrNoneAfterTheFirst) {
    int roof = -1;
    // Roof becomes level 2, giving the test one deletion at the end of the list and one at its
    // start.
    ASSERT_TRUE(data.addLevel(u"Roof", roof));
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.choose(D::IDC_LEVELS, u"Roof");
        d.click(D::IDC_DELETE);
        // Deleting level 2 moves to level 1.
        EXPECT_EQ(current(d), 1);
        EXPECT_EQ(d.text(D::IDC_NAME), u"First");
        EXPECT_EQ(combo(d, D::IDC_LEVELS).GetCurSel(), 1);

        d.choose(D::IDC_LEVELS, u"Ground");
        d.click(D::IDC_DELETE);
        // Deleting level 0 gives 0 - 1 = -1: First is still in the list, but it is not selected or
        // shown until the person chooses it.
        EXPECT_EQ(current(d), -1);
        EXPECT_EQ(combo(d, D::IDC_LEVELS).GetCount(), 1);
        EXPECT_EQ(combo(d, D::IDC_LEVELS).GetCurSel(), -1);
        EXPECT_EQ(d.text(D::IDC_NAME), u"");
        EXPECT_FALSE(d.enabled(D::IDC_VALUE));
        d.click(D::IDC_DELETE);  // nothing current: nothing to delete
        EXPECT_EQ(combo(d, D::IDC_LEVELS).GetCount(), 1);
        d.click(IDOK);  // stores into level -1, which changes nothing
    });
    ASSERT_TRUE(StartDlgLevels(data));
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data.levels()[0].name, u"First");
    EXPECT_EQ(data.levels()[0].value, 3000);  // it rested on Ground, which was at 0
}

}  // namespace
}  // namespace vrk::ui::testing
