/*
 * Turns the text of a scenario into a Script: a tree of checked commands and a list of the errors
 * found. parseScenario takes the text line by line, splitLine cuts a line into words, findVerb
 * picks the grammar entry from kSyntax, and bindArgs converts the remaining words to the kinds of
 * argument that entry asks for. The same table feeds usage and languageHelp, so parsing, error
 * messages and help follow one grammar. A dialog or window command opens a block, and the commands
 * after it go into its body until the matching end. Nothing is run here.
 */
#include "host/scenario.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>
#include <utility>

#include "platform/win/messages.h"

namespace vrk::host {

namespace {

constexpr ArgSpec name(const char* n) { return {ArgKind::Name, n}; }
// Takes a word with or without quotes; quotes are needed only when the value holds blanks, escapes
// or a leading #, or is empty.
constexpr ArgSpec text(const char* n) { return {ArgKind::Text, n}; }
constexpr ArgSpec id() { return {ArgKind::Id, "ID"}; }
constexpr ArgSpec integer(const char* n) { return {ArgKind::Int, n}; }
// Stands last in an entry because a repeated argument takes all the words that are left. Each
// modifier word becomes an Arg of its own with its bit in number; the bits are not combined here.
constexpr ArgSpec modifiers() { return {ArgKind::Modifier, "shift|ctrl|alt", false, true}; }

// The grammar. A verb may be several words, separated by blanks, and findVerb prefers the longest
// match, so "print journal" and "print journal all" can stand in either order. Within an entry,
// the arguments bind from left to right and a repeated one must be the last. Help texts that run
// over a line carry their own indent to the column languageHelp uses. A new verb that opens a
// block also needs its name in both places where parseScenario tests for dialog and window.
const std::vector<CommandSyntax> kSyntax = {
    {"record", {name("NAME"), name("TYPE"), text("FILE.json")}, Place::TopLevel,
     "reads a record from a JSON file beside the scenario"},
    {"open", {{ArgKind::Name, "NAME", false, true}}, Place::TopLevel,
     "calls the exported launcher on the records; prints its result"},
    {"dialog", {{ArgKind::Target, "TEMPLATE|\"caption\""}}, Place::Anywhere,
     "... end: the script for the next modal dialog that matches; * any"},
    {"window", {{ArgKind::Target, "TEMPLATE|\"caption\""}}, Place::Anywhere,
     "... end: acts on the newest open window that matches (also over a\n"
     "                                        modal dialog in hand); * matches any"},
    {"messagebox", {{ArgKind::Answer, "ANSWER"}, {ArgKind::Text, "\"text part\"", true}}, Place::Anywhere,
     "answers the next message box (holding the text): ok, cancel, yes,\n"
     "                                        no, abort, retry, ignore"},
    {"filedialog cancel", {}, Place::Anywhere, "cancels the next file dialog"},
    {"filedialog", {text("\"path\"")}, Place::Anywhere, "answers the next file dialog with the path"},
    {"set", {name("NAME"), text("PATH"), text("\"value\"")}, Place::Anywhere,
     "changes the record's value at a JSON pointer; a last step - appends"},
    {"advance", {integer("MS")}, Place::Anywhere, "moves the clock on; the timers that fall due fire"},
    {"library copy", {}, Place::TopLevel,
     "copies the library into the working folder and uses the copy from\n"
     "                                        then on, so that saves leave the samples as they are"},
    {"optimise", {text("FOLDER")}, Place::TopLevel,
     "runs the cutting-stock optimiser on a project's exchange folder, checks its plan\n"
     "                                        and prints the bars and the waste"},
    {"snapshot", {text("FILE.png")}, Place::Anywhere,
     "saves the dialog in hand (or the newest window) as PNG below the\n"
     "                                        working folder; prints the path"},
    {"snapshot messagebox", {text("FILE.png")}, Place::Anywhere,
     "saves the newest message box shown, drawn as its window"},
    {"pick", {name("KIND"), {ArgKind::Text, "VALUE", false, true}}, Place::Anywhere,
     "answers the next drawing pick of KIND: coordSys ID, plane ID|xp|yp|zp|\"name\",\n"
     "                                        sectionPoint X Y, macros ID..., macro ID, profile ID, section \"NAME\",\n"
     "                                        macroCommand;\n"
     "                                        cancel cancels it"},
    {"registry keep", {}, Place::TopLevel,
     "goes on with the registry an earlier run left in the working folder\n"
     "                                        (a run starts with an empty one)"},
    {"registry", {text("FILE.json")}, Place::TopLevel,
     "starts the run's registry from a copy of FILE.json (beside the scenario)"},
    {"print record", {name("NAME")}, Place::Anywhere, "prints the record as JSON"},
    {"print commandline", {}, Place::Anywhere, "prints the command line so far"},
    {"print journal", {}, Place::Anywhere,
     "prints what the drawing journal gained since the last print, change\n"
     "                                        codes named beside their numbers"},
    {"print journal all", {}, Place::Anywhere, "prints the whole drawing journal"},
    {"click", {id(), modifiers()}, Place::InDialog, "clicks the control"},
    {"dblclick", {id(), modifiers()}, Place::InDialog, "double-clicks the control"},
    {"rightclick", {id(), modifiers()}, Place::InDialog, "right-clicks the control"},
    {"type", {id(), text("\"text\"")}, Place::InDialog, "types into the control (\\n presses Enter)"},
    {"retype", {id(), text("\"text\"")}, Place::InDialog, "replaces the control's text by typing"},
    {"choose", {id(), text("\"entry\"")}, Place::InDialog, "chooses the list entry with this text"},
    {"choose-index", {id(), integer("N")}, Place::InDialog, "chooses the list entry at index N"},
    {"tick", {id(), integer("STATE")}, Place::InDialog, "sets the check box to 0, 1 or 2"},
    {"key", {{ArgKind::Key, "VK"}, modifiers()}, Place::InDialog,
     "presses a key: enter, escape, tab, space, back, delete, insert, home, end, left, up, right,\n"
     "                                        down, pageup, pagedown, f1..f12, a letter, a digit or a number"},
    {"mouse down", {integer("X"), integer("Y"), modifiers()}, Place::InDialog, "presses the mouse at X Y"},
    {"mouse move", {integer("X"), integer("Y"), modifiers()}, Place::InDialog, "moves the mouse to X Y"},
    {"mouse up", {integer("X"), integer("Y"), modifiers()}, Place::InDialog, "releases the mouse at X Y"},
    {"drag", {integer("X1"), integer("Y1"), integer("X2"), integer("Y2"), modifiers()}, Place::InDialog,
     "drags the mouse (client coordinates)"},
    {"close", {}, Place::InDialog, "closes the dialog with its close box"},
    {"resize", {integer("W"), integer("H")}, Place::InDialog, "drags the frame to this window size"},
    {"expect result", {{ArgKind::Bool, "true|false"}}, Place::TopLevel, "the last launcher's result"},
    {"expect record", {name("NAME"), text("PATH"), text("\"value\"")}, Place::Anywhere,
     "the record's value at a JSON pointer: /levels/0/name;\n"
     "                                        a last step # counts: /levels/#"},
    {"expect text", {id(), text("\"value\"")}, Place::InDialog, "the control's text"},
    {"expect enabled", {id(), {ArgKind::Bool, "true|false"}}, Place::InDialog, "whether the control is enabled"},
    {"expect visible", {id(), {ArgKind::Bool, "true|false"}}, Place::InDialog, "whether the control is visible"},
    {"expect focus", {id()}, Place::InDialog, "the control has the focus"},
    {"expect commandline contains", {text("\"text\"")}, Place::Anywhere, "the command line holds the text"},
    {"expect journal contains", {text("\"text\"")}, Place::Anywhere,
     "the drawing journal holds the text (as print journal shows it)"},
    {"expect messagebox contains", {text("\"text\"")}, Place::Anywhere,
     "the newest message box shown holds the text"},
};

struct NamedNumber {
    const char* name;
    long value;
};

// Spelled as in the Windows headers and compared with case, so idok is not found. Both control
// identifiers and message box answers accept these names.
const NamedNumber kButtons[] = {{"IDOK", IDOK},       {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT},
                                {"IDRETRY", IDRETRY}, {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},
                                {"IDNO", IDNO}};
const NamedNumber kAnswers[] = {{"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
                                {"ignore", IDIGNORE}, {"yes", IDYES},     {"no", IDNO}};
// Several names may share one code, as enter and return do. Letters, digits and f1 to f12 are not
// listed because parseKey works them out.
const NamedNumber kKeys[] = {
    {"enter", VK_RETURN}, {"return", VK_RETURN}, {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},
    {"tab", VK_TAB},      {"space", VK_SPACE},   {"back", VK_BACK},     {"backspace", VK_BACK},
    {"delete", VK_DELETE}, {"insert", VK_INSERT}, {"home", VK_HOME},    {"end", VK_END},
    {"left", VK_LEFT},    {"up", VK_UP},         {"right", VK_RIGHT},   {"down", VK_DOWN},
    {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT},
};
// The driver's modifier bits (platform/win/scripted_driver.h: kShift, kCtrl, kAlt).
const NamedNumber kModifiers[] = {{"shift", MK_SHIFT}, {"ctrl", MK_CONTROL}, {"alt", 0x0020}};

// The table's length comes from its type, so a table can grow without a count to keep in step. The
// value is written only on a match, which lets callers try one table after another.
template <std::size_t N>
bool lookUp(const NamedNumber (&table)[N], std::string_view word, long& value) {
    for (const NamedNumber& n : table)
        if (word == n.name) {
            value = n.value;
            return true;
        }
    return false;
}

// Accepts a decimal number only if it fills the whole word: "12" and "-3" pass, while "12x", "+3",
// " 3" and a number too large for a long fail. After a failure the value may still have been
// written, as "12x" leaves 12 there, so callers must look at the result first.
bool parseLong(std::string_view s, long& value) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc() && p == end;
}

// Tries the names first, then function keys, single characters and at last a plain key code. The
// order decides what a short word means: "9" is the digit key, whereas "09" gets past the
// one-character test and gives code 9, the tab key.
bool parseKey(std::string_view word, long& value) {
    if (lookUp(kKeys, word, value)) return true;
    // The length test leaves a lone "f" to the letter case below. "f5" gives VK_F1 + 5 - 1, while
    // "f13" is out of range, falls through and fails as a number too.
    if (word.size() >= 2 && word.size() <= 3 && word[0] == 'f') {
        long n = 0;
        if (parseLong(word.substr(1), n) && n >= 1 && n <= 12) {
            value = VK_F1 + n - 1;
            return true;
        }
    }
    if (word.size() == 1) {
        // The virtual key codes of letters and digits equal their ASCII codes, with letters in
        // upper case. So "a" and "A" both give 65, and holding shift has to be asked for with the
        // modifier.
        const char c = word[0];
        if (c >= 'a' && c <= 'z') value = c - 'a' + 'A';
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) value = c;
        else return false;
        return true;
    }
    return parseLong(word, value) && value > 0 && value < 256;
}

// The wording completes the "is not ..." messages of bindArgs, so each phrase brings its own
// article.
const char* kindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::Name: return "a name";
    case ArgKind::Text: return "a text";
    case ArgKind::Id: return "a control identifier (a number or IDOK, IDCANCEL, ...)";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Bool: return "true or false";
    case ArgKind::Answer: return "a button (ok, cancel, yes, no, abort, retry, ignore)";
    case ArgKind::Key: return "a key";
    case ArgKind::Target: return "a template number or a quoted caption";
    case ArgKind::Modifier: return "shift, ctrl or alt";
    }
    return "?";
}

// Converts one word to an argument of `kind`; false when it is not one.
bool convert(ArgKind kind, const Word& w, Arg& arg) {
    // The text and the quoting are kept for each kind, even when a number is derived from them.
    // checkPick relies on this to tell the word cancel from a thing whose name is "cancel".
    arg.text = w.text;
    arg.quoted = w.quoted;
    switch (kind) {
    case ArgKind::Name: return !w.quoted && !w.text.empty();
    case ArgKind::Text: return true;
    // A number is tried before the names, so any whole number passes, negative ones included. A
    // quoted word is refused, as it is for the other kinds that stand for a number or a fixed
    // word.
    case ArgKind::Id: return !w.quoted && (parseLong(w.text, arg.number) || lookUp(kButtons, w.text, arg.number));
    case ArgKind::Int: return !w.quoted && parseLong(w.text, arg.number);
    case ArgKind::Bool:
        if (w.quoted || (w.text != "true" && w.text != "false")) return false;
        arg.number = w.text == "true";
        return true;
    // The short answers come first, then the Windows names, so yes and IDYES give the same number.
    case ArgKind::Answer: return !w.quoted && (lookUp(kAnswers, w.text, arg.number) || lookUp(kButtons, w.text, arg.number));
    case ArgKind::Key: return !w.quoted && parseKey(w.text, arg.number);
    case ArgKind::Target:
        // The quotes decide the meaning: "12" in quotes is a caption, a bare 12 is a template
        // number. An empty caption is refused.
        if (w.quoted) return !w.text.empty();
        if (w.text == "*") return true;  // any window; number 0
        return parseLong(w.text, arg.number) && arg.number > 0;
    case ArgKind::Modifier: return !w.quoted && lookUp(kModifiers, w.text, arg.number);
    }
    return false;
}

// The grammar entry whose verb the line starts with (the longest one), and how many words it
// took; null when none.
const CommandSyntax* findVerb(const std::vector<Word>& words, std::size_t& taken) {
    const CommandSyntax* best = nullptr;
    std::size_t bestWords = 0;
    for (const CommandSyntax& s : kSyntax) {
        // Splits the verb on blanks to compare it word by word with the line. A quoted word never
        // matches, so filedialog "cancel" answers with a path of that name, while filedialog
        // cancel matches the longer verb.
        std::istringstream verb(s.verb);
        std::string part;
        std::size_t n = 0;
        bool match = true;
        while (verb >> part) {
            if (n >= words.size() || words[n].quoted || words[n].text != part) {
                match = false;
                break;
            }
            ++n;
        }
        // Only a longer match replaces the best one. For "print journal all", the two-word entry
        // matches first with n = 2 and the three-word one then wins with n = 3; for "print
        // journal" the longer entry fails for want of a third word.
        if (match && n > bestWords) {
            best = &s;
            bestWords = n;
        }
    }
    taken = bestWords;
    return best;
}

// Builds the one-line form shown in help and errors, such as "click ID [shift|ctrl|alt...]".
// Modifiers get brackets although they are marked only as repeated, since none need be given.
std::string usage(const CommandSyntax& s) {
    std::string u = s.verb;
    for (const ArgSpec& a : s.args) {
        u += ' ';
        std::string n = a.name;
        if (a.repeated) n += "...";
        u += a.optional || (a.repeated && a.kind == ArgKind::Modifier) ? "[" + n + "]" : n;
    }
    return u;
}

// Checks and converts the words after the verb; an empty result is success.
std::string bindArgs(const CommandSyntax& s, const std::vector<Word>& words, std::size_t first, Command& cmd) {
    // Starts behind the verb's words; w is the next word not yet bound. On an error cmd may
    // already hold some arguments, so the caller must drop it.
    std::size_t w = first;
    for (const ArgSpec& spec : s.args) {
        if (spec.repeated) {
            // Takes every word that is left, which may be none. A command that needs at least one
            // has to check that itself, as parseScenario does for open.
            for (; w < words.size(); ++w) {
                Arg arg;
                if (!convert(spec.kind, words[w], arg))
                    return "\"" + words[w].text + "\" is not " + kindName(spec.kind) + " (" + usage(s) + ")";
                cmd.args.push_back(std::move(arg));
            }
            break;
        }
        if (w >= words.size()) {
            if (spec.optional) break;
            return std::string("missing ") + spec.name + " (" + usage(s) + ")";
        }
        Arg arg;
        // For "click foo" this gives: ID: "foo" is not a control identifier (a number or IDOK,
        // IDCANCEL, ...) (click ID [shift|ctrl|alt...]).
        if (!convert(spec.kind, words[w], arg))
            return std::string(spec.name) + ": \"" + words[w].text + "\" is not " + kindName(spec.kind) + " (" +
                   usage(s) + ")";
        cmd.args.push_back(std::move(arg));
        ++w;
    }
    // Reached with words to spare only when no repeated argument took them, so "close now" fails
    // on "now".
    if (w < words.size()) return "unexpected \"" + words[w].text + "\" (" + usage(s) + ")";
    return {};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one to three bytes, which is enough because four hexadecimal digits end at FFFF and
// splitLine has refused surrogates. For example, 00E9 becomes C3 A9 and 20AC becomes E2 82 AC.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The line without its comment and the blanks around it, for the transcript.
std::string sourceOf(std::string_view line) {
    // Reads the raw line instead of the split words, since those have lost their quotes and
    // escapes. The line: type 5 "a # b" # note, is kept as: type 5 "a # b".
    bool quoted = false;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && quoted) {
            // Steps over the escaped character, so that \" does not count as the end of the
            // string.
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            end = i;
            break;
        }
    }
    line = line.substr(0, end);
    const std::size_t first = line.find_first_not_of(" \t\r");
    const std::size_t last = line.find_last_not_of(" \t\r");
    // A line of blanks has no first character to keep; it gives an empty string before last, then
    // also npos, is used.
    return first == std::string_view::npos ? std::string() : std::string(line.substr(first, last - first + 1));
}

}  // namespace

// Checks what the grammar table cannot express: how many values a pick needs and of what form
// depends on KIND. The command must have been through bindArgs, which guarantees that args[0]
// exists. An empty result is success, as with bindArgs.
std::string checkPick(const Command& cmd) {
    const std::string& kind = cmd.args[0].text;
    const std::size_t values = cmd.args.size() - 1;
    auto arg = [&](std::size_t i) -> const Arg& { return cmd.args[i + 1]; };
    // Handled once for all kinds, and only when cancel stands alone without quotes. Thus "macros
    // 12 cancel" fails below, and section "cancel" names a section. An unknown kind is not let
    // through here, so it still gets the last message.
    if (values == 1 && !arg(0).quoted && arg(0).text == "cancel") {
        if (kind == "coordSys" || kind == "plane" || kind == "sectionPoint" || kind == "macros" || kind == "macroCommand" ||
            kind == "macro" || kind == "profile" || kind == "section")
            return {};
    }
    long n = 0;
    // Object numbers start at 1. The variable n only holds the parsed number for the test; the
    // argument itself is left as it was.
    auto isId = [&](const Arg& a) { return !a.quoted && parseLong(a.text, n) && n > 0; };
    auto isReal = [](const Arg& a) {
        if (a.quoted || a.text.empty()) return false;
        double d = 0;
        auto [p, ec] = std::from_chars(a.text.data(), a.text.data() + a.text.size(), d);
        return ec == std::errc() && p == a.text.data() + a.text.size();
    };
    if (kind == "coordSys") {
        if (values == 1 && isId(arg(0))) return {};
        return "pick coordSys takes the coordinate system's object number, or cancel";
    }
    if (kind == "plane") {
        // Any one value that is not empty passes, so a mistyped plane word is not noticed at this
        // point.
        if (values == 1 && !arg(0).text.empty()) return {};
        return "pick plane takes a plane's object number, a plane of the world (xp, yp, zp) or a quoted name, or cancel";
    }
    if (kind == "sectionPoint") {
        if (values == 2 && isReal(arg(0)) && isReal(arg(1))) return {};
        return "pick sectionPoint takes two numbers X Y, or cancel";
    }
    if (kind == "macros") {
        if (values >= 1 && std::all_of(cmd.args.begin() + 1, cmd.args.end(), isId)) return {};
        return "pick macros takes the object numbers of one or more placed macros, or cancel";
    }
    if (kind == "macro") {
        if (values == 1 && isId(arg(0))) return {};
        return "pick macro takes the object number of one placed macro, or cancel";
    }
    if (kind == "profile") {
        if (values == 1 && isId(arg(0))) return {};
        return "pick profile takes the object number of a profile, or cancel";
    }
    if (kind == "section") {
        if (values == 1 && !arg(0).text.empty()) return {};
        return "pick section takes the chosen section's name (\"IPE-200\", \"${library}HEA-300\"), or cancel";
    }
    if (kind == "macroCommand") {
        // The only kind that wants no value at all; the repeated VALUE in the grammar lets the
        // bare command get this far.
        if (values == 0) return {};
        return "pick macroCommand takes nothing, or cancel";
    }
    return "there is no pick of kind " + kind + " (coordSys, plane, sectionPoint, macros, macro, profile, section, macroCommand)";
}

const std::vector<CommandSyntax>& commandSyntax() { return kSyntax; }

std::string languageHelp() {
    std::string h;
    for (const CommandSyntax& s : kSyntax) {
        std::string u = "  " + usage(s);
        // LAUNCHER is no argument of its own in the table: the names after open are bound as one
        // repeated argument, so the usage built from it would not show the launcher. The name must
        // change here and in parseScenario's message together.
        if (std::strcmp(s.verb, "open") == 0) u = "  open LAUNCHER [NAME...]";
        // The help starts in column 40. A usage of 39 characters still gets one blank after it;
        // from 40 on, the help moves to a new line with the same indent.
        if (u.size() < 40) u.resize(40, ' ');
        else u += "\n" + std::string(40, ' ');
        h += u + s.help;
        if (s.place == Place::InDialog) h += " (in a dialog block)";
        h += "\n";
    }
    // end is not in the table because parseScenario handles it before looking for a verb, so its
    // help line is put together here: 5 characters and 35 blanks make the same 40.
    h += "  end" + std::string(35, ' ') + "ends a dialog block\n";
    return h;
}

// Cuts a line into words and resolves the escapes in quoted ones. On false, error holds the reason
// and words may hold the part read so far; on success error is left alone, so it can still hold an
// older message.
bool splitLine(std::string_view line, std::vector<Word>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        // The carriage return counts as a blank, so files with Windows line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word would begin, so a # inside a bare word belongs to it. The
        // pointer /levels/#, which asks for a count, depends on this.
        if (c == '#') break;
        Word w;
        if (c != '"') {
            // A quote also ends a bare word: a"b c" gives the word a and the quoted word b c.
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"')
                w.text += line[i++];
            words.push_back(std::move(w));
            continue;
        }
        w.quoted = true;
        ++i;
        bool closed = false;
        while (i < n) {
            const char d = line[i++];
            if (d == '"') {
                closed = true;
                break;
            }
            if (d != '\\') {
                w.text += d;
                continue;
            }
            // A backslash as the last character leaves closed false, so it is reported as a string
            // that is not closed.
            if (i >= n) break;
            const char e = line[i++];
            switch (e) {
            case 'n': w.text += '\n'; break;
            case 't': w.text += '\t'; break;
            case 'r': w.text += '\r'; break;
            case '"': w.text += '"'; break;
            case '\\': w.text += '\\'; break;
            case 'u': {
                unsigned cp = 0;
                for (int k = 0; k < 4; ++k) {
                    const int h = i < n ? hexDigit(line[i]) : -1;
                    if (h < 0) {
                        error = "\\u needs four hexadecimal digits";
                        return false;
                    }
                    cp = cp * 16 + unsigned(h);
                    ++i;
                }
                // A surrogate is half of a pair and has no UTF-8 form of its own. By now i is
                // behind the four digits, hence i - 4 to quote them.
                if (cp >= 0xD800 && cp <= 0xDFFF) {
                    error = "\\u" + std::string(line.substr(i - 4, 4)) + " is a surrogate, not a character";
                    return false;
                }
                appendUtf8(w.text, cp);
                break;
            }
            default: error = std::string("unknown escape \\") + e; return false;
            }
        }
        if (!closed) {
            error = "the string is not closed with \"";
            return false;
        }
        // Pushed even when empty, so "" is a real argument and a value can be set to or compared
        // with the empty text.
        words.push_back(std::move(w));
    }
    return true;
}

// Reads the whole text and reports as many errors as it finds instead of stopping at the first. A
// command with an error is left out of the tree, so the result is complete only when errors is
// empty.
Script parseScenario(std::string_view text, std::string file) {
    Script script;
    script.file = std::move(file);
    auto fail = [&](int line, std::string message) { script.errors.push_back({script.file, line, std::move(message)}); };

    // The open dialog blocks, innermost last; each points at the command list it fills.
    std::vector<Command*> blocks;
    auto current = [&]() -> std::vector<Command>& { return blocks.empty() ? script.commands : blocks.back()->body; };

    std::vector<Word> words;
    std::string error;
    int lineNo = 0;
    // Blocks opened inside a block nested too deep are passed over up to its end.
    int skipped = 0;
    std::size_t pos = 0;
    // The test is <= so that the text after the last line break is read too, even when empty; the
    // step to eol + 1 then ends the loop. An empty text counts as one blank line.
    while (pos <= text.size()) {
        const std::size_t eol = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        if (skipped > 0) {
            // Only block starts and ends matter here, and other errors go unreported. With skipped
            // at 1, a nested dialog makes it 2, and two ends bring it back to 0, so the next end
            // closes the block that really is open.
            if (splitLine(line, words, error) && !words.empty() && !words[0].quoted) {
                if (words[0].text == "end") --skipped;
                else if (words[0].text == "dialog" || words[0].text == "window") ++skipped;
            }
            continue;
        }
        if (!splitLine(line, words, error)) {
            fail(lineNo, error);
            continue;
        }
        if (words.empty()) continue;
        if (!words[0].quoted && words[0].text == "end") {
            // Extra words are an error, but the block is closed all the same; otherwise the lines
            // after it would land in the wrong body.
            if (words.size() > 1) fail(lineNo, "unexpected \"" + words[1].text + "\" after end");
            if (blocks.empty()) {
                fail(lineNo, "end without a dialog block");
                continue;
            }
            blocks.back()->endLine = lineNo;
            blocks.pop_back();
            continue;
        }
        std::size_t taken = 0;
        const CommandSyntax* syntax = findVerb(words, taken);
        if (!syntax) {
            fail(lineNo, "unknown command \"" + words[0].text + "\"");
            continue;
        }
        if (syntax->place == Place::TopLevel && !blocks.empty()) {
            fail(lineNo, std::string(syntax->verb) + " cannot stand inside a dialog block");
            continue;
        }
        // A window block satisfies this as well as a dialog block, since both are kept in blocks.
        if (syntax->place == Place::InDialog && blocks.empty()) {
            fail(lineNo, std::string(syntax->verb) + " needs a dialog in hand: put it inside dialog ... end");
            continue;
        }
        Command cmd;
        cmd.line = lineNo;
        cmd.source = sourceOf(line);
        cmd.verb = syntax->verb;
        if (std::string why = bindArgs(*syntax, words, taken, cmd); !why.empty()) {
            fail(lineNo, why);
            continue;
        }
        if (cmd.verb == "open" && cmd.args.empty()) {
            fail(lineNo, "missing LAUNCHER (open LAUNCHER [NAME...])");
            continue;
        }
        // Worked out before cmd is moved into its list, after which its verb can no longer be
        // relied on.
        const bool opens = cmd.verb == "dialog" || cmd.verb == "window";
        // The block that would go past the limit is not stored; skipped starts at 1 to stand for
        // its own missing end.
        if (opens && blocks.size() >= kMaxBlockDepth) {
            fail(lineNo, "blocks nest deeper than " + std::to_string(kMaxBlockDepth));
            skipped = 1;
            continue;
        }
        if (cmd.verb == "pick") {
            if (std::string why = checkPick(cmd); !why.empty()) {
                fail(lineNo, why);
                continue;
            }
        }
        std::vector<Command>& into = current();
        into.push_back(std::move(cmd));
        // The pointer into the vector stays valid because, while this block is open, new commands
        // go into its body or deeper, and the list that holds it does not grow until end has
        // popped it. Adding to an outer list with a block still open would break this.
        if (opens) blocks.push_back(&into.back());
    }
    // Reported at the last line, since the start of a skipped block is not kept. The blocks still
    // open are then reported at their own first lines, outermost first.
    if (skipped > 0) fail(lineNo, "dialog block without end");
    for (Command* open : blocks) fail(open->line, "dialog block without end");
    return script;
}

}  // namespace vrk::host
