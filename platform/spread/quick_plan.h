#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/spread/formula.h"
#include "platform/spread/functions.h"
#include "platform/spread/value.h"

// Most formulas of a large sheet are arithmetic on numbers and aggregates over small ranges.
// Such a formula is compiled a second time into a program over plain doubles. A program
// belongs to a compiled formula, so the cells of a filled column share one; each cell adds
// the places of the cells it reads, and a pass reads those in order instead of chasing each
// formula, its tokens and its references.
//
// A program gives the very result the evaluator gives, or gives up: whenever a cell holds
// anything but a number where a number is needed, or a step would make an error, run() answers
// false and the formula is evaluated the ordinary way.
namespace vrk::spread::detail {

// A cache hint the compiler keeps: a loop of nothing but __builtin_prefetch may be dropped as
// a loop without effect.
inline void cacheHint(const void* p) {
#if defined(__GNUC__) && defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}

class QuickPlan {
public:
    static constexpr std::uint32_t kNoPlace = ~std::uint32_t(0);

    struct Entry {
        std::uint32_t program = kNoProgram;  // kNoProgram: none
        std::uint32_t places = 0;            // where its reference places begin in places_
    };

    void clear() {
        ops_.clear();
        programs_.clear();
        byFormula_.clear();
        places_.clear();
        bySlot_.clear();
    }
    // The program of `slot`, or null when it has none.
    const Entry* find(std::int32_t slot) const {
        if (std::size_t(slot) >= bySlot_.size()) return nullptr;
        const Entry& e = bySlot_[std::size_t(slot)];
        return e.program == kNoProgram ? nullptr : &e;
    }
    // Gives `slot` the program of its formula. `refCells` are its reference places as the
    // sheet keeps them: one per reference (kNoPlace for an empty cell), and for a range looked
    // up cell by cell its two entries bound the places of its cells, which follow in the same
    // vector (kNoPlace in both for a range too large for that). False when it is not of the
    // kind. The formula must stay alive until clear().
    bool add(std::int32_t slot, const Formula& f, std::span<const std::uint32_t> refCells);

    // Runs a program; `read(place)` gives the value at a place.
    template <class Read>
    bool run(const Entry& e, Read read, double& out) const {
        const std::uint32_t* at = places_.data() + e.places;
        const Program& p = programs_[e.program];
        double st[kMaxDepth];
        int n = 0;
        for (std::uint32_t i = p.begin; i < p.end; ++i) {
            const Step& s = ops_[i];
            switch (s.code) {
            case Code::Number: st[n++] = s.number(); break;
            case Code::Cell: {
                if (at[s.a] == kNoPlace) {
                    st[n++] = 0;
                    break;
                }
                const Value& v = read(at[s.a]);
                if (v.kind == ValueKind::Number) st[n++] = v.number;
                else if (v.kind == ValueKind::Empty) st[n++] = 0;
                else return false;
                break;
            }
            case Code::Neg: st[n - 1] = -st[n - 1]; break;
            case Code::Percent: st[n - 1] = st[n - 1] / 100; break;
            case Code::Aggregate: {
                double r;
                if (!aggregate(s, at, read, r)) return false;
                i += s.b;  // past its arguments
                st[n++] = r;
                break;
            }
            default: {
                const double y = st[--n], x = st[n - 1];
                double r;
                switch (s.code) {
                case Code::Add: r = x + y; break;
                case Code::Sub: r = x - y; break;
                case Code::Mul: r = x * y; break;
                case Code::Div:
                    if (y == 0) return false;
                    r = x / y;
                    break;
                default:  // Pow
                    if (x == 0 && y < 0) return false;
                    r = std::pow(x, y);
                    break;
                }
                if (!std::isfinite(r)) return false;
                st[n - 1] = r;
                break;
            }
            }
        }
        out = st[0];
        return true;
    }

    // Hints the cells a program reads into the cache ahead of its run; `address(place)`.
    template <class Address>
    void prefetch(const Entry& e, Address address) const {
        eachPlace(e, [&](std::uint32_t place) { cacheHint(address(place)); });
    }

private:
    static constexpr int kMaxDepth = 16;
    static constexpr std::uint32_t kNoProgram = ~std::uint32_t(0);
    enum class Code : std::uint8_t { Number, Cell, Neg, Percent, Add, Sub, Mul, Div, Pow, Aggregate, ArgCell, ArgRange };
    // Twelve bytes: a number's bits are kept in a and b, as no number step needs references.
    struct Step {
        Code code;
        Builtin function = Builtin::Sum;  // Aggregate
        // Cell, ArgCell, ArgRange: the reference (its index among the cell's places);
        // Aggregate: b is the count of the argument steps that follow it.
        std::uint32_t a = 0, b = 0;
        static Step constant(double n) {
            const auto bits = std::bit_cast<std::uint64_t>(n);
            return Step{Code::Number, Builtin::Sum, std::uint32_t(bits), std::uint32_t(bits >> 32)};
        }
        double number() const { return std::bit_cast<double>((std::uint64_t(b) << 32) | a); }
    };
    struct Program {
        std::uint32_t begin = 0, end = 0;  // begin == end: the formula has none
        std::uint32_t places = 0;          // how many places a cell needs: its formula's references
    };

    bool compile(const Formula& f);

    // The places an aggregate reads, in order; an empty cell counts for nothing.
    template <class Each>
    static void eachArgument(const Step* args, std::uint32_t count, const std::uint32_t* at, Each each) {
        for (std::uint32_t k = 0; k < count; ++k) {
            const Step& arg = args[k];
            if (arg.code == Code::ArgCell) {
                if (at[arg.a] != kNoPlace) each(at[arg.a]);
                continue;
            }
            for (std::uint32_t p = at[arg.a]; p < at[arg.a + 1]; ++p) each(at[p]);
        }
    }
    template <class Each>
    void eachPlace(const Entry& e, Each each) const {
        const std::uint32_t* at = places_.data() + e.places;
        const Program& p = programs_[e.program];
        for (std::uint32_t i = p.begin; i < p.end; ++i) {
            const Step& s = ops_[i];
            if (s.code == Code::Cell && at[s.a] != kNoPlace) each(at[s.a]);
            else if (s.code == Code::Aggregate) {
                eachArgument(&ops_[i + 1], s.b, at, each);
                i += s.b;
            }
        }
    }

    // Cells read by an aggregate count when they hold numbers; texts, truth values and empty
    // cells are passed over, and so are errors for COUNT; any other error is the evaluator's to
    // report.
    template <class Read>
    bool aggregate(const Step& s, const std::uint32_t* at, Read read, double& out) const {
        double sum = 0, mn = INFINITY, mx = -INFINITY;
        long count = 0;
        bool error = false;
        eachArgument(&s + 1, s.b, at, [&](std::uint32_t place) {
            const Value& v = read(place);
            if (v.kind == ValueKind::Number) {
                ++count;
                sum += v.number;
                mn = std::min(mn, v.number);
                mx = std::max(mx, v.number);
            } else if (v.kind == ValueKind::Error && s.function != Builtin::Count) {
                error = true;
            }
        });
        if (error) return false;
        switch (s.function) {
        case Builtin::Sum: out = sum; return std::isfinite(sum);
        case Builtin::Average:
            if (count == 0) return false;
            out = sum / double(count);
            return std::isfinite(out);
        case Builtin::Min: out = count ? mn : 0; return true;
        case Builtin::Max: out = count ? mx : 0; return true;
        default: out = double(count); return true;  // Count
        }
    }

    std::vector<Step> ops_;
    std::vector<Program> programs_;
    std::unordered_map<const Formula*, std::uint32_t> byFormula_;  // its program
    std::vector<std::uint32_t> places_;
    std::vector<Entry> bySlot_;
};

}  // namespace vrk::spread::detail
