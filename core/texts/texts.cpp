#include "core/texts/texts.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/files/home_path.h"
#include "core/files/text_format.h"
#include "core/settings/settings.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"

MacroLangs gMacroLangs;

namespace {

using NumberedTexts = std::unordered_map<int, Vrk_String>;
using Translations = std::unordered_map<std::u16string, Vrk_String>;  // section '\x1F' folded name

struct Language {
    NumberedTexts dialog, messages;
    Translations macros;
};

struct Tables {
    int generation = -1;
    Vrk_String current;
    Language english, chosen;  // chosen is empty when the language is English
    Vrk_StringArray languages;
};

std::u16string translationKey(std::u16string_view section, std::u16string_view name) {
    std::u16string key = Vrk_String(section).toLower().str();
    key += u'\x1F';
    key += Vrk_String(name).toLower().str();
    return key;
}

// Reads one text file of the installation; lines it cannot use are reported and skipped, so
// that one bad line costs one text rather than the whole table.
template <class Handle>
void readTextFile(const std::string& path, Handle handle) {
    auto data = vrk::os::readFile(path);
    if (!data)
        return;
    const Vrk_String shown = vrk::files::toHomePath(path);
    int lineNo = 0;
    for (std::string_view line : vrk::files::splitLines(*data)) {
        ++lineNo;
        if (line.empty() || line.front() == '#')
            continue;
        if (!vrk::os::isValidUtf8(line)) {
            vrk::files::reportFileError(shown, lineNo, "the text is not valid UTF-8");
            continue;
        }
        if (const char* error = handle(line))
            vrk::files::reportFileError(shown, lineNo, error);
    }
}

// dialog.txt and messages.txt: UTF-8, one text a line: the number, a tab, the text escaped as
// core/files/text_format.h describes ("\n" for a line break). '#' starts a comment line. A
// number given twice keeps its first text.
NumberedTexts readNumbered(const std::string& path) {
    NumberedTexts texts;
    std::u16string text;
    readTextFile(path, [&](std::string_view line) -> const char* {
        std::size_t tab = line.find('\t');
        int n = 0;
        if (tab == std::string_view::npos || !vrk::files::parseInt(line.substr(0, tab), n))
            return "expected a number, a tab and the text";
        const char* error = nullptr;
        if (!vrk::files::unescape(line.substr(tab + 1), text, {}, error))
            return error;
        if (!texts.try_emplace(n, Vrk_String(text)).second)
            return "the number has a text already";
        return nullptr;
    });
    return texts;
}

// macros.txt: UTF-8; "[section]" starts a section (lines before the first belong to the
// section without name), then one translation a line: the name, a tab, the translation, both
// escaped. Names compare ignoring case.
Translations readTranslations(const std::string& path) {
    Translations out;
    std::u16string section, name, text;
    readTextFile(path, [&](std::string_view line) -> const char* {
        const char* error = nullptr;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 2)
                return "a section name must end with ']'";
            return vrk::files::unescape(line.substr(1, line.size() - 2), section, {}, error) ? nullptr : error;
        }
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return "expected a name, a tab and the translation";
        if (!vrk::files::unescape(line.substr(0, tab), name, {}, error) ||
            !vrk::files::unescape(line.substr(tab + 1), text, {}, error))
            return error;
        out.try_emplace(translationKey(section, name), Vrk_String(text));
        return nullptr;
    });
    return out;
}

Language readLanguage(const std::string& textsDir, const Vrk_String& name) {
    // A language names a folder under texts/, never a way out of it.
    if (name.isEmpty() || name.find(u'/') >= 0 || name.find(u'\\') >= 0 || name == u"." || name == u"..")
        return {};
    std::string dir = textsDir + name.toUtf8() + "/";
    return Language{readNumbered(dir + "dialog.txt"), readNumbered(dir + "messages.txt"),
                    readTranslations(dir + "macros.txt")};
}

Vrk_StringArray readLanguages(const std::string& textsDir) {
    Vrk_StringArray out;
    if (auto list = vrk::os::readFile(textsDir + "languages.txt")) {
        for (std::string_view line : vrk::files::splitLines(*list))
            if (!line.empty() && line.front() != '#')
                out.append(Vrk_String::fromUtf8(line));
        return out;
    }
    if (auto entries = vrk::os::listDirectory(textsDir))
        for (const auto& e : *entries)
            if (e.isDirectory)
                out.append(Vrk_String::fromUtf8(e.name));
    return out;
}

const Tables& tables() {
    static Tables t;
    if (t.generation == gSettings.generation())
        return t;
    const std::string dir = gSettings.vrkDirPath() + "texts/";
    t = Tables{};
    t.generation = gSettings.generation();
    t.current = gSettings.language();
    t.english = readLanguage(dir, u"English");
    if (!t.current.equal(u"English", false))
        t.chosen = readLanguage(dir, t.current);
    t.languages = readLanguages(dir);
    return t;
}

template <class Map, class Key>
const Vrk_String* find(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

Vrk_String numbered(int n, NumberedTexts Language::*table) {
    const Tables& t = tables();
    if (const Vrk_String* s = find(t.chosen.*table, n))
        return *s;
    if (const Vrk_String* s = find(t.english.*table, n))
        return *s;
    return Vrk_String(u"#") + Vrk_String(n);
}

bool isChopSymbol(char16_t c) {
    return (c < 0x80 && !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) || c == u'\u00B0';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

Vrk_String dialString(int n) {
    return numbered(n, &Language::dialog);
}

Vrk_String string(int n) {
    return numbered(n, &Language::messages);
}

Vrk_StringArray MacroLangs::GetAllLanguages() const {
    return tables().languages;
}

void MacroLangs::GetAllLanguages(Vrk_StringArray& languages) const {
    languages = tables().languages;
}

Vrk_String MacroLangs::GetCurLanguage() const {
    return tables().current;
}

Vrk_String MacroLangs::GetString(const Vrk_String& section, const Vrk_String& name) const {
    const Tables& t = tables();
    const std::u16string key = translationKey(section.view(), name.view());
    if (const Vrk_String* s = find(t.chosen.macros, key))
        return *s;
    if (const Vrk_String* s = find(t.english.macros, key))
        return *s;
    return name;
}

Vrk_String MacroLangs::GetStringChopSymbols(const Vrk_String& section, const Vrk_String& text, bool chop,
                                            const Vrk_String& symbols) const {
    if (!chop)
        return GetString(section, text);
    const std::u16string& s = text.str();
    const int n = static_cast<int>(s.size());
    // A character of `symbols` belongs to the symbols around the words only between digits
    // (blanks aside), as the x of "10 x 20".
    auto nearestIsDigit = [&](int from, int step) {
        for (int i = from; i >= 0 && i < n; i += step)
            if (s[i] != u' ')
                return isDigit(s[i]);
        return false;
    };
    auto chopped = [&](int i) {
        if (isChopSymbol(s[i]))
            return true;
        return symbols.find(s[i]) >= 0 && nearestIsDigit(i - 1, -1) && nearestIsDigit(i + 1, 1);
    };
    int end = n;
    while (end > 0 && chopped(end - 1))
        --end;
    int start = 0;
    while (start < end && chopped(start))
        ++start;
    if (start == end)
        return text;
    Vrk_String out = text.left(start);
    out += GetString(section, text.getSubStringAt(start, end - start));
    out += text.getSubStringAt(end);
    return out;
}
