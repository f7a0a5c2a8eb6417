/*
 * Holds the open macro dialogs in a vector of slots and the constraint editor in a single pointer,
 * both function-local statics built on first use. A close through `end` either destroys the window
 * and empties the slot at once, or starts a timer and records it with the slot number. When that
 * timer fires, its record is removed and `end` runs again, so a busy dialog is retried until it is
 * free. `closeAllNow` is the last step at unload and does not wait for busy dialogs.
 */
#include "module/frame/modeless_dialogs.h"

#include <algorithm>

#include "module/frame/launcher.h"
#include "platform/cad/command_line.h"
#include "platform/win/window_system.h"

namespace vrk::ui {

namespace {

// Thread timers of no window call a plain function; the table is module-wide anyway.
void retryTimerProc(HWND, UINT, UINT_PTR timer, DWORD) { macroDialogs().onRetryTimer(timer); }

std::unique_ptr<ModelessDialog>& editorSlot() {
    static std::unique_ptr<ModelessDialog> editor;
    return editor;
}

}  // namespace

MacroDialogTable& macroDialogs() {
    static MacroDialogTable table;
    return table;
}

int MacroDialogTable::reserveSlot() {
    // A reserved slot still reads as null, so a second call before `place` returns the same
    // number.
    for (int i = length() - 1; i >= 0; --i)
        if (!slots_[std::size_t(i)]) return i;
    slots_.emplace_back();
    return length() - 1;
}

void MacroDialogTable::place(int slot, std::unique_ptr<ModelessMacroDialog> dialog) {
    if (slot < 0) return;
    // A reserved slot can be trimmed before it is filled: with 1 reserved and 2 open, closing 2
    // drops both, so the table grows again here.
    if (slot >= length()) slots_.resize(std::size_t(slot) + 1);
    slots_[std::size_t(slot)] = std::move(dialog);
}

ModelessMacroDialog* MacroDialogTable::at(int slot) const {
    return slot >= 0 && slot < length() ? slots_[std::size_t(slot)].get() : nullptr;
}

int MacroDialogTable::openCount() const {
    return int(std::count_if(slots_.begin(), slots_.end(), [](const auto& d) { return d != nullptr; }));
}

bool MacroDialogTable::end(int slot) {
    ModelessMacroDialog* dialog = at(slot);
    if (!dialog) return false;
    if (dialog->closeMustWait()) {
        // True from this branch means only that a retry is scheduled; the dialog keeps its slot.
        // The returned timer id is the key by which `onRetryTimer` finds the slot.
        const UINT_PTR timer = win::setTimer(HWND_NULL, 0, kRetryMs, retryTimerProc);
        if (timer == 0) return false;
        deferred_.emplace_back(timer, slot);
        return true;
    }
    if (!dialog->destroyModelessWindow()) return false;
    slots_[std::size_t(slot)].reset();
    // A retry still pending for this slot would otherwise close the next dialog given the slot.
    dropPendingCloses(slot);
    // Free slots in the middle stay, so later dialogs keep their numbers: closing 1 of 0 to 2
    // leaves length 3, then closing 2 leaves length 1.
    if (slot == length() - 1)
        while (!slots_.empty() && !slots_.back()) slots_.pop_back();
    acedPostCommandPrompt();
    return true;
}

void MacroDialogTable::endAll() {
    // Going down is what makes the trimming in `end` harmless: it removes only slots at or above
    // the current one.
    for (int slot = length() - 1; slot >= 0; --slot) end(slot);
}

void MacroDialogTable::closeAllNow() {
    for (int slot = length() - 1; slot >= 0; --slot) {
        auto& dialog = slots_[std::size_t(slot)];
        if (dialog && dialog->heldOpen()) {
            // Its own code is still running under the modal dialog.
            const bool pending = std::any_of(deferred_.begin(), deferred_.end(), [&](const auto& p) { return p.second == slot; });
            if (!pending) end(slot);
            continue;
        }
        dropPendingCloses(slot);
        if (dialog) {
            dialog->destroyModelessWindow();
            dialog.reset();
        }
    }
    while (!slots_.empty() && !slots_.back()) slots_.pop_back();
}

void MacroDialogTable::onRetryTimer(UINT_PTR timer) {
    acutPrintf(u"Delayed timer called.\n");
    const auto it = std::find_if(deferred_.begin(), deferred_.end(), [&](const auto& p) { return p.first == timer; });
    if (it == deferred_.end()) return;
    const int slot = it->second;
    // The timer would repeat, so it is stopped after one tick; a dialog that is still busy gets a
    // new one from `end`.
    win::killTimer(HWND_NULL, timer);
    // Out of the table before the retry, which may defer again and append a new pair.
    deferred_.erase(it);
    end(slot);
}

void MacroDialogTable::dropPendingCloses(int slot) {
    std::erase_if(deferred_, [&](const auto& p) {
        // A negative slot matches every pair.
        if (slot >= 0 && p.second != slot) return false;
        win::killTimer(HWND_NULL, p.first);
        return true;
    });
}

ModelessDialog* constraintEditor() { return editorSlot().get(); }

void setConstraintEditor(std::unique_ptr<ModelessDialog> editor) { editorSlot() = std::move(editor); }

}  // namespace vrk::ui

void DestroyAllMacroDlgs() {
    vrk::ui::atModuleBoundary("DestroyAllMacroDlgs", [] { vrk::ui::macroDialogs().endAll(); });
}

void EndDlgEditConstraints() {
    vrk::ui::atModuleBoundary("EndDlgEditConstraints", [] {
        auto& editor = vrk::ui::editorSlot();
        if (!editor) return;
        const bool destroyed = editor->destroyModelessWindow();
        editor.reset();
        if (!destroyed) acutPrintf(u"Erase window failed\n");
        acedPostCommandPrompt();
    });
}
