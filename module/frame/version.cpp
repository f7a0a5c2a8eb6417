/*
 * Returns the `VORKAN_VERSION` text to callers outside the module.
 */
#include "module/frame/version.h"

extern "C" const char* VrkUiVersion() { return VORKAN_VERSION; }
