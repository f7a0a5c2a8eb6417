/*
 * Compiles formula text to postfix code, prints that code back as text, rewrites references when
 * cells move, and shares equal formulas through a pool. The parser writes into a reused working
 * Formula, and the result is a packed copy or the pool's existing equal one. Relative references
 * are stored as distances from the cell that holds the formula, so the same formula filled down a
 * column compiles to equal contents. Because formulas are shared, rewriting makes a new one and
 * leaves the old untouched; a null result there means that nothing had to change.
 */
#include "platform/spread/formula.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/os/utf.h"
#include "platform/spread/functions.h"

namespace vrk::spread {
namespace {

// Levels of nesting: parenthesised groups, function arguments and signs, each one level; keeps
// the parser's own recursion shallow.
constexpr int kMaxDepth = 100;
// Counted in UTF-16 units, with the leading "=" and spaces included.
constexpr std::size_t kMaxLength = 8192;

bool isAlpha(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isNameChar(char16_t c) { return isAlpha(c) || isDigit(c) || c == u'_' || c == u'.'; }
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// A copy in exactly-sized blocks made one after the other, so that a formula's parts lie
// together in memory rather than wherever the parser's growing vectors ended up.
std::shared_ptr<Formula> packed(const Formula& f) {
    auto out = std::make_shared<Formula>();
    out->code.assign(f.code.begin(), f.code.end());
    out->refs.assign(f.refs.begin(), f.refs.end());
    out->numbers.assign(f.numbers.begin(), f.numbers.end());
    out->texts.assign(f.texts.begin(), f.texts.end());
    out->isVolatile = f.isVolatile;
    return out;
}

// Recursive descent, one method per level of precedence, from loosest to tightest: comparison,
// concat, additive, term, power, unary, primary. Each emits its operands first and then its
// operator, so 1+2*3 becomes 1 2 3 Mul Add. A method that returns false has set error_ and left p_
// where it stopped; its callers return at once.
class Parser {
public:
    // `work` is working room, emptied here and kept between parses so that reading many
    // formulas (a file) allocates only their packed results.
    Parser(std::u16string_view text, std::int32_t col, std::int32_t row, RefStyle style, Formula& work,
           FormulaPool* pool)
        : s_(text), col_(col), row_(row), style_(style), f_(work), pool_(pool) {
        f_.code.clear();
        f_.refs.clear();
        f_.numbers.clear();
        f_.texts.clear();
        f_.isVolatile = false;
    }

    CompileResult run() {
        CompileResult r;
        if (s_.size() > kMaxLength) return fail(u"the formula is too long");
        if (!s_.empty() && s_[0] == u'=') ++p_;
        skip();
        if (p_ >= s_.size()) return fail(u"the formula is empty");
        if (!expr()) return fail(error_);
        skip();
        if (p_ < s_.size()) return fail(u"unexpected text");
        // f_ is the caller's working room and is overwritten by the next parse, so the result has
        // to be a copy of its own or the pool's.
        r.formula = pool_ ? pool_->intern(f_) : packed(f_);
        return r;
    }

private:
    CompileResult fail(std::u16string what) {
        CompileResult r;
        // Positions count from 1 and include the "=": for "=1+" the parser stops at index 3 and
        // reports character 4.
        std::string at = std::to_string(p_ + 1);
        r.error = what + u" at character " + os::utf8ToUtf16(at);
        return r;
    }
    bool error(std::u16string what) {
        // The first message is kept. The result is false so that a caller can fail and return in
        // one statement.
        if (error_.empty()) error_ = std::move(what);
        return false;
    }
    void skip() {
        while (p_ < s_.size() && (s_[p_] == u' ' || s_[p_] == u'\t' || s_[p_] == u'\n' || s_[p_] == u'\r'))
            ++p_;
    }
    bool peek(char16_t c) {
        // Spaces are passed over even when c is not found, so a failed peek or eat may still move
        // p_ forward.
        skip();
        return p_ < s_.size() && s_[p_] == c;
    }
    bool eat(char16_t c) {
        if (!peek(c)) return false;
        ++p_;
        return true;
    }
    std::uint32_t here() const { return static_cast<std::uint32_t>(f_.code.size()); }
    void emit(Op op, std::uint32_t a = 0, std::uint16_t argc = 0, std::uint8_t flags = 0) {
        // What a holds depends on the operator: an index into numbers, texts or refs, a function
        // id, an error code, a truth value or a jump target. The last member, b, is filled in by
        // ifCall.
        f_.code.push_back(Token{op, flags, argc, a, 0});
    }

    // Counts a level for as long as it is in scope. The level is counted even when it is refused,
    // and the destructor takes it off again, so the early returns in the parser cannot upset the
    // count.
    struct Depth {
        Parser& p;
        bool ok;
        explicit Depth(Parser& parser) : p(parser), ok(++parser.depth_ <= kMaxDepth) {}
        ~Depth() { --p.depth_; }
    };

    bool expr() { return comparison(); }

    bool comparison() {
        if (!concat()) return false;
        for (;;) {
            skip();
            Op op;
            auto rest = s_.substr(p_);
            std::size_t len = 1;
            // The two-character operators must be tried first; otherwise "<=" would be read as "<"
            // and the "=" would then fail as an operand.
            if (rest.starts_with(u"<>")) op = Op::Ne, len = 2;
            else if (rest.starts_with(u"<=")) op = Op::Le, len = 2;
            else if (rest.starts_with(u">=")) op = Op::Ge, len = 2;
            else if (rest.starts_with(u"<")) op = Op::Lt;
            else if (rest.starts_with(u">")) op = Op::Gt;
            else if (rest.starts_with(u"=")) op = Op::Eq;
            else return true;
            p_ += len;
            if (!concat()) return false;
            emit(op);
        }
    }
    bool concat() {
        if (!additive()) return false;
        while (eat(u'&')) {
            if (!additive()) return false;
            emit(Op::Concat);
        }
        return true;
    }
    bool additive() {
        if (!term()) return false;
        for (;;) {
            if (eat(u'+')) { if (!term()) return false; emit(Op::Add); }
            else if (eat(u'-')) { if (!term()) return false; emit(Op::Sub); }
            else return true;
        }
    }
    bool term() {
        if (!power()) return false;
        for (;;) {
            if (eat(u'*')) { if (!power()) return false; emit(Op::Mul); }
            else if (eat(u'/')) { if (!power()) return false; emit(Op::Div); }
            else return true;
        }
    }
    bool power() {
        if (!unary()) return false;
        // The loop groups from the left, so 2^3^2 is 8^2 = 64. Signs are read inside unary and
        // bind tighter than the power, so -2^2 is (-2)^2 = 4, and 2^-1 needs no parentheses.
        while (eat(u'^')) {
            if (!unary()) return false;
            emit(Op::Pow);
        }
        return true;
    }
    bool unary() {
        const bool minus = eat(u'-');
        if (minus || eat(u'+')) {
            // A run of signs such as "----1" recurses once per sign without passing through a
            // parenthesis, so it has to count towards the depth too.
            Depth d(*this);
            if (!d.ok) return error(u"the formula is nested too deeply");
            if (!unary()) return false;
            emit(minus ? Op::Neg : Op::Pos);
            return true;
        }
        // Percent signs belong to the operand before any sign in front of it is applied: -50% is
        // Percent, then Neg.
        if (!primary()) return false;
        while (eat(u'%')) emit(Op::Percent);
        return true;
    }

    bool primary() {
        skip();
        if (p_ >= s_.size()) return error(u"an operand is missing");
        char16_t c = s_[p_];
        if (c == u'(') {
            ++p_;
            Depth d(*this);
            if (!d.ok) return error(u"the formula is nested too deeply");
            if (!expr()) return false;
            if (!eat(u')')) return error(u"a closing parenthesis is missing");
            // Has no effect on the value. It records that the user wrote parentheses, because
            // printFormula adds none of its own: without it (1+2)*3 would print as 1+2*3.
            emit(Op::Paren);
            return true;
        }
        if (isDigit(c) || (c == u'.' && p_ + 1 < s_.size() && isDigit(s_[p_ + 1]))) return number();
        if (c == u'"') return text();
        if (c == u'#') return errorLiteral();
        // References are tried before names. The matchers refuse text that runs on into a name
        // character or "(", so LOG10(5) is left for name() rather than read as column LOG, row 10.
        RefPart ref;
        std::size_t len = matchRef(p_, ref);
        if (len) {
            p_ += len;
            // A reference outside the sheet, such as A0, is no syntax error: the formula compiles
            // with #REF! in its place. For a range, one bad corner turns the whole range into a
            // single #REF!.
            bool bad = !inSheet(ref);
            if (peek(u':')) {
                ++p_;
                skip();
                RefPart second;
                std::size_t len2 = matchRef(p_, second);
                if (!len2) return error(u"a range needs a second cell");
                p_ += len2;
                if (bad || !inSheet(second)) {
                    emit(Op::Error, static_cast<std::uint32_t>(ErrorCode::Ref));
                    return true;
                }
                // The token holds the index of the first corner; the second must be stored
                // directly after it, since evaluation, printing and adjusting all read it at a +
                // 1.
                emit(Op::Range, static_cast<std::uint32_t>(f_.refs.size()));
                f_.refs.push_back(relative(ref));
                f_.refs.push_back(relative(second));
                return true;
            }
            if (bad) emit(Op::Error, static_cast<std::uint32_t>(ErrorCode::Ref));
            else {
                emit(Op::Cell, static_cast<std::uint32_t>(f_.refs.size()));
                f_.refs.push_back(relative(ref));
            }
            return true;
        }
        if (isAlpha(c) || c == u'_') return name();
        return error(u"unexpected character");
    }

    // Turns sheet coordinates into the stored form. In a formula at C5, A4 is stored as column -2,
    // row -1, while $A$4 stays 1, 4; printing and evaluation add the cell's position back.
    RefPart relative(RefPart r) const {
        if (!r.colAbs) r.col -= col_;
        if (!r.rowAbs) r.row -= row_;
        return r;
    }

    static bool inSheet(const RefPart& r) {
        return r.col >= 1 && r.col <= kColLimit && r.row >= 1 && r.row <= kRowLimit;
    }

    bool number() {
        std::size_t b = p_;
        while (p_ < s_.size() && isDigit(s_[p_])) ++p_;
        if (p_ < s_.size() && s_[p_] == u'.') {
            ++p_;
            while (p_ < s_.size() && isDigit(s_[p_])) ++p_;
        }
        if (p_ < s_.size() && (s_[p_] == u'e' || s_[p_] == u'E')) {
            std::size_t e = p_ + 1;
            if (e < s_.size() && (s_[e] == u'+' || s_[e] == u'-')) ++e;
            // The exponent is taken only when a digit follows. In "2e" the number ends after the
            // 2, and the "e" is then reported as unexpected text.
            if (e < s_.size() && isDigit(s_[e])) {
                p_ = e;
                while (p_ < s_.size() && isDigit(s_[p_])) ++p_;
            }
        }
        double v = 0;
        if (!parseNumber(s_.substr(b, p_ - b), v)) return error(u"the number is out of range");
        emit(Op::Number, static_cast<std::uint32_t>(f_.numbers.size()));
        f_.numbers.push_back(v);
        return true;
    }

    bool text() {
        ++p_;
        std::u16string t;
        for (;;) {
            if (p_ >= s_.size()) return error(u"a closing quote is missing");
            if (s_[p_] == u'"') {
                // A doubled quote stands for one quote inside the text, so it must be checked
                // before a quote is taken as the end.
                if (p_ + 1 < s_.size() && s_[p_ + 1] == u'"') {
                    t.push_back(u'"');
                    p_ += 2;
                    continue;
                }
                ++p_;
                break;
            }
            t.push_back(s_[p_++]);
        }
        emit(Op::Text, static_cast<std::uint32_t>(f_.texts.size()));
        f_.texts.push_back(std::move(t));
        return true;
    }

    bool errorLiteral() {
        for (int e = 1; e <= static_cast<int>(ErrorCode::Circular); ++e) {
            auto t = errorText(static_cast<ErrorCode>(e));
            // The comparison is exact, so unlike function names an error value is not accepted in
            // another letter case.
            if (s_.substr(p_, t.size()) == t) {
                p_ += t.size();
                emit(Op::Error, static_cast<std::uint32_t>(e));
                return true;
            }
        }
        return error(u"unknown error value");
    }

    bool name() {
        std::size_t b = p_;
        while (p_ < s_.size() && isNameChar(s_[p_])) ++p_;
        std::u16string n(s_.substr(b, p_ - b));
        std::u16string up;
        for (char16_t c : n) up.push_back(upper(c));
        // Without a parenthesis, TRUE and FALSE are the two names that are accepted. The error
        // message shows the name as typed, while lookups use the upper-case form.
        if (!peek(u'(')) {
            if (up == u"TRUE" || up == u"FALSE") {
                emit(Op::Bool, up == u"TRUE");
                return true;
            }
            return error(u"unknown name \"" + n + u"\"");
        }
        ++p_;  // (
        Depth d(*this);
        if (!d.ok) return error(u"the formula is nested too deeply");
        // An unknown function name is not an error here. It compiles to a custom call that carries
        // the upper-case name, and the evaluation environment is asked for it when the formula
        // runs. Only built-ins have their argument count checked at this point.
        const BuiltinInfo* info = findBuiltin(up);
        if (info && info->id == Builtin::If) return ifCall();
        std::uint16_t argc = 0;
        if (!peek(u')')) {
            do {
                // Checked before the next argument is parsed, so 255 arguments pass and a 256th is
                // refused.
                if (argc == 255) return error(u"too many arguments");
                if (!expr()) return false;
                ++argc;
            } while (eat(u',') || eat(u';'));
        }
        if (!eat(u')')) return error(u"a closing parenthesis is missing");
        if (info) {
            if (argc < info->minArgs || argc > info->maxArgs)
                return error(u"wrong number of arguments for " + n);
            emit(Op::Call, static_cast<std::uint32_t>(info->id), argc);
            if (info->flags & kVolatile) f_.isVolatile = true;
        } else {
            emit(Op::Call, static_cast<std::uint32_t>(f_.texts.size()), argc, kCustomCall);
            f_.texts.push_back(up);
        }
        return true;
    }

    // IF(c, t[, e]) evaluates only the branch it takes: c IfFalse t Jump e Call.
    bool ifCall() {
        if (!expr()) return false;
        std::uint32_t test = here();
        emit(Op::IfFalse);
        if (!(eat(u',') || eat(u';'))) return error(u"IF needs two or three arguments");
        if (!expr()) return false;
        std::uint16_t argc = 2;
        std::uint32_t jump = 0;
        if (eat(u',') || eat(u';')) {
            jump = here();
            emit(Op::Jump);
            // Jump targets are positions in the whole formula's code. IF(A1,2,3) alone gives 0
            // Cell, 1 IfFalse, 2 Number, 3 Jump, 4 Number, 5 Call: IfFalse gets a = 4, the else
            // branch, and b = 5, the Call, and Jump gets 5.
            f_.code[test].a = here();
            if (!expr()) return false;
            argc = 3;
        }
        if (!eat(u')')) return error(u"IF needs two or three arguments");
        std::uint32_t call = here();
        emit(Op::Call, static_cast<std::uint32_t>(Builtin::If), argc);
        if (argc == 3) f_.code[jump].a = call;
        else f_.code[test].a = call;
        // Without an else branch a and b are both the Call, which is how the evaluator knows that
        // it has to supply FALSE. With one they differ, since the else expression emits at least
        // one token.
        f_.code[test].b = call;
        return true;
    }

    std::size_t matchRef(std::size_t p, RefPart& ref) const {
        // The style decides which form is tried first, and the other is still accepted. It matters
        // for text that fits both: RC1 is column RC, row 1 in A1 style, but in R1C1 style it is
        // column 1 of the formula's own row.
        std::size_t n = style_ == RefStyle::R1C1 ? matchR1C1(p, ref) : matchA1(p, ref);
        if (n) return n;
        return style_ == RefStyle::R1C1 ? matchA1(p, ref) : matchR1C1(p, ref);
    }

    // [$]letters[$]digits, not followed by a name character or "(".
    std::size_t matchA1(std::size_t p, RefPart& ref) const {
        std::size_t i = p;
        ref = RefPart{};
        if (i < s_.size() && s_[i] == u'$') { ref.colAbs = true; ++i; }
        std::int64_t col = 0;
        std::size_t letters = 0;
        while (i < s_.size() && isAlpha(s_[i]) && letters < 5) {
            // Letters work as digits from 1 to 26: AB is 1*26 + 2 = 28. The loop may read a fifth
            // letter so that a name that long is seen and refused below.
            col = col * 26 + (upper(s_[i]) - u'A' + 1);
            ++i, ++letters;
        }
        if (letters == 0 || letters > 4) return 0;
        if (i < s_.size() && s_[i] == u'$') { ref.rowAbs = true; ++i; }
        std::int64_t row = 0;
        std::size_t digits = 0;
        // Nine digits still fit in 32 bits. A tenth is left unread and then counts as a name
        // character, which refuses the match.
        while (i < s_.size() && isDigit(s_[i]) && digits < 9) {
            row = row * 10 + (s_[i] - u'0');
            ++i, ++digits;
        }
        if (digits == 0 || (i < s_.size() && (isNameChar(s_[i]) || s_[i] == u'('))) return 0;
        ref.col = static_cast<std::int32_t>(col);
        ref.row = static_cast<std::int32_t>(row);
        return i - p;
    }

    // R[n] or Rn or R, then C[n] or Cn or C.
    std::size_t matchR1C1(std::size_t p, RefPart& ref) const {
        std::size_t i = p;
        ref = RefPart{};
        // Reads one half and gives it as a sheet coordinate, not a distance; relative() subtracts
        // the host later. From row 5, R[-1] gives row 4 and is relative, R3 gives row 3 and is
        // absolute, and a bare R gives row 5 and is relative.
        auto part = [&](char16_t letter, std::int32_t host, std::int32_t& value, bool& abs) {
            if (i >= s_.size() || upper(s_[i]) != letter) return false;
            ++i;
            std::int64_t n = 0;
            if (i < s_.size() && s_[i] == u'[') {
                ++i;
                bool neg = false;
                if (i < s_.size() && (s_[i] == u'-' || s_[i] == u'+')) neg = s_[i++] == u'-';
                std::size_t digits = 0;
                while (i < s_.size() && isDigit(s_[i]) && digits < 9) n = n * 10 + (s_[i++] - u'0'), ++digits;
                if (!digits || i >= s_.size() || s_[i] != u']') return false;
                ++i;
                value = static_cast<std::int32_t>(host + (neg ? -n : n));
                abs = false;
                return true;
            }
            std::size_t digits = 0;
            while (i < s_.size() && isDigit(s_[i]) && digits < 9) n = n * 10 + (s_[i++] - u'0'), ++digits;
            if (digits) {
                value = static_cast<std::int32_t>(n);
                abs = true;
            } else {
                value = host;
                abs = false;
            }
            return true;
        };
        if (!part(u'R', row_, ref.row, ref.rowAbs) || !part(u'C', col_, ref.col, ref.colAbs)) return 0;
        if (i < s_.size() && (isNameChar(s_[i]) || s_[i] == u'(')) return 0;
        return i - p;
    }

    std::u16string_view s_;
    // The next unread character; it does not pass the end of s_.
    std::size_t p_ = 0;
    std::int32_t col_, row_;
    RefStyle style_;
    int depth_ = 0;
    // Owned by the caller. Its contents are unfinished while parsing and after a failure, when
    // run() hands out no formula from it.
    Formula& f_;
    // May be null, in which case the result is a packed copy of its own.
    FormulaPool* pool_;
    std::u16string error_;
};

// (Built by appending: g++ 12 warns falsely about inserting at the front of a string.)
std::u16string prefixed(char16_t c, const std::u16string& s) {
    std::u16string out(1, c);
    out += s;
    return out;
}

std::u16string number16(std::int64_t n) { return os::utf8ToUtf16(std::to_string(n)); }

std::u16string printRef(const RefPart& stored, std::int32_t col, std::int32_t row, RefStyle style) {
    // The stored distances become sheet coordinates again for the given cell, so one shared
    // formula prints differently in each cell that uses it. At C5, a stored column -2, row -1
    // prints as A4, or as R[-1]C[-2] in the other style.
    const RefPart r{stored.colAt(col), stored.rowAt(row), stored.colAbs, stored.rowAbs};
    std::u16string out;
    if (style == RefStyle::R1C1) {
        auto part = [&](char16_t letter, std::int32_t v, bool abs, std::int32_t host) {
            out.push_back(letter);
            if (abs) out += number16(v);
            else if (v != host) {
                out.push_back(u'[');
                out += number16(std::int64_t(v) - host);
                out.push_back(u']');
            }
        };
        part(u'R', r.row, r.rowAbs, row);
        part(u'C', r.col, r.colAbs, col);
        return out;
    }
    if (r.colAbs) out.push_back(u'$');
    out += columnName(r.col);
    if (r.rowAbs) out.push_back(u'$');
    out += number16(r.row);
    return out;
}

// Applies `move` to every reference part, as the coordinates it names from cell `from`; the
// result is stored for cell `to`. A part that `move` rejects turns its whole token into #REF!.
// The formula is copied only when something changes.
template <class Move>
FormulaPtr adjust(const FormulaPtr& f, RefPart from, RefPart to, Move move) {
    // Reading uses the old position of the formula's cell and storing uses the new one. If A5
    // refers to A4 and a row is inserted at row 2, both move down by one, the stored distance
    // stays -1, and no copy is made.
    auto named = [&](const RefPart& p) { return RefPart{p.colAt(from.col), p.rowAt(from.row), p.colAbs, p.rowAbs}; };
    auto stored = [&](RefPart p) {
        if (!p.colAbs) p.col -= to.col;
        if (!p.rowAbs) p.row -= to.row;
        return p;
    };
    // Stays null until the first change and is returned that way, so callers must take null as
    // "keep the old formula". Tokens and references are read from f throughout, which the copy
    // does not disturb.
    std::shared_ptr<Formula> out;
    auto writable = [&]() -> Formula& {
        if (!out) out = std::make_shared<Formula>(*f);
        return *out;
    };
    for (std::size_t i = 0; i < f->code.size(); ++i) {
        const Token& t = f->code[i];
        if (t.op != Op::Cell && t.op != Op::Range) continue;
        std::size_t n = t.op == Op::Cell ? 1 : 2;
        RefPart parts[2] = {named(f->refs[t.a]), n == 2 ? named(f->refs[t.a + 1]) : RefPart{}};
        bool ok = n == 1 ? move(parts[0], nullptr) : move(parts[0], &parts[1]);
        if (!ok) {
            // The token's entries in refs stay behind unused; removing them would shift the
            // indexes that other tokens hold.
            Token& w = writable().code[i];
            w.op = Op::Error;
            w.a = static_cast<std::uint32_t>(ErrorCode::Ref);
            continue;
        }
        for (std::size_t k = 0; k < n; ++k)
            if (RefPart p = stored(parts[k]); !(p == f->refs[t.a + k])) writable().refs[t.a + k] = p;
    }
    return out;
}

}  // namespace

CompileResult compileFormula(std::u16string_view text, std::int32_t col, std::int32_t row,
                             RefStyle style, FormulaPool* pool) {
    thread_local Formula work;  // parsing calls out to nothing, so it is never re-entered
    return Parser(text, col, row, style, work, pool).run();
}

std::u16string columnName(std::int32_t col) {
    std::u16string out;
    // There is no letter for zero, hence the decrement before each step: 28 becomes 27, which
    // gives B and leaves 1; that becomes 0, which gives A, so the name is AB. Zero or less gives
    // an empty name.
    while (col > 0) {
        --col;
        out.insert(out.begin(), static_cast<char16_t>(u'A' + col % 26));
        col /= 26;
    }
    return out;
}

std::u16string printFormula(const Formula& f, std::int32_t col, std::int32_t row, RefStyle style) {
    // The code is run as the evaluator would run it, but with pieces of text as operands. Spaces
    // from the original text are gone, and arguments are joined by commas even if they were typed
    // with semicolons.
    std::vector<std::u16string> st;
    auto pop = [&] {
        std::u16string s = std::move(st.back());
        st.pop_back();
        return s;
    };
    auto binary = [&](std::u16string_view op) {
        std::u16string r = pop();
        std::u16string l = pop();
        st.push_back(l + std::u16string(op) + r);
    };
    for (const Token& t : f.code) {
        switch (t.op) {
        case Op::Number: st.push_back(formatNumber(f.numbers[t.a])); break;
        case Op::Text: {
            std::u16string s = u"\"";
            for (char16_t c : f.texts[t.a]) {
                if (c == u'"') s.push_back(u'"');
                s.push_back(c);
            }
            st.push_back(s + u"\"");
            break;
        }
        case Op::Bool: st.push_back(t.a ? u"TRUE" : u"FALSE"); break;
        case Op::Error: st.emplace_back(errorText(static_cast<ErrorCode>(t.a))); break;
        case Op::Cell: st.push_back(printRef(f.refs[t.a], col, row, style)); break;
        case Op::Range:
            st.push_back(printRef(f.refs[t.a], col, row, style));
            st.back().push_back(u':');
            st.back() += printRef(f.refs[t.a + 1], col, row, style);
            break;
        case Op::Neg: st.back() = prefixed(u'-', st.back()); break;
        case Op::Pos: st.back() = prefixed(u'+', st.back()); break;
        case Op::Percent: st.back() += u"%"; break;
        case Op::Add: binary(u"+"); break;
        case Op::Sub: binary(u"-"); break;
        case Op::Mul: binary(u"*"); break;
        case Op::Div: binary(u"/"); break;
        case Op::Pow: binary(u"^"); break;
        case Op::Concat: binary(u"&"); break;
        case Op::Eq: binary(u"="); break;
        case Op::Ne: binary(u"<>"); break;
        case Op::Lt: binary(u"<"); break;
        case Op::Gt: binary(u">"); break;
        case Op::Le: binary(u"<="); break;
        case Op::Ge: binary(u">="); break;
        case Op::Paren: st.back() = u"(" + st.back() + u")"; break;
        case Op::Call: {
            std::u16string args;
            // IF needs no special case here: its jumps are ignored below, so the texts of all its
            // arguments are on the stack, as argc says.
            std::size_t first = st.size() - t.argc;
            for (std::size_t k = first; k < st.size(); ++k) {
                if (k > first) args.push_back(u',');
                args += st[k];
            }
            st.resize(first);
            std::u16string name = (t.flags & kCustomCall)
                                      ? f.texts[t.a]
                                      : std::u16string(builtinInfo(static_cast<Builtin>(t.a)).name);
            st.push_back(name + u"(" + args + u")");
            break;
        }
        case Op::IfFalse:
        case Op::Jump: break;
        }
    }
    return st.empty() ? std::u16string() : st.back();
}

FormulaPtr shiftReferences(const FormulaPtr& f, std::int32_t col, std::int32_t row, bool rows, std::int32_t at,
                           std::int32_t count) {
    // A positive count inserts that many rows or columns before `at`; a negative one deletes
    // -count of them starting at `at`.
    if (count == 0) return nullptr;
    auto coord = [rows](RefPart& p) -> std::int32_t& { return rows ? p.row : p.col; };
    std::int32_t limit = rows ? kRowLimit : kColLimit;
    const RefPart from{col, row};
    RefPart to = from;  // the cell itself moves as the cells after `at` do; it is not deleted
    if (std::int32_t& v = coord(to); v >= at) v += count;
    if (count > 0) {
        return adjust(f, from, to, [&](RefPart& a, RefPart* b) {
            for (RefPart* p : {&a, b}) {
                if (!p) continue;
                std::int32_t& v = coord(*p);
                if (v >= at) {
                    // The sum is made in 64 bits so that it cannot overflow before the test. A
                    // reference pushed past the last row or column becomes #REF!, and with it the
                    // whole range it belongs to. Inserting two rows at 3 turns A2:A5 into A2:A7.
                    if (std::int64_t(v) + count > limit) return false;
                    v += count;
                }
            }
            return true;
        });
    }
    // Deleting two rows at 3 has count = -2, so end is 5 and rows 3 and 4 go.
    std::int32_t end = at - count;  // first index after the deleted ones
    std::int32_t n = -count;
    return adjust(f, from, to, [&](RefPart& a, RefPart* b) {
        if (!b) {
            std::int32_t& v = coord(a);
            if (v >= at && v < end) return false;
            if (v >= end) v -= n;
            return true;
        }
        std::int32_t* lo = &coord(a);
        std::int32_t* hi = &coord(*b);
        // The corners may be stored in either order. Pointers to the lower and higher one let each
        // be changed in its own place, with its absolute marks unaffected.
        if (*lo > *hi) std::swap(lo, hi);
        // A range that loses only some of its cells shrinks to the rest. With rows 3 and 4
        // deleted, A2:A4 becomes A2:A2, and A4:A6 becomes A3:A4, the former rows 5 and 6. A range
        // that lies wholly inside the deleted part becomes #REF!.
        if (*lo >= at && *hi < end) return false;  // the whole range is gone
        if (*lo >= end) *lo -= n;
        else if (*lo >= at) *lo = at;
        if (*hi >= end) *hi -= n;
        else if (*hi >= at) *hi = at - 1;
        return true;
    });
}

FormulaPtr offsetRelative(const FormulaPtr& f, std::int32_t col, std::int32_t row, std::int32_t dc,
                          std::int32_t dr) {
    if (dc == 0 && dr == 0) return nullptr;
    // The formula's cell moves by the same distance as its relative references, so their stored
    // form comes out unchanged. A new formula therefore results only where a reference leaves the
    // sheet: =A1 in B2, moved one column left, would name column 0 and becomes #REF!.
    return adjust(f, RefPart{col, row}, RefPart{col + dc, row + dr}, [&](RefPart& a, RefPart* b) {
        for (RefPart* p : {&a, b}) {
            if (!p) continue;
            if (!p->colAbs) p->col += dc;
            if (!p->rowAbs) p->row += dr;
            if (p->col < 1 || p->col > kColLimit || p->row < 1 || p->row > kRowLimit) return false;
        }
        return true;
    });
}

}  // namespace vrk::spread

namespace vrk::spread {
namespace {

// Multiplication carries bits upwards only; adding the shifted part brings high bits down to the
// low end, which is what the table's mask looks at.
std::size_t mix(std::size_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull + (h >> 29); }

std::size_t hashOf(const Formula& f) {
    std::size_t h = 0xCBF29CE484222325ull;
    for (const Token& t : f.code)
        h = mix(h, std::uint64_t(t.op) | std::uint64_t(t.flags) << 8 | std::uint64_t(t.argc) << 16 | std::uint64_t(t.a) << 32) ^ t.b;
    // Hashed by bits, to agree with sameFormula: formulas that it calls equal must have equal
    // hashes, or lookup would store both.
    for (double n : f.numbers) h = mix(h, std::bit_cast<std::uint64_t>(n));
    for (const RefPart& r : f.refs)
        h = mix(h, std::uint64_t(std::uint32_t(r.col)) | std::uint64_t(std::uint32_t(r.row)) << 32) ^ (r.colAbs * 2 + r.rowAbs);
    for (const std::u16string& t : f.texts) h = mix(h, std::hash<std::u16string>{}(t));
    return h;
}

bool sameFormula(const Formula& a, const Formula& b) {
    auto sameCode = [](const Token& x, const Token& y) {
        return x.op == y.op && x.flags == y.flags && x.argc == y.argc && x.a == y.a && x.b == y.b;
    };
    // Numbers by their bits: 0 and -0 print differently.
    auto sameNumber = [](double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
    // isVolatile is not compared. The parser derives it from the built-in calls, and those are
    // part of the code compared here.
    return std::equal(a.code.begin(), a.code.end(), b.code.begin(), b.code.end(), sameCode) &&
           std::equal(a.numbers.begin(), a.numbers.end(), b.numbers.begin(), b.numbers.end(), sameNumber) &&
           a.refs == b.refs && a.texts == b.texts;
}

}  // namespace

// A null formula is passed through. If an equal one is already pooled, that one is returned and
// the caller should use it in place of its own; otherwise this very object joins the pool without
// a copy.
FormulaPtr FormulaPool::intern(FormulaPtr f) { return f ? lookup(*f, &f) : f; }

FormulaPtr FormulaPool::intern(const Formula& f) { return lookup(f, nullptr); }

// `made`: `f` as a formula that may join the pool as it is; without, a copy joins.
FormulaPtr FormulaPool::lookup(const Formula& f, const FormulaPtr* made) {
    // Sweeping and growing both move buckets, so they come before the slot is worked out. The
    // table is kept at most half full, which guarantees the probe below an empty bucket to stop
    // at. Starting at 64 and doubling keeps the size a power of two, as the mask requires.
    if (count_ >= sweepAt_) sweep();
    if ((count_ + 1) * 2 > table_.size()) rebuild(std::max<std::size_t>(64, table_.size() * 2));
    const std::size_t h = hashOf(f);
    std::size_t at = h & (table_.size() - 1);
    // Equal slots are resolved by stepping to the next bucket, wrapping at the end. The stored
    // hash is compared first, so the full comparison is made only for likely matches.
    for (; table_[at].formula; at = (at + 1) & (table_.size() - 1))
        if (table_[at].hash == h && sameFormula(*table_[at].formula, f)) return table_[at].formula;
    table_[at] = {h, made ? *made : FormulaPtr(packed(f))};
    ++count_;
    return table_[at].formula;
}

// Drops the formulas that only the pool still holds; runs when the pool has doubled since.
void FormulaPool::sweep() {
    for (Bucket& b : table_)
        if (b.formula && b.formula.use_count() == 1) b.formula.reset(), --count_;
    // Rebuilt even though the size stays the same: an emptied bucket would end a probe early and
    // hide formulas that had been placed beyond it.
    rebuild(table_.size());
    // If 100 formulas survive, the next sweep waits until the pool holds 200, so the cost of
    // sweeping stays in proportion to the formulas added.
    sweepAt_ = std::max<std::size_t>(64, count_ * 2);
}

void FormulaPool::rebuild(std::size_t size) {
    // The size must be a power of two and larger than the number of pooled formulas, or the search
    // for a free bucket would not end. Formulas are placed by their stored hashes and not compared
    // again, since those in the table already differ from one another.
    std::vector<Bucket> old(size);
    old.swap(table_);
    for (Bucket& b : old) {
        if (!b.formula) continue;
        std::size_t at = b.hash & (size - 1);
        while (table_[at].formula) at = (at + 1) & (size - 1);
        table_[at] = std::move(b);
    }
}

}  // namespace vrk::spread
