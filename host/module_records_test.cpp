/*
 * Checks that a table of texts survives reading and writing, including an empty row and non-ASCII
 * letters, and that malformed tables are refused.
 */
#include "host/module_records.h"

#include <gtest/gtest.h>

namespace vrk::host {
namespace {

TEST(ModuleRecordsJson, TablesOfTextsRoundTripAndMalformedOnesAreRefused) {
    const Json table = Json::parse(R"([["M16", "60"], [], ["Größe"]])");
    Vrk_Array<Vrk_StringArray> rows;
    const char* want = "";
    ASSERT_TRUE(json_member::read(table, rows, want));
    ASSERT_EQ(rows.length(), 3);
    EXPECT_EQ(rows[0][1], Vrk_String(u"60"));
    EXPECT_EQ(rows[1].length(), 0);
    EXPECT_EQ(json_member::write(rows), table);

    for (const char* bad : {R"("M16")", R"(["M16"])", R"([["M16", 60]])", R"([null])"}) {
        // Starts with three rows, so a read that cleared or partly filled its target would show.
        Vrk_Array<Vrk_StringArray> kept = rows;
        EXPECT_FALSE(json_member::read(Json::parse(bad), kept, want)) << bad;
        EXPECT_STREQ(want, "an array of arrays of strings");
        EXPECT_EQ(kept.length(), 3) << bad;  // the record keeps what it had
    }
}

}  // namespace
}  // namespace vrk::host
