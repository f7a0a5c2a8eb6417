// `vorkan-host calc`: CSV and the control's files in, values out, and conversion both ways.
#include <gtest/gtest.h>

#include <sstream>

#include "host/calc.h"
#include "platform/os/fs.h"
#include "testing/temp_dir.h"

namespace vrk::host {
namespace {

// What one run left behind, with the two streams apart so that values and messages can be checked
// separately.
struct CalcRun {
    int status;
    std::string out, err;
};

CalcRun calc(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = calcMain(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Calc, RecalculatesACsvSheetAndConvertsItBothWays) {
    vrk::testing::TempDir tmp;
    const std::string csv = (tmp / "beams.csv").string();
    // C1 is 2*3 = 6. In row 2 the quotes keep "IPE, 300" in one field, and the sum 2+4 = 6 is
    // joined with " m" to give "6 m".
    ASSERT_TRUE(os::writeFileAtomic(csv, "HEA 200,2,=B1*3\n\"IPE, 300\",4,=SUM(B1:B2)&\" m\"\n").ok());
    const std::string sss = (tmp / "beams.sss").string(), back = (tmp / "back.csv").string();

    CalcRun r = calc({csv, "--save", sss});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "HEA 200,2,6\n\"IPE, 300\",4,6 m\n");
    // This run takes the other loading path, where calcMain calls recalcAll itself; the same
    // output shows that the sheet came through the conversion.
    r = calc({sss, "--save", back});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "HEA 200,2,6\n\"IPE, 300\",4,6 m\n");
    // The formulas survive the round trip.
    os::Result<std::string> text = os::readFile(back);
    ASSERT_TRUE(text.ok());
    // The printed output holds 6 here, but a saved CSV holds the formula text.
    EXPECT_NE(text.value().find("=B1*3"), std::string::npos);
    EXPECT_NE(text.value().find("SUM(B1:B2)"), std::string::npos);
}

TEST(Calc, BadInputIsNamedAndNothingIsWritten) {
    vrk::testing::TempDir tmp;
    const std::string csv = (tmp / "bad.csv").string(), out = (tmp / "out.sss").string();
    // The unfinished SUM( is the second field of the second row, the position that the message has
    // to name.
    ASSERT_TRUE(os::writeFileAtomic(csv, "1,2\n3,=SUM(\n").ok());
    CalcRun r = calc({csv, "--save", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("row 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("column 2"), std::string::npos) << r.err;
    // A failed load returns before the save is reached, so the target is not created.
    EXPECT_FALSE(os::exists(out));

    const std::string foreign = (tmp / "foreign.sss").string();
    // The extension is not ".csv", so this text goes to the control's own loader, which has to
    // refuse it.
    ASSERT_TRUE(os::writeFileAtomic(foreign, "not a sheet").ok());
    EXPECT_EQ(calc({foreign}).status, 1);
    EXPECT_EQ(calc({(tmp / "missing.csv").string()}).status, 1);
    EXPECT_EQ(calc({}).status, 2);

    // A folder where no file can be made is named as such, not as a missing target.
    ASSERT_TRUE(os::writeFileAtomic(csv, "1,2\n").ok());
    // The input was just replaced by a valid sheet, so loading succeeds and the save is what
    // fails: /proc accepts no new files.
    r = calc({csv, "--save", "/proc/version"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot make a temporary file in the folder \"/proc\""), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vrk::host
