// Statistics over the numbers of the arguments, and the criteria functions (COUNTIF and kin).
#include <algorithm>
#include <map>

#include "platform/spread/function_args.h"

namespace vrk::spread::detail {

Value fnCountA(Call& c) {
    double n = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c.isRange(i)) c.env.forEachInRange(c.args[i], [&](const Value& v) { n += v.kind != ValueKind::Empty; });
        else n += c.value(i).kind != ValueKind::Empty;
    }
    return Value::makeNumber(n);
}

Value fnCountBlank(Call& c) {
    Area a;
    if (!areaOf(c, 0, a)) return c.fail();
    std::int64_t filled = 0;
    Operand whole = c.args[0];
    if (whole.ref == 1) whole.ref = 2, whole.refIndex = -1;  // a single cell is walked as a range of one
    // A formula's "" counts as blank, as in every spreadsheet.
    c.env.forEachInRange(whole, [&](const Value& v) {
        filled += v.kind != ValueKind::Empty && !(v.kind == ValueKind::Text && v.text.empty());
    });
    return Value::makeNumber(double(a.cells() - filled));
}

Value fnMedian(Call& c) {
    std::vector<double> v;
    if (Value e = collectNumbers(c, 0, c.size(), v); e.isError()) return e;
    if (v.empty()) return errorValue(ErrorCode::Num);
    std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(mid), v.end());
    double hi = v[mid];
    if (v.size() % 2) return Value::makeNumber(hi);
    double lo = *std::max_element(v.begin(), v.begin() + std::ptrdiff_t(mid));
    return numberResult(lo + (hi - lo) / 2);
}

// The value that occurs most often; among equals the one met first. Ranges are read in their
// row order so that "first" means what a person sees.
Value fnMode(Call& c) {
    std::vector<double> v;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (!c.isRange(i)) {
            if (Value e = collectNumbers(c, i, i + 1, v); e.isError()) return e;
            continue;
        }
        Area a;
        areaOf(c, i, a);
        std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, double>> cells;
        Value err;
        std::int32_t maxCols, maxRows;
        c.env.extent(maxCols, maxRows);
        c.env.forEachCellAt(a.c1, a.r1, std::min(a.c2, maxCols), std::min(a.r2, maxRows),
                            [&](std::int32_t col, std::int32_t row, const Value& x) {
                                if (x.isError() && !err.isError()) err = x;
                                if (x.kind == ValueKind::Number) cells.push_back({{row, col}, x.number});
                            });
        if (err.isError()) return err;
        std::sort(cells.begin(), cells.end());
        for (const auto& p : cells) v.push_back(p.second);
    }
    std::map<double, std::pair<std::size_t, std::size_t>> seen;  // value: count, first index
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto [it, fresh] = seen.try_emplace(v[i], 0, i);
        ++it->second.first;
    }
    const std::pair<const double, std::pair<std::size_t, std::size_t>>* best = nullptr;
    for (const auto& e : seen)
        if (e.second.first > 1 && (!best || e.second.first > best->second.first ||
                                   (e.second.first == best->second.first && e.second.second < best->second.second)))
            best = &e;
    return best ? Value::makeNumber(best->first) : errorValue(ErrorCode::NA);
}

// VAR, VARP, STDEV and STDEVP, with the mean taken first for accuracy.
Value fnVariance(Call& c) {
    std::vector<double> v;
    if (Value e = collectNumbers(c, 0, c.size(), v); e.isError()) return e;
    const bool sample = c.id == Builtin::Var || c.id == Builtin::StDev;
    if (v.size() < (sample ? 2u : 1u)) return errorValue(ErrorCode::Div0);
    double mean = 0;
    for (double x : v) mean += x;
    mean /= double(v.size());
    double ss = 0;
    for (double x : v) ss += (x - mean) * (x - mean);
    double var = ss / double(v.size() - (sample ? 1 : 0));
    const bool root = c.id == Builtin::StDev || c.id == Builtin::StDevP;
    return numberResult(root ? std::sqrt(var) : var);
}

Value fnLargeSmall(Call& c) {
    std::vector<double> v;
    double k;
    if (Value e = collectNumbers(c, 0, 1, v); e.isError()) return e;
    if (!c.number(1, k)) return c.fail();
    k = std::ceil(k);
    if (k < 1 || k > double(v.size())) return errorValue(ErrorCode::Num);
    auto at = v.begin() + std::ptrdiff_t(k - 1);
    if (c.id == Builtin::Large) std::nth_element(v.begin(), at, v.end(), std::greater<>());
    else std::nth_element(v.begin(), at, v.end());
    return Value::makeNumber(*at);
}

// RANK(x, ref, order): 1 for the largest (order 0, the default) or the smallest.
Value fnRank(Call& c) {
    double x, order;
    std::vector<double> v;
    if (!c.number(0, x) || !c.number(2, order, 0)) return c.fail();
    if (!c.isReference(1)) return errorValue(ErrorCode::Value);
    if (Value e = collectNumbers(c, 1, 2, v); e.isError()) return e;
    double before = 0;
    bool found = false;
    for (double n : v) {
        found = found || n == x;
        before += order == 0 ? n > x : n < x;
    }
    return found ? Value::makeNumber(before + 1) : errorValue(ErrorCode::NA);
}

namespace {

// Reads (range, criterion) pairs from the arguments [from, ...).
bool criteria(Call& c, std::size_t from, std::vector<CriterionOn>& out) {
    for (std::size_t i = from; i + 1 < c.size(); i += 2) {
        Area a;
        if (!areaOf(c, i, a)) return false;
        Value k = c.value(i + 1);
        if (k.isError() && !c.isReference(i + 1)) {
            c.err = k;
            return false;
        }
        out.push_back({a, Criterion(k)});
    }
    return true;
}

// Sums (and counts) the numbers of `sum` at the places where the criteria match.
Value sumWhere(Call& c, const std::vector<CriterionOn>& list, const Area& sum, double& total, double& count) {
    Value err;
    total = 0, count = 0;
    if (!eachMatch(c, list, sum, [&](std::int32_t dc, std::int32_t dr) {
            Value v = cellAt(c, sum, dc, dr);
            if (v.isError() && !err.isError()) err = v;
            if (v.kind != ValueKind::Number) return;
            total += v.number;
            ++count;
        }))
        return c.fail();
    return err;
}

}  // namespace

Value fnCountIf(Call& c) {
    std::vector<CriterionOn> list;
    if (c.size() % 2 || !criteria(c, 0, list)) return c.size() % 2 ? errorValue(ErrorCode::Value) : c.fail();
    double n = 0;
    if (!countMatches(c, list, n)) return c.fail();
    return Value::makeNumber(n);
}

// SUMIF(range, criterion, [sum range]) and AVERAGEIF: the sum range takes the criteria range's
// shape from its top left cell, as mainstream spreadsheets do.
Value fnSumIf(Call& c) {
    std::vector<CriterionOn> list;
    if (!criteria(c, 0, list)) return c.fail();
    Area sum = list[0].area;
    if (c.has(2)) {
        Area given;
        if (!areaOf(c, 2, given)) return c.fail();
        sum = Area{given.c1, given.r1, given.c1 + sum.cols() - 1, given.r1 + sum.rows() - 1};
    }
    double total, count;
    if (Value e = sumWhere(c, list, sum, total, count); e.isError()) return e;
    if (c.id == Builtin::AverageIf) return count ? numberResult(total / count) : errorValue(ErrorCode::Div0);
    return numberResult(total);
}

// SUMIFS(sum range, range1, criterion1, ...): every range of the same shape.
Value fnSumIfs(Call& c) {
    if (c.size() % 2 == 0) return errorValue(ErrorCode::Value);
    std::vector<CriterionOn> list;
    Area sum;
    if (!areaOf(c, 0, sum) || !criteria(c, 1, list)) return c.fail();
    if (sum.cols() != list[0].area.cols() || sum.rows() != list[0].area.rows()) return errorValue(ErrorCode::Value);
    double total, count;
    if (Value e = sumWhere(c, list, sum, total, count); e.isError()) return e;
    return numberResult(total);
}

}  // namespace vrk::spread::detail
