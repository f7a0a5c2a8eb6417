/*
 * Keeps equally sized pictures as icons that the list owns, and draws or copies them by index.
 * Create fixes the size, and adding pictures needs that first. Bitmaps go through addRaster, which
 * cuts them into cells and turns a mask or a mask colour into alpha; icons are copied, scaled if
 * needed. Each stored icon is destroyed when it is replaced or removed, or when the list is
 * deleted, which also allows a new Create.
 */
#include "platform/win/controls/image_list.h"

#include "platform/win/gdi/icon.h"
#include "platform/win/gdi/syscolor.h"

using vrk::win::Raster;

// The flags and the two counts are ignored: pictures are kept with 32-bit pixels and the vector
// grows by itself. A positive width is also the mark that the list exists, so a second Create is
// refused.
BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
    if (cx <= 0 || cy <= 0 || created() || !Raster::fits(cx, cy)) return FALSE;
    cx_ = cx;
    cy_ = cy;
    return TRUE;
}

// The resource gives the height of the pictures and the caller only their width. Add copies the
// pixels, so the loaded bitmap can be deleted straight afterwards.
BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    auto bitmap = vrk::win::loadBitmapResource(bitmapId);
    if (!bitmap) return FALSE;
    const Raster* r = vrk::win::bitmapRaster(*bitmap);
    BOOL ok = r && Create(cx, r->height(), ILC_MASK | ILC_COLOR24, 0, grow) && Add(*bitmap, mask) >= 0;
    ::DeleteObject(*bitmap);
    if (!ok) DeleteImageList();
    return ok;
}

BOOL CImageList::DeleteImageList() {
    if (!created()) return FALSE;
    Remove(-1);
    // Zero sizes make created() false, so the list can be created again with another size.
    cx_ = cy_ = 0;
    return TRUE;
}

// Cuts from left to right and drops a remainder too narrow for a picture: a strip 50 wide with
// pictures of 16 gives cells at 0, 16 and 32, and the last two columns are left out. Rows below
// the list's height are ignored.
int CImageList::addRaster(const Raster& strip, const Raster* mask, const COLORREF* maskColor) {
    if (!created() || strip.width() < cx_ || strip.height() < cy_) return -1;
    const int first = GetImageCount();
    for (int x0 = 0; x0 + cx_ <= strip.width(); x0 += cx_) {
        Raster picture(cx_, cy_, 0);
        for (int y = 0; y < cy_; ++y)
            for (int x = 0; x < cx_; ++x) {
                const std::uint32_t p = strip.pixel(x0 + x, y);
                bool transparent = false;
                // A mask bitmap takes precedence over a mask colour. With neither, the picture is
                // opaque throughout.
                if (mask) transparent = mask->colorAt(x0 + x, y) == RGB(255, 255, 255);
                else if (maskColor) transparent = vrk::win::colorOf(p) == *maskColor;
                // The alpha of the source is not used: a pixel becomes either 0 or its colour with
                // full alpha.
                picture.setPixel(x, y, transparent ? 0u : (0xFF000000u | (p & 0xFFFFFFu)));
            }
        images_.push_back(vrk::win::createIcon(std::move(picture)));
    }
    return first;
}

int CImageList::Add(HBITMAP bitmap, COLORREF mask) {
    const Raster* r = vrk::win::bitmapRaster(bitmap);
    if (!r) return -1;
    // CLR_NONE means that no colour is transparent, which addRaster is told by a null pointer.
    return addRaster(*r, nullptr, mask == CLR_NONE ? nullptr : &mask);
}

int CImageList::Add(const CBitmap* bitmap, COLORREF mask) { return bitmap ? Add(bitmap->m_hObject, mask) : -1; }

int CImageList::Add(const CBitmap* bitmap, const CBitmap* mask) {
    const Raster* r = bitmap ? bitmap->raster() : nullptr;
    if (!r) return -1;
    return addRaster(*r, mask ? mask->raster() : nullptr, nullptr);
}

int CImageList::Add(HICON icon) {
    const Raster* r = vrk::win::iconRaster(icon);
    if (!r || !created()) return -1;
    // Icons bring their own alpha, so they skip addRaster and its masks. Either way a new icon is
    // stored and the caller keeps the one passed in.
    images_.push_back(vrk::win::createIcon(r->width() == cx_ && r->height() == cy_ ? *r : vrk::win::scaled(*r, cx_, cy_)));
    return GetImageCount() - 1;
}

BOOL CImageList::Replace(int index, HICON icon) {
    if (index < 0 || index >= GetImageCount()) return FALSE;
    // Checked before the old picture is destroyed, so a refused icon leaves the list as it was.
    const Raster* r = vrk::win::iconRaster(icon);
    if (!r) return FALSE;
    DestroyIcon(images_[std::size_t(index)]);
    images_[std::size_t(index)] = vrk::win::createIcon(r->width() == cx_ && r->height() == cy_ ? *r : vrk::win::scaled(*r, cx_, cy_));
    return TRUE;
}

BOOL CImageList::Remove(int index) {
    if (index == -1) {
        for (HICON i : images_) DestroyIcon(i);
        images_.clear();
        return TRUE;
    }
    if (index < 0 || index >= GetImageCount()) return FALSE;
    DestroyIcon(images_[std::size_t(index)]);
    // Later pictures move down by one, so indices kept elsewhere for them must follow.
    images_.erase(images_.begin() + index);
    return TRUE;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const {
    if (!created()) return FALSE;
    if (cx) *cx = cx_;
    if (cy) *cy = cy_;
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF color) {
    COLORREF old = bkColor_;
    bkColor_ = color;
    return old;
}

const Raster* CImageList::picture(int index) const {
    if (index < 0 || index >= GetImageCount()) return nullptr;
    return vrk::win::iconRaster(images_[std::size_t(index)]);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) const {
    const Raster* r = picture(index);
    if (!dc || !r) return FALSE;
    // The cell is filled only when the list has a background colour and the caller did not ask for
    // transparency. It must come before the icon, which would otherwise be covered.
    if (bkColor_ != CLR_NONE && !(style & ILD_TRANSPARENT)) dc->FillSolidRect(at.x, at.y, cx_, cy_, bkColor_);
    dc->DrawIcon(at, images_[std::size_t(index)]);
    if (style & ILD_SELECTED) {
        // Every other pixel of the picture in the highlight colour, as a selected item shows.
        const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
        // The first column is 0 in even rows and 1 in odd ones, which gives a chequered pattern.
        // Transparent pixels are skipped, so the tint follows the picture's shape.
        for (int y = 0; y < cy_; ++y)
            for (int x = (y & 1); x < cx_; x += 2)
                if (vrk::win::alphaOf(r->pixel(x, y))) dc->SetPixel(at.x + x, at.y + y, hl);
    }
    return TRUE;
}

// The copy does not depend on the list and stays valid after the picture is removed.
HICON CImageList::ExtractIcon(int index) const {
    const Raster* r = picture(index);
    return r ? vrk::win::createIcon(*r) : HICON_NULL;
}
