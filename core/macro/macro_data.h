#pragma once
// The records of a macro (a parametric connection placed in the drawing) as its dialogs edit
// them: the macro, its tabs (the core's modules), and the items of a tab that a dialog binds to a
// control: variables (cells), bolt patterns, the bolt values, profile records, arrays, cuts and
// flex/fix groups.
//
// Control reference (`ctrlRef`, `countRef`, `valueRef1`, ...): where a dialog shows an item. A
// positive number is the identifier of its designed control, -r is row r of the page's grid, 0
// (or anything below 1 before a page is built) is not shown. The records only keep the numbers.
//
// Mixed-value text (dialog text 695): a record that stands for several objects carries it where
// their values differ. It is shown, never stored: an operation that writes a value equal to it
// leaves the stored value as it was.
//
// Names of items are compared ignoring case, as the designer's names are typed by people.
// Look-ups by name or control give a pointer into the tab (null when there is none), valid until
// the tab's lists change.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/db_object_id.h"
#include "platform/cad/ge_vector2d.h"

// The mixed-value text, dialog text 695.
Vrk_String mixedValueText();
bool isMixedValue(const Vrk_String& text);

// ---- Change codes of `differences` and `UpdateModule`
//
// The first change list holds one code per changed item, in this order: the index (0 or more)
// of each changed cell in `cells`, then the negative codes below; the names list runs parallel
// to it (the cell's, pattern's, array's, cut's, flex/fix group's or profile group's name; the
// tab's name for the bolt, the drawing choice and the segmented profiles). A profile group that
// changed has one kChangeProfiles. The second list holds the indices in `profGroups` of the
// changed profile records; kChangeProfiles with an empty second list (as the advanced profile
// dialog sends it) means "every profile of the tab".
enum Vrk_MacroChange : int {
    kChangeBolt = -1,
    kChangePattern = -2,
    kChangeArray = -3,
    kChangeCut = -4,
    kChangeFlexFix = -5,
    kChangeDrawing = -6,
    kChangeSegmented = -7,
    // Whole-macro comparisons only: the list of tabs itself differs (tabs added, removed or
    // renamed); no single tab update can carry it.
    kChangeTabs = -12,
    kChangeProfiles = -13,
};

// Removes every `code` from `list`; the number removed.
int removeAll(AcArray<int>& list, int code);

// ---- Variables

class MacroCell {
public:
    enum Kind : int { kNumber = 1, kText = 2, kList = 3, kEditList = 4, kYesNo = 5 };

    MacroCell() = default;
    MacroCell(const MacroCell&) = default;
    MacroCell& operator=(const MacroCell&) = default;
    virtual ~MacroCell() = default;

    Vrk_String name;      // the variable's name, what a designed control's contents name
    int kind = kNumber;   // Kind
    int ctrlRef = 0;
    Vrk_String caption;
    bool readOnly = false;
    Vrk_String value;     // current value as text; "1"/"0" for yes/no
    Vrk_StringArray items;  // choices of list kinds
    // The core's range of a number cell; empty for none. UpdateModule keeps the value inside.
    Vrk_String minValue, maxValue;

    friend bool operator==(const MacroCell&, const MacroCell&) = default;
};

// ---- Bolt patterns

class MacroPatternDirection {
public:
    MacroPatternDirection() = default;
    MacroPatternDirection(const MacroPatternDirection&) = default;
    MacroPatternDirection& operator=(const MacroPatternDirection&) = default;
    virtual ~MacroPatternDirection() = default;

    int countOn = 0;          // 0, 1, -1 mixed
    Vrk_StringArray distances;
    Vrk_String value;
    int kind = 0;             // index in the kind list, -1 mixed
    bool flag = false;

    friend bool operator==(const MacroPatternDirection&, const MacroPatternDirection&) = default;
};

class MacroPatternProps {
public:
    MacroPatternProps() = default;
    MacroPatternProps(const MacroPatternProps&) = default;
    MacroPatternProps& operator=(const MacroPatternProps&) = default;
    virtual ~MacroPatternProps() = default;

    // The number a count text stands for: a whole number of 0 or more (blanks around allowed), or
    // 0 for the mixed-value text (the count exists but differs between objects). -1 for anything
    // else, the empty text among them: a pattern whose `count2` gives -1 has one direction.
    static int getCount(const Vrk_String& count);
    // Of `count` (which 1) or `count2` (which 2).
    int getCount(int which) const { return getCount(which == 2 ? count2 : count); }

    Vrk_String name;
    Vrk_String caption;
    // The counts of the two directions (direction 1 and 2 of the pattern dialog).
    Vrk_String count, count2;
    int countRef = 0, count2Ref = 0, buttonRef = 0;
    bool hasButton = false;
    int mode = 0;  // 1: one direction only; 2: options 3 and 4 depend on option 2
    MacroPatternDirection direction1, direction2;
    int option1 = 0, option2 = 0, option3 = 0, option4 = 0;  // 0, 1, -1 mixed

    friend bool operator==(const MacroPatternProps&, const MacroPatternProps&) = default;
};

// ---- Bolts

class MacroSlottedHole {
public:
    MacroSlottedHole() = default;
    MacroSlottedHole(const MacroSlottedHole&) = default;
    MacroSlottedHole& operator=(const MacroSlottedHole&) = default;
    virtual ~MacroSlottedHole() = default;

    int active = 0;  // 0, 1, 2 mixed
    int kind = -1;   // index in the kind list, -1 none
    Vrk_String text, length, radius, angle;

    friend bool operator==(const MacroSlottedHole&, const MacroSlottedHole&) = default;
};

class MacroBoltData {
public:
    MacroBoltData() = default;
    MacroBoltData(const MacroBoltData&) = default;
    MacroBoltData& operator=(const MacroBoltData&) = default;
    virtual ~MacroBoltData() = default;

    // value1 assembly (composition), value2 diameter, value3 hole tolerance, value4 penetration
    // length, value5 added length.
    Vrk_String value1, value2, value3, value4, value5;
    int valueRef1 = 0, valueRef2 = 0, valueRef3 = 0, valueRef4 = 0, valueRef5 = 0;
    int advButtonRef = 0;
    // 0, 1 or 2 (mixed).
    int workshopBolted = 0, countersunk = 0, reversed = 0, tapped = 0;
    // -1 not applicable, 0, 1, 2 (mixed).
    int nut1 = 0, nut2 = 0, washer1 = 0, washer2 = 0, washers = 0;
    int optionCount = 0;
    bool option = false;
    Vrk_Array<MacroSlottedHole> slottedHoles;
    AcArray<bool> holeFlags;
    Vrk_StringArray holeTexts;

    // The hole columns, one element per hole. setHoleColumns refuses (false, nothing changes)
    // columns of different lengths.
    void getHoleColumns(AcArray<bool>& flags, Vrk_StringArray& texts) const;
    bool setHoleColumns(const AcArray<bool>& flags, const Vrk_StringArray& texts);

    // The five values and their references by number 1 to 5 (null outside).
    Vrk_String* value(int n);
    const Vrk_String* value(int n) const;
    int* valueRef(int n);

    friend bool operator==(const MacroBoltData&, const MacroBoltData&) = default;
};

// ---- Profiles

// Insertion point of a section relative to its system line. The numbers are the places in the
// offset-type list (getOffsetTypeStrings); kOffsetExplicit uses xOffset and yOffset.
enum Vrk_ProfOffsetType : int {
    kOffsetExplicit = 0,
    kOffsetGravity = 1,
    kOffsetShear = 2,
    kOffsetCentre = 3,
    kOffsetSystemLine = 4,
    kOffsetTopMiddle = 5,
    kOffsetBottomMiddle = 6,
    kOffsetMiddleLeft = 7,
    kOffsetMiddleRight = 8,
    kOffsetTopLeft = 9,
    kOffsetTopRight = 10,
    kOffsetBottomLeft = 11,
    kOffsetBottomRight = 12,
};
constexpr int kOffsetTypeCount = 13;

// The texts of the offset-type list in list order; unless `withoutMixed`, the mixed-value text
// follows as the last entry (index kOffsetTypeCount).
Vrk_StringArray getOffsetTypeStrings(bool withoutMixed);
// The list index for a type: the mixed entry when `varies`, else the type's own place (0 for a
// number that is no type).
int getDlgOffsetType(Vrk_ProfOffsetType type, bool varies);
// The type at a list index; -1 for the mixed entry and any index outside the types.
int getProfOffsetType(int index);

// The texts of the base-plane list: 0 pick a plane, 1 none (dialog text 697), 2 a coordinate
// system, and unless `withoutMixed` 3 the mixed-value text.
Vrk_StringArray getBasePlaneStrings(bool withoutMixed);

class MacroProfData {
public:
    MacroProfData() = default;
    MacroProfData(const MacroProfData&) = default;
    MacroProfData& operator=(const MacroProfData&) = default;
    virtual ~MacroProfData() = default;

    Vrk_String groupName;
    Vrk_String profileName;
    bool offsetVaries = false;
    Vrk_ProfOffsetType offsetType = kOffsetSystemLine;
    double xOffset = 0, yOffset = 0;
    bool onOneSegment = false;
    int segmentNr = 0;
    bool sectionPointSet = false;
    AcGeVector2d sectionPoint;
    Vrk_String rotation;
    int option = 0;  // 0, 1, 2 mixed
    Vrk_String basePlane;
    AcDbObjectId basePlaneId;
    int morphed = 0;
    Vrk_String endProfileName;
    Vrk_String morphText1, morphText2;
    int morphOption = 0;
    // The profile in the drawing that this record describes.
    AcDbObjectId profileId;
    int profileRef = 0, profButtonRef = 0, offsetRef = 0, rotationRef = 0, advButtonRef = 0;

    // Takes every value of `values` that is not mixed (a text equal to the mixed-value text,
    // the offset type while `offsetVaries`, option 2); the identity (group, profile, control
    // references) stays.
    void assignUnlessMixed(const MacroProfData& values);

    friend bool operator==(const MacroProfData&, const MacroProfData&) = default;
};

class MacroProfSegmentedData {
public:
    MacroProfSegmentedData() = default;
    MacroProfSegmentedData(const MacroProfSegmentedData&) = default;
    MacroProfSegmentedData& operator=(const MacroProfSegmentedData&) = default;
    virtual ~MacroProfSegmentedData() = default;

    Vrk_String name, description;
    double clearance = 0;
    bool breakAtPoints = false;
    AcArray<int> segmentNumbers;
    AcArray<double> segmentValues;

    friend bool operator==(const MacroProfSegmentedData&, const MacroProfSegmentedData&) = default;
};

// ---- Arrays

class DynArrayEntry {
public:
    DynArrayEntry() = default;
    DynArrayEntry(const DynArrayEntry&) = default;
    DynArrayEntry& operator=(const DynArrayEntry&) = default;
    virtual ~DynArrayEntry() = default;

    Vrk_String value;  // the entry's text
    int ctrlRef = 0;
    int action = 0;    // HvEntryAction
    bool flag = true;

    friend bool operator==(const DynArrayEntry&, const DynArrayEntry&) = default;
};

class DynArrayData {
public:
    DynArrayData() = default;
    DynArrayData(const DynArrayData&) = default;
    DynArrayData& operator=(const DynArrayData&) = default;
    virtual ~DynArrayData() = default;

    // Entry number n, counted from 1 as a person numbers them; null outside.
    DynArrayEntry* getEntry(int n);
    const DynArrayEntry* getEntry(int n) const;
    // The entries as three columns, one element per entry.
    void getEntryColumns(AcArray<int>& actions, AcArray<bool>& flags, Vrk_StringArray& texts) const;
    // The texts give the number of entries; missing actions read 0, missing flags true. Entries
    // that stay keep their control references.
    void setEntryColumns(const AcArray<int>& actions, const AcArray<bool>& flags, const Vrk_StringArray& texts);
    // The action of entry `row` (counted from 1, as the grid's rows); false outside.
    bool setEntryAction(int row, int action);

    Vrk_String* value(int n);
    const Vrk_String* value(int n) const;
    int* valueRef(int n);

    Vrk_String layoutName;
    int mode = 0;  // HvUIArrayType 0 to 3, -1 mixed
    Vrk_String caption;  // the array's name
    Vrk_String value1, value2, value3, value4, value5;
    int valueRef1 = 0, valueRef2 = 0, valueRef3 = 0, valueRef4 = 0, valueRef5 = 0;
    int buttonRef = 0;
    Vrk_String dimName2, dimName3;
    int option = 0;          // 0, 1, -1 mixed
    Vrk_String extraValue1, extraValue2;
    int addAlternating = 0;  // 0, 1, -1 mixed
    Vrk_String skipEntries;
    Vrk_Array<DynArrayEntry> entries;

    friend bool operator==(const DynArrayData&, const DynArrayData&) = default;
};

// ---- Cuts

class MacroCutData {
public:
    MacroCutData() = default;
    MacroCutData(const MacroCutData&) = default;
    MacroCutData& operator=(const MacroCutData&) = default;
    virtual ~MacroCutData() = default;

    Vrk_String name;
    int cutValue = 0;  // selection index
    int ctrlRef = 0;

    friend bool operator==(const MacroCutData&, const MacroCutData&) = default;
};

// ---- Flex/fix groups: of the variables of a group, each is either flexible (follows the
// others) or fixed. A designed flex button shows checked for a flexible one.

class MacroFlexFixEntry {
public:
    MacroFlexFixEntry() = default;
    MacroFlexFixEntry(const MacroFlexFixEntry&) = default;
    MacroFlexFixEntry& operator=(const MacroFlexFixEntry&) = default;
    virtual ~MacroFlexFixEntry() = default;

    Vrk_String name;
    bool fixed = false;

    friend bool operator==(const MacroFlexFixEntry&, const MacroFlexFixEntry&) = default;
};

class MacroFlexFixGroup {
public:
    MacroFlexFixGroup() = default;
    MacroFlexFixGroup(const MacroFlexFixGroup&) = default;
    MacroFlexFixGroup& operator=(const MacroFlexFixGroup&) = default;
    virtual ~MacroFlexFixGroup() = default;

    MacroFlexFixEntry* findEntry(const Vrk_String& name);
    const MacroFlexFixEntry* findEntry(const Vrk_String& name) const;

    Vrk_String groupName;
    Vrk_Array<MacroFlexFixEntry> entries;

    friend bool operator==(const MacroFlexFixGroup&, const MacroFlexFixGroup&) = default;
};

// ---- A tab: one module of the macro

class MacroTabData {
public:
    MacroTabData() = default;
    MacroTabData(const MacroTabData&) = default;
    MacroTabData& operator=(const MacroTabData&) = default;
    virtual ~MacroTabData() = default;

    // Sets every control reference of the tab to 0.
    void removeAllDlgReferences();

    MacroCell* findCellWithName(const Vrk_String& name);
    const MacroCell* findCellWithName(const Vrk_String& name) const;
    MacroPatternProps* findPatternWithName(const Vrk_String& name);
    const MacroPatternProps* findPatternWithName(const Vrk_String& name) const;
    MacroPatternProps* findPatternWithBtnId(int ref);
    DynArrayData* findArrayWithName(const Vrk_String& name);
    const DynArrayData* findArrayWithName(const Vrk_String& name) const;
    DynArrayData* findArrayWithBtnId(int ref);
    MacroCutData* findCutWithName(const Vrk_String& name);
    const MacroCutData* findCutWithName(const Vrk_String& name) const;
    MacroFlexFixGroup* findFlexFixGroup(const Vrk_String& group);
    const MacroFlexFixGroup* findFlexFixGroup(const Vrk_String& group) const;
    // Whether any flex/fix group has a variable of this name.
    bool hasBtnFlexFix(const Vrk_String& name) const;

    // Index in `profGroups` of the first record of the group at or after `start`; -1 for none.
    int findProfDataWithGroup(const Vrk_String& group, int start = 0) const;
    // Index of the record whose profile-select button (`selectButton`) or advanced button has
    // this control reference; -1 for none.
    int findProfDataWithButtonId(int ref, bool selectButton) const;
    // Index of the record whose profile, offset or rotation control has this reference.
    int findProfDataWithCtrlResId(int ref) const;
    // Index of the record of a profile in the drawing; -1 for none.
    int getProfDataIndx(AcDbObjectId profile) const;
    // The group names in order of first appearance.
    Vrk_StringArray getProfGroups() const;
    AcArray<AcDbObjectId> getProfIdsOfGroup(const Vrk_String& group) const;
    // Every group has a designed advanced button (and there is at least one group).
    bool advBtnForEveryGroup() const;
    bool hasSegmentedProfs() const { return !segmentedProfs.isEmpty(); }

    // One record for all profiles of a group: the first profile's record with each value in
    // which the profiles differ replaced by the mixed-value text (texts), `offsetVaries` (offset
    // type) or the mixed state 2 (option). False, `merged` untouched, when the group has no
    // profile.
    bool getMergedPropsOfGroup(const Vrk_String& group, MacroProfData& merged) const;
    // Writes a merged record to every profile of the group: each value that is not mixed (a
    // text equal to the mixed-value text, the offset type while `offsetVaries`, option 2) goes
    // to all of them; the profiles' own identities and control references stay. False when the
    // group has no profile.
    bool setMergedPropsOfGroup(const Vrk_String& group, const MacroProfData& merged);

    // What differs from `before` (the same tab as it was), as the change lists above. Control
    // references are not values and never count. The lists are emptied first.
    void differences(const MacroTabData& before, Vrk_StringArray& names, AcArray<int>& changes,
                     AcArray<int>& profChanges) const;

    // A flex button was set to `flexible` (checked) or fixed: the variable `name` of `group`
    // follows. True when that changed the tab; false for an unknown group or variable or when it
    // was so already.
    bool flexFixBtnClicked(const Vrk_String& group, const Vrk_String& name, bool flexible);

    int tabType = 0;  // 0 general, 1 bolts, 2 profiles, 3 general
    Vrk_String tabName;     // the module's name
    Vrk_String tabCaption;  // the tab's caption as shown
    Vrk_String layoutFile;
    bool hasDrawingChoice = false;
    Vrk_String drawingName;
    int drawingRef = 0;
    int viewDirection = 3;  // the last view asked for (changeView)
    Vrk_Array<MacroCell> cells;
    Vrk_Array<MacroPatternProps> patterns;
    MacroBoltData bolt;
    Vrk_Array<MacroProfData> profGroups;
    Vrk_Array<MacroProfSegmentedData> segmentedProfs;
    Vrk_Array<DynArrayData> arrays;
    Vrk_Array<MacroCutData> cuts;
    Vrk_Array<MacroFlexFixGroup> flexFixGroups;

    friend bool operator==(const MacroTabData&, const MacroTabData&) = default;
};

// ---- The macro

class MacroData {
public:
    MacroData() = default;
    MacroData(const MacroData&) = default;
    MacroData& operator=(const MacroData&) = default;
    virtual ~MacroData() = default;

    // Index of the tab with this name (ignoring case); -1 for none.
    int findTab(const Vrk_String& tabName) const;
    MacroTabData* tab(const Vrk_String& tabName);
    const MacroTabData* tab(const Vrk_String& tabName) const;

    // The profiles of a tab's group merged (MacroTabData::getMergedPropsOfGroup); false also
    // for an unknown tab.
    bool getMergedPropsOfGroup(const Vrk_String& tabName, const Vrk_String& group, MacroProfData& merged) const;
    bool setMergedPropsOfGroup(const Vrk_String& tabName, const Vrk_String& group, const MacroProfData& merged);

    // Against the whole macro as it was: for each tab (same place, same name) with a change, its
    // name and its index; kChangeTabs when the list of tabs itself differs. The second list
    // stays empty. Lists are emptied first.
    void differences(const MacroData& before, Vrk_StringArray& names, AcArray<int>& changes,
                     AcArray<int>& profChanges) const;

    // The macro's type name: `macroNames` at `macroIndex`, else the only name; empty otherwise.
    Vrk_String macroName() const;
    // Property files (values of a macro kept under a name) are filed by macro type, so they
    // need one type: a macro name that can name a file.
    bool propListAllowed() const;
    // The open/save dialog's lists: the stored property files of this macro type (filtered)
    // and of all types, by name; the full path is prefix + name + suffix.
    bool getPropFiles(Vrk_StringArray& filtered, Vrk_StringArray& all, Vrk_String& prefix,
                      Vrk_String& suffix) const;
    // Sets the values that a property file holds; `count` gets the number of its values that
    // found no item here (or a read-only one). False (record unchanged) when the file cannot be
    // read or is no property file.
    bool readFromFile(const Vrk_String& path, int& count);
    // Writes the values of every tab (cells that can be changed, pattern counts, bolt values,
    // array values, cuts, flex/fix states); mixed values are left out.
    bool writeToFile(const Vrk_String& path) const;

    // Drawing actions on the macro (core/drawing/macro_actions.cpp).
    bool changeView(const Vrk_String& tabName, int direction);
    bool reApply();
    // Applies what `differences` found (after the caller dropped kChangeTabs) to the drawing.
    bool setAllToMacro(const Vrk_StringArray& names, const AcArray<int>& changes, const AcArray<int>& profChanges);

    AcArray<AcDbObjectId> macroObjects;  // the placed macros (connections) this record edits
    Vrk_String title;
    Vrk_StringArray groupKeys, groupTexts;
    int groupIndex = -1;
    Vrk_StringArray macroNames, macroTexts;
    int macroIndex = -1;
    Vrk_Array<MacroTabData> tabs;
    Vrk_String startTab;
    bool openAdvanced = false;
    Vrk_String openAdvancedGroup;  // the group whose advanced dialog openAdvanced asks for
    bool closedFlag = false;
    bool deferredClose = false;    // the core is busy with the record: a close must wait
    bool tempObjects = false;      // the macro's objects were made for the dialog only

    friend bool operator==(const MacroData&, const MacroData&) = default;
};
