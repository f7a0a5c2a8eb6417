#include "module/frame/module_entry.h"

#include <string_view>

#include "module/frame/launcher.h"
#include "module/frame/modeless_dialogs.h"
#include "module/resources/module_resources.h"
#include "platform/cad/arx_app.h"
#include "platform/cad/rx_registry.h"

namespace vrk::ui {

namespace {

struct ModuleState {
    HINSTANCE instance = HINSTANCE_NULL;
    bool attached = false;
};

ModuleState& state() {
    static ModuleState s;
    return s;
}

// The picture is found along the resource chain and read from the table that holds it; a
// missing or damaged bitmap leaves the picture empty, which grid cells show as no picture.
void loadPicture(CBitmap& picture, UINT id) {
    picture.DeleteObject();
    const win::ResourceData* data = win::findResource(win::ResourceType::Bitmap, id);
    if (!data) return;
    auto bitmap = win::loadBitmapData(std::string_view(reinterpret_cast<const char*>(data->data), data->size));
    if (bitmap) picture.Attach(*bitmap);
}

void onLoad(void* appId) {
    if (auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER)))
        linker->unlockApplication(appId);
    if (auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER)))
        linker->registerAppMDIAware(appId);
    loadPicture(tickedBoxPicture(), kTickedBoxBitmap);
    loadPicture(emptyBoxPicture(), kEmptyBoxBitmap);
}

void onUnload() {
    if (auto* commands = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)))
        commands->removeGroup(kCommandGroup);
    DestroyAllMacroDlgs();
    EndDlgEditConstraints();
    // A dialog whose record was still busy deferred its close; nothing of the module may stay
    // on screen or on a timer once the host lets go of it.
    macroDialogs().closeAllNow();
}

// On Linux the construction of this static object stands in for the library's attach
// notification and its destruction for the detach. The window system's resource registry is
// reached first, so that it is built before, and destroyed after, everything here.
struct LibraryEntry {
    LibraryEntry() {
        AfxGetResourceHandle();
        moduleResourceOverride();
        tickedBoxPicture();
        emptyBoxPicture();
        libraryAttach();
    }
    ~LibraryEntry() { libraryDetach(); }
};
const LibraryEntry libraryEntry;

}  // namespace

bool libraryAttach() {
    ModuleState& s = state();
    if (s.attached) libraryDetach();
    // The framework's extension-module registration: the table joins the resource chain, so
    // look-ups fall through to it.
    const HINSTANCE instance = win::registerResources(moduleResourceTable(), true);
    if (instance == HINSTANCE_NULL) return false;
    s.instance = instance;
    moduleResourceOverride().SaveDefaultResource(instance);
    s.attached = true;
    return true;
}

void libraryDetach() {
    ModuleState& s = state();
    if (!s.attached) return;
    win::unregisterResources(s.instance);
    s.attached = false;
}

bool libraryAttached() { return state().attached; }

HINSTANCE moduleInstance() { return state().instance; }

HvTempResourceOverride& moduleResourceOverride() {
    static HvTempResourceOverride override;
    return override;
}

CBitmap& tickedBoxPicture() {
    static CBitmap picture;
    return picture;
}

CBitmap& emptyBoxPicture() {
    static CBitmap picture;
    return picture;
}

}  // namespace vrk::ui

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
    vrk::ui::atModuleBoundary("acrxEntryPoint", [&] {
        switch (message) {
        case AcRx::kInitAppMsg: vrk::ui::onLoad(appId); break;
        case AcRx::kUnloadAppMsg: vrk::ui::onUnload(); break;
        default: break;
        }
    });
    return AcRx::kRetOK;
}

int acrxGetApiVersion() { return vrk::ui::libraryAttached() ? vrk::cad::kApiVersion : 0; }
