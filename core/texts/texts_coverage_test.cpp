/*
 * Looks up each number in two fixed lists and fails for those without a usable English text. Every
 * test starts from an empty settings file, so the language is English and the tables are read anew
 * by the first look-up. The text then passes through one shared check for gaps, emptiness and
 * stray white space. Lines the reader rejects are reported on the command line, so each test also
 * expects that to be empty once its look-ups are done.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings/scoped_settings.h"
#include "core/texts/texts.h"
#include "platform/cad/command_line.h"

using vrk::testing::ScopedSettings;

namespace {

// Every dialog text the module's dialogs, lists, grids and message boxes show by number.
constexpr int kDialogTexts[] = {
    1, 2, 63, 85, 86, 87, 88, 89, 90, 95, 96, 101, 131, 134,
    171, 221, 228, 234, 242, 266, 275, 276, 277, 278, 285, 328, 460, 462,
    593, 606, 607, 616, 617, 618, 619, 620, 621, 622, 623, 624, 625, 626,
    627, 628, 629, 630, 631, 632, 633, 634, 635, 636, 637, 638, 652, 674,
    695, 697, 705, 710, 711, 719, 720, 721, 722, 723, 724, 725, 726, 727,
    728, 729, 730, 731, 732, 733, 734, 735, 736, 737, 738, 739, 740, 741,
    742, 743, 744, 745, 746, 747, 748, 749, 750, 751, 752, 753, 754, 755,
    756, 757, 758, 759, 760, 761, 762, 763, 764, 765, 769, 770, 771, 772,
    773, 774, 775, 776, 777, 778, 779, 780, 781, 782, 783, 784, 785, 786,
    787, 788, 789, 790, 791, 792, 793, 794, 795, 796, 797, 799, 800, 801,
    802, 803, 804, 805, 806, 807, 808, 809, 810, 811, 812, 813, 814, 815,
    816, 817, 818, 819, 820, 821, 822, 823, 825, 826, 827, 828, 829, 830,
    831, 833, 834, 836, 837, 838, 839, 840, 841, 842, 843, 844, 845, 846,
    847, 848, 849, 851, 852, 853, 854, 855, 856, 857, 858, 859, 860, 861,
    862, 863, 864, 865, 866, 867, 868, 869, 870, 871, 872, 873, 874, 875,
    876, 877, 878, 879, 880, 881, 882, 883, 884, 885, 886, 887, 888, 889,
    890, 891, 892, 893, 894, 895, 896, 897, 898, 899, 900, 901, 902, 903,
    904, 905, 906, 907, 908, 909, 910, 911, 912, 913, 914, 915, 916, 917,
    918, 919, 920, 921, 922, 923, 924, 925, 926, 927, 928, 929, 930, 931,
    932, 933, 934, 935, 936, 937, 938, 939, 940, 941, 942, 943, 944, 945,
    946, 947, 948, 949, 950, 951, 952, 953, 954, 955, 956, 957, 958, 959,
    960, 961, 962, 968, 969, 971, 973, 974, 975, 976, 977, 978, 979, 980,
    981, 982, 983, 984, 985, 986, 987, 988, 989, 990, 991, 992, 993, 994,
    995, 996, 997, 998, 999, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008,
    1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022,
    1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1042, 1043,
    1051, 1052, 1053, 1054, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064,
    1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078,
    1079, 1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1090, 1091, 1092,
    1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106,
    1108, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1122,
    1123, 1124, 1125, 1126, 1127, 1128, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136,
    1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150,
    1151, 1152, 1153, 1154, 1155, 1156, 1157, 1230, 1309, 1312, 1313, 1315, 1316, 1317,
    1318, 1319, 1320, 1321, 1322, 1324, 1325, 1326, 1327, 1328, 1341, 1342, 1343, 1351,
    1359, 1360, 1368, 1369, 1370, 1371, 1372, 1373, 1374, 1375, 1376, 1377, 1378, 1385,
    1386, 1387, 1388, 1389, 1390, 1391, 1392, 1394, 1395, 1396, 1397, 1398, 1399, 1400,
    1401, 1402, 1403, 1404, 1405, 1406, 1407, 1409, 1410, 1411, 1413, 1428, 1429, 1430,
    1431, 1455, 1456, 1457, 1458, 1463, 1464, 1465, 1466, 1467, 1468, 1469, 1473, 1474,
    1475, 1477, 1478, 1496, 1497, 1498, 1499, 1500, 1501, 1502, 1503, 1504, 1505, 1506,
    1507, 1508, 1509, 1510, 1511, 1516, 1517, 1644, 1677, 1678, 1679, 1680, 1681, 1682,
    1683, 1684, 1685, 1686, 1687, 1689, 1690, 1708, 1709, 1710, 1711, 1712, 1713, 1714,
    1715, 1716, 1717, 1718, 1719, 1720, 1721, 1722, 1723, 1724, 1725, 1726, 1727,
    1790, 1791, 1792, 1793, 1794,
};

// Every message the module shows by number.
constexpr int kMessages[] = {
    2220, 2262, 2263, 2333, 9100, 10046, 10047, 10048, 10049, 10157, 10164, 10320, 10418, 10419, 10420, 10421,
};

// Texts that run straight into a value that follows them ("dated " + file time) keep their
// trailing blank; no other text starts or ends with white space.
constexpr int kRunIntoValue[] = {636};

// Being listed works both ways: problem() demands a trailing blank for a listed number such as 636
// and forbids one for any other.
bool runsIntoValue(int n) {
    for (int m : kRunIntoValue)
        if (m == n)
            return true;
    return false;
}

// What is wrong with the English text of number n, or nothing.
std::string problem(int n, const Vrk_String& text) {
    // The look-up never fails outright: a number found in no table comes back as "#" and the
    // number, so "#87" for 87 means a gap. An empty text in the file is not a gap and gets past
    // this line.
    if (text == Vrk_String(u"#") + Vrk_String(n))
        return "has no English text";
    // Has to come before front() and back() below, which are undefined on an empty string.
    if (text.isEmpty())
        return "is empty";
    const std::u16string& s = text.str();
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    // Leading white space is refused for listed numbers too; only the end of a text has an
    // exception.
    if (blank(s.front()))
        return "starts with white space";
    // The first half compares two truths: for 636 the text "dated" gives true != false and is
    // reported, while "dated " passes. For an unlisted number it catches a trailing space only, so
    // the second half adds tab and line break: "Name\n" for 87 gives false != false, then fails on
    // blank().
    if (runsIntoValue(n) != (s.back() == u' ') || (!runsIntoValue(n) && blank(s.back())))
        return runsIntoValue(n) ? "lost the blank before its value" : "ends with white space";
    return {};
}

class TextsCoverage : public ::testing::Test {
protected:
    // The command line is emptied before any table is read, so what stands there at the end of a
    // test comes from that test. A failed assertion here makes GoogleTest skip the test body.
    void SetUp() override {
        vrk::cad::clearCommandLine();
        ASSERT_TRUE(settings_.writeFile(""));  // English, tables read again on first use
    }
    ScopedSettings settings_;
};

}  // namespace

TEST_F(TextsCoverage, EveryDialogTextInUseHasAnEnglishText) {
    for (int n : kDialogTexts) {
        std::string what = problem(n, dialString(n));
        // EXPECT instead of ASSERT lets the loop go on, so one run names every number that has a
        // problem.
        EXPECT_TRUE(what.empty()) << "dialog text " << n << " " << what;
    }
    // The tables of the installation read without a bad line.
    EXPECT_EQ(vrk::cad::commandLineUtf8(), "");
}

TEST_F(TextsCoverage, EveryMessageInUseHasAnEnglishText) {
    for (int n : kMessages) {
        std::string what = problem(n, string(n));
        EXPECT_TRUE(what.empty()) << "message " << n << " " << what;
    }
    // Reading is lazy, so this check means something only after a look-up. All tables are loaded
    // together, hence a bad line in dialog.txt or macros.txt fails this test as well.
    EXPECT_EQ(vrk::cad::commandLineUtf8(), "");
}
