/*
 * Translates paths in both directions between the home platform and Linux. toLinuxPath picks a
 * root from the drive letter or leading slash, settles "." and ".." on the text alone, and only
 * then asks the disk, through lookUp, how each component is really spelled. Refusals travel back
 * as a failed Result with the reason. The mapping installs itself as the resolver of platform/os
 * while the library loads.
 */
#include "core/files/home_path.h"

#include <vector>

#include "core/settings/settings.h"
#include "platform/os/utf.h"

namespace vrk::files {
namespace {

using vrk::os::Result;
using vrk::os::Status;

bool isSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

Status refused(std::u16string_view path, const char* why) {
    return Status::failure("cannot use the path \"" + os::utf16ToUtf8(path) + "\": " + why);
}

// The entry of `folder` named `name`: exactly when it exists so, else the first (in sorted
// order) that matches ignoring case. False, and `name` unchanged, when there is none.
bool lookUp(const std::string& folder, std::string& name) {
    // `folder` must end in a slash, as the name is simply appended. Testing the exact spelling
    // first keeps two files that differ only in case both reachable.
    if (os::exists(folder + name))
        return true;
    auto entries = os::listDirectory(folder);
    if (!entries)
        return false;
    const Vrk_String wanted = Vrk_String::fromUtf8(name);
    for (const auto& e : *entries)
        if (Vrk_String::fromUtf8(e.name).equal(wanted, false)) {
            name = e.name;
            return true;
        }
    return false;
}

}  // namespace

Result<std::string> toLinuxPath(std::u16string_view path) {
    // System calls end a path at its first null, so the rest would be dropped silently and another
    // file reached.
    if (path.find(u'\0') != std::u16string_view::npos)
        return refused(path, "it holds a null character");
    std::string root;
    std::u16string_view rest;
    if (!path.empty() && path.front() == u'/') {
        root = "/";
        rest = path.substr(1);
    } else if (path.size() >= 2 && path[1] == u':' &&
               ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'))) {
        rest = path.substr(2);
        if (!rest.empty() && !isSeparator(rest.front()))
            return refused(path, "a path relative to a drive's current folder is not supported");
        char16_t letter = path[0];
        if (letter == u'Z' || letter == u'z') {
            root = "/";
        } else {
            root = gSettings.driveFolder(letter);
            // The default folder of a drive is ours to make; a configured one is the user's.
            if (!gSettings.driveConfigured(letter) && !os::isDirectory(root))
                (void)os::createDirectories(root);  // a failure shows when the file is used
        }
    } else if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        return refused(path, "network paths are not supported");
    } else {
        return refused(path, "it is not an absolute path");
    }
    std::vector<std::string> parts;
    std::size_t i = 0;
    // `i` may equal the size: substr then gives an empty part, which is dropped like those between
    // doubled separators.
    while (i <= rest.size()) {
        std::size_t j = i;
        while (j < rest.size() && !isSeparator(rest[j]))
            ++j;
        std::u16string_view part = rest.substr(i, j - i);
        // The component before ".." need not exist: "x\\..\\b" gives "b" without looking for x.
        if (part == u"..") {
            if (parts.empty())
                return refused(path, "it climbs above the root of its drive");
            parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(os::utf16ToUtf8(part));
        }
        i = j + 1;
    }

    std::string out = root;
    bool present = true;  // once a component is missing, nothing below it can exist
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // A match replaces the part by its spelling on disk, while a missing one keeps the
        // caller's spelling.
        present = present && lookUp(out, parts[k]);
        out += parts[k];
        if (k + 1 < parts.size())
            out += '/';
    }
    // The root ends in a slash itself, so without the test for parts "Z:\\" would become "//".
    if (!parts.empty() && !rest.empty() && isSeparator(rest.back()))
        out += '/';
    return out;
}

Vrk_String toHomePath(const std::string& linuxPath) {
    std::u16string out = u"Z:";
    std::u16string p = os::utf8ToUtf16(linuxPath);
    for (char16_t& c : p)
        if (c == u'/')
            c = u'\\';
    // A path without a leading slash is put under the root: "tmp/x" gives "Z:\\tmp\\x".
    if (p.empty() || p.front() != u'\\')
        out += u'\\';
    out += p;
    return Vrk_String(std::move(out));
}

void installHomePathResolver() {
    os::setHomePathResolver([](std::u16string_view p) { return toLinuxPath(p); });
}

namespace {
// Initialising this constant runs the installation. Static objects of other source files may be
// built earlier, so they cannot count on the resolver.
[[maybe_unused]] const bool gInstalled = (installHomePathResolver(), true);
}  // namespace

}  // namespace vrk::files
