/*
 * Runs the layout designer window as a link between the Win32 controls and the document, which
 * holds the control records, the selection and the picture. Commands, mouse presses and paint
 * messages arrive here and are passed to the document; afterwards the three property fields are
 * filled again from the single selected record. In the other direction, an edit in a field is
 * written into that record and, where needed, into its live window. Two flags are shared by these
 * paths: document.updatingProps stops the fields from writing back while they are being filled,
 * and modified decides whether closing or opening another layout asks first. OnInitDialog sets up
 * the tracker, the document, the measured areas and the resize rules in that order, before a
 * layout is opened.
 */
#include "module/designer/dlg_designer.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/dialogs/dialog_helpers.h"
#include "core/files/files.h"
#include "core/texts/texts.h"
#include "module/designer/control_tracker.h"
#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "platform/cad/command_line.h"
#include "platform/win/common_dialogs.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/gdi_object.h"
#include "platform/win/gdi/icon.h"

namespace {

// There is no text for a refused save, so the person learns why on the command line.
void reportNotSaved(const Vrk_String& path) {
    acutPrintf(u"*Error* The layout %s was not saved: it lies outside the layout folder or cannot be written.\n",
               path.c_str());
}

using namespace vrk::win;
using D = CDlgDesigner;

// Dialog texts.
constexpr int kTitleText = 843, kTypeGroupText = 836, kCloseText = 285;
constexpr int kAskSaveText = 838, kAskSaveCaption = 837;
constexpr int kLayoutFilesText = 840, kPictureFilesText = 839, kOpenTitle = 841, kSaveTitle = 842;

// The icon buttons in the order of the button row, with their icons.
struct IconButton {
    int id;
    UINT icon;
};
// The position in this array is also the index into the member buttons_, which has eight elements,
// so a further icon button needs both to grow.
constexpr std::array<IconButton, 8> kIconButtons{{{D::IDC_OPEN, 232},
                                                  {D::IDC_SAVE_AS, 233},
                                                  {D::IDC_ADD_CTRL, 212},
                                                  {D::IDC_DELETE_CTRL, 206},
                                                  {D::IDC_WIDTH, 235},
                                                  {D::IDC_HEIGHT, 236},
                                                  {D::IDC_COPY, 223},
                                                  {D::IDC_PICTURE, 231}}};

// The button row, left to right: the icon buttons with the two text buttons among them.
constexpr int kButtonRow[] = {D::IDC_OPEN,  D::IDC_SAVE_AS,       D::IDC_ADD_CTRL,   D::IDC_DELETE_CTRL,
                              D::IDC_WIDTH, D::IDC_HEIGHT,        D::IDC_ALIGN_BOTTOMS, D::IDC_PLACE_RIGHT,
                              D::IDC_COPY,  D::IDC_PICTURE};

// Types whose extra field means something: condition variable, items file, entry index, button
// and flex parts, drawing folder, check variable.
bool hasExtraField(Vrk_ControlType type) {
    switch (type) {
    case ctText:
    case ctFrame:
    case ctCellCombo:
    case ctArrayEntry:
    case ctCellButton:
    case ctCellButton2:
    case ctDrawingCombo:
    case ctCellCheck:
    case ctFlexButton: return true;
    default: return false;
    }
}

// Layout in dialog units: the fields' group boxes along the bottom above the button row.
constexpr int kCx = 296, kCy = 164;
// The boxes run from 108 to 138 and the fields start at 119, which leaves 5 units free above the
// button row at 143.
constexpr int kGroupTop = 108, kGroupHeight = 30, kFieldTop = kGroupTop + 11;
// The extra box is the widest: its caption joins up to four labels ("Group name;Fixed part;
// Flexible part"), where the contents box names one.
constexpr int kTypeLeft = 7, kTypeWidth = 96;
// 296 - 7 - 159 gives 130, so the box ends at 289 and keeps the same margin of 7 as the left side.
constexpr int kExtraLeft = 159, kExtraWidth = kCx - 7 - kExtraLeft;
// Buttons 16 wide at a step of 18 stand 2 units apart. Ten of them from 7 on put the last at 7 + 9
// * 18 = 169, ending at 185.
constexpr int kRowTop = 143, kIconSize = 16, kRowStep = 18;

// Builds the template in code from the constants above. The captions that depend on the language
// are left empty here and filled in OnInitDialog or by the property fields.
DialogTemplate designerTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = kCx;
    t.cy = kCy;
    t.style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    auto& items = t.items;
    // The contents box takes what the other two leave: it starts at 7 + 96 + 2 = 105 and is 159 -
    // 2 - 105 = 52 wide, with gaps of 2 on both sides.
    const int contentsLeft = kTypeLeft + kTypeWidth + 2, contentsWidth = kExtraLeft - 2 - contentsLeft;
    items.push_back(rc::groupBox(u"", D::IDC_TYPE_GROUP, kTypeLeft, kGroupTop, kTypeWidth, kGroupHeight));
    // The 160 is the height with the list dropped down, as Windows counts it for this kind of
    // combo box; the closed box is much lower.
    items.push_back(rc::comboBox(D::IDC_TYPE, kTypeLeft + 5, kFieldTop, kTypeWidth - 10, 160,
                                 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::groupBox(u"", D::IDC_CONTENTS_LABEL, contentsLeft, kGroupTop, contentsWidth, kGroupHeight));
    items.push_back(rc::editText(D::IDC_CONTENTS, contentsLeft + 5, kFieldTop, contentsWidth - 10, 13,
                                 ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(rc::groupBox(u"", D::IDC_EXTRA_LABEL, kExtraLeft, kGroupTop, kExtraWidth, kGroupHeight));
    items.push_back(rc::editText(D::IDC_EXTRA, kExtraLeft + 5, kFieldTop, kExtraWidth - 10, 13,
                                 ES_AUTOHSCROLL | WS_TABSTOP));
    int x = 7;
    for (int id : kButtonRow) {
        // These two show their caption and are absent from kIconButtons. The others get BS_ICON
        // and stay blank until setUpButtons gives them an icon.
        if (id == D::IDC_ALIGN_BOTTOMS || id == D::IDC_PLACE_RIGHT)
            items.push_back(rc::pushButton(id == D::IDC_ALIGN_BOTTOMS ? u"_ _" : u"| |", id, x, kRowTop, kIconSize,
                                           kIconSize - 2));
        else
            items.push_back(rc::pushButton(u"", id, x, kRowTop, kIconSize, kIconSize - 2, BS_ICON));
        x += kRowStep;
    }
    items.push_back(rc::pushButton(u"", IDOK, kCx - 7 - 50, kRowTop, 50, 14));
    // Ends at 235, just left of Close at 239. It is hidden in setUpButtons and therefore has no
    // resize rule.
    items.push_back(rc::pushButton(u"", IDCANCEL, kCx - 7 - 50 - 54, kRowTop, 50, 14));
    return t;
}
// Registers the template under D::IDD when the module's static objects are constructed. The
// constructor passes the same number to its base, so the two must stay equal.
const vrk::ui::ModuleDialogTemplate registered(designerTemplate());

// The resize anchors: the group boxes along the bottom (the type box keeps its width, the extra
// box's left edge moves in proportion, the contents box spans between them), each field inside
// its box, the buttons at the bottom left and Close at the bottom right.
std::vector<CResizer::CBorderInfo> sizingRules() {
    using R = CResizer;
    const auto bottom = R::toDialog(R::Bottom);
    // The four rules of an entry are its left, top, right and bottom edge. Tying both top and
    // bottom to the dialog's bottom makes a box move down with the window at an unchanged height.
    std::vector<R::CBorderInfo> rules = {
        {D::IDC_TYPE_GROUP, R::toDialog(R::Left), bottom, R::keepSize(), bottom},
        {D::IDC_EXTRA_LABEL, R::proportional(), bottom, R::toDialog(R::Right), bottom},
        {D::IDC_CONTENTS_LABEL, R::toControl(D::IDC_TYPE_GROUP, R::Right), bottom,
         R::toControl(D::IDC_EXTRA_LABEL, R::Left), bottom},
        {D::IDC_TYPE, R::toControl(D::IDC_TYPE_GROUP, R::Left), bottom, R::toControl(D::IDC_TYPE_GROUP, R::Right),
         bottom},
        {D::IDC_CONTENTS, R::toControl(D::IDC_CONTENTS_LABEL, R::Left), bottom,
         R::toControl(D::IDC_CONTENTS_LABEL, R::Right), bottom},
        {D::IDC_EXTRA, R::toControl(D::IDC_EXTRA_LABEL, R::Left), bottom, R::toControl(D::IDC_EXTRA_LABEL, R::Right),
         bottom},
        {IDOK, R::keepSize(), R::keepSize(), R::toDialog(R::Right), bottom},
    };
    // The top and right edges keep their distance to the opposite ones, so the buttons follow the
    // bottom of the window without growing.
    for (int id : kButtonRow)
        rules.push_back({id, R::toDialog(R::Left), R::keepSize(), R::keepSize(), bottom});
    return rules;
}

}  // namespace

CDlgDesigner::CDlgDesigner() : ResizableDialog(IDD, kSizeKey) {}

CDlgDesigner::~CDlgDesigner() {
    // The dialog owns this handle, since giving an icon to a window does not pass on ownership. It
    // is still null when the window was never opened or the icon failed to load.
    if (icon_ != HICON_NULL)
        DestroyIcon(icon_);
}

// ---------------------------------------------------------------- opening

BOOL CDlgDesigner::OnInitDialog() {
    ResizableDialog::OnInitDialog();
    // The tracker must exist before the document draws anything, so that every live control
    // reaches it.
    auto tracker = std::make_unique<CControlTracker>(this);
    // The plain pointer is taken before the move below empties the unique_ptr; from then on the
    // document decides how long the tracker lives.
    tracker_ = tracker.get();
    // After a drag the windows hold the new places, so the records are read back from them. The
    // callback may keep `this` because the tracker belongs to a member of the dialog.
    tracker_->onMoved([this] { document.getSizeFromAllControls(); });
    document.tracker = std::move(tracker);
    document.initialize(GetSafeHwnd(), Vrk_DlgDesignerData::kFirstResId, Vrk_DlgDesignerData::kLastResId, IDC_TYPE,
                        IDC_CONTENTS_LABEL, IDC_CONTENTS, IDC_EXTRA_LABEL, IDC_EXTRA, true);
    updatePropsOfCurSel();

    setUpButtons();
    updateTitle();
    vrk::ui::setDialogTexts(*this, {{IDC_TYPE_GROUP, kTypeGroupText}, {IDOK, kCloseText}});
    // The empty area above the fields at the template's size: the picture of a layout without
    // one, so that its fractions always mean the same pixels.
    const CRect group = GetDlgItem(IDC_TYPE_GROUP)->GetWindowRectInParent();
    CRect client;
    GetClientRect(&client);
    // With a client area of 600 by 330 and the type box at 216, the empty area is 600 by 216 and
    // fieldsHeight_ is 114. The lower limit of 1 keeps the height usable as a divisor. Both must
    // be measured before openLayout, which can enlarge the window.
    emptyArea_ = CSize(client.Width(), std::max(1, int(group.top)));
    fieldsHeight_ = client.Height() - emptyArea_.cy;
    setUpSizing();

    modified = false;
    // A path that is empty or names no file starts an empty layout. It still needs a picture size,
    // because new controls are placed as fractions of it.
    if (!layoutPath.isEmpty() && fileExists(layoutPath))
        openLayout(layoutPath);
    else
        ensurePictureArea();
    // Nothing that happened while the window was being set up counts as a change made by the
    // person.
    modified = false;
    return TRUE;
}

void CDlgDesigner::setUpButtons() {
    for (std::size_t i = 0; i < kIconButtons.size(); ++i) {
        // Attaches the member object to the button window that the template has already created,
        // so this can run no earlier than OnInitDialog.
        buttons_[i].SubclassDlgItem(UINT(kIconButtons[i].id), this);
        buttons_[i].SetIcon(kIconButtons[i].icon);
    }
    if (CWnd* hidden = GetDlgItem(IDCANCEL))
        hidden->ShowWindow(SW_HIDE);
    if (auto loaded = loadIconResource(kWindowIcon)) {
        icon_ = *loaded;
        // The same handle serves as small and as large icon, so the destructor has one icon to
        // destroy.
        SetIcon(icon_, FALSE);
        SetIcon(icon_, TRUE);
    }
}

void CDlgDesigner::setUpSizing() {
    // Stores the size at which the window opens from its template, which initSizing then takes as
    // the smallest. Growing the window first would raise that limit.
    getDlgSize(this, minWidth, minHeight, true);
    const std::vector<CResizer::CBorderInfo> rules = sizingRules();
    initSizing(rules.data(), rules.size(), CSize(minWidth, minHeight));
}

// A layout named Door gives the title text followed by " - <Door>"; an unnamed one shows the title
// text alone. It has to be called after each step that can change document.name.
void CDlgDesigner::updateTitle() {
    Vrk_String title = dialString(kTitleText);
    if (!document.name.isEmpty())
        title += u" - <" + document.name + u">";
    SetWindowText(title.view());
}

bool CDlgDesigner::openLayout(const Vrk_String& path) {
    // The live windows of the present layout go first, while the records they were made from still
    // exist.
    document.removeAllDrawnCtrls();
    const bool read = document.readFromFile(path, true);
    // A layout without a picture file must not show the picture of the one before it.
    if (read && !fileExists(changeExtension(path, u"bmp")))
        dropPicture();
    // The redraw turns fractions into pixels, so the picture size must be positive by now, whether
    // the read succeeded or not.
    ensurePictureArea();
    document.redrawAllControls();
    // After a failed read the path and the modified flag keep their values, so unsaved changes of
    // the layout that stays are still asked about.
    if (read) {
        currentPath_ = path;
        modified = false;
        fitToPicture();
    }
    Invalidate();
    updateTitle();
    updatePropsOfCurSel();
    return read;
}

void CDlgDesigner::dropPicture() { document.releasePicture(); }

void CDlgDesigner::ensurePictureArea() {
    // A size that a picture has already set is left alone; one dimension of zero is enough to
    // replace both.
    if (document.pictureWidth > 0 && document.pictureHeight > 0)
        return;
    document.pictureWidth = emptyArea_.cx;
    document.pictureHeight = emptyArea_.cy;
}

void CDlgDesigner::fitToPicture() {
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    // With a client area of 600 by 330, fieldsHeight_ 114 and a picture of 800 by 400, the wanted
    // client area is 800 by 514.
    const int wantWidth = std::max(int(client.Width()), document.pictureWidth);
    const int wantHeight = std::max(int(client.Height()), document.pictureHeight + fieldsHeight_);
    if (wantWidth == client.Width() && wantHeight == client.Height())
        return;
    // SetWindowPos takes outer sizes, so the growth of the client area is added to the window's
    // size. In the example that is 200 more in width and 184 in height, whatever the frame
    // measures.
    SetWindowPos(nullptr, 0, 0, window.Width() + wantWidth - client.Width(),
                 window.Height() + wantHeight - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
}

// ---------------------------------------------------------------- property fields

int CDlgDesigner::getCurSel() const {
    const std::vector<int> selection = document.getCurSelection();
    int index = -1;
    // The selection holds resource ids while the records are reached by index. No selection,
    // several controls or an id without a record give -1, which callers hand to getControl and
    // treat as nothing selected.
    if (selection.size() != 1 || !document.findCtrlFromResource(selection.front(), index))
        return -1;
    return index;
}

void CDlgDesigner::updatePropsOfCurSel() {
    // Setting an edit field's text sends EN_CHANGE at once. Without this flag propsOfCurSelUpdated
    // would run with the fields half filled and write the old values of one control into another.
    document.updatingProps = true;
    const int index = getCurSel();
    updateProps(index);
    if (const Vrk_DesignerControl* record = document.getControl(index))
        document.selectCtrls({record->resId});
    document.updatingProps = false;
}

void CDlgDesigner::setField(int id, const Vrk_String& text, bool enabled) {
    SetDlgItemText(id, text.view());
    EnDisCtrl(this, id, enabled);
}

void CDlgDesigner::updateProps(int index) {
    // The earlier value is restored at the end, so a caller that has raised the flag itself, such
    // as updatePropsOfCurSel, keeps its protection.
    const bool wasUpdating = document.updatingProps;
    document.updatingProps = true;
    auto& types = vrk::ui::dialogItem<CComboBox>(*this, IDC_TYPE);
    const Vrk_DesignerControl* record = document.getControl(index);
    if (!record) {
        types.SetCurSel(-1);
        EnDisCtrl(this, IDC_TYPE, false);
        for (int id : {IDC_CONTENTS_LABEL, IDC_CONTENTS, IDC_EXTRA_LABEL, IDC_EXTRA})
            setField(id, Vrk_String(), false);
    } else {
        const Vrk_ControlTypeInfo& info = controlTypeInfo(record->type);
        // The position in the list is the numeric value of the type, and propsOfCurSelUpdated
        // converts it back the same way. The list must therefore keep the order of the enum.
        types.SetCurSel(int(record->type));
        EnDisCtrl(this, IDC_TYPE, true);
        // A type without a contents label gets an empty caption, but its contents can still be
        // edited.
        setField(IDC_CONTENTS_LABEL, info.contentsLabel ? dialString(info.contentsLabel) : Vrk_String(), true);
        setField(IDC_CONTENTS, record->contents, true);
        const bool extra = hasExtraField(record->type);
        setField(IDC_EXTRA_LABEL, extra ? controlTypeExtraLabel(record->type) : Vrk_String(), extra);
        setField(IDC_EXTRA, extra ? record->getMergedExtComboList() : Vrk_String(), extra);
    }
    document.updatingProps = wasUpdating;
}

void CDlgDesigner::propsOfCurSelUpdated() {
    if (document.updatingProps)
        return;
    const int index = getCurSel();
    Vrk_DesignerControl* record = document.getControlWrite(index);
    if (!record)
        return;
    const Vrk_ControlType oldType = record->type;
    const Vrk_String oldContents = record->contents;
    const int chosen = vrk::ui::dialogItem<CComboBox>(*this, IDC_TYPE).GetCurSel();
    // An empty combo box reports -1, which is no known type, so the record then keeps the type it
    // had.
    if (isKnownControlType(chosen))
        record->type = static_cast<Vrk_ControlType>(chosen);
    record->contents = GetDlgItemText(IDC_CONTENTS);
    // Splits the joined text that updateProps obtained from getMergedExtComboList, so the two
    // calls must agree on the format.
    record->setSplitExtComboList(GetDlgItemText(IDC_EXTRA));
    modified = true;
    // Kept by value because the redraw below rebuilds the windows and the control has to be
    // selected again by its id.
    const int id = record->resId;
    if (record->contents != oldContents) {
        CWnd* window = nullptr;
        // A changed text needs no redraw: the live window takes it directly, if there is one.
        if (record->getCtrlPtr(this, window))
            window->SetWindowText(record->contents.view());
    }
    if (record->type != oldType) {
        // The control becomes a window of another kind: every record takes its window's place
        // first, since the redraw builds all windows from the records.
        document.getSizeFromAllControls();
        document.redrawAllControls();
        document.selectCtrls({id});
        // The labels and the use of the extra field depend on the type, so the fields are filled
        // anew.
        updatePropsOfCurSel();
    }
}

// ---------------------------------------------------------------- commands

BOOL CDlgDesigner::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Both notifications arrive after the control has changed, so the fields can be read at once.
    if ((id == IDC_TYPE && code == CBN_SELCHANGE) || ((id == IDC_CONTENTS || id == IDC_EXTRA) && code == EN_CHANGE)) {
        propsOfCurSelUpdated();
        return TRUE;
    }
    // BN_CLICKED is zero. Ids without a case in the switch, IDOK among them, go on to the base
    // class.
    if (code != BN_CLICKED)
        return ResizableDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_OPEN: onOpen(); break;
    case IDC_SAVE_AS: onSaveAs(); break;
    case IDC_ADD_CTRL:
        // When no control could be added, the layout does not count as changed.
        if (document.addNewControl(ctCellEdit)) {
            modified = true;
            Invalidate();
        }
        break;
    case IDC_DELETE_CTRL:
        document.removeCurControls();
        modified = true;
        Invalidate();
        break;
    case IDC_WIDTH: document.changeCtrlSize(true); break;
    case IDC_HEIGHT: document.changeCtrlSize(false); break;
    case IDC_COPY: document.copyCurCtrls(); break;
    case IDC_ALIGN_BOTTOMS: document.outlineCurCtrls(); break;
    case IDC_PLACE_RIGHT: document.stickRightCurCtrls(); break;
    case IDC_PICTURE: onChoosePicture(); break;
    default: return ResizableDialog::OnCommand(wParam, lParam);
    }
    // The selection may have changed (deleted, copied, redrawn).
    updatePropsOfCurSel();
    return TRUE;
}

Vrk_String CDlgDesigner::layoutFolder() const {
    return currentPath_.isEmpty() ? getDesignerRootFolder() : getPath(currentPath_);
}

std::optional<Vrk_String> CDlgDesigner::chooseFile(bool open, const char16_t* extension, int filterText,
                                                   int titleText, const Vrk_String& folder) {
    const Vrk_String pattern = Vrk_String(u"*.") + extension;
    // For txt this gives the text followed by " (*.txt)|*.txt||": one pair of description and
    // pattern, with the double bar closing the list.
    const Vrk_String filter = dialString(filterText) + u" (" + pattern + u")|" + pattern + u"||";
    CFileDialog files(open ? TRUE : FALSE, extension, {},
                      open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      filter.view(), this);
    files.m_ofn.lpstrTitle = dialString(titleText).view();
    files.m_ofn.lpstrInitialDir = folder.view();
    // A cancelled dialog gives no value, which callers take as a request to leave things as they
    // are.
    if (files.DoModal() != IDOK)
        return std::nullopt;
    return Vrk_String(files.GetPathName());
}

void CDlgDesigner::onOpen() {
    // Asked before the file dialog appears, since a successful openLayout replaces the records and
    // clears the modified flag.
    if (!askToSave())
        return;
    if (auto path = chooseFile(true, u"txt", kLayoutFilesText, kOpenTitle, layoutFolder()))
        if (!openLayout(*path))
            acutPrintf(u"*Error* The layout %s was not opened: it lies outside the layout folder or cannot be read.\n",
                       path->c_str());
}

bool CDlgDesigner::onSaveAs() {
    auto path = chooseFile(false, u"txt", kLayoutFilesText, kSaveTitle, layoutFolder());
    if (!path)
        return false;
    // Outside the layout root nothing is written: the changes stay unsaved.
    if (!document.writeToFile(*path)) {
        reportNotSaved(*path);
        return false;
    }
    // Path, flag and title change after the write has succeeded; a refused save leaves all three
    // as they were.
    currentPath_ = *path;
    modified = false;
    updateTitle();
    return true;
}

void CDlgDesigner::onChoosePicture() {
    const Vrk_String root = getDesignerRootFolder();
    auto chosen = chooseFile(true, u"bmp", kPictureFilesText, kOpenTitle, root);
    if (!chosen)
        return;
    // The picture file takes its name from the layout, so a layout without one is saved first. If
    // that is cancelled or fails, the picture stays as it is.
    if (document.name.isEmpty() && !onSaveAs())
        return;
    const Vrk_String picture = root + document.name + u".bmp";
    // For a layout named Door the target is Door.bmp in the root folder. Choosing that very file
    // skips the copy; otherwise the picture is attached after the copy has succeeded.
    if (!chosen->equal(picture, false) && !copyFile(*chosen, picture, true)) {
        acutPrintf(u"*Error* The picture %s could not be copied to %s.\n", chosen->c_str(), picture.c_str());
        return;
    }
    document.attachBitmap(picture);
    // The controls stand at fractions of the picture: on a picture of another size they move.
    document.redrawAllControls();
    fitToPicture();
    Invalidate();
    modified = true;
}

bool CDlgDesigner::askToSave() {
    if (!modified)
        return true;
    const Vrk_String text = dialString(kAskSaveText) + u"\n<" + document.name + u">";
    switch (MessageBox(text.view(), dialString(kAskSaveCaption).view(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // A layout that was never saved has no name to save under: the person chooses one.
        if (document.name.isEmpty())
            return onSaveAs();
        if (const Vrk_String path = getDesignerRootFolder() + document.name + u".txt"; !document.writeToFile(path)) {
            reportNotSaved(path);
            return false;
        }
        modified = false;
        return true;
    // The flag stays set here. If the person then cancels the file dialog or the new layout cannot
    // be read, the changes are still asked about next time.
    case IDNO: return true;
    // Covers Cancel and a message box that could not be shown; both stop the action that asked.
    default: return false;
    }
}

void CDlgDesigner::OnOK() {
    if (askToSave())
        EndDialog(IDOK);
}

// Escape arrives here as IDCANCEL. The base behaviour would end the dialog without asking about
// changes.
void CDlgDesigner::OnCancel() {}

// The default handling of the close box leads to OnCancel, which does nothing, so the dialog is
// ended here.
void CDlgDesigner::OnClose() {
    if (askToSave())
        EndDialog(IDCANCEL);
}

void CDlgDesigner::OnDestroy() {
    // The live controls go before their windows do.
    document.removeAllDrawnCtrls();
    ResizableDialog::OnDestroy();
}

// ---------------------------------------------------------------- window messages

void CDlgDesigner::OnSize(UINT type, int cx, int cy) {
    ResizableDialog::OnSize(type, cx, cy);
    // The base class has moved the fields by now; the whole area is repainted so that nothing
    // remains at their former places.
    Invalidate();
}

BOOL CDlgDesigner::OnEraseBkgnd(CDC* dc) {
    document.OnEraseBkgnd(dc);
    // Tells Windows that the background is done, so it does not paint its own brush over the
    // picture.
    return TRUE;
}

void CDlgDesigner::OnPaint(CDC* dc) {
    ResizableDialog::OnPaint(dc);
    document.OnPaint(dc);
}

void CDlgDesigner::OnLButtonDown(UINT flags, CPoint point) {
    document.OnLButtonDown(flags, point);
    updatePropsOfCurSel();
    // The tracker's callback updates the records but not this flag, so it is set at the press. A
    // press that merely selects a control counts as a change too.
    modified = true;
}

BOOL CDlgDesigner::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    // TRUE ends the handling; otherwise the base class would replace the cursor that the document
    // has just chosen.
    if (document.OnSetCursor(wnd, hitTest, message))
        return TRUE;
    return ResizableDialog::OnSetCursor(wnd, hitTest, message);
}

HBRUSH CDlgDesigner::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    // Designed texts let the picture show through, unless they are centred or filled.
    constexpr DWORD kOpaqueStaticBits = 0x1 | 0x4;
    if (dc && wnd && ctlColor == CTLCOLOR_STATIC && wnd->GetClassName() == u"STATIC" &&
        !(wnd->GetStyle() & kOpaqueStaticBits)) {
        // The mode keeps the text from filling the background behind its letters, and the empty
        // brush does the same for the rest of the control. A stock brush needs no deleting.
        dc->SetBkMode(TRANSPARENT);
        return GetStockBrush(NULL_BRUSH);
    }
    return ResizableDialog::OnCtlColor(dc, wnd, ctlColor);
}
