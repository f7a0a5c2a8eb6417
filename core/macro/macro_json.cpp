/*
 * Turns macro records into JSON text and back through one field list per record type. Each
 * `fields` overload hands its keys and members to a visitor: Writer stores the member in a JSON
 * object, Reader looks the key up and fills the member. `write` and `read` choose a branch by type
 * at compile time and call `fields` again for nested records, so both directions recurse through
 * the same lists. A fault in reading is thrown as FieldError, and `recordFromJson` turns it into
 * false and a message.
 */
#include "core/macro/macro_json.h"

#include <concepts>
#include <algorithm>
#include <vector>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/files/home_path.h"
#include "core/settings/settings.h"
#include "platform/os/fs.h"

using nlohmann::json;

namespace {

// Strips const from the deduced type, so that one overload serves Writer, which passes a const
// record, and Reader, which passes a mutable one.
template <typename S, typename R>
concept Is = std::same_as<std::remove_const_t<S>, R>;

// ---- The fields of each record, in member order, for writing and reading alike.

// value1 to value5 and their references, as bolts and arrays both have them.
template <typename V, typename S>
void fiveValues(V& v, S& s) {
    // Called from inside another record's `fields`, so these ten keys land flat in that record's
    // own object: `bolt.value1`, with no level in between.
    v("value1", s.value1), v("value2", s.value2), v("value3", s.value3), v("value4", s.value4);
    v("value5", s.value5), v("valueRef1", s.valueRef1), v("valueRef2", s.valueRef2);
    v("valueRef3", s.valueRef3), v("valueRef4", s.valueRef4), v("valueRef5", s.valueRef5);
}

// The order of the calls decides which of several faults is reported: a cell with both a wrong
// `name` and a wrong `kind` is refused for `name`.
template <typename V, Is<MacroCell> S>
void fields(V& v, S& s) {
    v("name", s.name), v("kind", s.kind), v("ctrlRef", s.ctrlRef), v("caption", s.caption);
    v("readOnly", s.readOnly), v("value", s.value), v("items", s.items);
    v("minValue", s.minValue), v("maxValue", s.maxValue);
}

template <typename V, Is<MacroPatternDirection> S>
void fields(V& v, S& s) {
    v("countOn", s.countOn), v("distances", s.distances), v("value", s.value), v("kind", s.kind);
    v("flag", s.flag);
}

template <typename V, Is<MacroPatternProps> S>
void fields(V& v, S& s) {
    v("name", s.name), v("caption", s.caption), v("count", s.count), v("count2", s.count2);
    v("countRef", s.countRef), v("count2Ref", s.count2Ref), v("buttonRef", s.buttonRef);
    v("hasButton", s.hasButton), v("mode", s.mode), v("direction1", s.direction1);
    v("direction2", s.direction2), v("option1", s.option1), v("option2", s.option2);
    v("option3", s.option3), v("option4", s.option4);
}

template <typename V, Is<MacroSlottedHole> S>
void fields(V& v, S& s) {
    v("active", s.active), v("kind", s.kind), v("text", s.text), v("length", s.length);
    v("radius", s.radius), v("angle", s.angle);
}

template <typename V, Is<MacroBoltData> S>
void fields(V& v, S& s) {
    fiveValues(v, s);
    v("advButtonRef", s.advButtonRef), v("workshopBolted", s.workshopBolted);
    v("countersunk", s.countersunk), v("reversed", s.reversed), v("tapped", s.tapped);
    v("nut1", s.nut1), v("nut2", s.nut2), v("washer1", s.washer1), v("washer2", s.washer2);
    v("washers", s.washers), v("optionCount", s.optionCount), v("option", s.option);
    v("slottedHoles", s.slottedHoles), v("holeFlags", s.holeFlags), v("holeTexts", s.holeTexts);
}

template <typename V, Is<MacroProfData> S>
void fields(V& v, S& s) {
    v("groupName", s.groupName), v("profileName", s.profileName), v("offsetVaries", s.offsetVaries);
    v("offsetType", s.offsetType), v("xOffset", s.xOffset), v("yOffset", s.yOffset);
    v("onOneSegment", s.onOneSegment), v("segmentNr", s.segmentNr);
    v("sectionPointSet", s.sectionPointSet), v("sectionPoint", s.sectionPoint);
    v("rotation", s.rotation), v("option", s.option), v("basePlane", s.basePlane);
    v("basePlaneId", s.basePlaneId), v("morphed", s.morphed), v("endProfileName", s.endProfileName);
    v("morphText1", s.morphText1), v("morphText2", s.morphText2), v("morphOption", s.morphOption);
    v("profileId", s.profileId), v("profileRef", s.profileRef), v("profButtonRef", s.profButtonRef);
    v("offsetRef", s.offsetRef), v("rotationRef", s.rotationRef), v("advButtonRef", s.advButtonRef);
}

template <typename V, Is<MacroProfSegmentedData> S>
void fields(V& v, S& s) {
    v("name", s.name), v("description", s.description), v("clearance", s.clearance);
    v("breakAtPoints", s.breakAtPoints), v("segmentNumbers", s.segmentNumbers);
    v("segmentValues", s.segmentValues);
}

template <typename V, Is<DynArrayEntry> S>
void fields(V& v, S& s) {
    v("value", s.value), v("ctrlRef", s.ctrlRef), v("action", s.action), v("flag", s.flag);
}

template <typename V, Is<DynArrayData> S>
void fields(V& v, S& s) {
    v("layoutName", s.layoutName), v("mode", s.mode), v("caption", s.caption);
    fiveValues(v, s);
    v("buttonRef", s.buttonRef), v("dimName2", s.dimName2), v("dimName3", s.dimName3);
    v("option", s.option), v("extraValue1", s.extraValue1), v("extraValue2", s.extraValue2);
    v("addAlternating", s.addAlternating), v("skipEntries", s.skipEntries), v("entries", s.entries);
}

template <typename V, Is<MacroCutData> S>
void fields(V& v, S& s) {
    v("name", s.name), v("cutValue", s.cutValue), v("ctrlRef", s.ctrlRef);
}

template <typename V, Is<MacroFlexFixEntry> S>
void fields(V& v, S& s) {
    v("name", s.name), v("fixed", s.fixed);
}

template <typename V, Is<MacroFlexFixGroup> S>
void fields(V& v, S& s) {
    v("groupName", s.groupName), v("entries", s.entries);
}

// The key strings are the document format. Renaming one makes documents that use the old name fail
// with an unknown field.
template <typename V, Is<MacroTabData> S>
void fields(V& v, S& s) {
    v("tabType", s.tabType), v("tabName", s.tabName), v("tabCaption", s.tabCaption);
    v("layoutFile", s.layoutFile), v("hasDrawingChoice", s.hasDrawingChoice);
    v("drawingName", s.drawingName), v("drawingRef", s.drawingRef), v("viewDirection", s.viewDirection);
    v("cells", s.cells), v("patterns", s.patterns), v("bolt", s.bolt), v("profGroups", s.profGroups);
    v("segmentedProfs", s.segmentedProfs), v("arrays", s.arrays), v("cuts", s.cuts);
    v("flexFixGroups", s.flexFixGroups);
}

template <typename V, Is<MacroData> S>
void fields(V& v, S& s) {
    v("macroObjects", s.macroObjects), v("title", s.title), v("groupKeys", s.groupKeys);
    v("groupTexts", s.groupTexts), v("groupIndex", s.groupIndex), v("macroNames", s.macroNames);
    v("macroTexts", s.macroTexts), v("macroIndex", s.macroIndex), v("tabs", s.tabs);
    v("startTab", s.startTab), v("openAdvanced", s.openAdvanced);
    v("openAdvancedGroup", s.openAdvancedGroup), v("closedFlag", s.closedFlag);
    v("deferredClose", s.deferredClose), v("tempObjects", s.tempObjects);
}

template <typename V, Is<MacrosInDlgData> S>
void fields(V& v, S& s) {
    v("placement", s.placement), v("moduleName", s.moduleName), v("macroObject", s.macroObject);
    v("otherMacro", s.otherMacro);
}

template <typename V, Is<DlgMacroCutsData> S>
void fields(V& v, S& s) {
    v("cutName", s.cutName), v("cutKind", s.cutKind), v("existing", s.existing), v("varNames", s.varNames);
    v("values", s.values), v("flags", s.flags), v("optionA", s.optionA), v("optionB", s.optionB);
    v("optionC", s.optionC), v("optionD", s.optionD), v("optionE", s.optionE), v("choice", s.choice);
    v("optionF", s.optionF), v("text", s.text), v("target", s.target);
}

template <typename V, Is<Vrk_ProfileCuts> S>
void fields(V& v, S& s) {
    v("id", s.id), v("section", s.section), v("cuts", s.cuts);
}

template <typename V, Is<DlgProfCutsData> S>
void fields(V& v, S& s) {
    v("profileId", s.profileId), v("profiles", s.profiles);
}

// Visitor for the concept below, accepting a member of any type. Its operator is not run, since
// the concept only asks whether a call to `fields` would resolve.
struct NoVisit {
    template <typename T>
    void operator()(const char*, T&) {}
};

// True for a type with a `fields` overload. A struct without one falls through to the list branch
// of `write` and `read`, and does not compile there unless it can be iterated.
template <typename R>
concept Record = requires(R& r, NoVisit v) { fields(v, r); };

// ---- Writing

template <typename T>
json write(const T& value);

// Writer and `write` call each other, hence the declaration of `write` ahead of both.
struct Writer {
    json& out;
    template <typename T>
    void operator()(const char* key, const T& value) {
        out[key] = write(value);
    }
};

template <typename T>
json write(const T& value) {
    if constexpr (std::is_same_v<T, Vrk_String>) {
        return value.toUtf8();
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        // Any enum is written as its number, but `read` knows only Vrk_ProfOffsetType. A field of
        // another enum type needs its own branch there, with its own range.
        return int(value);
    } else if constexpr (std::is_same_v<T, AcDbObjectId>) {
        return value.asOldId();
    } else if constexpr (std::is_same_v<T, AcGeVector2d>) {
        return json::array({value.x, value.y});
    } else if constexpr (Record<T>) {
        // nlohmann::json keeps object keys sorted, so the text lists the fields alphabetically and
        // not in the order of the calls.
        json out = json::object();
        Writer w{out};
        fields(w, value);
        return out;
    } else {
        // AcArray<T>, Vrk_Array<T>, Vrk_StringArray
        json out = json::array();
        // An empty list still comes out as [], because `out` starts as an array; a null would be
        // refused on reading.
        for (const auto& item : value)
            out.push_back(write(item));
        return out;
    }
}

// ---- Reading: throws FieldError at the first fault; the caller's record is assigned only once
// the whole document has been read.

struct FieldError {
    std::string message;
};

// Where a value sits in the document, spelt out only for a fault: a field of its parent, or an
// element of a list.
struct Path {
    const Path* parent = nullptr;
    const char* key = nullptr;  // null for a list element
    std::size_t index = 0;

    // The root has neither parent nor key.
    std::string text() const {
        if (!parent)
            return std::string();
        // Builds from the root outwards. For the kind of the second cell, the root gives an empty
        // text, then come `tabs`, `tabs[0]`, `tabs[0].cells`, `tabs[0].cells[1]` and
        // `tabs[0].cells[1].kind`.
        std::string head = parent->text();
        if (!key)
            return head + "[" + std::to_string(index) + "]";
        // A field of the root gets no leading dot: `title`, not `.title`.
        return head.empty() ? key : head + "." + key;
    }
};

// An empty path means the document as a whole, reported as `record`. The text is put together
// before the throw, because the Path nodes live on the stack and are gone once it unwinds.
[[noreturn]] void fault(const Path& path, const std::string& what) {
    const std::string where = path.text();
    throw FieldError{(where.empty() ? std::string("record") : where) + ": " + what};
}

template <typename T>
void read(const json& in, T& value, const Path& path);

// Fills one record from one JSON object and remembers the keys asked for. `known` is complete only
// after `fields` has run; asked earlier, `isKnown` would take valid keys for unknown ones.
struct Reader {
    const json& in;
    const Path& path;
    std::vector<const char*> known;
    template <typename T>
    void operator()(const char* key, T& value) {
        known.push_back(key);
        auto it = in.find(key);
        // A missing key leaves the member alone, so it keeps the default of the newly made record.
        if (it != in.end())
            read(*it, value, Path{&path, key});
    }
    bool isKnown(const std::string& key) const {
        return std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
    }
};

template <typename T>
void read(const json& in, T& value, const Path& path) {
    if constexpr (std::is_same_v<T, Vrk_String>) {
        if (!in.is_string())
            fault(path, "a text is expected");
        value = Vrk_String::fromUtf8(in.get_ref<const std::string&>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean())
            fault(path, "true or false is expected");
        value = in.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        // The range is checked on the wider type before narrowing: 4294967296 is whole but does
        // not fit an int, so it is refused with the same message. A number written as 1.0 counts
        // as floating point and is refused too.
        if (!in.is_number_integer() || in.get<long long>() < INT32_MIN || in.get<long long>() > INT32_MAX)
            fault(path, "a whole number is expected");
        value = in.get<int>();
    } else if constexpr (std::is_same_v<T, double>) {
        // Whole numbers pass as well: 12 is read as 12.0.
        if (!in.is_number())
            fault(path, "a number is expected");
        value = in.get<double>();
    } else if constexpr (std::is_same_v<T, Vrk_ProfOffsetType>) {
        // Checked before the cast, so that the enum cannot get a number outside the counted ones.
        // With a count of 13, 0 to 12 pass and 13 is refused.
        if (!in.is_number_integer() || in.get<long long>() < 0 || in.get<long long>() >= kOffsetTypeCount)
            fault(path, "an offset type from 0 to " + std::to_string(kOffsetTypeCount - 1) + " is expected");
        value = Vrk_ProfOffsetType(in.get<int>());
    } else if constexpr (std::is_same_v<T, AcDbObjectId>) {
        if (!in.is_number_integer())
            fault(path, "an object identifier (a whole number) is expected");
        value = AcDbObjectId::fromOldId(in.get<std::int64_t>());
    } else if constexpr (std::is_same_v<T, AcGeVector2d>) {
        // The size is tested before the elements, since indexing a const array past its end is
        // undefined; [1] already stops there.
        if (!in.is_array() || in.size() != 2 || !in[0].is_number() || !in[1].is_number())
            fault(path, "a pair of numbers [x, y] is expected");
        value = AcGeVector2d(in[0].get<double>(), in[1].get<double>());
    } else if constexpr (Record<T>) {
        if (!in.is_object())
            fault(path, "an object is expected");
        Reader r{in, path, {}};
        // The known fields are read before the keys are checked, so a wrong value is reported
        // ahead of a misspelt name in the same object.
        fields(r, value);
        for (auto it = in.begin(); it != in.end(); ++it)
            if (!r.isKnown(it.key()))
                fault(Path{&path, it.key().c_str()}, "no such field");
    } else {
        if (!in.is_array())
            fault(path, "a list is expected");
        // Built aside and then moved over `value`: a list in the document replaces the default
        // list as a whole and is not added to it.
        T list;
        list.setPhysicalLength(int(in.size()));
        for (std::size_t i = 0; i < in.size(); ++i) {
            // The element type comes from the iterator, because Vrk_StringArray has no template
            // argument to ask. The braces start each element from its defaults, for the fields it
            // leaves out.
            typename std::remove_cvref_t<decltype(*list.begin())> item{};
            read(in[i], item, Path{&path, nullptr, i});
            list.append(std::move(item));
        }
        value = std::move(list);
    }
}

template <typename R>
std::string recordToJson(const R& record) {
    return write(record).dump(2);
}

template <typename R>
bool recordFromJson(std::string_view text, R& record, std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. The
    // check inside the try then sends it the same way as the other faults.
    const json doc = json::parse(text, nullptr, false);
    try {
        if (doc.is_discarded())
            fault(Path{}, "the text is not JSON");
        // Starts from defaults and not from `record`, so a field absent from the text ends at its
        // default even if the caller's record held something else.
        R read_{};
        read(doc, read_, Path{});
        record = std::move(read_);
        return true;
    } catch (const FieldError& e) {
        if (error)
            *error = e.message;
        return false;
    }
}

}  // namespace

// Plain overloads for the types in the header's list, so that callers need neither the templates
// nor the JSON library. A type added to that list needs a `fields` overload above.
#define VRK_MACRO_JSON_DEFINE(Record)                                                     \
    std::string toJson(const Record& record) { return recordToJson(record); }           \
    bool fromJson(std::string_view text, Record& record, std::string* error) {          \
        return recordFromJson(text, record, error);                                     \
    }
VRK_MACRO_JSON_RECORDS(VRK_MACRO_JSON_DEFINE)
#undef VRK_MACRO_JSON_DEFINE

bool readMacroJsonFile(const Vrk_String& path, MacroData& record, std::string* error) {
    auto linuxPath = vrk::files::toLinuxPath(path.view());
    // A path that cannot be converted is carried on as a failed read, so the one check below
    // reports both cases.
    auto text = linuxPath ? vrk::os::readFile(linuxPath.value()) : vrk::os::Result<std::string>(linuxPath.status());
    if (!text) {
        if (error)
            *error = path.toUtf8() + ": " + text.message();
        return false;
    }
    std::string why;
    MacroData read;
    if (!fromJson(text.value(), read, &why)) {
        if (error)
            *error = path.toUtf8() + ": " + why;
        return false;
    }
    // Sample records name their layouts inside the library, wherever that is.
    for (MacroTabData& tab : read.tabs)
        tab.layoutFile = gSettings.inLibrary(tab.layoutFile);
    // `fromJson` alone leaves `layoutFile` as written; the library folder is applied only here.
    // Writing the record out again therefore gives the resolved path.
    record = std::move(read);
    return true;
}
