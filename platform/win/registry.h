#pragma once
// The registry: a tree of keys holding typed values under HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE, kept in one file in the user's configuration folder
// ($XDG_CONFIG_HOME/vorkan/registry.json), read on first use and written after every change
// (after a batch of changes, once).
// Key and value names compare without regard to case and keep the case they were created with.
// Text values are UTF-16 and their sizes are in bytes, terminating null included, as on the home
// platform.
#include <cstdint>
#include <string>

#include "platform/win/types.h"

enum HKEY : std::uintptr_t { HKEY_NULL = 0 };
inline constexpr HKEY HKEY_CURRENT_USER = HKEY(0x80000001u);
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY(0x80000002u);

using REGSAM = DWORD;
using LSTATUS = LONG;

constexpr LSTATUS ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5,
                  ERROR_INVALID_HANDLE = 6, ERROR_INVALID_PARAMETER = 87, ERROR_BAD_PATHNAME = 161,
                  ERROR_MORE_DATA = 234, ERROR_NO_MORE_ITEMS = 259, ERROR_CANTWRITE = 1013,
                  ERROR_KEY_DELETED = 1018;

constexpr DWORD REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4,
                REG_MULTI_SZ = 7, REG_QWORD = 11;

constexpr REGSAM KEY_QUERY_VALUE = 0x1, KEY_SET_VALUE = 0x2, KEY_CREATE_SUB_KEY = 0x4,
                 KEY_ENUMERATE_SUB_KEYS = 0x8, KEY_NOTIFY = 0x10, KEY_READ = 0x20019,
                 KEY_WRITE = 0x20006, KEY_ALL_ACCESS = 0xF003F;
// Volatile keys live until the process ends and are never written to the file.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0, REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1, REG_OPENED_EXISTING_KEY = 2;

// subKey may be null or empty (the key itself); components are separated by "\\".
LSTATUS RegCreateKeyEx(HKEY key, const char16_t* subKey, DWORD reserved, const char16_t* keyClass,
                       DWORD options, REGSAM access, const void* security, HKEY* result,
                       DWORD* disposition);
LSTATUS RegOpenKeyEx(HKEY key, const char16_t* subKey, DWORD options, REGSAM access, HKEY* result);
// The old forms, with full access.
LSTATUS RegCreateKey(HKEY key, const char16_t* subKey, HKEY* result);
LSTATUS RegOpenKey(HKEY key, const char16_t* subKey, HKEY* result);
LSTATUS RegCloseKey(HKEY key);

// valueName null or empty is the key's default value. With data null, *size gets the size the
// value needs; a buffer that is too small gives ERROR_MORE_DATA and the size needed.
LSTATUS RegQueryValueEx(HKEY key, const char16_t* valueName, DWORD* reserved, DWORD* type,
                        BYTE* data, DWORD* size);
LSTATUS RegSetValueEx(HKEY key, const char16_t* valueName, DWORD reserved, DWORD type,
                      const BYTE* data, DWORD size);
LSTATUS RegDeleteValue(HKEY key, const char16_t* valueName);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise).
LSTATUS RegDeleteKey(HKEY key, const char16_t* subKey);
// Deletes the key with everything below it; null or empty subKey empties `key` itself.
LSTATUS RegDeleteTree(HKEY key, const char16_t* subKey);
// Enumeration in name order (ignoring case). Lengths are in characters, without the null;
// on ERROR_MORE_DATA the name length is the one needed.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, char16_t* name, DWORD* nameLength, DWORD* reserved,
                     char16_t* keyClass, DWORD* classLength, void* lastWriteTime);
LSTATUS RegEnumValue(HKEY key, DWORD index, char16_t* name, DWORD* nameLength, DWORD* reserved,
                     DWORD* type, BYTE* data, DWORD* size);
// Changes are written at once; this only reports whether the last write succeeded.
LSTATUS RegFlushKey(HKEY key);

namespace vrk::win {

// Changes made while a batch is open are written together, once, when the outermost batch
// commits or ends: a caller that sets several values at once writes the file once.
class RegistryWriteBatch {
public:
    RegistryWriteBatch();
    ~RegistryWriteBatch();
    RegistryWriteBatch(const RegistryWriteBatch&) = delete;
    RegistryWriteBatch& operator=(const RegistryWriteBatch&) = delete;
    // Ends the batch; the status of its write (success when an outer batch still waits or
    // nothing changed).
    LSTATUS commit();

private:
    bool open_ = true;
    LSTATUS status_ = ERROR_SUCCESS;
};

// Where the registry is kept. Tests may point it elsewhere; an empty path is the user's file.
std::string registryFilePath();
void setRegistryFile(std::string path);
// Forgets what was loaded (and every open key); the next call reads the file again.
void reloadRegistry();
// What the last load had to say (a damaged file that was set aside), empty when all was well.
const std::string& registryLoadMessage();
// Whether that message also goes to stderr (it does unless turned off, as by a caller that
// loads thousands of damaged files and reads the message itself).
void setRegistryLoadNotice(bool toStderr);

}  // namespace vrk::win
