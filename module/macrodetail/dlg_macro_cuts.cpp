/*
 * Lets a person define a new macro cut or edit an existing one, working on a copy of the record.
 * The copy is spread over the controls on opening; choosing another kind asks the record for that
 * kind's defaults and fills the grid and the options again. OK first checks the fields a new cut
 * must have, then reads the controls back into the copy and checks the result. The caller's record
 * changes after a successful OK and not before. The combo box, the radio buttons and the grid hold
 * the current state in between, so the helpers ask the controls rather than the record, and the
 * controls must be set before those helpers run.
 */
#include "module/macrodetail/dlg_macro_cuts.h"

#include <algorithm>

#include "core/dialogs/bitmap_picker_combo.h"
#include "core/dialogs/dialog_helpers.h"
#include "core/settings/settings.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/frame/launcher.h"
#include "module/macrodetail/detail_controls.h"
#include "module/resources/module_resources.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/gdi/bitmap.h"

namespace {

using namespace vrk::win;
using D = CDlgMacroCuts;
using R = CResizer;
namespace md = vrk::ui::macrodetail;

// These are numbers of texts for dialString, not control ids, though the ranges overlap: 1079 is
// the caption here and also IDC_SELECT_MACRO.
constexpr int kCaptionExisting = 1079, kCaptionNew = 1080;
constexpr int kLengthLabel = 1114, kDistanceLabel = 1115;
constexpr int kCutNameMissing = 1090, kCutNameMissingCaption = 1091, kModuleMissing = 1117;

// Captions are empty because the texts are set when the dialog opens or the kind changes. The
// order of the items matters: it is the tab order, and WS_GROUP starts a new set of radio buttons,
// so the three choices and the this/other macro pair exclude each other only within their own set.
// The black frame marks the place that the grid takes.
DialogTemplate cutsTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 207;
    t.cy = 287;
    t.style |= WS_THICKFRAME;
    // Both widths end at the same right edge: 7 + 193 and 62 + 138 are 200, which leaves a margin
    // of 7 in the width of 207.
    constexpr int x = 7, w = 193, fieldX = 62, fieldW = 138;
    t.items = {
        rc::comboBox(D::IDC_KIND, x, 7, w, 160,
                     CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP),
        rc::ltext(u"", D::IDC_NAME_LABEL, x, 30, 54, 8),
        rc::editText(D::IDC_CUT_NAME, fieldX, 28, fieldW, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        rc::autoRadioButton(u"", D::IDC_RADIO1, x, 45, w, 10, WS_GROUP | WS_TABSTOP),
        rc::autoRadioButton(u"", D::IDC_RADIO2, x, 57, w, 10),
        rc::autoRadioButton(u"", D::IDC_RADIO3, x, 69, w, 10),
        rc::ltext(u"", D::IDC_CHOICE_LABEL, x, 85, 54, 8),
        rc::comboBox(D::IDC_CHOICE, fieldX, 83, fieldW, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
        rc::ltext(u"", D::IDC_TEXT_LABEL, x, 101, 54, 8),
        rc::editText(D::IDC_TEXT, fieldX, 99, fieldW, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        rc::autoCheckBox(u"", D::IDC_OPTION_F, x, 116, w, 10, WS_TABSTOP),
        rc::autoCheckBox(u"", D::IDC_OPTION_B, x, 128, w, 10, WS_TABSTOP),
        rc::autoCheckBox(u"", D::IDC_OPTION_C, x, 140, w, 10, WS_TABSTOP),
        rc::control(u"", D::IDC_GRID, u"STATIC", SS_BLACKFRAME, x, 155, w, 70),
        rc::autoRadioButton(u"", D::IDC_THIS_MACRO, x, 231, 120, 10, WS_GROUP | WS_TABSTOP),
        rc::autoRadioButton(u"", D::IDC_OTHER_MACRO, x, 243, 120, 10),
        rc::pushButton(u"", D::IDC_SELECT_MACRO, 150, 241, 50, 14, WS_TABSTOP),
        rc::ltext(u"", D::IDC_MODULE_LABEL, x, 261, 54, 8),
        rc::comboBox(D::IDC_MODULE, fieldX, 259, fieldW, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        rc::defPushButton(u"", IDOK, 96, 271, 50, 14, WS_TABSTOP),
        rc::pushButton(u"", IDCANCEL, 150, 271, 50, 14, WS_TABSTOP),
    };
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(cutsTemplate());

// The grid takes the room that resizing gives; what is below it stays at the bottom.
constexpr R::CBorderInfo kLayout[] = {
    {D::IDC_KIND, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::keepSize()},
    {D::IDC_CUT_NAME, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::keepSize()},
    {D::IDC_CHOICE, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::keepSize()},
    {D::IDC_TEXT, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::keepSize()},
    {D::IDC_GRID, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {D::IDC_THIS_MACRO, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {D::IDC_OTHER_MACRO, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {D::IDC_SELECT_MACRO, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {D::IDC_MODULE_LABEL, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {D::IDC_MODULE, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {IDOK, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {IDCANCEL, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
};

// The position in the table is the kind: entry 0 belongs to cut kind 1, and so on. New entries
// must follow the order of the kind numbers, and the table must stay as long as kCutTypeCount,
// since OnInitDialog walks through all of it.
struct KindEntry {
    const char16_t* picture;
    int text;
};
constexpr KindEntry kKinds[kCutTypeCount] = {
    {u"CutProfvsPlate.bmp", 1084},  {u"CutProfvsProf.bmp", 1085}, {u"CutProfinProf.bmp", 1086},
    {u"CutProfvsProf3Segments.bmp", 1087}, {u"CutChamfer.bmp", 1088}, {u"CutFillet.bmp", 1089},
};
constexpr int kFlagWidth = 20;

// The label a person reads for an internal variable name; other names show as they are.
Vrk_String variableLabel(const Vrk_String& name) {
    // Labels cannot be turned back into names: Offset and PolyOffset both show text 1099. That is
    // why the dialog keeps the real names in shownNames_. Offset1 and Offset2 share text 1104 and
    // differ by the number put behind it.
    static const struct {
        const char16_t* name;
        int text;
        int number;  // appended to the text; 0 for none
    } labels[] = {
        {u"Offset", 1099, 0},       {u"PolyOffset", 1099, 0},    {u"LengthOffset", 1100, 0},
        {u"CenterOffset", 1101, 0}, {u"InsideOffset", 1102, 0},  {u"OutsideOffset", 1103, 0},
        {u"Offset1", 1104, 1},      {u"Offset2", 1104, 2},       {u"Radius", 740, 0},
    };
    for (const auto& l : labels)
        if (name.equal(l.name, false)) {
            Vrk_String label = dialString(l.text);
            if (l.number)
                label.append(Vrk_String(l.number));
            return label;
        }
    return name;
}

}  // namespace

CDlgMacroCuts::CDlgMacroCuts() : ResizableDialog(IDD, kSizeKey), picker_(std::make_unique<CBitmapPickerCombo>()) {}

// The dialog owns the pictures it loaded and frees them here; entries whose file could not be
// loaded are skipped. The destructor also has to be defined in this file, because the header only
// declares CBitmapPickerCombo and the unique_ptr needs the whole class to delete it.
CDlgMacroCuts::~CDlgMacroCuts() {
    for (HBITMAP picture : pictures_)
        if (picture != HBITMAP_NULL)
            DeleteObject(picture);
}

BOOL CDlgMacroCuts::OnInitDialog() {
    ResizableDialog::OnInitDialog();
    SetWindowText(dialString(data.existing ? kCaptionExisting : kCaptionNew));
    vrk::ui::setDialogTexts(*this, {{IDC_NAME_LABEL, 1081},
                                    {IDC_CHOICE_LABEL, 1394},
                                    {IDC_THIS_MACRO, 710},
                                    {IDC_OTHER_MACRO, 711},
                                    {IDC_SELECT_MACRO, 1082},
                                    {IDC_MODULE_LABEL, 1083},
                                    {IDOK, 1},
                                    {IDCANCEL, 2}});
    // The grid, the kinds and the choice list all have to be ready before showRecord, which
    // selects entries in the lists by index and fills the grid's rows.
    setUpGrid();
    picker_->SubclassDlgItem(IDC_KIND, this);
    for (int i = 0; i < kCutTypeCount; ++i) {
        const Vrk_String file = gSettings.vrkDir() + u"icons\\" + kKinds[i].picture;
        // A picture that does not load leaves its entry empty, but the kind is still added, so the
        // list index stays the kind minus 1.
        if (auto picture = loadBitmapHomePath(file.view()))
            pictures_[i] = *picture;
        picker_->AddBitmap(pictures_[i], dialString(kKinds[i].text).view());
    }
    FillCombo(this, IDC_CHOICE, md::dialogStrings({1395, 1396, 1397, 1398}));
    showRecord();
    // readRecord leaves the kind, the name and the target alone under the same condition. A
    // control that is locked or hidden here and belongs to the record needs the matching treatment
    // there.
    if (data.existing) {
        EnDisCtrl(this, {IDC_KIND, IDC_CUT_NAME}, false);
        ShowOrHideCtrl(this, {IDC_THIS_MACRO, IDC_OTHER_MACRO, IDC_SELECT_MACRO, IDC_MODULE_LABEL, IDC_MODULE}, false);
    }
    initSizing(kLayout, std::size(kLayout), getSafeDlgSize(this));
    return TRUE;
}

void CDlgMacroCuts::setUpGrid() {
    // Without a grid the dialog still works: fillGrid and readRecord ask isAttached, and the
    // stored flags and values then stay as they are.
    if (!grid.attachToItem(this, IDC_GRID))
        return;
    grid.setStandardLook(true);
    grid.SetBool(SSB_ROWHEADERS, false);
    grid.setColCount(3, false);
    // The headers go in before the width rule, which measures the flag column's header: a header
    // of 34 gives a column of 34, one of 12 gives kFlagWidth, 20.
    grid.setColumnHeaders(md::dialogStrings({87, 881, 1078}));
    // The flag column is narrow, but never narrower than its header's text.
    grid.setResizeRule(4, kFlagCol, std::max(kFlagWidth, grid.getCellWidth(kFlagCol, Vrk_Spread::kHeader)));
    grid.relayout();
}

void CDlgMacroCuts::showRecord() {
    // List entries count from 0 and kinds from 1. A kind out of range selects nothing, which
    // shownKind then reports as 0.
    picker_->SetCurSel(data.cutKind >= 1 && data.cutKind <= kCutTypeCount ? data.cutKind - 1 : -1);
    SetDlgItemText(IDC_CUT_NAME, data.cutName);
    fillGrid();
    SetDlgItemText(IDC_TEXT, data.text);
    // Flags of the record become one radio number here, and readRecord turns it back. For
    // kCutProfVsPlate optionA gives 2 and otherwise 1. For kCutProfVsProf3Segments a clear optionD
    // gives 3 whatever optionE holds; with optionD set, optionE decides between 2 and 1.
    int choice = 1;
    if (data.cutKind == kCutProfVsPlate) {
        choice = data.optionA ? 2 : 1;
        auto& list = dynamic_cast<CComboBox&>(*GetDlgItem(IDC_CHOICE));
        list.SetCurSel(data.choice >= 0 && data.choice < list.GetCount() ? data.choice : -1);
        CheckDlgButton(IDC_OPTION_B, data.optionB ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_OPTION_C, data.optionC ? BST_CHECKED : BST_UNCHECKED);
    } else if (data.cutKind == kCutProfVsProf3Segments) {
        choice = !data.optionD ? 3 : data.optionE ? 2 : 1;
    }
    // Two kinds share this box under different captions, so it is set apart from the branches
    // above.
    if (data.cutKind == kCutProfVsPlate || data.cutKind == kCutProfInProf)
        CheckDlgButton(IDC_OPTION_F, data.optionF ? BST_CHECKED : BST_UNCHECKED);
    // The radio buttons have to be set before showKindControls, which reads them to decide on the
    // text field and its label.
    checkRadio(choice);
    showKindControls();
    // Another macro that was never picked has nothing behind it: the cut stays with this one.
    const bool other = data.target.placement == MacrosInDlgData::kOtherMacro && !data.target.otherMacro.isNull();
    // The corrected placement goes into the record as well, because for an existing cut readRecord
    // does not touch the target and this value is the one handed back.
    data.target.placement = other ? MacrosInDlgData::kOtherMacro : MacrosInDlgData::kThisMacro;
    CheckDlgButton(IDC_THIS_MACRO, other ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_OTHER_MACRO, other ? BST_CHECKED : BST_UNCHECKED);
    // The stored name is put in the field before the list is refilled around it. The two radio
    // buttons are set earlier still, since refillModules reads them to know whose modules to list.
    SetDlgItemText(IDC_MODULE, data.target.moduleName);
    refillModules();
    EnDisCtrl(this, IDC_SELECT_MACRO, other);
    showExclusiveOptions();
}

void CDlgMacroCuts::fillGrid() {
    // The names are taken over even when there is no grid, because readRecord writes shownNames_
    // back in either case.
    shownNames_ = data.varNames;
    if (!grid.isAttached())
        return;
    const int count = shownNames_.length();
    grid.setRowCount(count);
    if (count == 0)
        return;
    Vrk_StringArray labels, values;
    AcArray<bool> flags;
    // The names decide the number of rows. Where the other arrays are shorter, the row gets "0"
    // and no tick: three names with one value show that value, 0 and 0, and reading the grid back
    // then gives three values.
    for (int i = 0; i < count; ++i) {
        labels.append(variableLabel(shownNames_[i]));
        values.append(data.values.isValid(i) ? data.values[i] : Vrk_String(u"0"));
        flags.append(data.flags.isValid(i) && data.flags[i]);
    }
    // Grid rows count from 1, so rows 1 to count match the array entries 0 to count - 1.
    grid.setTextType(kLabelCol, 1, kLabelCol, count);
    grid.setColumn(kLabelCol, labels, false);
    grid.setCheckColumn(kFlagCol, false, false);
    grid.setColumn(kFlagCol, flags);
    grid.setTextType(kValueCol, 1, kValueCol, count);
    grid.setColumn(kValueCol, values, true);
}

// The combo box answers -1 when nothing is selected, which makes the kind 0, a number that no
// entry of the list has.
int CDlgMacroCuts::shownKind() const { return picker_->GetCurSel() + 1; }

bool CDlgMacroCuts::checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

int CDlgMacroCuts::radioChoice() const {
    return checked(IDC_RADIO3) ? 3 : checked(IDC_RADIO2) ? 2 : checked(IDC_RADIO1) ? 1 : 0;
}

// Setting each button explicitly clears the old choice too; a number outside 1 to 3 leaves none
// checked.
void CDlgMacroCuts::checkRadio(int choice) {
    const int ids[] = {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3};
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(ids[i], choice == i + 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgMacroCuts::showKindControls() {
    const int kind = shownKind();
    // Everything that depends on the kind is hidden first and each branch shows its own part, so a
    // kind without a branch ends up with none of these controls and nothing remains from the kind
    // before.
    ShowOrHideCtrl(this, {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3, IDC_CHOICE_LABEL, IDC_CHOICE, IDC_OPTION_F, IDC_OPTION_B,
                          IDC_OPTION_C},
                   false);
    if (kind == kCutProfVsPlate) {
        // The radio buttons and option F mean something else for each kind that uses them, so
        // their captions are set anew whenever the kind is shown.
        vrk::ui::setDialogTexts(*this, {{IDC_RADIO1, 1105}, {IDC_RADIO2, 1106}, {IDC_OPTION_F, 1108},
                                        {IDC_OPTION_B, 1109}, {IDC_OPTION_C, 1399}});
        ShowOrHideCtrl(this, {IDC_RADIO1, IDC_RADIO2, IDC_CHOICE_LABEL, IDC_CHOICE, IDC_OPTION_F, IDC_OPTION_C}, true);
        // Hidden for an existing cut, the box still carries the tick that showRecord gave it, so
        // readRecord writes the stored value back.
        ShowOrHideCtrl(this, IDC_OPTION_B, !data.existing);
        // Two choices only: a hidden third one would leave none shown.
        if (radioChoice() == 3)
            checkRadio(2);
    } else if (kind == kCutProfVsProf3Segments) {
        vrk::ui::setDialogTexts(*this, {{IDC_RADIO1, 1110}, {IDC_RADIO2, 1111}, {IDC_RADIO3, 1112}});
        ShowOrHideCtrl(this, {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3}, true);
    } else if (kind == kCutProfInProf) {
        vrk::ui::setDialogTexts(*this, {{IDC_OPTION_F, 1113}});
        ShowOrHideCtrl(this, IDC_OPTION_F, true);
    }
    showTextField();
    showExclusiveOptions();
}

// Choice 1 labels the field as a distance, choice 2 as a length, and choice 3 hides it. Hiding
// does not clear the text, which comes back when the choice changes again.
void CDlgMacroCuts::showTextField() {
    const bool shown = shownKind() == kCutProfVsProf3Segments && radioChoice() != 3;
    ShowOrHideCtrl(this, {IDC_TEXT_LABEL, IDC_TEXT}, shown);
    SetDlgItemText(IDC_TEXT_LABEL, dialString(radioChoice() == 1 ? kDistanceLabel : kLengthLabel));
}

// Options B and F exclude each other for kCutProfVsPlate: a tick in one disables the other, and C
// is open only while B is ticked and F is not. Other kinds get F enabled again, as a tick left in
// the hidden B would otherwise keep it closed for kCutProfInProf. Disabling a box does not change
// its tick.
void CDlgMacroCuts::showExclusiveOptions() {
    if (shownKind() == kCutProfVsPlate) {
        EnDisCtrl(this, IDC_OPTION_B, !checked(IDC_OPTION_F));
        EnDisCtrl(this, IDC_OPTION_F, !checked(IDC_OPTION_B));
    } else {
        EnDisCtrl(this, {IDC_OPTION_B, IDC_OPTION_F}, true);
    }
    EnDisCtrl(this, IDC_OPTION_C, checked(IDC_OPTION_B) && !checked(IDC_OPTION_F));
}

void CDlgMacroCuts::refillModules() {
    Vrk_StringArray modules;
    // The source is decided by the radio button and not by data.target.placement, which for a new
    // cut is not updated until readRecord.
    const bool other = checked(IDC_OTHER_MACRO);
    MacrosInDlgData::GetAllMods(other ? data.target.otherMacro : data.target.macroObject, modules);
    md::refillKeepingText(*this, IDC_MODULE, modules);
}

void CDlgMacroCuts::selectOtherMacro() {
    // The pick happens in the drawing, so the dialog gives way to the editor and comes back with
    // CompleteEditorCommand. The two calls belong together: no return may be put between them.
    BeginEditorCommand();
    const bool picked = data.target.UserSelectMacro();
    if (picked)
        refillModules();
    CompleteEditorCommand();
    // No macro picked, now or before: the cut cannot go to another macro.
    if (data.target.otherMacro.isNull()) {
        CheckDlgButton(IDC_OTHER_MACRO, BST_UNCHECKED);
        CheckDlgButton(IDC_THIS_MACRO, BST_CHECKED);
        EnDisCtrl(this, IDC_SELECT_MACRO, false);
    }
}

// The reverse of showRecord. Only the options that the shown kind uses are written; those of other
// kinds keep what the record had.
void CDlgMacroCuts::readRecord() {
    const int kind = shownKind();
    if (!data.existing) {
        data.cutKind = kind;
        data.cutName = GetDlgItemText(IDC_CUT_NAME);
    }
    data.text = GetDlgItemText(IDC_TEXT);
    const int choice = radioChoice();
    if (kind == kCutProfVsPlate) {
        data.optionA = choice != 1;
        // With nothing selected this stores -1, which showRecord shows as no selection again.
        data.choice = dynamic_cast<CComboBox&>(*GetDlgItem(IDC_CHOICE)).GetCurSel();
        data.optionB = checked(IDC_OPTION_B);
        data.optionC = checked(IDC_OPTION_C);
    } else if (kind == kCutProfVsProf3Segments) {
        // Choice 1 gives optionD set and optionE clear, choice 2 sets both, and choice 3 clears
        // optionD and leaves optionE as it was.
        data.optionD = choice != 3;
        if (data.optionD)
            data.optionE = choice != 1;
    }
    if (kind == kCutProfVsPlate || kind == kCutProfInProf)
        data.optionF = checked(IDC_OPTION_F);
    data.varNames = shownNames_;
    if (grid.isAttached()) {
        // A cell still being edited holds what the person typed last.
        grid.SetEditMode(false);
        Vrk_StringArray ticks, values;
        grid.getColumn(kFlagCol, ticks);
        grid.getColumn(kValueCol, values);
        // The flags are emptied first because the loop appends; without this the new ones would
        // stand behind the old. A ticked cell reads as "1".
        data.flags.setLogicalLength(0);
        for (const Vrk_String& tick : ticks)
            data.flags.append(tick == u"1");
        data.values = values;
    }
    if (!data.existing) {
        data.target.placement = checked(IDC_THIS_MACRO) ? MacrosInDlgData::kThisMacro : MacrosInDlgData::kOtherMacro;
        data.target.moduleName = GetDlgItemText(IDC_MODULE);
    }
}

// The result is false in every case; OnOK casts it away so that showing the message and leaving
// fit in one statement.
bool CDlgMacroCuts::refuse(const Vrk_String& text, int caption) {
    MessageBox(text, dialString(caption), MB_OK | MB_ICONWARNING);
    return false;
}

void CDlgMacroCuts::OnOK() {
    // An existing cut keeps its name and module, which it does not show.
    if (!data.existing) {
        if (GetDlgItemText(IDC_CUT_NAME).empty())
            return (void)refuse(dialString(kCutNameMissing), kCutNameMissingCaption);
        if (GetDlgItemText(IDC_MODULE).empty())
            return (void)refuse(dialString(kModuleMissing), kCaptionNew);
    }
    // The checks from here on need the name, the target and the variable names in the record, so
    // the controls are read first. A refusal leaves the copy changed, but not the caller's record,
    // and the next OK reads everything again.
    readRecord();
    bool inUse = false;
    // Only a new cut that goes to another macro is looked up. It is refused when the lookup
    // answers true and has also set inUse; a lookup that answers false does not stop the person.
    if (!data.existing && data.target.placement == MacrosInDlgData::kOtherMacro &&
        DlgMacroCutsData::CutNameInUse(data.target.otherMacro, data.target.moduleName, data.cutName, inUse) && inUse)
        return (void)refuse(dialString(1092) + u"\n" + dialString(1093), 1094);
    // Unlike the checks on name and module, this one holds for existing cuts too.
    if (!data.AreVarNamesValid())
        return (void)refuse(dialString(1095) + u"\n" + dialString(1096) + u" " + dialString(1097) + u" \"gen_\".\n", 1098);
    EndDialog(IDOK);
}

BOOL CDlgMacroCuts::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_KIND && code == CBN_SELCHANGE) {
        // The defaults must be in the record before fillGrid, which reads names, flags and values
        // from it. What was typed in the grid for the previous kind is overwritten.
        data.GetDefaultValues(shownKind());
        fillGrid();
        showKindControls();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_THIS_MACRO:
            EnDisCtrl(this, IDC_SELECT_MACRO, false);
            refillModules();
            return TRUE;
        case IDC_OTHER_MACRO:
            // The button is enabled before the pick because selectOtherMacro may undo it: when no
            // macro results, it disables the button and goes back to this macro.
            EnDisCtrl(this, IDC_SELECT_MACRO, true);
            refillModules();
            selectOtherMacro();
            return TRUE;
        case IDC_SELECT_MACRO:
            selectOtherMacro();
            return TRUE;
        case IDC_RADIO1:
        case IDC_RADIO2:
        case IDC_RADIO3:
            showTextField();
            return TRUE;
        // Option C needs no case of its own, since no other control depends on it.
        case IDC_OPTION_F:
        case IDC_OPTION_B:
            showExclusiveOptions();
            return TRUE;
        default:
            break;
        }
    }
    return ResizableDialog::OnCommand(wParam, lParam);
}

BOOL CDlgMacroCuts::PreTranslateMessage(MSG* msg) {
    // Escape in a grid cell ends the cell's edit; anywhere else it leaves the dialog.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && !md::editingGrid()) {
        // This is the one place that sets the mark, so the caller can tell Escape from another way
        // of cancelling, although IDCANCEL is the result here too.
        escaped = true;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return ResizableDialog::PreTranslateMessage(msg);
}

namespace {

// The record is copied in before the dialog runs and copied out on OK alone, while `escaped` is
// taken over however the dialog ended.
bool runCutsDialog(DlgMacroCutsData& cut, bool& escaped) {
    return vrk::ui::atModuleBoundary(false, "StartDlgMacroCuts", [&] {
        return vrk::ui::runModal<CDlgMacroCuts>(
            vrk::ui::Resources::NoSwitch, [&](CDlgMacroCuts& dialog) { dialog.data = cut; },
            [&](CDlgMacroCuts& dialog, bool ok) {
                escaped = dialog.escaped;
                if (ok)
                    cut = dialog.data;
            });
    });
}

// The core opens the dialog from its own calls (the macro editor's cut button).
const struct CoreHook {
    // The static object registers the dialog when the module is loaded and withdraws it on
    // unloading, so that the core does not keep a pointer to a function that is gone.
    CoreHook() { setMacroCutsDialog(&runCutsDialog); }
    ~CoreHook() { setMacroCutsDialog(nullptr); }
} coreHook;

}  // namespace

// The exported call and the core's hook share runCutsDialog, so a change there affects both ways
// into the dialog.
bool StartDlgMacroCuts(DlgMacroCutsData& cut, bool& escaped) { return runCutsDialog(cut, escaped); }
