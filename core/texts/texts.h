#pragma once
// Texts by number and the translations of macro definitions, read from the installation
// folder's "texts/<language>/" (dialog.txt, messages.txt, macros.txt) in the language of the
// settings. A text missing in that language comes from English; a number without any text shows
// as "#n", so that a gap is visible. The tables are read on first use and again after the
// settings are reloaded.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

// Dialog text n.
Vrk_String dialString(int n);
// Message n.
Vrk_String string(int n);

class MacroLangs {
public:
    // The languages of the installation, in the order of "texts/languages.txt" (one name a line),
    // else the language folders sorted by name.
    Vrk_StringArray GetAllLanguages() const;
    void GetAllLanguages(Vrk_StringArray& languages) const;
    Vrk_String GetCurLanguage() const;

    // The translation of `name` in `section` (names compare ignoring case); `name` itself when
    // there is none.
    Vrk_String GetString(const Vrk_String& section, const Vrk_String& name) const;
    // As GetString, but with `chop` true the symbols around the words are cut off before the
    // look-up and put back around the translation: blanks, digits and punctuation at both ends,
    // and characters of `symbols` where they stand next to a digit or blank ("Plate 10x20:" is
    // looked up as "Plate" with `symbols` "x"; the x of "Box" stays).
    Vrk_String GetStringChopSymbols(const Vrk_String& section, const Vrk_String& text, bool chop,
                                    const Vrk_String& symbols) const;
};

extern MacroLangs gMacroLangs;
