#pragma once
// The core's actions for the macro editor. Each works on the macro that the record names, in the
// open drawing (gDrawing), on the module the record calls current, writes one line to the
// drawing's journal, and brings the record's rows up to date with the drawing. Each answers false
// (and changes nothing) without a record, for a macro the drawing does not have, a module the
// macro lacks or a row outside the record's rows.
//
// Picks: "macro" (an AcDbObjectId of a placed macro) for SelectOtherMacro, "macroCommand" (any
// value: the command's input was given) for StartMacroCommand; no answer is a cancel.

#include "core/drawing/drawing.h"
#include "core/macro/edit_constr_data.h"

// ---- Modules
// The macro's module names, in order, into `names` and the record's module names.
bool MacroGetModules(EditConstrData* data, Vrk_StringArray& names);
// The module `name` means (findModule) becomes current; the record takes its name and rows.
bool SetCurrentModule(EditConstrData* data, const Vrk_String& name);
// Renames the current module; refused for an empty name and a name another module has
// (ignoring case).
bool RenameModule(EditConstrData* data, const Vrk_String& newName);
bool RemoveModule(EditConstrData* data, const Vrk_String& name);
// The person picks another macro; it becomes the record's macro, on its first module.
bool SelectOtherMacro(EditConstrData* data);
// Commands 0 to 9 add a constraint of that kind to the current module (it becomes the current
// constraint), 11 adds a module, 12 a bolt pattern and 13 a coordinate system; true when the
// command was carried out.
bool StartMacroCommand(EditConstrData* data, int command);

// ---- Constraints of the current module, by row
bool HighlightConstraint(EditConstrData* data, int row);
void UnHighlightConstraints();
// The row's values of the record go to the drawing.
bool UpdateConstraint(EditConstrData* data, int row);
bool DeleteConstraint(EditConstrData* data, int row);
// By the texts of grid column `column`, then of `secondary` (1 to 4), ignoring case.
bool SortConstraints(EditConstrData* data, int column, int secondary);
bool ConstrContextMenu(EditConstrData* data, int row, Vrk_StringArray& entries, AcArray<int>& actions,
                       AcArray<int>& checked);
// Switches the entry of `action` on or off (its checked state). The action codes are one per
// menu item; the checked list and the entries count the "%BREAK%" separators too.
bool ContextMenuAction(EditConstrData* data, int row, int action);
// Whether a variable or another constraint of the module has the name (ignoring case).
bool VarNameInUse(EditConstrData* data, const Vrk_String& name, bool& inUse);

// ---- Geometries of the current module
bool GetGeomFlexibility(EditConstrData* data);
// `flexibility` counts from 1 (the list's index + 1).
bool UpdateGeomFlexibility(EditConstrData* data, AcDbObjectId geometry, long flexValue, int flexibility);
bool UpdateConstrGeom(EditConstrData* data, AcDbObjectId geometry, bool on);

// ---- Variables and equations: the record's lists replace the module's.
bool UpdateVarsEqs(EditConstrData* data);

// ---- The cut of a cut constraint: StartEditMacroCutDlg (core/records/macro_cuts_dlg_data.h).

// ---- The macro's general settings, by macro object (not the record's current module).
bool GetMacroSettings(AcDbObjectId macroObject, MacroSettingsData& settings);
bool SetMacroSettings(AcDbObjectId macroObject, const MacroSettingsData& settings);
