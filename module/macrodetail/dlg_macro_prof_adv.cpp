/*
 * Edits one profile record in a round trip: a control's notification reaches OnCommand, apply
 * reads the controls into `profile`, send passes it to the owner's callback, and showRecord writes
 * the answer back into the controls. Opening asks for the record first, and the answer decides
 * whether the band for a morphed profile shows. The insertion point is held by the offset list,
 * which its radio buttons merely mirror, while angle and base plane are read from their radio
 * buttons. Picks in the drawing run between beforeDrawing and afterDrawing. The resizer needs its
 * rules before a stored size is restored.
 */
#include "module/macrodetail/dlg_macro_prof_adv.h"

#include <cmath>
#include <iterator>

#include "core/dialogs/dialog_helpers.h"
#include "core/drawing/drawing_actions.h"
#include "core/files/files.h"
#include "core/macro/section_tables.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/library/section_picture.h"
#include "module/library/size_list.h"
#include "module/macrodetail/section_choice.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/gdi_object.h"

namespace {

using namespace vrk::win;
using D = CDlgMacroProfAdv;
using R = CResizer;

constexpr int kZoomIcon = 234, kZoomTooltip = 868;
// The order is part of the data: the position in the list is stored as profile.morphOption. These
// nine take 0 to 8, kMorphLastText takes 9 and the mixed entry 10, so inserting a text in the
// middle would change the meaning of existing records.
constexpr int kMorphMessages[] = {10164, 10046, 10047, 10048, 10049, 10418, 10420, 10419, 10421};
constexpr int kMorphLastText = 1413;
// The planes of a coordinate system, as list 1252 shows them and as the record keeps them.
constexpr int kPlaneTexts[] = {1022, 1023, 1024};
const char16_t* const kPlaneNames[] = {u"xp", u"yp", u"zp"};
constexpr int kPickPlaneText = 1230, kPickUcsText = 1368;

// Offset list index against insertion point (1 to 9).
constexpr std::pair<int, int> kInsertion[] = {{3, 5}, {5, 2}, {6, 8}, {7, 4}, {8, 6},
                                              {9, 1}, {10, 3}, {11, 7}, {12, 9}};

// Runs parallel to kAngleTexts: the labels, showAngle and readAngle all use one index for both
// arrays.
constexpr int kAngles[] = {D::IDC_ANGLE_0, D::IDC_ANGLE_90, D::IDC_ANGLE_180, D::IDC_ANGLE_270};
const char16_t* const kAngleTexts[] = {u"0", u"90", u"180", u"270"};

constexpr int kPlaneRadios[] = {D::IDC_PLANE_WCS, D::IDC_PLANE_MIXED, D::IDC_PLANE_PICK, D::IDC_PLANE_OWN_UCS,
                                D::IDC_PLANE_UCS};

// The controls that show only for a morphed profile.
constexpr int kMorphed[] = {D::IDC_END_LABEL, D::IDC_END_SECTION, D::IDC_CHOOSE_END, D::IDC_MORPH1_LABEL,
                            D::IDC_MORPH1,    D::IDC_MORPH2_LABEL, D::IDC_MORPH2,    D::IDC_MORPH_OPTION};
// setUpResizer files the band's controls under this name, so that OnInitDialog can hide them with
// one call when the profile is not morphed.
const Vrk_String kMorphedGroup = u"Morphed";

// Lays the dialog out in dialog units with every text left empty, because OnInitDialog fills in
// the texts. The order of the items matters as well: it is the tab order, and a radio group runs
// from one WS_GROUP item to the next.
DialogTemplate advancedTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 243;
    t.cy = 287;
    // The thick frame lets the user resize the window, which is why OnSize and OnGetMinMaxInfo are
    // needed.
    t.style |= WS_THICKFRAME;
    auto& items = t.items;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    items.push_back(rc::ltext(u"", D::IDC_GROUP_LABEL, 7, 9, 50, 8));
    items.push_back(rc::editText(D::IDC_GROUP, 60, 7, 176, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    // Lies on the same row as the group label and edit; OnInitDialog shows either this box or
    // those two.
    items.push_back(rc::autoCheckBox(u"", D::IDC_EXTRA_OPTION, 7, 8, 229, 10, WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_SECTION_LABEL, 7, 25, 50, 8));
    items.push_back(rc::comboBox(D::IDC_SECTION, 60, 23, 130, 120, list));
    items.push_back(rc::pushButton(u"", D::IDC_CHOOSE_SECTION, 194, 22, 42, 14, WS_TABSTOP));
    // The morphed profile's band: the window grows by its height when it shows, and the
    // controls below it move down.
    items.push_back(rc::ltext(u"", D::IDC_END_LABEL, 7, 41, 50, 8));
    items.push_back(rc::comboBox(D::IDC_END_SECTION, 60, 39, 130, 120, list));
    items.push_back(rc::pushButton(u"", D::IDC_CHOOSE_END, 194, 38, 42, 14, WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_MORPH1_LABEL, 7, 56, 50, 8));
    items.push_back(rc::editText(D::IDC_MORPH1, 60, 54, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_MORPH2_LABEL, 126, 56, 38, 8));
    items.push_back(rc::editText(D::IDC_MORPH2, 166, 54, 70, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(rc::comboBox(D::IDC_MORPH_OPTION, 60, 68, 176, 120, list));

    // In the template this frame starts at y 39, on top of the end section row. The two come apart
    // only when the window is stretched and the controls tied to the bottom edge move down.
    items.push_back(rc::groupBox(u"", D::IDC_INSERTION_FRAME, 7, 39, 229, 92));
    items.push_back(rc::comboBox(D::IDC_OFFSET_TYPE, 14, 50, 120, 160, list));
    items.push_back(rc::pushButton(u"", D::IDC_SECTION_POINT, 140, 49, 89, 14, WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_X_LABEL, 14, 70, 30, 8));
    items.push_back(rc::editText(D::IDC_X_OFFSET, 46, 68, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_Y_LABEL, 14, 86, 30, 8));
    items.push_back(rc::editText(D::IDC_Y_OFFSET, 46, 84, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    // A grid of three by three: i = 4 gives column 1 and row 1, so x = 142 + 38 = 180 and y = 69 +
    // 23 = 92. WS_GROUP on the first button alone makes the nine exclude each other.
    for (int i = 0; i < 9; ++i)
        items.push_back(rc::autoRadioButton(u"", D::kInsertionPoints[i], 142 + (i % 3) * 38, 69 + (i / 3) * 23, 10,
                                            10, (i == 0 ? WS_GROUP : 0) | WS_TABSTOP));
    // Lies beneath the nine radio buttons and only carries the picture; it is disabled so that it
    // takes no clicks itself.
    items.push_back(rc::pushButton(u"", D::IDC_IMAGE, 140, 66, 89, 63, BS_BITMAP | WS_DISABLED));

    items.push_back(rc::groupBox(u"", D::IDC_ROTATION_FRAME, 7, 134, 229, 36));
    const int angleX[] = {14, 46, 80, 118};
    // Only the first button opens a group, so the mixed and the free angle buttons added below
    // belong to the same group as the four fixed angles.
    for (int i = 0; i < 4; ++i)
        items.push_back(rc::autoRadioButton(u"", kAngles[i], angleX[i], 145, 32, 10, i == 0 ? WS_GROUP | WS_TABSTOP : 0));
    items.push_back(rc::autoRadioButton(u"", D::IDC_ANGLE_MIXED, 156, 145, 76, 10));
    items.push_back(rc::autoRadioButton(u"", D::IDC_ANGLE_OTHER, 14, 157, 60, 10));
    items.push_back(rc::editText(D::IDC_ANGLE, 78, 155, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP));

    items.push_back(rc::groupBox(u"", D::IDC_PLANE_FRAME, 7, 173, 229, 60));
    items.push_back(rc::autoRadioButton(u"", D::IDC_PLANE_WCS, 14, 184, 60, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(rc::autoRadioButton(u"", D::IDC_PLANE_MIXED, 122, 184, 108, 10));
    items.push_back(rc::autoRadioButton(u"", D::IDC_PLANE_PICK, 14, 196, 100, 10));
    items.push_back(rc::autoRadioButton(u"", D::IDC_PLANE_OWN_UCS, 122, 196, 108, 10));
    items.push_back(rc::autoRadioButton(u"", D::IDC_PLANE_UCS, 14, 208, 118, 10));
    items.push_back(rc::comboBox(D::IDC_UCS_LIST, 134, 206, 96, 120, list));
    items.push_back(rc::pushButton(u"", D::IDC_PICK, 14, 218, 92, 13, WS_TABSTOP));
    items.push_back(rc::comboBox(D::IDC_UCS_PLANE, 134, 219, 96, 80, list));

    // The three states stand for the values 0, 1 and 2 of profile.option.
    items.push_back(rc::control(u"", D::IDC_OPTION, u"BUTTON", BS_AUTO3STATE | WS_TABSTOP, 7, 237, 150, 10));
    items.push_back(rc::autoCheckBox(u"", D::IDC_ONE_SEGMENT, 7, 251, 108, 10, WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_SEGMENT_LABEL, 118, 252, 52, 8));
    // An editable list, unlike the others: readControls takes the segment number from its text and
    // not from a selection.
    items.push_back(rc::comboBox(D::IDC_SEGMENT, 172, 249, 64, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP));

    items.push_back(rc::pushButton(u"", D::IDC_ZOOM, 7, 266, 20, 14, BS_ICON | WS_TABSTOP));
    // Cancel is there for Escape and the close box only.
    items.push_back(rc::pushButton(u"", IDCANCEL, 130, 266, 50, 14));
    items.push_back(rc::defPushButton(u"", IDOK, 186, 266, 50, 14, WS_TABSTOP));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(advancedTemplate());

// Null when the item is absent or is not a CComboBox, so callers test the result before using it.
CComboBox* combo(const CWnd& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// An indeterminate box counts as not checked.
bool checked(const CWnd& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }

// Setting a check from code does not clear the other buttons of an auto radio group, so every
// member is set here. An id outside the group leaves all of them clear.
void checkOne(CWnd& dialog, std::initializer_list<int> group, int id) {
    for (int member : group)
        dialog.CheckDlgButton(member, member == id ? BST_CHECKED : BST_UNCHECKED);
}

// The leading number of an angle text ("90°" is 90); false when it has none.
bool leadingNumber(const Vrk_String& text, double& value) {
    // Collects digits, points and a sign in first place, skips spaces before the number and stops
    // at the first other character: "  -45.5 x" yields "-45.5". Whether the collected text is a
    // number, as with two points or a sign alone, is left to isNumber.
    Vrk_String number;
    for (int i = 0; i < text.length(); ++i) {
        const char16_t c = text[i];
        if ((c >= u'0' && c <= u'9') || c == u'.' || ((c == u'-' || c == u'+') && number.isEmpty()))
            number += c;
        else if (!(c == u' ' && number.isEmpty()))
            break;
    }
    if (!isNumber(number))
        return false;
    // Written only on success; pickSectionPoint relies on its own 0 surviving a text without a
    // number.
    value = atof(number);
    return true;
}

// The type by which the section picture is looked up: the table's type number or, where that is 0,
// the name of its template drawing. A profile without a table gives an empty text.
Vrk_String sectionTypeText(const Vrk_String& profileName) {
    const Vrk_SectionTable* table = gSectionTables.findTable(profileName);
    if (!table)
        return {};
    return table->typeNumber != 0 ? Vrk_String(table->typeNumber) : getFileName(table->templateDrawing, true);
}

// The stretch or its undoing: the window's height changes by `dy`.
void growBy(CWnd& dialog, int dy) {
    // The window rectangle is in pixels, so `dy` is too. The top left corner stays where it is,
    // and the new size reaches OnSize, which moves the controls.
    CRect r;
    dialog.GetWindowRect(&r);
    dialog.SetWindowPos(nullptr, 0, 0, r.Width(), r.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CDlgMacroProfAdv::CDlgMacroProfAdv(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// Both directions search the same table, so they cannot drift apart. Index 5 gives point 2;
// indexes 0 and 4 are not in the table and give 0.
int CDlgMacroProfAdv::insertionPointOfIndex(int index) {
    for (const auto& [at, point] : kInsertion)
        if (at == index)
            return point;
    return 0;
}

// The inverse search: point 1 gives index 9. The -1 for an unknown point can go straight to
// SetCurSel, where it clears the selection.
int CDlgMacroProfAdv::indexOfInsertionPoint(int point) {
    for (const auto& [at, p] : kInsertion)
        if (p == point)
            return at;
    return -1;
}

// ---------------------------------------------------------------- opening

BOOL CDlgMacroProfAdv::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The rules are taken at the template's size, so that a stored size places the controls.
    setUpResizer();
    // Measured before the stored size is restored, so that the lower limit is the template's size
    // and not the size of the last session.
    minimum_ = getSafeDlgSize(this);
    ChangeDlgSize(this, u"DLG_MACRO_PROFADVANCED", true);

    // The button must be attached to its window before its look, icon and tooltip are set.
    zoomButton_.SubclassDlgItem(IDC_ZOOM, this);
    zoomButton_.SetFlat(true);
    zoomButton_.SetIcon(kZoomIcon);
    zoomButton_.SetTooltipText(dialString(kZoomTooltip));
    vrk::ui::setDialogTexts(*this, {{0, 1011},
                                    {IDC_GROUP_LABEL, 705},
                                    {IDC_EXTRA_OPTION, 1497},
                                    {IDC_SECTION_LABEL, 1012},
                                    {IDC_CHOOSE_SECTION, 969},
                                    {IDC_END_LABEL, 1409},
                                    {IDC_CHOOSE_END, 969},
                                    {IDC_MORPH1_LABEL, 1410},
                                    {IDC_MORPH2_LABEL, 1411},
                                    {IDC_INSERTION_FRAME, 1013},
                                    {IDC_SECTION_POINT, 1014},
                                    {IDC_X_LABEL, 1015},
                                    {IDC_Y_LABEL, 1016},
                                    {IDC_ROTATION_FRAME, 1005},
                                    {IDC_ANGLE_MIXED, 695},
                                    {IDC_ANGLE_OTHER, 1017},
                                    {IDC_PLANE_FRAME, 460},
                                    {IDC_PLANE_MIXED, 695},
                                    {IDC_PLANE_PICK, 1018},
                                    {IDC_PLANE_OWN_UCS, 462},
                                    {IDC_PLANE_UCS, 1019},
                                    {IDC_OPTION, 1343},
                                    {IDC_ONE_SEGMENT, 1020},
                                    {IDC_SEGMENT_LABEL, 1021},
                                    {IDOK, 285}});
    // The degree sign belongs to the label only; readAngle returns the bare number from
    // kAngleTexts.
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(kAngles[i], Vrk_String(kAngleTexts[i]) + Vrk_String(u"\u00B0"));
    SetDlgItemText(IDC_PLANE_WCS, u"WCS");
    SetDlgItemText(IDC_PICK, dialString(kPickPlaneText) + u"...");
    ShowOrHideCtrl(this, IDCANCEL, false);

    // A locked group is shown but cannot be edited, and readControls then leaves the record's
    // group name alone.
    EnDisCtrl(this, IDC_GROUP, !groupLocked);
    ShowOrHideCtrl(this, {IDC_GROUP_LABEL, IDC_GROUP}, !showExtraOption);
    ShowOrHideCtrl(this, IDC_EXTRA_OPTION, showExtraOption);
    // The box starts clear whatever extraOptionResult holds; that member carries only the result.
    CheckDlgButton(IDC_EXTRA_OPTION, BST_UNCHECKED);

    Vrk_StringArray morphOptions;
    for (int n : kMorphMessages)
        morphOptions.append(string(n));
    morphOptions.append(dialString(kMorphLastText));
    morphOptions.append(mixedValueText());
    FillCombo(this, IDC_MORPH_OPTION, morphOptions);
    FillCombo(this, IDC_OFFSET_TYPE, getOffsetTypeStrings(false));
    // Names and ids are parallel arrays: readControls uses the selected position in the list as
    // the index into coordSysIds_, so the list must keep this order.
    getAllCoordSys(coordSysNames_, coordSysIds_);
    FillCombo(this, IDC_UCS_LIST, coordSysNames_);
    Vrk_StringArray planes;
    for (int n : kPlaneTexts)
        planes.append(dialString(n));
    FillCombo(this, IDC_UCS_PLANE, planes, 2);
    // There may be no macro copy, in which case the profile's own coordinate system cannot be
    // chosen either.
    const MacroData* macro = callbackData.macroCopy();
    EnDisCtrl(this, IDC_PLANE_OWN_UCS, macro && macro->tempObjects);

    // Without an owner there is no record to show: the band is hidden and the controls keep their
    // initial contents.
    if (!callback) {
        resizer_.ShowGroup(kMorphedGroup, false);
        return TRUE;
    }
    // Has to come before the test below, since the owner's answer sets profile.morphed.
    send(kMACallBackGet);
    if (profile.morphed) {
        // The lower limit rises together with the height, otherwise the user could shrink the
        // window until the band and the insertion frame overlap again.
        minimum_.cy += kMorphedStretch;
        growBy(*this, kMorphedStretch);
        stretched_ = true;
    } else {
        resizer_.ShowGroup(kMorphedGroup, false);
    }
    // showRecord does not touch the picture, so it is loaded separately here and after a section
    // has been chosen.
    showSectionImage();
    showRecord();
    return TRUE;
}

// Each rule names the left, top, right and bottom side. A side tied to the dialog keeps its
// distance to that edge, and `keep` opposite it preserves the control's size. With {left, keep,
// keep, bottom} a control moves down by 65 when the window grows by 65, which is what opens the
// room for the morphed band.
void CDlgMacroProfAdv::setUpResizer() {
    const R::CBorder left = R::toDialog(R::Left), right = R::toDialog(R::Right), keep = R::keepSize();
    const R::CBorder top = R::toDialog(R::Top), bottom = R::toDialog(R::Bottom);
    // The top rows and the morphed band stay at the top, the rest at the bottom; lists, edits
    // and frames widen with the window, buttons at the right keep their distance to it.
    for (int id : {IDC_GROUP_LABEL, IDC_SECTION_LABEL})
        resizer_.Add({id, left, top, keep, keep});
    for (int id : {IDC_GROUP, IDC_EXTRA_OPTION, IDC_SECTION})
        resizer_.Add({id, left, top, right, keep});
    resizer_.Add({IDC_CHOOSE_SECTION, keep, top, right, keep});
    // The band's controls follow the same kinds of rule as the rows above them; the group name
    // only adds that they can be hidden together.
    for (int id : {IDC_END_LABEL, IDC_MORPH1_LABEL, IDC_MORPH1, IDC_MORPH2_LABEL})
        resizer_.Add({id, left, top, keep, keep}, kMorphedGroup);
    for (int id : {IDC_END_SECTION, IDC_MORPH2, IDC_MORPH_OPTION})
        resizer_.Add({id, left, top, right, keep}, kMorphedGroup);
    resizer_.Add({IDC_CHOOSE_END, keep, top, right, keep}, kMorphedGroup);
    for (int id : {IDC_INSERTION_FRAME, IDC_ROTATION_FRAME, IDC_PLANE_FRAME, IDC_UCS_LIST, IDC_UCS_PLANE})
        resizer_.Add({id, left, keep, right, bottom});
    for (int id : {IDC_OFFSET_TYPE, IDC_SECTION_POINT, IDC_X_LABEL, IDC_X_OFFSET, IDC_Y_LABEL, IDC_Y_OFFSET, IDC_IMAGE,
                   IDC_ANGLE_0, IDC_ANGLE_90, IDC_ANGLE_180, IDC_ANGLE_270, IDC_ANGLE_MIXED, IDC_ANGLE_OTHER, IDC_ANGLE,
                   IDC_PLANE_WCS, IDC_PLANE_MIXED, IDC_PLANE_PICK, IDC_PLANE_OWN_UCS, IDC_PLANE_UCS, IDC_PICK,
                   IDC_OPTION, IDC_ONE_SEGMENT, IDC_SEGMENT_LABEL, IDC_SEGMENT, IDC_ZOOM})
        resizer_.Add({id, left, keep, keep, bottom});
    for (int id : kInsertionPoints)
        resizer_.Add({id, left, keep, keep, bottom});
    resizer_.Add({IDCANCEL, keep, keep, right, bottom});
    resizer_.Add({IDOK, keep, keep, right, bottom});
    // Comes last, when all rules are registered, and before OnInitDialog changes the window's
    // size.
    resizer_.Init(this);
}

// ---------------------------------------------------------------- showing

void CDlgMacroProfAdv::showRecord() {
    // Runs at opening and after each answer of the owner, so a value the owner corrected replaces
    // what was typed. Setting selections and checks from code sends no CBN_SELCHANGE or
    // BN_CLICKED, hence these do not lead back into apply.
    SetDlgItemText(IDC_GROUP, profile.groupName);
    if (CComboBox* sections = combo(*this, IDC_SECTION))
        fillSectionSizeList(*sections, sectionNames_, profile.profileName);
    if (CComboBox* ends = combo(*this, IDC_END_SECTION))
        fillSectionSizeList(*ends, endSectionNames_, profile.endProfileName);
    SetDlgItemText(IDC_MORPH1, profile.morphText1);
    SetDlgItemText(IDC_MORPH2, profile.morphText2);
    // The index combines the type with the flag for varying types; readControls uses the same
    // function to tell whether the user changed the selection.
    const int offsetIndex = getDlgOffsetType(profile.offsetType, profile.offsetVaries);
    if (CComboBox* offsets = combo(*this, IDC_OFFSET_TYPE))
        offsets->SetCurSel(offsetIndex);
    showInsertionPoints(offsetIndex);
    SetDlgItemText(IDC_X_OFFSET, Vrk_String(profile.xOffset, 3));
    SetDlgItemText(IDC_Y_OFFSET, Vrk_String(profile.yOffset, 3));
    if (CComboBox* morph = combo(*this, IDC_MORPH_OPTION))
        morph->SetCurSel(profile.morphOption);
    showAngle(profile.rotation);

    // A choice of a coordinate system stays shown while the record names a plane.
    if (isMixedValue(profile.basePlane))
        checkOne(*this, {IDC_PLANE_WCS, IDC_PLANE_MIXED, IDC_PLANE_PICK, IDC_PLANE_OWN_UCS, IDC_PLANE_UCS},
                 IDC_PLANE_MIXED);
    else if (!profile.basePlane.isEmpty()) {
        // The record holds a plane name but not which of these three ways led to it. A button
        // already checked is therefore kept, and only when none is, as at opening, does the pick
        // button stand in.
        if (!checked(*this, IDC_PLANE_PICK) && !checked(*this, IDC_PLANE_UCS) && !checked(*this, IDC_PLANE_OWN_UCS))
            checkOne(*this, {IDC_PLANE_WCS, IDC_PLANE_MIXED, IDC_PLANE_PICK, IDC_PLANE_OWN_UCS, IDC_PLANE_UCS},
                     IDC_PLANE_PICK);
    } else {
        // An empty plane name means WCS; readControls writes it that way.
        checkOne(*this, {IDC_PLANE_WCS, IDC_PLANE_MIXED, IDC_PLANE_PICK, IDC_PLANE_OWN_UCS, IDC_PLANE_UCS},
                 IDC_PLANE_WCS);
    }
    // Reads the radio buttons, so it has to follow the choice made above.
    updatePlaneControls();

    // 1 is checked, 2 is indeterminate, and any other value shows as clear.
    if (auto* option = dynamic_cast<CButton*>(GetDlgItem(IDC_OPTION)))
        option->SetCheck(profile.option == 1 ? BST_CHECKED : profile.option == 2 ? BST_INDETERMINATE : BST_UNCHECKED);
    CheckDlgButton(IDC_ONE_SEGMENT, profile.onOneSegment ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_SEGMENT, Vrk_String(profile.segmentNr));
    EnDisCtrl(this, {IDC_SEGMENT_LABEL, IDC_SEGMENT}, profile.onOneSegment);
}

// Index 8 gives point 6, so the sixth button is checked. Index 0 has no point: all nine are
// cleared and the offsets can be typed. Index 4 or -1 clears the buttons as well but keeps the
// offsets disabled.
void CDlgMacroProfAdv::showInsertionPoints(int index) {
    const int point = insertionPointOfIndex(index);
    for (int n = 1; n <= 9; ++n)
        CheckDlgButton(kInsertionPoints[n - 1], n == point ? BST_CHECKED : BST_UNCHECKED);
    EnDisCtrl(this, {IDC_X_LABEL, IDC_X_OFFSET, IDC_Y_LABEL, IDC_Y_OFFSET}, index == 0);
}

// Chooses the button from the record's text. "90" or "90°" checks the 90 button; "45", "-90" and a
// text without a number go unchanged into the edit under the free angle. The edit is enabled only
// in that last case.
void CDlgMacroProfAdv::showAngle(const Vrk_String& rotation) {
    const std::initializer_list<int> all = {IDC_ANGLE_0, IDC_ANGLE_90, IDC_ANGLE_180, IDC_ANGLE_270, IDC_ANGLE_MIXED,
                                            IDC_ANGLE_OTHER};
    if (isMixedValue(rotation)) {
        checkOne(*this, all, IDC_ANGLE_MIXED);
        EnDisCtrl(this, IDC_ANGLE, false);
        return;
    }
    double angle = 0;
    // The flag is needed besides the value: without it a text with no number would leave `angle`
    // at 0 and check the 0 button.
    const bool number = leadingNumber(rotation, angle);
    for (int i = 0; i < 4; ++i)
        if (number && angle == atof(Vrk_String(kAngleTexts[i]))) {
            checkOne(*this, all, kAngles[i]);
            EnDisCtrl(this, IDC_ANGLE, false);
            return;
        }
    SetDlgItemText(IDC_ANGLE, rotation);
    checkOne(*this, all, IDC_ANGLE_OTHER);
    EnDisCtrl(this, IDC_ANGLE, true);
}

// The counterpart of showAngle: a fixed angle comes back without the degree sign, the mixed button
// as the mixed text, and otherwise the edit's text is returned as typed.
Vrk_String CDlgMacroProfAdv::readAngle() const {
    for (int i = 0; i < 4; ++i)
        if (checked(*this, kAngles[i]))
            return kAngleTexts[i];
    if (checked(*this, IDC_ANGLE_MIXED))
        return mixedValueText();
    return GetDlgItemText(IDC_ANGLE);
}

// Has to run after every change of the plane buttons. One push button serves two purposes, picking
// a plane or picking a coordinate system, and its caption follows the checked button. The list of
// planes matters only where a coordinate system supplies the plane.
void CDlgMacroProfAdv::updatePlaneControls() {
    const bool pick = checked(*this, IDC_PLANE_PICK), ucs = checked(*this, IDC_PLANE_UCS);
    EnDisCtrl(this, IDC_PICK, pick || ucs);
    EnDisCtrl(this, IDC_UCS_LIST, ucs);
    EnDisCtrl(this, IDC_UCS_PLANE, ucs || checked(*this, IDC_PLANE_OWN_UCS));
    SetDlgItemText(IDC_PICK, dialString(ucs ? kPickUcsText : kPickPlaneText) + u"...");
}

void CDlgMacroProfAdv::showSectionImage() {
    const Vrk_String file = sectionIconsFolder() + sectionPictureName(sectionTypeText(profile.profileName),
                                                                      profile.profileName, false);
    auto* button = dynamic_cast<CButton*>(GetDlgItem(IDC_IMAGE));
    if (!button)
        return;
    // A picture that cannot be loaded is no error: the button is given a null bitmap and shows
    // nothing.
    vrk::os::Result<HBITMAP> loaded = loadBitmapHomePath(file.view());
    // The button hands back the bitmap it showed before and does not own it. The old one is
    // deleted only after the new one has replaced it, so that the button never refers to a deleted
    // bitmap.
    const HBITMAP previous = button->SetBitmap(loaded ? *loaded : HBITMAP_NULL);
    if (previous != HBITMAP_NULL)
        DeleteObject(previous);
    // Remembers the handle now on the button, which OnDestroy has to delete.
    image_ = loaded ? *loaded : HBITMAP_NULL;
    // The insertion points stay above the picture.
    for (int id : kInsertionPoints)
        if (CWnd* point = GetDlgItem(id)) {
            // Hiding and showing makes the radio button paint again, after the picture beneath it
            // has changed.
            point->ShowWindow(SW_HIDE);
            point->ShowWindow(SW_SHOW);
        }
}

// ---------------------------------------------------------------- applying

void CDlgMacroProfAdv::send(HvMACallBackType type) {
    // Without an owner this does nothing, so callers need no test of their own. The record travels
    // with every request and may come back changed.
    if (callback)
        callback(type, callbackData, profile);
}

// The first checked id in the given order, or 0 when none is checked; in readControls that 0 ends
// in the default case.
int CDlgMacroProfAdv::checkedRadio(std::initializer_list<int> ids) const {
    for (int id : ids)
        if (checked(*this, id))
            return id;
    return 0;
}

// Copies the controls into `profile` without telling the owner. Where a control has no usable
// value, such as a list without a selection, the section, morph option and offset type keep what
// the record holds.
void CDlgMacroProfAdv::readControls() {
    if (!groupLocked)
        profile.groupName = GetDlgItemText(IDC_GROUP);
    // Without a selection this is -1, which is no valid position in the names either. The list is
    // also ignored for a name ending in .dwg and right after the chooser was used, because it may
    // still show the former section.
    const int section = combo(*this, IDC_SECTION) ? combo(*this, IDC_SECTION)->GetCurSel() : -1;
    // The mixed entry lies past the names, and takes nothing.
    if (!sectionChosen_ && !profile.profileName.endsWith(u".dwg", false) && sectionNames_.isValid(section))
        profile.profileName = sectionNames_[section];
    // Without the band these controls are hidden, and the end section and the two texts stay as
    // the owner gave them.
    if (profile.morphed) {
        const int end = combo(*this, IDC_END_SECTION) ? combo(*this, IDC_END_SECTION)->GetCurSel() : -1;
        if (!profile.endProfileName.endsWith(u".dwg", false) && endSectionNames_.isValid(end))
            profile.endProfileName = endSectionNames_[end];
        profile.morphText1 = GetDlgItemText(IDC_MORPH1);
        profile.morphText2 = GetDlgItemText(IDC_MORPH2);
    }
    // The position is the value itself; with no selection the former option stays.
    if (const CComboBox* morph = combo(*this, IDC_MORPH_OPTION); morph && morph->GetCurSel() >= 0)
        profile.morphOption = morph->GetCurSel();
    const int offsetIndex = combo(*this, IDC_OFFSET_TYPE) ? combo(*this, IDC_OFFSET_TYPE)->GetCurSel() : -1;
    // Written only when the selection differs from what the record would show, so that profiles
    // with varying types are not made equal by an unrelated change.
    if (offsetIndex != getDlgOffsetType(profile.offsetType, profile.offsetVaries)) {
        // The mixed entry is no type: it leaves the profiles as they are.
        const int type = getProfOffsetType(offsetIndex);
        if (type >= 0) {
            profile.offsetVaries = false;
            profile.offsetType = Vrk_ProfOffsetType(type);
        }
    }
    profile.xOffset = atof(Vrk_String(GetDlgItemText(IDC_X_OFFSET)));
    profile.yOffset = atof(Vrk_String(GetDlgItemText(IDC_Y_OFFSET)));
    // For the mixed button this stores the mixed text, which showAngle recognises when the record
    // comes back.
    profile.rotation = readAngle();

    const CComboBox* planes = combo(*this, IDC_UCS_PLANE);
    const int plane = planes ? planes->GetCurSel() : -1;
    // With nothing selected in the list of planes, "zp" is taken.
    const Vrk_String planeName = plane >= 0 && plane < 3 ? kPlaneNames[plane] : u"zp";
    switch (checkedRadio({IDC_PLANE_WCS, IDC_PLANE_MIXED, IDC_PLANE_PICK, IDC_PLANE_OWN_UCS, IDC_PLANE_UCS})) {
    case IDC_PLANE_MIXED:
        profile.basePlane = mixedValueText();
        break;
    case IDC_PLANE_WCS:
        // The name and the id are cleared together: the empty name is what showRecord takes for
        // WCS, and a leftover id would still point to a coordinate system.
        profile.basePlane.setEmpty();
        profile.basePlaneId = AcDbObjectId();
        break;
    case IDC_PLANE_OWN_UCS:
        profile.basePlane = planeName;
        // ownCoordSys fills this id before it calls apply.
        profile.basePlaneId = createdCoordSys;
        break;
    case IDC_PLANE_UCS: {
        profile.basePlane = planeName;
        const CComboBox* list = combo(*this, IDC_UCS_LIST);
        const int at = list ? list->GetCurSel() : -1;
        // A coordinate system picked in the drawing goes before the one selected in the list; the
        // null id remains when there is neither. Selecting in the list drops the picked one, so
        // the latest choice counts.
        profile.basePlaneId = selectedCoordSys_.isValid() ? selectedCoordSys_
                              : coordSysIds_.isValid(at)  ? coordSysIds_[at]
                                                          : AcDbObjectId();
        break;
    }
    default:  // a picked plane was taken when it was picked
        break;
    }
    if (const auto* option = dynamic_cast<const CButton*>(GetDlgItem(IDC_OPTION))) {
        const int state = option->GetCheck();
        profile.option = state == BST_CHECKED ? 1 : state == BST_INDETERMINATE ? 2 : 0;
    }
    profile.onOneSegment = checked(*this, IDC_ONE_SEGMENT);
    profile.segmentNr = Vrk_String(GetDlgItemText(IDC_SEGMENT)).toInt();
}

// The single way in which edits reach the owner. The order matters: the controls are read first,
// as showRecord overwrites them with the answer.
void CDlgMacroProfAdv::apply() {
    readControls();
    // The chooser's mark protects its section for one reading only; afterwards the list counts
    // again.
    sectionChosen_ = false;
    if (!callback)
        return;
    send(kMACallBackSet);
    showRecord();
}

// ---------------------------------------------------------------- actions

void CDlgMacroProfAdv::offsetTypeChanged() {
    const CComboBox* offsets = combo(*this, IDC_OFFSET_TYPE);
    // Brings the buttons and the offset edits in line at once, so they are right even without an
    // owner to answer.
    showInsertionPoints(offsets ? offsets->GetCurSel() : -1);
    apply();
}

// readControls looks at the offset list and not at these buttons, so the point has to be turned
// into a selection first: point 5 selects index 3.
void CDlgMacroProfAdv::insertionPointPressed(int point) {
    if (CComboBox* offsets = combo(*this, IDC_OFFSET_TYPE))
        offsets->SetCurSel(indexOfInsertionPoint(point));
    apply();
}

// Must be paired with afterDrawing on every path, or the window stays hidden and the editor
// command open. The owner is told once the window is out of the way.
void CDlgMacroProfAdv::beforeDrawing() {
    BeginEditorCommand();
    ShowWindow(SW_HIDE);
    send(kMACallBackBeforePick);
}

// Undoes the steps of beforeDrawing in reverse order.
void CDlgMacroProfAdv::afterDrawing() {
    send(kMACallBackAfterPick);
    ShowWindow(SW_SHOW);
    CompleteEditorCommand(TRUE);
}

// Serves both the pick radio button and the push button. A plane goes straight into the record,
// since readControls leaves it alone in that case; a coordinate system goes into
// selectedCoordSys_, from where readControls fetches it together with the plane from the list.
void CDlgMacroProfAdv::pick() {
    beforeDrawing();
    if (checked(*this, IDC_PLANE_PICK))
        UserSelectPlane(profile.basePlaneId, profile.basePlane);
    else
        selectCoordSys(selectedCoordSys_);
    afterDrawing();
    apply();
}

void CDlgMacroProfAdv::ownCoordSys() {
    // Created at the first press only; pressing the button again uses the same coordinate system.
    if (!createdCoordSys.isValid())
        createCoordSys(profile.profileId, createdCoordSys);
    apply();
}

void CDlgMacroProfAdv::chooseSection(bool endSection) {
    // A reference into the record: assigning to it below changes the profile itself.
    Vrk_String& name = endSection ? profile.endProfileName : profile.profileName;
    Vrk_String chosen;
    // The scope operator calls the free function instead of this method. When it returns false,
    // the record is left as it was.
    if (!::chooseSection(name, chosen))
        return;
    name = chosen;
    // The size list still has the former section selected, and without this mark apply would read
    // that one back over the chosen name.
    if (!endSection)
        sectionChosen_ = true;
    // The end section is read from its list unless the list has no entry for it.
    if (endSection) {
        // Clearing the selection has to precede apply: with -1 readControls finds no valid entry
        // and keeps the chosen name.
        if (CComboBox* ends = combo(*this, IDC_END_SECTION))
            ends->SetCurSel(-1);
    }
    apply();
    // After apply, so that the picture follows the section the owner answered with. The end
    // section has no picture here.
    if (!endSection)
        showSectionImage();
}

void CDlgMacroProfAdv::pickSectionPoint() {
    double degrees = 0;
    // The result may be ignored: for a mixed angle or a text without a number `degrees` stays 0.
    // An angle of 90 becomes about 1.5708 radians.
    leadingNumber(readAngle(), degrees);
    const double radians = degrees * 3.141592653589793 / 180;
    beforeDrawing();
    const bool picked = UserChooseSectionPoint(profile.profileName, radians, profile.sectionPoint);
    // Runs whether or not a point was picked, since the window must come back; only a picked point
    // is marked as set and handed on.
    afterDrawing();
    if (picked) {
        profile.sectionPointSet = true;
        apply();
    }
}

void CDlgMacroProfAdv::zoom() {
    // A press that arrives while the zoom command is still running is dropped; it would otherwise
    // nest a second beforeDrawing inside the first.
    if (zoomBusy_)
        return;
    zoomBusy_ = true;
    beforeDrawing();
    ZoomCommand();
    afterDrawing();
    zoomBusy_ = false;
}

// Sorts the notifications into those that apply at once and those that only adjust other controls
// and wait for the next apply. Typed text is not handled here: it is read with Enter, with OK or
// with whatever applies next.
BOOL CDlgMacroProfAdv::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case IDC_OFFSET_TYPE:
            offsetTypeChanged();
            return TRUE;
        case IDC_UCS_LIST:
            // Forgets a coordinate system picked in the drawing, which would otherwise take
            // precedence over this selection.
            selectedCoordSys_ = AcDbObjectId();
            apply();
            return TRUE;
        case IDC_SECTION:
        case IDC_UCS_PLANE:
        case IDC_END_SECTION:
        case IDC_MORPH_OPTION:
            apply();
            return TRUE;
        default:
            break;
        }
    }
    // Other notifications go to the base class, as do clicks on OK and Cancel through the default
    // case below.
    if (code != BN_CLICKED)
        return CAcUiDialog::OnCommand(wParam, lParam);
    // The array starts at 0 and the points at 1: the id at position 4 is point 5.
    for (int n = 1; n <= 9; ++n)
        if (id == kInsertionPoints[n - 1]) {
            insertionPointPressed(n);
            return TRUE;
        }
    for (int angle : kAngles)
        if (id == angle) {
            // An auto radio button has already switched its group when the click arrives, so for a
            // fixed angle this disables the edit.
            EnDisCtrl(this, IDC_ANGLE, checked(*this, IDC_ANGLE_OTHER));
            apply();
            return TRUE;
        }
    switch (id) {
    case IDC_ANGLE_OTHER:
        // Not applied yet, because the angle still has to be typed.
        EnDisCtrl(this, IDC_ANGLE, checked(*this, IDC_ANGLE_OTHER));
        return TRUE;
    case IDC_ANGLE_MIXED:  // the next apply reads it
        return TRUE;
    case IDC_PLANE_WCS:
        updatePlaneControls();
        apply();
        return TRUE;
    case IDC_PLANE_MIXED:
    case IDC_PLANE_UCS:
        // Nothing is applied here: a coordinate system is still to be chosen from the list or with
        // the pick button, and the mixed choice is read by the next apply.
        updatePlaneControls();
        return TRUE;
    case IDC_PLANE_OWN_UCS:
        updatePlaneControls();
        // Creates the coordinate system if necessary and applies it, unlike the list of coordinate
        // systems, which waits for a choice.
        ownCoordSys();
        return TRUE;
    case IDC_PLANE_PICK:
        updatePlaneControls();
        // Checking the button starts the pick at once; the push button repeats it later.
        pick();
        return TRUE;
    case IDC_PICK:
        pick();
        return TRUE;
    case IDC_ONE_SEGMENT:
        // The segment number only becomes editable or not; box and number are read with the next
        // apply.
        EnDisCtrl(this, {IDC_SEGMENT_LABEL, IDC_SEGMENT}, checked(*this, IDC_ONE_SEGMENT));
        return TRUE;
    case IDC_CHOOSE_SECTION:
        chooseSection(false);
        return TRUE;
    case IDC_CHOOSE_END:
        chooseSection(true);
        return TRUE;
    case IDC_SECTION_POINT:
        pickSectionPoint();
        return TRUE;
    case IDC_ZOOM:
        zoom();
        return TRUE;
    default:
        return CAcUiDialog::OnCommand(wParam, lParam);
    }
}

// ---------------------------------------------------------------- closing

BOOL CDlgMacroProfAdv::PreTranslateMessage(MSG* msg) {
    // Enter applies and keeps the dialog open; only the OK button closes it.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // With the focus on OK the key goes on to the base class. Anywhere else it is consumed
        // here, as the dialog would otherwise press its default button, which is OK.
        if (CWnd::GetFocus() != GetDlgItem(IDOK)) {
            apply();
            return TRUE;
        }
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CDlgMacroProfAdv::OnOK() {
    // Left untouched when the box was not offered, so the owner's initial value survives.
    if (showExtraOption)
        extraOptionResult = checked(*this, IDC_EXTRA_OPTION);
    // The controls must be read while the dialog is still open.
    apply();
    EndDialog(IDOK);
}

// Skips the last apply, but takes nothing back: changes already handed to the owner stay there,
// and extraOptionResult keeps its value.
void CDlgMacroProfAdv::OnCancel() { EndDialog(IDCANCEL); }

void CDlgMacroProfAdv::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    // Follows the user's resizing as well as the stretch made by growBy.
    resizer_.Move();
}

void CDlgMacroProfAdv::OnGetMinMaxInfo(MINMAXINFO* info) {
    CAcUiDialog::OnGetMinMaxInfo(info);
    // The limit takes effect only once OnInitDialog has measured the window; in the stretched
    // state it includes the band.
    if (minimum_.cx > 0) {
        info->ptMinTrackSize.x = minimum_.cx;
        info->ptMinTrackSize.y = minimum_.cy;
    }
}

void CDlgMacroProfAdv::OnDestroy() {
    // The size is kept without the morphed band, so that the next opening does not grow again.
    if (stretched_) {
        // Lowered before the window shrinks, because Windows asks for the minimum during the
        // resize and would hold the window at the taller limit.
        minimum_.cy -= kMorphedStretch;
        growBy(*this, -kMorphedStretch);
        stretched_ = false;
    }
    WriteDlgSize(this, u"DLG_MACRO_PROFADVANCED");
    // The child windows still exist at this point, so the button can let go of the bitmap before
    // it is deleted below.
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(IDC_IMAGE)))
        button->SetBitmap(HBITMAP_NULL);
    if (image_ != HBITMAP_NULL)
        DeleteObject(image_);
    image_ = HBITMAP_NULL;
    CAcUiDialog::OnDestroy();
}
