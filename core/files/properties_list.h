#pragma once
// A key/value list of typed values (text, integer, double) that keeps the order in which keys
// were first set, and its file. Keys compare exactly.
#include <string>
#include <cstdint>
#include <vector>

#include "core/strings/vrk_string.h"
#include "platform/cad/acad.h"

class Vrk_PropertiesList {
public:
    enum class Kind { Text, Integer, Double };

    // Replaces the list with the file's contents. eFileNotFound when there is no such file,
    // eFileAccessErr when it cannot be read, eInvalidFileFormat when it is malformed (the
    // command line then names the file and the line); on any failure the list is unchanged.
    Acad::ErrorStatus readFromFile(const Vrk_String& path);
    // Saves atomically: a failed save (eFileAccessErr) leaves the file that was there.
    Acad::ErrorStatus writeToFile(const Vrk_String& path) const;

    // Setting a key that exists replaces its value and kind in its place.
    Acad::ErrorStatus setProperty(const Vrk_String& key, const Vrk_String& value);
    Acad::ErrorStatus setProperty(const Vrk_String& key, int value);
    Acad::ErrorStatus setProperty(const Vrk_String& key, double value);
    // eKeyNotFound for a missing key, eInvalidInput when the stored kind differs (an integer
    // reads as a double); `value` changes only on eOk.
    Acad::ErrorStatus getProperty(const Vrk_String& key, Vrk_String& value) const;
    Acad::ErrorStatus getProperty(const Vrk_String& key, int& value) const;
    Acad::ErrorStatus getProperty(const Vrk_String& key, double& value) const;

    bool hasProperty(const Vrk_String& key) const;
    bool removeProperty(const Vrk_String& key);
    void clear();
    int length() const { return static_cast<int>(entries_.size()); }
    // The key at `index` in order, the empty text outside 0..length-1.
    Vrk_String keyAt(int index) const;
    Kind kindAt(int index) const;

    friend bool operator==(const Vrk_PropertiesList& a, const Vrk_PropertiesList& b);

private:
    struct Entry {
        Vrk_String key;
        Kind kind = Kind::Text;
        Vrk_String text;
        int integer = 0;
        double number = 0;
    };
    Entry& slot(const Vrk_String& key, Kind kind);
    const Entry* lookUp(const Vrk_String& key) const;
    // The index_ position that holds `key`'s entry, or the empty one where it would go.
    std::size_t probe(const Vrk_String& key, std::uint32_t hash) const;
    void rebuildIndex(std::size_t capacity);

    // Open addressing over entries_: a slot holds an entry's position + 1 (0 when empty) and
    // the key's hash, so that probing rarely touches the entries. Kept at most half full; its
    // size is a power of two.
    struct Slot {
        std::uint32_t at = 0;
        std::uint32_t hash = 0;
    };
    std::vector<Entry> entries_;
    std::vector<Slot> index_;
};
