// Text functions. Positions count from 1; every result is bounded by kMaxText.
#include <algorithm>
#include <cstdio>

#include "platform/spread/function_args.h"

namespace vrk::spread::detail {
namespace {

// Covers ASCII and the Latin-1 capitals, whose small forms lie 32 higher: U+00C9 becomes U+00E9.
// U+00D7 sits among them but is the multiplication sign, so it stays. Characters above U+00DE come
// back unchanged.
char16_t lowerChar(char16_t c) {
    if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
    return c;
}

// A character counts as a letter when its two cases differ, so letters outside the case mapping
// count as non-letters.
bool isLetter(char16_t c) { return upperChar(c) != lowerChar(c); }

}  // namespace

Value fnConcatenate(Call& c) {
    std::u16string out, part;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (!c.text(i, part)) return c.fail();
        out += part;
        // Checked after each part, so the text overshoots the limit by at most one argument before
        // the call gives up.
        if (out.size() > kMaxText) return errorValue(ErrorCode::Value);
    }
    return Value::makeText(std::move(out));
}

// LEN, UPPER, LOWER, TRIM, PROPER, CLEAN: functions of one text.
Value fnTextOne(Call& c) {
    std::u16string s;
    if (!c.text(0, s)) return c.fail();
    switch (c.id) {
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    case Builtin::Len: return Value::makeNumber(double(s.size()));
    case Builtin::Upper: return Value::makeText(upperText(s));
    case Builtin::Lower:
        for (char16_t& ch : s) ch = lowerChar(ch);
        return Value::makeText(std::move(s));
    case Builtin::Proper: {
        // Tells whether the previous character was a letter. The first letter of each run is
        // raised and the rest lowered, so "heLLo wORLD" becomes "Hello World".
        bool afterLetter = false;
        for (char16_t& ch : s) {
            ch = afterLetter ? lowerChar(ch) : upperChar(ch);
            afterLetter = isLetter(ch);
        }
        return Value::makeText(std::move(s));
    }
    case Builtin::Clean:
        // Drops codes 0 to 31, tabs and line breaks included, without putting a space in their
        // place.
        std::erase_if(s, [](char16_t ch) { return ch < 32; });
        return Value::makeText(std::move(s));
    default: {  // Trim: inner runs of spaces become one, none at the ends
        std::u16string out;
        for (char16_t ch : s) {
            // An empty out means a leading space, and a space at its end means a run already has
            // its one. "  a  b " therefore leaves "a b " here, and a single pop_back after the
            // loop is enough.
            if (ch == u' ' && (out.empty() || out.back() == u' ')) continue;
            out.push_back(ch);
        }
        if (!out.empty() && out.back() == u' ') out.pop_back();
        return Value::makeText(std::move(out));
    }
    }
}

// LEFT(text, [count]) and RIGHT.
Value fnLeftRight(Call& c) {
    std::u16string s;
    double n;
    if (!c.text(0, s) || !c.integer(1, n, 1)) return c.fail();
    if (n < 0) return errorValue(ErrorCode::Value);
    // The minimum is taken in double because converting a huge count to size_t first would be
    // undefined. It also keeps s.size() - k from wrapping: RIGHT("abc", 5) has k = 3 and returns
    // the whole text.
    std::size_t k = std::size_t(std::min(n, double(s.size())));
    return Value::makeText(c.id == Builtin::Left ? s.substr(0, k) : s.substr(s.size() - k));
}

Value fnMid(Call& c) {
    std::u16string s;
    double start, n;
    if (!c.text(0, s) || !c.integer(1, start) || !c.integer(2, n)) return c.fail();
    if (start < 1 || n < 0) return errorValue(ErrorCode::Value);
    // A start past the end gives empty text, not an error. The test must come before substr, which
    // throws for a position beyond the size.
    if (start - 1 >= double(s.size())) return Value::makeText({});
    // The count is capped only to make the conversion valid; substr cuts off the rest. MID("abcd",
    // 3, 10) asks for 4 characters from offset 2 and gets "cd".
    return Value::makeText(s.substr(std::size_t(start - 1), std::size_t(std::min(n, double(s.size())))));
}

Value fnValue(Call& c) {
    Value v = c.value(0);
    if (v.isError()) return v;
    if (v.kind == ValueKind::Number || v.kind == ValueKind::Empty) return Value::makeNumber(v.number);
    std::u16string s = valueText(v);
    double n;
    if (parseNumber(s, n)) return Value::makeNumber(n);
    // "50%" is a half, as a person types it.
    if (!s.empty() && s.back() == u'%' && parseNumber(std::u16string_view(s).substr(0, s.size() - 1), n))
        return Value::makeNumber(n / 100);
    return errorValue(ErrorCode::Value);
}

// FIND(what, within, [start]) is exact; SEARCH ignores case and takes wildcards.
Value fnFindSearch(Call& c) {
    std::u16string what, within;
    double start;
    if (!c.text(0, what) || !c.text(1, within) || !c.integer(2, start, 1)) return c.fail();
    // A start one past the last character is allowed, so an empty search text can still match
    // there: FIND("", "abc", 4) gives 4.
    if (start < 1 || start > double(within.size()) + 1) return errorValue(ErrorCode::Value);
    const std::size_t from = std::size_t(start) - 1;
    if (c.id == Builtin::Find) {
        std::size_t at = within.find(what, from);
        return at == std::u16string::npos ? errorValue(ErrorCode::Value) : Value::makeNumber(double(at) + 1);
    }
    if (what.find_first_of(u"*?~") == std::u16string::npos) {
        // The offset found in t is reported as a position in within, so this relies on upperText
        // keeping the length unchanged.
        std::u16string w = upperText(what), t = upperText(within);
        std::size_t at = t.find(w, from);
        return at == std::u16string::npos ? errorValue(ErrorCode::Value) : Value::makeNumber(double(at) + 1);
    }
    std::size_t at = wildcardFind(what, within, from);
    return at == std::u16string::npos ? errorValue(ErrorCode::Value) : Value::makeNumber(double(at) + 1);
}

// SUBSTITUTE(text, old, new, [which]): all occurrences, or only the which-th.
Value fnSubstitute(Call& c) {
    std::u16string s, from, to;
    double which;
    if (!c.text(0, s) || !c.text(1, from) || !c.text(2, to) || !c.integer(3, which, 0)) return c.fail();
    // An omitted count reads as 0 and means all occurrences; has(3) tells that apart from a 0 that
    // was passed, which is an error.
    if (c.has(3) && which < 1) return errorValue(ErrorCode::Value);
    // An empty search text would match at pos without ever moving it forward, so the loop below
    // must not see one.
    if (from.empty()) return Value::makeText(std::move(s));
    std::u16string out;
    std::size_t pos = 0, seen = 0;
    for (;;) {
        std::size_t at = s.find(from, pos);
        if (at == std::u16string::npos) break;
        out.append(s, pos, at - pos);
        ++seen;
        // An occurrence that is not the chosen one is copied back as it was: SUBSTITUTE("a-b-c",
        // "-", "+", 2) gives "a-b+c".
        out += which == 0 || double(seen) == which ? to : from;
        // The search goes on behind the match in s, so inserted text is never searched again:
        // replacing "aa" by "a" in "aaa" gives "aa".
        pos = at + from.size();
        if (out.size() > kMaxText) return errorValue(ErrorCode::Value);
    }
    out.append(s, pos);
    return textResult(std::move(out));
}

// REPLACE(text, start, count, new).
Value fnReplace(Call& c) {
    std::u16string s, with;
    double start, n;
    if (!c.text(0, s) || !c.integer(1, start) || !c.integer(2, n) || !c.text(3, with)) return c.fail();
    if (start < 1 || n < 0) return errorValue(ErrorCode::Value);
    // A start beyond the end is pulled back to it, which makes the call an append: REPLACE("abc",
    // 10, 2, "x") has b = 3 and k = 0 and gives "abcx". Since b + k never exceeds the size, both
    // substr calls stay in range.
    std::size_t b = std::size_t(std::min(start - 1, double(s.size())));
    std::size_t k = std::size_t(std::min(n, double(s.size() - b)));
    return textResult(s.substr(0, b) + with + s.substr(b + k));
}

Value fnRept(Call& c) {
    std::u16string s;
    double n;
    if (!c.text(0, s) || !c.integer(1, n)) return c.fail();
    // The product is formed in double, so a huge count cannot wrap around and slip under the
    // limit.
    if (n < 0 || double(s.size()) * n > double(kMaxText)) return errorValue(ErrorCode::Value);
    // Empty text passes the limit with a count of any size, and the loop below would then run that
    // many times for nothing.
    if (s.empty()) return Value::makeText({});
    std::u16string out;
    out.reserve(s.size() * std::size_t(n));
    for (double i = 0; i < n; ++i) out += s;
    return Value::makeText(std::move(out));
}

Value fnExact(Call& c) {
    std::u16string a, b;
    if (!c.text(0, a) || !c.text(1, b)) return c.fail();
    return Value::makeBool(a == b);
}

// CHAR and CODE use Latin-1: code n is the character U+00nn.
Value fnChar(Call& c) {
    double n;
    if (!c.integer(0, n)) return c.fail();
    // Zero is refused too, so CHAR never produces a null character.
    if (n < 1 || n > 255) return errorValue(ErrorCode::Value);
    return Value::makeText(std::u16string(1, char16_t(n)));
}

Value fnCode(Call& c) {
    std::u16string s;
    if (!c.text(0, s)) return c.fail();
    if (s.empty()) return errorValue(ErrorCode::Value);
    // Gives the first UTF-16 unit, which may be above 255: U+20AC gives 8364, a code CHAR does not
    // accept.
    return Value::makeNumber(double(s[0]));
}

// FIXED(number, [decimals], [no separators]).
Value fnFixed(Call& c) {
    double x, d;
    bool plain;
    if (!c.number(0, x) || !c.integer(1, d, 2) || !c.boolean(2, plain, false)) return c.fail();
    if (d > 127) return errorValue(ErrorCode::Value);
    double r = x;
    if (d < 0) {
        // Negative decimals round to the left of the point: 1250 with -2 has p = 100, 12.5 rounds
        // away from zero to 13, and r is 1300. The floor of -300 keeps p finite.
        double p = std::pow(10.0, -std::max(d, -300.0));
        r = std::round(x / p) * p;
    }
    if (std::fabs(r) >= 1e100) return errorValue(ErrorCode::Value);
    return Value::makeText(formatFixed(r, int(std::max(d, 0.0)), !plain));
}

// TEXTJOIN(delimiter, skip empty, texts...), ranges in row order.
Value fnTextJoin(Call& c) {
    std::u16string delim, out, part;
    bool skipEmpty;
    if (!c.text(0, delim) || !c.boolean(1, skipEmpty)) return c.fail();
    // A flag is needed because out may still be empty after a text was added: joining "" and "a"
    // with "," while keeping empties must give ",a".
    bool first = true;
    auto add = [&](const Value& v) {
        std::u16string t = valueText(v);
        if (skipEmpty && t.empty()) return;
        if (!first) out += delim;
        out += t;
        first = false;
    };
    for (std::size_t i = 2; i < c.size(); ++i) {
        if (!c.isRange(i)) {
            Value v = c.value(i);
            if (v.isError()) return v;
            add(v);
        } else {
            // With empties kept, n cells bring n - 1 delimiters, so a range of more than kMaxText
            // + 1 cells is refused before its cells are collected.
            Area a;
            areaOf(c, i, a);
            // Empty cells add a delimiter each unless skipped: then only the cells that hold
            // something are visited, in row order.
            if (!skipEmpty && a.cells() > std::int64_t(kMaxText) + 1) return errorValue(ErrorCode::Value);
            // Keyed by row, then column, so that comparing keys gives row order.
            std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, Value>> cells;
            if (skipEmpty) {
                c.env.forEachCellAt(a.c1, a.r1, a.c2, a.r2, [&](std::int32_t col, std::int32_t row, const Value& v) {
                    cells.push_back({{row, col}, v});
                });
                // Makes the result independent of the order in which forEachCellAt visits the
                // cells.
                std::sort(cells.begin(), cells.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            } else {
                // Already runs in row order, so it needs no sort, and it takes in empty cells as
                // well.
                for (std::int32_t r = a.r1; r <= a.r2; ++r)
                    for (std::int32_t k = a.c1; k <= a.c2; ++k) cells.push_back({{r, k}, c.env.cellValue(k, r)});
            }
            for (const auto& cell : cells) {
                // The first error in row order becomes the result.
                if (cell.second.isError()) return cell.second;
                add(cell.second);
                if (out.size() > kMaxText) return errorValue(ErrorCode::Value);
            }
        }
        if (out.size() > kMaxText) return errorValue(ErrorCode::Value);
    }
    return textResult(std::move(out));
}

}  // namespace vrk::spread::detail
