#include "platform/spread/quick_plan.h"

namespace vrk::spread::detail {

bool QuickPlan::add(std::int32_t slot, const Formula& f, std::span<const std::uint32_t> refCells) {
    if (slot < 0) return false;
    if (bySlot_.size() <= std::size_t(slot)) bySlot_.resize(std::size_t(slot) + 1);
    bySlot_[std::size_t(slot)] = {};
    auto known = byFormula_.find(&f);
    if (known == byFormula_.end()) {
        const bool made = compile(f);
        known = byFormula_.emplace(&f, made ? std::uint32_t(programs_.size() - 1) : kNoProgram).first;
    }
    if (known->second == kNoProgram) return false;
    const Program& p = programs_[known->second];
    if (refCells.size() < p.places) return false;
    // A range too large to be looked up cell by cell is the evaluator's, in this cell.
    for (std::uint32_t i = p.begin; i < p.end; ++i) {
        const Step& s = ops_[i];
        if (s.code != Code::ArgRange) continue;
        const std::uint32_t lo = refCells[s.a], hi = refCells[s.a + 1];
        if (lo == kNoPlace || lo > hi || hi > refCells.size()) return false;
    }
    bySlot_[std::size_t(slot)] = {known->second, std::uint32_t(places_.size())};
    places_.insert(places_.end(), refCells.begin(), refCells.end());
    return true;
}

// The program of a formula, over the indexes of its references.
bool QuickPlan::compile(const Formula& f) {
    const std::size_t opsBefore = ops_.size();
    auto fail = [&] {
        ops_.resize(opsBefore);
        return false;
    };
    // What each value on the evaluator's stack would be: a number, or a reference that only an
    // aggregate may take (Code::Cell or a range, as the last step emitted for it).
    enum class Kind : std::uint8_t { Number, Cell, Range };
    struct Item {
        Kind kind;
        std::uint32_t ref;  // a range's first reference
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
            stack.push_back({Kind::Number, 0});
            break;
        case Op::Cell:
            if (t.a >= f.refs.size()) return fail();
            ops_.push_back(Step{Code::Cell, Builtin::Sum, t.a, 0});
            stack.push_back({Kind::Cell, t.a});
            break;
        case Op::Range:
            if (t.a + 1 >= f.refs.size()) return fail();
            stack.push_back({Kind::Range, t.a});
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
            // cells' steps give way to one aggregate over them in order.
            const std::size_t first = stack.size() - t.argc;
            std::size_t cellSteps = 0;
            for (std::size_t i = first; i < stack.size(); ++i) {
                if (stack[i].kind == Kind::Number) return fail();
                cellSteps += stack[i].kind == Kind::Cell;
            }
            if (ops_.size() - opsBefore < cellSteps) return fail();
            for (std::size_t i = ops_.size() - cellSteps; i < ops_.size(); ++i)
                if (ops_[i].code != Code::Cell) return fail();
            ops_.resize(ops_.size() - cellSteps);
            ops_.push_back(Step{Code::Aggregate, id, 0, t.argc});
            for (std::size_t i = first; i < stack.size(); ++i)
                ops_.push_back(Step{stack[i].kind == Kind::Range ? Code::ArgRange : Code::ArgCell, Builtin::Sum, stack[i].ref, 0});
            stack.resize(first);
            stack.push_back({Kind::Number, 0});
            break;
        }
        default: return fail();  // texts, comparisons, conditions, other functions
        }
        depth = std::max(depth, int(stack.size()));
        if (depth > kMaxDepth) return fail();
    }
    if (stack.size() != 1 || stack.back().kind == Kind::Range) return fail();
    programs_.push_back({std::uint32_t(opsBefore), std::uint32_t(ops_.size()), std::uint32_t(f.refs.size())});
    return true;
}

}  // namespace vrk::spread::detail
