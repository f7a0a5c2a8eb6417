/*
 * Keeps typed settings in a vector, in the order they were first set, with a hash index from the
 * upper-cased key to the position. The typed setters all go through `set`, which refuses what the
 * text form cannot hold, and the getters go through `find`. `toText` walks the vector, while
 * `fromText` cuts its input at the separators and feeds each group of three fields back through
 * `set`. The file functions add only the Windows-1252 conversion and the disk access.
 */
#include "module/spreadsheet/simple_props_list.h"

#include <cstdlib>

#include "core/files/home_path.h"
#include "core/files/text_format.h"
#include "platform/os/fs.h"

namespace {

bool holdsSeparator(const Vrk_String& text) {
    return text.find(Vrk_SimplePropsList::kSeparator) >= 0;
}

// strtol's rule, which saturates where the number would overflow.
long toLong(const Vrk_String& text) {
    return std::strtol(text.toUtf8().c_str(), nullptr, 10);
}

Vrk_SimpleProp parseValue(const Vrk_String& kindField, const Vrk_String& valueField) {
    // The numbers are the `Vrk_SimplePropKind` values that `toText` writes. Any other number gives
    // kind None, and the value field is dropped.
    switch (kindField.toInt()) {
        case 1: return Vrk_SimpleProp::ofDouble(valueField.toDouble());
        case 2: return Vrk_SimpleProp::ofInt(valueField.toInt());
        case 3: return Vrk_SimpleProp::ofLong(toLong(valueField));
        case 4: return Vrk_SimpleProp::ofText(valueField);
        default: return {};
    }
}

Vrk_String valueText(const Vrk_SimpleProp& v) {
    switch (v.kind) {
        // Two decimals are all that is kept: 2.345 is written as 2.35 and reads back as 2.35.
        case Vrk_SimplePropKind::Double: return Vrk_String::format(u"%.2f", v.doubleValue);
        case Vrk_SimplePropKind::Int: return Vrk_String(v.intValue);
        case Vrk_SimplePropKind::Long: return Vrk_String(v.longValue);
        case Vrk_SimplePropKind::Text: return v.text;
        case Vrk_SimplePropKind::None: break;
    }
    return {};
}

}  // namespace

Vrk_SimpleProp Vrk_SimpleProp::ofDouble(double v) {
    Vrk_SimpleProp p;
    p.kind = Vrk_SimplePropKind::Double;
    p.doubleValue = v;
    return p;
}

Vrk_SimpleProp Vrk_SimpleProp::ofInt(int v) {
    Vrk_SimpleProp p;
    p.kind = Vrk_SimplePropKind::Int;
    p.intValue = v;
    return p;
}

Vrk_SimpleProp Vrk_SimpleProp::ofLong(long v) {
    Vrk_SimpleProp p;
    p.kind = Vrk_SimplePropKind::Long;
    p.longValue = v;
    return p;
}

Vrk_SimpleProp Vrk_SimpleProp::ofText(const Vrk_String& v) {
    Vrk_SimpleProp p;
    p.kind = Vrk_SimplePropKind::Text;
    p.text = v;
    return p;
}

std::u16string Vrk_SimplePropsList::folded(const Vrk_String& key) {
    return key.toUpper().str();
}

bool Vrk_SimplePropsList::set(const Vrk_String& key, const Vrk_SimpleProp& value) {
    if (key.isEmpty() || holdsSeparator(key) || holdsSeparator(value.text))
        return false;
    Vrk_SimpleProp stored = value;
    // Text left on another kind is never written out, so keeping it would make a list differ from
    // its own copy read back.
    if (stored.kind != Vrk_SimplePropKind::Text)
        stored.text.setEmpty();
    // The size is the position a new entry is about to take. For a known key `try_emplace` leaves
    // the index as it is and `it` gives the old position, so only the value changes and the key
    // keeps its first spelling.
    auto [it, added] = index_.try_emplace(folded(key), entries_.size());
    if (added)
        entries_.push_back({key, std::move(stored)});
    else
        entries_[it->second].value = std::move(stored);
    return true;
}

bool Vrk_SimplePropsList::setDouble(const Vrk_String& key, double value) {
    return set(key, Vrk_SimpleProp::ofDouble(value));
}

bool Vrk_SimplePropsList::setInt(const Vrk_String& key, int value) {
    return set(key, Vrk_SimpleProp::ofInt(value));
}

bool Vrk_SimplePropsList::setBool(const Vrk_String& key, bool value) {
    return set(key, Vrk_SimpleProp::ofInt(value ? 1 : 0));
}

bool Vrk_SimplePropsList::setLong(const Vrk_String& key, long value) {
    return set(key, Vrk_SimpleProp::ofLong(value));
}

bool Vrk_SimplePropsList::setText(const Vrk_String& key, const Vrk_String& value) {
    return set(key, Vrk_SimpleProp::ofText(value));
}

// The pointer leads into `entries_`, so adding a key or clearing the list can invalidate it.
const Vrk_SimpleProp* Vrk_SimplePropsList::find(const Vrk_String& key) const {
    auto it = index_.find(folded(key));
    return it == index_.end() ? nullptr : &entries_[it->second].value;
}

bool Vrk_SimplePropsList::getDouble(const Vrk_String& key, double& value) const {
    return get(key, Vrk_SimplePropKind::Double, &Vrk_SimpleProp::doubleValue, value);
}

bool Vrk_SimplePropsList::getInt(const Vrk_String& key, int& value) const {
    return get(key, Vrk_SimplePropKind::Int, &Vrk_SimpleProp::intValue, value);
}

bool Vrk_SimplePropsList::getBool(const Vrk_String& key, bool& value) const {
    int v = 0;
    if (!getInt(key, v))
        return false;
    // Any nonzero Int reads as true, not just the 1 that `setBool` stores.
    value = v != 0;
    return true;
}

bool Vrk_SimplePropsList::getLong(const Vrk_String& key, long& value) const {
    return get(key, Vrk_SimplePropKind::Long, &Vrk_SimpleProp::longValue, value);
}

bool Vrk_SimplePropsList::getText(const Vrk_String& key, Vrk_String& value) const {
    return get(key, Vrk_SimplePropKind::Text, &Vrk_SimpleProp::text, value);
}

Vrk_String Vrk_SimplePropsList::keyAt(int index) const {
    if (index < 0 || index >= length())
        return {};
    return entries_[static_cast<std::size_t>(index)].key;
}

const Vrk_SimpleProp* Vrk_SimplePropsList::valueAt(int index) const {
    if (index < 0 || index >= length())
        return nullptr;
    return &entries_[static_cast<std::size_t>(index)].value;
}

void Vrk_SimplePropsList::clear() {
    // Both go together, since positions left in the index would point past the end of the emptied
    // vector.
    entries_.clear();
    index_.clear();
}

Vrk_String Vrk_SimplePropsList::toText() const {
    Vrk_String out;
    for (const Entry& e : entries_) {
        out.append(e.key).append(kSeparator);
        out.append(Vrk_String(static_cast<int>(e.value.kind))).append(kSeparator);
        out.append(valueText(e.value)).append(kSeparator);
    }
    return out;
}

int Vrk_SimplePropsList::fromText(const Vrk_String& text) {
    clear();
    Vrk_String fields[3];
    int filled = 0;
    std::u16string_view rest = text.view();
    while (!rest.empty()) {
        std::size_t end = rest.find(kSeparator);
        if (end == std::u16string_view::npos)
            break;  // the unfinished entry at the end
        // Fields collect until three are there. In "a¤2¤1¤b¤4" the third separator sets a to 1; b
        // then fills the first slot, the 4 has no separator after it, and the loop ends without
        // setting b.
        fields[filled++] = Vrk_String(rest.substr(0, end));
        rest.remove_prefix(end + 1);
        if (filled < 3)
            continue;
        filled = 0;
        // The fields were cut at separators and cannot hold one, so an empty key is the only thing
        // `set` can refuse here.
        if (!set(fields[0], parseValue(fields[1], fields[2])))
            break;
    }
    // A key that occurs twice counts once: "a¤2¤1¤A¤4¤z¤" gives 1.
    return length();
}

bool Vrk_SimplePropsList::readFile(const Vrk_String& path) {
    // Comes before the checks, so a failed read leaves an empty list and not the old settings.
    clear();
    if (path.isEmpty())
        return false;
    auto where = vrk::files::toLinuxPath(path.view());
    if (!where)
        return false;
    auto data = vrk::os::readFile(*where);
    if (!data)
        return false;
    // Windows-1252 maps each byte to one character and 0xA4 to the separator, so the file form
    // reads as the text form of its characters.
    fromText(Vrk_String::fromCp1252(*data));
    return true;
}

bool Vrk_SimplePropsList::writeFile(const Vrk_String& path) const {
    const Vrk_String text = toText();
    // Tested before anything is saved, so a refused list leaves an existing file as it was.
    if (!text.isCp1252()) {
        vrk::files::reportFileError(path, 0, "a setting holds a character that the file cannot hold");
        return false;
    }
    return !path.isEmpty() && vrk::files::saveFile(path, text.toCp1252());
}
