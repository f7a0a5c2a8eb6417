/*
 * Builds a scratch raster first, gives it to the CDC base, then keeps it alive in raster_.
 */
#include "platform/win/client_dc.h"

#include <algorithm>

#include "platform/win/wnd.h"

CClientDC::Scratch::Scratch(CWnd* wnd) {
    CRect client;
    if (wnd && wnd->IsWindow()) wnd->GetClientRect(&client);
    // A null or empty window still gets a 1 by 1 raster; longer sides stop at 4096.
    raster = std::make_unique<vrk::win::Raster>(std::clamp(client.Width(), 1, 4096), std::clamp(client.Height(), 1, 4096));
}

CClientDC::CClientDC(CWnd* wnd) : CClientDC(wnd, Scratch(wnd)) {}

CClientDC::CClientDC(CWnd* wnd, Scratch scratch) : CDC(*scratch.raster), raster_(std::move(scratch.raster)) {
    if (wnd && wnd->IsWindow())
        if (HFONT f = wnd->GetFont()) SelectObject(f);
}
