#pragma once
// What the wrappers of drawing objects (CBitmap, CFont, CPen, CBrush) share: one owned handle,
// deleted with the wrapper unless detached.
#include <utility>

#include "platform/win/types.h"

enum HPEN : std::uint32_t { HPEN_NULL = 0 };

BOOL DeleteObject(HBITMAP bitmap);  // FALSE while selected into a device context
BOOL DeleteObject(HFONT font);      // stock fonts are never deleted
BOOL DeleteObject(HPEN pen);
BOOL DeleteObject(HBRUSH brush);

namespace vrk::win {
// Whether a handle names a live object of its kind.
bool isLiveObject(HBITMAP h);
bool isLiveObject(HFONT h);
bool isLiveObject(HPEN h);
bool isLiveObject(HBRUSH h);
}  // namespace vrk::win

template <class H>
class CGdiObjectT {
public:
    CGdiObjectT() = default;
    ~CGdiObjectT() { DeleteObject(); }
    CGdiObjectT(const CGdiObjectT&) = delete;
    CGdiObjectT& operator=(const CGdiObjectT&) = delete;

    H m_hObject = H(0);
    operator H() const { return m_hObject; }
    H GetSafeHandle() const { return m_hObject; }

    BOOL Attach(H h) {
        if (m_hObject != H(0) || !vrk::win::isLiveObject(h)) return FALSE;
        m_hObject = h;
        return TRUE;
    }
    H Detach() { return std::exchange(m_hObject, H(0)); }
    BOOL DeleteObject() { return m_hObject == H(0) ? FALSE : ::DeleteObject(Detach()); }

protected:
    // Gives the wrapper a new object in place of the one it held.
    BOOL replace(H h) {
        DeleteObject();
        m_hObject = h;
        return h != H(0);
    }
};
