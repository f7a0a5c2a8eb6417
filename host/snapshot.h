#pragma once
// Snapshots of windows for people to look at: a top-level window with its children as PNG.
#include <string>

#include "platform/win/types.h"

namespace vrk::host {

// False when the window is gone or the file cannot be written; `error` says why. The folder of
// `path` is made when it is missing.
bool saveWindowSnapshot(HWND hwnd, const std::string& path, std::string& error);

}  // namespace vrk::host
