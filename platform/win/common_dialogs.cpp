/*
 * Turns message box and file dialog calls into requests that the driver answers. Waiting messages
 * are pumped first; then the driver is asked, or an error is recorded and a closing answer
 * returned when there is none. The AfxMessageBox and CWnd forms fill in owner, caption or text and
 * end in the global MessageBox. A file dialog stores the chosen path, and its name, extension,
 * title and folder are cut from it on request.
 */
#include "platform/win/common_dialogs.h"

#include "platform/os/utf.h"
#include "platform/win/dialog.h"
#include "platform/win/driver.h"
#include "platform/win/resources.h"
#include "platform/win/window_system.h"

namespace vrk::win {
namespace {
std::u16string& appName() {
    static std::u16string name;
    return name;
}
}  // namespace
void setApplicationName(std::u16string name) { appName() = std::move(name); }
const std::u16string& applicationName() { return appName(); }
}  // namespace vrk::win

namespace ws = vrk::win;

int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) {
    // Text and caption are copied before the pump below, whose handlers may run other code.
    ws::MessageBoxRequest request{owner, std::u16string(text), std::u16string(caption), type};
    ws::pumpMessages();
    if (ws::Driver* d = ws::driver()) return d->messageBox(request);
    ws::recordError("a message box \"" + vrk::os::utf16ToUtf8(text) + "\" was shown with no driver to answer it");
    // The mask drops the icon bits, so MB_YESNO with MB_ICONQUESTION still answers IDNO.
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

int CWnd::MessageBox(std::u16string_view text, std::u16string_view caption, UINT type) {
    return ::MessageBox(GetSafeHwnd(), text, caption.empty() ? std::u16string_view(ws::applicationName()) : caption, type);
}

int AfxMessageBox(std::u16string_view text, UINT type, UINT) {
    CWnd* main = AfxGetMainWnd();
    return ::MessageBox(main ? main->GetSafeHwnd() : HWND_NULL, text, ws::applicationName(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    std::u16string text;
    // A missing string shows its number: id 4012 appears as "#4012".
    if (!AfxLoadString(stringId, text)) text = u"#" + vrk::os::utf8ToUtf16(std::to_string(stringId));
    return AfxMessageBox(text, type, helpId);
}

// ---------------------------------------------------------------- file dialogs

CFileDialog::CFileDialog(BOOL openFileDialog, std::u16string_view defaultExt, std::u16string_view fileName, DWORD flags,
                         std::u16string_view filter, CWnd* parent)
    : open_(openFileDialog), defaultExt_(defaultExt), fileName_(fileName), filter_(filter), parent_(parent) {
    m_ofn.Flags = flags;
    // "txt" and ".txt" are both kept as "txt"; DoModal puts the dot back.
    if (!defaultExt_.empty() && defaultExt_.front() == u'.') defaultExt_.erase(0, 1);
}

INT_PTR CFileDialog::DoModal() {
    ws::FileDialogRequest request;
    CWnd* owner = parent_ && parent_->IsWindow() ? parent_ : AfxGetMainWnd();
    request.owner = owner ? owner->GetSafeHwnd() : HWND_NULL;
    request.open = open_;
    request.title = m_ofn.lpstrTitle;
    request.filter = filter_;
    request.defaultExt = defaultExt_;
    request.initialDir = m_ofn.lpstrInitialDir;
    request.fileName = fileName_;
    request.flags = m_ofn.Flags;
    ws::pumpMessages();
    ws::Driver* d = ws::driver();
    if (!d) {
        ws::recordError("a file dialog was shown with no driver to answer it");
        return IDCANCEL;
    }
    std::optional<std::u16string> chosen = d->fileDialog(request);
    // A cancelled dialog leaves the path of an earlier run in place.
    if (!chosen || chosen->empty()) return IDCANCEL;
    path_ = *chosen;
    // GetFileExt reads path_, so the path must be stored first. With default "txt", "report"
    // becomes "report.txt" while "report.dat" stays.
    if (!defaultExt_.empty() && GetFileExt().empty()) path_ += u"." + defaultExt_;
    return IDOK;
}

std::u16string CFileDialog::GetFileName() const {
    const auto slash = path_.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path_ : path_.substr(slash + 1);
}

std::u16string CFileDialog::GetFileExt() const {
    const std::u16string name = GetFileName();
    const auto dot = name.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
}

std::u16string CFileDialog::GetFileTitle() const {
    const std::u16string name = GetFileName();
    // Only the last extension goes: "a.tar.gz" gives "a.tar". With no dot the whole name remains.
    return name.substr(0, name.rfind(u'.'));
}

std::u16string CFileDialog::GetFolderPath() const {
    const auto slash = path_.find_last_of(u"\\/");
    return slash == std::u16string::npos ? std::u16string() : path_.substr(0, slash);
}
