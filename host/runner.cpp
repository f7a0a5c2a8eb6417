/*
 * Plays a scenario: it checks the script and sets up a registry file of its own, then runs the
 * commands one by one and writes a transcript with a final verdict. Commands that prepare for a
 * dialog leave a script or an answer with the driver, which uses it while a later launcher runs;
 * the dialog's block then comes back through the same command loop with that dialog in hand.
 * Records, the last result and the failure count are shared by the whole run. A failing command is
 * counted and the run goes on, so finish() has to be called for late faults and the summary.
 */
#include "host/runner.h"

#include <sstream>

#include "host/optimise.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "core/drawing/drawing.h"
#include "core/drawing/drawing_actions.h"
#include "core/settings/settings.h"
#include "host/snapshot.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/win/dialog.h"
#include "platform/win/registry.h"
#include "platform/win/window_system.h"

namespace vrk::host {

namespace {

// Scenario text and transcript are UTF-8, the window system speaks UTF-16; these two convert at
// the border.
std::u16string u16(const std::string& s) { return os::utf8ToUtf16(s); }
std::string u8(std::u16string_view s) { return os::utf16ToUtf8(s); }

// Modifiers are the trailing arguments of a command, combined with or. With none given the loop
// does not run and the result is 0.
UINT modifiersFrom(const std::vector<Arg>& args, std::size_t first) {
    UINT keys = 0;
    for (std::size_t i = first; i < args.size(); ++i) keys |= UINT(args[i].number);
    return keys;
}

// Escapes line breaks, quotes and backslashes, so that a message box text of several lines stays
// on one line of the transcript.
std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '\n') q += "\\n";
        else if (c == '"' || c == '\\') q += std::string("\\") + c;
        else q += c;
    }
    return q + "\"";
}

std::string resultName(int result) {
    switch (result) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return std::to_string(result);
    }
}

// The newest visible top-level window: what a person looks at when no dialog is in hand.
// `besidesMain`: the host's main window does not count.
HWND newestTopLevelWindow(bool besidesMain = false) {
    // Without `besidesMain` this is null, which no window found below equals, so the main window
    // may be returned as well.
    const CWnd* main = besidesMain ? AfxGetMainWnd() : nullptr;
    const std::vector<HWND> tops = win::topLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (CWnd* w = CWnd::FromHandle(*it); w && w != main && w->IsWindowVisible()) return *it;
    return HWND_NULL;
}

// An empty folder means the current one. Normalising "/a/." leaves "/a/", so the last slash is cut
// for callers that append "/name"; the root "/" keeps its own.
std::string absoluteFolder(const std::string& dir) {
    std::string folder = std::filesystem::absolute(dir.empty() ? "." : dir).lexically_normal().string();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

// The work folder is made absolute at once, so a later change of the current folder does not move
// it. The listener holds `this`, so the Runner must stay at its address until the destructor
// removes it.
Runner::Runner(const Catalog& catalog, std::ostream& out, std::string baseDir, std::string workDir)
    : catalog_(catalog), out_(out), baseDir_(std::move(baseDir)), workDir_(absoluteFolder(workDir)) {
    driver_.install();
    listener_ = cad::addCommandLineListener([this](std::u16string_view text) { echoCommandLine(text); });
}

// The listener goes first, so nothing is echoed into a Runner being taken down. Errors still
// pending are taken and dropped, or they would be charged to the next Runner; finish() is the
// place where they count. The registry path is put back only if setUpRegistry() had replaced it.
Runner::~Runner() {
    cad::removeCommandLineListener(listener_);
    driver_.checkFinished();
    win::takeErrors();
    driver_.uninstall();
    if (!outerRegistry_.empty()) win::setRegistryFile(outerRegistry_);
}

std::string Runner::registryFile() const { return workDir_ + "/registry.json"; }

// The record stays owned by `records_`. Reading another file under the same name replaces the
// object, so the pointer must not be kept from one command to the next.
Record* Runner::record(const std::string& name) const {
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- transcript

void Runner::echoCommandLine(std::u16string_view text) {
    // Text arrives in pieces that need not end at a line break. The mark is written when a line's
    // first character comes, so "a", a break and "b" give two marked lines, the second left open
    // for the next piece.
    const std::string s = u8(text);
    for (char c : s) {
        if (echoAtLineStart_) out_ << "  | ";
        out_ << c;
        echoAtLineStart_ = c == '\n';
    }
    out_.flush();
}

// Closes a command line echo left open, so that the runner's own output starts on a fresh line.
// Whatever writes to `out_` directly has to call this first.
void Runner::endEchoLine() {
    if (!echoAtLineStart_) out_ << "\n";
    echoAtLineStart_ = true;
}

void Runner::say(int line, int depth, const std::string& text) {
    endEchoLine();
    out_ << file_ << ":" << line << ": " << std::string(std::size_t(depth) * 2, ' ') << text << "\n";
    out_.flush();
}

// Counts and reports, but does not stop: the caller decides whether to return, and the commands
// after it still run.
void Runner::fail(int line, const std::string& message) {
    endEchoLine();
    ++failures_;
    out_ << file_ << ":" << line << ": FAILED: " << message << "\n";
    out_.flush();
}

void Runner::check(const Command& cmd, bool held, const std::string& found) {
    // Counted whether it held or not, so a failed expectation appears in both numbers of the
    // summary.
    ++expectations_;
    if (held) {
        say(cmd.line, depth_, "ok: " + cmd.source);
    } else {
        fail(cmd.line, cmd.source + " (found " + found + ")");
    }
}

namespace {

// What the window system and the driver recorded since the last call, in one text.
std::string takeErrorsText() {
    std::string all;
    for (const std::string& e : win::takeErrors()) all += (all.empty() ? "" : "; ") + e;
    return all;
}

}  // namespace

// Several errors waiting together become one failure, joined with "; ". Taking them empties the
// list, so none is reported twice.
void Runner::drainErrors(int line) {
    if (const std::string all = takeErrorsText(); !all.empty()) fail(line, "driver: " + all);
}

void Runner::drainErrors(const Command& cmd) {
    if (const std::string all = takeErrorsText(); !all.empty()) fail(cmd.line, cmd.source + ": " + all);
}

// ---------------------------------------------------------------- running

bool Runner::run(const Script& script) {
    // `prepared_` is empty until preparation was tried. A refusal is remembered as false, so
    // running again neither repeats the messages nor plays the scenario.
    if (!prepared_) prepare(script);
    if (!*prepared_) return false;
    // finish() has no command to blame for scripts left unused, so it reports them at the last
    // line seen here.
    for (const Command& c : script.commands) lastLine_ = std::max(lastLine_, std::max(c.line, c.endLine));
    runCommands(script.commands, nullptr, 0);
    return failures_ == 0;
}

bool Runner::prepare(const Script& script) {
    // Set before the checks, so that each early return below leaves the scenario refused.
    prepared_ = false;
    // Lines are marked with the file's name; its whole path is told once.
    file_ = std::filesystem::path(script.file).filename().string();
    note("scenario " + script.file);
    for (const Diagnostic& d : script.errors) {
        ++failures_;
        out_ << file_ << ":" << d.line << ": " << d.message << "\n";
    }
    if (!script.ok()) return false;

    // Names are checked before anything runs, so that a misspelt launcher at the end does not
    // leave a half-played scenario behind.
    std::set<std::string> known;
    // Walks the commands in the order written and goes into the blocks, hence a std::function that
    // can call itself. A record is known from its `record` command on; whether its file can be
    // read shows up only when the command runs.
    std::function<void(const std::vector<Command>&)> validate = [&](const std::vector<Command>& commands) {
        for (const Command& c : commands) {
            auto needRecord = [&](const std::string& n) {
                if (!known.count(n)) fail(c.line, "there is no record " + n + " (read it with record before)");
            };
            if (c.verb == "record") {
                if (!catalog_.makeRecord(c.args[1].text)) fail(c.line, "there is no record type " + c.args[1].text);
                known.insert(c.args[0].text);
            } else if (c.verb == "open") {
                if (!catalog_.launcher(c.args[0].text)) fail(c.line, "there is no launcher " + c.args[0].text);
                for (std::size_t i = 1; i < c.args.size(); ++i) needRecord(c.args[i].text);
            } else if (c.verb == "print record" || c.verb == "expect record" || c.verb == "set") {
                needRecord(c.args[0].text);
            }
            validate(c.body);
        }
    };
    validate(script.commands);
    // The count is shared with failure(), so a fault reported before the scenario also keeps it
    // from starting.
    if (failures_ > 0) return false;
    prepared_ = setUpRegistry(script);
    return *prepared_;
}

// Collects the scripts and answers no dialog asked for, then writes the verdict. The order
// matters: after the summary such a fault would no longer count.
bool Runner::finish() {
    driver_.checkFinished();
    drainErrors(lastLine_);
    endEchoLine();
    auto count = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    // A run without a scenario (the host's own steps) is named by the program.
    const std::string name = file_.empty() ? std::string("vorkan-host") : file_;
    if (failures_ == 0)
        out_ << name << ": passed (" << count(expectations_, "expectation") << ")\n";
    else
        out_ << name << ": FAILED (" << count(failures_, "failure") << ", " << count(expectations_, "expectation")
             << ")\n";
    out_.flush();
    return failures_ == 0;
}

void Runner::note(const std::string& text) {
    endEchoLine();
    out_ << text << "\n";
    out_.flush();
}

// For faults that belong to no scenario line; they count towards the verdict like the others.
void Runner::failure(const std::string& message) {
    endEchoLine();
    ++failures_;
    out_ << "FAILED: " << message << "\n";
    out_.flush();
}

void Runner::runCommands(const std::vector<Command>& commands, win::Dlg* inHand, int depth) {
    for (const Command& c : commands) {
        runCommand(c, inHand, depth);
        // Drained after each command, so an error is reported at the line that caused it and not
        // at a later one.
        drainErrors(c);
    }
}

// Runs before the first command, wherever the registry command stands; of several at the top level
// the last one counts, and blocks are not searched. Without one the scenario starts with an empty
// registry, `registry` starts from a copy of the file named, and `registry keep` goes on with what
// an earlier run left.
bool Runner::setUpRegistry(const Script& script) {
    const Command* given = nullptr;
    for (const Command& c : script.commands)
        if (c.verb == "registry" || c.verb == "registry keep") given = &c;
    const std::string file = registryFile();
    if (!given || given->verb == "registry") {
        std::error_code error;
        // A file that is not there is no error to remove, so a first run passes.
        std::filesystem::remove(file, error);
        if (error) {
            fail(given ? given->line : 1, "the registry " + file + " cannot be emptied: " + error.message());
            return false;
        }
    }
    if (given && given->verb == "registry") {
        namespace fs = std::filesystem;
        const std::string name = expand(given->args[0].text);
        const fs::path from = fs::path(name).is_absolute() ? fs::path(name) : fs::path(baseDir_) / name;
        os::Result<std::string> text = os::readFile(from.string());
        // The folder is made only once the source could be read. If it could not, the empty status
        // stands in and the message below comes from the read.
        os::Status copied = text ? os::createDirectories(workDir_) : os::Status();
        if (text && copied) copied = os::writeFileAtomic(file, *text);
        if (!text || !copied) {
            fail(given->line, "registry: " + (!text ? text.message() : copied.message()));
            return false;
        }
    }
    // Kept from the first switch only; a second one would save this Runner's own path and the
    // destructor would restore the wrong file.
    if (outerRegistry_.empty()) outerRegistry_ = win::registryFilePath();
    win::setRegistryFile(file);
    if (const std::string& damaged = win::registryLoadMessage(); !damaged.empty()) {
        fail(given ? given->line : 1, damaged);
        return false;
    }
    return true;
}

void Runner::runCommand(const Command& cmd, win::Dlg* inHand, int depth) {
    // A command can start others: `open` shows a dialog whose block runs through here again. The
    // line and depth are put back at the end, so that a message box shown after the block is
    // reported at the `open` line.
    const int outerLine = line_, outerDepth = depth_;
    line_ = cmd.line;
    depth_ = depth;
    const std::string& v = cmd.verb;
    // Expectations are not announced, since check() writes their line together with the outcome.
    if (v.rfind("expect ", 0) != 0) say(cmd.line, depth, cmd.source);

    if (v == "record") {
        readRecord(cmd);
    } else if (v == "open") {
        open(cmd);
    } else if (v == "dialog") {
        // The lambda keeps a reference to the command and runs when the dialog opens, perhaps many
        // commands later. The Script must therefore outlive the driver's use of it.
        auto script = [this, &cmd, depth](win::Dlg& d) { runDialogBlock(cmd, d, depth); };
        // A caption, a template, or (0) any dialog.
        if (cmd.args[0].quoted) driver_.onDialog(u16(cmd.args[0].text), script);
        else driver_.onDialog(UINT(cmd.args[0].number), script);
    } else if (v == "window") {
        runWindowBlock(cmd, depth);
    } else if (v == "messagebox") {
        if (cmd.args.size() > 1) driver_.onMessageBox(u16(cmd.args[1].text), int(cmd.args[0].number));
        else driver_.onMessageBox(int(cmd.args[0].number));
    } else if (v == "set") {
        setRecordValue(cmd);
    } else if (v == "filedialog") {
        driver_.onFileDialog(u16(expand(cmd.args[0].text)));
    } else if (v == "filedialog cancel") {
        driver_.onFileDialogCancel();
    } else if (v == "advance") {
        driver_.advance(std::chrono::milliseconds(cmd.args[0].number));
    } else if (v == "library copy") {
        copyLibrary(cmd);
    } else if (v == "optimise") {
        std::ostringstream out, err;
        // Both streams are caught, so that the outcome appears as a transcript line or a failure.
        // The last character of the output is its line break, cut because say() adds one.
        if (optimiseFolder(expand(cmd.args[0].text), out, err) != 0)
            fail(cmd.line, err.str());
        else
            say(cmd.line, depth + 1, out.str().substr(0, out.str().size() - 1));
    } else if (v == "snapshot") {
        snapshot(cmd, inHand);
    } else if (v == "snapshot messagebox") {
        snapshotMessageBox(cmd);
    } else if (v == "pick") {
        pick(cmd);
    } else if (v == "registry" || v == "registry keep") {
        // The file was put in place by setUpRegistry() before the first command; here it is only
        // named.
        say(cmd.line, depth + 1, "registry " + registryFile());
    } else if (v.rfind("print ", 0) == 0) {
        print(cmd);
    } else if (v.rfind("expect ", 0) == 0) {
        expect(cmd, inHand);
    } else if (inHand) {
        // The verbs left over act on a control or window, so they make sense only inside a dialog
        // or window block.
        action(cmd, *inHand);
    } else {
        fail(cmd.line, cmd.verb + " needs a dialog in hand");
    }
    line_ = outerLine;
    depth_ = outerDepth;
}

// The scripted driver chooses the answer; this adds it to the transcript at the command being run,
// for example: message box "Title": "Text" -> OK.
int Runner::Driver::messageBox(const win::MessageBoxRequest& request) {
    const int answer = ScriptedDriver::messageBox(request);
    runner_.say(runner_.line_, runner_.depth_ + 1,
                "message box " + quoted(u8(request.caption)) + ": " + quoted(u8(request.text)) + " -> " +
                    resultName(answer));
    return answer;
}

// Works like messageBox() above; an empty answer means that the file dialog was cancelled.
std::optional<std::u16string> Runner::Driver::fileDialog(const win::FileDialogRequest& request) {
    std::optional<std::u16string> chosen = ScriptedDriver::fileDialog(request);
    runner_.say(runner_.line_, runner_.depth_ + 1,
                std::string(request.open ? "open" : "save") + " file dialog " + quoted(u8(request.title)) + " -> " +
                    (chosen ? quoted(u8(*chosen)) : std::string("Cancel")));
    return chosen;
}

// Errors from before the dialog opened are drained first, so they are not charged to the block's
// first command. How the dialog stands is asked after the body, which may have ended or destroyed
// it; both are fine, but one still open is a failure.
void Runner::runDialogBlock(const Command& block, win::Dlg& dialog, int depth) {
    drainErrors(block.line);
    say(block.line, depth, "dialog " + std::to_string(dialog.templateId()) + " " + quoted(u8(dialog.caption())) + " opened");
    runCommands(block.body, &dialog, depth + 1);
    CDialog* d = dialog.dialog();
    if (d && d->IsEnded()) say(block.endLine, depth, "end: the dialog ended with " + resultName(d->GetResult()));
    else if (!d) say(block.endLine, depth, "end: the dialog is gone");
    else {
        fail(block.endLine, "the script ends with dialog " + std::to_string(dialog.templateId()) +
                                " still open; ended with Cancel");
        // Ended here, so that the driver does not report the same fault a second time.
        d->EndDialog(IDCANCEL);
    }
}

// A quoted target is a caption, a number other than 0 a template, and 0 the newest visible window
// besides the main one. If nothing is found, the body is skipped and the block fails once.
void Runner::runWindowBlock(const Command& block, int depth) {
    const Arg& target = block.args[0];
    win::Dlg window = target.quoted  ? driver_.window(u16(target.text))
                      : target.number ? driver_.dialogOfTemplate(UINT(target.number))
                                      : driver_.window(newestTopLevelWindow(true));
    // Not finding it is this block's one fault, not the driver's as well.
    win::takeErrors();
    if (!window.alive()) return fail(block.line, "no open window " + (target.quoted ? quoted(target.text) : target.text));
    say(block.line, depth + 1, "found window " + std::to_string(window.templateId()) + " " + quoted(u8(window.caption())));
    // A modeless window may stay open after the block, or close inside it.
    runCommands(block.body, &window, depth + 1);
}

// The leading arguments are the control or key, or coordinates, and modifiers follow where the
// verb takes them: from index 1 for a click, 2 for a mouse point, 4 for a drag with its two
// points. Typed text is expanded, the text of `choose` is taken as written.
void Runner::action(const Command& cmd, win::Dlg& dlg) {
    const std::string& v = cmd.verb;
    const auto& a = cmd.args;
    auto n = [&](std::size_t i) { return int(a[i].number); };
    if (v == "click") dlg.click(n(0), modifiersFrom(a, 1));
    else if (v == "dblclick") dlg.doubleClick(n(0), modifiersFrom(a, 1));
    else if (v == "rightclick") dlg.rightClick(n(0), modifiersFrom(a, 1));
    else if (v == "type") dlg.type(n(0), u16(expand(a[1].text)));
    else if (v == "retype") dlg.retype(n(0), u16(expand(a[1].text)));
    else if (v == "choose") dlg.choose(n(0), u16(a[1].text));
    else if (v == "choose-index") dlg.chooseIndex(n(0), n(1));
    else if (v == "tick") dlg.tick(n(0), n(1));
    else if (v == "key") dlg.key(UINT(a[0].number), modifiersFrom(a, 1));
    else if (v == "mouse down") dlg.mouseDown({n(0), n(1)}, modifiersFrom(a, 2));
    else if (v == "mouse move") dlg.mouseMove({n(0), n(1)}, modifiersFrom(a, 2));
    else if (v == "mouse up") dlg.mouseUp({n(0), n(1)}, modifiersFrom(a, 2));
    else if (v == "drag") dlg.drag(POINT{n(0), n(1)}, POINT{n(2), n(3)}, modifiersFrom(a, 4));
    else if (v == "close") dlg.close();
    else if (v == "resize") dlg.resize(n(0), n(1));
    else fail(cmd.line, "the host cannot do " + v + " yet");
}

void Runner::copyLibrary(const Command& cmd) {
    namespace fs = std::filesystem;
    const fs::path to = fs::path(workDir_) / "library";
    std::error_code error;
    fs::remove_all(to, error);
    // The source folder is asked for while the settings still name the original. The variable is
    // set before reload(), and the path written below is the one the settings hold afterwards.
    fs::copy(gSettings.libDirPath(), to, fs::copy_options::recursive, error);
    if (error) return fail(cmd.line, "library copy: " + error.message());
    setenv("VORKAN_LIB_DIR", to.c_str(), 1);
    gSettings.reload();
    say(cmd.line, depth_ + 1, "library " + quoted(u8(gSettings.libDir())));
}

// Returns null with `error` set when a step fails, and a record only when its value was read in
// full. `path` is what gets opened; `shown` is the name as the scenario wrote it, for the
// messages.
std::unique_ptr<Record> readRecordFile(const Catalog& catalog, const std::string& type, const std::string& path,
                                       const std::string& shown, std::string& error) {
    os::Result<std::string> text = os::readFile(path);
    if (!text) {
        error = text.message();
        return nullptr;
    }
    Json document;
    if (!parseJson(*text, document, error)) {
        error = shown + ": not valid JSON: " + error;
        return nullptr;
    }
    std::unique_ptr<Record> record = catalog.makeRecord(type);
    if (!record) {
        error = "there is no record type " + type;
        return nullptr;
    }
    if (!record->read(document, error)) {
        error = shown + ": not a " + type + ": " + error;
        return nullptr;
    }
    return record;
}

void Runner::readRecord(const Command& cmd) {
    const std::string& name = cmd.args[0].text;
    const std::string& type = cmd.args[1].text;
    const std::string file = expand(cmd.args[2].text);
    namespace fs = std::filesystem;
    // A relative name is taken from the scenario's folder, not from the current one.
    const std::string path = fs::path(file).is_absolute() ? file : (fs::path(baseDir_) / file).lexically_normal().string();
    std::string error;
    std::unique_ptr<Record> record = readRecordFile(catalog_, type, path, file, error);
    // On a failure nothing is stored, so an earlier record of the same name keeps its value.
    if (!record) return fail(cmd.line, error);
    records_[name] = std::move(record);
}

void Runner::open(const Command& cmd) {
    // Not tested for null: prepare() refuses a scenario that names an unknown launcher, so the
    // name is known to exist here.
    const LauncherFn& launcher = *catalog_.launcher(cmd.args[0].text);
    std::vector<Record*> args;
    for (std::size_t i = 1; i < cmd.args.size(); ++i) {
        Record* r = record(cmd.args[i].text);
        if (!r) {
            // Read earlier, but its file could not be read.
            fail(cmd.line, "the record " + cmd.args[i].text + " was not read");
            return;
        }
        args.push_back(r);
    }
    std::string error;
    LaunchResult result;
    // An exception must not end the run: it becomes this command's failure and the next command
    // follows.
    try {
        result = launcher(args, error);
    } catch (const std::exception& e) {
        error = std::string("an exception came out of the launcher: ") + e.what();
    } catch (...) {
        error = "an exception came out of the launcher";
    }
    // Scripts given before a launcher are for its dialogs: what it left unused is a fault here,
    // reported with the rest of what went wrong in this command once it is done.
    driver_.checkFinished();
    if (!error.empty()) {
        // Forgets the result of an earlier launch, so that a following `expect result` cannot pass
        // on it.
        lastResult_.reset();
        fail(cmd.line, cmd.args[0].text + ": " + error);
        return;
    }
    // Two levels of optional: the outer one is empty while there is no successful launch to look
    // at, the inner one when the launcher gives no result.
    lastResult_ = result;
    say(cmd.line, 0, "result: " + std::string(!result ? "none" : *result ? "true" : "false"));
}

void Runner::setRecordValue(const Command& cmd) {
    Record* r = record(cmd.args[0].text);
    if (!r) return fail(cmd.line, "the record " + cmd.args[0].text + " was not read");
    // The change goes through JSON: write the record, set one value in the document, read it all
    // back. The record's own reader thus has the last word on the new value, and the read is not
    // tried if setting failed.
    Json document = r->write();
    std::string error;
    if (!setValueAt(document, cmd.args[1].text, expand(cmd.args[2].text), error) || !r->read(document, error))
        fail(cmd.line, error);
}

std::string Runner::expand(std::string text) const {
    const auto replaceAll = [&text](const std::string& name, const std::string& value) {
        // The search goes on behind the inserted value, so a folder whose name contains the
        // placeholder is not replaced again without end.
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    };
    replaceAll("${scenario}", absoluteFolder(baseDir_));
    // The library as the module names it: a home-platform path ending in a backslash.
    if (text.find("${library}") != std::string::npos) replaceAll("${library}", u8(gSettings.libDir()));
    return text;
}

// Returns an empty path once the fault has been reported, so callers just return.
std::string Runner::snapshotPath(const Command& cmd) {
    namespace fs = std::filesystem;
    const std::string name = expand(cmd.args.back().text);
    const fs::path given(name);
    bool climbs = false;
    // Compared part by part: "a..b.png" is an ordinary name, while "x/../y.png" is refused
    // although it would stay inside.
    for (const fs::path& part : given) climbs = climbs || part == "..";
    std::string why;
    if (name.empty() || given.filename().empty()) why = "a snapshot needs a file name";
    else if (given.is_absolute() || given.has_root_name() || given.has_root_directory())
        why = "a snapshot is written below the working folder; give a relative name, not " + quoted(name);
    else if (climbs)
        why = "a snapshot is written below the working folder; " + quoted(name) + " leads out of it with ..";
    if (!why.empty()) {
        fail(cmd.line, cmd.source + ": " + why);
        return {};
    }
    return (fs::path(workDir_) / given).lexically_normal().string();
}

void Runner::snapshot(const Command& cmd, win::Dlg* inHand) {
    // Inside a block the picture shows the window in hand; elsewhere the newest visible one, and
    // here the main window counts too.
    const HWND hwnd = inHand ? inHand->hwnd() : newestTopLevelWindow();
    const std::string path = snapshotPath(cmd);
    if (path.empty()) return;
    std::string error;
    if (!saveWindowSnapshot(hwnd, path, error)) return fail(cmd.line, cmd.source + ": " + error);
    CWnd* w = CWnd::FromHandle(hwnd);
    pictures_.push_back({path, win::dialogTemplateId(hwnd), w ? u8(w->GetWindowText()) : std::string(), false});
    say(cmd.line, depth_ + 1, "wrote " + path);
}

void Runner::snapshotMessageBox(const Command& cmd) {
    const auto& boxes = driver_.messageBoxes();
    if (boxes.empty()) return fail(cmd.line, cmd.source + ": no message box was shown");
    const std::string path = snapshotPath(cmd);
    if (path.empty()) return;
    std::string error;
    // The box was answered long ago and has no window left, so the picture is drawn from the
    // request the driver kept, the latest one.
    if (!saveMessageBoxSnapshot(boxes.back(), path, error)) return fail(cmd.line, cmd.source + ": " + error);
    pictures_.push_back({path, 0, u8(boxes.back().caption), true});
    say(cmd.line, depth_ + 1, "wrote " + path);
}

// Gives the answer in the type that belongs to the kind of pick, or nothing for a cancelled one.
// std::any hands a value back only as exactly the type stored, so the types here must match what
// the asking code expects. An unquoted `cancel` alone cancels; in quotes it is an ordinary value.
std::optional<std::any> pickAnswer(const Command& cmd) {
    const std::string& kind = cmd.args[0].text;
    auto value = [&](std::size_t i) -> const Arg& { return cmd.args[i + 1]; };
    auto id = [](const Arg& a) { return AcDbObjectId::fromOldId(std::stoll(a.text)); };
    if (cmd.args.size() == 2 && !value(0).quoted && value(0).text == "cancel") return std::nullopt;
    if (kind == "coordSys" || kind == "macro" || kind == "profile") return id(value(0));
    if (kind == "plane") {
        // A bare number is a plane object; anything else the plane's name (xp, "Roof plane").
        const Arg& a = value(0);
        long long n = 0;
        const char* end = a.text.data() + a.text.size();
        const auto [p, ec] = std::from_chars(a.text.data(), end, n);
        // 12 is an object; "12" in quotes, 12a and 0 are taken as names.
        if (!a.quoted && ec == std::errc() && p == end && n > 0) return AcDbObjectId::fromOldId(n);
        return Vrk_PlanePick{AcDbObjectId::kNull, Vrk_String(u16(a.text))};
    }
    if (kind == "section") return Vrk_String(u16(value(0).text));
    if (kind == "sectionPoint") return AcGeVector2d(std::stod(value(0).text), std::stod(value(1).text));
    if (kind == "macros") {
        AcArray<AcDbObjectId> ids;
        for (std::size_t i = 1; i < cmd.args.size(); ++i) ids.append(id(cmd.args[i]));
        return ids;
    }
    // Other kinds carry no value of their own, just the fact that something was picked.
    return true;
}

void Runner::pick(const Command& given) {
    // Answers may name what lies beside the scenario or in the library ("${library}HEA-300").
    Command cmd = given;
    for (std::size_t i = 1; i < cmd.args.size(); ++i) cmd.args[i].text = expand(cmd.args[i].text);
    const std::string& kind = cmd.args[0].text;
    std::optional<std::any> value = pickAnswer(cmd);
    if (value) driver_.answer(kind, std::move(*value));
    else driver_.cancelPick(kind);
}

void Runner::print(const Command& cmd) {
    endEchoLine();
    if (cmd.verb == "print record") {
        if (Record* r = record(cmd.args[0].text)) out_ << r->write().dump(2) << "\n";
        else fail(cmd.line, "the record " + cmd.args[0].text + " was not read");
    } else if (cmd.verb == "print commandline") {
        printBlock("command line", cad::commandLineUtf8());
    } else {
        // The journal may have been cleared since the last print.
        const std::size_t lines = gDrawing.journal().size();
        // Shows what was added since the last print: with 10 lines shown and 14 there now it
        // starts at index 10, the eleventh line. If there are now only 4, the count is out of date
        // and printing starts over.
        const std::size_t from = cmd.verb == "print journal all" || journalPrinted_ > lines ? 0 : journalPrinted_;
        printBlock(from == 0 ? "drawing journal" : "drawing journal, from line " + std::to_string(from + 1),
                   gDrawing.namedJournalText(from));
        journalPrinted_ = lines;
    }
    out_.flush();
}

void Runner::printBlock(const std::string& title, const std::string& text) {
    // Adds a line break if the text lacks one, so that the closing dashes stand on their own line.
    out_ << "---- " << title << "\n" << text << (text.empty() || text.back() == '\n' ? "" : "\n") << "----\n";
}

// Expectations on the result, records, command line, journal and message boxes come first because
// they need no dialog. The expected value of a record is expanded; the other texts are compared as
// written.
void Runner::expect(const Command& cmd, win::Dlg* inHand) {
    const std::string& v = cmd.verb;
    const auto& a = cmd.args;
    if (v == "expect result") {
        if (!lastResult_) return check(cmd, false, "no launcher has run");
        if (!*lastResult_) return check(cmd, false, "a launcher without a result");
        return check(cmd, **lastResult_ == bool(a[0].number), **lastResult_ ? "true" : "false");
    }
    if (v == "expect record") {
        Record* r = record(a[0].text);
        if (!r) return check(cmd, false, "no record " + a[0].text);
        Json value;
        std::string error;
        // The record is written to JSON afresh, so the check sees what the launcher changed in it.
        if (!valueAt(r->write(), a[1].text, value, error)) return check(cmd, false, error);
        return check(cmd, sameValue(value, expand(a[2].text)), value.is_string() ? quoted(showValue(value)) : value.dump());
    }
    if (v == "expect commandline contains") {
        const std::string text = cad::commandLineUtf8();
        return check(cmd, text.find(a[0].text) != std::string::npos, "no such text on the command line");
    }
    if (v == "expect journal contains") {
        const std::string text = gDrawing.namedJournalText();
        return check(cmd, text.find(a[0].text) != std::string::npos, "no such text in the drawing journal");
    }
    if (v == "expect messagebox contains") {
        const auto& boxes = driver_.messageBoxes();
        if (boxes.empty()) return check(cmd, false, "no message box was shown");
        const std::string text = u8(boxes.back().text);
        return check(cmd, text.find(a[0].text) != std::string::npos, quoted(text));
    }
    // Reported with fail(), not check(): the command is misplaced, so it does not count as an
    // expectation.
    if (!inHand) return fail(cmd.line, v + " needs a dialog in hand");
    const int id = int(a[0].number);
    if (v == "expect text") {
        const std::string text = u8(inHand->text(id));
        return check(cmd, text == a[1].text, quoted(text));
    }
    if (v == "expect enabled" || v == "expect visible") {
        const bool state = v == "expect enabled" ? inHand->enabled(id) : inHand->visible(id);
        return check(cmd, state == bool(a[1].number), state ? "true" : "false");
    }
    if (v == "expect focus") {
        // Used only for the message, where 0 reads as no focus; the verdict comes from focused().
        const int focused = inHand->focusedId();
        return check(cmd, inHand->focused(id), focused ? "the focus on " + std::to_string(focused) : "no focus");
    }
    fail(cmd.line, "the host cannot check " + v + " yet");
}

// A file that cannot be read is reported without a Runner, so no summary follows.
bool runScenarioFile(const std::string& path, const Catalog& catalog, std::ostream& out, const std::string& workDir) {
    os::Result<std::string> text = os::readFile(path);
    if (!text) {
        out << path << ": " << text.message() << "\n";
        return false;
    }
    const Script script = parseScenario(*text, path);
    // Declared after the script and so destroyed before it, as the driver may still hold
    // references to its commands.
    Runner runner(catalog, out, std::filesystem::path(path).parent_path().string(), workDir);
    // The result is not used: finish() gives the verdict, which includes parse errors and scripts
    // left unused at the end.
    runner.run(script);
    return runner.finish();
}

}  // namespace vrk::host
