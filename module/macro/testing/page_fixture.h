#pragma once
// What the tests of the macro tab pages share: a library folder of their own for the layouts
// they draw, a macro placed in the drawing, and a small dialog that owns one general page the
// way the macro dialog does (it shows the record again on every page when asked, and remembers
// the focus per tab).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/drawing.h"
#include "core/files/files.h"
#include "core/files/home_path.h"
#include "core/settings/scoped_settings.h"
#include "module/designer/testing/designer_samples.h"
#include "module/frame/dialog_fixture.h"
#include "module/macro/macro_tab_general.h"
#include "module/macro/restore_focus.h"
#include "platform/win/gdi/bmp.h"
#include "testing/temp_dir.h"

namespace vrk::ui::testing {

// The macro dialog as a page sees it: it owns the page and shows the record again on request.
class PageHost : public CDialog, public Vrk_MacroPageOwner {
public:
    explicit PageHost(MacroData& record) : record_(record) {
        win::DialogTemplate t;
        t.caption = u"macro";
        t.cx = 480;
        t.cy = 440;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        CreateIndirect(t);
    }
    ~PageHost() override {
        if (page && page->IsWindow())
            page->DestroyWindow();
    }

    // Creates the page of tab `index` and gives it the size it asks for.
    bool openPage(int index) {
        page = std::make_unique<CMacroTabGeneral>();
        page->setOwner(this);
        page->setTabIndex(index);
        if (!page->Create(CMacroTabGeneral::IDD, this))
            return false;
        int width = 0, height = 0;
        page->sizeNeeded(width, height);
        page->MoveWindow(0, 0, width, height);
        page->ShowWindow(SW_SHOW);
        return true;
    }

    MacroData& macroRecord() override { return record_; }
    int macroSlot() const override { return -1; }
    void refreshPages(bool rememberFocus) override {
        ++refreshes;
        // As the macro dialog: a focus the person moved off the page stays where it is.
        const bool focusOnPage = page->IsChild(CWnd::GetFocus());
        if (rememberFocus && focusOnPage)
            page->rememberFocus();
        page->fillPage();
        if (focusOnPage || !rememberFocus)
            page->restoreFocus();
    }
    void closeMacroDialog() override { ++closes; }
    Vrk_RestoreFocus& focusMemory() override { return memory; }

    std::unique_ptr<CMacroTabGeneral> page;
    Vrk_RestoreFocus memory;
    int refreshes = 0;
    int closes = 0;

private:
    MacroData& record_;
};

class MacroPageTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        std::filesystem::create_directories(library_.path() / "Dialog Templates" / "Dialog Design");
        settings_.emplace(library_.path().string());
        gDrawing.clear();
        // Inside the macro dialog the module's resources are current.
        resources_.emplace();
    }
    void TearDown() override {
        host_.reset();
        resources_.reset();
        gDrawing.clear();
        settings_.reset();
        DialogTest::TearDown();
    }

    static MacroCell cell(const char16_t* name, int kind, const char16_t* value, bool readOnly = false) {
        MacroCell c;
        c.name = name;
        c.kind = kind;
        c.caption = Vrk_String(name) + u" caption";
        c.value = value;
        c.readOnly = readOnly;
        return c;
    }
    static MacroPatternProps pattern(const char16_t* name, const char16_t* count, const char16_t* count2) {
        MacroPatternProps p;
        p.name = name;
        p.caption = name;
        p.count = count;
        p.count2 = count2;
        p.hasButton = true;
        return p;
    }

    // A flex/fix group with one flexible variable.
    static MacroFlexFixGroup flexGroup(const char16_t* group, const char16_t* variable) {
        MacroFlexFixGroup g;
        g.groupName = group;
        MacroFlexFixEntry entry;
        entry.name = variable;
        g.entries.append(entry);
        return g;
    }

    // Writes a layout with its picture below the layout root; its full path.
    Vrk_String writeLayout(const std::string& name, std::vector<SampleEntry> entries, int width = 420,
                           int height = 220) {
        SampleLayout sample;
        sample.name = name;
        sample.width = width;
        sample.height = height;
        sample.sketchWidth = 140;
        sample.heading = u"Connection";
        sample.frameCaption = u"Side view";
        sample.sketch = [sketchWidth = sample.sketchWidth, width](CDC& dc) {
            // A title band behind the heading, which lets it show through.
            dc.FillSolidRect(sketchWidth + 6, 4, width - sketchWidth - 12, 24, RGB(204, 204, 255));
            sketch::outline(dc, RECT{30, 40, 110, 190});
            sketch::bolt(dc, 20, 120, 80);
            sketch::bolt(dc, 20, 120, 150);
        };
        sample.entries = std::move(entries);
        const Vrk_String file = sample.write();
        EXPECT_FALSE(file.isEmpty());
        return file;
    }

    // A tab of the record.
    MacroTabData& addTab(int type, const char16_t* name, const Vrk_String& layoutFile = {}) {
        MacroTabData tab;
        tab.tabType = type;
        tab.tabName = name;
        tab.tabCaption = name;
        tab.layoutFile = layoutFile;
        record.tabs.append(tab);
        return record.tabs[record.tabs.length() - 1];
    }

    // Places the macro in the drawing and opens the page of tab `index`.
    CMacroTabGeneral& open(int index = 0) {
        gDrawing.placeMacro(record);
        gDrawing.clearJournal();
        host_ = std::make_unique<PageHost>(record);
        EXPECT_TRUE(host_->openPage(index));
        return *host_->page;
    }

    PageHost& host() { return *host_; }
    CMacroTabGeneral& page() { return *host_->page; }
    MacroTabData& tab(int index = 0) { return record.tabs[index]; }
    win::Dlg person() { return driver.window(*host_); }

    // The identifier of the designed control that shows a cell.
    int cellControl(const char16_t* name, int tabIndex = 0) {
        const MacroCell* c = tab(tabIndex).findCellWithName(name);
        EXPECT_TRUE(c && c->ctrlRef > 0) << "no designed control for " << Vrk_String(name);
        return c ? c->ctrlRef : 0;
    }

    // The identifier of the designed control of `type` with `contents` (a button's).
    int designed(Vrk_ControlType type, const char16_t* contents) {
        const Vrk_DlgDesignerData& layout = page().layout;
        for (int i = 0; i < layout.getNrControls(); ++i) {
            const Vrk_DesignerControl& c = *layout.getControl(i);
            if (c.type == type && c.contents.equal(contents, false))
                return c.resId;
        }
        ADD_FAILURE() << "no designed control " << int(type) << " " << Vrk_String(contents);
        return 0;
    }

    std::string journal() const { return gDrawing.journalText(); }
    // The library folder of the test, a Linux path.
    const std::filesystem::path& libraryFolder() const { return library_.path(); }

    MacroData record;

private:
    vrk::testing::TempDir library_{"vorkan-pages"};
    std::optional<vrk::testing::ScopedSettings> settings_;
    std::optional<ModuleResourceScope> resources_;
    std::unique_ptr<PageHost> host_;
};

}  // namespace vrk::ui::testing
