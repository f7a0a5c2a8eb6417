#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spread/value.h"

// Formulas are kept compiled: a postfix program over a small value stack. References are stored
// as the sheet coordinates they point at, with their "$" flags, so that showing a formula in
// A1 or R1C1 form is a matter of printing, and moving cells is a matter of adjusting numbers.
namespace vrk::spread {

// Highest column and row a reference may name (the header row and column are 0).
constexpr std::int32_t kColLimit = 32000;
constexpr std::int32_t kRowLimit = 2000000;

// Default shows formulas in A1 form, as A1 does; both read either form.
enum class RefStyle : std::int32_t { Default = 0, A1 = 1, R1C1 = 2 };

struct RefPart {
    std::int32_t col = 0, row = 0;
    bool colAbs = false, rowAbs = false;
    bool operator==(const RefPart&) const = default;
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

// Parses `text` (one leading "=" is allowed) written in the cell (col, row). Both reference
// forms are read in every style; `style` decides which one wins where a name could be either
// ("RC1" is a column in A1 form and a relative reference in R1C1 form).
CompileResult compileFormula(std::u16string_view text, std::int32_t col, std::int32_t row,
                             RefStyle style = RefStyle::A1);

// The formula's text without the leading "=", as it reads in the cell (col, row).
std::u16string printFormula(const Formula& f, std::int32_t col, std::int32_t row, RefStyle style);

// Changes of the sheet's shape that references follow. Returns null when nothing changed.
// Rows (or columns) [at, at + count) are inserted (count > 0) or deleted (count < 0: the
// deleted ones are [at, at - count)). References into deleted cells become #REF!.
FormulaPtr shiftReferences(const FormulaPtr& f, bool rows, std::int32_t at, std::int32_t count);
// A formula copied by (dc, dr): references without "$" move by the offset; those that leave
// the sheet become #REF!.
FormulaPtr offsetRelative(const FormulaPtr& f, std::int32_t dc, std::int32_t dr);

// Column letters: 1 -> "A", 27 -> "AA".
std::u16string columnName(std::int32_t col);

}  // namespace vrk::spread
