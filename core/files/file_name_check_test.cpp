/*
 * Runs valid and invalid names through isValidFileName and warnInvalidFileName, which must agree,
 * then examines the text and icon of the first warning box.
 */
#include "core/files/file_name_check.h"

#include "core/texts/texts.h"
#include "platform/win/testing/driver_fixture.h"

namespace {

using FileNameCheckTest = vrk::win::testing::DriverFixture;

TEST_F(FileNameCheckTest, RefusesEmptyNamesAndTheCharactersAFileNameCannotHold) {
    const struct {
        const char16_t* name;
        bool valid;
    } cases[] = {{u"plate 10", true}, {u"Ünïcode.v2", true}, {u"..", false}, {u"", false},    {u"a\\b", false},
                 {u"a/b", false},     {u"c:", false},        {u"*", false},  {u"what?", false}, {u"\"q\"", false},
                 {u"<a>", false},     {u"a|b", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Vrk_String(c.name));
        EXPECT_EQ(isValidFileName(c.name), c.valid);
        // The answer is given before the call that opens the box, and only for names that should
        // open one.
        if (!c.valid)
            driver.onMessageBox(IDOK);
        EXPECT_EQ(warnInvalidFileName(c.name), !c.valid);
    }
    // Ten of the twelve names are invalid, and each opens exactly one box.
    ASSERT_EQ(driver.messageBoxes().size(), 10u);
    const Vrk_String text = driver.messageBoxes()[0].text;
    EXPECT_TRUE(text.startsWith(string(9100)));
    EXPECT_TRUE(text.endsWith(u"\\ / : * ? \" < > |"));
    EXPECT_EQ(driver.messageBoxes()[0].icon(), UINT(MB_ICONWARNING));
}

}  // namespace
