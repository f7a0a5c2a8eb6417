#include "module/spreadsheet/ss_registry_sets.h"

#include <algorithm>
#include <array>

#include "platform/win/registry.h"

namespace {

constexpr DWORD kBufferBytes = 256;

// Closes the key on every way out.
struct OpenKey {
    HKEY key = HKEY_NULL;
    ~OpenKey() {
        if (key != HKEY_NULL)
            RegCloseKey(key);
    }
};

}  // namespace

bool readRegistryText(const Vrk_String& key, const Vrk_String& valueName, Vrk_String& value) {
    Vrk_String full = key + u"\\" + valueName;
    const int split = full.findLast(u'\\');
    const Vrk_String keyPath = full.left(split);
    const Vrk_String name = full.getSubStringAt(split + 1);

    OpenKey open;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &open.key) != ERROR_SUCCESS)
        return false;
    std::array<char16_t, kBufferBytes / sizeof(char16_t)> buffer{};
    DWORD type = REG_NONE;
    DWORD size = kBufferBytes;
    if (RegQueryValueEx(open.key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                        &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // Stored text need not end in a null; take what was written, up to the first null.
    std::u16string_view text(buffer.data(), std::min<std::size_t>(size / sizeof(char16_t), buffer.size()));
    text = text.substr(0, text.find(u'\0'));
    // A value that fills the buffer without room for its null is cut off on the home platform.
    if (text.size() >= buffer.size())
        return false;
    value = Vrk_String(text);
    return true;
}

bool HvSSRegistrySets::read() {
    return readRegistryText(kKey, kDefaultSettingsValue, defaultSettingsName);
}
