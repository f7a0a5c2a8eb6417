// The lists of the profile controls: offset types and base planes.
#include "core/macro/macro_data.h"
#include "core/texts/texts.h"

namespace {

// The core's own wording; the places are the Vrk_ProfOffsetType numbers.
const char16_t* const kOffsetTypeTexts[kOffsetTypeCount] = {
    u"Offset X/Y",    u"Centre of gravity", u"Shear centre", u"Centre",       u"System line",
    u"Top middle",    u"Bottom middle",     u"Middle left",  u"Middle right", u"Top left",
    u"Top right",     u"Bottom left",       u"Bottom right",
};

}  // namespace

// The mixed text goes last, at place kOffsetTypeCount, so the places of the real types are the
// same with and without it.
Vrk_StringArray getOffsetTypeStrings(bool withoutMixed) {
    Vrk_StringArray texts;
    for (const char16_t* t : kOffsetTypeTexts)
        texts.append(t);
    if (!withoutMixed)
        texts.append(mixedValueText());
    return texts;
}

int getDlgOffsetType(Vrk_ProfOffsetType type, bool varies) {
    // This place exists only in a list built with the mixed text.
    if (varies)
        return kOffsetTypeCount;
    // A number outside the list falls back to the first entry, "Offset X/Y".
    return type >= 0 && type < kOffsetTypeCount ? int(type) : 0;
}

// The way back from a list place: the mixed entry and an empty selection (-1) both give -1,
// meaning no single type.
int getProfOffsetType(int index) { return index >= 0 && index < kOffsetTypeCount ? index : -1; }

Vrk_StringArray getBasePlaneStrings(bool withoutMixed) {
    Vrk_StringArray texts;
    texts.append(u"Pick a plane");
    texts.append(dialString(697));
    texts.append(u"Coordinate system");
    // As above, added last, here at place 3.
    if (!withoutMixed)
        texts.append(mixedValueText());
    return texts;
}
