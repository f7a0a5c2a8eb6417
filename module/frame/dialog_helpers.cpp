/*
 * Fills a dialog's caption and controls with numbered texts, and works out the page area under a
 * tab control's header.
 */
#include "module/frame/dialog_helpers.h"

#include <algorithm>

#include "core/texts/texts.h"
#include "platform/win/controls/tab_ctrl.h"

namespace vrk::ui {

void setDialogTexts(CWnd& dialog, std::initializer_list<std::pair<int, int>> idAndNumber) {
    for (const auto& [id, number] : idAndNumber) {
        if (id == 0)
            dialog.SetWindowText(dialString(number));
        else
            dialog.SetDlgItemText(id, dialString(number));
    }
}

CRect tabPageRect(CWnd& tabs) {
    CRect header;
    auto* tabControl = dynamic_cast<CTabCtrl*>(&tabs);
    // With no first tab, or another class of control, the header counts as empty and the page
    // starts at 0, 2.
    if (!tabControl || !tabControl->GetItemRect(0, &header)) header = CRect();
    CRect client;
    tabs.GetClientRect(&client);
    const int x = header.left, y = header.bottom + 2;
    // Clamped so that a control smaller than its margins gives an empty rectangle, not an inverted
    // one.
    return CRect(x, y, x + std::max(client.Width() - x - 3, 0), y + std::max(client.Height() - y - 2, 0));
}

}  // namespace vrk::ui
