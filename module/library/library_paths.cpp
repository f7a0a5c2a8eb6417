/*
 * Checks and shortens library file names purely as text, without looking at the disk.
 */
#include "module/library/library_paths.h"

#include "core/files/files.h"

bool staysInsideFolder(const Vrk_String& relative) {
    if (relative.isEmpty() || relative.find(u':') >= 0)
        return false;
    const char16_t first = relative[0];
    if (first == u'\\' || first == u'/')
        return false;
    int start = 0;
    // The extra step at the end closes the last component, so "a\\.." is refused as well.
    for (int i = 0; i <= relative.length(); ++i) {
        const char16_t c = relative[i];  // 0 past the end
        if (c != 0 && c != u'\\' && c != u'/')
            continue;
        // Whole components are compared, so a name such as "a..b" passes.
        if (relative.getSubStringAt(start, i - start) == u"..")
            return false;
        start = i + 1;
    }
    return true;
}

Vrk_String userSectionBaseName(const Vrk_String& path) {
    const Vrk_String folder = kUserSectionsFolder;
    const Vrk_String name = path.startsWith(folder, false) ? path.getSubStringAt(folder.length()) : path;
    return removeExtension(name);
}
