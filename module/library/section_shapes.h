#pragma once
// Section shapes: the shape of a values table is a built-in shape number 1 to 24 written in
// decimal, or the file name of a user-section drawing (a name ending in ".dwg"). Built-in shapes
// have a name, a picture and the dimension columns of their tables.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

inline constexpr int kFirstSectionShape = 1;
inline constexpr int kLastSectionShape = 24;

// True for the text of a built-in shape: anything that does not end in ".dwg".
bool isBuiltInShape(const Vrk_String& shape);
// The number of a built-in shape's text (decimal digits only); 0 for any other text. The number
// may lie outside 1 to 24.
int sectionShapeNumber(const Vrk_String& shape);

// The name of shape n (a dialog text); empty for other numbers.
Vrk_String sectionShapeName(int shape);
// The name as lists show it, between angle brackets; empty for other numbers.
Vrk_String sectionShapeListName(int shape);
// The first shape 1 to 24 whose bracketed name equals `listName`, ignoring case; -1 when none.
int sectionShapeFromListName(const Vrk_String& listName);

// A table's shape as lists show it: a shape number gives its bracketed name, a drawing name
// stands for itself.
Vrk_String sectionShapeText(const Vrk_String& shape);
// The way back from what a list shows: a bracketed name gives its number in decimal ("-1" when
// no shape has that name), a drawing name stays as it is.
Vrk_String sectionShapeFromText(const Vrk_String& listText);

// The picture base name of shape n ("ProfSectionI"); empty for other numbers.
Vrk_String sectionShapePicture(int shape);
// The dimension columns of shape n, in order (texts that come out empty are left out); none for
// other numbers.
Vrk_StringArray sectionShapeColumns(int shape);

// "SysName", "I/O", the names of all languages, then, for a built-in shape, its dimension
// columns.
Vrk_StringArray defaultColumnNames(const Vrk_String& shape);
