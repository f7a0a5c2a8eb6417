#pragma once
// Handles of drawing objects (bitmaps, icons, fonts, pens, brushes): plain integers that never
// come back once their object is deleted, so a stale handle names nothing rather than some newer
// object.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace vrk::win::detail {

// One counter for every kind of drawing object, so a handle of one kind never equals a live
// handle of another.
std::uint32_t nextGdiHandle();

template <class H, class T>
class HandleTable {
public:
    H add(std::unique_ptr<T> object) {
        auto h = H(nextGdiHandle());
        objects_.emplace(std::uint32_t(h), std::move(object));
        return h;
    }
    T* find(H h) const {
        auto it = objects_.find(std::uint32_t(h));
        return it == objects_.end() ? nullptr : it->second.get();
    }
    bool remove(H h) { return objects_.erase(std::uint32_t(h)) > 0; }
    std::size_t size() const { return objects_.size(); }

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<T>> objects_;
};

}  // namespace vrk::win::detail
