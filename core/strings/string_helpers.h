#pragma once
// Helpers on strings and string arrays that the dialogs share.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

// Splits at every `separator`: "a,,b" gives "a", "", "b" and "a," gives "a", "". The empty text
// gives no parts. arrToStr joins them again, so a split and a join give the text back.
Vrk_StringArray strToArr(const Vrk_String& text, char16_t separator);
Vrk_String arrToStr(const Vrk_StringArray& parts, char16_t separator);
// Splits at every occurrence of `symbol` (exact case); an empty symbol leaves the text whole.
Vrk_StringArray splitStringAtSymbol(const Vrk_String& text, const Vrk_String& symbol);

// Tables as lines: each row's cells joined with `separator`, and back. Every line is one row,
// so an empty line is a row without cells.
Vrk_StringArray arrArrToArr(const Vrk_Array<Vrk_StringArray>& rows, char16_t separator);
Vrk_Array<Vrk_StringArray> arrToArrArr(const Vrk_StringArray& lines, char16_t separator);

// An array of the given strings, in order: stringArr(u"a", u"b").
template <typename... Items>
Vrk_StringArray stringArr(const Items&... items) {
    Vrk_StringArray out;
    (out.append(Vrk_String(items)), ...);
    return out;
}

// Sorts ascending by code point; ignoring case, entries that differ only in case keep a fixed
// order among themselves (upper case first). Stable.
void sortArray(Vrk_StringArray& values, bool caseSensitive = false);
// True when two entries are equal (ignoring case when `caseSensitive` is false).
bool hasDuplicates(const Vrk_StringArray& values, bool caseSensitive = true);

// A name equal to none of `existing` (compared ignoring case, so that it also names a new file
// on any file system): `base` itself when it is free; otherwise, when `base` ends in digits,
// that number counted up ("7" -> "8", "Plate09" -> "Plate10"); else `base` with 1, 2, ...
// appended ("New table" -> "New table1").
Vrk_String findNonExistingString(const Vrk_StringArray& existing, const Vrk_String& base);

// True when the whole text, apart from white space at either end, is a decimal number: an
// optional sign, digits with at most one decimal point (at least one digit), and an optional
// exponent. "5", "-2.5", ".5", "5.", "1e3" are numbers; "", ".", "0x10", "1,5", "inf" are not.
bool isNumber(const Vrk_String& text);
// The number at the start of the text by the C library's rule (0 when there is none); the
// decimal point is always '.'.
double atof(const Vrk_String& text);

// The part before the first `symbol`; the whole text when there is none ("ABC-7" -> "ABC").
Vrk_String getSubstrBefore(const Vrk_String& text, const Vrk_String& symbol);
// Finds the first digit 0-9; true with its index in `position`, false (position untouched)
// when the text holds none.
bool findFirstNumbers(const Vrk_String& text, int& position);
// True when the first character is a digit 0-9.
bool startsWithNumber(const Vrk_String& text);
// The text without the digits 0-9 at its end ("Plate12" -> "Plate", "12" -> "").
Vrk_String stripNumbersAtEnd(const Vrk_String& text);
// With `last` true: true when the last character of `text` is one of the characters of
// `symbols` (endsWith(name, u"+-*/", true) asks whether a name ends in an operator). With
// `last` false: true when `text` ends with the whole of `symbols`. Exact case either way; an
// empty `symbols` never matches.
bool endsWith(const Vrk_String& text, const Vrk_String& symbols, bool last);
