#pragma once
// Message boxes and the open/save file dialogs. Both are modal and answered by the driver, which
// also keeps what the person was shown (text, caption, buttons, icon; title, filter, folder).
#include <string>
#include <string_view>

#include "platform/win/messages.h"
#include "platform/win/types.h"

class CWnd;

// The buttons and icon come from `type` (MB_YESNO | MB_ICONQUESTION, ...); the result is the
// button pressed. Without a driver the box counts as closed (its Cancel, No or OK) and the
// fault is recorded.
int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type);
// Captioned with the application's name.
int AfxMessageBox(std::u16string_view text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string resource `stringId`.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);

namespace vrk::win {
void setApplicationName(std::u16string name);
const std::u16string& applicationName();
}  // namespace vrk::win

constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                OFN_ALLOWMULTISELECT = 0x200, OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000,
                OFN_CREATEPROMPT = 0x2000, OFN_NOREADONLYRETURN = 0x8000, OFN_EXPLORER = 0x80000,
                OFN_ENABLESIZING = 0x800000;

class CFileDialog {
public:
    // `filter` in the framework's form: "Text (*.txt)|*.txt|All (*.*)|*.*||".
    explicit CFileDialog(BOOL openFileDialog, std::u16string_view defaultExt = {}, std::u16string_view fileName = {},
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, std::u16string_view filter = {},
                         CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a path, or IDCANCEL.
    virtual INT_PTR DoModal();

    // The whole path as chosen, the default extension added to a name without one.
    std::u16string GetPathName() const { return path_; }
    // The last part of the path, its extension (without the dot), and the name without it.
    std::u16string GetFileName() const;
    std::u16string GetFileExt() const;
    std::u16string GetFileTitle() const;
    std::u16string GetFolderPath() const;

    struct OpenFileName {
        std::u16string lpstrInitialDir;
        std::u16string lpstrTitle;
        DWORD Flags = 0;
    } m_ofn;

private:
    bool open_;
    std::u16string defaultExt_;
    std::u16string fileName_;
    std::u16string filter_;
    CWnd* parent_;
    std::u16string path_;
};
