/*
 * Feeds arbitrary bytes to the record reader and to the scenario parser, and requires that what
 * they accept survives a round trip: written out and read again, it must come back the same. Input
 * they refuse ends the run normally with 0, so only a broken rule shows, through `require`.
 */
#include "host/fuzz_entry.h"

#include <string>

#include "host/catalog.h"
#include "host/records.h"
#include "host/scenario.h"
#include "platform/cad/command_line.h"
#include "platform/os/fuzz_support.h"

namespace vrk::host::fuzz {
namespace {

using os::fuzz::require;

// The `end` of a block is not among its commands, so it is added after the body; without it the
// block would stay open in the text.
void writeBack(const std::vector<Command>& commands, std::string& text) {
    for (const Command& c : commands) {
        text += c.source + "\n";
        if (c.verb == "dialog" || c.verb == "window") {
            writeBack(c.body, text);
            text += "end\n";
        }
    }
}

// Compares verbs, arguments and bodies but not source text. A command at level d needs d + 1 <=
// kMaxBlockDepth, because its body is visited even when it is empty.
bool same(const std::vector<Command>& a, const std::vector<Command>& b, std::size_t depth) {
    if (a.size() != b.size() || depth > kMaxBlockDepth) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].verb != b[i].verb || a[i].args.size() != b[i].args.size()) return false;
        for (std::size_t k = 0; k < a[i].args.size(); ++k) {
            const Arg &x = a[i].args[k], &y = b[i].args[k];
            if (x.text != y.text || x.number != y.number || x.quoted != y.quoted) return false;
        }
        if (!same(a[i].body, b[i].body, depth + 1)) return false;
    }
    return true;
}

}  // namespace

int recordsInput(const std::uint8_t* data, std::size_t size) {
    static const Catalog catalog = moduleCatalog();
    static const std::vector<std::string> types = catalog.recordTypeNames();
    if (size < 1 || types.empty()) return 0;
    // With 5 types, a first byte of 7 picks index 2. The size check above must come first: it
    // guards data[0], the modulo and size - 1.
    const std::string& type = types[data[0] % types.size()];
    Json document;
    std::string error;
    if (!parseJson(os::fuzz::bytes(data + 1, size - 1), document, error)) {
        require(!error.empty());
        return 0;
    }
    std::unique_ptr<Record> record = catalog.makeRecord(type);
    require(record != nullptr);
    if (record->read(document, error)) {
        const Json written = record->write();
        std::unique_ptr<Record> back = catalog.makeRecord(type);
        // The second writing is compared with the first, not with the input, which the record may
        // write in another form.
        require(back->read(written, error) && back->write() == written);
    }
    Json value;
    (void)valueAt(document, "/#", value, error);
    vrk::cad::clearCommandLine();
    return 0;
}

int scenarioInput(const std::uint8_t* data, std::size_t size) {
    const Script script = parseScenario(os::fuzz::bytes(data, size), "fuzz.vks");
    if (!script.ok()) return 0;
    std::string text;
    writeBack(script.commands, text);
    const Script again = parseScenario(text, "again.vks");
    require(again.ok() && same(script.commands, again.commands, 0));
    return 0;
}

}  // namespace vrk::host::fuzz
