// Every text these dialogs show by number has its English wording in the installation's tables;
// a gap would show as "#n" to the person.
#include <gtest/gtest.h>

#include "core/texts/texts.h"

namespace {

TEST(SettingsDialogTexts, EveryNumberUsedHasAnEnglishText) {
    const int dialogTexts[] = {
        1,    2,    87,   88,   89,   95,   96,   131,  134,  171,  593,  760,  841,  842,  856,  857,  858,
        1126, 1127, 1128, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1463, 1464, 1465, 1466, 1467, 1468, 1469,
        1473, 1474, 1475, 1478, 1498, 1499, 1500, 1501, 1502, 1503, 1504, 1505, 1506, 1511, 1516, 1517};
    for (int n : dialogTexts)
        EXPECT_NE(dialString(n), Vrk_String::format("#%d", n)) << "dialog text " << n;
    for (int n : {2262, 2263, 9100})
        EXPECT_NE(string(n), Vrk_String::format("#%d", n)) << "message " << n;
}

}  // namespace
