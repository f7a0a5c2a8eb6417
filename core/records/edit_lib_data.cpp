/*
 * Holds the data of the section library editor: groups and types of sections with a name per
 * language, plus the library files they can refer to. Names are stored in the order of
 * libraryLanguages, and one lookup picks the text to show for groups and types alike. Group
 * accessors check the index and give an empty or false result outside the list. The record goes to
 * JSON and back, and a failed read leaves it unchanged.
 */
#include "core/records/edit_lib_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/files/files.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"

namespace {

using nlohmann::json;

// The name in the current language, else the first one that is not empty.
Vrk_String displayName(const Vrk_StringArray& names) {
    const Vrk_StringArray languages = libraryLanguages();
    int lang = -1;
    // The position of the language is also the position in `names`, which may be shorter than the
    // language list. With English and German, names "Beam" and "", and German current, the loop
    // below returns "Beam".
    if (languages.find(gMacroLangs.GetCurLanguage(), lang, false) && lang < names.length() && !names[lang].isEmpty())
        return names[lang];
    for (int i = 0; i < names.length(); ++i)
        if (!names[i].isEmpty()) return names[i];
    return {};
}

// The file names of `folder` (inside the library) that match `pattern`, optionally without
// their extension.
Vrk_StringArray libraryFiles(const Vrk_String& folder, const Vrk_String& pattern, bool withExtension) {
    Vrk_StringArray paths, names;
    // The path is joined without adding a separator, so `folder` brings its own trailing
    // backslash. A failed search gives an empty list, just as a folder without matches does.
    if (!ObjectExportFindFiles(gSettings.libDir() + folder, pattern, paths)) return names;
    for (int i = 0; i < paths.length(); ++i) names.append(getFileName(paths[i], withExtension));
    return names;
}

json strings(const Vrk_StringArray& a) {
    json out = json::array();
    for (int i = 0; i < a.length(); ++i) out.push_back(a[i].toUtf8());
    return out;
}

Vrk_StringArray strings(const json& j) {
    Vrk_StringArray out;
    // get throws on an entry that is no text; fromJson, the caller, turns that into its error.
    for (const json& s : j) out.append(Vrk_String::fromUtf8(s.get<std::string>()));
    return out;
}

}  // namespace

Vrk_StringArray libraryLanguages() {
    Vrk_StringArray languages = gMacroLangs.GetAllLanguages();
    // Guarantees at least one language, so that a new group always gets a name.
    if (languages.isEmpty()) languages.append(u"English");
    return languages;
}

Vrk_String SectionType::getName() const {
    const Vrk_String name = displayName(names);
    return name.isEmpty() ? valuesTable : name;
}

Vrk_String SectionGroupArray::getName(int i) const {
    if (!valid(i)) return {};
    const Vrk_String name = displayName(groups_[std::size_t(i)].names);
    // A group without any name shows its identifier instead, such as "Group 4".
    return name.isEmpty() ? Vrk_String(u"Group ") + Vrk_String(groups_[std::size_t(i)].id) : name;
}

bool SectionGroupArray::getEnabled(int i) const { return valid(i) && groups_[std::size_t(i)].enabled; }

bool SectionGroupArray::setEnabled(int i, bool enabled) {
    if (!valid(i)) return false;
    groups_[std::size_t(i)].enabled = enabled;
    return true;
}

Vrk_String SectionGroupArray::getImage(int i) const { return valid(i) ? groups_[std::size_t(i)].image : Vrk_String(); }

bool SectionGroupArray::setImage(int i, const Vrk_String& image) {
    if (!valid(i)) return false;
    groups_[std::size_t(i)].image = image;
    return true;
}

Vrk_StringArray SectionGroupArray::getLangs(int i) const {
    return valid(i) ? groups_[std::size_t(i)].names : Vrk_StringArray();
}

bool SectionGroupArray::setLangs(int i, const Vrk_StringArray& names) {
    if (!valid(i)) return false;
    groups_[std::size_t(i)].names = names;
    return true;
}

// -1 is also the groupId that fromJson gives a type that states none.
int SectionGroupArray::getId(int i) const { return valid(i) ? groups_[std::size_t(i)].id : -1; }

void SectionGroupArray::appendNewGrp() {
    Group g;
    // Goes past each identifier in use, so an existing 7 makes the new one at least 8. Gaps are
    // not filled.
    for (const Group& other : groups_) g.id = std::max(g.id, other.id + 1);
    for (int i = 0, n = libraryLanguages().length(); i < n; ++i) g.names.append(u"New group");
    groups_.push_back(g);
}

bool SectionGroupArray::removeAt(int i) {
    if (!valid(i)) return false;
    // Later groups move down one index but keep their identifiers, by which the types refer to
    // them.
    groups_.erase(groups_.begin() + i);
    return true;
}

void SectionGroupArray::namesOfAllGroups(Vrk_StringArray& names, Vrk_Array<int>& ids) const {
    // Both lists start empty and grow together, so names[k] belongs to ids[k].
    names.setLogicalLength(0);
    ids.setLogicalLength(0);
    for (int i = 0; i < length(); ++i) {
        names.append(getName(i));
        ids.append(groups_[std::size_t(i)].id);
    }
}

void DlgEditLibData::GetAvailableFiles() {
    userSections = libraryFiles(u"User Sections\\", u"*.dwg", true);
    // Only these names come without their extension.
    valuesTables = libraryFiles(u"prof\\", u"*.pr", false);
    images = libraryFiles(u"Images\\", u"*.bmp", true);
}

std::string DlgEditLibData::toJson() const {
    json j;
    json gs = json::array();
    // The keys must match those in fromJson, which silently takes a default for a key it does not
    // find.
    for (const auto& g : groups.groups())
        gs.push_back({{"id", g.id}, {"enabled", g.enabled}, {"image", g.image.toUtf8()}, {"names", strings(g.names)}});
    json ts = json::array();
    for (int i = 0; i < types.length(); ++i) {
        const SectionType& t = types[i];
        ts.push_back({{"enabled", t.enabled},
                      {"image", t.image.toUtf8()},
                      {"groupId", t.groupId},
                      {"valuesTable", t.valuesTable.toUtf8()},
                      {"names", strings(t.names)}});
    }
    j["groups"] = gs;
    j["types"] = ts;
    j["userSections"] = strings(userSections);
    j["valuesTables"] = strings(valuesTables);
    j["images"] = strings(images);
    return j.dump(2);
}

bool DlgEditLibData::fromJson(std::string_view text, std::string* error) {
    // Parse errors, values of a wrong type and the checks below all arrive as exceptions, so one
    // handler reports them. `d` collects the data and is copied over only at the end.
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the record is not an object");
        DlgEditLibData d;
        // Hides the parameter `text` from here on, so the parsing has to come before it.
        auto text = [](const json& o, const char* key) {
            return Vrk_String::fromUtf8(o.value(key, std::string()));
        };
        for (const json& g : j.value("groups", json::array())) {
            SectionGroupArray::Group group;
            // A missing id reads as 0, so two groups without one are refused as duplicates.
            group.id = g.value("id", 0);
            group.enabled = g.value("enabled", true);
            group.image = text(g, "image");
            group.names = strings(g.value("names", json::array()));
            for (const auto& other : d.groups.groups())
                if (other.id == group.id) throw std::runtime_error("two groups have the id " + std::to_string(group.id));
            d.groups.append(group);
        }
        for (const json& t : j.value("types", json::array())) {
            SectionType type;
            type.enabled = t.value("enabled", true);
            type.image = text(t, "image");
            type.groupId = t.value("groupId", -1);
            type.valuesTable = text(t, "valuesTable");
            type.names = strings(t.value("names", json::array()));
            d.types.append(type);
        }
        d.userSections = strings(j.value("userSections", json::array()));
        d.valuesTables = strings(j.value("valuesTables", json::array()));
        d.images = strings(j.value("images", json::array()));
        *this = d;
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}
