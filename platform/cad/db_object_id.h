#pragma once
// Identifier of an object in the open drawing: a plain value, 0 is the null id. The drawing
// model of the core hands them out; nothing here knows what they name.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

class AcDbObjectId {
public:
    constexpr AcDbObjectId() = default;
    static const AcDbObjectId kNull;

    static constexpr AcDbObjectId fromOldId(std::int64_t id) {
        AcDbObjectId r;
        r.id_ = id;
        return r;
    }
    constexpr std::int64_t asOldId() const { return id_; }
    AcDbObjectId& setFromOldId(std::int64_t id) {
        id_ = id;
        return *this;
    }

    constexpr bool isNull() const { return id_ == 0; }
    void setNull() { id_ = 0; }
    constexpr bool isValid() const { return id_ != 0; }

    friend constexpr bool operator==(AcDbObjectId a, AcDbObjectId b) = default;
    friend constexpr auto operator<=>(AcDbObjectId a, AcDbObjectId b) = default;

private:
    std::int64_t id_ = 0;
};

inline constexpr AcDbObjectId AcDbObjectId::kNull{};

template <>
struct std::hash<AcDbObjectId> {
    std::size_t operator()(AcDbObjectId id) const noexcept { return std::hash<std::int64_t>{}(id.asOldId()); }
};
