#pragma once
// The device context: pens, brushes, text and bitmap blits into a 32-bit raster. A window paints
// in its own client coordinates: the window system places the viewport origin at the window's
// client origin inside the snapshot raster and clips to the client rectangle.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/font.h"
#include "platform/win/gdi/syscolor.h"
#include "platform/win/types.h"

constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
              PS_INSIDEFRAME = 6;
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
              NULL_BRUSH = 5, HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8;

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// The system colour brushes are stock objects: DeleteObject leaves them alone.
HBRUSH GetSysColorBrush(int index);
HBRUSH GetStockBrush(int which);
HPEN GetStockPen(int which);

namespace vrk::win {
struct PenInfo {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};
// What a handle names; nothing for a stale handle or a null brush.
std::optional<PenInfo> penInfo(HPEN pen);
std::optional<COLORREF> brushColor(HBRUSH brush);
}  // namespace vrk::win

class CPen : public CGdiObjectT<HPEN> {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
};

class CBrush : public CGdiObjectT<HBRUSH> {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateSysColorBrush(int index);
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_NOP = 11,
              R2_COPYPEN = 13, R2_WHITE = 16;

constexpr UINT DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
               DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
               DT_TABSTOP = 0x80, DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200,
               DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_INTERNAL = 0x1000,
               DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000,
               DT_MODIFYSTRING = 0x10000, DT_WORD_ELLIPSIS = 0x40000, DT_HIDEPREFIX = 0x100000,
               DT_PREFIXONLY = 0x200000;
constexpr UINT TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;

constexpr UINT BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4,
               BDR_SUNKENINNER = 0x8, BDR_OUTER = 0x3, BDR_INNER = 0xC;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
               EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
               EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
               EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_TOPLEFT = 0x3,
               BF_TOPRIGHT = 0x6, BF_BOTTOMLEFT = 0x9, BF_BOTTOMRIGHT = 0xC, BF_RECT = 0xF,
               BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000,
               BF_MONO = 0x8000;

constexpr UINT DSS_NORMAL = 0x0, DSS_UNION = 0x10, DSS_DISABLED = 0x20, DSS_MONO = 0x80;

constexpr UINT DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4;
constexpr UINT DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIO = 0x4, DFCS_BUTTON3STATE = 0x8,
               DFCS_BUTTONPUSH = 0x10, DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1,
               DFCS_SCROLLLEFT = 0x2, DFCS_SCROLLRIGHT = 0x3, DFCS_SCROLLCOMBOBOX = 0x5,
               DFCS_CAPTIONCLOSE = 0x0, DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200,
               DFCS_CHECKED = 0x400, DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000;

// Ternary raster operations: the third byte is the truth table over pattern (0xF0), source
// (0xCC) and destination (0xAA); every one of the 256 is carried out.
constexpr DWORD SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                SRCINVERT = 0x00660046, SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008,
                NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226,
                PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
                DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;
// MaskBlt: `fore` where the mask is 1 (white), `back` where it is 0.
constexpr DWORD MAKEROP4(DWORD fore, DWORD back) { return ((back << 8) & 0xFF000000u) | fore; }

class CDC {
public:
    // A memory device context: paints into the bitmap selected into it (a 1 by 1 monochrome
    // bitmap until then), as CreateCompatibleDC gives.
    CDC();
    // Paints into `target`, which must outlive the context.
    explicit CDC(vrk::win::Raster& target);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    BOOL CreateCompatibleDC(CDC* other);
    BOOL DeleteDC();
    vrk::win::Raster& raster() const { return *target_; }

    // Coordinates: device = logical + viewport origin. Clipping is in device pixels.
    POINT SetViewportOrg(int x, int y);
    POINT SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    POINT OffsetViewportOrg(int dx, int dy);
    POINT GetViewportOrg() const { return state_.origin; }
    // Narrows the clip to a rectangle given in logical coordinates.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT& r) { return IntersectClipRect(r.left, r.top, r.right, r.bottom); }
    // Replaces the clip by a rectangle in device coordinates (cut to the raster).
    void SelectClipRect(const RECT& device);
    void ResetClip();  // the whole raster
    int GetClipBox(RECT* logical) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(const RECT& logical) const;

    // Saves origin, clip, colours, modes, selected objects and pen position; RestoreDC(-1)
    // restores the latest save, a positive number that save (and drops the later ones).
    int SaveDC();
    BOOL RestoreDC(int saved);

    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return state_.textColor; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return state_.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return state_.bkMode; }
    UINT SetTextAlign(UINT align);
    // Mix mode of fills and lines (R2_COPYPEN, R2_NOT, R2_XORPEN, R2_NOTXORPEN, ...).
    int SetROP2(int mode);
    int GetROP2() const { return state_.rop2; }

    // Each returns the object that was selected before.
    HFONT SelectObject(HFONT font);
    HFONT SelectObject(const CFont* font) { return SelectObject(font ? font->m_hObject : HFONT_NULL); }
    HPEN SelectObject(HPEN pen);
    HPEN SelectObject(const CPen* pen) { return SelectObject(pen ? pen->m_hObject : HPEN_NULL); }
    HBRUSH SelectObject(HBRUSH brush);
    HBRUSH SelectObject(const CBrush* brush) { return SelectObject(brush ? brush->m_hObject : HBRUSH_NULL); }
    // Memory contexts only; a handle that names no bitmap changes nothing and gives HBITMAP_NULL.
    HBITMAP SelectObject(HBITMAP bitmap);
    HBITMAP SelectObject(const CBitmap* bitmap) { return SelectObject(bitmap ? bitmap->m_hObject : HBITMAP_NULL); }
    HFONT GetCurrentFont() const { return state_.font; }
    HPEN GetCurrentPen() const { return state_.pen; }
    HBRUSH GetCurrentBrush() const { return state_.brush; }
    HBITMAP GetCurrentBitmap() const { return bitmap_; }

    // Fills and frames. Rectangles exclude their right and bottom edges.
    void FillSolidRect(const RECT& r, COLORREF c);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
    BOOL FillRect(const RECT& r, HBRUSH brush);
    BOOL FillRect(const RECT& r, const CBrush* brush) { return FillRect(r, brush ? brush->m_hObject : HBRUSH_NULL); }
    BOOL FrameRect(const RECT& r, HBRUSH brush);
    BOOL FrameRect(const RECT& r, const CBrush* brush) { return FrameRect(r, brush ? brush->m_hObject : HBRUSH_NULL); }
    BOOL InvertRect(const RECT& r);
    // Outline with the pen, inside with the brush.
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    void Draw3dRect(const RECT& r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // The classic edges in the system colours; BF_ADJUST shrinks *r to the inside.
    BOOL DrawEdge(RECT* r, UINT edge, UINT flags);
    // Check boxes, radio buttons, push buttons and scroll arrows in the classic look.
    BOOL DrawFrameControl(RECT* r, UINT type, UINT state);
    // A dotted frame drawn by inverting, so drawing it twice removes it.
    void DrawFocusRect(const RECT& r);

    // Lines with the selected pen; LineTo leaves out its end point.
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    POINT GetCurrentPosition() const { return state_.position; }
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    COLORREF SetPixel(int x, int y, COLORREF c);
    COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside the clip

    // Text in the selected font, the text colour and (OPAQUE mode) on the background colour.
    BOOL TextOut(int x, int y, std::u16string_view text);
    // Returns the height of the text drawn (or, with DT_CALCRECT, measured into *r), 0 on error.
    int DrawText(std::u16string_view text, RECT* r, UINT format);
    SIZE GetTextExtent(std::u16string_view text) const;
    BOOL GetTextMetrics(TEXTMETRIC* out) const;

    // Blits from the bitmap selected into `source`.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, DWORD rop);
    BOOL MaskBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                 HBITMAP mask, int xMask, int yMask, DWORD rop4);
    // Copies every pixel except those of `transparent` colour.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                        int srcWidth, int srcHeight, UINT transparent);
    // Raster operation with the selected brush as pattern and no source.
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // A whole bitmap at its own size (handy where a memory context would only be ceremony).
    BOOL DrawBitmap(int x, int y, HBITMAP bitmap, DWORD rop = SRCCOPY);
    // The icon through its mask, at its own size (DrawIcon) or scaled (cx, cy > 0).
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }
    BOOL DrawIconEx(int x, int y, HICON icon, int cx, int cy);
    // A picture at its own size, plain or in the disabled look: its dark pixels embossed in the
    // highlight and shadow colours. Pixels of colour `transparent` (and an icon's mask) are left
    // out. `size` 0 by 0 is the picture's own size; larger pictures are cut to it.
    BOOL DrawState(POINT p, SIZE size, HBITMAP bitmap, UINT flags, COLORREF transparent = CLR_INVALID);
    BOOL DrawState(POINT p, SIZE size, HICON icon, UINT flags);

private:
    struct State {
        POINT origin{};
        RECT clip{};  // device pixels, inside the raster
        COLORREF textColor = 0x000000;
        COLORREF bkColor = 0xFFFFFF;
        int bkMode = OPAQUE;
        UINT textAlign = TA_LEFT | TA_TOP;
        int rop2 = R2_COPYPEN;
        HFONT font = HFONT_NULL;
        HPEN pen = HPEN_NULL;
        HBRUSH brush = HBRUSH_NULL;
        POINT position{};
    };
    class Canvas;  // a cairo context on the target, set up with origin and clip
    friend class Canvas;

    RECT toDevice(const RECT& logical) const;
    RECT clipped(const RECT& logical) const;  // device rectangle inside the clip
    void fillDevice(const RECT& device, std::uint32_t argb);
    void mixDevice(const RECT& device, COLORREF color);  // a fill in the ROP2 mode
    void strokeLine(POINT from, POINT to);
    // `width` is the line's measured width, which the caller already knows.
    void drawTextLine(std::u16string_view text, int x, int y, int width, bool underlineMnemonic, int mnemonic);
    BOOL blit(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
              int srcHeight, DWORD rop, const vrk::win::Raster* mask, int xMask, int yMask,
              DWORD backRop, const COLORREF* transparent);
    void resetState();
    BOOL drawState(POINT p, SIZE size, const vrk::win::Raster& picture, UINT flags, COLORREF transparent);

    std::unique_ptr<vrk::win::Raster> own_;  // the default bitmap of a memory context
    vrk::win::Raster* target_ = nullptr;
    HBITMAP bitmap_ = HBITMAP_NULL;
    bool memory_ = false;
    State state_;
    std::vector<State> saved_;
};

namespace vrk::win {
// The classic check mark, 7 by 7 pixels with its top-left corner at (x, y).
void drawCheckMark(CDC& dc, int x, int y, COLORREF color);
}  // namespace vrk::win
