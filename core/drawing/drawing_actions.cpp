/*
 * Carries out the core's actions on the shared `gDrawing` and journals their outcome there. An
 * update first has the drawing adopt the record, then writes the tab's changes into the matching
 * module of each placed macro and into the profile objects, and finally reads the tab back, so the
 * record ends up showing what the drawing accepted. Pick actions take the driver's answer, check
 * it against the drawing, and touch their output arguments only once it holds. The clash functions
 * share one state per dialog slot, which remembers what the last check highlighted so that it can
 * be cleared again.
 */
#include "core/drawing/drawing_actions.h"

#include <algorithm>
#include <any>
#include <map>

#include "core/files/files.h"
#include "core/files/table_file.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "platform/win/driver.h"

namespace {

// For actions with a single journal text; UpdateModule calls `gDrawing.log` itself because it also
// passes a text with the codes named.
void log(const std::string& line) { gDrawing.log(line); }

// The placed macros of a record, taking in what the drawing lacks first.
std::vector<Vrk_DrawingObject*> placedMacros(const MacroData& data) {
    // Has to come before the lookups, or a macro the drawing has not taken in yet would be skipped
    // as unknown.
    gDrawing.adopt(data);
    std::vector<Vrk_DrawingObject*> out;
    for (AcDbObjectId id : data.macroObjects)
        if (Vrk_DrawingObject* m = gDrawing.macro(id))
            out.push_back(m);
    // May be shorter than `macroObjects`, even empty, since ids that lead to no macro are dropped.
    return out;
}

// The mixed-value text only says that the macros differ. Storing it would overwrite each macro's
// own value with that placeholder.
void storeUnlessMixed(Vrk_String& target, const Vrk_String& value) {
    if (!isMixedValue(value))
        target = value;
}

// What the drawing makes of a value for a cell.
Vrk_String settledCellValue(const MacroCell& placed, const Vrk_String& value) {
    switch (placed.kind) {
    case MacroCell::kNumber: {
        // A text that is no number leaves the placed value alone; the caller sees the refusal when
        // the tab is read back.
        if (!isNumber(value))
            return placed.value;
        // A limit counts only when its text is a number, so an empty one leaves that side open.
        // The upper limit is applied last and wins if the two contradict each other.
        double v = atof(value);
        if (isNumber(placed.minValue))
            v = std::max(v, atof(placed.minValue));
        if (isNumber(placed.maxValue))
            v = std::min(v, atof(placed.maxValue));
        // The text is made anew from the number: 100 against an upper limit of 60 is stored as
        // "60".
        return Vrk_String(v, 6, true);
    }
    case MacroCell::kYesNo:
        // Whatever is not accepted as yes becomes "0", an empty text included, so the cell holds
        // one of two values. applyCells has already kept the mixed-value text out.
        return value == u"1" || value.equal(u"true", false) ? Vrk_String(u"1") : Vrk_String(u"0");
    default:
        return value;
    }
}

// An empty placed count stays empty whatever is given, and a negative result of `getCount` means
// the text is no valid count. An accepted count is stored as the plain number, not as the text
// that was typed.
Vrk_String settledCount(const Vrk_String& placed, const Vrk_String& value) {
    if (isMixedValue(value) || placed.isEmpty() || MacroPatternProps::getCount(value) < 0)
        return placed;
    return Vrk_String(MacroPatternProps::getCount(value));
}

// The module's cell of that name. A placed module is a copy of the record's tab, so the cell
// usually stands at the same place; looking there first keeps a whole tab's read-back linear.
MacroCell* sameCell(MacroTabData& module, int index, const MacroCell& cell) {
    // The name has to be compared as well: if a module lacks cell 1, its later cells stand one
    // place lower and the index alone would hit the wrong one.
    if (module.cells.isValid(index) && module.cells[index].name.equal(cell.name, false))
        return &module.cells[index];
    return module.findCellWithName(cell.name);
}

void applyCells(const MacroTabData& tab, MacroTabData& module, const AcArray<int>& changes) {
    for (int code : changes) {
        // The list mixes cell indices with negative codes such as -13 for the profiles. Those are
        // no valid index and are left to the other apply functions.
        if (!tab.cells.isValid(code))
            continue;
        const MacroCell& cell = tab.cells[code];
        MacroCell* placed = sameCell(module, code, cell);
        // Whether a cell is read-only is decided by the placed cell, not by the record's copy, so
        // a changed value in the record cannot get past it.
        if (placed && !placed->readOnly && !isMixedValue(cell.value))
            placed->value = settledCellValue(*placed, cell.value);
    }
}

// Patterns are matched by name, and one the module lacks is passed over without failing the
// update.
void applyPatterns(const MacroTabData& tab, MacroTabData& module) {
    for (const MacroPatternProps& p : tab.patterns) {
        MacroPatternProps* placed = module.findPatternWithName(p.name);
        if (!placed)
            continue;
        placed->count = settledCount(placed->count, p.count);
        placed->count2 = settledCount(placed->count2, p.count2);
        placed->direction1 = p.direction1;
        placed->direction2 = p.direction2;
        // The two arrays run in parallel, so that one loop can serve the four separate fields. A
        // negative option leaves the placed one as it is.
        int* options[] = {&placed->option1, &placed->option2, &placed->option3, &placed->option4};
        const int given[] = {p.option1, p.option2, p.option3, p.option4};
        for (int i = 0; i < 4; ++i)
            if (given[i] >= 0)
                *options[i] = given[i];
    }
}

// Works the other way round from the other apply functions: it starts from the record's bolt,
// fills the mixed values in from the module, then replaces the module's bolt whole. The filling
// must come before the assignment, which would otherwise lose the module's own values.
void applyBolt(const MacroTabData& tab, MacroTabData& module) {
    MacroBoltData bolt = tab.bolt;
    for (int n = 1; n <= 5; ++n)
        if (isMixedValue(*bolt.value(n)))
            *bolt.value(n) = *module.bolt.value(n);
    module.bolt = bolt;
}

// Arrays are matched by caption. Texts are skipped when mixed, and the numeric settings when
// negative, which is how they leave the placed value alone.
void applyArrays(const MacroTabData& tab, MacroTabData& module) {
    for (const DynArrayData& a : tab.arrays) {
        DynArrayData* placed = module.findArrayWithName(a.caption);
        if (!placed)
            continue;
        for (int n = 1; n <= 5; ++n)
            storeUnlessMixed(*placed->value(n), *a.value(n));
        storeUnlessMixed(placed->layoutName, a.layoutName);
        storeUnlessMixed(placed->dimName2, a.dimName2);
        storeUnlessMixed(placed->dimName3, a.dimName3);
        storeUnlessMixed(placed->extraValue1, a.extraValue1);
        storeUnlessMixed(placed->extraValue2, a.extraValue2);
        storeUnlessMixed(placed->skipEntries, a.skipEntries);
        if (a.mode >= 0)
            placed->mode = a.mode;
        if (a.option >= 0)
            placed->option = a.option;
        if (a.addAlternating >= 0)
            placed->addAlternating = a.addAlternating;
        // The entries are replaced as a whole, with no test for mixed values.
        placed->entries = a.entries;
    }
}

// Handles the parts that need only a few lines, each behind its own change code. Cuts and flex-fix
// entries are matched by name, and items the module lacks are left out.
void applyRest(const MacroTabData& tab, MacroTabData& module, const AcArray<int>& changes) {
    if (changes.contains(kChangeCut))
        for (const MacroCutData& c : tab.cuts)
            if (MacroCutData* placed = module.findCutWithName(c.name))
                placed->cutValue = c.cutValue;
    if (changes.contains(kChangeFlexFix))
        for (const MacroFlexFixGroup& g : tab.flexFixGroups)
            if (MacroFlexFixGroup* placed = module.findFlexFixGroup(g.groupName))
                for (const MacroFlexFixEntry& e : g.entries)
                    if (MacroFlexFixEntry* pe = placed->findEntry(e.name))
                        pe->fixed = e.fixed;
    if (changes.contains(kChangeDrawing))
        storeUnlessMixed(module.drawingName, tab.drawingName);
    // Taken over whole, not matched item by item.
    if (changes.contains(kChangeSegmented))
        module.segmentedProfs = tab.segmentedProfs;
}

void applyProfiles(const MacroTabData& tab, const AcArray<int>& changes, const AcArray<int>& profChanges,
                   const std::vector<Vrk_DrawingObject*>& macros) {
    // Listed profile indices take precedence over the general code. With changes [-13] and
    // profChanges [0, 1] only groups 0 and 1 are applied; with an empty second list, as reApply
    // passes it, the same code means all groups.
    AcArray<int> indices = profChanges;
    if (indices.isEmpty() && changes.contains(kChangeProfiles))
        for (int i = 0; i < tab.profGroups.length(); ++i)
            indices.append(i);
    for (int i : indices) {
        if (!tab.profGroups.isValid(i))
            continue;
        const MacroProfData& p = tab.profGroups[i];
        // Profile data stands in two places, in the profile's own object and in the modules of the
        // macros, and both are written here to keep them in step. The kind is checked because an
        // id may lead to another sort of object.
        if (Vrk_DrawingObject* o = gDrawing.object(p.profileId); o && o->kind == Vrk_DrawingObject::kProfile) {
            o->profile.assignUnlessMixed(p);
            storeUnlessMixed(o->profile.groupName, p.groupName);
        }
        // A module may order its profiles differently, so the place is looked up by profile id; a
        // negative index means the module does not have it.
        for (Vrk_DrawingObject* m : macros)
            if (MacroTabData* module = m->module(tab.tabName))
                if (int at = module->getProfDataIndx(p.profileId); at >= 0)
                    module->profGroups[at].assignUnlessMixed(p);
    }
}

// The value in every macro that has it; the mixed-value text where they differ. `get` gives the
// value of one module, or null when the module lacks the item (`fallback` stays then).
template <typename Get>
Vrk_String merged(const std::vector<Vrk_DrawingObject*>& macros, const Vrk_String& tabName,
                  const Vrk_String& fallback, Get get) {
    // Points into a module instead of copying the value. This holds because nothing changes the
    // modules while they are compared.
    const Vrk_String* first = nullptr;
    for (Vrk_DrawingObject* m : macros) {
        MacroTabData* module = m->module(tabName);
        const Vrk_String* v = module ? get(*module) : nullptr;
        if (!v)
            continue;
        // One difference settles the result: "P1" and "P9" give the mixed-value text at once,
        // while "20" and "20" go on to the next macro.
        if (first && *first != *v)
            return mixedValueText();
        first = first ? first : v;
    }
    // With no macro, or none that has the item, the tab keeps the value it came with.
    return first ? *first : fallback;
}

// The tab as the drawing has it now.
void readBack(MacroTabData& tab, const std::vector<Vrk_DrawingObject*>& macros) {
    for (int i = 0; i < tab.cells.length(); ++i) {
        MacroCell& c = tab.cells[i];
        // The cell's own value goes in as the fallback, so a cell that no placed module has is not
        // emptied.
        c.value = merged(macros, tab.tabName, c.value, [&](MacroTabData& m) {
            const MacroCell* p = sameCell(m, i, c);
            return p ? &p->value : nullptr;
        });
    }
    for (MacroPatternProps& p : tab.patterns) {
        // Looks the pattern up anew for each module, and may give null, which both uses below test
        // for.
        auto pattern = [&](MacroTabData& m) { return m.findPatternWithName(p.name); };
        p.count = merged(macros, tab.tabName, p.count,
                         [&](MacroTabData& m) { return pattern(m) ? &pattern(m)->count : nullptr; });
        p.count2 = merged(macros, tab.tabName, p.count2,
                          [&](MacroTabData& m) { return pattern(m) ? &pattern(m)->count2 : nullptr; });
    }
    for (int n = 1; n <= 5; ++n)
        *tab.bolt.value(n) = merged(macros, tab.tabName, *tab.bolt.value(n),
                                    [&](MacroTabData& m) { return m.bolt.value(n); });
    for (DynArrayData& a : tab.arrays)
        for (int n = 1; n <= 5; ++n)
            *a.value(n) = merged(macros, tab.tabName, *a.value(n), [&](MacroTabData& m) {
                const DynArrayData* p = m.findArrayWithName(a.caption);
                return p ? p->value(n) : nullptr;
            });
    tab.drawingName = merged(macros, tab.tabName, tab.drawingName, [](MacroTabData& m) { return &m.drawingName; });
    // Cuts and flex-fix flags are taken from the first macro alone; there is no mixed state for
    // them here.
    MacroTabData* first = macros.empty() ? nullptr : macros.front()->module(tab.tabName);
    if (first) {
        for (MacroCutData& c : tab.cuts)
            if (const MacroCutData* p = first->findCutWithName(c.name))
                c.cutValue = p->cutValue;
        for (MacroFlexFixGroup& g : tab.flexFixGroups)
            if (const MacroFlexFixGroup* p = first->findFlexFixGroup(g.groupName))
                for (MacroFlexFixEntry& e : g.entries)
                    if (const MacroFlexFixEntry* pe = p->findEntry(e.name))
                        e.fixed = pe->fixed;
    }
    // Profiles are read from their own objects, found by id, so there is nothing to merge over the
    // macros.
    for (MacroProfData& p : tab.profGroups)
        if (const Vrk_DrawingObject* o = gDrawing.object(p.profileId); o && o->kind == Vrk_DrawingObject::kProfile) {
            p.assignUnlessMixed(o->profile);
            p.groupName = o->profile.groupName;
        }
}

}  // namespace

// UpdateModule with this list sends the whole tab to the drawing, not only what a person edited;
// reApply and setAllToMacro rely on that.
AcArray<int> allChanges(const MacroTabData& tab) {
    AcArray<int> codes;
    for (int i = 0; i < tab.cells.length(); ++i)
        codes.append(i);
    // The codes follow the cell indices, and the journal shows them in this order: a tab with one
    // cell starts with [0, -1, -2.
    for (int code : {kChangeBolt, kChangePattern, kChangeArray, kChangeCut, kChangeFlexFix, kChangeDrawing,
                     kChangeSegmented, kChangeProfiles})
        codes.append(code);
    return codes;
}

bool UpdateModule(const Vrk_String& tabName, MacroData& data, const AcArray<int>& changes,
                  const AcArray<int>& profChanges) {
    // The plain text, with codes as numbers; the second text built below says the same with names.
    const std::string line = "UpdateModule tab=" + journalQuote(tabName) + " changes=" + journalList(changes) +
                             " profChanges=" + journalList(profChanges);
    MacroTabData* tab = data.tab(tabName);
    // Named as the tab stood when asked, before the drawing's answer is read back.
    const std::string named = "UpdateModule tab=" + journalQuote(tabName) + " changes=" +
                              journalChanges(tab, changes, false) + " profChanges=" +
                              journalChanges(tab, profChanges, true);
    if (!tab) {
        gDrawing.log(line + " -> failed: no such tab", named + " -> failed: no such tab");
        return false;
    }
    const std::vector<Vrk_DrawingObject*> macros = placedMacros(data);
    if (macros.empty()) {
        gDrawing.log(line + " -> failed: the macro is not in the drawing", named + " -> failed: the macro is not in the drawing");
        return false;
    }
    for (Vrk_DrawingObject* m : macros) {
        MacroTabData* module = m->module(tabName);
        // A macro without this tab is passed over and does not make the update fail.
        if (!module)
            continue;
        // Called without a condition because it picks the cell indices out of the list itself; the
        // other parts each depend on one code.
        applyCells(*tab, *module, changes);
        if (changes.contains(kChangePattern))
            applyPatterns(*tab, *module);
        if (changes.contains(kChangeBolt))
            applyBolt(*tab, *module);
        if (changes.contains(kChangeArray))
            applyArrays(*tab, *module);
        applyRest(*tab, *module, changes);
    }
    // Runs once after the loop, as a profile object is found by its id and not through one macro.
    applyProfiles(*tab, changes, profChanges, macros);
    // Must wait until every macro is written. Reading back earlier would compare updated macros
    // with old ones and show values as mixed that are about to agree.
    readBack(*tab, macros);
    gDrawing.log(line, named);
    return true;
}

bool StartMacroCommand(int command) {
    // Only whether an answer came matters; its value is not looked at.
    const bool done = vrk::win::pickFromDriver("macroCommand").has_value();
    log("StartMacroCommand command=" + std::to_string(command) + (done ? "" : " -> cancelled"));
    return done;
}

namespace {

// Serves both public calls, so that they journal alike. It sets the same flag as the clash check,
// so UnHighlightObject also takes away a clash highlight.
bool setHighlight(AcDbObjectId id, bool on) {
    Vrk_DrawingObject* o = gDrawing.object(id);
    if (o)
        o->highlighted = on;
    log(std::string(on ? "HighlightObject" : "UnHighlightObject") + " id=" + std::to_string(id.asOldId()) +
        (o ? "" : " -> failed: no such object"));
    return o != nullptr;
}

}  // namespace

bool HighlightObject(AcDbObjectId id) { return setHighlight(id, true); }

bool UnHighlightObject(AcDbObjectId id) { return setHighlight(id, false); }

// Leaves its trace in the journal alone; no object changes.
bool ZoomCommand() {
    log("ZoomCommand");
    return true;
}

// An id counts once: erasing the same object a second time is journaled as a failure and answers
// false.
bool EraseObject(AcDbObjectId id) {
    const bool erased = gDrawing.erase(id);
    log("EraseObject id=" + std::to_string(id.asOldId()) + (erased ? "" : " -> failed: no such object"));
    return erased;
}

namespace {

// An answer of the driver as T; nothing when cancelled or of another type (then `why` is set).
template <typename T>
std::optional<T> pickAs(std::string_view kind, std::string& why) {
    std::optional<std::any> answer = vrk::win::pickFromDriver(kind);
    if (!answer) {
        why = "cancelled";
        return std::nullopt;
    }
    // The pointer form of `any_cast` gives null for another type where the value form would throw,
    // so a wrong answer becomes an ordinary failure.
    if (const T* value = std::any_cast<T>(&*answer))
        return *value;
    why = "failed: the answer is of the wrong type";
    return std::nullopt;
}

// Empty for an empty reason, so callers can append it without asking whether the action succeeded;
// "cancelled" becomes " -> cancelled".
std::string failure(const std::string& why) { return why.empty() ? "" : " -> " + why; }

}  // namespace

// `why` must be empty on entry: it is written only on failure, and the result depends on it being
// empty. This function journals nothing, which leaves the line to the caller.
bool pickDrawingObject(std::string_view kind, Vrk_DrawingObject::Kind want, AcDbObjectId& picked, std::string& why) {
    std::optional<AcDbObjectId> answer = pickAs<AcDbObjectId>(kind, why);
    const Vrk_DrawingObject* o = answer ? gDrawing.object(*answer) : nullptr;
    if (answer && (!o || o->kind != want))
        why = "failed: no " + std::string(kind) + " " + std::to_string(answer->asOldId());
    else if (answer)
        picked = *answer;
    return answer && why.empty();
}

bool selectCoordSys(AcDbObjectId& id) {
    std::string why;
    std::optional<AcDbObjectId> picked = pickAs<AcDbObjectId>("coordSys", why);
    // Looked up only to check the kind; a profile's id is refused here although the object exists.
    // `id` is assigned before the journal line is built, so the line shows the new one.
    const Vrk_DrawingObject* o = picked ? gDrawing.object(*picked) : nullptr;
    if (picked && (!o || o->kind != Vrk_DrawingObject::kCoordSys))
        why = "failed: no coordinate system " + std::to_string(picked->asOldId());
    else if (picked)
        id = *picked;
    log("selectCoordSys" + (why.empty() ? " id=" + std::to_string(id.asOldId()) : failure(why)));
    return why.empty();
}

bool UserSelectPlane(AcDbObjectId& id, Vrk_String& plane) {
    // Asks the driver directly instead of through pickAs, because two types of answer are
    // accepted: a full plane pick or just an object's id.
    std::optional<std::any> answer = vrk::win::pickFromDriver("plane");
    std::string why = answer ? "" : "cancelled";
    Vrk_PlanePick pick;
    if (answer) {
        if (const Vrk_PlanePick* p = std::any_cast<Vrk_PlanePick>(&*answer))
            pick = *p;
        else if (const AcDbObjectId* p = std::any_cast<AcDbObjectId>(&*answer))
            pick.id = *p;
        else
            why = "failed: the answer is of the wrong type";
    }
    // A null id stands for a plane of the world, which has no object to look up; its text alone
    // has to identify it. Coordinate systems are accepted as planes too.
    if (why.empty() && pick.id.isValid()) {
        const Vrk_DrawingObject* o = gDrawing.object(pick.id);
        if (!o || (o->kind != Vrk_DrawingObject::kPlane && o->kind != Vrk_DrawingObject::kCoordSys))
            why = "failed: no plane " + std::to_string(pick.id.asOldId());
        else if (pick.plane.isEmpty())
            pick.plane = o->name;
    }
    // Catches an answer with neither an object nor a text, and also an object whose name is empty.
    if (why.empty() && pick.plane.isEmpty())
        why = "failed: no plane picked";
    // Both outputs change together and only after every check, so a failed pick leaves the
    // caller's old plane whole.
    if (why.empty()) {
        id = pick.id;
        plane = pick.plane;
    }
    log("UserSelectPlane" +
        (why.empty() ? " id=" + std::to_string(id.asOldId()) + " plane=" + journalQuote(plane) : failure(why)));
    return why.empty();
}

// The profile name and the angle go into the journal line only; the picked point is not checked
// against them.
bool UserChooseSectionPoint(const Vrk_String& profileName, double angle, AcGeVector2d& point) {
    std::string why;
    std::optional<AcGeVector2d> picked = pickAs<AcGeVector2d>("sectionPoint", why);
    if (picked)
        point = *picked;
    log("UserChooseSectionPoint profile=" + journalQuote(profileName) + " angle=" + Vrk_String(angle, 6, true).toUtf8() +
        (picked ? " point=" + Vrk_String(point.x, 6, true).toUtf8() + "," + Vrk_String(point.y, 6, true).toUtf8()
                : failure(why)));
    return picked.has_value();
}

bool createCoordSys(AcDbObjectId profile, AcDbObjectId& created) {
    const Vrk_DrawingObject* p = gDrawing.object(profile);
    // Checked before anything is added, so a failure leaves both the drawing and `created`
    // untouched.
    if (!p || p->kind != Vrk_DrawingObject::kProfile) {
        log("createCoordSys profile=" + std::to_string(profile.asOldId()) + " -> failed: no such profile");
        return false;
    }
    // Named after the profile's id: profile 1 gives "UCS 1". A second call for the same profile
    // gives the same name, so the id is what tells them apart.
    created = gDrawing.addCoordSys(Vrk_String(u"UCS ") + Vrk_String(int(profile.asOldId())));
    gDrawing.object(created)->temporary = true;
    log("createCoordSys profile=" + std::to_string(profile.asOldId()) + " id=" + std::to_string(created.asOldId()));
    return true;
}

// The two lists run in parallel: an index means the same coordinate system in both. Temporary ones
// made by createCoordSys are listed as well.
void getAllCoordSys(Vrk_StringArray& names, AcArray<AcDbObjectId>& ids) {
    names.setLogicalLength(0);
    ids.setLogicalLength(0);
    for (const Vrk_DrawingObject* o : gDrawing.objectsOf(Vrk_DrawingObject::kCoordSys)) {
        names.append(o->name);
        ids.append(o->id);
    }
}

namespace {

// The record's tabs read from its placed macros again.
void readTabsBack(MacroData& data) {
    // The macros are looked up once for all tabs. If none is placed, the cells keep their values
    // through the fallback in merged.
    const std::vector<Vrk_DrawingObject*> macros = placedMacros(data);
    for (MacroTabData& tab : data.tabs)
        readBack(tab, macros);
}

}  // namespace

// `why` gathers the first reason to refuse, and the record is not touched before it is known to be
// empty. That way a cancel or a bad id leaves the old selection usable.
bool SelectOtherMacros(MacroData& data) {
    std::string why;
    std::optional<AcArray<AcDbObjectId>> picked = pickAs<AcArray<AcDbObjectId>>("macros", why);
    if (picked && picked->isEmpty())
        why = "failed: no macro picked";
    for (int i = 0; picked && why.empty() && i < picked->length(); ++i)
        if (!gDrawing.macro((*picked)[i]))
            why = "failed: " + std::to_string((*picked)[i].asOldId()) + " is no macro";
    // An empty `why` implies that `picked` holds a value, since pickAs gives a reason whenever it
    // returns nothing. Picking the same macros again counts as no change and answers false.
    if (why.empty() && *picked == data.macroObjects)
        why = "unchanged";
    log("SelectOtherMacros" + (picked ? " ids=" + journalIds(*picked) : "") + failure(why));
    if (!why.empty())
        return false;
    // Must be set before readTabsBack, which finds the macros through it.
    data.macroObjects = *picked;
    data.tabs.setLogicalLength(0);
    // The first macro decides which tabs the record has. Their values are then merged over all
    // picked macros, so a mark of "P1" on one and "P9" on another ends as the mixed-value text.
    for (const MacroTabData& module : gDrawing.macro(picked->first())->modules)
        data.tabs.append(module);
    readTabsBack(data);
    return true;
}

bool UpdateAllFilterModified(MacroData& data, bool groupChanged) {
    // `groupChanged` only chooses the word in this line; the reading that follows is the same for
    // both lists.
    log(std::string("UpdateAllFilterModified list=") + (groupChanged ? "group" : "macro") +
        " groupIndex=" + std::to_string(data.groupIndex) + " macroIndex=" + std::to_string(data.macroIndex));
    readTabsBack(data);
    return true;
}

bool swapBlockRefs(MacroData& data, const Vrk_String& tabName, const Vrk_String& path) {
    const std::string line = "swapBlockRefs tab=" + journalQuote(tabName) + " path=" + journalQuote(path);
    MacroTabData* tab = data.tab(tabName);
    // The tab is checked first, so with both missing the journal names the tab. Nothing is written
    // before both checks have passed.
    std::string why = !tab ? "failed: no such tab" : !fileExists(path) ? "failed: no such file" : "";
    log(line + failure(why));
    if (!why.empty())
        return false;
    tab->drawingName = getFileName(path, false);
    for (Vrk_DrawingObject* m : placedMacros(data))
        if (MacroTabData* module = m->module(tabName))
            module->drawingName = tab->drawingName;
    return true;
}

// Directions run from 0 to 3. An unknown tab is reported ahead of a bad direction.
bool MacroData::changeView(const Vrk_String& tabName, int direction) {
    MacroTabData* t = tab(tabName);
    const bool ok = t && direction >= 0 && direction <= 3;
    log("changeView tab=" + journalQuote(tabName) + " direction=" + std::to_string(direction) +
        (ok ? "" : t ? " -> failed: no such view" : " -> failed: no such tab"));
    if (!ok)
        return false;
    t->viewDirection = direction;
    // The record keeps a direction per tab but a placed macro has a single one, so the drawing
    // shows the direction set last, whichever tab it came from.
    for (Vrk_DrawingObject* m : placedMacros(*this))
        m->viewDirection = direction;
    return true;
}

bool MacroData::reApply() {
    log("reApply ids=" + journalIds(macroObjects));
    // A record without tabs has nothing to apply and counts as a failure.
    bool ok = !tabs.isEmpty();
    // The call stands to the left of `&& ok` so that it runs even after a failure; the other way
    // round, the first failing tab would stop the rest from being updated.
    for (int i = 0; i < tabs.length(); ++i)
        ok = UpdateModule(tabs[i].tabName, *this, allChanges(tabs[i]), AcArray<int>()) && ok;
    return ok;
}

bool MacroData::setAllToMacro(const Vrk_StringArray& names, const AcArray<int>& changes, const AcArray<int>&) {
    log("setAllToMacro tabs=" + journalList(changes) + " names=" + std::to_string(names.length()));
    bool ok = true;
    // The numbers in `changes` are tab indices here, not change codes. Those outside the record's
    // tabs are skipped without failing, so an empty list answers true.
    for (int code : changes)
        if (tabs.isValid(code))
            ok = UpdateModule(tabs[code].tabName, *this, allChanges(tabs[code]), AcArray<int>()) && ok;
    return ok;
}

// ---- Bolts

namespace {

struct Assembly {
    Vrk_String name;
    AcArray<double> diameters;
};

// Reads the table anew on each call, so an edited file takes effect at once. A file that can be
// read replaces the built-in set entirely, even if it yields no assembly.
std::vector<Assembly> assemblies() {
    std::vector<Assembly> out;
    const Vrk_String path = gSettings.libDir() + u"Bolts\\BoltAssemblies.txt";
    Vrk_String base;
    Vrk_Array<Vrk_StringArray> rows;
    if (fileExists(path) && readFile(path, base, rows)) {
        for (const Vrk_StringArray& row : rows) {
            if (row.isEmpty() || row[0].isEmpty())
                continue;
            Assembly a{row[0], AcArray<double>()};
            // Cells that are no number are left out and the rest of the row still counts: 12, x,
            // 16 gives the diameters 12 and 16.
            for (int i = 1; i < row.length(); ++i)
                if (isNumber(row[i]))
                    a.diameters.append(atof(row[i]));
            out.push_back(a);
        }
        return out;
    }
    out.push_back({u"Bolt 8.8", {12, 16, 20, 24, 27, 30}});
    out.push_back({u"Bolt 10.9", {16, 20, 24, 27, 30, 36}});
    out.push_back({u"Anchor 4.6", {10, 12, 16, 20, 24}});
    return out;
}

}  // namespace

void GetAssemblies(Vrk_StringArray& names) {
    names.setLogicalLength(0);
    for (const Assembly& a : assemblies())
        names.append(a.name);
}

// An unknown assembly gives an empty list. If two rows carry the same name, the later one decides,
// as the loop runs to the end.
void GetDiameters(const Vrk_String& assembly, AcArray<double>& diameters) {
    diameters.setLogicalLength(0);
    for (const Assembly& a : assemblies())
        if (a.name.equal(assembly, false))
            diameters = a.diameters;
}

void GetMergedDiameters(const MacroData& data, const Vrk_String& tabName, AcArray<double>& diameters) {
    diameters.setLogicalLength(0);
    Vrk_StringArray names;
    // Collects each assembly name once, so that macros with the same bolts do not read the table
    // again for nothing.
    for (Vrk_DrawingObject* m : placedMacros(data))
        if (MacroTabData* module = m->module(tabName))
            if (!names.contains(module->bolt.value1, false))
                names.append(module->bolt.value1);
    const MacroTabData* tab = data.tab(tabName);
    // The record's own assembly is asked only when no placed macro has the tab, and a mixed text
    // names no assembly.
    if (names.isEmpty() && tab && !isMixedValue(tab->bolt.value1))
        names.append(tab->bolt.value1);
    // Keeps what all assemblies share: 12 to 30 of "Bolt 8.8" and 16 to 36 of "Bolt 10.9" leave
    // 16, 20, 24, 27 and 30. The inner loop runs backwards so that removing an entry does not
    // shift those still to be tested. One assembly without diameters empties the result.
    for (int i = 0; i < names.length(); ++i) {
        AcArray<double> offered;
        GetDiameters(names[i], offered);
        if (i == 0)
            diameters = offered;
        else
            for (int k = diameters.length() - 1; k >= 0; --k)
                if (!offered.contains(diameters[k]))
                    diameters.removeAt(k);
    }
}

// ---- Array dimensions

void getValidDimNames(const AcArray<AcDbObjectId>& macros, const Vrk_String& tabName, int mode, bool first,
                      bool second, bool third, Vrk_StringArray& names) {
    names.setLogicalLength(0);
    if (mode < 0 || mode > 3 || !(first || second || third))
        return;
    // Only the third dimension of type 3 asks for angles; for types 0 to 2 the third is a length
    // like the first two.
    const bool angle = third && mode == 3;
    bool firstMacro = true;
    for (AcDbObjectId id : macros) {
        Vrk_DrawingObject* m = gDrawing.macro(id);
        const MacroTabData* module = m ? m->module(tabName) : nullptr;
        // A macro without the tab takes no part in the comparison, so it does not empty the list.
        if (!module)
            continue;
        Vrk_StringArray offered;
        for (const MacroCell& c : module->cells)
            if (c.kind == MacroCell::kNumber && c.name.hasSubString(u"angle", false) == angle)
                offered.append(c.name);
        if (firstMacro)
            names = offered;
        else
            for (int k = names.length() - 1; k >= 0; --k)
                if (!offered.contains(names[k], false))
                    names.removeAt(k);
        // A flag is needed because an empty list would not tell "no macro yet" from "nothing in
        // common": the next macro would fill it again with names the earlier ones lack.
        firstMacro = false;
    }
}

// ---- Clash checking

namespace {

// Ids are kept instead of pointers, so an object erased between two checks is simply not found
// when the highlights are cleared.
struct ClashState {
    bool on = true;
    AcArray<AcDbObjectId> highlighted = AcArray<AcDbObjectId>();
};

// Access by `[slot]` creates a missing state, so a slot that was never started behaves as switched
// on. References into a `std::map` stay valid when other slots are added.
std::map<int, ClashState>& clashStates() {
    static std::map<int, ClashState> states;
    return states;
}

void unhighlightClashes(ClashState& state) {
    for (AcDbObjectId id : state.highlighted)
        if (Vrk_DrawingObject* o = gDrawing.object(id))
            o->highlighted = false;
    state.highlighted.setLogicalLength(0);
}

}  // namespace

// Sets the slot back to on, so that switching the check off in one dialog does not carry over to
// the next.
void clashInitDlgStarted(int slot) {
    clashStates()[slot] = ClashState{true, AcArray<AcDbObjectId>()};
    log("clashInitDlgStarted slot=" + std::to_string(slot));
}

// Drops the highlights but leaves the switch as it is; the ids are only journaled.
void clashResetInfo(int slot, const AcArray<AcDbObjectId>& macros) {
    unhighlightClashes(clashStates()[slot]);
    log("clashResetInfo slot=" + std::to_string(slot) + " ids=" + journalIds(macros));
}

bool clashGetStatus(int slot) { return clashStates()[slot].on; }

void clashSetStatus(int slot, bool on) {
    ClashState& state = clashStates()[slot];
    state.on = on;
    // Without this the highlights would stay in the drawing, since a switched-off check returns
    // before it clears them.
    if (!on)
        unhighlightClashes(state);
    log("clashSetStatus slot=" + std::to_string(slot) + (on ? " on" : " off"));
}

bool clashcheck(int slot, const AcArray<AcDbObjectId>& macros) {
    ClashState& state = clashStates()[slot];
    std::string line = "clashcheck slot=" + std::to_string(slot) + " ids=" + journalIds(macros);
    if (!state.on) {
        log(line + " off");
        return true;
    }
    // Clears the last result first, so that objects which no longer clash lose their highlight.
    unhighlightClashes(state);
    std::string pairs;
    for (const auto& [a, b] : gDrawing.clashesOf(macros)) {
        // An object may clash with several others; it is entered once, while each pair still
        // appears in the journal line.
        for (AcDbObjectId id : {a, b})
            if (Vrk_DrawingObject* o = gDrawing.object(id); o && !state.highlighted.contains(id)) {
                o->highlighted = true;
                state.highlighted.append(id);
            }
        pairs += (pairs.empty() ? "" : ", ") + std::to_string(a.asOldId()) + "-" + std::to_string(b.asOldId());
    }
    log(line + " clashes=[" + pairs + "]");
    // The text doubles as the result: no pair written means no clash.
    return pairs.empty();
}

void clashDlgClosed(int slot) {
    auto it = clashStates().find(slot);
    if (it != clashStates().end()) {
        // Has to come before the erase, which drops the only list of what to clear. Closing a slot
        // that has no state is harmless and still journaled.
        unhighlightClashes(it->second);
        clashStates().erase(it);
    }
    log("clashDlgClosed slot=" + std::to_string(slot));
}
