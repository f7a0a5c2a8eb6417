/*
 * Converts single record members to and from JSON, one overload for each member type. Each read
 * first names the kind it wants, so the caller can build its message from it, then checks the JSON
 * type and assigns only on success. Arrays are collected in a local first, so a bad element leaves
 * the member as it was.
 */
#include "host/module_records.h"

#include <limits>

namespace vrk::host::json_member {

Json write(int v) { return v; }
Json write(bool v) { return v; }
Json write(double v) { return v; }
Json write(const Vrk_String& v) { return v.toUtf8(); }
Json write(const Vrk_StringArray& v) {
    Json a = Json::array();
    for (int i = 0; i < v.length(); ++i) a.push_back(v[i].toUtf8());
    return a;
}

Json write(const Vrk_Array<Vrk_StringArray>& v) {
    Json a = Json::array();
    for (int i = 0; i < v.length(); ++i) a.push_back(write(v[i]));
    return a;
}

Json write(const AcArray<bool>& v) {
    Json a = Json::array();
    for (bool flag : v) a.push_back(flag);
    return a;
}

bool read(const Json& j, AcArray<bool>& v, const char*& want) {
    want = "an array of true and false";
    if (!j.is_array()) return false;
    AcArray<bool> out;
    for (const auto& e : j) {
        if (!e.is_boolean()) return false;
        out.append(e.get<bool>());
    }
    v = std::move(out);
    return true;
}

bool read(const Json& j, int& v, const char*& want) {
    want = "a whole number";
    if (!j.is_number_integer()) return false;
    // Fetched as long long so that the range can be checked before narrowing: 3000000000 is a
    // whole number but does not fit an int, and is refused.
    const auto n = j.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    v = int(n);
    return true;
}

bool read(const Json& j, bool& v, const char*& want) {
    want = "true or false";
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}

bool read(const Json& j, double& v, const char*& want) {
    want = "a number";
    // Whole numbers pass too, so 5 is read as 5.0.
    if (!j.is_number()) return false;
    v = j.get<double>();
    return true;
}

bool read(const Json& j, Vrk_String& v, const char*& want) {
    want = "a string";
    if (!j.is_string()) return false;
    v = Vrk_String::fromUtf8(j.get_ref<const std::string&>());
    return true;
}

bool read(const Json& j, Vrk_StringArray& v, const char*& want) {
    want = "an array of strings";
    if (!j.is_array()) return false;
    Vrk_StringArray out;
    for (const auto& e : j) {
        if (!e.is_string()) return false;
        out.append(Vrk_String::fromUtf8(e.get_ref<const std::string&>()));
    }
    v = std::move(out);
    return true;
}

bool read(const Json& j, Vrk_Array<Vrk_StringArray>& v, const char*& want) {
    want = "an array of arrays of strings";
    if (!j.is_array()) return false;
    Vrk_Array<Vrk_StringArray> out;
    for (const auto& e : j) {
        Vrk_StringArray row;
        // The row's own wish is dropped, so the message names the kind of the whole table and not
        // that of one row.
        const char* rowWant = "";
        if (!read(e, row, rowWant)) return false;
        out.append(row);
    }
    v = std::move(out);
    return true;
}

}  // namespace vrk::host::json_member
