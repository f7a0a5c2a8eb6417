/*
 * Turns a raster into PNG bytes through cairo and, on request, puts them in a file. Encoding comes
 * first, so a raster that cannot be encoded leaves the file untouched, and the failure text gets
 * the path in front.
 */
#include "platform/win/gdi/png.h"

#include <cairo.h>

namespace vrk::win {

os::Result<std::string> encodePng(const Raster& raster) {
    if (raster.empty()) return os::Status::failure("cannot save an empty picture as PNG");
    // cairo only reads the pixels here, whatever its signature says.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(raster.data()));
    // The surface borrows the raster's pixels. If it cannot be created, cairo returns a surface in
    // an error state, and the write below reports that.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, raster.width(),
                                                                   raster.height(), raster.stride());
    std::string out;
    // cairo delivers the PNG in pieces, so each call appends.
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, write, &out);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return os::Status::failure(std::string("PNG encoding failed: ") + cairo_status_to_string(status));
    }
    return out;
}

os::Status savePng(const Raster& raster, const std::string& path) {
    auto bytes = encodePng(raster);
    if (!bytes) return os::Status::failure(path + ": " + bytes.message());
    return os::writeFileAtomic(path, *bytes);
}

}  // namespace vrk::win
