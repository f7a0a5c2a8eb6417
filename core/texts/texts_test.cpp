/*
 * Tests number look-up, language fallback, macro translation and the handling of bad lines against
 * a small installation written to a temporary folder. Files put there take effect only when the
 * settings are written again, because the tables are kept until the settings' generation changes.
 * The last test leaves that folder aside and checks the sample texts with default settings.
 */
#include "core/texts/texts.h"

#include <gtest/gtest.h>

#include "core/settings/scoped_settings.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "testing/temp_dir.h"

using vrk::testing::ScopedSettings;
using vrk::testing::TempDir;

namespace {

// An installation with English and German tables.
class TextsTest : public ::testing::Test {
protected:
    // German deliberately has gaps: no dialog text 1 and no messages.txt at all, which simply
    // leaves that table empty. "\\n" in these literals puts a backslash and an n into the file, to
    // be turned into a line break by the reader. The names "plate" and "H" differ in case from the
    // English ones to exercise the folded keys.
    void SetUp() override {
        put("texts/English/dialog.txt", "# note\n1\tOK\r\n2\tCancel\n87\tName\n90\ttwo\\nlines \\\\ \\t¤\n");
        put("texts/English/messages.txt", "2262\tTable file:\n");
        put("texts/English/macros.txt", "Plate\tPlate\n[Prof]\nh\tHeight\n");
        put("texts/German/dialog.txt", "2\tAbbrechen\n87\tName\n");
        put("texts/German/macros.txt", "plate\tBlech\nBolt diameter\tSchraubendurchmesser\n[Prof]\nH\tHöhe\n");
        settings_ = std::make_unique<ScopedSettings>("", install_.path().string());
    }
    // Changes the disk only; tables already loaded stay as they are until the settings are
    // written. A failed ASSERT leaves just this helper, not the test that called it.
    void put(const std::string& name, const std::string& bytes) {
        std::string path = (install_ / name).string();
        ASSERT_TRUE(vrk::os::createDirectories(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(vrk::os::writeFileAtomic(path, bytes));
    }
    // Replaces the whole settings file, which also makes files put earlier visible to the next
    // look-up.
    void useLanguage(const std::string& language) {
        ASSERT_TRUE(settings_->writeFile("language = " + language + "\n"));
    }

    TempDir install_;
    // Declared after install_, so it is destroyed first, while the folder it points to still
    // exists.
    std::unique_ptr<ScopedSettings> settings_;
};

}  // namespace

TEST_F(TextsTest, NumbersGiveTheirTextOrShowTheGap) {
    EXPECT_EQ(dialString(1), u"OK");
    EXPECT_EQ(dialString(90), u"two\nlines \\ \t¤");
    EXPECT_EQ(string(2262), u"Table file:");
    // Dialog texts and messages are separate tables: 2262 exists only as a message and 1 only as a
    // dialog text.
    EXPECT_EQ(dialString(2262), u"#2262");
    EXPECT_EQ(string(1), u"#1");
    EXPECT_EQ(dialString(-5), u"#-5");

    useLanguage("German");
    EXPECT_EQ(dialString(2), u"Abbrechen");
    EXPECT_EQ(dialString(1), u"OK");  // missing in German: the English text
    EXPECT_EQ(dialString(3), u"#3");
}

TEST_F(TextsTest, BadLinesCostOnlyThemselves) {
    put("texts/English/dialog.txt", "1\tOK\nnot a number\tx\n2\tCancel\n3\tbad \\q escape\n1\tagain\n4\n");
    settings_->writeFile("");
    // The reports are made while the first dialString() below loads the tables, so clearing must
    // happen before that call.
    vrk::cad::clearCommandLine();
    EXPECT_EQ(dialString(1), u"OK");
    EXPECT_EQ(dialString(2), u"Cancel");
    EXPECT_EQ(dialString(3), u"#3");
    std::string said = vrk::cad::commandLineUtf8();
    for (int line : {2, 4, 5, 6})
        EXPECT_NE(said.find("dialog.txt\", line " + std::to_string(line)), std::string::npos) << said;
}

TEST_F(TextsTest, LanguagesAndMacroTranslations) {
    EXPECT_TRUE(gMacroLangs.GetAllLanguages() == (Vrk_StringArray{u"English", u"German"}));  // folders, sorted
    put("texts/languages.txt", "# order\nGerman\nEnglish\n");
    // Writing even unchanged settings forces the reload that picks up languages.txt, whose order
    // then replaces that of the folders.
    settings_->writeFile("");
    Vrk_StringArray langs;
    gMacroLangs.GetAllLanguages(langs);
    EXPECT_TRUE(langs == (Vrk_StringArray{u"German", u"English"}));
    EXPECT_EQ(gMacroLangs.GetCurLanguage(), u"English");
    EXPECT_EQ(gMacroLangs.GetString(u"Prof", u"H"), u"Height");
    EXPECT_EQ(gMacroLangs.GetString(u"", u"Unknown name"), u"Unknown name");

    useLanguage("German");
    EXPECT_EQ(gMacroLangs.GetCurLanguage(), u"German");
    EXPECT_EQ(gMacroLangs.GetString(u"", u"PLATE"), u"Blech");
    EXPECT_EQ(gMacroLangs.GetString(u"prof", u"h"), u"Höhe");
    EXPECT_EQ(gMacroLangs.GetString(u"Prof", u"Plate"), u"Plate");  // another section

    // In "  Plate 10x20:" the end moves back over ":", "20", the x (digits on both sides), "10"
    // and the blank to index 7, the start moves to 2, and "Plate" is looked up. "12 x 3" is
    // chopped away entirely and returned as it came.
    struct Case {
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {u"Plate", u"Blech"},
        {u"Plate:", u"Blech:"},
        {u"  Plate 10x20:", u"  Blech 10x20:"},
        {u"1. Plate (3 x 4)", u"1. Blech (3 x 4)"},
        {u"Bolt diameter:", u"Schraubendurchmesser:"},
        {u"Box", u"Box"},
        {u"Plate x", u"Plate x"},  // an x that stands beside no number is part of the words
        {u"12 x 3", u"12 x 3"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gMacroLangs.GetStringChopSymbols(u"", c.text, true, u"x"), c.shown)
            << Vrk_String(c.text).toUtf8();
    // Without chopping the colon stays part of the name, and "Plate:" has no translation.
    EXPECT_EQ(gMacroLangs.GetStringChopSymbols(u"", u"Plate:", false, u"x"), u"Plate:");

    // The slash makes readLanguage() return empty tables, so the text comes from English.
    useLanguage("../English");  // a language is a folder name, never a path
    EXPECT_EQ(dialString(2), u"Cancel");
}

// The installation under samples/ has English texts for every number the dialogs use so far.
TEST(SampleTexts, EnglishIsCompleteForTheNumbersInUse) {
    ScopedSettings defaults;
    const int dialogNumbers[] = {1,    2,    87,   88,   89,   95,   96,   131,  134,  171,  593,
                                 606,  607,  695,  760,  841,  842,  856,  857,  858,  1126, 1127,
                                 1128, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1463, 1464, 1465,
                                 1466, 1467, 1468, 1469, 1473, 1474, 1475, 1478, 1498, 1499, 1500,
                                 1501, 1502, 1503, 1504, 1505, 1506, 1511, 1516, 1517};
    vrk::cad::clearCommandLine();
    for (int n : dialogNumbers) {
        Vrk_String text = dialString(n);
        // Stricter than comparing with "#n": any text that begins with "#" fails.
        EXPECT_FALSE(text.isEmpty() || text.startsWith(u"#")) << n;
    }
    for (int n : {2262, 2263})
        EXPECT_FALSE(string(n).startsWith(u"#")) << n;
    EXPECT_EQ(vrk::cad::commandLineUtf8(), "");
    EXPECT_TRUE(gMacroLangs.GetAllLanguages().contains(u"English"));
}
