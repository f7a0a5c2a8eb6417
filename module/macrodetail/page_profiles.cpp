// What every macro tab page does for profiles: a group's designed section and advanced buttons,
// and serving the advanced profile dialog.
#include "core/dialogs/dialog_helpers.h"
#include "module/frame/module_entry.h"
#include "module/macro/macro_tab_page.h"
#include "module/macrodetail/dlg_macro_prof_adv.h"
#include "module/macrodetail/section_choice.h"

// Clears ready_ while the differences are applied, then restores its earlier value instead of
// setting true, so a call made while the page was not ready leaves it not ready. `before` has to
// be copied before the tab is edited, or there would be no difference to apply.
void CMacroTabPage::commitAgainst(const MacroTabData& before) {
    const bool wasReady = ready_;
    ready_ = false;
    applyDifferences(before);
    ready_ = wasReady;
}

void CMacroTabPage::showMacroDialog(bool show) {
    if (CWnd* dialog = getDlgOwner(this))
        dialog->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CMacroTabPage::chooseGroupSection(int id) {
    MacroTabData* tab = tabData();
    const int index = tab ? tab->findProfDataWithButtonId(id, true) : -1;
    if (index < 0)
        return;
    // The name is copied because it is needed after the chooser has run, when neither the index
    // nor the tab pointer from above is relied on.
    const Vrk_String group = tab->profGroups[index].groupName;
    MacroProfData merged;
    Vrk_String chosen;
    if (!tab->getMergedPropsOfGroup(group, merged) || !chooseSection(merged.profileName, chosen))
        return;
    // The button's own group, whatever the page's fixed controls show.
    tab = tabData();
    // The person may have spent any time in the chooser, so the tab is fetched again and may be
    // gone.
    if (!tab)
        return;
    const MacroTabData before = *tab;
    merged.profileName = chosen;
    tab->setMergedPropsOfGroup(group, merged);
    commitAgainst(before);
}

void CMacroTabPage::openGroupAdvanced(int id) {
    const MacroTabData* tab = tabData();
    const int index = tab ? tab->findProfDataWithButtonId(id, false) : -1;
    if (index < 0)
        return;
    runAdvancedDialog(Vrk_String(tab->profGroups[index].groupName), true, 1);
    fillPage();
}

void CMacroTabPage::runAdvancedDialog(const Vrk_String& group, bool groupLocked, int origin) {
    vrk::ui::ModuleResourceScope resources;
    CDlgMacroProfAdv dialog(getDlgOwner(this));
    dialog.groupLocked = groupLocked;
    dialog.callbackData.groupName = group;
    dialog.callbackData.originFlag = origin;
    // The page travels as a window handle; profileCallback turns it back into a page and returns
    // false if that fails.
    dialog.callbackData.window = int(GetSafeHwnd());
    if (const MacroTabData* tab = tabData())
        dialog.callbackData.tabName = tab->tabName;
    dialog.callback = &CMacroTabPage::profileCallback;
    dialog.DoModal();
}

bool CMacroTabPage::profileCallback(HvMACallBackType type, const HvMACallBackData& data, MacroProfData& profile) {
    auto* page = dynamic_cast<CMacroTabPage*>(CWnd::FromHandle(HWND(data.window)));
    MacroTabData* tab = page ? page->tabData() : nullptr;
    if (!tab)
        return false;
    // Fetches the tab anew on each use, because in the set case commitAgainst runs before it. An
    // empty group name means the page's current selection.
    auto read = [&] {
        if (const MacroTabData* now = page->tabData()) {
            if (!data.groupName.isEmpty())
                now->getMergedPropsOfGroup(data.groupName, profile);
            else
                page->readCurrentProfile(profile);
        }
    };
    switch (type) {
    case kMACallBackGet:
        read();
        break;
    case kMACallBackSet: {
        // A full copy, taken before the store, is what commitAgainst compares with.
        const MacroTabData before = *tab;
        if (!data.groupName.isEmpty())
            tab->setMergedPropsOfGroup(data.groupName, profile);
        else
            page->writeCurrentProfile(profile);
        page->commitAgainst(before);
        // The dialog shows what the core made of the change.
        read();
        break;
    }
    case kMACallBackBeforePick:
        page->showMacroDialog(false);
        break;
    case kMACallBackAfterPick:
        page->showMacroDialog(true);
        break;
    }
    return true;
}
