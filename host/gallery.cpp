/*
 * Turns a table of pages into scenario scripts, runs them one by one and writes an HTML index of
 * the pictures they took. galleryScript builds the text of a page, runGallery parses and plays it
 * with a Runner of its own, and the outcome is kept as a PageResult until indexHtml lays them all
 * out at the end. Pages share the process, so the library directory in the environment and
 * gSettings are put back after each. A failed page does not stop the ones after it.
 */
#include "host/gallery.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "core/settings/settings.h"
#include "host/runner.h"
#include "host/scenario.h"
#include "platform/os/fs.h"

namespace vrk::host {

namespace {

// Drop-down lists and message boxes are shown by the actions; a picture taken inside them names
// its own file.
const std::vector<GalleryEntry> kEntries = {
    {"levels", "StartDlgLevels", {"HvLevelsDlgData levels.json"}},
    {"levels-list", "StartDlgLevels", {"HvLevelsDlgData levels.json"}, "click 1381"},
    {"prompt", "StartDlgLevels", {"HvLevelsDlgData levels.json"},
     "dialog 8069\n snapshot prompt.png\n retype 8003 \"Roof\"\n messagebox ok \"already in use\"\n click IDOK\nend\n"
     "dialog 8069\n click IDCANCEL\nend\nclick 1088\nsnapshot messagebox prompt-name-in-use.png",
     "", false, "", false},
    {"grid", "StartDlgGrid", {"HvGridDlgData grid.json"}},
    {"lookup", "StartDlgLookUp", {"HvLookUpDlgData lookup.json"}},
    {"lookup-list", "StartDlgLookUp", {"HvLookUpDlgData lookup.json"}, "click 1398"},
    {"select-image", "StartDlgSelectImage", {"HvSelectImageDlgData select_image.json"}, "",
     "set r1 /images/- \"${scenario}/images/Column.bmp\"\nset r1 /images/- \"${scenario}/images/Beam.bmp\"\n"
     "set r1 /images/- \"${scenario}/images/Brace.bmp\"\nset r1 /selection \"${scenario}/images/Beam.bmp\""},
    {"string-array", "startGridDialog", {"GridDialogCall string_array.json"}},
    {"formula", "EvaluateSS", {}},
    // A look-up typed into a cell and recalculated: the dialog opens again on the parts table.
    {"formula-lookup", "EvaluateSS", {},
     "click 1004\ntype 1004 \"=FROMTABLE(\\\"${scenario}/parts.sss\\\",B3)\\n\"\ndialog 133\n snapshot "
     "formula-lookup-dialog.png\n click IDOK\nend\nclick 1107"},
    {"bill", "ReadSSFile", {"BillView bill_view.json"}, "",
     "record bill BillCall bill_call.json\nset bill /record \"${scenario}/bill.json\"\nopen HvSSBillOutput bill"},
    {"find-replace", "startGridDialog", {"GridDialogCall string_array.json"},
     "key f3\nwindow 218\n retype 1207 \"M2\"\n snapshot find-replace.png\n messagebox no\n retype 1207 \"M99\"\n"
     " click IDOK\n snapshot messagebox find-replace-from-start.png\n click IDCANCEL\nend",
     "", false, "", false},
    {"grid-options", "ShowGridOptionsOnToolWindow", {"GridOptionsCall grid_options.json"},
     "window 248\n snapshot grid-tool.png\nend"},
    {"macro", "StartDlgMacro", {"MacroData macros/beam_splice.json"}},
    {"macro-modeless", "StartDlgMacroModeless", {"MacroData macros/beam_splice.json", "MacroDialogSlot macro_dialog.json"},
     "", "", true, "open EndDlgMacroModeless r2"},
    {"open-save", "StartDlgMacro", {"MacroData macros/beam_splice.json"},
     "dialog 231\n snapshot open-save.png\n click IDCANCEL\nend\nclick 1299", "", false, "", false},
    {"designer", "StartDlgDesigner", {"DesignerCall designer.json"}},
    {"profiles", "StartDlgMacro", {"MacroData macros/end_plate.json"}, "choose-index 8097 2"},
    {"profile-advanced", "StartDlgMacroProfAdv", {"MacroData macros/end_plate.json", "ProfAdvCall prof_adv.json"}},
    {"profile-segments", "StartDlgMacro", {"MacroData macros/end_plate.json"},
     "choose-index 8097 2\ndialog 221\n snapshot profile-segments.png\n close\nend\nclick 1210", "", false, "", false},
    {"macro-editor", "StartDlgEditConstrModal", {"EditConstrData macro_editor.json"},
     "snapshot macro-editor-constraints.png\nchoose-index 8097 1\nsnapshot macro-editor-geometries.png\n"
     "choose-index 8097 2\nsnapshot macro-editor-variables.png\nchoose-index 8097 3\nsnapshot macro-editor-commands.png",
     "", false, "", false},
    {"macro-settings", "StartDlgEditConstrModal", {"EditConstrData macro_editor.json"},
     "dialog 8141\n snapshot macro-settings-filter.png\n choose-index 1000 1\n snapshot macro-settings-filter2.png\n"
     " choose-index 1000 2\n snapshot macro-settings-properties.png\n choose-index 1000 3\n"
     " snapshot macro-settings-variables.png\n choose-index 1000 4\n snapshot macro-settings-groups.png\n"
     " click IDCANCEL\nend\nclick 1137",
     "", false, "", false},
    {"array", "StartArrayDlg", {"ArrayDialogCall array_dialog.json"}},
    {"pattern", "StartDlgMacroModeless", {"MacroData macros/beam_splice.json", "MacroDialogSlot macro_dialog.json"},
     "dialog 222\n snapshot pattern.png\n click IDOK\nend\nclick 33010", "", true,
     "open EndDlgMacroModeless r2", false},
    {"macro-cuts", "StartDlgMacroCuts",
     {"MacroCutsCall macro_cut.json", "MacroData macros/beam_splice.json", "MacroData macros/end_plate.json"}},
    {"macro-cuts-kinds", "StartDlgMacroCuts",
     {"MacroCutsCall macro_cut.json", "MacroData macros/beam_splice.json", "MacroData macros/end_plate.json"},
     "click 1284"},
    {"profile-cuts", "StartEditProfCutsDlg", {"DlgProfCutsData profile_cuts.json"}},
    {"select-macro", "StartDlgSelectMacro", {"SelectMacroCall select_macro.json"}, "", "library copy"},
    {"cladding-settings", "StartDlgCladdingSettings", {"HvCladdingDlgData cladding_settings.json"}},
    {"profile-features", "StartDlgProfFeatures", {"DlgProfFeaturesData prof_features.json"}},
    {"dstv-groups", "StartDSTVPointsDlg", {}},
    {"dstv-points", "StartDSTVPointsDlg", {},
     "choose 1336 \"Welds\"\ndialog 233\n choose-index 1325 1\n snapshot dstv-points.png\n click IDCANCEL\nend\nclick 1334",
     "", false, "", false},
    {"cutting-stock", "StartDlgCSP2", {"DlgCSP2Data cutting_stock.json"}},
    {"cutting-stock-export", "StartDlgCSP2", {"DlgCSP2Data cutting_stock.json"}, "",
     "set r1 /exportMode true"},
    {"cutting-stock-report", "StartDlgCSP2", {"DlgCSP2Data cutting_stock.json"},
     "messagebox ok\nclick 8592\nsnapshot messagebox cutting-stock-report.png", "", false, "", false},
    {"bolt-advanced", "StartDlgMacroModeless",
     {"MacroData macros/beam_splice.json", "MacroDialogSlot macro_dialog.json"},
     "choose-index 8097 1\ndialog 8140\n snapshot bolt-advanced.png\n key escape\nend\nclick 1114", "", true,
     "open EndDlgMacroModeless r2", false},
    {"lib-simple", "StartDlgEditLibSimple", {"LibSimpleCall lib_simple.json"}},
    {"section-library", "StartDlgEditLibSections", {"DlgEditLibData section_library.json", "LibSectionsCall lib_sections.json"}},
    {"section-library-types", "StartDlgEditLibSections", {"DlgEditLibData section_library.json", "LibSectionsCall lib_sections.json"},
     "choose-index 8097 1"},
    {"section-library-values", "StartDlgEditLibSections",
     {"DlgEditLibData section_library.json", "LibSectionsCall lib_sections_size.json"}},
};

// Works character by character, so the `&` of an entity it has just written is not escaped again:
// `a<b` gives `a&lt;b`. Bytes of UTF-8 sequences pass through unchanged. So does a single quote,
// which means an attribute filled with the result must stand in double quotes.
std::string htmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// What the index needs of a page once its Runner is gone. `pictures` is a copy, but `entry` points
// into the vector given to runGallery, which must stay alive and unchanged until the index is
// written.
struct PageResult {
    const GalleryEntry* entry = nullptr;
    bool passed = false;
    std::vector<Runner::Picture> pictures;
};

// Writes one section per page in the order given; a failed page keeps its section, with whatever
// pictures it took. `outDir` must be in the same absolute form as the picture paths, because the
// links are worked out from the path text alone.
std::string indexHtml(const std::vector<PageResult>& pages, const std::string& outDir) {
    std::string h =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>vorkan-ui gallery</title>\n"
        "<style>\n"
        "body { font-family: sans-serif; margin: 2em; background: #f4f4f4; }\n"
        "section { margin-bottom: 2.5em; }\n"
        "h2 { font-size: 1.1em; border-bottom: 1px solid #bbb; }\n"
        "figure { display: inline-block; vertical-align: top; margin: 0 1.5em 1em 0; }\n"
        "figcaption { font-size: 0.9em; color: #333; margin-top: 0.3em; }\n"
        ".failed { color: #b00; font-weight: bold; }\n"
        "</style>\n</head>\n<body>\n<h1>vorkan-ui gallery</h1>\n";
    for (const PageResult& page : pages) {
        h += "<section id=\"" + htmlEscape(page.entry->name) + "\">\n<h2>" + htmlEscape(page.entry->name) +
             " <small>(" + htmlEscape(page.entry->launcher) + ")</small>";
        if (!page.passed) h += " <span class=\"failed\">failed</span>";
        h += "</h2>\n";
        for (const Runner::Picture& p : page.pictures) {
            // A picture /tmp/g/grid.png with outDir /tmp/g becomes `grid.png`, so the folder can
            // be moved as a whole. If one path were absolute and the other relative, the result
            // would be empty and the link broken.
            const std::string file = std::filesystem::path(p.path).lexically_relative(outDir).generic_string();
            // A message box is labelled as such instead of by a template number. Template 242 with
            // the caption Grid reads `template 242: “Grid”`; without a caption it reads `template
            // 242, no caption`.
            std::string label = p.messageBox ? "message box" : "template " + std::to_string(p.templateId);
            label += p.caption.empty() ? std::string(", no caption") : ": \u201c" + p.caption + "\u201d";
            h += "<figure><img src=\"" + htmlEscape(file) + "\" alt=\"" + htmlEscape(label) + "\"><figcaption>" +
                 htmlEscape(label) + " &middot; " + htmlEscape(file) + "</figcaption></figure>\n";
        }
        h += "</section>\n";
    }
    return h + "</body>\n</html>\n";
}

}  // namespace

// The table is filled during static initialization, so this must not be called from the
// initializer of a global in another source file.
const std::vector<GalleryEntry>& galleryEntries() { return kEntries; }

// The order of the lines matters: records first, since later lines use their names, then the
// setup, then the launcher. An empty string means no lines; the text members are read through
// their first character, so none of them may be null.
std::string galleryScript(const GalleryEntry& e) {
    std::string s;
    std::string names;
    for (std::size_t i = 0; i < e.records.size(); ++i) {
        // Names count from 1, as the table's lines expect: the second record is r2. Each name is
        // added to `names` with a space before it, so a launcher without records gets no trailing
        // space.
        const std::string name = "r" + std::to_string(i + 1);
        s += "record " + name + " " + e.records[i] + "\n";
        names += " " + name;
    }
    if (*e.setup) s += std::string(e.setup) + "\n";
    std::string body;
    if (*e.actions) body += std::string(e.actions) + "\n";
    // Comes after the actions, so the picture shows what they brought into view. With mainPicture
    // false, the page relies on the snapshots its own actions take.
    if (e.mainPicture) body += "snapshot " + std::string(e.name) + ".png\n";
    // A modeless launcher returns with its window still open, so the window is scripted after
    // `open`. `after` goes last, outside the window's block, and is used for modeless pages only.
    if (e.modeless) {
        s += "open " + std::string(e.launcher) + names + "\n";
        s += "window *\n" + body + "end\n";
        if (*e.after) s += std::string(e.after) + "\n";
    } else {
        // A modal launcher does not return until its dialog closes, so the dialog's script has to
        // be in place before `open`. The final `close` ends the dialog; without it the launcher
        // would have no line here that lets it return.
        s += "dialog *\n" + body + "close\nend\n";
        s += "open " + std::string(e.launcher) + names + "\n";
    }
    return s;
}

// Returns early only when the folder cannot be made or the index cannot be written. An empty list
// of entries still writes an index and returns true.
bool runGallery(const std::vector<GalleryEntry>& entries, const Catalog& catalog, const std::string& outDir,
                std::ostream& out) {
    // Made absolute and normalized once, so that the Runner and the links in the index work from
    // the same form of the path.
    const std::string dir = std::filesystem::absolute(outDir).lexically_normal().string();
    if (os::Status made = os::createDirectories(dir); !made) {
        out << "gallery: " << made.message() << "\n";
        return false;
    }
    // The source folder is fixed when the program is built, so the samples are found whatever the
    // working directory is, as long as that folder is still there.
    const std::string records = std::string(VORKAN_SOURCE_DIR) + "/samples/records";
    std::vector<PageResult> pages;
    bool all = true;
    for (const GalleryEntry& e : entries) {
        std::ostringstream transcript;
        PageResult page;
        page.entry = &e;
        {
            // A page that works on a copy of the library (`library copy`) leaves the library
            // setting to the next page as it found it.
            const char* lib = std::getenv("VORKAN_LIB_DIR");
            // Copied before the page runs, because the pointer from getenv may no longer hold
            // after the variable is changed. An unset variable is kept apart from an empty one: it
            // is unset again below, not set to an empty text.
            const std::optional<std::string> library = lib ? std::optional<std::string>(lib) : std::nullopt;
            Runner runner(catalog, transcript, records, dir);
            const Script script = parseScenario(galleryScript(e), std::string("gallery-") + e.name + ".vks");
            runner.run(script);
            page.passed = runner.finish();
            // Taken while the Runner still exists; it ends with this block.
            page.pictures = runner.pictures();
            if (library) setenv("VORKAN_LIB_DIR", library->c_str(), 1);
            else unsetenv("VORKAN_LIB_DIR");
            // Must follow the restored variable: setting the environment alone does not change
            // what gSettings has already read.
            gSettings.reload();
        }
        // A script can run through without a fault and still picture nothing; such a page would
        // leave an empty section, so it counts as failed.
        if (page.pictures.empty()) page.passed = false;
        // Stays false after the first failure, while the loop goes on. With results true, false,
        // true the gallery returns false, yet all three pages have run.
        all = all && page.passed;
        out << e.name << ": " << (page.passed ? "" : "FAILED, ") << page.pictures.size() << " picture"
            << (page.pictures.size() == 1 ? "" : "s") << "\n";
        // The transcript is collected for each page but shown only on failure, which keeps a good
        // run to one line per page.
        if (!page.passed) out << transcript.str();
        pages.push_back(std::move(page));
    }
    // Written after the last page and also when pages failed, so the index shows which ones did.
    const std::string index = dir + "/index.html";
    if (os::Status written = os::writeFileAtomic(index, indexHtml(pages, dir)); !written) {
        out << "gallery: " << written.message() << "\n";
        return false;
    }
    out << "wrote " << index << "\n";
    return all;
}

}  // namespace vrk::host
