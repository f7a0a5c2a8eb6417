/*
 * Exercises the array template through its public calls, then a database object id and a 2D vector
 * that the array's users also need. The tests share no state, and within a test the steps build on
 * one another, so each expectation depends on the edits above it.
 */
#include "platform/cad/ac_array.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/cad/db_object_id.h"
#include "platform/cad/ge_vector2d.h"

namespace {

TEST(AcArray, GrowsByItsStepAndStaysLinear) {
    AcArray<int> byFive(0, 5);
    for (int i = 0; i < 5; ++i)
        byFive.append(i);
    EXPECT_EQ(byFive.physicalLength(), 5);
    byFive.append(5);
    // Full at 5, the sixth append asks for max(6, 5 + max(5, 5 / 2)) = 10, already a multiple of
    // 5.
    EXPECT_EQ(byFive.physicalLength(), 10);

    AcArray<int> many(0, 8);
    int reallocations = 0;
    for (int i = 0, cap = 0; i < 100000; ++i) {
        many.append(i);
        if (many.physicalLength() != cap) {
            cap = many.physicalLength();
            ++reallocations;
            EXPECT_EQ(cap % 8, 0);
        }
    }
    // Capacity runs 8, 16, 24, 40, 64 and so on, up by half once that exceeds the step, which
    // takes 24 reallocations here; a fixed step of 8 would take 12500.
    EXPECT_LT(reallocations, 40);
    EXPECT_EQ(many[99999], 99999);

    AcArray<double> reserved(20, 4);
    EXPECT_EQ(reserved.physicalLength(), 20);
    EXPECT_EQ(reserved.length(), 0);
    EXPECT_EQ(reserved.growLength(), 4);
    EXPECT_EQ(AcArray<int>(0, 0).growLength(), 8);  // a step of 0 would never grow
}

TEST(AcArray, InsertRemoveAndInvalidIndices) {
    AcArray<bool> flags;
    flags.append(true);
    flags.append(false);
    EXPECT_TRUE(flags.insertAt(1, true));
    // With three elements, index 3 would still be accepted as an append, so 4 is the first one
    // refused.
    EXPECT_FALSE(flags.insertAt(4, true));
    EXPECT_FALSE(flags.insertAt(-1, true));
    EXPECT_FALSE(flags.removeAt(3));
    EXPECT_EQ(flags, (AcArray<bool>{true, true, false}));
    EXPECT_TRUE(flags.removeFirst());
    EXPECT_TRUE(flags.removeLast());
    EXPECT_EQ(flags, (AcArray<bool>{true}));
    // Binding a plain bool& works because the storage is a real bool array, not packed bits as in
    // std::vector<bool>.
    bool& b = flags[0];
    b = false;
    EXPECT_FALSE(flags.first());

    AcArray<int> a{1, 2, 3, 2};
    EXPECT_TRUE(a.remove(2));
    EXPECT_EQ(a, (AcArray<int>{1, 3, 2}));
    EXPECT_FALSE(a.remove(9));
    // Self-append relies on copying the argument before the storage is reallocated and the length
    // changes.
    a.append(a);
    EXPECT_EQ(a, (AcArray<int>{1, 3, 2, 1, 3, 2}));
    a.reverse();
    EXPECT_EQ(a.last(), 1);
    EXPECT_TRUE(a.swap(0, 5));
    EXPECT_FALSE(a.swap(0, 6));
    a.removeAll();
    EXPECT_TRUE(a.isEmpty());
}

TEST(AcArrayDeathTest, IndexOutsideTheArrayAborts) {
    AcArray<int> a{1};
    EXPECT_DEATH(a[1] = 0, "index 1 outside 0..0");
    // On an empty array last() asks for index -1, which the bounds check catches.
    EXPECT_DEATH((void)AcArray<int>().last(), "outside");
}

TEST(AcDbObjectId, NullComparisonAndHash) {
    AcDbObjectId none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none, AcDbObjectId::kNull);
    AcDbObjectId a = AcDbObjectId::fromOldId(7), b = AcDbObjectId::fromOldId(9);
    EXPECT_FALSE(a.isNull());
    EXPECT_LT(a, b);
    EXPECT_NE(a, b);
    std::unordered_set<AcDbObjectId> set{a, b, AcDbObjectId::fromOldId(7)};
    EXPECT_EQ(set.size(), 2u);
    a.setNull();
    EXPECT_EQ(a, none);

    AcArray<AcDbObjectId> ids(0, 8);
    ids.append(b);
    EXPECT_TRUE(ids.contains(AcDbObjectId::fromOldId(9)));
    EXPECT_FALSE(ids.contains(AcDbObjectId::kNull));
}

TEST(AcGeVector2d, Arithmetic) {
    AcGeVector2d v(3, 4);
    EXPECT_DOUBLE_EQ(v.length(), 5);
    EXPECT_TRUE(v.normal().isEqualTo({0.6, 0.8}));
    EXPECT_EQ(AcGeVector2d().normal(), AcGeVector2d::kIdentity);
    EXPECT_EQ(v + AcGeVector2d::kXAxis, AcGeVector2d(4, 4));
    EXPECT_EQ(2 * v - v, v);
    // Straight down is expected as three quarters of a turn, not the negative quarter atan2 would
    // give.
    EXPECT_DOUBLE_EQ(AcGeVector2d(0, -1).angle(), 1.5 * M_PI);
    EXPECT_DOUBLE_EQ(v.dotProduct(AcGeVector2d::kYAxis), 4);
}

}  // namespace
