/*
 * Shows picture files as captioned thumbnails in an icon view and translates between the selected
 * item and its file name. SetImages rebuilds the items, the image list and files_ together; an
 * item's data holds its index into files_, and GetSelectionName and SelectName go through that
 * index. Changing the thumbnail size empties the control, so SetImages has to be called again
 * afterwards.
 */
#include "core/dialogs/image_list_ctrl.h"

#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/gdi/syscolor.h"

namespace {

// "C:\\lib\\macros\\Base Plate 2.bmp" -> "Base Plate 2".
Vrk_String bareName(const Vrk_String& path) {
    // The later of the two separators counts, so mixed paths work too.
    const int slash = std::max(path.findLast(u'\\'), path.findLast(u'/'));
    Vrk_String name = path.getSubStringAt(slash + 1);
    const int dot = name.findLast(u'.');
    // A dot in first place is kept as part of the name: ".bmp" stays ".bmp" and does not become
    // empty.
    return dot > 0 ? name.left(dot) : name;
}

// Adds a picture to the list as an icon without transparent parts.
int addPicture(CImageList& images, vrk::win::Raster picture) {
    const HICON icon = vrk::win::createIcon(std::move(picture));
    const int index = images.Add(icon);
    // The image list keeps its own copy of the icon, so the handle is released here.
    DestroyIcon(icon);
    return index;
}

}  // namespace

void CImageListCtrl::Init() {
    ModifyStyle(LVS_TYPEMASK, LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    makeImages();
}

void CImageListCtrl::SetThumbnailSize(int width, int height) {
    thumbnail_ = {width > 0 ? width : kDefaultThumbnail, height > 0 ? height : kDefaultThumbnail};
    DeleteAllItems();
    // The indexes held by the old items went with them; the file names are dropped as well.
    files_.setLogicalLength(0);
    makeImages();
}

void CImageListCtrl::makeImages() {
    // The control lets go of the list before it is deleted and gets the new one once it exists.
    SetImageList(nullptr, LVSIL_NORMAL);
    images_.DeleteImageList();
    images_.Create(thumbnail_.cx, thumbnail_.cy, ILC_COLOR32 | ILC_MASK, 0, 8);
    SetImageList(&images_, LVSIL_NORMAL);
}

int CImageListCtrl::addEmptyThumbnail() {
    vrk::win::Raster empty(thumbnail_.cx, thumbnail_.cy, vrk::win::argbOf(GetSysColor(COLOR_WINDOW)));
    const std::uint32_t frame = vrk::win::argbOf(GetSysColor(COLOR_BTNSHADOW));
    for (int x = 0; x < empty.width(); ++x) {
        empty.setPixel(x, 0, frame);
        empty.setPixel(x, empty.height() - 1, frame);
    }
    for (int y = 0; y < empty.height(); ++y) {
        empty.setPixel(0, y, frame);
        empty.setPixel(empty.width() - 1, y, frame);
    }
    return addPicture(images_, std::move(empty));
}

int CImageListCtrl::SetImages(const Vrk_StringArray& files, const Vrk_StringArray& captions) {
    DeleteAllItems();
    makeImages();
    files_ = files;
    int read = 0;
    for (int i = 0; i < files.length(); ++i) {
        int image = -1;
        if (auto bitmap = vrk::win::loadBitmapHomePath(files[i].view(), thumbnail_.cx, thumbnail_.cy)) {
            // The picture is passed by value and thus copied before the bitmap it belongs to is
            // deleted.
            if (const vrk::win::Raster* picture = vrk::win::bitmapRaster(*bitmap)) image = addPicture(images_, *picture);
            DeleteObject(*bitmap);
        }
        if (image >= 0) ++read;
        else image = addEmptyThumbnail();
        const Vrk_String caption = i < captions.length() && !captions[i].isEmpty() ? captions[i] : bareName(files[i]);
        const int item = InsertItem(i, caption.view(), image);
        SetItemData(item, std::uintptr_t(i));
    }
    return read;
}

Vrk_String CImageListCtrl::GetSelectionName() const {
    const int item = GetNextItem(-1, LVNI_SELECTED);
    if (item < 0) return {};
    const int file = int(GetItemData(item));
    // The bounds check answers an index past the end with an empty name.
    return file < files_.length() ? files_[file] : Vrk_String();
}

bool CImageListCtrl::SelectName(const Vrk_String& file) {
    for (int item = 0; item < GetItemCount(); ++item) {
        const int index = int(GetItemData(item));
        if (index < files_.length() && files_[index].equal(file, false)) {
            SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            EnsureVisible(item, FALSE);
            return true;
        }
    }
    return false;
}
