// Fuzz target (libFuzzer) for the picture readers: bitmap files, icon files and bitmaps as icons.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto image = vrk::win::decodeBmp(bytes)) {
        // What was read must write back.
        if (!vrk::win::encodeBmp(image->raster)) __builtin_trap();
    }
    (void)vrk::win::decodeIco(bytes, 16, 16);
    (void)vrk::win::decodeIco(bytes);
    return 0;
}
