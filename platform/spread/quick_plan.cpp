#include "platform/spread/quick_plan.h"

namespace vrk::spread::detail {

bool QuickPlan::add(std::int32_t slot, const Formula& f, std::span<const std::uint32_t> refCells) {
    if (slot < 0) return false;
    if (bySlot_.size() <= std::size_t(slot)) bySlot_.resize(std::size_t(slot) + 1);
    const std::size_t opsBefore = ops_.size(), placesBefore = places_.size();
    auto fail = [&] {
        ops_.resize(opsBefore);
        places_.resize(placesBefore);
        bySlot_[std::size_t(slot)] = {};
        return false;
    };
    // What each value on the evaluator's stack would be: a number, or a reference that only an
    // aggregate may take (Code::Cell or a range, as the last step emitted for it).
    enum class Kind : std::uint8_t { Number, Cell, Range };
    struct Item {
        Kind kind;
        std::uint32_t a, b;  // a range's places in refCells
    };
    std::vector<Item> stack;
    int depth = 0;
    auto valueOnTop = [&](std::size_t fromTop) {
        return stack.size() > fromTop && stack[stack.size() - 1 - fromTop].kind != Kind::Range;
    };
    for (const Token& t : f.code) {
        switch (t.op) {
        case Op::Number:
            ops_.push_back(Step::constant(f.numbers[t.a]));
            stack.push_back({Kind::Number, 0, 0});
            break;
        case Op::Cell:
            if (t.a >= refCells.size()) return fail();
            ops_.push_back(Step{Code::Cell, Builtin::Sum, refCells[t.a], 0});
            stack.push_back({Kind::Cell, 0, 0});
            break;
        case Op::Range:
            if (t.a + 1 >= refCells.size() || refCells[t.a] == kNoPlace) return fail();
            if (refCells[t.a] > refCells[t.a + 1] || refCells[t.a + 1] > refCells.size()) return fail();
            stack.push_back({Kind::Range, refCells[t.a], refCells[t.a + 1]});
            break;
        case Op::Paren:
            if (!valueOnTop(0)) return fail();
            break;
        case Op::Pos:
            // A number, no longer a reference: an aggregate counts it as a value.
            if (!valueOnTop(0)) return fail();
            stack.back().kind = Kind::Number;
            break;
        case Op::Neg: case Op::Percent:
            if (!valueOnTop(0)) return fail();
            ops_.push_back(Step{t.op == Op::Neg ? Code::Neg : Code::Percent});
            stack.back().kind = Kind::Number;
            break;
        case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::Pow: {
            if (!valueOnTop(0) || !valueOnTop(1)) return fail();
            static constexpr Code kCodes[] = {Code::Add, Code::Sub, Code::Mul, Code::Div, Code::Pow};
            ops_.push_back(Step{kCodes[int(t.op) - int(Op::Add)]});
            stack.pop_back();
            stack.back().kind = Kind::Number;
            break;
        }
        case Op::Call: {
            const auto id = static_cast<Builtin>(t.a);
            const bool aggregate = !(t.flags & kCustomCall) && (id == Builtin::Sum || id == Builtin::Average ||
                                                                 id == Builtin::Min || id == Builtin::Max ||
                                                                 id == Builtin::Count);
            if (!aggregate || t.argc == 0 || stack.size() < t.argc) return fail();
            // Every argument is a cell or a range, each the last thing emitted for it: the
            // cells' steps give way to one aggregate over their places in order.
            const std::size_t first = stack.size() - t.argc;
            Step agg{Code::Aggregate, id, std::uint32_t(places_.size()), 0};
            std::size_t cellSteps = 0;
            for (std::size_t i = first; i < stack.size(); ++i) cellSteps += stack[i].kind == Kind::Cell;
            if (ops_.size() - opsBefore < cellSteps) return fail();
            std::size_t cellAt = ops_.size() - cellSteps;
            for (std::size_t i = first; i < stack.size(); ++i) {
                const Item& it = stack[i];
                if (it.kind == Kind::Number) return fail();
                if (it.kind == Kind::Range) {
                    for (std::uint32_t p = it.a; p < it.b; ++p) places_.push_back(refCells[p]);
                    continue;
                }
                const Step& cell = ops_[cellAt++];
                if (cell.code != Code::Cell) return fail();
                if (cell.a != kNoPlace) places_.push_back(cell.a);  // an empty cell counts for nothing
            }
            ops_.resize(ops_.size() - cellSteps);
            agg.b = std::uint32_t(places_.size());
            ops_.push_back(agg);
            stack.resize(first);
            stack.push_back({Kind::Number, 0, 0});
            break;
        }
        default: return fail();  // texts, comparisons, conditions, other functions
        }
        depth = std::max(depth, int(stack.size()));
        if (depth > kMaxDepth) return fail();
    }
    if (stack.size() != 1 || stack.back().kind == Kind::Range) return fail();
    bySlot_[std::size_t(slot)] = {std::uint32_t(opsBefore), std::uint32_t(ops_.size())};
    return true;
}

}  // namespace vrk::spread::detail
