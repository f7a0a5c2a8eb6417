// Every text the cutting-stock dialog shows by number has its English wording in the
// installation's tables; a gap would show as "#n" to the person.
#include <gtest/gtest.h>

#include "core/texts/texts.h"

namespace {

TEST(ProductionDialogTexts, EveryNumberUsedHasAnEnglishText) {
    for (int n : {1, 2, 171, 285, 616, 617, 618, 619, 620, 621, 622, 623, 624, 625, 626, 627, 628, 629, 630, 631, 632,
                  633, 634, 635, 636, 637, 638, 639, 640, 652})
        EXPECT_NE(dialString(n), Vrk_String::format("#%d", n)) << "dialog text " << n;
    for (int n : {9100, 9110, 9111})
        EXPECT_NE(string(n), Vrk_String::format("#%d", n)) << "message " << n;
}

}  // namespace
