#pragma once
// Fonts and text metrics. Every face name ("Tahoma", "MS Shell Dlg", "Arial", ...) is drawn and
// measured with one face loaded from its file, so text metrics are the same on every machine: a
// face made to the widths of the home platform's dialog face (Tahoma), else DejaVu Sans.
#include <string>
#include <string_view>

#include "platform/win/gdi/gdi_object.h"
#include "platform/win/types.h"

constexpr LONG FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_MEDIUM = 500,
               FW_SEMIBOLD = 600, FW_BOLD = 700, FW_HEAVY = 900;
constexpr BYTE DEFAULT_CHARSET = 1, ANSI_CHARSET = 0;
constexpr BYTE OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0, DEFAULT_QUALITY = 0,
               DEFAULT_PITCH = 0, FF_DONTCARE = 0, FF_SWISS = 0x20;

// Stock objects, by the home platform's numbers.
constexpr int ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEVICE_DEFAULT_FONT = 14, DEFAULT_GUI_FONT = 17;

struct LOGFONT {
    // Negative: the character (em) height in pixels; positive: the cell height (ascent plus
    // descent); 0: the default size.
    LONG lfHeight = 0;
    LONG lfWidth = 0;  // 0: the face's own proportions; otherwise the average character width
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
    BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    std::u16string lfFaceName;  // kept as given, for callers that read it back
    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

struct TEXTMETRIC {
    LONG tmHeight = 0;  // ascent + descent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;  // cell height minus the em height
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;  // width of "x", as the platform's dialog units measure
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = FW_NORMAL;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
};

HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, std::u16string_view face);
int GetObject(HFONT font, int size, LOGFONT* out);
HFONT GetStockFont(int which);  // HFONT_NULL for a number that names no font

namespace vrk::win {

// The pixel height of a point size at the fixed 96 dots per inch (8 points: 11 pixels).
int pixelsFromPoints(double points);

// The font a handle resolves to; a handle that names no font measures as the default GUI font
// (Tahoma 8 points, 11 pixels), as text drawn without a selected font does.
TEXTMETRIC fontMetrics(HFONT font);
// Width of the string and the font's cell height. Widths are sums of whole-pixel advances, so
// a longer string is never narrower than its start.
SIZE textExtent(HFONT font, std::u16string_view text);
// The same for a font description, without making a handle (column fitting, layout).
TEXTMETRIC fontMetrics(const LOGFONT& font);
SIZE textExtent(const LOGFONT& font, std::u16string_view text);

// The font file that stands in for every face of that weight, empty when none could be loaded
// (for messages and tests). Italics are the upright face slanted.
std::string fontFilePath(bool bold);

}  // namespace vrk::win

class CFont : public CGdiObjectT<HFONT> {
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, std::u16string_view face);
    // Size in tenths of a point (80 is 8 points).
    BOOL CreatePointFont(int pointTenths, std::u16string_view face);
    int GetLogFont(LOGFONT* out) const;
};
