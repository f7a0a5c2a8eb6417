/*
 * Edits the bolt settings of a macro tab page: assembly, lengths, options, nuts and washers, a
 * grid of holes and a list of slotted holes. Data moves in a circle: readRecord takes the controls
 * into data, apply checks it and gives it to the owner page, and showRecord and showHole put back
 * what the tab then holds. Nearly every change of a control goes through apply at once, so OK
 * merely applies again and closes. One set of fields serves the slotted holes in turn, with
 * shownHole_ naming the hole they belong to.
 */
#include "module/macrodetail/dlg_macro_bolt_adv.h"

#include <vector>

#include "core/dialogs/dialog_helpers.h"
#include "core/drawing/drawing_actions.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/macro/macro_tab_page.h"
#include "module/macrodetail/detail_controls.h"
#include "module/resources/module_resources.h"
#include "platform/win/api.h"
#include "platform/win/controls/check_list_box.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/gdi/dc.h"

namespace {

using namespace vrk::win;
using D = CDlgMacroBoltAdv;
using R = CResizer;
namespace md = vrk::ui::macrodetail;

constexpr int kCaption = 983, kOptionOn = 997, kOptionOff = 998, kSlotEntry = 999, kNut = 991, kWasher = 992,
              kWashers = 993, kHoleText = 242;
// Passed to TransparentBlt as the transparent colour: picture pixels of exactly this grey are left
// out and the button face shows through.
constexpr COLORREF kPictureBackground = RGB(192, 192, 192);

// The four bolt options, 1120 and the nuts and washers are three-state boxes: 2 is the mixed
// state of their values.
constexpr int kMixedBox = 2;
// showRecord and readRecord pair this list and the next one with record fields by position, so a
// change of order here must be made in both methods as well.
constexpr int kBoltOptions[] = {D::IDC_WORKSHOP, D::IDC_COUNTERSUNK, D::IDC_REVERSED, D::IDC_TAPPED};
constexpr int kNutsAndWashers[] = {D::IDC_NUT1, D::IDC_NUT2, D::IDC_WASHER1, D::IDC_WASHER2, D::IDC_WASHERS};
// The slot fields, enabled while the shown hole is active.
constexpr int kSlotFields[] = {D::IDC_RADIUS_LABEL, D::IDC_RADIUS, D::IDC_LENGTH_LABEL, D::IDC_LENGTH,
                               D::IDC_ANGLE_LABEL,  D::IDC_ANGLE,  D::IDC_TEXT_LABEL,   D::IDC_TEXT,
                               D::IDC_KIND_LABEL,   D::IDC_KIND};

// BS_AUTO3STATE lets the box change its own state on a click, before the dialog gets BN_CLICKED.
DialogItemTemplate triState(int id, int x, int y, int cx) {
    return rc::control(u"", id, u"BUTTON", BS_AUTO3STATE | WS_TABSTOP, x, y, cx, 10);
}

DialogTemplate boltTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 256;
    t.cy = 367;
    t.style |= WS_THICKFRAME;
    auto& items = t.items;
    // Assembly and diameter; then the lengths at the left and the options at the right.
    const struct {
        int label, field;
        bool list;
        int width;
    } rows[] = {{D::IDC_ASSEMBLY_LABEL, D::IDC_ASSEMBLY, true, 165}, {D::IDC_DIAMETER_LABEL, D::IDC_DIAMETER, true, 165},
                {D::IDC_ADDED_LENGTH_LABEL, D::IDC_ADDED_LENGTH, false, 56},
                {D::IDC_PENETRATION_LABEL, D::IDC_PENETRATION, false, 56},
                {D::IDC_TOLERANCE_LABEL, D::IDC_TOLERANCE, false, 56}};
    int y = 7;
    for (const auto& row : rows) {
        items.push_back(rc::ltext(u"", row.label, 7, y + 2, 72, 8));
        if (row.list)
            items.push_back(rc::comboBox(row.field, 84, y, row.width, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        else
            items.push_back(rc::editText(row.field, 84, y, row.width, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        y += 16;
    }
    const int options[] = {D::IDC_TAPPED, D::IDC_REVERSED, D::IDC_COUNTERSUNK, D::IDC_WORKSHOP};
    // The boxes start at y 39, 51, 63 and 75, beside the three length rows that begin at 39. Those
    // edit fields end at x 140, so the boxes at 146 clear them.
    for (int i = 0; i < 4; ++i)
        items.push_back(triState(options[i], 146, 39 + 12 * i, 103));
    items.push_back(rc::ltext(u"", D::IDC_OPTION_LABEL, 7, 90, 72, 8));
    items.push_back(rc::autoCheckBox(u"", D::IDC_OPTION, 84, 89, 165, 10, WS_TABSTOP));

    // The nut and washer boxes over the bolt picture, which comes after them: the first of
    // overlapping controls lies on top.
    const struct {
        int box, label, x, y;
    } parts[] = {{D::IDC_WASHER1, D::IDC_WASHER1_LABEL, 12, 108},
                 {D::IDC_WASHERS, D::IDC_WASHERS_LABEL, 12, 174},
                 {D::IDC_WASHER2, D::IDC_WASHER2_LABEL, 204, 108},
                 {D::IDC_NUT1, D::IDC_NUT1_LABEL, 204, 122},
                 {D::IDC_NUT2, D::IDC_NUT2_LABEL, 204, 136}};
    // SS_NOTIFY is what makes a static label send STN_CLICKED, which OnCommand answers for the nut
    // 1 label.
    for (const auto& p : parts) {
        items.push_back(triState(p.box, p.x, p.y, 10));
        items.push_back(rc::ltext(u"", p.label, p.x + 12, p.y + 1, 36, 8, SS_NOTIFY));
    }
    // Owner-drawn, so CBoltPicture::DrawItem paints it, and disabled, so it takes no clicks or
    // focus.
    items.push_back(rc::control(u"", D::IDC_PICTURE, u"BUTTON", BS_OWNERDRAW | WS_DISABLED, 7, 104, 242, 84));

    items.push_back(rc::groupBox(u"", D::IDC_HOLES, 7, 192, 242, 66));
    // The frame marks the place and size of the grid, which setUpGrid attaches to this control.
    items.push_back(rc::control(u"", D::IDC_GRID, u"STATIC", SS_BLACKFRAME, 14, 204, 228, 48));

    items.push_back(rc::groupBox(u"", D::IDC_SLOT_GROUP, 7, 262, 242, 80));
    // A check list box paints its own marks, so it needs the owner-draw style, and LBS_HASSTRINGS
    // to keep the entry texts.
    items.push_back(rc::listBox(D::IDC_SLOTS, 14, 274, 90, 62,
                                LBS_NOTIFY | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP));
    items.push_back(triState(D::IDC_SLOT_ACTIVE, 110, 275, 54));
    const struct {
        int label, field, x, y;
        bool list;
    } slot[] = {{D::IDC_RADIUS_LABEL, D::IDC_RADIUS, 110, 289, false},
                {D::IDC_LENGTH_LABEL, D::IDC_LENGTH, 110, 305, false},
                {D::IDC_ANGLE_LABEL, D::IDC_ANGLE, 110, 321, false},
                {D::IDC_TEXT_LABEL, D::IDC_TEXT, 184, 289, false},
                {D::IDC_KIND_LABEL, D::IDC_KIND, 166, 273, true}};
    for (const auto& s : slot) {
        // Controls left of x 150 get a 30 wide label, the others 20. The radius label at 110 puts
        // its field at 140 to 180; the text label at 184 puts its field at 204 to 246, inside the
        // group that ends at 249.
        const int labelWidth = s.x < 150 ? 30 : 20;
        items.push_back(rc::ltext(u"", s.label, s.x, s.y + 2, labelWidth, 8));
        if (s.list)
            items.push_back(rc::comboBox(s.field, s.x + labelWidth, s.y, 60, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        else
            items.push_back(rc::editText(s.field, s.x + labelWidth, s.y, s.x < 150 ? 40 : 42, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    items.push_back(rc::defPushButton(u"", IDOK, 199, 347, 50, 14));
    // Escape and the close box cancel; there is no Cancel button to see.
    items.push_back(rc::pushButton(u"", IDCANCEL, 145, 347, 50, 14));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(boltTemplate());

// The grids and groups stretch with the width; the slotted holes and OK stay at the bottom.
std::vector<R::CBorderInfo> layoutRules() {
    // The rules give the left, top, right and bottom edge in turn. Where one edge follows the
    // dialog and the opposite one keeps the size, the control moves without growing, as OK does
    // with the lower right corner.
    std::vector<R::CBorderInfo> rules{
        {D::IDC_HOLES, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},
        {D::IDC_GRID, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},
        {D::IDC_SLOT_GROUP, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
        {IDOK, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    };
    for (int id : {int(D::IDC_SLOTS), int(D::IDC_SLOT_ACTIVE)})
        rules.push_back({id, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)});
    for (int id : kSlotFields)
        rules.push_back({id, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)});
    return rules;
}

// isNumber has to come first, since atof would read a text such as "12abc" as 12. Zero, negative
// and empty texts fail.
bool isDecimalAbove0(const Vrk_String& text) { return isNumber(text) && atof(text) > 0; }

// A missing control, or one that is not a button, counts as unchecked.
int boxState(const CWnd& dialog, int id) {
    const auto* box = dynamic_cast<const CButton*>(dialog.GetDlgItem(id));
    return box ? box->GetCheck() : 0;
}


}  // namespace

// ---------------------------------------------------------------- the picture

CBoltPicture::~CBoltPicture() {
    // The bitmap handle belongs to this object from load on, so it is released here.
    if (picture_ != HBITMAP_NULL)
        DeleteObject(picture_);
}

// The new bitmap is loaded before the old one is deleted, so a failed load leaves the present
// picture in place.
bool CBoltPicture::load(const Vrk_String& path) {
    auto loaded = loadBitmapHomePath(path.view());
    if (!loaded)
        return false;
    if (picture_ != HBITMAP_NULL)
        DeleteObject(picture_);
    picture_ = *loaded;
    Invalidate();
    return true;
}

void CBoltPicture::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = item->hDC;
    const CRect r(item->rcItem);
    // The whole button is filled first: the picture may be smaller than the button and has
    // transparent pixels, and without a picture this is all that is painted.
    dc->FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
    if (picture_ == HBITMAP_NULL)
        return;
    BITMAP info;
    if (!GetObject(picture_, sizeof info, &info))
        return;
    // Centred, never larger than the button.
    const int width = std::min<int>(info.bmWidth, r.Width()), height = std::min<int>(info.bmHeight, r.Height());
    // The picture is copied unscaled from its top left corner. A 200 wide picture in a 300 wide
    // button starts 50 from the left, while a 400 wide one is cut to its first 300 columns.
    CDC memory;
    memory.CreateCompatibleDC(dc);
    const HBITMAP old = memory.SelectObject(picture_);
    dc->TransparentBlt(r.left + (r.Width() - width) / 2, r.top + (r.Height() - height) / 2, width, height, &memory, 0, 0,
                       width, height, kPictureBackground);
    // A bitmap should not stay selected in a device context: DeleteObject fails on it while it is.
    memory.SelectObject(old);
}

// ---------------------------------------------------------------- the dialog

BOOL CDlgMacroBoltAdv::OnInitDialog() {
    ResizableDialog::OnInitDialog();
    const std::vector<R::CBorderInfo> rules = layoutRules();
    initSizing(rules.data(), rules.size(), getSafeDlgSize(this));
    // The result of load is not checked; without a picture the button shows its plain face colour.
    if (picture_.SubclassDlgItem(IDC_PICTURE, this))
        picture_.load(gSettings.vrkDir() + u"icons\\" + kPictureFile);
    vrk::ui::setDialogTexts(*this, {{0, kCaption},
                                    {IDC_ASSEMBLY_LABEL, 275},
                                    {IDC_DIAMETER_LABEL, 328},
                                    {IDC_ADDED_LENGTH_LABEL, 278},
                                    {IDC_PENETRATION_LABEL, 277},
                                    {IDC_TOLERANCE_LABEL, kHoleText},
                                    {IDC_TAPPED, 674},
                                    {IDC_REVERSED, 985},
                                    {IDC_COUNTERSUNK, 234},
                                    {IDC_WORKSHOP, 276},
                                    {IDC_OPTION, 984},
                                    {IDC_HOLES, 1477},
                                    {IDC_SLOT_GROUP, 986},
                                    {IDC_SLOT_ACTIVE, 761},
                                    {IDC_RADIUS_LABEL, 328},
                                    {IDC_LENGTH_LABEL, 987},
                                    {IDC_ANGLE_LABEL, 988},
                                    {IDC_TEXT_LABEL, 989},
                                    {IDC_KIND_LABEL, 990},
                                    {IDC_WASHER1_LABEL, kWasher},
                                    {IDC_WASHER2_LABEL, kWasher},
                                    {IDC_WASHERS_LABEL, kWashers},
                                    {IDOK, 285},
                                    {IDCANCEL, 2}});
    // Both nut labels use the same text, so the number is added here instead of in the table
    // above.
    SetDlgItemText(IDC_NUT1_LABEL, dialString(kNut) + u" 1");
    SetDlgItemText(IDC_NUT2_LABEL, dialString(kNut) + u" 2");
    GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
    if (slots_.SubclassDlgItem(IDC_SLOTS, this))
        slots_.SetCheckStyle(BS_AUTO3STATE);
    // The kinds must be listed before showHole runs, because it picks an index by the number of
    // entries.
    FillCombo(this, IDC_KIND, md::dialogStrings({994, 995, 996}));
    // The grid has to be attached before showRecord, which skips the hole rows when it is not.
    setUpGrid();
    showRecord();
    // Without slotted holes this call changes nothing.
    showHole(0);
    return TRUE;
}

// Null until the list has been subclassed, so callers test the result before use.
CCheckListBox* CDlgMacroBoltAdv::slotList() { return slots_.IsWindow() ? &slots_ : nullptr; }

void CDlgMacroBoltAdv::setUpGrid() {
    if (!grid.attachToItem(this, IDC_GRID))
        return;
    grid.setStandardLook(true);
    grid.setColCount(2, false);
    grid.setColumnHeaders(Vrk_StringArray({Vrk_String(u" "), dialString(kHoleText)}));
    grid.setColumnWidthRule(5, AcArray<int>({0, kFlagCol, kTextCol}), AcArray<int>({25, 22, 160}));
    grid.relayout();
}

// Writes the record to the controls, apart from the fields of the single slotted hole, which
// showHole fills. It must stay the mirror of readRecord, or a value would change on its way
// through apply.
void CDlgMacroBoltAdv::showRecord() {
    Vrk_StringArray assemblies;
    GetAssemblies(assemblies);
    md::fillSelecting(*this, IDC_ASSEMBLY, assemblies, data.value1);
    Vrk_StringArray sizes;
    for (double d : diameters)
        sizes.append(Vrk_String(d, 5, true));
    md::fillSelecting(*this, IDC_DIAMETER, sizes, data.value2);
    // The value numbers do not follow the order on screen: value5 is the added length, value4 the
    // penetration and value3 the tolerance.
    SetDlgItemText(IDC_ADDED_LENGTH, data.value5);
    SetDlgItemText(IDC_PENETRATION, data.value4);
    SetDlgItemText(IDC_TOLERANCE, data.value3);
    const bool hasOption = data.optionCount > 0;
    SetDlgItemText(IDC_OPTION_LABEL, dialString(hasOption ? kOptionOn : kOptionOff));
    EnDisCtrl(this, IDC_OPTION, hasOption);
    CheckDlgButton(IDC_OPTION, hasOption && data.option ? BST_CHECKED : BST_UNCHECKED);
    const int options[] = {data.workshopBolted, data.countersunk, data.reversed, data.tapped};
    for (int i = 0; i < 4; ++i)
        md::showTriState(*this, kBoltOptions[i], options[i], kMixedBox);

    if (grid.isAttached()) {
        AcArray<bool> flags;
        Vrk_StringArray texts;
        data.getHoleColumns(flags, texts);
        // The rows must exist before the columns are filled. Data rows run from 1 to the number of
        // texts.
        grid.setRowCount(texts.length());
        if (!texts.isEmpty()) {
            grid.setTextType(kTextCol, 1, kTextCol, texts.length());
            grid.setColumn(kTextCol, texts, true);
            grid.setCheckColumn(kFlagCol, false, false);
            grid.setColumn(kFlagCol, flags);
        }
    }

    if (CCheckListBox* slots = slotList()) {
        // ResetContent drops the selection, so it is noted first. If entry 3 was selected and just
        // two entries come back, the selection is cleared with -1.
        const int selected = slots->GetCurSel();
        slots->ResetContent();
        for (int i = 0; i < data.slottedHoles.length(); ++i) {
            slots->AddString(dialString(kSlotEntry) + u" nr: " + Vrk_String(i + 1));
            slots->SetCheck(i, data.slottedHoles[i].active);
        }
        slots->SetCurSel(selected < slots->GetCount() ? selected : -1);
    }

    const int parts[] = {data.nut1, data.nut2, data.washer1, data.washer2, data.washers};
    for (int i = 0; i < 5; ++i) {
        // A part that does not apply to these bolts cannot be chosen.
        EnDisCtrl(this, kNutsAndWashers[i], parts[i] != -1);
        // A part of -1 is no check state, so its box keeps its old mark. Being disabled is what
        // counts, since readRecord turns a disabled box back into -1.
        if (parts[i] != -1)
            CheckDlgButton(kNutsAndWashers[i], UINT(parts[i]));
    }
}

// Makes a slotted hole the one the fields stand for. An index outside the list, such as -1 for no
// selection, leaves the fields and shownHole_ as they are. Call readShownHole first if edits of
// the present hole are to be kept.
void CDlgMacroBoltAdv::showHole(int index) {
    if (!data.slottedHoles.isValid(index))
        return;
    shownHole_ = index;
    // No kind has been chosen for this hole yet; OnCommand sets the flag when the person picks
    // one.
    kindChosen_ = false;
    const MacroSlottedHole& hole = data.slottedHoles[index];
    CheckDlgButton(IDC_SLOT_ACTIVE, UINT(hole.active));
    SetDlgItemText(IDC_RADIUS, hole.radius);
    SetDlgItemText(IDC_LENGTH, hole.length);
    SetDlgItemText(IDC_ANGLE, hole.angle);
    SetDlgItemText(IDC_TEXT, hole.text);
    auto& kind = dynamic_cast<CComboBox&>(*GetDlgItem(IDC_KIND));
    // A kind outside the list shows the last entry: with three kinds, 1 selects index 1 and -1
    // selects index 2.
    kind.SetCurSel(hole.kind >= 0 && hole.kind < kind.GetCount() ? hole.kind : kind.GetCount() - 1);
    if (CCheckListBox* slots = slotList())
        slots->SetCurSel(index);
    enableSlotFields();
}

void CDlgMacroBoltAdv::enableSlotFields() {
    // The mixed state counts as not active here, so the fields stay disabled for it.
    const bool active = boxState(*this, IDC_SLOT_ACTIVE) == BST_CHECKED;
    for (int id : kSlotFields)
        EnDisCtrl(this, id, active);
}

void CDlgMacroBoltAdv::readRecord() {
    data.value1 = md::selectedText(*this, IDC_ASSEMBLY);
    data.value2 = md::selectedText(*this, IDC_DIAMETER);
    data.value5 = GetDlgItemText(IDC_ADDED_LENGTH);
    data.value4 = GetDlgItemText(IDC_PENETRATION);
    data.value3 = GetDlgItemText(IDC_TOLERANCE);
    // Without an option the box is disabled, and the record keeps the value it had.
    if (data.optionCount > 0)
        data.option = boxState(*this, IDC_OPTION) == BST_CHECKED;
    int* options[] = {&data.workshopBolted, &data.countersunk, &data.reversed, &data.tapped};
    for (int i = 0; i < 4; ++i)
        *options[i] = md::readTriState(*this, kBoltOptions[i], kMixedBox);
    if (grid.isAttached()) {
        // Ends a cell edit that is still open before the columns are read.
        grid.SetEditMode(false);
        AcArray<bool> flags;
        Vrk_StringArray texts;
        grid.getColumn(kFlagCol, flags);
        grid.getColumn(kTextCol, texts);
        data.setHoleColumns(flags, texts);
    }
    int* parts[] = {&data.nut1, &data.nut2, &data.washer1, &data.washer2, &data.washers};
    // The way back from showRecord: a part that was -1 has a disabled box and becomes -1 again,
    // whatever mark the box shows.
    for (int i = 0; i < 5; ++i)
        *parts[i] = GetDlgItem(kNutsAndWashers[i])->IsWindowEnabled() ? boxState(*this, kNutsAndWashers[i]) : -1;
    readShownHole();
}

// Stores the fields in the hole they were filled from. A hole with kind -1 keeps it as long as
// kindChosen_ is false, even though the list shows its last entry.
void CDlgMacroBoltAdv::readShownHole() {
    if (!data.slottedHoles.isValid(shownHole_))
        return;
    MacroSlottedHole& hole = data.slottedHoles[shownHole_];
    hole.active = boxState(*this, IDC_SLOT_ACTIVE);
    hole.radius = GetDlgItemText(IDC_RADIUS);
    hole.length = GetDlgItemText(IDC_LENGTH);
    hole.angle = GetDlgItemText(IDC_ANGLE);
    hole.text = GetDlgItemText(IDC_TEXT);
    // A hole of no kind shows the last kind, which is not a choice of the person's.
    if (kindChosen_ || hole.kind >= 0)
        hole.kind = dynamic_cast<CComboBox&>(*GetDlgItem(IDC_KIND)).GetCurSel();
}

// Stops at the first active hole whose radius or length is not a number above 0 and names it
// counting from 1, so index 0 is reported as 1. Holes that are off or mixed are passed over, and
// the angle is not checked.
bool CDlgMacroBoltAdv::checkSlottedHoles() {
    for (int i = 0; i < data.slottedHoles.length(); ++i) {
        const MacroSlottedHole& hole = data.slottedHoles[i];
        if (hole.active != 1 || (isDecimalAbove0(hole.radius) && isDecimalAbove0(hole.length)))
            continue;
        MessageBox(dialString(1000) + u" " + Vrk_String(i + 1) + u" " + dialString(1001) + u"\n\n" + dialString(888) +
                       u".",
                   u"Ongeldige waarde", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Takes the controls into the record, hands it to the owner page and shows what came back. False
// means that a slotted hole was refused and nothing reached the page. Without an owner page there
// is nothing to apply to, and the result is true, so OK can still close the dialog.
bool CDlgMacroBoltAdv::apply() {
    CMacroTabPage* page = md::pageOf(ownerPage);
    if (!page)
        return true;
    readRecord();
    // On refusal data already holds what was typed, and the controls are left alone so that the
    // person can correct them.
    if (!checkSlottedHoles())
        return false;
    // The callback stores this copy, so it does not depend on the member while the page works.
    const MacroBoltData bolt = data;
    page->applyFromDetailDialog([&](MacroTabData& tab) { tab.bolt = bolt; });
    // The page may be gone after the drawing answered; what the tab holds is shown then.
    if ((page = md::pageOf(ownerPage)))
        if (const MacroTabData* tab = page->tabData())
            data = tab->bolt;
    showRecord();
    // showRecord leaves the slot fields alone, so they are refilled here; the tab may now hold
    // fewer holes, hence the test.
    if (data.slottedHoles.isValid(shownHole_))
        showHole(shownHole_);
    return true;
}

void CDlgMacroBoltAdv::boxPressed(int id) {
    // A value the person chose is no longer mixed.
    disableTriState(this, id);
    if (id == IDC_SLOT_ACTIVE) {
        enableSlotFields();
        // The mark in the list must follow the box, because slotMarkChanged copies the marks back
        // over the active states. After a refused apply showRecord does not run to set the marks
        // again.
        if (CCheckListBox* slots = slotList(); slots && shownHole_ >= 0)
            slots->SetCheck(shownHole_, boxState(*this, IDC_SLOT_ACTIVE));
    }
    apply();
}

void CDlgMacroBoltAdv::slotMarkChanged() {
    // The mark of an entry is its hole's active state.
    CCheckListBox* slots = slotList();
    if (!slots)
        return;
    // The typed fields are saved first; this also stores the old state of the box, which the loop
    // then overwrites with the new mark.
    readShownHole();
    for (int i = 0; i < data.slottedHoles.length() && i < slots->GetCount(); ++i)
        data.slottedHoles[i].active = slots->GetCheck(i);
    // The box must take the new mark before apply, since readRecord reads the shown hole's state
    // from the box and would otherwise undo the change.
    if (data.slottedHoles.isValid(shownHole_)) {
        CheckDlgButton(IDC_SLOT_ACTIVE, UINT(data.slottedHoles[shownHole_].active));
        enableSlotFields();
    }
    apply();
}

BOOL CDlgMacroBoltAdv::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    switch (id) {
    case IDC_WORKSHOP:
    case IDC_COUNTERSUNK:
    case IDC_REVERSED:
    case IDC_TAPPED:
    case IDC_SLOT_ACTIVE:
    case IDC_NUT1:
    case IDC_NUT2:
    case IDC_WASHER1:
    case IDC_WASHER2:
    case IDC_WASHERS:
        if (code == BN_CLICKED)
            boxPressed(id);
        return TRUE;
    case IDC_NUT1_LABEL:
        // The label stands for its box, which a click on it presses.
        if (code == STN_CLICKED && GetDlgItem(IDC_NUT1)->IsWindowEnabled()) {
            // Clicking the label does not change the box by itself, so its state is switched here,
            // after the mixed state has been taken away.
            disableTriState(this, IDC_NUT1);
            changeCheckStatus(this, IDC_NUT1);
            apply();
        }
        return TRUE;
    case IDC_OPTION:
        if (code == BN_CLICKED)
            apply();
        return TRUE;
    case IDC_ASSEMBLY:
    case IDC_DIAMETER:
        if (code == CBN_SELCHANGE)
            apply();
        return TRUE;
    case IDC_KIND:
        if (code == CBN_SELCHANGE) {
            // Set before apply, so that readShownHole accepts the listed kind even for a hole that
            // had none.
            kindChosen_ = true;
            apply();
        }
        return TRUE;
    case IDC_SLOTS:
        if (code == LBN_SELCHANGE) {
            // The fields are saved to the hole being left before showHole overwrites them. The
            // page hears of it at the next apply.
            readShownHole();
            if (CCheckListBox* slots = slotList())
                showHole(slots->GetCurSel());
        } else if (code == CLBN_CHKCHANGE) {
            slotMarkChanged();
        }
        return TRUE;
    default:
        return ResizableDialog::OnCommand(wParam, lParam);
    }
}

void CDlgMacroBoltAdv::OnOK() {
    // A refused slotted hole keeps the dialog open after the message.
    if (apply())
        EndDialog(IDOK);
}

BOOL CDlgMacroBoltAdv::PreTranslateMessage(MSG* msg) {
    // GetKeyState is negative while a key is down, so Enter and Escape are handled here just when
    // Ctrl is not held.
    if (msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0) {
        const CWnd* focus = CWnd::GetFocus();
        // Enter applies and keeps the dialog open (on OK itself it is the press of OK).
        if (msg->wParam == VK_RETURN && !(focus && focus->GetDlgCtrlID() == IDOK)) {
            // If the grid itself has the focus, its cell edit is ended before the record is read.
            if (grid.isAttached() && focus == &grid)
                grid.SetEditMode(false);
            // The result is not needed: the dialog stays open either way, and a refusal has shown
            // its message.
            apply();
            return TRUE;
        }
        // Escape cancels, though the Cancel button is never shown.
        if (msg->wParam == VK_ESCAPE && !md::editingGrid()) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }
    return ResizableDialog::PreTranslateMessage(msg);
}
