/*
 * Splits and joins strings, sorts and searches string arrays, and examines names and numbers
 * character by character. Both public splitters go through one local split, and the table
 * functions apply strToArr and arrToStr to each row, so the rule for empty text and empty parts is
 * kept in one place. The functions hold no state between calls; sortArray works in place and
 * findFirstNumbers writes to its argument, while the others return new values.
 */
#include "core/strings/string_helpers.h"

#include <algorithm>
#include <vector>

namespace {

// Only the ASCII digits count, whatever the locale; incremented relies on this when it steps a
// character up by one.
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Adds one to a string of decimal digits, growing it when all are nines ("09" -> "10").
std::u16string incremented(std::u16string digits) {
    // Works from the last digit leftwards: a 9 turns to 0 and carries, the first other digit takes
    // the carry and ends the loop. "1299" becomes "1290", "1200", then "1300". The index is
    // compared before it is lowered, so the unsigned value is never used after wrapping.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != u'9') {
            ++digits[i];
            return digits;
        }
        digits[i] = u'0';
    }
    // Reached when every digit was a 9. Since the number stays text, its length has no integer
    // limit.
    return u"1" + digits;
}

// `separator` must not be empty: an empty one is found at position 0 each time and removes
// nothing, so the loop would not end.
Vrk_StringArray split(const Vrk_String& text, std::u16string_view separator) {
    Vrk_StringArray parts;
    // Without this return the final append would give one empty part for the empty text.
    if (text.isEmpty())
        return parts;
    std::u16string_view rest = text.view();
    for (std::size_t pos; (pos = rest.find(separator)) != std::u16string_view::npos;) {
        parts.append(Vrk_String(rest.substr(0, pos)));
        rest.remove_prefix(pos + separator.size());
    }
    // What follows the last separator is a part too, even when empty: "a," gives "a" and "".
    parts.append(Vrk_String(rest));
    return parts;
}

}  // namespace

Vrk_StringArray strToArr(const Vrk_String& text, char16_t separator) {
    return split(text, std::u16string_view(&separator, 1));
}

Vrk_String arrToStr(const Vrk_StringArray& parts, char16_t separator) {
    std::u16string out;
    for (int i = 0; i < parts.length(); ++i) {
        // The separator goes before each part but the first, so no parts and a single empty part
        // both give "".
        if (i > 0)
            out += separator;
        out += parts[i].view();
    }
    return Vrk_String(std::move(out));
}

Vrk_StringArray splitStringAtSymbol(const Vrk_String& text, const Vrk_String& symbol) {
    // Keeps the empty symbol away from split, which could not finish with it.
    if (symbol.isEmpty()) {
        Vrk_StringArray whole;
        if (!text.isEmpty())
            whole.append(text);
        return whole;
    }
    return split(text, symbol.view());
}

// A cell that itself contains the separator comes back from arrToArrArr as several cells, so
// choose one that the cells do not use.
Vrk_StringArray arrArrToArr(const Vrk_Array<Vrk_StringArray>& rows, char16_t separator) {
    Vrk_StringArray lines;
    for (const Vrk_StringArray& row : rows)
        lines.append(arrToStr(row, separator));
    return lines;
}

Vrk_Array<Vrk_StringArray> arrToArrArr(const Vrk_StringArray& lines, char16_t separator) {
    Vrk_Array<Vrk_StringArray> rows;
    for (const Vrk_String& line : lines)
        rows.append(strToArr(line, separator));
    return rows;
}

void sortArray(Vrk_StringArray& values, bool caseSensitive) {
    std::stable_sort(values.begin(), values.end(), [caseSensitive](const Vrk_String& a, const Vrk_String& b) {
        int c = a.compare(b, caseSensitive);
        // Breaks ties between entries that differ only in case: "beam", "Beam" becomes "Beam",
        // "beam", whatever the input order.
        if (c == 0 && !caseSensitive)
            c = a.compare(b, true);
        return c < 0;
    });
}

bool hasDuplicates(const Vrk_StringArray& values, bool caseSensitive) {
    std::vector<const Vrk_String*> sorted;
    sorted.reserve(values.length());
    for (const Vrk_String& v : values)
        sorted.push_back(&v);
    // Sorts pointers, leaving the caller's order alone and copying no strings. Equal entries end
    // up side by side, so one pass over neighbours finds them; both steps must use the same
    // `caseSensitive`.
    std::sort(sorted.begin(), sorted.end(), [caseSensitive](const Vrk_String* a, const Vrk_String* b) {
        return a->compare(*b, caseSensitive) < 0;
    });
    return std::adjacent_find(sorted.begin(), sorted.end(), [caseSensitive](const Vrk_String* a, const Vrk_String* b) {
               return a->equal(*b, caseSensitive);
           }) != sorted.end();
}

Vrk_String findNonExistingString(const Vrk_StringArray& existing, const Vrk_String& base) {
    if (!existing.contains(base, false))
        return base;
    std::u16string_view text = base.view();
    std::size_t digitsFrom = text.size();
    while (digitsFrom > 0 && isDigit(text[digitsFrom - 1]))
        --digitsFrom;
    const Vrk_String prefix(text.substr(0, digitsFrom));
    // Without digits at the end counting starts from "0", so the first candidate ends in 1. A base
    // of digits alone has an empty prefix.
    std::u16string number = digitsFrom < text.size() ? std::u16string(text.substr(digitsFrom)) : u"0";
    // Of length + 1 successive candidates at least one is free.
    for (int tries = 0; tries <= existing.length(); ++tries) {
        number = incremented(std::move(number));
        Vrk_String candidate = prefix + Vrk_String(number);
        if (!existing.contains(candidate, false))
            return candidate;
    }
    return prefix + Vrk_String(incremented(std::move(number)));
}

bool isNumber(const Vrk_String& text) {
    std::u16string_view s = text.view();
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    // Counts digits on both sides of the point together, so ".5" and "5." pass with one digit and
    // "." fails with none.
    std::size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == u'.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        std::size_t expDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i)
            ++expDigits;
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
        if (expDigits == 0)
            return false;
    }
    // Anything left over refuses the text: for "5mm" the scan stops at index 1 of 3.
    return i == s.size();
}

double atof(const Vrk_String& text) { return text.toDouble(); }

Vrk_String getSubstrBefore(const Vrk_String& text, const Vrk_String& symbol) {
    // An empty symbol counts as not found, which returns the whole text.
    int pos = symbol.isEmpty() ? -1 : text.find(symbol);
    return pos < 0 ? text : text.left(pos);
}

bool findFirstNumbers(const Vrk_String& text, int& position) {
    std::u16string_view s = text.view();
    auto it = std::find_if(s.begin(), s.end(), isDigit);
    if (it == s.end())
        return false;
    // Written only after a hit, and counted in UTF-16 units.
    position = static_cast<int>(it - s.begin());
    return true;
}

bool startsWithNumber(const Vrk_String& text) { return isDigit(text.at(0)); }

Vrk_String stripNumbersAtEnd(const Vrk_String& text) {
    int end = text.length();
    // Testing `end` first keeps the index from going below 0 when the text is all digits.
    while (end > 0 && isDigit(text.at(end - 1)))
        --end;
    return text.left(end);
}

bool endsWith(const Vrk_String& text, const Vrk_String& symbols, bool last) {
    if (symbols.isEmpty() || text.isEmpty())
        return false;
    // Here `symbols` is a set of characters, and its order does not matter.
    if (last)
        return symbols.find(text.last()) >= 0;
    return text.endsWith(symbols, true);
}
