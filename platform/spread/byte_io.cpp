/*
 * Turns cell styles and values into flat byte records and back. Writer and reader share no field
 * tags or version, so each pair must handle the same fields in the same order and widths. The
 * readers take in the data first and judge it afterwards, relying on ByteReader to turn reads past
 * the end into a lasting failure.
 */
#include "platform/spread/byte_io.h"

#include <cmath>

namespace vrk::spread::detail {

void writeStyle(ByteWriter& w, const CellStyle& s) {
    const CellType& t = s.type;
    w.i32(static_cast<std::int32_t>(t.code));
    w.u32(t.style);
    w.i32(t.maxLength);
    w.i32(t.decimals);
    w.f64(t.minimum);
    w.f64(t.maximum);
    // Two flags share a byte: separator is bit 0 and editable bit 1, so both set give 3.
    w.u8(static_cast<std::uint8_t>(t.separator | (t.editable << 1)));
    w.text(t.text);
    w.text(t.picture);
    w.text(t.picture2);
    w.text(s.font.face);
    w.i32(s.font.height);
    w.i32(s.font.weight);
    w.u8(static_cast<std::uint8_t>(s.font.italic | (s.font.underline << 1)));
    w.u32(s.back);
    w.u32(s.fore);
    w.i32(s.border.type);
    w.i32(s.border.style);
    w.u32(s.border.color);
    w.u8(s.locked);
}

// Fills `s` as it goes, so after a false return it may hold rejected or partial data and must not
// be used.
bool readStyle(ByteReader& r, CellStyle& s) {
    CellType& t = s.type;
    std::int32_t code = r.i32();
    t.code = static_cast<TypeCode>(code);
    t.style = r.u32();
    t.maxLength = r.i32();
    t.decimals = r.i32();
    t.minimum = r.f64();
    t.maximum = r.f64();
    std::uint8_t f = r.u8();
    t.separator = f & 1;
    t.editable = f & 2;
    t.text = r.text();
    t.picture = r.text();
    t.picture2 = r.text();
    s.font.face = r.text();
    s.font.height = r.i32();
    s.font.weight = r.i32();
    std::uint8_t ff = r.u8();
    s.font.italic = ff & 1;
    s.font.underline = ff & 2;
    s.back = r.u32();
    s.fore = r.u32();
    s.border.type = r.i32();
    s.border.style = r.i32();
    s.border.color = r.u32();
    std::uint8_t lock = r.u8();
    s.locked = lock != 0;
    // The flag bytes may use only their two low bits, so a value such as 4 is refused instead of
    // being dropped. Infinite or NaN limits are refused too.
    return r.ok() && isKnownTypeCode(code) && t.maxLength >= 0 && t.decimals >= 0 &&
           t.decimals <= 15 && std::isfinite(t.minimum) && std::isfinite(t.maximum) &&
           (f & ~3) == 0 && (ff & ~3) == 0 && lock <= 1 && s.font.height >= 0 && s.font.height < 10000 &&
           s.font.weight >= 0 && s.font.weight <= 1000;
}

// The kind byte decides what follows: nothing, eight bytes, a counted text or one error byte.
// Bools travel as doubles.
void writeValue(ByteWriter& w, const Value& v) {
    w.u8(static_cast<std::uint8_t>(v.kind));
    switch (v.kind) {
    case ValueKind::Empty: break;
    case ValueKind::Number: case ValueKind::Bool: w.f64(v.number); break;
    case ValueKind::Text: w.text(v.text); break;
    case ValueKind::Error: w.u8(static_cast<std::uint8_t>(v.error)); break;
    }
}

bool readValue(ByteReader& r, Value& v) {
    v = Value{};
    std::uint8_t kind = r.u8();
    switch (static_cast<ValueKind>(kind)) {
    case ValueKind::Empty: break;
    case ValueKind::Number: v = Value::makeNumber(r.f64()); break;
    case ValueKind::Bool: v = Value::makeBool(r.f64() != 0); break;
    case ValueKind::Text: v = Value::makeText(r.text()); break;
    case ValueKind::Error: {
        std::uint8_t e = r.u8();
        // A read past the end gives 0, which this range check refuses as well.
        if (e == 0 || e > static_cast<std::uint8_t>(ErrorCode::Circular)) return false;
        v = Value::makeError(static_cast<ErrorCode>(e));
        break;
    }
    default: return false;
    }
    return r.ok() && (v.kind != ValueKind::Number || std::isfinite(v.number));
}

}  // namespace vrk::spread::detail
