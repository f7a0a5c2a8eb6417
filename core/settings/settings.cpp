#include "core/settings/settings.h"

#include <cstdlib>
#include <string_view>

#include "core/files/home_path.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"

Vrk_Settings gSettings;

namespace {

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A relative folder in the environment counts from the current folder, as a shell would.
std::string envPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? vrk::os::absolutePath(v) : std::string();
}

// The folder `name` of samples/ in the source tree, else beside the running program.
std::string defaultDir(const char* samplesName, const char* installedName) {
    std::string source = std::string(VORKAN_SOURCE_DIR) + "/samples/" + samplesName;
    if (vrk::os::isDirectory(source))
        return source;
    std::string exe = vrk::os::executableDir();
    if (!exe.empty() && vrk::os::isDirectory(exe + "/" + installedName))
        return exe + "/" + installedName;
    return source;
}

void complain(const std::string& file, int line, const char* what) {
    acutPrintf("*Error* Settings file \"%s\", line %d: %s\n", file.c_str(), line, what);
}

}  // namespace

std::string Vrk_Settings::filePath() const {
    return vrk::os::userConfigDir() + "/vorkan/settings.txt";
}

// The settings file is UTF-8 text, one "key = value" per line; blanks around key and value are
// not part of them, lines starting with '#' and empty lines are ignored, CRLF and LF both end a
// line. Keys: libDir, installDir (Linux paths of the library and installation folders),
// language, and drive.<letter> (the Linux folder that drive letter A to Y stands for). Unknown
// keys are skipped so that newer files still load; a line without '=' or with a relative path
// is reported on the command line and skipped.
const Vrk_Settings::Values& Vrk_Settings::values() const {
    if (loaded_)
        return values_;
    loaded_ = true;
    Values v;
    v.language = u"English";
    const std::string file = filePath();
    if (auto text = vrk::os::readFile(file)) {
        std::string_view rest = *text;
        int lineNo = 0;
        while (!rest.empty()) {
            auto nl = rest.find('\n');
            std::string_view line = rest.substr(0, nl);
            rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
            ++lineNo;
            line = trimmed(line);
            if (line.empty() || line.front() == '#')
                continue;
            auto eq = line.find('=');
            if (eq == std::string_view::npos) {
                complain(file, lineNo, "expected \"key = value\"");
                continue;
            }
            std::string key(trimmed(line.substr(0, eq)));
            std::string value(trimmed(line.substr(eq + 1)));
            bool isPathKey = key == "libDir" || key == "installDir" || key.starts_with("drive.");
            if (isPathKey && (value.empty() || value.front() != '/')) {
                complain(file, lineNo, "a folder must be an absolute path");
                continue;
            }
            if (key == "libDir")
                v.libDir = value;
            else if (key == "installDir")
                v.vrkDir = value;
            else if (key == "language" && !value.empty())
                v.language = Vrk_String::fromUtf8(value);
            else if (key.starts_with("drive.")) {
                char c = key.size() == 7 ? key[6] : 0;
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
                if (c < 'A' || c > 'Y') {
                    complain(file, lineNo, "drive letters are A to Y");
                    continue;
                }
                v.drives[c - 'A'] = withSlash(value);
            }
        }
    }
    if (std::string env = envPath("VORKAN_LIB_DIR"); !env.empty())
        v.libDir = env;
    if (std::string env = envPath("VORKAN_INSTALL_DIR"); !env.empty())
        v.vrkDir = env;
    if (v.libDir.empty())
        v.libDir = defaultDir("library", "library");
    if (v.vrkDir.empty())
        v.vrkDir = defaultDir("install", "install");
    v.libDir = withSlash(v.libDir);
    v.vrkDir = withSlash(v.vrkDir);
    values_ = std::move(v);
    return values_;
}

std::string Vrk_Settings::libDirPath() const {
    return values().libDir;
}

std::string Vrk_Settings::vrkDirPath() const {
    return values().vrkDir;
}

Vrk_String Vrk_Settings::libDir() const {
    return vrk::files::toHomePath(libDirPath());
}

Vrk_String Vrk_Settings::inLibrary(const Vrk_String& path) const {
    const bool rooted = path.startsWith(u"/") || path.startsWith(u"\\") || (path.length() > 1 && path[1] == u':');
    return path.isEmpty() || rooted ? path : libDir() + path;
}

Vrk_String Vrk_Settings::vrkDir() const {
    return vrk::files::toHomePath(vrkDirPath());
}

namespace {
int driveIndex(char16_t letter) {
    if (letter >= u'a' && letter <= u'z')
        letter = static_cast<char16_t>(letter - u'a' + u'A');
    return letter >= u'A' && letter <= u'Y' ? letter - u'A' : -1;
}
}  // namespace

std::string Vrk_Settings::driveFolder(char16_t letter) const {
    int i = driveIndex(letter);
    if (i < 0)
        return "";
    const std::string& configured = values().drives[i];
    if (!configured.empty())
        return configured;
    return vrk::os::userDataDir() + "/vorkan/drives/" + static_cast<char>('a' + i) + "/";
}

bool Vrk_Settings::driveConfigured(char16_t letter) const {
    int i = driveIndex(letter);
    return i >= 0 && !values().drives[i].empty();
}

Vrk_String Vrk_Settings::language() const {
    return values().language;
}

void Vrk_Settings::reload() {
    loaded_ = false;
    ++generation_;
}

int Vrk_Settings::generation() const {
    return generation_;
}
