/*
 * Turns the arguments of formula functions into plain C++ values and holds the text, criteria and
 * date rules those functions share. The argument readers return false on failure and leave the
 * error value in the Call's err. A criterion is parsed once into an operator and an operand;
 * countMatches and eachMatch then check that all areas have one shape, gather the offsets of cells
 * that hold something, and test every criterion at the same offset in its own area. Dates pass
 * through a day count from 1970 on their way to and from serial numbers.
 */
#include "platform/spread/function_args.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vrk::spread::detail {

// Text that doesn't parse as a number gives #VALUE! here; all other values, errors included, go to
// toNumber, which gets err to fill.
bool Call::number(std::size_t i, double& out) {
    Value v = value(i);
    if (v.kind == ValueKind::Text && !parseNumber(v.text, out)) {
        err = errorValue(ErrorCode::Value);
        return false;
    }
    return toNumber(v, out, err);
}

// Truncates toward zero, so -2.7 gives -2. The result stays a double and may exceed an int, so a
// caller must check its range before narrowing it.
bool Call::integer(std::size_t i, double& out) {
    if (!number(i, out)) return false;
    out = std::trunc(out);
    return true;
}

bool Call::text(std::size_t i, std::u16string& out) {
    Value v = value(i);
    if (v.isError()) {
        err = v;
        return false;
    }
    out = valueText(v);
    return true;
}

// Text counts only as TRUE or FALSE, in either case: the text "1" gives #VALUE!, while the number
// 1 is true.
bool Call::boolean(std::size_t i, bool& out) {
    Value v = value(i);
    if (v.kind == ValueKind::Text) {
        std::u16string up = upperText(v.text);
        if (up != u"TRUE" && up != u"FALSE") {
            err = errorValue(ErrorCode::Value);
            return false;
        }
        out = up == u"TRUE";
        return true;
    }
    double n;
    if (!toNumber(v, n, err)) return false;
    out = n != 0;
    return true;
}

// Takes the two corners in any order. Once they are sorted, checking the smaller against 1 and the
// larger against the limits covers both. Success returns an empty Value, so gaveReference is what
// tells that the result is in reference; on #REF! neither is touched.
Value Call::giveReference(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2) {
    if (c1 > c2) std::swap(c1, c2);
    if (r1 > r2) std::swap(r1, r2);
    if (c1 < 1 || r1 < 1 || c2 > kColLimit || r2 > kRowLimit) return errorValue(ErrorCode::Ref);
    gaveReference = true;
    reference = Operand{};
    reference.ref = c1 == c2 && r1 == r2 ? 1 : 2;
    reference.refIndex = -1;  // not one of the formula's own: read from the sheet
    reference.c1 = c1, reference.r1 = r1, reference.c2 = c2, reference.r2 = r2;
    return {};
}

Value textResult(std::u16string s) {
    if (s.size() > kMaxText) return errorValue(ErrorCode::Value);
    return Value::makeText(std::move(s));
}

// Without the exception for 0xF7, the division sign would become 0xD7, the multiplication sign,
// and the two would compare equal. 0xFF is left out because its capital lies outside Latin-1.
char16_t upperChar(char16_t c) {
    if (c >= u'a' && c <= u'z') return char16_t(c - 32);
    // Latin-1 letters, so that "ä" and "Ä" compare equal as they do in every spreadsheet.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 32);
    return c;
}

std::u16string upperText(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = upperChar(c);
    return out;
}

// Orders by UTF-16 code unit after folding case, not by a language's alphabet; a text that begins
// the other comes first, so "ab" is less than "ABC".
int compareText(std::u16string_view a, std::u16string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char16_t x = upperChar(a[i]), y = upperChar(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Different kinds never compare by content: numbers come before texts and texts before booleans,
// so 99 is less than "1". Errors would rank as numbers, so they have to be dealt with before the
// call, as Criterion::matches does.
int compareValues(const Value& a, const Value& b) {
    auto rank = [](ValueKind k) { return k == ValueKind::Text ? 1 : k == ValueKind::Bool ? 2 : 0; };
    // An empty side takes the kind of the other: 0, "" or FALSE.
    ValueKind ka = a.kind == ValueKind::Empty ? b.kind : a.kind;
    ValueKind kb = b.kind == ValueKind::Empty ? a.kind : b.kind;
    if (rank(ka) != rank(kb)) return rank(ka) < rank(kb) ? -1 : 1;
    if (rank(ka) == 1) return compareText(a.text, b.text);
    double x = a.kind == ValueKind::Empty ? 0 : a.number, y = b.kind == ValueKind::Empty ? 0 : b.number;
    return x == y ? 0 : x < y ? -1 : 1;
}

// The whole text must match. On a mismatch the last star takes one more character and matching
// resumes behind it: for "a*b" on "axbxb" the first b fits but leaves text over, so the star grows
// until it holds "xbx". Earlier stars need no retry, since the last one can absorb the same
// characters.
bool wildcardMatch(std::u16string_view p, std::u16string_view t) {
    // Iterative, with one remembered star: linear in practice and never recursive.
    std::size_t pi = 0, ti = 0, star = std::u16string_view::npos, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == u'*') {
            star = pi++;
            mark = ti;
            continue;
        }
        if (pi < p.size()) {
            // A tilde escapes only a star, a question mark or another tilde; before anything else
            // it is an ordinary character.
            bool escaped = p[pi] == u'~' && pi + 1 < p.size() && (p[pi + 1] == u'*' || p[pi + 1] == u'?' || p[pi + 1] == u'~');
            char16_t want = escaped ? p[pi + 1] : p[pi];
            if ((!escaped && want == u'?') || upperChar(want) == upperChar(t[ti])) {
                pi += escaped ? 2 : 1;
                ++ti;
                continue;
            }
        }
        if (star == std::u16string_view::npos) return false;
        pi = star + 1;
        ti = ++mark;
    }
    while (pi < p.size() && p[pi] == u'*') ++pi;
    return pi == p.size();
}

namespace {

// The pattern split at its stars into pieces of literal characters and "?", escapes resolved.
struct Piece {
    std::u16string chars;
    std::vector<bool> any;  // "?" at that place
};

// Each unescaped star starts a new piece, so there is always at least one, which wildcardFind
// relies on for pieces[0]. "*ab" gives an empty piece and "AB".
std::vector<Piece> piecesOf(std::u16string_view p) {
    std::vector<Piece> out(1);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == u'*') {
            out.emplace_back();
            continue;
        }
        bool escaped = p[i] == u'~' && i + 1 < p.size() && (p[i + 1] == u'*' || p[i + 1] == u'?' || p[i + 1] == u'~');
        if (escaped) ++i;
        out.back().chars.push_back(upperChar(p[i]));
        out.back().any.push_back(!escaped && p[i] == u'?');
    }
    return out;
}

bool pieceAt(const Piece& piece, std::u16string_view t, std::size_t at) {
    if (at + piece.chars.size() > t.size()) return false;
    for (std::size_t k = 0; k < piece.chars.size(); ++k)
        if (!piece.any[k] && piece.chars[k] != upperChar(t[at + k])) return false;
    return true;
}

}  // namespace

// Returns where the first match at or after from begins, or npos. For "b*d" in "abcbd", "B" fits
// at 1 and "D" is sought from 2 and found at 4, so the result is 1. An empty first piece fits at
// from itself.
std::size_t wildcardFind(std::u16string_view pattern, std::u16string_view text, std::size_t from) {
    const std::vector<Piece> pieces = piecesOf(pattern);
    std::size_t start = from;
    while (start <= text.size() && !pieceAt(pieces[0], text, start)) ++start;
    if (start > text.size()) return std::u16string_view::npos;
    // The pieces after a star are taken where they first fit. Where they do not fit after this
    // start they fit after no later one either, so one start decides.
    std::size_t at = start + pieces[0].chars.size();
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        while (at <= text.size() && !pieceAt(pieces[k], text, at)) ++at;
        if (at > text.size()) return std::u16string_view::npos;
        // Moving past the piece keeps pieces from overlapping: "aa*aa" isn't found in "aaa".
        at += pieces[k].chars.size();
    }
    return start;
}

// Rounds to 15 significant digits by way of text, which drops binary noise: 0.1 + 0.2, stored as
// 0.30000000000000004, becomes 0.3.
double cleanDigits(double x) {
    if (x == 0 || !std::isfinite(x)) return x;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return std::strtod(buf, nullptr);
}

Value collectNumbers(Call& c, std::size_t from, std::size_t to, std::vector<double>& out) {
    return eachNumber(c, from, to, false, [&](double n) { out.push_back(n); });
}

// Only a reference has an area. An error argument passes on its own code instead of being hidden
// by #VALUE!.
bool areaOf(Call& c, std::size_t i, Area& out) {
    const Operand& o = c.args[i];
    if (o.ref == 0) {
        c.err = o.v.isError() ? o.v : errorValue(ErrorCode::Value);
        return false;
    }
    out = Area{o.c1, o.r1, o.c2, o.r2};
    return true;
}

// ---------------------------------------------------------------- criteria

Criterion::Criterion(const Value& given) {
    if (given.kind != ValueKind::Text) {
        operand_ = given.kind == ValueKind::Empty ? Value::makeNumber(0) : given;  // an empty criterion cell is 0
        return;
    }
    std::u16string_view s = given.text.str();
    // The two-character operators must come first: otherwise "<=5" would match "<" and leave "=5"
    // as its operand.
    static constexpr struct { std::u16string_view text; Cmp cmp; } kOps[] = {
        {u"<=", Cmp::Le}, {u">=", Cmp::Ge}, {u"<>", Cmp::Ne}, {u"<", Cmp::Lt}, {u">", Cmp::Gt}, {u"=", Cmp::Eq},
    };
    for (const auto& op : kOps)
        if (s.starts_with(op.text)) {
            cmp_ = op.cmp;
            s.remove_prefix(op.text.size());
            break;
        }
    double n;
    std::u16string up = upperText(s);
    // The operand's kind decides which cells can match, so the order matters: "=5" becomes the
    // number 5 and doesn't match a cell that holds the text "5".
    if (s.empty()) operand_ = Value{};
    else if (parseNumber(s, n)) operand_ = Value::makeNumber(n);
    else if (up == u"TRUE" || up == u"FALSE") operand_ = Value::makeBool(up == u"TRUE");
    else if (ErrorCode e = errorFromText(up); e != ErrorCode::None) operand_ = errorValue(e);
    else {
        operand_ = Value::makeText(std::u16string(s));
        // With an ordering operator, a star is a plain character. The tilde is searched for too,
        // so that an escape such as "a~*" is resolved and matches the text "a*".
        wildcard_ = (cmp_ == Cmp::Eq || cmp_ == Cmp::Ne) && s.find_first_of(u"*?~") != std::u16string_view::npos;
    }
}

bool Criterion::matches(const Value& v) const {
    bool eq;
    if (operand_.kind == ValueKind::Empty) {
        // "=" matches empty cells (and empty texts), "<>" everything else.
        bool blank = v.kind == ValueKind::Empty || (v.kind == ValueKind::Text && v.text.empty());
        if (cmp_ == Cmp::Eq) return blank;
        if (cmp_ == Cmp::Ne) return !blank;
        return false;
    }
    // Only values of the criterion's kind take part, except that "<>" matches all others.
    const bool sameKind = v.kind == operand_.kind;
    // An empty cell is of another kind than a number as well, so "=0" passes it over while "<>0"
    // matches it.
    if (!sameKind) return cmp_ == Cmp::Ne;
    if (operand_.isError()) eq = v.error == operand_.error;
    else if (wildcard_) eq = wildcardMatch(operand_.text, v.text);
    else {
        int r = compareValues(v, operand_);
        switch (cmp_) {
        case Cmp::Lt: return r < 0;
        case Cmp::Le: return r <= 0;
        case Cmp::Gt: return r > 0;
        case Cmp::Ge: return r >= 0;
        default: eq = r == 0;
        }
    }
    return cmp_ == Cmp::Ne ? !eq : eq;
}

namespace {

// The areas may lie anywhere but need equal columns and rows, because one offset is applied to all
// of them.
bool sameShapes(Call& c, const std::vector<CriterionOn>& list, const Area& other) {
    for (const CriterionOn& k : list)
        if (k.area.cols() != other.cols() || k.area.rows() != other.rows()) {
            c.err = errorValue(ErrorCode::Value);
            return false;
        }
    return true;
}

bool allMatch(Call& c, const std::vector<CriterionOn>& list, std::int32_t dc, std::int32_t dr) {
    for (const CriterionOn& k : list)
        if (!k.criterion.matches(cellAt(c, k.area, dc, dr))) return false;
    return true;
}

// The offsets from its top left of the cells of `a` that hold something, each once.
void storedOffsets(Call& c, const Area& a, std::vector<std::pair<std::int32_t, std::int32_t>>& out) {
    c.env.forEachCellAt(a.c1, a.r1, a.c2, a.r2, [&](std::int32_t col, std::int32_t row, const Value&) {
        // The row goes first so that sorting yields row order; allMatch and the callback take the
        // column first.
        out.push_back({row - a.r1, col - a.c1});
    });
}

}  // namespace

bool countMatches(Call& c, const std::vector<CriterionOn>& list, double& count) {
    count = 0;
    if (list.empty()) return true;
    if (!sameShapes(c, list, list.front().area)) return false;
    std::vector<std::pair<std::int32_t, std::int32_t>> places;
    // A criterion that no empty cell meets limits the count to the cells of its area.
    for (const CriterionOn& k : list)
        if (!k.criterion.matchesEmpty()) {
            // One area gives each place once, so these need no removal of duplicates.
            storedOffsets(c, k.area, places);
            for (const auto& [dr, dc] : places) count += allMatch(c, list, dc, dr);
            return true;
        }
    // Every criterion meets empty cells: all places count but those where a cell that holds
    // something fails one.
    for (const CriterionOn& k : list) storedOffsets(c, k.area, places);
    // A place may hold something in several areas and would then be subtracted more than once. For
    // "<>x" over ten cells holding just "x" and "y", one of two places fails and the count is 10 -
    // 1 = 9.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    double failing = 0;
    for (const auto& [dr, dc] : places) failing += !allMatch(c, list, dc, dr);
    count = double(list.front().area.cells()) - failing;
    return true;
}

// Calls each with the offsets (column, row) where all criteria match, but only where the driver
// area holds something. With an empty list every such cell is passed on.
bool eachMatch(Call& c, const std::vector<CriterionOn>& list, const Area& driver,
               const std::function<void(std::int32_t, std::int32_t)>& each) {
    if (!sameShapes(c, list, driver)) return false;
    std::vector<std::pair<std::int32_t, std::int32_t>> places;
    storedOffsets(c, driver, places);
    std::sort(places.begin(), places.end());  // row by row, as a person reads the sheet
    for (const auto& [dr, dc] : places)
        if (allMatch(c, list, dc, dr)) each(dc, dr);
    return true;
}

// ---------------------------------------------------------------- dates

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Gives the days before the month, counted from March as 0: for April, (153 * 1 + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Taking out the leap days first keeps the year within 0 to 399. On the era's last day, 146096
    // - 100 + 4 - 1 = 145999, and dividing by 365 gives 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);
constexpr double kLastSerial = 2958465;  // 9999-12-31

}  // namespace

bool serialFromDate(double year, double month, double day, double& serial) {
    year = std::trunc(year), month = std::trunc(month), day = std::trunc(day);
    if (year < 0 || year >= 10000 || std::fabs(month) > 1e6 || std::fabs(day) > 1e8) return false;
    if (year < 1900) year += 1900;  // two-digit and short years count from 1900
    // Months beyond 12 or below 1 move into the next or earlier years.
    double m0 = year * 12 + (month - 1);
    // Month 14 of 2023 gives m0 = 24289, so y is 2024 and m is 2. Rounding down makes month 0 the
    // December before.
    std::int64_t y = std::int64_t(std::floor(m0 / 12));
    int m = int(m0 - double(y) * 12) + 1;
    if (y == 1900 && m == 2 && day == 29) {
        serial = 60;
        return true;
    }
    // The day is added to the first of the month, so day 0 is the last day of the month before and
    // excess days run on into later months.
    std::int64_t n = daysFromCivil(y, m, 1) + std::int64_t(day) - 1 - kEpoch;
    // 1900-01-01 lies 2 days after the epoch and becomes serial 1; 1900-03-01 lies 61 days after
    // it and stays 61.
    if (n < 61) --n;  // before 1900-03-01 the phantom leap day is not yet counted
    if (n < 0 || double(n) > kLastSerial) return false;
    serial = double(n);
    return true;
}

bool dateFromSerial(double serial, CivilDate& out) {
    // Written as a negation so that NaN is refused too. The upper bound is one day further on,
    // because the last day may carry a fraction, which is dropped below.
    if (!(serial >= 0) || serial >= kLastSerial + 1) return false;
    std::int64_t n = std::int64_t(std::floor(serial));
    // Undoes the shift of serialFromDate: below 60 one day is added back, so serial 1 is epoch +
    // 2, 1900-01-01.
    if (n == 0) out = {1900, 1, 0};  // serial 0 reads as the day before 1900-01-01, "1900-01-00"
    else if (n == 60) out = {1900, 2, 29};
    else out = civilFromDays(kEpoch + n + (n < 60 ? 1 : 0));
    return true;
}

}  // namespace vrk::spread::detail
