// The grid's find-and-replace dialog and its options dialog.
#include "module/frame/module_entry.h"
#include "module/spreadsheet/dlg_find_replace.h"
#include "module/spreadsheet/dlg_ss_options.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/window_system.h"

namespace {

// The dialog may be closing itself from one of its own handlers, which run on after this: the
// window system deletes the object once no message is being handled any more.
void dispose(CDlgFindReplace* dialog) {
    if (!dialog) return;
    if (!dialog->IsWindow()) {
        delete dialog;
        return;
    }
    vrk::win::adoptWindow(dialog);
    dialog->DestroyWindow();
}

}  // namespace

void Vrk_Spread::FindDialogDeleter::operator()(CDlgFindReplace* dialog) const { dispose(dialog); }

bool Vrk_Spread::findOrReplace(bool replace) {
    if (!isAttached()) return false;
    // Its window went with the dialog that owns it all; the object is left to forget.
    if (findDialog_ && !findDialog_->IsWindow()) findDialog_.reset();
    if (findDialog_) return replace ? findDialog_->replace() : findDialog_->findNext();
    vrk::ui::ModuleResourceScope resources;
    std::unique_ptr<CDlgFindReplace, FindDialogDeleter> dialog(new CDlgFindReplace(GetSafeHwnd()));
    if (!dialog->open(this)) return false;
    findDialog_ = std::move(dialog);
    return true;
}

void Vrk_Spread::closeFindDialog() { findDialog_.reset(); }

bool Vrk_Spread::showOptions() {
    if (!isAttached()) return false;
    vrk::ui::ModuleResourceScope resources;
    CDlgSSOptions dialog(parent_);
    dialog.readFrom(*this);
    if (dialog.DoModal() != IDOK) return false;
    dialog.applyTo(*this);
    return true;
}
