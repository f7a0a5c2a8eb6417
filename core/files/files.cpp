#include "core/files/files.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/files/home_path.h"
#include "core/files/text_format.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"

namespace {

using vrk::files::reportFileError;

bool isSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// Index just past the last separator (or drive colon), 0 when there is none.
int nameStart(const Vrk_String& path) {
    for (int i = path.length() - 1; i >= 0; --i)
        if (isSeparator(path[i]) || (i == 1 && path[i] == u':'))
            return i + 1;
    return 0;
}

// Index of the extension's dot within the file name, -1 when the name has none.
int extensionDot(const Vrk_String& path) {
    int start = nameStart(path);
    for (int i = path.length() - 1; i > start; --i)  // a leading dot is part of the name
        if (path[i] == u'.')
            return i;
    return -1;
}

// The Linux path, or a command-line line naming the path and why it cannot be used.
bool linuxPath(const Vrk_String& path, std::string& out, bool quiet = false) {
    auto r = vrk::files::toLinuxPath(path.view());
    if (!r) {
        if (!quiet)
            reportFileError(path, 0, r.message());
        return false;
    }
    out = std::move(r).value();
    return true;
}

bool matches(std::u16string_view pattern, std::u16string_view name) {
    // Iterative wildcard match with one back-tracking point.
    std::size_t p = 0, n = 0, star = std::u16string_view::npos, mark = 0;
    auto same = [](char16_t a, char16_t b) {
        return vrk::text::foldCase(a) == vrk::text::foldCase(b);
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || (pattern[p] != u'*' && same(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// The order of sortArray: ignoring case, then upper case first.
bool sortsBefore(const Vrk_String& a, const Vrk_String& b) {
    int c = a.compare(b, false);
    return c != 0 ? c < 0 : a < b;
}

// As on the home platform, a pattern ending in ".*" also takes names without an extension.
bool findFiles(const Vrk_String& folder, const Vrk_String& pattern, Vrk_StringArray& paths, bool recursive) {
    std::string dir;
    if (!linuxPath(folder, dir, true))
        return false;
    auto entries = vrk::os::listDirectory(dir);
    if (!entries)
        return false;
    std::vector<Vrk_String> files, folders;
    for (const auto& e : *entries) {
        Vrk_String name = Vrk_String::fromUtf8(e.name);
        if (e.isDirectory) {
            if (!e.isLink)  // a linked folder could lead back up and round for ever
                folders.push_back(std::move(name));
        } else if (matches(pattern.view(), name.view()) ||
                 (pattern.endsWith(u".*") && matches(pattern.view(), (name + u".").view())))
            files.push_back(std::move(name));
    }
    std::sort(files.begin(), files.end(), sortsBefore);
    std::sort(folders.begin(), folders.end(), sortsBefore);
    const Vrk_String base = ensureEndBSlash(folder);
    for (const auto& f : files)
        paths.append(base + f);
    if (recursive)
        for (const auto& f : folders)
            findFiles(base + f, pattern, paths, true);
    return true;
}

template <class Values, class Carried>
bool sortCarried(Values& values, Carried& carried, int n) {
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return values[a] < values[b]; });
    std::vector<double> v;
    std::vector<int> c;
    for (int i : order) {
        v.push_back(values[i]);
        c.push_back(carried[i]);
    }
    for (int i = 0; i < n; ++i) {
        values[i] = v[static_cast<std::size_t>(i)];
        carried[i] = c[static_cast<std::size_t>(i)];
    }
    return true;
}

}  // namespace

Vrk_String getFileName(const Vrk_String& path, bool withExtension) {
    Vrk_String name = path.getSubStringAt(nameStart(path));
    return withExtension ? name : removeExtension(name);
}

Vrk_String getPath(const Vrk_String& path) {
    return path.left(nameStart(path));
}

Vrk_String changeExtension(const Vrk_String& path, const Vrk_String& extension) {
    Vrk_String out = removeExtension(path);
    if (!extension.startsWith(u"."))
        out.append(u'.');
    return out.append(extension);
}

Vrk_String removeExtension(const Vrk_String& path) {
    int dot = extensionDot(path);
    return dot < 0 ? path : path.left(dot);
}

Vrk_String& ensureEndBSlash(Vrk_String& path) {
    if (!path.isEmpty() && !isSeparator(path.last()))
        path.append(u'\\');
    return path;
}

Vrk_String ensureEndBSlash(const Vrk_String& path) {
    Vrk_String copy = path;
    return ensureEndBSlash(copy);
}

bool isValidFileName(const Vrk_String& name) {
    if (name.isEmpty() || name.last() == u'.' || name.last() == u' ')
        return false;
    for (char16_t c : name.view())
        if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos)
            return false;
    Vrk_String stem = getFileName(name, false);
    const char16_t* devices[] = {u"CON", u"PRN", u"AUX", u"NUL"};
    for (const char16_t* d : devices)
        if (stem.equal(d, false))
            return false;
    bool numbered = stem.length() == 4 && u'1' <= stem[3] && stem[3] <= u'9';
    return !(numbered && (stem.left(3).equal(u"COM", false) || stem.left(3).equal(u"LPT", false)));
}

bool fileExists(const Vrk_String& path) {
    std::string p;
    return linuxPath(path, p, true) && vrk::os::isRegularFile(p);
}

bool folderExists(const Vrk_String& path) {
    std::string p;
    return linuxPath(path, p, true) && vrk::os::isDirectory(p);
}

bool deleteFile(const Vrk_String& path) {
    std::string p;
    if (!linuxPath(path, p, true) || !vrk::os::isRegularFile(p))
        return false;
    return vrk::os::remove(p).ok();
}

bool copyFile(const Vrk_String& from, const Vrk_String& to, bool overwrite) {
    std::string src, dst;
    if (!linuxPath(from, src, true) || !linuxPath(to, dst))
        return false;
    if (!overwrite && vrk::os::exists(dst))
        return false;
    if (src == dst)
        return vrk::os::isRegularFile(src);
    vrk::os::Status st = vrk::os::copyFile(src, dst);
    if (!st && vrk::os::exists(src))
        reportFileError(to, 0, st.message());
    return st.ok();
}

// Line files are single-byte Windows-1252 with CRLF line ends, as the optimiser on the home
// platform writes them. A file that starts with a UTF-8 byte-order mark is read as UTF-8; the
// writer uses that form only for lines that Windows-1252 cannot hold, so every line survives.
// Without the mark, bytes that are well-formed UTF-8 beyond ASCII are read as UTF-8 too (a list
// typed in an editor here), since Windows-1252 text practically never forms such sequences.
// LF and CRLF both end a line. One line is one entry; an empty file has none. Line breaks inside an entry have no
// form here, so such entries are refused rather than split.
bool ObjectExportReadFile(const Vrk_String& path, Vrk_StringArray& lines) {
    std::string p;
    if (!linuxPath(path, p, true))
        return false;
    auto data = vrk::os::readFile(p);
    if (!data)
        return false;
    const std::string_view whole = *data;
    std::string_view bytes = whole;
    const vrk::os::TextEncoding encoding = vrk::os::detectEncoding(bytes);
    if (encoding == vrk::os::TextEncoding::DamagedUtf8) {
        reportFileError(path, 0, "the text is not valid UTF-8");
        return false;
    }
    Vrk_StringArray out;
    // The lines are split from the whole file, whose mark splitLines skips: only that one, so
    // that a line that begins with a mark character keeps it.
    for (std::string_view line : vrk::files::splitLines(whole))
        out.append(Vrk_String(vrk::os::decodeText(line, encoding)));
    lines = std::move(out);
    return true;
}

bool ObjectExportWriteFile(const Vrk_String& path, const Vrk_StringArray& lines) {
    bool single = true;
    for (const Vrk_String& line : lines) {
        if (line.find(u'\n') >= 0 || line.find(u'\r') >= 0) {
            reportFileError(path, 0, "a line break inside a line cannot be written");
            return false;
        }
        single = single && line.isCp1252();
    }
    std::string data = single ? std::string() : std::string("\xEF\xBB\xBF");
    for (const Vrk_String& line : lines) {
        data += single ? line.toCp1252() : line.toUtf8();
        data += "\r\n";
    }
    return vrk::files::saveFile(path, data);
}

bool ObjectExportFindFiles(const Vrk_String& folder, const Vrk_String& pattern, Vrk_StringArray& paths) {
    paths.setLogicalLength(0);
    return findFiles(folder, pattern, paths, false);
}

bool ObjectExportFindFilesRecursive(const Vrk_String& folder, const Vrk_String& pattern,
                                    Vrk_StringArray& paths) {
    paths.setLogicalLength(0);
    return findFiles(folder, pattern, paths, true);
}

bool ObjectExportGetFileTime(const Vrk_String& path, std::time_t& time) {
    std::string p;
    if (!linuxPath(path, p, true))
        return false;
    auto t = vrk::os::modificationTime(p);
    if (!t)
        return false;
    time = std::chrono::system_clock::to_time_t(*t);
    return true;
}

bool ObjectExportCreateDirectory(const Vrk_String& path) {
    std::string p;
    if (!linuxPath(path, p))
        return false;
    vrk::os::Status st = vrk::os::createDirectories(p);
    if (!st)
        reportFileError(path, 0, st.message());
    return st.ok();
}

int ObjectExportAddToSorted(Vrk_StringArray& list, const Vrk_String& name) {
    int place = 0;
    while (place < list.length() && !sortsBefore(name, list[place]))
        ++place;
    list.insertAt(place, name);
    return place;
}

double ObjectExportRoundTo(double value, double step) {
    if (!(step > 0) || !std::isfinite(value))
        return value;
    return std::round(value / step) * step;
}

bool ObjectExportSort(Vrk_Array<double>& values, Vrk_Array<int>& carried) {
    return values.length() == carried.length() && sortCarried(values, carried, values.length());
}

bool ObjectExportSort(std::vector<double>& values, std::vector<int>& carried) {
    return values.size() == carried.size() && sortCarried(values, carried, static_cast<int>(values.size()));
}
