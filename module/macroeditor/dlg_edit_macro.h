#pragma once
// The macro editor: a macro's modules in a bar above four pages (constraints, geometries, edit
// variables, commands) for the current module. Almost every edit is carried out at once by the
// core on the macro in the drawing; the window selects, shows and forwards. It runs modal
// (StartDlgEditConstrModal) or as the module's single modeless editor (StartDlgEditConstraints).
#include <array>
#include <memory>

#include "core/dialogs/button_st.h"
#include "core/macro/edit_constr_data.h"
#include "module/frame/anchor_layout.h"
#include "module/frame/modeless_dialogs.h"
#include "platform/cad/host_dialogs.h"

class CTabCtrl;
class CMacroEditorPage;
class CTabEditConstraints;
class CTabGeometries;
class CTabEditVars;
class CTabMacroCommands;

class CDlgEditMacro : public CAcUiTabMainDialog, public vrk::ui::ModelessDialog {
public:
    static constexpr UINT IDD = 8715;
    enum : int {
        IDC_SELECT_OTHER = 1079,
        IDC_MODULES = 1088,
        IDC_REMOVE_MODULE = 1089,
        IDC_ADD_MODULE = 1090,
        IDC_SETTINGS = 1137,
        IDC_RENAME_MODULE = 1183,
        IDC_ZOOM = 1320,
        IDC_TAB = 8097,
    };
    enum Page : int { kConstraints = 0, kGeometries, kVariables, kCommands, kPageCount };
    // The macro command that adds a module.
    static constexpr int kAddModuleCommand = 11;
    static constexpr const char16_t* kSizeKey = u"DLG_EDIT_MACRO";

    explicit CDlgEditMacro(CWnd* parent = nullptr);
    ~CDlgEditMacro() override;

    // The window's own copy of the record; the pages work on it.
    EditConstrData data;
    // Set by the modeless launcher before the window is created.
    bool modeless = false;

    int currentPage() const { return currentPage_; }
    CTabCtrl* tabControl() const;
    CTabEditConstraints* constraintsPage() const;
    CTabGeometries* geometriesPage() const;
    CTabEditVars* variablesPage() const;
    CTabMacroCommands* commandsPage() const;

    // ---- What the pages call
    // Macro command n in the drawing; true when the core carried it out.
    bool runMacroCommand(int command);
    // Around a pick in the drawing: the window hides and comes back.
    void beginDrawingInteraction();
    void endDrawingInteraction();
    // Escape on a page: as Cancel.
    void closeAsCancel() { OnCancel(); }

    // ---- vrk::ui::ModelessDialog
    bool destroyModelessWindow() override { return DestroyWindow(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnDestroy() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CMacroEditorPage* page(int index) const;
    void placePages();
    // Shows the page of the selected tab, leaving the one that was current.
    void changePage();
    void leaveCurrentPage();
    // The current module becomes the entry's; the pages reload.
    void switchToModule(int index);
    void fillModules();
    void reloadPages();
    // The pages keep what the person typed before the module changes.
    void storeEdits();
    void moduleSelected();
    void selectOtherMacro();
    void renameModule();
    void removeModule();
    void zoom();
    // The macro settings dialog on the macro's settings.
    void editSettings();
    void close(int result);

    std::array<std::unique_ptr<CMacroEditorPage>, kPageCount> pages_;
    int currentPage_ = -1;
    bool zoomBusy_ = false;
    bool closing_ = false;
    int minWidth_ = 50, minHeight_ = 50;
    vrk::ui::HvAnchorLayout layout_;
    CButtonST iconButtons_[4];
};
