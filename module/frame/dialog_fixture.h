#pragma once
// What the tests of the small dialogs share: the frame's fixture (a fresh window system with
// the module attached and a scripted driver) plus a registry of their own, so that the dialog
// sizes one test stores never reach another.
#include <cstdlib>
#include <string>

#include "module/frame/frame_fixture.h"
#include <functional>
#include <vector>

#include "platform/win/controls/combo_box.h"
#include "platform/win/dialog.h"
#include "platform/win/registry.h"
#include "platform/win/snapshot.h"
#include "testing/temp_dir.h"

namespace vrk::ui::testing {

class DialogTest : public FrameTest {
protected:
    void SetUp() override {
        win::setRegistryFile((registryDir_ / "registry.json").string());
        win::reloadRegistry();
        FrameTest::SetUp();
    }
    void TearDown() override {
        FrameTest::TearDown();
        win::setRegistryFile("");
        win::reloadRegistry();
    }

    // Saves a picture of the dialog as `name`.png for a person to look at: into
    // $VORKAN_SNAPSHOT_DIR when it is set, else into a folder that goes with the test.
    void snapshot(win::Dlg& dialog, const std::string& name) {
        const char* dir = std::getenv("VORKAN_SNAPSHOT_DIR");
        const std::string path = (dir ? std::string(dir) : registryDir_.path().string()) + "/" + name + ".png";
        ASSERT_TRUE(dialog.wnd());
        const os::Status saved = win::saveSnapshot(*dialog.wnd(), path);
        EXPECT_TRUE(saved.ok()) << saved.message();
    }

    // Whether the dialog is still open for the person (not ended by OK or Cancel).
    static bool stillOpen(win::Dlg& dialog) { return dialog.alive() && !dialog.dialog()->IsEnded(); }

    // The next dialog `id` gets `script`, and then OK when the script left it open.
    void scriptThenOk(UINT id, std::function<void(win::Dlg&)> script) {
        driver.onDialog(id, [script = std::move(script)](win::Dlg& d) {
            script(d);
            if (stillOpen(d))
                d.click(IDOK);
        });
    }

    // The texts of a list's entries, in order.
    static std::vector<std::u16string> comboEntries(win::Dlg& dialog, int id) {
        std::vector<std::u16string> out;
        if (const auto* list = dynamic_cast<const CComboBox*>(dialog.control(id)))
            for (int i = 0; i < list->GetCount(); ++i)
                out.push_back(list->GetLBText(i));
        return out;
    }

    // The message boxes shown so far.
    const std::vector<win::MessageBoxRequest>& boxes() const { return driver.messageBoxes(); }

private:
    vrk::testing::TempDir registryDir_{"vorkan-registry"};
};

}  // namespace vrk::ui::testing
