/*
 * Draws in software what a GDI device context offers (fills, edges, frame controls, lines, text,
 * blits, icons) straight into the 32-bit pixels of a raster. Callers pass logical coordinates; the
 * viewport origin is added to reach device pixels, and the result is cut to the clip, which is
 * held in device pixels and kept within the target raster, so the loops may index rows directly.
 * Smooth or wide shapes and glyphs go through a short-lived cairo context on the same memory. The
 * current attributes, origin and clip sit in one state value that is saved and restored as a
 * whole, while the selected bitmap stays outside it.
 */
#include "platform/win/gdi/dc.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/os/utf.h"
#include "platform/win/gdi/font_cairo.h"
#include "platform/win/gdi/icon.h"

using vrk::win::Raster;

namespace {

// Bitwise mixes work on all 32 bits and would spoil the alpha byte, so their results have this put
// back.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Rectangles that merely touch or lie apart give the all-zero rectangle: {0,0,5,5} with {5,0,9,5}
// has left 5 and right 5, so nothing is shared. Loops over such a result run no steps.
RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return RECT{};
    return r;
}

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Coordinates far outside any raster are held at a bound, so arithmetic on them cannot overflow
// and loops over them stay short.
LONG bounded(std::int64_t v) {
    constexpr std::int64_t kLimit = std::int64_t(1) << 30;
    return LONG(std::clamp(v, -kLimit, kLimit));
}

// The arguments are 64-bit so that x + cx is summed before it is held at the bound. With x =
// 2147483647 and cx = 10 both edges land on 1073741824 and the rectangle is empty instead of
// wrapping to a negative right edge.
RECT rectOf(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy) {
    return RECT{bounded(x), bounded(y), bounded(x + cx), bounded(y + cy)};
}

// The truth table of a raster operation applied bitwise: bit i of `table` is the result for the
// inputs whose bits form i (pattern 4, source 2, destination 1).
std::uint32_t rop3(unsigned table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = 0;
    // Each set bit adds the positions where the three inputs form that index. Table 0xCC has bits
    // 2, 3, 6 and 7 set, all the indices containing 2, so the result is the source; 0x5A has bits
    // 1, 3, 4 and 6, which is pattern xor destination.
    for (unsigned i = 0; i < 8; ++i) {
        if ((table >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r;
}

// ROP2 mixes: the mode minus one is the table over pen (2) and destination (1).
std::uint32_t rop2(int mode, std::uint32_t p, std::uint32_t d) {
    // R2_XORPEN is 7, so its table is 6, binary 0110: bits 1 and 2 are set, where exactly one of
    // pen and destination is 1. R2_COPYPEN is 13, table 12, which is the pen alone.
    const unsigned table = unsigned(mode - 1) & 15;
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 4; ++i) {
        if ((table >> i) & 1) r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
    }
    // Two opaque pixels under xor would end with alpha 0, so the alpha byte is forced back to
    // full.
    return (r & 0x00FFFFFFu) | kOpaque;
}

// Shifting by two lays each table entry for source 1 over its partner for source 0, and 0x33 keeps
// the four partners. If a pair differs, the source matters: 0xCC gives 0x33, while the pattern
// copy 0xF0 gives 0 and can run without a source.
bool ropUsesSource(unsigned table) { return ((table >> 2) ^ table) & 0x33; }

// Dash patterns of one-pixel pens, in pixels on and off.
std::vector<int> dashPattern(int style) {
    // Entries at even positions are drawn and those at odd positions skipped. An empty list means
    // a solid line, since strokeLine then finds a period of 0 and leaves no gaps.
    switch (style) {
        case PS_DASH: return {18, 6};
        case PS_DOT: return {3, 3};
        case PS_DASHDOT: return {9, 6, 3, 6};
        case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
        default: return {};
    }
}

}  // namespace

// A cairo context on the target raster with the clip and the origin of the device context.
class CDC::Canvas {
public:
    // The cairo surface borrows the raster's pixels and copies nothing, so the raster has to
    // outlive the canvas. Callers keep a canvas in a narrow scope and let it end before they write
    // to the same pixels directly.
    explicit Canvas(const CDC& dc) {
        Raster& r = *dc.target_;
        surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(r.data()), CAIRO_FORMAT_ARGB32,
                                                       r.width(), r.height(), r.stride());
        cr_ = cairo_create(surface_);
        const RECT& c = dc.state_.clip;
        // The clip is in device pixels, so it must be set before the translation; the other way
        // round it would be shifted by the origin. Shapes drawn later are in logical coordinates
        // and need the shift.
        cairo_rectangle(cr_, c.left, c.top, c.right - c.left, c.bottom - c.top);
        cairo_clip(cr_);
        cairo_translate(cr_, dc.state_.origin.x, dc.state_.origin.y);
        // The classic look is drawn pixel-exact; text keeps the font's own smoothing.
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    }
    // The flush makes sure that whatever cairo still holds back is in the raster's memory before
    // other code reads or writes its rows.
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_flush(surface_);
        cairo_surface_destroy(surface_);
    }
    // The destructor releases both raw pointers, so a copy would release them twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* get() const { return cr_; }
    void color(COLORREF c) const {
        cairo_set_source_rgb(cr_, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    }

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

CDC::CDC() { CreateCompatibleDC(nullptr); }

// The raster is borrowed: only its address is kept, and the caller must keep it alive as long as
// the context draws on it.
CDC::CDC(Raster& target) : target_(&target) { resetState(); }

// The mark on the bitmap is taken off here, as otherwise the bitmap would go on counting as
// selected into a context that is gone.
CDC::~CDC() {
    if (bitmap_ != HBITMAP_NULL) vrk::win::detail::markSelected(bitmap_, false);
}

// The target must be set before this runs, because the clip takes its size from it. The saved
// states are dropped too, so numbers handed out earlier by SaveDC no longer restore anything.
void CDC::resetState() {
    state_ = State{};
    state_.clip = RECT{0, 0, target_->width(), target_->height()};
    state_.font = GetStockFont(DEFAULT_GUI_FONT);
    state_.pen = GetStockPen(BLACK_PEN);
    state_.brush = GetStockBrush(WHITE_BRUSH);
    saved_.clear();
}

// The argument is not looked at. The context lets go of its bitmap and starts over on a private
// one-pixel monochrome raster, which makes blits into it convert to black and white until a bitmap
// is selected. Replacing own_ frees the earlier private raster, so target_ has to be pointed at
// the new one before resetState reads its size.
BOOL CDC::CreateCompatibleDC(CDC*) {
    if (bitmap_ != HBITMAP_NULL) vrk::win::detail::markSelected(bitmap_, false);
    bitmap_ = HBITMAP_NULL;
    own_ = std::make_unique<Raster>(1, 1, kBlack);
    own_->setMonochrome(true);
    target_ = own_.get();
    memory_ = true;
    resetState();
    return TRUE;
}

// The object stays usable afterwards: it is a fresh memory context on its one-pixel raster, not a
// dead handle.
BOOL CDC::DeleteDC() { return CreateCompatibleDC(nullptr); }

// ---- coordinates and clipping

POINT CDC::SetViewportOrg(int x, int y) { return std::exchange(state_.origin, POINT{bounded(x), bounded(y)}); }

POINT CDC::OffsetViewportOrg(int dx, int dy) {
    // The sum is made in 64 bits and then held at the bound, so repeated offsets cannot wrap
    // around.
    const POINT old = state_.origin;
    state_.origin = POINT{bounded(std::int64_t(old.x) + dx), bounded(std::int64_t(old.y) + dy)};
    return old;
}

// Logical to device is a plain shift: with the origin at {10, 20}, {0, 0, 5, 5} becomes {10, 20,
// 15, 25}.
RECT CDC::toDevice(const RECT& r) const {
    const POINT o = state_.origin;
    return RECT{bounded(std::int64_t(r.left) + o.x), bounded(std::int64_t(r.top) + o.y),
                bounded(std::int64_t(r.right) + o.x), bounded(std::int64_t(r.bottom) + o.y)};
}

// This is the bounds check of the drawing code. The clip lies within the target raster, so a
// non-empty result can be used as row and column indices without further tests.
RECT CDC::clipped(const RECT& logical) const { return intersect(toDevice(logical), state_.clip); }

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    // The clip can only shrink here. It is stored in device pixels, so moving the origin later
    // does not move it.
    state_.clip = intersect(state_.clip, toDevice(RECT{left, top, right, bottom}));
    return isEmpty(state_.clip) ? 1 /* NULLREGION */ : 2 /* SIMPLEREGION */;
}

// Unlike IntersectClipRect this replaces the old clip, and it takes device pixels without adding
// the origin. Cutting it to the raster keeps the rule that clipped() relies on.
void CDC::SelectClipRect(const RECT& device) {
    state_.clip = intersect(device, RECT{0, 0, target_->width(), target_->height()});
}

void CDC::ResetClip() { state_.clip = RECT{0, 0, target_->width(), target_->height()}; }

// The clip is shifted back to logical coordinates: a clip of {0, 0, 100, 50} with the origin at
// {10, 5} is reported as {-10, -5, 90, 45}. A null pointer is accepted when just the return code
// is wanted.
int CDC::GetClipBox(RECT* logical) const {
    const RECT& c = state_.clip;
    const POINT o = state_.origin;
    if (logical) *logical = RECT{c.left - o.x, c.top - o.y, c.right - o.x, c.bottom - o.y};
    return isEmpty(c) ? 1 : 2;
}

BOOL CDC::PtVisible(int x, int y) const { return !isEmpty(clipped(rectOf(x, y, 1, 1))); }

BOOL CDC::RectVisible(const RECT& logical) const { return !isEmpty(clipped(logical)); }

// The number returned is the depth after saving, 1 for the first, and can be passed to RestoreDC.
// The selected bitmap is not part of what is saved.
int CDC::SaveDC() {
    saved_.push_back(state_);
    return int(saved_.size());
}

BOOL CDC::RestoreDC(int saved) {
    if (saved_.empty()) return FALSE;
    const int n = int(saved_.size());
    // Positive numbers count from the oldest state and negative ones back from the newest. With
    // three states saved, 1 gives index 0 and -1 gives index 2; 0 gives index -1 and is refused.
    const int index = saved < 0 ? n + saved : saved - 1;
    if (index < 0 || index >= n) return FALSE;
    state_ = saved_[std::size_t(index)];
    // The restored state and those saved after it are dropped together, so going back to the first
    // of three empties the list.
    saved_.resize(std::size_t(index));
    // A bitmap selected since may be smaller than the one the clip was made for.
    state_.clip = intersect(state_.clip, RECT{0, 0, target_->width(), target_->height()});
    return TRUE;
}

// ---- attributes and objects

COLORREF CDC::SetTextColor(COLORREF c) { return std::exchange(state_.textColor, vrk::win::resolveColor(c)); }
COLORREF CDC::SetBkColor(COLORREF c) { return std::exchange(state_.bkColor, vrk::win::resolveColor(c)); }
int CDC::SetBkMode(int mode) {
    // An unknown mode changes nothing and returns 0.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(state_.bkMode, mode);
}
UINT CDC::SetTextAlign(UINT align) { return std::exchange(state_.textAlign, align); }
int CDC::SetROP2(int mode) {
    // The modes run from 1 to 16, so the table that rop2 derives from mode minus one stays within
    // its four bits.
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return std::exchange(state_.rop2, mode);
}

HFONT CDC::SelectObject(HFONT font) {
    // A handle that is no longer live is refused and the current font stays. The old handle is
    // returned so that the caller can select it back; pens and brushes follow the same pattern.
    if (!vrk::win::isLiveObject(font)) return HFONT_NULL;
    return std::exchange(state_.font, font);
}

HPEN CDC::SelectObject(HPEN pen) {
    if (!vrk::win::isLiveObject(pen)) return HPEN_NULL;
    return std::exchange(state_.pen, pen);
}

HBRUSH CDC::SelectObject(HBRUSH brush) {
    if (!vrk::win::isLiveObject(brush)) return HBRUSH_NULL;
    return std::exchange(state_.brush, brush);
}

HBITMAP CDC::SelectObject(HBITMAP bitmap) {
    Raster* raster = vrk::win::bitmapRaster(bitmap);
    // Bitmaps go into memory contexts only; a handle without a raster is refused as well, and in
    // both cases the context is left as it was.
    if (!memory_ || !raster) return HBITMAP_NULL;
    HBITMAP old = bitmap_;
    // The old bitmap is unmarked before the new one is marked. In the opposite order, selecting
    // the bitmap that is already selected would leave it unmarked.
    if (old != HBITMAP_NULL) vrk::win::detail::markSelected(old, false);
    vrk::win::detail::markSelected(bitmap, true);
    bitmap_ = bitmap;
    target_ = raster;
    // The clip was made for the previous raster and may reach beyond the new one, so it is set to
    // the full size of the new target. Origin, colours and the other attributes carry over.
    ResetClip();
    // The home platform hands back the context's own 1 by 1 bitmap; here its stand-in handle is
    // the null handle, which selects nothing when given back.
    return old;
}

// ---- fills

void CDC::fillDevice(const RECT& d, std::uint32_t argb) {
    // The rectangle must come from clipped(): nothing is checked here, and a left edge beyond the
    // right one would give std::fill a reversed range.
    for (LONG y = d.top; y < d.bottom; ++y) std::fill(target_->row(y) + d.left, target_->row(y) + d.right, argb);
}

void CDC::mixDevice(const RECT& d, COLORREF color) {
    // For R2_COPYPEN the table yields the pen colour at each pixel, so a plain fill gives the same
    // picture without the work per bit.
    if (state_.rop2 == R2_COPYPEN) return fillDevice(d, vrk::win::argbOf(color));
    const std::uint32_t p = vrk::win::argbOf(color);
    for (LONG y = d.top; y < d.bottom; ++y) {
        std::uint32_t* row = target_->row(y);
        for (LONG x = d.left; x < d.right; ++x) row[x] = rop2(state_.rop2, p, row[x]);
    }
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c) { FillSolidRect(rectOf(x, y, cx, cy), c); }

// The mix mode plays no part here, in contrast to mixDevice. Edges, controls and text backgrounds
// rely on this to come out in their own colours whatever SetROP2 has set.
void CDC::FillSolidRect(const RECT& r, COLORREF c) { fillDevice(clipped(r), vrk::win::argbOf(vrk::win::resolveColor(c))); }

BOOL CDC::FillRect(const RECT& r, HBRUSH brush) {
    auto color = vrk::win::brushColor(brush);
    if (!vrk::win::isLiveObject(brush)) return FALSE;
    // A live brush that has no colour paints nothing, yet the call counts as a success.
    if (color) fillDevice(clipped(r), vrk::win::argbOf(*color));
    return TRUE;
}

BOOL CDC::FrameRect(const RECT& r, HBRUSH brush) {
    if (!vrk::win::isLiveObject(brush)) return FALSE;
    auto color = vrk::win::brushColor(brush);
    if (!color || isEmpty(r)) return TRUE;
    Draw3dRect(r, *color, *color);
    return TRUE;
}

BOOL CDC::InvertRect(const RECT& r) {
    const RECT d = clipped(r);
    for (LONG y = d.top; y < d.bottom; ++y) {
        std::uint32_t* row = target_->row(y);
        // Flipping the 24 colour bits twice gives the first colour back, so a second call undoes
        // the first.
        for (LONG x = d.left; x < d.right; ++x) row[x] = (~row[x] & 0x00FFFFFFu) | kOpaque;
    }
    return TRUE;
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(rectOf(x, y, cx, cy), topLeft, bottomRight);
}

void CDC::Draw3dRect(const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    const LONG cx = r.right - r.left, cy = r.bottom - r.top;
    if (cx <= 0 || cy <= 0) return;
    // The top and left strips stop one pixel short, which leaves the top-right and bottom-left
    // corners to the second colour. For a 13 by 13 box at 0 the top runs over x 0 to 11, and the
    // right column at x 12 takes the full height. A box of one pixel shows the second colour
    // alone.
    FillSolidRect(r.left, r.top, cx - 1, 1, topLeft);
    FillSolidRect(r.left, r.top, 1, cy - 1, topLeft);
    FillSolidRect(r.right - 1, r.top, 1, cy, bottomRight);
    FillSolidRect(r.left, r.bottom - 1, cx, 1, bottomRight);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    // Corners may come in either order; they are sorted before the widths below are worked out.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const auto pen = vrk::win::penInfo(state_.pen);
    const bool outline = pen && pen->style != PS_NULL;
    const int w = outline ? pen->width : 0;
    if (auto brush = vrk::win::brushColor(state_.brush)) {
        // Without an outline the home platform fills one pixel less to the right and bottom.
        const RECT inside = outline ? RECT{left + w, top + w, right - w, bottom - w} : RECT{left, top, right - 1, bottom - 1};
        // The inside leaves out the outline. With a mix such as xor, a border pixel painted by
        // both brush and pen would otherwise get the two effects on top of each other.
        mixDevice(clipped(inside), *brush);
    }
    if (outline && w == 1) {
        // Thin pens go round through the line code, which knows the dash styles.
        const POINT corners[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        // Each side leaves out its end point, which the next side starts with, so a corner is
        // mixed once. The dash pattern starts anew on each side.
        for (int i = 0; i < 4; ++i) strokeLine(corners[i], corners[(i + 1) % 4]);
    } else if (outline) {
        const COLORREF c = pen->color;
        // The side strips run only between the top and bottom ones, so that a mix mode does not
        // meet the corners twice. For a 10 by 10 rectangle and a pen of 3, the top covers rows 0
        // to 2, the bottom rows 7 to 9 and the sides rows 3 to 6.
        mixDevice(clipped(RECT{left, top, right, top + w}), c);
        mixDevice(clipped(RECT{left, bottom - w, right, bottom}), c);
        mixDevice(clipped(RECT{left, top + w, left + w, bottom - w}), c);
        mixDevice(clipped(RECT{right - w, top + w, right, bottom - w}), c);
    }
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    // Reversed corners are not swapped as in Rectangle; they draw nothing and still report
    // success.
    if (right - left < 1 || bottom - top < 1) return TRUE;
    if (isEmpty(state_.clip)) return TRUE;  // nothing to draw on
    Canvas canvas(*this);
    cairo_t* cr = canvas.get();
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    // The radii are half a pixel short on each side so that a one-pixel outline ends on the
    // rectangle. From 0 to 11 the centre is 5.5 and the radius 5, and the stroke adds 0.5,
    // reaching 0 and 11.
    const double rx = (right - left - 1) / 2.0, ry = (bottom - top - 1) / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A scale of zero would put the cairo context into an error state, so an ellipse one pixel
    // wide is drawn with radius 0.5.
    cairo_scale(cr, std::max(rx, 0.5), std::max(ry, 0.5));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore but the scaling does not, so the pen below keeps the same
    // width all round instead of being stretched with the ellipse.
    cairo_restore(cr);
    if (auto brush = vrk::win::brushColor(state_.brush)) {
        canvas.color(*brush);
        cairo_fill_preserve(cr);
    }
    const auto pen = vrk::win::penInfo(state_.pen);
    if (pen && pen->style != PS_NULL) {
        canvas.color(pen->color);
        cairo_set_line_width(cr, pen->width);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    return TRUE;
}

// ---- edges and frame controls

namespace {

// Colours for two nested one-pixel rings, each split into its top-left and bottom-right halves.
struct EdgeColors {
    COLORREF outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

// Mono takes precedence over flat, and either ignores whether the edge is raised. Otherwise each
// ring is decided by its own raised bit and counts as sunken without it. EDGE_SUNKEN thus gets
// button shadow and highlight outside, dark shadow and light inside. BF_SOFT exchanges the two
// light colours and affects raised rings alone.
EdgeColors edgeColors(UINT edge, UINT flags) {
    EdgeColors c{};
    if (flags & BF_MONO) {
        c = {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
    } else if (flags & BF_FLAT) {
        c = {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
    } else {
        c.outerTopLeft = (edge & BDR_RAISEDOUTER) ? GetSysColor((flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT)
                                                  : GetSysColor(COLOR_BTNSHADOW);
        c.outerBottomRight = (edge & BDR_RAISEDOUTER) ? GetSysColor(COLOR_3DDKSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT);
        c.innerTopLeft = (edge & BDR_RAISEDINNER) ? GetSysColor((flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT)
                                                  : GetSysColor(COLOR_3DDKSHADOW);
        c.innerBottomRight = (edge & BDR_RAISEDINNER) ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_3DLIGHT);
    }
    return c;
}

}  // namespace

BOOL CDC::DrawEdge(RECT* r, UINT edge, UINT flags) {
    if (!r) return FALSE;
    RECT rc = *r;
    const EdgeColors colors = edgeColors(edge, flags);
    // Draws one ring and then shrinks rc by a pixel on the sides that were drawn, so the next ring
    // and the middle fill land inside it. Sides not asked for neither draw nor shrink.
    auto border = [&](COLORREF topLeft, COLORREF bottomRight) {
        if (isEmpty(rc)) return;
        if (flags & BF_RIGHT) FillSolidRect(RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, bottomRight);
        if (flags & BF_BOTTOM) FillSolidRect(RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, bottomRight);
        // The top gives up its last pixel when there is a right side, and the left its last one
        // when there is a bottom, so those corners keep the bottom-right colour.
        if (flags & BF_TOP) FillSolidRect(RECT{rc.left, rc.top, rc.right - ((flags & BF_RIGHT) ? 1 : 0), rc.top + 1}, topLeft);
        if (flags & BF_LEFT) FillSolidRect(RECT{rc.left, rc.top, rc.left + 1, rc.bottom - ((flags & BF_BOTTOM) ? 1 : 0)}, topLeft);
        if (flags & BF_LEFT) ++rc.left;
        if (flags & BF_TOP) ++rc.top;
        if (flags & BF_RIGHT) --rc.right;
        if (flags & BF_BOTTOM) --rc.bottom;
    };
    if (edge & BDR_OUTER) border(colors.outerTopLeft, colors.outerBottomRight);
    if (edge & BDR_INNER) border(colors.innerTopLeft, colors.innerBottomRight);
    if ((flags & BF_MIDDLE) && !isEmpty(rc)) FillSolidRect(rc, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    // The caller gets back what is left inside the rings: a 13 by 13 box with both rings on four
    // sides comes back as {2, 2, 11, 11}.
    if (flags & BF_ADJUST) *r = rc;
    return TRUE;
}

// The mark fills a 7 by 7 area with x, y at its top left. The first column covers rows 2 to 4, the
// third reaches lowest with rows 4 to 6, and the last covers rows 0 to 2. Drawn at 3, 3, its first
// column is x 3, rows 5 to 7, which is where the check-box test looks for black.
void vrk::win::drawCheckMark(CDC& dc, int x, int y, COLORREF color) {
    // Seven columns of three pixels each, starting this far down.
    static constexpr int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) dc.FillSolidRect(x + i, y + kTop[i], 1, 3, color);
}

BOOL CDC::DrawFrameControl(RECT* r, UINT type, UINT state) {
    if (!r) return FALSE;
    const bool inactive = state & DFCS_INACTIVE;
    const bool pushed = state & DFCS_PUSHED;
    // The low five bits name the kind of button and are compared as a whole, because
    // DFCS_BUTTONCHECK is zero and cannot be tested as a flag. Push buttons have a bit in the same
    // range and so go on to the face code further down.
    if (type == DFC_BUTTON && ((state & 0x1F) == DFCS_BUTTONCHECK || (state & 0x1F) == DFCS_BUTTON3STATE)) {
        // A 13 by 13 box, centred in the rectangle.
        const int size = std::min<LONG>({13, r->right - r->left, r->bottom - r->top});
        // Smaller rectangles shrink the box. In {0, 0, 20, 30} the size stays 13 and the box
        // starts at 3, 8.
        RECT box{r->left + (r->right - r->left - size) / 2, r->top + (r->bottom - r->top - size) / 2, 0, 0};
        box.right = box.left + size;
        box.bottom = box.top + size;
        // A checked three-state box is the undecided state; it gets the grey field together with
        // the tick.
        const bool grey = inactive || pushed || ((state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED));
        if (state & (DFCS_FLAT | DFCS_MONO)) {
            FrameRect(box, GetSysColorBrush(COLOR_BTNSHADOW));
            FillSolidRect(RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
        } else {
            RECT inner = box;
            DrawEdge(&inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            FillSolidRect(inner, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
        }
        if (state & DFCS_CHECKED) {
            const COLORREF tick = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
            // The mark is 7 pixels wide, so in a box of 13 it starts 3 pixels in and stays clear
            // of the double edge.
            const int x0 = box.left + (size - 7) / 2, y0 = box.top + (size - 7) / 2;
            vrk::win::drawCheckMark(*this, x0, y0, tick);
        }
        return TRUE;
    }
    if (type == DFC_BUTTON && (state & 0x1F) == DFCS_BUTTONRADIO) {
        const int size = std::min<LONG>({12, r->right - r->left, r->bottom - r->top});
        const int x = r->left + (r->right - r->left - size) / 2, y = r->top + (r->bottom - r->top - size) / 2;
        if (isEmpty(state_.clip)) return TRUE;  // nothing to draw on
        Canvas canvas(*this);
        cairo_t* cr = canvas.get();
        // The canvas starts without smoothing, which would leave a circle of 12 pixels visibly
        // jagged, so it is turned on for this control.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        const double cx = x + size / 2.0, cy = y + size / 2.0, radius = size / 2.0;
        // Draws a one-pixel ring in two halves. Cairo's angles run clockwise on a raster, so 0.75
        // to 1.75 pi passes the left and the top, and the rest passes the right and the bottom.
        // The arc is half a pixel inside rad, so for rad 6 the line covers 5 to 6 and the second
        // ring, one smaller, covers 4 to 5.
        auto ring = [&](double rad, COLORREF topLeft, COLORREF bottomRight) {
            cairo_set_line_width(cr, 1);
            canvas.color(topLeft);
            cairo_arc(cr, cx, cy, rad - 0.5, 0.75 * M_PI, 1.75 * M_PI);
            cairo_stroke(cr);
            canvas.color(bottomRight);
            cairo_arc(cr, cx, cy, rad - 0.5, 1.75 * M_PI, 2.75 * M_PI);
            cairo_stroke(cr);
        };
        canvas.color(GetSysColor(inactive || pushed ? COLOR_BTNFACE : COLOR_WINDOW));
        cairo_arc(cr, cx, cy, radius - 1, 0, 2 * M_PI);
        cairo_fill(cr);
        ring(radius, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        ring(radius - 1, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        if (state & DFCS_CHECKED) {
            canvas.color(GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
            cairo_arc(cr, cx, cy, size / 6.0, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        return TRUE;
    }
    if (type == DFC_BUTTON || type == DFC_SCROLL || type == DFC_CAPTION) {
        RECT face = *r;
        if (state & DFCS_FLAT) {
            FrameRect(face, GetSysColorBrush(COLOR_BTNSHADOW));
            face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
            FillSolidRect(face, GetSysColor(COLOR_BTNFACE));
        } else {
            // BF_ADJUST reduces face to the area inside the edges, from which the size and centre
            // of the glyph are taken.
            DrawEdge(&face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
        }
        if (type == DFC_BUTTON) return TRUE;
        // The face is already painted, so this moves just the glyph, one pixel right and down, as
        // if pressed in.
        if (pushed) face = RECT{face.left + 1, face.top + 1, face.right + 1, face.bottom + 1};
        const COLORREF glyph = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        const int w = face.right - face.left, h = face.bottom - face.top;
        const int cx = face.left + w / 2, cy = face.top + h / 2;
        if (type == DFC_CAPTION) {
            const int half = std::max(1, std::min(w, h) / 4);
            // Two diagonals of two-pixel dashes form the cross. Where the smaller side is 20, half
            // is 5, and both strokes run through the same rows, cy - 5 to cy + 4, in opposite
            // directions.
            for (int i = -half; i < half; ++i) {
                FillSolidRect(cx + i, cy + i, 2, 1, glyph);
                FillSolidRect(cx + i, cy - i - 1, 2, 1, glyph);
            }
            return TRUE;
        }
        // A solid triangle pointing the way of the arrow.
        const int n = std::max(2, std::min(w, h) / 3);
        // The arrow of a combo box is the same as the one for scrolling down.
        const int dir = int(state & 0x1F) == int(DFCS_SCROLLCOMBOBOX) ? int(DFCS_SCROLLDOWN) : int(state & 0x1F);
        for (int i = 0; i < n; ++i) {
            // Odd lengths give the triangle a one-pixel tip on its centre line: for n = 4 the
            // strips are 7, 5, 3 and 1 long. Down and right put the longest strip first; up and
            // left reverse the positions with n - 1 - i.
            const int len = 2 * (n - i) - 1;
            switch (dir) {
                case DFCS_SCROLLUP: FillSolidRect(cx - len / 2, cy - n / 2 + (n - 1 - i), len, 1, glyph); break;
                case DFCS_SCROLLDOWN: FillSolidRect(cx - len / 2, cy - n / 2 + i, len, 1, glyph); break;
                case DFCS_SCROLLLEFT: FillSolidRect(cx - n / 2 + (n - 1 - i), cy - len / 2, 1, len, glyph); break;
                default: FillSolidRect(cx - n / 2 + i, cy - len / 2, 1, len, glyph); break;
            }
        }
        return TRUE;
    }
    return FALSE;
}

void CDC::DrawFocusRect(const RECT& r) {
    const RECT d = toDevice(r);
    const RECT& c = state_.clip;
    auto invert = [&](LONG x, LONG y) {
        // The row and column are tested here, before target_->row is touched, since the frame's
        // edges may lie outside the clip even when the loops do not.
        if (x < c.left || y < c.top || x >= c.right || y >= c.bottom) return;
        std::uint32_t& px = target_->row(y)[x];
        px = (~px & 0x00FFFFFFu) | kOpaque;
    };
    // Every other pixel along the frame, so that a second call restores what was there.
    for (LONG x = std::max(d.left, c.left); x < std::min(d.right, c.right); ++x) {
        // The choice hangs on the sum of the device coordinates, not on the distance along the
        // frame, so the same pixels are picked on each call.
        if ((x + d.top) % 2 == 0) invert(x, d.top);
        // In a frame one pixel high the bottom row is the top row; inverting it again would wipe
        // out the first pass.
        if (d.bottom - 1 > d.top && (x + d.bottom - 1) % 2 == 0) invert(x, d.bottom - 1);
    }
    // The corners were handled with the rows, so the columns start below the top and end above the
    // bottom.
    for (LONG y = std::max(d.top + 1, c.top); y < std::min(d.bottom - 1, c.bottom); ++y) {
        if ((d.left + y) % 2 == 0) invert(d.left, y);
        if (d.right - 1 > d.left && (d.right - 1 + y) % 2 == 0) invert(d.right - 1, y);
    }
}

// ---- lines

POINT CDC::MoveTo(int x, int y) { return std::exchange(state_.position, POINT{x, y}); }

BOOL CDC::LineTo(int x, int y) {
    // With thin pens the end point itself stays undrawn. The next LineTo begins on it, so joined
    // lines touch the shared pixel once, which matters under xor.
    strokeLine(state_.position, POINT{x, y});
    state_.position = POINT{x, y};
    return TRUE;
}

// Takes logical points and has three ways to draw: very long lines are cut and sent through again,
// pens up to one pixel wide are stepped pixel by pixel, and wider ones go to cairo as solid lines,
// without dashes or mix mode.
void CDC::strokeLine(POINT from, POINT to) {
    const auto pen = vrk::win::penInfo(state_.pen);
    if (!pen || pen->style == PS_NULL) return;
    // A line reaching far outside is first cut to the clip, so that neither the steps below nor
    // cairo's fixed-point coordinates meet its length.
    if (std::max(std::abs(std::int64_t(to.x) - from.x), std::abs(std::int64_t(to.y) - from.y)) > 65536) {
        RECT box;
        GetClipBox(&box);
        // The cut is made a little outside the clip, by the pen's width and two pixels, so that
        // the new ends and their round caps do not show.
        const double margin = std::min(pen->width, 1000) + 2.0;
        const double x0 = from.x, y0 = from.y, dx = double(to.x) - from.x, dy = double(to.y) - from.y;
        double t0 = 0, t1 = 1;
        // Liang-Barsky against the four sides.
        const double p[4] = {-dx, dx, -dy, dy};
        // A point at fraction t is inside a side while p * t <= q. For a line from (-100000, 5) to
        // (100000, 5), a clip of 0 to 100 and a margin of 3, the left side gives 99997 / 200000
        // and the right one 100003 / 200000, which cuts the line to x -3 to 103.
        const double q[4] = {x0 - (box.left - margin), (box.right + margin) - x0, y0 - (box.top - margin),
                             (box.bottom + margin) - y0};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                // The line runs parallel to this side and lies beyond it, so no part can show.
                // Handling zero apart also avoids dividing by it below.
                if (q[i] < 0) return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
        }
        // The line enters after it has left, so it misses the box.
        if (t0 >= t1) return;
        const POINT a{LONG(std::lround(x0 + t0 * dx)), LONG(std::lround(y0 + t0 * dy))};
        const POINT b{LONG(std::lround(x0 + t1 * dx)), LONG(std::lround(y0 + t1 * dy))};
        return strokeLine(a, b);
    }
    if (pen->width <= 1) {
        // Bresenham, leaving out the end point, with the pen's dashes and mix mode.
        const std::vector<int> dashes = dashPattern(pen->style);
        int period = 0;
        for (int d : dashes) period += d;
        const std::uint32_t p = vrk::win::argbOf(pen->color);
        int x = from.x, y = from.y;
        const int dx = std::abs(to.x - x), dy = -std::abs(to.y - y);
        const int sx = x < to.x ? 1 : -1, sy = y < to.y ? 1 : -1;
        int err = dx + dy;
        // A line whose two points are equal draws nothing, since the end is tested before the
        // first pixel.
        for (int step = 0; x != to.x || y != to.y; ++step) {
            bool on = true;
            if (period > 0) {
                // The position in the pattern follows the pixel count. For {9, 6, 3, 6} the period
                // is 24; step 40 gives 16, less 9 and 6 leaves 1, which falls into the third
                // entry, an even index, so the pixel is drawn.
                int k = step % period;
                for (std::size_t i = 0; i < dashes.size(); ++i) {
                    if (k < dashes[i]) {
                        on = i % 2 == 0;
                        break;
                    }
                    k -= dashes[i];
                }
            }
            // The sum is made in 64 bits because a point can be anywhere in the int range. The
            // clip test on it is also what keeps the row and column within the raster.
            const std::int64_t px = std::int64_t(x) + state_.origin.x, py = std::int64_t(y) + state_.origin.y;
            const RECT& c = state_.clip;
            if (on && px >= c.left && py >= c.top && px < c.right && py < c.bottom) {
                std::uint32_t& d = target_->row(int(py))[px];
                d = state_.rop2 == R2_COPYPEN ? p : rop2(state_.rop2, p, d);
            }
            // Both tests use the same doubled error, so one step can move in x and y together.
            // From (0, 0) to (4, 2) this draws (0, 0), (1, 1), (2, 1) and (3, 2).
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        return;
    }
    if (isEmpty(state_.clip)) return;  // nothing to draw on
    Canvas canvas(*this);
    cairo_t* cr = canvas.get();
    canvas.color(pen->color);
    cairo_set_line_width(cr, pen->width);
    cairo_set_line_cap(cr, pen->width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    // Half a pixel is added because cairo's whole numbers lie between pixels, and the line should
    // run through pixel centres.
    cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
    cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
    cairo_stroke(cr);
}

BOOL CDC::Polyline(const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    // The current position is neither used nor moved.
    for (int i = 1; i < count; ++i) strokeLine(points[i - 1], points[i]);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    if (auto brush = vrk::win::brushColor(state_.brush)) {
        if (isEmpty(state_.clip)) return TRUE;  // nothing to draw on
        Canvas canvas(*this);
        cairo_t* cr = canvas.get();
        // With the even-odd rule an area enclosed twice, such as the middle of a five-pointed star
        // drawn in one go, stays unfilled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
        for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
        cairo_close_path(cr);
        canvas.color(*brush);
        cairo_fill(cr);
    }
    // The modulo joins the last point to the first. The outline comes after the fill, and after
    // the canvas has closed, so it lies on top.
    for (int i = 0; i < count; ++i) strokeLine(points[i], points[(i + 1) % count]);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c) {
    // PtVisible doubles as the bounds check for the raster access below. A pixel outside the clip
    // is reported as CLR_INVALID, both here and in GetPixel, even if the raster has it.
    if (!PtVisible(x, y)) return CLR_INVALID;
    c = vrk::win::resolveColor(c);
    target_->setPixel(x + state_.origin.x, y + state_.origin.y, vrk::win::argbOf(c));
    return c;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!PtVisible(x, y)) return CLR_INVALID;
    return target_->colorAt(x + state_.origin.x, y + state_.origin.y);
}

// ---- text

SIZE CDC::GetTextExtent(std::u16string_view text) const { return vrk::win::textExtent(state_.font, text); }

BOOL CDC::GetTextMetrics(TEXTMETRIC* out) const {
    if (!out) return FALSE;
    *out = vrk::win::fontMetrics(state_.font);
    return TRUE;
}

// x and y are the top left of the line, and width is what the caller measured for this text; the
// background, underline and strike-out span it without measuring again.
void CDC::drawTextLine(std::u16string_view text, int x, int y, int width, bool underlineMnemonic, int mnemonic) {
    const auto& font = vrk::win::detail::resolveFont(state_.font);
    const int height = font.metrics.tmHeight;
    // The background has to go down before the glyphs, or it would cover them.
    if (state_.bkMode == OPAQUE) FillSolidRect(RECT{x, y, x + width, y + height}, state_.bkColor);
    if (text.empty()) return;
    const int baseline = y + font.metrics.tmAscent;
    {
        // The enclosing block ends the canvas, and so flushes the glyphs, before the lines below
        // are written straight into the raster.
        if (isEmpty(state_.clip)) return;  // nothing to draw on
        Canvas canvas(*this);
        cairo_t* cr = canvas.get();
        canvas.color(state_.textColor);
        cairo_move_to(cr, x, baseline);
        // Each run moves the pen on by its advances, so that the next one follows it.
        vrk::win::detail::forEachRun(font, text, [&](cairo_scaled_font_t* scaled, const std::string& utf8) {
            cairo_set_scaled_font(cr, scaled);
            cairo_show_text(cr, utf8.c_str());
        });
    }
    // A font 13 pixels high gets a line of 1 pixel, one of 28 pixels a line of 2.
    const LONG thickness = std::max<LONG>(1, height / 14);
    if (font.underline) FillSolidRect(x, baseline + 1, width, thickness, state_.textColor);
    if (font.strikeOut) FillSolidRect(x, baseline - font.metrics.tmAscent / 3, width, thickness, state_.textColor);
    if (underlineMnemonic && mnemonic >= 0 && mnemonic < int(text.size())) {
        // The underline is placed by measuring the text before the marked character, so it follows
        // proportional widths.
        const int start = vrk::win::detail::textWidth(font, text.substr(0, std::size_t(mnemonic)));
        const int charWidth = vrk::win::detail::textWidth(font, text.substr(std::size_t(mnemonic), 1));
        FillSolidRect(x + start, baseline + 1, charWidth, 1, state_.textColor);
    }
}

BOOL CDC::TextOut(int x, int y, std::u16string_view text) {
    const auto& font = vrk::win::detail::resolveFont(state_.font);
    const UINT align = state_.textAlign;
    const int width = vrk::win::detail::textWidth(font, text);
    // TA_CENTER contains the bit of TA_RIGHT, so it is compared as a whole and tested first; a
    // simple bit test would take centred text for right-aligned. TA_BASELINE and TA_BOTTOM below
    // overlap in the same way.
    if ((align & TA_CENTER) == TA_CENTER) x -= width / 2;
    else if (align & TA_RIGHT) x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE) y -= font.metrics.tmAscent;
    else if (align & TA_BOTTOM) y -= font.metrics.tmHeight;
    drawTextLine(text, x, y, width, false, -1);
    return TRUE;
}

namespace {

struct TextLine {
    std::u16string text;
    int mnemonic = -1;  // index of the underlined character in this line
    int width = 0;      // measured once: a dialog paints hundreds of captions
};

// Removes the ampersands that mark a mnemonic ("&&" is one ampersand); gives the position of
// the marked character in the result.
std::u16string stripPrefix(std::u16string_view text, int& mnemonic) {
    std::u16string out;
    mnemonic = -1;
    // "&Save && E&xit" becomes "Save & Exit". The S sets the position to 0 and the x later to 8,
    // so the last mark wins. A lone ampersand at the very end is dropped.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&') mnemonic = int(out.size());
        } else if (text[i] == u'&') {
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

std::u16string expandTabs(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text) {
        if (c != u'\t') {
            out.push_back(c);
            continue;
        }
        // If there is no line break, rfind gives npos, and adding 1 wraps it to 0, the start of
        // the text. A tab fills up to the next multiple of 8: after "ab" it adds 6 spaces, at
        // column 8 it adds 8.
        const std::size_t column = out.size() - std::min(out.size(), out.rfind(u'\n') + 1);
        out.append(8 - column % 8, u' ');
    }
    return out;
}

}  // namespace

// The text passes through fixed stages: ampersands out, tabs expanded, split into spans, wrapped,
// shortened with dots, measured. DT_CALCRECT stops there and returns the size, so measuring and
// painting agree on the lines.
int CDC::DrawText(std::u16string_view input, RECT* r, UINT format) {
    if (!r) return 0;
    const auto& font = vrk::win::detail::resolveFont(state_.font);
    auto width = [&](std::u16string_view s) { return vrk::win::detail::textWidth(font, s); };
    const int lineHeight = font.metrics.tmHeight + ((format & DT_EXTERNALLEADING) ? font.metrics.tmExternalLeading : 0);
    const LONG boxWidth = r->right - r->left;

    int mnemonic = -1;
    std::u16string text = (format & DT_NOPREFIX) ? std::u16string(input) : stripPrefix(input, mnemonic);
    if (format & DT_EXPANDTABS) {
        // Tabs are one character each before the expansion; the mnemonic moves with the text.
        const std::u16string before = text.substr(0, mnemonic < 0 ? 0 : std::size_t(mnemonic));
        text = expandTabs(text);
        // A tab's width depends only on what stands before it, so expanding the part before the
        // mark gives the new position. "a\t&b" has the mark at 2 after stripping and at 8 after
        // expansion.
        if (mnemonic >= 0) mnemonic = int(expandTabs(before).size());
    }

    // Paragraphs, then wrapped lines; every line remembers where it starts in `text`.
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // start, length
    if (format & DT_SINGLELINE) {
        // The text stays whole; its line breaks are turned into spaces further down, and word
        // wrapping does not apply.
        spans.emplace_back(0, text.size());
    } else {
        std::size_t start = 0;
        // The loop goes one step past the end so that the last paragraph is closed too. Empty text
        // therefore gives one empty line, and text ending in a break gives a blank line after it.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == u'\n' || text[i] == u'\r') {
                spans.emplace_back(start, i - start);
                // A carriage return followed by a line feed is one break: "a\r\nb" gives the spans
                // (0, 1) and (3, 1).
                if (i < text.size() && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                start = i + 1;
            }
        }
        if (format & DT_WORDBREAK) {
            std::vector<std::pair<std::size_t, std::size_t>> wrapped;
            for (auto [start, length] : spans) {
                std::size_t pos = start;
                const std::size_t end = start + length;
                // A blank paragraph would never enter the loop below, so its empty line is added
                // here.
                if (pos == end) wrapped.emplace_back(pos, 0);
                while (pos < end) {
                    // Take words while they fit; a word wider than the box stands alone.
                    std::size_t lineEnd = pos, scan = pos;
                    while (scan < end) {
                        std::size_t wordEnd = scan;
                        while (wordEnd < end && text[wordEnd] == u' ') ++wordEnd;
                        while (wordEnd < end && text[wordEnd] != u' ') ++wordEnd;
                        // The width is tested only once the line holds a word. The first word is
                        // taken even if too wide, which guarantees that each round moves on. The
                        // length measured includes the spaces between the words.
                        if (lineEnd > pos && width(std::u16string_view(text).substr(pos, wordEnd - pos)) > boxWidth) break;
                        lineEnd = scan = wordEnd;
                    }
                    wrapped.emplace_back(pos, lineEnd - pos);
                    pos = lineEnd;
                    while (pos < end && text[pos] == u' ') ++pos;
                }
            }
            spans = std::move(wrapped);
        }
    }

    std::vector<TextLine> lines;
    for (auto [start, length] : spans) {
        TextLine line{text.substr(start, length), -1};
        // The position is turned into one within this line; lines that do not hold the marked
        // character keep -1.
        if (mnemonic >= int(start) && mnemonic < int(start + length)) line.mnemonic = mnemonic - int(start);
        if (format & DT_SINGLELINE) std::replace_if(line.text.begin(), line.text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
        line.width = width(line.text);
        if ((format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) && line.width > boxWidth) {
            std::u16string tail;
            std::u16string head = line.text;
            if (format & DT_PATH_ELLIPSIS) {
                const std::size_t slash = line.text.find_last_of(u"\\/");
                // The last path component is kept, and characters are taken from the end of what
                // precedes it: "C:\docs\letter.txt" keeps "\letter.txt" and shortens "C:\docs".
                // Without a separator the text is cut at its end as for the other styles.
                if (slash != std::u16string::npos) {
                    tail = line.text.substr(slash);
                    head = line.text.substr(0, slash);
                }
            }
            while (!head.empty() && width(head + u"..." + tail) > boxWidth) head.pop_back();
            line.text = head + u"..." + tail;
            // Characters from the cut onwards have moved or gone, so a mark there is dropped
            // instead of underlining a dot.
            if (line.mnemonic >= int(head.size())) line.mnemonic = -1;
            line.width = width(line.text);
        }
        lines.push_back(std::move(line));
    }

    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    const int total = lineHeight * int(lines.size());
    if (format & DT_CALCRECT) {
        // Left and top stay put and nothing is painted; the other two sides are set to the widest
        // line and the total height.
        r->right = r->left + widest;
        r->bottom = r->top + total;
        return total;
    }

    int y = r->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = r->top + (r->bottom - r->top - lineHeight) / 2;
        else if (format & DT_BOTTOM) y = r->bottom - lineHeight;
    }
    // Saving before the clip is narrowed and restoring by the number returned undoes the
    // narrowing, so the caller's clip survives the call.
    const int saved = SaveDC();
    if (!(format & DT_NOCLIP)) IntersectClipRect(*r);
    const bool underline = !(format & (DT_NOPREFIX | DT_HIDEPREFIX));
    for (const auto& line : lines) {
        const int w = line.width;
        int x = r->left;
        if (format & DT_CENTER) x = r->left + (boxWidth - w) / 2;
        else if (format & DT_RIGHT) x = r->right - w;
        drawTextLine(line.text, x, y, w, underline, line.mnemonic);
        y += lineHeight;
    }
    RestoreDC(saved);
    // For a single line placed in the middle or at the bottom, the result is the distance from the
    // top of the rectangle to the end of the text. In a box 30 high with lines of 16, the text
    // starts at 7 and the result is 23.
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? y - r->top : total;
}

// ---- blits

BOOL CDC::blit(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
               DWORD rop, const Raster* mask, int xMask, int yMask, DWORD backRop, const COLORREF* transparent) {
    // The truth table of a raster operation sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives
    // 0xCC. Fore applies where the mask is set or missing, back where the mask is black.
    const unsigned fore = (rop >> 16) & 0xFF, back = (backRop >> 16) & 0xFF;
    // A source is demanded only if a table depends on it or a colour key has to be compared. One
    // that is passed but not needed is ignored.
    const bool needsSource = ropUsesSource(fore) || (mask && ropUsesSource(back)) || transparent;
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return FALSE;
    if (needsSource && !source) return FALSE;
    if (width == 0 || height == 0) return TRUE;
    // The mask must cover the whole rectangle, even parts that are clipped away, because the loop
    // reads it without checking each pixel.
    if (mask && (xMask < 0 || yMask < 0 || std::int64_t(xMask) + width > mask->width() ||
                 std::int64_t(yMask) + height > mask->height())) {
        return FALSE;
    }

    // Offsets into source and mask are counted from dest, the whole rectangle, while the loops run
    // over the visible area. A blit cut off on the left therefore begins in the middle of the
    // source instead of sliding over.
    const RECT dest = toDevice(rectOf(x, y, width, height));
    const RECT area = intersect(dest, state_.clip);
    if (isEmpty(area)) return TRUE;

    const Raster* src = needsSource ? source->target_ : nullptr;
    const POINT so = needsSource ? source->state_.origin : POINT{};
    const bool fromMono = src && src->monochrome() && !target_->monochrome();
    const bool toMono = src && !src->monochrome() && target_->monochrome();
    const std::uint32_t srcBk = src ? vrk::win::argbOf(source->state_.bkColor) & 0x00FFFFFFu : 0;
    const std::uint32_t fg = vrk::win::argbOf(state_.textColor), bg = vrk::win::argbOf(state_.bkColor);
    const auto brush = vrk::win::brushColor(state_.brush);
    const std::uint32_t pattern = brush ? vrk::win::argbOf(*brush) : kBlack;
    const bool stretch = srcWidth != width || srcHeight != height;

    // The common case, a plain copy between colour rasters, row by row.
    if (src && fore == 0xCC && !mask && !transparent && !stretch && !fromMono && !toMono) {
        for (LONG dy = area.top; dy < area.bottom; ++dy) {
            const std::int64_t sy = std::int64_t(ySrc) + (dy - dest.top) + so.y;
            if (sy < 0 || sy >= src->height()) continue;
            // With dest.left 10 and xSrc 3 the shift is -7, so destination column 10 reads source
            // column 3. Turned round, the source's own edges limit the columns: for a source 20
            // wide they are 7 and 27.
            const std::int64_t shift = std::int64_t(xSrc) + so.x - dest.left;  // source x = dest x + shift
            const std::int64_t from = std::max<std::int64_t>(area.left, -shift);
            const std::int64_t to = std::min<std::int64_t>(area.right, src->width() - shift);
            if (from < to) {
                const std::uint32_t* row = src->row(int(sy));
                std::copy(row + from + shift, row + to + shift, target_->row(dy) + from);
            }
        }
        return TRUE;
    }

    for (LONG dy = area.top; dy < area.bottom; ++dy) {
        const LONG v = dy - dest.top;
        // Stretching repeats or skips whole rows: 2 rows drawn over 4 read 0, 0, 1, 1. The product
        // is made in 64 bits so that large sizes do not overflow.
        const std::int64_t sy = std::int64_t(ySrc) + (stretch ? std::int64_t(v) * srcHeight / height : v) + so.y;
        std::uint32_t* drow = target_->row(dy);
        for (LONG dx = area.left; dx < area.right; ++dx) {
            const LONG u = dx - dest.left;
            std::uint32_t s = 0;
            if (src) {
                const std::int64_t sx = std::int64_t(xSrc) + (stretch ? std::int64_t(u) * srcWidth / width : u) + so.x;
                // Pixels that would be read from outside the source leave the destination as it
                // was.
                if (sx < 0 || sy < 0 || sx >= src->width() || sy >= src->height()) continue;
                s = src->row(int(sy))[sx];
                // From monochrome to colour, white takes this context's background colour and
                // black its text colour. The other way, pixels matching the source context's
                // background colour become white and the rest black. The colour key below is
                // compared after this conversion.
                if (fromMono) s = (s & 0x00FFFFFFu) ? bg : fg;
                else if (toMono) s = ((s & 0x00FFFFFFu) == srcBk) ? kWhite : kBlack;
                if (transparent && vrk::win::colorOf(s) == *transparent) continue;
            }
            unsigned table = fore;
            if (mask) table = (mask->row(yMask + v)[xMask + u] & 0x00FFFFFFu) ? fore : back;
            std::uint32_t& d = drow[dx];
            // A plain copy takes the source pixel with its alpha byte, and 0xAA, which means keep
            // the destination, writes nothing. Other operations are worked out bit by bit and made
            // opaque.
            if (table == 0xCC) d = s;
            else if (table != 0xAA) d = (rop3(table, pattern, s, d) & 0x00FFFFFFu) | kOpaque;
        }
    }
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop) {
    return blit(x, y, width, height, source, xSrc, ySrc, width, height, rop, nullptr, 0, 0, 0, nullptr);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
    return blit(x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, rop, nullptr, 0, 0, 0, nullptr);
}

BOOL CDC::MaskBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, HBITMAP mask, int xMask,
                  int yMask, DWORD rop4) {
    const Raster* m = nullptr;
    if (mask != HBITMAP_NULL) {
        m = vrk::win::bitmapRaster(mask);
        if (!m) return FALSE;
    }
    // The foreground table is in bits 16 to 23 and the background one in bits 24 to 31, which the
    // shift by 8 moves to where blit looks. For 0xAACC0020 the tables are 0xCC and 0xAA: copy
    // where the mask is white, keep the rest.
    const DWORD fore = rop4 & 0x00FFFFFFu;
    const DWORD back = (rop4 >> 8) & 0x00FF0000u;
    // Without a mask only the foreground operation applies.
    return blit(x, y, width, height, source, xSrc, ySrc, width, height, fore, m, xMask, yMask, back, nullptr);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT transparent) {
    const COLORREF key = vrk::win::resolveColor(transparent);
    if (!source) return FALSE;
    return blit(x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, SRCCOPY, nullptr, 0, 0, 0, &key);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    // There is no source here, so operations that read one are refused. INT_MIN is refused because
    // it has no positive counterpart and negating it would overflow.
    if (ropUsesSource((rop >> 16) & 0xFF) || width == INT_MIN || height == INT_MIN) return FALSE;
    // A negative size extends to the left or upwards: x 10 with width -4 becomes x 6 with width 4.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return blit(x, y, width, height, nullptr, 0, 0, width, height, rop, nullptr, 0, 0, 0, nullptr);
}

BOOL CDC::DrawBitmap(int x, int y, HBITMAP bitmap, DWORD rop) {
    Raster* raster = vrk::win::bitmapRaster(bitmap);
    if (!raster) return FALSE;
    // A temporary context with default state wraps the bitmap's raster directly, without marking
    // the bitmap as selected. A monochrome bitmap still takes the colours of the context drawn to.
    CDC source(*raster);
    return BitBlt(x, y, raster->width(), raster->height(), &source, 0, 0, rop);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) { return DrawIconEx(x, y, icon, 0, 0); }

BOOL CDC::DrawIconEx(int x, int y, HICON icon, int cx, int cy) {
    const Raster* picture = vrk::win::iconRaster(icon);
    if (!picture) return FALSE;
    Raster resized;
    // The icon is scaled only if both sizes are positive, at least one differs and the result fits
    // a raster; otherwise it keeps its own size. The scaled copy lives until the end of the
    // function, as picture then points to it.
    if (cx > 0 && cy > 0 && (cx != picture->width() || cy != picture->height()) && Raster::fits(cx, cy)) {
        resized = vrk::win::scaled(*picture, cx, cy);
        picture = &resized;
    }
    const RECT dest = toDevice(rectOf(x, y, picture->width(), picture->height()));
    const RECT area = intersect(dest, state_.clip);
    // Premultiplied "over": the mask (alpha 0) leaves the background as it was.
    for (LONG dy = area.top; dy < area.bottom; ++dy) {
        const std::uint32_t* srow = picture->row(dy - dest.top);
        std::uint32_t* drow = target_->row(dy);
        for (LONG dx = area.left; dx < area.right; ++dx) {
            const std::uint32_t s = srow[dx - dest.left];
            const std::uint32_t a = s >> 24;
            if (a == 255) drow[dx] = s;
            else if (a != 0) {
                const std::uint32_t d = drow[dx];
                std::uint32_t out = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                    // The colours already carry their alpha, so just the background is weighted,
                    // with 127 added for rounding. With alpha 128, a source channel of 128 over
                    // 255 gives 128 + 127 = 255. The cap stops a channel from spilling into the
                    // next one.
                    out |= std::min<std::uint32_t>(255, sc + (dc * (255 - a) + 127) / 255) << shift;
                }
                drow[dx] = out;
            }
        }
    }
    return TRUE;
}

BOOL CDC::DrawState(POINT p, SIZE size, HBITMAP bitmap, UINT flags, COLORREF transparent) {
    const Raster* picture = vrk::win::bitmapRaster(bitmap);
    return picture ? drawState(p, size, *picture, flags, transparent) : FALSE;
}

BOOL CDC::DrawState(POINT p, SIZE size, HICON icon, UINT flags) {
    const Raster* picture = vrk::win::iconRaster(icon);
    // Icons have no colour key; CLR_INVALID tells drawState to go by alpha alone.
    return picture ? drawState(p, size, *picture, flags, CLR_INVALID) : FALSE;
}

BOOL CDC::drawState(POINT p, SIZE size, const Raster& picture, UINT flags, COLORREF transparent) {
    // The size can cut the picture down but not enlarge it; zero or less means the full size.
    const int w = size.cx > 0 ? std::min<int>(size.cx, picture.width()) : picture.width();
    const int h = size.cy > 0 ? std::min<int>(size.cy, picture.height()) : picture.height();
    // A pixel counts if it is at least half opaque and does not have the key colour. x and y must
    // be inside the picture.
    auto shown = [&](int x, int y) {
        const std::uint32_t px = picture.row(y)[x];
        return vrk::win::alphaOf(px) >= 128 && (transparent == CLR_INVALID || vrk::win::colorOf(px) != transparent);
    };
    if (!(flags & (DSS_DISABLED | DSS_MONO))) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!shown(x, y)) continue;
                const RECT d = clipped(rectOf(std::int64_t(p.x) + x, std::int64_t(p.y) + y, 1, 1));
                if (!isEmpty(d)) target_->row(d.top)[d.left] = picture.row(y)[x] | kOpaque;
            }
        }
        return TRUE;
    }
    // What would be black in a monochrome copy is the shape; light pixels fall away.
    auto dark = [&](int x, int y) {
        // The range test comes first because shown reads the pixel without checking.
        if (x < 0 || y < 0 || x >= w || y >= h || !shown(x, y)) return false;
        const COLORREF c = vrk::win::colorOf(picture.row(y)[x]);
        // The weights add up to 100, so the limit is a grey of 192: grey 191 belongs to the shape
        // and grey 192 does not. Pure red, 7650 against 19200, counts as dark; yellow with 22695
        // falls away.
        return GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11 < 192 * 100;
    };
    const COLORREF shadow = (flags & DSS_MONO) ? state_.textColor : GetSysColor(COLOR_3DSHADOW);
    // A disabled picture is drawn twice: first in the highlight colour, one pixel right and down,
    // then in the shadow colour at its place. This order lets the shadow cover the highlight and
    // gives the engraved look. DSS_MONO skips the first pass and uses the text colour, also when
    // both flags are set.
    for (int pass = (flags & DSS_MONO) ? 1 : 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        const COLORREF c = pass == 0 ? GetSysColor(COLOR_3DHILIGHT) : shadow;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (dark(x, y)) FillSolidRect(p.x + x + offset, p.y + y + offset, 1, 1, c);
            }
        }
    }
    return TRUE;
}
