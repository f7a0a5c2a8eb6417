#include "platform/win/fuzz_entry.h"

#include "platform/os/fs.h"
#include "platform/os/fuzz_support.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/registry.h"

namespace vrk::win::fuzz {

using os::fuzz::require;

int imageInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = os::fuzz::bytes(data, size);
    if (auto image = decodeBmp(bytes)) {
        // What was read writes back and reads again as the same picture.
        auto encoded = encodeBmp(image->raster);
        require(encoded.ok());
        auto again = decodeBmp(*encoded);
        require(again.ok() && again->raster.width() == image->raster.width() &&
                again->raster.height() == image->raster.height());
    }
    if (auto icon = decodeIco(bytes, 16, 16)) require(Raster::fits(icon->width(), icon->height()));
    (void)decodeIco(bytes);
    return 0;
}

int registryInput(const std::uint8_t* data, std::size_t size) {
    // A folder emptied after each input, so that the set-aside copies of damaged files do not
    // pile up.
    const std::string path = os::fuzz::scratchFile("registry/registry.json", os::fuzz::bytes(data, size));
    setRegistryLoadNotice(false);
    setRegistryFile(path);
    // A damaged file is set aside, and the registry starts empty.
    require(registryLoadMessage().empty() || !os::exists(path));
    HKEY key;
    require(RegCreateKey(HKEY_CURRENT_USER, u"Fuzz", &key) == ERROR_SUCCESS);
    BYTE buffer[256];
    DWORD length = sizeof buffer, type = 0;
    (void)RegQueryValueEx(key, u"", nullptr, &type, buffer, &length);
    RegCloseKey(key);
    setRegistryFile("");
    setRegistryLoadNotice(true);
    (void)os::removeAll(os::fuzz::scratchFolder() + "/registry");
    return 0;
}

}  // namespace vrk::win::fuzz
