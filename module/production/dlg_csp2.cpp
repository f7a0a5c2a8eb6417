/*
 * Shows three tables of rows for one project at a time and exchanges the second and third with the
 * optimiser's files. `data` holds the rows of every project, while the grids hold an editable copy
 * for `current_` alone. Code that reads `data` or moves to another project therefore calls
 * storeCurrent first, and code that changes `data` shows the affected grids again afterwards.
 * Combo positions index projectNames and projectIds, whereas table rows belong to the identifier
 * in `current_`, with -1 for no project. In export mode the run button writes stock files;
 * otherwise it reads the newest files of all projects and reports on them.
 */
#include "module/production/dlg_csp2.h"

#include <algorithm>
#include <ctime>

#include "core/dialogs/dialog_helpers.h"
#include "core/files/file_name_check.h"
#include "core/files/files.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/frame/launcher.h"
#include "module/production/csp_exchange.h"
#include "module/resources/module_resources.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/common_dialogs.h"
#include "platform/win/controls/combo_box.h"

namespace {

using namespace vrk::win;
using D = Vrk_DlgCSP2;
using R = CResizer;

// These arrays run in parallel: the position is the table number in data.tables and grids_, and
// OnCommand finds the table of a clicked row button by it.
constexpr int kGrids[] = {D::IDC_GRID_0, D::IDC_GRID_1, D::IDC_GRID_2};
constexpr int kFrames[] = {D::IDC_FRAME_0, D::IDC_FRAME_1, D::IDC_FRAME_2};
constexpr int kFrameTexts[] = {625, 626, 627};
constexpr int kInsert[] = {D::IDC_INSERT_0, D::IDC_INSERT_1, D::IDC_INSERT_2};
constexpr int kDelete[] = {D::IDC_DELETE_0, D::IDC_DELETE_1, D::IDC_DELETE_2};

// Frames of 130 units side by side in the tables' frame; each grid fills its frame above a row
// of icon buttons: row buttons under its left end, file buttons under its right end.
DialogTemplate csp2Template() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 420;
    t.cy = 222;
    t.style |= WS_THICKFRAME;
    auto& items = t.items;
    // Captions stay empty here because OnInitDialog sets them from the text numbers.
    items.push_back(rc::ltext(u"", D::IDC_PROJECT_LABEL, 7, 9, 40, 8));
    items.push_back(rc::comboBox(D::IDC_PROJECTS, 50, 7, 250, 100, CBS_DROPDOWNLIST | WS_VSCROLL));
    items.push_back(rc::pushButton(u"", D::IDC_NEW_PROJECT, 306, 6, 52, 14));
    items.push_back(rc::pushButton(u"", D::IDC_DELETE_PROJECT, 361, 6, 52, 14));
    items.push_back(rc::groupBox(u"", D::IDC_TABLES, 7, 25, 406, 169));
    for (int i = 0; i < 3; ++i) {
        // Frames start at 12, 145 and 278; at 130 wide they leave gaps of 3, and the last ends at
        // 408, inside the tables' frame that ends at 413.
        const int x = 12 + i * 133;
        items.push_back(rc::groupBox(u"", kFrames[i], x, 36, 130, 153));
        // A static control only reserves the place; OnInitDialog attaches the grid to it.
        items.push_back(rc::control(u"", kGrids[i], u"STATIC", WS_BORDER, x + 5, 47, 120, 119));
        items.push_back(rc::pushButton(u"", kInsert[i], x + 5, 170, 16, 14, BS_ICON));
        items.push_back(rc::pushButton(u"", kDelete[i], x + 23, 170, 16, 14, BS_ICON));
    }
    // The x values are those of the second and third frame. The save button ends at x + 125,
    // exactly the grid's right edge: 145 + 109 + 16 = 270 = 150 + 120.
    const struct {
        int open, save, x;
    } files[] = {{D::IDC_OPEN_STOCK, D::IDC_SAVE_STOCK, 12 + 133}, {D::IDC_OPEN_BUY, D::IDC_SAVE_BUY, 12 + 266}};
    for (const auto& f : files) {
        items.push_back(rc::pushButton(u"", f.open, f.x + 91, 170, 16, 14, BS_ICON));
        items.push_back(rc::pushButton(u"", f.save, f.x + 109, 170, 16, 14, BS_ICON));
    }
    items.push_back(rc::defPushButton(u"", IDOK, 7, 201, 50, 14));
    items.push_back(rc::pushButton(u"", IDCANCEL, 61, 201, 50, 14));
    items.push_back(rc::autoCheckBox(u"", D::IDC_CHOOSE_FILES, 186, 203, 160, 10));
    items.push_back(rc::pushButton(u"", D::IDC_RUN_ALL, 350, 201, 63, 14));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(csp2Template());

// Rules in order: a control comes after those whose edges it follows.
std::vector<R::CBorderInfo> resizeRules() {
    const R::CBorder left = R::toDialog(R::Left), top = R::toDialog(R::Top), right = R::toDialog(R::Right),
                     bottom = R::toDialog(R::Bottom), keep = R::keepSize(), share = R::proportional();
    // Borders are given as left, top, right, bottom. The first two frames take a share of the
    // width and each next frame starts where the one before ends; the last is tied to the dialog's
    // right edge, so it takes up what is left.
    std::vector<R::CBorderInfo> rules = {
        {D::IDC_PROJECT_LABEL, left, top, keep, keep},
        {D::IDC_PROJECTS, left, top, right, keep},
        {D::IDC_NEW_PROJECT, right, top, keep, keep},
        {D::IDC_DELETE_PROJECT, right, top, keep, keep},
        {D::IDC_TABLES, left, top, right, bottom},
        {D::IDC_FRAME_0, left, top, share, bottom},
        {D::IDC_FRAME_1, R::toControl(D::IDC_FRAME_0, R::Right), top, share, bottom},
        {D::IDC_FRAME_2, R::toControl(D::IDC_FRAME_1, R::Right), top, right, bottom},
    };
    for (int i = 0; i < 3; ++i) {
        const int f = kFrames[i];
        rules.push_back({kGrids[i], R::toControl(f, R::Left), R::toControl(f, R::Top), R::toControl(f, R::Right),
                         R::toControl(f, R::Bottom)});
        for (int id : {kInsert[i], kDelete[i]})
            rules.push_back({id, R::toControl(kGrids[i], R::Left), bottom, keep, keep});
    }
    // File buttons follow the right edge of their grid and row buttons the left one, so the two
    // groups move apart as the grid widens.
    for (int id : {D::IDC_OPEN_STOCK, D::IDC_SAVE_STOCK})
        rules.push_back({id, R::toControl(D::IDC_GRID_1, R::Right), bottom, keep, keep});
    for (int id : {D::IDC_OPEN_BUY, D::IDC_SAVE_BUY})
        rules.push_back({id, R::toControl(D::IDC_GRID_2, R::Right), bottom, keep, keep});
    for (int id : {IDOK, IDCANCEL})
        rules.push_back({id, left, bottom, keep, keep});
    for (int id : {D::IDC_CHOOSE_FILES, D::IDC_RUN_ALL})
        rules.push_back({id, right, bottom, keep, keep});
    return rules;
}

// Out of use in export mode: only the project list, the stock table and the export stay.
constexpr int kNotForExport[] = {D::IDC_NEW_PROJECT, D::IDC_DELETE_PROJECT, D::IDC_TABLES, D::IDC_FRAME_0,
                                 D::IDC_GRID_0,      D::IDC_FRAME_2,        D::IDC_GRID_2, D::IDC_INSERT_0,
                                 D::IDC_DELETE_0,    D::IDC_INSERT_2,       D::IDC_DELETE_2, D::IDC_OPEN_BUY,
                                 D::IDC_SAVE_BUY};
// Rows typed with no project would belong nowhere, so these wait for one.
constexpr int kNeedProject[] = {D::IDC_GRID_0,   D::IDC_GRID_1, D::IDC_GRID_2,   D::IDC_INSERT_0, D::IDC_DELETE_0,
                                D::IDC_INSERT_1, D::IDC_DELETE_1, D::IDC_INSERT_2, D::IDC_DELETE_2};

Vrk_String quoted(const Vrk_String& text) { return Vrk_String(u"\"") + text + u"\""; }

// Local time, with the month name in the language of the C locale. Gives an empty text when the
// time cannot be converted or the result does not fit the buffer, in which case strftime returns
// 0.
Vrk_String timeText(std::time_t time) {
    std::tm local{};
    if (!localtime_r(&time, &local))
        return {};
    char buffer[128];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%d %B, %Y (%H:%M)", &local);
    return n ? Vrk_String::fromUtf8(std::string(buffer, n)) : Vrk_String();
}

}  // namespace

BOOL Vrk_DlgCSP2::OnInitDialog() {
    ResizableDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 620},
                                    {IDOK, 1},
                                    {IDCANCEL, 2},
                                    {IDC_PROJECT_LABEL, 621},
                                    {IDC_NEW_PROJECT, 622},
                                    {IDC_DELETE_PROJECT, 623},
                                    {IDC_TABLES, 624},
                                    {IDC_FRAME_0, 625},
                                    {IDC_FRAME_1, 626},
                                    {IDC_FRAME_2, 627},
                                    {IDC_RUN_ALL, data.exportMode ? 628 : 629},
                                    {IDC_CHOOSE_FILES, 630}});
    // The grids must be attached and set up before showCurrent fills them. Three columns are the
    // start; showing a project adds more when its rows need them.
    for (int t = 0; t < DlgCSP2Data::kTables; ++t) {
        Vrk_Spread& g = grids_[t];
        g.attachToItem(this, kGrids[t], false);
        g.setStandardLook(true);
        g.SetBool(4, false);
        g.setResizeRule(1, 0, 0);
        g.setColCount(3, false);
    }
    const struct {
        int id;
        UINT icon;
        int tooltip;
    } icons[] = {{IDC_INSERT_0, kInsertIcon, 616}, {IDC_DELETE_0, kDeleteIcon, 617}, {IDC_INSERT_1, kInsertIcon, 616},
                 {IDC_DELETE_1, kDeleteIcon, 617}, {IDC_OPEN_STOCK, kOpenIcon, 618}, {IDC_SAVE_STOCK, kSaveIcon, 619},
                 {IDC_INSERT_2, kInsertIcon, 616}, {IDC_DELETE_2, kDeleteIcon, 617}, {IDC_OPEN_BUY, kOpenIcon, 618},
                 {IDC_SAVE_BUY, kSaveIcon, 619}};
    // The loop below uses one list for both arrays, so a button added to the list without room in
    // iconButtons_ stops the build.
    static_assert(std::size(icons) == kIconButtons);
    for (std::size_t i = 0; i < std::size(icons); ++i) {
        CButtonST& b = iconButtons_[i];
        b.SubclassDlgItem(icons[i].id, this);
        b.SetFlat(true);
        b.SetIcon(icons[i].icon);
        b.SetTooltipText(dialString(icons[i].tooltip));
    }

    FillCombo(this, IDC_PROJECTS, data.projectNames, 0);
    // Selecting an entry from code sends no CBN_SELCHANGE, so `current_` has to be set here to
    // match the first entry.
    current_ = data.projectCount() > 0 ? data.projectIds[0] : -1;
    showCurrent();
    if (!data.exportMode)
        ShowOrHideCtrl(this, IDC_CHOOSE_FILES, false);
    updateEnabled();

    // The dialog's present size becomes the smallest one allowed, with 200 by 130 used when it
    // cannot be determined.
    int width = 0, height = 0;
    const CSize minimum = getDlgSize(this, width, height, true) ? CSize(width, height) : CSize(200, 130);
    const std::vector<R::CBorderInfo> rules = resizeRules();
    initSizing(rules.data(), rules.size(), minimum);
    return TRUE;
}

BOOL Vrk_DlgCSP2::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Has to come before the test for BN_CLICKED, which passes every other notification on to the
    // base class.
    if (id == IDC_PROJECTS && code == CBN_SELCHANGE) {
        selectProject(selectedIndex());
        return TRUE;
    }
    if (code != BN_CLICKED)
        return ResizableDialog::OnCommand(wParam, lParam);
    for (int t = 0; t < DlgCSP2Data::kTables; ++t) {
        if (id == kInsert[t] || id == kDelete[t]) {
            if (id == kInsert[t])
                grids_[t].insertRowAfterActive(false);
            else
                grids_[t].deleteActiveRow();
            // Marks the grid as changed. The inserted or deleted row reaches `data` only with the
            // next storeCurrent.
            grids_[t].SetBool(SSB_CHANGEMADE, true);
            return TRUE;
        }
    }
    switch (id) {
    case IDC_NEW_PROJECT:
        newProject();
        return TRUE;
    case IDC_DELETE_PROJECT:
        deleteProject();
        return TRUE;
    case IDC_OPEN_STOCK:
    case IDC_SAVE_STOCK:
    case IDC_OPEN_BUY:
    case IDC_SAVE_BUY:
        fileButton(id);
        return TRUE;
    case IDC_RUN_ALL:
        if (data.exportMode)
            exportAll();
        else
            readAllResults();
        return TRUE;
    default:
        return ResizableDialog::OnCommand(wParam, lParam);
    }
}

void Vrk_DlgCSP2::OnOK() {
    // Edits since the last store exist only in the grids, so they are taken over before the dialog
    // ends.
    storeCurrent();
    EndDialog(IDOK);
}

// Gives the position in the list, not the identifier: with identifiers 1 and 3, the second entry
// gives 1 while its rows are stored under 3. Nothing selected gives -1.
int Vrk_DlgCSP2::selectedIndex() const {
    const int sel = vrk::ui::dialogItem<CComboBox>(*this, IDC_PROJECTS).GetCurSel();
    return sel >= 0 && sel < data.projectCount() ? sel : -1;
}

void Vrk_DlgCSP2::showProject(int table) {
    vrk::ui::csp::showProject(grids_[table], data.tables[table], current_);
}

void Vrk_DlgCSP2::showCurrent() {
    for (int t = 0; t < DlgCSP2Data::kTables; ++t) {
        showProject(t);
        grids_[t].relayout();
    }
}

void Vrk_DlgCSP2::storeCurrent() {
    // Without a project there is no identifier to store rows under.
    if (current_ < 0)
        return;
    for (int t = 0; t < DlgCSP2Data::kTables; ++t)
        vrk::ui::csp::storeProject(grids_[t], data.tables[t], current_);
}

void Vrk_DlgCSP2::selectProject(int index) {
    // Must run while `current_` still names the project on screen. Going from project 1 to 3, a
    // store after the change would put the rows of 1 in place of those of 3.
    storeCurrent();
    current_ = index >= 0 ? data.projectIds[index] : -1;
    showCurrent();
    updateEnabled();
}

void Vrk_DlgCSP2::updateEnabled() {
    auto listed = [](const auto& ids, int id) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); };
    // The first pass looks at project and mode together, so in export mode with a project the
    // second grid is enabled but the first is not. The second pass adds controls that need no
    // project, such as the button for a new one. The file buttons do not depend on a project here;
    // fileButton itself returns when none is selected.
    for (int id : kNeedProject)
        EnDisCtrl(this, id, current_ >= 0 && !(data.exportMode && listed(kNotForExport, id)));
    if (data.exportMode)
        for (int id : kNotForExport)
            EnDisCtrl(this, id, false);
}

void Vrk_DlgCSP2::newProject() {
    Vrk_DlgPromptString prompt(this);
    prompt.title = dialString(631);
    prompt.prompt = dialString(632);
    prompt.value = dialString(171);
    prompt.okCaption = dialString(1);
    prompt.cancelCaption = dialString(2);
    if (prompt.DoModal() != IDOK)
        return;
    // The name becomes the project's folder: one that cannot be refused with a word why.
    if (warnInvalidFileName(prompt.value))
        return;
    const int id = data.addProject(prompt.value);
    if (id < 0)
        return;
    FillCombo(this, IDC_PROJECTS, data.projectNames, data.projectCount() - 1);
    // `current_` is still the project shown before, so its edits are saved under its own
    // identifier although the combo already stands on the new one. A cancelled prompt or refused
    // name returns earlier and leaves the grids as they are.
    storeCurrent();
    current_ = id;
    showCurrent();
    updateEnabled();
}

void Vrk_DlgCSP2::deleteProject() {
    const int sel = selectedIndex();
    if (sel < 0 || !data.removeProject(sel))
        return;
    // The position stays, which selects the project that followed, unless the last one was
    // deleted: with three projects, deleting position 2 gives min(2, 1) = 1. Deleting the only
    // project gives -1 and empties the grids.
    const int next = std::min(sel, data.projectCount() - 1);
    FillCombo(this, IDC_PROJECTS, data.projectNames, next);
    // The deleted project's rows are gone; nothing of the grids is stored.
    current_ = next >= 0 ? data.projectIds[next] : -1;
    showCurrent();
    updateEnabled();
}

void Vrk_DlgCSP2::tellFailure(int message, const Vrk_String& path) {
    MessageBox(string(message) + u"\n" + path, dialString(620), MB_OK | MB_ICONWARNING);
}

void Vrk_DlgCSP2::fileButton(int id) {
    const int sel = selectedIndex();
    if (sel < 0)
        return;
    // A save writes the rows in `data`, so edits still in the grids would be missing from the
    // file.
    storeCurrent();
    // Stock is table 1 with "shp", purchase is table 2 with "buy"; table 0 has no file buttons.
    const bool stock = id == IDC_OPEN_STOCK || id == IDC_SAVE_STOCK;
    vrk::ui::csp::FileRequest request;
    request.projectIndex = sel;
    request.table = stock ? 1 : 2;
    request.extension = stock ? u"shp" : u"buy";
    request.filter = dialString(stock ? 626 : 627) + u" (*." + request.extension + u")";
    request.open = id == IDC_OPEN_STOCK || id == IDC_OPEN_BUY;
    request.title = dialString(request.open ? 618 : 619);
    request.showDialog = true;
    Vrk_String path;
    const auto result = vrk::ui::csp::exchangeFile(data, request, this, &path);
    // Only failures are told; a cancelled dialog passes silently. Only a finished open changes
    // rows, and only in the one table, so no other grid is shown again.
    if (result == vrk::ui::csp::FileResult::Failed)
        tellFailure(request.open ? 9110 : 9111, path);
    else if (result == vrk::ui::csp::FileResult::Done && request.open)
        showProject(request.table);
}

void Vrk_DlgCSP2::exportAll() {
    if (selectedIndex() >= 0)
        storeCurrent();
    // Unticked, each project gets its next stock file name without being asked. Two projects of
    // the same name share a folder, and since the name is worked out project by project, the first
    // writes Stock1.shp and the second Stock2.shp in an empty folder.
    const bool choose = IsDlgButtonChecked(IDC_CHOOSE_FILES) == BST_CHECKED;
    for (int i = 0; i < data.projectCount(); ++i) {
        vrk::ui::csp::FileRequest request{i, 1, u"shp", dialString(626) + u" (*.shp)", dialString(619), false, choose};
        Vrk_String path;
        // A failure is told at once and the loop goes on, so one unwritable file does not keep the
        // other projects from being exported. Cancelling one dialog likewise skips just that
        // project.
        if (vrk::ui::csp::exchangeFile(data, request, this, &path) == vrk::ui::csp::FileResult::Failed)
            tellFailure(9111, path);
    }
}

// Reads the newest file of one project into one table and returns the report line for it: no file
// found, read failed, or read, the last with the file's time. The grids are not touched, so the
// caller has to show the tables again.
Vrk_String Vrk_DlgCSP2::readResult(int index, int table, const Vrk_String& extension, int missingText, int readText,
                                   int failedText) {
    const Vrk_String name = data.projectNames[index];
    const Vrk_String folder = vrk::ui::csp::projectFolder(name);
    const Vrk_String project = dialString(634) + u" " + quoted(name);
    Vrk_String path;
    std::time_t time = 0;
    if (!vrk::ui::csp::newestFile(folder, extension, path, time))
        return dialString(missingText) + u" " + project + u".";
    // "Read" only for a file that was read: a failed read keeps the project's rows.
    if (!vrk::ui::csp::readTableFile(path, data.tables[table], data.projectIds[index]))
        return dialString(failedText) + u" " + quoted(getFileName(path)) + u" " + project + u".";
    return dialString(readText) + u" " + quoted(getFileName(path)) + u" " + project + u" " + dialString(636) +
           timeText(time);
}

void Vrk_DlgCSP2::readAllResults() {
    if (selectedIndex() < 0)
        return;
    // A project whose file is missing or unreadable keeps its rows in `data`, so these must
    // include the latest edits before showing the grids again overwrites them.
    storeCurrent();
    // Starts from an empty report, otherwise a second run would add to the lines of the first.
    report_ = DlgInfoData();
    report_.text1 = dialString(652);
    report_.text2 = dialString(285);
    const Vrk_String rule(std::u16string(kRuleLength, u'-'));
    report_.lines.append(rule);
    // Each project adds four lines, stock, blank, purchase and rule, after the opening rule: two
    // projects make nine lines.
    for (int i = 0; i < data.projectCount(); ++i) {
        ObjectExportCreateDirectory(vrk::ui::csp::projectFolder(data.projectNames[i]));
        report_.lines.append(readResult(i, 1, u"shp", 633, 635, 639));
        report_.lines.append(Vrk_String());
        report_.lines.append(readResult(i, 2, u"buy", 637, 638, 640));
        report_.lines.append(rule);
    }
    // The grids are brought up to date before the report opens, so the rows just read are already
    // in place behind it.
    showProject(1);
    showProject(2);
    showCurrent();
    ExportStartDlgInfo(report_);
}

bool StartDlgCSP2(DlgCSP2Data& data) {
    // The member pointer names the dialog field that carries the caller's projects, which
    // OnInitDialog relies on being filled.
    return vrk::ui::atModuleBoundary(false, "StartDlgCSP2",
                                     [&] { return vrk::ui::launchModal(data, &Vrk_DlgCSP2::data); });
}
