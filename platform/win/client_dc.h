#pragma once
// A device context of a window outside its paint handler, as code takes one to measure text in
// the window's font. Windows here are painted on demand (snapshots), so what is drawn into it is
// not kept: it goes into a scratch raster the size of the client area.
#include <memory>

#include "platform/win/gdi/dc.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);

private:
    // Built before the CDC base takes its reference.
    struct Scratch {
        explicit Scratch(CWnd* wnd);
        std::unique_ptr<vrk::win::Raster> raster;
    };
    CClientDC(CWnd* wnd, Scratch scratch);
    std::unique_ptr<vrk::win::Raster> raster_;
};
