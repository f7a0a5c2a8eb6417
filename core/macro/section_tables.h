#pragma once
// The section tables the library knows: per table (the part of a system name before its first
// "-", "HEA" of "HEA-200") its section type number and template drawing, and the names that
// people see for system names ("HE 200 A" for "HEA-200").
//
// They come from the table file "prof\\SectionTables.txt" of the library folder, rows of one of
// two forms:
//   table <tab> HEA <tab> 1 <tab> <template drawing, may be empty>
//   name <tab> HEA-200 <tab> HE 200 A
// read on first use and again when the settings are reloaded. Without the file there are no
// tables and every name is its own user name.
#include <unordered_map>

#include "core/strings/vrk_string.h"

struct Vrk_SectionTable {
    Vrk_String name;
    int typeNumber = 0;
    Vrk_String templateDrawing;
};

class Vrk_SectionTables {
public:
    // The user name of a system name; the name itself when it has none.
    Vrk_String getUserName(const Vrk_String& sysName) const;
    // The table of a section name; null when the library has none for it.
    const Vrk_SectionTable* findTable(const Vrk_String& profileName) const;

private:
    void load() const;

    mutable int generation_ = -1;
    // Keys upper-cased: names of the library compare ignoring case.
    mutable std::unordered_map<Vrk_String, Vrk_SectionTable> tables_;
    mutable std::unordered_map<Vrk_String, Vrk_String> userNames_;
};

extern Vrk_SectionTables gSectionTables;
