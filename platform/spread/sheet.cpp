/*
 * Stores the contents of a spreadsheet grid and carries out the edits on them. Cells lie in a
 * sparse table under a key packed from column and row; a position without a cell is blank and
 * takes its look from its column. Looks are interned, so cells and columns hold style ids, and a
 * formula lives in a slot that its cell refers to by index. An edit of contents checks the
 * coordinates, writes the value before the text, notes what changed for recalculation, drops cells
 * that came out blank and calls settle() last, when the sheet is consistent again. Moving rows,
 * columns or blocks also rewrites the formulas and carries the spans along.
 */
#include "platform/spread/sheet.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/os/utf.h"
#include "platform/spread/byte_io.h"
#include "platform/spread/eval.h"

namespace vrk::spread {
namespace {

// Styles are interned on every change of a cell's look, so they are hashed and compared field
// by field rather than written out; numbers compare by their bits, as the file keeps them.
std::size_t styleHash(const CellStyle& s) {
    std::size_t h = 0;
    // Each step depends on the hash so far, so the same values in other fields give another hash.
    // The fields mixed below have to be ones sameStyle() compares, or equal styles could hash
    // apart and be stored twice.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    auto text = [](const std::u16string& t) { return std::hash<std::u16string_view>{}(t); };
    const CellType& t = s.type;
    mix(std::size_t(t.code));
    mix(t.style);
    // Two 32-bit fields share one word. The cast through uint32_t keeps a negative lower field
    // from spreading its sign over the upper one.
    mix(std::size_t(std::uint32_t(t.maxLength)) | (std::size_t(std::uint32_t(t.decimals)) << 32));
    // By bits, 0.0 and -0.0 are different limits and a NaN equals itself, which is how sameStyle()
    // decides too.
    mix(std::bit_cast<std::uint64_t>(t.minimum));
    mix(std::bit_cast<std::uint64_t>(t.maximum));
    mix(std::size_t(t.separator) | (std::size_t(t.editable) << 1) | (std::size_t(s.font.italic) << 2) |
        (std::size_t(s.font.underline) << 3) | (std::size_t(s.locked) << 4));
    mix(text(t.text));
    mix(text(t.picture));
    mix(text(t.picture2));
    mix(text(s.font.face));
    mix(std::size_t(std::uint32_t(s.font.height)) | (std::size_t(std::uint32_t(s.font.weight)) << 32));
    mix(std::size_t(s.back) | (std::size_t(s.fore) << 32));
    mix(std::size_t(std::uint32_t(s.border.type)) | (std::size_t(std::uint32_t(s.border.style)) << 32));
    mix(s.border.color);
    return h;
}

// A field left out here would let two different looks share one id, and cells would silently take
// on each other's style. A new style field belongs both here and in styleHash().
bool sameStyle(const CellStyle& a, const CellStyle& b) {
    const CellType &x = a.type, &y = b.type;
    return x.code == y.code && x.style == y.style && x.maxLength == y.maxLength && x.decimals == y.decimals &&
           std::bit_cast<std::uint64_t>(x.minimum) == std::bit_cast<std::uint64_t>(y.minimum) &&
           std::bit_cast<std::uint64_t>(x.maximum) == std::bit_cast<std::uint64_t>(y.maximum) &&
           x.separator == y.separator && x.editable == y.editable && x.text == y.text && x.picture == y.picture &&
           x.picture2 == y.picture2 && a.font == b.font && a.back == b.back && a.fore == b.fore &&
           a.border == b.border && a.locked == b.locked;
}


}  // namespace

// Stands in when no measurer is set. A font height of 15, also used for zero or negative heights,
// gives (165 + 10) / 20 = 8 pixels per character, 9 from weight 700 up, and a line height of (90 +
// 4) / 5 = 18. Characters are UTF-16 units, so a surrogate pair counts twice.
PixelSize estimateText(const Font& font, std::u16string_view line) {
    std::int32_t h = font.height > 0 ? font.height : 15;
    std::int32_t charWidth = std::max(1, (h * 11 + 10) / 20) + (font.weight >= 700 ? 1 : 0);
    return {static_cast<std::int32_t>(line.size()) * charWidth, (h * 6 + 4) / 5};
}

// Rounds to the nearest pixel instead of cutting off, so a width that came from pixelsToWidth()
// returns to the same pixel count in spite of floating-point error.
std::int32_t widthToPixels(double units) { return static_cast<std::int32_t>(std::lround(units * kPixelsPerWidthUnit)); }
double pixelsToWidth(std::int32_t pixels) { return pixels / kPixelsPerWidthUnit; }
std::int32_t heightToPixels(double units) { return static_cast<std::int32_t>(std::lround(units * kPixelsPerHeightUnit)); }
double pixelsToHeight(std::int32_t pixels) { return pixels / kPixelsPerHeightUnit; }

Sheet::Sheet() {
    // Style 0 is the default look and must exist from the start: columns without an entry of their
    // own and blocks cleared with their style refer to it by that number. It is indexed as well,
    // so that interning a default look finds 0 again.
    styles_.push_back(CellStyle{});
    styleIndex_.emplace(styleHash(styles_[0]), 0);
}
Sheet::~Sheet() = default;
Sheet::Sheet(Sheet&&) noexcept = default;
Sheet& Sheet::operator=(Sheet&&) noexcept = default;

// A member that belongs to the contents has to be listed here, or it would stay behind and
// describe the other sheet's cells. What is not listed, such as the text measurer, stays with its
// sheet.
void Sheet::swapContents(Sheet& o) noexcept {
    using std::swap;
    swap(cols_, o.cols_);
    swap(rows_, o.rows_);
    swap(cells_, o.cells_);
    swap(styles_, o.styles_);
    swap(styleIndex_, o.styleIndex_);
    swap(colStyles_, o.colStyles_);
    swap(colWidths_, o.colWidths_);
    swap(rowHeights_, o.rowHeights_);
    swap(spans_, o.spans_);
    swap(tallestSpan_, o.tallestSpan_);
    swap(refStyle_, o.refStyle_);
    swap(autoRecalc_, o.autoRecalc_);
    swap(slots_, o.slots_);
    swap(formulas_, o.formulas_);
    swap(freeSlots_, o.freeSlots_);
    swap(refDeps_, o.refDeps_);
    swap(colLines_, o.colLines_);
    swap(rowLines_, o.rowLines_);
    swap(fullOrder_, o.fullOrder_);
    swap(pendingKeys_, o.pendingKeys_);
    swap(pendingSlots_, o.pendingSlots_);
    swap(pendingAll_, o.pendingAll_);
    swap(epoch_, o.epoch_);
    swap(liveFormulas_, o.liveFormulas_);
    // Both sheets take the flag if either had it, so it can be set without need but is not lost.
    anyVolatile_ = o.anyVolatile_ = anyVolatile_ || o.anyVolatile_;
    // A recalculation that runs on either sheet must notice that its formulas are gone.
    std::uint64_t v = std::max(graphVersion_, o.graphVersion_) + 1;
    // One more than the larger version differs from what either sheet had before: 7 and 12 both
    // become 13. A plain swap could hand a running pass a number it takes for its own.
    graphVersion_ = o.graphVersion_ = v;
    // All bits set is a number that counting up does not reach, so the stored orders match no
    // graph and are not used again as they are.
    fullOrderVersion_ = o.fullOrderVersion_ = ~std::uint64_t(0);
    quickVersion_ = o.quickVersion_ = ~std::uint64_t(0);
}

// ---------------------------------------------------------------- cells

bool Sheet::isCell(std::int32_t col, std::int32_t row) const {
    // Column 0 and row 0 are the headers and count as cells, and the last column and row are
    // included. Coordinates still negative after norm() are refused.
    col = norm(col);
    row = norm(row);
    return col >= 0 && col <= cols_ && row >= 0 && row <= rows_;
}

// Gives a block with ordered corners inside the sheet. If either end is kWhole, that direction
// becomes 1 to the last, without the header: with 10 rows, kWhole to 5 becomes 1 to 10. This comes
// before the swap, which is meant for real coordinates. `out` is written even when the answer is
// false, so it must not be used then.
bool Sheet::normBlock(const CellRange& in, CellRange& out) const {
    out = {norm(in.col1), norm(in.row1), norm(in.col2), norm(in.row2)};
    if (out.col1 == kWhole || out.col2 == kWhole) out.col1 = 1, out.col2 = cols_;
    if (out.row1 == kWhole || out.row2 == kWhole) out.row1 = 1, out.row2 = rows_;
    if (out.col1 > out.col2) std::swap(out.col1, out.col2);
    if (out.row1 > out.row2) std::swap(out.row1, out.row2);
    return out.col1 >= 0 && out.row1 >= 0 && out.col2 <= cols_ && out.row2 <= rows_;
}

// Looks without making anything. A null result means a blank position, whose look is still
// baseStyle().
const Sheet::Cell* Sheet::find(std::int32_t col, std::int32_t row) const {
    auto it = cells_.find(key(norm(col), norm(row)));
    return it == cells_.end() ? nullptr : &it->second;
}

Sheet::Cell& Sheet::touch(std::int32_t col, std::int32_t row) { return make(key(norm(col), norm(row))); }

Sheet::Cell& Sheet::make(std::uint64_t k) {
    auto [it, fresh] = cells_.emplace(k, Cell{});
    // A new cell starts with the look its position already had. Making it therefore changes
    // nothing visible, and isBlank() can tell that it may go again.
    if (fresh) it->second.style = baseStyle(k);
    return it->second;
}

// Blank means that the position would look and read the same without the cell. The style is
// compared with the column's and not with 0, so a default-styled cell in a styled column is kept.
// An Extra whose tag and note are both empty counts as none.
bool Sheet::isBlank(std::uint64_t k, const Cell& c) const {
    bool extra = c.extra && (!c.extra->tag.empty() || !c.extra->note.empty());
    return c.formula < 0 && c.style == baseStyle(k) && c.text.empty() && c.value.kind == ValueKind::Empty && !extra;
}

// May destroy the cell, so callers do this after their last use of a reference to it.
void Sheet::dropIfEmpty(std::uint64_t k) {
    auto it = cells_.find(k);
    if (it != cells_.end() && isBlank(k, it->second)) cells_.erase(it);
}

void Sheet::eraseCell(std::uint64_t k) {
    auto it = cells_.find(k);
    if (it == cells_.end()) return;
    // The formula goes first, because its slot and edges can only be reached through the cell. The
    // change is reported after the erase, and settle() is left to the caller, so that erasing many
    // cells ends in one settling.
    removeFormula(it->second);
    cells_.erase(it);
    changed(k);
}

std::uint32_t Sheet::internStyle(const CellStyle& s) {
    const std::size_t h = styleHash(s);
    // Styles with the same hash are compared in full, so a collision costs time but does not merge
    // two looks. Ids are positions in styles_, to which styles are only appended here, so ids held
    // by cells and columns stay valid.
    for (auto [it, end] = styleIndex_.equal_range(h); it != end; ++it)
        if (sameStyle(styles_[it->second], s)) return it->second;
    auto id = static_cast<std::uint32_t>(styles_.size());
    styles_.push_back(s);
    styleIndex_.emplace(h, id);
    return id;
}

// Applies `change` to the style of every cell of the block; each distinct old style is
// changed and interned once. Whole body columns change their column's style and the cells
// that have their own, whatever the row count.
template <class Change>
bool Sheet::changeStyles(const CellRange& block, Change change) {
    // No key is reported to recalculation here, since a look is not something formulas are marked
    // as changed for; the local `changed` maps style ids and hides the member of that name.
    CellRange b;
    if (!normBlock(block, b)) return false;
    std::unordered_map<std::uint32_t, std::uint32_t> memo;
    auto changed = [&](std::uint32_t from) {
        auto it = memo.find(from);
        if (it == memo.end()) {
            // Works on a copy: the stored style may be shared by cells outside the block, and
            // interning the result may grow styles_.
            CellStyle s = styles_[from];
            change(s);
            it = memo.emplace(from, internStyle(s)).first;
        }
        return it->second;
    };
    auto eachCell = [&](const CellRange& part) {
        for (std::int32_t r = part.row1; r <= part.row2; ++r)
            for (std::int32_t c = part.col1; c <= part.col2; ++c) {
                const std::uint64_t k = key(c, r);
                // A cell not made yet that keeps its column's style would be made and dropped
                // again: a font set on the whole body would do that for every empty cell.
                if (!cells_.count(k) && changed(baseStyle(k)) == baseStyle(k)) continue;
                Cell& cell = make(k);
                cell.style = changed(cell.style);
                dropIfEmpty(k);
            }
    };
    // Asked of the block as given, because normBlock() has already replaced kWhole by real rows in
    // `b`. A block that names rows 1 to the last explicitly is handled cell by cell and leaves the
    // column style alone.
    const bool wholeColumns = norm(block.row1) == kWhole || norm(block.row2) == kWhole;
    if (!wholeColumns) {
        eachCell(b);
    } else {
        if (b.col1 == 0) eachCell({0, b.row1, 0, b.row2});  // the header column is no body column
        const std::int32_t c1 = std::max(b.col1, 1);
        if (c1 <= b.col2) {
            // Indexed by column number, with position 0 left unused. Columns past the end have
            // style 0, so the vector grows only as far as a styled column needs.
            if (colStyles_.size() <= std::size_t(b.col2)) colStyles_.resize(std::size_t(b.col2) + 1, 0);
            // The columns change before their cells, so that dropIfEmpty() below compares with the
            // new column style and removes blank cells that now match it.
            for (std::int32_t c = c1; c <= b.col2; ++c) colStyles_[std::size_t(c)] = changed(colStyles_[std::size_t(c)]);
            // keysIn() returns a list of its own, so cells can be dropped during the loop; each
            // round removes at most its own key, and at() finds the later ones.
            for (std::uint64_t k : keysIn({c1, b.row1, b.col2, b.row2})) {
                Cell& cell = cells_.at(k);
                cell.style = changed(cell.style);
                dropIfEmpty(k);
            }
        }
    }
    settle();
    return true;
}

std::vector<std::pair<std::int32_t, std::uint32_t>> Sheet::colStyles() const {
    std::vector<std::pair<std::int32_t, std::uint32_t>> out;
    for (std::size_t c = 1; c < colStyles_.size(); ++c)
        if (colStyles_[c] != 0) out.emplace_back(std::int32_t(c), colStyles_[c]);
    return out;
}

// Cells are left as they are. Column styles have to be restored before the cells: a blank cell of
// style 0 restored while its column still has style 0 would be dropped as blank, and would then
// show the column's style once that arrived.
bool Sheet::restoreColStyle(std::int32_t col, std::uint32_t styleId) {
    if (col < 1 || col > cols_ || styleId >= styles_.size()) return false;
    if (colStyles_.size() <= std::size_t(col)) colStyles_.resize(std::size_t(col) + 1, 0);
    colStyles_[std::size_t(col)] = styleId;
    return true;
}

// `number`, when given, is what `text` reads as.
bool Sheet::putValue(std::int32_t col, std::int32_t row, std::u16string_view text, const double* number) {
    if (!isCell(col, row)) return false;
    std::uint64_t k = key(norm(col), norm(row));
    Cell& c = make(k);
    // Must come before the value is written, since taking a formula away empties the value with
    // it.
    removeFormula(c);
    double n;
    if (number) detail::assignValue(c.value, Value::makeNumber(*number));
    else if (text.empty()) c.value = Value{};
    else if (parseNumber(text, n)) detail::assignValue(c.value, Value::makeNumber(n));
    else c.value = Value::makeText(std::u16string(text));
    // Needs the new value in place, because it decides by comparison whether the text has to be
    // stored at all.
    holdText(c, text);
    changed(k);
    if (text.empty()) dropIfEmpty(k);  // a cell with a text stays
    settle();
    return true;
}

// Takes the text as written, without regard to the cell's type; setText() is the one that reads
// display forms.
bool Sheet::setValue(std::int32_t col, std::int32_t row, std::u16string_view value) {
    return putValue(col, row, value);
}

// In a numeric cell with separators, "1,234" is stored as 1234. Text that reads as no number even
// without its commas is stored unchanged, commas included.
bool Sheet::setText(std::int32_t col, std::int32_t row, std::u16string_view text) {
    const CellType& t = type(col, row);
    bool numeric = readsAsFloat(t.code) || t.code == TypeCode::Integer;
    if (numeric && !text.empty()) {
        // Read the display form back: separators and the percent sign are the format's.
        std::u16string raw;
        for (char16_t ch : text)
            if (!(t.separator && ch == u',')) raw.push_back(ch);
        double n;
        // In a percent cell "12.5%" is stored as 0.125. Without the sign the number is taken as it
        // stands, so "12" is stored as 12 and shows as 1200 percent.
        if (t.code == TypeCode::Percent && !raw.empty() && raw.back() == u'%') {
            raw.pop_back();
            if (parseNumber(raw, n)) return putValue(col, row, formatNumber(n / 100));
        }
        if (parseNumber(raw, n)) return putValue(col, row, raw);
    }
    return putValue(col, row, text);
}

bool Sheet::setNumber(std::int32_t col, std::int32_t row, double value) {
    // Infinities and NaN are refused and the cell keeps what it had.
    if (!std::isfinite(value)) return false;
    if (value == 0) value = 0;  // no negative zero
    // The value goes along with its text so that it is kept exactly. Reading it back from the
    // display text could lose the digits that the text rounds away.
    return putValue(col, row, displayNumber(value), &value);
}

bool Sheet::setFormula(std::int32_t col, std::int32_t row, std::u16string_view text, std::u16string* error) {
    if (!isCell(col, row)) {
        if (error) *error = u"the cell is outside the sheet";
        return false;
    }
    col = norm(col);
    row = norm(row);
    if (text.empty() || text == u"=") {
        // Entering an empty formula clears a formula cell but leaves a plain value standing, and
        // reports success in both cases.
        if (const Cell* c = find(col, row); c && c->formula >= 0) return putValue(col, row, {});
        return true;
    }
    // Compiled before the cell is made or touched, so text that does not compile leaves the sheet
    // as it was. `error` is written only on failure.
    CompileResult r = compile(text, col, row, refStyle_);
    if (!r.formula) {
        if (error) *error = r.error;
        return false;
    }
    std::uint64_t k = key(col, row);
    setCellFormula(k, make(k), std::move(r.formula));
    settle();
    return true;
}

bool Sheet::enter(std::int32_t col, std::int32_t row, std::u16string_view text, std::u16string* error) {
    // A lone "=" is too short for a formula and is stored as text, unlike in setFormula(), where
    // it clears one.
    if (text.size() > 1 && text[0] == u'=') return setFormula(col, row, text, error);
    return setText(col, row, text);
}

// Gives the cell a formula, keeping its slot if it has one and otherwise taking a freed or a new
// slot. The previous value stays in the cell until the formula is evaluated.
void Sheet::setCellFormula(std::uint64_t k, Cell& c, FormulaPtr f) {
    std::int32_t slot = c.formula;
    if (slot >= 0) {
        // The old edges are removed while the slot still holds the formula they came from.
        removeEdges(slot);
    } else {
        if (freeSlots_.empty()) {
            slot = static_cast<std::int32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        ++liveFormulas_;
    }
    c.formula = slot;
    // A formula cell holds no text of its own; what it shows is made from its value.
    holdText(c, {});
    slots_[slot].key = k;
    slots_[slot].cell = cells_.indexOf(k);
    // Equal formulas are shared, so a column filled with one relative formula keeps a single copy.
    // A formula must therefore not be altered in place through its slot.
    slots_[slot].formula = formulas_.intern(std::move(f));
    // The places were found for the previous formula and do not fit the new one.
    slots_[slot].places.reset();
    addEdges(slot);
    ++graphVersion_;
    // Has to stay the last step that adds to pendingSlots_, because restoreCell() takes the last
    // entry off again.
    changedFormula(slot);
}

// Does nothing for a cell without a formula. Otherwise the result goes too, so that it does not
// stay behind as if it had been typed in. The change is not reported here; callers do that once
// the cell has its final contents.
void Sheet::removeFormula(Cell& c) {
    if (c.formula < 0) return;
    removeEdges(c.formula);
    // An empty formula pointer is what marks a slot as free for loops over slots_, as in shift().
    slots_[c.formula].formula.reset();
    freeSlots_.push_back(c.formula);
    c.formula = -1;
    c.value = Value{};
    --liveFormulas_;
    ++graphVersion_;
}

std::u16string Sheet::heldText(const Cell& c) {
    // shownNumber is set only for a number whose text would equal its display form, so the text
    // can be made again at any time.
    return c.shownNumber ? displayNumber(c.value.number) : c.text.str();
}

// After the value: a number that shows as its text keeps no text, a text value shares its own.
void Sheet::holdText(Cell& c, std::u16string_view text) {
    c.shownNumber = 0;
    if (text.empty()) {
        c.text = SharedText();
    } else if (c.value.kind == ValueKind::Text && c.value.text == text) {
        c.text = c.value.text;
    } else if (c.value.kind == ValueKind::Number && c.formula < 0) {
        char buf[kNumberChars];
        const char* end = displayNumberTo(buf, c.value.number);
        // The form with both ends also compares the lengths. For the number 5 the text "5" is not
        // stored, while "5.0" or "05" is kept as it was typed.
        const bool same = std::equal(text.begin(), text.end(), static_cast<const char*>(buf), end);
        c.text = same ? SharedText() : SharedText(text);
        c.shownNumber = same;
    } else {
        c.text = SharedText(text);
    }
}

// The cell's type formats numbers only: 0.125 in a percent cell with one decimal shows as 12.5%.
// Any other value, or a number in a cell of a type without a number format, falls through to the
// last line, where a typed "007" still shows as "007".
std::u16string Sheet::displayOf(const Cell& c) const {
    const CellType& t = styles_[c.style].type;
    const Value& v = c.value;
    if (v.kind == ValueKind::Number) {
        if (t.code == TypeCode::Integer) return formatFixed(v.number, 0, t.separator);
        if (t.code == TypeCode::Percent) return formatFixed(v.number * 100, t.decimals, t.separator) + u"%";
        if (readsAsFloat(t.code)) return formatFixed(v.number, t.decimals, t.separator);
    }
    return c.formula >= 0 ? valueText(v) : heldText(c);
}

std::u16string Sheet::text(std::int32_t col, std::int32_t row, TextKind kind) const {
    const Cell* c = find(col, row);
    if (!c) return {};
    switch (kind) {
    case TextKind::Display: return displayOf(*c);
    case TextKind::Formula:
        if (c->formula < 0) return {};
        // The formula is shared and relative, so it takes the position of the asking cell to write
        // out its references.
        return printFormula(*slots_[c->formula].formula, norm(col), norm(row), refStyle_);
    case TextKind::Tag: return c->extra ? c->extra->tag : std::u16string();
    case TextKind::Value: return c->formula >= 0 ? valueText(c->value) : heldText(*c);
    }
    return {};
}

void Sheet::appendValueText(std::int32_t col, std::int32_t row, std::string& out) const {
    const Cell* c = find(col, row);
    if (!c) return;
    // Writes the number straight into the caller's string, without a UTF-16 string in between. A
    // number that was typed in another form than its display form fails this test and goes out as
    // its own text below.
    if ((c->formula >= 0 || c->shownNumber) && c->value.kind == ValueKind::Number) {
        char buf[kNumberChars];
        out.append(buf, displayNumberTo(buf, c->value.number));
        return;
    }
    // A named string, because `t` may refer to it until the end of the function.
    const std::u16string shown = c->formula >= 0 ? valueText(c->value) : std::u16string();
    const std::u16string& t = c->formula >= 0 ? shown : c->text.str();
    // Pure ASCII can be narrowed unit by unit and comes out the same as through the conversion.
    if (std::all_of(t.begin(), t.end(), [](char16_t ch) { return ch < 0x80; })) out.append(t.begin(), t.end());
    else out += os::utf16ToUtf8(t);
}

Value Sheet::value(std::int32_t col, std::int32_t row) const {
    const Cell* c = find(col, row);
    return c ? c->value : Value{};
}

bool Sheet::hasFormula(std::int32_t col, std::int32_t row) const {
    const Cell* c = find(col, row);
    return c && c->formula >= 0;
}

bool Sheet::setTag(std::int32_t col, std::int32_t row, std::u16string_view tag) {
    if (!isCell(col, row)) return false;
    // Setting an empty tag on a blank position makes a cell for a moment, and dropIfEmpty() takes
    // it away again. No change is reported, as neither value nor formula is touched.
    Cell& c = touch(col, row);
    if (!c.extra) c.extra = std::make_unique<Extra>();
    c.extra->tag.assign(tag);
    dropIfEmpty(key(norm(col), norm(row)));
    return true;
}

std::u16string Sheet::tag(std::int32_t col, std::int32_t row) const { return text(col, row, TextKind::Tag); }

bool Sheet::setNote(std::int32_t col, std::int32_t row, std::u16string_view note) {
    if (!isCell(col, row)) return false;
    Cell& c = touch(col, row);
    if (!c.extra) c.extra = std::make_unique<Extra>();
    c.extra->note.assign(note);
    dropIfEmpty(key(norm(col), norm(row)));
    return true;
}

std::u16string Sheet::note(std::int32_t col, std::int32_t row) const {
    const Cell* c = find(col, row);
    return c && c->extra ? c->extra->note : std::u16string();
}

// ---------------------------------------------------------------- looks

const CellStyle& Sheet::style(std::int32_t col, std::int32_t row) const {
    const Cell* c = find(col, row);
    // A blank position shows its column's style. The reference leads into styles_, so don't hold
    // it across a change of style, which may add to that list.
    return styles_[c ? c->style : baseStyle(key(norm(col), norm(row)))];
}
const CellType& Sheet::type(std::int32_t col, std::int32_t row) const { return style(col, row).type; }
bool Sheet::locked(std::int32_t col, std::int32_t row) const { return style(col, row).locked; }
const Font& Sheet::font(std::int32_t col, std::int32_t row) const { return style(col, row).font; }
Color Sheet::backColor(std::int32_t col, std::int32_t row) const { return style(col, row).back; }
Color Sheet::foreColor(std::int32_t col, std::int32_t row) const { return style(col, row).fore; }
const Border& Sheet::border(std::int32_t col, std::int32_t row) const { return style(col, row).border; }

bool Sheet::setType(const CellRange& block, const CellType& t) {
    // Checked before any cell is touched, so an unknown code leaves the whole block unchanged.
    if (!isKnownTypeCode(static_cast<std::int32_t>(t.code))) return false;
    return changeStyles(block, [&](CellStyle& s) { s.type = t; });
}
bool Sheet::setLock(const CellRange& block, bool on) {
    return changeStyles(block, [&](CellStyle& s) { s.locked = on; });
}
bool Sheet::setFont(const CellRange& block, const Font& f) {
    return changeStyles(block, [&](CellStyle& s) { s.font = f; });
}
bool Sheet::setColors(const CellRange& block, Color back, Color fore) {
    return changeStyles(block, [&](CellStyle& s) {
        // Each colour is decided by itself, so one can be set over a block while the cells keep
        // their different values of the other.
        if (back != kColorKeep) s.back = back;
        if (fore != kColorKeep) s.fore = fore;
    });
}
bool Sheet::setBorder(const CellRange& block, const Border& b) {
    return changeStyles(block, [&](CellStyle& s) {
        Color keep = s.border.color;
        s.border = b;
        // The old colour is put back after the whole border was assigned, so each distinct style
        // keeps its own colour.
        if (b.color == kColorKeep) s.border.color = keep;
    });
}

// ---------------------------------------------------------------- sizes

double Sheet::colWidth(std::int32_t col) const {
    auto it = colWidths_.find(norm(col));
    return it == colWidths_.end() ? kDefaultColWidth : it->second;
}

bool Sheet::setColWidth(std::int32_t col, double units) {
    col = norm(col);
    // Written as a negated comparison so that NaN is refused too; 0 is allowed.
    if (col < 0 || col > cols_ || !(units >= 0) || units > 100000) return false;
    // Only widths that differ from the default are stored, and a missing entry reads as the
    // default.
    if (units == kDefaultColWidth) colWidths_.erase(col);
    else colWidths_[col] = units;
    return true;
}

double Sheet::rowHeight(std::int32_t row) const {
    auto it = rowHeights_.find(norm(row));
    return it == rowHeights_.end() ? kDefaultRowHeight : it->second;
}

bool Sheet::setRowHeight(std::int32_t row, double units) {
    row = norm(row);
    if (row < 0 || row > rows_ || !(units >= 0) || units > 100000) return false;
    if (units == kDefaultRowHeight) rowHeights_.erase(row);
    else rowHeights_[row] = units;
    return true;
}

PixelSize Sheet::preferredSize(std::int32_t col, std::int32_t row) const {
    const Cell* c = find(col, row);  // once: fitting a column asks this of every cell
    const CellStyle& s = style(col, row);
    std::u16string shown;
    // Check boxes and buttons show the caption from their type, whatever the cell itself holds.
    if (s.type.code == TypeCode::CheckBox || s.type.code == TypeCode::Button) shown = s.type.text;
    else if (c) shown = displayOf(*c);
    PixelSize size{0, 0};
    std::size_t start = 0;
    // Lines stack in height and the widest one sets the width. Estimated with font height 15 and
    // normal weight, "ab" over "abcd" is 32 wide and 18 + 18 high, and 38 by 40 with the margins.
    // An empty text still counts as one line, so a blank cell has a height.
    for (;;) {
        std::size_t end = shown.find(u'\n', start);
        std::u16string_view line = std::u16string_view(shown).substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        PixelSize m = measurer_ ? measurer_(s.font, line) : estimateText(s.font, line);
        size.width = std::max(size.width, m.width);
        size.height += m.height;
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    size.width += 6;  // 3 pixels of margin on each side, as the cells are painted
    size.height += 4;
    switch (s.type.code) {
    case TypeCode::CheckBox:
        size.width += 17;  // the 13-pixel box and its gap
        size.height = std::max(size.height, 17);
        break;
    case TypeCode::List: size.width += 16; break;  // the drop-down button
    case TypeCode::Button: size.width += 8, size.height += 4; break;
    default: break;
    }
    return size;
}

// ---------------------------------------------------------------- spans

bool Sheet::addSpan(std::int32_t col, std::int32_t row, std::int32_t cols, std::int32_t rows) {
    col = norm(col);
    row = norm(row);
    if (!isCell(col, row) || cols < 1 || rows < 1 || (cols == 1 && rows == 1)) return false;
    // Added in 64 bits, so that a huge count is refused instead of wrapping round into the sheet.
    if (std::int64_t(col) + cols - 1 > cols_ || std::int64_t(row) + rows - 1 > rows_) return false;
    // Only spans anchored from the tallest span's height above down to the new span's last row
    // can reach into it: a sheet of many spans is not walked once per span added.
    const std::int32_t first = std::max(0, row - tallestSpan_ + 1);
    for (auto it = spans_.lower_bound(key(0, first)); it != spans_.end() && it->second.row < row + rows; ++it) {
        const Span& s = it->second;
        // A span with the same anchor is not in the way, since the new one replaces it; it is
        // still checked against the others.
        if (s.col == col && s.row == row) continue;
        // Each span ends just before its start plus its length, so spans that merely touch are
        // apart.
        bool apart = s.col + s.cols <= col || col + cols <= s.col || s.row + s.rows <= row || row + rows <= s.row;
        if (!apart) return false;
    }
    spans_[key(col, row)] = Span{col, row, cols, rows};
    tallestSpan_ = std::max(tallestSpan_, rows);
    return true;
}

bool Sheet::removeSpan(std::int32_t col, std::int32_t row) {
    // Only the top left cell names a span; asking with another cell of it removes nothing and
    // returns false. tallestSpan_ is not lowered, which only makes later searches start further up
    // than they need to.
    return spans_.erase(key(norm(col), norm(row))) > 0;
}

bool Sheet::spanAt(std::int32_t col, std::int32_t row, Span& out) const {
    col = norm(col);
    row = norm(row);
    if (spans_.empty() || col < 0 || row < 0) return false;
    // Span keys sort by row first. If the tallest span has 3 rows, one that covers row 10 starts
    // at row 8 or later, so the search begins at the first key of row 8 and ends after row 10.
    std::int32_t first = std::max(0, row - tallestSpan_ + 1);
    for (auto it = spans_.lower_bound(key(0, first)); it != spans_.end() && it->second.row <= row; ++it) {
        const Span& s = it->second;
        if (col >= s.col && col < s.col + s.cols && row >= s.row && row < s.row + s.rows) {
            out = s;
            return true;
        }
    }
    return false;
}

// True for the cells a span covers except its top left one, which is the cell that stands for the
// block.
bool Sheet::liesUnderSpan(std::int32_t col, std::int32_t row) const {
    Span s;
    return spanAt(col, row, s) && !(s.col == norm(col) && s.row == norm(row));
}

std::vector<Span> Sheet::spans() const {
    std::vector<Span> out;
    for (const auto& [k, s] : spans_) out.push_back(s);
    return out;
}

// ---------------------------------------------------------------- rows and columns

bool Sheet::setColCount(std::int32_t n) { return setCount(false, n); }
bool Sheet::setRowCount(std::int32_t n) { return setCount(true, n); }

bool Sheet::setCount(bool rows, std::int32_t n) {
    std::int32_t& extent = rows ? rows_ : cols_;
    if (n < 0 || n > (rows ? kRowLimit : kColLimit)) return false;
    if (n < extent) {
        // Collected first, because eraseCell() changes cells_ and must not run inside a loop over
        // it.
        std::vector<std::uint64_t> gone;
        for (const auto& [k, c] : cells_)
            if ((rows ? keyRow(k) : keyCol(k)) > n) gone.push_back(k);
        for (std::uint64_t k : gone) eraseCell(k);
        auto& sizes = rows ? rowHeights_ : colWidths_;
        sizes.erase(sizes.upper_bound(n), sizes.end());
        if (!rows && colStyles_.size() > std::size_t(n) + 1) colStyles_.resize(std::size_t(n) + 1);
        // A span that reaches past the new edge is removed and not cut down: one of 3 rows at row
        // 4 ends at row 6 and goes when 5 rows are left.
        std::erase_if(spans_, [&](const auto& e) {
            return (rows ? e.second.row + e.second.rows : e.second.col + e.second.cols) - 1 > n;
        });
    }
    extent = n;
    settle();
    return true;
}

bool Sheet::insertRows(std::int32_t at, std::int32_t count) { return shift(true, at, count); }
// shift() takes a deletion as a negative count. The check keeps a negative argument from turning
// into an insertion here.
bool Sheet::deleteRows(std::int32_t at, std::int32_t count) { return count > 0 && shift(true, at, -count); }
bool Sheet::insertCols(std::int32_t at, std::int32_t count) { return shift(false, at, count); }
bool Sheet::deleteCols(std::int32_t at, std::int32_t count) { return count > 0 && shift(false, at, -count); }

// Builds a new map, since moving keys in place could run into entries not moved yet. Deleting 2 at
// 3 drops entries 3 and 4 and turns 5 into 3.
template <class Map>
void Sheet::shiftMap(Map& m, std::int32_t at, std::int32_t count) {
    Map next;
    for (auto& [i, v] : m) {
        if (i < at) next.emplace(i, v);
        else if (count > 0) next.emplace(i + count, v);
        else if (i >= at - count) next.emplace(i + count, v);
    }
    m.swap(next);
}

// Inserts (count above 0) or deletes (below 0) rows or columns. Cells are rekeyed first, then
// references, sizes, column styles and spans follow, and the dependency graph is built anew last.
// `at` is at least 1, so headers do not move.
bool Sheet::shift(bool rows, std::int32_t at, std::int32_t count) {
    std::int32_t& extent = rows ? rows_ : cols_;
    std::int32_t limit = rows ? kRowLimit : kColLimit;
    if (count > 0) {
        // One past the last row or column is allowed and appends.
        if (at < 1 || at > extent + 1 || std::int64_t(extent) + count > limit) return false;
    } else {
        if (at < 1 || at > extent || count == 0) return false;
        // A deletion is cut off at the edge: with 10 rows, deleting 5 from row 8 removes 3.
        count = -std::min(-count, extent - at + 1);
    }
    const std::int32_t end = count < 0 ? at - count : at;  // deleted: [at, end)
    // Maps an old position to its new one, or to -1 if it is deleted. Deleting 2 at 3 leaves 2
    // alone, removes 3 and 4 and turns 5 into 3; inserting 2 at 3 turns 3 into 5.
    auto move = [&](std::int32_t v) { return v < at ? v : count > 0 ? v + count : v >= end ? v + count : -1; };

    // Saved because the rekeying overwrites the slots' keys, while the references below have to be
    // read from the position the formula had before.
    std::vector<std::uint64_t> before(slots_.size());  // where each formula's cell was
    for (std::size_t i = 0; i < slots_.size(); ++i) before[i] = slots_[i].key;
    cells_.rekey([&](std::uint64_t k, Cell& c) {
        std::int32_t col = keyCol(k), row = keyRow(k);
        std::int32_t& v = rows ? row : col;
        v = move(v);
        if (v < 0) {
            if (c.formula >= 0) {
                // The slot is freed without removing its edges one by one, as rebuildGraph() makes
                // them all new further down.
                slots_[c.formula].formula.reset();
                freeSlots_.push_back(c.formula);
                --liveFormulas_;
            }
            return decltype(cells_)::kFree;
        }
        std::uint64_t nk = key(col, row);
        if (c.formula >= 0) slots_[c.formula].key = nk;
        return nk;
    });
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // Formulas whose own cells stay in place are visited as well, since they may refer to
        // cells that moved.
        if (!s.formula) continue;
        if (FormulaPtr moved = shiftReferences(s.formula, keyCol(before[i]), keyRow(before[i]), rows, at, count))
            s.formula = formulas_.intern(std::move(moved));
        s.places.reset();
    }
    shiftMap(rows ? rowHeights_ : colWidths_, at, count);
    // Inserted columns get the default style. If `at` lies past the stored entries there is
    // nothing to move, because the columns from there on are default already.
    if (!rows && std::size_t(at) < colStyles_.size()) {
        if (count > 0) colStyles_.insert(colStyles_.begin() + at, std::size_t(count), 0);
        else colStyles_.erase(colStyles_.begin() + at, colStyles_.begin() + std::min<std::size_t>(colStyles_.size(), std::size_t(end)));
    }

    std::map<std::uint64_t, Span> spans;
    for (auto& [k, s] : spans_) {
        std::int32_t& start = rows ? s.row : s.col;
        std::int32_t& len = rows ? s.rows : s.cols;
        if (count > 0) {
            // An insertion at or before the first row moves the span, one inside it makes it
            // longer, and one just after its end leaves it alone.
            if (at <= start) start += count;
            else if (at < start + len) len += count;
        } else {
            // Moves a border between rows, so it serves both the start and the end just past the
            // span. A span over rows 4 to 7 has borders 4 and 8; deleting rows 6 to 9 gives 4 and
            // 6, which leaves rows 4 and 5.
            auto edge = [&](std::int32_t x) { return x < at ? x : x >= end ? x + count : at; };
            std::int32_t a = edge(start), b = edge(start + len);
            start = a;
            len = b - a;
        }
        // A span that vanished or shrank to a single cell is no span any more and is left out.
        if (len >= 1 && s.cols * s.rows >= 2) spans.emplace(key(s.col, s.row), s);
        // Rows put inside a span make it taller; the span look-ups start that far above.
        tallestSpan_ = std::max(tallestSpan_, s.rows);
    }
    spans_.swap(spans);

    extent += count;
    rebuildGraph();
    // Any reference may have changed, so single keys are not tracked and everything counts as due.
    pendingAll_ = true;
    settle();
    return true;
}

// A cell lifted out of the sheet, for copies and exchanges.
struct Sheet::Loose {
    std::int32_t dc, dr;  // from the block's top left
    std::u16string text;
    Value value;
    // Already rewritten for the place the cell is going to.
    FormulaPtr formula;
    // An id in this sheet's styles_, so a lifted cell can only be put back into the same sheet.
    std::uint32_t style;
    std::unique_ptr<Extra> extra;
};

// The cells of a block that exist, visiting the smaller of the block and the sheet's contents.
std::vector<std::uint64_t> Sheet::keysIn(const CellRange& b) const {
    // The result is a snapshot, so callers can make and erase cells while they go through it. Its
    // order depends on which branch runs and must not be relied on.
    std::vector<std::uint64_t> keys;
    std::int64_t area = std::int64_t(b.col2 - b.col1 + 1) * (b.row2 - b.row1 + 1);
    if (area <= std::int64_t(cells_.size())) {
        for (std::int32_t y = b.row1; y <= b.row2; ++y)
            for (std::int32_t x = b.col1; x <= b.col2; ++x)
                if (cells_.count(key(x, y))) keys.push_back(key(x, y));
    } else {
        for (const auto& [k, c] : cells_)
            if (keyCol(k) >= b.col1 && keyCol(k) <= b.col2 && keyRow(k) >= b.row1 && keyRow(k) <= b.row2)
                keys.push_back(k);
    }
    return keys;
}

// Copies (or, with `remove`, takes) the cells of a normalised block; their formulas are moved
// by (dc, dr) as a copy to that offset needs.
std::vector<Sheet::Loose> Sheet::lift(const CellRange& b, std::int32_t dc, std::int32_t dr, bool remove) {
    std::vector<Loose> out;
    // A blank cell that shows its column's style, here or where it goes, goes as a styled blank.
    for (std::int32_t x = b.col1; !colStyles_.empty() && x <= b.col2; ++x) {
        // Nothing to do where source and target columns both have the default style. Otherwise a
        // blank has to travel as a cell, or it would take on the target column's look.
        if (colStyleId(x) == 0 && colStyleId(x + dc) == 0) continue;
        for (std::int32_t y = b.row1; y <= b.row2; ++y) {
            const std::uint64_t k = key(x, y);
            const std::uint32_t style = baseStyle(k);
            if ((style != 0 || baseStyle(key(x + dc, y + dr)) != 0) && !cells_.count(k))
                out.push_back(Loose{x - b.col1, y - b.row1, {}, {}, nullptr, style, nullptr});
        }
    }
    const std::vector<std::uint64_t> keys = keysIn(b);
    out.reserve(out.size() + keys.size());
    for (std::uint64_t k : keys) {
        Cell& c = cells_.at(k);
        FormulaPtr f = c.formula >= 0 ? slots_[c.formula].formula : nullptr;
        if (f)
            if (FormulaPtr moved = offsetRelative(f, keyCol(k), keyRow(k), dc, dr)) f = std::move(moved);
        out.push_back(Loose{keyCol(k) - b.col1, keyRow(k) - b.row1, heldText(c), c.value, std::move(f), c.style,
                            c.extra ? std::make_unique<Extra>(*c.extra) : nullptr});
        if (remove) eraseCell(k);
    }
    return out;
}

// Expects the target positions to be empty: it does not take away a formula that is there, so
// callers erase or lift the targets first. Settling is also left to them.
void Sheet::place(std::vector<Loose>& lifted, std::int32_t col, std::int32_t row) {
    for (Loose& l : lifted) {
        std::uint64_t k = key(col + l.dc, row + l.dr);
        Cell& c = cells_[k];
        c.value = std::move(l.value);
        holdText(c, l.text);
        c.style = l.style;
        c.extra = std::move(l.extra);
        if (l.formula) setCellFormula(k, c, std::move(l.formula));
        else changed(k);
        dropIfEmpty(k);
    }
}

bool Sheet::copyBlock(const CellRange& from, std::int32_t col, std::int32_t row) {
    CellRange b, t;
    col = norm(col);
    row = norm(row);
    if (!normBlock(from, b) || col < 0 || row < 0) return false;
    if (!normBlock({col, row, col + (b.col2 - b.col1), row + (b.row2 - b.row1)}, t)) return false;
    // Source cells and spans are lifted before anything in the target is erased, so the two blocks
    // may overlap, as when A1:A3 is copied to A2.
    std::vector<Loose> lifted = lift(b, col - b.col1, row - b.row1, false);
    std::vector<Span> spans = liftSpans(b, false);
    // Existing target cells all go, so a blank in the source leaves a blank in the target.
    for (std::uint64_t k : keysIn(t)) eraseCell(k);
    liftSpans(t, true);
    place(lifted, col, row);
    placeSpans(spans, b, t);
    settle();
    return true;
}

// The spans that lie wholly inside a normalised block (taken out of the sheet with `remove`).
std::vector<Span> Sheet::liftSpans(const CellRange& b, bool remove) {
    std::vector<Span> out;
    for (auto it = spans_.begin(); it != spans_.end();) {
        const Span& s = it->second;
        const bool inside = s.col >= b.col1 && s.row >= b.row1 && s.col + s.cols - 1 <= b.col2 && s.row + s.rows - 1 <= b.row2;
        if (inside) out.push_back(s);
        it = inside && remove ? spans_.erase(it) : std::next(it);
    }
    return out;
}

// Spans lifted from block `from` made again at the same place in block `to`; one that would
// overlap a span reaching into the block from outside is left out.
void Sheet::placeSpans(const std::vector<Span>& spans, const CellRange& from, const CellRange& to) {
    for (const Span& s : spans) addSpan(s.col - from.col1 + to.col1, s.row - from.row1 + to.row1, s.cols, s.rows);
}

bool Sheet::swapBlocks(const CellRange& from, std::int32_t col, std::int32_t row) {
    CellRange a, b;
    col = norm(col);
    row = norm(row);
    if (!normBlock(from, a) || col < 0 || row < 0) return false;
    if (!normBlock({col, row, col + (a.col2 - a.col1), row + (a.row2 - a.row1)}, b)) return false;
    if (a.col1 == b.col1 && a.row1 == b.row1) return true;
    bool apart = a.col2 < b.col1 || b.col2 < a.col1 || a.row2 < b.row1 || b.row2 < a.row1;
    // Overlapping blocks are refused, as a shared cell would have to go to two places at once.
    if (!apart) return false;
    // Both blocks are taken out before either is put back, which gives place() its empty targets.
    // Each formula is offset by the way its own block moves.
    std::vector<Loose> fromA = lift(a, b.col1 - a.col1, b.row1 - a.row1, true);
    std::vector<Loose> fromB = lift(b, a.col1 - b.col1, a.row1 - b.row1, true);
    std::vector<Span> spansA = liftSpans(a, true), spansB = liftSpans(b, true);
    place(fromA, b.col1, b.row1);
    place(fromB, a.col1, a.row1);
    placeSpans(spansA, a, b);
    placeSpans(spansB, b, a);
    settle();
    return true;
}

// Without `withStyle` only value, text and formula go, while look, tag and note stay. With it the
// whole cell goes, tag and note included. Spans stay in both cases.
bool Sheet::clearBlock(const CellRange& block, bool withStyle) {
    CellRange b;
    if (!normBlock(block, b)) return false;
    if (withStyle && !colStyles_.empty()) {
        const bool wholeColumns = norm(block.row1) == kWhole || norm(block.row2) == kWhole;
        for (std::int32_t x = std::max(b.col1, 1); x <= b.col2; ++x) {
            if (colStyleId(x) == 0) continue;
            if (wholeColumns) {
                colStyles_[std::size_t(x)] = 0;
                continue;
            }
            // Part of a styled column goes back to the default style: its blanks become cells.
            for (std::int32_t y = std::max(b.row1, 1); y <= b.row2; ++y) (void)cells_[key(x, y)];
        }
    }
    for (std::uint64_t k : keysIn(b)) {
        if (withStyle) {
            eraseCell(k);
            // Without a cell of its own the position would show the column's style again, so a
            // default-styled blank is put there.
            if (baseStyle(k) != 0) cells_[k].style = 0;
            continue;
        }
        Cell& c = cells_.at(k);
        removeFormula(c);
        c.value = Value{};
        holdText(c, {});
        changed(k);
        dropIfEmpty(k);
    }
    settle();
    return true;
}

void Sheet::clearAll() {
    Sheet fresh;
    // Extents, reference style and recalculation mode are exchanged by swapContents() too, so they
    // are copied over first to survive the clearing. The old contents go away with `fresh`.
    fresh.cols_ = cols_;
    fresh.rows_ = rows_;
    fresh.refStyle_ = refStyle_;
    fresh.autoRecalc_ = autoRecalc_;
    swapContents(fresh);
}

void Sheet::forEachCell(const std::function<void(const CellView&)>& each) const {
    static const std::u16string none;
    std::u16string shown;
    for (const auto& [k, c] : cells_) {
        const Formula* f = c.formula >= 0 ? slots_[c.formula].formula.get() : nullptr;
        // One buffer serves all cells and the tag and note are views into the cell, so `each` has
        // to copy what it wants to keep. It must not make or erase cells, since the loop runs over
        // cells_ itself.
        if (c.shownNumber) shown = heldText(c);
        each(CellView{keyCol(k), keyRow(k), c.shownNumber ? shown : c.text.str(), c.value, f, styles_[c.style], c.style,
                      c.extra ? std::u16string_view(c.extra->tag) : std::u16string_view(),
                      c.extra ? std::u16string_view(c.extra->note) : std::u16string_view()});
    }
}

// Puts back a saved cell without reporting a change or settling. The styles must be in place
// already, as the id is checked against styles_. For a formula, `text` is ignored.
bool Sheet::restoreCell(std::int32_t col, std::int32_t row, std::u16string_view text, const Value& value,
                        FormulaPtr formula, std::uint32_t styleId, std::u16string_view tag,
                        std::u16string_view note) {
    if (!isCell(col, row) || styleId >= styles_.size()) return false;
    std::uint64_t k = key(norm(col), norm(row));
    Cell& c = cells_[k];
    removeFormula(c);
    c.style = styleId;
    if (!tag.empty() || !note.empty()) c.extra = std::make_unique<Extra>(Extra{std::u16string(tag), std::u16string(note)});
    if (formula) {
        setCellFormula(k, c, std::move(formula));
        // Takes back the entry that setCellFormula() has just added, so the formula is not due for
        // evaluation on account of being restored.
        pendingSlots_.pop_back();  // its saved result stands until something changes
        c.value = value;
    } else {
        c.value = value;
        holdText(c, text);
    }
    // Such a cell would add nothing to its position. It is not kept, and the call still counts as
    // a success.
    if (isBlank(k, c)) cells_.erase(k);
    return true;
}

}  // namespace vrk::spread
