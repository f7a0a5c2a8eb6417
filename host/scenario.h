#pragma once
// The scenario language of vorkan-host: plain commands, one to a line, `#` comments, quoted
// strings with the usual escapes, `dialog ... end` blocks for the next modal dialog. A whole file
// is parsed before anything runs, so a typo on the last line fails the run before the first
// dialog opens. The grammar is one table (`commandSyntax`), which also gives the help text.
#include <string>
#include <string_view>
#include <vector>

namespace vrk::host {

// What an argument may be; the parser converts and checks it.
enum class ArgKind {
    Name,      // a bare word: a record, launcher or type name
    Text,      // a quoted string (or a bare word)
    Id,        // a control or button identifier: a number or IDOK, IDCANCEL, IDYES, ...
    Int,       // a whole number, possibly negative
    Bool,      // true or false
    Answer,    // a message box button: ok, cancel, yes, no, abort, retry, ignore (or IDOK, ...)
    Key,       // a key: enter, escape, tab, f1..f12, a letter or digit, or a number
    Target,    // a dialog: a template number, a quoted caption, or * for any (number 0)
    Modifier,  // shift, ctrl or alt
};

struct ArgSpec {
    ArgKind kind;
    const char* name;          // as the help shows it
    bool optional = false;     // may be left out (only at the end)
    bool repeated = false;     // takes every remaining word (only at the end)
};

// Where a command may stand.
enum class Place { TopLevel, InDialog, Anywhere };

struct CommandSyntax {
    const char* verb;  // one or more words: "click", "expect record", "filedialog cancel"
    std::vector<ArgSpec> args;
    Place place;
    const char* help;
};

// The grammar, in the order the help lists it.
const std::vector<CommandSyntax>& commandSyntax();
// The language as `--help` prints it.
std::string languageHelp();

struct Arg {
    std::string text;   // UTF-8 as written (escapes resolved); for a Target, the caption
    long number = 0;    // for Id, Int, Bool (0/1), Answer, Key, Modifier and a numbered Target
    bool quoted = false;
};

struct Command {
    int line = 0;
    std::string source;  // the line as written, without comment and outer blanks
    std::string verb;    // the grammar's verb, e.g. "expect record"
    std::vector<Arg> args;
    std::vector<Command> body;  // the commands of a dialog block
    int endLine = 0;            // the line of a dialog block's `end`
};

struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;
    std::string str() const { return file + ":" + std::to_string(line) + ": " + message; }
};

struct Script {
    std::string file;
    std::vector<Command> commands;
    std::vector<Diagnostic> errors;  // empty when the file parsed
    bool ok() const { return errors.empty(); }
};

// Parses a scenario. Every faulty line gives a diagnostic (parsing goes on after one, so that
// all of them are reported at once); `file` only names the source in the diagnostics. Blocks
// nest at most kMaxBlockDepth deep (a dialog opened from a dialog opened from ...); a block
// deeper than that is an error and the lines up to its end are passed over.
inline constexpr std::size_t kMaxBlockDepth = 64;
Script parseScenario(std::string_view text, std::string file);

// Why a `pick` command's value does not fit its kind; empty when it does.
std::string checkPick(const Command& cmd);

// Splits one line into words: bare words, quoted strings with \" \\ \n \t \r \uXXXX, and a `#`
// that begins a word ends the line (inside a word, as in "/levels/#", it is part of it). False and `error` on an unterminated string or a bad escape.
struct Word {
    std::string text;
    bool quoted = false;
};
bool splitLine(std::string_view line, std::vector<Word>& words, std::string& error);

}  // namespace vrk::host
