#include "module/library/section_picture.h"

#include <ctime>

#include "core/files/files.h"
#include "core/settings/settings.h"
#include "module/library/library_paths.h"
#include "module/library/section_shapes.h"

namespace {

// True when `copy` is missing or older than `source`.
bool isStale(const Vrk_String& copy, const Vrk_String& source) {
    std::time_t copyTime = 0, sourceTime = 0;
    if (!fileExists(copy) || !ObjectExportGetFileTime(copy, copyTime))
        return true;
    return ObjectExportGetFileTime(source, sourceTime) && copyTime < sourceTime;
}

// The picture made from a user section's library picture; empty when there is none.
Vrk_String automatedPicture(const Vrk_String& base) {
    const Vrk_String source = gSettings.libDir() + kUserSectionsFolder + base + u".bmp";
    if (!fileExists(source))
        return {};
    const Vrk_String name = base + u"-automated.bmp";
    const Vrk_String copy = sectionIconsFolder() + name;
    if (isStale(copy, source))
        copyFile(source, copy, true);
    // A failed copy leaves no picture to show, or the older one, which still shows the section.
    return fileExists(copy) ? name : Vrk_String();
}

}  // namespace

Vrk_String sectionIconsFolder() {
    return gSettings.vrkDir() + u"icons\\";
}

Vrk_String sectionPictureName(const Vrk_String& shape, const Vrk_String& drawingPath, bool large) {
    const bool userSection = shape.isEmpty() || !isBuiltInShape(shape);
    Vrk_String base;
    if (shape.isEmpty())
        base = userSectionBaseName(drawingPath);
    else if (isBuiltInShape(shape))
        base = sectionShapePicture(sectionShapeNumber(shape));
    else
        base = removeExtension(shape);

    const Vrk_String suffix = large ? u"-big.bmp" : u"-small.bmp";
    // Drawing names come from records: one that climbs out of the icons folder shows nothing.
    if (!base.isEmpty() && staysInsideFolder(base)) {
        const Vrk_String name = base + suffix;
        if (fileExists(sectionIconsFolder() + name))
            return name;
        if (userSection && !large) {
            const Vrk_String automated = automatedPicture(base);
            if (!automated.isEmpty())
                return automated;
        }
    }
    return u"Unknown" + suffix;
}
