#pragma once
// The modeless find-and-replace dialog of one grid. It stays on top while the person works in
// the grid; F3 and F5 (in the dialog or in the grid) run find next and replace. The grid owns the
// dialog (Vrk_Spread::findOrReplace, closeFindDialog); the dialog keeps only the grid's window
// handle, so it does nothing once the grid's window is gone.
#include <functional>
#include <optional>

#include "core/strings/vrk_string.h"
#include "platform/cad/host_dialogs.h"

class Vrk_Spread;

class CDlgFindReplace : public CAcUiDialog {
public:
    static constexpr UINT IDD = 218;
    enum : int {
        IDC_REPLACE = 1204,
        IDC_REPLACE_ALL = 1205,
        IDC_FIND_LABEL = 1206,
        IDC_FIND_TEXT = 1207,
        IDC_REPLACEMENT_LABEL = 1208,
        IDC_REPLACEMENT = 1209,
    };
    static constexpr const char16_t* kSizeKey = u"DLG_FINDREPLACE";
    // While the dialog is open the grid's in-cell editor is meant to stay open (13 on, the
    // property F8 toggles), so that each search goes on behind the text found last; 20 is off.
    static constexpr int kKeepEditingProperty = 13, kOffWhileOpenProperty = 20;

    explicit CDlgFindReplace(HWND grid) : CAcUiDialog(IDD), grid_(grid) {}

    // Creates the dialog modeless over the grid's dialog and shows it; false when it cannot.
    bool open(CWnd* owner);
    HWND gridWindow() const { return grid_; }

    // The actions of the buttons and of F3 and F5. Each does nothing (false) when the grid's
    // window is gone.
    // The next occurrence after the grid's active cell (or the editor's selection); at the end
    // of the grid the person is asked whether to go on from the top. True when one was selected.
    bool findNext();
    // Finds the next occurrence as findNext does and replaces it in its cell.
    bool replace();
    // Every occurrence in every cell; the person is told in how many cells. -1 without a grid.
    int replaceAll();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;      // the default button is find next
    void OnCancel() override;  // close button, Escape, close box
    void OnDestroy() override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    // The grid served; null when its window is gone.
    Vrk_Spread* grid() const;
    Vrk_String findText() const { return GetDlgItemText(IDC_FIND_TEXT); }
    // Asks whether to go on from the top of the grid.
    bool askFromStart();
    // At the end of the grid: on the person's Yes, the first occurrence from the top is selected.
    bool wrapAround(const Vrk_String& text);
    void tellNotFound();

    // The grid ends its in-cell edit when the focus comes over to this dialog; the occurrence
    // found last is selected again, so that the search goes on behind it.
    void resumeAfterLastHit(Vrk_Spread& grid) const;
    // Runs a search step for the text to find on the focused grid.
    bool search(const std::function<bool(Vrk_Spread&, const Vrk_String&)>& step);
    // After a search: where the grid's editor selects now.
    void rememberHit(Vrk_Spread& grid);

    HWND grid_;
    bool keepEditingWhenOpened_ = false;
    struct Hit {
        int col = 0, row = 0, start = 0, end = 0;
    };
    std::optional<Hit> lastHit_;
};
