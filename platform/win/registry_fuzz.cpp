// Fuzz target (libFuzzer) for the registry file reader: whatever the file holds, loading it gives
// a working registry (the file's own or an empty one) and never crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/os/fs.h"
#include "platform/win/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A folder of its own, emptied after each input, so set-aside copies do not pile up.
    static const std::string dir = "/tmp/vorkan-registry-fuzz-" + std::to_string(getpid());
    static const std::string path = dir + "/registry.json";
    vrk::os::createDirectories(dir);
    vrk::os::writeFileAtomic(path, std::string(reinterpret_cast<const char*>(data), size));
    vrk::win::setRegistryFile(path);
    HKEY key;
    if (RegCreateKey(HKEY_CURRENT_USER, u"Fuzz", &key) != ERROR_SUCCESS) __builtin_trap();
    BYTE buffer[256];
    DWORD length = sizeof buffer, type = 0;
    (void)RegQueryValueEx(key, u"", nullptr, &type, buffer, &length);
    RegCloseKey(key);
    vrk::win::setRegistryFile("");
    vrk::os::removeAll(dir);
    return 0;
}
