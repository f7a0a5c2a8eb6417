#pragma once
// The grid's scroll bars: where the thumb lies, and how a bar is drawn (both directions).
#include "platform/win/gdi/dc.h"

namespace vrk::spread {

struct ThumbPlace {
    int offset = 0, length = 0;  // within the track (between the arrows); length 0: no thumb
};
// The thumb of a bar whose track is `track` pixels long, showing `visible` of `total` lines
// from line `first` (counting from 0).
ThumbPlace thumbPlace(int track, int first, int visible, int total);

// A bar with its two arrow buttons and the thumb; `vertical` puts the arrows at top and bottom.
void paintScrollBar(CDC& dc, const RECT& r, bool vertical, int first, int visible, int total);

}  // namespace vrk::spread
