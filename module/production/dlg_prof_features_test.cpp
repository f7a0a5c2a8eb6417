/*
 * Drives the profile features form through the launcher with scripted clicks, then checks both
 * what the controls show and what comes back in the record. A test fills a record, hands `run` a
 * script for the open dialog and looks at the same record afterwards, since an accepted dialog
 * changes it in place. Several tests run the dialog again on the record left by the run before, so
 * the order of those blocks matters. The sample library supplies the profile sizes.
 */
#include "module/production/dlg_prof_features.h"

#include <string>

#include "core/settings/scoped_settings.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/production/production_launchers.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgProfFeatures;

// The sample library: its HEA table has HEA-120 switched off.
class ProfFeaturesTest : public DialogTest {
protected:
    // Every label is set here, so every field is shown; a test blanks a label to hide its field.
    // The value `s355` differs in case from the choice `S355`, which lets a test see that the
    // lookup ignores case.
    static DlgProfFeaturesData full() {
        DlgProfFeaturesData data;
        data.caption = u"Weld preparation";
        data.profile = u"HEA-200";
        data.label1 = u"Grade:";
        data.value1 = u"s355";
        data.label2 = u"Mark:";
        data.value2 = u"B12";
        data.label3 = u"Gap:";
        data.label3Alt = u"Angle:";
        data.value3 = u"3";
        data.value3Alt = u"45";
        data.label4 = u"Note:";
        data.value4 = u"shop";
        data.checkLabel = u"Bevelled";
        data.checkState = false;
        data.choices = {u"S235", u"S355", u"S460"};
        return data;
    }
    // The script is queued before the launcher starts the dialog, because the launcher returns
    // only once the dialog has closed. The result is true after OK and false when the script
    // itself clicks Cancel.
    bool run(DlgProfFeaturesData& data, std::function<void(win::Dlg&)> script) {
        scriptThenOk(D::IDD, std::move(script));
        return StartDlgProfFeatures(data);
    }
    static CComboBox& list(win::Dlg& d, int id) { return *static_cast<CComboBox*>(d.control(id)); }

    // As a fixture member this is in place before a test body opens the dialog, which needs the
    // library to list its profile sizes.
    vrk::testing::ScopedSettings library{std::string(VORKAN_SOURCE_DIR) + "/samples/library"};
};

TEST_F(ProfFeaturesTest, OpensOnTheRecordAndStoresEveryShownField) {
    DlgProfFeaturesData data = full();
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), u"Weld preparation");
        EXPECT_EQ(d.text(D::IDC_PROFILE_LABEL), dialString(1003).str());
        EXPECT_EQ(d.text(D::IDC_PROFILE), u"HEA 200");
        const std::vector<std::u16string> sizes = comboEntries(d, D::IDC_PROFILE);
        // The last entry is no size but the mixed entry, which stands after the sizes and leaves
        // the stored profile alone when it is chosen.
        EXPECT_EQ(sizes.back(), dialString(695).str());
        EXPECT_EQ(std::count(sizes.begin(), sizes.end(), u"HEA 120"), 0);  // inactive
        EXPECT_EQ(d.text(D::IDC_VALUE1), u"S355");  // ignoring case
        EXPECT_EQ(d.text(D::IDC_LABEL3), u"Gap:");
        EXPECT_TRUE(d.visible(D::IDC_VALUE3));
        EXPECT_FALSE(d.visible(D::IDC_VALUE3_LIST));
        EXPECT_EQ(d.text(D::IDC_VALUE3), u"3");
        EXPECT_EQ(d.text(D::IDC_VALUE4), u"shop");
        EXPECT_EQ(d.text(D::IDC_CHECK), u"Bevelled");
        snapshot(d, "profile-features");

        d.choose(D::IDC_PROFILE, u"HEA 300");
        d.choose(D::IDC_VALUE1, u"S460");
        d.retype(D::IDC_VALUE2, u"B13");
        d.retype(D::IDC_VALUE3, u"4");
        d.retype(D::IDC_VALUE4, u"site");
    }));
    // The list shows `HEA 300` with a space while the record takes the system name `HEA-300`, so
    // the stored text cannot be read off the shown text.
    EXPECT_EQ(data.profile, u"HEA-300");
    EXPECT_EQ(data.value1, u"S460");
    EXPECT_EQ(data.value2, u"B13");
    EXPECT_EQ(data.value3, u"4");
    // The check box stayed clear, so field 3 was written to `value3` and its second value is
    // untouched.
    EXPECT_EQ(data.value3Alt, u"45");
    EXPECT_EQ(data.value4, u"site");
    EXPECT_FALSE(data.checkState);
}

TEST_F(ProfFeaturesTest, FieldsWithoutALabelAreHiddenAndNeverWritten) {
    DlgProfFeaturesData data = full();
    data.label1 = data.label3 = data.label4 = data.checkLabel = u"";
    // The hidden check box starts from true, so a form that wrote back an unticked box would be
    // caught by the last check of this test.
    data.checkState = true;
    // The copy has to be taken before the run, which changes `data` itself. Only the profile and
    // field 2 are then altered in it, the two fields the script can still reach.
    DlgProfFeaturesData expected = data;
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        for (int id : std::initializer_list<int>{D::IDC_PROFILE_LABEL, D::IDC_PROFILE, D::IDC_CHOOSE_PROFILE, D::IDC_LABEL2, D::IDC_VALUE2, IDOK,
                       IDCANCEL})
            EXPECT_TRUE(d.visible(id)) << id;
        for (int id : std::initializer_list<int>{D::IDC_LABEL1, D::IDC_VALUE1, D::IDC_LABEL3, D::IDC_VALUE3, D::IDC_VALUE3_LIST, D::IDC_LABEL4,
                       D::IDC_VALUE4, D::IDC_CHECK})
            EXPECT_FALSE(d.visible(id)) << id;
        snapshot(d, "profile-features-one-field");
        d.choose(D::IDC_PROFILE, u"HEA 100");
        d.retype(D::IDC_VALUE2, u"C1");
    }));
    expected.profile = u"HEA-100";
    expected.value2 = u"C1";
    EXPECT_EQ(data.profile, expected.profile);
    EXPECT_EQ(data.value1, expected.value1);
    EXPECT_EQ(data.value2, expected.value2);
    EXPECT_EQ(data.value3, expected.value3);
    EXPECT_EQ(data.value3Alt, expected.value3Alt);
    EXPECT_EQ(data.value4, expected.value4);
    EXPECT_TRUE(data.checkState);
}

TEST_F(ProfFeaturesTest, TheCheckBoxSwitchesFieldThreeToItsSecondMeaning) {
    DlgProfFeaturesData data = full();
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        d.tick(D::IDC_CHECK, 1);
        EXPECT_EQ(d.text(D::IDC_LABEL3), u"Angle:");
        EXPECT_EQ(d.text(D::IDC_VALUE3), u"45");
        d.tick(D::IDC_CHECK, 0);
        EXPECT_EQ(d.text(D::IDC_LABEL3), u"Gap:");
        EXPECT_EQ(d.text(D::IDC_VALUE3), u"3");
        // The box is ticked when 30 is typed, so OK puts it into `value3Alt` in place of 45. The 3
        // of the first meaning survives being switched away from and back.
        d.tick(D::IDC_CHECK, 1);
        d.retype(D::IDC_VALUE3, u"30");
    }));
    EXPECT_TRUE(data.checkState);
    EXPECT_EQ(data.value3Alt, u"30");
    EXPECT_EQ(data.value3, u"3");

    // It opens ticked on the second meaning; without a second label the label stays.
    data.label3Alt = u"";
    // This run continues with the record just stored: the state is ticked and the second value is
    // 30. Only the label falls back to the first one; the value still follows the check box.
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(D::IDC_LABEL3), u"Gap:");
        EXPECT_EQ(d.text(D::IDC_VALUE3), u"30");
    }));

    // Without a check box the stored state still chooses the meaning, and an untouched OK
    // writes back what was shown.
    data.checkLabel = u"";
    data.label3Alt = u"Angle:";
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        EXPECT_FALSE(d.visible(D::IDC_CHECK));
        EXPECT_EQ(d.text(D::IDC_LABEL3), u"Angle:");
        EXPECT_EQ(d.text(D::IDC_VALUE3), u"30");
    }));
    EXPECT_TRUE(data.checkState);
    EXPECT_EQ(data.value3, u"3");
    EXPECT_EQ(data.value3Alt, u"30");
}

TEST_F(ProfFeaturesTest, ListFieldsOpenOnTheValueOkWritesAndKeepValuesNotAmongTheChoices) {
    DlgProfFeaturesData data = full();
    // Field 3 becomes a list that offers the same choices as field 1. Its two values test
    // different things: `S235` matches a choice exactly, `s460` only when case is ignored.
    data.value3IsList = true;
    data.value1 = u"S275";  // not offered
    data.value3 = u"S235";
    data.value3Alt = u"s460";
    data.checkState = true;
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        EXPECT_TRUE(d.visible(D::IDC_VALUE3_LIST));
        EXPECT_FALSE(d.visible(D::IDC_VALUE3));
        EXPECT_EQ(comboEntries(d, D::IDC_VALUE3_LIST), (std::vector<std::u16string>{u"S235", u"S355", u"S460"}));
        // A value that is not among the choices leaves the list without a selection. OK must then
        // keep `S275` and not write an empty text.
        EXPECT_EQ(list(d, D::IDC_VALUE1).GetCurSel(), -1);
        EXPECT_EQ(d.text(D::IDC_VALUE3_LIST), u"S460");
        d.tick(D::IDC_CHECK, 0);
        EXPECT_EQ(d.text(D::IDC_VALUE3_LIST), u"S235");
        // Ticked again before OK, so the list's text goes to the second value. It is stored as
        // `S460`, in the spelling of the choice and not as the `s460` that came in.
        d.tick(D::IDC_CHECK, 1);
    }));
    EXPECT_EQ(data.value1, u"S275");
    EXPECT_EQ(data.value3Alt, u"S460");
    EXPECT_EQ(data.value3, u"S235");

    // The stored state is still ticked from the first run, so the list opens on this second value,
    // finds no match and must hand it back unchanged.
    data.value3Alt = u"S999";
    ASSERT_TRUE(run(data, [&](win::Dlg& d) { EXPECT_EQ(list(d, D::IDC_VALUE3_LIST).GetCurSel(), -1); }));
    EXPECT_EQ(data.value3Alt, u"S999");
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        d.choose(D::IDC_VALUE1, u"S235");
        d.choose(D::IDC_VALUE3_LIST, u"S355");
    }));
    EXPECT_EQ(data.value1, u"S235");
    EXPECT_EQ(data.value3Alt, u"S355");
}

TEST_F(ProfFeaturesTest, ProfilesWithoutSizesAndTheMixedEntryKeepTheProfile) {
    // `XYZ-10` has no sizes, so its list holds the mixed entry alone; for `HEA-200` that entry
    // follows the sizes. Choosing the last position therefore picks the mixed entry in both cases.
    for (const char16_t* profile : {u"XYZ-10", u"HEA-200"}) {
        SCOPED_TRACE(Vrk_String(profile).toUtf8());
        DlgProfFeaturesData data = full();
        data.profile = profile;
        ASSERT_TRUE(run(data, [&](win::Dlg& d) {
            // The record can be read while the dialog is open: the form edits its own copy, so
            // this is still the profile that was passed in.
            if (data.profile == u"XYZ-10") {
                EXPECT_EQ(comboEntries(d, D::IDC_PROFILE), std::vector<std::u16string>{dialString(695).str()});
            }
            d.chooseIndex(D::IDC_PROFILE, list(d, D::IDC_PROFILE).GetCount() - 1);
            d.retype(D::IDC_VALUE2, u"kept");
        }));
        EXPECT_EQ(data.profile, profile);
        // Field 2 did change, which proves that OK stored the record and that the profile was kept
        // on purpose.
        EXPECT_EQ(data.value2, u"kept");
    }
}

TEST_F(ProfFeaturesTest, TheChooserFillsTheListAgainAndOnlyOkTakesItsSize) {
    DlgProfFeaturesData data = full();
    EXPECT_FALSE(run(data, [&](win::Dlg& d) {
        // The answer has to be queued before the click, because the chooser runs and returns
        // inside it.
        driver.answer("section", gSettings.libDir() + u"IPE-200");
        d.click(D::IDC_CHOOSE_PROFILE);
        EXPECT_EQ(d.text(D::IDC_PROFILE), u"IPE 200");
        d.click(IDCANCEL);
    }));
    EXPECT_EQ(data.profile, u"HEA-200");

    // The cancelled run left `HEA-200` in the record, so this one starts from the same profile. A
    // user section is shown by its bare name, `Plate 10`, but stored with its folder and
    // extension.
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        driver.answer("section", Vrk_String(u"User Sections\\Plate 10.dwg"));
        d.click(D::IDC_CHOOSE_PROFILE);
        EXPECT_EQ(d.text(D::IDC_PROFILE), u"Plate 10");
        // A chooser that is cancelled must leave the earlier choice in the list, so OK still
        // stores the plate.
        driver.cancelPick("section");
        d.click(D::IDC_CHOOSE_PROFILE);
        EXPECT_EQ(d.text(D::IDC_PROFILE), u"Plate 10");
    }));
    EXPECT_EQ(data.profile, u"User Sections\\Plate 10.dwg");
}

}  // namespace
}  // namespace vrk::ui::testing
