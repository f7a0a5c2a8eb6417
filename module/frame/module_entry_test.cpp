/*
 * Drives the module's entry point as the host would and checks loading, unloading, the reported
 * API version and the resource switch. `loadModule` attaches the module as an application, and
 * `unload` on the result sends it through the closing of its dialogs. What the tests look at
 * afterwards is shared state: the dialog tables, the linker, the command stack and the current
 * resource handle. The library's attachment is shared too, so the version test attaches it again
 * after detaching it.
 */
#include "module/frame/module_entry.h"

#include <stdexcept>

#include "core/dialogs/button_st.h"
#include "module/frame/frame_fixture.h"
#include "module/resources/module_resources.h"
#include "platform/cad/arx_app.h"

namespace vrk::ui::testing {
namespace {

using ModuleEntryTest = FrameTest;

// A failed attach is reported here with its error text but still returns null, so callers assert
// the result before using it.
std::unique_ptr<cad::ArxApplication> loadModule() {
    std::string error;
    auto app = cad::ArxApplication::attach("vorkan_ui", acrxEntryPoint, acrxGetApiVersion, error);
    EXPECT_TRUE(app) << error;
    return app;
}

TEST_F(ModuleEntryTest, LoadUnlocksRegistersForSeveralDrawingsAndLoadsThePictures) {
    auto app = loadModule();
    ASSERT_TRUE(app);
    EXPECT_FALSE(cad::hostLinker().isApplicationLocked(app->appId()));
    EXPECT_TRUE(cad::hostLinker().isAppMDIAware(app->appId()));
    for (CBitmap* picture : {&tickedBoxPicture(), &emptyBoxPicture()}) {
        BITMAP info;
        ASSERT_TRUE(picture->GetBitmap(&info));
        EXPECT_EQ(info.bmWidth, 13);
        EXPECT_EQ(info.bmHeight, 13);
    }
    EXPECT_TRUE(app->unload());
}

TEST_F(ModuleEntryTest, UnknownMessagesAndAMissingLinkerAreSkipped) {
    EXPECT_EQ(acrxEntryPoint(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetOK);
    // Without these two entries the load and unload handlers skip their linker and command stack
    // steps, yet both messages must still return `kRetOK`.
    acrxSysRegistry()->remove(ACRX_DYNAMIC_LINKER);
    acrxSysRegistry()->remove(ACRX_COMMAND_DOCK);
    int appId = 0;
    EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &appId), AcRx::kRetOK);
    EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, &appId), AcRx::kRetOK);
    EXPECT_TRUE(cad::hostCommandStack().removedGroups().empty());
}

TEST_F(ModuleEntryTest, UnloadClosesEveryModelessDialogBeforeItReturns) {
    auto app = loadModule();
    ASSERT_TRUE(app);
    openModeless();
    openModeless();
    auto* editor = new TestModelessDialog;
    // The editor slot owns the dialog from here on and deletes it during unload, so the raw
    // pointer must not be used after that.
    setConstraintEditor(std::unique_ptr<ModelessDialog>(editor));
    // Two macro dialogs and the editor.
    ASSERT_EQ(win::topLevelWindows().size(), 3u);

    EXPECT_TRUE(app->unload());
    EXPECT_EQ(win::topLevelWindows().size(), 0u);
    EXPECT_EQ(macroDialogs().length(), 0);
    EXPECT_EQ(constraintEditor(), nullptr);
    EXPECT_EQ(cad::hostCommandStack().removedGroups(), std::vector<std::u16string>{kCommandGroup});
}

TEST_F(ModuleEntryTest, UnloadWithABusyDialogStillClosesItAndLeavesNoTimer) {
    auto app = loadModule();
    ASSERT_TRUE(app);
    bool busy = true;
    openModeless(&busy);
    // The ordinary close only defers this dialog and starts a timer; `closeAllNow` then drops that
    // retry and destroys the window although the flag is still set.
    EXPECT_TRUE(app->unload());
    EXPECT_EQ(win::topLevelWindows().size(), 0u);
    EXPECT_EQ(win::timerCount(), 0u);
}

TEST_F(ModuleEntryTest, UnloadWithNothingOpenOnlyRemovesTheCommandGroup) {
    auto app = loadModule();
    ASSERT_TRUE(app);
    const std::size_t windows = win::windowCount();
    EXPECT_TRUE(app->unload());
    EXPECT_EQ(cad::hostCommandStack().removedGroups(), std::vector<std::u16string>{kCommandGroup});
    EXPECT_EQ(win::windowCount(), windows);
    EXPECT_EQ(win::windowCount(), 0u);
    // With an empty table and no editor, both closing functions finish without posting a prompt.
    EXPECT_EQ(cad::hostJournal().commandPrompts, 0);
    EXPECT_EQ(cad::commandLineUtf8(), "");
}

TEST_F(ModuleEntryTest, ApiVersionIsTheHostsWhileAttached) {
    EXPECT_EQ(acrxGetApiVersion(), cad::kApiVersion);
    libraryDetach();
    EXPECT_EQ(acrxGetApiVersion(), 0);
    std::string error;
    // A version of 0 makes the host refuse the module, so the attach fails.
    EXPECT_FALSE(cad::ArxApplication::attach("vorkan_ui", acrxEntryPoint, acrxGetApiVersion, error));
    EXPECT_TRUE(libraryAttach());
}

// Icon buttons find the module's own icons by number, as the dialogs set them up.
TEST_F(ModuleEntryTest, ModuleIconsLoadByNumberInsideTheSwitch) {
    // Declared first and so destroyed last: the button and the dialog go while the switch is still
    // in force.
    ModuleResourceScope scope;
    TestModelessDialog dialog;
    CButtonST button;
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 24, 24), &dialog, 1087));
    EXPECT_TRUE(button.SetIcon(206));
    EXPECT_TRUE(button.HasIcon());
}

// The switch puts this module's resources in front of the host's: with a host table current
// that holds a template of the same number, only the switch finds the module's.
TEST_F(ModuleEntryTest, ResourceScopePutsTheModuleFirstAndRestoresOnEveryWayOut) {
    win::ResourceTable host("host");
    win::DialogTemplate hostDialog;
    hostDialog.id = 59001;
    hostDialog.caption = u"host";
    host.addDialog(hostDialog);
    // Unlike the module's own table, registered with `true`, this one is not linked into the
    // chain; the next line makes it current instead.
    const HINSTANCE hostInstance = win::registerResources(host, false);
    AfxSetResourceHandle(hostInstance);
    win::DialogTemplate moduleDialog = hostDialog;
    moduleDialog.caption = u"module";
    moduleResourceTable().addDialog(moduleDialog);

    // Outside the switch the current table wins, although the module's table in the chain has the
    // same number.
    EXPECT_EQ(win::findDialogTemplate(59001)->caption, u"host");
    {
        ModuleResourceScope outer;
        EXPECT_EQ(AfxGetResourceHandle(), moduleInstance());
        EXPECT_EQ(win::findDialogTemplate(59001)->caption, u"module");
        {
            ModuleResourceScope inner;
            EXPECT_EQ(AfxGetResourceHandle(), moduleInstance());
        }
        // Leaving the inner scope restores what was current on entering it, which is the module,
        // not the host.
        EXPECT_EQ(AfxGetResourceHandle(), moduleInstance());
    }
    EXPECT_EQ(AfxGetResourceHandle(), hostInstance);

    // Leaves the scope by a return or by an exception; the destructor must restore the handle in
    // both cases.
    const auto early = [](bool leave) {
        ModuleResourceScope scope;
        if (leave) return 1;
        throw std::runtime_error("in the dialog");
    };
    EXPECT_EQ(early(true), 1);
    EXPECT_EQ(AfxGetResourceHandle(), hostInstance);
    EXPECT_THROW(early(false), std::runtime_error);
    EXPECT_EQ(AfxGetResourceHandle(), hostInstance);
    // All four scopes entered above have been left again.
    EXPECT_EQ(moduleResourceOverride().Depth(), 0);

    win::unregisterResources(hostInstance);
}

}  // namespace
}  // namespace vrk::ui::testing
