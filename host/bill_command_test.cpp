/*
 * Drives the bill command through hostMain, as a command line would, and checks the exit status,
 * the messages and the files left behind. The fixture resets the window system before and after
 * each test and supplies a temporary folder and captured streams. One test follows a good record
 * into the saved sheet and its picture file; the other covers a record of another kind, a missing
 * file and a missing argument.
 */
#include "host/bill_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host/host_main.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/spread/sheet.h"
#include "platform/spread/sheet_file.h"
#include "platform/win/window_system.h"
#include "testing/temp_dir.h"

namespace vrk::host {
namespace {

class BillCommandTest : public ::testing::Test {
protected:
    void SetUp() override { win::resetWindowSystem(); }
    void TearDown() override { win::resetWindowSystem(); }
    int run(std::vector<std::string> args) {
        // Empties the text of the previous run, so that a test with several runs checks the latest
        // one alone.
        out.str("");
        err.str("");
        return hostMain(args, out, err);
    }
    vrk::testing::TempDir dir{"vorkan-bill-command"};
    std::ostringstream out, err;
    const std::string sample = std::string(VORKAN_SOURCE_DIR) + "/samples/records/bill.json";
};

TEST_F(BillCommandTest, WritesTheSampleBillWithItsPictures) {
    const std::string file = (dir / "bill.sss").string();
    ASSERT_EQ(run({"bill", sample, file}), 0) << err.str();
    EXPECT_NE(out.str().find("12 lines, 26 rows"), std::string::npos) << out.str();
    spread::Sheet saved;
    ASSERT_TRUE(spread::loadSheet(saved, os::utf8ToUtf16(file)).ok());
    EXPECT_EQ(saved.rowCount(), 26);
    // Cells are addressed column first: this is column 2 of row 1, and the picture is in the row
    // below.
    EXPECT_EQ(saved.text(2, 1), u"HEA 240");
    EXPECT_EQ(saved.typeCode(2, 2), spread::TypeCode::Picture);
    EXPECT_TRUE(std::filesystem::exists(dir / "bill pictures" / "line2.bmp"));
}

TEST_F(BillCommandTest, RefusesWhatIsNoBill) {
    const std::string levels = std::string(VORKAN_SOURCE_DIR) + "/samples/records/levels.json";
    EXPECT_EQ(run({"bill", levels, (dir / "x.sss").string()}), 1);
    EXPECT_NE(err.str().find("\"columns\""), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "x.sss"));
    EXPECT_EQ(run({"bill", (dir / "missing.json").string(), (dir / "x.sss").string()}), 1);
    // Without an output file the command line itself is wrong, which gives 2 instead of the 1 for
    // a failed bill.
    EXPECT_EQ(run({"bill", sample}), 2);
}

}  // namespace
}  // namespace vrk::host
