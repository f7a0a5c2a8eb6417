/*
 * Holds a bill as lines of texts with one part beside each line, reads it from JSON and feeds it
 * to an output callback. feed sends the rows in order, adds sums after each group and ends with
 * onEndFeed. It marks the current row in current_ while that row is being added; createImage asks
 * the bill for the line being fed and draws the part at the same index, so pictures belong to the
 * time of a row. The picture dialog's flag and a replaceable clock are kept here as global state.
 */
#include "core/bill/bill.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "core/files/home_path.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/bmp.h"

namespace {

// A static inside a function is built on first use, so a source can be set even during static
// initialisation. An empty function means the system clock.
std::function<std::tm()>& timeSource() {
    static std::function<std::tm()> source;
    return source;
}

// A plain flag, not a count: one close ends any number of inits.
bool gBmpDialog = false;

// Reads the number a text starts with: "12.5 kg" gives 12.5, while an empty text or "abc" gives 0
// and so adds nothing to a sum.
double number(const Vrk_String& text) {
    const std::string s = text.toUtf8();
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return end != s.c_str() ? v : 0;
}

}  // namespace

// Sums the lines from first up to but not including last. Every column gets one text, so the
// result lines up with the columns; sumColumns counts columns from 1.
Vrk_StringArray Vrk_Bill::sums(std::size_t first, std::size_t last) const {
    Vrk_StringArray out;
    for (int c = 1; c <= columns.length(); ++c) {
        bool summed = false;
        for (int i = 0; i < sumColumns.length(); ++i) summed = summed || sumColumns[i] == c;
        // The label takes the first column's place, so it is left out when that column is itself
        // summed.
        if (c == 1 && !summed) {
            out.append(subTotalLabel);
            continue;
        }
        if (!summed) {
            out.append(Vrk_String());
            continue;
        }
        double total = 0;
        for (std::size_t l = first; l < last; ++l)
            if (c - 1 < lines[l].length()) total += number(lines[l][c - 1]);
        // A column without a kind counts as kind 2. Kind 1 is written without decimals, the others
        // with one.
        const int kind = c - 1 < kinds.length() ? kinds[c - 1] : 2;
        out.append(Vrk_String(total, kind == 1 ? 0 : 1));
    }
    return out;
}

Acad::ErrorStatus Vrk_Bill::feed(Vrk_ListOutputCallback& out) {
    out.onStartFeed();
    // Without a positive group size the whole bill is one group, closed by its last line.
    const std::size_t every = subTotalEvery > 0 ? std::size_t(subTotalEvery) : lines.size();
    std::size_t groupStart = 0;
    int group = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        current_ = int(i);
        out.onAddRow(lines[i]);
        if (i + 1 - groupStart == every || i + 1 == lines.size()) {
            // A row of sums has no part, so no line may count as being fed during this call.
            current_ = -1;
            out.onAddSubTotals(sums(groupStart, i + 1), Vrk_StringArray(), i + 1 == lines.size(), ++group);
            groupStart = i + 1;
        }
    }
    current_ = -1;
    return out.onEndFeed();
}

bool Vrk_Bill::fromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = "bill: " + std::move(why);
        return false;
    };
    // With exceptions switched off, malformed text comes back as a discarded value, tested on the
    // next line.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("an object is expected");
    // A key that is absent keeps the default and succeeds; one that is present with another type,
    // null included, fails.
    auto textOf = [&](const char* key, Vrk_String& to) {
        if (!doc.contains(key)) return true;
        if (!doc[key].is_string()) return false;
        to = Vrk_String::fromUtf8(doc[key].get<std::string>());
        return true;
    };
    auto intsOf = [&](const char* key, AcArray<int>& to) {
        if (!doc.contains(key)) return true;
        if (!doc[key].is_array()) return false;
        for (const auto& v : doc[key]) {
            // A number written as 2.0 is a float to the JSON library and is refused.
            if (!v.is_number_integer()) return false;
            to.append(v.get<int>());
        }
        return true;
    };
    // Everything is read into a separate bill, so a return through fail leaves this one as it was.
    Vrk_Bill read;
    if (!textOf("file", read.fileName) || !textOf("settings", read.settingsName) ||
        !textOf("subTotalLabel", read.subTotalLabel))
        return fail("\"file\", \"settings\" and \"subTotalLabel\" must be texts");
    if (!intsOf("kinds", read.kinds) || !intsOf("sumColumns", read.sumColumns))
        return fail("\"kinds\" and \"sumColumns\" must be lists of whole numbers");
    if (!doc.contains("columns") || !doc["columns"].is_array()) return fail("a \"columns\" list is expected");
    for (const auto& c : doc["columns"]) {
        if (!c.is_string()) return fail("the column names must be texts");
        read.columns.append(Vrk_String::fromUtf8(c.get<std::string>()));
    }
    if (doc.contains("variables")) {
        if (!doc["variables"].is_object()) return fail("\"variables\" must be an object of texts");
        // The library keeps an object's keys sorted, so the variables come in name order, not in
        // the order of the text. Names and values share an index.
        for (const auto& [name, value] : doc["variables"].items()) {
            if (!value.is_string()) return fail("variable " + name + " must be a text");
            read.varNames.append(Vrk_String::fromUtf8(name));
            read.varValues.append(Vrk_String::fromUtf8(value.get<std::string>()));
        }
    }
    read.subTotalEvery = doc.value("subTotalEvery", 0);
    read.pictures = doc.value("pictures", false);
    if (!doc.contains("lines") || !doc["lines"].is_array()) return fail("a \"lines\" list is expected");
    for (std::size_t i = 0; i < doc["lines"].size(); ++i) {
        const auto& line = doc["lines"][i];
        const std::string where = "lines[" + std::to_string(i) + "]";
        if (!line.is_object() || !line.contains("values") || !line["values"].is_array())
            return fail(where + ": an object with a \"values\" list is expected");
        Vrk_StringArray values;
        for (const auto& v : line["values"]) {
            // A number becomes its JSON text, 2.5 giving "2.5", which number() can read back for
            // the sums.
            if (v.is_string()) values.append(Vrk_String::fromUtf8(v.get<std::string>()));
            else if (v.is_number()) values.append(Vrk_String::fromUtf8(v.dump()));
            else return fail(where + ": values must be texts or numbers");
        }
        Vrk_BillPart part;
        part.shape = line.value("shape", std::string());
        if (line.contains("size")) {
            const auto& size = line["size"];
            if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number())
                return fail(where + ": \"size\" must be [length, width]");
            part.length = size[0].get<double>();
            part.width = size[1].get<double>();
        }
        // Both lists grow together, even for a line without shape or size, because createImage
        // finds the part by the line's index.
        read.lines.push_back(std::move(values));
        read.parts.push_back(part);
    }
    *this = std::move(read);
    return true;
}

bool createImage(const Vrk_StringArray&, Vrk_String& path, int&, int&, int&, bool&, bool&, Vrk_Bill* bill,
                 AcTransaction* transaction) {
    // Cleared first, so every return of false leaves an empty path.
    path = Vrk_String();
    if (!bill || !transaction) return false;
    const int line = bill->lineBeingFed();
    if (line < 0 || std::size_t(line) >= bill->parts.size()) return false;
    const Vrk_BillPart& part = bill->parts[std::size_t(line)];
    if (part.length <= 0 || part.width <= 0) return false;

    // A side view scaled into a 160 by 40 strip: the part's outline in steel grey.
    constexpr int kWidth = 160, kHeight = 40;
    vrk::win::Raster picture(kWidth, kHeight, 0xFFFFFFFFu);
    // The smaller scale keeps the proportions and a margin of 4 pixels. A part of 304 by 32 gives
    // min(0.5, 1) = 0.5, so 152 by 16 pixels placed at (4, 12). Very thin parts are still drawn 2
    // pixels thick.
    const double scale = std::min((kWidth - 8) / part.length, (kHeight - 8) / part.width);
    const int w = std::max(2, int(part.length * scale)), h = std::max(2, int(part.width * scale));
    const int x0 = (kWidth - w) / 2, y0 = (kHeight - h) / 2;
    const std::uint32_t steel = 0xFF50607Au, edge = 0xFF202020u;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const bool border = y == y0 || y == y0 + h - 1 || x == x0 || x == x0 + w - 1;
            bool inside = true;
            if (part.shape == "bolt") inside = x < x0 + w / 6 || std::abs(y - (y0 + h / 2)) < h / 4;  // head and shank
            // Two rows at the top and bottom, and three pixels across the middle each way. A shape
            // other than bolt or profile stays a filled rectangle.
            if (part.shape == "profile") inside = y < y0 + 2 || y > y0 + h - 3 || std::abs(x - (x0 + w / 2)) < 2 || std::abs(y - (y0 + h / 2)) < 2;
            if (inside) picture.setPixel(x, y, border ? edge : steel);
        }
    // The process id keeps processes apart and the atomic counter keeps calls apart, so an earlier
    // picture of this run is not overwritten.
    static std::atomic<int> counter{0};
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("vorkan-bill-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++) + ".bmp");
    if (!vrk::win::saveBmp(picture, file.string()).ok()) return false;
    path = vrk::files::toHomePath(file.string());
    return true;
}

void initBMPDialog(int) { gBmpDialog = true; }
void closeBMPDialog() { gBmpDialog = false; }
bool bmpDialogOpen() { return gBmpDialog; }

// A source that has been set wins over the system's local time.
std::tm getCurrentTime() {
    if (timeSource()) return timeSource()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Passing an empty function brings the system clock back.
void setCurrentTimeSource(std::function<std::tm()> source) { timeSource() = std::move(source); }
