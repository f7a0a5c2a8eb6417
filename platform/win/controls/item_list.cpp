/*
 * Stores the entries of a list and finds them by text without regard to case. Comparison folds
 * both texts one code unit at a time, and the sorted insertion, the prefix search and the exact
 * search all rest on it, so they agree on what is equal. The store knows nothing of a caret or a
 * current selection: an owner that keeps such indices moves them with followInsert and
 * followRemove after a change. copyTextOut hands a text to a caller's raw buffer.
 */
#include "platform/win/controls/item_list.h"

#include <algorithm>

namespace vrk::win {

namespace {

// Simple lower-case mapping for the scripts our texts use: Latin, Greek and Cyrillic.
char16_t fold(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    // 0xD7 is the multiplication sign in the middle of the capital letters and has no lower case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return char16_t(c + 32);
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper/lower on even/odd, except the odd-based run 0x139..0x148
        // and 0x179..0x17E.
        bool oddBased = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // In these runs the capital is the odd one: 0x139 becomes 0x13A, while 0x13A stays.
        if (oddBased) return (c % 2 == 1) ? char16_t(c + 1) : c;
        // These have no partner next to them, so the even and odd rule would turn them into
        // unrelated letters.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 0) ? char16_t(c + 1) : c;
    }
    // 0x3A2 is an unassigned gap in the Greek capitals.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return char16_t(c + 32);
    if (c >= 0x410 && c <= 0x42F) return char16_t(c + 32);
    // This Cyrillic block lies 80 from its small letters, not 32: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return char16_t(c + 80);
    return c;
}

}  // namespace

// The first folded unit that differs decides, by its code and not by any language's alphabet. If
// one text is the start of the other, the shorter comes first: "Bolt" before "BOLTS".
int compareNoCase(std::u16string_view a, std::u16string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char16_t x = fold(a[i]), y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    // The length is checked first, so a text shorter than the prefix cannot match. An empty prefix
    // matches any text.
    return text.size() >= prefix.size() && compareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// An index equal to `at` moves too, because its item was pushed down. With `at` 2, the indices 1,
// 2 and -1 become 1, 3 and -1.
void followInsert(int at, std::initializer_list<int*> indices) {
    for (int* i : indices)
        if (*i >= at) ++*i;
}

void followRemove(int at, std::initializer_list<int*> indices) {
    for (int* i : indices) {
        if (*i == at) *i = -1;
        else if (*i > at) --*i;
    }
}

LRESULT copyTextOut(std::u16string_view text, LPARAM buffer, std::size_t capacity) {
    if (!buffer) return 0;
    auto* out = reinterpret_cast<char16_t*>(buffer);
    // One unit is kept for the null: with capacity 5, "Bolts" is copied as "Bolt" and 4 is
    // returned. With capacity 0 the caller must have room for the text and the null.
    const std::size_t n = capacity == 0 ? text.size() : std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), n, out);
    out[n] = u'\0';
    return LRESULT(n);
}

int ItemList::add(std::u16string text) {
    if (!sorted_) {
        items_.push_back(Item{std::move(text)});
        return count() - 1;
    }
    // The binary search relies on the items being in order already. Turning the sorted style on
    // does not sort what is there, and insert() can put an item anywhere.
    auto pos = std::upper_bound(items_.begin(), items_.end(), text, [](const std::u16string& t, const Item& item) {
        return compareNoCase(t, item.text) < 0;
    });
    auto it = items_.insert(pos, Item{std::move(text)});
    return int(it - items_.begin());
}

int ItemList::insert(int index, std::u16string text) {
    // Any negative index means the end, not just -1.
    if (index < 0) index = count();
    if (index > count()) return npos;
    items_.insert(items_.begin() + index, Item{std::move(text)});
    return index;
}

int ItemList::remove(int index) {
    if (!valid(index)) return npos;
    items_.erase(items_.begin() + index);
    return count();
}

template <class Match>
int ItemList::findFrom(int startAfter, Match match) const {
    int n = count();
    if (n == 0) return npos;
    // An invalid start, too large as well as negative, begins at the top.
    int first = (startAfter < 0 || startAfter >= n) ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        // Goes round once and tests the starting item last: with 4 items and startAfter 2 the
        // order is 3, 0, 1, 2. A lone match is thus found again from itself.
        int i = (first + k) % n;
        if (match(items_[std::size_t(i)].text)) return i;
    }
    return npos;
}

int ItemList::findPrefix(int startAfter, std::u16string_view prefix) const {
    return findFrom(startAfter, [&](const std::u16string& t) { return startsWithNoCase(t, prefix); });
}

int ItemList::findExact(int startAfter, std::u16string_view text) const {
    return findFrom(startAfter, [&](const std::u16string& t) { return compareNoCase(t, text) == 0; });
}

}  // namespace vrk::win
