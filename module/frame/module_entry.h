#pragma once
// The module's life outside any dialog: library attach and detach, the host's entry point, the
// module-wide check-box pictures and the resource switch that every launcher wraps around its
// dialog.
#include "module/frame/export.h"
#include "platform/cad/acad.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/resources.h"

extern "C" {
// The host's application entry point: load (1) and unload (2); 0 for every message.
VRK_UI_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId);
// The host's API release this module speaks; 0 when the library failed to attach, so that the
// host refuses to load it.
VRK_UI_EXPORT int acrxGetApiVersion();
}

namespace vrk::ui {

// The command group the module removes at unload.
inline constexpr const char16_t* kCommandGroup = u"VORKAN_SS";

// Library attach: saves the instance, links the module's resource table into the window
// system's chain. False when the table cannot be registered. Runs during static initialisation;
// tests call it again after resetting the window system.
bool libraryAttach();
// Library detach: unlinks and unregisters the table.
void libraryDetach();
bool libraryAttached();

// The module's instance handle (its resource table), stored at attach.
HINSTANCE moduleInstance();
// The module-wide override object that switches the framework's resources to this module.
HvTempResourceOverride& moduleResourceOverride();

// The check-box pictures for grid cells, loaded at the load message; empty before, or when the
// bitmap could not be loaded.
CBitmap& tickedBoxPicture();
CBitmap& emptyBoxPicture();

// "Enter module resources" for the life of the object, "leave module resources" on every way
// out of its scope. Nests.
class ModuleResourceScope {
public:
    ModuleResourceScope() : scope_(moduleResourceOverride()) {}
    ModuleResourceScope(const ModuleResourceScope&) = delete;
    ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;

private:
    HvTempResourceOverride::Scope scope_;
};

}  // namespace vrk::ui
