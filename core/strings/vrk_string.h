#pragma once
// The core's string: UTF-16 text with value semantics.
//
// Indices and lengths are counts of UTF-16 code units, as everywhere in the module. Comparisons
// take a case flag: true compares exactly, false ignores case by Unicode simple case mapping
// (code point by code point, so surrogate pairs compare as the characters they encode).
#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

class Vrk_String {
public:
    Vrk_String() = default;

    // Text. A null pointer gives the empty string.
    Vrk_String(const char16_t* text);
    Vrk_String(const char16_t* text, int count);
    Vrk_String(std::u16string text) : text_(std::move(text)) {}
    Vrk_String(std::u16string_view text) : text_(text) {}
    // Wide text is UTF-32 on this platform.
    Vrk_String(const wchar_t* text);
    Vrk_String(const std::wstring& text);
    // Narrow text is UTF-8.
    Vrk_String(const char* text);
    Vrk_String(const std::string& text);
    Vrk_String(const char8_t* text);

    // Numbers. An integer as decimal digits.
    explicit Vrk_String(int value);
    explicit Vrk_String(long value);
    explicit Vrk_String(long long value);
    explicit Vrk_String(unsigned value);
    explicit Vrk_String(unsigned long value);
    explicit Vrk_String(unsigned long long value);
    // A double with `decimals` digits after the point (no point when 0), rounded half away from
    // zero on the value's shortest decimal form, so 2.675 gives "2.68" as a person expects. A
    // result that rounds to zero never shows a minus sign. With `trimZeros` true, zeros at the
    // end of the decimals and then a bare point are dropped ("1.50" becomes "1.5", "2.00"
    // becomes "2"); false keeps exactly `decimals` digits. Not-a-number and infinities give
    // "nan", "inf" and "-inf". Decimals below 0 count as 0, above 20 as 20.
    Vrk_String(double value, int decimals, bool trimZeros = false);
    // Without these a double would silently become an integer and a character its number;
    // use Vrk_String(value, decimals) and fromChar.
    Vrk_String(double) = delete;
    Vrk_String(bool) = delete;
    Vrk_String(char) = delete;
    Vrk_String(wchar_t) = delete;
    Vrk_String(char16_t) = delete;
    Vrk_String(char32_t) = delete;

    static Vrk_String fromUtf8(std::string_view text);
    static Vrk_String fromWide(std::wstring_view text);
    // Windows-1252: every byte maps to one character; see toCp1252 for the way back.
    static Vrk_String fromCp1252(std::string_view bytes);
    static Vrk_String fromChar(char16_t c) { return Vrk_String(std::u16string(1, c)); }
    // printf forms, as acutPrintf takes them (platform/cad/command_line.h): in the UTF-16 form
    // %s takes const char16_t*, in the UTF-8 form const char*.
    static Vrk_String format(const char16_t* format, ...);
    static Vrk_String format(const char* format, ...);

    std::string toUtf8() const;
    std::wstring toWide() const;
    // Characters that Windows-1252 cannot represent become '?'. The five bytes that 1252 leaves
    // undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same
    // number and are written back as those bytes, so every byte string survives a round trip.
    std::string toCp1252() const;
    // True when toCp1252 loses nothing.
    bool isCp1252() const;

    const char16_t* c_str() const { return text_.c_str(); }
    const std::u16string& str() const { return text_; }
    std::u16string_view view() const { return text_; }
    operator std::u16string_view() const { return text_; }

    int length() const { return static_cast<int>(text_.size()); }
    bool isEmpty() const { return text_.empty(); }
    void setEmpty() { text_.clear(); }
    // The code unit at `index`, 0 outside the string.
    char16_t at(int index) const;
    char16_t operator[](int index) const { return at(index); }
    // The last code unit, 0 for the empty string.
    char16_t last() const { return text_.empty() ? 0 : text_.back(); }

    Vrk_String& append(const Vrk_String& text);
    Vrk_String& append(char16_t c);
    Vrk_String& operator+=(const Vrk_String& text) { return append(text); }
    Vrk_String& operator+=(char16_t c) { return append(c); }

    // Inserts before `index` (0..length). False, and nothing changes, outside that range.
    bool insertAt(int index, const Vrk_String& text);
    // Removes `count` code units from `index` (fewer when the string ends first). False, and
    // nothing changes, when `index` is outside 0..length-1 or `count` is not positive.
    bool removeAt(int index, int count = 1);
    // `count` code units from `start`; count < 0 takes the rest. Out-of-range parts are cut off,
    // so the result may be shorter or empty.
    Vrk_String getSubStringAt(int start, int count = -1) const;
    Vrk_String left(int count) const { return getSubStringAt(0, count); }
    Vrk_String right(int count) const;

    // -1, 0 or 1, ordering by code point (ignoring case when `caseSensitive` is false).
    int compare(const Vrk_String& other, bool caseSensitive = true) const;
    bool equal(const Vrk_String& other, bool caseSensitive = true) const;
    bool startsWith(const Vrk_String& prefix, bool caseSensitive = true) const;
    bool endsWith(const Vrk_String& suffix, bool caseSensitive = true) const;
    // Index of the first occurrence of `sub` at or after `start`, -1 when there is none. The
    // empty `sub` is found at `start` (when start lies within 0..length).
    int find(const Vrk_String& sub, int start = 0, bool caseSensitive = true) const;
    int find(char16_t c, int start = 0) const;
    int findLast(char16_t c) const;
    bool hasSubString(const Vrk_String& sub, bool caseSensitive = true) const;
    // Replaces every occurrence, left to right and not overlapping; returns how many. An empty
    // `what` replaces nothing.
    int replaceSubString(const Vrk_String& what, const Vrk_String& with, bool caseSensitive = true);

    // Simple case mapping, character by character.
    Vrk_String& makeUpper();
    Vrk_String& makeLower();
    Vrk_String toUpper() const;
    Vrk_String toLower() const;
    // Removes spaces, tabs and line breaks at both ends.
    Vrk_String& trim();

    // Number at the start of the text by the C library's rules: leading white space skipped,
    // then as many characters as form a number; 0 when there is none.
    int toInt() const;
    double toDouble() const;

    friend bool operator==(const Vrk_String& a, const Vrk_String& b) { return a.text_ == b.text_; }
    friend bool operator==(const Vrk_String& a, const char16_t* b) {
        return b ? a.text_ == b : a.text_.empty();
    }
    friend std::strong_ordering operator<=>(const Vrk_String& a, const Vrk_String& b) {
        return a.text_ <=> b.text_;
    }
    friend Vrk_String operator+(Vrk_String a, const Vrk_String& b) { return a.append(b); }

private:
    std::u16string text_;
};

// Writes the text as UTF-8 (for logs and test messages).
std::ostream& operator<<(std::ostream& out, const Vrk_String& text);

// Case mapping of one code point (Unicode simple mappings); other code points map to themselves.
namespace vrk::text {
char32_t toUpper(char32_t c);
char32_t toLower(char32_t c);
// The code point that stands for c's case class in comparisons ignoring case.
char32_t foldCase(char32_t c);
}  // namespace vrk::text

template <>
struct std::hash<Vrk_String> {
    std::size_t operator()(const Vrk_String& s) const noexcept {
        return std::hash<std::u16string>{}(s.str());
    }
};
