#pragma once
// Icons: a picture with a mask (here the alpha of one ARGB raster: transparent where the mask
// is set), loaded from .ico files or from a bitmap and its transparent colour.
#include <string>
#include <string_view>

#include "platform/os/fs.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/types.h"

namespace vrk::win {

HICON createIcon(Raster picture);
const Raster* iconRaster(HICON icon);  // nullptr for a handle that names no icon
std::size_t liveIconCount();

// The image of an .ico file closest to the wanted size (0: 32 by 32, the platform's default
// icon size), of the deepest colour among equals. 1, 4, 8, 24 and 32 bits and PNG images.
os::Result<Raster> decodeIco(std::string_view bytes, int wantWidth = 0, int wantHeight = 0);
os::Result<HICON> loadIconData(std::string_view icoBytes, int wantWidth = 0, int wantHeight = 0);
os::Result<HICON> loadIconFile(const std::string& path, int wantWidth = 0, int wantHeight = 0);
// A BMP whose pixels of colour `transparent` become the mask.
os::Result<HICON> loadIconFromBmp(std::string_view bmpBytes, COLORREF transparent);
// Through the image resource finder: an icon resource, else a bitmap resource whose top-left
// pixel gives the transparent colour (as image lists take toolbar bitmaps).
os::Result<HICON> loadIconResource(UINT id, int wantWidth = 0, int wantHeight = 0);

}  // namespace vrk::win

struct ICONINFO {
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = HBITMAP_NULL;   // monochrome, white where transparent; the caller deletes
    HBITMAP hbmColor = HBITMAP_NULL;  // the colour picture; the caller deletes
};

BOOL DestroyIcon(HICON icon);
BOOL GetIconInfo(HICON icon, ICONINFO* out);
// An icon from a colour bitmap and a monochrome mask (white: transparent).
HICON CreateIconIndirect(const ICONINFO* info);
HICON CopyIcon(HICON icon);
