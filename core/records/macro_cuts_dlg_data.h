#pragma once
// One cut of a macro as its dialog edits it: the kind, the name, the kind's options, the offset
// variables with their values, and the macro module that receives a new cut.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/db_object_id.h"

enum Vrk_ConstraintCutType : int {
    kCutProfVsPlate = 1,
    kCutProfVsProf = 2,
    kCutProfInProf = 3,
    kCutProfVsProf3Segments = 4,
    kCutChamfer = 5,
    kCutFillet = 6,
};
constexpr int kCutTypeCount = 6;

// Where a new cut goes: a module of this macro or of another macro picked in the drawing.
class MacrosInDlgData {
public:
    enum : int { kThisMacro = 1, kOtherMacro = 2 };

    MacrosInDlgData() = default;
    MacrosInDlgData(const MacrosInDlgData&) = default;
    MacrosInDlgData& operator=(const MacrosInDlgData&) = default;
    virtual ~MacrosInDlgData() = default;

    // The names of the modules of a placed macro, emptied first; false when there is no such
    // macro in the drawing.
    static bool GetAllMods(AcDbObjectId macro, Vrk_StringArray& names);
    // The person picks a placed macro in the drawing (pick "macro"); it becomes `otherMacro`.
    // False, and nothing changed, when the pick is cancelled or names no placed macro.
    bool UserSelectMacro();
    // The macro that receives the cut by the placement: null for another macro not picked yet.
    AcDbObjectId targetMacro() const { return placement == kOtherMacro ? otherMacro : macroObject; }

    int placement = kThisMacro;
    Vrk_String moduleName;
    AcDbObjectId macroObject;  // this macro
    AcDbObjectId otherMacro;   // the other macro, once picked

    friend bool operator==(const MacrosInDlgData&, const MacrosInDlgData&) = default;
};

class DlgMacroCutsData {
public:
    DlgMacroCutsData() = default;
    DlgMacroCutsData(const DlgMacroCutsData&) = default;
    DlgMacroCutsData& operator=(const DlgMacroCutsData&) = default;
    virtual ~DlgMacroCutsData() = default;

    // The offset variables a cut of `kind` starts with: names, values and flags replaced. False
    // (and all three emptied) for a kind outside 1 to 6.
    bool GetDefaultValues(int kind);
    // Whether the module `module` of the placed macro `macro` has a cut named `name` (ignoring
    // case) into `inUse`; false when there is no such macro or module.
    static bool CutNameInUse(AcDbObjectId macro, const Vrk_String& module, const Vrk_String& name, bool& inUse);
    // Every variable has a name, none twice (ignoring case), and none starts with the prefix the
    // macro's own generated variables use ("gen_", ignoring case).
    bool AreVarNamesValid() const;

    Vrk_String cutName;
    int cutKind = kCutProfVsPlate;  // Vrk_ConstraintCutType
    bool existing = false;
    Vrk_StringArray varNames;
    Vrk_StringArray values;
    AcArray<bool> flags;
    bool optionA = false;
    bool optionB = false;
    bool optionC = false;
    bool optionD = true;
    bool optionE = false;
    int choice = 0;
    bool optionF = false;
    Vrk_String text;
    MacrosInDlgData target;

    friend bool operator==(const DlgMacroCutsData&, const DlgMacroCutsData&) = default;
};

// The UI module's cut dialog, which it hands to the core when it loads (StartDlgMacroCuts):
// the record in and out, the escaped flag out, true on OK.
using MacroCutsDialogFn = bool (*)(DlgMacroCutsData&, bool&);
void setMacroCutsDialog(MacroCutsDialogFn dialog);

// The macro editor's cut button: edits the cut of module `module` of the placed macro `macro`
// whose index among the module's cuts is `constraintId` (a new cut for any other number) in the
// cut dialog. On OK the definition is kept and a new cut is added to the module that the
// dialog chose. `escaped` says whether the person left with Escape. True on OK.
bool StartEditMacroCutDlg(AcDbObjectId macro, const Vrk_String& module, int constraintId, bool& escaped);
// The definition kept for a cut of a placed macro's module; false when none was kept.
bool getMacroCutDefinition(AcDbObjectId macro, const Vrk_String& module, const Vrk_String& cutName,
                           DlgMacroCutsData& definition);
void clearMacroCutDefinitions();
