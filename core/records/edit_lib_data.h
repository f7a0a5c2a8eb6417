#pragma once
// The section library: groups of section types and the types themselves, each with a name per
// language of the installation, a picture and an enabled flag, plus the lists of files a library
// editor offers (values tables, user-section drawings, pictures). Value types.
#include <string>
#include <string_view>
#include <vector>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

// One family of profiles: one shape, one values table, one picture.
class SectionType {
public:
    SectionType() = default;
    // The name in the current language; the first name that is not empty when that one is; the
    // values table's name when it has no name at all.
    Vrk_String getName() const;
    friend bool operator==(const SectionType&, const SectionType&) = default;

    bool enabled = true;
    Vrk_String image;
    int groupId = -1;
    Vrk_String valuesTable;
    Vrk_StringArray names;  // one per language, in the order of MacroLangs::GetAllLanguages
};

// The section groups; every operation takes a 0-based index and does nothing (false, or an
// empty result) for one outside the groups.
class SectionGroupArray {
public:
    struct Group {
        int id = 0;
        bool enabled = true;
        Vrk_String image;
        Vrk_StringArray names;
        friend bool operator==(const Group&, const Group&) = default;
    };

    int length() const { return int(groups_.size()); }
    // As SectionType::getName; "Group " and the identifier when it has no name.
    Vrk_String getName(int i) const;
    bool getEnabled(int i) const;
    bool setEnabled(int i, bool enabled);
    Vrk_String getImage(int i) const;
    bool setImage(int i, const Vrk_String& image);
    Vrk_StringArray getLangs(int i) const;
    bool setLangs(int i, const Vrk_StringArray& names);
    int getId(int i) const;
    // An enabled group with an identifier no group has, named "New group" in every language.
    void appendNewGrp();
    bool removeAt(int i);
    // The display names of all groups and their identifiers, in order; both are emptied first.
    void namesOfAllGroups(Vrk_StringArray& names, Vrk_Array<int>& ids) const;

    void append(const Group& group) { groups_.push_back(group); }
    const std::vector<Group>& groups() const { return groups_; }
    friend bool operator==(const SectionGroupArray&, const SectionGroupArray&) = default;

private:
    bool valid(int i) const { return i >= 0 && i < length(); }
    std::vector<Group> groups_;
};

class DlgEditLibData {
public:
    DlgEditLibData() = default;
    DlgEditLibData(const DlgEditLibData&) = default;
    DlgEditLibData& operator=(const DlgEditLibData&) = default;
    virtual ~DlgEditLibData() = default;

    // Fills the three file lists from the library folder, each sorted ignoring case: the drawings
    // of "User Sections\\" (file names with ".dwg"), the tables of "prof\\" (names without
    // ".pr") and the pictures of "Images\\" (file names).
    void GetAvailableFiles();

    // JSON for samples and fixtures:
    // {"groups": [{"id", "enabled", "image", "names"}], "types": [{"enabled", "image", "groupId",
    //  "valuesTable", "names"}], "userSections": [], "valuesTables": [], "images": []}; members
    // that are left out keep their defaults.
    std::string toJson() const;
    // On any fault the record is unchanged and `error` says why.
    bool fromJson(std::string_view text, std::string* error = nullptr);

    friend bool operator==(const DlgEditLibData&, const DlgEditLibData&) = default;

    Vrk_StringArray userSections;
    Vrk_StringArray valuesTables;
    Vrk_StringArray images;
    SectionGroupArray groups;
    Vrk_Array<SectionType> types;
};

// The languages of the installation; one entry ("English") when it lists none.
Vrk_StringArray libraryLanguages();
