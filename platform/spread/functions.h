#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/spread/value.h"

// The built-in functions of the formula language, and the form in which custom functions
// (registered by the grid's user) receive their arguments and return their result.
namespace vrk::spread {

// The order is the registration table's (functions.cpp), which checks it at compile time.
enum class Builtin : std::uint16_t {
    Sum, Average, Min, Max, Count, CountA, Abs, Round, RoundUp, RoundDown, Int, Mod, Sqrt,
    Power, If, And, Or, Not, True, False, Len, Left, Right, Mid, Concatenate, Upper, Lower, Trim,
    Value, Pi, Sin, Cos, Tan, Asin, Acos, Atan, Atan2, Degrees, Radians, Exp, Ln, Log10,
    // math
    Trunc, Sign, Ceiling, Floor, Even, Odd, Fact, Log, SumSq, Product, SumProduct, Rand,
    RandBetween, Sinh, Cosh, Tanh, Asinh, Acosh, Atanh, Gcd, Lcm, MRound, Quotient,
    // statistics
    Median, Mode, StDev, StDevP, Var, VarP, Large, Small, Rank, CountBlank, CountIf, SumIf,
    AverageIf, CountIfs, SumIfs,
    // look-up
    VLookup, HLookup, Lookup, Index, Match, Choose, Row, Column, Rows, Columns, Offset, Indirect,
    // logic
    IfError, IfNa, IsError, IsErr, IsNa, IsNumber, IsText, IsBlank, IsLogical, Na, Xor, Ifs, Switch,
    // text
    Find, Search, Substitute, Replace, Rept, Exact, Proper, Char, Code, Text, Fixed, Clean, TextJoin,
    // dates and times
    Date, Time, Year, Month, Day, Hour, Minute, Second, Weekday, Today, Now, DateValue, EDate,
    EoMonth, Days, NetworkDays,
};

namespace detail {
struct Call;
}

// A function whose result may change without any cell it names changing: its formula is
// evaluated on every recalculation.
constexpr std::uint8_t kVolatile = 1;

struct BuiltinInfo {
    std::u16string_view name;
    Builtin id;
    std::uint16_t minArgs, maxArgs;
    std::uint8_t flags = 0;
    spread::Value (*run)(detail::Call&) = nullptr;  // null for IF, which the evaluator runs
};

// Case-insensitive; null when the name is no built-in.
const BuiltinInfo* findBuiltin(std::u16string_view name);
const BuiltinInfo& builtinInfo(Builtin id);

// Argument and result of a custom function, after the control's own form: a status (0 valid),
// a kind and its value.
enum class ArgKind : std::int32_t { Whole = 0, Float = 1, Text = 2, CellRef = 3, Range = 4 };

struct FuncArg {
    std::int32_t status = 0;  // arguments: 0 valid, 1 the value is an error (see `error`)
    ArgKind kind = ArgKind::Whole;
    long whole = 0;
    double number = 0;
    std::u16string text;
    std::int32_t col = 0, row = 0;    // CellRef; Range: first corner
    std::int32_t col2 = 0, row2 = 0;  // Range: second corner
    ErrorCode error = ErrorCode::None;
};

// Registration flags: without kWantCellRefs a cell reference arrives as the cell's value,
// without kWantRanges a range argument makes the call #VALUE!.
constexpr std::uint32_t kWantCellRefs = 1;
constexpr std::uint32_t kWantRanges = 2;

// A result's status: 0 the result is valid, 1 it could not be had (#VALUE!), 2 (the status the
// slot arrives with) no result (#N/A).
constexpr std::int32_t kResultNone = 2;

class Sheet;
struct CallContext {
    Sheet& sheet;   // the sheet whose formula calls
    std::int32_t col, row;  // the calling cell
};

// Returns false when the call failed (#VALUE!). It may change the calling sheet (the change is
// recalculated after the present pass) and may run a whole evaluation of another sheet.
using CustomFunction = std::function<bool(CallContext&, std::span<const FuncArg> args,
                                          FuncArg& result)>;

}  // namespace vrk::spread
