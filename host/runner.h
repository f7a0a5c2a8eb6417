#pragma once
// Runs a parsed scenario against the module: reads the records, installs a scripted driver that
// plays the dialog blocks when their dialogs open, calls the launchers, checks the expectations
// and writes a transcript (each command as it runs, the command line as it grows, results,
// expectations and every fault the window system or the driver recorded, with file and line).
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/catalog.h"
#include "host/scenario.h"
#include "platform/win/scripted_driver.h"

namespace vrk::host {

class Runner {
public:
    // Record files are found relative to `baseDir` (the scenario's folder); snapshots, the
    // library copy and the run's registry (registry.json) go below `workDir`.
    Runner(const Catalog& catalog, std::ostream& out, std::string baseDir, std::string workDir = ".");
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Checks the script (syntax, names) and points the registry at the run's own; false, with
    // the faults told, when it cannot run. A host calls it before loading the module, so that
    // the module finds the run's registry from the start; run() does it when it was not done.
    bool prepare(const Script& script);
    // Runs the whole script; true when every expectation held and nothing failed so far. A
    // script with parse errors or unknown names is not run.
    bool run(const Script& script);
    // Reports what is left (unused scripts, recorded errors) and prints the summary; true when
    // the whole run passed.
    bool finish();

    // Transcript lines of the host's own steps around the script, and its faults.
    void note(const std::string& text);
    void failure(const std::string& message);

    int failures() const { return failures_; }
    int expectations() const { return expectations_; }
    // A record read by the script, null when there is none of that name.
    Record* record(const std::string& name) const;

    // The pictures the run wrote, in order, with the window each shows.
    struct Picture {
        std::string path;  // absolute
        UINT templateId = 0;
        std::string caption;
        bool messageBox = false;
    };
    const std::vector<Picture>& pictures() const { return pictures_; }
    // The file the run keeps its registry in.
    std::string registryFile() const;

private:
    // The scripted driver, telling the transcript what the person is shown as it is shown.
    class Driver : public win::ScriptedDriver {
    public:
        explicit Driver(Runner& runner) : runner_(runner) {}
        int messageBox(const win::MessageBoxRequest& request) override;
        std::optional<std::u16string> fileDialog(const win::FileDialogRequest& request) override;

    private:
        Runner& runner_;
    };

    void runCommands(const std::vector<Command>& commands, win::Dlg* inHand, int depth);
    void runCommand(const Command& cmd, win::Dlg* inHand, int depth);
    void runDialogBlock(const Command& block, win::Dlg& dialog, int depth);
    void runWindowBlock(const Command& block, int depth);
    void action(const Command& cmd, win::Dlg& dlg);
    void expect(const Command& cmd, win::Dlg* inHand);
    void readRecord(const Command& cmd);
    void copyLibrary(const Command& cmd);
    void open(const Command& cmd);
    void setRecordValue(const Command& cmd);
    void snapshot(const Command& cmd, win::Dlg* inHand);
    void snapshotMessageBox(const Command& cmd);
    // The path below the working folder that a snapshot name stands for; empty (and a failure
    // of the command) for a name that would lead out of it.
    std::string snapshotPath(const Command& cmd);
    void pick(const Command& cmd);
    // Points the registry at the working folder's file, emptied unless the script keeps it or
    // starts it from a file; false when that could not be done.
    bool setUpRegistry(const Script& script);
    // `${scenario}` in a path or value becomes the scenario's folder (absolute).
    std::string expand(std::string text) const;
    void print(const Command& cmd);
    void printBlock(const std::string& title, const std::string& text);

    // Transcript lines: "file:line: text", indented by the depth of dialog blocks.
    void say(int line, int depth, const std::string& text);
    void fail(int line, const std::string& message);
    void check(const Command& cmd, bool held, const std::string& found);
    // Reports what the window system and the driver recorded since the last call, as failures
    // of the command on `line`.
    void drainErrors(int line);
    // As drainErrors, but every fault goes into one failure that names the command.
    void drainErrors(const Command& cmd);
    void echoCommandLine(std::u16string_view text);
    void endEchoLine();

    const Catalog& catalog_;
    std::ostream& out_;
    std::string baseDir_;
    std::string workDir_;  // absolute
    std::string file_;
    std::string outerRegistry_;  // the registry file before the run, restored after it
    std::size_t journalPrinted_ = 0;  // journal lines printed so far
    std::vector<Picture> pictures_;
    std::optional<bool> prepared_;  // unset until prepare() ran
    Driver driver_{*this};
    std::map<std::string, std::unique_ptr<Record>> records_;
    std::optional<LaunchResult> lastResult_;  // unset until a launcher ran
    int listener_ = -1;
    bool echoAtLineStart_ = true;
    int failures_ = 0;
    int lastLine_ = 0;
    // The line and depth of dialog blocks of the command running, for the transcript.
    int line_ = 0;
    int depth_ = 0;
    int expectations_ = 0;
};

// A record of `type` read from the JSON file at `path`; null (with `error`, which names the file
// as `shown`) when the file cannot be read or is not such a record.
std::unique_ptr<Record> readRecordFile(const Catalog& catalog, const std::string& type, const std::string& path,
                                       const std::string& shown, std::string& error);

// The answer that a checked `pick KIND VALUE...` command gives, as the core takes it; nothing
// for `cancel`.
std::optional<std::any> pickAnswer(const Command& cmd);

// Reads, parses, runs and finishes a scenario file; the transcript goes to `out`. True when the
// run passed.
bool runScenarioFile(const std::string& path, const Catalog& catalog, std::ostream& out,
                     const std::string& workDir = ".");

}  // namespace vrk::host
