#pragma once
// The core's section chooser as the profile dialogs use it.
#include "core/strings/vrk_string.h"

// Lets the person choose a section, starting from `current`. True when a section was chosen:
// `chosen` names it relative to the library folder, as profile records keep it.
bool chooseSection(const Vrk_String& current, Vrk_String& chosen);
