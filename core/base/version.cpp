/*
 * Returns the text of the VORKAN_VERSION macro, fixed at compile time.
 */
#include "core/base/version.h"

namespace vrk {
const char* coreVersion() { return VORKAN_VERSION; }
}
