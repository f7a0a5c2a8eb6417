#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/spread/eval.h"
#include "platform/spread/functions.h"

// What the built-in functions share: the call they receive, the reading of their arguments
// with the usual conversions, and the walks over ranges that the aggregates and the criteria
// functions make. Each reader answers false with the error to give in `err`.
namespace vrk::spread::detail {

// Longest text a function makes; longer results are #VALUE!, so that no formula can make
// memory out of proportion to what it was given.
constexpr std::size_t kMaxText = 32767;

struct Call {
    Call(Builtin function, std::span<Operand> arguments, EvalEnv& environment, std::int32_t atCol, std::int32_t atRow)
        : id(function), args(arguments), env(environment), col(atCol), row(atRow) {}
    Builtin id;
    std::span<Operand> args;
    EvalEnv& env;
    std::int32_t col, row;  // the calling cell
    Value err;              // what a failed reader found
    bool gaveReference = false;
    Operand reference;      // the result, when the function gives a reference

    std::size_t size() const { return args.size(); }
    bool has(std::size_t i) const { return i < args.size(); }
    Value value(std::size_t i) { return scalar(args[i], env); }
    bool isRange(std::size_t i) const { return args[i].ref == 2; }
    bool isReference(std::size_t i) const { return args[i].ref != 0; }

    bool number(std::size_t i, double& out);
    // Truncated towards zero, as spreadsheets take counts and positions.
    bool integer(std::size_t i, double& out);
    bool text(std::size_t i, std::u16string& out);
    bool boolean(std::size_t i, bool& out);
    // The argument or `fallback` when it is not given.
    bool number(std::size_t i, double& out, double fallback) {
        if (!has(i)) return out = fallback, true;
        return number(i, out);
    }
    bool integer(std::size_t i, double& out, double fallback) {
        if (!has(i)) return out = fallback, true;
        return integer(i, out);
    }
    bool boolean(std::size_t i, bool& out, bool fallback) {
        if (!has(i)) return out = fallback, true;
        return boolean(i, out);
    }
    Value fail() { return err; }
    Value giveReference(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2);
};

inline Value numberResult(double v) {
    return std::isfinite(v) ? Value::makeNumber(v) : Value::makeError(ErrorCode::Num);
}
inline Value errorValue(ErrorCode e) { return Value::makeError(e); }
Value textResult(std::u16string s);

char16_t upperChar(char16_t c);
std::u16string upperText(std::u16string_view s);
// Case-insensitive order of texts.
int compareText(std::u16string_view a, std::u16string_view b);
// The order of the comparison operators: numbers < texts < truth values, an empty cell is 0,
// "" or FALSE as its partner needs; errors are the caller's to handle.
int compareValues(const Value& a, const Value& b);
// `text` matches `pattern` with "*", "?" and "~" escapes, ignoring case.
bool wildcardMatch(std::u16string_view pattern, std::u16string_view text);
// Where a match of `pattern` (as above) begins in `text` at or after `from`, or npos: a match
// only needs to cover the start of what follows it.
std::size_t wildcardFind(std::u16string_view pattern, std::u16string_view text, std::size_t from);
// Rounds a result to the 15 significant digits a person sees, so that 0.1*3 steps are exact.
double cleanDigits(double x);

// Every number the arguments [from, to) give, the way SUM and its friends take them: in ranges
// and references only numbers, directly given values converted. The first error is returned.
// With `skipErrors` (COUNT) errors and unconvertible values count for nothing.
template <class Each>
Value eachNumber(Call& c, std::size_t from, std::size_t to, bool skipErrors, Each each) {
    Value err;
    for (std::size_t i = from; i < to && i < c.size(); ++i) {
        const Operand& a = c.args[i];
        if (a.ref != 0) {
            auto take = [&](const Value& v) {
                if (err.isError()) return;
                if (v.kind == ValueKind::Number) each(v.number);
                else if (v.isError() && !skipErrors) err = v;
            };
            if (a.ref == 2) c.env.forEachInRange(a, take);
            else take(scalar(a, c.env));
            if (err.isError()) return err;
            continue;
        }
        double n;
        Value bad;
        if (a.v.kind == ValueKind::Empty) continue;
        if (toNumber(a.v, n, bad)) each(n);
        else if (!skipErrors) return bad;
    }
    return err;
}

// The numbers of the arguments [from, to) in argument order (ranges in no set order).
Value collectNumbers(Call& c, std::size_t from, std::size_t to, std::vector<double>& out);

// The rectangle a reference argument covers, clipped to the sheet's extent for walking.
struct Area {
    std::int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    std::int32_t cols() const { return c2 - c1 + 1; }
    std::int32_t rows() const { return r2 - r1 + 1; }
    std::int64_t cells() const { return std::int64_t(cols()) * rows(); }
};
// A reference argument's area; a plain value is no area (#VALUE!).
bool areaOf(Call& c, std::size_t i, Area& out);
// The value at (dc, dr) from the top left of `a`.
inline Value cellAt(Call& c, const Area& a, std::int32_t dc, std::int32_t dr) {
    return c.env.cellValue(a.c1 + dc, a.r1 + dr);
}

// A criterion of COUNTIF and its kin: "<5", ">=abc", "<>", "a*", 7, TRUE.
class Criterion {
public:
    explicit Criterion(const Value& given);
    bool matches(const Value& v) const;
    bool matchesEmpty() const { return matches(Value{}); }

private:
    enum class Cmp : std::uint8_t { Eq, Ne, Lt, Le, Gt, Ge };
    Cmp cmp_ = Cmp::Eq;
    Value operand_;
    bool wildcard_ = false;
};

// A criterion and the area it is applied to; the areas of one call are all of one shape.
struct CriterionOn {
    Area area;
    Criterion criterion;
};
// How many places of the areas meet every criterion; false (#VALUE!) when the shapes differ.
// The work is in proportion to the cells that hold something, however large the areas.
bool countMatches(Call& c, const std::vector<CriterionOn>& list, double& count);
// Visits the offsets (dc, dr) from the top left at which `driver` (an area of the same shape,
// whose empty cells would add nothing) holds something and every criterion matches.
bool eachMatch(Call& c, const std::vector<CriterionOn>& list, const Area& driver,
               const std::function<void(std::int32_t dc, std::int32_t dr)>& each);

// Date serials: days since 1899-12-30 from 1900-03-01 on, with the 1900-02-29 that never was
// kept as serial 60, as the majority of spreadsheets keep it for the files they exchange.
bool serialFromDate(double year, double month, double day, double& serial);
struct CivilDate {
    std::int64_t year;
    int month, day;
};
// False for serials before 0 or past 9999-12-31.
bool dateFromSerial(double serial, CivilDate& out);

}  // namespace vrk::spread::detail
