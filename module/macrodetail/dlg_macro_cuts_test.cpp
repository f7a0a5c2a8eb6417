/*
 * Exercises the macro cut dialog from outside, the way a user would. Each test queues a script
 * with driver.onDialog, then opens the dialog; the script runs while the dialog is up and ends it
 * with OK, Cancel or Escape. Most tests pass the fixture's `cut` record to StartDlgMacroCuts and
 * check afterwards what came back in it, so the record carries state between two openings in one
 * test. The last test enters through StartEditMacroCutDlg instead and looks at the cut kept in the
 * drawing.
 */
#include "module/macrodetail/dlg_macro_cuts.h"

#include "core/texts/texts.h"
#include "module/macrodetail/testing/detail_fixture.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgMacroCuts;

class MacroCutsTest : public MacroDetailTest {
protected:
    // The base class sets up first, because the macros are placed from its `record`. Cut
    // definitions are cleared both here and in TearDown, so a cut defined by one test cannot show
    // up in the next.
    void SetUp() override {
        MacroDetailTest::SetUp();
        clearMacroCutDefinitions();
        thisMacro = gDrawing.placeMacro(record);
        // The second macro is placed from a copy of the same record, so both start with the same
        // module names. Tests that must tell the two apart change one of them first.
        MacroData other = record;
        otherMacro = gDrawing.placeMacro(other);
        cut.cutName = u"NotchTop";
        cut.cutKind = kCutProfVsPlate;
        cut.varNames = Vrk_StringArray({u"Offset", u"LengthOffset", u"MyGap"});
        // One value fewer than there are names: "MyGap" has none, which lets the first test check
        // how a missing value is filled in.
        cut.values = Vrk_StringArray({u"5", u"12.5"});
        cut.flags = AcArray<bool>({true, false, true});
        cut.target.macroObject = thisMacro;
        cut.target.moduleName = u"Splice";
    }
    void TearDown() override {
        clearMacroCutDefinitions();
        MacroDetailTest::TearDown();
    }
    // True after OK, false after Cancel or Escape; `escaped` tells those last two apart.
    bool open() { return StartDlgMacroCuts(cut, escaped); }
    // The cast is to a reference, so a control that is not a combo box throws std::bad_cast
    // instead of giving a misleading number.
    static int selection(win::Dlg& d, int id) { return dynamic_cast<CComboBox&>(*d.control(id)).GetCurSel(); }
    static int listCount(win::Dlg& d, int id) { return dynamic_cast<CComboBox&>(*d.control(id)).GetCount(); }
    // A box in its third, undetermined state counts as not checked here.
    static bool isChecked(win::Dlg& d, int id) { return d.dialog()->IsDlgButtonChecked(id) == BST_CHECKED; }
    static std::u16string text(int n) { return dialString(n).str(); }
    // The dialog's own control: the module list's edit field has the identifier of the text
    // field too, as every combo box's edit field has.
    static bool shown(win::Dlg& d, int id) { return d.dialog()->GetDlgItem(id)->IsWindowVisible(); }
    // An empty text has no character that could replace the old content, so the Delete key has to
    // remove it. This relies on retype leaving the old content selected.
    static void retypeOrClear(win::Dlg& d, int id, const std::u16string& text) {
        d.retype(id, text);
        if (text.empty())
            d.key(VK_DELETE);
    }

    AcDbObjectId thisMacro, otherMacro;
    DlgMacroCutsData cut;
    // Starts as true so that a test expecting false proves that the call really wrote it.
    bool escaped = true;
};

TEST_F(MacroCutsTest, ShowsANewCutAndOkHandsItBackWithNamesNotLabels) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), text(1080));
        // The kind list counts from 0 while the kinds count from 1, so kCutProfVsPlate sits at
        // index 0. Other tests subtract 1 for the same reason.
        EXPECT_EQ(selection(d, D::IDC_KIND), 0);
        EXPECT_EQ(listCount(d, D::IDC_KIND), kCutTypeCount);
        EXPECT_EQ(d.text(D::IDC_CUT_NAME), u"NotchTop");
        ASSERT_EQ(gridOf(d, D::IDC_GRID).getRowCount(), 3);
        // cell takes the column first, then the row. Column 1 holds the variable's label, column 2
        // its flag and column 3 its value, so (3, 2) is the value of the second variable, 12.5.
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 1), text(1099));
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 2), text(1100));
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 3), u"MyGap") << "a name without a label shows as it is";
        EXPECT_EQ(cell(d, D::IDC_GRID, 2, 1), u"1");
        EXPECT_EQ(cell(d, D::IDC_GRID, 3, 2), u"12.5");
        EXPECT_EQ(cell(d, D::IDC_GRID, 3, 3), u"0") << "a missing value shows as 0";
        EXPECT_TRUE(isChecked(d, D::IDC_THIS_MACRO));
        EXPECT_FALSE(d.enabled(D::IDC_SELECT_MACRO));
        EXPECT_EQ(listCount(d, D::IDC_MODULE), 2) << "the modules of this macro";
        snapshot(d, "macro-cuts");
        // Toggles the flag of the second variable, the only one that starts as false; that is why
        // all three are true after OK.
        clickCell(d, D::IDC_GRID, 2, 2);
        clickCell(d, D::IDC_GRID, 3, 1);
        // The newline ends the cell edit, turning the first value from 5 into 7 before OK is
        // clicked.
        d.type(D::IDC_GRID, u"7\n");
        d.click(D::IDC_RADIO2);
        d.chooseIndex(D::IDC_CHOICE, 2);
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_FALSE(escaped);
    // The grid showed labels for the first two variables, yet the record must get the original
    // names back, since the names are what identifies a variable.
    EXPECT_EQ(cut.varNames, Vrk_StringArray({u"Offset", u"LengthOffset", u"MyGap"}));
    // The value that was missing comes back as an explicit "0", so names, values and flags all
    // have three entries.
    EXPECT_EQ(cut.values, Vrk_StringArray({u"7", u"12.5", u"0"}));
    EXPECT_EQ(cut.flags, AcArray<bool>({true, true, true}));
    EXPECT_TRUE(cut.optionA);
    EXPECT_EQ(cut.choice, 2);
    EXPECT_EQ(cut.target.placement, 1);
    EXPECT_EQ(cut.target.moduleName, u"Splice");
}

TEST_F(MacroCutsTest, ChangingTheKindTakesTheCoresDefaultsAndAHiddenThirdChoiceBecomesTheSecond) {
    cut.cutKind = kCutProfVsProf3Segments;
    // For the three-segment kind a false optionD selects the third radio button.
    cut.optionD = false;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_TRUE(isChecked(d, D::IDC_RADIO3));
        EXPECT_FALSE(shown(d, D::IDC_TEXT)) << "the third choice has no value";
        // This kind has no third radio button. The selection must move to a visible one, or OK
        // would store a choice the user cannot see.
        d.chooseIndex(D::IDC_KIND, kCutProfVsPlate - 1);
        EXPECT_FALSE(d.visible(D::IDC_RADIO3));
        EXPECT_TRUE(isChecked(d, D::IDC_RADIO2));
        // The three variables of the fixture are gone: a change of kind replaces the whole list
        // with the defaults of the new kind, here two rows.
        ASSERT_EQ(gridOf(d, D::IDC_GRID).getRowCount(), 2);
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 1), text(1099));
        EXPECT_EQ(cell(d, D::IDC_GRID, 2, 1), u"0");
        d.chooseIndex(D::IDC_KIND, kCutFillet - 1);
        ASSERT_EQ(gridOf(d, D::IDC_GRID).getRowCount(), 1);
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 1), text(740));
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_EQ(cut.cutKind, kCutFillet);
    // The row was shown with the label of text 740, but the stored name is "Radius"; defaults
    // follow the same rule of names, not labels.
    EXPECT_EQ(cut.varNames, Vrk_StringArray({u"Radius"}));
    EXPECT_EQ(cut.values, Vrk_StringArray({u"0"}));
    EXPECT_EQ(cut.flags, AcArray<bool>({false}));
}

TEST_F(MacroCutsTest, EachKindShowsItsControls) {
    const struct {
        int kind;
        // Two columns each stand for a pair: radio1 also covers the second radio button, and
        // optionB also covers option C, because those controls appear and vanish together.
        bool radio1, radio3, choice, optionF, optionB, text;
    } cases[] = {
        {kCutProfVsPlate, true, false, true, true, true, false},
        {kCutProfVsProf, false, false, false, false, false, false},
        {kCutProfInProf, false, false, false, true, false, false},
        {kCutProfVsProf3Segments, true, true, false, false, false, true},
        {kCutChamfer, false, false, false, false, false, false},
        {kCutFillet, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        cut.cutKind = c.kind;
        // This pair selects a choice that has a value in the three-segment kind. With optionD
        // false the text field would be hidden and the table's last column would not hold.
        cut.optionD = true;
        cut.optionE = false;
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            EXPECT_EQ(d.visible(D::IDC_RADIO1), c.radio1);
            EXPECT_EQ(d.visible(D::IDC_RADIO2), c.radio1);
            EXPECT_EQ(d.visible(D::IDC_RADIO3), c.radio3);
            EXPECT_EQ(d.visible(D::IDC_CHOICE), c.choice);
            EXPECT_EQ(d.visible(D::IDC_OPTION_F), c.optionF);
            EXPECT_EQ(d.visible(D::IDC_OPTION_B), c.optionB);
            EXPECT_EQ(d.visible(D::IDC_OPTION_C), c.optionB);
            EXPECT_EQ(shown(d, D::IDC_TEXT), c.text);
            d.click(IDCANCEL);
        });
        EXPECT_FALSE(open());
    }
}

TEST_F(MacroCutsTest, ThreeSegmentChoicesLabelTheValueAndStoreTheTwoOptions) {
    cut.cutKind = kCutProfVsProf3Segments;
    cut.text = u"40";
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(D::IDC_RADIO1), text(1110));
        EXPECT_EQ(d.text(D::IDC_TEXT_LABEL), text(1115));
        // Switching the choice also switches the label beside the value, from text 1115 to 1114,
        // as the same field means something else for each.
        d.click(D::IDC_RADIO2);
        EXPECT_EQ(d.text(D::IDC_TEXT_LABEL), text(1114));
        d.retype(D::IDC_TEXT, u"55");
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_TRUE(cut.optionD);
    EXPECT_TRUE(cut.optionE);
    EXPECT_EQ(cut.text, u"55");

    // The second opening starts from the record that the first OK wrote, so it also checks that
    // two true options lead back to the second radio button.
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_TRUE(isChecked(d, D::IDC_RADIO2));
        // The third choice only clears optionD. optionE keeps the true it got from the second
        // choice, so it must be read together with optionD.
        d.click(D::IDC_RADIO3);
        EXPECT_FALSE(shown(d, D::IDC_TEXT));
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_FALSE(cut.optionD);
    EXPECT_TRUE(cut.optionE) << "the second option means nothing without the first and stays";
}

TEST_F(MacroCutsTest, FitAndBothEndsExcludeEachOtherAndClearanceNeedsBothEndsAlone) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_FALSE(d.enabled(D::IDC_OPTION_C));
        // Ticking B locks F and frees C. The second click on B below reverses both, and ticking F
        // then locks B, so B and F are never ticked together.
        d.click(D::IDC_OPTION_B);
        EXPECT_FALSE(d.enabled(D::IDC_OPTION_F));
        EXPECT_TRUE(d.enabled(D::IDC_OPTION_C));
        // Ticked while it is enabled, then left ticked when B is cleared: the record therefore
        // holds optionC true with optionB false.
        d.click(D::IDC_OPTION_C);
        d.click(D::IDC_OPTION_B);
        EXPECT_TRUE(d.enabled(D::IDC_OPTION_F));
        EXPECT_FALSE(d.enabled(D::IDC_OPTION_C));
        d.click(D::IDC_OPTION_F);
        EXPECT_FALSE(d.enabled(D::IDC_OPTION_B));
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_TRUE(cut.optionF);
    EXPECT_FALSE(cut.optionB);
    EXPECT_TRUE(cut.optionC) << "the box keeps its tick while disabled";
}

TEST_F(MacroCutsTest, AnExistingCutNeverReadsBackItsKindNameOrPlacementAndNeedsNoModule) {
    cut.existing = true;
    // A new cut with an empty module name is refused with a message; an existing one must pass OK
    // with the same empty name.
    cut.target.moduleName = u"";
    // Set on purpose, with a kind that normally shows this box, so that only the `existing` flag
    // can be the reason it is hidden.
    cut.optionB = true;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), text(1079));
        EXPECT_FALSE(d.enabled(D::IDC_KIND));
        EXPECT_FALSE(d.enabled(D::IDC_CUT_NAME));
        for (int id : {int(D::IDC_THIS_MACRO), int(D::IDC_OTHER_MACRO), int(D::IDC_SELECT_MACRO), int(D::IDC_MODULE)})
            EXPECT_FALSE(d.visible(id)) << id;
        EXPECT_FALSE(d.visible(D::IDC_OPTION_B)) << "both ends is for a new cut only";
        // What a program could still put there never reaches the record.
        d.dialog()->SetDlgItemText(D::IDC_CUT_NAME, u"Renamed");
        // The controls are changed directly, as disabled or hidden ones cannot be reached by
        // clicks and typing. Every one of these values must be ignored by OK.
        dynamic_cast<CComboBox&>(*d.control(D::IDC_KIND)).SetCurSel(kCutChamfer - 1);
        d.dialog()->SetDlgItemText(D::IDC_MODULE, u"WebBolts");
        d.dialog()->CheckDlgButton(D::IDC_OTHER_MACRO, BST_CHECKED);
        d.dialog()->CheckDlgButton(D::IDC_THIS_MACRO, BST_UNCHECKED);
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(cut.cutName, u"NotchTop");
    EXPECT_EQ(cut.cutKind, kCutProfVsPlate);
    EXPECT_EQ(cut.target.placement, 1);
    EXPECT_EQ(cut.target.moduleName, u"");
}

TEST_F(MacroCutsTest, OkRefusesWhatCannotMakeACutAndStaysOpen) {
    // One row for each reason to refuse. Both comparisons ignore case: "flangecut" collides with
    // the other macro's FlangeCut, and "GEN_x" falls under the reserved prefix "gen_".
    const struct {
        const char* what;
        std::u16string name, module;
        bool otherMacro;
        Vrk_String badVariable;
        std::u16string message, caption;
    } cases[] = {
        {"no name", u"", u"Splice", false, {}, text(1090), text(1091)},
        {"no module", u"Cut9", u"", false, {}, text(1117), text(1080)},
        {"name in use there", u"flangecut", u"Splice", true, {}, text(1092) + u"\n" + text(1093), text(1094)},
        {"reserved prefix", u"Cut9", u"Splice", false, u"GEN_x",
         text(1095) + u"\n" + text(1096) + u" " + text(1097) + u" \"gen_\".\n", text(1098)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Message boxes pile up over the passes, so each pass counts from where the last one ended
        // and expects exactly one more.
        const std::size_t before = boxes().size();
        // Built anew in every pass, so a bad variable appended for one case is not carried into
        // another.
        cut.varNames = Vrk_StringArray({u"Offset"});
        if (!c.badVariable.isEmpty())
            cut.varNames.append(c.badVariable);
        // Clicking the other-macro button starts a pick in the drawing at once, so the answer has
        // to be waiting before the dialog opens.
        if (c.otherMacro)
            driver.answer("macro", otherMacro);
        // The box is modal and appears inside the click on OK; without a queued reply the script
        // could not go on.
        driver.onMessageBox(IDOK);
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            retypeOrClear(d, D::IDC_CUT_NAME, c.name);
            retypeOrClear(d, D::IDC_MODULE, c.module);
            if (c.otherMacro)
                d.click(D::IDC_OTHER_MACRO);
            d.click(IDOK);
            // Only a dialog that is still open can be cancelled, so the Cancel below is what makes
            // open() return false, not the refusal itself.
            EXPECT_TRUE(stillOpen(d));
            d.click(IDCANCEL);
        });
        EXPECT_FALSE(open());
        ASSERT_EQ(boxes().size(), before + 1);
        EXPECT_EQ(boxes().back().text, c.message);
        EXPECT_EQ(boxes().back().caption, c.caption);
    }
}

TEST_F(MacroCutsTest, ANameInUseCountsOnlyInTheOtherMacro) {
    // The name that is refused when the cut goes to the other macro, as the table above shows, is
    // accepted when it goes to this one.
    cut.cutName = u"FlangeCut";
    driver.onDialog(D::IDD, [&](win::Dlg& d) { d.click(IDOK); });
    ASSERT_TRUE(open()) << "this macro's own cut of that name is not checked";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MacroCutsTest, AnotherMacroIsPickedInTheDrawingAndACancelledPickFallsBackToThisMacro) {
    // Renames a module in the other macro only, so that "Gusset" in the list proves whose modules
    // are being offered.
    gDrawing.macro(otherMacro)->modules[1].tabName = u"Gusset";
    driver.answer("macro", otherMacro);
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // The radio button itself starts the pick; the separate select button is only enabled by
        // it, for picking again.
        d.click(D::IDC_OTHER_MACRO);
        EXPECT_TRUE(d.visible(D::IDC_CUT_NAME)) << "the dialog is back after the pick";
        EXPECT_TRUE(d.enabled(D::IDC_SELECT_MACRO));
        auto& modules = dynamic_cast<CComboBox&>(*d.control(D::IDC_MODULE));
        ASSERT_EQ(modules.GetCount(), 2);
        EXPECT_EQ(Vrk_String(modules.GetLBText(1)), u"Gusset");
        EXPECT_EQ(d.text(D::IDC_MODULE), u"Splice") << "the typed module stays";
        d.choose(D::IDC_MODULE, u"Gusset");
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_EQ(cut.target.placement, 2);
    EXPECT_EQ(cut.target.otherMacro, otherMacro);
    EXPECT_EQ(cut.target.moduleName, u"Gusset");
    EXPECT_NE(gDrawing.journalText().find("UserSelectMacro id=" + std::to_string(otherMacro.asOldId())),
              std::string::npos);

    // The first half left placement 2 and the other macro in the target. A fresh target makes the
    // second half start from this macro again.
    cut.target = MacrosInDlgData();
    cut.target.macroObject = thisMacro;
    cut.target.moduleName = u"Splice";
    // A cancelled pick must undo the radio button too, or the dialog would stand on another macro
    // without having one.
    driver.cancelPick("macro");
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(D::IDC_OTHER_MACRO);
        EXPECT_TRUE(isChecked(d, D::IDC_THIS_MACRO));
        EXPECT_FALSE(isChecked(d, D::IDC_OTHER_MACRO));
        EXPECT_FALSE(d.enabled(D::IDC_SELECT_MACRO));
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_EQ(cut.target.placement, 1);
    EXPECT_TRUE(cut.target.otherMacro.isNull());
}

TEST_F(MacroCutsTest, EscapeCancelsAndTellsTheCallerWhileCancelDoesNot) {
    // A full copy, so the comparison after Escape covers every field that takes part in equality
    // and not just the name that was retyped.
    const DlgMacroCutsData before = cut;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.retype(D::IDC_CUT_NAME, u"Changed");
        // Escape in a cell being edited ends the edit; the next one leaves the dialog.
        clickCell(d, D::IDC_GRID, 3, 1);
        // No newline here: the cell stays in edit, and the first Escape has to bring back the 5
        // without closing the dialog.
        d.type(D::IDC_GRID, u"9");
        d.key(VK_ESCAPE);
        EXPECT_TRUE(stillOpen(d));
        EXPECT_EQ(cell(d, D::IDC_GRID, 3, 1), u"5");
        d.key(VK_ESCAPE);
    });
    EXPECT_FALSE(open());
    EXPECT_TRUE(escaped);
    EXPECT_EQ(cut, before);

    // `escaped` is still true from the first half, so this run also shows that Cancel resets it.
    driver.onDialog(D::IDD, [&](win::Dlg& d) { d.click(IDCANCEL); });
    EXPECT_FALSE(open());
    EXPECT_FALSE(escaped);
}

TEST_F(MacroCutsTest, TheCoreOpensTheDialogForANewCutOrAnExistingOneAndKeepsTheDefinition) {
    bool escapedThere = true;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), text(1080));
        d.retype(D::IDC_CUT_NAME, u"WebNotch");
        d.chooseIndex(D::IDC_KIND, kCutChamfer - 1);
        clickCell(d, D::IDC_GRID, 3, 2);
        d.type(D::IDC_GRID, u"15\n");
        d.click(IDOK);
    });
    // Index -1 asks for a new cut. It is appended to the module, which already had one, so it ends
    // up at index 1.
    ASSERT_TRUE(StartEditMacroCutDlg(thisMacro, u"Splice", -1, escapedThere));
    EXPECT_FALSE(escapedThere);
    const MacroTabData* splice = gDrawing.macro(thisMacro)->module(u"Splice");
    ASSERT_EQ(splice->cuts.length(), 2);
    EXPECT_EQ(splice->cuts[1].name, u"WebNotch");

    // Opening index 1 shows whether the kind and the value 15 were kept with the cut, beyond the
    // name already checked in the drawing.
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), text(1079));
        EXPECT_EQ(d.text(D::IDC_CUT_NAME), u"WebNotch");
        EXPECT_EQ(selection(d, D::IDC_KIND), kCutChamfer - 1);
        EXPECT_EQ(cell(d, D::IDC_GRID, 3, 2), u"15");
        d.key(VK_ESCAPE);
    });
    EXPECT_FALSE(StartEditMacroCutDlg(thisMacro, u"Splice", 1, escapedThere));
    EXPECT_TRUE(escapedThere);
    // Looked up again instead of using `splice`, so the check does not depend on that pointer
    // surviving the second call.
    EXPECT_EQ(gDrawing.macro(thisMacro)->module(u"Splice")->cuts.length(), 2);
    // No script is queued for this call: an unknown module must give false before any dialog
    // appears.
    EXPECT_FALSE(StartEditMacroCutDlg(thisMacro, u"NoSuchModule", 0, escapedThere));
}

}  // namespace
}  // namespace vrk::ui::testing
