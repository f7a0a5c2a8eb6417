/*
 * Loads BMP layout pictures and keeps them in a process-wide list, ordered by latest use. A
 * request resolves the path, then looks for a kept entry whose bytes still match the file;
 * otherwise it reads the file, splits it into picture and mask, and puts the result in front.
 * Older entries are then dropped by size, while callers holding a shared pointer keep their
 * picture alive.
 */
#include "module/designer/layout_picture.h"

#include <cstdint>
#include <list>
#include <string>

#include "platform/os/fs.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/gdi_object.h"

namespace vrk::ui::designer {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
// Kept pictures with their file bytes take about 9 bytes a pixel; this keeps the pictures of a
// macro's pages, and always the last one.
constexpr std::size_t kKeptBytes = std::size_t(64) << 20;

struct Kept {
    std::string path;   // the Linux path
    std::string bytes;  // the file the picture was made from
    std::shared_ptr<const LayoutPicture> picture;
    // Two 32-bit rasters take 8 bytes a pixel: 500 by 300 counts 1,200,000 plus the file's bytes.
    std::size_t cost() const { return bytes.size() + 8 * std::size_t(picture->width) * std::size_t(picture->height); }
};

std::list<Kept>& kept() {
    static auto* pictures = new std::list<Kept>;  // lives for the process, the latest first
    return *pictures;
}

std::shared_ptr<const LayoutPicture> prepare(const std::string& bytes) {
    auto loaded = vrk::win::loadBitmapData(bytes);
    if (!loaded)
        return nullptr;
    vrk::win::Raster* raster = vrk::win::bitmapRaster(*loaded);
    vrk::win::Raster mask(raster->width(), raster->height(), kBlack);
    mask.setMonochrome(true);
    for (int y = 0; y < raster->height(); ++y) {
        std::uint32_t* row = raster->row(y);
        std::uint32_t* maskRow = mask.row(y);
        for (int x = 0; x < raster->width(); ++x)
            if ((row[x] | 0xFF000000u) == kWhite) {
                maskRow[x] = kWhite;
                row[x] = kBlack;
            }
    }
    const int width = raster->width(), height = raster->height();
    return std::make_shared<const LayoutPicture>(*loaded, vrk::win::createBitmap(std::move(mask)), width, height);
}

}  // namespace

LayoutPicture::LayoutPicture(HBITMAP p, HBITMAP m, int w, int h) : picture(p), mask(m), width(w), height(h) {}

// Owns both bitmaps, so they go when the last shared pointer does.
LayoutPicture::~LayoutPicture() {
    DeleteObject(picture);
    DeleteObject(mask);
}

std::shared_ptr<const LayoutPicture> loadLayoutPicture(const Vrk_String& path) {
    auto linuxPath = vrk::os::resolveHomePath(path.view());
    if (!linuxPath)
        return nullptr;
    std::list<Kept>& list = kept();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->path != *linuxPath)
            continue;
        if (vrk::os::hasContents(it->path, it->bytes)) {
            list.splice(list.begin(), list, it);
            return list.front().picture;
        }
        // Erasing invalidates the iterator, so the loop must stop here; the path is then loaded
        // afresh.
        list.erase(it);
        break;
    }
    auto bytes = vrk::os::readFile(*linuxPath);
    if (!bytes)
        return nullptr;
    auto picture = prepare(*bytes);
    if (!picture)
        return nullptr;
    list.push_front(Kept{*linuxPath, std::move(bytes.value()), picture});
    std::size_t total = 0;
    for (auto it = list.begin(); it != list.end();) {
        // Erased entries stay in the total: with 30, 40 and 10 MiB it runs 30, 70, 80, so both
        // older ones go.
        total += it->cost();
        it = it == list.begin() || total <= kKeptBytes ? std::next(it) : list.erase(it);
    }
    return picture;
}

}  // namespace vrk::ui::designer
