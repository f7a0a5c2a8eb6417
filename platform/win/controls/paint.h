#pragma once
// Drawing pieces the controls share: their font, colours from the parent, field frames,
// item rows and the scroll bar of a list.
#include <string_view>

#include "platform/win/gdi/dc.h"
#include "platform/win/wnd.h"

namespace vrk::win::paint {

// The control's font, else its parent's; HFONT_NULL draws in the default GUI font.
HFONT fontOf(const CWnd& wnd);
int lineHeight(const CWnd& wnd);  // the cell height of the font

// Asks the parent for colours and background (WM_CTLCOLOR*); `fallback` fills when it gives none,
// a hollow brush fills nothing.
// Returns the background colour used.
COLORREF background(CWnd& wnd, CDC& dc, UINT ctlColorMessage, const RECT& r, COLORREF fallback);

// The picture a button or a label shows, an icon or a bitmap (the caller owns both): drawn in
// the middle of `r`, or at its top left.
struct Picture {
    HICON icon = HICON_NULL;
    HBITMAP bitmap = HBITMAP_NULL;
    // Whether there was one of the kind asked for to draw.
    bool draw(CDC& dc, const RECT& r, bool iconKind, bool centred) const;
    // Each gives back the one shown before and asks `owner` to paint again.
    HICON set(CWnd& owner, HICON newIcon);
    HBITMAP set(CWnd& owner, HBITMAP newBitmap);
};

// A sunken client edge around `r` (shrunk to the inside).
void clientEdge(CDC& dc, RECT& r);
// A row of a list: highlighted when selected, with a dotted frame when it has the caret.
void itemRow(CDC& dc, const RECT& r, std::u16string_view text, bool selected, bool caret, bool enabled,
             int textIndent = 2);
// A vertical scroll bar (arrows and thumb) showing `first` of `total` rows, `visible` at a time.
void verticalScrollBar(CDC& dc, const RECT& r, int first, int visible, int total);
constexpr int kScrollBarWidth = 16;

}  // namespace vrk::win::paint
