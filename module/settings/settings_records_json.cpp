/*
 * Turns the settings records into JSON text and back, driven by one table of fields per record.
 * The `field` overloads pick the conversion from the member's type, and the generic `write` and
 * `read` walk a table without knowing the record. The public toJson and fromJson overloads only
 * pair a record type with its table, so a new member needs just one more table entry.
 */
#include "module/settings/settings_records_json.h"

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace vrk::ui {
namespace {

using nlohmann::json;

// One member of a record: its name and how it goes to and from JSON.
template <typename Record>
struct Field {
    // Serves as the JSON key and appears in error messages. Only the pointer is kept, so it must
    // outlive the table; the tables use literals.
    const char* name;
    // std::function hides the member's type, so int, bool, text and list members fit into one
    // vector.
    std::function<json(const Record&)> write;
    // False when the value has the wrong type.
    std::function<bool(const json&, Record&)> read;
};

template <typename Record>
Field<Record> field(const char* name, int Record::*member) {
    // The lambdas capture the member pointer by value because they live on in the table after this
    // call returns.
    return {name, [member](const Record& r) { return json(r.*member); },
            [member](const json& j, Record& r) {
                // Accepts integers only: 4 passes, while 4.0, "4" and true are refused.
                if (!j.is_number_integer()) return false;
                r.*member = j.get<int>();
                return true;
            }};
}
template <typename Record>
Field<Record> field(const char* name, bool Record::*member) {
    return {name, [member](const Record& r) { return json(r.*member); },
            [member](const json& j, Record& r) {
                // Numbers do not count as booleans, so 0 and 1 are refused.
                if (!j.is_boolean()) return false;
                r.*member = j.get<bool>();
                return true;
            }};
}
template <typename Record>
Field<Record> field(const char* name, Vrk_String Record::*member) {
    return {name, [member](const Record& r) { return json((r.*member).toUtf8()); },
            [member](const json& j, Record& r) {
                if (!j.is_string()) return false;
                r.*member = Vrk_String::fromUtf8(j.get<std::string>());
                return true;
            }};
}
template <typename Record>
Field<Record> field(const char* name, Vrk_StringArray Record::*member) {
    return {name,
            [member](const Record& r) {
                // Starting from an explicit array makes an empty list come out as [] and not as
                // null, which the reader would refuse.
                json list = json::array();
                for (const Vrk_String& s : r.*member) list.push_back(s.toUtf8());
                return list;
            },
            [member](const json& j, Record& r) {
                if (!j.is_array()) return false;
                // Collected apart from the record, so a list such as ["a", 1] fails at its second
                // entry without having changed the member.
                Vrk_StringArray list;
                for (const json& s : j) {
                    if (!s.is_string()) return false;
                    list.append(Vrk_String::fromUtf8(s.get<std::string>()));
                }
                // Replaces the old list as a whole; nothing is merged.
                r.*member = list;
                return true;
            }};
}

template <typename Record>
std::string write(const Record& record, const std::vector<Field<Record>>& fields) {
    // The json object sorts its keys, so the output is in alphabetical order, not in the order of
    // the table.
    json out = json::object();
    for (const auto& f : fields) out[f.name] = f.write(record);
    return out.dump(2);
}

template <typename Record>
bool read(std::string_view text, Record& record, const std::vector<Field<Record>>& fields, std::string* error) {
    // Callers may pass a null `error` when they need only the result.
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The false turns off exceptions, so malformed text gives a discarded value, which the next
    // line catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("a JSON object is expected");
    // Works on a copy so that a failure changes nothing: with {"count1": 6, "count2": "x"} the 6
    // is read, the text is refused, and the caller's count1 stays as it was. Keys that are absent
    // keep the record's current values, and unknown keys are ignored.
    Record read = record;
    for (const auto& f : fields)
        if (doc.contains(f.name) && !f.read(doc[f.name], read))
            return fail(std::string("\"") + f.name + "\" has the wrong type");
    record = read;
    return true;
}

using G = HvGridDlgData;
using L = HvLookUpDlgData;
using S = HvSelectImageDlgData;

const std::vector<Field<G>>& gridFields() {
    // Built once, on first use, and shared by reading and writing, so both directions agree on
    // names and types.
    static const std::vector<Field<G>> fields = {
        field("count1", &G::count1),         field("spacing1", &G::spacing1), field("firstLabel1", &G::firstLabel1),
        field("count2", &G::count2),         field("spacing2", &G::spacing2), field("firstLabel2", &G::firstLabel2),
        field("gridOption", &G::gridOption)};
    return fields;
}
const std::vector<Field<L>>& lookupFields() {
    // The names are the keys of the JSON form; after renaming one, older text would still be read,
    // but that value would be silently passed over.
    static const std::vector<Field<L>> fields = {
        field("text1", &L::text1), field("list1", &L::list1), field("text2", &L::text2),
        field("list2", &L::list2), field("text3", &L::text3), field("list3", &L::list3),
        field("text4", &L::text4), field("list4", &L::list4), field("pickA", &L::pickA),
        field("text5", &L::text5), field("list5", &L::list5), field("pickB", &L::pickB),
        field("mode", &L::mode),   field("lookupOption", &L::lookupOption), field("exitCode", &L::exitCode)};
    return fields;
}
const std::vector<Field<S>>& selectImageFields() {
    static const std::vector<Field<S>> fields = {field("caption", &S::caption), field("images", &S::images),
                                                 field("selection", &S::selection)};
    return fields;
}

}  // namespace

std::string toJson(const HvGridDlgData& data) { return write(data, gridFields()); }
std::string toJson(const HvLookUpDlgData& data) { return write(data, lookupFields()); }
std::string toJson(const HvSelectImageDlgData& data) { return write(data, selectImageFields()); }
// `data` supplies the values for absent keys, so what it holds before the call matters.
bool fromJson(std::string_view text, HvGridDlgData& data, std::string* error) {
    return read(text, data, gridFields(), error);
}
bool fromJson(std::string_view text, HvLookUpDlgData& data, std::string* error) {
    return read(text, data, lookupFields(), error);
}
bool fromJson(std::string_view text, HvSelectImageDlgData& data, std::string* error) {
    return read(text, data, selectImageFields(), error);
}

}  // namespace vrk::ui
