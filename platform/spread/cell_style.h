#pragma once
#include <cstdint>
#include <string>

// How a cell looks and what it accepts: its type with the type's parameters, font, colours,
// border and lock. Cells share styles: a sheet keeps each distinct style once.
namespace vrk::spread {

// The control's type codes, as the grid wrapper reads them back (getCellType):
//   1 edit        text, with an edit style and a maximum length (0: no limit)
//   2 picture     a picture: a file path or a resource name, with a picture style
//   3 button      a push button with a text
//   4 list        a combo box: tab-separated items; editable lists also take typed text
//   8 static      static text, never edited
//  10 integer     whole numbers between min and max
//  12 check box   reads "1" or "0"; a text beside the box and two pictures (ticked, empty)
//  14 float       floating numbers with decimals, limits and thousands separator
//  15 number      as float; what the number-type call builds
//  16 percent     as number, shown multiplied by 100 with a "%" sign
// Codes 10 and 12 read as whole numbers, 14 to 16 as floating numbers. A cell without a
// type of its own is an edit cell without a length limit.
enum class TypeCode : std::int32_t {
    Edit = 1,
    Picture = 2,
    Button = 3,
    List = 4,
    Static = 8,
    Integer = 10,
    CheckBox = 12,
    Float = 14,
    Number = 15,
    Percent = 16,
};

bool isKnownTypeCode(std::int32_t code);
inline bool readsAsWhole(TypeCode c) { return c == TypeCode::Integer || c == TypeCode::CheckBox; }
inline bool readsAsFloat(TypeCode c) {
    return c == TypeCode::Float || c == TypeCode::Number || c == TypeCode::Percent;
}

// One record for every type; each type reads the fields its comment names, the others stay at
// their defaults so that two equal types compare equal.
struct CellType {
    TypeCode code = TypeCode::Edit;
    std::uint32_t style = 0;     // the control's style bits of the type, kept as given
    std::int32_t maxLength = 0;  // edit: characters, 0 no limit
    std::int32_t decimals = 2;   // float, number, percent
    double minimum = 0;          // integer, float, number, percent
    double maximum = 0;          //   (minimum == maximum: no limits)
    bool separator = false;      // float, number, percent: thousands separator shown
    bool editable = false;       // list: typed text accepted
    std::u16string text;         // check box and button text; list items, tab-separated
    std::u16string picture;      // picture cell; check box ticked picture
    std::u16string picture2;     // check box empty picture

    static CellType edit(std::uint32_t style, int maxLength);
    static CellType number(TypeCode code, int decimals, double minimum, double maximum,
                           bool separator, std::uint32_t style);
    static CellType integer(double minimum, double maximum, std::uint32_t style);
    static CellType checkBox(std::u16string text, std::uint32_t style, std::u16string ticked,
                             std::u16string empty);
    static CellType list(std::u16string tabItems, bool editable, std::uint32_t style);
    static CellType pictureCell(std::u16string picture, std::uint32_t style);
    static CellType button(std::u16string text, std::uint32_t style);
    static CellType staticText(std::uint32_t style);

    bool operator==(const CellType&) const = default;
};

// COLORREF values: 0x00BBGGRR.
using Color = std::uint32_t;
constexpr Color kColorDefault = 0xFFFFFFFF;  // the control's own colour (window, window text)
constexpr Color kColorKeep = 0x8000000B;     // in a set call: keep the colour the cell has

struct Font {
    std::u16string face = u"Tahoma";
    std::int32_t height = 15;  // pixels
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Border kinds and line styles are the control's numbers, kept as given (type bits: 1 left,
// 2 top, 4 right, 8 bottom, 16 outline; style 0 none, 1 solid, 6 fine, ...).
struct Border {
    std::int32_t type = 0;
    std::int32_t style = 0;
    Color color = kColorDefault;
    bool operator==(const Border&) const = default;
};

struct CellStyle {
    CellType type;
    Font font;
    Color back = kColorDefault;
    Color fore = kColorDefault;
    Border border;
    bool locked = false;
    bool operator==(const CellStyle&) const = default;
};

}  // namespace vrk::spread
