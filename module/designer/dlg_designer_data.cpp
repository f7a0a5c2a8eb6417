/*
 * Holds a dialog layout as a list of control records and moves it between its text file, its
 * background picture and the dialog it is bound to. Reading takes the layout name from the path
 * and passes each record through append, which hands out resource identifiers from the range that
 * initialize stored; without that call the range is empty and records get identifier 0. Writing
 * goes the other way: the records are first refreshed from their live windows and then saved by
 * index. Coordinates stay fractions of the picture, so the size stored with the picture decides
 * every conversion to pixels.
 */
#include "module/designer/dlg_designer_data.h"

#include <algorithm>

#include "core/files/files.h"
#include "core/files/properties_list.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "module/designer/layout_picture.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/gdi_object.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/wnd.h"

namespace {


bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Whether a relative path names something below where it starts: no "." or ".." component.
bool staysBelow(Vrk_String relative) {
    // One kind of separator lets a single split find every component: "sub/..\x.txt" gives "sub",
    // ".." and "x.txt", and the ".." refuses it.
    relative.replaceSubString(u"/", u"\\");
    for (const Vrk_String& component : strToArr(relative, u'\\'))
        if (component.equal(u".", true) || component.equal(u"..", true))
            return false;
    // The empty test has to come first, since relative[0] needs a character. A leading separator
    // is refused too, as the root already ends in one.
    return !relative.isEmpty() && !isSeparator(relative[0]);
}

}  // namespace

Vrk_String getDesignerRootFolder() { return gSettings.libDir() + u"Dialog Templates\\Dialog Design\\"; }

void getModuleImages(Vrk_StringArray& names) {
    names.setLogicalLength(0);
    const Vrk_String root = getDesignerRootFolder();
    Vrk_StringArray paths;
    ObjectExportFindFilesRecursive(root, u"*.txt", paths);
    // The root ends in a backslash, so cutting its length off leaves no leading separator: a file
    // "sub\a.txt" below the root is listed as "sub\a".
    for (const Vrk_String& path : paths)
        names.append(removeExtension(path).getSubStringAt(root.length()));
    sortArray(names);
}

Vrk_DlgDesignerData::Vrk_DlgDesignerData() = default;
Vrk_DlgDesignerData::Vrk_DlgDesignerData(const Vrk_DlgDesignerData&) {}
Vrk_DlgDesignerData& Vrk_DlgDesignerData::operator=(const Vrk_DlgDesignerData&) { return *this; }

Vrk_DlgDesignerData::~Vrk_DlgDesignerData() {
    // This has to run while the tracker still exists, because it takes each live control out of
    // the tracker before dropping it. The icon goes last, after the buttons that show it.
    removeAllDrawnCtrls();
    tracker.reset();
    releasePicture();
    if (flexIcon != HICON_NULL)
        DestroyIcon(flexIcon);
}

void Vrk_DlgDesignerData::releasePicture() {
    // A shared picture goes when its last layout lets go; handles set by hand are this layout's.
    const bool shared = sharedPicture_ && picture == sharedPicture_->picture && pictureMask == sharedPicture_->mask;
    if (!shared && picture != HBITMAP_NULL)
        DeleteObject(picture);
    if (!shared && pictureMask != HBITMAP_NULL)
        DeleteObject(pictureMask);
    sharedPicture_.reset();
    // With null handles and a size of 0, a second call finds nothing to delete, pixelsToFactor
    // returns 0 and OnEraseBkgnd paints no picture.
    picture = pictureMask = HBITMAP_NULL;
    pictureWidth = pictureHeight = 0;
}

bool Vrk_DlgDesignerData::getNameFromFile(const Vrk_String& path, Vrk_String& layoutName) const {
    const Vrk_String root = getDesignerRootFolder();
    if (!path.startsWith(root, false))
        return false;
    const Vrk_String relative = path.getSubStringAt(root.length());
    if (!staysBelow(relative))
        return false;
    // Assigned only after both tests, so a refused path leaves the caller's string alone. Root
    // plus "Bolts\A.txt" gives "Bolts\A", while root plus "..\A.txt" is refused.
    layoutName = removeExtension(relative);
    return true;
}

bool Vrk_DlgDesignerData::readFromFile(const Vrk_String& path, bool withPicture) {
    Vrk_String layoutName;
    if (!fileExists(path) || !getNameFromFile(path, layoutName))
        return false;
    name = layoutName;
    // A damaged file is reported on the command line by the reader and reads as an empty layout.
    Vrk_PropertiesList list;
    list.readFromFile(path);
    int count = 0;
    list.getProperty(u"nrOfControls", count);
    // The count bounds nothing by itself. A control missing between others reads as a fresh
    // one, as long as the file could hold it; a count or an index far beyond what the file
    // holds gives the controls that are there.
    std::vector<int> held = Vrk_DesignerControl::indicesInPropList(list);
    // Drops the indices at or above the stated count. Both this search and back() below rely on
    // the indices being in ascending order.
    held.erase(std::lower_bound(held.begin(), held.end(), count), held.end());
    const bool dense = !held.empty() && held.back() < list.length();
    // With indices 0, 1 and 3 and a list longer than 3, n is 4 and record 2 comes out fresh. With
    // indices 0 and 900000 in a short list, n is 2 and the second round reads index 900000.
    const int n = dense ? held.back() + 1 : int(held.size());
    // Only the records are replaced. Windows already drawn stay until redrawAllControls or
    // removeAllDrawnCtrls runs.
    controls.clear();
    for (int i = 0; i < n; ++i) {
        Vrk_DesignerControl control;
        control.getFromPropList(list, dense ? i : held[std::size_t(i)]);
        // append overwrites resId, so identifiers follow the list order from firstResId on,
        // whatever the record held.
        append(control);
    }
    if (withPicture)
        attachBitmap(changeExtension(path, u"bmp"));
    return true;
}

bool Vrk_DlgDesignerData::writeToFile(const Vrk_String& path) {
    // Kept because name is overwritten below, while the picture still has to be found under the
    // old name.
    const Vrk_String oldName = name;
    Vrk_String newName;
    if (!getNameFromFile(path, newName))
        return false;
    name = newName;
    const Vrk_String root = getDesignerRootFolder();
    // A layout saved into a new subfolder of the root brings its folder along.
    ObjectExportCreateDirectory(getPath(path));
    // Saving "A" as "Sub\B" copies A.bmp to Sub\B.bmp, for which the folder must exist by now.
    // Names that differ only in case count as the same, so a picture is not copied onto itself.
    if (!oldName.isEmpty() && !oldName.equal(newName, false))
        copyFile(root + oldName + u".bmp", changeExtension(path, u"bmp"), true);
    // Controls moved in the designer have their new place only in their windows until this call.
    getSizeFromAllControls();
    Vrk_PropertiesList list;
    list.setProperty(u"nrOfControls", getNrControls());
    for (int i = 0; i < getNrControls(); ++i)
        controls[i]->setToPropList(list, i);
    return list.writeToFile(path) == Acad::eOk;
}

void Vrk_DlgDesignerData::attachBitmap(const Vrk_String& path) {
    if (!fileExists(path))
        return;
    // A missing file has left the current picture in place above; from here on a file that cannot
    // be loaded leaves the layout without one.
    releasePicture();
    auto loaded = vrk::ui::designer::loadLayoutPicture(path);
    if (!loaded)
        return;
    // These handles repeat those in the shared picture. releasePicture compares the two to decide
    // whether it may delete them, so they must be set together with sharedPicture_.
    picture = loaded->picture;
    pictureMask = loaded->mask;
    pictureWidth = loaded->width;
    pictureHeight = loaded->height;
    sharedPicture_ = std::move(loaded);
}

void Vrk_DlgDesignerData::getImageSize(int& width, int& height) const {
    width = initialized ? pictureWidth : 0;
    height = initialized ? pictureHeight : 0;
}

bool Vrk_DlgDesignerData::initialize(HWND dialog, int first, int last, int typeCombo, int contentsLabel,
                                     int contentsEdit, int extraLabel, int extraEdit, bool design) {
    if (dialog == HWND_NULL)
        return false;
    dialogWindow = dialog;
    firstResId = first;
    lastResId = last;
    designMode = design;
    initialized = true;
    // At run time the identifiers below keep their earlier values and no type combo is filled.
    if (!designMode)
        return true;
    typeComboId = typeCombo;
    contentsLabelId = contentsLabel;
    contentsEditId = contentsEdit;
    extraLabelId = extraLabel;
    extraEditId = extraEdit;
    fillTypeCombo();
    return true;
}

void Vrk_DlgDesignerData::fillTypeCombo() {
    CWnd* dialog = CWnd::FromHandle(dialogWindow);
    auto* combo = dialog ? dynamic_cast<CComboBox*>(dialog->GetDlgItem(typeComboId)) : nullptr;
    if (!combo)
        return;
    combo->ResetContent();
    // Names go in by ascending type value, so in a combo box that does not sort, item t stands for
    // type t.
    for (int t = 0; t < kControlTypeCount; ++t)
        combo->AddString(controlTypeName(static_cast<Vrk_ControlType>(t)).view());
}

double Vrk_DlgDesignerData::factorToPixels(bool horizontal, double factor) const {
    // On a picture 400 pixels wide the factor 0.2 gives 80 pixels, and pixelsToFactor turns 80
    // back into 0.2.
    return factor * (horizontal ? pictureWidth : pictureHeight);
}

double Vrk_DlgDesignerData::pixelsToFactor(bool horizontal, double pixels) const {
    const int size = horizontal ? pictureWidth : pictureHeight;
    return size == 0 ? 0.0 : pixels / size;
}

RECT Vrk_DlgDesignerData::controlRect(const Vrk_DesignerControl& c) const {
    // Each edge is rounded by itself, not the width, so two controls that share an edge fraction
    // meet on the same pixel.
    auto px = [](double v) { return LONG(ObjectExportRoundTo(v, 1)); };
    return RECT{px(getTopLeftX(c)), px(getTopLeftY(c)), px(getBottomRightX(c)), px(getBottomRightY(c))};
}

std::vector<bool> Vrk_DlgDesignerData::usedResIds() const {
    // One slot per identifier: 33000 to 33099 gives 100 slots. A range that starts at 0 or runs
    // backwards gives none, so nothing can be handed out.
    std::vector<bool> used(std::size_t(firstResId > 0 && lastResId >= firstResId ? lastResId - firstResId + 1 : 0));
    for (const auto& c : controls)
        if (c->resId >= firstResId && c->resId - firstResId < int(used.size()))
            used[std::size_t(c->resId - firstResId)] = true;
    return used;
}

int Vrk_DlgDesignerData::freeResIdCount() const {
    const std::vector<bool> used = usedResIds();
    return int(std::count(used.begin(), used.end(), false));
}

int Vrk_DlgDesignerData::append(Vrk_DesignerControl& control) {
    const std::vector<bool> used = usedResIds();
    const auto free = std::find(used.begin(), used.end(), false);
    // With 33000 and 33002 taken this gives 33001, so identifiers of removed controls are used
    // again.
    control.resId = free == used.end() ? 0 : firstResId + int(free - used.begin());
    // Each record has its own allocation, so pointers from getControlWrite survive growth of the
    // list and end only when that record is removed.
    controls.push_back(std::make_unique<Vrk_DesignerControl>(control));
    return control.resId;
}

const Vrk_DesignerControl* Vrk_DlgDesignerData::getControl(int index) const {
    return index >= 0 && index < getNrControls() ? controls[index].get() : nullptr;
}

Vrk_DesignerControl* Vrk_DlgDesignerData::getControlWrite(int index) {
    return index >= 0 && index < getNrControls() ? controls[index].get() : nullptr;
}

bool Vrk_DlgDesignerData::findCtrlFromResource(int id, int& index) const {
    // Records that got no identifier all carry 0, so a search for 0 would hit an arbitrary one of
    // them.
    if (id <= 0)
        return false;
    for (int i = 0; i < getNrControls(); ++i)
        if (controls[i]->resId == id) {
            index = i;
            return true;
        }
    return false;
}

Vrk_DesignerControl* Vrk_DlgDesignerData::getControlFromRes(int id) {
    int index = 0;
    return findCtrlFromResource(id, index) ? controls[index].get() : nullptr;
}

void Vrk_DlgDesignerData::removeControl(int index) {
    if (index >= 0 && index < getNrControls())
        controls.erase(controls.begin() + index);
}

void Vrk_DlgDesignerData::getAllCtrlNames(Vrk_StringArray& names) const {
    names.setLogicalLength(0);
    for (const auto& c : controls)
        if (c->type == ctCellEdit)
            names.append(c->contents);
}

bool Vrk_DlgDesignerData::findEditCtrlWithContents(const Vrk_String& text, int& index) const {
    for (int i = 0; i < getNrControls(); ++i) {
        const Vrk_DesignerControl& c = *controls[i];
        if ((c.type == ctCellEdit || c.type == ctCellCombo) && c.contents.equal(text, false)) {
            index = i;
            return true;
        }
    }
    return false;
}

bool Vrk_DlgDesignerData::getDynControlType(int id, Vrk_ControlType& type) const {
    int index = 0;
    if (!findCtrlFromResource(id, index))
        return false;
    type = controls[index]->type;
    return true;
}

bool Vrk_DlgDesignerData::isADynControl(int id) const {
    int index = 0;
    CControlRect* control = nullptr;
    return findDrawnCtrlFromResource(id, index, control);
}

void GetImageDlgCtrlNames(const Vrk_String& file, Vrk_StringArray& names) {
    // This layout is not bound to a dialog, so its records all get identifier 0; the names need
    // only type and contents. A file that cannot be read leaves it empty, and names ends up empty
    // too.
    Vrk_DlgDesignerData layout;
    layout.readFromFile(file, false);
    layout.getAllCtrlNames(names);
}
