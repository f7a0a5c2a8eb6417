/*
 * Converts cell values to text and numeric text back to numbers, and builds the shared text boxes
 * that values carry. valueText picks a form by kind: numbers go through displayNumber to
 * displayNumberTo, errors to the text table. formatNumber writes the exact form and also serves
 * the other formatters for values that are not finite, and displayNumberTo for zero. parseNumber
 * goes the other way and reads back what formatNumber writes for any finite number. The functions
 * share no changing state, so they can be called in any order.
 */
#include "platform/spread/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>


namespace vrk::spread {
namespace {

// Indexed by the value of ErrorCode, so the order must match the enum; the first entry belongs to
// None.
constexpr std::u16string_view kErrorTexts[] = {
    u"", u"#DIV/0!", u"#REF!", u"#NAME?", u"#VALUE!", u"#N/A", u"#NUM!", u"#CIRC!",
};

std::u16string ascii(const char* s) {
    std::u16string out;
    for (; *s; ++s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
    return out;
}

}  // namespace

const std::u16string SharedText::empty_;

SharedText::SharedText(std::u16string_view text) {
    // An empty text must leave box_ null, because empty() tests only the pointer.
    if (!text.empty()) box_ = new Box{std::u16string(text)};
}

SharedText::SharedText(std::u16string&& text) {
    if (!text.empty()) box_ = new Box{std::move(text)};
}

std::u16string_view errorText(ErrorCode code) {
    auto i = static_cast<std::size_t>(code);
    // A code beyond the table gives the empty text of None instead of reading past the end.
    return i < std::size(kErrorTexts) ? kErrorTexts[i] : kErrorTexts[0];
}

ErrorCode errorFromText(std::u16string_view text) {
    for (std::size_t i = 1; i < std::size(kErrorTexts); ++i)
        if (text == kErrorTexts[i]) return static_cast<ErrorCode>(i);
    return ErrorCode::None;
}

// The shortest digits that read back as `n`, laid out as printf's %g would: plain below 1e15
// and from 1e-5 on, with an exponent otherwise ("1e+20", "1.5e-07").
std::u16string formatNumber(double n) {
    if (n == 0) return u"0";  // also folds -0
    if (!std::isfinite(n)) return n != n ? u"nan" : n > 0 ? u"inf" : u"-inf";
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string_view sci(buf, std::size_t(r.ptr - buf));  // "-1.2345e+02"
    std::size_t e = sci.find('e');
    // The copy gives atoi the terminating zero that a string_view lacks; "+02" reads as 2.
    int exp = std::atoi(std::string(sci.substr(e + 1)).c_str());
    bool negative = sci[0] == '-';
    std::string digits;
    // The bool serves as an offset of 0 or 1 that skips the minus sign, so "-1.2345e+02" leaves
    // "12345".
    for (char c : sci.substr(negative, e - negative))
        if (c != '.') digits.push_back(c);
    std::string out = negative ? "-" : "";
    if (exp < -5 || exp >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        int mag = exp < 0 ? -exp : exp;  // at most 324
        out += exp < 0 ? "e-" : "e+";
        if (mag < 10) out += '0';
        out += std::to_string(mag);
    } else if (exp < 0) {
        out += "0.";
        // 0.0015 has digits "15" and exponent -3, so two zeros follow the point.
        out.append(std::size_t(-exp - 1), '0');
        out += digits;
    } else if (std::size_t(exp) + 1 >= digits.size()) {
        // 1200 has digits "12" and exponent 3: four places are needed, so two zeros are added.
        out += digits;
        out.append(std::size_t(exp) + 1 - digits.size(), '0');
    } else {
        // 123.45 has digits "12345" and exponent 2, so the point goes after the third digit.
        out.append(digits, 0, std::size_t(exp) + 1);
        out += '.';
        out.append(digits, std::size_t(exp) + 1);
    }
    return ascii(out.c_str());
}

char* displayNumberTo(char* out, double n) {
    if (n == 0 || !std::isfinite(n)) {
        for (char16_t c : formatNumber(n)) *out++ = char(c);
        return out;
    }
    // Whole numbers of up to 15 digits read the same at 15 significant digits; they are most.
    if (std::fabs(n) < 1e15 && n == std::trunc(n)) return std::to_chars(out, out + kNumberChars, static_cast<long long>(n)).ptr;
    // Limiting the digits hides binary rounding noise: 0.1 + 0.2 shows as "0.3".
    return std::to_chars(out, out + kNumberChars, n, std::chars_format::general, 15).ptr;
}

std::u16string displayNumber(double n) {
    char buf[kNumberChars];
    const char* end = displayNumberTo(buf, n);
    return std::u16string(static_cast<const char*>(buf), end);
}

std::u16string formatFixed(double n, int decimals, bool separator) {
    if (!std::isfinite(n)) return formatNumber(n);
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    // Room for the largest double: 309 digits, a sign, a point, 15 decimals and the terminator.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, n);
    std::u16string digits = ascii(buf);
    // Rounding can leave a sign on nothing: -0.004 with two decimals prints as "-0.00" and becomes
    // "0.00", while "-0.01" keeps its sign.
    if (digits == u"-0" || (digits.size() > 2 && digits.starts_with(u"-0.") &&
                            digits.find_first_not_of(u"0.", 1) == std::u16string::npos))
        digits.erase(0, 1);  // no negative zero on screen
    if (!separator) return digits;
    std::size_t start = digits[0] == u'-' ? 1 : 0;
    std::size_t point = digits.find(u'.');
    std::size_t end = point == std::u16string::npos ? digits.size() : point;
    std::u16string out = digits.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        // A comma goes in where a multiple of three digits remains before the point: in "1234.50"
        // that is ahead of the 2. The first test keeps "123" from becoming ",123".
        if (i > start && (end - i) % 3 == 0) out.push_back(u',');
        out.push_back(digits[i]);
    }
    out.append(digits, end);
    return out;
}

bool parseNumber(std::u16string_view text, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
    while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
    // Each character read adds at most one to the buffer, so this limit also keeps s from
    // overflowing.
    if (b == e || e - b > 350) return false;
    char s[360];
    std::size_t len = 0;
    bool digit = false;
    std::size_t i = b;
    auto take = [&](auto pred) {
        while (i < e && pred(text[i])) s[len++] = static_cast<char>(text[i++]);
    };
    auto isDigit = [&](char16_t c) {
        bool d = c >= u'0' && c <= u'9';
        digit = digit || d;
        return d;
    };
    if (text[i] == u'+' || text[i] == u'-') s[len++] = static_cast<char>(text[i++]);
    take(isDigit);
    if (i < e && text[i] == u'.') {
        s[len++] = '.';
        ++i;
        take(isDigit);
    }
    // ".5" gets past here, but "." and "e5" do not.
    if (!digit) return false;
    if (i < e && (text[i] == u'e' || text[i] == u'E')) {
        s[len++] = 'e';
        ++i;
        if (i < e && (text[i] == u'+' || text[i] == u'-')) s[len++] = static_cast<char>(text[i++]);
        // Needs its own flag, since digit is already true here; "1e" and "1e+" are refused.
        bool expDigit = false;
        while (i < e && text[i] >= u'0' && text[i] <= u'9') {
            s[len++] = static_cast<char>(text[i++]);
            expDigit = true;
        }
        if (!expDigit) return false;
    }
    // Leftovers such as the comma in "1,234" make the whole text no number.
    if (i != e) return false;
    const char* first = s[0] == '+' ? s + 1 : s;  // from_chars takes no plus sign
    double v = 0;
    auto r = std::from_chars(first, s + len, v);
    // A number too large for a double, such as "1e999", fails here, and out keeps its old value as
    // on every failure.
    if (r.ec != std::errc() || r.ptr != s + len || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::u16string valueText(const Value& v) {
    switch (v.kind) {
    case ValueKind::Empty: return {};
    case ValueKind::Number: return displayNumber(v.number);
    case ValueKind::Text: return v.text;
    case ValueKind::Bool: return v.number != 0 ? u"TRUE" : u"FALSE";
    case ValueKind::Error: return std::u16string(errorText(v.error));
    }
    return {};
}

}  // namespace vrk::spread
