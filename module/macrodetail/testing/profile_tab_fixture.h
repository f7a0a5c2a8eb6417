#pragma once
// What the tests of the profile tab and its dialogs share: the macro page fixture with a section
// table in the library, and a profile tab of two groups: "Beam" (two HEA-200, centred, turned by
// 0 and 90 degrees, so that their merged rotation is mixed) and "Cleat" (one HEA-300 on a
// coordinate-system plane).
#include <filesystem>

#include "core/drawing/drawing_actions.h"
#include "core/texts/texts.h"
#include "module/macro/dlg_macro.h"
#include "module/macro/macro_launchers.h"
#include "module/macro/testing/page_fixture.h"
#include "module/macro/testing/profile_samples.h"
#include "module/macrodetail/macro_tab_prof.h"

namespace vrk::ui::testing {

class ProfileTabTest : public MacroPageTest {
protected:
    void SetUp() override {
        MacroPageTest::SetUp();
        std::filesystem::create_directories(libraryFolder() / "prof");
        writeHeaTable();
        record.title = u"Cleat connection";
        record.macroNames = {u"Cleat"};
        record.macroIndex = 0;
    }

    // The profile tab; `layoutFile` may name a designed layout.
    MacroTabData& profileTab(const Vrk_String& layoutFile = {}) {
        MacroTabData& tab = addTab(2, u"Profiles", layoutFile);
        tab.cells.append(cell(u"Clearance", MacroCell::kNumber, u"10"));
        appendBeamGroup(tab);
        tab.profGroups[0].rotation = u"0";
        MacroProfData cleat;
        cleat.groupName = u"Cleat";
        cleat.profileName = u"HEA-300";
        cleat.offsetType = kOffsetTopLeft;
        cleat.rotation = u"180";
        tab.profGroups.append(cleat);
        return tab;
    }
    MacroTabData& generalTab(const char16_t* name) {
        MacroTabData& tab = addTab(0, name);
        tab.cells.append(cell(u"PlateT", MacroCell::kNumber, u"15"));
        return tab;
    }
    static MacroProfSegmentedData segmented(const char16_t* name) {
        MacroProfSegmentedData s;
        s.name = name;
        s.description = u"along the plate";
        s.clearance = 2.5;
        s.segmentNumbers = {1, 2};
        s.segmentValues = {10, 12.5};
        return s;
    }

    void place() {
        gDrawing.placeMacro(record);
        gDrawing.clearJournal();
    }
    // Opens the macro dialog on the record (placed first) and acts in it.
    void run(const std::function<void(win::Dlg&)>& script) {
        place();
        driver.onDialog(CDlgMacro::IDD, [&](win::Dlg& d) {
            script(d);
            if (d.alive())
                d.click(IDOK);
        });
        StartDlgMacro(record);
    }

    static CDlgMacro& macro(win::Dlg& d) { return *dynamic_cast<CDlgMacro*>(d.dialog()); }
    static CMacroTabProf& profilePage(win::Dlg& d, int index = 0) {
        return *dynamic_cast<CMacroTabProf*>(macro(d).page(index));
    }
    static MacroTabData& shownTab(win::Dlg& d, int index = 0) { return macro(d).macroData.tabs[index]; }
    static CComboBox& list(win::Dlg& d, int id) { return *dynamic_cast<CComboBox*>(d.control(id)); }
    static std::u16string selected(win::Dlg& d, int id) {
        const CComboBox& c = list(d, id);
        return c.GetCurSel() < 0 ? std::u16string() : c.GetLBText(c.GetCurSel());
    }
    bool journalHas(const std::string& line) const { return journal().find(line) != std::string::npos; }
    int journalCount(const std::string& part) const {
        int n = 0;
        for (const std::string& line : gDrawing.journal())
            n += line.find(part) != std::string::npos;
        return n;
    }
};

}  // namespace vrk::ui::testing
