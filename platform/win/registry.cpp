/*
 * Holds two key trees in memory, one for each root, and mirrors them to a JSON file. The first
 * call that needs a key loads the file; later calls work on the nodes in memory. A change to a
 * lasting key rewrites the whole file, unless a write batch holds it back until the outermost
 * batch ends. A handle stands for a node and the access it was opened with, and shares ownership
 * of the node, so a key deleted under an open handle can still be recognised and answered with
 * ERROR_KEY_DELETED.
 */
#include "platform/win/registry.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/os/fs.h"
#include "platform/os/utf.h"

namespace vrk::win {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxNameLength = 255;       // characters of a key name
constexpr std::size_t kMaxValueNameLength = 16383;
constexpr std::size_t kMaxDepth = 512;
// In bytes: 1048576, for the data of one value.
constexpr DWORD kMaxValueSize = 1u << 20;

// Names compare without regard to case (simple mapping of the Latin, Greek and Cyrillic
// letters, as the home platform's registry does for the names people use).
std::u16string fold(std::u16string_view name) {
    std::u16string out(name);
    for (char16_t& c : out) {
        // "É" (0xC9) becomes 0xE9 by adding 32, "Ё" (0x401) becomes 0x451 by adding 80. 0xD7 is
        // the multiplication sign and 0x3A2 is unassigned, so neither is a letter to fold.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = char16_t(c + 32);
        else if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2)) c = char16_t(c + 32);
        else if (c >= 0x410 && c <= 0x42F) c = char16_t(c + 32);
        else if (c >= 0x400 && c <= 0x40F) c = char16_t(c + 80);
    }
    return out;
}

struct Value {
    std::u16string name;
    DWORD type = REG_NONE;
    // The raw bytes as the caller gave them, for text including its terminating null if there was
    // one.
    std::string data;
};

// One key. The maps are keyed by the folded name, while the node keeps the spelling it was created
// with, which is what enumeration and the file show.
struct Node {
    std::u16string name;
    std::size_t depth = 0;  // a root is 0; the file holds at most kMaxDepth levels
    // Set when the key is taken out of the tree; handles that still share the node then get
    // ERROR_KEY_DELETED.
    bool deleted = false;
    // Kept in memory only: neither this key nor what is below it goes to the file.
    bool isVolatile = false;
    std::map<std::u16string, std::shared_ptr<Node>> children;  // by folded name
    std::map<std::u16string, Value> values;                    // by folded name
};

// What a handle stands for. Two handles to one key share the node but may differ in access.
struct OpenKey {
    std::shared_ptr<Node> node;
    REGSAM access = 0;
};

struct Registry {
    bool loaded = false;
    std::string fileOverride;
    std::string loadMessage;
    bool noticeToStderr = true;
    // The outcome of the latest write attempt. RegSetValueEx uses it to decide whether an
    // unchanged value must be written again, and RegFlushKey returns it.
    LSTATUS lastWrite = ERROR_SUCCESS;
    std::shared_ptr<Node> currentUser, localMachine;
    std::unordered_map<std::uintptr_t, OpenKey> open;
    std::uintptr_t nextHandle = 0x1000;
    int batches = 0;       // open write batches: changes wait for the outermost one to end
    bool pending = false;  // a change waits for its write
};

Registry& state() {
    static auto* r = new Registry;  // lives for the process
    return *r;
}

const char* rootName(bool user) { return user ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE"; }

// ---- the file

const char* typeName(DWORD type) {
    // A type without a name gives null; valueToJson then stores its number, which typeFromJson
    // accepts as well.
    switch (type) {
        case REG_NONE: return "REG_NONE";
        case REG_SZ: return "REG_SZ";
        case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
        case REG_BINARY: return "REG_BINARY";
        case REG_DWORD: return "REG_DWORD";
        case REG_MULTI_SZ: return "REG_MULTI_SZ";
        case REG_QWORD: return "REG_QWORD";
        default: return nullptr;
    }
}

std::optional<DWORD> typeFromJson(const Json& j) {
    if (j.is_number_unsigned() && j.get<std::uint64_t>() <= 0xFFFFFFFFu) return DWORD(j.get<std::uint64_t>());
    if (!j.is_string()) return std::nullopt;
    for (DWORD t : {REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, REG_QWORD}) {
        if (j.get<std::string>() == typeName(t)) return t;
    }
    return std::nullopt;
}

std::u16string unitsOf(const std::string& bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    // Low byte first: AC 20 becomes 0x20AC. The BYTE casts matter where char is signed, since a
    // byte of 0x80 or more would otherwise spread ones into the high half. An odd last byte is
    // dropped, so valueToJson checks for an even size first.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = char16_t(BYTE(bytes[2 * i]) | (BYTE(bytes[2 * i + 1]) << 8));
    return out;
}

// The reverse of unitsOf: 0x20AC is stored as AC 20.
std::string bytesOf(std::u16string_view units) {
    std::string out;
    for (char16_t c : units) {
        out.push_back(char(c & 0xFF));
        out.push_back(char(c >> 8));
    }
    return out;
}

std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char b : bytes) {
        out.push_back(digits[BYTE(b) >> 4]);
        out.push_back(digits[BYTE(b) & 15]);
    }
    return out;
}

std::optional<std::string> fromHex(const std::string& hex) {
    // Two digits make a byte, so an odd length cannot be valid. An empty string is valid and gives
    // empty data.
    if (hex.size() % 2) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "4a" gives 4 * 16 + 10 = 74.
        out.push_back(char(hi * 16 + lo));
    }
    return out;
}

// Text values are kept readable when they are one null-terminated string that survives the trip
// through UTF-8; anything else is kept as hexadecimal bytes, so nothing is ever changed.
Json valueToJson(const Value& v) {
    Json j;
    const char* name = typeName(v.type);
    j["type"] = name ? Json(name) : Json(v.type);
    if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && v.data.size() % 2 == 0 && v.data.size() >= 2) {
        std::u16string units = unitsOf(v.data);
        if (units.back() == u'\0') {
            units.pop_back();
            const std::string utf8 = os::utf16ToUtf8(units);
            // A null inside the text or an unpaired surrogate fails this test, and the value falls
            // through to the hexadecimal form below.
            if (units.find(u'\0') == std::u16string::npos && os::utf8ToUtf16(utf8) == units) {
                j["text"] = utf8;
                return j;
            }
        }
    }
    // Only a DWORD of exactly four bytes fits the number form; a file loaded with another length
    // keeps its bytes as hexadecimal.
    if (v.type == REG_DWORD && v.data.size() == 4) {
        DWORD d;
        // Copied instead of cast, since the string's bytes need not be aligned for a DWORD.
        // valueFromJson copies back in the same byte order.
        std::memcpy(&d, v.data.data(), 4);
        j["dword"] = d;
        return j;
    }
    j["hex"] = toHex(v.data);
    return j;
}

Json nodeToJson(const Node& n) {
    Json keys = Json::object(), values = Json::object();
    for (const auto& [folded, child] : n.children) {
        // Leaving the child out also leaves out its whole subtree, which is why a key made below a
        // volatile one is volatile too.
        if (!child->isVolatile) keys[os::utf16ToUtf8(child->name)] = nodeToJson(*child);
    }
    for (const auto& [folded, v] : n.values) values[os::utf16ToUtf8(v.name)] = valueToJson(v);
    // Moved, not copied: an initialiser list would copy every subtree once per level.
    Json out = Json::object();
    out["keys"] = std::move(keys);
    out["values"] = std::move(values);
    return out;
}

// Thrown while the file is being read and caught in load, which sets the file aside with this
// reason.
struct Damaged {
    std::string why;
};

// Never returns, and callers rely on that: they use the checked value right after the call.
void fail(const std::string& why) { throw Damaged{why}; }

Value valueFromJson(const std::string& name, const Json& j) {
    Value v;
    v.name = os::utf8ToUtf16(name);
    if (!j.is_object() || !j.contains("type")) fail("value \"" + name + "\" has no type");
    auto type = typeFromJson(j["type"]);
    if (!type) fail("value \"" + name + "\" has an unknown type");
    v.type = *type;
    // Tried in the order text, dword, hex. The file's text has no terminating null, so it is added
    // back here to restore the stored bytes.
    if (j.contains("text") && j["text"].is_string()) {
        v.data = bytesOf(os::utf8ToUtf16(j["text"].get<std::string>()) + u'\0');
    } else if (j.contains("dword") && j["dword"].is_number_unsigned() && j["dword"].get<std::uint64_t>() <= 0xFFFFFFFFu) {
        const DWORD d = DWORD(j["dword"].get<std::uint64_t>());
        v.data.assign(reinterpret_cast<const char*>(&d), 4);
    } else if (j.contains("hex") && j["hex"].is_string()) {
        auto bytes = fromHex(j["hex"].get<std::string>());
        if (!bytes) fail("value \"" + name + "\" has bad hexadecimal data");
        v.data = std::move(*bytes);
    } else {
        fail("value \"" + name + "\" has no data");
    }
    return v;
}

std::shared_ptr<Node> nodeFromJson(const std::u16string& name, const Json& j, std::size_t depth) {
    // Checked before going down, so the recursion over the keys of a file is bounded.
    if (depth > kMaxDepth) fail("keys are nested too deep");
    if (!j.is_object()) fail("a key is not an object");
    auto node = std::make_shared<Node>();
    node->name = name;
    node->depth = depth;
    if (j.contains("keys")) {
        if (!j["keys"].is_object()) fail("\"keys\" is not an object");
        for (const auto& [childName, child] : j["keys"].items()) {
            const std::u16string n = os::utf8ToUtf16(childName);
            // The same limits as splitPath sets: an empty name or one with a backslash could not
            // be reached through a path.
            if (n.empty() || n.size() > kMaxNameLength || n.find(u'\\') != std::u16string::npos) {
                fail("bad key name \"" + childName + "\"");
            }
            // Two names that differ only in case, such as "Demo" and "DEMO", fold to the same key
            // and count as damage instead of one silently replacing the other.
            if (!node->children.emplace(fold(n), nodeFromJson(n, child, depth + 1)).second) {
                fail("key \"" + childName + "\" appears twice");
            }
        }
    }
    if (j.contains("values")) {
        if (!j["values"].is_object()) fail("\"values\" is not an object");
        for (const auto& [valueName, value] : j["values"].items()) {
            Value v = valueFromJson(valueName, value);
            if (!node->values.emplace(fold(v.name), v).second) fail("value \"" + valueName + "\" appears twice");
        }
    }
    return node;
}

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // UTC, so the name given to a damaged file does not depend on the local time zone.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

void load() {
    Registry& r = state();
    if (r.loaded) return;
    // Set before reading, so a damaged file is handled and reported once and not on each later
    // call.
    r.loaded = true;
    r.loadMessage.clear();
    // Both roots exist from here on, whatever happens to the file, so resolve always has a node to
    // give.
    r.currentUser = std::make_shared<Node>();
    r.localMachine = std::make_shared<Node>();
    const std::string path = registryFilePath();
    // A missing file is a normal start with an empty registry and leaves no message.
    if (!os::exists(path)) return;
    auto text = os::readFile(path);
    std::string why;
    if (!text) {
        why = text.message();
    } else {
        try {
            const Json j = Json::parse(*text);
            // If "format" is not a string, value() throws, and the Json::exception handler below
            // reports damage in the same way.
            if (!j.is_object() || j.value("format", "") != "vorkan-registry") fail("not a registry file");
            if (!j.contains("version") || j["version"] != 1) fail("unknown version");
            // Both trees are built before either is installed, so damage in the second does not
            // leave a half-loaded registry.
            auto user = j.contains(rootName(true)) ? nodeFromJson(u"", j[rootName(true)], 0) : std::make_shared<Node>();
            auto machine = j.contains(rootName(false)) ? nodeFromJson(u"", j[rootName(false)], 0) : std::make_shared<Node>();
            r.currentUser = user;
            r.localMachine = machine;
            return;
        } catch (const Json::exception& e) {
            why = e.what();
        } catch (const Damaged& d) {
            why = d.why;
        }
    }
    // Keep the damaged file for whoever wants to look at it, and go on with an empty registry.
    // Never over an earlier copy: two damaged files in one second keep both.
    std::string aside = path + ".damaged-" + timestamp();
    // The first name has no number; if it is taken, "-2", "-3" and so on are tried until one is
    // free.
    for (int n = 2; os::exists(aside); ++n) aside = path + ".damaged-" + timestamp() + "-" + std::to_string(n);
    const auto moved = os::rename(path, aside);
    r.loadMessage = "The registry file " + path + " is damaged (" + why + "); " +
                    (moved ? "it was set aside as " + aside : "it could not be set aside: " + moved.message()) +
                    ", and an empty registry is used.";
    if (r.noticeToStderr) std::fprintf(stderr, "vorkan: %s\n", r.loadMessage.c_str());
}

LSTATUS save() {
    Registry& r = state();
    // Inside a batch the change is only noted. The caller gets success now, and the result of the
    // real write comes from the batch's commit.
    if (r.batches > 0) {
        r.pending = true;
        return ERROR_SUCCESS;
    }
    const Json j = {{"format", "vorkan-registry"},
                    {"version", 1},
                    {rootName(true), nodeToJson(*r.currentUser)},
                    {rootName(false), nodeToJson(*r.localMachine)}};
    const std::string path = registryFilePath();
    // A path without a slash lies in the current folder, so there is no folder to create.
    const auto slash = path.rfind('/');
    os::Status s = slash == std::string::npos ? os::Status() : os::createDirectories(path.substr(0, slash));
    if (s) s = os::writeFileAtomic(path, j.dump(1) + "\n");
    if (!s) std::fprintf(stderr, "vorkan: the registry cannot be saved: %s\n", s.message().c_str());
    // Memory keeps the change even when the write fails. The next save writes the whole tree again
    // and so makes up for it.
    r.lastWrite = s ? ERROR_SUCCESS : ERROR_CANTWRITE;
    return r.lastWrite;
}

// ---- keys

// The key a handle names with the access it was opened for; predefined roots have all access.
LSTATUS resolve(HKEY key, OpenKey& out) {
    // Loading happens here, so functions that go through resolve need no separate start-up call.
    load();
    Registry& r = state();
    if (key == HKEY_CURRENT_USER) out = OpenKey{r.currentUser, KEY_ALL_ACCESS};
    else if (key == HKEY_LOCAL_MACHINE) out = OpenKey{r.localMachine, KEY_ALL_ACCESS};
    else {
        auto it = r.open.find(std::uintptr_t(key));
        if (it == r.open.end()) return ERROR_INVALID_HANDLE;
        out = it->second;
    }
    // The caller's key is filled in even when the answer is ERROR_KEY_DELETED; callers stop on any
    // status other than success.
    return out.node->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

LSTATUS splitPath(const char16_t* subKey, std::vector<std::u16string>& parts) {
    // A null path leaves the parts empty, which means the key itself.
    if (!subKey) return ERROR_SUCCESS;
    std::u16string_view path(subKey);
    if (!path.empty() && path.front() == u'\\') return ERROR_BAD_PATHNAME;
    std::size_t start = 0;
    while (start <= path.size()) {
        // The last part has no backslash after it; min turns "not found" into the end of the path.
        const std::size_t end = std::min(path.find(u'\\', start), path.size());
        // Empty parts are skipped, so a doubled or trailing backslash does no harm: Software, two
        // backslashes, Demo and one more backslash give just Software and Demo.
        if (end > start) {
            if (end - start > kMaxNameLength) return ERROR_INVALID_PARAMETER;
            parts.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

// No parts gives the starting node back; null means some part of the path does not exist.
std::shared_ptr<Node> find(const std::shared_ptr<Node>& from, const std::vector<std::u16string>& parts) {
    std::shared_ptr<Node> node = from;
    for (const auto& part : parts) {
        auto it = node->children.find(fold(part));
        if (it == node->children.end()) return nullptr;
        node = it->second;
    }
    return node;
}

HKEY addHandle(std::shared_ptr<Node> node, REGSAM access) {
    Registry& r = state();
    const std::uintptr_t h = r.nextHandle++;
    r.open.emplace(h, OpenKey{std::move(node), access});
    return HKEY(h);
}

// Marks the whole subtree, because handles may be open on keys far below the one that is deleted.
void markDeleted(Node& node) {
    node.deleted = true;
    for (auto& [name, child] : node.children) markDeleted(*child);
}

// A missing name and an empty one both mean the key's default value, stored under the empty name.
std::u16string_view nameOf(const char16_t* name) { return name ? std::u16string_view(name) : std::u16string_view(); }

// Copies a name into a caller's buffer of `*length` characters (room for the null included).
LSTATUS copyName(const std::u16string& name, char16_t* out, DWORD* length) {
    if (!length) return ERROR_INVALID_PARAMETER;
    // A name of 5 characters needs a length of at least 6, for the null. Either way the length
    // comes back as 5, without the null.
    if (!out || *length <= name.size()) {
        *length = DWORD(name.size());
        return ERROR_MORE_DATA;
    }
    std::copy(name.begin(), name.end(), out);
    out[name.size()] = u'\0';
    *length = DWORD(name.size());
    return ERROR_SUCCESS;
}

LSTATUS copyData(const Value& v, DWORD* type, BYTE* data, DWORD* size) {
    if (type) *type = v.type;
    // Without a buffer the call is a question for the type and size, and it succeeds.
    if (!data) {
        if (size) *size = DWORD(v.data.size());
        return ERROR_SUCCESS;
    }
    if (!size) return ERROR_INVALID_PARAMETER;
    // Nothing is copied in part: the needed size goes back, so the caller can retry with a larger
    // buffer.
    if (*size < v.data.size()) {
        *size = DWORD(v.data.size());
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, v.data.data(), v.data.size());
    *size = DWORD(v.data.size());
    return ERROR_SUCCESS;
}

}  // namespace

// Batches nest by counting. Of two nested ones, the inner end brings the count from 2 to 1 and
// writes nothing; the outer brings it to 0 and writes.
RegistryWriteBatch::RegistryWriteBatch() { ++state().batches; }

RegistryWriteBatch::~RegistryWriteBatch() { commit(); }

LSTATUS RegistryWriteBatch::commit() {
    // The flag lets commit be called by hand and again by the destructor while the count drops
    // just once; the second call repeats the first status.
    if (open_) {
        open_ = false;
        Registry& r = state();
        if (--r.batches == 0 && r.pending) {
            // Cleared before save; the count is 0 by now, so save writes instead of noting the
            // change again.
            r.pending = false;
            status_ = save();
        }
    }
    return status_;
}

std::string registryFilePath() {
    const Registry& r = state();
    return r.fileOverride.empty() ? os::userConfigDir() + "/vorkan/registry.json" : r.fileOverride;
}

void setRegistryFile(std::string path) {
    state().fileOverride = std::move(path);
    // Needed so that the next access reads the new path; the trees in memory still come from the
    // old one.
    reloadRegistry();
}

void reloadRegistry() {
    Registry& r = state();
    r.loaded = false;
    // Open handles point into the old tree, so they are dropped and answer ERROR_INVALID_HANDLE
    // from now on. The new tree is read at the next call that needs it.
    r.open.clear();
    r.lastWrite = ERROR_SUCCESS;
}

const std::string& registryLoadMessage() {
    // Forces the load, so the message belongs to the current file; it is empty when nothing was
    // wrong.
    load();
    return state().loadMessage;
}

// Has an effect only if it is set before the load that finds the damage.
void setRegistryLoadNotice(bool toStderr) { state().noticeToStderr = toStderr; }

}  // namespace vrk::win

using namespace vrk::win;

LSTATUS RegCreateKeyEx(HKEY key, const char16_t* subKey, DWORD reserved, const char16_t*, DWORD options,
                       REGSAM access, const void*, HKEY* result, DWORD* disposition) {
    if (!result || reserved != 0) return ERROR_INVALID_PARAMETER;
    *result = HKEY_NULL;
    OpenKey base;
    if (LSTATUS s = resolve(key, base); s != ERROR_SUCCESS) return s;
    std::vector<std::u16string> parts;
    if (LSTATUS s = splitPath(subKey, parts); s != ERROR_SUCCESS) return s;
    std::shared_ptr<Node> node = base.node;
    bool created = false;
    // The right to create is asked for only when some part of the path is missing; an existing key
    // opens without it. Checking before the loop keeps a refused call from leaving half a path
    // behind.
    if (!(base.access & KEY_CREATE_SUB_KEY) && !find(base.node, parts)) return ERROR_ACCESS_DENIED;
    // A base at depth 510 with three parts would reach 513 and is refused before anything is
    // created.
    if (base.node->depth + parts.size() > kMaxDepth) return ERROR_INVALID_PARAMETER;
    for (const auto& part : parts) {
        auto it = node->children.find(fold(part));
        if (it == node->children.end()) {
            auto child = std::make_shared<Node>();
            child->name = part;
            child->depth = node->depth + 1;
            // Volatile is inherited, since a lasting key below one that is not saved could not be
            // saved either.
            child->isVolatile = (options & REG_OPTION_VOLATILE) || node->isVolatile;
            it = node->children.emplace(fold(part), child).first;
            created = true;
        }
        node = it->second;
    }
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = addHandle(node, access);
    // The handle is already given out here, so a caller told that the write failed still has one
    // to close. A new volatile key changes nothing in the file.
    if (created && !node->isVolatile) return save();
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyEx(HKEY key, const char16_t* subKey, DWORD, REGSAM access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = HKEY_NULL;
    OpenKey base;
    if (LSTATUS s = resolve(key, base); s != ERROR_SUCCESS) return s;
    std::vector<std::u16string> parts;
    if (LSTATUS s = splitPath(subKey, parts); s != ERROR_SUCCESS) return s;
    auto node = find(base.node, parts);
    // Opening never creates; RegCreateKeyEx is the call that adds missing parts.
    if (!node) return ERROR_FILE_NOT_FOUND;
    *result = addHandle(node, access);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKey(HKEY key, const char16_t* subKey, HKEY* result) {
    return RegCreateKeyEx(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LSTATUS RegOpenKey(HKEY key, const char16_t* subKey, HKEY* result) {
    return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LSTATUS RegCloseKey(HKEY key) {
    // The roots are not in the handle table; closing one does nothing and it stays usable.
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    load();
    return state().open.erase(std::uintptr_t(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueEx(HKEY key, const char16_t* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    OpenKey k;
    if (LSTATUS s = resolve(key, k); s != ERROR_SUCCESS) return s;
    if (!(k.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    auto it = k.node->values.find(fold(nameOf(valueName)));
    if (it == k.node->values.end()) return ERROR_FILE_NOT_FOUND;
    return copyData(it->second, type, data, size);
}

LSTATUS RegSetValueEx(HKEY key, const char16_t* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
    if (reserved != 0 || (size > 0 && !data) || size > kMaxValueSize) return ERROR_INVALID_PARAMETER;
    // The number types have a fixed size, so a DWORD of 2 bytes is refused instead of padded.
    if ((type == REG_DWORD && size != 4) || (type == REG_QWORD && size != 8)) return ERROR_INVALID_PARAMETER;
    const std::u16string_view name = nameOf(valueName);
    if (name.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
    OpenKey k;
    if (LSTATUS s = resolve(key, k); s != ERROR_SUCCESS) return s;
    if (!(k.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    const std::u16string folded = fold(name);
    // With size 0 the data pointer may be null, so it is not used.
    const std::string_view bytes = size > 0 ? std::string_view(reinterpret_cast<const char*>(data), size) : std::string_view();
    auto it = k.node->values.find(folded);
    // A value set to what it holds changes nothing the file keeps (a dialog closed where it
    // opened), unless the last write failed and the file may lack it.
    if (it != k.node->values.end() && it->second.name == name && it->second.type == type && it->second.data == bytes &&
        state().lastWrite == ERROR_SUCCESS)
        return ERROR_SUCCESS;
    Value& v = it != k.node->values.end() ? it->second : k.node->values[folded];
    // The latest spelling of the name wins, while the map key stays the folded one: setting
    // "Width" and then "WIDTH" leaves one value, named "WIDTH".
    v.name = std::u16string(name);
    v.type = type;
    v.data.assign(bytes);
    return k.node->isVolatile ? ERROR_SUCCESS : save();
}

LSTATUS RegDeleteValue(HKEY key, const char16_t* valueName) {
    OpenKey k;
    if (LSTATUS s = resolve(key, k); s != ERROR_SUCCESS) return s;
    if (!(k.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    // erase returns how many entries went, so 0 means that there was no such value and nothing
    // needs writing.
    if (!k.node->values.erase(fold(nameOf(valueName)))) return ERROR_FILE_NOT_FOUND;
    return k.node->isVolatile ? ERROR_SUCCESS : save();
}

namespace {
LSTATUS deleteKey(HKEY key, const char16_t* subKey, bool tree) {
    OpenKey base;
    if (LSTATUS s = resolve(key, base); s != ERROR_SUCCESS) return s;
    std::vector<std::u16string> parts;
    if (LSTATUS s = splitPath(subKey, parts); s != ERROR_SUCCESS) return s;
    if (parts.empty()) {
        // With no path there is no parent to take the key out of, so RegDeleteKey is refused;
        // RegDeleteTree empties the key instead.
        if (!tree) return ERROR_INVALID_PARAMETER;
        // The key itself stays; what is below it goes.
        for (auto& [name, child] : base.node->children) markDeleted(*child);
        base.node->children.clear();
        base.node->values.clear();
        return save();
    }
    auto leaf = parts.back();
    parts.pop_back();
    auto parent = find(base.node, parts);
    if (!parent) return ERROR_FILE_NOT_FOUND;
    auto it = parent->children.find(fold(leaf));
    if (it == parent->children.end()) return ERROR_FILE_NOT_FOUND;
    // RegDeleteKey takes only a key without subkeys; its values do not stand in the way.
    if (!tree && !it->second->children.empty()) return ERROR_ACCESS_DENIED;
    // Marked before the erase, which may free the node if no handle shares it.
    markDeleted(*it->second);
    parent->children.erase(it);
    return save();
}
}  // namespace

LSTATUS RegDeleteKey(HKEY key, const char16_t* subKey) { return deleteKey(key, subKey, false); }

LSTATUS RegDeleteTree(HKEY key, const char16_t* subKey) { return deleteKey(key, subKey, true); }

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, char16_t* name, DWORD* nameLength, DWORD*, char16_t*, DWORD* classLength,
                     void*) {
    OpenKey k;
    if (LSTATUS s = resolve(key, k); s != ERROR_SUCCESS) return s;
    if (!(k.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
    // The index follows the order of the folded names, not the order of creation. Deleting a key
    // moves the later ones down by one, so a loop that deletes should ask for index 0 again or run
    // from the end.
    if (index >= k.node->children.size()) return ERROR_NO_MORE_ITEMS;
    if (classLength) *classLength = 0;
    return copyName(std::next(k.node->children.begin(), index)->second->name, name, nameLength);
}

LSTATUS RegEnumValue(HKEY key, DWORD index, char16_t* name, DWORD* nameLength, DWORD*, DWORD* type, BYTE* data,
                     DWORD* size) {
    OpenKey k;
    if (LSTATUS s = resolve(key, k); s != ERROR_SUCCESS) return s;
    if (!(k.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    if (index >= k.node->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = std::next(k.node->values.begin(), index)->second;
    // The name goes first: if its buffer is too small, the call ends here and the type, data and
    // size are left as they were.
    if (LSTATUS s = copyName(v.name, name, nameLength); s != ERROR_SUCCESS) return s;
    return copyData(v, type, data, size);
}

LSTATUS RegFlushKey(HKEY key) {
    OpenKey k;
    if (LSTATUS s = resolve(key, k); s != ERROR_SUCCESS) return s;
    // Writes nothing itself, as changes are saved when they are made; it reports how the latest
    // write went. A change still waiting in a batch is not covered by that.
    return state().lastWrite;
}
