#include "platform/spread/functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "platform/spread/eval.h"

namespace vrk::spread {
namespace {

constexpr std::uint16_t kMany = 255;

constexpr BuiltinInfo kBuiltins[] = {
    {u"SUM", Builtin::Sum, 1, kMany},          {u"AVERAGE", Builtin::Average, 1, kMany},
    {u"MIN", Builtin::Min, 1, kMany},          {u"MAX", Builtin::Max, 1, kMany},
    {u"COUNT", Builtin::Count, 1, kMany},      {u"COUNTA", Builtin::CountA, 1, kMany},
    {u"ABS", Builtin::Abs, 1, 1},              {u"ROUND", Builtin::Round, 1, 2},
    {u"ROUNDUP", Builtin::RoundUp, 1, 2},      {u"ROUNDDOWN", Builtin::RoundDown, 1, 2},
    {u"INT", Builtin::Int, 1, 1},              {u"MOD", Builtin::Mod, 2, 2},
    {u"SQRT", Builtin::Sqrt, 1, 1},            {u"POWER", Builtin::Power, 2, 2},
    {u"IF", Builtin::If, 2, 3},                {u"AND", Builtin::And, 1, kMany},
    {u"OR", Builtin::Or, 1, kMany},            {u"NOT", Builtin::Not, 1, 1},
    {u"TRUE", Builtin::True, 0, 0},            {u"FALSE", Builtin::False, 0, 0},
    {u"LEN", Builtin::Len, 1, 1},              {u"LEFT", Builtin::Left, 1, 2},
    {u"RIGHT", Builtin::Right, 1, 2},          {u"MID", Builtin::Mid, 3, 3},
    {u"CONCATENATE", Builtin::Concatenate, 1, kMany},
    {u"UPPER", Builtin::Upper, 1, 1},          {u"LOWER", Builtin::Lower, 1, 1},
    {u"TRIM", Builtin::Trim, 1, 1},            {u"VALUE", Builtin::Value, 1, 1},
    {u"PI", Builtin::Pi, 0, 0},                {u"SIN", Builtin::Sin, 1, 1},
    {u"COS", Builtin::Cos, 1, 1},              {u"TAN", Builtin::Tan, 1, 1},
    {u"ASIN", Builtin::Asin, 1, 1},            {u"ACOS", Builtin::Acos, 1, 1},
    {u"ATAN", Builtin::Atan, 1, 1},            {u"ATAN2", Builtin::Atan2, 2, 2},
    {u"DEGREES", Builtin::Degrees, 1, 1},      {u"RADIANS", Builtin::Radians, 1, 1},
    {u"EXP", Builtin::Exp, 1, 1},              {u"LN", Builtin::Ln, 1, 1},
    {u"LOG10", Builtin::Log10, 1, 1},
};

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

}  // namespace

const BuiltinInfo* findBuiltin(std::u16string_view name) {
    for (const BuiltinInfo& b : kBuiltins) {
        if (b.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = upper(name[i]) == b.name[i];
        if (same) return &b;
    }
    return nullptr;
}

const BuiltinInfo& builtinInfo(Builtin id) { return kBuiltins[static_cast<std::size_t>(id)]; }

namespace detail {
namespace {

Value numberResult(double v) {
    return std::isfinite(v) ? Value::makeNumber(v) : Value::makeError(ErrorCode::Num);
}

// Rounds on the decimal digits a person sees, so that ROUND(2.675, 2) is 2.68.
double decimalRound(double x, int digits, int mode) {
    double p = std::pow(10.0, digits);
    double scaled = x * p;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", scaled);
    scaled = std::strtod(buf, nullptr);
    double r = mode == 0 ? std::round(scaled) : mode > 0 ? (scaled < 0 ? std::floor(scaled) : std::ceil(scaled))
                                                          : std::trunc(scaled);
    return r / p;
}

Value textOf(const Operand& o, EvalEnv& env, std::u16string& out) {
    Value v = scalar(o, env);
    if (v.isError()) return v;
    out = valueText(v);
    return {};
}

// Walks every value of the arguments: ranges cell by cell (`inRange` true), others as given.
// Stops at the first error, which it returns.
template <class Each>
Value walk(std::span<Operand> args, EvalEnv& env, Each each) {
    Value err;
    for (Operand& a : args) {
        if (a.ref == 2) {
            env.forEachInRange(a, [&](const Value& v) {
                if (err.isError()) return;
                if (v.isError()) err = v;
                else each(v, true);
            });
        } else {
            Value v = scalar(a, env);
            if (v.isError()) return v;
            each(v, a.ref == 1);
        }
        if (err.isError()) return err;
    }
    return err;
}

// COUNTA counts every cell that holds something, errors included.
Value countAll(std::span<Operand> args, EvalEnv& env) {
    double n = 0;
    for (Operand& a : args) {
        if (a.ref == 2) env.forEachInRange(a, [&](const Value& v) { n += v.kind != ValueKind::Empty; });
        else n += scalar(a, env).kind != ValueKind::Empty;
    }
    return Value::makeNumber(n);
}

Value aggregate(Builtin id, std::span<Operand> args, EvalEnv& env) {
    if (id == Builtin::CountA) return countAll(args, env);
    double sum = 0, mn = INFINITY, mx = -INFINITY;
    long count = 0;
    Value bad;
    Value err = walk(args, env, [&](const Value& v, bool fromCell) {
        double n;
        if (v.kind == ValueKind::Number) n = v.number;
        else if (fromCell || v.kind == ValueKind::Empty) return;  // cells: text and empties skipped
        else if (!toNumber(v, n, bad)) return;
        ++count;
        sum += n;
        mn = std::min(mn, n);
        mx = std::max(mx, n);
    });
    if (err.isError()) return err;
    if (bad.isError() && id != Builtin::Count) return bad;
    switch (id) {
    case Builtin::Sum: return numberResult(sum);
    case Builtin::Average: return count ? numberResult(sum / count) : Value::makeError(ErrorCode::Div0);
    case Builtin::Min: return Value::makeNumber(count ? mn : 0);
    case Builtin::Max: return Value::makeNumber(count ? mx : 0);
    default: return Value::makeNumber(double(count));
    }
}

Value logical(Builtin id, std::span<Operand> args, EvalEnv& env) {
    bool all = true, any = false, seen = false;
    Value bad;
    Value err = walk(args, env, [&](const Value& v, bool fromCell) {
        double n;
        if (v.kind == ValueKind::Empty || (fromCell && v.kind == ValueKind::Text)) return;
        if (v.kind == ValueKind::Text) {
            std::u16string up;
            for (char16_t c : v.text) up.push_back(upper(c));
            if (up == u"TRUE") n = 1;
            else if (up == u"FALSE") n = 0;
            else { bad = Value::makeError(ErrorCode::Value); return; }
        } else if (!toNumber(v, n, bad)) return;
        seen = true;
        all = all && n != 0;
        any = any || n != 0;
    });
    if (err.isError()) return err;
    if (bad.isError()) return bad;
    if (!seen) return Value::makeError(ErrorCode::Value);
    return Value::makeBool(id == Builtin::And ? all : any);
}

}  // namespace

Value callBuiltin(Builtin id, std::span<Operand> args, EvalEnv& env) {
    switch (id) {
    case Builtin::Sum: case Builtin::Average: case Builtin::Min: case Builtin::Max:
    case Builtin::Count: case Builtin::CountA:
        return aggregate(id, args, env);
    case Builtin::And: case Builtin::Or:
        return logical(id, args, env);
    case Builtin::True: return Value::makeBool(true);
    case Builtin::False: return Value::makeBool(false);
    case Builtin::Pi: return Value::makeNumber(std::numbers::pi);
    case Builtin::Concatenate: {
        std::u16string out, part;
        for (Operand& a : args) {
            Value e = textOf(a, env, part);
            if (e.isError()) return e;
            out += part;
        }
        return Value::makeText(std::move(out));
    }
    case Builtin::Len: case Builtin::Upper: case Builtin::Lower: case Builtin::Trim:
    case Builtin::Left: case Builtin::Right: case Builtin::Mid: case Builtin::Value: {
        std::u16string s;
        Value e = textOf(args[0], env, s);
        if (e.isError()) return e;
        double n1 = 1, n2 = 0;
        Value bad;
        if (args.size() > 1 && !toNumber(scalar(args[1], env), n1, bad)) return bad;
        if (args.size() > 2 && !toNumber(scalar(args[2], env), n2, bad)) return bad;
        switch (id) {
        case Builtin::Len: return Value::makeNumber(double(s.size()));
        case Builtin::Upper: for (auto& c : s) c = upper(c); return Value::makeText(s);
        case Builtin::Lower: for (auto& c : s) c = lower(c); return Value::makeText(s);
        case Builtin::Trim: {
            std::u16string out;
            for (char16_t c : s) {
                if (c == u' ' && (out.empty() || out.back() == u' ')) continue;
                out.push_back(c);
            }
            if (!out.empty() && out.back() == u' ') out.pop_back();
            return Value::makeText(out);
        }
        case Builtin::Value: {
            double v;
            if (parseNumber(s, v)) return Value::makeNumber(v);
            return Value::makeError(ErrorCode::Value);
        }
        case Builtin::Left: case Builtin::Right: {
            if (n1 < 0) return Value::makeError(ErrorCode::Value);
            std::size_t k = static_cast<std::size_t>(std::min<double>(n1, double(s.size())));
            return Value::makeText(id == Builtin::Left ? s.substr(0, k) : s.substr(s.size() - k));
        }
        default: {  // MID(text, start, count)
            if (n1 < 1 || n2 < 0) return Value::makeError(ErrorCode::Value);
            double start = std::floor(n1) - 1;
            if (start >= double(s.size())) return Value::makeText({});
            return Value::makeText(s.substr(std::size_t(start), std::size_t(std::min<double>(n2, 1e9))));
        }
        }
    }
    case Builtin::If: return {};  // evaluated inline by the evaluator
    default: break;
    }
    // Functions of numbers.
    double x[2] = {0, 0};
    for (std::size_t i = 0; i < args.size() && i < 2; ++i) {
        Value bad;
        if (!toNumber(scalar(args[i], env), x[i], bad)) return bad;
    }
    switch (id) {
    case Builtin::Abs: return Value::makeNumber(std::fabs(x[0]));
    case Builtin::Round: case Builtin::RoundUp: case Builtin::RoundDown: {
        int digits = static_cast<int>(std::clamp(std::trunc(x[1]), -300.0, 300.0));
        int mode = id == Builtin::Round ? 0 : id == Builtin::RoundUp ? 1 : -1;
        return numberResult(decimalRound(x[0], digits, mode));
    }
    case Builtin::Int: return Value::makeNumber(std::floor(x[0]));
    case Builtin::Mod:
        if (x[1] == 0) return Value::makeError(ErrorCode::Div0);
        return numberResult(x[0] - x[1] * std::floor(x[0] / x[1]));
    case Builtin::Sqrt:
        if (x[0] < 0) return Value::makeError(ErrorCode::Num);
        return Value::makeNumber(std::sqrt(x[0]));
    case Builtin::Power:
        if (x[0] == 0 && x[1] < 0) return Value::makeError(ErrorCode::Div0);
        return numberResult(std::pow(x[0], x[1]));
    case Builtin::Not: return Value::makeBool(x[0] == 0);
    case Builtin::Sin: return numberResult(std::sin(x[0]));
    case Builtin::Cos: return numberResult(std::cos(x[0]));
    case Builtin::Tan: return numberResult(std::tan(x[0]));
    case Builtin::Asin: return numberResult(std::asin(x[0]));
    case Builtin::Acos: return numberResult(std::acos(x[0]));
    case Builtin::Atan: return numberResult(std::atan(x[0]));
    case Builtin::Atan2:  // ATAN2(x, y), as spreadsheets order them
        if (x[0] == 0 && x[1] == 0) return Value::makeError(ErrorCode::Div0);
        return numberResult(std::atan2(x[1], x[0]));
    case Builtin::Degrees: return numberResult(x[0] * 180 / std::numbers::pi);
    case Builtin::Radians: return numberResult(x[0] * std::numbers::pi / 180);
    case Builtin::Exp: return numberResult(std::exp(x[0]));
    case Builtin::Ln:
        if (x[0] <= 0) return Value::makeError(ErrorCode::Num);
        return numberResult(std::log(x[0]));
    case Builtin::Log10:
        if (x[0] <= 0) return Value::makeError(ErrorCode::Num);
        return numberResult(std::log10(x[0]));
    default: return Value::makeError(ErrorCode::Name);
    }
}

}  // namespace detail
}  // namespace vrk::spread
