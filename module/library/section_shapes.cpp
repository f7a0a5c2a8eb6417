/*
 * Keeps one table of the 24 built-in section shapes and answers from it what a shape is called,
 * which picture it has and which dimension columns its tables carry. A shape text passes through
 * isBuiltInShape, which sets drawing names apart, then sectionShapeNumber, and findShape turns the
 * number into a table row or null. Names and column headings are looked up with dialString on each
 * call, since the table holds only text numbers.
 */
#include "module/library/section_shapes.h"

#include <array>
#include <initializer_list>

#include "core/texts/texts.h"

namespace {

// A dimension column: dialog text `text`, followed by the number `suffix` when it is not 0
// ("b" and 1 give "b1").
struct Dimension {
    int text;
    int suffix = 0;
};

struct Shape {
    const char16_t* picture;
    int name;
    std::initializer_list<Dimension> dimensions;
};

// A row's position is its shape number minus one, so rows must keep their order: inserting one in
// the middle would change what the numbers in existing values tables mean. A row too few still
// compiles and leaves a last row with a null picture.
const std::array<Shape, kLastSectionShape> kShapes = {{
    {u"ProfSectionI", 719, {{736}, {737}, {738}, {739}, {740}}},
    {u"ProfSectionCL", 720, {{736}, {737}, {738}, {739}}},
    {u"ProfSectionHL", 721, {{736}, {737}, {738}, {739}, {741}, {742}}},
    {u"ProfSectionCU", 722, {{736}, {743, 1}, {743, 2}, {744}}},
    {u"ProfSectionT", 723, {{736}, {737}, {738}, {739}, {741}}},
    {u"ProfSectionOI", 724, {{736}, {737}, {738}, {739}, {741}, {742}, {745}, {746}}},
    {u"ProfSectionOU", 725, {{736}, {737}, {738}, {739}, {741}, {742}, {745}, {746}}},
    {u"ProfSectionRect", 726, {{737}, {744}}},
    {u"ProfSectionRound", 727, {{747}}},
    {u"ProfSectionRectTube", 728, {{736}, {737}, {744}, {740}}},
    {u"ProfSectionRoundTube", 729, {{747}, {744}}},
    {u"ProfSectionC", 730, {{736}, {737}, {748}, {744}}},
    {u"ProfSectionZ", 731, {{736}, {749, 1}, {750, 1}, {750, 2}, {749, 2}, {744}}},
    {u"ProfSectionV", 732, {{751}, {744}, {752}}},
    {u"ProfSectionO", 733, {{736}, {737}, {744}, {753}}},
    {u"ProfSectionQ", 734, {{736}, {737}, {744}, {753}}},
    {u"ProfSectionCuttedI", 735, {{736}, {737}, {738}, {739}, {741}}},
    {u"ProfSectionSigma", 1677, {{736}, {737}, {744}, {1684, 1}, {1684, 2}, {1685}, {1686}}},
    {u"ProfSectionSigma+", 1678,
     {{736}, {737}, {744}, {1684, 1}, {1684, 2}, {1685}, {1686, 1}, {1686, 2}, {1687}}},
    {u"ProfSectionSigma Sleeve", 1679, {{736}, {737}, {744}, {1684, 1}, {1684, 2}, {1685}}},
    {u"ProfSectionC+", 1680, {{736}, {737}, {749, 1}, {744}, {749, 2}, {1687}}},
    {u"ProfSectionC Sleeve", 1681, {{736}, {749}, {737}, {744}}},
    {u"ProfSectionSingle Cleat", 1682, {{736}, {737}, {744}, {737, 2}, {1686}}},
    {u"ProfSectionDouble Cleat", 1683, {{736}, {737}, {744}, {737, 1}, {737, 2}, {1686}, {1687}}},
}};

// The range check comes before the subtraction: 1 gives kShapes[0], 24 gives kShapes[23], and 0 or
// 25 gives null, which callers turn into an empty result.
const Shape* findShape(int shape) {
    return shape >= kFirstSectionShape && shape <= kLastSectionShape ? &kShapes[shape - 1] : nullptr;
}

}  // namespace

// The limit of four characters keeps the sum at 9999 or less, so it cannot overflow. "12" runs 1,
// then 1 * 10 + 2 = 12; leading zeros are accepted, so "007" gives 7.
int sectionShapeNumber(const Vrk_String& shape) {
    if (shape.isEmpty() || shape.length() > 4)
        return 0;
    int n = 0;
    for (char16_t c : shape.view()) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// An empty text also counts as built-in here, so callers that treat it differently must test for
// it first.
bool isBuiltInShape(const Vrk_String& shape) {
    return !shape.endsWith(u".dwg", false);
}

Vrk_String sectionShapeName(int shape) {
    const Shape* s = findShape(shape);
    return s ? dialString(s->name) : Vrk_String();
}

Vrk_String sectionShapeListName(int shape) {
    const Shape* s = findShape(shape);
    return s ? u"<" + dialString(s->name) + u">" : Vrk_String();
}

int sectionShapeFromListName(const Vrk_String& listName) {
    for (int n = kFirstSectionShape; n <= kLastSectionShape; ++n)
        if (sectionShapeListName(n).equal(listName, false))
            return n;
    return -1;
}

Vrk_String sectionShapeText(const Vrk_String& shape) {
    if (!isBuiltInShape(shape))
        return shape;
    // A number without a shape stays as it is, so that it matches no list entry.
    const Vrk_String name = sectionShapeListName(sectionShapeNumber(shape));
    return name.isEmpty() ? shape : name;
}

Vrk_String sectionShapeFromText(const Vrk_String& listText) {
    if (!isBuiltInShape(listText))
        return listText;
    // For an unknown name the result "-1" reads back as 0 in sectionShapeNumber, because "-" is
    // not a digit, and so leads to no shape.
    return Vrk_String(sectionShapeFromListName(listText));
}

Vrk_String sectionShapePicture(int shape) {
    const Shape* s = findShape(shape);
    return s ? Vrk_String(s->picture) : Vrk_String();
}

Vrk_StringArray sectionShapeColumns(int shape) {
    Vrk_StringArray columns;
    const Shape* s = findShape(shape);
    if (!s)
        return columns;
    for (const Dimension& d : s->dimensions) {
        Vrk_String column = dialString(d.text);
        // Tested before the suffix is added; otherwise a missing text with suffix 1 would leave a
        // column called just "1".
        if (column.isEmpty())
            continue;
        if (d.suffix != 0)
            column += Vrk_String(d.suffix);
        columns.append(column);
    }
    return columns;
}

Vrk_StringArray defaultColumnNames(const Vrk_String& shape) {
    Vrk_StringArray columns{u"SysName", u"I/O"};
    columns.append(gMacroLangs.GetAllLanguages());
    // A number outside the table, such as "99", passes isBuiltInShape but adds no columns.
    if (isBuiltInShape(shape))
        columns.append(sectionShapeColumns(sectionShapeNumber(shape)));
    return columns;
}
