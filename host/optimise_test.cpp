/*
 * Solves small cutting problems whose answers can be worked out by hand, and shows the checker a
 * good plan and several broken ones. Plans from the solver also pass through the checker or a
 * length balance, while the last test builds its plans by hand and needs no solver.
 */
#include "host/optimise.h"

#include <gtest/gtest.h>

namespace vrk::host {
namespace {

TEST(Optimise, PlansCutEveryPartOnceWithinItsBars) {
    const std::vector<CspPart> parts = {{"IPE200", 5200, 6}, {"IPE200", 3150, 4}, {"HEA160", 2800, 8}, {"HEA160", 100, 1}};
    // Three long bars of HEA160 run out; the short ones take the rest.
    const std::vector<CspStock> stock = {{"IPE200", 12000, -1}, {"HEA160", 6000, 3}, {"HEA160", 3000, 5}};
    CspPlan plan;
    std::string error;
    ASSERT_TRUE(solveCuttingStock(parts, stock, plan, error)) << error;
    EXPECT_TRUE(checkCuttingPlan(parts, stock, plan, error)) << error;
    long long parts_length = 0;
    for (const CspPart& p : parts) parts_length += p.length * p.count;
    // What the bars hold beyond their waste must be the length asked for: 31200 + 12600 + 22400 +
    // 100 = 66300.
    EXPECT_EQ(plan.barLength() - plan.waste(), parts_length);
    int hea6000 = 0;
    for (const CspBar& b : plan.bars) hea6000 += b.section == "HEA160" && b.length == 6000;
    EXPECT_LE(hea6000, 3);

    const std::vector<CspStock> tooShort = {{"IPE200", 5000, -1}};
    EXPECT_FALSE(solveCuttingStock({{"IPE200", 5200, 1}}, tooShort, plan, error));
    // The total length would do (2 * 150 = 3 * 100), but each bar holds one part and the third
    // finds none.
    EXPECT_FALSE(solveCuttingStock({{"IPE200", 100, 3}}, {{"IPE200", 150, 2}}, plan, error));
}

// First fit decreasing needs five bars here (two parts of 5200 each, then 3150s); the best
// fill per bar reaches the bound of four.
TEST(Optimise, FillsBarsBetterThanFirstFitDecreasing) {
    CspPlan plan;
    std::string error;
    ASSERT_TRUE(solveCuttingStock({{"IPE200", 5200, 6}, {"IPE200", 3150, 4}}, {{"IPE200", 12000, -1}}, plan, error));
    // Two bars cut 5200 + 3150 + 3150 = 11500 and two cut 5200 + 5200 = 10400. The parts total
    // 43800, too much for three bars.
    EXPECT_EQ(plan.bars.size(), 4u);
    EXPECT_EQ(plan.waste(), 4 * 12000 - 6 * 5200 - 4 * 3150);
}

TEST(Optimise, CheckFindsEveryKindOfBadPlan) {
    const std::vector<CspPart> parts = {{"A", 400, 2}};
    const std::vector<CspStock> stock = {{"A", 1000, 1}, {"A", 500, -1}};
    const struct {
        const char* what;
        std::vector<CspBar> bars;
    } cases[] = {
        {"over its length", {{"A", 500, {400, 400}}}},
        {"a part not cut", {{"A", 1000, {400}}}},
        {"a part cut twice", {{"A", 1000, {400, 400}}, {"A", 500, {400}}}},
        {"more bars than the stock", {{"A", 1000, {400}}, {"A", 1000, {400}}}},
        {"a length not in stock", {{"A", 900, {400, 400}}}},
        {"another section", {{"B", 1000, {400, 400}}}},
    };
    std::string error;
    // The good plan: both parts from the single long bar. The cases below depart from it.
    EXPECT_TRUE(checkCuttingPlan(parts, stock, {{{"A", 1000, {400, 400}}}}, error)) << error;
    for (const auto& c : cases) {
        CspPlan plan{c.bars};
        EXPECT_FALSE(checkCuttingPlan(parts, stock, plan, error)) << c.what;
    }
}

}  // namespace
}  // namespace vrk::host
