/*
 * Keeps one process-wide driver pointer, which it never deletes, and turns a pick without a driver
 * into a recorded error.
 */
#include "platform/win/driver.h"

#include "platform/win/window_system.h"

namespace vrk::win {
namespace {
Driver* current = nullptr;
}
Driver* driver() { return current; }
void setDriver(Driver* d) { current = d; }

std::optional<std::any> pickFromDriver(std::string_view kind) {
    if (current) return current->pick(kind);
    recordError("a pick of kind \"" + std::string(kind) + "\" with no driver to answer it");
    return std::nullopt;
}
}  // namespace vrk::win
