#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spread/value.h"

// Formulas are kept compiled: a postfix program over a small value stack. References are stored
// with their "$" flags: a part with "$" as the sheet coordinate it names, a part without as its
// offset from the formula's own cell (its R1C1 form). Showing a formula in A1 or R1C1 form is a
// matter of printing, and the formulas of a filled column are one and the same compiled formula,
// which a sheet keeps once.
namespace vrk::spread {

// Highest column and row a reference may name (the header row and column are 0).
constexpr std::int32_t kColLimit = 32000;
constexpr std::int32_t kRowLimit = 2000000;

// Default shows formulas in A1 form, as A1 does; both read either form.
enum class RefStyle : std::int32_t { Default = 0, A1 = 1, R1C1 = 2 };

struct RefPart {
    std::int32_t col = 0, row = 0;  // with "$": the coordinate; without: the offset from the cell
    bool colAbs = false, rowAbs = false;
    bool operator==(const RefPart&) const = default;
    // The coordinates it names in a formula of cell (col, row).
    std::int32_t colAt(std::int32_t hostCol) const { return colAbs ? col : hostCol + col; }
    std::int32_t rowAt(std::int32_t hostRow) const { return rowAbs ? row : hostRow + row; }
};

enum class Op : std::uint8_t {
    Number,   // push numbers[a]
    Text,     // push texts[a]
    Bool,     // push a != 0
    Error,    // push error a (ErrorCode); also what a reference into deleted cells becomes
    Cell,     // push the reference refs[a]
    Range,    // push the range refs[a]:refs[a + 1]
    Neg, Pos, Percent,
    Add, Sub, Mul, Div, Pow, Concat, Eq, Ne, Lt, Gt, Le, Ge,
    Paren,    // no effect; keeps the writer's parentheses for display
    Call,     // argc arguments; a = builtin id, or with flags & kCustomCall texts[a] is the name
    IfFalse,  // pop the condition; false: jump to a (b: the IF call, when there is no else)
    Jump,     // jump to a
};

constexpr std::uint8_t kCustomCall = 1;

struct Token {
    Op op;
    std::uint8_t flags = 0;
    std::uint16_t argc = 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};

struct Formula {
    std::vector<Token> code;
    std::vector<double> numbers;
    std::vector<std::u16string> texts;
    std::vector<RefPart> refs;
    // It calls a volatile function (RAND, NOW, OFFSET, ...): every recalculation evaluates it.
    bool isVolatile = false;
};

using FormulaPtr = std::shared_ptr<const Formula>;

struct CompileResult {
    FormulaPtr formula;   // null on error
    std::u16string error; // what is wrong and where, for the person who typed it
};

class FormulaPool;

// Parses `text` (one leading "=" is allowed) written in the cell (col, row). Both reference
// forms are read in every style; `style` decides which one wins where a name could be either
// ("RC1" is a column in A1 form and a relative reference in R1C1 form). With a pool, the
// result is the pool's formula when it has an equal one, and joins the pool when not.
CompileResult compileFormula(std::u16string_view text, std::int32_t col, std::int32_t row,
                             RefStyle style = RefStyle::A1, FormulaPool* pool = nullptr);

// The formula's text without the leading "=", as it reads in the cell (col, row).
std::u16string printFormula(const Formula& f, std::int32_t col, std::int32_t row, RefStyle style);

// Changes of the sheet's shape that references follow, for the formula of cell (col, row) (as
// it was before the change, and not itself deleted). Returns null when nothing changed.
// Rows (or columns) [at, at + count) are inserted (count > 0) or deleted (count < 0: the
// deleted ones are [at, at - count)). References into deleted cells become #REF!.
FormulaPtr shiftReferences(const FormulaPtr& f, std::int32_t col, std::int32_t row, bool rows,
                           std::int32_t at, std::int32_t count);
// The formula of cell (col, row) copied by (dc, dr): references without "$" move by the
// offset; those that leave the sheet become #REF!. Returns null when nothing changed.
FormulaPtr offsetRelative(const FormulaPtr& f, std::int32_t col, std::int32_t row, std::int32_t dc,
                          std::int32_t dr);

// Equal formulas (equal in their R1C1 form) as one: a sheet's store of its compiled formulas.
class FormulaPool {
public:
    // The pool's formula equal to `f`, which joins the pool when it has none.
    FormulaPtr intern(FormulaPtr f);
    // The same for a formula still being worked on: copied only when the pool has none.
    FormulaPtr intern(const Formula& f);
    std::size_t size() const { return count_; }

private:
    struct Bucket {
        std::size_t hash;
        FormulaPtr formula;
    };
    FormulaPtr lookup(const Formula& f, const FormulaPtr* made);
    void sweep();
    void rebuild(std::size_t size);
    std::vector<Bucket> table_;  // open addressing, at most half full
    std::size_t count_ = 0, sweepAt_ = 64;
};

// Column letters: 1 -> "A", 27 -> "AA".
std::u16string columnName(std::int32_t col);

}  // namespace vrk::spread
