/*
 * Saves a window as a picture, either one that exists already, found by its handle, or a message
 * box built from its request just for the picture. Both ways end in saveSnapshotOf, which makes
 * the folder first and turns a failed status into the `error` text.
 */
#include "host/snapshot.h"

#include <filesystem>

#include "host/message_box_window.h"
#include "platform/os/fs.h"
#include "platform/win/snapshot.h"
#include "platform/win/wnd.h"

namespace vrk::host {

namespace {

bool saveSnapshotOf(CWnd& wnd, const std::string& path, std::string& error) {
    // A bare file name such as `box.png` has an empty parent path, so no folder is made for it.
    if (const std::string folder = std::filesystem::path(path).parent_path().string(); !folder.empty()) {
        if (os::Status made = os::createDirectories(folder); !made) {
            error = made.message();
            return false;
        }
    }
    const os::Status saved = win::saveSnapshot(wnd, path);
    if (!saved) error = saved.message();
    return saved.ok();
}

}  // namespace

bool saveWindowSnapshot(HWND hwnd, const std::string& path, std::string& error) {
    CWnd* wnd = CWnd::FromHandle(hwnd);
    if (!wnd) {
        error = "there is no window to take a snapshot of";
        return false;
    }
    return saveSnapshotOf(*wnd, path, error);
}

bool saveMessageBoxSnapshot(const win::MessageBoxRequest& request, const std::string& path, std::string& error) {
    MessageBoxWindow box(request);
    if (!box.open()) {
        error = "the message box could not be drawn";
        return false;
    }
    // The result is kept so that the window is destroyed whether or not saving worked.
    const bool saved = saveSnapshotOf(box, path, error);
    box.DestroyWindow();
    return saved;
}

}  // namespace vrk::host
