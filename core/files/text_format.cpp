/*
 * Turns text into an escaped one-line UTF-8 form and back, converts numbers to text and back, cuts
 * file contents into lines and saves finished data. A writer passes each cell through
 * appendEscaped and hands the joined text to saveFile; a reader splits the lines first and
 * unescapes afterwards, so a raw line feed in the data is structure, not content. The parsing
 * functions return their failures to the caller, while saveFile reports its own on the command
 * line. No state is kept between calls.
 */
#include "core/files/text_format.h"

#include <charconv>
#include <cmath>

#include "core/files/home_path.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"

namespace vrk::files {
namespace {

bool isSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

// Appends to what `out` already holds. The reader must pass the same `separators` to unescape, or
// an escaped separator comes back as an unknown escape.
void appendEscaped(std::string& out, std::u16string_view text, std::string_view separators) {
    static const char kHex[] = "0123456789ABCDEF";
    bool special[128] = {};
    for (char c : std::string_view("\\\t\n\r"))
        special[static_cast<unsigned char>(c)] = true;
    // Set apart from the loop above because a view made from a literal ends at its first null, so
    // the null cannot be listed there.
    special[0] = true;
    for (char c : separators)  // separators are ASCII
        if (static_cast<unsigned char>(c) < 0x80)
            special[static_cast<unsigned char>(c)] = true;
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            if (!special[c]) {
                out += static_cast<char>(c);
                continue;
            }
            out += '\\';
            out += c == u'\t' ? 't' : c == u'\n' ? 'n' : c == u'\r' ? 'r' : c == 0 ? '0' : static_cast<char>(c);
            continue;
        }
        if (isSurrogate(static_cast<char16_t>(c))) {
            // The length test comes before the look at text[i + 1], so a high surrogate at the
            // very end counts as unpaired.
            bool paired = c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            if (!paired) {  // no UTF-8 form: written as the code unit's number
                out += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4)
                    out += kHex[(c >> shift) & 0xF];
                continue;
            }
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i consumes the low
            // half, which would otherwise be written again as an unpaired one.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        // Only the lead and middle bytes are chosen here; the last byte is shared by the three
        // lengths. U+20AC takes the middle branch and gives E2 82, then AC below.
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// `error` is set only on failure, and `out` may then hold the part decoded so far, so callers must
// not use it after false.
bool unescape(std::string_view field, std::u16string& out, std::string_view separators,
              const char*& error) {
    if (field.find('\\') == std::string_view::npos) {
        out = os::utf8ToUtf16(field);
        return true;
    }
    out.clear();
    std::size_t i = 0;
    while (i < field.size()) {
        std::size_t bs = field.find('\\', i);
        std::size_t end = bs == std::string_view::npos ? field.size() : bs;
        // Cutting at a backslash cannot split a character, since the bytes of a multi-byte UTF-8
        // sequence are 0x80 or above.
        if (end > i)
            out += os::utf8ToUtf16(field.substr(i, end - i));
        if (bs == std::string_view::npos)
            break;
        if (bs + 1 >= field.size()) {
            error = "a backslash ends the text";
            return false;
        }
        char e = field[bs + 1];
        i = bs + 2;
        switch (e) {
        case '\\': out += u'\\'; break;
        case 't': out += u'\t'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case '0': out += char16_t(0); break;
        case 'e': break;
        case 'u': {
            int v = 0;
            for (int k = 0; k < 4; ++k) {
                int h = i + k < field.size() ? hexValue(field[i + k]) : -1;
                if (h < 0) {
                    error = "\\u must be followed by four hexadecimal digits";
                    return false;
                }
                v = v * 16 + h;
            }
            out += static_cast<char16_t>(v);
            i += 4;
            break;
        }
        default:
            // Reached only after the fixed escapes, so a separator that is also an escape letter,
            // such as 'n', would read back as that escape.
            if (separators.find(e) == std::string_view::npos) {
                error = "unknown escape after a backslash";
                return false;
            }
            out += static_cast<char16_t>(static_cast<unsigned char>(e));
        }
    }
    return true;
}

std::string formatDouble(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool parseDouble(std::string_view text, double& value) {
    // `value` is written only after the whole text has parsed: "1.5x" stops at the x, the end test
    // fails and the old value stays.
    if (text.empty() || text.front() == '+')
        return false;
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // Out-of-range values are refused rather than turned into infinity or zero.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return false;
    value = v;
    return true;
}

bool parseInt(std::string_view text, int& value) {
    int v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
        return false;
    value = v;
    return true;
}

// The lines are views into `data`, which must outlive them. "a\r\nb\n" gives "a" and "b", with no
// empty line after the last line feed.
std::vector<std::string_view> splitLines(std::string_view data) {
    if (data.starts_with("\xEF\xBB\xBF"))
        data.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!data.empty()) {
        std::size_t nl = data.find('\n');
        std::string_view line = data.substr(0, nl);
        // A carriage return is dropped only when a line feed follows it; at the end of an
        // unterminated last line it stays part of the text.
        if (nl != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos)
            break;
        data.remove_prefix(nl + 1);
    }
    return lines;
}

void reportFileError(const Vrk_String& path, int line, std::string_view what) {
    // Copied because the format needs a null-terminated string, which a view does not promise.
    std::string w(what);
    if (line > 0)
        acutPrintf(u"*Error* File \"%s\", line %d: %hs\n", path.c_str(), line, w.c_str());
    else
        acutPrintf(u"*Error* File \"%s\": %hs\n", path.c_str(), w.c_str());
}

bool saveFile(const Vrk_String& path, std::string_view data) {
    auto where = toLinuxPath(path.view());
    // A path that cannot be converted yields its own status here, so both kinds of failure share
    // the one report below.
    os::Status st = where ? os::writeFileAtomic(*where, data) : where.status();
    if (!st)
        reportFileError(path, 0, st.message());
    return st.ok();
}

}  // namespace vrk::files
