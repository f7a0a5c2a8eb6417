#pragma once
// Snapshots of windows for people to look at: a window painted with its visible children, in
// window order (the bottom one first, so the top one shows), each through its own WM_ERASEBKGND
// and WM_PAINT with the device context clipped to it and its client origin at 0,0.
#include <string>

#include "platform/os/fs.h"
#include "platform/win/gdi/bitmap.h"

class CDC;
class CWnd;

namespace vrk::win {

// The window at its own size, frame and caption included.
Raster paintWindow(CWnd& wnd);
// Paints `wnd` into `dc` with its window rectangle's top left at `origin` (device pixels).
void paintWindowInto(CWnd& wnd, CDC& dc, POINT origin);
// paintWindow, saved as a PNG file.
os::Status saveSnapshot(CWnd& wnd, const std::string& path);

// The font of a dialog template: one shared font per face and size.
HFONT dialogFont(const std::u16string& face, int points);

}  // namespace vrk::win
