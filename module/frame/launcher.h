#pragma once
// The frame that every exported launcher shares: switch to the module's resources, build the
// dialog on the stack with no parent (the framework then takes the host's main window), hand
// the caller's data in, run it modally, hand the data back, and restore the resources on every
// way out. No exception crosses an exported function: `atModuleBoundary` stops it there.
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "module/frame/modeless_dialogs.h"
#include "module/frame/module_entry.h"
#include "platform/cad/command_line.h"
#include "platform/win/dialog.h"
#include "platform/win/messages.h"

namespace vrk::ui {

enum class Resources { Switch, NoSwitch };
// When the dialog's record goes back to the caller.
enum class CopyBack { OnOk, Always, Never };

// Runs `Dialog` modally. `in(dialog)` hands the caller's data in before DoModal; `out(dialog,
// ok)` takes it back afterwards. True when the dialog ended with OK. The dialog object is
// destroyed before the resources are restored.
template <typename Dialog, typename In, typename Out>
bool runModal(Resources resources, In&& in, Out&& out) {
    std::optional<ModuleResourceScope> scope;
    if (resources == Resources::Switch) scope.emplace();
    Dialog dialog;
    in(dialog);
    const bool ok = dialog.DoModal() == IDOK;
    out(dialog, ok);
    return ok;
}

// The common case: the caller's record is assigned to the dialog's `member` and, by `copyBack`,
// assigned back. True on OK.
template <typename Dialog, typename Record>
bool launchModal(Record& record, Record Dialog::*member, Resources resources = Resources::Switch,
                 CopyBack copyBack = CopyBack::OnOk) {
    return runModal<Dialog>(
        resources, [&](Dialog& dialog) { dialog.*member = record; },
        [&](Dialog& dialog, bool ok) {
            if (copyBack == CopyBack::Always || (copyBack == CopyBack::OnOk && ok)) record = dialog.*member;
        });
}

// The frame of StartDlgMacroModeless: within the module's resources, takes the highest free
// slot of the open macro dialogs (or a new one) into `slot` and calls `create(slot)`, which
// builds the dialog with the host's main window as parent, hands it the slot and the caller's
// record, creates and shows its window, and returns it (null when it cannot: the slot then
// stays reserved and false is returned). The table keeps the dialog; unless `keepFocus` the
// host's main window gets the keyboard focus back.
template <typename Create>
bool openModelessMacroDialog(bool keepFocus, int& slot, Create&& create) {
    ModuleResourceScope scope;
    slot = macroDialogs().reserveSlot();
    std::unique_ptr<ModelessMacroDialog> dialog = create(slot);
    if (!dialog) return false;
    macroDialogs().place(slot, std::move(dialog));
    if (!keepFocus)
        if (CWnd* main = AfxGetMainWnd()) main->SetFocus();
    return true;
}

// Runs the body of an exported function and stops any exception at the module's edge, with a
// line on the host's command line; `failed` is the answer then.
template <typename Result, typename Body>
Result atModuleBoundary(Result failed, const char* where, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        acutPrintf("*Error* %s: %s\n", where, e.what());
    } catch (...) {
        acutPrintf("*Error* %s: unexpected failure\n", where);
    }
    return failed;
}

// The same for an exported function without a result.
template <typename Body>
void atModuleBoundary(const char* where, Body&& body) noexcept {
    atModuleBoundary(0, where, [&] {
        body();
        return 0;
    });
}

}  // namespace vrk::ui
