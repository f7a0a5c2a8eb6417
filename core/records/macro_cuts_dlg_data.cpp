/*
 * Runs the editing of a macro cut from end to end: it prepares a record, hands it to a dialog
 * registered as a function pointer and, on OK, stores the result. Two statics hold the shared
 * state, the dialog pointer and a map of kept definitions. A new cut enters the drawing's module
 * with only its name set here; the full record lives in the map under macro, module and cut name.
 * The dialog must be registered before StartEditMacroCutDlg is called, or the call is logged as
 * failed.
 */
#include "core/records/macro_cuts_dlg_data.h"

#include <map>
#include <tuple>

#include "core/drawing/drawing_actions.h"

namespace {


// The variables each kind of cut is offset by, in the order the dialog lists them.
Vrk_StringArray defaultNames(int kind) {
    switch (kind) {
    case kCutProfVsPlate:
        return Vrk_StringArray({u"Offset", u"LengthOffset"});
    case kCutProfVsProf:
        return Vrk_StringArray({u"Offset"});
    case kCutProfInProf:
        return Vrk_StringArray({u"InsideOffset", u"OutsideOffset"});
    case kCutProfVsProf3Segments:
        return Vrk_StringArray({u"Offset1", u"Offset2", u"CenterOffset"});
    case kCutChamfer:
        return Vrk_StringArray({u"Offset1", u"Offset2"});
    case kCutFillet:
        return Vrk_StringArray({u"Radius"});
    // The empty list is what makes GetDefaultValues answer false for an unknown kind.
    default:
        return {};
    }
}

MacroTabData* placedModule(AcDbObjectId macro, const Vrk_String& module) {
    Vrk_DrawingObject* m = gDrawing.macro(macro);
    return m ? m->module(module) : nullptr;
}

// A static inside a function is set up on first use, so the pointer can be registered even while
// other files' statics are still being initialised. The map of definitions below works the same
// way.
MacroCutsDialogFn& dialogFn() {
    static MacroCutsDialogFn fn = nullptr;
    return fn;
}

// Kept definitions by macro, module and cut name (both names folded to compare ignoring case).
using DefinitionKey = std::tuple<std::int64_t, std::u16string, std::u16string>;
std::map<DefinitionKey, DlgMacroCutsData>& definitions() {
    static std::map<DefinitionKey, DlgMacroCutsData> kept;
    return kept;
}

// Storing and looking up both come through here, so "Cut1" and "CUT1" lead to the same entry.
DefinitionKey keyOf(AcDbObjectId macro, const Vrk_String& module, const Vrk_String& cut) {
    return {macro.asOldId(), module.toLower().str(), cut.toLower().str()};
}

}  // namespace

bool MacrosInDlgData::GetAllMods(AcDbObjectId macro, Vrk_StringArray& names) {
    names.setLogicalLength(0);
    const Vrk_DrawingObject* m = gDrawing.macro(macro);
    if (!m)
        return false;
    for (const MacroTabData& module : m->modules)
        names.append(module.tabName);
    return true;
}

bool MacrosInDlgData::UserSelectMacro() {
    std::string why;
    AcDbObjectId picked;
    if (pickDrawingObject("macro", Vrk_DrawingObject::kMacro, picked, why))
        otherMacro = picked;
    gDrawing.log("UserSelectMacro" + (why.empty() ? " id=" + std::to_string(picked.asOldId()) : " -> " + why));
    return why.empty();
}

bool DlgMacroCutsData::GetDefaultValues(int kind) {
    varNames = defaultNames(kind);
    values.setLogicalLength(0);
    flags.setLogicalLength(0);
    // The three lists run in parallel: entry i of each belongs to the same variable. A chamfer
    // gets two names, two "0" texts and two false flags.
    for (int i = 0; i < varNames.length(); ++i) {
        values.append(Vrk_String(u"0"));
        flags.append(false);
    }
    return !varNames.isEmpty();
}

bool DlgMacroCutsData::CutNameInUse(AcDbObjectId macro, const Vrk_String& module, const Vrk_String& name,
                                    bool& inUse) {
    const MacroTabData* placed = placedModule(macro, module);
    if (!placed)
        return false;
    // Written only once the module is found; on the false return above, `inUse` keeps the caller's
    // value.
    inUse = placed->findCutWithName(name) != nullptr;
    return true;
}

bool DlgMacroCutsData::AreVarNamesValid() const {
    for (int i = 0; i < varNames.length(); ++i) {
        const Vrk_String& name = varNames[i];
        // Searching from i + 1 keeps a name from matching itself and still compares each pair
        // once: with Offset, Radius, offset the clash is found at i = 0. An empty list passes.
        if (name.isEmpty() || name.startsWith(u"gen_", false) || varNames.findAt(name, i + 1, false) >= 0)
            return false;
    }
    return true;
}

void setMacroCutsDialog(MacroCutsDialogFn dialog) { dialogFn() = dialog; }

bool getMacroCutDefinition(AcDbObjectId macro, const Vrk_String& module, const Vrk_String& cutName,
                           DlgMacroCutsData& definition) {
    auto it = definitions().find(keyOf(macro, module, cutName));
    if (it == definitions().end())
        return false;
    definition = it->second;
    return true;
}

void clearMacroCutDefinitions() { definitions().clear(); }

bool StartEditMacroCutDlg(AcDbObjectId macro, const Vrk_String& module, int constraintId, bool& escaped) {
    // Set before the first return, so the caller can read it even when no dialog was shown.
    escaped = false;
    const std::string call = "StartEditMacroCutDlg macro=" + std::to_string(macro.asOldId()) +
                             " module=" + journalQuote(module) + " constraint=" + std::to_string(constraintId);
    MacroTabData* placed = placedModule(macro, module);
    if (!placed || !dialogFn()) {
        gDrawing.log(call + (placed ? " -> failed: no cut dialog" : " -> failed: no such module"));
        return false;
    }
    DlgMacroCutsData data;
    if (placed->cuts.isValid(constraintId)) {
        const Vrk_String name = placed->cuts[constraintId].name;
        // A cut with no kept definition opens with the variables of the kind that a fresh record
        // already has in `cutKind`.
        if (!getMacroCutDefinition(macro, module, name, data))
            data.GetDefaultValues(kCutProfVsPlate);
        // These come after the lookup because a kept definition replaces the whole record. One
        // stored when the cut was created can still say it is not existing.
        data.cutName = name;
        data.existing = true;
    } else {
        data.GetDefaultValues(kCutProfVsPlate);
    }
    // Also set after the lookup: a definition kept from a cut sent to another macro still carries
    // that placement, while the cut is now edited in this one.
    data.target.placement = MacrosInDlgData::kThisMacro;
    data.target.macroObject = macro;
    data.target.moduleName = module;
    // The dialog works on a local record, so leaving it without OK changes neither the drawing nor
    // the kept definitions.
    if (!dialogFn()(data, escaped)) {
        gDrawing.log(call + (escaped ? " -> escaped" : " -> cancelled"));
        return false;
    }
    // An existing cut stays where it is; a new one goes into the module the dialog chose.
    const AcDbObjectId receiver = data.existing ? macro : data.target.targetMacro();
    const Vrk_String receiverModule = data.existing ? module : data.target.moduleName;
    std::string outcome = " -> kept";
    if (!data.existing) {
        // The dialog may have chosen another macro or module than the one it was opened for, so
        // the module is looked up again. A failure returns before any definition is kept.
        MacroTabData* into = placedModule(receiver, receiverModule);
        if (!into) {
            gDrawing.log(call + " -> failed: no module " + journalQuote(receiverModule) + " in macro " +
                         std::to_string(receiver.asOldId()));
            return false;
        }
        MacroCutData cut;
        cut.name = data.cutName;
        into->cuts.append(cut);
        outcome = " -> added to macro=" + std::to_string(receiver.asOldId()) + " module=" + journalQuote(receiverModule);
    }
    // Keyed by the module that received the cut, not the one the dialog was opened from, so that a
    // later edit there finds it. An earlier definition under the same key is replaced.
    definitions()[keyOf(receiver, receiverModule, data.cutName)] = data;
    gDrawing.log(call + " cut=" + journalQuote(data.cutName) + " kind=" + std::to_string(data.cutKind) + outcome);
    return true;
}
