/*
 * Turns away names that isValidFileName rejects and tells the person so, listing the forbidden
 * characters in a warning box.
 */
#include "core/files/file_name_check.h"

#include <string_view>

#include "core/texts/texts.h"
#include "platform/win/common_dialogs.h"

namespace {
constexpr int kInvalidFileNameMessage = 9100;
}  // namespace

bool warnInvalidFileName(const Vrk_String& name) {
    if (isValidFileName(name))
        return false;
    showInvalidFileName();
    return true;
}

void showInvalidFileName() {
    Vrk_String text = string(kInvalidFileNameMessage);
    text += u"\n";
    // Runs to the string's closing zero, putting a blank before each character.
    for (const char16_t* c = kInvalidFileNameChars; *c; ++c) {
        text += u' ';
        text += *c;
    }
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}
