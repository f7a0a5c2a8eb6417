/*
 * Adds one size to a values table, with an existing row as its template. Opening the dialog works
 * out which dimensions the system name is made of and shows the template's dimensions in the
 * fields. While the automatic choice is on, a change in a field builds the name anew from that
 * pattern. OK fills a copy of the template row, checks it, inserts it at its sorted place and sets
 * newIndex, which is -1 after an OK that added nothing.
 */
#include "module/library/dlg_edit_lib_simple.h"

#include <algorithm>

#include "core/dialogs/dialog_helpers.h"
#include "core/files/files.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/library/library_languages.h"
#include "module/library/section_picture.h"
#include "module/library/section_shapes.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/gdi_object.h"

namespace {

using namespace vrk::win;
using D = CDlgEditLibSimple;

constexpr int kRowTop = 70;
constexpr int kRowStep = 14;
// Bounds of the pattern search, so that a damaged table cannot keep it busy.
constexpr int kPatternRows = 9999;
constexpr int kSearchesPerPart = 99999;
constexpr int kRectangularTube = 10;

DialogTemplate simpleTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 300;
    t.cy = 249;
    t.style |= WS_THICKFRAME;
    auto& items = t.items;
    items.push_back(rc::pushButton(u"", D::IDC_PICTURE, 7, 7, 120, 212, BS_BITMAP | BS_FLAT | WS_DISABLED));
    items.push_back(rc::groupBox(u"", D::IDC_NAME_FRAME, 134, 4, 159, 60));
    items.push_back(rc::autoRadioButton(u"", D::IDC_AUTOMATIC, 140, 14, 148, 10, WS_GROUP));
    items.push_back(rc::autoRadioButton(u"", D::IDC_TYPED, 140, 26, 148, 10));
    items.push_back(rc::ltext(u"", D::IDC_NAME_LABEL, 140, 43, 40, 8));
    items.push_back(rc::editText(D::IDC_NAME, 182, 40, 105, 14, ES_AUTOHSCROLL));
    for (int k = 1; k <= D::kDimensions; ++k) {
        // With a top of 70 and a step of 14, the third dimension stands at y = 98; its label is 3
        // units lower to line up with the text in the field.
        const int y = kRowTop + (k - 1) * kRowStep;
        items.push_back(rc::ltext(u"", D::labelId(k), 134, y + 3, 96, 8));
        items.push_back(rc::editText(D::valueId(k), 232, y, 61, 12, ES_AUTOHSCROLL));
    }
    items.push_back(rc::defPushButton(u"", IDOK, 7, 228, 50, 14));
    items.push_back(rc::pushButton(u"", IDCANCEL, 61, 228, 50, 14));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(simpleTemplate());

// Split at "x": at least two parts, and the first two equal.
bool isSquareName(const Vrk_String& name) {
    const Vrk_StringArray parts = strToArr(name, u'x');
    return parts.length() >= 2 && parts[0].equal(parts[1], false);
}

// An index outside the row gives an empty text, so callers need not check short rows.
Vrk_String cell(const Vrk_StringArray& row, int i) { return i >= 0 && i < row.length() ? row[i] : Vrk_String(); }

}  // namespace

BOOL CDlgEditLibSimple::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 796}, {IDC_NAME_FRAME, 797}, {IDC_AUTOMATIC, 1377}, {IDC_TYPED, 1378},
                                    {IDOK, 1}, {IDCANCEL, 2}});
    SetDlgItemText(IDC_NAME_LABEL, dialString(797) + u":");
    languages_ = tableLanguageCount(table);
    showPicture();

    int width = 0, height = 0;
    // Measured before ChangeDlgSize applies the remembered size; otherwise that size would become
    // the smallest one allowed.
    if (getDlgSize(this, width, height, true)) {
        minWidth_ = width;
        minHeight_ = height;
    }
    layout_.setUp(GetSafeHwnd());
    for (int id : {IDOK, IDCANCEL}) layout_.setCodes(id, 3, 5);
    layout_.setCodes(IDC_PICTURE, 6, 6);
    for (int id : {IDC_NAME_FRAME, IDC_AUTOMATIC, IDC_TYPED, IDC_NAME_LABEL, IDC_NAME}) layout_.setCodes(id, 5, 3);
    for (int k = 1; k <= kDimensions; ++k) {
        layout_.setCodes(labelId(k), 5, 3);
        layout_.setCodes(valueId(k), 5, 3);
    }
    // Set before ChangeDlgSize, so that the size message it causes moves the controls. Earlier
    // size messages are ignored, because the layout has no codes yet.
    laidOut_ = true;
    ChangeDlgSize(this, u"DLG_EDITLIBSIMPLE", true);

    templateRow = 0;
    table.findSysName(sysName, templateRow);
    // Needs templateRow, which is where the search for a pattern begins.
    derivePattern();
    showTemplateRow();
    // Checked only after the fields are filled. Filling them raises EN_CHANGE, and with this
    // choice already on, the handler would replace the template's own name.
    CheckRadioButton(IDC_AUTOMATIC, IDC_TYPED, IDC_AUTOMATIC);
    EnDisCtrl(this, IDC_NAME, false);
    return TRUE;
}

void CDlgEditLibSimple::showPicture() {
    const Vrk_String name = sectionPictureName(table.shape, Vrk_String(), true);
    auto* button = dynamic_cast<CButton*>(GetDlgItem(IDC_PICTURE));
    if (!button) return;
    if (name.isEmpty()) {
        button->ShowWindow(SW_HIDE);
        return;
    }
    vrk::os::Result<HBITMAP> loaded = loadBitmapHomePath((sectionIconsFolder() + name).view());
    // A picture that cannot be loaded leaves an empty button. The dialog owns the bitmap and
    // deletes it in OnDestroy.
    picture_ = loaded ? *loaded : HBITMAP_NULL;
    button->SetBitmap(picture_);
}

void CDlgEditLibSimple::showTemplateRow() {
    Vrk_StringArray row;
    table.getRow(row, templateRow);
    const int lang = table.getColumnIdx(gMacroLangs.GetCurLanguage());
    if (lang >= 0 && lang < row.length()) SetDlgItemText(IDC_NAME, row[lang]);

    Vrk_StringArray parameters;
    // A built-in shape brings its own parameter names; for others the table's column headers are
    // used, translated where the texts have them.
    if (isBuiltInShape(table.shape)) {
        parameters = sectionShapeColumns(sectionShapeNumber(table.shape));
    } else {
        for (int i = firstDimensionCell(); i < table.columnNames.length(); ++i)
            parameters.append(gMacroLangs.GetString(u"Prof", table.columnNames[i]));
    }
    for (int k = 1; k <= kDimensions; ++k) {
        const int c = firstDimensionCell() + k - 1;
        // Fields past the end of the row are hidden, and automaticName relies on that to know
        // where the values stop. The first one shown is labelled "A. ", then the parameter name
        // and a colon.
        const bool shown = c < row.length();
        if (shown) {
            Vrk_String label = Vrk_String::fromChar(char16_t(u'A' + k - 1)) + u". ";
            if (k <= parameters.length()) label += parameters[k - 1];
            SetDlgItemText(labelId(k), label + u":");
            SetDlgItemText(valueId(k), row[c]);
        }
        ShowOrHideCtrl(this, labelId(k), shown);
        ShowOrHideCtrl(this, valueId(k), shown);
    }
}

// Tries the template row first and then the rows below it, until one has a name whose parts are
// all found among its dimensions. If none has, the incomplete pattern of the last row tried stays,
// and automaticName skips its gaps.
void CDlgEditLibSimple::derivePattern() {
    const int rows = table.rows.length();
    for (int r = templateRow, tried = 0; r < rows && tried < kPatternRows; ++r, ++tried)
        if (derivePattern(r)) return;
}

// Finds for each part of the system name the dimension it repeats. For "50x30x3" with the
// dimensions 50, 30, 3 and 6 the pattern becomes 0, 1, 2, and the fourth dimension is no part of
// the name. The result is false when a part matches no dimension, which is stored as -1.
bool CDlgEditLibSimple::derivePattern(int r) {
    Vrk_StringArray row;
    namePattern.clear();
    namePrefixes.setLogicalLength(0);
    if (!table.getRow(row, r)) return false;
    for (int i = 2; i < 2 + languages() && i < row.length(); ++i) {
        int digit = 0;
        // The text before the first number: "RHS 50x30x3" gives "RHS ". A name without a number
        // adds an empty prefix, so that the prefixes stay in step with the language columns.
        namePrefixes.append(findFirstNumbers(row[i], digit) ? row[i].left(digit) : Vrk_String());
    }
    // Turns a column index into an index in namePrefixes, as the names begin at column 2. Without
    // a column for the current language it is out of range, and showAutomaticName then uses no
    // prefix.
    langPrefix = table.getColumnIdx(gMacroLangs.GetCurLanguage()) - 2;

    Vrk_StringArray dims;
    std::vector<double> numbers;
    for (int c = firstDimensionCell(); c < row.length(); ++c) {
        dims.append(row[c]);
        numbers.push_back(atof(row[c]));
    }
    const Vrk_StringArray parts = splitStringAtSymbol(cell(row, 0), u"x");
    for (int p = 0; p < parts.length(); ++p) {
        const bool number = isNumber(parts[p]);
        const double value = atof(parts[p]);
        int found = -1;
        int from = 0;
        for (int search = 0; search < kSearchesPerPart && from < dims.length(); ++search) {
            int at = -1;
            // Numbers are compared by value, so 2.0 in the name matches a cell with 2; other parts
            // are looked up as text.
            if (number) {
                for (int d = from; d < dims.length(); ++d)
                    if (numbers[std::size_t(d)] == value) {
                        at = d;
                        break;
                    }
            } else {
                at = dims.findAt(parts[p], from, false);
            }
            if (at < 0) break;
            // A dimension serves one part only. For "40x40x3" the second 40 finds dimension 0
            // taken, searches on from 1 and takes that, so width and height can later differ in
            // the new name.
            if (std::find(namePattern.begin(), namePattern.end(), at) == namePattern.end()) {
                found = at;
                break;
            }
            from = at + 1;
        }
        namePattern.push_back(found);
    }
    return std::find(namePattern.begin(), namePattern.end(), -1) == namePattern.end();
}

Vrk_String CDlgEditLibSimple::automaticName() const {
    Vrk_StringArray values;
    for (int k = 1; k <= kDimensions; ++k) {
        const CWnd* field = GetDlgItem(valueId(k));
        // Stops at the first hidden field. IsWindowVisible is also false while the dialog itself
        // is hidden, so a name can only be built once it is on show.
        if (!field || !field->IsWindowVisible()) break;
        values.append(GetDlgItemText(valueId(k)));
    }
    Vrk_String name;
    bool first = true;
    for (int index : namePattern) {
        // Gaps in the pattern are passed over without leaving a stray "x". With the pattern 0, 1,
        // 2 and the fields 60, 40, 4 and 8 the name is "60x40x4".
        if (index < 0 || index >= values.length()) continue;
        if (!first) name += u"x";
        name += values[index];
        first = false;
    }
    return name;
}

void CDlgEditLibSimple::showAutomaticName() {
    // The prefix is for display only: the system name that OnOK stores comes from automaticName
    // without it.
    const Vrk_String prefix = langPrefix >= 0 && langPrefix < namePrefixes.length() ? namePrefixes[langPrefix] : Vrk_String();
    SetDlgItemText(IDC_NAME, prefix + automaticName());
}

BOOL CDlgEditLibSimple::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_AUTOMATIC && code == BN_CLICKED) {
        EnDisCtrl(this, IDC_NAME, false);
        showAutomaticName();
        return TRUE;
    }
    if (id == IDC_TYPED && code == BN_CLICKED) {
        EnDisCtrl(this, IDC_NAME, true);
        return TRUE;
    }
    // Only every second id from IDC_FIRST_VALUE on belongs to a value field, hence the test for an
    // even distance.
    if (code == EN_CHANGE && id >= IDC_FIRST_VALUE && id <= valueId(kDimensions) && (id - IDC_FIRST_VALUE) % 2 == 0) {
        if (IsDlgButtonChecked(IDC_AUTOMATIC)) showAutomaticName();
        return TRUE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

// Square sizes are sorted among themselves. With 40x40x3 and 60x60x4 in the table, 50x50x3 goes
// directly after 40x40x3, wherever that row stands among the other sizes.
int CDlgEditLibSimple::sortedPosition(const Vrk_String& name) const {
    Vrk_StringArray sysNames;
    table.getColumn(sysNames, 0);
    if (!isSquareName(name)) return ObjectExportAddToSorted(sysNames, name);
    Vrk_StringArray squares;
    for (int i = 0; i < sysNames.length(); ++i)
        if (isSquareName(sysNames[i])) squares.append(sysNames[i]);
    const int p = ObjectExportAddToSorted(squares, name);
    const Vrk_String reference = squares[p > 0 ? p - 1 : 0];
    int at = -1;
    return sysNames.find(reference, at, true) ? at + 1 : 1;
}

// Concerns shape 10 alone: the fourth dimension must be greater than the third unless it is 0. A
// third of 2 passes with a fourth of 4 or 0 and is refused with a fourth of 2.
bool CDlgEditLibSimple::refusedTube(const Vrk_StringArray& row) const {
    if (!isBuiltInShape(table.shape) || sectionShapeNumber(table.shape) != kRectangularTube) return false;
    const int d3 = firstDimensionCell() + 2, d4 = firstDimensionCell() + 3;
    if (d4 >= row.length()) return false;
    const double wall = atof(row[d4]);
    return wall != 0 && !(wall > atof(row[d3]));
}

void CDlgEditLibSimple::OnOK() {
    newIndex = -1;
    Vrk_StringArray row;
    // The row must have room for the two leading cells and a name for each prefix. If it has not,
    // the dialog closes with nothing added and newIndex at -1.
    if (!table.getRow(row, templateRow) || row.length() < 2 || row.length() < namePrefixes.length() + 2) {
        EndDialog(IDOK);
        return;
    }
    row[1] = u"1";
    const bool automatic = IsDlgButtonChecked(IDC_AUTOMATIC) != 0;
    const Vrk_String name = automatic ? automaticName() : Vrk_String(GetDlgItemText(IDC_NAME));
    // A size needs a name of its own: the system name identifies it in every model.
    int existing = -1;
    if (name.isEmpty() || table.findSysName(name, existing)) {
        MessageBox(dialString(1790) + u".\n\n" + dialString(888) + u".", dialString(1098), MB_OK | MB_ICONWARNING);
        return;
    }
    // An automatic name gets each language's own prefix, as in "RHS 60x40x4" and "KK 60x40x4"; a
    // typed name goes into every language column as it stands.
    for (int i = 0; i < namePrefixes.length(); ++i) row[2 + i] = automatic ? namePrefixes[i] + name : name;
    row[0] = name;
    const int firstDim = 2 + namePrefixes.length();
    // Cells beyond the last field keep the template's values.
    for (int j = firstDim; j < row.length() && j - firstDim < kDimensions; ++j)
        row[j] = GetDlgItemText(valueId(j - firstDim + 1));
    if (refusedTube(row)) {
        MessageBox(dialString(1457) + u"\n" + dialString(1458) + u"\n\n" + dialString(888) + u".", dialString(1098),
                   MB_OK | MB_ICONWARNING);
        // The dialog stays open for another try. The row is a local copy, so the table has not
        // changed.
        return;
    }
    const int position = sortedPosition(name);
    table.rows.insertAt(position, row);
    // Asked after the insertion, because the index has to count the new row.
    newIndex = table.getfilteredIdx(position);
    EndDialog(IDOK);
}

void CDlgEditLibSimple::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    if (laidOut_) layout_.place();
}

void CDlgEditLibSimple::OnGetMinMaxInfo(MINMAXINFO* info) {
    CAcUiDialog::OnGetMinMaxInfo(info);
    // The larger minimum holds, so the base class can ask for more room but not for less than the
    // size the dialog opened with.
    info->ptMinTrackSize.x = std::max<long>(info->ptMinTrackSize.x, minWidth_);
    info->ptMinTrackSize.y = std::max<long>(info->ptMinTrackSize.y, minHeight_);
}

void CDlgEditLibSimple::OnDestroy() {
    WriteDlgSize(this, u"DLG_EDITLIBSIMPLE");
    // Taken off the button before it is deleted, so that the control never holds a handle to a
    // deleted bitmap.
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(IDC_PICTURE))) button->SetBitmap(HBITMAP_NULL);
    if (picture_ != HBITMAP_NULL) DeleteObject(picture_);
    picture_ = HBITMAP_NULL;
    CAcUiDialog::OnDestroy();
}
