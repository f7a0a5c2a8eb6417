#pragma once
// A spreadsheet document's settings: default font, header and footer files, page margins, print
// switches and named variables. They travel in the document as the text form of a
// Vrk_SimplePropsList in the corner cell's tag, and defaults come from ".hvd" settings files in
// the installation folder.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/spreadsheet/simple_props_list.h"
#include "platform/win/types.h"

class HvSSGridAccess;

// The installation folder as a home-platform path ending in a backslash.
Vrk_String ssSettingsDirectory();
// The settings file called `name`: the settings directory, `name` and ".hvd". False for a name
// that is empty or not a plain (relative) name: the name comes from documents and the registry
// and must not lead out of the installation folder.
bool ssSettingsFile(const Vrk_String& name, Vrk_String& path);

class HvSSSettings {
public:
    HvSSSettings() = default;
    HvSSSettings(const HvSSSettings&) = default;
    HvSSSettings& operator=(const HvSSSettings&) = default;
    virtual ~HvSSSettings() = default;

    // Every field back to its default, the grid and valid included.
    void setDefaults();

    // Defaults first; then the grid's window, valid, and the settings of the corner cell's tag.
    // False without a grid.
    bool readFromGrid(const HvSSGridAccess* grid);
    // When valid, writes the text form into the corner cell's tag. False, and the tag stays as
    // it was, when not valid, without a grid, or when a value cannot be stored (see toList).
    bool writeToGrid(HvSSGridAccess* grid) const;
    // Defaults first and valid; then the settings file called `name`. False when it cannot be
    // read (the defaults stay).
    bool readFile(const Vrk_String& name);
    // Writes the settings file called `name`. False when the name or a value cannot be stored.
    bool writeFile(const Vrk_String& name) const;

    // Takes the fields from a list: a missing key keeps the field, a key of another kind empties
    // it (empty text, 0, false). Variables are read while "varNames<n>" and "varValues<n>" exist
    // as texts, and the longer list is cut to the shorter.
    void fromList(const Vrk_SimplePropsList& list);
    // The list in writing order. False when a value holds the separator, which the document
    // form cannot carry; `list` then holds the entries up to that one.
    bool toList(Vrk_SimplePropsList& list) const;
    Vrk_String toText() const;  // empty when toList fails

    HWND grid = HWND_NULL;
    bool valid = false;
    Vrk_String headerFile;
    Vrk_String footerFile;
    Vrk_String defaultFont = u"Tahoma";
    int defaultTextHeight = 13;
    int marginLeft = 9;
    int marginRight = 5;
    int marginTop = 5;
    int marginBottom = 5;
    bool smartPrint = true;
    bool colors = true;
    bool colHeader = true;
    bool rowHeader = true;
    bool cellSeperators = true;
    bool border = true;
    Vrk_StringArray varNames;
    Vrk_StringArray varValues;
};
