#pragma once

// Marks what the module's shared library exports: the launchers, the host entry points and the
// exported classes. Everything else stays hidden.
#if defined(VRK_UI_BUILDING)
#define VRK_UI_EXPORT __attribute__((visibility("default")))
#else
#define VRK_UI_EXPORT
#endif
