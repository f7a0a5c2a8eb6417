/*
 * Checks how marking point groups are written to and read from files, and how the standard group
 * is kept. The fixture points the settings at a temporary library, where DlgDstvPoints works on
 * real files; writeRaw and readRaw go round it to plant or inspect the bytes. The last test does
 * without the fixture and reads the sample library from the source tree.
 */
#include "core/production/dstv_points.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/settings/scoped_settings.h"
#include "platform/cad/command_line.h"
#include "testing/temp_dir.h"

namespace {

class DstvPointsFilesTest : public ::testing::Test {
protected:
    void SetUp() override { vrk::cad::clearCommandLine(); }

    std::filesystem::path folder() const { return lib_ / "DSTV Points"; }
    void writeRaw(const std::string& file, const std::string& text) {
        std::filesystem::create_directories(folder());
        // Binary mode keeps each newline a single byte, and the temporary stream closes at the end
        // of the statement, before a test reads the file.
        std::ofstream(folder() / file, std::ios::binary) << text;
    }
    std::string readRaw(const std::string& file) const {
        std::ifstream in(folder() / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The first point keeps the defaults but has a tab and a backslash in its name, which a tab
    // separated row must escape. The second leaves the defaults in its flags and numbers, so a
    // column that is not read back shows.
    static Vrk_Array<Vrk_DstvPointInfo> twoPoints() {
        Vrk_DstvPointInfo first;
        first.setName(u"Web\tweld \\ 1");
        Vrk_DstvPointInfo second;
        second.setName(u"Flange");
        second.setSelectGeomExtent(false, kDstvSideRight, kDstvSideBottom);
        second.setSelectIntersGeom(true, false, kDstvSideTop);
        second.setPlateSelection(4, 3, 12.125);
        second.setDrillFullHole(true, true, 0.1);
        return {first, second};
    }

    // The order of these members matters: the settings take their path from lib_, and are
    // destroyed before it.
    vrk::testing::TempDir lib_{"vorkan-dstv"};
    vrk::testing::ScopedSettings settings_{lib_.path().string()};
    DlgDstvPoints files;
};

TEST_F(DstvPointsFilesTest, ANewPointHasTheStandardValues) {
    const Vrk_DstvPointInfo p;
    EXPECT_TRUE(p.selectGeomExtent());
    EXPECT_EQ(p.sideSelection1(), 0);
    EXPECT_EQ(p.sideSelection2(), 2);
    EXPECT_FALSE(p.selectIntersGeom());
    EXPECT_TRUE(p.selectIntersMid());
    EXPECT_EQ(p.intersStartDir(), 0);
    EXPECT_EQ(p.viewPlateSelection(), 0);
    EXPECT_EQ(p.markPlateSelection(), 0);
    EXPECT_EQ(p.minPlateSideDist(), 50.0);
    EXPECT_FALSE(p.drillFullHole());
    EXPECT_FALSE(p.radiusThicknessBased());
    EXPECT_EQ(p.drillRadius(), 16.0);
}

TEST_F(DstvPointsFilesTest, GroupsRoundTripAsReadableText) {
    ASSERT_TRUE(files.writeToFile(u"Welds", twoPoints()));
    const std::string text = readRaw("Welds.dat");
    EXPECT_EQ(text.substr(0, text.find('\n')), "DSTV points\t1");
    // Fields in the order of the column row: extent 0, sides 1 and 3, intersection 1, middle 0,
    // direction 2, plates 4 and 3, then distance, two drill flags and radius. 0.1 has no exact
    // binary form, yet must be written short and read back equal.
    EXPECT_NE(text.find("Flange\t0\t1\t3\t1\t0\t2\t4\t3\t12.125\t1\t1\t0.1\n"), std::string::npos) << text;

    Vrk_Array<Vrk_DstvPointInfo> read;
    ASSERT_TRUE(files.readFromFile(u"Welds", read));
    EXPECT_EQ(read, twoPoints());

    // An empty file, as a new group starts, is an empty group.
    writeRaw("Empty.dat", "");
    // `read` still holds two points here, so this also shows that a successful read replaces the
    // old content.
    ASSERT_TRUE(files.readFromFile(u"Empty", read));
    EXPECT_TRUE(read.isEmpty());
}

TEST_F(DstvPointsFilesTest, MalformedOrMissingFilesLeaveThePointsAsTheyWere) {
    // A valid start, so that a row appended to it below fails for its own bad field and not for
    // the header.
    const std::string head = "DSTV points\t1\nname\textent\tside1\tside2\tintersection\tmiddle\tdirection\tviewPlate\t"
                             "markPlate\tminEdgeDistance\tfullHole\tradiusFromThickness\tradius\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"another format", "DSTV points\t2\n"},
        {"no column row", "DSTV points\t1\n"},
        {"other columns", "DSTV points\t1\nname\tside\n"},
        {"a field short", head + "A\t1\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\n"},
        {"a side past the four", head + "A\t1\t4\t2\t0\t1\t0\t0\t0\t50\t0\t0\t16\n"},
        {"a plate past the five", head + "A\t1\t0\t2\t0\t1\t0\t5\t0\t50\t0\t0\t16\n"},
        {"a flag that is no flag", head + "A\t2\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\t16\n"},
        {"a distance that is no number", head + "A\t1\t0\t2\t0\t1\t0\t0\t0\tfifty\t0\t0\t16\n"},
        {"an endless radius", head + "A\t1\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\tinf\n"},
        {"a bad escape", head + "A\\q\t1\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\t16\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw("Bad.dat", c.text);
        // Without this, the message of the case before would satisfy the search for Bad.dat.
        vrk::cad::clearCommandLine();
        // Filled beforehand, so that a partly taken over file would show as a change.
        Vrk_Array<Vrk_DstvPointInfo> points = twoPoints();
        EXPECT_FALSE(files.readFromFile(u"Bad", points));
        EXPECT_EQ(points, twoPoints());
        EXPECT_NE(vrk::cad::commandLineUtf8().find("Bad.dat"), std::string::npos) << vrk::cad::commandLineUtf8();
    }
    Vrk_Array<Vrk_DstvPointInfo> points = twoPoints();
    EXPECT_FALSE(files.readFromFile(u"Missing", points));
    EXPECT_EQ(points, twoPoints());
}

TEST_F(DstvPointsFilesTest, NamesThatCannotBeFileNamesAreRefused) {
    Vrk_Array<Vrk_DstvPointInfo> points;
    for (const char16_t* name : {u"", u"..\\Outside", u"a/b", u"NUL", u"x?"}) {
        SCOPED_TRACE(Vrk_String(name).toUtf8());
        EXPECT_FALSE(files.writeToFile(name, twoPoints()));
        EXPECT_FALSE(files.readFromFile(name, points));
    }
    // Where "..\Outside" would land if it were joined to the group folder: one level up, in the
    // library itself.
    EXPECT_FALSE(std::filesystem::exists(lib_ / "Outside.dat"));
}

TEST_F(DstvPointsFilesTest, TheGroupListAndTheStandardGroup) {
    // The stale entry shows that the list is emptied even when there is nothing to find.
    Vrk_StringArray names{u"stale"};
    EXPECT_TRUE(files.getAllDstvPointsFiles(names));  // no folder yet: no groups
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(files.getStandardDstvPointsFile().isEmpty());

    ASSERT_TRUE(files.writeToFile(u"welds", {}));
    ASSERT_TRUE(files.writeToFile(u"Marks", {}));
    writeRaw("notes.txt", "not a group");
    ASSERT_TRUE(files.getAllDstvPointsFiles(names));
    EXPECT_EQ(names, (Vrk_StringArray{u"Marks", u"welds"}));

    ASSERT_TRUE(files.setStandardDstvPointsFile(u"welds"));
    // The standard comes back with its extension, while the group list gives bare names.
    EXPECT_EQ(files.getStandardDstvPointsFile(), u"welds.dat");
    ASSERT_TRUE(files.getAllDstvPointsFiles(names));
    EXPECT_EQ(names.length(), 2);  // the standard's own file is no group
}

}  // namespace

namespace {

// The sample library's groups read, and Welds is their standard.
TEST(DstvPointsSamples, TheSampleGroupsRead) {
    vrk::testing::ScopedSettings samples(std::string(VORKAN_SOURCE_DIR) + "/samples/library");
    DlgDstvPoints files;
    Vrk_StringArray names;
    ASSERT_TRUE(files.getAllDstvPointsFiles(names));
    EXPECT_EQ(names, (Vrk_StringArray{u"Marking", u"Welds"}));
    EXPECT_EQ(files.getStandardDstvPointsFile(), u"Welds.dat");
    Vrk_Array<Vrk_DstvPointInfo> points;
    ASSERT_TRUE(files.readFromFile(u"Welds", points));
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[1].name(), u"End plate");
    EXPECT_TRUE(points[1].selectIntersGeom());
    EXPECT_EQ(points[1].drillRadius(), 0.5);
}

}  // namespace
