#pragma once
// Inside the painting code: the cairo font a font handle resolves to.
#include <cairo.h>

#include <array>
#include <functional>
#include <string>

#include "platform/win/gdi/font.h"

namespace vrk::win::detail {

struct ResolvedFont {
    cairo_scaled_font_t* scaled = nullptr;  // owned by the font cache, lives for the process
    // The same size in the face for characters the dialog face lacks; none when there is none.
    cairo_scaled_font_t* fallback = nullptr;
    bool bold = false;
    TEXTMETRIC metrics;
    bool underline = false;
    bool strikeOut = false;
    // The advances of the characters 1 to 127 in `scaled`, so that plain text is measured
    // without shaping it; owned by the font cache like `scaled`.
    const std::array<double, 128>* ascii = nullptr;
};

// A handle that names no font resolves to the default GUI font.
const ResolvedFont& resolveFont(HFONT font);
// The text in runs of one cairo font each, in order: the font's own, or its fallback for
// characters it has no glyph for.
void forEachRun(const ResolvedFont& font, std::u16string_view text,
                const std::function<void(cairo_scaled_font_t*, const std::string&)>& run);
// Sum of whole-pixel advances.
int textWidth(const ResolvedFont& font, std::u16string_view text);

}  // namespace vrk::win::detail
