// Look-up and reference functions. OFFSET and INDIRECT give references that the dependency
// graph cannot know ahead; they are volatile, and the sheet evaluates what they read first.
#include <algorithm>

#include "platform/spread/formula.h"
#include "platform/spread/function_args.h"

namespace vrk::spread::detail {
namespace {

// A one-dimensional view of part of an area: a row or a column of it.
struct Line {
    Area area;
    bool across;  // along a row
    std::int32_t size() const { return across ? area.cols() : area.rows(); }
    Value at(Call& c, std::int32_t i) const { return across ? cellAt(c, area, i, 0) : cellAt(c, area, 0, i); }
};

// The length worth searching: no further than the sheet's last row or column.
std::int32_t searchable(Call& c, const Line& l) {
    std::int32_t cols, rows;
    c.env.extent(cols, rows);
    std::int32_t last = l.across ? cols - l.area.c1 + 1 : rows - l.area.r1 + 1;
    return std::max(0, std::min(l.size(), last));
}

bool sameClass(const Value& a, const Value& b) {
    auto k = [](const Value& v) { return v.kind == ValueKind::Empty ? ValueKind::Number : v.kind; };
    return k(a) == k(b);
}

// The position of `want` in `line`, or -1. Mode 0: exact (texts with wildcards, ignoring case);
// 1: the last value not above it in an ascending line; -1: the last not below it in a
// descending one. The sorted modes scan rather than bisect: the same answer on sorted data,
// and a sensible one on data that is not.
std::int32_t find(Call& c, const Line& line, const Value& want, int mode) {
    const std::int32_t n = searchable(c, line);
    const bool wild = want.kind == ValueKind::Text && want.text.str().find_first_of(u"*?~") != std::u16string::npos;
    std::int32_t best = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        Value v = line.at(c, i);
        if (v.kind == ValueKind::Empty || v.isError() || !sameClass(v, want)) continue;
        if (mode == 0) {
            if (wild ? wildcardMatch(want.text, v.text) : compareValues(v, want) == 0) return i;
            continue;
        }
        int r = compareValues(v, want);
        if (mode > 0 ? r > 0 : r < 0) break;
        best = i;
        if (r == 0 && mode < 0) break;
    }
    return best;
}

Value lookupValue(Call& c, std::size_t i) {
    Value v = c.value(i);
    return v.kind == ValueKind::Empty ? Value::makeNumber(0) : v;
}

}  // namespace

// VLOOKUP(value, table, column, [sorted]) and HLOOKUP(value, table, row, [sorted]).
Value fnVHLookup(Call& c) {
    const bool vertical = c.id == Builtin::VLookup;
    Area table;
    double index;
    bool sorted;
    Value want = lookupValue(c, 0);
    if (want.isError()) return want;
    if (!areaOf(c, 1, table) || !c.integer(2, index) || !c.boolean(3, sorted, true)) return c.fail();
    if (index < 1) return errorValue(ErrorCode::Value);
    if (index > (vertical ? table.cols() : table.rows())) return errorValue(ErrorCode::Ref);
    Line key{vertical ? Area{table.c1, table.r1, table.c1, table.r2} : Area{table.c1, table.r1, table.c2, table.r1}, !vertical};
    std::int32_t at = find(c, key, want, sorted ? 1 : 0);
    if (at < 0) return errorValue(ErrorCode::NA);
    std::int32_t k = std::int32_t(index) - 1;
    Value v = vertical ? cellAt(c, table, k, at) : cellAt(c, table, at, k);
    return v.kind == ValueKind::Empty ? Value::makeNumber(0) : v;
}

// LOOKUP(value, vector, [result vector]): sorted search; the result vector is read from its
// start in its own direction.
Value fnLookup(Call& c) {
    Area in, out;
    Value want = lookupValue(c, 0);
    if (want.isError()) return want;
    if (!areaOf(c, 1, in)) return c.fail();
    // Without a result vector a table looks up its first row or column (the longer side) and
    // gives the last.
    const bool across = in.cols() > in.rows();
    Line key{across ? Area{in.c1, in.r1, in.c2, in.r1} : Area{in.c1, in.r1, in.c1, in.r2}, across};
    Line result = key;
    if (c.has(2)) {
        if (!areaOf(c, 2, out)) return c.fail();
        result = Line{out, out.cols() > out.rows()};
    } else {
        result.area = across ? Area{in.c1, in.r2, in.c2, in.r2} : Area{in.c2, in.r1, in.c2, in.r2};
    }
    std::int32_t at = find(c, key, want, 1);
    if (at < 0) return errorValue(ErrorCode::NA);
    if (c.has(2) && at >= result.size()) return errorValue(ErrorCode::NA);
    Value v = result.at(c, at);
    return v.kind == ValueKind::Empty ? Value::makeNumber(0) : v;
}

// MATCH(value, line, [type]) gives a 1-based position.
Value fnMatch(Call& c) {
    Area a;
    double type;
    Value want = lookupValue(c, 0);
    if (want.isError()) return want;
    if (!areaOf(c, 1, a) || !c.number(2, type, 1)) return c.fail();
    if (a.cols() > 1 && a.rows() > 1) return errorValue(ErrorCode::NA);
    std::int32_t at = find(c, Line{a, a.rows() == 1 && a.cols() > 1}, want, type > 0 ? 1 : type < 0 ? -1 : 0);
    return at < 0 ? errorValue(ErrorCode::NA) : Value::makeNumber(double(at) + 1);
}

// INDEX(range, row, [column]) gives a reference; 0 for the row or column takes all of it.
Value fnIndex(Call& c) {
    Area a;
    double r, k;
    if (!areaOf(c, 0, a) || !c.integer(1, r) || !c.integer(2, k, 0)) return c.fail();
    // One row or one column is indexed by its single position.
    if (!c.has(2) && a.rows() == 1 && a.cols() > 1) std::swap(r, k);
    if (!c.has(2) && a.cols() == 1) k = 1;
    if (r < 0 || k < 0 || r > a.rows() || k > a.cols()) return errorValue(ErrorCode::Ref);
    std::int32_t c1 = k == 0 ? a.c1 : a.c1 + std::int32_t(k) - 1, c2 = k == 0 ? a.c2 : c1;
    std::int32_t r1 = r == 0 ? a.r1 : a.r1 + std::int32_t(r) - 1, r2 = r == 0 ? a.r2 : r1;
    return c.giveReference(c1, r1, c2, r2);
}

Value fnChoose(Call& c) {
    double i;
    if (!c.integer(0, i)) return c.fail();
    if (i < 1 || i >= double(c.size())) return errorValue(ErrorCode::Value);
    Operand& chosen = c.args[std::size_t(i)];
    if (chosen.ref != 0) {
        c.gaveReference = true;
        c.reference = chosen;
        return {};
    }
    return chosen.v;
}

// ROW and COLUMN: of the reference's first cell, or of the calling cell.
Value fnRowColumn(Call& c) {
    const bool row = c.id == Builtin::Row;
    if (!c.has(0)) return Value::makeNumber(row ? c.row : c.col);
    Area a;
    if (!areaOf(c, 0, a)) return c.fail();
    return Value::makeNumber(row ? a.r1 : a.c1);
}

Value fnRowsColumns(Call& c) {
    Area a;
    if (!c.isReference(0)) {
        Value v = c.value(0);
        return v.isError() ? v : Value::makeNumber(1);  // a single value is one row and one column
    }
    areaOf(c, 0, a);
    return Value::makeNumber(c.id == Builtin::Rows ? a.rows() : a.cols());
}

// OFFSET(reference, rows, columns, [height], [width]).
Value fnOffset(Call& c) {
    Area a;
    double dr, dc, h, w;
    if (!areaOf(c, 0, a)) return c.fail();
    if (!c.integer(1, dr) || !c.integer(2, dc) || !c.integer(3, h, a.rows()) || !c.integer(4, w, a.cols()))
        return c.fail();
    if (h == 0 || w == 0) return errorValue(ErrorCode::Ref);
    double r1 = a.r1 + dr, c1 = a.c1 + dc;
    // A negative height or width reaches up or left, as most spreadsheets allow.
    double r2 = h > 0 ? r1 + h - 1 : r1 + h + 1, c2 = w > 0 ? c1 + w - 1 : c1 + w + 1;
    for (double v : {r1, r2})
        if (v < 1 || v > kRowLimit) return errorValue(ErrorCode::Ref);
    for (double v : {c1, c2})
        if (v < 1 || v > kColLimit) return errorValue(ErrorCode::Ref);
    return c.giveReference(std::int32_t(c1), std::int32_t(r1), std::int32_t(c2), std::int32_t(r2));
}

// INDIRECT(text, [a1]): the text is read as a reference in A1 form (or R1C1 form when the second
// argument is FALSE), relative parts to the calling cell.
Value fnIndirect(Call& c) {
    std::u16string text;
    bool a1;
    if (!c.text(0, text) || !c.boolean(1, a1, true)) return c.fail();
    // Only a cell or a range: the text is parsed as a formula that must be nothing else. The
    // parser reads either form; the one asked for wins where a text could be both.
    if (text.empty() || text.size() > 64 || text[0] == u'=') return errorValue(ErrorCode::Ref);
    CompileResult r = compileFormula(text, c.col, c.row, a1 ? RefStyle::A1 : RefStyle::R1C1);
    if (!r.formula) return errorValue(ErrorCode::Ref);
    const Formula& f = *r.formula;
    if (f.code.size() != 1 || (f.code[0].op != Op::Cell && f.code[0].op != Op::Range)) return errorValue(ErrorCode::Ref);
    const RefPart& p = f.refs[0];
    const RefPart& q = f.code[0].op == Op::Range ? f.refs[1] : p;
    // Parts without "$" are kept as offsets from the calling cell.
    const std::int32_t pc = p.colAt(c.col), pr = p.rowAt(c.row), qc = q.colAt(c.col), qr = q.rowAt(c.row);
    auto fits = [](std::int32_t col, std::int32_t row) { return col >= 1 && col <= kColLimit && row >= 1 && row <= kRowLimit; };
    if (!fits(pc, pr) || !fits(qc, qr)) return errorValue(ErrorCode::Ref);
    return c.giveReference(pc, pr, qc, qr);
}

}  // namespace vrk::spread::detail
