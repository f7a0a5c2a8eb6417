#include "core/files/properties_list.h"

#include <bit>
#include <cstdint>

#include "core/files/home_path.h"
#include "core/files/text_format.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"

using vrk::files::reportFileError;

namespace {

constexpr std::string_view kKeySeparators = "=";

char kindLetter(Vrk_PropertiesList::Kind kind) {
    switch (kind) {
    case Vrk_PropertiesList::Kind::Integer: return 'i';
    case Vrk_PropertiesList::Kind::Double: return 'd';
    default: return 's';
    }
}

// Position of the first '=' that is not part of an escape, npos when there is none.
std::size_t unescapedEquals(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\')
            ++i;
        else if (s[i] == '=')
            return i;
    }
    return std::string_view::npos;
}

}  // namespace

namespace {
std::uint32_t hashOf(const Vrk_String& key) {
    return static_cast<std::uint32_t>(std::hash<Vrk_String>{}(key));
}
}  // namespace

std::size_t Vrk_PropertiesList::probe(const Vrk_String& key, std::uint32_t hash) const {
    const std::size_t mask = index_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = index_[i];
        if (slot.at == 0 || (slot.hash == hash && entries_[slot.at - 1].key == key))
            return i;
    }
}

void Vrk_PropertiesList::rebuildIndex(std::size_t capacity) {
    std::size_t size = 16;
    while (size < 2 * capacity)
        size *= 2;
    index_.assign(size, Slot{});
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::uint32_t hash = hashOf(entries_[i].key);
        index_[probe(entries_[i].key, hash)] = Slot{static_cast<std::uint32_t>(i + 1), hash};
    }
}

// The entry of `key`, made at the end when new, holding nothing but its kind.
Vrk_PropertiesList::Entry& Vrk_PropertiesList::slot(const Vrk_String& key, Kind kind) {
    if (2 * (entries_.size() + 1) > index_.size())
        rebuildIndex(2 * (entries_.size() + 1));
    const std::uint32_t hash = hashOf(key);
    Slot& slot = index_[probe(key, hash)];
    if (slot.at == 0) {
        entries_.push_back(Entry{});
        slot = Slot{static_cast<std::uint32_t>(entries_.size()), hash};
    }
    Entry& e = entries_[slot.at - 1];
    e = Entry{};
    e.key = key;
    e.kind = kind;
    return e;
}

const Vrk_PropertiesList::Entry* Vrk_PropertiesList::lookUp(const Vrk_String& key) const {
    if (index_.empty())
        return nullptr;
    std::uint32_t at = index_[probe(key, hashOf(key))].at;
    return at == 0 ? nullptr : &entries_[at - 1];
}

Acad::ErrorStatus Vrk_PropertiesList::setProperty(const Vrk_String& key, const Vrk_String& value) {
    slot(key, Kind::Text).text = value;
    return Acad::eOk;
}

Acad::ErrorStatus Vrk_PropertiesList::setProperty(const Vrk_String& key, int value) {
    slot(key, Kind::Integer).integer = value;
    return Acad::eOk;
}

Acad::ErrorStatus Vrk_PropertiesList::setProperty(const Vrk_String& key, double value) {
    slot(key, Kind::Double).number = value;
    return Acad::eOk;
}

namespace {
// The status of a look-up: the key must be there and its value of a kind the caller can take.
Acad::ErrorStatus found(const void* entry, bool kindFits) {
    return !entry ? Acad::eKeyNotFound : kindFits ? Acad::eOk : Acad::eInvalidInput;
}
}  // namespace

Acad::ErrorStatus Vrk_PropertiesList::getProperty(const Vrk_String& key, Vrk_String& value) const {
    const Entry* e = lookUp(key);
    Acad::ErrorStatus es = found(e, e && e->kind == Kind::Text);
    if (es == Acad::eOk)
        value = e->text;
    return es;
}

Acad::ErrorStatus Vrk_PropertiesList::getProperty(const Vrk_String& key, int& value) const {
    const Entry* e = lookUp(key);
    Acad::ErrorStatus es = found(e, e && e->kind == Kind::Integer);
    if (es == Acad::eOk)
        value = e->integer;
    return es;
}

// An integer reads as a double as well.
Acad::ErrorStatus Vrk_PropertiesList::getProperty(const Vrk_String& key, double& value) const {
    const Entry* e = lookUp(key);
    Acad::ErrorStatus es = found(e, e && e->kind != Kind::Text);
    if (es == Acad::eOk)
        value = e->kind == Kind::Integer ? e->integer : e->number;
    return es;
}

bool Vrk_PropertiesList::hasProperty(const Vrk_String& key) const {
    return lookUp(key) != nullptr;
}

bool Vrk_PropertiesList::removeProperty(const Vrk_String& key) {
    const Entry* e = lookUp(key);
    if (!e)
        return false;
    entries_.erase(entries_.begin() + (e - entries_.data()));
    rebuildIndex(entries_.size());
    return true;
}

void Vrk_PropertiesList::clear() {
    entries_.clear();
    index_.clear();
}

Vrk_String Vrk_PropertiesList::keyAt(int index) const {
    return index >= 0 && index < length() ? entries_[static_cast<std::size_t>(index)].key : Vrk_String();
}

Vrk_PropertiesList::Kind Vrk_PropertiesList::kindAt(int index) const {
    return index >= 0 && index < length() ? entries_[static_cast<std::size_t>(index)].kind : Kind::Text;
}

// Doubles compare by their bits, so that a list equals itself read back even with NaN in it.
bool operator==(const Vrk_PropertiesList& a, const Vrk_PropertiesList& b) {
    if (a.entries_.size() != b.entries_.size())
        return false;
    for (std::size_t i = 0; i < a.entries_.size(); ++i) {
        const auto& x = a.entries_[i];
        const auto& y = b.entries_[i];
        if (x.key != y.key || x.kind != y.kind || x.text != y.text || x.integer != y.integer ||
            std::bit_cast<std::uint64_t>(x.number) != std::bit_cast<std::uint64_t>(y.number))
            return false;
    }
    return true;
}

// Format: UTF-8 text, one property per line: a kind letter ('s' text, 'i' integer, 'd'
// double), one blank, the key, '=', the value, e.g. "d topLeftX0=0.125". Keys and texts are
// escaped as core/files/text_format.h describes, and an '=' inside a key is written "\=".
// Integers are decimal; doubles are the shortest form that reads back to the same bits ("inf",
// "-inf", "nan" included). Empty lines and lines starting with '#' are skipped; LF and CRLF both
// end a line; a UTF-8 byte-order mark at the start is skipped. A key that appears twice takes
// the later value in the earlier place.
Acad::ErrorStatus Vrk_PropertiesList::readFromFile(const Vrk_String& path) {
    auto where = vrk::files::toLinuxPath(path.view());
    if (!where)
        return Acad::eFileNotFound;
    if (!vrk::os::isRegularFile(*where))
        return vrk::os::exists(*where) ? Acad::eFileAccessErr : Acad::eFileNotFound;
    auto data = vrk::os::readFile(*where);
    if (!data) {
        reportFileError(path, 0, data.message());
        return Acad::eFileAccessErr;
    }
    const auto lines = vrk::files::splitLines(*data);
    Vrk_PropertiesList read;
    read.entries_.reserve(lines.size());
    read.rebuildIndex(lines.size());
    std::u16string key, text;
    int lineNo = 0;
    for (std::string_view line : lines) {
        ++lineNo;
        if (line.empty() || line.front() == '#')
            continue;
        auto fail = [&](std::string_view what) {
            reportFileError(path, lineNo, what);
            return Acad::eInvalidFileFormat;
        };
        if (!vrk::os::isValidUtf8(line))
            return fail("the text is not valid UTF-8");
        if (line.size() < 2 || line[1] != ' ' || (line[0] != 's' && line[0] != 'i' && line[0] != 'd'))
            return fail("expected a kind letter (s, i or d) and a blank before the key");
        std::string_view rest = line.substr(2);
        std::size_t eq = unescapedEquals(rest);
        if (eq == std::string_view::npos)
            return fail("expected \"key=value\"");
        const char* error = nullptr;
        if (!vrk::files::unescape(rest.substr(0, eq), key, kKeySeparators, error))
            return fail(error);
        std::string_view value = rest.substr(eq + 1);
        if (line[0] == 's') {
            if (!vrk::files::unescape(value, text, {}, error))
                return fail(error);
            read.setProperty(Vrk_String(key), Vrk_String(text));
        } else if (line[0] == 'i') {
            int v = 0;
            if (!vrk::files::parseInt(value, v))
                return fail("the value is not a whole number in range");
            read.setProperty(Vrk_String(key), v);
        } else {
            double v = 0;
            if (!vrk::files::parseDouble(value, v))
                return fail("the value is not a number in range");
            read.setProperty(Vrk_String(key), v);
        }
    }
    *this = std::move(read);
    return Acad::eOk;
}

Acad::ErrorStatus Vrk_PropertiesList::writeToFile(const Vrk_String& path) const {
    std::string data;
    data.reserve(entries_.size() * 24);
    for (const Entry& e : entries_) {
        data += kindLetter(e.kind);
        data += ' ';
        vrk::files::appendEscaped(data, e.key.view(), kKeySeparators);
        data += '=';
        switch (e.kind) {
        case Kind::Text: vrk::files::appendEscaped(data, e.text.view()); break;
        case Kind::Integer: data += std::to_string(e.integer); break;
        case Kind::Double: data += vrk::files::formatDouble(e.number); break;
        }
        data += '\n';
    }
    return vrk::files::saveFile(path, data) ? Acad::eOk : Acad::eFileAccessErr;
}
