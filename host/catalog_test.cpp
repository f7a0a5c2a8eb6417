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

    const char* bad[] = {
        R"([1, 2])",
        R"({"array": {"mode": "two"}})",
        R"({"objects": ["a"]})",
        R"({"tabName": 3})",
        R"({"tab": "Splice"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        error.clear();
        EXPECT_FALSE(call->read(Json::parse(text), error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(call->write()["tabName"], "Splice") << "a refused document changes nothing";
    }
}

}  // namespace
}  // namespace vrk::host
