/*
 * Decides which macro drawings a set of ticks lets through, and draws preview pictures for
 * drawings. init reads each drawing's table once and merges the modules and properties of all of
 * them into one list that also holds the ticks, so it has to run before the other methods have
 * anything to work on. The setters change ticks in that merged list only, and getFilteredMacros
 * tests each drawing against it afresh on every call. CreatePreviewBMPs shares none of this state
 * and reads the files itself.
 */
#include "core/macro/macro_props_filter.h"

#include <algorithm>

#include "core/files/files.h"
#include "core/files/home_path.h"
#include "core/files/table_file.h"
#include "core/settings/settings.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/dc.h"

namespace {

// Finds `name` among the entries (ignoring case) by their `name` member.
template <typename List>
auto* findNamed(List& list, const Vrk_String& name) {
    // The result points into the list, so it holds only until the list grows or is cleared.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.name.equal(name, false); });
    return it == list.end() ? nullptr : &*it;
}

const Vrk_StringArray* moduleRow(const Vrk_Array<Vrk_StringArray>& modules, const Vrk_String& name) {
    for (const Vrk_StringArray& row : modules)
        if (!row.isEmpty() && row[0].equal(name, false))
            return &row;
    return nullptr;
}

}  // namespace

void Vrk_MacroPropsFilter::init(const Vrk_StringArray& names, const AcArray<bool>& enabled, int thumbWidth,
                                int thumbHeight) {
    drawings_.clear();
    merged_.clear();
    thumbWidth_ = thumbWidth;
    thumbHeight_ = thumbHeight;
    for (int i = 0; i < names.length(); ++i) {
        // The flags may be fewer than the names: with two names and the flags {false}, the first
        // is dropped and the second stays.
        if (names[i].isEmpty() || (enabled.isValid(i) && !enabled[i]))
            continue;
        Drawing d;
        d.path = gSettings.inLibrary(names[i]);
        // Only the file name is searched, so a dot in a folder name does not count. "Splice A"
        // becomes "Splice A.dwg", while a name with a dot anywhere in it is kept as it is.
        if (getFileName(d.path).find(u'.') < 0)
            d.path = changeExtension(d.path, u"dwg");
        Vrk_String base;
        Vrk_Array<Vrk_StringArray> rows;
        // A failed read leaves the drawing without modules but still on offer. Rows without a
        // module name are dropped here, which lets the code below use row[0] unchecked.
        if (readFile(d.path, base, rows))
            for (const Vrk_StringArray& row : rows)
                if (!row.isEmpty() && !row[0].isEmpty())
                    d.modules.append(row);
        for (const Vrk_StringArray& row : d.modules) {
            Module* m = module(row[0]);
            if (!m) {
                merged_.push_back({row[0], false, {}});
                // Taken again after the push, which may move the modules; a pointer from an
                // earlier row must not be kept across it.
                m = &merged_.back();
            }
            // Cell 0 is the module's name. A property seen before in another case is not added
            // again, so the first spelling is the one shown.
            for (int k = 1; k < row.length(); ++k)
                if (!row[k].isEmpty() && !findNamed(m->properties, row[k]))
                    m->properties.push_back({row[k], false});
        }
        // Moved only now, because the merge above still reads its rows.
        drawings_.push_back(std::move(d));
    }
}

Vrk_MacroPropsFilter::Module* Vrk_MacroPropsFilter::module(const Vrk_String& name) {
    return findNamed(merged_, name);
}

void Vrk_MacroPropsFilter::getAllDwgFiles(Vrk_StringArray& files) const {
    files.setLogicalLength(0);
    for (const Drawing& d : drawings_)
        files.append(d.path);
}

bool Vrk_MacroPropsFilter::passes(const Drawing& drawing, const Module& module) {
    const bool anyProperty =
        std::any_of(module.properties.begin(), module.properties.end(), [](const Property& p) { return p.ticked; });
    // A module with nothing ticked asks nothing of a drawing. One ticked property is enough to
    // require the module, even when the module itself is not ticked.
    if (!module.ticked && !anyProperty)
        return true;
    const Vrk_StringArray* row = moduleRow(drawing.modules, module.name);
    if (!row)
        return false;
    // The search starts at cell 1, so a property that shares the module's name is not found in the
    // name cell.
    for (const Property& p : module.properties)
        if (p.ticked && row->findAt(p.name, 1, false) < 0)
            return false;
    return true;
}

void Vrk_MacroPropsFilter::getFilteredMacros(Vrk_StringArray& files) const {
    files.setLogicalLength(0);
    // The modules' demands add up: a drawing must pass all of them. With no modules at all the
    // test holds for every drawing.
    for (const Drawing& d : drawings_)
        if (std::all_of(merged_.begin(), merged_.end(), [&](const Module& m) { return passes(d, m); }))
            files.append(d.path);
}

void Vrk_MacroPropsFilter::getMergedProperties(Vrk_Array<Vrk_StringArray>& texts,
                                               Vrk_Array<AcArray<bool>>& flags) const {
    texts.setLogicalLength(0);
    flags.setLogicalLength(0);
    for (const Module& m : merged_) {
        Vrk_StringArray row({m.name});
        AcArray<bool> ticks;
        // Place 0 is the module's own tick, so the flag at place k belongs to the text at place k.
        ticks.append(m.ticked);
        for (const Property& p : m.properties) {
            row.append(p.name);
            ticks.append(p.ticked);
        }
        texts.append(row);
        flags.append(ticks);
    }
}

bool Vrk_MacroPropsFilter::setModuleStatus(const Vrk_String& name, bool status) {
    Module* m = module(name);
    if (!m)
        return false;
    // The ticks of the module's properties stay as they are, and they go on filtering after the
    // module is unticked.
    m->ticked = status;
    return true;
}

bool Vrk_MacroPropsFilter::setModulePropStatus(const Vrk_String& name, const Vrk_String& property, bool status) {
    Module* m = module(name);
    Property* p = m ? findNamed(m->properties, property) : nullptr;
    if (!p)
        return false;
    p->ticked = status;
    return true;
}

bool CreatePreviewBMPs(const Vrk_StringArray& dwgFiles, int width, int height, const Vrk_String& extension) {
    if (width <= 0 || height <= 0 || !vrk::win::Raster::fits(width, height))
        return false;
    bool all = true;
    for (const Vrk_String& file : dwgFiles) {
        Vrk_String base;
        Vrk_Array<Vrk_StringArray> modules;
        // The result is not needed: a drawing that cannot be read has no modules and gets a plain
        // white picture.
        readFile(file, base, modules);
        // One band per module, stacked as the parts of a connection, each named.
        vrk::win::Raster picture(width, height);
        CDC dc(picture);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        const int count = std::max(modules.length(), 1);
        // Two modules in a height of 60 give bands of 30, starting at 0 and 30 and filled 26 high.
        // With more modules than pixels the band stays at 1 and the last ones fall below the
        // picture.
        const int band = std::max(height / count, 1);
        for (int i = 0; i < modules.length(); ++i) {
            const int top = i * band;
            dc.FillSolidRect(2, top + 2, width - 4, std::max(band - 4, 1), i % 2 ? RGB(150, 150, 150) : RGB(90, 110, 140));
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(255, 255, 255));
            dc.TextOut(4, top + 3, modules[i].isEmpty() ? u"" : modules[i][0].view());
        }
        auto target = vrk::files::toLinuxPath(changeExtension(file, extension).view());
        // The save comes before the old value of `all`, so one failure does not keep the later
        // pictures from being written.
        all = target && vrk::win::saveBmp(picture, *target).ok() && all;
    }
    return all;
}
