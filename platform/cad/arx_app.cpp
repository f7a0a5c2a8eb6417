/*
 * Brings an application up and down around its entry point. Both load and attach end in start,
 * which checks the functions and version before sending the first message; attach passes a null
 * handle, so nothing is closed later. The loaded_ flag gates every message, and the destructor
 * closes whatever library the object holds.
 */
#include "platform/cad/arx_app.h"

#include <dlfcn.h>

#include "platform/cad/rx_registry.h"

namespace vrk::cad {

std::unique_ptr<ArxApplication> ArxApplication::load(const std::string& path, std::string& error) {
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
    // library's symbols from resolving those of others.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto entry = reinterpret_cast<EntryPointFn>(dlsym(handle, kEntryPointName));
    auto version = reinterpret_cast<ApiVersionFn>(dlsym(handle, kApiVersionName));
    return start(path, handle, entry, version, error);
}

std::unique_ptr<ArxApplication> ArxApplication::attach(const std::string& name, EntryPointFn entry,
                                                       ApiVersionFn version, std::string& error) {
    return start(name, nullptr, entry, version, error);
}

// Takes over `handle` (closed again on failure).
std::unique_ptr<ArxApplication> ArxApplication::start(const std::string& path, void* handle, EntryPointFn entry,
                                                      ApiVersionFn version, std::string& error) {
    auto fail = [&](std::string why) {
        error = std::move(why);
        if (handle)
            dlclose(handle);
        return nullptr;
    };
    if (!entry || !version)
        return fail(path + " is no application: it does not export " + (entry ? kApiVersionName : kEntryPointName));
    if (int v = version(); v != kApiVersion)
        return fail(path + " was built for application interface " + std::to_string(v) + ", this host has " +
                    std::to_string(kApiVersion));
    // From here the object owns the handle, so later failures must not use fail, which would close
    // it twice.
    std::unique_ptr<ArxApplication> app(new ArxApplication(path, handle, entry));
    // Set before the first message, since sendMessage answers kRetError while it is false.
    app->loaded_ = true;
    if (app->sendMessage(AcRx::kInitAppMsg) != AcRx::kRetOK) {
        error = path + " refused to load";
        app->loaded_ = false;  // it never came up, so it gets no unload message
        return nullptr;
    }
    return app;
}

ArxApplication::ArxApplication(std::string path, void* handle, EntryPointFn entry)
    : path_(std::move(path)), handle_(handle), entry_(entry) {}

ArxApplication::~ArxApplication() {
    // Must precede dlclose, because entry_ points into the library's code.
    unload(true);
    hostLinker().forget(appId());
    if (handle_)
        dlclose(handle_);
}

AcRx::AppRetCode ArxApplication::sendMessage(AcRx::AppMsgCode message) {
    if (!loaded_)
        return AcRx::kRetError;
    return entry_(message, appId());
}

bool ArxApplication::unload(bool force) {
    if (!loaded_)
        return true;
    if (!force && hostLinker().isApplicationLocked(appId()))
        return false;
    sendMessage(AcRx::kUnloadAppMsg);
    loaded_ = false;
    return true;
}

// A null handle can mean a process-wide search to dlsym, so attached applications answer null
// instead.
void* ArxApplication::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace vrk::cad
