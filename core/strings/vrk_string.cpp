/*
 * Keeps text as UTF-16 and converts other encodings on the way in and out. Operations that ignore
 * case decode surrogate pairs and fold each code point; substring searches run on folded copies
 * and apply the positions to the original, which holds only while folding keeps the number of code
 * units. Doubles are written from their shortest decimal digits and rounded on those digits, not
 * on the binary value. Parsing first reduces the text to its leading ASCII part.
 */
#include "core/strings/vrk_string.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdarg>
#include <cstring>
#include <ostream>

#include "platform/cad/printf_format.h"
#include "platform/os/utf.h"

namespace {

// The ranges of the two halves do not overlap, so a single unit tells which half of a pair it is.
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Decodes the code point at text[i] and advances i. A lone surrogate stands for itself, so
// comparisons never merge distinct strings.
char32_t nextCodePoint(std::u16string_view text, std::size_t& i) {
    char16_t c = text[i++];
    if (isHighSurrogate(c) && i < text.size() && isLowSurrogate(text[i]))
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i++] - 0xDC00);
    return c;
}

// Code point order (so surrogates sort above the rest of the BMP), of folded code points when
// `fold` is set.
int compareText(std::u16string_view a, std::u16string_view b, bool fold) {
    std::size_t i = 0, j = 0;
    // The two positions advance separately, because a code point may take one unit in one text and
    // two in the other.
    while (i < a.size() && j < b.size()) {
        char32_t ca = nextCodePoint(a, i);
        char32_t cb = nextCodePoint(b, j);
        if (fold) {
            ca = vrk::text::foldCase(ca);
            cb = vrk::text::foldCase(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // All compared code points were equal, so the shorter text sorts first: "ab" comes before
    // "abc".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

// Folding keeps the length in code units (no mapping crosses the BMP boundary), so positions
// found in folded copies are positions in the original.
std::u16string folded(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        vrk::os::appendUtf16(out, vrk::text::foldCase(nextCodePoint(text, i)));
    return out;
}

// `map` takes and returns one code point, so it can neither expand a character into several nor
// look at its neighbours.
template <typename Map>
std::u16string mapped(std::u16string_view text, Map map) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        vrk::os::appendUtf16(out, map(nextCodePoint(text, i)));
    return out;
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. A
// no-break space does not count.
bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The text as ASCII for the C library's number parsers; anything else ends the number there.
std::string asciiPrefix(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // A zero unit must stop the copy too, since strtol reads a zero-terminated string and
        // would end there anyway.
        if (c >= 0x80 || c == 0)
            break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// Rounds the shortest decimal form of `value` (finite, not negative) to `decimals` digits after
// the point, half away from zero, and writes it in plain positional form.
std::string formatFixed(double value, int decimals) {
    // Shortest round-trip digits and exponent: value = 0.d1d2d3... x 10^exp10.
    char buf[64];
    // Without a precision argument to_chars writes the fewest digits that read back as the same
    // double: 2.675 gives "2.675e+00", hence digits "2675" and exp10 1.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::size_t e = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (sci[i] != '.')
            digits.push_back(sci[i]);
    int exp10 = std::atoi(sci.c_str() + e + 1) + 1;  // position of the point after digit exp10

    // Digits kept: those before the point plus `decimals` after it.
    int keep = exp10 + decimals;
    // The first significant digit lies beyond the first dropped place, so the value is under half
    // a unit and rounds to zero. 1e-7 with 3 decimals has exp10 -6 and keep -3.
    if (keep < 0) {
        digits = "0";
        exp10 = 1;
    } else {
        // This must be read before the resize discards the digit. The first dropped digit alone
        // decides, which is what rounds halves away from zero.
        bool roundUp = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
        if (keep < static_cast<int>(digits.size()))
            digits.resize(keep);
        if (roundUp) {
            int i = keep - 1;
            // Carries through trailing nines. 9.9999 with 2 decimals keeps "999", which turns into
            // "000"; the carry then leaves the front, giving "1000" with exp10 2, that is 10.00.
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++exp10;
            }
        }
        // Happens when keep is 0 and nothing was rounded up, as for 0.0004 with 3 decimals.
        if (digits.empty()) {
            digits = "0";
            exp10 = 1;
        }
    }
    // Place the point: pad with zeros on the left when exp10 <= 0, on the right as needed.
    if (exp10 <= 0) {
        // 0.05 has digits "5" and exp10 -1; two zeros make "005" with the point after the first
        // digit, so 2 decimals give "0.05".
        digits.insert(0, static_cast<std::size_t>(1 - exp10), '0');
        exp10 = 1;
    }
    // Shortest digits may end before the point: 1e20 is the single digit "1" with exp10 21, so 2
    // decimals need 23 digits.
    int wanted = exp10 + decimals;
    if (static_cast<int>(digits.size()) < wanted)
        digits.append(wanted - digits.size(), '0');
    std::string out = digits.substr(0, exp10);
    // Leading zeros beyond one come from the padding of small values only.
    std::size_t nz = out.find_first_not_of('0');
    out = nz == std::string::npos ? "0" : out.substr(nz);
    if (decimals > 0)
        out += "." + digits.substr(exp10, decimals);
    return out;
}

}  // namespace

Vrk_String::Vrk_String(const char16_t* text) {
    if (text)
        text_ = text;
}

Vrk_String::Vrk_String(const char16_t* text, int count) {
    // `count` is not checked against a terminator: the caller must provide that many readable
    // units, and zero units among them are kept.
    if (text && count > 0)
        text_.assign(text, static_cast<std::size_t>(count));
}

Vrk_String::Vrk_String(const wchar_t* text) {
    if (text)
        text_ = vrk::os::wideToUtf16(text);
}

Vrk_String::Vrk_String(const std::wstring& text) : text_(vrk::os::wideToUtf16(text)) {}

Vrk_String::Vrk_String(const char* text) {
    if (text)
        text_ = vrk::os::utf8ToUtf16(text);
}

Vrk_String::Vrk_String(const std::string& text) : text_(vrk::os::utf8ToUtf16(text)) {}

Vrk_String::Vrk_String(const char8_t* text) {
    // The cast is allowed because char may alias any type, and both types hold the same UTF-8
    // bytes.
    if (text)
        text_ = vrk::os::utf8ToUtf16(reinterpret_cast<const char*>(text));
}

// Narrower integers widen without loss to one of the two long long forms, which do the formatting.
Vrk_String::Vrk_String(int value) : Vrk_String(static_cast<long long>(value)) {}
Vrk_String::Vrk_String(long value) : Vrk_String(static_cast<long long>(value)) {}
Vrk_String::Vrk_String(unsigned value) : Vrk_String(static_cast<unsigned long long>(value)) {}
Vrk_String::Vrk_String(unsigned long value) : Vrk_String(static_cast<unsigned long long>(value)) {}

Vrk_String::Vrk_String(long long value) {
    // The longest result, that of LLONG_MIN, has 20 characters. to_chars writes no terminator, so
    // res.ptr marks the end.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    text_.assign(buf, res.ptr);
}

Vrk_String::Vrk_String(unsigned long long value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    text_.assign(buf, res.ptr);
}

Vrk_String::Vrk_String(double value, int decimals, bool trimZeros) {
    if (std::isnan(value)) {
        text_ = u"nan";
        return;
    }
    if (std::isinf(value)) {
        text_ = value < 0 ? u"-inf" : u"inf";
        return;
    }
    decimals = std::clamp(decimals, 0, 20);
    // formatFixed takes no negative values, so the sign is put back at the end.
    std::string out = formatFixed(std::fabs(value), decimals);
    // Without a point the zeros belong to the integer, and trimming would turn "100" into "1".
    // With one, "100.00" shrinks to "100." and then loses the point.
    if (trimZeros && out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.')
            out.pop_back();
    }
    // The sign depends on the rounded digits, not on the value: -0.001 with 2 decimals is "0.00"
    // and stays unsigned.
    if (value < 0 && out.find_first_not_of("0.") != std::string::npos)
        out.insert(out.begin(), '-');
    text_.assign(out.begin(), out.end());
}

Vrk_String Vrk_String::fromUtf8(std::string_view text) { return Vrk_String(vrk::os::utf8ToUtf16(text)); }

Vrk_String Vrk_String::fromWide(std::wstring_view text) { return Vrk_String(vrk::os::wideToUtf16(text)); }

Vrk_String Vrk_String::fromCp1252(std::string_view bytes) { return Vrk_String(vrk::os::cp1252ToUtf16(bytes)); }

Vrk_String Vrk_String::format(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The arguments are consumed here, so the text has to be built before va_end.
    Vrk_String out(vrk::cad::formatV(format, args));
    va_end(args);
    return out;
}

Vrk_String Vrk_String::format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Vrk_String out(vrk::cad::formatV(format, args));
    va_end(args);
    return out;
}

std::ostream& operator<<(std::ostream& out, const Vrk_String& text) { return out << text.toUtf8(); }

std::string Vrk_String::toUtf8() const { return vrk::os::utf16ToUtf8(text_); }

std::wstring Vrk_String::toWide() const { return vrk::os::utf16ToWide(text_); }

std::string Vrk_String::toCp1252() const {
    std::string out;
    out.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // A negative result means that the unit has no Windows-1252 byte.
        int b = vrk::os::cp1252Byte(text_[i]);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
        // A surrogate pair is one character and so one '?'.
        if (isHighSurrogate(text_[i]) && i + 1 < text_.size() && isLowSurrogate(text_[i + 1]))
            ++i;
    }
    return out;
}

bool Vrk_String::isCp1252() const {
    return std::all_of(text_.begin(), text_.end(), [](char16_t c) { return vrk::os::cp1252Byte(c) >= 0; });
}

char16_t Vrk_String::at(int index) const {
    // A zero unit stored in the text gives the same result as an index outside it; only length()
    // tells them apart.
    return index >= 0 && index < length() ? text_[static_cast<std::size_t>(index)] : char16_t(0);
}

Vrk_String& Vrk_String::append(const Vrk_String& text) {
    text_ += text.text_;
    return *this;
}

Vrk_String& Vrk_String::append(char16_t c) {
    text_ += c;
    return *this;
}

bool Vrk_String::insertAt(int index, const Vrk_String& text) {
    if (index < 0 || index > length())
        return false;
    text_.insert(static_cast<std::size_t>(index), text.text_);
    return true;
}

bool Vrk_String::removeAt(int index, int count) {
    if (index < 0 || index >= length() || count <= 0)
        return false;
    // erase stops at the end of the text, so a large count needs no clipping here.
    text_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return true;
}

Vrk_String Vrk_String::getSubStringAt(int start, int count) const {
    // Computed in long long because start + count can overflow int, for example 1 + INT_MAX. Both
    // ends are clipped separately: start -2 with count 3 covers -2..1 and yields only the first
    // unit.
    const long long len = length();
    long long from = std::clamp<long long>(start, 0, len);
    long long to = count < 0 ? len : std::clamp<long long>(static_cast<long long>(start) + count, 0, len);
    if (to <= from)
        return {};
    return Vrk_String(text_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

Vrk_String Vrk_String::right(int count) const {
    // A negative count gives nothing here, whereas in getSubStringAt and left it means the rest of
    // the text.
    if (count <= 0)
        return {};
    return count >= length() ? *this : getSubStringAt(length() - count);
}

int Vrk_String::compare(const Vrk_String& other, bool caseSensitive) const {
    // The flag is inverted: compareText is told whether to fold, not whether case matters.
    return compareText(text_, other.text_, !caseSensitive);
}

bool Vrk_String::equal(const Vrk_String& other, bool caseSensitive) const {
    // Exact equality needs no decoding, since equal texts have equal code units.
    if (caseSensitive)
        return text_ == other.text_;
    return compareText(text_, other.text_, true) == 0;
}

bool Vrk_String::startsWith(const Vrk_String& prefix, bool caseSensitive) const {
    // Folding keeps the length in code units, so the prefix is as long as its folded form.
    if (prefix.text_.size() > text_.size())
        return false;
    // The cut may split a surrogate pair. The half left in `head` then stands for itself and does
    // not match a whole character.
    std::u16string_view head = std::u16string_view(text_).substr(0, prefix.text_.size());
    return caseSensitive ? head == prefix.text_ : folded(head) == folded(prefix.text_);
}

bool Vrk_String::endsWith(const Vrk_String& suffix, bool caseSensitive) const {
    if (caseSensitive)
        return std::u16string_view(text_).ends_with(suffix.text_);
    std::u16string hay = folded(text_), needle = folded(suffix.text_);
    return std::u16string_view(hay).ends_with(needle);
}

int Vrk_String::find(const Vrk_String& sub, int start, bool caseSensitive) const {
    // A start equal to the length is allowed, so that an empty `sub` can be found at the end.
    if (start < 0 || start > length())
        return -1;
    // Ignoring case folds both texts into new strings on every call, which adds up when a long
    // text is searched repeatedly.
    std::size_t pos = caseSensitive ? text_.find(sub.text_, static_cast<std::size_t>(start))
                                    : folded(text_).find(folded(sub.text_), static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int Vrk_String::find(char16_t c, int start) const {
    if (start < 0 || start > length())
        return -1;
    std::size_t pos = text_.find(c, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int Vrk_String::findLast(char16_t c) const {
    std::size_t pos = text_.rfind(c);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

bool Vrk_String::hasSubString(const Vrk_String& sub, bool caseSensitive) const {
    // An empty `sub` is found at 0, so the answer is true even for an empty text.
    return find(sub, 0, caseSensitive) >= 0;
}

int Vrk_String::replaceSubString(const Vrk_String& what, const Vrk_String& with, bool caseSensitive) {
    // An empty needle would match without moving `from` forward, and the loop would never end.
    if (what.isEmpty())
        return 0;
    // Matches are located in `hay`, but the kept parts are copied from text_, so text outside the
    // matches retains its case.
    const std::u16string hay = caseSensitive ? text_ : folded(text_);
    const std::u16string needle = caseSensitive ? what.text_ : folded(what.text_);
    std::u16string out;
    int count = 0;
    std::size_t from = 0;
    // The search resumes behind the match in the original, so inserted text is not searched again.
    // The result grows in `out`, which lets `what` or `with` be this very string.
    for (std::size_t pos; (pos = hay.find(needle, from)) != std::u16string::npos; from = pos + needle.size()) {
        out.append(text_, from, pos - from);
        out += with.text_;
        ++count;
    }
    if (count > 0) {
        // Adds the tail after the last match; with no match at all text_ is left as it was.
        out.append(text_, from, std::u16string::npos);
        text_ = std::move(out);
    }
    return count;
}

Vrk_String& Vrk_String::makeUpper() {
    text_ = mapped(text_, vrk::text::toUpper);
    return *this;
}

Vrk_String& Vrk_String::makeLower() {
    text_ = mapped(text_, vrk::text::toLower);
    return *this;
}

Vrk_String Vrk_String::toUpper() const { return Vrk_String(*this).makeUpper(); }

Vrk_String Vrk_String::toLower() const { return Vrk_String(*this).makeLower(); }

Vrk_String& Vrk_String::trim() {
    std::size_t b = 0, e = text_.size();
    while (b < e && isSpace(text_[b]))
        ++b;
    // The `e > b` test stops at the first loop's position, so a text of nothing but white space
    // ends up empty.
    while (e > b && isSpace(text_[e - 1]))
        --e;
    text_ = text_.substr(b, e - b);
    return *this;
}

int Vrk_String::toInt() const {
    std::string ascii = asciiPrefix(text_);
    // strtol saturates at the limits of long, and the clamp then does the same for int:
    // "99999999999" gives INT_MAX instead of a wrapped number.
    long v = std::strtol(ascii.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

// from_chars rather than strtod: the decimal point must not depend on the process locale.
double Vrk_String::toDouble() const {
    std::string ascii = asciiPrefix(text_);
    const char* p = ascii.c_str();
    const char* end = p + ascii.size();
    while (p < end && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    // from_chars accepts no leading plus and skips no white space, so both are handled here before
    // it is called.
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // A second sign ("+-1", "--1") is no number, as for strtod.
    if (p < end && (*p == '+' || *p == '-'))
        return 0.0;
    double v = 0.0;
    // from_chars stops at the first character that cannot continue the number, so " 1.5abc" gives
    // 1.5. Text with no number reports an error and yields 0.
    if (std::from_chars(p, end, v, std::chars_format::general).ec != std::errc())
        return 0.0;
    return negative ? -v : v;
}
