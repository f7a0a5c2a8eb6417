/*
 * Runs the page of a profile tab, where a fixed block of controls edits either one profile or the
 * merged values of a whole group. The two upper lists choose the target; currentTarget turns that
 * choice into an index or a group name, and readCurrent and writeCurrent both go through it, so
 * showing and writing agree on what is edited. List changes are applied through applyTab, which
 * needs the controls to hold the new values, while the pickers and the segmented dialog write into
 * the tab and pass commitAgainst a copy taken before the write. Refilling runs from group to
 * profile to values, because each step reads the control filled before it.
 */
#include "module/macrodetail/macro_tab_prof.h"

#include <iterator>

#include "core/dialogs/dialog_helpers.h"
#include "core/drawing/drawing_actions.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/frame/module_entry.h"
#include "module/library/size_list.h"
#include "module/macro/macro_tab_builder.h"
#include "module/macrodetail/dlg_macro_prof_segm.h"
#include "module/macrodetail/section_choice.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using P = CMacroTabProf;
using R = CResizer;
namespace macro = vrk::ui::macro;

// Both are numbers for dialString. The second is compared with the text of the chosen plane entry
// in writeFixedBlock, so it has to name the same text that getBasePlaneStrings puts in the list.
constexpr int kAllProfilesText = 1010, kNoBasePlaneText = 697;
constexpr unsigned kFillSteps = macro::kStepCells | macro::kStepCuts | macro::kStepArrays | macro::kStepProfiles;
// Leaves out the profile step that filling has: readPage reads the profile controls itself,
// through readProfileControls, after these steps.
constexpr unsigned kReadSteps = macro::kStepCells | macro::kStepCuts | macro::kStepArrays;

// Positions are in dialog units. The grid frame ends at 69, the group box runs from 74 to 157 and
// the segmented button from 160 to 171, inside the height of 173.
DialogTemplate profileTemplate() {
    DialogTemplate t;
    t.id = P::IDD;
    t.cx = 198;
    t.cy = 173;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    items.push_back(rc::control(u"", P::IDC_PROF_GRID, u"STATIC", SS_ETCHEDFRAME, 3, 3, 192, 66));
    // The fixed block: 162 pixels below the grid.
    items.push_back(rc::groupBox(u"", P::IDC_FRAME, 3, 74, 192, 83));
    items.push_back(rc::comboBox(P::IDC_GROUPS, 9, 84, 90, 120, list));
    items.push_back(rc::comboBox(P::IDC_PROFILES, 101, 84, 88, 120, list));
    // A button of 0 means the row has none. Rotation is the one list with CBS_DROPDOWN, which
    // gives it an edit field, so that angles outside the list can be typed.
    const struct {
        int label, field;
        DWORD style;
        int button;
    } rows[] = {{P::IDC_SIZE_LABEL, P::IDC_SIZE, list, P::IDC_CHOOSE},
                {P::IDC_OFFSET_LABEL, P::IDC_OFFSET, list, P::IDC_ADVANCED},
                {P::IDC_ROTATION_LABEL, P::IDC_ROTATION, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0},
                {P::IDC_PLANE_LABEL, P::IDC_PLANE, list, P::IDC_PICK_PLANE}};
    // The rows start at 99, 113, 127 and 141. In the first, the label sits at 101 and the button
    // at 98, which lines both up with the list at 99.
    int y = 99;
    for (const auto& row : rows) {
        items.push_back(rc::ltext(u"", row.label, 9, y + 2, 48, 8));
        items.push_back(rc::comboBox(row.field, 59, y, 78, 120, row.style));
        if (row.button)
            items.push_back(rc::pushButton(u"", row.button, 140, y - 1, 49, 14, WS_TABSTOP));
        y += 14;
    }
    items.push_back(rc::pushButton(u"", P::IDC_SEGMENTED, 3, 160, 80, 11, WS_TABSTOP));
    return t;
}
// Built once, during static initialisation, and not each time a page opens.
const vrk::ui::ModuleDialogTemplate registered(profileTemplate());

// The fixed block but the segmented-profile button, which shows on its own terms.
constexpr int kFixedBlock[] = {P::IDC_FRAME,         P::IDC_SIZE_LABEL, P::IDC_OFFSET_LABEL, P::IDC_ROTATION_LABEL,
                               P::IDC_PLANE_LABEL,   P::IDC_GROUPS,     P::IDC_PROFILES,     P::IDC_SIZE,
                               P::IDC_OFFSET,        P::IDC_ROTATION,   P::IDC_PLANE,        P::IDC_CHOOSE,
                               P::IDC_ADVANCED,      P::IDC_PICK_PLANE};

// Every control keeps its height and its distance to the page's bottom edge.
const R::CBorderInfo kAnchors[] = {
    {P::IDC_FRAME, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {P::IDC_SIZE, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {P::IDC_OFFSET, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {P::IDC_ROTATION, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {P::IDC_PLANE, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {P::IDC_SIZE_LABEL, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {P::IDC_OFFSET_LABEL, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {P::IDC_ROTATION_LABEL, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {P::IDC_PLANE_LABEL, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {P::IDC_CHOOSE, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {P::IDC_ADVANCED, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {P::IDC_PICK_PLANE, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {P::IDC_GROUPS, R::toDialog(R::Left), R::keepSize(), R::proportional(), R::toDialog(R::Bottom)},
    {P::IDC_PROFILES, R::toControl(P::IDC_GROUPS, R::Right), R::keepSize(), R::toDialog(R::Right),
     R::toDialog(R::Bottom)},
    {P::IDC_SEGMENTED, R::proportional(), R::keepSize(), R::proportional(), R::toDialog(R::Bottom)},
};

// Null when the control does not exist or is no combo box, so callers test the result before using
// it.
CComboBox* combo(const CWnd& page, int id) { return dynamic_cast<CComboBox*>(page.GetDlgItem(id)); }

// Gives -1 both for a missing list and for a list with nothing selected; callers treat the two
// alike.
int selection(const CWnd& page, int id) {
    const CComboBox* list = combo(page, id);
    return list ? list->GetCurSel() : -1;
}

// The entries carry the degree sign, and a chosen entry is stored with it. A stored "90" therefore
// matches no entry here and is shown as typed text instead. The mixed entry comes last.
Vrk_StringArray rotationEntries() {
    Vrk_StringArray items;
    for (const char16_t* angle : {u"0\u00B0", u"90\u00B0", u"180\u00B0", u"270\u00B0"})
        items.append(angle);
    items.append(mixedValueText());
    return items;
}

}  // namespace

// Lists the controls a person can operate, in the order in which the Tab key is expected to visit
// them; the frame and the labels are left out.
CMacroTabProf::CMacroTabProf() : CMacroTabPage(IDD) {
    fixedControls_ = {IDC_GROUPS, IDC_PROFILES, IDC_SIZE,     IDC_CHOOSE,     IDC_OFFSET,
                      IDC_ADVANCED, IDC_ROTATION, IDC_PLANE, IDC_PICK_PLANE, IDC_SEGMENTED};
}

// The flag and the id are kept apart because they end at different times: openAdvancedDialog
// clears the id once the object is erased, but goes on passing the flag, which locks the group.
void CMacroTabProf::setSingleObject(AcDbObjectId object) {
    singleObjectSet_ = true;
    singleObject_ = object;
}

// Builds the page once: texts, grid, resizer, designed controls, then the fixed block and its
// values. Without a tab it hides the page's own controls and stops, leaving ready_ and resizerSet_
// unset.
BOOL CMacroTabProf::OnInitDialog() {
    CMacroTabPage::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{IDC_FRAME, 1002},
                                    {IDC_SIZE_LABEL, 1003},
                                    {IDC_CHOOSE, 969},
                                    {IDC_OFFSET_LABEL, 1004},
                                    {IDC_ADVANCED, 1007},
                                    {IDC_PLANE_LABEL, 1006},
                                    {IDC_PICK_PLANE, 1008},
                                    {IDC_SEGMENTED, 1009}});
    // Set apart from the table above because the unit is appended to the text.
    SetDlgItemText(IDC_ROTATION_LABEL, dialString(1005) + u" (\u00B0):");
    MacroTabData* tab = tabData();
    if (!tab) {
        for (int id : kFixedBlock)
            ShowOrHideCtrl(this, id, false);
        ShowOrHideCtrl(this, {IDC_SEGMENTED, IDC_PROF_GRID}, false);
        return TRUE;
    }
    // The grid has to be set up before buildTab, which receives it along with the layout.
    setUpGrid(IDC_PROF_GRID, tab->cells.length());
    // The result is kept because OnSize may move the controls only after a successful Init.
    resizerSet_ = resizer_.Init(this, kAnchors, std::size(kAnchors));

    // Needed for the call to buildTab; nothing on this page reads it afterwards.
    bool hasBoltButton = false;
    macro::buildTab(this, tab, layout, grid, hasBoltButton);
    macro::fillFlexFixButtons(*tab, layout);
    showFixedBlock();
    // Has to come before showCurrentValues, which reads the selections made here. The offset,
    // rotation and plane lists below have fixed entries, so they are filled here once and fillPage
    // only changes what they show.
    fillGroupLists();
    FillCombo(this, IDC_OFFSET, getOffsetTypeStrings(false));
    FillCombo(this, IDC_ROTATION, rotationEntries());
    FillCombo(this, IDC_PLANE, getBasePlaneStrings(false));
    showCurrentValues();
    // Set last, so that it is still false while the controls get their first values.
    ready_ = true;
    return TRUE;
}

void CMacroTabProf::showFixedBlock() {
    const MacroTabData* tab = tabData();
    if (!tab)
        return;
    // When each group has an advanced button of its own in the designed layout, the fixed block is
    // not needed and goes as a whole. The segmented button follows a separate condition and can be
    // visible without the block.
    const bool shown = !tab->advBtnForEveryGroup();
    for (int id : kFixedBlock)
        ShowOrHideCtrl(this, id, shown);
    ShowOrHideCtrl(this, IDC_SEGMENTED, tab->hasSegmentedProfs());
}

// ---------------------------------------------------------------- showing

void CMacroTabProf::fillGroupLists() {
    // Refills both lists but keeps the person's choice where it still exists: the group by its
    // name, the profile by its id.
    const MacroTabData* tab = tabData();
    CComboBox* groups = combo(*this, IDC_GROUPS);
    CComboBox* profiles = combo(*this, IDC_PROFILES);
    if (!tab || !groups || !profiles)
        return;
    // The old choice has to be read before FillCombo replaces the entries and before groupIds_ is
    // overwritten. Entry 0 of the profile list stands for all profiles, so entry k belongs to
    // groupIds_[k - 1]; with entry 2 selected, groupIds_[1] is remembered.
    const Vrk_String shownGroup = groups->GetWindowText();
    const int shownProfile = profiles->GetCurSel();
    const AcDbObjectId remembered = shownProfile > 0 && groupIds_.isValid(shownProfile - 1)
                                        ? groupIds_[shownProfile - 1]
                                        : AcDbObjectId();
    const Vrk_StringArray names = tab->getProfGroups();
    int group = -1;
    // A group that is gone, or none shown yet, falls back to the first one.
    FillCombo(groups, names, names.find(shownGroup, group, true) ? group : 0);
    // Taken from the text the list shows after filling, so the ids belong to the visible group
    // even after the fallback.
    groupIds_ = tab->getProfIdsOfGroup(Vrk_String(groups->GetWindowText()));
    Vrk_StringArray entries;
    entries.append(dialString(kAllProfilesText));
    int select = 0;
    for (int k = 0; k < groupIds_.length(); ++k) {
        entries.append(Vrk_String(static_cast<long long>(groupIds_[k].asOldId())));
        // A remembered profile that is not in this group leaves select at 0, so changing the group
        // leads to all of its profiles.
        if (remembered.isValid() && groupIds_[k] == remembered)
            select = k + 1;
    }
    FillCombo(profiles, entries, select);
}

// Shows the values of the current target. With nothing to read, the controls stay as they are.
void CMacroTabProf::showCurrentValues() {
    const MacroTabData* tab = tabData();
    MacroProfData current;
    if (!tab || !readCurrent(*tab, current))
        return;
    // Fills sizeNames_ along with the list: the entry's index leads back to the library name,
    // which differs from the text shown. writeFixedBlock relies on this when it reads the
    // selection.
    if (CComboBox* sizes = combo(*this, IDC_SIZE))
        fillSectionSizeList(*sizes, sizeNames_, current.profileName);
    if (CComboBox* offsets = combo(*this, IDC_OFFSET))
        offsets->SetCurSel(getDlgOffsetType(current.offsetType, current.offsetVaries));
    if (CComboBox* rotation = combo(*this, IDC_ROTATION)) {
        // An angle with no exact entry, such as "90" or "45", goes into the edit field. The order
        // matters: SetCurSel(-1) empties that field, so the text has to be set after it.
        const int at = current.rotation.isEmpty() ? -1 : rotation->FindStringExact(-1, current.rotation.view());
        rotation->SetCurSel(at);
        if (at < 0)
            rotation->SetWindowText(current.rotation.view());
    }
    lastProfileIndex_ = selection(*this, IDC_PROFILES);
    // Starts from the pick entry, which stands for any plane that is set, a coordinate system
    // included; kPlaneCoordSys is an action and is not shown as a state. The mixed test comes
    // first, and "none" needs both the name and the object to be missing.
    int plane = kPlanePick;
    if (isMixedValue(current.basePlane))
        plane = kPlaneMixed;
    else if (current.basePlane.isEmpty() && !current.basePlaneId.isValid())
        plane = kPlaneNone;
    if (CComboBox* planes = combo(*this, IDC_PLANE))
        planes->SetCurSel(plane);
}

void CMacroTabProf::fillPage() {
    const MacroTabData* tab = tabData();
    if (!tab)
        return;
    // Writing the controls is no change by the person.
    const bool wasReady = ready_;
    // The former value is restored at the end instead of true, so a call made before the page is
    // ready does not mark it ready.
    ready_ = false;
    macro::fillFlexFixButtons(*tab, layout);
    fillGroupLists();
    // The flex-fix buttons were filled above, so their step is masked out of this pass.
    macro::fillTab(*tab, layout, grid, {}, kFillSteps & ~macro::kStepFlexFix);
    showCurrentValues();
    ready_ = wasReady;
}

void CMacroTabProf::applyPage() { readAndSendPage(); }

// Without a tab, width and height keep the values the caller gave them.
void CMacroTabProf::sizeNeeded(int& width, int& height) const {
    if (tabData())
        neededSize(false, width, height);
}

// ---------------------------------------------------------------- the current selection

bool CMacroTabProf::currentTarget(const MacroTabData& tab, int& index, Vrk_String& group) const {
    index = -1;
    group.setEmpty();
    // Entry 0, or no selection at all, means the whole group. For entry 2, the id is groupIds_[1],
    // which is then looked up in the tab given; a profile no longer in that tab gives false and
    // does not fall back to the group.
    const int k = selection(*this, IDC_PROFILES);
    if (k > 0) {
        // A profile past the list's ids has none, and is not found.
        const AcDbObjectId id = groupIds_.isValid(k - 1) ? groupIds_[k - 1] : AcDbObjectId();
        index = id.isValid() ? tab.getProfDataIndx(id) : -1;
        return index >= 0;
    }
    // The list position is used as an index into the tab's own groups. This holds because
    // fillGroupLists filled the list from getProfGroups in the same order.
    const Vrk_StringArray groups = tab.getProfGroups();
    const int at = selection(*this, IDC_GROUPS);
    if (!groups.isValid(at))
        return false;
    group = groups[at];
    return true;
}

bool CMacroTabProf::readCurrent(const MacroTabData& tab, MacroProfData& profile) const {
    int index = -1;
    Vrk_String group;
    if (!currentTarget(tab, index, group))
        return false;
    // A true result with a negative index means a group. Its merged values can contain the mixed
    // text where the profiles differ, so callers have to test for it before using them.
    if (index < 0)
        return tab.getMergedPropsOfGroup(group, profile);
    profile = tab.profGroups[index];
    return true;
}

// Takes the full set of values, usually read with readCurrent and then changed in one field. For a
// group, the fields left mixed keep each profile's own value: a new section for profiles turned by
// 0 and 90 leaves both angles alone.
bool CMacroTabProf::writeCurrent(MacroTabData& tab, const MacroProfData& profile) const {
    int index = -1;
    Vrk_String group;
    if (!currentTarget(tab, index, group))
        return false;
    if (index < 0)
        return tab.setMergedPropsOfGroup(group, profile);
    tab.profGroups[index] = profile;
    return true;
}

bool CMacroTabProf::readCurrentProfile(MacroProfData& profile) const {
    const MacroTabData* tab = tabData();
    return tab && readCurrent(*tab, profile);
}

bool CMacroTabProf::writeCurrentProfile(const MacroProfData& profile) {
    MacroTabData* tab = tabData();
    return tab && writeCurrent(*tab, profile);
}

// ---------------------------------------------------------------- applying

bool CMacroTabProf::writeFixedBlock(const MacroTabData& shown, MacroTabData& tab) const {
    // What the person changed is found against the values the block showed; only those go on
    // top of the tab, so that a designed control of the same group changed in the same apply
    // keeps its change.
    MacroProfData before, current;
    // Both reads use the same selection, so `before` and `current` describe the same target, first
    // as shown and then with the designed controls' changes.
    if (!readCurrent(shown, before) || !readCurrent(tab, current))
        return false;
    bool changed = false;
    const int size = selection(*this, IDC_SIZE);
    if (sizeNames_.isValid(size)) {
        const Vrk_String& name = sizeNames_[size];
        // The mixed entry is in this list too, and choosing it must not become a section name.
        if (!name.isEmpty() && name != before.profileName && !isMixedValue(name)) {
            current.profileName = name;
            changed = true;
        }
    }
    const int offset = selection(*this, IDC_OFFSET);
    if (offset != getDlgOffsetType(before.offsetType, before.offsetVaries)) {
        // The mixed entry names no type: it leaves the offsets as they are.
        if (const int type = getProfOffsetType(offset); type >= 0) {
            // Cleared along with setting the type, since the target now has one offset type
            // throughout.
            current.offsetVaries = false;
            current.offsetType = Vrk_ProfOffsetType(type);
            changed = true;
        }
    }
    const CComboBox* rotation = combo(*this, IDC_ROTATION);
    // The text is read, not the selection, so that typed angles count as well. A stored "90" is
    // shown as "90" and compares equal here, so it is not taken for a change.
    const Vrk_String angle = rotation ? Vrk_String(rotation->GetWindowText()) : Vrk_String();
    if (!angle.isEmpty() && angle != before.rotation && !isMixedValue(angle)) {
        current.rotation = angle;
        changed = true;
    }
    const CComboBox* planes = combo(*this, IDC_PLANE);
    // Only "none" is handled here. The entries for a plane and a coordinate system get their
    // values from pickBasePlane, and the mixed entry changes nothing.
    const int plane = planes ? planes->GetCurSel() : -1;
    // "None" forgets the plane's object too, or the next showing would find a plane again.
    if (plane >= 0 && Vrk_String(planes->GetLBText(plane)) == dialString(kNoBasePlaneText) &&
        (!before.basePlane.isEmpty() || before.basePlaneId.isValid())) {
        current.basePlane.setEmpty();
        current.basePlaneId = AcDbObjectId();
        changed = true;
    }
    return changed && writeCurrent(tab, current);
}

void CMacroTabProf::readPage(MacroTabData& tab) {
    // The copy has to be taken before the designed controls are read into the tab. If a designed
    // list turns the group from 0 to 180 while the fixed block still shows 0, the block equals
    // this copy, counts as unchanged, and 180 stays.
    const MacroTabData shown = tab;
    macro::readTab(tab, layout, grid, {}, kReadSteps);
    macro::readProfileControls(tab, layout);
    writeFixedBlock(shown, tab);
}

// ---------------------------------------------------------------- actions

void CMacroTabProf::chooseSection() {
    // Asks for a section and writes it to the current target. The leading :: calls the free
    // function, which the member of the same name would otherwise hide.
    MacroTabData* tab = tabData();
    MacroProfData current;
    Vrk_String chosen;
    if (!tab || !readCurrent(*tab, current) || !::chooseSection(current.profileName, chosen))
        return;
    // Fetched again, in case the tab is no longer there once the chooser has closed.
    tab = tabData();
    if (!tab)
        return;
    // Copied before the write, as commitAgainst needs the earlier state to compare with.
    const MacroTabData before = *tab;
    current.profileName = chosen;
    if (writeCurrent(*tab, current))
        commitAgainst(before);
}

void CMacroTabProf::pickBasePlane() {
    const int entry = selection(*this, IDC_PLANE);
    MacroTabData* tab = tabData();
    MacroProfData current;
    // "None" and the mixed entry ask for nothing and return at once; applyTab deals with them
    // afterwards.
    if ((entry != kPlanePick && entry != kPlaneCoordSys) || !tab || !readCurrent(*tab, current))
        return;
    // The macro dialog makes way for the pick in the drawing. It is brought back before any return
    // below, so a cancelled pick shows it again too.
    showMacroDialog(false);
    bool picked = false;
    if (entry == kPlaneCoordSys) {
        picked = selectCoordSys(current.basePlaneId);
        if (picked)
            current.basePlane = u"xp";
    } else {
        picked = UserSelectPlane(current.basePlaneId, current.basePlane);
    }
    showMacroDialog(true);
    tab = tabData();
    // The picks wrote into the local `current`, so a cancelled one is dropped here without having
    // touched the tab.
    if (!picked || !tab)
        return;
    const MacroTabData before = *tab;
    if (writeCurrent(*tab, current))
        commitAgainst(before);
}

void CMacroTabProf::openAdvancedDialog() {
    // A request in the record names a group for one opening. Its name is cleared afterwards, so
    // later openings pass an empty name and follow the lists, although openAdvanced itself stays
    // set.
    MacroData& record = owner_->macroRecord();
    runAdvancedDialog(record.openAdvanced ? record.openAdvancedGroup : Vrk_String(), singleObjectSet_, 0);
    if (record.openAdvanced)
        record.openAdvancedGroup.setEmpty();
    // Runs however the dialog ended, so the page shows the tab as it is now.
    fillPage();
    // The object made for the dialog goes once; the group stays locked.
    if (singleObjectSet_ && singleObject_.isValid()) {
        EraseObject(singleObject_);
        singleObject_ = AcDbObjectId();
    }
}

void CMacroTabProf::openSegmentedDialog() {
    MacroTabData* tab = tabData();
    if (!tab)
        return;
    CDlgMacroProfSegm dialog(getDlgOwner(this));
    // The dialog edits its own copy of the records; they reach the tab after OK and are dropped on
    // cancel.
    dialog.profiles = tab->segmentedProfs;
    bool ok = false;
    {
        // The inner block ends this scope as soon as the dialog closes, before the commit below.
        vrk::ui::ModuleResourceScope resources;
        ok = dialog.DoModal() == IDOK;
    }
    tab = tabData();
    if (!ok || !tab)
        return;
    const MacroTabData before = *tab;
    tab->segmentedProfs = dialog.profiles;
    commitAgainst(before);
}

// ---------------------------------------------------------------- events

BOOL CMacroTabProf::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (!tabData())
        return TRUE;
    // Tested before the switch, because the grid's id comes from the grid and is not one of the
    // cases.
    if (grid.isAttached() && id == grid.controlId() && code == SSN_BUTTONUP) {
        // Arrays only: a row of no array does nothing here.
        gridButtonClicked(false);
        return TRUE;
    }
    switch (id) {
    case IDC_GROUPS:
    case IDC_PROFILES:
        // A new target changes no data: the page is refilled and nothing is applied.
        if (code == CBN_SELCHANGE)
            fillPage();
        return TRUE;
    case IDC_SIZE:
    case IDC_OFFSET:
        if (code == CBN_SELCHANGE)
            applyTab();
        return TRUE;
    case IDC_ROTATION:
        if (code == CBN_SELCHANGE) {
            // Windows sends CBN_SELCHANGE before the edit field takes the chosen text.
            // writeFixedBlock reads that field, so without this copy it would apply the previous
            // angle.
            if (CComboBox* rotation = combo(*this, IDC_ROTATION); rotation && rotation->GetCurSel() >= 0)
                rotation->SetWindowText(rotation->GetLBText(rotation->GetCurSel()));
            applyTab();
        }
        // A typed angle waits for the next apply.
        return TRUE;
    case IDC_PLANE:
        if (code == CBN_SELCHANGE) {
            // For a plane or a coordinate system this asks and commits by itself. For "none" it
            // returns at once, and the applyTab that follows clears the plane through
            // writeFixedBlock.
            pickBasePlane();
            applyTab();
        }
        return TRUE;
    case IDC_CHOOSE:
        // chooseSection commits its own change, so no applyTab follows.
        if (code == BN_CLICKED)
            chooseSection();
        return TRUE;
    case IDC_PICK_PLANE:
        if (code == BN_CLICKED)
            pickBasePlane();
        return TRUE;
    case IDC_ADVANCED:
        if (code == BN_CLICKED)
            openAdvancedDialog();
        return TRUE;
    case IDC_SEGMENTED:
        if (code == BN_CLICKED)
            openSegmentedDialog();
        return TRUE;
    default:
        // Commands of other controls, the designed ones among them, go to the base page.
        return CMacroTabPage::OnCommand(wParam, lParam);
    }
}

void CMacroTabProf::OnSize(UINT type, int cx, int cy) {
    CMacroTabPage::OnSize(type, cx, cy);
    // Without a tab there is neither a grid nor a prepared resizer to move.
    if (!tabData())
        return;
    placeGrid(false, cx, cy);
    if (resizerSet_)
        resizer_.Move();
}

LRESULT CMacroTabProf::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A message the grid handling takes ends here with 0 and does not reach the base page.
    return gridMessage(message) ? 0 : CMacroTabPage::WindowProc(message, wParam, lParam);
}
