#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/spread/formula.h"
#include "platform/spread/functions.h"
#include "platform/spread/value.h"

// Most formulas of a large sheet are arithmetic on numbers and aggregates over small ranges.
// Such a formula is compiled a second time, against the places of the cells it reads, into a
// program over plain doubles kept in one array for the whole sheet: a pass then reads the
// programs in order instead of chasing each formula, its tokens and its references.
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
        std::uint32_t begin = 0, end = 0;  // its steps; begin == end: none
    };

    void clear() {
        ops_.clear();
        places_.clear();
        bySlot_.clear();
    }
    // The program of `slot`, or null when it has none.
    const Entry* find(std::int32_t slot) const {
        if (std::size_t(slot) >= bySlot_.size()) return nullptr;
        const Entry& e = bySlot_[std::size_t(slot)];
        return e.begin == e.end ? nullptr : &e;
    }
    // Compiles the formula of `slot`. `refCells` are its reference places as the sheet keeps
    // them: one per reference (kNoPlace for an empty cell), and for a range looked up cell by
    // cell its two entries bound the places of its cells, which follow in the same vector
    // (kNoPlace in both for a range too large for that). False when it is not of the kind.
    bool add(std::int32_t slot, const Formula& f, std::span<const std::uint32_t> refCells);

    // Runs a program; `read(place)` gives the value at a place.
    template <class Read>
    bool run(const Entry& e, Read read, double& out) const {
        double st[kMaxDepth];
        int n = 0;
        for (std::uint32_t i = e.begin; i < e.end; ++i) {
            const Step& s = ops_[i];
            switch (s.code) {
            case Code::Number: st[n++] = s.number(); break;
            case Code::Cell: {
                if (s.a == kNoPlace) {
                    st[n++] = 0;
                    break;
                }
                const Value& v = read(s.a);
                if (v.kind == ValueKind::Number) st[n++] = v.number;
                else if (v.kind == ValueKind::Empty) st[n++] = 0;
                else return false;
                break;
            }
            case Code::Neg: st[n - 1] = -st[n - 1]; break;
            case Code::Percent: st[n - 1] = st[n - 1] / 100; break;
            case Code::Aggregate: {
                double r;
                if (!aggregate(s, read, r)) return false;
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
        for (std::uint32_t i = e.begin; i < e.end; ++i) {
            const Step& s = ops_[i];
            if (s.code == Code::Cell && s.a != kNoPlace) cacheHint(address(s.a));
            else if (s.code == Code::Aggregate)
                for (std::uint32_t p = s.a; p < s.b; ++p) cacheHint(address(places_[p]));
        }
    }

private:
    static constexpr int kMaxDepth = 16;
    enum class Code : std::uint8_t { Number, Cell, Neg, Percent, Add, Sub, Mul, Div, Pow, Aggregate };
    // Twelve bytes: a number's bits are kept in a and b, as no number step needs places.
    struct Step {
        Code code;
        Builtin function = Builtin::Sum;  // Aggregate
        std::uint32_t a = 0, b = 0;       // Cell: its place; Aggregate: its places [a, b)
        static Step constant(double n) {
            const auto bits = std::bit_cast<std::uint64_t>(n);
            return Step{Code::Number, Builtin::Sum, std::uint32_t(bits), std::uint32_t(bits >> 32)};
        }
        double number() const { return std::bit_cast<double>((std::uint64_t(b) << 32) | a); }
    };

    // Cells read by an aggregate count when they hold numbers; texts, truth values and empty
    // cells are passed over, and an error is the evaluator's to report.
    template <class Read>
    bool aggregate(const Step& s, Read read, double& out) const {
        double sum = 0, mn = INFINITY, mx = -INFINITY;
        long count = 0;
        for (std::uint32_t i = s.a; i < s.b; ++i) {
            const Value& v = read(places_[i]);
            if (v.kind == ValueKind::Number) {
                ++count;
                sum += v.number;
                mn = std::min(mn, v.number);
                mx = std::max(mx, v.number);
            } else if (v.kind == ValueKind::Error) {
                return false;
            }
        }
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
    std::vector<std::uint32_t> places_;
    std::vector<Entry> bySlot_;
};

}  // namespace vrk::spread::detail
