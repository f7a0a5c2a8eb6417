/*
 * Converts spreadsheet settings to and from a list of keyed values, the common form behind the
 * corner-cell tag and the settings files. Both readers reset to the defaults and then go through
 * fromList; both writers go through toList and store nothing when it fails. One set of field
 * tables drives both directions. Writing to a grid needs an object made valid by an earlier read,
 * whereas writing a file does not.
 */
#include "module/spreadsheet/ss_settings.h"

#include "core/files/files.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "module/spreadsheet/ss_grid_access.h"
#include "platform/cad/command_line.h"

namespace {

// Ties a stored key to the member it fills, so that reading and writing cannot disagree about
// either.
template <class T>
struct Field {
    const char16_t* key;
    T HvSSSettings::*member;
};

using S = HvSSSettings;
// The fields in the order they are written.
constexpr Field<Vrk_String> kFont = {u"defaultFont", &S::defaultFont};
constexpr Field<int> kHeight = {u"defaultTextHeight", &S::defaultTextHeight};
constexpr Field<Vrk_String> kFileTexts[] = {{u"headerFile", &S::headerFile}, {u"footerFile", &S::footerFile}};
constexpr Field<int> kMargins[] = {{u"marginLeft", &S::marginLeft},
                                   {u"marginRight", &S::marginRight},
                                   {u"marginTop", &S::marginTop},
                                   {u"marginBottom", &S::marginBottom}};
// The keys are part of the stored form, spelling included: after a change here, existing documents
// would read as lacking the key and fall back to the default.
constexpr Field<bool> kSwitches[] = {{u"smartPrint", &S::smartPrint}, {u"colors", &S::colors},
                                     {u"colHeader", &S::colHeader},   {u"rowHeader", &S::rowHeader},
                                     {u"cellSeperators", &S::cellSeperators}, {u"border", &S::border}};

// Prefixes only; the entries are numbered from 0, as in varNames0 and varValues0.
constexpr const char16_t* kVarNames = u"varNames";
constexpr const char16_t* kVarValues = u"varValues";

// A present key of the wrong kind empties the field; a missing one keeps it.
template <class T, class Get>
void take(const Vrk_SimplePropsList& list, HvSSSettings& s, const Field<T>& f, Get get) {
    if (!list.has(f.key))
        return;
    T value{};
    // Resets the value so that nothing a failed getter may have left reaches the field. A height
    // stored as text "13" thus becomes 0, not 13.
    if (!(list.*get)(f.key, value))
        value = T{};
    s.*f.member = value;
}

// The count so far is also the next number to look for, so reading ends at the first number that
// is missing or not a text: varNames0 and varNames2 give one name.
Vrk_StringArray readTexts(const Vrk_SimplePropsList& list, const Vrk_String& prefix) {
    Vrk_StringArray out;
    Vrk_String value;
    while (list.getText(prefix + Vrk_String(out.length()), value))
        out.append(value);
    return out;
}

void cutTo(Vrk_StringArray& texts, int length) {
    if (texts.length() > length)
        texts.setLogicalLength(length);
}

bool setTexts(Vrk_SimplePropsList& list, const Vrk_String& prefix, const Vrk_StringArray& texts) {
    for (int i = 0; i < texts.length(); ++i)
        if (!list.setText(prefix + Vrk_String(i), texts[i]))
            return false;
    return true;
}

}  // namespace

Vrk_String ssSettingsDirectory() {
    Vrk_String dir = gSettings.vrkDir();
    dir.replaceSubString(u"/", u"\\");
    // Callers append file names directly, so the separator must be there exactly once.
    if (dir.last() != u'\\')
        dir.append(u'\\');
    return dir;
}

// Separators are unified first so that a name with forward slashes is split and checked part by
// part too. The path is assigned only after every part has passed; "forms\\Bills" passes as two
// parts.
bool ssSettingsFile(const Vrk_String& name, Vrk_String& path) {
    Vrk_String parts = name;
    parts.replaceSubString(u"/", u"\\");
    if (parts.isEmpty())
        return false;
    for (const Vrk_String& part : strToArr(parts, u'\\'))
        if (!isValidFileName(part))  // also refuses "..", drive colons and a leading separator
            return false;
    path = ssSettingsDirectory() + name + u".hvd";
    return true;
}

void HvSSSettings::setDefaults() {
    *this = HvSSSettings();
}

// Works on top of the current values, so a caller that wants a fresh start must set the defaults
// first. The variable lists are the exception and are replaced outright.
void HvSSSettings::fromList(const Vrk_SimplePropsList& list) {
    take(list, *this, kFont, &Vrk_SimplePropsList::getText);
    take(list, *this, kHeight, &Vrk_SimplePropsList::getInt);
    for (const auto& f : kFileTexts)
        take(list, *this, f, &Vrk_SimplePropsList::getText);
    for (const auto& f : kMargins)
        take(list, *this, f, &Vrk_SimplePropsList::getInt);
    for (const auto& f : kSwitches)
        take(list, *this, f, &Vrk_SimplePropsList::getBool);
    varNames = readTexts(list, kVarNames);
    varValues = readTexts(list, kVarValues);
    // Two cuts cover both cases: with three names and two values the first leaves two names and
    // the second does nothing.
    cutTo(varNames, varValues.length());
    cutTo(varValues, varNames.length());
}

bool HvSSSettings::toList(Vrk_SimplePropsList& list) const {
    list.clear();
    // Once ok is false, the later setters are skipped, so the list ends before the refused entry.
    bool ok = list.setText(kFont.key, this->*kFont.member);
    ok = ok && list.setInt(kHeight.key, this->*kHeight.member);
    for (const auto& f : kFileTexts)
        ok = ok && list.setText(f.key, this->*f.member);
    for (const auto& f : kMargins)
        ok = ok && list.setInt(f.key, this->*f.member);
    for (const auto& f : kSwitches)
        ok = ok && list.setBool(f.key, this->*f.member);
    return ok && setTexts(list, kVarNames, varNames) && setTexts(list, kVarValues, varValues);
}

// An empty result can only mean failure, since the fixed fields are written even when they hold
// defaults.
Vrk_String HvSSSettings::toText() const {
    Vrk_SimplePropsList list;
    return toList(list) ? list.toText() : Vrk_String();
}

bool HvSSSettings::readFromGrid(const HvSSGridAccess* grid) {
    setDefaults();
    if (!grid)
        return false;
    this->grid = grid->gridWindow();
    valid = true;
    Vrk_String tag;
    // The result is not checked: a grid without a corner tag still counts as read and gives valid
    // settings.
    grid->getCellTag(0, 0, tag);
    Vrk_SimplePropsList list;
    list.fromText(tag);
    fromList(list);
    return true;
}

bool HvSSSettings::writeToGrid(HvSSGridAccess* grid) const {
    if (!valid || !grid)
        return false;
    Vrk_SimplePropsList list;
    // The whole list is built before the tag is touched, so a refused value leaves the old
    // settings in place.
    if (!toList(list)) {
        // The tag has no escapes: a value holding the separator would read back as other keys.
        acutPrintf(u"*Error* The spreadsheet settings hold the character \u00A4 and were not stored.\n");
        return false;
    }
    return grid->setCellTag(0, 0, list.toText());
}

bool HvSSSettings::readFile(const Vrk_String& name) {
    setDefaults();
    // Must follow setDefaults, which clears it, and comes before the file is tried, so that the
    // defaults left by a failed read can still be written to a grid once read.
    valid = true;
    Vrk_String path;
    Vrk_SimplePropsList list;
    if (!ssSettingsFile(name, path) || !list.readFile(path))
        return false;
    fromList(list);
    return true;
}

bool HvSSSettings::writeFile(const Vrk_String& name) const {
    Vrk_String path;
    Vrk_SimplePropsList list;
    return ssSettingsFile(name, path) && toList(list) && list.writeFile(path);
}
