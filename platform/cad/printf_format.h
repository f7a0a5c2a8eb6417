#pragma once
// The printf formatter behind acutPrintf, for anyone who needs the same forms into a string.
// See platform/cad/command_line.h for the conversions it understands.
#include <cstdarg>
#include <string>

namespace vrk::cad {

std::u16string formatV(const char16_t* format, va_list args);
std::u16string formatV(const char* format, va_list args);
std::u16string format(const char16_t* format, ...);
std::u16string format(const char* format, ...);

}  // namespace vrk::cad
