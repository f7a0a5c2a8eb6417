#pragma once
// JSON for the records the module defines (the module itself speaks no JSON). A record is
// described once by its members, in order:
//
//     struct GridDlgFields {
//         template <class Visit> static void members(HvGridDlgData& d, Visit&& visit) {
//             visit("count1", d.count1);
//             ...
//         }
//     };
//     recordType<HvGridDlgData, Fields<GridDlgFields>>("HvGridDlgData")
//
// Reading starts from the record's defaults: members left out keep them, a member the record
// does not have or of the wrong JSON type is refused with its name.
#include <string>
#include <type_traits>

#include "host/records.h"

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

namespace vrk::host {

namespace json_member {

Json write(int v);
Json write(bool v);
Json write(double v);
Json write(const Vrk_String& v);
Json write(const Vrk_StringArray& v);
Json write(const Vrk_Array<Vrk_StringArray>& v);
Json write(const AcArray<bool>& v);

// False when the JSON value is not of the member's kind; `want` then names the kind.
bool read(const Json& j, int& v, const char*& want);
bool read(const Json& j, bool& v, const char*& want);
bool read(const Json& j, double& v, const char*& want);
bool read(const Json& j, Vrk_String& v, const char*& want);
bool read(const Json& j, Vrk_StringArray& v, const char*& want);
bool read(const Json& j, Vrk_Array<Vrk_StringArray>& v, const char*& want);
bool read(const Json& j, AcArray<bool>& v, const char*& want);

// Enumerations travel as their numbers.
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
Json write(E v) {
    return write(int(v));
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool read(const Json& j, E& v, const char*& want) {
    int number = 0;
    if (!read(j, number, want))
        return false;
    v = E(number);
    return true;
}

}  // namespace json_member

template <class Description>
struct Fields {
    template <class T>
    static bool read(const Json& document, T& value, std::string& error) {
        if (!document.is_object()) {
            error = "the record must be a JSON object";
            return false;
        }
        for (const auto& item : document.items()) {
            const std::string& key = item.key();  // a plain name: clang 14 cannot capture a structured binding
            bool known = false;
            Description::members(value, [&](const char* name, auto&) { known = known || key == name; });
            if (!known) {
                error = "there is no member \"" + key + "\"";
                return false;
            }
        }
        bool ok = true;
        Description::members(value, [&](const char* name, auto& member) {
            auto it = document.find(name);
            if (!ok || it == document.end()) return;
            const char* want = "";
            if (!json_member::read(*it, member, want)) {
                error = std::string("\"") + name + "\" must be " + want;
                ok = false;
            }
        });
        return ok;
    }

    template <class T>
    static Json write(const T& value) {
        T copy = value;
        Json document = Json::object();
        Description::members(copy, [&](const char* name, auto& member) { document[name] = json_member::write(member); });
        return document;
    }
};

}  // namespace vrk::host
