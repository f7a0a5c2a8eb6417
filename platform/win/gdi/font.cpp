#include "platform/win/gdi/font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <map>
#include <tuple>

#include "platform/os/utf.h"
#include "platform/win/gdi/font_cairo.h"
#include "platform/win/gdi/handle_table.h"

namespace vrk::win {
namespace {

using detail::ResolvedFont;

// The face every font name is drawn and measured with, by weight: first the one made to the
// widths of the home platform's dialog face, then DejaVu Sans when that package is missing.
// A fixed list rather than a fontconfig match, so that every machine measures text alike.
constexpr const char* kRegularFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr const char* kBoldFiles[] = {"/usr/share/wine/fonts/tahomabd.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// Neither face has an italic of its own; the home platform slants the upright one as well.
constexpr double kItalicSlant = 0.2;

// A font file and its cairo face, loaded once and kept for the process.
struct Typeface {
    cairo_font_face_t* face = nullptr;
    FT_Face ft = nullptr;        // none for the system's font
    std::string file;            // empty for the system's font
    double cellPerEm = 1.164;    // (ascent + descent) / units per em
    double ascentPerEm = 0.928;  // ascent / units per em
};

FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// The cell as the home platform measures it: the OS/2 table's Windows ascent and descent, which
// may differ from the typographic ones that FreeType reports.
void takeCellMetrics(FT_Face ft, Typeface& t) {
    if (ft->units_per_EM == 0)
        return;
    double ascent = ft->ascender, descent = -double(ft->descender);
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
    if (ascent + descent <= 0)
        return;
    t.cellPerEm = (ascent + descent) / ft->units_per_EM;
    t.ascentPerEm = ascent / ft->units_per_EM;
}

// File `index` of the list for the weight, or none when it cannot be loaded.
const Typeface* fileTypeface(bool bold, int index) {
    static Typeface faces[2][2];
    static bool tried[2][2] = {};
    Typeface& t = faces[bold ? 1 : 0][index];
    if (!std::exchange(tried[bold ? 1 : 0][index], true)) {
        const char* path = (bold ? kBoldFiles : kRegularFiles)[index];
        if (freetype() && FT_New_Face(freetype(), path, 0, &t.ft) == 0) {
            t.face = cairo_ft_font_face_create_for_ft_face(t.ft, 0);
            t.file = path;
            takeCellMetrics(t.ft, t);
        } else {
            t.ft = nullptr;
        }
    }
    return t.face ? &t : nullptr;
}

const Typeface& typeface(bool bold) {
    for (int index = 0; index < 2; ++index)
        if (const Typeface* t = fileTypeface(bold, index))
            return *t;
    static Typeface system[2];
    Typeface& t = system[bold ? 1 : 0];
    if (!t.face) {
        // Without a file text still shows, but its metrics are those of whatever font the system
        // finds, so say so once.
        std::fprintf(stderr, "vorkan: none of the font files %s, %s can be loaded (install fonts-wine or "
                             "fonts-dejavu-core); text is measured with another font\n",
                     (bold ? kBoldFiles : kRegularFiles)[0], (bold ? kBoldFiles : kRegularFiles)[1]);
        t.face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                            bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    return t;
}

// The face for characters that the dialog face has no glyph for, as the home platform links
// another font in for them: DejaVu Sans, unless that is the dialog face already.
const Typeface* fallbackTypeface(bool bold) {
    const Typeface* fallback = fileTypeface(bold, 1);
    return fallback && fallback != &typeface(bold) ? fallback : nullptr;
}

// Fonts of the same size and style share one cairo font.
using FontKey = std::tuple<long, long, bool, bool>;  // em and width in 1/64 pixels, bold, italic

cairo_scaled_font_t* makeScaledFont(const Typeface& t, double em, double xScale, bool italic) {
    cairo_matrix_t fontMatrix, identity;
    // The slant leans the tops of the glyphs to the right and leaves their advances as they are.
    cairo_matrix_init(&fontMatrix, em * xScale, 0, italic ? -kItalicSlant * em : 0, em, 0, 0);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // Whole-pixel advances without hinting: the same widths on every machine and every size.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(t.face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    return scaled;
}

int advance(cairo_scaled_font_t* font, const std::string& utf8) {
    cairo_text_extents_t e;
    cairo_scaled_font_text_extents(font, utf8.c_str(), &e);
    return int(std::lround(e.x_advance));
}

// The cairo fonts and metrics that fonts of one size and style share; the style flags a
// description adds are resolve()'s.
const ResolvedFont& sharedFont(const LOGFONT& log) {
    static auto* cache = new std::map<FontKey, ResolvedFont>;
    const bool bold = log.lfWeight >= FW_SEMIBOLD;
    const bool italic = log.lfItalic != 0;
    const Typeface& t = typeface(bold);
    double em = 11;
    if (log.lfHeight < 0) em = -double(log.lfHeight);
    else if (log.lfHeight > 0) em = log.lfHeight / t.cellPerEm;
    em = std::min(em, 2000.0);
    const long width = std::clamp<long>(log.lfWidth, 0, 2000);
    const FontKey key{std::lround(em * 64), width, bold, italic};
    auto it = cache->find(key);
    if (it == cache->end()) {
        ResolvedFont r;
        r.bold = bold;
        r.scaled = makeScaledFont(t, em, 1.0, italic);
        double xScale = 1.0;
        if (width > 0) {
            // A width asks for that average character width: stretch the face to give it.
            const int natural = std::max(1, advance(r.scaled, "x"));
            cairo_scaled_font_destroy(r.scaled);
            xScale = double(width) / natural;
            r.scaled = makeScaledFont(t, em, xScale, italic);
        }
        if (const Typeface* fallback = fallbackTypeface(bold))
            r.fallback = makeScaledFont(*fallback, em, xScale, italic);
        cairo_font_extents_t fe;
        cairo_scaled_font_extents(r.scaled, &fe);
        TEXTMETRIC& tm = r.metrics;
        // From the face's own figures, so that a cell height asked for is the one given.
        tm.tmHeight = std::max<LONG>(1, LONG(std::lround(em * t.cellPerEm)));
        tm.tmAscent = std::min<LONG>(tm.tmHeight, LONG(std::lround(em * t.ascentPerEm)));
        tm.tmDescent = tm.tmHeight - tm.tmAscent;
        tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - LONG(std::lround(em)));
        tm.tmExternalLeading = 0;
        tm.tmAveCharWidth = advance(r.scaled, "x");
        tm.tmMaxCharWidth = LONG(std::lround(fe.max_x_advance));
        auto* ascii = new std::array<double, 128>{};
        for (int c = 1; c < 128; ++c) {
            const char one[2] = {char(c), 0};
            cairo_text_extents_t e;
            cairo_scaled_font_text_extents(r.scaled, one, &e);
            (*ascii)[std::size_t(c)] = e.x_advance;
        }
        r.ascii = ascii;
        it = cache->emplace(key, r).first;
    }
    return it->second;
}

ResolvedFont resolve(const LOGFONT& log) {
    const bool italic = log.lfItalic != 0;
    ResolvedFont r = sharedFont(log);
    r.metrics.tmWeight = log.lfWeight == 0 ? FW_NORMAL : log.lfWeight;
    r.metrics.tmItalic = italic;
    r.metrics.tmUnderlined = log.lfUnderline != 0;
    r.metrics.tmStruckOut = log.lfStrikeOut != 0;
    r.underline = log.lfUnderline != 0;
    r.strikeOut = log.lfStrikeOut != 0;
    return r;
}

struct FontObject {
    LOGFONT log;
    ResolvedFont resolved;
    bool stock = false;
};

detail::HandleTable<HFONT, FontObject>& fonts() {
    static auto* table = new detail::HandleTable<HFONT, FontObject>;
    return *table;
}

HFONT addFont(const LOGFONT& log, bool stock) {
    return fonts().add(std::make_unique<FontObject>(FontObject{log, resolve(log), stock}));
}

LOGFONT logFont(LONG height, LONG weight, const char16_t* face) {
    LOGFONT log;
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfFaceName = face;
    return log;
}

}  // namespace

std::string fontFilePath(bool bold) { return typeface(bold).file; }

int pixelsFromPoints(double points) { return int(std::lround(points * 96.0 / 72.0)); }

namespace detail {

const ResolvedFont& resolveFont(HFONT font) {
    if (const FontObject* object = fonts().find(font)) return object->resolved;
    return fonts().find(GetStockFont(DEFAULT_GUI_FONT))->resolved;
}

void forEachRun(const ResolvedFont& font, std::u16string_view text,
                const std::function<void(cairo_scaled_font_t*, const std::string&)>& run) {
    if (text.empty()) return;
    const bool plain = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
    const FT_Face own = typeface(font.bold).ft;
    if (!font.fallback || plain || !own) {
        run(font.scaled, os::utf16ToUtf8(text));
        return;
    }
    std::size_t start = 0;
    bool startOwn = true;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = text[i];
        std::size_t units = 1;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        }
        const bool isOwn = c < 0x80 || FT_Get_Char_Index(own, c) != 0;
        if (i == 0) startOwn = isOwn;
        else if (isOwn != startOwn) {
            run(startOwn ? font.scaled : font.fallback, os::utf16ToUtf8(text.substr(start, i - start)));
            start = i;
            startOwn = isOwn;
        }
        i += units;
    }
    run(startOwn ? font.scaled : font.fallback, os::utf16ToUtf8(text.substr(start)));
}

int textWidth(const ResolvedFont& font, std::u16string_view text) {
    // Plain text goes to the font's own face in one run, whose advance is the sum of its
    // characters' advances, added in the same order: the same figure, without shaping.
    if (font.ascii && std::all_of(text.begin(), text.end(), [](char16_t c) { return c > 0 && c < 0x80; })) {
        double sum = 0;
        for (char16_t c : text) sum += (*font.ascii)[c];
        return int(std::lround(sum));
    }
    int width = 0;
    forEachRun(font, text, [&](cairo_scaled_font_t* scaled, const std::string& utf8) { width += advance(scaled, utf8); });
    return width;
}

}  // namespace detail

TEXTMETRIC fontMetrics(HFONT font) { return detail::resolveFont(font).metrics; }

SIZE textExtent(HFONT font, std::u16string_view text) {
    const ResolvedFont& f = detail::resolveFont(font);
    return SIZE{detail::textWidth(f, text), f.metrics.tmHeight};
}

TEXTMETRIC fontMetrics(const LOGFONT& font) { return resolve(font).metrics; }

SIZE textExtent(const LOGFONT& font, std::u16string_view text) {
    // Width and cell height do not depend on the flags resolve() adds: no copy of the font.
    const ResolvedFont& f = sharedFont(font);
    return SIZE{detail::textWidth(f, text), f.metrics.tmHeight};
}

bool isLiveObject(HFONT font) { return fonts().find(font) != nullptr; }

}  // namespace vrk::win

using vrk::win::fonts;

HFONT CreateFontIndirect(const LOGFONT* font) {
    return font ? vrk::win::addFont(*font, false) : HFONT_NULL;
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, std::u16string_view face) {
    LOGFONT log;
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = BYTE(italic != 0);
    log.lfUnderline = BYTE(underline != 0);
    log.lfStrikeOut = BYTE(strikeOut != 0);
    log.lfCharSet = BYTE(charSet);
    log.lfOutPrecision = BYTE(outPrecision);
    log.lfClipPrecision = BYTE(clipPrecision);
    log.lfQuality = BYTE(quality);
    log.lfPitchAndFamily = BYTE(pitchAndFamily);
    log.lfFaceName = std::u16string(face);
    return CreateFontIndirect(&log);
}

int GetObject(HFONT font, int size, LOGFONT* out) {
    const auto* object = fonts().find(font);
    if (!object) return 0;
    if (!out) return int(sizeof(LOGFONT));
    if (size < int(sizeof(LOGFONT))) return 0;
    *out = object->log;
    return int(sizeof(LOGFONT));
}

BOOL DeleteObject(HFONT font) {
    const auto* object = fonts().find(font);
    if (!object || object->stock) return FALSE;
    return fonts().remove(font) ? TRUE : FALSE;
}

HFONT GetStockFont(int which) {
    using vrk::win::addFont;
    using vrk::win::logFont;
    switch (which) {
        case DEFAULT_GUI_FONT: {
            static HFONT f = addFont(logFont(-11, FW_NORMAL, u"Tahoma"), true);
            return f;
        }
        case ANSI_VAR_FONT: {
            static HFONT f = addFont(logFont(-11, FW_NORMAL, u"MS Sans Serif"), true);
            return f;
        }
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT: {
            static HFONT f = addFont(logFont(16, FW_BOLD, u"System"), true);
            return f;
        }
        default: return HFONT_NULL;
    }
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) { return replace(::CreateFontIndirect(font)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, std::u16string_view face) {
    return replace(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

BOOL CFont::CreatePointFont(int pointTenths, std::u16string_view face) {
    LOGFONT log;
    log.lfHeight = -vrk::win::pixelsFromPoints(pointTenths / 10.0);
    log.lfFaceName = std::u16string(face);
    return CreateFontIndirect(&log);
}

int CFont::GetLogFont(LOGFONT* out) const { return ::GetObject(m_hObject, int(sizeof(LOGFONT)), out); }
