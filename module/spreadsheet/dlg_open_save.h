#pragma once
// Picks, types or deletes the name of a stored file from a list, for opening or for saving. The
// list shows the names that pass the caller's filter, or all names while "show all" is ticked.
// The caller sets the mode, the lists and the path around a name, runs the dialog modally and on
// OK reads `chosenName`; the file is pathPrefix + chosenName + pathSuffix.
#include "core/dialogs/button_st.h"
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/frame/resizable_dialog.h"

class CDlgOpenSave : public vrk::ui::ResizableDialog {
public:
    static constexpr UINT IDD = 231;
    enum : int {
        IDC_NAME = 1043,
        IDC_DELETE = 1087,
        IDC_NAMES = 1317,
        IDC_SHOW_ALL = 1382,
    };
    static constexpr UINT kDeleteIcon = 206;
    // Where the window's place and size are kept.
    static constexpr const char16_t* kSizeKey = u"DLG_OPENSAVEFILTERED";

    explicit CDlgOpenSave(CWnd* parent = nullptr) : ResizableDialog(IDD, kSizeKey, parent) {}

    bool saveMode = false;
    Vrk_StringArray filteredNames;
    Vrk_StringArray allNames;
    Vrk_String pathPrefix;
    Vrk_String pathSuffix;
    Vrk_String chosenName;

    Vrk_String pathOf(const Vrk_String& name) const { return pathPrefix + name + pathSuffix; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void fillNames();
    void deleteSelected();
    // In save mode: whether the person wants the name, asking before an existing file goes.
    bool mayOverwrite(const Vrk_String& name);

    CButtonST deleteButton_;
};
