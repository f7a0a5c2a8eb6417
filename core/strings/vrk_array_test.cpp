/*
 * Exercises the array templates through their results and through the text they leave on the
 * command line. Messages are compared whole, so the fixture clears that text before each test and
 * the loops clear it after each failed call. The other tests cover growth, copying, moving and
 * searching, for numbers, strings and arrays of string arrays.
 */
#include "core/strings/vrk_array.h"

#include <gtest/gtest.h>

#include "platform/cad/command_line.h"

namespace {

class VrkArrayTest : public ::testing::Test {
protected:
    void SetUp() override { vrk::cad::clearCommandLine(); }
    std::u16string commandLine() const { return vrk::cad::commandLineText(); }
};

TEST_F(VrkArrayTest, InvalidIndexChangesNothingAndTellsTheCommandLine) {
    Vrk_Array<int> a{1, 2, 3};
    for (int index : {-1, 4, 100}) {
        EXPECT_FALSE(a.insertAt(index, 9));
        EXPECT_EQ(commandLine(), u"*Error* Invalid index passed to insert.\n");
        vrk::cad::clearCommandLine();
    }
    // Index 3 equals the length: valid for an insertion, one past the last element for a removal.
    for (int index : {-1, 3, 100}) {
        EXPECT_FALSE(a.removeAt(index));
        EXPECT_EQ(commandLine(), u"*Error* Invalid index passed to remove.\n");
        vrk::cad::clearCommandLine();
    }
    EXPECT_EQ(a, (Vrk_Array<int>{1, 2, 3}));

    // The ends of the valid ranges work and stay silent.
    EXPECT_TRUE(a.insertAt(3, 4));
    EXPECT_TRUE(a.insertAt(0, 0));
    EXPECT_TRUE(a.removeAt(4));
    EXPECT_TRUE(a.removeAt(0));
    EXPECT_EQ(a, (Vrk_Array<int>{1, 2, 3}));
    EXPECT_TRUE(commandLine().empty());

    Vrk_Array<Vrk_String> empty;
    EXPECT_FALSE(empty.removeAt(0));
    EXPECT_TRUE(empty.insertAt(0, u"first"));
    // The insertion at 0 was valid because 0 is the length of an empty array, so only the removal
    // left a message.
    EXPECT_EQ(commandLine(), u"*Error* Invalid index passed to remove.\n");
}

TEST_F(VrkArrayTest, GrowsInStepsOfEightAndKeepsValues) {
    Vrk_Array<Vrk_String> a;
    EXPECT_EQ(a.physicalLength(), 0);
    for (int i = 0; i < 8; ++i)
        a.append(Vrk_String(i));
    EXPECT_EQ(a.physicalLength(), 8);
    a.append(u"8");
    // The ninth element exceeds the first block of 8, and capacity grows by one step to 16.
    EXPECT_EQ(a.physicalLength(), 16);
    for (int i = 0; i < 1000; ++i)
        a.append(a[i]);  // an element of the array itself, across reallocations
    EXPECT_EQ(a.physicalLength() % 8, 0);
    EXPECT_EQ(a.length(), 1009);
    // The array began with 9 values and each append copied the element 9 places back, so 1008
    // repeats 999 and 9 repeats 0.
    EXPECT_EQ(a[1008], a[999]);
    EXPECT_EQ(a[9], Vrk_String(u"0"));

    a.setLogicalLength(2);
    EXPECT_EQ(a.length(), 2);
    // Growing again must give empty strings, not the old "2" and "3".
    a.setLogicalLength(4);
    EXPECT_EQ(a[1], Vrk_String(u"1"));
    EXPECT_TRUE(a[2].isEmpty());
    EXPECT_TRUE(a[3].isEmpty());
    a.setLogicalLength(-5);
    EXPECT_TRUE(a.isEmpty());
}

TEST_F(VrkArrayTest, ValueSemanticsAndSearch) {
    Vrk_Array<int> a{5, 6, 7, 6};
    Vrk_Array<int> b = a;
    b[0] = 50;
    b.append(8);
    EXPECT_EQ(a, (Vrk_Array<int>{5, 6, 7, 6}));
    int index = -1;
    EXPECT_TRUE(a.find(6, index));
    EXPECT_EQ(index, 1);
    // The third argument is the start, so the 6 at index 1 is passed over.
    EXPECT_TRUE(a.find(6, index, 2));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(a.find(9, index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(a.contains(7));
    EXPECT_EQ(a.find(7), 2);
    a = std::move(b);
    EXPECT_EQ(a.length(), 5);
    EXPECT_EQ(a[0], 50);
}

TEST_F(VrkArrayTest, StringArraysSearchWithTheCaseFlag) {
    Vrk_StringArray names{u"Beam", u"\u0421\u0422\u041E\u041B\u0411", u"beam", u"Plate"};
    int row = -1;
    EXPECT_TRUE(names.find(u"beam", row, true));
    EXPECT_EQ(row, 2);
    EXPECT_TRUE(names.find(u"BEAM", row, false));
    EXPECT_EQ(row, 0);
    // Starting at 1 skips "Beam", so "beam" at 2 is the first match.
    EXPECT_TRUE(names.find(u"BEAM", row, false, 1));
    EXPECT_EQ(row, 2);
    EXPECT_FALSE(names.find(u"BEAM", row, true));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(names.findAt(u"\u0441\u0442\u043E\u043B\u0431", 0, false), 1);
    EXPECT_EQ(names.findAt(u"\u0441\u0442\u043E\u043B\u0431", 0, true), -1);
    EXPECT_EQ(names.findAt(u"beam", 3, false), -1);
    EXPECT_TRUE(names.contains(u"plate", false));
    EXPECT_FALSE(names.contains(u"plate", true));
    // Entries are compared whole, so a mere prefix is not a match.
    EXPECT_FALSE(names.contains(u"Plat", false));
}

TEST_F(VrkArrayTest, TablesCopyDeep) {
    Vrk_Array<Vrk_StringArray> table;
    table.append(Vrk_StringArray{u"a", u"b"});
    table.append(Vrk_StringArray{u"c"});
    Vrk_Array<Vrk_StringArray> copy = table;
    copy[0][1] = u"changed";
    copy[1].append(u"d");
    EXPECT_EQ(table[0][1], Vrk_String(u"b"));
    EXPECT_EQ(table[1].length(), 1);
    EXPECT_FALSE(table[1].removeAt(1));
    EXPECT_EQ(vrk::cad::commandLineText(), u"*Error* Invalid index passed to remove.\n");
}

}  // namespace
