#pragma once
#include <string>
#include <string_view>

// Conversions between the encodings at the edges of the process. Inside, text is UTF-16.
namespace vrk::os {

// Invalid UTF-8 sequences become U+FFFD; nothing is dropped silently.
std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
// wchar_t is UTF-32 on this platform.
std::u16string wideToUtf16(std::wstring_view text);
std::wstring utf16ToWide(std::u16string_view text);
// Appends one code point (a surrogate pair above U+FFFF).
void appendUtf16(std::u16string& out, char32_t codePoint);
// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF),
// so that readers can refuse a damaged file instead of replacing what they cannot decode.
bool isValidUtf8(std::string_view text);

}  // namespace vrk::os
