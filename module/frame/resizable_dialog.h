#pragma once
// A dialog a person can resize: its controls follow the resizer's rules, it never gets smaller
// than its minimum, and its place and size are kept under its name between openings.
#include <cstddef>

#include "core/dialogs/resizer.h"
#include "platform/cad/host_dialogs.h"

namespace vrk::ui {

class ResizableDialog : public CAcUiDialog {
public:
    ResizableDialog(UINT templateId, const char16_t* sizeKey, CWnd* parent = nullptr)
        : CAcUiDialog(templateId, parent), sizeKey_(sizeKey) {}

protected:
    // Once the controls exist: records the layout, sets the minimum and puts back the place and
    // size stored last time.
    void initSizing(const CResizer::CBorderInfo* rules, std::size_t count, CSize minimum);
    // After the dialog moved its controls itself: the rules start again from where they are now.
    void resetLayout(const CResizer::CBorderInfo* rules, std::size_t count);

    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnDestroy() override;

private:
    const char16_t* sizeKey_;
    CResizer resizer_;
};

}  // namespace vrk::ui
