#pragma once
// The item store shared by list boxes and combo boxes: texts with item data, the sorted style,
// the platform's two kinds of search, and the per-item selection and check marks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace vrk::win {

// Caseless comparison as the list controls do it (simple case mapping, by code unit).
int compareNoCase(std::u16string_view a, std::u16string_view b);
bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix);

// Indices into a list kept on the same items across an insertion at `at`, or the removal of
// item `at` (an index of the removed item becomes -1).
void followInsert(int at, std::initializer_list<int*> indices);
void followRemove(int at, std::initializer_list<int*> indices);

// Copies `text` into the caller's buffer of a text message (WM_GETTEXT, LB_GETTEXT, ...), cut to
// `capacity` code units with the closing null (0: the buffer holds the whole text). Returns
// the length copied.
LRESULT copyTextOut(std::u16string_view text, LPARAM buffer, std::size_t capacity = 0);

class ItemList {
public:
    static constexpr int npos = -1;

    struct Item {
        std::u16string text;
        std::uintptr_t data = 0;
        bool selected = false;  // multiple-selection lists only
        int check = 0;          // check list boxes: 0, 1, 2
        bool enabled = true;    // check list boxes: whether the box can be ticked
    };

    explicit ItemList(bool sorted = false) : sorted_(sorted) {}

    bool sorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }

    int count() const { return int(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const Item& at(int index) const { return items_[std::size_t(index)]; }
    Item& at(int index) { return items_[std::size_t(index)]; }

    // Adds at the sorted place (after equal texts) or at the end; returns the index.
    int add(std::u16string text);
    // Inserts at `index` (-1: the end) without sorting; npos for an index beyond the end.
    int insert(int index, std::u16string text);
    // Returns the count left, or npos for an invalid index.
    int remove(int index);
    void clear() { items_.clear(); }

    // First item after `startAfter` (-1: from the top) whose text begins with `prefix`, ignoring
    // case, wrapping around to the top; npos when none.
    int findPrefix(int startAfter, std::u16string_view prefix) const;
    // The same for the whole text.
    int findExact(int startAfter, std::u16string_view text) const;

private:
    template <class Match>
    int findFrom(int startAfter, Match match) const;

    std::vector<Item> items_;
    bool sorted_ = false;
};

}  // namespace vrk::win
