#pragma once
// Home-platform paths ("Z:\\home\\ann\\lib\\", "c:\\a\\t3.sss") and the Linux paths they stand
// for. Drive Z: is the Linux root; the other letters map to folders named in the settings (by
// default $XDG_DATA_HOME/vorkan/drives/<letter>/). Separators may be backslashes or slashes. A
// component that does not exist with its exact case is looked up ignoring case, as the home
// platform's file system does. A path that climbs above the root of its drive, a relative path
// and a network path are refused. Absolute Linux paths ("/tmp/x") are accepted as they are.
#include <string>

#include "core/strings/vrk_string.h"
#include "platform/os/fs.h"

namespace vrk::files {

vrk::os::Result<std::string> toLinuxPath(std::u16string_view homePath);
// "Z:" and the path with backslashes; a folder keeps its trailing separator.
Vrk_String toHomePath(const std::string& linuxPath);

// Installs toLinuxPath as platform/os's resolver (done when the core library loads).
void installHomePathResolver();

}  // namespace vrk::files
