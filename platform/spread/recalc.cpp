// Dependencies and recalculation of a Sheet.
//
// Each formula has a slot. The graph points from a cell to the formulas that read it: direct
// references in a hash map, ranges in per-column (or per-row, whichever the range has fewer of)
// interval lists that answer "which ranges cover row r" in O(log n + hits). A change records
// its cell; the next recalculation walks from the changed cells to their dependents,
// depth-first with an explicit stack, and evaluates in the reverse of the walk's finishing
// order, so that every formula comes after everything it reads. A walk that meets a formula
// still open on its own stack has found a cycle: every formula on the cycle shows #CIRC!.
#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <random>

#include "platform/spread/eval.h"
#include "platform/spread/function_args.h"
#include "platform/spread/sheet.h"

namespace vrk::spread {

class Sheet::Env final : public detail::EvalEnv {
public:
    explicit Env(Sheet& s) : s_(s) {}

    Value cellValue(std::int32_t col, std::int32_t row) override {
        auto it = s_.cells_.find(key(col, row));
        if (it == s_.cells_.end()) return Value{};
        if (s_.demand_ && it->second.formula >= 0 &&
            (s_.slots_[std::size_t(it->second.formula)].due || s_.slots_[std::size_t(it->second.formula)].running)) {
            if (!s_.evaluateDue(it->second.formula)) return Value::makeError(ErrorCode::Circular);
            it = s_.cells_.find(key(col, row));  // the evaluation may have made cells
            if (it == s_.cells_.end()) return Value{};
        }
        return it->second.value;
    }

    void extent(std::int32_t& cols, std::int32_t& rows) override { cols = s_.cols_, rows = s_.rows_; }
    double now() override { return s_.now(); }
    double random() override { return s_.random(); }

    void forEachCellAt(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2,
                       const std::function<void(std::int32_t, std::int32_t, const Value&)>& each) override {
        c2 = std::min(c2, s_.cols_), r2 = std::min(r2, s_.rows_);
        if (c1 > c2 || r1 > r2) return;
        if (s_.demand_) bringUpToDate(c1, r1, c2, r2);
        const std::int64_t area = std::int64_t(c2 - c1 + 1) * (r2 - r1 + 1);
        if (area <= std::int64_t(s_.cells_.size())) {
            for (std::int32_t y = r1; y <= r2; ++y)
                for (std::int32_t x = c1; x <= c2; ++x)
                    if (auto it = s_.cells_.find(key(x, y)); it != s_.cells_.end()) {
                        Value v = it->second.value;  // `each` may read cells, which may make cells
                        each(x, y, v);
                    }
            return;
        }
        // Copied first: `each` may read other cells, and reading may evaluate.
        std::vector<std::pair<std::uint64_t, Value>> found;
        for (const auto& [k, c] : s_.cells_) {
            std::int32_t x = keyCol(k), y = keyRow(k);
            if (x >= c1 && x <= c2 && y >= r1 && y <= r2 && c.value.kind != ValueKind::Empty) found.push_back({k, c.value});
        }
        for (const auto& [k, v] : found) each(keyCol(k), keyRow(k), v);
    }

    // References are looked up once per formula and kept until cells are made or removed.
    Value refValue(std::int32_t index, std::int32_t col, std::int32_t row) override {
        const Value* v = peekRef(index, col, row);
        return v ? *v : cellValue(col, row);
    }

    const Value* peekRef(std::int32_t index, std::int32_t, std::int32_t) override {
        const std::vector<std::uint32_t>* sl = places();
        if (!sl) return nullptr;
        std::uint32_t at = (*sl)[std::size_t(index)];
        if (at == kNone) return &kEmpty;
        if (s_.demand_) {
            // Evaluated ahead of its turn, this formula may read one whose turn is still to come.
            const std::int32_t f = s_.cells_.entryAt(at).second.formula;
            if (f >= 0 && (s_.slots_[std::size_t(f)].due || s_.slots_[std::size_t(f)].running)) {
                if (!s_.evaluateDue(f)) return &kCircular;
                if (!(sl = places())) return nullptr;
                if ((at = (*sl)[std::size_t(index)]) == kNone) return &kEmpty;
            }
        }
        return &s_.cells_.entryAt(at).second.value;
    }

    // The formula being evaluated, whose reference places refValue may use.
    void evaluating(std::int32_t slot, const Formula* f) {
        slot_ = slot;
        formula_ = f;
        held_.reset();
    }

    const std::vector<std::uint32_t>* places() {
        if (slot_ < 0 || std::size_t(slot_) >= s_.slots_.size()) return nullptr;
        if (s_.slots_[std::size_t(slot_)].formula.get() != formula_) return nullptr;  // replaced while it ran
        return &s_.refreshPlaces(slot_);
    }

    void forEachInRange(const detail::Operand& r, detail::ValueVisitor each) override {
        if (s_.demand_) bringUpToDate(r.c1, r.r1, r.c2, r.r2);
        if (r.refIndex >= 0)
            if (const std::vector<std::uint32_t>* sl = places(); sl && (*sl)[std::size_t(r.refIndex)] != kNone) {
                for (std::uint32_t i = (*sl)[std::size_t(r.refIndex)]; i < (*sl)[std::size_t(r.refIndex) + 1]; ++i)
                    each(s_.cells_.entryAt((*sl)[i]).second.value);
                return;
            }
        std::int32_t c2 = std::min(r.c2, s_.cols_), r2 = std::min(r.r2, s_.rows_);
        if (r.c1 > c2 || r.r1 > r2) return;
        std::int64_t area = std::int64_t(c2 - r.c1 + 1) * (r2 - r.r1 + 1);
        if (area <= std::int64_t(s_.cells_.size())) {
            for (std::int32_t y = r.r1; y <= r2; ++y)
                s_.cells_.forEachInRow(std::uint32_t(y), std::uint32_t(r.c1), std::uint32_t(c2),
                                       [&](const Cell& c) { each(c.value); });
            return;
        }
        // A range larger than the sheet's contents: visit the contents instead.
        for (const auto& [k, c] : s_.cells_) {
            std::int32_t x = keyCol(k), y = keyRow(k);
            if (x >= r.c1 && x <= c2 && y >= r.r1 && y <= r2) each(c.value);
        }
    }

    Value callCustom(const std::u16string& name, std::span<const detail::Operand> args, std::int32_t col,
                     std::int32_t row) override {
        // The function may change the sheet: the formula being evaluated must outlive that.
        if (!held_ && slot_ >= 0 && std::size_t(slot_) < s_.slots_.size() &&
            s_.slots_[std::size_t(slot_)].formula.get() == formula_)
            held_ = s_.slots_[std::size_t(slot_)].formula;
        auto it = s_.customs_.find(name);
        if (it == s_.customs_.end()) return Value::makeError(ErrorCode::Name);
        Custom fn = it->second;  // the registry may change while the function runs
        if (int(args.size()) < fn.minArgs || int(args.size()) > fn.maxArgs) return Value::makeError(ErrorCode::Value);
        std::vector<FuncArg> fargs;
        fargs.reserve(args.size());
        for (const detail::Operand& o : args) {
            FuncArg a;
            if (o.ref == 2 && !(o.c1 == o.c2 && o.r1 == o.r2 && !(fn.flags & kWantRanges))) {
                if (!(fn.flags & kWantRanges)) return Value::makeError(ErrorCode::Value);
                a.kind = ArgKind::Range;
                a.col = o.c1, a.row = o.r1, a.col2 = o.c2, a.row2 = o.r2;
            } else if (o.ref != 0 && (fn.flags & kWantCellRefs)) {
                a.kind = ArgKind::CellRef;
                a.col = a.col2 = o.c1, a.row = a.row2 = o.r1;
            } else {
                fill(a, detail::scalar(o, *this));
            }
            fargs.push_back(std::move(a));
        }
        FuncArg result;
        result.status = kResultNone;
        CallContext ctx{s_, col, row};
        bool ok = false;
        try {
            ok = fn.fn && fn.fn(ctx, fargs, result);
        } catch (...) {
            ok = false;  // a failing function is a failed call, not a failed recalculation
        }
        if (!ok || result.status == 1) return Value::makeError(ErrorCode::Value);
        if (result.status != 0) return Value::makeError(ErrorCode::NA);
        switch (result.kind) {
        case ArgKind::Whole: return Value::makeNumber(double(result.whole));
        case ArgKind::Float:
            return std::isfinite(result.number) ? Value::makeNumber(result.number) : Value::makeError(ErrorCode::Num);
        case ArgKind::Text: return Value::makeText(result.text);
        case ArgKind::CellRef: return s_.value(result.col, result.row);
        case ArgKind::Range: break;
        }
        return Value::makeError(ErrorCode::Value);
    }

private:
    static constexpr std::uint32_t kNone = decltype(Sheet::cells_)::kNone;

    // Evaluates the formulas of the pass in the area that have not had their turn yet.
    void bringUpToDate(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2) {
        c2 = std::min(c2, s_.cols_), r2 = std::min(r2, s_.rows_);
        if (c1 > c2 || r1 > r2) return;
        std::vector<std::int32_t> due;
        const std::int64_t area = std::int64_t(c2 - c1 + 1) * (r2 - r1 + 1);
        auto take = [&](std::int32_t slot) {
            if (slot >= 0 && s_.slots_[std::size_t(slot)].due) due.push_back(slot);
        };
        if (area <= std::int64_t(s_.cells_.size())) {
            for (std::int32_t y = r1; y <= r2; ++y)
                s_.cells_.forEachInRow(std::uint32_t(y), std::uint32_t(c1), std::uint32_t(c2),
                                       [&](const Cell& c) { take(c.formula); });
        } else {
            for (const auto& [k, c] : s_.cells_) {
                std::int32_t x = keyCol(k), y = keyRow(k);
                if (x >= c1 && x <= c2 && y >= r1 && y <= r2) take(c.formula);
            }
        }
        for (std::int32_t slot : due) s_.evaluateDue(slot);
    }
    static inline const Value kEmpty{};
    static inline const Value kCircular = Value::makeError(ErrorCode::Circular);
    std::int32_t slot_ = -1;
    const Formula* formula_ = nullptr;
    FormulaPtr held_;  // formula_, once a custom function has been called

    static void fill(FuncArg& a, const Value& v) {
        switch (v.kind) {
        case ValueKind::Empty: a.kind = ArgKind::Text; break;
        case ValueKind::Text: a.kind = ArgKind::Text, a.text = v.text; break;
        case ValueKind::Bool: a.kind = ArgKind::Whole, a.whole = long(v.number), a.number = v.number; break;
        case ValueKind::Number:
            a.number = v.number;
            if (v.number == std::trunc(v.number) && std::fabs(v.number) < 2147483648.0) {
                a.kind = ArgKind::Whole;
                a.whole = long(v.number);
            } else {
                a.kind = ArgKind::Float;
            }
            break;
        case ValueKind::Error:
            a.status = 1;
            a.error = v.error;
            a.text = std::u16string(errorText(v.error));
            a.kind = ArgKind::Text;
            break;
        }
    }
    Sheet& s_;
};

// A range no larger than this is looked up cell by cell once and then read by place.
constexpr std::int64_t kKeptRange = 256;

const std::vector<std::uint32_t>& Sheet::refreshPlaces(std::int32_t slot) {
    Slot& sl = slots_[std::size_t(slot)];
    const std::uint64_t gen = cells_.generation();
    if (!sl.places) sl.places = std::make_unique<Places>();
    if (sl.places->generation != gen) {
        placesOf(sl, sl.places->cells);
        sl.places->generation = gen;
    }
    return sl.places->cells;
}

void Sheet::placesOf(const Slot& sl, std::vector<std::uint32_t>& out) const {
    const Formula& f = *sl.formula;
    const std::int32_t hc = keyCol(sl.key), hr = keyRow(sl.key);
    out.resize(f.refs.size());
    for (std::size_t i = 0; i < f.refs.size(); ++i) out[i] = cells_.indexOf(key(f.refs[i].colAt(hc), f.refs[i].rowAt(hr)));
    for (const Token& t : f.code) {
        if (t.op != Op::Range) continue;
        const std::int32_t ac = f.refs[t.a].colAt(hc), bc = f.refs[t.a + 1].colAt(hc);
        const std::int32_t ar = f.refs[t.a].rowAt(hr), br = f.refs[t.a + 1].rowAt(hr);
        std::int32_t c1 = std::min(ac, bc), c2 = std::min(std::max(ac, bc), cols_);
        std::int32_t r1 = std::min(ar, br), r2 = std::min(std::max(ar, br), rows_);
        std::int64_t area = c1 > c2 || r1 > r2 ? 0 : std::int64_t(c2 - c1 + 1) * (r2 - r1 + 1);
        if (area > kKeptRange) {
            out[t.a] = out[t.a + 1] = decltype(cells_)::kNone;
            continue;
        }
        out[t.a] = std::uint32_t(out.size());
        for (std::int32_t y = r1; y <= r2; ++y)
            for (std::int32_t x = c1; x <= c2; ++x)
                if (std::uint32_t p = cells_.indexOf(key(x, y)); p != decltype(cells_)::kNone) out.push_back(p);
        out[t.a + 1] = std::uint32_t(out.size());
    }
}

bool Sheet::addCustomFunction(std::u16string_view name, int minArgs, int maxArgs, std::uint32_t flags,
                              CustomFunction fn) {
    if (name.empty() || !fn || minArgs < 0 || maxArgs < minArgs || maxArgs > 255) return false;
    std::u16string up;
    for (char16_t c : name) {
        bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.';
        if (!ok) return false;
        up.push_back(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
    }
    if (findBuiltin(up)) return false;
    customs_[up] = Custom{minArgs, maxArgs, flags, std::move(fn)};
    // Formulas that call it were #NAME? until now.
    for (std::int32_t s = 0; s < std::int32_t(slots_.size()); ++s) {
        if (!slots_[s].formula) continue;
        for (const Token& t : slots_[s].formula->code)
            if (t.op == Op::Call && (t.flags & kCustomCall) && slots_[s].formula->texts[t.a] == up) {
                changedFormula(s);
                break;
            }
    }
    settle();
    return true;
}

// ---------------------------------------------------------------- the graph

void Sheet::addEdges(std::int32_t slot) {
    const Formula& f = *slots_[slot].formula;
    anyVolatile_ = anyVolatile_ || f.isVolatile;
    const std::int32_t hc = keyCol(slots_[slot].key), hr = keyRow(slots_[slot].key);
    for (const Token& t : f.code) {
        if (t.op == Op::Cell) {
            Readers& r = refDeps_[key(f.refs[t.a].colAt(hc), f.refs[t.a].rowAt(hr))];
            if (r.first < 0) r.first = slot;
            else {
                if (!r.more) r.more = std::make_unique<std::vector<std::int32_t>>();
                r.more->push_back(slot);
            }
        } else if (t.op == Op::Range) {
            const std::int32_t ac = f.refs[t.a].colAt(hc), bc = f.refs[t.a + 1].colAt(hc);
            const std::int32_t ar = f.refs[t.a].rowAt(hr), br = f.refs[t.a + 1].rowAt(hr);
            std::int32_t c1 = std::min(ac, bc), c2 = std::max(ac, bc);
            std::int32_t r1 = std::min(ar, br), r2 = std::max(ar, br);
            if (c2 - c1 <= r2 - r1) {
                for (std::int32_t c = c1; c <= c2; ++c) {
                    Line& l = colLines_[std::uint32_t(c)];
                    l.entries.push_back({r1, r2, slot});
                    l.sorted = false;
                }
            } else {
                for (std::int32_t r = r1; r <= r2; ++r) {
                    Line& l = rowLines_[std::uint32_t(r)];
                    l.entries.push_back({c1, c2, slot});
                    l.sorted = false;
                }
            }
        }
    }
}

void Sheet::removeEdges(std::int32_t slot) {
    const Formula& f = *slots_[slot].formula;
    const std::int32_t hc = keyCol(slots_[slot].key), hr = keyRow(slots_[slot].key);
    auto dropFrom = [slot](detail::CellMap<Line>& lines, std::int32_t i) {
        auto it = lines.find(std::uint32_t(i));
        if (it == lines.end()) return;
        std::erase_if(it->second.entries, [slot](const RangeEntry& e) { return e.slot == slot; });
        it->second.sorted = false;
        if (it->second.entries.empty()) lines.erase(it);
    };
    for (const Token& t : f.code) {
        if (t.op == Op::Cell) {
            auto it = refDeps_.find(key(f.refs[t.a].colAt(hc), f.refs[t.a].rowAt(hr)));
            if (it == refDeps_.end()) continue;
            Readers& r = it->second;  // the order of the rest is kept
            if (r.first == slot) {
                r.first = r.more ? r.more->front() : -1;
                if (r.more) r.more->erase(r.more->begin());
            } else if (r.more) {
                if (auto pos = std::find(r.more->begin(), r.more->end(), slot); pos != r.more->end()) r.more->erase(pos);
            }
            if (r.more && r.more->empty()) r.more.reset();
            if (r.first < 0) refDeps_.erase(it);
        } else if (t.op == Op::Range) {
            const std::int32_t ac = f.refs[t.a].colAt(hc), bc = f.refs[t.a + 1].colAt(hc);
            const std::int32_t ar = f.refs[t.a].rowAt(hr), br = f.refs[t.a + 1].rowAt(hr);
            std::int32_t c1 = std::min(ac, bc), c2 = std::max(ac, bc);
            std::int32_t r1 = std::min(ar, br), r2 = std::max(ar, br);
            if (c2 - c1 <= r2 - r1)
                for (std::int32_t c = c1; c <= c2; ++c) dropFrom(colLines_, c);
            else
                for (std::int32_t r = r1; r <= r2; ++r) dropFrom(rowLines_, r);
        }
    }
}

void Sheet::rebuildGraph() {
    refDeps_.clear();
    colLines_.clear();
    rowLines_.clear();
    for (std::int32_t s = 0; s < std::int32_t(slots_.size()); ++s)
        if (slots_[s].formula) addEdges(s);
    ++graphVersion_;
}



void Sheet::stab(Line& line, std::int32_t p, std::vector<std::int32_t>& out) {
    std::vector<RangeEntry>& e = line.entries;
    if (!line.sorted) {
        std::sort(e.begin(), e.end(), [](const RangeEntry& a, const RangeEntry& b) { return a.lo < b.lo; });
        line.maxHi.assign(e.size(), INT_MIN);
        // maxHi[mid] is the largest end in the subtree [lo, hi) whose middle is mid.
        struct Frame { std::int32_t lo, hi; bool done; };
        std::vector<Frame> st{{0, std::int32_t(e.size()), false}};
        while (!st.empty()) {
            Frame f = st.back();
            st.pop_back();
            if (f.lo >= f.hi) continue;
            std::int32_t mid = (f.lo + f.hi) / 2;
            if (!f.done) {
                st.push_back({f.lo, f.hi, true});
                st.push_back({f.lo, mid, false});
                st.push_back({mid + 1, f.hi, false});
                continue;
            }
            std::int32_t m = e[mid].hi;
            if (f.lo < mid) m = std::max(m, line.maxHi[(f.lo + mid) / 2]);
            if (mid + 1 < f.hi) m = std::max(m, line.maxHi[(mid + 1 + f.hi) / 2]);
            line.maxHi[mid] = m;
        }
        line.sorted = true;
    }
    struct Part { std::int32_t lo, hi; };
    Part st[64];
    int n = 0;
    st[n++] = {0, std::int32_t(e.size())};
    while (n > 0) {
        Part f = st[--n];
        if (f.lo >= f.hi) continue;
        std::int32_t mid = (f.lo + f.hi) / 2;
        if (line.maxHi[mid] < p) continue;
        st[n++] = {f.lo, mid};
        if (e[mid].lo <= p) {
            if (e[mid].hi >= p) out.push_back(e[mid].slot);
            st[n++] = {mid + 1, f.hi};
        }
    }
}

void Sheet::dependentsOf(std::uint64_t k, std::vector<std::int32_t>& out) {
    if (auto it = refDeps_.find(k); it != refDeps_.end()) {
        out.push_back(it->second.first);
        if (it->second.more) out.insert(out.end(), it->second.more->begin(), it->second.more->end());
    }
    if (!colLines_.empty())
        if (auto it = colLines_.find(std::uint32_t(keyCol(k))); it != colLines_.end()) stab(it->second, keyRow(k), out);
    if (!rowLines_.empty())
        if (auto it = rowLines_.find(std::uint32_t(keyRow(k))); it != rowLines_.end()) stab(it->second, keyCol(k), out);
}

void Sheet::order(const std::vector<std::int32_t>& roots, std::vector<std::int32_t>& out) {
    if (++epoch_ == 0) {
        for (Slot& s : slots_) s.epoch = 0;
        epoch_ = 1;
    }
    struct Frame { std::int32_t slot; std::size_t begin, next, end; };
    std::vector<Frame> frames;
    std::vector<std::int32_t> children, post;
    auto open = [&](std::int32_t s) {
        Slot& sl = slots_[s];
        sl.epoch = epoch_;
        sl.state = 1;
        sl.circular = false;
        sl.frame = std::int32_t(frames.size());
        std::size_t b = children.size();
        dependentsOf(sl.key, children);
        frames.push_back({s, b, b, children.size()});
    };
    for (std::int32_t root : roots) {
        if (root < 0 || root >= std::int32_t(slots_.size()) || !slots_[root].formula || slots_[root].epoch == epoch_)
            continue;
        open(root);
        while (!frames.empty()) {
            Frame& f = frames.back();
            if (f.next < f.end) {
                std::int32_t v = children[f.next++];
                Slot& sv = slots_[v];
                if (!sv.formula) continue;
                if (sv.epoch != epoch_) open(v);
                else if (sv.state == 1)
                    for (std::size_t i = std::size_t(sv.frame); i < frames.size(); ++i)
                        slots_[frames[i].slot].circular = true;
                continue;
            }
            slots_[f.slot].state = 2;
            post.push_back(f.slot);
            children.resize(f.begin);
            frames.pop_back();
        }
    }
    out.insert(out.end(), post.rbegin(), post.rend());
}

// ---------------------------------------------------------------- changes and passes

void Sheet::changed(std::uint64_t k) {
    if (liveFormulas_ > 0) pendingKeys_.push_back(k);
}

void Sheet::changedFormula(std::int32_t slot) { pendingSlots_.push_back(slot); }

void Sheet::settle() {
    if (autoRecalc_ && !recalculating_) runPending();
}

void Sheet::setAutoRecalc(bool on) {
    autoRecalc_ = on;
    settle();
}

bool Sheet::evaluateDue(std::int32_t slot) {
    if (std::size_t(slot) >= slots_.size()) return true;
    if (slots_[std::size_t(slot)].running) return false;
    // Deep chains of such references are read as they stand rather than deepen the stack.
    if (!slots_[std::size_t(slot)].due || demandDepth_ >= 64) return true;
    ++demandDepth_;
    Env env(*this);
    evaluateSlot(env, slot);
    --demandDepth_;
    return true;
}

const std::vector<std::int32_t>& Sheet::volatileSlots() {
    if (volatileVersion_ != graphVersion_) {
        volatile_.clear();
        for (std::int32_t s = 0; s < std::int32_t(slots_.size()); ++s)
            if (slots_[s].formula && slots_[s].formula->isVolatile) volatile_.push_back(s);
        volatileVersion_ = graphVersion_;
    }
    return volatile_;
}

double Sheet::now() {
    if (clock_) return clock_();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    double day = 0;
    detail::serialFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, day);
    return day + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

double Sheet::random() {
    if (!seeded_) {
        std::random_device device;
        random_ = (std::uint64_t(device()) << 32) | device();
        seeded_ = true;
    }
    // splitmix64: eight bytes of state, and a sequence a seed fixes.
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * 0x1.0p-53;
}

void Sheet::evaluateSlot(Env& env, std::int32_t slot) {
    // Not counted here: only a custom function can replace the formula while it runs, and the
    // environment holds it from the first such call (writing every formula's count on every
    // pass costs a pass over a large sheet a good part of its time).
    const Formula* f = slots_[slot].formula.get();
    if (!f) return;
    std::uint64_t k = slots_[slot].key;
    slots_[slot].due = false;
    slots_[slot].running = true;
    env.evaluating(slot, f);
    Value v = slots_[slot].circular ? Value::makeError(ErrorCode::Circular)
                                    : detail::evaluate(*f, keyCol(k), keyRow(k), env);
    if (std::size_t(slot) < slots_.size()) slots_[slot].running = false;
    ++evaluations_;
    storeResult(slot, f, k, std::move(v));
    env.evaluating(-1, nullptr);  // after the check above, which the held formula keeps sound
}

void Sheet::storeResult(std::int32_t slot, const Formula* f, std::uint64_t k, Value&& v) {
    // Replaced while it ran (or the sheet's contents were exchanged for a loaded file's).
    if (std::size_t(slot) >= slots_.size() || slots_[slot].formula.get() != f) return;
    std::uint32_t at = slots_[slot].cell;
    if (at >= cells_.places() || cells_.entryAt(at).first != k) {
        at = cells_.indexOf(k);  // its cell was made anew meanwhile
        if (at == decltype(cells_)::kNone) return;
        slots_[slot].cell = at;
    }
    Cell& c = cells_.entryAt(at).second;
    if (c.formula == slot) detail::assignValue(c.value, std::move(v));
}

void Sheet::buildQuickPlan() {
    if (quickVersion_ == graphVersion_ && quickGeneration_ == cells_.generation()) return;
    quick_.clear();
    std::vector<std::uint32_t> places;
    // In evaluation order, so that a pass reads the programs front to back.
    for (std::int32_t slot : fullOrder_) {
        Slot& sl = slots_[std::size_t(slot)];
        if (!sl.formula) continue;
        if (sl.cell >= cells_.places() || cells_.entryAt(sl.cell).first != sl.key) {
            sl.cell = cells_.indexOf(sl.key);
            if (sl.cell == decltype(cells_)::kNone) continue;
        }
        placesOf(sl, places);  // kept by the program, not by the slot
        quick_.add(slot, *sl.formula, places);
    }
    quickVersion_ = graphVersion_;
    quickGeneration_ = cells_.generation();
}

bool Sheet::evaluateQuick(std::int32_t slot) {
    const Slot& sl = slots_[std::size_t(slot)];
    const detail::QuickPlan::Entry* e = quick_.find(slot);
    if (!e || sl.circular || quickGeneration_ != cells_.generation()) return false;
    double result;
    if (!quick_.run(*e, [this](std::uint32_t at) -> const Value& { return cells_.entryAt(at).second.value; }, result))
        return false;
    ++evaluations_;
    ++programEvaluations_;
    Cell& c = cells_.entryAt(sl.cell).second;  // the generation is the plan's: the place holds
    if (c.formula != slot) return true;
    if (!c.value.text.empty()) {
        detail::assignValue(c.value, Value::makeNumber(result));
        return true;
    }
    c.value.kind = ValueKind::Number;
    c.value.error = ErrorCode::None;
    c.value.number = result;
    return true;
}

// A pass over a large sheet waits on memory far more than it computes, and its order is known
// ahead: the slot, then its formula and cell, then the cells it reads are fetched in stages a
// few formulas before they are evaluated. Only hints: nothing here changes or must be valid.
void Sheet::prefetch(int stage, std::int32_t slot) const {
    if (slot < 0 || std::size_t(slot) >= slots_.size()) return;
    const Slot& sl = slots_[std::size_t(slot)];
    if (stage == 1) {
        __builtin_prefetch(&sl);
        __builtin_prefetch(reinterpret_cast<const char*>(&sl + 1) - 1);  // a slot spans two lines
        return;
    }
    const Formula* f = sl.formula.get();
    if (!f) return;
    if (stage == 2) {
        __builtin_prefetch(reinterpret_cast<const char*>(f) - 16);  // the count beside it
        __builtin_prefetch(f);
        if (sl.places) __builtin_prefetch(sl.places->cells.data());
        if (sl.cell < cells_.places()) __builtin_prefetch(&cells_.entryAt(sl.cell));
        return;
    }
    __builtin_prefetch(f->code.data());
    __builtin_prefetch(f->refs.data());
    if (!sl.places || sl.places->generation != cells_.generation()) return;
    const std::vector<std::uint32_t>& cells = sl.places->cells;
    const std::size_t n = std::min<std::size_t>(cells.size(), 16);
    for (std::size_t i = 0; i < n; ++i)
        if (std::uint32_t at = cells[i]; at < cells_.places()) __builtin_prefetch(&cells_.entryAt(at).second.value);
}

// Marks the sheet as recalculating for a scope, whatever way it is left.
struct Sheet::Busy {
    explicit Busy(Sheet& s) : flag(s.recalculating_) { flag = true; }
    ~Busy() { flag = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool& flag;
};

void Sheet::runPending() {
    if (recalculating_) return;
    Busy busy(*this);
    Env env(*this);
    std::vector<std::int32_t> roots, ord;
    // Changes made by custom functions during a pass are taken up by the next one.
    for (int pass = 0; pass < 100; ++pass) {
        const std::vector<std::int32_t>* list = &ord;
        ord.clear();
        if (pendingAll_) {
            pendingAll_ = false;
            pendingKeys_.clear();
            pendingSlots_.clear();
            if (fullOrderVersion_ != graphVersion_) {
                roots.clear();
                for (std::int32_t s = 0; s < std::int32_t(slots_.size()); ++s)
                    if (slots_[s].formula) roots.push_back(s);
                fullOrder_.clear();
                order(roots, fullOrder_);
                fullOrderVersion_ = graphVersion_;
            }
            list = &fullOrder_;
            buildQuickPlan();
        } else if (!pendingKeys_.empty() || !pendingSlots_.empty()) {
            roots.swap(pendingSlots_);
            pendingSlots_.clear();
            std::vector<std::uint64_t> keys;
            keys.swap(pendingKeys_);
            for (std::uint64_t k : keys) dependentsOf(k, roots);
            // Volatile formulas take part in every recalculation (once, not in the passes that
            // only take up what custom functions changed).
            if (anyVolatile_ && pass == 0) {
                const std::vector<std::int32_t>& v = volatileSlots();
                roots.insert(roots.end(), v.begin(), v.end());
            }
            order(roots, ord);
            roots.clear();
        } else {
            break;
        }
        const std::uint64_t version = graphVersion_;
        const std::size_t count = list->size();
        // References made while evaluating (OFFSET, INDIRECT) may name formulas whose turn is
        // still to come: with volatile formulas about, each formula of the pass is due until
        // evaluated, and one that is read early is evaluated then.
        demand_ = anyVolatile_;
        if (demand_)
            for (std::int32_t slot : *list)
                if (std::size_t(slot) < slots_.size()) slots_[std::size_t(slot)].due = true;
        // Number programs serve while no cell is made or removed (a custom function may).
        bool quick = quickVersion_ == graphVersion_ && quickGeneration_ == cells_.generation();
        for (std::size_t i = 0; i < count; ++i) {
            if (graphVersion_ != version) {  // a function changed the formulas: start over
                pendingAll_ = true;
                break;
            }
            const std::int32_t slot = (*list)[i];
            if (demand_) {
                if (std::size_t(slot) >= slots_.size() || !slots_[std::size_t(slot)].due) continue;
                slots_[std::size_t(slot)].due = false;
            }
            if (quick) {
                if (i + kPrefetchQuick < count)
                    if (const detail::QuickPlan::Entry* ahead = quick_.find((*list)[i + kPrefetchQuick]))
                        quick_.prefetch(*ahead, [this](std::uint32_t at) { return &cells_.entryAt(at).second.value; });
                if (evaluateQuick(slot)) continue;
                quick = quickGeneration_ == cells_.generation();
            }
            if (i + kPrefetchSlot < count) prefetch(1, (*list)[i + kPrefetchSlot]);
            if (i + kPrefetchFormula < count) prefetch(2, (*list)[i + kPrefetchFormula]);
            if (i + kPrefetchCells < count) prefetch(3, (*list)[i + kPrefetchCells]);
            evaluateSlot(env, slot);
        }
        if (demand_)  // a pass left early leaves none due
            for (std::int32_t slot : *list)
                if (std::size_t(slot) < slots_.size()) slots_[std::size_t(slot)].due = false;
        demand_ = false;
        if (!autoRecalc_) break;
    }
}

void Sheet::recalcAll() {
    pendingAll_ = true;
    runPending();
}

bool Sheet::recalcCell(std::int32_t col, std::int32_t row) {
    if (!isCell(col, row)) return false;
    runPending();
    const Cell* c = find(col, row);
    if (!c || c->formula < 0 || recalculating_) return true;
    std::int32_t slot = c->formula;
    {
        Busy busy(*this);
        Env env(*this);
        std::vector<std::int32_t> ord;
        order({slot}, ord);  // for the cycle check only
        evaluateSlot(env, slot);
    }
    changed(key(norm(col), norm(row)));
    settle();
    return true;
}

}  // namespace vrk::spread
