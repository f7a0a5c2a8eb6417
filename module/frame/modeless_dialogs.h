#pragma once
// The module-wide tables of modeless dialogs: the open macro dialogs by slot number, their
// deferred closes, and the single modeless constraint editor. The dialogs implement the small
// interfaces below, so that the tables do not depend on the dialogs' classes.
#include <memory>
#include <utility>
#include <vector>

#include "module/frame/export.h"
#include "platform/win/types.h"

namespace vrk::ui {

// What the tables need of a modeless dialog. The table owns the object: it destroys the window
// and then deletes the object, so the dialog must not delete itself when its window goes. A
// dialog may close itself through the table from its own handlers (its close box).
class ModelessDialog {
public:
    virtual ~ModelessDialog() = default;
    // DestroyWindow; false when the window system refuses.
    virtual bool destroyModelessWindow() = 0;
};

// A modeless macro dialog (CDlgMacro).
class ModelessMacroDialog : public ModelessDialog {
public:
    // The deferred-close flag of the dialog's record: set by the core while it works on the
    // record, so a close must wait.
    virtual bool closeMustWait() const = 0;
    // A modal dialog runs above it (a detail dialog of a page): nothing may destroy it until
    // that has returned, not even the module's unload; its close waits (closeMustWait) too.
    virtual bool heldOpen() const { return false; }
};

class MacroDialogTable {
public:
    // Retry period of a deferred close, in milliseconds.
    static constexpr UINT kRetryMs = 50;

    // The slot for a new dialog: the highest-numbered free slot, else a new null slot appended.
    // The slot stays reserved (null) until `place` fills it.
    int reserveSlot();
    // Hands `dialog` to the table at a slot that `reserveSlot` gave.
    void place(int slot, std::unique_ptr<ModelessMacroDialog> dialog);
    // The dialog in `slot`; null for a free slot or a number outside the table.
    ModelessMacroDialog* at(int slot) const;
    int length() const { return int(slots_.size()); }
    int openCount() const;

    // EndDlgMacroModeless: closes the dialog of `slot`, or defers the close while the dialog's
    // record says so. False for a free or unknown slot and when the window cannot be destroyed.
    bool end(int slot);
    // DestroyAllMacroDlgs: `end` for every slot from the last down to 0.
    void endAll();
    // Closes every dialog now, deferred or not, and stops the pending retries (the module is
    // going away, so no timer may call into it later). A dialog held open by a modal dialog
    // above it keeps a pending close instead, which closes it once the modal dialog returned.
    void closeAllNow();
    int pendingCloses() const { return int(deferred_.size()); }

    // The deferred-close timer fired.
    void onRetryTimer(UINT_PTR timer);

private:
    void dropPendingCloses(int slot);

    std::vector<std::unique_ptr<ModelessMacroDialog>> slots_;
    std::vector<std::pair<UINT_PTR, int>> deferred_;  // (timer, slot), in the order they were deferred
};

MacroDialogTable& macroDialogs();

// The module's single modeless constraint editor (CDlgEditMacro), or null.
ModelessDialog* constraintEditor();
void setConstraintEditor(std::unique_ptr<ModelessDialog> editor);

}  // namespace vrk::ui

// Closes every open modeless macro dialog (slots from the last down to 0).
VRK_UI_EXPORT void DestroyAllMacroDlgs();
// Closes the modeless constraint editor, when one is open.
VRK_UI_EXPORT void EndDlgEditConstraints();
