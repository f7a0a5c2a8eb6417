/*
 * Turns JSON text into documents and lets a scenario read, change and compare single values in
 * them by path. Paths go through one pointer builder and typed numbers through one strict parser,
 * so setting and comparing accept the same spellings. What the JSON library throws while parsing
 * or following a path is caught here and comes back as false with a message.
 */
#include "host/records.h"

#include <charconv>
#include <cmath>

namespace vrk::host {

bool parseJson(std::string_view text, Json& document, std::string& error) {
    try {
        document = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        // The parser counts bytes; lines and columns are what a person finds in an editor.
        std::size_t byte = std::min<std::size_t>(e.byte, text.size());
        if (byte > 0) --byte;
        int line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < byte; ++i)
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        error = "line " + std::to_string(line) + ", column " + std::to_string(byte - lineStart + 1) + ": " + what;
        return false;
    } catch (const Json::exception& e) {
        // A number too large for a double: "[json.exception.out_of_range.406] number overflow ...".
        std::string what = e.what();
        if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
        error = what;
        return false;
    }
}

namespace {

// A pointer as a scenario writes it: the leading slash may be left out. Throws on a malformed
// pointer, as json_pointer does.
Json::json_pointer pointerOf(std::string_view path) {
    // An empty path stays empty and so points at the whole document.
    std::string p;
    if (!path.empty() && path.front() != '/') p += '/';
    p += path;
    return Json::json_pointer(p);
}

// The number must take up the whole text: "12mm" stops before the end and is refused, as are a
// leading space or plus sign.
bool parseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && p == end;
}

}  // namespace

bool valueAt(const Json& document, const std::string& path, Json& value, std::string& error) {
    std::string_view pointer = path;
    const bool count = pointer == "#" || pointer.ends_with("/#");
    // "/levels/#" loses two characters and leaves "/levels"; "#" and "/#" both leave the empty
    // pointer, the document itself.
    if (count) pointer.remove_suffix(pointer.size() >= 2 ? 2 : 1);
    try {
        const Json& at = document.at(pointerOf(pointer));
        if (count) {
            if (!at.is_array() && !at.is_object()) {
                error = path + " counts something that is neither an array nor an object";
                return false;
            }
            value = at.size();
        } else {
            value = at;
        }
        return true;
    } catch (const Json::exception&) {
        error = "the record has no value at " + path;
        return false;
    }
}

bool setValueAt(Json& document, const std::string& path, const std::string& text, std::string& error) {
    try {
        const Json::json_pointer pointer = pointerOf(path);
        // An array's "-" names the place after its last entry, so it counts as not contained and
        // takes this branch too. An index past the end also comes here, but is refused.
        if (!document.contains(pointer)) {
            // Only a new member of an object or an entry appended to an array.
            const Json& parent = document.at(pointer.parent_pointer());
            if (!parent.is_object() && !(parent.is_array() && pointer.back() == "-")) {
                error = "the record has no value at " + path;
                return false;
            }
            document[pointer] = text;
            return true;
        }
        Json& at = document[pointer];
        if (at.is_boolean()) {
            if (text != "true" && text != "false") {
                error = path + " takes true or false, not \"" + text + "\"";
                return false;
            }
            at = text == "true";
        } else if (at.is_number()) {
            double number = 0;
            if (!parseNumber(text, number)) {
                error = path + " takes a number, not \"" + text + "\"";
                return false;
            }
            // An integer stays one when the text is whole: "3.0" is stored as 3, while "2.5" turns
            // the value into a floating-point number.
            if (at.is_number_integer() && number == double(static_cast<long long>(number))) at = static_cast<long long>(number);
            else at = number;
        } else if (at.is_string()) {
            at = text;
        } else {
            error = path + " holds more than one value; set its parts";
            return false;
        }
        return true;
    } catch (const Json::exception&) {
        error = "the record has no value at " + path;
        return false;
    }
}

bool sameValue(const Json& value, const std::string& expected) {
    if (value.is_string()) return value.get<std::string>() == expected;
    if (value.is_boolean()) return expected == (value.get<bool>() ? "true" : "false");
    if (value.is_null()) return expected == "null";
    if (value.is_number()) {
        double want = 0;
        if (!parseNumber(expected, want)) return false;
        const double have = value.get<double>();
        // The tolerance is relative: 1000 and 1000.0000005 count as equal, but next to zero it
        // shrinks to nothing, so 0 equals only 0.
        return have == want || std::fabs(have - want) <= 1e-9 * std::max(std::fabs(have), std::fabs(want));
    }
    // Arrays and objects are compared as compact text, so spacing and the order of members matter.
    return value.dump() == expected;
}

std::string showValue(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace vrk::host
