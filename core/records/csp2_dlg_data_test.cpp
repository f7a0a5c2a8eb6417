/*
 * Checks that a cutting-stock record survives the way through JSON, and that refused texts leave
 * an already filled record as it was.
 */
#include "core/records/csp2_dlg_data.h"

#include <gtest/gtest.h>

namespace {

TEST(CuttingStockRecord, JsonRoundTripsAndFaultsLeaveTheRecordAlone) {
    DlgCSP2Data d;
    d.exportMode = true;
    ASSERT_EQ(d.addProject(u"Hall \u00C4"), 1);
    d.tables[0].headers = {u"Section", u"Length"};
    // The second row has no cells and must come back as an empty row, not vanish.
    d.tables[0].storeProject(1, {Vrk_StringArray{u"IPE200", u"5200"}, Vrk_StringArray{}});
    DlgCSP2Data back;
    std::string error;
    ASSERT_TRUE(back.fromJson(d.toJson(), &error)) << error;
    EXPECT_TRUE(back == d);

    const char* faults[] = {
        "[]",
        "{\"exportMode\": 1}",
        "{\"projects\": [{\"id\": 1}]}",
        "{\"projects\": [{\"id\": 1, \"name\": \"A\"}, {\"id\": 1, \"name\": \"B\"}]}",
        "{\"projects\": [{\"id\": 0, \"name\": \"A\"}]}",
        "{\"projects\": [{\"id\": 1, \"name\": \"..\\\\up\"}]}",
        "{\"projects\": [{\"id\": 1, \"name\": \"\"}]}",
        "{\"tables\": [{\"rows\": [{\"project\": 4, \"cells\": []}]}]}",
        "{\"tables\": [{}, {}, {}, {}]}",
        "{\"tables\": [{\"headers\": [1]}]}",
    };
    for (const char* text : faults) {
        // A fresh filled copy per text, so that a change made before the fault was found would
        // show in the comparison.
        DlgCSP2Data kept = d;
        EXPECT_FALSE(kept.fromJson(text, &error)) << text;
        EXPECT_TRUE(kept == d) << text;
    }
}

}  // namespace
