#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/spread/formula.h"
#include "platform/spread/functions.h"

// The evaluator of compiled formulas, over an environment that gives cell values and custom
// functions. Kept apart from the sheet so that it holds no state of its own: every evaluation
// lives on its caller's stack and its environment, which makes nested evaluations (a custom
// function that evaluates another sheet) safe.
namespace vrk::spread::detail {

struct Operand {
    Value v;
    std::uint8_t ref = 0;  // 0 a value, 1 a cell (c1, r1), 2 a range
    std::int32_t refIndex = -1;  // which of the formula's references it is (a range: its first)
    std::int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
};

// A borrowed callback for the values of a range: two words, no allocation, valid for the call
// it is passed to (ranges are walked once per aggregate, so this is a hot path).
class ValueVisitor {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, ValueVisitor>)
    ValueVisitor(F&& f)  // NOLINT: made implicitly from the lambda at each call
        : obj_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* o, const Value& v) { (*static_cast<std::remove_reference_t<F>*>(o))(v); }) {}
    void operator()(const Value& v) const { call_(obj_, v); }

private:
    void* obj_;
    void (*call_)(void*, const Value&);
};

class EvalEnv {
public:
    virtual ~EvalEnv() = default;
    virtual Value cellValue(std::int32_t col, std::int32_t row) = 0;
    // The value of reference `index` of the formula being evaluated, at (col, row).
    virtual Value refValue(std::int32_t index, std::int32_t col, std::int32_t row) {
        (void)index;
        return cellValue(col, row);
    }
    // The stored value behind reference `index`, read in place (valid until the sheet next
    // changes), or null where only a copy can be had.
    virtual const Value* peekRef(std::int32_t index, std::int32_t col, std::int32_t row) {
        (void)index, (void)col, (void)row;
        return nullptr;
    }
    // Calls `each` for the cells of the range that hold something (any order).
    virtual void forEachInRange(const Operand& range, ValueVisitor each) = 0;
    // The same with each cell's place, for functions that pair cells of two ranges.
    virtual void forEachCellAt(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2,
                               const std::function<void(std::int32_t, std::int32_t, const Value&)>& each) {
        for (std::int32_t r = r1; r <= r2; ++r)
            for (std::int32_t c = c1; c <= c2; ++c)
                if (Value v = cellValue(c, r); v.kind != ValueKind::Empty) each(c, r, v);
    }
    // The last column and row that can hold anything: walks over large ranges stop there.
    virtual void extent(std::int32_t& cols, std::int32_t& rows) { cols = kColLimit, rows = kRowLimit; }
    // The present date and time as a serial, and a random number in [0, 1).
    virtual double now() { return 0; }
    virtual double random() { return 0; }
    virtual Value callCustom(const std::u16string& name, std::span<const Operand> args,
                             std::int32_t col, std::int32_t row) = 0;
    std::vector<Operand> stack;  // shared by nested evaluations, addressed by index only
};

// dst = src without touching dst's text when neither holds one: numbers are what formulas
// move around most.
inline void assignValue(Value& dst, Value&& src) {
    if (src.kind != ValueKind::Text && dst.text.empty()) {
        dst.kind = src.kind;
        dst.error = src.error;
        dst.number = src.number;
    } else {
        dst = std::move(src);
    }
}

Value evaluate(const Formula& f, std::int32_t col, std::int32_t row, EvalEnv& env);

struct Call;
// A built-in with its arguments still as operands (ranges unexpanded). Functions that give a
// reference (OFFSET, INDIRECT, INDEX) leave it in the call.
Value callBuiltin(Call& call);

Value scalar(const Operand& o, EvalEnv& env);
// Number from a value: empty 0, bool 0/1, numeric text; else #VALUE! (errors pass).
bool toNumber(const Value& v, double& out, Value& error);

}  // namespace vrk::spread::detail
