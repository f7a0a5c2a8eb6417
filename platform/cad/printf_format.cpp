/*
 * Formats printf-style text into UTF-16 without the C library's printf. A Formatter walks the
 * format string, copies literal stretches, and parses each conversion into a Spec while taking its
 * arguments in order. The emit functions turn a value into a prefix and a body, and emitPadded
 * brings both to the requested width. One template serves both the UTF-16 and the UTF-8 format
 * string; they differ in how literals, %c and %s are read.
 */
#include "platform/cad/printf_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/os/utf.h"

namespace vrk::cad {
namespace {

// Holds a conversion as it was written. Which flag overrides which is settled in the emit
// functions, not during parsing.
struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    enum Length { kNone, kHH, kH, kL, kLL, kZ, kJ, kT, kLongDouble } length = kNone;
};

// Pads `body` (which follows `prefix`: sign and 0x) to the width. Zero padding goes between
// prefix and body, space padding outside both.
void emitPadded(std::u16string& out, const Spec& spec, std::u16string_view prefix, std::u16string_view body,
                bool zeroPad) {
    std::size_t len = prefix.size() + body.size();
    // For %08.2f and -3.14159 the prefix is "-" and the body "3.14", 5 units together, so 3 zeros
    // go between them: -0003.14. A text already as long as the width gets no padding and is never
    // cut.
    std::size_t pad = spec.width > 0 && static_cast<std::size_t>(spec.width) > len ? spec.width - len : 0;
    if (!spec.left && !zeroPad)
        out.append(pad, u' ');
    out += prefix;
    if (!spec.left && zeroPad)
        out.append(pad, u'0');
    out += body;
    if (spec.left)
        out.append(pad, u' ');
}

// Widens char by char, so it is right for ASCII only; the callers pass just digits, signs and the
// like.
std::u16string ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// The sign comes separately from the magnitude, so the most negative value needs no special case.
void emitInteger(std::u16string& out, const Spec& spec, char conv, bool negative, std::uintmax_t magnitude) {
    int base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X') ? 16 : 10;
    char buf[80];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, base);
    std::string digits(buf, res.ptr);
    if (conv == 'X')
        std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) { return c >= 'a' ? c - 32 : c; });
    // Precision is the least number of digits; precision 0 prints nothing for the value 0.
    if (spec.precision == 0 && magnitude == 0)
        digits.clear();
    if (spec.precision > 0 && digits.size() < static_cast<std::size_t>(spec.precision))
        digits.insert(0, spec.precision - digits.size(), '0');
    // The alternate octal form needs a leading zero but not a second one: 8 gives 010, while 0
    // stays 0. With precision 0 the value 0 has lost its digits above and gets its single 0 back
    // here.
    if (spec.alt && conv == 'o' && (digits.empty() || digits[0] != '0'))
        digits.insert(0, 1, '0');

    std::string prefix;
    // Only signed conversions carry a sign, and + wins over the space flag.
    if (conv == 'd' || conv == 'i')
        prefix = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
    // Zero gets no 0x, so %#x of 0 prints just 0.
    if (spec.alt && magnitude != 0 && (conv == 'x' || conv == 'X'))
        prefix += conv == 'x' ? "0x" : "0X";
    // A given precision switches the 0 flag off: %08.3d of 7 is padded with spaces in front of
    // 007.
    emitPadded(out, spec, ascii(prefix), ascii(digits), spec.zero && !spec.left && spec.precision < 0);
}

void emitFloat(std::u16string& out, const Spec& spec, char conv, double value) {
    // signbit also sees the sign of negative zero, which a comparison with 0 would miss: %.2f of
    // -0.0 prints -0.00.
    bool negative = std::signbit(value);
    double magnitude = std::fabs(value);
    bool upper = conv == 'F' || conv == 'E' || conv == 'G' || conv == 'A';
    char lower = static_cast<char>(upper ? conv + 32 : conv);
    std::string body;
    bool finite = std::isfinite(magnitude);
    if (!finite) {
        body = std::isnan(magnitude) ? "nan" : "inf";
    } else {
        // Without a precision 6 digits are used; larger requests are held at 100.
        int precision = std::min(spec.precision < 0 ? 6 : spec.precision, 100);
        std::chars_format fmt = lower == 'f' ? std::chars_format::fixed
                              : lower == 'e' ? std::chars_format::scientific
                              : lower == 'a' ? std::chars_format::hex
                                             : std::chars_format::general;
        // For %g the precision counts significant digits, and 0 is taken as 1.
        if (lower == 'g' && precision == 0)
            precision = 1;
        std::string buf(400, '\0');
        std::to_chars_result res;
        // %a without a precision prints as many hex digits as the exact value needs, not 6, so 1.0
        // gives 0x1p+0.
        if (lower == 'a' && spec.precision < 0)
            res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, fmt);
        else
            res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, fmt, precision);
        body.assign(buf.data(), res.ptr);
        // to_chars leaves out the 0x for hexadecimal.
        if (lower == 'a')
            body.insert(0, "0x");
        // The # flag asks for a decimal point even with no digits after it. It goes before an
        // exponent if there is one: 3.0 gives 3. with %#.0f and 3.e+00 with %#.0e.
        if (spec.alt && body.find('.') == std::string::npos && lower != 'g') {
            std::size_t e = body.find_first_of("ep");
            body.insert(e == std::string::npos ? body.size() : e, ".");
        }
    }
    // Done last, so that INF, NAN, the exponent letter and 0X are covered too.
    if (upper)
        std::transform(body.begin(), body.end(), body.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    std::string sign = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
    // Infinity and NaN are padded with spaces even under the 0 flag.
    emitPadded(out, spec, ascii(sign), ascii(body), finite && spec.zero && !spec.left);
}

void emitText(std::u16string& out, const Spec& spec, std::u16string_view text) {
    // The precision counts UTF-16 code units, not characters, and it also cuts the (null) text:
    // %.3s of a null string prints (nu.
    if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision)) {
        std::size_t n = spec.precision;
        // Never cut a surrogate pair in half.
        if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
            --n;
        text = text.substr(0, n);
    }
    emitPadded(out, spec, {}, text, false);
}

void appendCodePoint(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        // U+1F600 less 0x10000 is 0xF600. Its upper bits 0x3D give D83D and its low ten bits 0x200
        // give DE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp > 0x10FFFF ? 0xFFFD : cp));
    }
}

// Good for a single run(), which uses up the arguments and moves the result out. Char is the unit
// of the format string: char means UTF-8, char16_t means UTF-16.
template <typename Char>
class Formatter {
public:
    // Works on its own copy of the argument list, which the destructor must end; the caller still
    // ends the original. Copying a Formatter is forbidden because a va_list cannot be copied by
    // plain assignment.
    Formatter(const Char* format, va_list args) : fmt_(format) { va_copy(args_, args); }
    ~Formatter() { va_end(args_); }
    Formatter(const Formatter&) = delete;
    Formatter& operator=(const Formatter&) = delete;

    std::u16string run() {
        // A null format gives an empty text.
        if (!fmt_)
            return {};
        const Char* p = fmt_;
        const Char* literal = p;
        while (*p) {
            if (*p != '%') {
                ++p;
                continue;
            }
            // Literal text is handed over in whole stretches, so a multi-byte UTF-8 character is
            // converted in one piece. The search for % cannot stop inside one, as its bytes are
            // all above 0x7F.
            flushLiteral(literal, p);
            p = conversion(p);
            literal = p;
        }
        flushLiteral(literal, p);
        return std::move(out_);
    }

private:
    void flushLiteral(const Char* from, const Char* to) {
        if (to == from)
            return;
        if constexpr (std::is_same_v<Char, char>)
            out_ += os::utf8ToUtf16(std::string_view(from, to - from));
        else
            out_.append(from, to);
    }

    static bool isDigit(Char c) { return c >= '0' && c <= '9'; }

    // Handles the conversion starting at `start` (a '%'); returns the position after it.
    const Char* conversion(const Char* start) {
        // Reads flags, width, precision, length and conversion letter in that order. The
        // terminating zero matches none of the tests, so a format that breaks off is never read
        // past its end.
        const Char* p = start + 1;
        Spec spec;
        // Flags may come in any order and repeat. A leading 0 is taken here, so in %08x the width
        // is 8 and zero is set.
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '+')
                spec.plus = true;
            else if (*p == ' ')
                spec.space = true;
            else if (*p == '#')
                spec.alt = true;
            else if (*p == '0')
                spec.zero = true;
            else
                break;
        }
        if (*p == '*') {
            int w = va_arg(args_, int);
            // A negative width argument means left alignment: -4 with the value 1 prints 1 and
            // three spaces. The smallest int has no positive counterpart and is taken as no width.
            if (w < 0) {
                spec.left = true;
                w = w == INT32_MIN ? 0 : -w;
            }
            spec.width = w;
            ++p;
        } else {
            // The limit is applied at every digit, so a long row of digits cannot overflow the
            // int.
            for (; isDigit(*p); ++p)
                spec.width = std::min(spec.width * 10 + (*p - '0'), 100000);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                int pr = va_arg(args_, int);
                // A negative precision argument counts as none given, so the default applies.
                spec.precision = pr < 0 ? -1 : pr;
                ++p;
            } else {
                // A dot without digits means precision 0, not the default: %.f of 2.5 prints 2.
                spec.precision = 0;
                for (; isDigit(*p); ++p)
                    spec.precision = std::min(spec.precision * 10 + (*p - '0'), 100000);
            }
        }
        if (*p == 'h') {
            spec.length = p[1] == 'h' ? Spec::kHH : Spec::kH;
            p += p[1] == 'h' ? 2 : 1;
        } else if (*p == 'l') {
            spec.length = p[1] == 'l' ? Spec::kLL : Spec::kL;
            p += p[1] == 'l' ? 2 : 1;
        } else if (*p == 'z' || *p == 'j' || *p == 't' || *p == 'L') {
            spec.length = *p == 'z' ? Spec::kZ : *p == 'j' ? Spec::kJ : *p == 't' ? Spec::kT : Spec::kLongDouble;
            ++p;
        }
        Char conv = *p;
        if (conv == 0) {
            // A dangling conversion at the end prints as it stands.
            flushLiteral(start, p);
            return p;
        }
        // Moved on before the switch, so that the default case can print the conversion including
        // its letter.
        ++p;
        switch (conv) {
        case '%':
            out_ += u'%';
            break;
        case 'd':
        case 'i': {
            std::intmax_t v = signedArg(spec.length);
            // Negated in unsigned arithmetic, because the negation of the smallest signed value
            // would overflow. LLONG_MIN gives the magnitude 9223372036854775808.
            std::uintmax_t mag = v < 0 ? std::uintmax_t(0) - std::uintmax_t(v) : std::uintmax_t(v);
            emitInteger(out_, spec, 'd', v < 0, mag);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            emitInteger(out_, spec, static_cast<char>(conv), false, unsignedArg(spec.length));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            // A long double must be taken from the list as such, or it and the arguments after it
            // would be misread. It is then formatted with the precision of a double.
            double v = spec.length == Spec::kLongDouble ? static_cast<double>(va_arg(args_, long double))
                                                        : va_arg(args_, double);
            emitFloat(out_, spec, static_cast<char>(conv), v);
            break;
        }
        case 'c': {
            int v = va_arg(args_, int);
            std::u16string one;
            // Narrow format: a char argument may arrive sign-extended.
            if constexpr (std::is_same_v<Char, char>)
                appendCodePoint(one, v < 0 ? static_cast<unsigned char>(v) : static_cast<char32_t>(v));
            else
                appendCodePoint(one, static_cast<char16_t>(v));
            // Only width and alignment are passed on, so a precision cannot drop the character.
            emitText(out_, Spec{.left = spec.left, .width = spec.width}, one);
            break;
        }
        case 's':
            emitText(out_, spec, stringArg(spec.length));
            break;
        case 'p': {
            void* v = va_arg(args_, void*);
            // Pointers print as hexadecimal with 0x. Null needs its own text, since the # form
            // leaves out 0x for zero.
            Spec hex = spec;
            hex.alt = true;
            if (v)
                emitInteger(out_, hex, 'x', false, reinterpret_cast<std::uintptr_t>(v));
            else
                emitText(out_, Spec{.left = spec.left, .width = spec.width}, u"(nil)");
            break;
        }
        // The argument is taken all the same, so that the conversions after it read their own.
        case 'n':
            // Writing through a pointer taken from the format is refused.
            (void)va_arg(args_, void*);
            break;
        // An unknown conversion is printed as written and takes no value of its own: %q stays %q.
        default:
            flushLiteral(start, p);
            break;
        }
        return p;
    }

    // Types shorter than int arrive as int, so they are read as int and then narrowed: 70000 with
    // %hd gives 4464. The type read must match the one passed, or the later arguments go out of
    // step.
    std::intmax_t signedArg(Spec::Length len) {
        switch (len) {
        case Spec::kHH: return static_cast<signed char>(va_arg(args_, int));
        case Spec::kH: return static_cast<short>(va_arg(args_, int));
        case Spec::kL: return va_arg(args_, long);
        case Spec::kLL: return va_arg(args_, long long);
        case Spec::kZ: return va_arg(args_, std::make_signed_t<std::size_t>);
        case Spec::kJ: return va_arg(args_, std::intmax_t);
        case Spec::kT: return va_arg(args_, std::ptrdiff_t);
        default: return va_arg(args_, int);
        }
    }

    // The unsigned counterpart, for u, x, X and o: 300 with %hhu gives 44.
    std::uintmax_t unsignedArg(Spec::Length len) {
        switch (len) {
        case Spec::kHH: return static_cast<unsigned char>(va_arg(args_, unsigned));
        case Spec::kH: return static_cast<unsigned short>(va_arg(args_, unsigned));
        case Spec::kL: return va_arg(args_, unsigned long);
        case Spec::kLL: return va_arg(args_, unsigned long long);
        case Spec::kZ: return va_arg(args_, std::size_t);
        case Spec::kJ: return va_arg(args_, std::uintmax_t);
        case Spec::kT: return static_cast<std::uintmax_t>(va_arg(args_, std::ptrdiff_t));
        default: return va_arg(args_, unsigned);
        }
    }

    // The narrow form reads UTF-8 for %s and %hs; the wide form reads UTF-16 except for %hs.
    std::u16string stringArg(Spec::Length len) {
        // The length decides which pointer type is read, so a wrong one in the format makes the
        // text be read in the wrong encoding.
        bool narrow = std::is_same_v<Char, char> ? len != Spec::kL : len == Spec::kH;
        if (narrow) {
            const char* s = va_arg(args_, const char*);
            return s ? os::utf8ToUtf16(s) : std::u16string(u"(null)");
        }
        const char16_t* s = va_arg(args_, const char16_t*);
        return s ? std::u16string(s) : std::u16string(u"(null)");
    }

    // Not owned: the format string must stay valid until run() returns.
    const Char* fmt_;
    va_list args_;
    std::u16string out_;
};

}  // namespace

// The type of the format string picks the instantiation. The caller's argument list is not
// advanced and is still the caller's to end.
std::u16string formatV(const char16_t* format, va_list args) { return Formatter<char16_t>(format, args).run(); }

std::u16string formatV(const char* format, va_list args) { return Formatter<char>(format, args).run(); }

std::u16string format(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string out = formatV(format, args);
    va_end(args);
    return out;
}

std::u16string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string out = formatV(format, args);
    va_end(args);
    return out;
}

}  // namespace vrk::cad
