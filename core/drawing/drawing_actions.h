#pragma once
// The core's actions in the open drawing (gDrawing). Each writes one line to the drawing's
// journal and answers true on success, false when the person cancels or the action fails.
//
// Actions that let the person pick in the drawing ask the driver of the window system
// (platform/win/driver.h) for the pick; the kinds and the answers they take:
//   "coordSys"      an AcDbObjectId of a coordinate system                      selectCoordSys
//   "plane"         a Vrk_PlanePick, or an AcDbObjectId of a plane              UserSelectPlane
//   "sectionPoint"  an AcGeVector2d in section coordinates                      UserChooseSectionPoint
//   "macros"        an AcArray<AcDbObjectId> of placed macros                   SelectOtherMacros
//   "macroCommand"  any value: the command's input was given                   StartMacroCommand
// The core's section chooser is answered the same way (core/dialogs/select_prof.h):
//   "section"       a Vrk_String (or std::u16string): the section chosen        DlgSelectProf
//   "macro"         an AcDbObjectId of one placed macro       MacrosInDlgData::UserSelectMacro
//   "profile"       an AcDbObjectId of a profile              DlgProfCutsData::selectOtherProf
// A pick without an answer is a cancel.
#include <string>
#include <string_view>

#include "core/drawing/drawing.h"
#include "core/macro/macro_data.h"

struct Vrk_PlanePick {
    AcDbObjectId id;   // the plane's object, null for a plane of the world
    Vrk_String plane;  // the text the plane is known by ("xp", "yp", "zp", a plane's name)
};

// Applies a tab's changes (the lists of MacroTabData::differences) to every placed macro of the
// record, then reads the tab back from the drawing, so that the record shows the core's answer:
// a number cell is kept inside its range and written in its plain form, a value the drawing
// refuses (a number cell given no number, an invalid count) keeps what it was, and a value in
// which the macros differ reads as the mixed-value text. False when the record has no such tab
// or no macro object.
bool UpdateModule(const Vrk_String& tabName, MacroData& data, const AcArray<int>& changes,
                  const AcArray<int>& profChanges);
// Every change code of a tab: each cell, each negative code, and all profiles.
AcArray<int> allChanges(const MacroTabData& tab);

bool StartMacroCommand(int command);
bool HighlightObject(AcDbObjectId id);
bool UnHighlightObject(AcDbObjectId id);
bool ZoomCommand();
bool EraseObject(AcDbObjectId id);
// `id` becomes the picked coordinate system.
bool selectCoordSys(AcDbObjectId& id);
// The driver's answer to a pick of `kind` as an object of kind `want` into `picked`; false, with
// `why` saying it ("cancelled", "failed: ..."), for a cancel or an answer that is no such object.
bool pickDrawingObject(std::string_view kind, Vrk_DrawingObject::Kind want, AcDbObjectId& picked, std::string& why);
bool UserSelectPlane(AcDbObjectId& id, Vrk_String& plane);
bool UserChooseSectionPoint(const Vrk_String& profileName, double angle, AcGeVector2d& point);
// A coordinate system on a profile, made for a dialog (a temporary object).
bool createCoordSys(AcDbObjectId profile, AcDbObjectId& created);
void getAllCoordSys(Vrk_StringArray& names, AcArray<AcDbObjectId>& ids);

// The person picks other placed macros; the record then edits those (its tabs read from them).
// True when the record changed.
bool SelectOtherMacros(MacroData& data);
// The selection lists of the record changed (`groupChanged`: the first list): the tabs are read
// again from the placed macros.
bool UpdateAllFilterModified(MacroData& data, bool groupChanged);
// The drawing choice of a tab becomes the file at `path` (an existing ".dwg"), in the record
// and in every placed macro.
bool swapBlockRefs(MacroData& data, const Vrk_String& tabName, const Vrk_String& path);

// ---- Bolts: assemblies and their diameters, from the library's table file
// "Bolts\\BoltAssemblies.txt" (rows: assembly name, then its diameters), else a built-in set.
void GetAssemblies(Vrk_StringArray& assemblies);
void GetDiameters(const Vrk_String& assembly, AcArray<double>& diameters);
// The diameters that the tab's bolt assembly offers on every placed macro of the record.
void GetMergedDiameters(const MacroData& data, const Vrk_String& tabName, AcArray<double>& diameters);

// ---- Arrays: the dimensions of a tab that an array of type `mode` (0 to 3) may run along, on
// every placed macro of `macros`, in the tab's order: its number variables. The flags say which
// of the array's three dimensions is asked for; the third of a polar array (type 3) is an angle,
// a variable whose name says "angle", the others are lengths. Empty for a type outside 0 to 3,
// an unknown tab or no placed macro; a name counts only when every macro has it.
void getValidDimNames(const AcArray<AcDbObjectId>& macros, const Vrk_String& tabName, int mode, bool first,
                      bool second, bool third, Vrk_StringArray& names);

// ---- Clash checking, per macro dialog (its slot): on by default.
void clashInitDlgStarted(int slot);
void clashResetInfo(int slot, const AcArray<AcDbObjectId>& macros);
bool clashGetStatus(int slot);
void clashSetStatus(int slot, bool on);
// When on: highlights the objects that clash with the macros' objects and answers true when
// there are none; when off, true without a check.
bool clashcheck(int slot, const AcArray<AcDbObjectId>& macros);
void clashDlgClosed(int slot);
