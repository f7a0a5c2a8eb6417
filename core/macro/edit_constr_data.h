#pragma once
// The macro editor's record and the definition of a macro's modules as the drawing keeps it.
//
// A macro consists of named modules; each module has constraints (the rules that tie its
// geometries together), geometries with their flexibility, edit variables, dimensions and
// equations. EditConstrData is what the editor works on: the macro, the current module, the
// module names, and the current module's rows as parallel lists (row i of each list belongs to
// constraint i, geometry i or variable i). The core fills the rows from the drawing and carries
// every change out on the drawing's definition (core/drawing/macro_editor_actions.h).
#include <string>
#include <string_view>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/db_object_id.h"

// One constraint of a module.
struct Vrk_EditConstraint {
    int id = 0;
    int kind = 0;               // 1: a cut constraint
    Vrk_StringArray texts;      // the four cells of its row
    Vrk_StringArray optionImages;  // bitmap paths and "%radioBreak%" entries
    AcArray<int> properties;    // 0 text value, 1 variable name, 2 choice, 3 two flags
    Vrk_String textValue;
    Vrk_String varName;
    int choice = 0;
    Vrk_StringArray choices;
    bool flagA = false;
    bool flagB = false;
    AcArray<int> optionValues;  // per radio group, the checked option (1 to 5)
    // Its context menu: entry texts ("%BREAK%" a separator), action codes, checked entries.
    Vrk_StringArray menu;
    AcArray<int> menuActions;
    AcArray<int> menuChecked;
    friend bool operator==(const Vrk_EditConstraint&, const Vrk_EditConstraint&) = default;
};

struct Vrk_EditGeometry {
    Vrk_StringArray texts;  // up to three
    int flexibility = 0;    // 0 to 2
    int option = -1;        // -1: none; else 0 or 1
    AcDbObjectId object;
    long flexValue = 0;
    friend bool operator==(const Vrk_EditGeometry&, const Vrk_EditGeometry&) = default;
};

struct Vrk_EditVariable {
    Vrk_String name;
    double value = 0;
    short type = 0;
    friend bool operator==(const Vrk_EditVariable&, const Vrk_EditVariable&) = default;
};

struct Vrk_EditModule {
    Vrk_String name;
    Vrk_Array<Vrk_EditConstraint> constraints;
    Vrk_Array<Vrk_EditGeometry> geometries;
    Vrk_Array<Vrk_EditVariable> variables;
    Vrk_StringArray dimensionNames;
    Vrk_StringArray dimensionValues;
    Vrk_StringArray equations;
    friend bool operator==(const Vrk_EditModule&, const Vrk_EditModule&) = default;
};

// When a macro applies: filters on the angles, distances and section sizes of the members it
// joins. Each filter keeps parallel lists, one element per entry; an entry is read only where
// every list of its filter has it.
struct MacroFilterData {
    bool filtersOn = false;
    bool distanceFiltersOn = false;
    AcArray<bool> axisActive;
    Vrk_StringArray axisEntries;
    AcArray<int> axisMode;  // 0 first mode, any other value the second
    AcArray<double> axisValue1;
    AcArray<double> axisValue2;
    AcArray<bool> sectionActive;
    Vrk_StringArray sectionEntries;
    // Per entry a flat list of (from, to) pairs.
    Vrk_Array<AcArray<double>> sectionRanges;
    AcArray<bool> pathActive;
    Vrk_StringArray pathEntries;
    AcArray<double> pathValue1;
    AcArray<double> pathValue2;
    AcArray<bool> sizeActive;
    Vrk_StringArray sizeEntries;
    AcArray<double> sizeValue1;
    AcArray<double> sizeValue2;
    AcArray<double> sizeValue3;
    AcArray<double> sizeValue4;
    friend bool operator==(const MacroFilterData&, const MacroFilterData&) = default;
};

struct MacroSettingsVariables {
    int choice1 = 0;
    int choice2 = 0;
    int number = 0;
    Vrk_StringArray names;
    AcArray<double> values;
    friend bool operator==(const MacroSettingsVariables&, const MacroSettingsVariables&) = default;
};

struct MacroSettingsGroups {
    Vrk_String text1;
    Vrk_String text2;
    Vrk_StringArray names;
    Vrk_StringArray texts;
    AcArray<int> numbers;  // index in the numbering list: 0 none, else the number
    friend bool operator==(const MacroSettingsGroups&, const MacroSettingsGroups&) = default;
};

// The general settings of a macro: its filters, the property sets it offers (each a list of
// property names and a designed layout), its variables and its groups.
class MacroSettingsData {
public:
    MacroSettingsData() = default;
    MacroSettingsData(const MacroSettingsData&) = default;
    MacroSettingsData& operator=(const MacroSettingsData&) = default;
    virtual ~MacroSettingsData() = default;

    MacroFilterData filter;
    Vrk_StringArray propertySets;
    Vrk_Array<Vrk_StringArray> propertyNames;
    Vrk_StringArray propertyLayouts;
    MacroSettingsVariables variables;
    MacroSettingsGroups groups;

    // JSON for samples, fixtures and the journal; on any fault the record is unchanged and
    // `error` says where.
    std::string toJson(bool compact = false) const;
    bool fromJson(std::string_view text, std::string* error = nullptr);

    friend bool operator==(const MacroSettingsData&, const MacroSettingsData&) = default;
};

// A macro as placed in the drawing, with the definition of its modules and its settings.
struct Vrk_EditMacro {
    AcDbObjectId id;
    Vrk_String name;
    Vrk_Array<Vrk_EditModule> modules;
    MacroSettingsData settings;
    friend bool operator==(const Vrk_EditMacro&, const Vrk_EditMacro&) = default;
};

class EditConstrData {
public:
    EditConstrData() = default;
    EditConstrData(const EditConstrData&) = default;
    EditConstrData& operator=(const EditConstrData&) = default;
    virtual ~EditConstrData() = default;

    AcDbObjectId macroObject;
    Vrk_String currentModule;
    Vrk_StringArray moduleNames;

    // ---- The current module's constraints, one element per row.
    AcArray<int> rowConstraintIds;
    int currentConstraintId = 0;
    AcArray<int> rowKinds;
    Vrk_Array<Vrk_StringArray> rowTexts;
    Vrk_Array<Vrk_StringArray> rowOptionImages;
    Vrk_Array<AcArray<int>> rowProperties;
    Vrk_StringArray textValues;
    Vrk_StringArray varNames;
    AcArray<int> choiceIndices;
    Vrk_Array<Vrk_StringArray> choiceTexts;
    AcArray<bool> flagsA;
    AcArray<bool> flagsB;
    Vrk_Array<AcArray<int>> optionValues;

    // ---- Its geometries.
    Vrk_Array<Vrk_StringArray> geomTexts;
    AcArray<int> geomFlexibility;
    AcArray<int> geomOption;
    AcArray<AcDbObjectId> geomObjects;
    AcArray<long> geomFlexValues;

    // ---- Its edit variables, dimensions and equations.
    Vrk_StringArray variableNames;
    AcArray<double> variableValues;
    AcArray<short> variableTypes;
    Vrk_StringArray dimensionNames;
    Vrk_StringArray dimensionValues;
    Vrk_StringArray equations;

    // The macros of a record made outside a drawing (a sample or fixture read from JSON): the
    // core takes those the drawing lacks in at its first action on the record.
    Vrk_Array<Vrk_EditMacro> macros;

    // The rows of `module` replace the record's rows (constraints, geometries, variables).
    void setRows(const Vrk_EditModule& module);
    // A constraint of the rows back as the drawing keeps it; false for an invalid row.
    bool constraintOfRow(int row, Vrk_EditConstraint& out) const;
    int constraintCount() const { return rowTexts.length(); }

    // JSON for samples and fixtures: the members by name (see edit_constr_data.cpp). When the
    // document names no rows but holds the macro, the current module's rows are taken from it;
    // option pictures named without a folder are the installation's ("icons\\"). On any fault
    // the record is unchanged and `error` says where.
    std::string toJson() const;
    bool fromJson(std::string_view text, std::string* error = nullptr);

    friend bool operator==(const EditConstrData&, const EditConstrData&) = default;
};

// The module of `modules` that `name` means: the one whose whole name it is (ignoring case),
// else the first whose name begins with it; -1 for none or an empty name.
int findModule(const Vrk_StringArray& names, const Vrk_String& name);
