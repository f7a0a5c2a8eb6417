/*
 * Declares the exported version query with C linkage, keeping its name unmangled.
 */
#pragma once
#include "module/frame/export.h"

extern "C" VRK_UI_EXPORT const char* VrkUiVersion();
