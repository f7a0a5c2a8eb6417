#pragma once
// The host's command line: everything written to it is kept in a transcript that tests read
// and clear, and that listeners (the host program's echo to stdout, a test's watcher) see as
// it grows.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/cad/acad.h"

// printf-style output to the command line. The conversions are %d %i %u %x %X %o %c %s %f %F
// %e %E %g %G %p %%, with flags (- + space 0 #), width and precision (numbers or *) and the
// length modifiers hh h l ll z j t L. Floating conversions always use '.' as decimal point.
// %n is refused (it prints nothing and writes nothing).
// In the UTF-16 form %s and %ls take const char16_t* and %hs takes UTF-8 const char*; %c takes
// a UTF-16 code unit. In the UTF-8 form %s and %hs take const char* and %ls takes const char16_t*.
// A null string prints "(null)". Returns the number of UTF-16 code units written.
int acutPrintf(const char16_t* format, ...);
int acutPrintf(const char* format, ...);

// Asks the host to show its command prompt again.
Acad::ErrorStatus acedPostCommandPrompt();
// Asks the host to bring the drawing display up to date.
void acedUpdateDisplay();

namespace vrk::cad {

// The whole transcript since the last clear.
const std::u16string& commandLineText();
std::string commandLineUtf8();
void clearCommandLine();

// Listeners are called with each piece of text as it is written. Returns an id for removal.
using CommandLineListener = std::function<void(std::u16string_view text)>;
int addCommandLineListener(CommandLineListener listener);
void removeCommandLineListener(int id);
// Echoes the command line to `out` (UTF-8, flushed per piece), as the host program shows it.
int addCommandLineEcho(std::FILE* out);

// Journal of the host calls that leave no text.
struct HostJournal {
    int commandPrompts = 0;  // acedPostCommandPrompt
    int displayUpdates = 0;  // acedUpdateDisplay
};
const HostJournal& hostJournal();
void clearHostJournal();

}  // namespace vrk::cad
