#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// The sheet's cell store: cells in a dense vector (in the order they were made, which is the
// order a sheet is usually filled, so neighbours in the sheet are mostly neighbours in memory)
// and an open-addressing index from (row, column) keys to them. The index holds groups of
// eight neighbouring columns of a row, so that one probe serves a formula reading across a
// row, and an empty cell inside a used group costs four bytes. An erased cell's place is reused by the next new cell; places do not
// move otherwise. Inserting may move the vector: references to cells last until then.
namespace vrk::spread::detail {

template <class V>
class CellMap {
public:
    static constexpr std::uint64_t kFree = ~std::uint64_t(0);
    struct Entry {
        std::uint64_t first = kFree;
        V second{};
    };

    template <class E>
    class Iter {
    public:
        Iter(E* p, E* end) : p_(p), end_(end) { skip(); }
        E& operator*() const { return *p_; }
        E* operator->() const { return p_; }
        Iter& operator++() {
            ++p_;
            skip();
            return *this;
        }
        bool operator==(const Iter& o) const { return p_ == o.p_; }

    private:
        void skip() {
            while (p_ != end_ && p_->first == kFree) ++p_;
        }
        E* p_;
        E* end_;
        friend class CellMap;
    };
    using iterator = Iter<Entry>;
    using const_iterator = Iter<const Entry>;

    iterator begin() { return {data(), data() + dense_.size()}; }
    iterator end() { return {data() + dense_.size(), data() + dense_.size()}; }
    const_iterator begin() const { return {data(), data() + dense_.size()}; }
    const_iterator end() const { return {data() + dense_.size(), data() + dense_.size()}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    iterator find(std::uint64_t k) {
        std::uint32_t i = lookup(k);
        return i == kNone ? end() : iterator(data() + i, data() + dense_.size());
    }
    const_iterator find(std::uint64_t k) const {
        std::uint32_t i = lookup(k);
        return i == kNone ? end() : const_iterator(data() + i, data() + dense_.size());
    }
    std::size_t count(std::uint64_t k) const { return lookup(k) == kNone ? 0 : 1; }
    // Places: stable from a cell's making to its removal. kNone when there is no such cell.
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);
    std::uint32_t indexOf(std::uint64_t k) const { return lookup(k); }
    std::size_t places() const { return dense_.size(); }
    Entry& entryAt(std::uint32_t i) { return dense_[i]; }
    const Entry& entryAt(std::uint32_t i) const { return dense_[i]; }
    // Changes whenever a cell is made or removed (not when one changes): places looked up
    // under the same generation are still right.
    std::uint64_t generation() const { return generation_; }
    // The cells of columns [c1, c2] of one row, one probe per group of eight columns.
    template <class Each>
    void forEachInRow(std::uint32_t row, std::uint32_t c1, std::uint32_t c2, Each each) const {
        for (std::uint32_t g = c1 >> 3; g <= (c2 >> 3); ++g) {
            std::size_t pos = findGroup((std::uint64_t(row) << 32) | g);
            if (pos == kNoPos) continue;
            const Group& grp = table_[pos];
            std::uint32_t from = std::max(c1, g << 3), to = std::min(c2, (g << 3) | 7);
            for (std::uint32_t c = from; c <= to; ++c)
                if (grp.index[c & 7] != kNone) each(dense_[grp.index[c & 7]].second);
        }
    }
    V& at(std::uint64_t k) { return dense_[lookup(k)].second; }
    V& operator[](std::uint64_t k) {
        std::uint32_t i = lookup(k);
        if (i == kNone) i = insert(k, V{});
        return dense_[i].second;
    }
    std::pair<iterator, bool> emplace(std::uint64_t k, V&& v) {
        std::uint32_t i = lookup(k);
        bool fresh = i == kNone;
        if (fresh) i = insert(k, std::move(v));
        return {iterator(data() + i, data() + dense_.size()), fresh};
    }
    void erase(iterator it) { erase(it->first); }
    std::size_t erase(std::uint64_t k) {
        std::size_t pos = findGroup(group(k));
        if (pos == kNoPos) return 0;
        Group& g = table_[pos];
        std::uint32_t& slot = g.index[k & 7];
        if (slot == kNone) return 0;
        dense_[slot] = Entry{};
        free_.push_back(slot);
        slot = kNone;
        --size_;
        ++generation_;
        if (--g.used == 0) dropGroup(pos);
        return 1;
    }
    // Room for n cells; the index is sized for them filling rows of at least four columns,
    // as sheets usually are (it grows by itself when they do not).
    void reserve(std::size_t n) {
        dense_.reserve(n);
        if (n / 2 > table_.size()) rehash(n / 2);
    }
    void clear() { *this = CellMap{}; }
    // Gives every cell a new key: `next(key, value)` returns it, or kFree to drop the cell.
    template <class Next>
    void rekey(Next next) {
        for (std::uint32_t i = 0; i < dense_.size(); ++i) {
            Entry& e = dense_[i];
            if (e.first == kFree) continue;
            e.first = next(e.first, e.second);
            if (e.first == kFree) {
                e = Entry{};
                free_.push_back(i);
                --size_;
            }
        }
        rehash(table_.size());  // new keys may fall into more groups than the old ones
        ++generation_;
    }

private:
    static constexpr std::size_t kNoPos = ~std::size_t(0);
    // Eight neighbouring columns of one row: key (row << 32 | column >> 3).
    struct Group {
        std::uint64_t key = kFree;
        std::uint32_t index[8] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
        std::uint32_t used = 0;
    };
    Entry* data() { return dense_.data(); }
    const Entry* data() const { return dense_.data(); }

    static std::uint64_t group(std::uint64_t k) { return (k & ~std::uint64_t(0xFFFFFFFFu)) | ((k & 0xFFFFFFFFu) >> 3); }
    // Blocks of eight rows are hashed and the rows of a block follow each other, so that a
    // column read down its rows, or a sheet filled row by row, probes neighbouring places.
    std::size_t home(std::uint64_t g) const {
        constexpr std::uint64_t kRowInBlock = std::uint64_t(7) << 32;
        std::uint64_t h = (g & ~kRowInBlock) * 0x9E3779B97F4A7C15ull;
        return ((std::size_t(h ^ (h >> 31)) & ~std::size_t(7)) | std::size_t((g & kRowInBlock) >> 32)) & mask_;
    }
    std::size_t findGroup(std::uint64_t g) const {
        if (table_.empty()) return kNoPos;
        for (std::size_t pos = home(g);; pos = (pos + 1) & mask_) {
            if (table_[pos].key == g) return pos;
            if (table_[pos].key == kFree) return kNoPos;
        }
    }
    std::uint32_t lookup(std::uint64_t k) const {
        std::size_t pos = findGroup(group(k));
        return pos == kNoPos ? kNone : table_[pos].index[k & 7];
    }
    std::uint32_t insert(std::uint64_t k, V&& v) {
        // Grown first: a rehash places every cell, and this one is not among them yet.
        if ((groups_ + 1) * 2 > table_.size()) rehash(table_.size() * 2);
        std::uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
            dense_[i] = Entry{k, std::move(v)};
        } else {
            i = static_cast<std::uint32_t>(dense_.size());
            dense_.push_back(Entry{k, std::move(v)});
        }
        place(k, i);
        ++size_;
        ++generation_;
        return i;
    }
    void place(std::uint64_t k, std::uint32_t i) {
        std::uint64_t g = group(k);
        std::size_t pos = findGroup(g);
        if (pos == kNoPos) {
            pos = home(g);
            while (table_[pos].key != kFree) pos = (pos + 1) & mask_;
            table_[pos].key = g;
            ++groups_;
        }
        table_[pos].index[k & 7] = i;
        ++table_[pos].used;
    }
    // Backward-shift deletion keeps every probe sequence unbroken without tombstones.
    void dropGroup(std::size_t hole) {
        for (std::size_t j = (hole + 1) & mask_; table_[j].key != kFree; j = (j + 1) & mask_) {
            std::size_t h = home(table_[j].key);
            bool movable = hole <= j ? (h <= hole || h > j) : (h <= hole && h > j);
            if (movable) {
                table_[hole] = table_[j];
                hole = j;
            }
        }
        table_[hole] = Group{};
        --groups_;
    }
    // At least twice as many places as groups (not cells: a full row of eight cells is one
    // group), grown further while placing them finds more.
    void rehash(std::size_t want) {
        std::size_t n = 16;
        while (n < want) n *= 2;
        for (;; n *= 2) {
            table_.assign(n, Group{});
            mask_ = n - 1;
            groups_ = 0;
            bool fits = true;
            for (std::uint32_t i = 0; fits && i < dense_.size(); ++i)
                if (dense_[i].first != kFree) {
                    place(dense_[i].first, i);
                    fits = groups_ * 2 <= n;
                }
            if (fits) return;
        }
    }

    std::vector<Entry> dense_;
    std::vector<std::uint32_t> free_;
    std::vector<Group> table_;
    std::size_t groups_ = 0;
    std::uint64_t generation_ = 0;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

}  // namespace vrk::spread::detail
