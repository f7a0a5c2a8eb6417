#pragma once
// CImageList: pictures of one size, each with its mask, drawn by index. A bitmap added is cut
// into as many pictures as its width holds; the mask colour becomes transparent.
#include <vector>

#include "platform/win/controls/control_defs.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/types.h"

constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

class CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // FALSE when the size is not positive or the list was made already.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // A strip from a bitmap resource: pictures `cx` wide, `mask` transparent.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL DeleteImageList();
    bool created() const { return cx_ > 0; }

    // The index of the first picture added, or -1. A bitmap narrower than one picture or
    // lower than the list's height is refused.
    int Add(const CBitmap* bitmap, COLORREF mask);
    int Add(HBITMAP bitmap, COLORREF mask);
    // The mask bitmap: white where the picture is transparent.
    int Add(const CBitmap* bitmap, const CBitmap* mask);
    // An icon, scaled to the list's size.
    int Add(HICON icon);
    BOOL Replace(int index, HICON icon);
    // -1 removes every picture.
    BOOL Remove(int index);
    int GetImageCount() const { return int(images_.size()); }
    BOOL GetIconSize(int* cx, int* cy) const;
    SIZE size() const { return {cx_, cy_}; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return bkColor_; }
    // ILD_NORMAL, ILD_TRANSPARENT, ILD_SELECTED (blended with the highlight colour).
    BOOL Draw(CDC* dc, int index, POINT at, UINT style) const;
    // A new icon of picture `index` (the caller destroys it), or HICON_NULL.
    HICON ExtractIcon(int index) const;
    // The picture with its mask as alpha (transparent pixels 0).
    const vrk::win::Raster* picture(int index) const;

private:
    int addRaster(const vrk::win::Raster& strip, const vrk::win::Raster* mask, const COLORREF* maskColor);

    int cx_ = 0, cy_ = 0;
    COLORREF bkColor_ = CLR_NONE;
    std::vector<HICON> images_;  // each an icon: its raster carries the mask as alpha
};
