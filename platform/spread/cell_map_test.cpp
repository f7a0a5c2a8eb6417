/*
 * Checks CellMap against std::map under a long random workload, then checks its promises about
 * places and generations. The random test applies the same change to both containers, compares
 * their sizes after each step that completes, and compares the contents at the end. The fixed seed
 * makes a failing step repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/spread/cell_map.h"

namespace vrk::spread::detail {
namespace {

// Row in the high 32 bits, column in the low ones, the layout CellMap splits into groups: key(1,
// 2) is 0x200000001.
std::uint64_t key(std::uint32_t col, std::uint32_t row) { return (std::uint64_t(row) << 32) | col; }

// Random inserts, erases, re-keyings and range reads against an ordered map; dense clusters
// of keys (whole rows, neighbouring columns) are what the index is built around.
TEST(CellMap, BehavesLikeAMap) {
    std::mt19937 rng(7);
    CellMap<int> m;
    std::map<std::uint64_t, int> model;
    for (int step = 0; step < 20000; ++step) {
        std::uint32_t col = rng() % 20, row = rng() % 60;
        std::uint64_t k = key(col, row);
        switch (rng() % 6) {
        case 0: case 1: case 2:
            m[k] = step;
            model[k] = step;
            break;
        case 3:
            EXPECT_EQ(m.erase(k), model.erase(k));
            break;
        case 4: {  // rows from `row` on move down by one; the last ones fall off
            auto next = [&](std::uint64_t key0) {
                std::uint32_t r = std::uint32_t(key0 >> 32);
                // Row 59 drops out whatever `row` is, which keeps the rows within 0 to 59.
                if (r >= 59) return CellMap<int>::kFree;
                return r >= row ? key0 + (std::uint64_t(1) << 32) : key0;
            };
            // Re-keying visits the whole map, so only steps divisible by 50 do it.
            if (step % 50 != 0) break;
            m.rekey([&](std::uint64_t k0, int&) { return next(k0); });
            // Built apart from the model, since a shifted key may equal one that has not moved
            // yet.
            std::map<std::uint64_t, int> moved;
            for (auto [k0, v] : model)
                if (next(k0) != CellMap<int>::kFree) moved[next(k0)] = v;
            model.swap(moved);
            break;
        }
        default: {
            int sum = 0, expected = 0;
            // Ten columns span two or three groups of eight: from column 7 the range ends at 16
            // and touches groups 0, 1 and 2.
            m.forEachInRow(row, col, col + 9, [&](int v) { sum += v; });
            for (std::uint32_t c = col; c <= col + 9; ++c)
                if (auto it = model.find(key(c, row)); it != model.end()) expected += it->second;
            EXPECT_EQ(sum, expected);
        }
        }
        ASSERT_EQ(m.size(), model.size()) << step;
    }
    for (auto [k, v] : model) {
        auto it = m.find(k);
        ASSERT_NE(it, m.end());
        EXPECT_EQ(it->second, v);
        EXPECT_EQ(m.entryAt(m.indexOf(k)).first, k);
    }
    std::size_t seen = 0;
    // Iteration must skip erased places; their kFree key is not in the model and would add
    // nothing.
    for (const auto& e : m) seen += model.count(e.first);
    EXPECT_EQ(seen, model.size());
}

TEST(CellMap, PlacesStayUntilTheCellGoesAndGenerationTracksThem) {
    CellMap<int> m;
    m[key(1, 1)] = 1;
    std::uint32_t place = m.indexOf(key(1, 1));
    std::uint64_t gen = m.generation();
    // Each row needs a group of its own, so 498 new cells force several rehashes and vector moves
    // while the first cell's place must hold.
    for (std::uint32_t r = 2; r < 500; ++r) m[key(1, r)] = int(r);  // grows and rehashes
    EXPECT_EQ(m.indexOf(key(1, 1)), place);
    EXPECT_NE(m.generation(), gen);
    gen = m.generation();
    m[key(1, 1)] = 5;  // a change is no new cell
    EXPECT_EQ(m.generation(), gen);
    m.erase(key(1, 1));
    EXPECT_EQ(m.indexOf(key(1, 1)), CellMap<int>::kNone);
    EXPECT_NE(m.generation(), gen);
}

}  // namespace
}  // namespace vrk::spread::detail
