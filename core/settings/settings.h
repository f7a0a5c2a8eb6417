#pragma once
// The core's settings: where the library and the installation live, how drive letters of
// home-platform paths map to folders, and the language of the texts.
//
// Sources, strongest first: the environment (VORKAN_LIB_DIR, VORKAN_INSTALL_DIR, Linux paths),
// the settings file "vorkan/settings.txt" in the user's configuration folder, and the defaults
// (the folders under samples/ of the source tree, else "library" and "install" beside the
// running program). The settings are read on first use; reload() reads them again, so tests can
// point them at temporary folders.
#include <array>
#include <string>

#include "core/strings/vrk_string.h"

class Vrk_Settings {
public:
    // Home-platform form, ending in a backslash ("Z:\\work\\main\\samples\\library\\").
    Vrk_String libDir() const;
    Vrk_String vrkDir() const;
    // A path that names no drive and no root is taken below the library folder (as records and
    // scenarios name their layouts); any other path, and the empty one, stays as it is.
    Vrk_String inLibrary(const Vrk_String& path) const;
    // The same folders as Linux paths, ending in "/".
    std::string libDirPath() const;
    std::string vrkDirPath() const;

    // The folder that drive `letter` (A to Y, either case) stands for, a Linux path ending in
    // "/"; "" for anything else. Z: is the Linux root and not configurable.
    std::string driveFolder(char16_t letter) const;
    // True when the drive's folder comes from the settings file rather than the default.
    bool driveConfigured(char16_t letter) const;

    // The language of the texts and macro definitions ("English" unless the file says otherwise).
    Vrk_String language() const;

    // The path of the settings file.
    std::string filePath() const;

    // Reads environment and file again.
    void reload();
    // Counts reloads, so that caches built on the settings know when to start over.
    int generation() const;

private:
    struct Values {
        std::string libDir, vrkDir;
        std::array<std::string, 25> drives;  // A..Y; empty: default
        Vrk_String language;
    };
    const Values& values() const;

    mutable Values values_;
    mutable bool loaded_ = false;
    mutable int generation_ = 0;
};

extern Vrk_Settings gSettings;
