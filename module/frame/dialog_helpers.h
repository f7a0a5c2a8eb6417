#pragma once
// Small pieces the module's plain dialogs share: their texts by number and their controls by
// class.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/win/wnd.h"

namespace vrk::ui {

// Each control `id` (0 is the dialog's caption) gets dialog text `number`.
void setDialogTexts(CWnd& dialog, std::initializer_list<std::pair<int, int>> idAndNumber);

// Where the pages of a tabbed dialog stand: the tab control's display area, from the left of
// its first tab and 2 below its bottom, 3 short of the right and 2 of the bottom edge.
CRect tabPageRect(CWnd& tabs);

// The control `id` of `dialog` as the class its template made; a template without it is a
// fault of the program, not of the person, and stops the dialog.
template <typename Control>
Control& dialogItem(const CWnd& dialog, int id) {
    if (auto* control = dynamic_cast<Control*>(dialog.GetDlgItem(id)))
        return *control;
    throw std::logic_error("dialog control " + std::to_string(id) + " is missing or of another class");
}

}  // namespace vrk::ui
