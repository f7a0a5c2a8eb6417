/*
 * Finds a macro's dialog items by name or by control reference, merges the properties of a profile
 * group into one record and spreads them back, and lists what differs between two states.
 * MacroData finds a tab by name and hands the work to it; MacroTabData works on its own arrays.
 * Merging and writing back share their markers for disagreement: the mixed-value text, option 2
 * and offsetVaries, which getMergedPropsOfGroup sets and setMergedPropsOfGroup leaves out when it
 * stores. A control reference of 0 means that no control is attached. The numbered getters for
 * values and array entries count from 1, while profile and tab indices count from 0.
 */
#include "core/macro/macro_data.h"

#include <cstdlib>

#include "core/texts/texts.h"

// The text is looked up on each call and serves as a marker as well as a display text. Merging
// writes it and storing compares with it, so both must get the same text, or the marker would be
// stored as a real value.
Vrk_String mixedValueText() { return dialString(695); }

// The comparison is exact. Without the test for emptiness, an empty marker text would make every
// empty field count as mixed, and clearing a field could no longer be stored.
bool isMixedValue(const Vrk_String& text) { return !text.isEmpty() && text == mixedValueText(); }

// Each remove() takes out one occurrence, so the loop runs until none is left: {3, 5, 3} with code
// 3 becomes {5} and gives 2.
int removeAll(AcArray<int>& list, int code) {
    int removed = 0;
    while (list.remove(code))
        ++removed;
    return removed;
}

namespace {

// The one comparison for names of items, groups and tabs. getProfGroups passes the same false to
// contains(), so the groups it lists and the profiles matched to them follow one rule; change both
// together.
bool sameName(const Vrk_String& a, const Vrk_String& b) { return a.equal(b, false); }

// Gives the first match or null. The pointer leads into the list's own storage, so it must not be
// kept across a change of the list's length.
template <typename T, typename Pred>
T* findIn(Vrk_Array<T>& list, Pred pred) {
    for (T& item : list)
        if (pred(item))
            return &item;
    return nullptr;
}

template <typename T, typename Pred>
const T* findIn(const Vrk_Array<T>& list, Pred pred) {
    for (const T& item : list)
        if (pred(item))
            return &item;
    return nullptr;
}

// Stores `value` unless it is the mixed-value text.
void storeUnlessMixed(Vrk_String& target, const Vrk_String& value) {
    if (!isMixedValue(value))
        target = value;
}

}  // namespace

// ---- MacroPatternProps

int MacroPatternProps::getCount(const Vrk_String& count) {
    // A mixed count is no input error, so it gives 0 and not the -1 of a malformed text. It has to
    // be tested first, as the digit check below would refuse a marker made of words.
    if (isMixedValue(count))
        return 0;
    Vrk_String text = count;
    text.trim();
    // Nine digits at most keep the number within a 32-bit int: 999999999 fits, while 9999999999
    // would overflow.
    if (text.isEmpty() || text.length() > 9)
        return -1;
    // Digits only, so a sign or a decimal point is refused: " 12 " gives 12, but "-3" and "1.5"
    // give -1.
    for (char16_t c : text.str())
        if (c < u'0' || c > u'9')
            return -1;
    return text.toInt();
}

// ---- MacroBoltData

void MacroBoltData::getHoleColumns(AcArray<bool>& flags, Vrk_StringArray& texts) const {
    flags = holeFlags;
    texts = holeTexts;
}

bool MacroBoltData::setHoleColumns(const AcArray<bool>& flags, const Vrk_StringArray& texts) {
    // The two lists are parallel, one flag and one text per hole. Lists of different length are
    // refused before anything is stored, so the old columns stay whole.
    if (flags.length() != texts.length())
        return false;
    holeFlags = flags;
    holeTexts = texts;
    return true;
}

Vrk_String* MacroBoltData::value(int n) {
    // The table maps n = 1..5 to the members; any other n gives null, which the caller has to test
    // for.
    Vrk_String* values[] = {&value1, &value2, &value3, &value4, &value5};
    return n >= 1 && n <= 5 ? values[n - 1] : nullptr;
}

// The cast only reuses the table above. The other overload takes addresses and writes nothing, and
// the result is const again.
const Vrk_String* MacroBoltData::value(int n) const { return const_cast<MacroBoltData*>(this)->value(n); }

int* MacroBoltData::valueRef(int n) {
    int* refs[] = {&valueRef1, &valueRef2, &valueRef3, &valueRef4, &valueRef5};
    return n >= 1 && n <= 5 ? refs[n - 1] : nullptr;
}

// ---- MacroProfData

void MacroProfData::assignUnlessMixed(const MacroProfData& v) {
    // Stores v, usually a merged record, into this profile field by field. A field marked as mixed
    // keeps the value this profile has. The group name, profileId and the control references are
    // not touched here.
    storeUnlessMixed(profileName, v.profileName);
    storeUnlessMixed(rotation, v.rotation);
    storeUnlessMixed(endProfileName, v.endProfileName);
    storeUnlessMixed(morphText1, v.morphText1);
    storeUnlessMixed(morphText2, v.morphText2);
    // The plane's name and id describe one plane and move together. The merge nulls the id when it
    // marks the name, so storing the id alone would lose this profile's plane.
    if (!isMixedValue(v.basePlane)) {
        basePlane = v.basePlane;
        basePlaneId = v.basePlaneId;
    }
    // A varying offset type has no common value to store. If v's type is definite, this profile
    // takes it and its own flag is cleared.
    if (!v.offsetVaries) {
        offsetType = v.offsetType;
        offsetVaries = false;
    }
    // 2 is the merge's mark for differing options, not a choice to store.
    if (v.option != 2)
        option = v.option;
    xOffset = v.xOffset;
    yOffset = v.yOffset;
    onOneSegment = v.onOneSegment;
    segmentNr = v.segmentNr;
    sectionPointSet = v.sectionPointSet;
    sectionPoint = v.sectionPoint;
    morphed = v.morphed;
    morphOption = v.morphOption;
}

// ---- DynArrayData

DynArrayEntry* DynArrayData::getEntry(int n) { return entries.isValid(n - 1) ? &entries[n - 1] : nullptr; }

const DynArrayEntry* DynArrayData::getEntry(int n) const {
    return entries.isValid(n - 1) ? &entries[n - 1] : nullptr;
}

void DynArrayData::getEntryColumns(AcArray<int>& actions, AcArray<bool>& flags, Vrk_StringArray& texts) const {
    actions.setLogicalLength(0);
    flags.setLogicalLength(0);
    texts.setLogicalLength(0);
    for (const DynArrayEntry& e : entries) {
        actions.append(e.action);
        flags.append(e.flag);
        texts.append(e.value);
    }
}

void DynArrayData::setEntryColumns(const AcArray<int>& actions, const AcArray<bool>& flags,
                                   const Vrk_StringArray& texts) {
    // The texts decide the number of rows. Shorter action or flag lists are filled up with action
    // 0 and flag true: three texts with one action give the actions a, 0, 0. The ctrlRef of an
    // entry is not written here.
    entries.setLogicalLength(texts.length());
    for (int i = 0; i < texts.length(); ++i) {
        entries[i].value = texts[i];
        entries[i].action = actions.isValid(i) ? actions[i] : 0;
        entries[i].flag = flags.isValid(i) ? flags[i] : true;
    }
}

bool DynArrayData::setEntryAction(int row, int action) {
    // row counts from 1, as in getEntry, unlike the column lists, which start at 0.
    DynArrayEntry* entry = getEntry(row);
    if (!entry)
        return false;
    entry->action = action;
    return true;
}

Vrk_String* DynArrayData::value(int n) {
    Vrk_String* values[] = {&value1, &value2, &value3, &value4, &value5};
    return n >= 1 && n <= 5 ? values[n - 1] : nullptr;
}

const Vrk_String* DynArrayData::value(int n) const { return const_cast<DynArrayData*>(this)->value(n); }

int* DynArrayData::valueRef(int n) {
    int* refs[] = {&valueRef1, &valueRef2, &valueRef3, &valueRef4, &valueRef5};
    return n >= 1 && n <= 5 ? refs[n - 1] : nullptr;
}

// ---- MacroFlexFixGroup

MacroFlexFixEntry* MacroFlexFixGroup::findEntry(const Vrk_String& name) {
    return findIn(entries, [&](const MacroFlexFixEntry& e) { return sameName(e.name, name); });
}

const MacroFlexFixEntry* MacroFlexFixGroup::findEntry(const Vrk_String& name) const {
    return findIn(entries, [&](const MacroFlexFixEntry& e) { return sameName(e.name, name); });
}

// ---- MacroTabData: look-ups

void MacroTabData::removeAllDlgReferences() {
    drawingRef = 0;
    for (MacroCell& c : cells)
        c.ctrlRef = 0;
    for (MacroPatternProps& p : patterns)
        p.countRef = p.count2Ref = p.buttonRef = 0;
    // valueRef gives null outside 1..5, so the bounds of this loop are what makes the dereference
    // valid. The same holds for the arrays below.
    for (int n = 1; n <= 5; ++n)
        *bolt.valueRef(n) = 0;
    bolt.advButtonRef = 0;
    for (MacroProfData& p : profGroups)
        p.profileRef = p.profButtonRef = p.offsetRef = p.rotationRef = p.advButtonRef = 0;
    for (DynArrayData& a : arrays) {
        for (int n = 1; n <= 5; ++n)
            *a.valueRef(n) = 0;
        a.buttonRef = 0;
        for (DynArrayEntry& e : a.entries)
            e.ctrlRef = 0;
    }
    for (MacroCutData& c : cuts)
        c.ctrlRef = 0;
}

MacroCell* MacroTabData::findCellWithName(const Vrk_String& name) {
    return findIn(cells, [&](const MacroCell& c) { return sameName(c.name, name); });
}
const MacroCell* MacroTabData::findCellWithName(const Vrk_String& name) const {
    return findIn(cells, [&](const MacroCell& c) { return sameName(c.name, name); });
}
MacroPatternProps* MacroTabData::findPatternWithName(const Vrk_String& name) {
    return findIn(patterns, [&](const MacroPatternProps& p) { return sameName(p.name, name); });
}
const MacroPatternProps* MacroTabData::findPatternWithName(const Vrk_String& name) const {
    return findIn(patterns, [&](const MacroPatternProps& p) { return sameName(p.name, name); });
}
MacroPatternProps* MacroTabData::findPatternWithBtnId(int ref) {
    // 0 is what every pattern without a button holds. Without this test it would match the first
    // such pattern.
    if (ref == 0)
        return nullptr;
    return findIn(patterns, [&](const MacroPatternProps& p) { return p.buttonRef == ref; });
}
DynArrayData* MacroTabData::findArrayWithName(const Vrk_String& name) {
    return findIn(arrays, [&](const DynArrayData& a) { return sameName(a.caption, name); });
}
const DynArrayData* MacroTabData::findArrayWithName(const Vrk_String& name) const {
    return findIn(arrays, [&](const DynArrayData& a) { return sameName(a.caption, name); });
}
DynArrayData* MacroTabData::findArrayWithBtnId(int ref) {
    if (ref == 0)
        return nullptr;
    return findIn(arrays, [&](const DynArrayData& a) { return a.buttonRef == ref; });
}
MacroCutData* MacroTabData::findCutWithName(const Vrk_String& name) {
    return findIn(cuts, [&](const MacroCutData& c) { return sameName(c.name, name); });
}
const MacroCutData* MacroTabData::findCutWithName(const Vrk_String& name) const {
    return findIn(cuts, [&](const MacroCutData& c) { return sameName(c.name, name); });
}
MacroFlexFixGroup* MacroTabData::findFlexFixGroup(const Vrk_String& group) {
    return findIn(flexFixGroups, [&](const MacroFlexFixGroup& g) { return sameName(g.groupName, group); });
}
const MacroFlexFixGroup* MacroTabData::findFlexFixGroup(const Vrk_String& group) const {
    return findIn(flexFixGroups, [&](const MacroFlexFixGroup& g) { return sameName(g.groupName, group); });
}

// Searches all groups, so it tells that the name occurs but not where. The same name may stand in
// several groups, which is why flexFixBtnClicked also asks for the group.
bool MacroTabData::hasBtnFlexFix(const Vrk_String& name) const {
    for (const MacroFlexFixGroup& g : flexFixGroups)
        if (g.findEntry(name))
            return true;
    return false;
}

int MacroTabData::findProfDataWithGroup(const Vrk_String& group, int start) const {
    // A negative start counts as 0. To walk through a group, pass the last result + 1: with groups
    // A, B, A, a search for A finds 0, then from 1 finds 2, then from 3 gives -1.
    for (int i = std::max(start, 0); i < profGroups.length(); ++i)
        if (sameName(profGroups[i].groupName, group))
            return i;
    return -1;
}

int MacroTabData::findProfDataWithButtonId(int ref, bool selectButton) const {
    if (ref == 0)
        return -1;
    // selectButton picks which of a profile's two buttons is compared; a reference that belongs to
    // the other button is not found.
    for (int i = 0; i < profGroups.length(); ++i)
        if ((selectButton ? profGroups[i].profButtonRef : profGroups[i].advButtonRef) == ref)
            return i;
    return -1;
}

int MacroTabData::findProfDataWithCtrlResId(int ref) const {
    if (ref == 0)
        return -1;
    for (int i = 0; i < profGroups.length(); ++i) {
        const MacroProfData& p = profGroups[i];
        // Any of the profile's five controls leads to it, so the caller learns which profile is
        // meant but not which control.
        if (p.profileRef == ref || p.offsetRef == ref || p.rotationRef == ref || p.profButtonRef == ref ||
            p.advButtonRef == ref)
            return i;
    }
    return -1;
}

int MacroTabData::getProfDataIndx(AcDbObjectId profile) const {
    // A null id would otherwise match the first profile that has no object yet.
    if (profile.isNull())
        return -1;
    for (int i = 0; i < profGroups.length(); ++i)
        if (profGroups[i].profileId == profile)
            return i;
    return -1;
}

Vrk_StringArray MacroTabData::getProfGroups() const {
    Vrk_StringArray groups;
    // Each group appears once, in the order and spelling of its first profile.
    for (const MacroProfData& p : profGroups)
        if (!groups.contains(p.groupName, false))
            groups.append(p.groupName);
    return groups;
}

AcArray<AcDbObjectId> MacroTabData::getProfIdsOfGroup(const Vrk_String& group) const {
    AcArray<AcDbObjectId> ids;
    for (const MacroProfData& p : profGroups)
        if (sameName(p.groupName, group))
            ids.append(p.profileId);
    return ids;
}

bool MacroTabData::advBtnForEveryGroup() const {
    const Vrk_StringArray groups = getProfGroups();
    if (groups.isEmpty())
        return false;
    // One member with a button is enough for its group, but a single group without one makes the
    // answer false. It is also false with no groups at all, and after removeAllDlgReferences.
    for (const Vrk_String& g : groups) {
        bool has = false;
        for (const MacroProfData& p : profGroups)
            has = has || (sameName(p.groupName, g) && p.advButtonRef > 0);
        if (!has)
            return false;
    }
    return true;
}

// ---- Merged profile properties

namespace {

// Once marked, the text stays marked: for "A", "B", "A" the second value sets the marker, and the
// third differs from the marker and sets it again.
void mergeText(Vrk_String& merged, const Vrk_String& value) {
    if (merged != value)
        merged = mixedValueText();
}

}  // namespace

bool MacroTabData::getMergedPropsOfGroup(const Vrk_String& group, MacroProfData& merged) const {
    const int first = findProfDataWithGroup(group);
    if (first < 0)
        return false;
    // The first member is the base that the others are compared with. Work goes on in a copy, and
    // `merged` is written only at the end, so it stays as it was when the group has no members.
    MacroProfData m = profGroups[first];
    for (int i = first + 1; i < profGroups.length(); ++i) {
        const MacroProfData& p = profGroups[i];
        if (!sameName(p.groupName, group))
            continue;
        mergeText(m.profileName, p.profileName);
        mergeText(m.rotation, p.rotation);
        mergeText(m.endProfileName, p.endProfileName);
        mergeText(m.morphText1, p.morphText1);
        mergeText(m.morphText2, p.morphText2);
        // Planes with equal names but different ids are different planes, so both are compared.
        // The id is nulled so that it cannot point to one member's plane under a mixed name.
        if (m.basePlane != p.basePlane || m.basePlaneId != p.basePlaneId) {
            m.basePlane = mixedValueText();
            m.basePlaneId.setNull();
        }
        // The type stays that of the first member and only the flag tells that it varies. Nothing
        // resets the flag, so one differing member is enough.
        if (p.offsetVaries || p.offsetType != m.offsetType)
            m.offsetVaries = true;
        // Options 0, 1, 0 give 2 at the second member, and the third differs from 2 and keeps it
        // there.
        if (p.option != m.option)
            m.option = 2;
    }
    merged = m;
    return true;
}

bool MacroTabData::setMergedPropsOfGroup(const Vrk_String& group, const MacroProfData& merged) {
    // Members are collected before the first write, because storing can rename the group and
    // `group` may refer to the groupName of one of these very profiles.
    AcArray<int> members;
    for (int i = 0; i < profGroups.length(); ++i)
        if (sameName(profGroups[i].groupName, group))
            members.append(i);
    if (members.isEmpty())
        return false;
    for (int i : members) {
        MacroProfData& p = profGroups[i];
        // An empty group name means no renaming, so no profile can lose its group this way.
        if (!merged.groupName.isEmpty())
            storeUnlessMixed(p.groupName, merged.groupName);
        p.assignUnlessMixed(merged);
    }
    return true;
}

// ---- Differences

namespace {

template <typename T, typename NameOf>
void listChanges(const Vrk_Array<T>& now, const Vrk_Array<T>& before, int code, NameOf nameOf,
                 Vrk_StringArray& names, AcArray<int>& changes) {
    // Items are compared by position, not by name. With A, B before and X, A, B now, all three are
    // listed: X against A, A against B, and B, which has no counterpart.
    for (int i = 0; i < now.length(); ++i)
        if (!before.isValid(i) || !(now[i] == before[i])) {
            names.append(nameOf(now[i]));
            changes.append(code);
        }
}

}  // namespace

void MacroTabData::differences(const MacroTabData& before, Vrk_StringArray& names, AcArray<int>& changes,
                               AcArray<int>& profChanges) const {
    names.setLogicalLength(0);
    changes.setLogicalLength(0);
    profChanges.setLogicalLength(0);
    // References say where a value is shown, not what it is. Cells compare by value alone, so
    // only the other items are copied to drop theirs.
    auto valuesOf = [](const MacroTabData& t) {
        // Only these five members are filled and the rest keep their defaults, so `now` and `was`
        // may be used for these alone. Everything else is compared on the tabs themselves.
        MacroTabData v;
        v.bolt = t.bolt;
        v.patterns = t.patterns;
        v.arrays = t.arrays;
        v.cuts = t.cuts;
        v.profGroups = t.profGroups;
        v.removeAllDlgReferences();
        return v;
    };
    const MacroTabData now = valuesOf(*this), was = valuesOf(before);
    // names and changes grow together, element by element. For a cell the change is its index, for
    // all other items a kChange code.
    for (int i = 0; i < cells.length(); ++i)
        if (!before.cells.isValid(i) || cells[i].value != before.cells[i].value) {
            names.append(cells[i].name);
            changes.append(i);
        }
    if (!(now.bolt == was.bolt)) {
        names.append(tabName);
        changes.append(kChangeBolt);
    }
    listChanges(now.patterns, was.patterns, kChangePattern, [](const MacroPatternProps& p) { return p.name; },
                names, changes);
    listChanges(now.arrays, was.arrays, kChangeArray, [](const DynArrayData& a) { return a.caption; }, names,
                changes);
    listChanges(now.cuts, was.cuts, kChangeCut, [](const MacroCutData& c) { return c.name; }, names, changes);
    listChanges(flexFixGroups, before.flexFixGroups, kChangeFlexFix,
                [](const MacroFlexFixGroup& g) { return g.groupName; }, names, changes);
    if (drawingName != before.drawingName) {
        names.append(tabName);
        changes.append(kChangeDrawing);
    }
    if (!(segmentedProfs == before.segmentedProfs)) {
        names.append(tabName);
        changes.append(kChangeSegmented);
    }
    // profChanges gets every changed profile, names gets each group once: if profiles 0 and 1 of
    // one group changed, profChanges is {0, 1} and a single kChangeProfiles is added.
    Vrk_StringArray changedGroups;
    for (int i = 0; i < now.profGroups.length(); ++i)
        if (!was.profGroups.isValid(i) || !(now.profGroups[i] == was.profGroups[i])) {
            profChanges.append(i);
            if (!changedGroups.contains(now.profGroups[i].groupName, false))
                changedGroups.append(now.profGroups[i].groupName);
        }
    for (const Vrk_String& g : changedGroups) {
        names.append(g);
        changes.append(kChangeProfiles);
    }
}

bool MacroTabData::flexFixBtnClicked(const Vrk_String& group, const Vrk_String& name, bool flexible) {
    MacroFlexFixGroup* g = findFlexFixGroup(group);
    MacroFlexFixEntry* entry = g ? g->findEntry(name) : nullptr;
    // True means that the state really changed. An unknown group or name gives false, and so does
    // asking for the state the entry already has: making a fixed entry flexible gives true,
    // repeating it false.
    if (!entry || entry->fixed == !flexible)
        return false;
    entry->fixed = !flexible;
    return true;
}

// ---- MacroData

int MacroData::findTab(const Vrk_String& tabName) const {
    for (int i = 0; i < tabs.length(); ++i)
        if (sameName(tabs[i].tabName, tabName))
            return i;
    return -1;
}

MacroTabData* MacroData::tab(const Vrk_String& tabName) {
    const int i = findTab(tabName);
    return i >= 0 ? &tabs[i] : nullptr;
}

const MacroTabData* MacroData::tab(const Vrk_String& tabName) const {
    const int i = findTab(tabName);
    return i >= 0 ? &tabs[i] : nullptr;
}

bool MacroData::getMergedPropsOfGroup(const Vrk_String& tabName, const Vrk_String& group,
                                      MacroProfData& merged) const {
    // A tab that is not found gives false and leaves `merged` as it was.
    const MacroTabData* t = tab(tabName);
    return t && t->getMergedPropsOfGroup(group, merged);
}

bool MacroData::setMergedPropsOfGroup(const Vrk_String& tabName, const Vrk_String& group,
                                      const MacroProfData& merged) {
    MacroTabData* t = tab(tabName);
    return t && t->setMergedPropsOfGroup(group, merged);
}

void MacroData::differences(const MacroData& before, Vrk_StringArray& names, AcArray<int>& changes,
                            AcArray<int>& profChanges) const {
    names.setLogicalLength(0);
    changes.setLogicalLength(0);
    profChanges.setLogicalLength(0);
    // Catches tabs dropped from the end, which the loop over the present tabs never reaches.
    bool sameTabs = tabs.length() == before.tabs.length();
    Vrk_StringArray tabNames;
    AcArray<int> tabChanges, tabProfChanges;
    for (int i = 0; i < tabs.length(); ++i) {
        // Tabs pair up by position and name. A new, renamed or moved tab has no partner to compare
        // with, so it counts only towards the single kChangeTabs entry below.
        if (!before.tabs.isValid(i) || !sameName(tabs[i].tabName, before.tabs[i].tabName)) {
            sameTabs = false;
            continue;
        }
        // The tab's own differences() clears the three lists first, so they can be reused without
        // carrying over entries from the tab before.
        tabs[i].differences(before.tabs[i], tabNames, tabChanges, tabProfChanges);
        if (!tabChanges.isEmpty()) {
            names.append(tabs[i].tabName);
            changes.append(i);
        }
    }
    if (!sameTabs) {
        names.append(title);
        changes.append(kChangeTabs);
    }
}

Vrk_String MacroData::macroName() const {
    // Without a valid index, a single name is unambiguous and is used; with none or several the
    // result is empty. Index -1 gives the name from a list of one, but the empty text from a list
    // of two.
    if (macroNames.isValid(macroIndex))
        return macroNames[macroIndex];
    return macroNames.length() == 1 ? macroNames[0] : Vrk_String();
}
