#pragma once
// The clipboard holds text. As on the home platform a window opens it, empties it to become its
// owner, puts text on it and closes it; reading also needs it open.
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/types.h"

constexpr UINT CF_TEXT = 1, CF_UNICODETEXT = 13;

// Fails while another window holds it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Clears it; the window that opened it becomes the owner.
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();

// SetClipboardData and GetClipboardData for text (CF_UNICODETEXT; CF_TEXT reads the same text).
// Both fail while the clipboard is not open; the text ends at its first null.
BOOL SetClipboardText(std::u16string_view text);
std::optional<std::u16string> GetClipboardText();

namespace vrk::win {
// Back to an empty, closed clipboard (between tests of one process).
void resetClipboard();
}  // namespace vrk::win
