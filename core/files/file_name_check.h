#pragma once
// Whether a name typed by a person can be a file name, and telling the person when it cannot.
#include "core/files/files.h"  // isValidFileName
#include "core/strings/vrk_string.h"

// The characters a file name cannot hold on the home platform, as the warning lists them.
inline constexpr char16_t kInvalidFileNameChars[] = u"\\/:*?\"<>|";
// True when the name cannot be a file name; the person is then told so in a message box.
bool warnInvalidFileName(const Vrk_String& name);
// Tells the person that a name cannot be a file name (or a path that stays where it must).
void showInvalidFileName();
