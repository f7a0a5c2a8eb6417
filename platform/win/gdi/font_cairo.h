#pragma once
// Inside the painting code: the cairo font a font handle resolves to.
#include <cairo.h>

#include "platform/win/gdi/font.h"

namespace vrk::win::detail {

struct ResolvedFont {
    cairo_scaled_font_t* scaled = nullptr;  // owned by the font cache, lives for the process
    TEXTMETRIC metrics;
    bool underline = false;
    bool strikeOut = false;
};

// A handle that names no font resolves to the default GUI font.
const ResolvedFont& resolveFont(HFONT font);
// Sum of whole-pixel advances.
int textWidth(const ResolvedFont& font, std::u16string_view text);

}  // namespace vrk::win::detail
