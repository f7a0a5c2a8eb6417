#pragma once
// The spreadsheet defaults that an installation keeps in the registry: the name of the settings
// file to use when a document names none that can be read. The module only reads the key.
#include "core/strings/vrk_string.h"

// Reads a text value from below the local-machine root. `key` and `valueName` are joined by a
// backslash and split again at the last one, so either may carry part of the path. A missing
// key or value, a value of another type than text, or one longer than 127 characters (the
// 256-byte buffer the installation's tools agree on) is a failure, and `value` is left as it was.
bool readRegistryText(const Vrk_String& key, const Vrk_String& valueName, Vrk_String& value);

class HvSSRegistrySets {
public:
    static constexpr const char16_t* kKey = u"Software\\Halvric\\Spreadsheet Editor v1.0";
    static constexpr const char16_t* kDefaultSettingsValue = u"Default Settings";

    HvSSRegistrySets() = default;
    HvSSRegistrySets(const HvSSRegistrySets&) = default;
    HvSSRegistrySets& operator=(const HvSSRegistrySets&) = default;
    virtual ~HvSSRegistrySets() = default;

    // Reads the default-settings name; false (the name unchanged) when the read fails.
    bool read();

    Vrk_String defaultSettingsName;
};
