/*
 * Keeps the host's command line as one process-wide object holding the transcript, the listeners
 * and the journal of calls that leave no text. Both acutPrintf forms format their arguments to
 * UTF-16 and pass the result to write(), which extends the transcript first and then calls the
 * listeners. Nothing here takes a lock.
 */
#include "platform/cad/command_line.h"

#include <cstdarg>
#include <utility>
#include <vector>

#include "platform/cad/printf_format.h"
#include "platform/os/utf.h"

namespace vrk::cad {
namespace {

struct CommandLine {
    std::u16string text;
    std::vector<std::pair<int, CommandLineListener>> listeners;
    // Ids start at 1 and only count up, so a removed listener's id is not handed out again.
    int nextListener = 1;
    HostJournal journal;
};

CommandLine& commandLine() {
    static CommandLine line;
    return line;
}

int write(std::u16string text) {
    CommandLine& line = commandLine();
    line.text += text;
    // A listener may remove itself or add another while being called.
    auto listeners = line.listeners;
    // The loop runs over copies, so a listener removed by an earlier one still gets this piece,
    // and state a listener holds by value is not kept between calls. The view it receives ends
    // with the call.
    for (auto& [id, listener] : listeners)
        listener(text);
    return static_cast<int>(text.size());
}

}  // namespace

const std::u16string& commandLineText() { return commandLine().text; }

std::string commandLineUtf8() { return os::utf16ToUtf8(commandLine().text); }

void clearCommandLine() { commandLine().text.clear(); }

int addCommandLineListener(CommandLineListener listener) {
    CommandLine& line = commandLine();
    line.listeners.emplace_back(line.nextListener, std::move(listener));
    return line.nextListener++;
}

void removeCommandLineListener(int id) {
    auto& listeners = commandLine().listeners;
    // An id that is not in the list changes nothing.
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

int addCommandLineEcho(std::FILE* out) {
    // The lambda keeps the bare stream pointer, so remove the listener before closing the stream.
    return addCommandLineListener([out](std::u16string_view text) {
        std::string utf8 = os::utf16ToUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), out);
        std::fflush(out);
    });
}

const HostJournal& hostJournal() { return commandLine().journal; }

void clearHostJournal() { commandLine().journal = {}; }

}  // namespace vrk::cad

int acutPrintf(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string text = vrk::cad::formatV(format, args);
    va_end(args);
    return vrk::cad::write(std::move(text));
}

int acutPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string text = vrk::cad::formatV(format, args);
    va_end(args);
    return vrk::cad::write(std::move(text));
}

Acad::ErrorStatus acedPostCommandPrompt() {
    ++vrk::cad::commandLine().journal.commandPrompts;
    return Acad::eOk;
}

void acedUpdateDisplay() { ++vrk::cad::commandLine().journal.displayUpdates; }
