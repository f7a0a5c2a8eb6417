// Pens and brushes: solid colours with a handle each; stock and system-colour objects live for
// the process and are never deleted.
#include <algorithm>
#include <array>

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/handle_table.h"

namespace vrk::win {
namespace {

// A pen as the table keeps it. The info is settled when the pen is made; penInfo hands out a copy.
struct PenObject {
    PenInfo info;
    // Set for the shared objects made below; DeleteObject answers FALSE for them and leaves their
    // table entry alone.
    bool stock = false;
};

struct BrushObject {
    std::optional<COLORREF> color;  // none: the null brush, which paints nothing
    bool stock = false;
};

// The table is allocated once and never freed, so a static object destroyed at process exit can
// still look up its pen.
detail::HandleTable<HPEN, PenObject>& pens() {
    static auto* table = new detail::HandleTable<HPEN, PenObject>;
    return *table;
}

detail::HandleTable<HBRUSH, BrushObject>& brushes() {
    static auto* table = new detail::HandleTable<HBRUSH, BrushObject>;
    return *table;
}

// Takes the colour as it is, without resolveColor, so callers pass plain colours or none.
HBRUSH stockBrush(std::optional<COLORREF> color) {
    return brushes().add(std::make_unique<BrushObject>(BrushObject{color, true}));
}

HPEN stockPen(int style, COLORREF color) {
    return pens().add(std::make_unique<PenObject>(PenObject{PenInfo{style, 1, color}, true}));
}

}  // namespace

std::optional<PenInfo> penInfo(HPEN pen) {
    const PenObject* object = pens().find(pen);
    if (!object) return std::nullopt;
    return object->info;
}

// No colour comes back both for the null brush and for a handle the table does not hold;
// isLiveObject tells the two apart.
std::optional<COLORREF> brushColor(HBRUSH brush) {
    const BrushObject* object = brushes().find(brush);
    return object ? object->color : std::nullopt;
}

bool isLiveObject(HBRUSH brush) { return brushes().find(brush) != nullptr; }
bool isLiveObject(HPEN pen) { return pens().find(pen) != nullptr; }

}  // namespace vrk::win

using vrk::win::brushes;
using vrk::win::pens;

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return HPEN_NULL;
    // A width of 0 becomes 1 and 40000 becomes 32767. A system colour reference is resolved here,
    // so 0x8000000F is stored as RGB(212, 208, 200).
    vrk::win::PenInfo info{style, std::clamp(width, 1, 32767), vrk::win::resolveColor(color)};
    return pens().add(std::make_unique<vrk::win::PenObject>(vrk::win::PenObject{info, false}));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return brushes().add(std::make_unique<vrk::win::BrushObject>(
        vrk::win::BrushObject{vrk::win::resolveColor(color), false}));
}

HBRUSH GetSysColorBrush(int index) {
    // All the brushes are made on the first call; later calls give the same shared handle for the
    // same index.
    static const auto table = [] {
        std::array<HBRUSH, vrk::win::kSysColorCount> t{};
        for (int i = 0; i < vrk::win::kSysColorCount; ++i) t[std::size_t(i)] = vrk::win::stockBrush(GetSysColor(i));
        return t;
    }();
    return index >= 0 && index < vrk::win::kSysColorCount ? table[std::size_t(index)] : HBRUSH_NULL;
}

HBRUSH GetStockBrush(int which) {
    using vrk::win::stockBrush;
    // The constant is used directly as the index, so the entries must stay in the order of the
    // brush constants, with the one that paints nothing last.
    static const std::array<HBRUSH, 6> table = {
        stockBrush(RGB(255, 255, 255)), stockBrush(RGB(192, 192, 192)), stockBrush(RGB(128, 128, 128)),
        stockBrush(RGB(64, 64, 64)),    stockBrush(RGB(0, 0, 0)),       stockBrush(std::nullopt)};
    return which >= WHITE_BRUSH && which <= NULL_BRUSH ? table[std::size_t(which)] : HBRUSH_NULL;
}

HPEN GetStockPen(int which) {
    using vrk::win::stockPen;
    static const std::array<HPEN, 3> table = {stockPen(PS_SOLID, RGB(255, 255, 255)),
                                              stockPen(PS_SOLID, RGB(0, 0, 0)), stockPen(PS_NULL, 0)};
    // WHITE_PEN is subtracted so that it lands on entry 0; the entries must follow the order of
    // the pen constants.
    return which >= WHITE_PEN && which <= NULL_PEN ? table[std::size_t(which - WHITE_PEN)] : HPEN_NULL;
}

BOOL DeleteObject(HPEN pen) {
    const auto* object = pens().find(pen);
    // An unknown handle and a stock pen both give FALSE. The flag has to be read before remove,
    // which is given only the handle.
    if (!object || object->stock) return FALSE;
    return pens().remove(pen) ? TRUE : FALSE;
}

BOOL DeleteObject(HBRUSH brush) {
    const auto* object = brushes().find(brush);
    if (!object || object->stock) return FALSE;
    return brushes().remove(brush) ? TRUE : FALSE;
}

// The leading :: picks the free function; without it the name would find this member again.
BOOL CPen::CreatePen(int style, int width, COLORREF color) { return replace(::CreatePen(style, width, color)); }

BOOL CBrush::CreateSolidBrush(COLORREF color) { return replace(::CreateSolidBrush(color)); }

// Makes a separate brush instead of holding the shared one of GetSysColorBrush, so DeleteObject
// accepts its handle. An index out of range gives black, as GetSysColor answers 0.
BOOL CBrush::CreateSysColorBrush(int index) { return replace(::CreateSolidBrush(GetSysColor(index))); }
