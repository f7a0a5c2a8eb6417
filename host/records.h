#pragma once
// The records a scenario hands to launchers: any value type read from and written to JSON. A
// record type is made known by a codec (read and write) for its class; core records bring their
// own JSON (`CoreJson`), module records get a codec here in the host, since the module itself
// speaks no JSON.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

namespace vrk::host {

// JSON that keeps its members in the order written, so records print as their files read.
using Json = nlohmann::ordered_json;

class Record {
public:
    virtual ~Record() = default;
    virtual const std::string& typeName() const = 0;
    virtual const std::type_info& valueType() const = 0;
    // Replaces the value with the document's; on a fault the value stays and `error` says why.
    virtual bool read(const Json& document, std::string& error) = 0;
    virtual Json write() const = 0;

    // The value, when it is a T.
    template <class T>
    T* as() {
        return valueType() == typeid(T) ? static_cast<T*>(value()) : nullptr;
    }

protected:
    virtual void* value() = 0;
};

// How a record class meets JSON. A codec is a struct with
//     static bool read(const Json&, T&, std::string& error);
//     static Json write(const T&);
template <class T, class Codec>
class RecordOf final : public Record {
public:
    explicit RecordOf(std::string typeName) : typeName_(std::move(typeName)) {}
    const std::string& typeName() const override { return typeName_; }
    const std::type_info& valueType() const override { return typeid(T); }
    bool read(const Json& document, std::string& error) override {
        T fresh;
        if (!Codec::read(document, fresh, error)) return false;
        value_ = std::move(fresh);
        return true;
    }
    Json write() const override { return Codec::write(value_); }

private:
    void* value() override { return &value_; }
    std::string typeName_;
    T value_{};
};

// The codec of a core record that reads and writes its own JSON text
// (`bool fromJson(std::string_view, std::string*)`, `std::string toJson() const`).
struct CoreJson {
    template <class T>
    static bool read(const Json& document, T& value, std::string& error) {
        return value.fromJson(document.dump(), &error);
    }
    template <class T>
    static Json write(const T& value) {
        return Json::parse(value.toJson());
    }
};

using RecordFactory = std::function<std::unique_ptr<Record>()>;

template <class T, class Codec>
RecordFactory recordType(std::string typeName) {
    return [typeName] { return std::make_unique<RecordOf<T, Codec>>(typeName); };
}

// Parses JSON text; on a fault `error` names the line and column, as "line 3, column 7: ...".
bool parseJson(std::string_view text, Json& document, std::string& error);

// The value at a JSON pointer ("/levels/0/name"); a last step "#" gives the size of the array
// or object there. False when the path leads nowhere.
bool valueAt(const Json& document, const std::string& path, Json& value, std::string& error);
// Sets the value at a JSON pointer from what a scenario wrote, of the kind the value there has
// (a number, true or false, a string; a new member or an appended entry ("/list/-") is a
// string). False when the path leads nowhere or the text is not of that kind.
bool setValueAt(Json& document, const std::string& path, const std::string& text, std::string& error);
// Whether a JSON value equals what a scenario wrote: strings as they are, numbers by value
// ("2.5" equals 2.5 and "3" equals 3.0), booleans as true or false, null as null.
bool sameValue(const Json& value, const std::string& expected);
// A value as the transcript shows it: strings without quotes, everything else as JSON.
std::string showValue(const Json& value);

}  // namespace vrk::host
