#pragma once
// Loading an application library the way the host does: by file, finding its entry point and
// its API-version query by name.
//
// Every application exports
//     extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId);
//     extern "C" int acrxGetApiVersion();   // answers vrk::cad::kApiVersion
// appId is the application's packet: the host's handle for it, which the application hands
// back to the dynamic linker (rx_registry.h).
#include <memory>
#include <string>

#include "platform/cad/acad.h"

namespace vrk::cad {

// The release of the host's application interface.
inline constexpr int kApiVersion = 17;

inline constexpr const char* kEntryPointName = "acrxEntryPoint";
inline constexpr const char* kApiVersionName = "acrxGetApiVersion";
using EntryPointFn = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
using ApiVersionFn = int (*)();

class ArxApplication {
public:
    // Opens the library, checks that it exports both functions and speaks kApiVersion, and sends
    // it the load message. On any failure: null, `error` says why, and the library is closed.
    static std::unique_ptr<ArxApplication> load(const std::string& path, std::string& error);
    // The same checks and load message for an application already in the process (linked in, or
    // in a test), known by `name`.
    static std::unique_ptr<ArxApplication> attach(const std::string& name, EntryPointFn entry, ApiVersionFn version,
                                                  std::string& error);
    // Sends the unload message unless it was sent, then closes the library.
    ~ArxApplication();
    ArxApplication(const ArxApplication&) = delete;
    ArxApplication& operator=(const ArxApplication&) = delete;

    AcRx::AppRetCode sendMessage(AcRx::AppMsgCode message);
    // Sends the unload message. Without `force` an application that has not unlocked itself
    // with the dynamic linker stays loaded and the answer is false, as the host refuses it.
    bool unload(bool force = false);
    bool isLoaded() const { return loaded_; }

    void* appId() { return this; }
    const std::string& path() const { return path_; }
    // A symbol the library exports, null when there is none.
    void* symbol(const char* name) const;

private:
    ArxApplication(std::string path, void* handle, EntryPointFn entry);
    static std::unique_ptr<ArxApplication> start(const std::string& path, void* handle, EntryPointFn entry,
                                                 ApiVersionFn version, std::string& error);

    std::string path_;
    void* handle_ = nullptr;
    EntryPointFn entry_ = nullptr;
    bool loaded_ = false;
};

}  // namespace vrk::cad
