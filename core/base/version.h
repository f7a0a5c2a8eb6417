/*
 * Declares the call that returns the core's version text.
 */
#pragma once

namespace vrk {
const char* coreVersion();
}
