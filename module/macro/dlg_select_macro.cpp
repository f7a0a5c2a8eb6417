/*
 * Shows a modal, resizable dialog that lets the user choose a macro drawing from a list of
 * thumbnails, narrowed by a grid of tick boxes. The entry functions at the end load a filter
 * object with the drawings, and that object decides what both the grid and the list display. A
 * tick changes the filter, after which grid and list are refilled from it. Closing through OK or
 * the alternative button copies the chosen path and the exit flag back to the caller, while
 * cancelling leaves the caller's variables as they were.
 */
#include "module/macro/dlg_select_macro.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/files/files.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/frame/launcher.h"
#include "module/resources/module_resources.h"
#include "platform/spread/window/spread_api.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgSelectMacro;
using R = CResizer;

constexpr const char16_t* kRegistrySection = u"DLG_SELECT_MACRO";
// True means the filter area is shown. OnInitDialog reads this value and OnDestroy writes it, so
// both must use the same section and name.
constexpr const char16_t* kLargeValue = u"LARGE_DLG";
constexpr const char16_t* kToggleTip = u"Show or hide filter options";
// The note takes this much of the list's height.
constexpr int kNoteHeight = 60;
// The group box is this much taller than the part the filter takes.
constexpr int kGroupFrame = 8;
constexpr int kTickWidth = 20;

DialogTemplate selectMacroTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 223;
    t.cy = 225;
    // The sizing border lets the user drag the edges, which is what gives the anchors in kLayout
    // their use.
    t.style |= WS_THICKFRAME;
    t.items = {
        rc::pushButton(u"", D::IDC_TOGGLE_FILTER, 7, 7, 16, 14, WS_TABSTOP),
        rc::groupBox(u"", D::IDC_FILTER_GROUP, 27, 3, 189, 94),
        rc::control(u"", D::IDC_GRID, u"STATIC", SS_BLACKFRAME, 33, 14, 177, 78),
        rc::control(u"", D::IDC_MACROS, u"SysListView32",
                    LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 101, 209, 98),
        rc::ltext(u"", D::IDC_NOTE, 7, 166, 209, 32),
        rc::autoCheckBox(u"", D::IDC_FILTER_ON, 7, 194, 209, 0),
        rc::defPushButton(u"", IDOK, 7, 204, 50, 14, WS_TABSTOP),
        rc::pushButton(u"", IDCANCEL, 61, 204, 50, 14, WS_TABSTOP),
        rc::pushButton(u"", D::IDC_ALT_EXIT, 166, 204, 50, 14, WS_TABSTOP),
    };
    // The note lies over the lower part of the list (166 to 198 against 101 to 199 in dialog
    // units), so it starts hidden. OnInitDialog shows it only after a request through showNote,
    // and shortens the list to uncover it.
    for (auto& item : t.items)
        if (item.id == D::IDC_NOTE || item.id == D::IDC_FILTER_ON)
            item.style &= ~WS_VISIBLE;
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(selectMacroTemplate());

// Only the macro list is tied to all four sides, so it takes up the extra height when the dialog
// grows. The filter group and grid widen but keep their height, and the buttons keep their size
// and follow the bottom edge.
constexpr R::CBorderInfo kLayout[] = {
    {D::IDC_FILTER_GROUP, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::keepSize()},
    {D::IDC_GRID, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::keepSize()},
    {D::IDC_TOGGLE_FILTER, R::toDialog(R::Left), R::toDialog(R::Top), R::keepSize(), R::keepSize()},
    {D::IDC_MACROS, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {D::IDC_NOTE, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {D::IDC_FILTER_ON, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {IDOK, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {IDCANCEL, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {D::IDC_ALT_EXIT, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
};

// MoveWindow expects a child's position in the parent's client coordinates, whereas GetWindowRect
// reports screen coordinates, hence the conversion. The id must belong to an existing control, as
// the pointer is used without a test.
CRect rectInDialog(const CWnd& dialog, int id) {
    CRect r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

}  // namespace

CDlgSelectMacro::~CDlgSelectMacro() = default;

BOOL CDlgSelectMacro::OnInitDialog() {
    ResizableDialog::OnInitDialog();
    if (grid.attachToItem(this, IDC_GRID)) {
        grid.setStandardLook(true);
        grid.SetBool(SSB_ROWHEADERS, false);
    }
    toggle_.SubclassDlgItem(IDC_TOGGLE_FILTER, this);
    toggle_.SetIcon(kFilterShownIcon);
    toggle_.SetTooltipText(Vrk_String(kToggleTip));
    if (!altExit)
        EnDisCtrl(this, IDC_ALT_EXIT, false);
    if (showNote) {
        SetDlgItemText(IDC_NOTE, dialString(1312) + u"\n" + dialString(1313));
        ShowOrHideCtrl(this, IDC_NOTE, true);
        CRect list = rectInDialog(*this, IDC_MACROS);
        list.bottom -= kNoteHeight;
        GetDlgItem(IDC_MACROS)->MoveWindow(&list);
    }
    // The opening size also serves as the smallest size the dialog may have.
    const CSize size = getSafeDlgSize(this);
    minWidth = size.cx;
    minHeight = size.cy;
    initSizing(kLayout, std::size(kLayout), size);
    macros_.SubclassDlgItem(IDC_MACROS, this);
    macros_.Init();
    SetWindowText(title.isEmpty() ? dialString(1116) : title);
    SetDlgItemText(IDC_FILTER_GROUP, dialString(1644) + u"  ");
    vrk::ui::setDialogTexts(*this, {{IDOK, 1}, {IDCANCEL, 2}, {IDC_FILTER_ON, 1118}, {IDC_ALT_EXIT, 1309}});
    // The thumbnail size has to be set before makePreviews, which reads it back from the list to
    // size the pictures it creates.
    macros_.SetThumbnailSize(filter.thumbWidth(), filter.thumbHeight());
    makePreviews();
    fillFilterGrid();
    CheckDlgButton(IDC_FILTER_ON, BST_CHECKED);
    fillMacroList();
    // Measured while the group still has its full height, and needed by showFilter below as the
    // distance to move. A group 160 pixels high gives 152, so hiding the filter leaves a strip of
    // 8.
    filterHeight = rectInDialog(*this, IDC_FILTER_GROUP).Height() - kGroupFrame;
    filterVisible = readDlgRegBool(kRegistrySection, kLargeValue, true);
    showFilter(filterVisible, true);
    return TRUE;
}

// Drawings that have their own bmp beside them are left alone; the rest get a generated picture
// with the extension abm. This must run before fillMacroList, which falls back to those abm files.
void CDlgSelectMacro::makePreviews() {
    Vrk_StringArray drawings, missing;
    filter.getAllDwgFiles(drawings);
    for (const Vrk_String& drawing : drawings)
        if (!fileExists(changeExtension(drawing, u"bmp")))
            missing.append(drawing);
    if (!missing.isEmpty())
        CreatePreviewBMPs(missing, macros_.GetThumbnailSize().cx, macros_.GetThumbnailSize().cy, u"abm");
}

// The arrays run in parallel, one entry per drawing, so every pass must append to each of them,
// even when no bmp is found.
void CDlgSelectMacro::fillMacroList() {
    Vrk_StringArray drawings, pictures, names, shortNames;
    filter.getFilteredMacros(drawings);
    for (const Vrk_String& drawing : drawings) {
        const Vrk_String bmp = changeExtension(drawing, u"bmp");
        pictures.append(fileExists(bmp) ? bmp : changeExtension(drawing, u"abm"));
        const Vrk_String name = gMacroLangs.GetString(Vrk_String(), getFileName(drawing, false));
        names.append(name);
        shortNames.append(stripNumbersAtEnd(name));
    }
    // Shortened names serve only while they still tell every macro apart.
    macros_.SetImages(pictures, hasDuplicates(shortNames, false) ? names : shortNames);
}

// Each level of a row takes two grid columns: level k has its tick in column 2k+1 and its text in
// 2k+2, so level 2 uses columns 5 and 6. While gridReady is false, tickChanged ignores the grid.
// It stays false when there is no grid or nothing to show.
void CDlgSelectMacro::fillFilterGrid() {
    gridReady = false;
    Vrk_Array<AcArray<bool>> flags;
    filter.getMergedProperties(rows_, flags);
    if (!grid.isAttached())
        return;
    int longest = 0;
    for (const Vrk_StringArray& row : rows_)
        longest = std::max(longest, row.length());
    grid.setRowCount(0);
    grid.setColCount(2 * longest, false);
    grid.setRowCount(rows_.length());
    if (longest == 0 || rows_.isEmpty())
        return;
    Vrk_StringArray headers;
    for (int k = 0; k < longest; ++k) {
        headers.append(k == 0 ? dialString(1119) : dialString(1120) + u" " + Vrk_String(k));
        headers.append(Vrk_String());
    }
    grid.setColumnHeaders(headers);
    const HWND h = grid.GetSafeHwnd();
    for (int k = 0; k < longest; ++k) {
        const int tickCol = 2 * k + 1, textCol = tickCol + 1;
        grid.setCheckColumn(tickCol, false, true);
        grid.setTextType(textCol, 1, textCol, rows_.length());
        for (int r = 0; r < rows_.length(); ++r) {
            // Grid rows count from 1, while rows_ and flags count from 0.
            const int row = r + 1;
            if (k < rows_[r].length()) {
                // A flag array shorter than its row is tolerated: levels without a flag appear
                // unticked.
                grid.setCellText(tickCol, row, flags[r].isValid(k) && flags[r][k] ? u"1" : u"0");
                grid.setCellText(textCol, row, rows_[r][k]);
                SSSetLock(h, textCol, row, true);
            } else {
                // Rows may differ in length, so the cells past a row's end are coloured and
                // locked, leaving nothing there to tick.
                SSSetColorRange(h, tickCol, row, textCol, row, kUnusedCellColor, RGB(0, 0, 0));
                SSLockRange(h, tickCol, row, textCol, row, true);
            }
        }
    }
    grid.autoFitColumns(false);
    // The header spans both columns of a pair: the narrow tick column and the text column
    // together must leave room for its text.
    for (int k = 0; k < longest; ++k) {
        const int tickCol = 2 * k + 1, textCol = tickCol + 1;
        grid.SetColWidthInPixels(tickCol, kTickWidth);
        // With a header 95 pixels wide and a tick column of 20, the text column must be at least
        // 75. Wider text columns keep their fitted width.
        const int needed = grid.getCellWidth(tickCol, Vrk_Spread::kHeader) - kTickWidth;
        if (SSGetColWidthInPixels(h, textCol) < needed)
            grid.SetColWidthInPixels(textCol, needed);
    }
    gridReady = true;
}

void CDlgSelectMacro::tickChanged() {
    if (!gridReady)
        return;
    int col = 0, row = 0;
    if (!grid.getActiveCell(col, row) || row < 1 || row > rows_.length() || col < 1 || col % 2 == 0)
        return;
    // Inverts the column layout of fillFilterGrid: column 5 in row 2 gives k = 2 and rows_[1][2].
    // Even columns hold text and were turned away above.
    const int k = (col - 1) / 2;
    const Vrk_StringArray& texts = rows_[row - 1];
    if (k >= texts.length())
        return;
    // The box has toggled already: its value is the new state.
    Vrk_String value;
    grid.getCellText(col, row, Vrk_Spread::kValue, value);
    const bool status = value == u"1";
    // The first level stands for the module itself; later levels are properties, addressed by the
    // module's text together with their own.
    if (k == 0)
        filter.setModuleStatus(texts[0], status);
    else
        filter.setModulePropStatus(texts[0], texts[k], status);
    // This rewrites rows_, so the reference texts must not be used after it.
    fillFilterGrid();
    fillMacroList();
}

// A positive dy moves the control down. With stretch the bottom edge stays put, so a dy of -150
// makes the control 150 pixels taller instead of moving it.
void CDlgSelectMacro::shiftControl(int id, int dy, bool stretch) {
    CRect r = rectInDialog(*this, id);
    r.top += dy;
    if (!stretch)
        r.bottom += dy;
    GetDlgItem(id)->MoveWindow(&r);
}

void CDlgSelectMacro::showFilter(bool visible, bool atStart) {
    if (visible)
        grid.show();
    else
        grid.hide();
    // The template is laid out with the filter visible, so opening in that state needs no move.
    // Otherwise each call shifts by the full filterHeight, so the call must represent a real
    // change of state; repeating the same state would shift the controls twice.
    if (!visible || !atStart) {
        const int dy = visible ? filterHeight : -filterHeight;
        CRect group = rectInDialog(*this, IDC_FILTER_GROUP);
        group.bottom += dy;
        GetDlgItem(IDC_FILTER_GROUP)->MoveWindow(&group);
        // The list takes the room the filter leaves, and gives it back.
        shiftControl(IDC_MACROS, dy, true);
    }
    toggle_.SetIcon(visible ? kFilterShownIcon : kFilterHiddenIcon);
    // The controls were moved outside the layout's control, so it is set up again from kLayout for
    // later resizing.
    resetLayout(kLayout, std::size(kLayout));
}

BOOL CDlgSelectMacro::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_TOGGLE_FILTER && code == BN_CLICKED) {
        filterVisible = !filterVisible;
        showFilter(filterVisible, false);
        return TRUE;
    }
    // Needs no selection: it closes with IDOK and leaves selectedPath as the caller supplied it,
    // so altExit is what tells the two exits apart.
    if (id == IDC_ALT_EXIT && code == BN_CLICKED) {
        altExit = true;
        EndDialog(IDOK);
        return TRUE;
    }
    // The grid tells both the press and the release of every click; the press alone is the tick.
    if (id == IDC_GRID && code == SSN_BUTTONDOWN) {
        tickChanged();
        return TRUE;
    }
    return ResizableDialog::OnCommand(wParam, lParam);
}

BOOL CDlgSelectMacro::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == UINT_PTR(IDC_MACROS) && header->code == NM_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return ResizableDialog::OnNotify(wParam, lParam, result);
}

// Also reached by a double click in the list. Without a selection the dialog simply stays open.
void CDlgSelectMacro::OnOK() {
    const Vrk_String name = macros_.GetSelectionName();
    if (name.isEmpty())
        return;
    // The list was filled with bmp and abm pictures, so the extension is changed to name the
    // drawing again.
    selectedPath = changeExtension(name, u"dwg");
    altExit = false;
    EndDialog(IDOK);
}

// Runs however the dialog is closed, so the filter's visibility is remembered after a cancel too.
void CDlgSelectMacro::OnDestroy() {
    writeDlgRegBool(kRegistrySection, kLargeValue, filterVisible);
    ResizableDialog::OnDestroy();
}

// altExit works in both directions: on entry it decides whether the alternative button is enabled,
// and after a confirmed close it tells whether that button was used.
bool StartDlgSelectMacro(const Vrk_String& title, const Vrk_StringArray& names, const AcArray<bool>& enabled,
                         const int& width, const int& height, Vrk_String& selectedPath, bool& altExit,
                         bool showNote) {
    return vrk::ui::atModuleBoundary(false, "StartDlgSelectMacro", [&] {
        return vrk::ui::runModal<CDlgSelectMacro>(
            vrk::ui::Resources::Switch,
            [&](CDlgSelectMacro& dialog) {
                dialog.title = title;
                dialog.filter.init(names, enabled, width, height);
                dialog.altExit = altExit;
                dialog.showNote = showNote;
                dialog.selectedPath = selectedPath;
            },
            [&](CDlgSelectMacro& dialog, bool ok) {
                if (!ok)
                    return;
                selectedPath = dialog.selectedPath;
                altExit = dialog.altExit;
            });
    });
}

// Variant for callers without preset states: it builds one true entry per name, so every macro
// starts enabled.
bool StartDlgSelectMacro(const Vrk_String& title, const Vrk_StringArray& names, const int& width, const int& height,
                         Vrk_String& selectedPath, bool& altExit, bool showNote) {
    AcArray<bool> enabled;
    for (int i = 0; i < names.length(); ++i)
        enabled.append(true);
    return StartDlgSelectMacro(title, names, enabled, width, height, selectedPath, altExit, showNote);
}
