/*
 * Runs a compiled formula as a postfix program on the operand stack held by the environment.
 * Literals and references are pushed, operators and calls replace their operands by a result, and
 * IF moves the instruction index so that one branch runs. A reference stays unread on the stack
 * until an operator needs its value through scalar or peek, which lets functions receive ranges
 * whole. Nested evaluations share the stack, so each one works above its own base and cuts the
 * stack back to it at the end.
 */
#include "platform/spread/eval.h"

#include <cmath>

#include "platform/spread/function_args.h"

namespace vrk::spread::detail {

Value arithmetic(Op op, double x, double y);

namespace {

// The left operand's error wins when both have one, although evaluate reads the right operand
// first.
Value binary(Op op, const Value& a, const Value& b) {
    if (a.isError()) return a;
    if (b.isError()) return b;
    if (op == Op::Concat) return textResult(valueText(a) + valueText(b));
    // Relies on the comparison operators standing after the arithmetic ones in Op; Concat has
    // already returned. The last arm of the chain stands for Ge.
    if (op >= Op::Eq) {
        int c = compareValues(a, b);
        bool r = op == Op::Eq ? c == 0 : op == Op::Ne ? c != 0 : op == Op::Lt ? c < 0
               : op == Op::Gt ? c > 0 : op == Op::Le ? c <= 0 : c >= 0;
        return Value::makeBool(r);
    }
    double x, y;
    Value bad;
    if (!toNumber(a, x, bad) || !toNumber(b, y, bad)) return bad;
    return arithmetic(op, x, y);
}

// The operand's value read in place where that can be done, else null.
const Value* peek(const Operand& o, EvalEnv& env) {
    if (o.ref == 0) return &o.v;
    if (o.ref == 1 && o.refIndex >= 0) return env.peekRef(o.refIndex, o.c1, o.r1);
    return nullptr;
}

}  // namespace

Value arithmetic(Op op, double x, double y) {
    double r;
    switch (op) {
    case Op::Add: r = x + y; break;
    case Op::Sub: r = x - y; break;
    case Op::Mul: r = x * y; break;
    case Op::Div:
        if (y == 0) return Value::makeError(ErrorCode::Div0);
        r = x / y;
        break;
    default:  // Pow
        if (x == 0 && y < 0) return Value::makeError(ErrorCode::Div0);
        r = std::pow(x, y);
        break;
    }
    // Overflow and undefined powers end here: 1E308*10 is infinite and (-8)^0.5 is not a number,
    // so both give the Num error. Division by zero was caught above, 0/0 included, and gives Div0
    // instead.
    return std::isfinite(r) ? Value::makeNumber(r) : Value::makeError(ErrorCode::Num);
}

bool toNumber(const Value& v, double& out, Value& error) {
    switch (v.kind) {
    case ValueKind::Empty: out = 0; return true;
    case ValueKind::Number: case ValueKind::Bool: out = v.number; return true;
    case ValueKind::Text:  // "" is no number: ="" + 1 is #VALUE!, as in every spreadsheet
        if (parseNumber(v.text, out)) return true;
        error = Value::makeError(ErrorCode::Value);
        return false;
    case ValueKind::Error: error = v; return false;
    }
    return false;
}

Value scalar(const Operand& o, EvalEnv& env) {
    if (o.ref == 0) return o.v;
    // With a refIndex the environment is told which of the formula's references is meant; with -1
    // there is none to name, and the cell is read by its place alone.
    if (o.ref == 1) return o.refIndex >= 0 ? env.refValue(o.refIndex, o.c1, o.r1) : env.cellValue(o.c1, o.r1);
    // A range used as one value: a single cell is that cell, anything larger is an error.
    if (o.c1 == o.c2 && o.r1 == o.r2) return env.cellValue(o.c1, o.r1);
    // No cell is picked out of a larger range by the formula's position: =A1:A3+1 is #VALUE!
    // wherever it stands.
    return Value::makeError(ErrorCode::Value);
}

Value evaluate(const Formula& f, std::int32_t col, std::int32_t row, EvalEnv& env) {
    std::vector<Operand>& st = env.stack;
    // Operands below this index belong to an evaluation further out and must be left as they are.
    const std::size_t base = st.size();
    auto push = [&](Value v) {
        st.emplace_back();
        assignValue(st.back().v, std::move(v));
    };
    // Replaces the top operand by a plain value.
    auto settle = [&](Value v) {
        Operand& o = st.back();
        // Without this reset a later scalar would read the old cell again instead of the value
        // stored here.
        o.ref = 0;
        o.refIndex = -1;
        assignValue(o.v, std::move(v));
    };
    auto top = [&]() -> Operand& { return st.back(); };
    const std::size_t n = f.code.size();
    for (std::size_t ip = 0; ip < n; ++ip) {
        const Token& t = f.code[ip];
        switch (t.op) {
        case Op::Number: push(Value::makeNumber(f.numbers[t.a])); break;
        case Op::Text: push(Value::makeText(f.texts[t.a])); break;
        case Op::Bool: push(Value::makeBool(t.a != 0)); break;
        case Op::Error: push(Value::makeError(static_cast<ErrorCode>(t.a))); break;
        case Op::Cell: {
            st.emplace_back();
            Operand& o = st.back();
            o.ref = 1;
            o.refIndex = static_cast<std::int32_t>(t.a);
            o.c1 = o.c2 = f.refs[t.a].colAt(col);
            o.r1 = o.r2 = f.refs[t.a].rowAt(row);
            break;
        }
        case Op::Range: {
            st.emplace_back();
            Operand& o = st.back();
            const RefPart& a = f.refs[t.a];
            const RefPart& b = f.refs[t.a + 1];
            o.ref = 2;
            o.refIndex = static_cast<std::int32_t>(t.a);
            // A relative corner can pass an absolute one when the formula is used in another row,
            // so the corners are sorted after they are resolved: A$3:A1 covers rows 1 to 3, and
            // four rows further down, as A$3:A5, rows 3 to 5.
            const std::int32_t ac = a.colAt(col), bc = b.colAt(col), ar = a.rowAt(row), br = b.rowAt(row);
            o.c1 = std::min(ac, bc), o.c2 = std::max(ac, bc);
            o.r1 = std::min(ar, br), o.r2 = std::max(ar, br);
            break;
        }
        case Op::Neg: case Op::Pos: case Op::Percent: {
            Value v = scalar(top(), env);
            double x;
            Value bad;
            if (!toNumber(v, x, bad)) v = bad;
            else v = Value::makeNumber(t.op == Op::Neg ? -x : t.op == Op::Pos ? x : x / 100);
            settle(std::move(v));
            break;
        }
        // The operand is left as it is, so a range in parentheses still reaches a function as a
        // range.
        case Op::Paren: break;
        case Op::IfFalse: {
            Value c = scalar(top(), env);
            st.pop_back();
            double x;
            Value bad;
            // Text is refused as a condition even when it looks like a number. Here and for an
            // error value, the error is pushed as if a branch had given it, and the jump goes to
            // the closing Call past both branches. The targets are set one short because the loop
            // adds 1.
            if (c.kind == ValueKind::Text) {
                push(Value::makeError(ErrorCode::Value));
                ip = t.b - 1;
            } else if (!toNumber(c, x, bad)) {
                push(bad);
                ip = t.b - 1;
            } else if (x == 0) {
                if (t.a == t.b) push(Value::makeBool(false));  // IF without an else
                ip = t.a - 1;
            }
            break;
        }
        case Op::Jump: ip = t.a - 1; break;
        case Op::Call: {
            std::size_t first = st.size() - t.argc;
            Value r;
            if (t.flags & kCustomCall) {
                // Copied out: the function may evaluate again on this same stack.
                std::vector<Operand> args(st.begin() + first, st.end());
                r = env.callCustom(f.texts[t.a], args, col, row);
            } else if (static_cast<Builtin>(t.a) == Builtin::If) {
                r = scalar(st.back(), env);  // the branch taken left its value
                // argc counts both branches, but only one of them ran, so exactly one operand is
                // taken off here.
                first = st.size() - 1;
            } else {
                Call call{static_cast<Builtin>(t.a), std::span<Operand>(st.data() + first, st.size() - first),
                          env, col, row};
                r = callBuiltin(call);
                if (call.gaveReference) {
                    // The reference goes back on the stack unread, so that an enclosing function
                    // can still use it as a cell or range. This break leaves the switch and skips
                    // the push of r below.
                    st.resize(first);
                    st.push_back(std::move(call.reference));
                    break;
                }
            }
            st.resize(first);
            push(std::move(r));
            break;
        }
        default: {  // binary operators
            if (t.op >= Op::Add && t.op <= Op::Pow) {  // numbers read in place: no copies
                const Value* pb = peek(st.back(), env);
                const Value* pa = pb ? peek(st[st.size() - 2], env) : nullptr;
                if (pa && pa->kind == ValueKind::Number && pb->kind == ValueKind::Number) {
                    // Computed before the stack changes, since pa and pb may point into the two
                    // operands that are about to be dropped and overwritten.
                    Value r = arithmetic(t.op, pa->number, pb->number);
                    st.pop_back();
                    settle(std::move(r));
                    break;
                }
            }
            // The right operand was pushed last, so it comes off first; the left one's slot then
            // takes the result.
            Value b = scalar(st.back(), env);
            st.pop_back();
            Value a = scalar(st.back(), env);
            settle(binary(t.op, a, b));
            break;
        }
        }
    }
    // A bare reference such as =A1 is still unread at this point and gets its value here. The
    // result must be taken before the stack is cut back, which destroys the operand.
    Value result = st.size() <= base      ? Value::makeError(ErrorCode::Value)
                   : st.back().ref == 0 ? std::move(st.back().v)
                                        : scalar(st.back(), env);
    st.resize(base);
    // A formula that is a bare reference to an empty cell shows 0, as spreadsheets do.
    if (result.kind == ValueKind::Empty) result = Value::makeNumber(0);
    return result;
}

}  // namespace vrk::spread::detail
