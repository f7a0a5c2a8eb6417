// The macro records at the size of a large macro: one tab of N cells. What a page does on every
// change (differences against the tab as it was) and what samples and fixtures do (a JSON round
// trip), reported per cell; both must grow linearly. Then the macro dialog on a tab of 100
// designed controls and 1,000 cells: opening it (the page built and filled), filling the page
// again, and one apply round after a change (read, differences, update, refresh):
//   vorkan-bench --benchmark_filter=Macro
// With a profile tab of 50 profiles in 10 groups beside that general tab: opening, switching to
// the profile page and back, and one apply round on the profile page's fixed block
// (vorkan-bench --benchmark_filter=MacroProfile).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>


#include "core/drawing/drawing.h"
#include "core/macro/macro_json.h"
#include "bench/bench_library.h"
#include "module/designer/dlg_designer_data.h"
#include "module/frame/module_entry.h"
#include "module/macro/dlg_macro.h"
#include "module/macrodetail/macro_tab_prof.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/tab_ctrl.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/window_system.h"

namespace {

MacroData bigMacro(int cells) {
    MacroData m;
    m.macroNames = {u"Big"};
    MacroTabData tab;
    tab.tabName = u"General";
    for (int i = 0; i < cells; ++i) {
        MacroCell c;
        c.name = Vrk_String(u"Var") + Vrk_String(i);
        c.caption = Vrk_String(u"Variable ") + Vrk_String(i);
        c.value = Vrk_String(i * 0.25, 2);
        c.ctrlRef = -(i + 1);
        tab.cells.append(c);
    }
    m.tabs.append(tab);
    return m;
}

void perCell(benchmark::State& state) {
    state.counters["cells"] = double(state.range(0));
    state.counters["cells/s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

void MacroDifferences(benchmark::State& state) {
    const MacroData before = bigMacro(int(state.range(0)));
    MacroData now = before;
    now.tabs[0].cells[int(state.range(0)) / 2].value = u"changed";
    Vrk_StringArray names;
    AcArray<int> changes, profChanges;
    for (auto _ : state) {
        now.tabs[0].differences(before.tabs[0], names, changes, profChanges);
        benchmark::DoNotOptimize(changes.length());
    }
    if (changes.length() != 1)
        state.SkipWithError("the change was not found");
    perCell(state);
}
BENCHMARK(MacroDifferences)->Arg(1000)->Arg(10000);

void MacroJsonRoundTrip(benchmark::State& state) {
    const MacroData m = bigMacro(int(state.range(0)));
    MacroData read;
    for (auto _ : state) {
        const std::string text = toJson(m);
        if (!fromJson(text, read))
            state.SkipWithError("the record did not read back");
    }
    if (!(read == m))
        state.SkipWithError("the record changed on the way");
    perCell(state);
}
BENCHMARK(MacroJsonRoundTrip)->Arg(1000)->Arg(10000);

// ---- The macro dialog

constexpr int kDesigned = 100, kCells = 1000;

// A library folder of its own with one designed layout: `kDesigned` number fields, each bound
// to one of the first cells, in rows of four on a plain picture.
struct PageLibrary : BenchLibrary {
    PageLibrary() : BenchLibrary({"Dialog Templates/Dialog Design"}) {
        constexpr int width = 800, height = 1000;
        Vrk_DlgDesignerData layout;
        layout.firstResId = Vrk_DlgDesignerData::kFirstResId;
        layout.lastResId = Vrk_DlgDesignerData::kLastResId;
        layout.pictureWidth = width;
        layout.pictureHeight = height;
        for (int i = 0; i < kDesigned; ++i) {
            Vrk_DesignerControl c;
            c.type = ctCellEdit;
            const double x = 10 + (i % 4) * 190, y = 10 + (i / 4) * 38;
            layout.setTopLeftX(c, x);
            layout.setTopLeftY(c, y);
            layout.setBottomRightX(c, x + 170);
            layout.setBottomRightY(c, y + 20);
            c.contents = Vrk_String(u"Var") + Vrk_String(i);
            layout.append(c);
        }
        layoutFile = getDesignerRootFolder() + u"Bench page.txt";
        layout.writeToFile(layoutFile);
        (void)vrk::win::saveBmp(vrk::win::Raster(width, height, 0xFFFFFFFFu),
                                (root() / "Dialog Templates" / "Dialog Design" / "Bench page.bmp").string());
    }
    Vrk_String layoutFile;
};

// The module attached, the macro placed in the drawing, and a modeless macro dialog on it.
struct MacroDialogBench {
    MacroDialogBench() {
        vrk::ui::libraryAttach();
        record = bigMacro(kCells);
        record.tabs[0].layoutFile = library.layoutFile;
        gDrawing.clear();
        gDrawing.placeMacro(record);
    }
    ~MacroDialogBench() {
        dialog.reset();
        gDrawing.clear();
        vrk::win::resetWindowSystem();
        vrk::ui::libraryDetach();
    }
    bool open() {
        dialog = std::make_unique<CDlgMacro>();
        dialog->slot = 0;
        dialog->macroData = record;
        return dialog->Create(CDlgMacro::IDD) && dialog->page(0);
    }
    void report(benchmark::State& state) const {
        state.counters["controls"] = kDesigned;
        state.counters["cells"] = kCells;
    }

    PageLibrary library;
    MacroData record;
    std::unique_ptr<CDlgMacro> dialog;
};

// Opening the dialog: the page reads its layout, binds the 100 controls, lays out 900 grid rows
// and fills them all.
void MacroDialogOpen(benchmark::State& state) {
    MacroDialogBench bench;
    for (auto _ : state) {
        if (!bench.open()) {
            state.SkipWithError("the macro dialog did not open with its page");
            break;
        }
        bench.dialog->DestroyWindow();
    }
    bench.report(state);
}
BENCHMARK(MacroDialogOpen)->Unit(benchmark::kMillisecond);

// The record shown again on the open page, as after every change the core answered.
void MacroPageFill(benchmark::State& state) {
    MacroDialogBench bench;
    if (!bench.open()) state.SkipWithError("the macro dialog did not open with its page");
    for (auto _ : state) bench.dialog->refreshPages(false);
    bench.report(state);
}
BENCHMARK(MacroPageFill)->Unit(benchmark::kMillisecond);

// A person changed one designed field: the page is read back, compared with the tab as it was,
// the difference goes to the drawing and every page shows the core's answer.
void MacroApplyRound(benchmark::State& state) {
    MacroDialogBench bench;
    if (!bench.open()) state.SkipWithError("the macro dialog did not open with its page");
    CMacroTabPage* page = bench.dialog ? bench.dialog->page(0) : nullptr;
    CWnd* field = page ? page->GetDlgItem(Vrk_DlgDesignerData::kFirstResId) : nullptr;
    if (!field) state.SkipWithError("the first designed field is missing");
    int round = 0;
    for (auto _ : state) {
        if (!field) break;
        field->SetWindowText(Vrk_String(round++ % 2 ? 1 : 2).view());
        page->applyTab();
        gDrawing.clearJournal();  // one line per round would pile up
    }
    const MacroTabData& tab = bench.dialog->macroData.tabs[0];
    if (field && tab.findCellWithName(u"Var0")->value != Vrk_String(round % 2 ? 2 : 1))
        state.SkipWithError("the change did not reach the record");
    bench.report(state);
}
BENCHMARK(MacroApplyRound)->Unit(benchmark::kMillisecond);

// ---- The profile tab

constexpr int kProfiles = 50, kGroups = 10;

// The general tab above and a profile tab: 50 HEA profiles in 10 groups, the sizes from the
// library's HEA table, so that every showing reads it as the page does.
struct ProfileDialogBench : MacroDialogBench {
    ProfileDialogBench() {
        std::filesystem::create_directories(library.root() / "prof");
        std::filesystem::copy_file(VORKAN_SOURCE_DIR "/samples/library/prof/HEA.pr", library.root() / "prof" / "HEA.pr");
        MacroTabData profiles;
        profiles.tabType = 2;
        profiles.tabName = u"Profiles";
        profiles.tabCaption = u"Profiles";
        for (int i = 0; i < kProfiles; ++i) {
            MacroProfData p;
            p.groupName = Vrk_String(u"Group ") + Vrk_String(i % kGroups);
            p.profileName = u"HEA-200";
            p.rotation = Vrk_String(i % 2 ? 90 : 0);
            profiles.profGroups.append(p);
        }
        record.tabs.append(profiles);
        gDrawing.clear();
        gDrawing.placeMacro(record);
    }
    CMacroTabProf* profilePage() const { return dynamic_cast<CMacroTabProf*>(dialog->page(1)); }
    void report(benchmark::State& state) const {
        MacroDialogBench::report(state);
        state.counters["profiles"] = kProfiles;
        state.counters["groups"] = kGroups;
    }
};

void MacroProfileDialogOpen(benchmark::State& state) {
    ProfileDialogBench bench;
    for (auto _ : state) {
        if (!bench.open() || !bench.profilePage()) {
            state.SkipWithError("the macro dialog did not open with its profile page");
            break;
        }
        bench.dialog->DestroyWindow();
    }
    bench.report(state);
}
BENCHMARK(MacroProfileDialogOpen)->Unit(benchmark::kMillisecond);

// To the profile page and back to the general one, each shown with its focus restored.
void MacroProfilePageSwitch(benchmark::State& state) {
    ProfileDialogBench bench;
    if (!bench.open() || !bench.profilePage()) state.SkipWithError("the macro dialog did not open with its profile page");
    CTabCtrl* tabs = bench.dialog ? bench.dialog->tabControl() : nullptr;
    for (auto _ : state) {
        if (!tabs) break;
        for (int tab : {1, 0}) {
            tabs->SetCurSel(tab);
            bench.dialog->showCurrentPage();
        }
    }
    if (tabs && bench.dialog->currentTab() != 0) state.SkipWithError("the general page is not shown again");
    bench.report(state);
}
BENCHMARK(MacroProfilePageSwitch)->Unit(benchmark::kMillisecond);

// A person chose another size for a group of five: the fixed block is read back, the
// difference goes to the drawing and both pages show the core's answer.
void MacroProfileApplyRound(benchmark::State& state) {
    ProfileDialogBench bench;
    if (!bench.open() || !bench.profilePage()) state.SkipWithError("the macro dialog did not open with its profile page");
    CMacroTabProf* page = bench.dialog ? bench.profilePage() : nullptr;
    auto* sizes = page ? dynamic_cast<CComboBox*>(page->GetDlgItem(CMacroTabProf::IDC_SIZE)) : nullptr;
    if (!sizes || page->sizeNames().length() < 3) state.SkipWithError("the size list is not filled");
    int round = 0;
    Vrk_String chosen;
    for (auto _ : state) {
        if (!sizes || page->sizeNames().length() < 3) break;
        const int index = round++ % 2;
        chosen = page->sizeNames()[index];
        sizes->SetCurSel(index);
        page->applyTab();
        gDrawing.clearJournal();
    }
    const MacroTabData& tab = bench.dialog->macroData.tabs[1];
    if (sizes && (tab.profGroups[0].profileName != chosen || tab.profGroups[kGroups].profileName != chosen ||
                  tab.profGroups[1].profileName != u"HEA-200"))
        state.SkipWithError("the size did not reach the group, or reached another");
    bench.report(state);
}
BENCHMARK(MacroProfileApplyRound)->Unit(benchmark::kMillisecond);

}  // namespace
