/*
 * Feeds small scripts to parseScenario as text and compares the commands, arguments, line numbers
 * and diagnostics that come back; nothing in the scripts is run. Two tables cover single good
 * commands and faulty scripts, and separate tests cover blocks, the nesting limit, recovery after
 * errors, and comments. The ASSERT checks stand before the indexing they protect, because reading
 * an element of an empty vector is undefined.
 */
#include "host/scenario.h"

#include <gtest/gtest.h>

namespace vrk::host {
namespace {

// Each row is parsed as a script of its own. `texts` fixes the number of arguments and `numbers`
// is indexed alongside it, so a row needs at least as many numbers as texts. The longer verb wins
// where two share a first word: `filedialog cancel` has no arguments, `filedialog` with a path has
// one.
TEST(ScenarioParser, GoodLinesGiveTheirCommandsAndArguments) {
    const struct {
        const char* line;
        const char* verb;
        std::vector<long> numbers;  // of the arguments, in order (0 for texts)
        std::vector<std::string> texts;
    } cases[] = {
        {"record lv HvLevelsDlgData \"my levels.json\"", "record", {0, 0, 0}, {"lv", "HvLevelsDlgData", "my levels.json"}},
        {"open StartDlgLevels lv other", "open", {0, 0, 0}, {"StartDlgLevels", "lv", "other"}},
        {"open EvaluateSS", "open", {0}, {"EvaluateSS"}},
        {"messagebox yes \"Delete it?\"", "messagebox", {6, 0}, {"yes", "Delete it?"}},
        {"messagebox IDNO", "messagebox", {7}, {"IDNO"}},
        {"filedialog cancel", "filedialog cancel", {}, {}},
        {"filedialog \"c:\\\\a\\\\t3.sss\"", "filedialog", {0}, {"c:\\a\\t3.sss"}},
        {"advance 50", "advance", {50}, {"50"}},
        {"print record lv  # trailing comment", "print record", {0}, {"lv"}},
        {"expect record lv /levels/# \"4\"", "expect record", {0, 0, 0}, {"lv", "/levels/#", "4"}},
        {"expect record lv /levels/0/value 2.5", "expect record", {0, 0, 0}, {"lv", "/levels/0/value", "2.5"}},
        {"expect commandline contains \"a\\tb\\n\"", "expect commandline contains", {0}, {"a\tb\n"}},
        {"expect result false", "expect result", {0}, {"false"}},
        {"print journal all", "print journal all", {}, {}},
        {"snapshot messagebox box.png", "snapshot messagebox", {0}, {"box.png"}},
        {"registry keep", "registry keep", {}, {}},
        {"registry sizes.json", "registry", {0}, {"sizes.json"}},
        {"pick macros 301 302", "pick", {0, 0, 0}, {"macros", "301", "302"}},
        {"pick plane \"Roof plane\"", "pick", {0, 0}, {"plane", "Roof plane"}},
        {"pick sectionPoint 12.5 -40", "pick", {0, 0, 0}, {"sectionPoint", "12.5", "-40"}},
        {"pick coordSys cancel", "pick", {0, 0}, {"coordSys", "cancel"}},
        {"pick macroCommand", "pick", {0}, {"macroCommand"}},
        {"pick macro 101", "pick", {0, 0}, {"macro", "101"}},
        {"pick profile cancel", "pick", {0, 0}, {"profile", "cancel"}},
        {"pick section \"IPE-200\"", "pick", {0, 0}, {"section", "IPE-200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Script s = parseScenario(c.line, "t.vks");
        // The streamed part is evaluated only when the assertion fails, so errors[0] is not read
        // for a script that parsed.
        ASSERT_TRUE(s.ok()) << s.errors[0].str();
        ASSERT_EQ(s.commands.size(), 1u);
        const Command& cmd = s.commands[0];
        EXPECT_EQ(cmd.verb, c.verb);
        ASSERT_EQ(cmd.args.size(), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(cmd.args[i].text, c.texts[i]) << i;
            // A zero in the table means that the number is not compared. This also goes for words
            // that convert to 0: the `false` of `expect result false` is checked by its text only.
            if (c.numbers[i]) {
                EXPECT_EQ(cmd.args[i].number, c.numbers[i]) << i;
            }
        }
    }
}

TEST(ScenarioParser, ActionsInADialogBlockConvertIdsKeysAndModifiers) {
    const Script s = parseScenario(R"(dialog 243
  click IDOK
  click 1088 ctrl shift
  key f4 alt
  key enter
  key a
  type 1001 "2\u00e9"
  mouse move -3 7
  drag 1 2 30 40 shift
  choose-index 1381 2
  dialog "Nieuw niveau"
    close
  end
end)",
                                   "t.vks");
    ASSERT_TRUE(s.ok()) << s.errors[0].str();
    ASSERT_EQ(s.commands.size(), 1u);
    const Command& block = s.commands[0];
    EXPECT_EQ(block.args[0].number, 243);
    EXPECT_FALSE(block.args[0].quoted);
    EXPECT_EQ(block.endLine, 14);
    ASSERT_EQ(block.body.size(), 10u);
    const auto& b = block.body;
    EXPECT_EQ(b[0].args[0].number, 1);
    // Modifiers stay separate arguments, so their flags are combined here: 8 | 4 is 12, in
    // whichever order the words were written.
    EXPECT_EQ(b[1].args[1].number | b[1].args[2].number, 0x0008 | 0x0004);  // MK_CONTROL | MK_SHIFT
    EXPECT_EQ(b[2].args[0].number, 0x73);                                    // VK_F4
    EXPECT_EQ(b[3].args[0].number, 0x0D);
    // The virtual key code of a letter equals its upper-case ASCII code, so a lower-case `a` must
    // give 0x41.
    EXPECT_EQ(b[4].args[0].number, 'A');
    EXPECT_EQ(b[5].args[1].text, "2\xC3\xA9");
    EXPECT_EQ(b[6].verb, "mouse move");
    EXPECT_EQ(b[6].args[0].number, -3);
    EXPECT_EQ(b[7].args.size(), 5u);
    EXPECT_EQ(b[9].args[0].text, "Nieuw niveau");
    EXPECT_TRUE(b[9].args[0].quoted);
    EXPECT_EQ(b[9].body.size(), 1u);
    EXPECT_EQ(b[9].line, 11);
    EXPECT_EQ(b[2].source, "key f4 alt");
}

TEST(ScenarioParser, AWindowBlockMayStandInsideADialogBlockAndHoldDialogsOfItsOwn) {
    const Script s = parseScenario("dialog 208\n  key f3\n  window 218\n    dialog *\n      close\n    end\n"
                                   "    click 1205\n  end\nend\n",
                                   "t.vks");
    ASSERT_TRUE(s.ok()) << s.errors[0].str();
    const Command& window = s.commands.at(0).body.at(1);
    EXPECT_EQ(window.verb, "window");
    EXPECT_EQ(window.endLine, 8);
    ASSERT_EQ(window.body.size(), 2u);
    EXPECT_EQ(window.body[0].verb, "dialog");
    // `*` is stored as number 0. The table of bad lines expects a literal `dialog 0` to be
    // refused, so the two cannot be confused.
    EXPECT_EQ(window.body[0].args[0].number, 0);  // any dialog
    EXPECT_EQ(window.body[0].body.size(), 1u);
}

TEST(ScenarioParser, BadLinesAreReportedWithTheirLineNumbers) {
    const struct {
        const char* text;
        int line;
        const char* part;  // of the message
    } cases[] = {
        {"frobnicate 3", 1, "unknown command \"frobnicate\""},
        {"\n\nclick 1", 3, "needs a dialog in hand"},
        {"dialog 5\n  record a B c.json\nend", 2, "cannot stand inside a dialog block"},
        {"dialog 5\n  click OKAY\nend", 2, "is not a control identifier"},
        {"dialog 5\n  click 1 hyper\nend", 2, "\"hyper\" is not shift, ctrl or alt"},
        {"dialog 5\n  key notakey\nend", 2, "VK: \"notakey\" is not a key"},
        {"dialog 5\n  tick 1380\nend", 2, "missing STATE"},
        {"dialog 5\n  close now\nend", 2, "unexpected \"now\""},
        {"dialog 5\n  type 1 \"open\nend", 2, "not closed"},
        {"dialog 5\n  type 1 \"\\q\"\nend", 2, "unknown escape \\q"},
        {"dialog 5\n  type 1 \"\\u12\"\nend", 2, "four hexadecimal digits"},
        {"messagebox maybe", 1, "is not a button"},
        {"open", 1, "missing LAUNCHER"},
        {"record a B", 1, "missing FILE.json"},
        {"advance soon", 1, "MS: \"soon\" is not a whole number"},
        {"expect result maybe", 1, "is not true or false"},
        {"dialog 0\nend", 1, "not a template number or a quoted caption"},
        {"\nend", 2, "end without a dialog block"},
        {"\ndialog 243\n  click 1\n", 2, "dialog block without end"},
        {"dialog 243\nend extra", 2, "after end"},
        {"dialog \"x\"\n  expect result true\nend", 2, "cannot stand inside"},
        {"dialog 5\n  registry keep\nend", 2, "cannot stand inside"},
        {"pick plane", 1, "pick plane takes"},
        {"pick coordSys xp", 1, "pick coordSys takes the coordinate system's object number"},
        {"pick sectionPoint 1", 1, "two numbers X Y"},
        {"pick sectionPoint 1 y", 1, "two numbers X Y"},
        {"pick macros 301 x", 1, "placed macros"},
        {"pick macroCommand 3", 1, "takes nothing"},
        {"pick lasso 3", 1, "there is no pick of kind lasso"},
        {"pick macro 101 102", 1, "one placed macro"},
        {"pick profile HEA", 1, "object number of a profile"},
        {"pick section", 1, "the chosen section's name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Script s = parseScenario(c.text, "bad.vks");
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.errors[0].line, c.line);
        EXPECT_NE(s.errors[0].message.find(c.part), std::string::npos) << s.errors[0].message;
        // With position 0, rfind can match only at the start, so this checks the prefix, for
        // example `bad.vks:3: `.
        EXPECT_EQ(s.errors[0].str().rfind("bad.vks:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

// Dialogs opened from dialogs nest as deep as the limit; a block deeper than that is an error on
// its line, the lines to its end are passed over, and what follows it parses as ever.
TEST(ScenarioParser, BlocksNestToTheLimitAndADeeperOneIsAnError) {
    auto nested = [](std::size_t depth, const std::string& after) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += "dialog 100\n  click IDOK\n";
        for (std::size_t i = 0; i < depth; ++i) text += "end\n";
        return text + after;
    };
    const Script deepest = parseScenario(nested(kMaxBlockDepth, ""), "t.vks");
    ASSERT_TRUE(deepest.ok()) << deepest.errors[0].str();
    std::size_t depth = 0;
    // Each nested dialog is the last command of its parent's body, after the click, so back()
    // leads one level down. The innermost body ends in a click, which stops the walk.
    for (const std::vector<Command>* level = &deepest.commands; !level->empty() && level->back().verb == "dialog";
         level = &level->back().body)
        ++depth;
    EXPECT_EQ(depth, kMaxBlockDepth);

    // One level too many and a huge excess must give the same two errors: one for the depth,
    // however many blocks are passed over, and one for `advance x`.
    for (std::size_t tooDeep : {kMaxBlockDepth + 1, std::size_t(100000)}) {
        SCOPED_TRACE(tooDeep);
        const Script s = parseScenario(nested(tooDeep, "advance x\n"), "t.vks");
        ASSERT_EQ(s.errors.size(), 2u);
        EXPECT_EQ(s.errors[0].line, int(2 * kMaxBlockDepth + 1));
        EXPECT_NE(s.errors[0].message.find("blocks nest deeper than 64"), std::string::npos) << s.errors[0].message;
        EXPECT_EQ(s.errors[1].line, int(3 * tooDeep + 1));  // the line after the ends
        EXPECT_NE(s.errors[1].message.find("is not a whole number"), std::string::npos);
    }
    // Without its end, the block passed over is reported as well as those still open.
    std::string unclosed;
    // The `<=` gives 65 openings without an `end`. They make 66 diagnostics: one for the depth,
    // then 65 for missing ends, the block passed over included.
    for (std::size_t i = 0; i <= kMaxBlockDepth; ++i) unclosed += "dialog 100\n";
    const Script open = parseScenario(unclosed, "t.vks");
    ASSERT_EQ(open.errors.size(), kMaxBlockDepth + 2);
    for (std::size_t i = 1; i < open.errors.size(); ++i)
        EXPECT_NE(open.errors[i].message.find("dialog block without end"), std::string::npos) << i;
}

TEST(ScenarioParser, EveryFaultyLineIsReportedAndTheRestStillParses) {
    const Script s = parseScenario("open A\nbogus\nadvance x\nprint commandline\n", "t.vks");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 2);
    EXPECT_EQ(s.errors[1].line, 3);
    // `open A` and `print commandline` remain. A faulty line adds no command, so the list alone
    // does not show that something was dropped.
    EXPECT_EQ(s.commands.size(), 2u);
}

TEST(ScenarioParser, CommentsAndBlankLinesAreSkippedButHashesInsideWordsAndStringsStay) {
    const Script s = parseScenario("# heading\n\n   \t\r\nexpect record r /a/# \"# not a comment\" # comment\r\n",
                                   "t.vks");
    ASSERT_TRUE(s.ok()) << s.errors[0].str();
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].line, 4);
    EXPECT_EQ(s.commands[0].args[1].text, "/a/#");
    EXPECT_EQ(s.commands[0].args[2].text, "# not a comment");
    // `source` loses the comment, the blank before it and the carriage return but keeps the
    // quotes, which the argument's text does not.
    EXPECT_EQ(s.commands[0].source, "expect record r /a/# \"# not a comment\"");
}

}  // namespace
}  // namespace vrk::host
