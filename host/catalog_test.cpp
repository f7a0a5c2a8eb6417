/*
 * Checks the record side of the catalog: a record made by its type name takes a good JSON
 * document, writes it back, and is then given faulty ones. Each refusal runs on the record that
 * already holds good values, so a partial read can show up in what it writes afterwards. No
 * launcher is called here.
 */
#include "host/catalog.h"

#include <gtest/gtest.h>

#include "core/macro/macro_data.h"

namespace vrk::host {
namespace {

// StartArrayDlg's call record: the array, the macros and the tab, and nothing else.
TEST(CatalogRecords, AnArrayDialogCallReadsItsThreePartsAndRefusesAnythingElse) {
    auto call = moduleCatalog().makeRecord("ArrayDialogCall");
    ASSERT_TRUE(call);
    std::string error;
    const Json good = Json::parse(R"({"array": {"caption": "Pitches", "mode": 2}, "objects": [301, 302],
                                      "tabName": "Splice"})");
    ASSERT_TRUE(call->read(good, error)) << error;
    EXPECT_EQ(call->write()["objects"], Json::parse("[301, 302]"));
    EXPECT_EQ(call->write()["array"]["mode"], 2);
    EXPECT_EQ(call->write()["tabName"], "Splice");

    // One fault each: not an object at all, a wrongly typed member inside `array`, a wrongly typed
    // list element, a number for the tab name, and a member the record does not know.
    const char* bad[] = {
        R"([1, 2])",
        R"({"array": {"mode": "two"}})",
        R"({"objects": ["a"]})",
        R"({"tabName": 3})",
        R"({"tab": "Splice"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Without this, the message of the previous refusal would satisfy the check for a message
        // below even if this refusal left none.
        error.clear();
        EXPECT_FALSE(call->read(Json::parse(text), error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(call->write()["tabName"], "Splice") << "a refused document changes nothing";
    }
}

// The cut dialog's call record and the selection dialog's: what they read comes back as written,
// and what is not theirs is refused.
TEST(CatalogRecords, TheCutAndSelectionCallsReadTheirMembersAndRefuseOthers) {
    const struct {
        const char* type;
        const char* good;
        const char* member;  // a member that must come back as written
        // Near misses: a number for a name, `escape` for `escaped`, a string where a list belongs,
        // 1 and 0 for booleans.
        const char* bad;
    } cases[] = {
        {"MacroCutsCall", R"({"cut": {"cutName": "Notch", "target": {"otherMacro": 101}}, "escaped": true})",
         "/cut/target/otherMacro", R"({"cut": {"cutName": 3}})"},
        {"MacroCutsCall", R"({"cut": {}, "escaped": false})", "/escaped", R"({"escape": true})"},
        {"DlgProfCutsData", R"({"profileId": 12, "profiles": [{"id": 12, "cuts": ["A"]}]})", "/profiles/0/cuts/0",
         R"({"profiles": [{"cuts": "A"}]})"},
        {"SelectMacroCall", R"({"names": ["Macros\\A"], "enabled": [true, false], "altExit": true})", "/enabled/1",
         R"({"enabled": [1, 0]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.good);
        auto record = moduleCatalog().makeRecord(c.type);
        ASSERT_TRUE(record);
        std::string error;
        const Json good = Json::parse(c.good);
        ASSERT_TRUE(record->read(good, error)) << error;
        const Json::json_pointer at(c.member);
        EXPECT_EQ(record->write()[at], good[at]);
        EXPECT_FALSE(record->read(Json::parse(c.bad), error));
        EXPECT_EQ(record->write()[at], good[at]) << "a refused document changes nothing";
    }
}

}  // namespace
}  // namespace vrk::host
