// Every text the detail dialogs show by number has its English wording in the installation's
// tables; a gap would show as "#n" to the person.
#include <gtest/gtest.h>

#include "core/texts/texts.h"

namespace {

TEST(DetailDialogTexts, EveryNumberUsedHasAnEnglishText) {
    const int dialogTexts[] = {
        // the array dialog
        1, 2, 228, 695, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070,
        1071, 1072, 1073, 1074, 1075, 1076, 1077,
        // the pattern dialog
        285, 994, 996, 1034, 1042, 1043, 1051, 1052, 1053, 1054, 1055, 1359, 1360, 1402,
        // the advanced bolt dialog
        234, 242, 275, 276, 277, 278, 328, 674, 761, 888, 983, 984, 985, 986, 987, 988, 989, 990, 991, 992, 993,
        995, 997, 998, 999, 1000, 1001, 1477,
        // the macro cuts dialog
        87, 710, 711, 740, 881, 1078, 1079, 1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1090, 1091,
        1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1108, 1109, 1110,
        1111, 1112, 1113, 1114, 1115, 1117, 1394, 1395, 1396, 1397, 1398, 1399};
    for (int n : dialogTexts)
        EXPECT_NE(dialString(n), Vrk_String::format("#%d", n)) << "dialog text " << n;
}

}  // namespace
