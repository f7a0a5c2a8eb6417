/*
 * Shows a list of picture files as thumbnails in a resizable dialog and stores the selected one in
 * `data.selection`. OnInitDialog first attaches `images_` to the list control, then fills it and
 * finally sets up the resizing. The OK button and a double click both end in OnOK, which closes
 * the dialog only when something is selected.
 */
#include "module/settings/dlg_select_image.h"

#include "core/files/files.h"
#include "core/texts/texts.h"
#include "module/resources/module_resources.h"
#include "module/frame/dialog_helpers.h"
#include "platform/win/gdi/bitmap.h"

namespace {

using namespace vrk::win;
using D = CDlgSelectImage;
using R = CResizer;

DialogTemplate selectImageTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 260;
    t.cy = 180;
    // The sizing border is what lets the person resize the dialog.
    t.style |= WS_THICKFRAME;
    t.items = {
        rc::control(u"", D::IDC_IMAGES, u"SysListView32", LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                    7, 7, 246, 146),
        rc::defPushButton(u"", IDOK, 7, 159, 50, 14),
        rc::pushButton(u"", IDCANCEL, 61, 159, 50, 14),
    };
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(selectImageTemplate());

// The list stretches with the dialog; the buttons stay at the bottom left as they are.
constexpr R::CBorderInfo kLayout[] = {
    {D::IDC_IMAGES, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {IDOK, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {IDCANCEL, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
};

// The size of the picture in `file`; 0 by 0 when it cannot be read.
CSize pictureSize(const Vrk_String& file) {
    const auto bitmap = loadBitmapHomePath(file.view());
    if (!bitmap)
        return {};
    BITMAP info;
    // GetObject returns 0 on failure and `info` is then not filled in, so the size falls back to 0
    // by 0.
    const CSize size = GetObject(*bitmap, sizeof info, &info) ? CSize(info.bmWidth, info.bmHeight) : CSize();
    // The loaded bitmap belongs to this function and is needed only for its measurements.
    DeleteObject(*bitmap);
    return size;
}

}  // namespace

BOOL CDlgSelectImage::OnInitDialog() {
    ResizableDialog::OnInitDialog();
    SetWindowText(data.caption);
    vrk::ui::setDialogTexts(*this, {{IDOK, 1}, {IDCANCEL, 2}});
    // Has to precede Init and showImages, which work on the attached control.
    images_.SubclassDlgItem(IDC_IMAGES, this);
    images_.Init();
    showImages();
    initSizing(kLayout, std::size(kLayout), CSize(kMinimumSize, kMinimumSize));
    return TRUE;
}

void CDlgSelectImage::showImages() {
    // Guards the access to `images[0]` below.
    if (data.images.isEmpty())
        return;
    // Every thumbnail takes the size of the first picture.
    const CSize size = pictureSize(data.images[0]);
    images_.SetThumbnailSize(size.cx, size.cy);
    // Captions run parallel to `data.images`. "plate_end.bmp" is looked up as "plate_end", and a
    // name without a translation serves as its own caption.
    Vrk_StringArray captions;
    for (const Vrk_String& file : data.images)
        captions.append(gMacroLangs.GetString(Vrk_String(), getFileName(file, false)));
    images_.SetImages(data.images, captions);
}

BOOL CDlgSelectImage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == UINT_PTR(IDC_IMAGES) && header->code == NM_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return ResizableDialog::OnNotify(wParam, lParam, result);
}

void CDlgSelectImage::OnOK() {
    // Overwrites the selection even when it is empty, but only in the dialog's copy; the caller's
    // record changes only on OK.
    data.selection = images_.GetSelectionName();
    if (!data.selection.isEmpty())
        EndDialog(IDOK);
}
