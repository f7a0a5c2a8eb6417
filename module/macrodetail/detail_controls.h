#pragma once
// Small pieces the macro detail dialogs share: three-state boxes that stand for a value of
// several objects, list texts, and a look-up of the page that opened a dialog.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "platform/win/wnd.h"

class CMacroTabPage;

namespace vrk::ui::macrodetail {

// A tri-state value shows as: 0 clear, `mixed` the indeterminate state, anything else ticked.
void showTriState(const CWnd& dialog, int id, int value, int mixed);
// The box's state read back: 0, 1, or `mixed` for the indeterminate state.
int readTriState(const CWnd& dialog, int id, int mixed);

// The texts of dialog texts by number, in order.
Vrk_StringArray dialogStrings(std::initializer_list<int> numbers);

// The list `id` offers `items` and shows `text`: selected when it is among them, else added
// first (unless empty, which selects nothing).
void fillSelecting(const CWnd& dialog, int id, const Vrk_StringArray& items, const Vrk_String& text);
// An editable list offers `items` and keeps the text it shows, typed or chosen.
void refillKeepingText(const CWnd& dialog, int id, const Vrk_StringArray& items);
// The text of the selected entry of a list; empty when nothing is selected.
Vrk_String selectedText(const CWnd& dialog, int id);

// A grid has the focus and a cell of it is being edited: Enter and Escape are the grid's.
bool editingGrid();

// The macro tab page whose window is `page`; null once it is gone. Detail dialogs keep the
// handle, never the page: a page can go while they are open.
CMacroTabPage* pageOf(HWND page);

}  // namespace vrk::ui::macrodetail
