#pragma once
// Snapshots: any raster saved as a PNG file, for people to look at.
#include <string>

#include "platform/os/fs.h"
#include "platform/win/gdi/bitmap.h"

namespace vrk::win {

os::Result<std::string> encodePng(const Raster& raster);
// Written atomically; the folder must exist.
os::Status savePng(const Raster& raster, const std::string& path);

}  // namespace vrk::win
