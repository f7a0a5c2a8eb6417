#pragma once
#include "core/strings/vrk_string.h"
#include "module/frame/export.h"

// Opens the dialog designer on the layout file at `layoutPath` (a full path); true when the
// person leaves it with Close.
VRK_UI_EXPORT bool StartDlgDesigner(const Vrk_String& layoutPath);
