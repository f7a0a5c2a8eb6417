/*
 * Edits a list of marking points through one set of controls that shows a single point at a time.
 * The template is built in code without captions, and OnInitDialog supplies the texts and list
 * entries. `current_` ties the controls to an entry of `points`: showPoint copies that entry into
 * the controls and storePoint copies it back, so storing has to happen while `current_` still
 * names the old entry. The enabled states follow a chain from the choice of method to the drilling
 * options to the radius label, and showPoint runs it as well as the clicks do.
 */
#include "module/production/dlg_edit_dstv_points.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgEditDstvPoints;

// A drop-down list without an edit field: the user can only pick an entry, so its position is all
// that has to be read back.
constexpr DWORD kFixed = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr int kRadiusFactorText = 859, kRadiusText = 860;

// The order of the items is also the tab order and sets the radio group. WS_GROUP on IDC_BY_EXTENT
// opens the group and WS_GROUP on IDC_MIDDLE ends it, so the two radio buttons switch each other
// off; an item with WS_GROUP placed between them would break that.
DialogTemplate pointsTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 262;
    t.cy = 230;
    auto& items = t.items;
    items.push_back(rc::ltext(u"", D::IDC_POINTS_LABEL, 7, 9, 50, 8));
    items.push_back(rc::comboBox(D::IDC_POINTS, 60, 7, 150, 120, kFixed));
    items.push_back(rc::pushButton(u"+", D::IDC_NEW_POINT, 214, 6, 18, 14, WS_TABSTOP));
    items.push_back(rc::pushButton(u"-", D::IDC_DELETE_POINT, 237, 6, 18, 14, WS_TABSTOP));
    items.push_back(rc::groupBox(u"", D::IDC_POINT_GROUP, 7, 26, 248, 177));
    items.push_back(rc::ltext(u"", D::IDC_NAME_LABEL, 15, 41, 90, 8));
    items.push_back(rc::editText(D::IDC_NAME, 108, 39, 139, 12, kEdit));
    items.push_back(rc::autoRadioButton(u"", D::IDC_BY_EXTENT, 15, 58, 130, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(rc::comboBox(D::IDC_SIDE1, 30, 71, 70, 80, kFixed));
    items.push_back(rc::comboBox(D::IDC_SIDE2, 108, 71, 70, 80, kFixed));
    items.push_back(rc::autoRadioButton(u"", D::IDC_BY_INTERSECTION, 15, 90, 130, 10));
    items.push_back(rc::comboBox(D::IDC_START_DIR, 30, 103, 70, 80, kFixed));
    items.push_back(rc::autoCheckBox(u"", D::IDC_MIDDLE, 108, 105, 139, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_VIEW_PLATE_LABEL, 15, 124, 90, 8));
    items.push_back(rc::comboBox(D::IDC_VIEW_PLATE, 108, 122, 100, 80, kFixed));
    items.push_back(rc::ltext(u"", D::IDC_MARK_PLATE_LABEL, 15, 141, 90, 8));
    items.push_back(rc::comboBox(D::IDC_MARK_PLATE, 108, 139, 100, 80, kFixed));
    items.push_back(rc::ltext(u"", D::IDC_MIN_DISTANCE_LABEL, 15, 158, 90, 8));
    items.push_back(rc::editText(D::IDC_MIN_DISTANCE, 108, 156, 60, 12, kEdit));
    items.push_back(rc::autoCheckBox(u"", D::IDC_FULL_HOLE, 15, 173, 110, 10, WS_TABSTOP));
    items.push_back(rc::autoCheckBox(u"", D::IDC_BY_THICKNESS, 130, 173, 117, 10, WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_RADIUS_LABEL, 15, 188, 90, 8));
    items.push_back(rc::editText(D::IDC_RADIUS, 108, 186, 60, 12, kEdit));
    items.push_back(rc::defPushButton(u"", IDOK, 151, 209, 50, 14, WS_TABSTOP));
    items.push_back(rc::pushButton(u"", IDCANCEL, 205, 209, 50, 14, WS_TABSTOP));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(pointsTemplate());

CComboBox& combo(const CWnd& dialog, int id) { return vrk::ui::dialogItem<CComboBox>(dialog, id); }

// The position in this list is the stored side: storePoint casts it to the enumeration and
// showPoint selects by it, so the order must not change.
Vrk_StringArray sideTexts() { return {string(10046), string(10047), string(10048), string(10049)}; }

// Here too the position is the stored value. Entry 0 is a text of its own, and entries 1 to 4
// carry the plate number equal to their position, so selection 3 shows the plate with the added
// remark.
Vrk_StringArray plateTexts() {
    const Vrk_String plate = string(10157) + u" ";
    return {dialString(854), plate + u"1", plate + u"2", plate + u"3 (" + dialString(1496) + u")", plate + u"4"};
}

// Positions 0 and 1 form one pair of sides, 2 and 3 the other.
int pairOf(int side) { return side < 2 ? 0 : 1; }

}  // namespace

BOOL CDlgEditDstvPoints::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 844},
                                    {IDC_POINTS_LABEL, 845},
                                    {IDC_POINT_GROUP, 846},
                                    {IDC_NAME_LABEL, 221},
                                    {IDC_BY_EXTENT, 847},
                                    {IDC_BY_INTERSECTION, 848},
                                    {IDC_MIDDLE, 849},
                                    {IDC_VIEW_PLATE_LABEL, 1689},
                                    {IDC_MARK_PLATE_LABEL, 1690},
                                    {IDC_MIN_DISTANCE_LABEL, 851},
                                    {IDC_FULL_HOLE, 852},
                                    {IDC_BY_THICKNESS, 853},
                                    {IDC_RADIUS_LABEL, kRadiusText},
                                    {IDOK, 1},
                                    {IDCANCEL, 2}});
    // The lists need their entries before showPoint runs, since selecting a position in an empty
    // list has no effect.
    for (int id : {IDC_SIDE1, IDC_SIDE2, IDC_START_DIR})
        FillCombo(this, id, sideTexts());
    for (int id : {IDC_VIEW_PLATE, IDC_MARK_PLATE})
        FillCombo(this, id, plateTexts());
    fillPoints();
    if (!points.isEmpty())
        showPoint(0);
    else
        updateSelectionControls();
    return TRUE;
}

// Rebuilds the names after the array has changed. It does not select an entry; showPoint does
// that.
void CDlgEditDstvPoints::fillPoints() {
    Vrk_StringArray names;
    for (const Vrk_DstvPointInfo& point : points)
        names.append(point.name());
    FillCombo(this, IDC_POINTS, names);
}

// An index outside the array changes nothing, neither the controls nor `current_`. That covers the
// -1 of a list without selection, and deletePoint relies on it after removing the last entry.
void CDlgEditDstvPoints::showPoint(int index) {
    if (!points.isValid(index))
        return;
    current_ = index;
    const Vrk_DstvPointInfo& p = points[index];
    combo(*this, IDC_POINTS).SetCurSel(index);
    SetDlgItemText(IDC_NAME, p.name());
    CheckDlgButton(IDC_BY_EXTENT, p.selectGeomExtent() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BY_INTERSECTION, p.selectIntersGeom() ? BST_CHECKED : BST_UNCHECKED);
    combo(*this, IDC_SIDE1).SetCurSel(p.sideSelection1());
    combo(*this, IDC_SIDE2).SetCurSel(p.sideSelection2());
    combo(*this, IDC_START_DIR).SetCurSel(p.intersStartDir());
    CheckDlgButton(IDC_MIDDLE, p.selectIntersMid() ? BST_CHECKED : BST_UNCHECKED);
    combo(*this, IDC_VIEW_PLATE).SetCurSel(p.viewPlateSelection());
    combo(*this, IDC_MARK_PLATE).SetCurSel(p.markPlateSelection());
    SetDlgItemText(IDC_MIN_DISTANCE, Vrk_String(p.minPlateSideDist(), 3, false));
    CheckDlgButton(IDC_FULL_HOLE, p.drillFullHole() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BY_THICKNESS, p.radiusThicknessBased() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_RADIUS, Vrk_String(p.drillRadius(), 3, false));
    // Setting check marks from code sends no click notification, so the enabled states must be
    // brought up to date by hand.
    updateSelectionControls();
}

// Writes the controls back into the current point, or does nothing when there is none. Disabled
// controls are read as well: the sides are passed on even while the intersection method is chosen,
// and the other way round.
void CDlgEditDstvPoints::storePoint() {
    if (!points.isValid(current_))
        return;
    Vrk_DstvPointInfo& p = points[current_];
    // Turns the list position straight into the side value, which works because sideTexts keeps
    // the order of the enumeration.
    auto side = [&](int id) { return HvDstvPointSideSelection(combo(*this, id).GetCurSel()); };
    auto ticked = [&](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    p.setName(GetDlgItemText(IDC_NAME));
    p.setSelectGeomExtent(ticked(IDC_BY_EXTENT), side(IDC_SIDE1), side(IDC_SIDE2));
    p.setSelectIntersGeom(ticked(IDC_BY_INTERSECTION), ticked(IDC_MIDDLE), side(IDC_START_DIR));
    p.setPlateSelection(short(combo(*this, IDC_VIEW_PLATE).GetCurSel()), short(combo(*this, IDC_MARK_PLATE).GetCurSel()),
                        Vrk_String(GetDlgItemText(IDC_MIN_DISTANCE)).toDouble());
    p.setDrillFullHole(ticked(IDC_FULL_HOLE), ticked(IDC_BY_THICKNESS), Vrk_String(GetDlgItemText(IDC_RADIUS)).toDouble());
}

// Only the extent button is looked at; with neither button ticked, the controls of the
// intersection method are the enabled ones. The drilling options come last because one of them
// depends on the same choice.
void CDlgEditDstvPoints::updateSelectionControls() {
    const bool byExtent = IsDlgButtonChecked(IDC_BY_EXTENT) == BST_CHECKED;
    EnDisCtrl(this, {IDC_SIDE1, IDC_SIDE2}, byExtent);
    EnDisCtrl(this, {IDC_START_DIR, IDC_MIDDLE}, !byExtent);
    updateDrillControls();
}

void CDlgEditDstvPoints::updateDrillControls() {
    const bool fullHole = IsDlgButtonChecked(IDC_FULL_HOLE) == BST_CHECKED;
    // The thickness option needs both a full hole and the intersection method. With a full hole by
    // extent the radius can be edited but this box cannot.
    EnDisCtrl(this, IDC_BY_THICKNESS, fullHole && IsDlgButtonChecked(IDC_BY_INTERSECTION) == BST_CHECKED);
    EnDisCtrl(this, {IDC_RADIUS_LABEL, IDC_RADIUS}, fullHole);
    updateRadiusLabel();
}

// One edit field serves for a factor and for a radius. Only its label changes with the box; the
// number in it is not converted.
void CDlgEditDstvPoints::updateRadiusLabel() {
    const bool byThickness = IsDlgButtonChecked(IDC_BY_THICKNESS) == BST_CHECKED;
    SetDlgItemText(IDC_RADIUS_LABEL, dialString(byThickness ? kRadiusFactorText : kRadiusText));
}

// Called after the user has changed one side. If side 1 becomes 1 while side 2 is 0, both lie in
// the first pair and side 2 moves to 2; if side 1 becomes 3 while side 2 is 2, side 2 moves to 0.
// A list without selection is left alone. Selecting from code sends no change notification, so the
// two lists cannot trigger each other in turn.
void CDlgEditDstvPoints::keepSidesApart(int changed, int other) {
    const int side = combo(*this, changed).GetCurSel();
    const int otherSide = combo(*this, other).GetCurSel();
    if (side < 0 || otherSide < 0 || pairOf(side) != pairOf(otherSide))
        return;
    combo(*this, other).SetCurSel(pairOf(side) == 0 ? 2 : 0);
}

// Stores the current point first, because showPoint later fills the controls with the new one and
// would overwrite unsaved input.
void CDlgEditDstvPoints::newPoint() {
    storePoint();
    Vrk_DlgPromptString prompt(this);
    prompt.title = dialString(87);
    prompt.prompt = dialString(855);
    prompt.value = dialString(171);
    prompt.okCaption = dialString(1);
    prompt.cancelCaption = dialString(2);
    if (prompt.DoModal() != IDOK || !prompt.confirmed)
        return;
    Vrk_DstvPointInfo point;
    point.setName(prompt.value);
    // The new point goes in front of the current one: with point 2 current, it becomes 2 and the
    // old one moves to 3. With no current point it goes to the front of the list.
    const int at = current_ < 0 ? 0 : current_;
    points.insertAt(at, point);
    fillPoints();
    showPoint(at);
}

// Does not store the controls first, since the point they belong to is the one being removed.
void CDlgEditDstvPoints::deletePoint() {
    // With no current point the array refuses the removal and says so on the command line.
    if (!points.removeAt(current_))
        return;
    fillPoints();
    const int at = current_;
    // Cleared before showPoint, which may return early. Of three points, deleting index 1 shows
    // the former third one at 1; deleting index 2 leaves no valid index, and `current_` has to
    // stay -1 so that a later storePoint writes nowhere.
    current_ = -1;
    // Past the end nothing is shown: the controls keep the removed point's values.
    showPoint(at);
}

BOOL CDlgEditDstvPoints::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case IDC_POINTS:
            // The list already shows the new choice, but `current_` still holds the old index.
            // Storing must come first, or the old point's input would be lost.
            storePoint();
            showPoint(combo(*this, IDC_POINTS).GetCurSel());
            return TRUE;
        case IDC_SIDE1:
            keepSidesApart(IDC_SIDE1, IDC_SIDE2);
            return TRUE;
        case IDC_SIDE2:
            keepSidesApart(IDC_SIDE2, IDC_SIDE1);
            return TRUE;
        default:
            break;
        }
    } else if (code == BN_CLICKED) {
        switch (id) {
        case IDC_NEW_POINT:
            newPoint();
            return TRUE;
        case IDC_DELETE_POINT:
            deletePoint();
            return TRUE;
        case IDC_BY_EXTENT:
        case IDC_BY_INTERSECTION:
            updateSelectionControls();
            return TRUE;
        case IDC_FULL_HOLE:
            updateDrillControls();
            return TRUE;
        case IDC_BY_THICKNESS:
            updateRadiusLabel();
            return TRUE;
        default:
            break;
        }
    }
    // OK and Cancel are not handled above and reach their handlers through the base class.
    return CAcUiDialog::OnCommand(wParam, lParam);
}

// The last point shown has not been stored by a change of selection, so it is stored here before
// the dialog closes.
void CDlgEditDstvPoints::OnOK() {
    storePoint();
    EndDialog(IDOK);
}
