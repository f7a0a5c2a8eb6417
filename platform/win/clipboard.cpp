/*
 * Keeps one text clipboard for the process. A caller opens it, may empty it to become owner, sets
 * or reads the text and closes it; text and owner outlast the close.
 */
#include "platform/win/clipboard.h"

namespace {

struct Clipboard {
    bool open = false;
    HWND opener = HWND_NULL;
    HWND owner = HWND_NULL;
    std::optional<std::u16string> text;
};

Clipboard& clipboard() {
    static Clipboard c;
    return c;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
    Clipboard& c = clipboard();
    // The same opener may open again, but opens are not counted: one CloseClipboard ends them all.
    if (c.open && c.opener != owner) return FALSE;
    c.open = true;
    c.opener = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = clipboard();
    if (!c.open) return FALSE;
    c.open = false;
    c.opener = HWND_NULL;
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& c = clipboard();
    if (!c.open) return FALSE;
    c.text.reset();
    c.owner = c.opener;
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return (format == CF_UNICODETEXT || format == CF_TEXT) && clipboard().text.has_value();
}

HWND GetClipboardOwner() { return clipboard().owner; }

BOOL SetClipboardText(std::u16string_view text) {
    Clipboard& c = clipboard();
    if (!c.open) return FALSE;
    // Without a null, find gives npos and substr keeps the whole text.
    c.text = std::u16string(text.substr(0, text.find(u'\0')));
    return TRUE;
}

std::optional<std::u16string> GetClipboardText() {
    const Clipboard& c = clipboard();
    if (!c.open) return std::nullopt;
    return c.text;
}

namespace vrk::win {
void resetClipboard() { clipboard() = Clipboard{}; }
}  // namespace vrk::win
