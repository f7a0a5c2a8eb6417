/*
 * Keeps the drawing's objects in a map by identifier, next to the known clashes and the journal.
 * add() hands out identifiers from nextId_, while adopt() and adoptProfile() accept identifiers
 * from outside and move nextId_ past them, so that a later add() cannot hand out one already
 * taken. placeMacro() creates the missing profiles, then the macro object, and leaves it to
 * adopt() to fill in modules and joined objects. The journal functions at the end turn values into
 * the text of log lines.
 */
#include "core/drawing/drawing.h"

#include <algorithm>

Vrk_Drawing gDrawing;

MacroTabData* Vrk_DrawingObject::module(const Vrk_String& tabName) {
    for (MacroTabData& m : modules)
        if (m.tabName.equal(tabName, false))
            return &m;
    return nullptr;
}

// Since counting restarts, an identifier kept from before the call may name a different object
// afterwards.
void Vrk_Drawing::clear() {
    nextId_ = 1;
    objects_.clear();
    clashes_.clear();
    clearJournal();
}

AcDbObjectId Vrk_Drawing::add(Vrk_DrawingObject::Kind kind, const Vrk_String& name) {
    Vrk_DrawingObject o;
    o.id = AcDbObjectId::fromOldId(nextId_++);
    o.kind = kind;
    o.name = name;
    const AcDbObjectId id = o.id;
    objects_[id] = std::move(o);
    return id;
}

AcDbObjectId Vrk_Drawing::addProfile(const Vrk_String& section, const Vrk_String& group) {
    const AcDbObjectId id = add(Vrk_DrawingObject::kProfile, section);
    Vrk_DrawingObject& o = objects_[id];
    o.profile.profileName = section;
    o.profile.groupName = group;
    o.profile.profileId = id;
    return id;
}

AcDbObjectId Vrk_Drawing::addCoordSys(const Vrk_String& name) { return add(Vrk_DrawingObject::kCoordSys, name); }

AcDbObjectId Vrk_Drawing::addPlane(const Vrk_String& name) { return add(Vrk_DrawingObject::kPlane, name); }

namespace {

void dropMixed(Vrk_String& value) {
    if (isMixedValue(value))
        value.setEmpty();
}

// A module as the drawing keeps it: values only, no dialog's references, and no mixed-value
// text (a record that stands for several macros does not know their own values there).
MacroTabData placedModule(const MacroTabData& tab) {
    MacroTabData m = tab;
    m.removeAllDlgReferences();
    for (MacroCell& c : m.cells)
        dropMixed(c.value);
    for (MacroPatternProps& p : m.patterns) {
        dropMixed(p.count);
        dropMixed(p.count2);
    }
    // The texts are counted from 1 and reached through pointers, so they are emptied in place in
    // the copy.
    for (int n = 1; n <= 5; ++n)
        dropMixed(*m.bolt.value(n));
    for (DynArrayData& a : m.arrays)
        for (int n = 1; n <= 5; ++n)
            dropMixed(*a.value(n));
    dropMixed(m.drawingName);
    return m;
}

}  // namespace

AcDbObjectId Vrk_Drawing::placeMacro(MacroData& record) {
    // A profile identifier that the drawing does not know is replaced by a new one here, whereas
    // adopt() would keep it. The caller sees the change in its record.
    for (MacroTabData& tab : record.tabs)
        for (MacroProfData& p : tab.profGroups)
            if (p.profileId.isNull() || !exists(p.profileId)) {
                // The identifier is set before the record is copied, so the stored profile carries
                // its own identifier.
                p.profileId = add(Vrk_DrawingObject::kProfile, p.profileName);
                objects_[p.profileId].profile = p;
            }
    const AcDbObjectId id = add(Vrk_DrawingObject::kMacro, record.macroName());
    // With the new macro as the only entry, adopt() finds it present but without modules and fills
    // just that one. Its joined profiles all have identifiers by then.
    record.macroObjects.setLogicalLength(0);
    record.macroObjects.append(id);
    adopt(record);
    return id;
}

void Vrk_Drawing::adopt(const MacroData& record) {
    // Creates the entry under a given identifier. Claiming 40 while nextId_ is 3 moves nextId_ to
    // 41; claiming 2 leaves it at 3. The returned pointer stays good while others are added, as a
    // std::map does not move its elements.
    auto claim = [&](AcDbObjectId id, Vrk_DrawingObject::Kind kind, const Vrk_String& name) {
        Vrk_DrawingObject& o = objects_[id];
        o.id = id;
        o.kind = kind;
        o.name = name;
        nextId_ = std::max(nextId_, id.asOldId() + 1);
        return &o;
    };
    AcArray<AcDbObjectId> profiles;
    for (const MacroTabData& tab : record.tabs)
        for (const MacroProfData& p : tab.profGroups) {
            if (p.profileId.isNull())
                continue;
            // Profiles the drawing already has are listed as well, because the macro joins them
            // whether or not they are new.
            profiles.append(p.profileId);
            if (!exists(p.profileId)) {
                MacroProfData placed = p;
                // The record is const and keeps its references; only the drawing's copy has them
                // set to 0.
                placed.profileRef = placed.profButtonRef = placed.offsetRef = placed.rotationRef =
                    placed.advButtonRef = 0;
                claim(p.profileId, Vrk_DrawingObject::kProfile, p.profileName)->profile = placed;
            }
        }
    for (AcDbObjectId id : record.macroObjects) {
        if (id.isNull())
            continue;
        Vrk_DrawingObject* o = object(id);
        if (!o)
            o = claim(id, Vrk_DrawingObject::kMacro, record.macroName());
        // A macro that already has modules keeps its values, so adopting the same record again
        // does not overwrite them. An identifier that belongs to another kind of object is left
        // alone.
        if (o->kind != Vrk_DrawingObject::kMacro || !o->modules.isEmpty())
            continue;
        for (const MacroTabData& tab : record.tabs)
            o->modules.append(placedModule(tab));
        o->joins = profiles;
    }
}

// Does nothing for a null identifier or one already in use, so an existing object is never
// overwritten.
void Vrk_Drawing::adoptProfile(AcDbObjectId id, const Vrk_String& section) {
    if (id.isNull() || exists(id))
        return;
    Vrk_DrawingObject& o = objects_[id];
    o.id = id;
    o.kind = Vrk_DrawingObject::kProfile;
    o.name = section;
    o.profile.profileName = section;
    o.profile.profileId = id;
    nextId_ = std::max(nextId_, id.asOldId() + 1);
}

// The pointer leads into the map and is valid until that object is erased or the drawing is
// cleared.
Vrk_DrawingObject* Vrk_Drawing::object(AcDbObjectId id) {
    auto it = objects_.find(id);
    return it != objects_.end() ? &it->second : nullptr;
}

const Vrk_DrawingObject* Vrk_Drawing::object(AcDbObjectId id) const {
    auto it = objects_.find(id);
    return it != objects_.end() ? &it->second : nullptr;
}

Vrk_DrawingObject* Vrk_Drawing::macro(AcDbObjectId id) {
    Vrk_DrawingObject* o = object(id);
    return o && o->kind == Vrk_DrawingObject::kMacro ? o : nullptr;
}

bool Vrk_Drawing::erase(AcDbObjectId id) {
    if (!objects_.erase(id))
        return false;
    // The object's clash pairs go with it, or clashesOf() would keep reporting them.
    std::erase_if(clashes_, [&](const auto& c) { return c.first == id || c.second == id; });
    return true;
}

std::vector<const Vrk_DrawingObject*> Vrk_Drawing::objectsOf(Vrk_DrawingObject::Kind kind) const {
    std::vector<const Vrk_DrawingObject*> out;
    for (const auto& [id, o] : objects_)
        if (o.kind == kind)
            out.push_back(&o);
    return out;
}

void Vrk_Drawing::addClash(AcDbObjectId a, AcDbObjectId b) { clashes_.emplace_back(a, b); }

std::vector<std::pair<AcDbObjectId, AcDbObjectId>> Vrk_Drawing::clashesOf(const AcArray<AcDbObjectId>& macros) const {
    // If macro 3 joins profiles 1 and 2, the pair (2, 5) is reported and (5, 6) is not. Each
    // stored pair is tested once, so one with both ends involved still appears once.
    AcArray<AcDbObjectId> involved;
    for (AcDbObjectId id : macros) {
        involved.append(id);
        if (const Vrk_DrawingObject* o = object(id))
            involved.append(o->joins);
    }
    std::vector<std::pair<AcDbObjectId, AcDbObjectId>> out;
    for (const auto& c : clashes_)
        if (involved.contains(c.first) || involved.contains(c.second))
            out.push_back(c);
    return out;
}

void Vrk_Drawing::log(const std::string& line, std::string named) {
    // Both lists must grow together, even when the named form is empty, because namedJournalText()
    // reads them with the same index.
    journal_.push_back(line);
    named_.push_back(std::move(named));
}

std::string Vrk_Drawing::journalText() const {
    std::string out;
    for (const std::string& line : journal_)
        out += line + "\n";
    return out;
}

std::string Vrk_Drawing::namedJournalText(std::size_t from) const {
    std::string out;
    // A start at or beyond the end of the journal gives an empty text.
    for (std::size_t i = from; i < journal_.size(); ++i)
        out += (named_[i].empty() ? journal_[i] : named_[i]) + "\n";
    return out;
}

namespace {

const char* changeCodeName(int code) {
    switch (code) {
    case kChangeBolt: return "bolt";
    case kChangePattern: return "patterns";
    case kChangeArray: return "arrays";
    case kChangeCut: return "cuts";
    case kChangeFlexFix: return "flex/fix";
    case kChangeDrawing: return "drawing";
    case kChangeSegmented: return "segmented profiles";
    case kChangeTabs: return "tabs";
    case kChangeProfiles: return "profiles";
    default: return nullptr;
    }
}

}  // namespace

// The number is written in each case and a name only where one is found, so an index outside the
// tab, an unknown code or a null tab still leaves a readable entry.
std::string journalChanges(const MacroTabData* tab, const AcArray<int>& changes, bool profiles) {
    std::string out = "[";
    for (int i = 0; i < changes.length(); ++i) {
        const int code = changes[i];
        if (i > 0)
            out += ", ";
        out += std::to_string(code);
        if (profiles) {
            // In a profile list the code is an index into the profile groups, so it is never
            // looked up among the change codes.
            if (tab && tab->profGroups.isValid(code))
                out += " " + journalQuote(tab->profGroups[code].groupName);
        } else if (code >= 0) {
            if (tab && tab->cells.isValid(code))
                out += " " + journalQuote(tab->cells[code].name);
        } else if (const char* name = changeCodeName(code)) {
            out += std::string(" ") + name;
        }
    }
    return out + "]";
}

std::string journalQuote(const Vrk_String& text) {
    std::string out = "\"";
    // Going byte by byte is sound in UTF-8, since bytes of a multi-byte character never equal a
    // quote, a backslash or a newline.
    for (char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\';
        // A newline is written as two characters to keep a journal entry on one line.
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

std::string journalList(const AcArray<int>& list) {
    std::string out = "[";
    // The separator goes before every number but the first, so an empty list gives [].
    for (int i = 0; i < list.length(); ++i)
        out += (i ? ", " : "") + std::to_string(list[i]);
    return out + "]";
}

std::string journalIds(const AcArray<AcDbObjectId>& ids) {
    std::string out = "[";
    for (int i = 0; i < ids.length(); ++i)
        out += (i ? ", " : "") + std::to_string(ids[i].asOldId());
    return out + "]";
}
