/*
 * A single forward scan compares the entries one by one, and the index and yes-or-no searches are
 * both built on its result.
 */
#include "core/strings/vrk_array.h"

#include <algorithm>

int Vrk_StringArray::findAt(const Vrk_String& text, int start, bool caseSensitive) const {
    for (int i = std::max(start, 0); i < length(); ++i)
        if ((*this)[i].equal(text, caseSensitive))
            return i;
    return -1;
}

bool Vrk_StringArray::find(const Vrk_String& text, int& index, bool caseSensitive, int start) const {
    int found = findAt(text, start, caseSensitive);
    // On a miss `index` keeps the caller's value.
    if (found < 0)
        return false;
    index = found;
    return true;
}

bool Vrk_StringArray::contains(const Vrk_String& text, bool caseSensitive) const {
    return findAt(text, 0, caseSensitive) >= 0;
}
