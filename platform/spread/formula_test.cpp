/*
 * Runs formulas through a Sheet and compares the text that a cell then shows, so the compiler, the
 * evaluator and the printer are checked together. The fixture fills a few cells for each test, and
 * eval stores every formula in the same cell, I9, where an accepted one replaces the last and a
 * refused one leaves it. The display tests set the reference style before storing or reading a
 * formula, since the style can change both.
 */
#include <gtest/gtest.h>

#include "platform/os/utf.h"
#include "platform/spread/sheet.h"

namespace vrk::spread {
namespace {

std::string u8(const std::u16string& s) { return os::utf16ToUtf8(s); }

// A small sheet with numbers and texts to compute over:
//   A1 10, A2 20, A3 30, B1 "abc", B2 "  two  words ", B3 empty, C1 2.675
class FormulaTest : public ::testing::Test {
protected:
    // Coordinates are (column, row), so setNumber(1, 2, 20) fills A2. B3 must stay unset:
    // COUNTA(A1:B3) expects 5 of the six cells.
    void SetUp() override {
        s.setNumber(1, 1, 10);
        s.setNumber(1, 2, 20);
        s.setNumber(1, 3, 30);
        s.setText(2, 1, u"abc");
        s.setText(2, 2, u"  two  words ");
        s.setNumber(3, 1, 2.675);
    }
    // Returns what I9 shows, or "error: " and the message when setFormula refuses, which keeps a
    // refusal apart from an error value such as #VALUE!.
    std::string eval(const std::u16string& f) {
        std::u16string err;
        if (!s.setFormula(9, 9, f, &err)) return "error: " + u8(err);
        return u8(s.text(9, 9));
    }
    Sheet s;
};

TEST_F(FormulaTest, EvaluatesOperatorsAndFunctions) {
    // Some results fix rules that are easy to break: powers group from the left (2^3^2 is 8^2,
    // 64), a sign binds tighter than a power (-2^2 is 4), and ROUND(C1,2) gives 2.68 though the
    // double nearest 2.675 lies slightly below it. SUM(A1:B3,5) skips the texts of the range,
    // giving 60 + 5.
    struct Case {
        const char16_t* formula;
        const char* shown;
    } cases[] = {
        {u"1+2*3", "7"},          {u"(1+2)*3", "9"},        {u"2^3^2", "64"},
        {u"-2^2", "4"},           {u"50%", "0.5"},          {u"10/4", "2.5"},
        {u"1/0", "#DIV/0!"},      {u"\"a\"&\"b\"&1", "ab1"}, {u"1<2", "TRUE"},
        {u"\"abc\"=\"ABC\"", "TRUE"}, {u"2<>2", "FALSE"},   {u"A1+A2*2", "50"},
        {u"$A$1+R2C1", "30"},     {u"SUM(A1:A3)", "60"},    {u"SUM(A1:B3,5)", "65"},
        {u"AVERAGE(A1:A3)", "20"}, {u"MIN(A1:A3)", "10"},   {u"MAX(A1:A3,99)", "99"},
        {u"COUNT(A1:B3)", "3"},   {u"COUNTA(A1:B3)", "5"},  {u"AVERAGE(B3:B3)", "#DIV/0!"},
        {u"ABS(-3)", "3"},        {u"ROUND(C1,2)", "2.68"}, {u"ROUND(-2.5,0)", "-3"},
        {u"ROUNDUP(1.21,1)", "1.3"}, {u"ROUNDDOWN(-1.29,1)", "-1.2"}, {u"INT(-1.5)", "-2"},
        {u"MOD(-7,3)", "2"},      {u"MOD(1,0)", "#DIV/0!"}, {u"SQRT(16)", "4"},
        {u"SQRT(-1)", "#NUM!"},   {u"POWER(2,10)", "1024"}, {u"IF(A1>5,\"big\",\"small\")", "big"},
        {u"IF(A1<5,1)", "FALSE"}, {u"IF(TRUE,1,1/0)", "1"}, {u"IF(\"x\",1,2)", "#VALUE!"},
        {u"AND(1,TRUE,A1)", "TRUE"}, {u"OR(0,FALSE)", "FALSE"}, {u"NOT(0)", "TRUE"},
        {u"TRUE()", "TRUE"},      {u"LEN(B1)", "3"},        {u"LEFT(B1,2)&RIGHT(B1)", "abc"},
        {u"MID(\"spread\",2,3)", "pre"}, {u"CONCATENATE(B1,\"-\",A1)", "abc-10"},
        {u"UPPER(B1)&LOWER(\"XY\")", "ABCxy"}, {u"TRIM(B2)", "two words"},
        {u"VALUE(\"1.5\")*2", "3"}, {u"VALUE(\"x\")", "#VALUE!"}, {u"ROUND(PI(),4)", "3.1416"},
        {u"ROUND(SIN(PI()/2)+COS(0)+TAN(0),6)", "2"}, {u"DEGREES(ATAN2(1,1))", "45"},
        {u"B1+1", "#VALUE!"},     {u"A1+B3", "10"},         {u"B3", "0"},
        {u"0.1+0.2", "0.3"},      {u"1/3", "0.333333333333333"}, {u"2^60", "1.15292150460685e+18"},
        {u"#N/A+1", "#N/A"},      {u"SUM(A1,1/0)", "#DIV/0!"}, {u"A1:A2", "#VALUE!"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.formula), c.shown) << u8(c.formula);
}

TEST_F(FormulaTest, RefusesBadFormulasAndKeepsTheCell) {
    s.setText(9, 9, u"kept");
    const char16_t* bad[] = {u"1+", u"(1", u"SUM(1", u"\"open", u"A1::A2", u"FOO", u"1 2",
                             u"ABS()", u"ABS(1,2)", u"IF(1)", u"#BAD!", u"R[x]C1", u"=", u"A1:"};
    for (const char16_t* f : bad) {
        std::u16string err;
        bool ok = s.setFormula(9, 9, f, &err);
        // The entry after "=" still expects "kept", so setting "=" must leave the cell's text
        // alone.
        if (std::u16string_view(f) == u"=") continue;  // removes a formula; there is none
        EXPECT_FALSE(ok) << u8(f);
        EXPECT_FALSE(err.empty()) << u8(f);
        EXPECT_EQ(u8(s.text(9, 9)), "kept") << u8(f);
    }
    std::u16string deep(300, u'(');
    deep += u"1" + std::u16string(300, u')');
    std::u16string err;
    EXPECT_FALSE(s.setFormula(9, 9, deep, &err));
    EXPECT_NE(u8(err).find("nested"), std::string::npos);
}

// The limit counts each parenthesis, function call and sign as one level, whatever mixes them.
TEST_F(FormulaTest, NestsAsDeepAsTheLimitAndNoDeeper) {
    auto nested = [](int steps, const std::u16string& open, const std::u16string& close) {
        std::u16string f;
        for (int i = 0; i < steps; ++i) f += open;
        f += u"1";
        for (int i = 0; i < steps; ++i) f += close;
        return f;
    };
    struct Case {
        const char* what;
        std::u16string open, close;
        int levelsPerStep;
    } cases[] = {{"parentheses", u"(", u")", 1},
                 {"functions", u"ABS(", u")", 1},
                 {"conditions", u"IF(1,", u",0)", 1},
                 {"signs", u"-", u"", 1},
                 {"signs and parentheses", u"-(", u")", 2}};
    for (const Case& c : cases) {
        // Two levels a step give 50 steps, so each case reaches exactly 100 levels. The sign cases
        // negate an even number of times, which is why they too end at 1.
        const int steps = 100 / c.levelsPerStep;
        EXPECT_EQ(eval(nested(steps, c.open, c.close)), "1") << c.what;
        // The printed form reads back as it is.
        Sheet other;
        ASSERT_TRUE(other.setFormula(9, 9, s.text(9, 9, TextKind::Formula))) << c.what;
        EXPECT_EQ(other.text(9, 9, TextKind::Formula), s.text(9, 9, TextKind::Formula)) << c.what;
        EXPECT_NE(eval(u"-" + nested(steps, c.open, c.close)).find("nested too deeply"), std::string::npos) << c.what;
    }
}

TEST_F(FormulaTest, UnknownFunctionIsNameErrorUntilRegistered) {
    EXPECT_EQ(eval(u"TWICE(A1)"), "#NAME?");
    s.addCustomFunction(u"twice", 1, 1, 0, [](CallContext&, std::span<const FuncArg> a, FuncArg& r) {
        r.status = 0;
        r.kind = ArgKind::Float;
        r.number = a[0].number * 2;
        return true;
    });
    // The formula isn't set again: registering the function must by itself turn the stored #NAME?
    // into 10 * 2, whatever the case of the name.
    EXPECT_EQ(u8(s.text(9, 9)), "20");
}

// The same formula shown in the three reference styles, from cell C5.
TEST(FormulaDisplay, ShowsEachReferenceStyle) {
    Sheet s;
    ASSERT_TRUE(s.setFormula(3, 5, u"=A1+$B$2+C$4+$D7-SUM(A1:B3)"));
    s.setRefStyle(RefStyle::Default);
    EXPECT_EQ(u8(s.text(3, 5, TextKind::Formula)), "A1+$B$2+C$4+$D7-SUM(A1:B3)");
    s.setRefStyle(RefStyle::A1);
    EXPECT_EQ(u8(s.text(3, 5, TextKind::Formula)), "A1+$B$2+C$4+$D7-SUM(A1:B3)");
    s.setRefStyle(RefStyle::R1C1);
    // Offsets count from C5: A1 is 1 - 5 = -4 rows and 1 - 3 = -2 columns away. An offset of zero
    // prints no brackets, as in R4C for C$4.
    EXPECT_EQ(u8(s.text(3, 5, TextKind::Formula)), "R[-4]C[-2]+R2C2+R4C+R[2]C4-SUM(R[-4]C[-2]:R[-2]C[-1])");
    // Written in R1C1 form, read back in A1 form.
    ASSERT_TRUE(s.setFormula(3, 5, u"RC[-1]*R1C1+R[-1]C"));
    s.setRefStyle(RefStyle::A1);
    EXPECT_EQ(u8(s.text(3, 5, TextKind::Formula)), "B5*$A$1+C4");
}

TEST(FormulaDisplay, StyleDecidesAmbiguousNames) {
    Sheet s;
    s.setRefStyle(RefStyle::A1);
    ASSERT_TRUE(s.setFormula(2, 2, u"RC1"));  // column RC, row 1
    EXPECT_EQ(u8(s.text(2, 2, TextKind::Formula)), "RC1");
    s.setRefStyle(RefStyle::R1C1);
    // From B2, the bare R is row offset 0 and C1 is an absolute column, which reads $A2 in A1
    // form.
    ASSERT_TRUE(s.setFormula(2, 2, u"RC1"));  // this row, column 1
    s.setRefStyle(RefStyle::A1);
    EXPECT_EQ(u8(s.text(2, 2, TextKind::Formula)), "$A2");
}

TEST(FormulaDisplay, KeepsTextsParenthesesAndNumbers) {
    Sheet s;
    ASSERT_TRUE(s.setFormula(1, 1, u"= ( 1.50 + 2e3 ) & \"say \"\"hi\"\"\" "));
    // Numbers are kept as doubles, so 1.50 and 2e3 lose their spelling. The parentheses stay
    // although + binds tighter than & and the value would be the same without them.
    EXPECT_EQ(u8(s.text(1, 1, TextKind::Formula)), "(1.5+2000)&\"say \"\"hi\"\"\"");
    EXPECT_EQ(u8(s.text(1, 1)), "2001.5say \"hi\"");
}

}  // namespace
}  // namespace vrk::spread
