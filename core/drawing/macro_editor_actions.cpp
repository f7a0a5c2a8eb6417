/*
 * Carries out the macro editor's actions on the open drawing and journals each call. Most actions
 * take a record: its macros are first adopted into gDrawing, then the macro is found by id, the
 * current module by name and a constraint by its row's id. The outcome is journalled before
 * anything in the module changes; a failed lookup or check returns false, otherwise the drawing's
 * module is edited and the affected lists of the record are rebuilt from it. UpdateConstraint and
 * UpdateVarsEqs run the other way, carrying the record's values into the module. The two settings
 * actions take a macro id and adopt nothing.
 */
#include "core/drawing/macro_editor_actions.h"

#include <algorithm>
#include <any>
#include <optional>

#include "core/strings/string_helpers.h"
#include "platform/win/driver.h"

// Runs at the start of nearly every action, so it has to be repeatable: a macro entered by one
// call is skipped by the next, and edits made to it in between are not overwritten by the record's
// older modules. Macros with a null id are left out.
void Vrk_Drawing::adopt(const EditConstrData& record) {
    for (const Vrk_EditMacro& m : record.macros) {
        if (m.id.isNull())
            continue;
        // Only a macro the drawing lacks: one it has keeps its definition, even with no modules
        // left.
        if (exists(m.id))
            continue;
        Vrk_DrawingObject& o = objects_[m.id];
        o.id = m.id;
        o.kind = Vrk_DrawingObject::kMacro;
        o.name = m.name;
        // Keeps nextId_ above each adopted id, so that a number drawn from it later does not meet
        // this macro. With nextId_ at 50, adopting id 120 gives 121, while adopting id 10 leaves
        // 50.
        nextId_ = std::max(nextId_, m.id.asOldId() + 1);
        // From here on the actions edit this definition; record.macros stays as it was.
        o.definition = m.modules;
        o.settings = m.settings;
        // Each module also stands placed, so that its cuts have a home (the cut dialog adds to it).
        for (const Vrk_EditModule& module : m.modules) {
            MacroTabData placed;
            placed.tabName = module.name;
            o.modules.append(placed);
        }
        // Objects that the geometries refer to are entered as profiles if the drawing lacks them.
        // One shared by two geometries is entered once, under the first one's name, since it
        // exists by the time the second is reached.
        for (const Vrk_EditModule& module : m.modules)
            for (const Vrk_EditGeometry& g : module.geometries)
                if (!g.object.isNull() && !exists(g.object)) {
                    Vrk_DrawingObject& geometry = objects_[g.object];
                    geometry.id = g.object;
                    geometry.kind = Vrk_DrawingObject::kProfile;
                    geometry.name = g.texts.isEmpty() ? Vrk_String() : g.texts[0];
                    nextId_ = std::max(nextId_, g.object.asOldId() + 1);
                }
    }
}

namespace {

void log(const std::string& line) { gDrawing.log(line); }

// The reason is read only when `ok` is false, so callers may pass a null `why` together with
// success, as RenameModule does. Pointers passed as `ok` count as true when not null.
std::string failed(bool ok, const char* why) { return ok ? "" : std::string(" -> failed: ") + why; }

// Adopting comes before the lookup, so a macro known only from the record is found as well.
// Callers must test for null, which also stands for a missing record.
Vrk_DrawingObject* macroOf(EditConstrData* data) {
    if (!data)
        return nullptr;
    gDrawing.adopt(*data);
    return gDrawing.macro(data->macroObject);
}

// Keeps the order of the definition, so an index that findModule returns for this list is also the
// index into macro.definition.
Vrk_StringArray namesOf(const Vrk_DrawingObject& macro) {
    Vrk_StringArray names;
    for (const Vrk_EditModule& m : macro.definition)
        names.append(m.name);
    return names;
}

// The record's current module in the drawing, or null.
Vrk_EditModule* currentModule(EditConstrData* data) {
    Vrk_DrawingObject* macro = macroOf(data);
    if (!macro)
        return nullptr;
    // The current module is held by name, not by index: it survives modules being added or
    // removed, but a rename has to update the record too. The returned pointer leads into the
    // definition, so don't use it after a module is appended or removed.
    const int index = findModule(namesOf(*macro), data->currentModule);
    return index >= 0 ? &macro->definition[index] : nullptr;
}

// Common start of a journal line. It accepts a null record, and it shows the module that is
// current at the time of the call, so actions that change the current module log first.
std::string head(const char* action, const EditConstrData* data) {
    return std::string(action) + " macro=" + (data ? std::to_string(data->macroObject.asOldId()) : "none") +
           " module=" + (data ? journalQuote(data->currentModule) : "none");
}

std::string quotedList(const Vrk_StringArray& texts) {
    std::string out = "[";
    for (int i = 0; i < texts.length(); ++i)
        out += (i ? ", " : "") + journalQuote(texts[i]);
    return out + "]";
}

// The record keeps its own copy of the names, so this must follow each change to the list of
// modules or to a name in it.
void refreshNames(EditConstrData& data, const Vrk_DrawingObject& macro) { data.moduleNames = namesOf(macro); }

int constraintIndex(const Vrk_EditModule& module, int id) {
    for (int i = 0; i < module.constraints.length(); ++i)
        if (module.constraints[i].id == id)
            return i;
    return -1;
}

int geometryIndex(const Vrk_EditModule& module, AcDbObjectId object) {
    for (int i = 0; i < module.geometries.length(); ++i)
        if (module.geometries[i].object == object)
            return i;
    return -1;
}

// The module's constraint of a record row, or null (row outside the rows, constraint gone).
Vrk_EditConstraint* constraintOfRow(Vrk_EditModule* module, const EditConstrData& data, int row) {
    // The row leads to an id and the id to the constraint, so the row order need not match the
    // module's. With rowConstraintIds {4, 7}, row 1 finds the constraint with id 7 wherever it
    // stands. A null module is accepted, which lets callers pass currentModule's result on
    // unchecked.
    if (!module || !data.rowConstraintIds.isValid(row))
        return nullptr;
    const int index = constraintIndex(*module, data.rowConstraintIds[row]);
    return index >= 0 ? &module->constraints[index] : nullptr;
}


}  // namespace

bool MacroGetModules(EditConstrData* data, Vrk_StringArray& names) {
    Vrk_DrawingObject* macro = macroOf(data);
    log(head("MacroGetModules", data) + failed(macro, "no such macro"));
    // Emptied before the check, so that a failed call does not leave the caller with names from an
    // earlier macro.
    names.setLogicalLength(0);
    if (!macro)
        return false;
    names = namesOf(*macro);
    data->moduleNames = names;
    return true;
}

bool SetCurrentModule(EditConstrData* data, const Vrk_String& name) {
    Vrk_DrawingObject* macro = macroOf(data);
    const int index = macro ? findModule(namesOf(*macro), name) : -1;
    log((data ? head("SetCurrentModule", data) : std::string("SetCurrentModule")) + " name=" + journalQuote(name) +
        failed(index >= 0, "no such module"));
    // An index of 0 or more also proves that macro and data are not null, as macroOf gives null
    // without a record. The lines below rely on that.
    if (index < 0)
        return false;
    const Vrk_EditModule& module = macro->definition[index];
    // Takes the definition's own name rather than the argument, so that the later lookups by name
    // start from the stored spelling.
    data->currentModule = module.name;
    data->setRows(module);
    refreshNames(*data, *macro);
    return true;
}

bool RenameModule(EditConstrData* data, const Vrk_String& newName) {
    // currentModule adopts the record a second time, but by then its macros are in the drawing, so
    // that pass adds nothing and `macro` stays usable.
    Vrk_DrawingObject* macro = macroOf(data);
    Vrk_EditModule* module = currentModule(data);
    const char* why = nullptr;
    Vrk_String name = newName;
    name.trim();
    if (!module)
        why = "no such module";
    else if (name.isEmpty())
        why = "empty name";
    else
        for (const Vrk_EditModule& other : macro->definition)
            if (&other != module && other.name.equal(name, false))
                why = "name in use";
    log(head("RenameModule", data) + " name=" + journalQuote(newName) + failed(!why, why));
    if (why)
        return false;
    // Both names change together: the record finds its module by name, so with only one of them
    // changed the next action would miss it.
    module->name = name;
    data->currentModule = name;
    refreshNames(*data, *macro);
    return true;
}

bool RemoveModule(EditConstrData* data, const Vrk_String& name) {
    Vrk_DrawingObject* macro = macroOf(data);
    const int index = macro ? findModule(namesOf(*macro), name) : -1;
    log((data ? head("RemoveModule", data) : std::string("RemoveModule")) + " name=" + journalQuote(name) +
        failed(index >= 0, "no such module"));
    if (index < 0)
        return false;
    macro->definition.removeAt(index);
    refreshNames(*data, *macro);
    return true;
}

bool SelectOtherMacro(EditConstrData* data) {
    // Done before the pick, so that a macro known only from the record can be picked too.
    if (data)
        gDrawing.adopt(*data);
    std::optional<std::any> answer = vrk::win::pickFromDriver("macro");
    // The pointer form of any_cast gives null for a value of another type instead of throwing.
    // `picked` points into `answer`, which therefore has to live until the id is copied into the
    // record.
    const AcDbObjectId* picked = answer ? std::any_cast<AcDbObjectId>(&*answer) : nullptr;
    Vrk_DrawingObject* macro = picked ? gDrawing.macro(*picked) : nullptr;
    // The order of the tests matters: `macro` is looked into only once it is known not to be null.
    // Refusing a macro without modules is what makes definition[0] valid below.
    const char* why = !answer ? "cancelled" : !macro ? "no macro picked" : macro->definition.isEmpty() ? "no modules" : nullptr;
    log(std::string("SelectOtherMacro") + (picked ? " id=" + std::to_string(picked->asOldId()) : "") +
        (!answer ? " -> cancelled" : failed(!why, why)));
    if (why || !data)
        return false;
    data->macroObject = *picked;
    data->currentModule = macro->definition[0].name;
    data->setRows(macro->definition[0]);
    refreshNames(*data, *macro);
    return true;
}

bool StartMacroCommand(EditConstrData* data, int command) {
    Vrk_DrawingObject* macro = macroOf(data);
    Vrk_EditModule* module = currentModule(data);
    const bool known = command >= 0 && command <= 13 && command != 10;
    // The input is asked for last, so an unknown command or a missing module fails without taking
    // an answer from the driver.
    const bool given = known && module && vrk::win::pickFromDriver("macroCommand").has_value();
    log(head("StartMacroCommand", data) + " command=" + std::to_string(command) +
        (!module ? " -> failed: no such module" : !known ? " -> failed: no such command" : given ? "" : " -> cancelled"));
    if (!given)
        return false;
    if (command <= 9) {
        // The new id is one above the highest in the module: ids 3 and 7 give 8, and an empty
        // module gives 1. Counting the constraints instead could repeat an id after a deletion,
        // and rows are resolved by id.
        int id = 0;
        for (const Vrk_EditConstraint& c : module->constraints)
            id = std::max(id, c.id);
        // Indexed by the command number, so the order is fixed and there must be an entry for each
        // command from 0 to 9.
        static const char16_t* const kinds[] = {u"Parallel", u"Perpendicular", u"Coincident", u"Symmetric",
                                                u"Tangent",  u"Concentric",    u"Equal radius", u"Distance",
                                                u"Angle",    u"Radius"};
        Vrk_EditConstraint c;
        c.id = id + 1;
        c.kind = 0;
        // Four texts, one for each column that SortConstraints can sort by: the kind, the id and
        // two empty ones.
        c.texts = {Vrk_String(kinds[command]), Vrk_String(c.id), Vrk_String(), Vrk_String()};
        // Distance, Angle and Radius (7 to 9) carry a value and start at 0; the kinds before them
        // get none.
        if (command >= 7) {
            c.properties = {0};
            c.textValue = u"0";
        }
        module->constraints.append(c);
        data->currentConstraintId = c.id;
    } else if (command == 11) {
        // The new module does not become current: the record keeps its module and rows and only
        // its list of names grows. Appending may move the modules in memory, so `module` is not
        // used after it on this path.
        Vrk_EditModule added;
        added.name = findNonExistingString(namesOf(*macro), u"Module");
        macro->definition.append(added);
    }
    if (command <= 9)
        data->setRows(*module);
    refreshNames(*data, *macro);
    return true;
}

bool HighlightConstraint(EditConstrData* data, int row) {
    // The conditional makes a temporary record, a copy of *data or an empty one when data is null,
    // that lasts only for this statement. The result stays valid because it points into the
    // drawing's module, not into that copy.
    Vrk_EditConstraint* c = constraintOfRow(currentModule(data), data ? *data : EditConstrData(), row);
    log(head("HighlightConstraint", data) + " row=" + std::to_string(row) +
        (c ? " id=" + std::to_string(c->id) : failed(false, "no such constraint")));
    return c != nullptr;
}

void UnHighlightConstraints() { log("UnHighlightConstraints"); }

bool UpdateConstraint(EditConstrData* data, int row) {
    Vrk_EditModule* module = currentModule(data);
    Vrk_EditConstraint* target = constraintOfRow(module, data ? *data : EditConstrData(), row);
    Vrk_EditConstraint edited;
    // The row's edited values are collected into a separate constraint first, so they can be
    // journalled before the drawing's own constraint is touched.
    const bool ok = target && data->constraintOfRow(row, edited);
    std::string line = head("UpdateConstraint", data) + " row=" + std::to_string(row);
    if (ok)
        line += " id=" + std::to_string(edited.id) + " text=" + journalQuote(edited.textValue) +
                " name=" + journalQuote(edited.varName) + " choice=" + std::to_string(edited.choice) +
                " flags=[" + std::to_string(edited.flagA) + ", " + std::to_string(edited.flagB) + "]" +
                " options=" + journalList(edited.optionValues);
    log(line + failed(ok, "no such constraint"));
    if (!ok)
        return false;
    // Only these six values come from the record; the id, kind, texts, properties and menu of the
    // drawing's constraint are kept. setRows has to come last, as it rebuilds the rows that the
    // edited values were read from.
    target->textValue = edited.textValue;
    target->varName = edited.varName;
    target->choice = edited.choice;
    target->flagA = edited.flagA;
    target->flagB = edited.flagB;
    target->optionValues = edited.optionValues;
    data->setRows(*module);
    return true;
}

bool DeleteConstraint(EditConstrData* data, int row) {
    Vrk_EditModule* module = currentModule(data);
    Vrk_EditConstraint* c = constraintOfRow(module, data ? *data : EditConstrData(), row);
    // Logged before the removal, because `c` points at the element that is about to go.
    log(head("DeleteConstraint", data) + " row=" + std::to_string(row) +
        (c ? " id=" + std::to_string(c->id) : failed(false, "no such constraint")));
    if (!c)
        return false;
    module->constraints.removeAt(constraintIndex(*module, c->id));
    data->setRows(*module);
    return true;
}

bool SortConstraints(EditConstrData* data, int column, int secondary) {
    Vrk_EditModule* module = currentModule(data);
    const bool ok = module && column >= 1 && column <= 4 && secondary >= 1 && secondary <= 4;
    log(head("SortConstraints", data) + " column=" + std::to_string(column) + " secondary=" +
        std::to_string(secondary) + failed(ok, "no such module or column"));
    if (!ok)
        return false;
    // Columns count from 1 and texts from 0, so column 2 reads texts[1]. A constraint with too few
    // texts sorts as if the missing one were empty.
    auto text = [](const Vrk_EditConstraint& c, int col) {
        return c.texts.isValid(col - 1) ? c.texts[col - 1] : Vrk_String();
    };
    std::vector<Vrk_EditConstraint> sorted(module->constraints.begin(), module->constraints.end());
    // Stable, so constraints equal in both columns keep their present order. The secondary column
    // is compared only when the first one ties.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Vrk_EditConstraint& a, const Vrk_EditConstraint& b) {
        if (int c = text(a, column).compare(text(b, column), false))
            return c < 0;
        return text(a, secondary).compare(text(b, secondary), false) < 0;
    });
    // The sorted order is written back to the drawing's module itself, so it lasts beyond this
    // record; setRows then brings the rows into the same order.
    module->constraints.setLogicalLength(0);
    for (const Vrk_EditConstraint& c : sorted)
        module->constraints.append(c);
    data->setRows(*module);
    return true;
}

bool ConstrContextMenu(EditConstrData* data, int row, Vrk_StringArray& entries, AcArray<int>& actions,
                       AcArray<int>& checked) {
    Vrk_EditConstraint* c = constraintOfRow(currentModule(data), data ? *data : EditConstrData(), row);
    log(head("ConstrContextMenu", data) + " row=" + std::to_string(row) + failed(c, "no such constraint"));
    // All three lists are emptied before the check, so a row without a constraint yields an empty
    // menu and not the previous one.
    entries.setLogicalLength(0);
    actions.setLogicalLength(0);
    checked.setLogicalLength(0);
    if (!c)
        return false;
    entries = c->menu;
    actions = c->menuActions;
    checked = c->menuChecked;
    return true;
}

bool ContextMenuAction(EditConstrData* data, int row, int action) {
    Vrk_EditModule* module = currentModule(data);
    Vrk_EditConstraint* c = constraintOfRow(module, data ? *data : EditConstrData(), row);
    // The action codes go with the menu's items, the checked indices with its entries, of which
    // the "%BREAK%" ones are separators.
    const int item = c ? c->menuActions.find(action) : -1;
    // Turns the item number into an entry number by counting the entries that are not separators.
    // With the menu {A, %BREAK%, B} and the actions {5, 9}, action 9 is item 1: A counts as item
    // 0, the separator is passed over, and B at index 2 becomes the entry. An unknown action gives
    // item -1 and the loop does not run.
    int entry = -1;
    for (int i = 0, items = 0; item >= 0 && i < c->menu.length() && entry < 0; ++i)
        if (!c->menu[i].equal(u"%BREAK%", true) && items++ == item)
            entry = i;
    log(head("ContextMenuAction", data) + " row=" + std::to_string(row) + " action=" + std::to_string(action) +
        failed(entry >= 0, "no such entry"));
    if (entry < 0)
        return false;
    // The checked list holds entry numbers, so in that example 2 is removed if present and
    // appended if not.
    const int at = c->menuChecked.find(entry);
    if (at >= 0)
        c->menuChecked.removeAt(at);
    else
        c->menuChecked.append(entry);
    data->setRows(*module);
    return true;
}

bool VarNameInUse(EditConstrData* data, const Vrk_String& name, bool& inUse) {
    Vrk_EditModule* module = currentModule(data);
    // On failure `inUse` is false as well, so the caller has to look at the return value before
    // taking the name as free.
    inUse = false;
    if (module) {
        for (const Vrk_EditVariable& v : module->variables)
            inUse = inUse || v.name.equal(name, false);
        // The current constraint is passed over so that it may keep its own name, which makes the
        // answer depend on the record's currentConstraintId. Constraints without a name are passed
        // over too, so an empty name does not match them.
        for (const Vrk_EditConstraint& c : module->constraints)
            inUse = inUse || (c.id != data->currentConstraintId && !c.varName.isEmpty() && c.varName.equal(name, false));
    }
    log(head("VarNameInUse", data) + " name=" + journalQuote(name) +
        (module ? (inUse ? " -> in use" : " -> free") : failed(false, "no such module")));
    return module != nullptr;
}

namespace {

void setGeometryRows(EditConstrData& data, const Vrk_EditModule& module) {
    // Only the geometry lists: the constraints and variables being edited stay as they are.
    EditConstrData rows;
    // setRows fills a scratch record, from which just the geometry lists are taken. If setRows
    // gains another geometry list, it has to be copied here too, or the record would keep its old
    // one.
    rows.setRows(module);
    data.geomTexts = rows.geomTexts;
    data.geomFlexibility = rows.geomFlexibility;
    data.geomOption = rows.geomOption;
    data.geomObjects = rows.geomObjects;
    data.geomFlexValues = rows.geomFlexValues;
}

}  // namespace

bool GetGeomFlexibility(EditConstrData* data) {
    Vrk_EditModule* module = currentModule(data);
    log(head("GetGeomFlexibility", data) + failed(module, "no such module"));
    if (!module)
        return false;
    setGeometryRows(*data, *module);
    return true;
}

bool UpdateGeomFlexibility(EditConstrData* data, AcDbObjectId geometry, long flexValue, int flexibility) {
    Vrk_EditModule* module = currentModule(data);
    const int index = module ? geometryIndex(*module, geometry) : -1;
    // The range is checked on the value counted from 1, before it is stored counted from 0: 2 is
    // stored as flexibility 1 with flexValue 2, while 0 and 4 are refused.
    const bool ok = index >= 0 && flexibility >= 1 && flexibility <= 3;
    log(head("UpdateGeomFlexibility", data) + " geometry=" + std::to_string(geometry.asOldId()) +
        " value=" + std::to_string(flexValue) + " flexibility=" + std::to_string(flexibility) +
        failed(ok, "no such geometry or flexibility"));
    if (!ok)
        return false;
    Vrk_EditGeometry& g = module->geometries[index];
    g.flexibility = flexibility - 1;
    // The value goes with the flexibility: the core's code of the new state.
    g.flexValue = flexibility;
    setGeometryRows(*data, *module);
    return true;
}

bool UpdateConstrGeom(EditConstrData* data, AcDbObjectId geometry, bool on) {
    Vrk_EditModule* module = currentModule(data);
    const int index = module ? geometryIndex(*module, geometry) : -1;
    // An option of -1 marks a geometry that has none to switch. It is refused here, since writing
    // 0 or 1 would give it one.
    const bool ok = index >= 0 && module->geometries[index].option != -1;
    log(head("UpdateConstrGeom", data) + " geometry=" + std::to_string(geometry.asOldId()) +
        " on=" + (on ? "true" : "false") + failed(ok, "no such geometry option"));
    if (!ok)
        return false;
    module->geometries[index].option = on ? 1 : 0;
    setGeometryRows(*data, *module);
    return true;
}

bool UpdateVarsEqs(EditConstrData* data) {
    Vrk_EditModule* module = currentModule(data);
    std::string line = head("UpdateVarsEqs", data);
    if (module) {
        line += " variables=[";
        // The journal uses the same shortest length as the copy below, so it lists exactly the
        // variables that are stored. With 3 names, 3 values and 2 types, both stop after 2.
        const int n = std::min({data->variableNames.length(), data->variableValues.length(),
                                data->variableTypes.length()});
        for (int i = 0; i < n; ++i)
            line += (i ? ", " : "") + journalQuote(data->variableNames[i]) + "=" +
                    Vrk_String(data->variableValues[i], 6, true).toUtf8() + ":" + std::to_string(data->variableTypes[i]);
        line += "] equations=" + quotedList(data->equations);
    }
    log(line + failed(module, "no such module"));
    if (!module)
        return false;
    // Only what all three lists hold: a record whose lists disagree is never read past one.
    module->variables.setLogicalLength(0);
    const int n = std::min({data->variableNames.length(), data->variableValues.length(), data->variableTypes.length()});
    for (int i = 0; i < n; ++i)
        module->variables.append({data->variableNames[i], data->variableValues[i], data->variableTypes[i]});
    // Equations and variables are replaced as a whole, so an empty list in the record clears the
    // module's. The record's rows need no rebuilding, since the values came from there.
    module->equations = data->equations;
    return true;
}


bool GetMacroSettings(AcDbObjectId macroObject, MacroSettingsData& settings) {
    // Looks only in the drawing: a macro that so far exists just in a record is not found until an
    // action on that record has adopted it. On failure `settings` keeps what the caller had in it.
    const Vrk_DrawingObject* macro = gDrawing.macro(macroObject);
    log("GetMacroSettings macro=" + std::to_string(macroObject.asOldId()) + failed(macro, "no such macro"));
    if (!macro)
        return false;
    settings = macro->settings;
    return true;
}

bool SetMacroSettings(AcDbObjectId macroObject, const MacroSettingsData& settings) {
    Vrk_DrawingObject* macro = gDrawing.macro(macroObject);
    log("SetMacroSettings macro=" + std::to_string(macroObject.asOldId()) +
        (macro ? " settings=" + settings.toJson(true) : failed(false, "no such macro")));
    if (!macro)
        return false;
    // Replaces all the settings at once, so a caller that wants to change one value should start
    // from what GetMacroSettings returned.
    macro->settings = settings;
    return true;
}
