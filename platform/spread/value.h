#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Values that cells hold and formulas compute. Errors are values like any other: they flow
// through arithmetic and show in the cell, they never abort an evaluation.
namespace vrk::spread {

enum class ErrorCode : std::uint8_t {
    None = 0,
    Div0,      // "#DIV/0!"
    Ref,       // "#REF!": a reference to a deleted or impossible cell
    Name,      // "#NAME?": an unknown function
    Value,     // "#VALUE!": wrong kind of operand or argument count
    NA,        // "#N/A": a custom function gave no result
    Num,       // "#NUM!": a result that is not a finite number
    Circular,  // "#CIRC!": the cell is part of a circular reference
};

std::u16string_view errorText(ErrorCode code);
// The error whose text is exactly `text`, or None.
ErrorCode errorFromText(std::u16string_view text);

enum class ValueKind : std::uint8_t { Empty = 0, Number, Text, Bool, Error };

struct Value {
    ValueKind kind = ValueKind::Empty;
    ErrorCode error = ErrorCode::None;
    double number = 0;  // Number, and Bool as 0 or 1
    std::u16string text;  // Text

    static Value makeNumber(double n) {
        Value v;
        v.kind = ValueKind::Number;
        v.number = n;
        return v;
    }
    static Value makeText(std::u16string t) {
        Value v;
        v.kind = ValueKind::Text;
        v.text = std::move(t);
        return v;
    }
    static Value makeBool(bool b) {
        Value v;
        v.kind = ValueKind::Bool;
        v.number = b ? 1 : 0;
        return v;
    }
    static Value makeError(ErrorCode e) {
        Value v;
        v.kind = ValueKind::Error;
        v.error = e;
        return v;
    }
    bool isError() const { return kind == ValueKind::Error; }
    bool operator==(const Value&) const = default;
};

// Shortest text that reads back as the same double ("0.30000000000000004", "1e+20", "-2.5"):
// for what is stored and read again (formula texts, files).
std::u16string formatNumber(double n);
// What a person sees of a number without a format: at most 15 significant digits ("0.3").
std::u16string displayNumber(double n);
// Fixed decimals, optionally with a thousands separator: (1234.5, 2, true) -> "1,234.50".
std::u16string formatFixed(double n, int decimals, bool separator);
// A whole text as a number: optional blanks around, sign, digits, point, exponent. Nothing else.
bool parseNumber(std::u16string_view text, double& out);
// The text form of a value as a cell shows it without a format (TRUE, FALSE, errors, numbers
// with displayNumber).
std::u16string valueText(const Value& v);

}  // namespace vrk::spread
