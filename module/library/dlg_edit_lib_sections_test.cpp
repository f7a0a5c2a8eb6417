/*
 * Drives the section library editor as a person would and checks both the record it hands back and
 * the table files it leaves on disk. The fixture writes two tables and fills a record. A test then
 * queues a handler for the dialog, and answers for the message boxes it expects, and only after
 * that calls StartDlgEditLibSections, which runs them and returns true for OK and false for
 * Cancel. Grid rows and columns count from 1 here, while the string arrays read from them count
 * from 0.
 */
#include "module/library/dlg_edit_lib_sections.h"

#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/library/library_fixture.h"
#include "module/library/library_languages.h"
#include "module/library/library_launchers.h"
#include "module/library/section_shapes.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "module/spreadsheet/dlg_ss_options.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgEditLibSections;
using G = CTabEditLibGroups;
using T = CTabEditLibTypes;
using V = CTabEditLibValues;
using P = Vrk_DlgPromptString;

// A library with two tables and two groups, in an installation with two languages.
class SectionsEditorTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The tables here are laid out for the sample installation's two languages.
        ASSERT_EQ(installedLanguages(), stringArr(u"English", u"Nederlands"));
        // Both files must be on disk before an editor opens, because it builds its list of tables
        // from the folder.
        ASSERT_TRUE(ipe().writeToFile(u"IPE.pr"));
        Vrk_ProfValuesTable rhs;
        // A table of eight columns: system name, I/O, two names and four dimensions. The tests on
        // shapes and on user sections count on these numbers.
        rhs.shape = u"10";
        rhs.columnNames = stringArr(u"SysName", u"I/O", u"English", u"Nederlands", u"h", u"b", u"t", u"r");
        rhs.rows = tableRows({stringArr(u"40x20x2", u"1", u"RHS 40x20x2", u"KK 40x20x2", u"40", u"20", u"2", u"4"),
                              stringArr(u"50x30x3", u"1", u"RHS 50x30x3", u"KK 50x30x3", u"50", u"30", u"3", u"6")});
        ASSERT_TRUE(rhs.writeToFile(u"RHS.pr"));
        // Only IPE is used by a type; RHS is merely present as a file, so finding it in the editor
        // shows that the list comes from the disk and not from the types.
        ASSERT_TRUE(data.fromJson(R"({"groups": [{"id": 1, "names": ["Beams", "Balken"]},
                                                 {"id": 2, "names": ["Tubes", "Buizen"]}],
                                      "types": [{"groupId": 1, "valuesTable": "IPE", "names": ["IPE", "IPE-NL"]}]})"));
    }
    // Built anew on each call, so a test can compare a file with the untouched table or change a
    // copy of it. It has two dimensions and so six columns, the starting point for the growth
    // checked in ShapesSetTheColumnHeaders.
    static Vrk_ProfValuesTable ipe() {
        Vrk_ProfValuesTable t;
        t.shape = u"1";
        t.columnNames = stringArr(u"SysName", u"I/O", u"English", u"Nederlands", u"h", u"b");
        t.rows = tableRows({stringArr(u"80", u"1", u"IPE 80", u"IPE 80", u"80", u"46"),
                            stringArr(u"100", u"1", u"IPE 100", u"IPE 100", u"100", u"55")});
        return t;
    }
    static Vrk_ProfValuesTable onDisk(const char16_t* name) {
        Vrk_ProfValuesTable t;
        // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns
        // a value. After a failed read the caller goes on with whatever the table holds, and the
        // message names the file.
        EXPECT_TRUE(t.readFromFile(Vrk_String(name) + u".pr")) << Vrk_String(name).toUtf8();
        return t;
    }
    static D& editor(win::Dlg& d) { return *dynamic_cast<D*>(d.dialog()); }
    static CComboBox& combo(win::Dlg& d, int id) { return *dynamic_cast<CComboBox*>(d.control(id)); }
    static Vrk_Spread& grid(win::Dlg& d, int id) { return *dynamic_cast<Vrk_Spread*>(d.control(id)); }
    // The result starts at the first row: element 1 is the cell in grid row 2.
    static Vrk_StringArray column(win::Dlg& d, int id, int col) {
        Vrk_StringArray out;
        grid(d, id).getColumn(col, out);
        return out;
    }
    // Types into a cell as a person: the cell made active, the text typed and Enter pressed.
    static void typeInCell(win::Dlg& d, int id, int col, int row, std::u16string text) {
        Vrk_Spread& g = grid(d, id);
        g.SetActiveCell(col, row);
        d.type(id, text + u"\n");
    }

    // Fixture members are constructed before SetUp and destroyed after the test body, so the
    // folders exist for the whole time that tables are written and read.
    LibraryFolders folders{true};
    DlgEditLibData data;
};

TEST_F(SectionsEditorTest, GroupsAreShownEnabledAddedAndDeleted) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(754));
        // No size is preselected, so the editor starts on the groups page.
        EXPECT_EQ(editor(d).selectedTab(), 0);
        EXPECT_EQ(combo(d, G::IDC_GROUPS).GetCount(), 2);
        EXPECT_EQ(column(d, G::IDC_NAMES, 1), stringArr(u"Beams", u"Balken"));
        Vrk_StringArray languages;
        // The languages stand in the header column of the names grid, one row for each language,
        // so they are read as header cells and not with column().
        for (int row = 1; row <= 2; ++row) {
            Vrk_String header;
            grid(d, G::IDC_NAMES).getCellText(Vrk_Spread::kHeader, row, Vrk_Spread::kDisplayText, header);
            languages.append(header);
        }
        EXPECT_EQ(languages, stringArr(u"English", u"Nederlands"));
        snapshot(d, "lib_sections_groups");

        // Unticking the group greys its properties and its tick in the list at once.
        d.tick(G::IDC_ENABLED, 0);
        EXPECT_FALSE(d.enabled(G::IDC_PICTURE));
        EXPECT_FALSE(d.enabled(G::IDC_NAMES));
        EXPECT_FALSE(dynamic_cast<CCheckComboBox*>(d.control(G::IDC_GROUPS))->GetCheck(0));
        // A tick in the list only shows the state: it changes nothing.
        d.tick(G::IDC_GROUPS, 0, 1);
        EXPECT_EQ(combo(d, G::IDC_GROUPS).GetCurSel(), 0);

        d.chooseIndex(G::IDC_GROUPS, 1);
        typeInCell(d, G::IDC_NAMES, 1, 2, u"Kokers");
        d.click(G::IDC_NEW);
        // A new group is added at the end and selected at once: after groups 0 and 1 it has index
        // 2.
        EXPECT_EQ(combo(d, G::IDC_GROUPS).GetCurSel(), 2);
        EXPECT_EQ(column(d, G::IDC_NAMES, 1), stringArr(u"New group", u"New group"));
        typeInCell(d, G::IDC_NAMES, 1, 1, u"Plates");
        // Deleting the last group shows the new last one.
        d.chooseIndex(G::IDC_GROUPS, 0);
        // Beams, the first of three groups, is deleted here. Tubes moves up to index 0, and the
        // selection stays on that index; its second name is the Kokers typed earlier, which shows
        // that leaving a group stored the edit.
        d.click(G::IDC_DELETE);
        EXPECT_EQ(combo(d, G::IDC_GROUPS).GetCurSel(), 0);
        EXPECT_EQ(column(d, G::IDC_NAMES, 1), stringArr(u"Tubes", u"Kokers"));
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgEditLibSections(data, u""));
    ASSERT_EQ(data.groups.length(), 2);
    EXPECT_EQ(data.groups.getLangs(0), stringArr(u"Tubes", u"Kokers"));
    // Only the first name was typed over, so the second keeps the text it was created with.
    EXPECT_EQ(data.groups.getLangs(1), stringArr(u"Plates", u"New group"));
    // The tick cleared above belonged to the deleted Beams and has not carried over to the new
    // group.
    EXPECT_TRUE(data.groups.getEnabled(1));
    // The editor offers what the library holds.
    EXPECT_EQ(data.valuesTables, stringArr(u"IPE", u"RHS"));
}

TEST_F(SectionsEditorTest, DeletingEveryItemLeavesThePropertiesDisabled) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Two groups, so two clicks empty the list; each time the group left over must have become
        // the current one for the next click to delete it.
        d.click(G::IDC_DELETE);
        d.click(G::IDC_DELETE);
        EXPECT_EQ(combo(d, G::IDC_GROUPS).GetCount(), 0);
        for (int id : std::initializer_list<int>{G::IDC_PROPERTIES, G::IDC_ENABLED, G::IDC_PICTURE, G::IDC_NAMES}) EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_EQ(editor(d).groupsPage().current(), -1);
        d.click(G::IDC_DELETE);  // nothing left: nothing happens
        d.chooseIndex(D::IDC_TAB, 1);
        // The library has a single type, so one click is enough on this page.
        d.click(T::IDC_DELETE);
        EXPECT_FALSE(d.enabled(T::IDC_TABLE));
        // Switching to the types page refilled its list of groups, which must show that both are
        // gone.
        EXPECT_EQ(combo(d, T::IDC_GROUP).GetCount(), 0);
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgEditLibSections(data, u""));
    EXPECT_EQ(data.groups.length(), 0);
    EXPECT_TRUE(data.types.isEmpty());
}

TEST_F(SectionsEditorTest, TypesTakeTheirGroupTableAndNames) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // A group renamed on the groups page is offered by that name on the types page.
        typeInCell(d, G::IDC_NAMES, 1, 1, u"Girders");
        d.chooseIndex(D::IDC_TAB, 1);
        EXPECT_EQ(combo(d, T::IDC_GROUP).GetLBText(0), u"Girders");
        // The type's group id is 1, which is the group at list index 0.
        EXPECT_EQ(combo(d, T::IDC_GROUP).GetCurSel(), 0);
        EXPECT_EQ(d.text(T::IDC_TABLE), u"IPE");
        d.click(T::IDC_NEW);
        // The new type's default name differs from language to language, unlike the default name
        // of a group.
        EXPECT_EQ(column(d, T::IDC_NAMES, 1), stringArr(u"New type", u"Nieuw type"));
        // A new type belongs to no group until one is chosen.
        EXPECT_EQ(combo(d, T::IDC_GROUP).GetCurSel(), -1);
        d.choose(T::IDC_GROUP, u"Tubes");
        d.retype(T::IDC_TABLE, u"RHS");
        snapshot(d, "lib_sections_types");
        // The table name was typed and nothing else touched afterwards, so it is the commit in
        // OnOK that has to store it.
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgEditLibSections(data, u""));
    // Renaming in the first row changes the English name alone.
    EXPECT_EQ(data.groups.getLangs(0), stringArr(u"Girders", u"Balken"));
    ASSERT_EQ(data.types.length(), 2);
    // The stored value is the id of Tubes, 2, and not its list index, 1.
    EXPECT_EQ(data.types[1].groupId, 2);
    EXPECT_EQ(data.types[1].valuesTable, u"RHS");
    EXPECT_EQ(data.types[1].names, stringArr(u"New type", u"Nieuw type"));
}

TEST_F(SectionsEditorTest, CancelHandsNothingBack) {
    // The copy is taken before the editor runs, so the comparison covers the whole record and not
    // just the group that was added.
    const DlgEditLibData before = data;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(G::IDC_NEW);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgEditLibSections(data, u""));
    EXPECT_EQ(data, before);
}

TEST_F(SectionsEditorTest, APreselectedSizeOpensItsTableOnItsRow) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(editor(d).selectedTab(), 2);
        EXPECT_EQ(d.text(V::IDC_TABLES), u"RHS");
        EXPECT_EQ(d.text(V::IDC_SHAPE), sectionShapeListName(10).str());
        // The size 50x30x3 is the second row of RHS, and grid rows count from 1.
        EXPECT_EQ(grid(d, V::IDC_GRID).activeRow(), 2);
        snapshot(d, "lib_sections_values");
        d.click(IDCANCEL);
    });
    // Table and size are written in another case than in the files, so this also checks that both
    // are matched without regard to case.
    EXPECT_FALSE(StartDlgEditLibSections(data, u"rhs-50X30X3"));
    // A table the list does not hold opens the first one.
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(V::IDC_TABLES), u"IPE");
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgEditLibSections(data, u"HEA-100"));
}

TEST_F(SectionsEditorTest, TheSaveQuestionWritesKeepsOrStays) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.chooseIndex(D::IDC_TAB, 2);
        // Column 5 is h, the first dimension after the system name, I/O and two names. The edit
        // turns the 80 of the first row into 81 and leaves the table unsaved.
        typeInCell(d, V::IDC_GRID, 5, 1, u"81");
        // Cancel: the grid keeps the table.
        driver.onMessageBox(IDCANCEL);
        // Choosing another table raises the question first; with Cancel the list has to go back to
        // IPE, since the grid still holds that table.
        d.choose(V::IDC_TABLES, u"RHS");
        EXPECT_EQ(d.text(V::IDC_TABLES), u"IPE");
        EXPECT_EQ(Vrk_String(boxes().back().text),
                  dialString(785) + u" <IPE> " + dialString(786));
        // Yes writes it before the next table is loaded.
        driver.onMessageBox(IDYES);
        d.choose(V::IDC_TABLES, u"RHS");
        EXPECT_EQ(d.text(V::IDC_TABLES), u"RHS");
        // The same cell as grid column 5, row 1, now counted from 0.
        EXPECT_EQ(onDisk(u"IPE").rows[0][4], u"81");
        // Escape in the page is OK, with the question: Cancel there keeps the editor open.
        d.focus(V::IDC_TABLES);
        // The row is deleted by a direct call to the grid and not by the person, so the change
        // mark is set by hand to be sure that the save question comes.
        grid(d, V::IDC_GRID).deleteActiveRow();
        grid(d, V::IDC_GRID).SetBool(SSB_CHANGEMADE, true);
        driver.onMessageBox(IDCANCEL);
        d.key(VK_ESCAPE);
        ASSERT_TRUE(stillOpen(d));
        driver.onMessageBox(IDNO);
        d.key(VK_ESCAPE);
    });
    // No drops the edits to the table but still ends the editor with OK, so the call returns true.
    EXPECT_TRUE(StartDlgEditLibSections(data, u""));
    // The deleted row is still in the file, because the answer was No.
    EXPECT_EQ(onDisk(u"RHS").rows.length(), 2);
}

TEST_F(SectionsEditorTest, ASaveThatFailsSaysSoAndStaysOnTheTable) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.chooseIndex(D::IDC_TAB, 2);
        d.click(V::IDC_NEW);
        EXPECT_EQ(d.text(V::IDC_TABLES), dialString(779).str());
        // The new table starts with one row, and column 2 is I/O, which is filled with 1 from the
        // start.
        EXPECT_EQ(column(d, V::IDC_GRID, 2), stringArr(u"1"));
        Vrk_StringArray headers;
        grid(d, V::IDC_GRID).getColumnHeaders(headers);
        // Without a shape to name them, the dimension columns get a general header and a number.
        // Two fixed columns, two names and two dimensions make six.
        EXPECT_EQ(headers, stringArr(u"SysName", u"I/O", u"English", u"Nederlands", dialString(86) + u"1",
                                     dialString(86) + u"2"));
        Vrk_StringArray row;
        grid(d, V::IDC_GRID).getRow(1, row);
        EXPECT_EQ(row, stringArr(u"", u"1", u"", u"", u"0", u"0"));
        // Nothing can replace a folder of that name.
        std::filesystem::create_directories(folders.prof((dialString(779) + u".pr").toUtf8()));
        // Two boxes follow each other: Yes to the save question, then OK to the message that the
        // write failed. The answers must be queued in that order and before the choice that raises
        // them.
        driver.onMessageBox(IDYES);
        driver.onMessageBox(IDOK);
        d.choose(V::IDC_TABLES, u"IPE");
        // The choice of IPE is undone, so the unsaved table is still in the grid and can be saved
        // under other circumstances.
        EXPECT_EQ(d.text(V::IDC_TABLES), dialString(779).str());
        EXPECT_TRUE(Vrk_String(boxes().back().text).startsWith(dialString(1791)));
        EXPECT_EQ(grid(d, V::IDC_GRID).getRowCount(), 1);
        // The table is still unsaved, so OK asks once more; No lets the editor close without it.
        driver.onMessageBox(IDNO);
        d.click(IDOK);
    });
    EXPECT_TRUE(StartDlgEditLibSections(data, u""));
}

TEST_F(SectionsEditorTest, RenameWritesTheNewFileAndRefusesNamesInUse) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.chooseIndex(D::IDC_TAB, 2);
        // Three reasons to refuse: "rhs" differs from the existing RHS only in case, "a/b" holds a
        // path separator, and CON is a device name that Windows reserves.
        for (const char16_t* refused : {u"rhs", u"a/b", u"CON"}) {
            driver.onDialog(P::IDD, [refused](win::Dlg& p) {
                p.retype(P::IDC_VALUE, refused);
                p.click(IDOK);
            });
            // The answer to the message that refuses the name. It is queued anew in each round,
            // since every refused name raises its own.
            driver.onMessageBox(IDOK);
            d.click(V::IDC_RENAME);
            EXPECT_EQ(d.text(V::IDC_TABLES), u"IPE");
        }
        driver.onDialog(P::IDD, [](win::Dlg& p) {
            // The prompt opens with the present name. It also shows that the three refusals left
            // the table's name alone.
            EXPECT_EQ(p.text(P::IDC_VALUE), u"IPE");
            p.retype(P::IDC_VALUE, u"IPN");
            p.click(IDOK);
        });
        d.click(V::IDC_RENAME);
        EXPECT_EQ(d.text(V::IDC_TABLES), u"IPN");
        d.click(IDOK);
    });
    EXPECT_TRUE(StartDlgEditLibSections(data, u""));
    // The old file must be gone, the new one must hold the same rows, and the other table must be
    // untouched.
    EXPECT_FALSE(std::filesystem::exists(folders.prof("IPE.pr")));
    EXPECT_EQ(onDisk(u"IPN").rows, ipe().rows);
    EXPECT_EQ(onDisk(u"RHS").rows.length(), 2);
}

TEST_F(SectionsEditorTest, AnUnreadableTableSaysSoAndIsNeverOverwritten) {
    // The bytes ff and fe cannot occur in UTF-8 text, so the table cannot be read although its
    // first line is plain.
    LibraryFolders::writeText(folders.prof("IPE.pr"), "1\n\xff\xfe\n");
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(IDOK);
    });
    // The message comes while the editor opens IPE. No answer is queued for a save question, as
    // the OK that follows must not raise one.
    driver.onMessageBox(IDOK);
    EXPECT_TRUE(StartDlgEditLibSections(data, u"IPE-80"));
    EXPECT_TRUE(Vrk_String(boxes().front().text).startsWith(dialString(1792)));
    // Compared byte by byte, so that even a rewrite with changed bytes would show.
    EXPECT_EQ(LibraryFolders::readText(folders.prof("IPE.pr")), "1\n\xff\xfe\n");
}

TEST_F(SectionsEditorTest, DeleteRemovesTheFileAndLoadsTheFirstTable) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.choose(V::IDC_TABLES, u"RHS");
        // Deleting asks first: after No the file is still there, and only the Yes further on
        // removes it.
        driver.onMessageBox(IDNO);
        d.click(V::IDC_DELETE);
        EXPECT_TRUE(std::filesystem::exists(folders.prof("RHS.pr")));
        driver.onMessageBox(IDYES);
        d.click(V::IDC_DELETE);
        // Of the two tables one is left, and the editor has gone over to it by itself.
        EXPECT_EQ(combo(d, V::IDC_TABLES).GetCount(), 1);
        EXPECT_EQ(d.text(V::IDC_TABLES), u"IPE");
        d.click(IDOK);
    });
    EXPECT_TRUE(StartDlgEditLibSections(data, u"RHS-40x20x2"));
    EXPECT_FALSE(std::filesystem::exists(folders.prof("RHS.pr")));
}

TEST_F(SectionsEditorTest, ShapesSetTheColumnHeaders) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        Vrk_Spread& g = grid(d, V::IDC_GRID);
        // T-sections have five dimensions: the grid of six columns grows to nine, without asking.
        d.choose(V::IDC_SHAPE, sectionShapeListName(5).str());
        // Four fixed columns (system name, I/O and two names) come before the dimensions, so five
        // dimensions give 4 + 5 = 9.
        EXPECT_EQ(g.getColCount(), 4 + sectionShapeColumns(5).length());
        // Round bars have one: asked once; No keeps the surplus columns and their headers.
        driver.onMessageBox(IDNO);
        d.choose(V::IDC_SHAPE, sectionShapeListName(9).str());
        // Exactly one box so far proves that the growth to nine columns asked nothing.
        EXPECT_EQ(boxes().size(), 1u);
        EXPECT_EQ(g.getColCount(), 4 + sectionShapeColumns(5).length());
        Vrk_StringArray headers;
        g.getColumnHeaders(headers);
        // After No the new shape heads only the columns it needs: the first dimension has the
        // round bar's header, while the next one still has that of the T-section.
        EXPECT_EQ(headers[4], sectionShapeColumns(9)[0]);
        EXPECT_EQ(headers[5], sectionShapeColumns(5)[1]);
        // Yes lets the surplus columns go, so the count drops to what shape 11 needs.
        driver.onMessageBox(IDYES);
        d.choose(V::IDC_SHAPE, sectionShapeListName(11).str());
        EXPECT_EQ(g.getColCount(), 4 + sectionShapeColumns(11).length());
        // The shape and the shortened table are what the save question writes.
        driver.onMessageBox(IDYES);
        d.click(IDOK);
    });
    EXPECT_TRUE(StartDlgEditLibSections(data, u"IPE-80"));
    const Vrk_ProfValuesTable saved = onDisk(u"IPE");
    EXPECT_EQ(saved.shape, u"11");
    EXPECT_EQ(saved.columnNames.length(), 4 + sectionShapeColumns(11).length());
}

TEST_F(SectionsEditorTest, UserSectionsAndUnknownShapes) {
    // A drawing in this folder becomes a choice in the list of shapes, under its file name.
    LibraryFolders::writeText(folders.lib("User Sections/Plate.dwg"), "drawing");
    // Shape 77 is no shape of the list: loading it leaves the list on the shape shown before.
    Vrk_ProfValuesTable odd = ipe();
    odd.shape = u"77";
    ASSERT_TRUE(odd.writeToFile(u"ODD.pr"));
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        Vrk_Spread& g = grid(d, V::IDC_GRID);
        // A user section neither adds dimension columns nor asks, whatever the grid has.
        d.choose(V::IDC_SHAPE, u"Plate.dwg");
        // RHS came with 4 + 4 = 8 columns, and the user section leaves them as they are.
        EXPECT_EQ(g.getColCount(), 8);
        EXPECT_TRUE(boxes().empty());
        // Choosing a shape counts as a change to the table, so leaving RHS raises the save
        // question.
        driver.onMessageBox(IDNO);
        d.choose(V::IDC_TABLES, u"ODD");
        EXPECT_EQ(d.text(V::IDC_SHAPE), u"Plate.dwg");
        // Taking the table from the grid stores the shape on show.
        EXPECT_EQ(editor(d).valuesPage().tableFromGrid().shape, u"Plate.dwg");
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(StartDlgEditLibSections(data, u"RHS-40x20x2"));
    // No was the answer: the files are as they were.
    EXPECT_EQ(onDisk(u"RHS").shape, u"10");
    EXPECT_EQ(onDisk(u"ODD").shape, u"77");
}

TEST_F(SectionsEditorTest, GridOptionsAndTheRowButtons) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        Vrk_Spread& g = grid(d, V::IDC_GRID);
        // More rows through the options: each is headed by the table's name, and the columns
        // get the shape's headers again.
        driver.onDialog(CDlgSSOptions::IDD, [](win::Dlg& o) {
            o.retype(CDlgSSOptions::IDC_ROWS, u"3");
            // Fewer columns than shape 1 needs, on purpose; the check after saving shows what
            // becomes of them.
            o.retype(CDlgSSOptions::IDC_COLUMNS, u"7");
            o.click(IDOK);
        });
        d.click(V::IDC_OPTIONS);
        ASSERT_EQ(g.getRowCount(), 3);
        // Row 3 was added by the options dialog, so its header shows that new rows are headed too.
        Vrk_String header;
        g.getCellText(Vrk_Spread::kHeader, 3, Vrk_Spread::kDisplayText, header);
        EXPECT_EQ(header, u"IPE");
        Vrk_StringArray headers;
        g.getColumnHeaders(headers);
        EXPECT_EQ(headers[4], sectionShapeColumns(1)[0]);
        EXPECT_EQ(g.menuKinds(), (std::vector<int>{2, 3, 1, 4, 5, 1, 6, 7, 1, 8, 9}));
        EXPECT_EQ(dynamic_cast<CButtonST*>(d.control(V::IDC_FIND))->GetTooltipText(), dialString(778));
        d.click(V::IDC_FIND);
        EXPECT_NE(g.findDialog(), nullptr);
        g.closeFindDialog();
        // The row buttons act on the active row.
        g.SetActiveCell(1, 1);
        d.click(V::IDC_ROW_DOWN);
        EXPECT_EQ(column(d, V::IDC_GRID, 1)[1], u"80");
        d.click(V::IDC_DELETE_ROW);
        EXPECT_EQ(g.getRowCount(), 2);
        driver.onMessageBox(IDYES);
        d.click(IDOK);
    });
    EXPECT_TRUE(StartDlgEditLibSections(data, u"IPE-80"));
    const Vrk_ProfValuesTable saved = onDisk(u"IPE");
    ASSERT_EQ(saved.rows.length(), 2);
    EXPECT_EQ(saved.rows[0][0], u"100");
    // Seven columns were asked for, but the shape's headers need nine.
    EXPECT_EQ(saved.columnNames.length(), 4 + sectionShapeColumns(1).length());
}

TEST_F(SectionsEditorTest, OneLanguageGivesOneNameRowAndOneNameColumn) {
    // The language list was already read when SetUp checked it, so the file is changed first and
    // the settings are then loaded again before the editor opens.
    LibraryFolders::writeText(folders.icons("../texts/languages.txt"), "English\n");
    gSettings.reload();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(grid(d, G::IDC_NAMES).getRowCount(), 1);
        d.chooseIndex(D::IDC_TAB, 2);
        d.click(V::IDC_NEW);
        Vrk_StringArray headers, row;
        grid(d, V::IDC_GRID).getColumnHeaders(headers);
        // One name column instead of two: 2 + 1 + 2 = 5 columns.
        EXPECT_EQ(headers, stringArr(u"SysName", u"I/O", u"English", dialString(86) + u"1", dialString(86) + u"2"));
        grid(d, V::IDC_GRID).getRow(1, row);
        EXPECT_EQ(row, stringArr(u"", u"1", u"", u"0", u"0"));
        // The new table was never written, so OK asks about it; No leaves the disk as it was.
        driver.onMessageBox(IDNO);
        d.click(IDOK);
    });
    EXPECT_TRUE(StartDlgEditLibSections(data, u""));
    // The second name, of a language this installation lacks, is kept.
    EXPECT_EQ(data.groups.getLangs(0), stringArr(u"Beams", u"Balken"));
}

}  // namespace
}  // namespace vrk::ui::testing
