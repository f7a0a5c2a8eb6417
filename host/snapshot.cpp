#include "host/snapshot.h"

#include <filesystem>

#include "platform/os/fs.h"
#include "platform/win/snapshot.h"
#include "platform/win/wnd.h"

namespace vrk::host {

bool saveWindowSnapshot(HWND hwnd, const std::string& path, std::string& error) {
    CWnd* wnd = CWnd::FromHandle(hwnd);
    if (!wnd) {
        error = "there is no window to take a snapshot of";
        return false;
    }
    if (const std::string folder = std::filesystem::path(path).parent_path().string(); !folder.empty()) {
        if (os::Status made = os::createDirectories(folder); !made) {
            error = made.message();
            return false;
        }
    }
    const os::Status saved = win::saveSnapshot(*wnd, path);
    if (!saved) error = saved.message();
    return saved.ok();
}

}  // namespace vrk::host
