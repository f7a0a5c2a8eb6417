// The sample value tables under samples/library/prof: every one loads and is consistent with
// its shape. With VORKAN_REGENERATE=1 the generator test writes them again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "core/files/files.h"
#include "core/files/table_file.h"
#include "core/macro/section_tables.h"
#include "core/settings/scoped_settings.h"
#include "core/strings/string_helpers.h"
#include "module/library/library_fixture.h"
#include "module/library/prof_values_table.h"
#include "module/library/section_shapes.h"

namespace {

const std::string kSampleLibrary = std::string(VORKAN_SOURCE_DIR) + "/samples/library";

Vrk_String number(double value) { return Vrk_String(value, 2, true); }

// One section type of the samples: its name, shape, and sizes as dimension values.
struct SampleType {
    const char16_t* name;  // type name and file name
    int shape;
    std::vector<std::vector<double>> sizes;
    // Sizes that the sample marks inactive, by position.
    std::vector<int> inactive = {};
};

// The system name of a size: its first `parts` dimensions joined by "x" ("100x50x5").
Vrk_String joinedDimensions(const std::vector<double>& size, int parts) {
    Vrk_String name;
    for (int i = 0; i < parts; ++i) {
        if (i > 0)
            name += u'x';
        name += number(size[i]);
    }
    return name;
}

std::vector<SampleType> sampleTypes() {
    std::vector<SampleType> types;
    // I sections: h, b, tw, tf, r.
    types.push_back({u"IPE", 1, {
        {80, 46, 3.8, 5.2, 5}, {100, 55, 4.1, 5.7, 7}, {120, 64, 4.4, 6.3, 7}, {140, 73, 4.7, 6.9, 7},
        {160, 82, 5, 7.4, 9}, {180, 91, 5.3, 8, 9}, {200, 100, 5.6, 8.5, 12}, {220, 110, 5.9, 9.2, 12},
        {240, 120, 6.2, 9.8, 15}, {270, 135, 6.6, 10.2, 15}, {300, 150, 7.1, 10.7, 15},
        {330, 160, 7.5, 11.5, 18}, {360, 170, 8, 12.7, 18}, {400, 180, 8.6, 13.5, 21},
        {450, 190, 9.4, 14.6, 21}, {500, 200, 10.2, 16, 21}, {550, 210, 11.1, 17.2, 24},
        {600, 220, 12, 19, 24}}});
    // Wide-flange I sections, named by their nominal size rather than their height.
    types.push_back({u"HEA", 1, {
        {96, 100, 5, 8, 12}, {114, 120, 5, 8, 12}, {133, 140, 5.5, 8.5, 12}, {152, 160, 6, 9, 15},
        {171, 180, 6, 9.5, 15}, {190, 200, 6.5, 10, 18}, {210, 220, 7, 11, 18}, {230, 240, 7.5, 12, 21},
        {250, 260, 7.5, 12.5, 24}, {270, 280, 8, 13, 24}, {290, 300, 8.5, 14, 27}}, {1}});
    // Channels with sloped flanges: h, b, tw, tf, r1, r2, slope (%), te (flange tip).
    std::vector<std::vector<double>> upn = {
        {80, 45, 6, 8, 8, 4}, {100, 50, 6, 8.5, 8.5, 4.5}, {120, 55, 7, 9, 9, 4.5}, {140, 60, 7, 10, 10, 5},
        {160, 65, 7.5, 10.5, 10.5, 5.5}, {180, 70, 8, 11, 11, 5.5}, {200, 75, 8.5, 11.5, 11.5, 6},
        {220, 80, 9, 12.5, 12.5, 6.5}, {240, 85, 9.5, 13, 13, 6.5}, {260, 90, 10, 14, 14, 7},
        {280, 95, 10, 15, 15, 7.5}, {300, 100, 10, 16, 16, 8}};
    for (auto& s : upn) {
        s.push_back(8);
        s.push_back(std::round((s[3] - 0.08 * (s[1] - s[2]) / 2) * 10) / 10);
    }
    types.push_back({u"UPN", 7, upn});
    // Equal angles: h, b, tw, tf, r1 (root), r2 (toe).
    std::vector<std::vector<double>> angles;
    for (auto [leg, t, r] : std::vector<std::tuple<double, double, double>>{
             {20, 3, 3.5}, {25, 3, 3.5}, {30, 3, 5}, {40, 4, 6}, {50, 5, 7}, {60, 6, 8}, {70, 7, 9},
             {80, 8, 10}, {90, 9, 11}, {100, 10, 12}, {120, 12, 13}, {150, 15, 16}, {200, 20, 18}})
        angles.push_back({leg, leg, t, t, r, r / 2});
    types.push_back({u"L", 3, angles});
    // Rectangular hollow sections: h, b, t, r (outer corner radius, twice the wall).
    std::vector<std::vector<double>> rhs;
    for (auto [h, b, t] : std::vector<std::tuple<double, double, double>>{
             {40, 20, 2}, {50, 30, 3}, {60, 40, 3}, {80, 40, 4}, {100, 50, 5}, {120, 60, 5},
             {150, 100, 6}, {200, 100, 8}, {250, 150, 10}, {300, 200, 10}})
        rhs.push_back({h, b, t, 2 * t});
    types.push_back({u"RHS", 10, rhs, {9}});
    // Circular hollow sections: d, t.
    types.push_back({u"CHS", 11, {{21.3, 2.3}, {26.9, 2.3}, {33.7, 2.6}, {42.4, 2.6}, {48.3, 3.2},
                                  {60.3, 3.2}, {76.1, 3.6}, {88.9, 4}, {114.3, 5}, {139.7, 5},
                                  {168.3, 6.3}, {219.1, 8}}});
    // Round bars: d.
    types.push_back({u"RD", 9, {{6}, {8}, {10}, {12}, {16}, {20}, {25}, {30}, {40}, {50}}});
    // Flat bars, every common width with every thickness below it: a few hundred sizes.
    std::vector<std::vector<double>> flats;
    for (double b : {10, 12, 15, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 90, 100, 110,
                     120, 130, 140, 150, 160, 180, 200, 220, 250, 300, 350, 400})
        for (double t : {3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 50})
            if (t < b)
                flats.push_back({b, t});
    types.push_back({u"FL", 8, flats});
    return types;
}

// How many leading dimensions make up a system name.
int nameParts(const SampleType& type) {
    switch (type.shape) {
    case 3: return 2;  // leg x thickness: "50x5" (both legs alike)
    case 8: return 2;
    case 10: return 3;
    case 11: return 2;
    default: return 1;
    }
}

Vrk_ProfValuesTable buildTable(const SampleType& type, Vrk_Array<Vrk_StringArray>& userNames) {
    Vrk_ProfValuesTable table;
    table.typeName = type.name;
    table.shape = Vrk_String(type.shape);
    table.columnNames = defaultColumnNames(table.shape);
    const int languages = table.columnNames.length() - 2 - sectionShapeColumns(type.shape).length();
    for (int i = 0; i < static_cast<int>(type.sizes.size()); ++i) {
        const std::vector<double>& size = type.sizes[i];
        Vrk_String sysName;
        if (type.shape == 3)  // "L 50x5": a leg and the thickness
            sysName = number(size[0]) + u"x" + number(size[2]);
        else if (Vrk_String(type.name) == u"HEA")  // nominal size: the width
            sysName = number(size[1]);
        else
            sysName = joinedDimensions(size, nameParts(type));
        const Vrk_String display = Vrk_String(type.name) + u" " + sysName;
        Vrk_StringArray row{sysName};
        bool active = true;
        for (int k : type.inactive)
            active = active && k != i;
        row.append(active ? u"1" : u"0");
        for (int l = 0; l < languages; ++l)
            row.append(display);
        for (double v : size)
            row.append(number(v));
        table.rows.append(row);
        userNames.append(stringArr(u"name", Vrk_String(type.name) + u"-" + sysName, display));
    }
    return table;
}

TEST(LibrarySamples, Regenerate) {
    const char* regenerate = std::getenv("VORKAN_REGENERATE");
    if (!regenerate || std::string(regenerate) != "1")
        GTEST_SKIP() << "set VORKAN_REGENERATE=1 to write the sample value tables again";
    vrk::testing::ScopedSettings settings(kSampleLibrary);
    Vrk_Array<Vrk_StringArray> sectionTables, userNames;
    for (const SampleType& type : sampleTypes()) {
        const Vrk_ProfValuesTable table = buildTable(type, userNames);
        ASSERT_TRUE(table.writeToFile(table.typeName + u".pr"));
        sectionTables.append(stringArr(u"table", table.typeName, table.shape, u""));
    }
    sectionTables.append(userNames);
    ASSERT_TRUE(writeFile(Vrk_ProfValuesTable::valuesFolder() + u"SectionTables.txt", sectionTables));
}

TEST(LibrarySamples, EveryTableLoadsAndFitsItsShape) {
    vrk::testing::ScopedSettings settings(kSampleLibrary);
    Vrk_StringArray paths;
    ASSERT_TRUE(ObjectExportFindFiles(Vrk_ProfValuesTable::valuesFolder(), u"*.pr", paths));
    ASSERT_GE(paths.length(), 8);
    int largest = 0;
    for (const Vrk_String& path : paths) {
        SCOPED_TRACE(path.toUtf8());
        Vrk_ProfValuesTable table;
        ASSERT_TRUE(table.readFromFile(getFileName(path)));
        EXPECT_EQ(table.typeName, getFileName(path, false));
        const int shape = sectionShapeNumber(table.shape);
        ASSERT_GE(shape, kFirstSectionShape);
        ASSERT_LE(shape, kLastSectionShape);
        EXPECT_EQ(table.columnNames, defaultColumnNames(table.shape));
        ASSERT_FALSE(table.rows.isEmpty());
        largest = std::max(largest, table.rows.length());

        const int firstDimension = table.columnNames.length() - sectionShapeColumns(shape).length();
        Vrk_StringArray sysNames;
        ASSERT_TRUE(table.getColumn(sysNames, 0));
        EXPECT_FALSE(hasDuplicates(sysNames, false));
        for (const Vrk_StringArray& row : table.rows) {
            ASSERT_EQ(row.length(), table.columnNames.length());
            EXPECT_TRUE(row[1] == u"1" || row[1] == u"0") << row[1];
            for (int c = firstDimension; c < row.length(); ++c)
                EXPECT_TRUE(isNumber(row[c]) && atof(row[c]) > 0) << row[0] << " " << table.columnNames[c] << "=" << row[c];
        }
        // The core's section tables know every size by the name the table shows.
        Vrk_StringArray names;
        table.getSysNames(names);
        ASSERT_EQ(names.length(), table.rows.length());
        for (int i = 0; i < names.length(); ++i)
            EXPECT_EQ(gSectionTables.getUserName(names[i]), table.rows[i][2]);
    }
    EXPECT_GE(largest, 200);  // one table with a few hundred sizes
}

TEST(LibrarySamples, SamplesMatchTheGenerator) {
    vrk::testing::ScopedSettings settings(kSampleLibrary);
    Vrk_Array<Vrk_StringArray> userNames;
    for (const SampleType& type : sampleTypes()) {
        SCOPED_TRACE(Vrk_String(type.name).toUtf8());
        const Vrk_ProfValuesTable expected = buildTable(type, userNames);
        Vrk_ProfValuesTable table;
        ASSERT_TRUE(table.readFromFile(expected.typeName + u".pr"));
        EXPECT_EQ(table.shape, expected.shape);
        EXPECT_EQ(table.rows, expected.rows);
    }
}

}  // namespace
