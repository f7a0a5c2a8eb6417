#pragma once
#include <cstdint>
#include <utility>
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

// An unchangeable text shared by the values that copy it: one pointer wide, null when empty,
// so that a value is three words and copying a number never touches text storage. Reads as
// the std::u16string it holds.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::u16string_view text);  // NOLINT: a text is a shared text
    SharedText(const std::u16string& text) : SharedText(std::u16string_view(text)) {}  // NOLINT
    SharedText(std::u16string&& text);  // NOLINT
    SharedText(const char16_t* text) : SharedText(std::u16string_view(text)) {}  // NOLINT
    SharedText(const SharedText& o) noexcept : box_(o.box_) {
        if (box_) ++box_->uses;
    }
    SharedText(SharedText&& o) noexcept : box_(o.box_) { o.box_ = nullptr; }
    SharedText& operator=(const SharedText& o) noexcept {
        SharedText(o).swap(*this);
        return *this;
    }
    SharedText& operator=(SharedText&& o) noexcept {
        SharedText(std::move(o)).swap(*this);
        return *this;
    }
    ~SharedText() {
        if (box_ && --box_->uses == 0) delete box_;
    }
    void swap(SharedText& o) noexcept { std::swap(box_, o.box_); }

    const std::u16string& str() const { return box_ ? box_->text : empty_; }
    operator const std::u16string&() const { return str(); }  // NOLINT
    operator std::u16string_view() const { return str(); }    // NOLINT
    bool empty() const { return box_ == nullptr; }
    std::size_t size() const { return str().size(); }
    auto begin() const { return str().begin(); }
    auto end() const { return str().end(); }
    char16_t operator[](std::size_t i) const { return str()[i]; }
    friend bool operator==(const SharedText& a, const SharedText& b) { return a.box_ == b.box_ || a.str() == b.str(); }
    friend bool operator==(const SharedText& a, std::u16string_view b) { return a.str() == b; }

private:
    struct Box {
        std::u16string text;
        std::uint32_t uses = 1;  // the grid is used from one thread
    };
    Box* box_ = nullptr;
    static const std::u16string empty_;
};

struct Value {
    ValueKind kind = ValueKind::Empty;
    ErrorCode error = ErrorCode::None;
    double number = 0;  // Number, and Bool as 0 or 1
    SharedText text;    // Text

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
// The same in ASCII, written at `out`, which has room for kNumberChars; returns its end.
constexpr std::size_t kNumberChars = 40;
char* displayNumberTo(char* out, double n);
// Fixed decimals, optionally with a thousands separator: (1234.5, 2, true) -> "1,234.50".
std::u16string formatFixed(double n, int decimals, bool separator);
// A whole text as a number: optional blanks around, sign, digits, point, exponent. Nothing else.
bool parseNumber(std::u16string_view text, double& out);
// The text form of a value as a cell shows it without a format (TRUE, FALSE, errors, numbers
// with displayNumber).
std::u16string valueText(const Value& v);

}  // namespace vrk::spread
