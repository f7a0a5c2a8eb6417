#pragma once
// An ordered list of typed key/value entries, as the spreadsheet documents carry their settings.
//
// Keys compare ignoring case (upper-cased character by character); setting a key that exists
// replaces its value in place, a new key is appended, an empty key is refused.
//
// Text form: for each entry "key¤kind¤value¤" (separator U+00A4), doubles written "%.2f". File
// form: the same bytes in Windows-1252, where the separator is the byte 0xA4. Neither form has
// escapes, so a key or text value holding the separator cannot be stored and is refused when it
// is set: a list never holds an entry that would read back differently.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/strings/vrk_string.h"

enum class Vrk_SimplePropKind : int { None = 0, Double = 1, Int = 2, Long = 3, Text = 4 };

struct Vrk_SimpleProp {
    Vrk_SimplePropKind kind = Vrk_SimplePropKind::None;
    double doubleValue = 0;
    int intValue = 0;
    long longValue = 0;
    Vrk_String text;  // empty unless kind is Text

    static Vrk_SimpleProp ofDouble(double v);
    static Vrk_SimpleProp ofInt(int v);
    static Vrk_SimpleProp ofLong(long v);
    static Vrk_SimpleProp ofText(const Vrk_String& v);

    friend bool operator==(const Vrk_SimpleProp&, const Vrk_SimpleProp&) = default;
};

class Vrk_SimplePropsList {
public:
    static constexpr char16_t kSeparator = u'\u00A4';

    Vrk_SimplePropsList() = default;
    Vrk_SimplePropsList(const Vrk_SimplePropsList&) = default;
    Vrk_SimplePropsList& operator=(const Vrk_SimplePropsList&) = default;
    virtual ~Vrk_SimplePropsList() = default;

    // False, and nothing changes, for an empty key or a key or text holding the separator.
    bool set(const Vrk_String& key, const Vrk_SimpleProp& value);
    bool setDouble(const Vrk_String& key, double value);
    bool setInt(const Vrk_String& key, int value);
    bool setBool(const Vrk_String& key, bool value);  // kind Int, 1 or 0
    bool setLong(const Vrk_String& key, long value);
    bool setText(const Vrk_String& key, const Vrk_String& value);

    // True only when the key exists with the matching kind (a bool needs kind Int); `value`
    // changes only then.
    bool getDouble(const Vrk_String& key, double& value) const;
    bool getInt(const Vrk_String& key, int& value) const;
    bool getBool(const Vrk_String& key, bool& value) const;
    bool getLong(const Vrk_String& key, long& value) const;
    bool getText(const Vrk_String& key, Vrk_String& value) const;
    // The entry's value, null when the key is missing.
    const Vrk_SimpleProp* find(const Vrk_String& key) const;
    bool has(const Vrk_String& key) const { return find(key) != nullptr; }

    int length() const { return static_cast<int>(entries_.size()); }
    // In order; the empty key outside 0..length-1.
    Vrk_String keyAt(int index) const;
    const Vrk_SimpleProp* valueAt(int index) const;
    void clear();

    Vrk_String toText() const;
    // Both clear the list first. Every third separator completes an entry; an unfinished entry
    // at the end is dropped, and an entry that cannot be set (an empty key) ends the reading,
    // since nothing after it can be trusted to line up. fromText gives the number of entries read.
    int fromText(const Vrk_String& text);
    // A home-platform path. False for an empty path or a file that cannot be read.
    bool readFile(const Vrk_String& path);
    // Saved atomically. False, with the file untouched, when the path cannot be written or an
    // entry holds a character that Windows-1252 has no byte for.
    bool writeFile(const Vrk_String& path) const;

    friend bool operator==(const Vrk_SimplePropsList& a, const Vrk_SimplePropsList& b) {
        return a.entries_ == b.entries_;
    }

private:
    struct Entry {
        Vrk_String key;
        Vrk_SimpleProp value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    static std::u16string folded(const Vrk_String& key);
    template <class T>
    bool get(const Vrk_String& key, Vrk_SimplePropKind kind, T Vrk_SimpleProp::*member, T& value) const {
        const Vrk_SimpleProp* p = find(key);
        if (!p || p->kind != kind)
            return false;
        value = p->*member;
        return true;
    }

    std::vector<Entry> entries_;
    // Upper-cased key to position in entries_.
    std::unordered_map<std::u16string, std::size_t> index_;
};
