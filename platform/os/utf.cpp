/*
 * Converts text between UTF-8, UTF-16, wide strings and Windows-1252. UTF-16 is the hub: the other
 * forms are decoded into it and encoded from it, with appendUtf16 writing surrogate pairs and
 * nextUtf16 reading them. The conversions report no errors; a caller that must know whether bytes
 * are well formed asks isValidUtf8 first. For bytes of unknown origin, detectEncoding runs first,
 * cuts off a leading mark and names the encoding that decodeText then takes.
 */
#include "platform/os/utf.h"

#include <algorithm>
#include <array>

namespace vrk::os {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 at 0x80..0x9F; the rest of the bytes are their own code points.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes the code point at text[i] and advances i; lone surrogates decode as the replacement.
char32_t nextUtf16(std::u16string_view text, std::size_t& i) {
    char16_t c = text[i++];
    if (c >= 0xD800 && c <= 0xDBFF) {
        // Only a low surrogate is consumed along with the high one; anything else stays for the
        // next call. For D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 and 0x10000 gives U+1F600.
        if (i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
            return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i++] - 0xDC00);
        return kReplacement;
    }
    if (c >= 0xDC00 && c <= 0xDFFF)
        return kReplacement;
    return c;
}

}  // namespace

// Expects a code point up to 0x10FFFF and does not check it. U+1F600 less 0x10000 is 0xF600: the
// upper ten bits, 0x3D, give D83D and the lower ten, 0x200, give DE00.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

std::u16string utf8ToUtf16(std::string_view text) {
    // Plain ASCII, which most texts are, widens in one go.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::u16string(text.begin(), text.end());
    std::u16string out;
    // Enough for any input: a sequence yields no more units than it has bytes, four bytes giving
    // two units at most.
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        if (c >= 0xF8)
            len = 0;
        char32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Reject overlong forms, surrogates and values past U+10FFFF.
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            appendUtf16(out, cp);
            i += len;
        } else {
            out.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            // Skips the continuation bytes that belong to the rejected sequence, at most len - 1,
            // so that it yields one replacement. E2 82 41 gives U+FFFD and then 'A'; a stray
            // continuation byte has len 0 and skips nothing further.
            while (i < n && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && len-- > 1)
                ++i;
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // A lower bound only: a unit can take up to three bytes, as U+20AC does with E2 82 AC, and the
    // string then grows.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A lone surrogate arrives here as U+FFFD, so the output never holds an encoded surrogate.
        char32_t cp = nextUtf16(text, i);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string wideToUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        // On Linux a wchar_t is a whole code point, so surrogates have no place here, and even a
        // matching pair becomes two replacements. A negative value turns into a huge one and is
        // caught by the range check.
        char32_t cp = static_cast<char32_t>(w);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = kReplacement;
        appendUtf16(out, cp);
    }
    return out;
}

std::wstring utf16ToWide(std::u16string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(static_cast<wchar_t>(nextUtf16(text, i)));
    return out;
}

// Strict check; empty text is valid. Two-byte overlong forms fall out because leads start at 0xC2,
// longer ones by value: E0 80 80 decodes to 0, below 0x800.
bool isValidUtf8(std::string_view text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (len == 0 || i + len > n)
            return false;
        char32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::u16string cp1252ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        // char may be signed; without the cast bytes from 0x80 up would be negative and miss the
        // table.
        auto u = static_cast<unsigned char>(b);
        out.push_back(u >= 0x80 && u < 0xA0 ? kCp1252High[u - 0x80] : char16_t(u));
    }
    return out;
}

// The reverse of cp1252ToUtf16, or -1 when no byte stands for the character. U+20AC is entry 0 and
// gives 0x80, whereas U+0080 is not in the table and gives -1.
int cp1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Changes the caller's view: a leading UTF-8 mark is cut off. The mark settles the family even if
// the rest is malformed; without it, a single invalid sequence makes the whole text Windows-1252,
// and plain ASCII counts as UTF-8.
TextEncoding detectEncoding(std::string_view& bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::DamagedUtf8;
    }
    return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1252;
}

// Pass the view that detectEncoding has shortened: a mark still in place would be decoded as text,
// in UTF-8 as U+FEFF. DamagedUtf8 takes the UTF-8 path as well.
std::u16string decodeText(std::string_view bytes, TextEncoding encoding) {
    return encoding == TextEncoding::Cp1252 ? cp1252ToUtf16(bytes) : utf8ToUtf16(bytes);
}

}  // namespace vrk::os
