#pragma once
// The image dialog: thumbnails of bitmap files, captioned with their translated names; OK or a
// double click takes the selected one. It edits its own copy of the record; the launcher hands
// it back on OK.
#include "core/dialogs/image_list_ctrl.h"
#include "module/frame/resizable_dialog.h"
#include "module/settings/select_image_dlg_data.h"

class CDlgSelectImage : public vrk::ui::ResizableDialog {
public:
    static constexpr UINT IDD = 8719;
    static constexpr int IDC_IMAGES = 9091;
    static constexpr const char16_t* kSizeKey = u"DLG_SELECT_IMAGE";
    static constexpr int kMinimumSize = 50;

    CDlgSelectImage() : ResizableDialog(IDD, kSizeKey) {}

    HvSelectImageDlgData data;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void showImages();

    CImageListCtrl images_;
};
