/*
 * Packs numbers and UTF-16 text into a byte string and reads them back under bounds checks.
 * ByteWriter builds the wider integers, doubles and text lengths from the small writes, and
 * ByteReader mirrors each layout, with one position and one failure flag shared by its reads.
 * Nothing in the bytes names a field's type, so reads must follow the order of the writes. The
 * style and value functions declared at the end are built on these two classes.
 */
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/spread/cell_style.h"
#include "platform/spread/value.h"

// Little-endian byte writing and bounds-checked reading, for the sheet file and for style keys.
namespace vrk::spread::detail {

class ByteWriter {
public:
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u32(std::uint32_t v) {
        // Shifting instead of copying memory fixes the byte order on any machine: 0x01020304
        // becomes 04 03 02 01.
        char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        out_.append(b, 4);
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Stores the exact bit pattern, so -0.0 and 0.0 give different bytes although they compare
    // equal.
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u64(bits);
    }
    // The prefix counts UTF-16 code units, not bytes: u"ab" is 02 00 00 00 61 00 62 00.
    void text(std::u16string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        if constexpr (std::endian::native == std::endian::little) {
            out_.append(reinterpret_cast<const char*>(s.data()), s.size() * 2);
        } else {
            for (char16_t c : s) {
                u8(static_cast<std::uint8_t>(c));
                u8(static_cast<std::uint8_t>(c >> 8));
            }
        }
    }
    void bytes(std::string_view b) { out_.append(b); }
    void reserve(std::size_t n) { out_.reserve(n); }
    std::string& data() { return out_; }
    std::size_t size() const { return out_.size(); }

private:
    std::string out_;
};

// Every read checks the remaining length; after the first failure all reads fail and give
// zeros, so a reader checks ok() once at a sensible point.
class ByteReader {
public:
    // Keeps only a view: the caller's buffer must outlive the reader and the views that bytes()
    // returns.
    explicit ByteReader(std::string_view data) : d_(data) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ == d_.size(); }
    std::size_t remaining() const { return d_.size() - p_; }
    // Lets a caller reject data on its own grounds; later reads then fail as they do after a short
    // read.
    void fail() { ok_ = false; }
    std::uint8_t u8() {
        if (!need(1)) return 0;
        return static_cast<std::uint8_t>(d_[p_++]);
    }
    std::uint32_t u32() {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<std::uint8_t>(d_[p_++])) << (8 * i);
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64() {
        // The low half is read in its own statement because the operands of | have no fixed
        // evaluation order.
        std::uint64_t lo = u32();
        return lo | (std::uint64_t(u32()) << 32);
    }
    double f64() {
        std::uint64_t bits = u64();
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    std::u16string text() {
        std::uint32_t n = u32();
        // Dividing the remainder avoids overflow in n * 2 and refuses a false length before memory
        // is allocated for it. With 5 bytes left, n may be at most 2.
        if (!ok_ || n > remaining() / 2) {
            ok_ = false;
            return {};
        }
        std::u16string s(n, u'\0');
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(s.data(), d_.data() + p_, std::size_t(n) * 2);
            p_ += std::size_t(n) * 2;
        } else {
            for (std::uint32_t i = 0; i < n; ++i, p_ += 2)
                s[i] = static_cast<char16_t>(static_cast<std::uint8_t>(d_[p_]) | (static_cast<std::uint8_t>(d_[p_ + 1]) << 8));
        }
        return s;
    }
    std::string_view bytes(std::size_t n) {
        if (!need(n)) return {};
        std::string_view v = d_.substr(p_, n);
        p_ += n;
        return v;
    }

private:
    bool need(std::size_t n) {
        // Compares with what is left rather than adding n to p_, which could wrap for a huge n.
        if (!ok_ || n > remaining()) {
            ok_ = false;
            return false;
        }
        return true;
    }
    std::string_view d_;
    std::size_t p_ = 0;
    bool ok_ = true;
};

void writeStyle(ByteWriter& w, const CellStyle& s);
// False for a style that no writer makes (unknown type code, negative sizes).
bool readStyle(ByteReader& r, CellStyle& s);
void writeValue(ByteWriter& w, const Value& v);
bool readValue(ByteReader& r, Value& v);

}  // namespace vrk::spread::detail
