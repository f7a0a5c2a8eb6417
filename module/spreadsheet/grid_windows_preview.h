#pragma once
// The grid's options dialog and its hidden tool window are opened by the section library editor
// and the bill writer. Until a caller needs them on its own, this shows both on a grid of given
// header texts, so that a host (the gallery, a scenario) can show and try them.
#include "core/strings/vrk_array.h"
#include "module/frame/export.h"

// Creates the tool window with its grid (shown when `showToolWindow`, hidden as the bill writer
// keeps it otherwise), gives the grid one column per name of `columnNames` and one row per name
// of `rowNames` with those header texts, and runs the options dialog on it. On OK the names are
// read back from the grid's headers and the answer is true. The tool window is gone afterwards.
VRK_UI_EXPORT bool ShowGridOptionsOnToolWindow(Vrk_StringArray& columnNames, Vrk_StringArray& rowNames,
                                               bool showToolWindow);
