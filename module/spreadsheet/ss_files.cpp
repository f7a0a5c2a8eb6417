#include "module/spreadsheet/ss_files.h"

#include "core/files/files.h"
#include "core/files/home_path.h"
#include "module/spreadsheet/ss_grid_access.h"
#include "module/spreadsheet/ss_registry_sets.h"
#include "module/spreadsheet/ss_settings.h"
#include "platform/os/fs.h"

namespace {

// A document's layout before its settings are known.
constexpr int kLayoutCols = 6;
constexpr int kLayoutRows = 11;
constexpr int kLayoutEditStyle = 4;
constexpr int kLayoutTextLength = 100;
// Text tips of a document grid.
constexpr int kTipMode = 2;
constexpr int kTipDelay = 10;

// The folder above `dir` when it ends in a backslash ("C:\\a\\b\\" gives "C:\\a\\").
Vrk_String upOne(const Vrk_String& dir) {
    if (dir.last() != u'\\')
        return dir;
    return getPath(dir.left(dir.length() - 1));
}

bool modified(const Vrk_String& path, vrk::os::FileTime& time) {
    auto where = vrk::files::toLinuxPath(path.view());
    if (!where)
        return false;
    auto t = vrk::os::modificationTime(*where);
    if (!t)
        return false;
    time = *t;
    return true;
}

// Copies `from` over `to` unless `to` is at least as new. True when copied.
bool copyWhenNewer(const Vrk_String& from, const Vrk_String& to) {
    vrk::os::FileTime source{}, target{};
    if (!fileExists(from) || !modified(from, source))
        return false;
    if (fileExists(to) && (!modified(to, target) || !(target < source)))
        return false;
    return copyFile(from, to, true);
}

Vrk_String withoutLeading(const Vrk_String& path, const Vrk_String& folder) {
    if (path.startsWith(folder, false))
        return path.getSubStringAt(folder.length());
    return {};
}

}  // namespace

Vrk_String resolveStoredFile(const Vrk_String& stored, const Vrk_String& dir) {
    if (stored.find(u':') >= 0 || stored.hasSubString(u"\\\\"))
        return stored;
    Vrk_String name = stored;
    Vrk_String base = dir;
    Vrk_String settings = ssSettingsDirectory();
    const int up = name.find(u"..\\");
    if (up >= 0) {
        name.removeAt(up, 3);
        base = upOne(base);
        settings = upOne(settings);
    }
    if (!base.isEmpty() && fileExists(base + name))
        return base + name;
    if (fileExists(settings + name))
        return settings + name;
    return stored;
}

bool bringFileNextTo(Vrk_String& stored, const Vrk_String& savedFile) {
    // The folder with its separator; a bare name has none (and cannot be saved to anyway).
    const Vrk_String dir = getPath(savedFile);
    const Vrk_String source = resolveStoredFile(stored, dir);
    if (!fileExists(source))
        return false;
    const Vrk_String target = dir + getFileName(source);
    // A header named like the document must not overwrite the document just saved.
    if (target.equal(savedFile, false) || !copyWhenNewer(source, target))
        return false;
    copyWhenNewer(changeExtension(source, u".bmp"), changeExtension(target, u".bmp"));
    Vrk_String relative;
    if (fileExists(target)) {
        relative = withoutLeading(target, dir);
        if (relative.isEmpty())
            relative = withoutLeading(target, ssSettingsDirectory());
    }
    stored = relative.isEmpty() ? target : relative;
    return true;
}

void openWithSettings(HvSSGridAccess* grid, const Vrk_String& name, bool initLayout) {
    if (!grid)
        return;
    for (int property : {12, 25, HvSSGridAccess::kAutoRecalc, 21})
        grid->setBoolProperty(property, true);
    if (initLayout) {
        grid->setMaxCols(kLayoutCols);
        grid->setMaxRows(kLayoutRows);
        grid->setControlPair(4, 5);
        grid->setEditType(1, 1, kLayoutCols, kLayoutRows, kLayoutEditStyle, kLayoutTextLength);

        HvSSSettings settings;
        HvSSRegistrySets registry;
        if (!settings.readFile(name) && registry.read())
            settings.readFile(registry.defaultSettingsName);  // a failure leaves the defaults
        settings.writeToGrid(grid);

        if (!settings.defaultFont.isEmpty() && settings.defaultTextHeight > 0) {
            const int cols = grid->getColCount(), rows = grid->getRowCount();
            const Vrk_String& face = settings.defaultFont;
            const int height = settings.defaultTextHeight;
            grid->setFont(1, 1, cols, rows, face, height, false, false);
            grid->setFont(0, 0, 0, rows, face, height, true, false);
            grid->setFont(0, 0, cols, 0, face, height, true, false);
        }
    }
    grid->setTextTipMode(kTipMode, kTipDelay);
    grid->setCellNoteIndicator(0);
}

bool loadGridSettings(HvSSGridAccess* grid, const Vrk_String& name) {
    if (!grid)
        return false;
    openWithSettings(grid, name, true);
    HvSSSettings settings;
    settings.readFile(name);  // no registry fallback here: the defaults stay
    // A font without face or height would leave the grid's text invisible; keep the grid's own.
    if (!settings.defaultFont.isEmpty() && settings.defaultTextHeight > 0) {
        grid->setFontFace(settings.defaultFont);
        grid->setFontHeight(settings.defaultTextHeight);
    }
    grid->applyFonts();
    return true;
}

bool saveGrid(HvSSGridAccess* grid, const Vrk_String& path) {
    if (!grid || !grid->saveToFile(path))
        return false;
    grid->setBoolProperty(HvSSGridAccess::kChangesMade, false);
    HvSSSettings settings;
    settings.readFromGrid(grid);
    const bool header = bringFileNextTo(settings.headerFile, path);
    const bool footer = bringFileNextTo(settings.footerFile, path);
    if (header || footer)
        settings.writeToGrid(grid);
    return true;
}
