#pragma once
// What a scenario can name: the record types (TYPE in `record NAME TYPE FILE`) and the
// launchers (by their exported names, in `open LAUNCHER NAME...`). A launcher adapter checks
// the records it is given, calls the exported function on their values (which the function
// changes in place, as the caller's records) and keeps its result.
//
// The module's launchers are listed once, in catalog.cpp: one line per launcher, and a codec
// (records.h) for a record type the module defines.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/records.h"

namespace vrk::host {

// What a launcher gave back: nothing for one without a result.
using LaunchResult = std::optional<bool>;
// Calls the launcher; a fault in the arguments (count, types) leaves `error` set.
using LauncherFn = std::function<LaunchResult(std::vector<Record*>& records, std::string& error)>;

class Catalog {
public:
    void addRecordType(const std::string& name, RecordFactory factory) { types_[name] = std::move(factory); }
    void addLauncher(const std::string& name, LauncherFn launcher) { launchers_[name] = std::move(launcher); }

    // A fresh record of the type, or null.
    std::unique_ptr<Record> makeRecord(const std::string& type) const;
    const LauncherFn* launcher(const std::string& name) const;
    std::vector<std::string> recordTypeNames() const;
    std::vector<std::string> launcherNames() const;

private:
    std::map<std::string, RecordFactory> types_;
    std::map<std::string, LauncherFn> launchers_;
};

// The record types and launchers of the module.
Catalog moduleCatalog();

namespace detail {

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class... Args, std::size_t... I>
bool bindRecords(std::vector<Record*>& records, std::tuple<Plain<Args>*...>& values, std::string& error,
                 std::index_sequence<I...>) {
    bool ok = true;
    [[maybe_unused]] auto one = [&](auto*& slot, std::size_t index) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        slot = records[index]->template as<T>();
        if (!slot && ok) {
            error = "record " + std::to_string(index + 1) + " is a " + records[index]->typeName() +
                    ", not what the launcher takes here";
            ok = false;
        }
    };
    (one(std::get<I>(values), I), ...);
    return ok;
}

}  // namespace detail

// An adapter for a launcher whose every argument is a record (taken by reference):
//     catalog.addLauncher("StartDlgLevels", launcher(&StartDlgLevels));
template <class Result, class... Args>
LauncherFn launcher(Result (*fn)(Args...)) {
    static_assert((std::is_reference_v<Args> && ...), "launcher arguments are records, passed by reference");
    return [fn](std::vector<Record*>& records, std::string& error) -> LaunchResult {
        if (records.size() != sizeof...(Args)) {
            error = "the launcher takes " + std::to_string(sizeof...(Args)) + " record(s), not " +
                    std::to_string(records.size());
            return std::nullopt;
        }
        std::tuple<detail::Plain<Args>*...> values;
        if (!detail::bindRecords<Args...>(records, values, error, std::index_sequence_for<Args...>{}))
            return std::nullopt;
        return std::apply(
            [&](auto*... v) -> LaunchResult {
                if constexpr (std::is_void_v<Result>) {
                    fn(*v...);
                    return std::nullopt;
                } else {
                    return bool(fn(*v...));
                }
            },
            values);
    };
}

}  // namespace vrk::host
