#include "module/library/dlg_edit_lib_simple.h"

#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/library/library_fixture.h"
#include "module/library/library_languages.h"
#include "module/library/library_launchers.h"
#include "module/library/section_shapes.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgEditLibSimple;

// An installation with two languages, so that the name columns are more than one.
class SimpleEditorTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The tables here are laid out for the sample installation's two languages.
        ASSERT_EQ(installedLanguages(), stringArr(u"English", u"Nederlands"));
    }

    // Rectangular tubes; the two square sizes sort apart from the others.
    static Vrk_ProfValuesTable tubes() {
        Vrk_ProfValuesTable t;
        t.typeName = u"RHS";
        t.shape = u"10";
        t.columnNames = stringArr(u"SysName", u"I/O", u"English", u"Nederlands", u"h", u"b", u"t", u"r");
        t.rows = tableRows({stringArr(u"40x20x2", u"1", u"RHS 40x20x2", u"KK 40x20x2", u"40", u"20", u"2", u"4"),
                            stringArr(u"50x50x3", u"0", u"RHS 50x50x3", u"KK 50x50x3", u"50", u"50", u"3", u"6"),
                            stringArr(u"60x40x3", u"1", u"RHS 60x40x3", u"KK 60x40x3", u"60", u"40", u"3", u"6"),
                            stringArr(u"80x80x4", u"1", u"RHS 80x80x4", u"KK 80x80x4", u"80", u"80", u"4", u"8")});
        return t;
    }
    static Vrk_StringArray sysNames(const Vrk_ProfValuesTable& t) {
        Vrk_StringArray names;
        t.getColumn(names, 0);
        return names;
    }

    LibraryFolders folders{true};
    Vrk_ProfValuesTable table = tubes();
    int newIndex = -7;
};

TEST_F(SimpleEditorTest, TheAutomaticNameFollowsTheDimensionsAndTheSizeIsSortedIn) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(796));
        EXPECT_EQ(d.text(D::IDC_NAME), u"RHS 40x20x2");
        EXPECT_FALSE(d.enabled(D::IDC_NAME));
        const Vrk_StringArray parameters = sectionShapeColumns(10);
        ASSERT_EQ(parameters.length(), 4);
        EXPECT_EQ(Vrk_String(d.text(D::labelId(1))), u"A. " + parameters[0] + u":");
        EXPECT_EQ(Vrk_String(d.text(D::labelId(4))), u"D. " + parameters[3] + u":");
        EXPECT_EQ(d.text(D::valueId(4)), u"4");
        EXPECT_TRUE(d.visible(D::valueId(4)));
        EXPECT_FALSE(d.visible(D::valueId(5)));
        EXPECT_FALSE(d.visible(D::labelId(11)));
        d.retype(D::valueId(1), u"300");
        EXPECT_EQ(d.text(D::IDC_NAME), u"RHS 300x20x2");
        snapshot(d, "lib_simple");
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgEditLibSimple(u"40x20x2", table, newIndex));
    // "300x20x2" sorts before "40x20x2".
    ASSERT_EQ(table.rows.length(), 5);
    EXPECT_EQ(table.rows[0],
              stringArr(u"300x20x2", u"1", u"RHS 300x20x2", u"KK 300x20x2", u"300", u"20", u"2", u"4"));
    EXPECT_EQ(newIndex, 0);
}

TEST_F(SimpleEditorTest, SquareNamesGoAmongTheSquareSizes) {
    const struct {
        const char16_t* typed;  // by hand; empty: automatic from the first two dimensions
        const char16_t* d1;
        const char16_t* d2;
        int position, activeIndex;
    } cases[] = {
        {u"60x60x3", nullptr, nullptr, 2, 1},  // after 50x50x3, the square that sorts before it
        {nullptr, u"100", u"100", 1, 1},       // sorts before every square size
        {u"90x90x9", nullptr, nullptr, 4, 3},  // after the last square size
    };
    for (const auto& c : cases) {
        table = tubes();
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            if (c.typed) {
                d.click(D::IDC_TYPED);
                EXPECT_TRUE(d.enabled(D::IDC_NAME));
                d.retype(D::IDC_NAME, c.typed);
            } else {
                d.retype(D::valueId(1), c.d1);
                d.retype(D::valueId(2), c.d2);
            }
            d.click(IDOK);
        });
        ASSERT_TRUE(StartDlgEditLibSimple(u"40x20x2", table, newIndex));
        const Vrk_String name = c.typed ? Vrk_String(c.typed) : Vrk_String(u"100x100x2");
        EXPECT_EQ(sysNames(table).findAt(name), c.position) << name.toUtf8();
        EXPECT_EQ(newIndex, c.activeIndex) << name.toUtf8();
        Vrk_StringArray row;
        table.getRow(row, c.position);
        // A typed name is every language's name as it stands; an automatic one keeps the prefixes.
        EXPECT_EQ(row[2], c.typed ? name : u"RHS " + name);
        EXPECT_EQ(row[3], c.typed ? name : u"KK " + name);
    }
}

TEST_F(SimpleEditorTest, RefusedSizesKeepTheDialogOpen) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // A wall as thick as the tube's radius is refused, a radius of 0 is not.
        d.retype(D::valueId(1), u"45");
        d.retype(D::valueId(4), u"2");
        d.click(IDOK);
        ASSERT_TRUE(stillOpen(d));
        EXPECT_EQ(Vrk_String(boxes().back().text), dialString(1457) + u"\n" + dialString(1458) + u"\n\n" +
                                                        dialString(888) + u".");
        // A name another size has (ignoring case), or none at all.
        d.click(D::IDC_TYPED);
        for (const char16_t* name : {u"50X50X3", u""}) {
            d.retype(D::IDC_NAME, name);
            d.click(IDOK);
            ASSERT_TRUE(stillOpen(d));
            EXPECT_TRUE(Vrk_String(boxes().back().text).startsWith(dialString(1790)));
        }
        d.click(IDCANCEL);
    });
    driver.onMessageBox(IDOK);
    driver.onMessageBox(IDOK);
    driver.onMessageBox(IDOK);
    EXPECT_FALSE(StartDlgEditLibSimple(u"40x20x2", table, newIndex));
    EXPECT_EQ(table.rows, tubes().rows);
    EXPECT_EQ(newIndex, -7);

    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.retype(D::valueId(1), u"45");
        d.retype(D::valueId(4), u"0");
        EXPECT_EQ(d.text(D::IDC_NAME), u"RHS 45x20x2");
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgEditLibSimple(u"40x20x2", table, newIndex));
    EXPECT_EQ(sysNames(table).findAt(u"45x20x2"), 1);
}

TEST_F(SimpleEditorTest, ShortRowsAndTablesWithFewerLanguages) {
    // A user section's table with one name column in a two-language installation: the dimensions
    // start right after it, and no name is written over them.
    Vrk_ProfValuesTable plates;
    plates.typeName = u"PL";
    plates.shape = u"Plate.dwg";
    plates.columnNames = stringArr(u"SysName", u"I/O", u"English", u"w", u"t");
    plates.rows = tableRows({stringArr(u"100x10", u"1", u"PL 100x10", u"100", u"10")});
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(D::labelId(1)), u"A. w:");
        EXPECT_EQ(d.text(D::labelId(2)), u"B. t:");
        for (int k = 3; k <= D::kDimensions; ++k) EXPECT_FALSE(d.visible(D::valueId(k))) << k;
        d.retype(D::valueId(2), u"12");
        EXPECT_EQ(d.text(D::IDC_NAME), u"PL 100x12");
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgEditLibSimple(u"100x10", plates, newIndex));
    ASSERT_EQ(plates.rows.length(), 2);
    EXPECT_EQ(plates.rows[1], stringArr(u"100x12", u"1", u"PL 100x12", u"100", u"12"));

    // A table without sizes has nothing to model a size on: OK inserts nothing and says so.
    Vrk_ProfValuesTable empty = plates;
    empty.rows = {};
    driver.onDialog(D::IDD, [&](win::Dlg& d) { d.click(IDOK); });
    EXPECT_FALSE(StartDlgEditLibSimple(u"100x10", empty, newIndex));
    EXPECT_TRUE(empty.rows.isEmpty());
}

}  // namespace
}  // namespace vrk::ui::testing
