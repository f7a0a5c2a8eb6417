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

// Windows-1252: every byte is one character. The five bytes the code page leaves undefined read
// as the C1 control characters of the same number, so that every byte string survives a round
// trip through cp1252Byte.
std::u16string cp1252ToUtf16(std::string_view bytes);
// The Windows-1252 byte of `c`, or -1 when the code page has none.
int cp1252Byte(char16_t c);

// How to read text that may come from the home platform, where files are Windows-1252.
enum class TextEncoding { Utf8, Cp1252, DamagedUtf8 };
// Takes a UTF-8 byte-order mark off the front of `bytes`. With the mark the text is UTF-8, or
// DamagedUtf8 when it is not valid; without it, valid UTF-8 is read as such (Windows-1252 text
// practically never forms valid multi-byte sequences, and ASCII reads the same either way) and
// everything else as Windows-1252.
TextEncoding detectEncoding(std::string_view& bytes);
// `bytes` in an encoding that detectEncoding gave (DamagedUtf8 decodes as UTF-8 would).
std::u16string decodeText(std::string_view bytes, TextEncoding encoding);

}  // namespace vrk::os
