// Property files: the values of a macro kept under a name, to be loaded into another macro of
// the same type. A key/value file in the library's "Macro Properties\\" folder:
//   macro                          the macro type's name
//   <tab>\cell\<name>              a cell's value
//   <tab>\pattern\<name>\count     a pattern's counts (count, count2)
//   <tab>\bolt\value1 ... value5   the bolt values
//   <tab>\array\<caption>\value1 ... value5
//   <tab>\cut\<name>               a cut's selection (integer)
//   <tab>\flex\<group>\<name>      1 fixed, 0 flexible (integer)
#include "core/files/files.h"
#include "core/files/properties_list.h"
#include "core/macro/macro_data.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"

namespace {

// Ends in a separator, so that it fits between the library folder and a file name as it is.
const char16_t* const kFolder = u"Macro Properties\\";
const char16_t* const kSuffix = u".txt";
// A single part without a backslash, so it cannot clash with the keys of tab values, which have
// three or four parts.
const char16_t* const kMacroKey = u"macro";

// Gives the first three parts; callers append the fourth where there is one, such as `count` for a
// pattern. `textTarget` and `integerTarget` take the same layout apart, so a change here has to be
// made there too.
Vrk_String key(const MacroTabData& tab, const char16_t* kind, const Vrk_String& name) {
    return tab.tabName + u"\\" + kind + u"\\" + name;
}

// The text a key names in `data`, or null when nothing writable answers to it.
Vrk_String* textTarget(MacroData& data, const Vrk_StringArray& parts) {
    // Keys of fewer than three parts stop here, which makes `parts[0]` to `parts[2]` valid for the
    // code below.
    MacroTabData* tab = parts.length() >= 3 ? data.tab(parts[0]) : nullptr;
    if (!tab)
        return nullptr;
    const Vrk_String& kind = parts[1];
    if (kind == u"cell" && parts.length() == 3) {
        MacroCell* c = tab->findCellWithName(parts[2]);
        // A read-only cell takes no value from a file, just as `writeToFile` leaves it out.
        return c && !c->readOnly ? &c->value : nullptr;
    }
    // Skips the five letters of `value`: `value3` leaves 3, the number of the bolt value asked
    // for.
    if (kind == u"bolt" && parts.length() == 3 && parts[2].startsWith(u"value"))
        return tab->bolt.value(parts[2].getSubStringAt(5).toInt());
    if (parts.length() != 4)
        return nullptr;
    if (kind == u"pattern") {
        MacroPatternProps* p = tab->findPatternWithName(parts[2]);
        return !p ? nullptr : parts[3] == u"count" ? &p->count : parts[3] == u"count2" ? &p->count2 : nullptr;
    }
    if (kind == u"array" && parts[3].startsWith(u"value")) {
        DynArrayData* a = tab->findArrayWithName(parts[2]);
        return a ? a->value(parts[3].getSubStringAt(5).toInt()) : nullptr;
    }
    return nullptr;
}

// The integer a key names, or null.
int* integerTarget(MacroData& data, const Vrk_StringArray& parts, bool& isFlex) {
    MacroTabData* tab = parts.length() >= 3 ? data.tab(parts[0]) : nullptr;
    // A flex entry is set as a flag and not through an int pointer, so the function returns null
    // for it and `isFlex` tells the caller to look it up. It turns true only once the tab has been
    // found.
    isFlex = false;
    if (!tab)
        return nullptr;
    if (parts[1] == u"cut" && parts.length() == 3) {
        MacroCutData* c = tab->findCutWithName(parts[2]);
        return c ? &c->cutValue : nullptr;
    }
    isFlex = parts[1] == u"flex" && parts.length() == 4;
    return nullptr;
}

}  // namespace

bool MacroData::propListAllowed() const { return !macroName().isEmpty() && !tabs.isEmpty(); }

bool MacroData::getPropFiles(Vrk_StringArray& filtered, Vrk_StringArray& all, Vrk_String& prefix,
                             Vrk_String& suffix) const {
    filtered.setLogicalLength(0);
    all.setLogicalLength(0);
    // Set before the check, so the caller has both even when the result is false.
    prefix = gSettings.libDir() + kFolder;
    suffix = kSuffix;
    if (!propListAllowed())
        return false;
    Vrk_StringArray paths;
    ObjectExportFindFiles(prefix, Vrk_String(u"*") + kSuffix, paths);
    for (const Vrk_String& path : paths) {
        const Vrk_String name = getFileName(path, false);
        // Each file found is listed in `all`; `filtered` gets only those that can be read and name
        // this macro.
        all.append(name);
        Vrk_PropertiesList file;
        Vrk_String macro;
        if (file.readFromFile(path) == Acad::eOk && file.getProperty(kMacroKey, macro) == Acad::eOk &&
            macro.equal(macroName(), false))
            filtered.append(name);
    }
    return true;
}

bool MacroData::readFromFile(const Vrk_String& path, int& count) {
    Vrk_PropertiesList file;
    Vrk_String macro;
    if (file.readFromFile(path) != Acad::eOk || file.getProperty(kMacroKey, macro) != Acad::eOk)
        return false;
    // The values are set in a copy, which replaces the record after the loop. A key that finds no
    // target is no failure: it is counted, and the rest is still loaded. `count` is written only
    // on success.
    MacroData read = *this;
    int missed = 0;
    for (int i = 0; i < file.length(); ++i) {
        const Vrk_String k = file.keyAt(i);
        if (k == kMacroKey)
            continue;
        const Vrk_StringArray parts = strToArr(k, u'\\');
        bool isFlex = false;
        if (file.kindAt(i) == Vrk_PropertiesList::Kind::Text) {
            Vrk_String value;
            Vrk_String* target = textTarget(read, parts);
            // A value that counts as mixed is not loaded but added to the missed ones;
            // `writeToFile` does not write such values either.
            if (target && file.getProperty(k, value) == Acad::eOk && !isMixedValue(value))
                *target = value;
            else
                ++missed;
        } else if (int* target = integerTarget(read, parts, isFlex); target) {
            file.getProperty(k, *target);
        } else if (isFlex) {
            // The tab cannot be null here: `isFlex` is true only if `integerTarget` has just found
            // it in the same record.
            MacroFlexFixGroup* g = read.tab(parts[0])->findFlexFixGroup(parts[2]);
            MacroFlexFixEntry* e = g ? g->findEntry(parts[3]) : nullptr;
            int fixed = 0;
            if (e && file.getProperty(k, fixed) == Acad::eOk)
                e->fixed = fixed != 0;
            else
                ++missed;
        } else {
            ++missed;
        }
    }
    *this = std::move(read);
    count = missed;
    return true;
}

bool MacroData::writeToFile(const Vrk_String& path) const {
    Vrk_PropertiesList file;
    file.setProperty(kMacroKey, macroName());
    auto text = [&](const Vrk_String& k, const Vrk_String& value) {
        if (!isMixedValue(value))
            file.setProperty(k, value);
    };
    for (const MacroTabData& tab : tabs) {
        for (const MacroCell& c : tab.cells)
            if (!c.readOnly)
                text(key(tab, u"cell", c.name), c.value);
        for (const MacroPatternProps& p : tab.patterns) {
            text(key(tab, u"pattern", p.name) + u"\\count", p.count);
            // A negative result means there is no second count to keep. The key is then left out,
            // and loading the file leaves the target's own `count2` alone.
            if (MacroPatternProps::getCount(p.count2) >= 0)
                text(key(tab, u"pattern", p.name) + u"\\count2", p.count2);
        }
        // Bolt values are written for tabs of type 1 only, though `textTarget` accepts them for
        // any tab.
        if (tab.tabType == 1)
            for (int n = 1; n <= 5; ++n)
                text(key(tab, u"bolt", Vrk_String(u"value") + Vrk_String(n)), *tab.bolt.value(n));
        for (const DynArrayData& a : tab.arrays)
            for (int n = 1; n <= 5; ++n)
                text(key(tab, u"array", a.caption) + u"\\value" + Vrk_String(n), *a.value(n));
        for (const MacroCutData& c : tab.cuts)
            file.setProperty(key(tab, u"cut", c.name), c.cutValue);
        // Written as integers, 1 or 0, so that loading sends them to `integerTarget` and not to
        // `textTarget`.
        for (const MacroFlexFixGroup& g : tab.flexFixGroups)
            for (const MacroFlexFixEntry& e : g.entries)
                file.setProperty(key(tab, u"flex", g.groupName) + u"\\" + e.name, e.fixed ? 1 : 0);
    }
    // Comes first because the file can only be written into a folder that exists.
    ObjectExportCreateDirectory(getPath(path));
    return file.writeToFile(path) == Acad::eOk;
}
