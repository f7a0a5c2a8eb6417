#pragma once
// The macro dialog: one page per tab of a macro (a connection placed in the drawing), the view
// and tool buttons, and the two selection lists. Every change on a page goes to the drawing at
// once; there is no OK step. It runs modally (StartDlgMacro) or modeless beside the drawing in a
// slot of the table of open macro dialogs (StartDlgMacroModeless).
#include <memory>
#include <vector>

#include "core/dialogs/button_st.h"
#include "core/dialogs/resizer.h"
#include "core/macro/macro_data.h"
#include "module/frame/modeless_dialogs.h"
#include "module/macro/macro_tab_page.h"
#include "module/macro/restore_focus.h"
#include "platform/cad/host_dialogs.h"

class CTabCtrl;

class CDlgMacro : public CAcUiTabMainDialog, public Vrk_MacroPageOwner, public vrk::ui::ModelessMacroDialog {
public:
    static constexpr UINT IDD = 8131;
    enum : int {
        IDC_SELECT_OTHER = 1176,
        IDC_GROUP_LIST = 1177,
        IDC_MACRO_LIST = 1178,
        IDC_GROUP_FRAME = 1179,
        IDC_MACRO_FRAME = 1180,
        IDC_VIEW_ISO = 1181,    // view direction 3
        IDC_VIEW_FRONT = 1182,  // 0
        IDC_VIEW_SIDE = 1183,   // 1
        IDC_VIEW_TOP = 1184,    // 2
        IDC_CLASH = 1292,
        IDC_REAPPLY = 1293,
        IDC_LOAD_PROPS = 1299,
        IDC_SAVE_PROPS = 1302,
        IDC_TAB = 8097,
    };
    // Tab types and the pages they get.
    enum : int { kGeneralTab = 0, kBoltTab = 1, kProfileTab = 2, kGeneralTab2 = 3 };

    explicit CDlgMacro(CWnd* parent = nullptr);
    ~CDlgMacro() override;

    // Slot in the table of open macro dialogs; -1 for a modal dialog.
    int slot = -1;
    // The dialog's own copy of the macro; the launchers copy it in and out.
    MacroData macroData;

    // "EDITVARS_" and what tells macros of one kind apart (see dlg_macro.cpp), and the registry
    // name of the window's size built from it.
    static Vrk_String sizeKey(const MacroData& data);
    static Vrk_String windowKey(const MacroData& data) { return u"DLG_MACRO_" + sizeKey(data); }

    // ---- Tab management
    // Destroys the pages and builds one per tab again, keeping the selected tab.
    void rebuildTabs();
    void placePages();
    void showCurrentPage();
    // The title and the two selection lists from the record.
    void fillLists();
    // The window to the size the pages need (after the first size message).
    void fitSize();
    // Reads every page back and sends its differences to the drawing.
    void applyAllPages();
    // Close, the close box, Escape and the host's cancel.
    void close();

    // The page of tab `index` (null for a tab without a page), and the index of the tab shown.
    CMacroTabPage* page(int index) const;
    int pageCount() const { return int(tabPages_.size()); }
    int currentTab() const { return currentTab_; }
    const std::vector<int>& pageKinds() const { return tabPageKinds_; }
    CTabCtrl* tabControl() const;

    // ---- Vrk_MacroPageOwner
    MacroData& macroRecord() override { return macroData; }
    int macroSlot() const override { return slot; }
    void refreshPages(bool rememberFocus) override;
    void closeMacroDialog() override { close(); }
    Vrk_RestoreFocus& focusMemory() override { return focusMemory_; }

    // ---- vrk::ui::ModelessMacroDialog
    // A detail dialog above a page holds the dialog open: its close waits until it returned.
    bool closeMustWait() const override { return macroData.deferredClose || heldOpen(); }
    bool heldOpen() const override { return detailDialogOpen(); }
    bool destroyModelessWindow() override { return DestroyWindow(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnDestroy() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override { close(); }
    void OnCancel() override { close(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The page for a tab of `tabType`; null for a type that has no page.
    std::unique_ptr<CMacroTabPage> makePage(int tabType) const;
    void destroyPages();
    // The tab shown, as an index into the record's tabs; -1 when none.
    int selectedTabIndex() const;
    // Selects the tab control's entry of tab `index`; false when the tab has no entry.
    bool selectTab(int index);
    MacroTabData* selectedTab();
    // The window size the pages need: the largest page + the frame around it, at least the
    // template's size.
    CSize neededSize() const;
    void rememberShownFocus();

    void selectOtherMacros();
    void changeView(int direction);
    void reApply();
    void selectionListChanged(bool groupList);
    void loadProperties();
    void saveProperties();

    std::vector<std::unique_ptr<CMacroTabPage>> tabPages_;
    std::vector<int> tabPageKinds_;
    bool sized_ = false;
    bool shownOnce_ = false;
    CResizer resizer_;
    int currentTab_ = -1;
    int minWidth_ = 50, minHeight_ = 50;
    Vrk_RestoreFocus focusMemory_;
    CButtonST iconButtons_[9];
};
