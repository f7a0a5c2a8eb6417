#pragma once
// Snapshots of windows for people to look at: a top-level window with its children as PNG, and
// a message box drawn as the window it is on the home platform.
#include <string>

#include "platform/win/driver.h"
#include "platform/win/types.h"

namespace vrk::host {

// False when the window is gone or the file cannot be written; `error` says why. The folder of
// `path` is made when it is missing.
bool saveWindowSnapshot(HWND hwnd, const std::string& path, std::string& error);

// The message box of `request` (caption, icon, text, buttons; the default button marked) as a
// window of its own, painted and saved as saveWindowSnapshot does. The box itself was answered
// by the driver; this only shows what the person saw.
bool saveMessageBoxSnapshot(const win::MessageBoxRequest& request, const std::string& path, std::string& error);

}  // namespace vrk::host
