/*
 * Connects a dialog's size, minimum-size and destroy messages to its resizer and its stored place
 * and size.
 */
#include "module/frame/resizable_dialog.h"

#include "core/dialogs/dialog_helpers.h"

namespace vrk::ui {

void ResizableDialog::initSizing(const CResizer::CBorderInfo* rules, std::size_t count, CSize minimum) {
    resizer_.SetMinimumTrackingSize(minimum);
    // Recorded before the stored size is put back, so the rules start from the layout before that
    // change.
    resizer_.Init(this, rules, count);
    ChangeDlgSize(this, sizeKey_, true);
}

void ResizableDialog::resetLayout(const CResizer::CBorderInfo* rules, std::size_t count) {
    resizer_.Init(this, rules, count);
}

void ResizableDialog::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    resizer_.Move();
}

void ResizableDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    CAcUiDialog::OnGetMinMaxInfo(info);
    resizer_.ApplyMinimum(info);
}

void ResizableDialog::OnDestroy() {
    // Stored while the window still exists to be measured.
    WriteDlgSize(this, sizeKey_);
    CAcUiDialog::OnDestroy();
}

}  // namespace vrk::ui
