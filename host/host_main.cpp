/*
 * Turns the command line into an exit status: the first word picks a subcommand, and otherwise a
 * lone word is an option or a scenario file. The paths that need the module meet in
 * runWithModule(), which puts up the host's frame, loads the library, runs the given job and
 * unloads again. The caller makes the Catalog and the Runner first and hands its work over as a
 * function. Faults of loading and unloading are told to that Runner, so they appear in whichever
 * stream it was given.
 */
#include "host/host_main.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "host/bill_command.h"
#include "host/catalog.h"
#include "host/gallery.h"
#include "host/live/server.h"
#include "host/runner.h"
#include "host/scenario.h"
#include "platform/cad/arx_app.h"
#include "platform/os/fs.h"
#include "platform/win/common_dialogs.h"
#include "platform/win/dialog.h"
#include "platform/win/registry.h"

namespace vrk::host {

namespace {

const char* const kUsage =
    "usage: vorkan-host FILE | --help | --version\n"
    "       vorkan-host gallery OUTDIR\n"
    "       vorkan-host serve [--port N] [--listen ADDR] [SCENARIO]\n"
    "       vorkan-host calc FILE [--save OUT]\n"
    "       vorkan-host bill RECORD.json OUT.sss\n"
    "       vorkan-host layout NAME | sizes TYPE\n"
    "       vorkan-host optimise FOLDER\n";

std::string helpText() {
    return std::string(kUsage) +
           "\nRuns the scenario in FILE: loads the module as the CAD program does, plays the person in\n"
           "its dialogs and prints a transcript. Exit status 0 when every expectation held and no\n"
           "fault occurred, 1 otherwise, 2 for a usage error. The module is $VORKAN_UI_LIB, or\n"
           "../lib/libvorkan_ui.so beside this program.\n"
           "\n`gallery OUTDIR` opens every dialog of the module on the sample records, writes a PNG of\n"
           "each (message boxes and open drop-down lists too) and OUTDIR/index.html; exit status 1 when\n"
           "a dialog could not be opened.\n"
           "\n`serve` runs SCENARIO (when given) and then serves the live view, a page in which a person\n"
           "uses the module's dialogs: on 127.0.0.1 (--listen ADDR for another address), port 8765 (--port 0:\n"
           "any free one), at the URL printed, whose token every request must carry. Ctrl+C stops it.\n"
           "\n`bill RECORD.json OUT.sss` feeds the bill of materials in RECORD.json through the module's\n"
           "bill output into the spreadsheet file OUT.sss (pictures of the lines beside it).\n"
           "\nA scenario has one command to a line; # starts a comment; strings are quoted, with\n"
           "\\\" \\\\ \\n \\t \\r \\uXXXX. Record files are found beside the scenario, snapshots are\n"
           "written below the working folder (a name with an absolute path or .. is refused);\n"
           "${scenario} in a path stands for the scenario's folder. A run keeps the registry (stored\n"
           "window sizes and places) in registry.json in the working folder and starts it empty.\n"
           "Scripts (dialog, messagebox, filedialog, pick) are used once, by the next window or pick\n"
           "that matches, and belong to the next open (or the next action that opens a dialog).\n\n" +
           languageHelp();
}

// The CAD program's frame, over which the module's dialogs open.
class MainWindow {
public:
    // The live view recognises the host's frame by this window class name and leaves it out of
    // painting and input, so the name must change in both places together.
    MainWindow() {
        window_.CreateEx(0, u"AfxFrameOrView", u"vorkan-host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 1280, 900},
                         nullptr, 0);
        win::setMainWindow(&window_);
    }
    ~MainWindow() {
        // The registered pointer is cleared first, so nothing finds the frame through it while the
        // window is being destroyed.
        win::setMainWindow(nullptr);
        if (window_.IsWindow()) window_.DestroyWindow();
    }
    // The address of window_ is registered as the main window, so a copy would hold a second
    // window while the registration still pointed into the first.
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

private:
    CWnd window_;
};

}  // namespace

// A variable set to empty text counts as unset. Otherwise the link gives the real executable:
// /opt/v/bin/vorkan-host leads to /opt/v/bin/../lib/libvorkan_ui.so, normalised to
// /opt/v/lib/libvorkan_ui.so. When the link cannot be read, the bare file name is returned.
std::string moduleLibraryPath() {
    if (const char* lib = std::getenv("VORKAN_UI_LIB"); lib && *lib) return lib;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "libvorkan_ui.so";
    return (exe.parent_path() / ".." / "lib" / "libvorkan_ui.so").lexically_normal().string();
}

// The job runs only when the library has loaded, so a caller that must tell a failed load from a
// failed job sets a flag inside the job. The frame is declared before the module and therefore
// outlives it.
int runWithModule(Runner& runner, const std::function<bool()>& job) {
    if (win::applicationName().empty()) win::setApplicationName(u"vorkan-host");
    MainWindow mainWindow;
    const std::string library = moduleLibraryPath();
    std::string error;
    runner.note("load " + library);
    std::unique_ptr<cad::ArxApplication> app = cad::ArxApplication::load(library, error);
    if (!app) {
        runner.failure(error);
        runner.finish();
        return 1;
    }
    const bool done = job();
    runner.note("unload");
    // A refused unload is recorded before finish() is called below, so that the record is there
    // when the runner gives its verdict.
    if (!app->unload()) runner.failure("the module stayed locked and refused to unload");
    app.reset();
    // finish() stands on the left of the && so that it runs even when the job returned false;
    // status 0 needs both.
    return runner.finish() && done ? 0 : 1;
}

namespace {

int galleryMain(const std::string& outDir, std::ostream& out) {
    const Catalog catalog = moduleCatalog();
    // Every page starts its registry afresh in OUTDIR; what the module stores around the pages
    // (on unload) goes there too, never into the user's.
    win::setRegistryFile((std::filesystem::absolute(outDir) / "registry.json").lexically_normal().string());
    // The host's own steps (load, unload) go through a runner of their own, told only when
    // something went wrong there; each page has a runner and a transcript of its own.
    std::ostringstream hostLog;
    int status = 0;
    {
        // The inner block destroys this runner before its log is read.
        Runner host(catalog, hostLog, ".", outDir);
        status = runWithModule(host, [&] { return runGallery(galleryEntries(), catalog, outDir, out); });
    }
    if (status != 0) out << hostLog.str();
    return status;
}

}  // namespace

// Subcommand words are tested before the number of arguments, so a scenario file named `bill` must
// be given with a path, as `./bill`. `gallery` and `bill` with the wrong number of words print the
// usage and give 2 without loading the module.
int hostMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "serve") return live::serveMain({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "gallery") {
        if (args.size() == 2 && !args[1].empty()) return galleryMain(args[1], out);
        err << kUsage;
        return 2;
    }
    if (!args.empty() && args[0] == "bill") {
        if (args.size() != 3) {
            err << kUsage;
            return 2;
        }
        std::ostringstream hostLog;
        const Catalog catalog = moduleCatalog();
        Runner host(catalog, hostLog, ".", ".");
        const std::vector<std::string> files(args.begin() + 1, args.end());
        // Stays false when the load fails, because only the job sets it. The reason for a failed
        // load is in hostLog alone and would otherwise be lost.
        bool ran = false;
        const int status = runWithModule(host, [&] {
            ran = true;
            return billCommand(files, out, err);
        });
        if (status != 0 && !ran) err << hostLog.str();  // the module itself failed to load
        return status;
    }
    if (args.size() != 1) {
        err << kUsage;
        return 2;
    }
    const std::string& arg = args[0];
    if (arg == "--version") {
        out << "vorkan-host " << VORKAN_VERSION << "\n";
        return 0;
    }
    if (arg == "--help" || arg == "-h") {
        out << helpText();
        return 0;
    }
    // A scenario file whose name starts with a dash needs a path in front of it, such as
    // `./-a.txt`.
    if (arg.empty() || arg[0] == '-') {
        err << "vorkan-host: unknown option " << arg << "\n" << kUsage;
        return 2;
    }

    os::Result<std::string> text = os::readFile(arg);
    if (!text) {
        err << "vorkan-host: " << text.message() << "\n";
        return 1;
    }
    const Script script = parseScenario(*text, arg);
    const Catalog catalog = moduleCatalog();
    // The last argument is the scenario's folder; for a bare name such as a.txt it is the empty
    // string.
    Runner runner(catalog, out, std::filesystem::path(arg).parent_path().string());
    // A scenario that prepare() refuses ends here, before the module is loaded.
    if (!runner.prepare(script)) return runner.finish() ? 0 : 1;

    return runWithModule(runner, [&] { return runner.run(script); });
}

}  // namespace vrk::host
