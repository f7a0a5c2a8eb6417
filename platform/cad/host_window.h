#pragma once
// The CAD program's main window: the top-level frame over which the module's dialogs open and
// to which the keyboard focus goes back. It is made on first use (and again after the window
// system was reset) and becomes the framework's main window.
#include "platform/win/wnd.h"

// The host's question to a modeless window: does it keep the keyboard focus?
constexpr UINT WM_ACAD_KEEPFOCUS = 0x7101;

namespace vrk::cad {

CWnd& hostMainWindow();
// Destroys it (the next hostMainWindow() makes a new one).
void destroyHostMainWindow();

// What the CAD program does when the mouse comes over the drawing: it asks the top-level window
// holding the focus whether it keeps it (WM_ACAD_KEEPFOCUS); unless that answers TRUE the main
// window takes the focus. Returns whether the focus moved to the main window.
bool hostWantsFocus();

}  // namespace vrk::cad

HWND adsw_acadMainWnd();
CWnd* acedGetAcadFrame();
