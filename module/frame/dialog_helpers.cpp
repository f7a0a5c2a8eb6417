#include "module/frame/dialog_helpers.h"

#include "core/texts/texts.h"

namespace vrk::ui {

void setDialogTexts(CWnd& dialog, std::initializer_list<std::pair<int, int>> idAndNumber) {
    for (const auto& [id, number] : idAndNumber) {
        if (id == 0)
            dialog.SetWindowText(dialString(number));
        else
            dialog.SetDlgItemText(id, dialString(number));
    }
}

}  // namespace vrk::ui
