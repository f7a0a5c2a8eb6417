/*
 * Builds cell types from caller parameters and recognises the known type codes. Each factory
 * starts from a default CellType and sets only the fields its type uses, so that equal requests
 * compare equal. Out-of-range numbers are brought into range here instead of being reported.
 */
#include "platform/spread/cell_style.h"

namespace vrk::spread {

bool isKnownTypeCode(std::int32_t code) {
    // The enum has a fixed underlying type, so casting any 32-bit code is well defined; gaps such
    // as 5 match no case and give false.
    switch (static_cast<TypeCode>(code)) {
    case TypeCode::Edit: case TypeCode::Picture: case TypeCode::Button: case TypeCode::List:
    case TypeCode::Static: case TypeCode::Integer: case TypeCode::CheckBox: case TypeCode::Float:
    case TypeCode::Number: case TypeCode::Percent:
        return true;
    }
    return false;
}

CellType CellType::edit(std::uint32_t style, int maxLength) {
    CellType t;
    t.style = style;
    // Negative lengths become 0, which means no limit.
    t.maxLength = maxLength < 0 ? 0 : maxLength;
    return t;
}

CellType CellType::number(TypeCode code, int decimals, double minimum, double maximum,
                          bool separator, std::uint32_t style) {
    CellType t;
    // A code outside the float family falls back to Number. Decimals are clamped to 0 to 15, and
    // limits given in reverse are swapped: 10 and 5 become 5 and 10.
    t.code = readsAsFloat(code) ? code : TypeCode::Number;
    t.decimals = decimals < 0 ? 0 : decimals > 15 ? 15 : decimals;
    t.minimum = minimum < maximum ? minimum : maximum;
    t.maximum = minimum < maximum ? maximum : minimum;
    t.separator = separator;
    t.style = style;
    return t;
}

CellType CellType::integer(double minimum, double maximum, std::uint32_t style) {
    CellType t = number(TypeCode::Number, 0, minimum, maximum, false, style);
    // Set afterwards because number() would replace Integer with Number; the call is there for its
    // ordering of the limits.
    t.code = TypeCode::Integer;
    return t;
}

CellType CellType::checkBox(std::u16string text, std::uint32_t style, std::u16string ticked,
                            std::u16string empty) {
    CellType t;
    t.code = TypeCode::CheckBox;
    t.text = std::move(text);
    t.style = style;
    t.picture = std::move(ticked);
    t.picture2 = std::move(empty);
    return t;
}

CellType CellType::list(std::u16string tabItems, bool editable, std::uint32_t style) {
    CellType t;
    t.code = TypeCode::List;
    t.text = std::move(tabItems);
    t.editable = editable;
    t.style = style;
    return t;
}

CellType CellType::pictureCell(std::u16string picture, std::uint32_t style) {
    CellType t;
    t.code = TypeCode::Picture;
    t.picture = std::move(picture);
    t.style = style;
    return t;
}

CellType CellType::button(std::u16string text, std::uint32_t style) {
    CellType t;
    t.code = TypeCode::Button;
    t.text = std::move(text);
    t.style = style;
    return t;
}

CellType CellType::staticText(std::uint32_t style) {
    CellType t;
    t.code = TypeCode::Static;
    t.style = style;
    return t;
}

}  // namespace vrk::spread
