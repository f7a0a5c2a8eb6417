/*
 * Runs the cladding settings dialog through its launcher with scripted input, then compares the
 * controls and the returned record with what the script did. A test takes the record from
 * sample(), changes what it needs and passes it with a script to run(), which queues the script
 * before the modal dialog opens. Expectations inside a script look at the open dialog, those after
 * run() at the record handed back. The last test needs no dialog: it checks the rule that decides
 * which constrain types the two constrain lists may offer.
 */
#include "module/settings/dlg_cladding_settings.h"

#include <string>

#include "core/settings/scoped_settings.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/settings/settings_launchers.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgCladdingSettings;

// The sample library: its HEA table has HEA-120 switched off.
class CladdingSettingsTest : public DialogTest {
protected:
    // The choices are zero-based list positions: choiceB 2 is the third spread, which leaves the
    // value field disabled. On a roof purlin, hinged and free appear as texts 1725 and 1727, so
    // the two constrain fields start out different and a mix-up between them shows.
    static HvCladdingDlgData sample() {
        HvCladdingDlgData data;
        data.profile = u"HEA-200";
        data.purlinType = kPurlinRoof;
        data.choiceA = 1;
        data.choiceB = 2;
        data.value = u"1200";
        data.option = true;
        data.constrain1 = kCladConstrainHinged;
        data.constrain2 = kCladConstrainFree;
        return data;
    }
    // The script has to be queued first, because the launcher returns only once the dialog is
    // closed. The result is true after OK and false when the script itself cancels; the record is
    // passed by reference, so the caller sees what was handed back.
    bool run(HvCladdingDlgData& data, std::function<void(win::Dlg&)> script) {
        scriptThenOk(D::IDD, std::move(script));
        return StartDlgCladdingSettings(data);
    }
    // The cast is unchecked, so the id must belong to a combo box.
    static CComboBox& list(win::Dlg& d, int id) { return *static_cast<CComboBox*>(d.control(id)); }
    static std::u16string text(int number) { return dialString(number).str(); }

    // A member of the fixture, so it is set up anew before the body of each test; the profile
    // names expected below come from this library.
    vrk::testing::ScopedSettings library{std::string(VORKAN_SOURCE_DIR) + "/samples/library"};
};

TEST_F(CladdingSettingsTest, OpensOnTheRecordAndStoresWhatThePersonChose) {
    HvCladdingDlgData data = sample();
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), text(1708));
        // The labels get a colon after the text from the table, while the caption is used as it
        // is.
        EXPECT_EQ(d.text(D::IDC_CONSTRAIN2_LABEL), text(1722) + u":");
        // The list shows the size with a space, whereas the record holds the system name with a
        // hyphen. The two forms must not be mixed up when comparing.
        EXPECT_EQ(d.text(D::IDC_PROFILE), u"HEA 200");
        // A roof purlin offers all five types, so here a type's position in the list equals its
        // number.
        EXPECT_EQ(comboEntries(d, D::IDC_CONSTRAIN1),
                  (std::vector<std::u16string>{text(1723), text(1724), text(1725), text(1726), text(1727)}));
        EXPECT_EQ(d.text(D::IDC_CONSTRAIN1), text(1725));
        EXPECT_EQ(d.text(D::IDC_CONSTRAIN2), text(1727));
        EXPECT_EQ(d.text(D::IDC_SIDE), text(1714));
        EXPECT_EQ(d.text(D::IDC_SPREAD), text(1718));
        EXPECT_EQ(d.text(D::IDC_VALUE), u"1200");
        // Spread 2 is neither the distance nor the spacing, so the field is locked but still shows
        // the stored 1200.
        EXPECT_FALSE(d.enabled(D::IDC_VALUE));
        EXPECT_EQ(d.dialog()->IsDlgButtonChecked(D::IDC_OPTION), BST_CHECKED);
        snapshot(d, "cladding-settings");

        d.choose(D::IDC_PROFILE, u"HEA 300");
        d.choose(D::IDC_CONSTRAIN1, text(1724));
        d.choose(D::IDC_CONSTRAIN2, text(1723));
        d.choose(D::IDC_SIDE, text(1715));
        // Text 1720 is position 4, which enables the value field that is filled in next.
        d.choose(D::IDC_SPREAD, text(1720));
        d.retype(D::IDC_VALUE, u"600");
        d.tick(D::IDC_OPTION, 0);
    }));
    EXPECT_EQ(data.profile, u"HEA-300");
    EXPECT_EQ(data.constrain1, kCladConstrainFixed);
    EXPECT_EQ(data.constrain2, kCladConstrainNone);
    EXPECT_EQ(data.choiceA, 2);
    EXPECT_EQ(data.choiceB, 4);
    EXPECT_EQ(data.value, u"600");
    EXPECT_FALSE(data.option);
    // No control edits the purlin type; it only steers the lists and must come back unchanged.
    EXPECT_EQ(data.purlinType, kPurlinRoof);
}

TEST_F(CladdingSettingsTest, OnlyTheTypesThePurlinAllowsAreOfferedAndAnUnofferedTypeIsKept) {
    HvCladdingDlgData data = sample();
    data.purlinType = kPurlinWall;
    data.constrain1 = kCladConstrainNone;
    data.constrain2 = kCladConstrainSliding;
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        // A wall purlin allows only types 1 and 3, so the list positions are 0 and 1 and no longer
        // match the type numbers.
        EXPECT_EQ(comboEntries(d, D::IDC_CONSTRAIN1), (std::vector<std::u16string>{text(1724), text(1726)}));
        EXPECT_EQ(comboEntries(d, D::IDC_CONSTRAIN2), comboEntries(d, D::IDC_CONSTRAIN1));
        // None is not on offer for a wall, so nothing is selected. Sliding is type 3 but sits at
        // position 1.
        EXPECT_EQ(list(d, D::IDC_CONSTRAIN1).GetCurSel(), -1);
        EXPECT_EQ(list(d, D::IDC_CONSTRAIN2).GetCurSel(), 1);
    }));
    // An empty selection counts as no answer: the stored type stays instead of becoming -1 or the
    // first entry.
    EXPECT_EQ(data.constrain1, kCladConstrainNone);
    EXPECT_EQ(data.constrain2, kCladConstrainSliding);

    // A type the purlin does not allow survives an untouched OK, and so do positions past the
    // lists' ends; both change once the person chooses.
    data.constrain1 = kCladConstrainHinged;
    data.choiceA = 7;
    data.choiceB = -3;
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        EXPECT_EQ(list(d, D::IDC_SIDE).GetCurSel(), -1);
        EXPECT_EQ(list(d, D::IDC_SPREAD).GetCurSel(), -1);
    }));
    EXPECT_EQ(data.constrain1, kCladConstrainHinged);
    EXPECT_EQ(data.choiceA, 7);
    EXPECT_EQ(data.choiceB, -3);
    // The entry chosen at position 1 must be stored as type 3, sliding, so the position has to be
    // translated back into a type.
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        d.choose(D::IDC_CONSTRAIN1, text(1726));
        d.chooseIndex(D::IDC_SIDE, 0);
    }));
    EXPECT_EQ(data.constrain1, kCladConstrainSliding);
    EXPECT_EQ(data.choiceA, 0);
}

TEST_F(CladdingSettingsTest, OnlyADistanceOrASpacingEnablesTheValueWhichIsNeverCleared) {
    HvCladdingDlgData data = sample();
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        // The order switches between enabled and disabled positions and ends on 2, so each step up
        // to the fourth flips the state, and the stored choice equals the one in the sample.
        for (int spread : {3, 0, 4, 1, 2}) {
            SCOPED_TRACE(spread);
            d.chooseIndex(D::IDC_SPREAD, spread);
            EXPECT_EQ(d.enabled(D::IDC_VALUE), spread == 3 || spread == 4);
            EXPECT_EQ(d.text(D::IDC_VALUE), u"1200");
        }
    }));
    EXPECT_EQ(data.choiceB, 2);
    EXPECT_EQ(data.value, u"1200");
}

TEST_F(CladdingSettingsTest, TheProfileComesFromTheSizeListOrTheChooser) {
    HvCladdingDlgData data = sample();
    // The mixed entry keeps the profile, while the other settings are stored.
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        // The mixed entry is the last of the list, which is why the script reaches it through the
        // count minus one.
        EXPECT_EQ(comboEntries(d, D::IDC_PROFILE).back(), text(695));
        for (const std::u16string& size : comboEntries(d, D::IDC_PROFILE))
            EXPECT_NE(size, u"HEA 120");  // inactive
        d.chooseIndex(D::IDC_PROFILE, list(d, D::IDC_PROFILE).GetCount() - 1);
        d.chooseIndex(D::IDC_SIDE, 0);
    }));
    EXPECT_EQ(data.profile, u"HEA-200");
    EXPECT_EQ(data.choiceA, 0);

    // The chooser opens on the profile; its answer (without the library folder) is shown at
    // once, together with what the person had changed before choosing.
    ASSERT_TRUE(run(data, [&](win::Dlg& d) {
        d.chooseIndex(D::IDC_SIDE, 2);
        // The answer for the chooser is queued before the click, since the click does not return
        // until the chooser is done. It carries the full path; the record must end up with IPE-200
        // alone.
        driver.answer("section", gSettings.libDir() + u"IPE-200");
        d.click(D::IDC_CHOOSE_PROFILE);
        EXPECT_EQ(d.text(D::IDC_PROFILE), u"IPE 200");
        // The controls are refreshed from the record after the choice, so side 2 survives only if
        // it was stored before the chooser opened.
        EXPECT_EQ(list(d, D::IDC_SIDE).GetCurSel(), 2);
        // A cancelled chooser leaves the profile chosen a moment ago, not the one the dialog
        // opened with.
        driver.cancelPick("section");
        d.click(D::IDC_CHOOSE_PROFILE);
        EXPECT_EQ(d.text(D::IDC_PROFILE), u"IPE 200");
    }));
    EXPECT_EQ(data.profile, u"IPE-200");
    EXPECT_EQ(data.choiceA, 2);
}

// The edits touch a list that has a reaction, a plain list and a text field; none of them may
// reach the caller's record, because it is handed back on OK only.
TEST_F(CladdingSettingsTest, CancelHandsNothingBack) {
    HvCladdingDlgData data = sample();
    EXPECT_FALSE(run(data, [&](win::Dlg& d) {
        d.choose(D::IDC_PROFILE, u"HEA 300");
        d.chooseIndex(D::IDC_SPREAD, 4);
        d.retype(D::IDC_VALUE, u"5");
        d.click(IDCANCEL);
    }));
    EXPECT_EQ(data.profile, u"HEA-200");
    EXPECT_EQ(data.choiceB, 2);
    EXPECT_EQ(data.value, u"1200");
}

TEST(CladdingConstrainTypes, RuleOfThePurlinTypes) {
    const struct {
        HvPurlinType purlin;
        bool allowNone;
        // The character at position k is 1 when type k is allowed. For a roof, allowNone changes
        // just the first one: 11111 becomes 01111. A wall refuses none even when allowNone is
        // true.
        const char* valid;  // one character per type 0 to 4
    } cases[] = {{kPurlinRoof, true, "11111"},  {kPurlinRoof, false, "01111"}, {kPurlinWall, true, "01010"},
                 {kPurlinEaves, true, "11100"}, {kPurlinEaves, false, "01100"}};
    for (const auto& c : cases)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(isValidConstrainType(c.purlin, HvCladConstrainType(k), c.allowNone), c.valid[k] == '1')
                << c.purlin << " " << k;
    // Numbers just outside 0 to 4 are refused even for the roof with none allowed, the most
    // generous case in the table.
    EXPECT_FALSE(isValidConstrainType(kPurlinRoof, HvCladConstrainType(5), true));
    EXPECT_FALSE(isValidConstrainType(kPurlinRoof, HvCladConstrainType(-1), true));
}

}  // namespace
}  // namespace vrk::ui::testing
