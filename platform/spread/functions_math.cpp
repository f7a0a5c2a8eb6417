// Functions of numbers: rounding, arithmetic over arguments, trigonometry, random numbers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <numeric>

#include "platform/spread/function_args.h"

namespace vrk::spread::detail {
namespace {

// Rounds on the decimal digits a person sees, so that ROUND(2.675, 2) is 2.68; halves go away
// from zero.
double decimalRound(double x, int digits, int mode) {
    double p = std::pow(10.0, digits);
    double scaled = cleanDigits(x * p);
    double r = mode == 0 ? std::round(scaled) : mode > 0 ? (scaled < 0 ? std::floor(scaled) : std::ceil(scaled))
                                                          : std::trunc(scaled);
    return r / p;
}

// x / step on the digits a person sees: CEILING(0.3, 0.1) is 3 steps, not 2.9999999999999996.
double steps(double x, double step) { return cleanDigits(x / step); }

template <class F>
Value unary(Call& c, F f) {
    double x;
    if (!c.number(0, x)) return c.fail();
    return f(x);
}

}  // namespace

Value fnAbs(Call& c) { return unary(c, [](double x) { return Value::makeNumber(std::fabs(x)); }); }

Value fnRound(Call& c) {
    double x, d;
    if (!c.number(0, x) || !c.integer(1, d, 0)) return c.fail();
    int digits = int(std::clamp(d, -300.0, 300.0));
    int mode = c.id == Builtin::Round ? 0 : c.id == Builtin::RoundUp ? 1 : -1;
    return numberResult(decimalRound(x, digits, mode));
}

Value fnTrunc(Call& c) {
    double x, d;
    if (!c.number(0, x) || !c.integer(1, d, 0)) return c.fail();
    return numberResult(decimalRound(x, int(std::clamp(d, -300.0, 300.0)), -1));
}

Value fnInt(Call& c) { return unary(c, [](double x) { return Value::makeNumber(std::floor(x)); }); }

Value fnSign(Call& c) { return unary(c, [](double x) { return Value::makeNumber(x > 0 ? 1 : x < 0 ? -1 : 0); }); }

// MOD takes the sign of the divisor: MOD(-7, 3) is 2, MOD(7, -3) is -2.
Value fnMod(Call& c) {
    double x, y;
    if (!c.number(0, x) || !c.number(1, y)) return c.fail();
    if (y == 0) return errorValue(ErrorCode::Div0);
    double r = x - y * std::floor(steps(x, y));
    return numberResult(r);
}

Value fnQuotient(Call& c) {
    double x, y;
    if (!c.number(0, x) || !c.number(1, y)) return c.fail();
    if (y == 0) return errorValue(ErrorCode::Div0);
    return numberResult(std::trunc(steps(x, y)));
}

// CEILING and FLOOR with an optional step of 1 (most spreadsheets let it be left out). A negative
// number with a positive step rounds towards plus infinity (CEILING) or minus infinity (FLOOR);
// with a negative step the rounding is away from (CEILING) or towards (FLOOR) zero; a positive
// number with a negative step is #NUM!.
Value fnCeilingFloor(Call& c) {
    double x, step;
    if (!c.number(0, x) || !c.number(1, step, 1)) return c.fail();
    const bool up = c.id == Builtin::Ceiling;
    if (step == 0) return up ? Value::makeNumber(0) : errorValue(ErrorCode::Div0);
    if (x > 0 && step < 0) return errorValue(ErrorCode::Num);
    double q = steps(x, step);
    // With a negative step q is positive: "up" means away from zero.
    double n = up ? std::ceil(q) : std::floor(q);
    return numberResult(cleanDigits(n * step));
}

Value fnMRound(Call& c) {
    double x, m;
    if (!c.number(0, x) || !c.number(1, m)) return c.fail();
    if (m == 0) return Value::makeNumber(0);
    if ((x > 0 && m < 0) || (x < 0 && m > 0)) return errorValue(ErrorCode::Num);
    return numberResult(cleanDigits(std::round(steps(x, m)) * m));
}

// EVEN and ODD round away from zero.
Value fnEvenOdd(Call& c) {
    const bool even = c.id == Builtin::Even;
    return unary(c, [even](double x) {
        double a = std::ceil(std::fabs(x));
        if (even ? std::fmod(a, 2) != 0 : std::fmod(a, 2) == 0) a += 1;
        return numberResult(x < 0 ? -a : a);
    });
}

Value fnFact(Call& c) {
    return unary(c, [](double x) {
        if (x < 0) return errorValue(ErrorCode::Num);
        double n = std::floor(x), r = 1;
        if (n > 170) return errorValue(ErrorCode::Num);
        for (double k = 2; k <= n; ++k) r *= k;
        return Value::makeNumber(r);
    });
}

Value fnSqrt(Call& c) {
    return unary(c, [](double x) { return x < 0 ? errorValue(ErrorCode::Num) : Value::makeNumber(std::sqrt(x)); });
}

Value fnPower(Call& c) {
    double x, y;
    if (!c.number(0, x) || !c.number(1, y)) return c.fail();
    if (x == 0 && y < 0) return errorValue(ErrorCode::Div0);
    return numberResult(std::pow(x, y));
}

Value fnLog(Call& c) {
    double x, base;
    if (!c.number(0, x) || !c.number(1, base, 10)) return c.fail();
    if (x <= 0 || base <= 0) return errorValue(ErrorCode::Num);
    if (base == 1) return errorValue(ErrorCode::Div0);
    return numberResult(std::log(x) / std::log(base));
}

// The functions of one number that give #NUM! outside their domain.
Value fnElementary(Call& c) {
    const Builtin id = c.id;
    return unary(c, [id](double x) {
        using std::numbers::pi;
        switch (id) {
        case Builtin::Sin: return numberResult(std::sin(x));
        case Builtin::Cos: return numberResult(std::cos(x));
        case Builtin::Tan: return numberResult(std::tan(x));
        case Builtin::Asin: return numberResult(std::asin(x));
        case Builtin::Acos: return numberResult(std::acos(x));
        case Builtin::Atan: return numberResult(std::atan(x));
        case Builtin::Sinh: return numberResult(std::sinh(x));
        case Builtin::Cosh: return numberResult(std::cosh(x));
        case Builtin::Tanh: return numberResult(std::tanh(x));
        case Builtin::Asinh: return numberResult(std::asinh(x));
        case Builtin::Acosh: return numberResult(std::acosh(x));
        case Builtin::Atanh:
            return std::fabs(x) >= 1 ? errorValue(ErrorCode::Num) : numberResult(std::atanh(x));
        case Builtin::Degrees: return numberResult(x * 180 / pi);
        case Builtin::Radians: return numberResult(x * pi / 180);
        case Builtin::Exp: return numberResult(std::exp(x));
        case Builtin::Ln: return x <= 0 ? errorValue(ErrorCode::Num) : numberResult(std::log(x));
        default: return x <= 0 ? errorValue(ErrorCode::Num) : numberResult(std::log10(x));  // Log10
        }
    });
}

Value fnAtan2(Call& c) {  // ATAN2(x, y), as spreadsheets order them
    double x, y;
    if (!c.number(0, x) || !c.number(1, y)) return c.fail();
    if (x == 0 && y == 0) return errorValue(ErrorCode::Div0);
    return numberResult(std::atan2(y, x));
}

Value fnPi(Call&) { return Value::makeNumber(std::numbers::pi); }

// SUM, AVERAGE, MIN, MAX, COUNT, PRODUCT and SUMSQ: one walk over the numbers.
Value fnAggregate(Call& c) {
    double sum = 0, product = 1, squares = 0, mn = INFINITY, mx = -INFINITY;
    long count = 0;
    const bool counting = c.id == Builtin::Count;
    Value err = eachNumber(c, 0, c.size(), counting, [&](double n) {
        ++count;
        sum += n;
        product *= n;
        squares += n * n;
        mn = std::min(mn, n);
        mx = std::max(mx, n);
    });
    if (err.isError()) return err;
    switch (c.id) {
    case Builtin::Sum: return numberResult(sum);
    case Builtin::Average: return count ? numberResult(sum / double(count)) : errorValue(ErrorCode::Div0);
    case Builtin::Min: return Value::makeNumber(count ? mn : 0);
    case Builtin::Max: return Value::makeNumber(count ? mx : 0);
    case Builtin::Product: return numberResult(count ? product : 0);  // nothing to multiply gives 0
    case Builtin::SumSq: return numberResult(squares);
    default: return Value::makeNumber(double(count));
    }
}

// SUMPRODUCT: equally shaped ranges multiplied cell by cell; what is not a number counts 0.
Value fnSumProduct(Call& c) {
    std::vector<Area> areas;
    double scalarProduct = 1;
    bool allScalar = true;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c.isReference(i)) {
            Area a;
            areaOf(c, i, a);
            areas.push_back(a);
            allScalar = false;
            continue;
        }
        double n;
        if (!c.number(i, n)) return c.fail();
        scalarProduct *= n;
    }
    if (allScalar) return numberResult(scalarProduct);
    if (areas.size() != c.size()) return errorValue(ErrorCode::Value);  // a plain value beside a range
    for (const Area& a : areas)
        if (a.cols() != areas[0].cols() || a.rows() != areas[0].rows()) return errorValue(ErrorCode::Value);
    std::int32_t maxCols, maxRows;
    c.env.extent(maxCols, maxRows);
    const Area& first = areas[0];
    double sum = 0;
    Value err;
    // Only places where the first range holds a number can add anything.
    c.env.forEachCellAt(first.c1, first.r1, std::min(first.c2, maxCols), std::min(first.r2, maxRows),
                        [&](std::int32_t col, std::int32_t row, const Value& v) {
                            if (err.isError()) return;
                            if (v.isError()) { err = v; return; }
                            if (v.kind != ValueKind::Number) return;
                            double p = v.number;
                            for (std::size_t k = 1; k < areas.size(); ++k) {
                                Value w = cellAt(c, areas[k], col - first.c1, row - first.r1);
                                if (w.isError()) { err = w; return; }
                                p *= w.kind == ValueKind::Number ? w.number : 0;
                            }
                            sum += p;
                        });
    // An error in another range where the first is empty still shows.
    for (std::size_t k = 1; k < areas.size() && !err.isError(); ++k)
        c.env.forEachCellAt(areas[k].c1, areas[k].r1, std::min(areas[k].c2, maxCols), std::min(areas[k].r2, maxRows),
                            [&](std::int32_t, std::int32_t, const Value& v) {
                                if (v.isError() && !err.isError()) err = v;
                            });
    if (err.isError()) return err;
    return numberResult(sum);
}

namespace {

// The whole numbers of GCD and LCM: none negative, none beyond 2^53.
bool wholeArgs(Call& c, std::vector<double>& out) {
    Value err = collectNumbers(c, 0, c.size(), out);
    if (err.isError()) {
        c.err = err;
        return false;
    }
    for (double& n : out) {
        n = std::floor(n);
        if (n < 0 || n > 9007199254740992.0) {
            c.err = errorValue(ErrorCode::Num);
            return false;
        }
    }
    return true;
}

}  // namespace

Value fnGcd(Call& c) {
    std::vector<double> ns;
    if (!wholeArgs(c, ns)) return c.fail();
    std::uint64_t g = 0;
    for (double n : ns) g = std::gcd(g, std::uint64_t(n));
    return Value::makeNumber(double(g));
}

Value fnLcm(Call& c) {
    std::vector<double> ns;
    if (!wholeArgs(c, ns)) return c.fail();
    double l = 1;
    for (double n : ns) {
        if (n == 0) return Value::makeNumber(0);
        double g = double(std::gcd(std::uint64_t(l), std::uint64_t(n)));
        l = l / g * n;
        if (l > 9007199254740992.0) return errorValue(ErrorCode::Num);
    }
    return Value::makeNumber(l);
}

Value fnRand(Call& c) { return Value::makeNumber(c.env.random()); }

Value fnRandBetween(Call& c) {
    double lo, hi;
    if (!c.number(0, lo) || !c.number(1, hi)) return c.fail();
    lo = std::ceil(lo), hi = std::floor(hi);
    if (lo > hi) return errorValue(ErrorCode::Num);
    return numberResult(lo + std::floor(c.env.random() * (hi - lo + 1)));
}

}  // namespace vrk::spread::detail
