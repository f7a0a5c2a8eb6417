/*
 * Checks the results of spreadsheet formulas by writing them into a small sheet and comparing the
 * text a cell then shows with the text expected. The tests built on the fixture share one set of
 * cells but get a fresh sheet each; their tables of cases go through check() to eval(), which
 * writes one formula after another into the same cell and reads it back. The tests below without
 * the fixture build their own sheets, because they are about size, recalculation or cycles, where
 * the order of edits and reads is what is tested. The last one looks at the compiled formula alone
 * and needs no sheet.
 */
#include <gtest/gtest.h>

#include "platform/os/utf.h"
#include "platform/spread/sheet.h"

namespace vrk::spread {
namespace {

// Formulas and cell texts are UTF-16; results and failure messages are compared and printed as
// UTF-8.
std::string u8(const std::u16string& s) { return os::utf16ToUtf8(s); }

// The expected side is the displayed text, not the value, so a number is checked only as far as it
// is shown: the sample deviation 2.138089935299395 is expected as "2.1380899352994", which is 15
// digits with the last zero dropped. An error is likewise matched by its text, as "#NUM!".
struct Case {
    const char16_t* formula;
    const char* shown;
};

// A sheet of the kinds of value a function meets:
//   A1:A3 10 20 30, A4 "abc", A5 TRUE, A6 #DIV/0!, A7 empty, A8 "" (a formula's)
//   B1:B5 "apple" "Banana" "cherry" "apple pie" and the text "3"
//   C1:C3 1 2 3, D1:D6 1 2 2 3 4 7
//   E1:F4 a sorted table 1 "one", 3 "three", 5 "five", 7 "seven"
//   G1:G3 "Bolt" "Nut" "Washer", H1:J2 a table across: 10 20 30 / "a" "b" "c"
// Formulas are evaluated in Z30.
class FunctionsTest : public ::testing::Test {
protected:
    // Runs before each fixture test. Cells are addressed column first, then row, both from 1, so
    // (1, 4) is A4. The expected results lean on these exact cells; a value added inside A1:J8 can
    // change counts and sums in several tests at once.
    void SetUp() override {
        for (int r = 1; r <= 3; ++r) s.setNumber(1, r, 10.0 * r);
        s.setText(1, 4, u"abc");
        // Entered as a formula so that the cell holds a truth value; ISLOGICAL(A5) and the cases
        // that skip truth values in ranges depend on it.
        s.setFormula(1, 5, u"TRUE");
        s.setFormula(1, 6, u"1/0");
        // A8 is filled but looks blank, while A7 is left unset just before it. The pair tells the
        // two apart: COUNTA(A1:A8) is 7 and ISBLANK(A8) is FALSE, yet COUNTBLANK(A1:A8) is 2.
        s.setFormula(1, 8, u"\"\"");
        const char16_t* fruit[] = {u"apple", u"Banana", u"cherry", u"apple pie"};
        for (int r = 1; r <= 4; ++r) s.setText(2, r, fruit[r - 1]);
        // A text that reads as a number: B5*2 converts it and gives 6, but SUM(B5) passes over it
        // and gives 0.
        s.setFormula(2, 5, u"\"3\"");
        for (int r = 1; r <= 3; ++r) s.setNumber(3, r, r);
        // The repeated 2 is what MODE finds and what makes RANK count equals: in rising order 1, 2
        // and 2 come before 3, so its rank is 4. Six values, an even count, make MEDIAN take the
        // middle of 2 and 3.
        double d[] = {1, 2, 2, 3, 4, 7};
        for (int r = 1; r <= 6; ++r) s.setNumber(4, r, d[r - 1]);
        const char16_t* names[] = {u"one", u"three", u"five", u"seven"};
        // The keys are odd numbers, 1 3 5 7, in rising order. The gaps give the approximate
        // lookups something to fall between: 4 is no key and must settle on 3.
        for (int r = 1; r <= 4; ++r) s.setNumber(5, r, 2 * r - 1), s.setText(6, r, names[r - 1]);
        s.setText(7, 1, u"Bolt"), s.setText(7, 2, u"Nut"), s.setText(7, 3, u"Washer");
        for (int c = 0; c < 3; ++c) {
            s.setNumber(8 + c, 1, 10.0 * (c + 1));
            s.setText(8 + c, 2, std::u16string(1, char16_t(u'a' + c)));
        }
    }
    // Writes the formula to Z30, replacing the one before, and returns what the cell shows. Z30 is
    // outside the filled cells, so no case reads its own result by way of the shared ranges, and
    // ROW() = 30 and COLUMN() = 26 follow from it. A formula that is refused comes back as "error:
    // " and the message, which then shows up in the failed comparison.
    std::string eval(const std::u16string& f) {
        std::u16string err;
        if (!s.setFormula(26, 30, f, &err)) return "error: " + u8(err);
        return u8(s.text(26, 30));
    }
    // Uses EXPECT, so one wrong case doesn't hide those after it, and prints the formula, since
    // the line reported is the same for the whole table.
    void check(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.formula), c.shown) << u8(c.formula);
    }
    // Built anew for each test, so a clock set in one does not reach the next.
    Sheet s;
};

// What the mainstream spreadsheets agree on.
TEST_F(FunctionsTest, SemanticsOfValuesInRangesAndArguments) {
    // A1:A5 holds three numbers, a text and a truth value, so AVERAGE gives 60 / 3 = 20 and not 60
    // / 5. MAX over cells without a number is 0, not an error. MOD takes the sign of the divisor:
    // -7 - 3 * INT(-7 / 3) = -7 + 9 = 2. ROUND takes halves away from zero, and 1.005 must give
    // 1.01 although the nearest double lies just below 1.005.
    check({
        // COUNT counts numbers only and passes over everything else, errors included.
        {u"COUNT(A1:A8)", "3"},
        {u"COUNT(A6,1)", "1"},
        {u"COUNT(1/0,1)", "1"},
        {u"COUNT(1,\"2\",\"x\",TRUE)", "3"},  // typed values that read as numbers count
        // COUNTA counts what is not empty: errors and a formula's "" too.
        {u"COUNTA(A1:A8)", "7"},
        {u"COUNTA(A7,1/0)", "1"},
        // The aggregates skip texts and truth values in ranges and pass errors on.
        {u"SUM(A1:A5)", "60"},
        {u"SUM(A1:A8)", "#DIV/0!"},
        {u"AVERAGE(A1:A5)", "20"},
        {u"MIN(A1:A5)", "10"},
        {u"MAX(A4:A5)", "0"},
        {u"PRODUCT(A1:A3)", "6000"},
        {u"SUM(A4)", "0"},
        {u"SUM(B5)", "0"},
        // Typed arguments are converted.
        {u"SUM(\"3\",TRUE,1)", "5"},
        {u"SUM(\"abc\")", "#VALUE!"},
        {u"\"3\"+1", "4"},
        {u"TRUE+1", "2"},
        {u"B5*2", "6"},
        {u"A8+1", "#VALUE!"},  // "" is no number
        // Empty cells are 0 or "" as the operator needs.
        {u"A7+1", "1"},
        {u"A7&\"x\"", "x"},
        {u"A7=0", "TRUE"},
        {u"A7=\"\"", "TRUE"},
        {u"A7=FALSE", "TRUE"},
        // Texts compare ignoring case; numbers come before texts, texts before truth values.
        {u"\"abc\"=\"ABC\"", "TRUE"},
        {u"\"a\"<\"B\"", "TRUE"},
        {u"1<\"a\"", "TRUE"},
        {u"\"z\"<TRUE", "TRUE"},
        // Rounding.
        {u"INT(-1.5)", "-2"},
        {u"INT(1.5)", "1"},
        {u"MOD(-7,3)", "2"},
        {u"MOD(7,-3)", "-2"},
        {u"MOD(-7,-3)", "-1"},
        {u"ROUND(2.5,0)", "3"},
        {u"ROUND(-2.5,0)", "-3"},
        {u"ROUND(1.005,2)", "1.01"},
        {u"ROUND(1234.5,-2)", "1200"},
        // Errors.
        {u"1/0", "#DIV/0!"},
        {u"A1/A7", "#DIV/0!"},
        {u"SQRT(-1)", "#NUM!"},
        {u"ABS(\"x\")", "#VALUE!"},
        {u"ABS(A6)", "#DIV/0!"},
    });
}

// The edges here are signs, steps and overflow. CEILING(-2.5,2) goes up to -2, but with both signs
// negative it goes away from zero to -4. QUOTIENT(-7,2) cuts to -3 where INT would give -4.
// FACT(171) is beyond what a double holds. MROUND(1.3,0.2) is half way, 6.5 steps, and must go up
// to 1.4 although neither number is exact in binary.
TEST_F(FunctionsTest, MathFunctions) {
    // In SUMPRODUCT(A3:A5,C1:C3) the text and the truth value count as 0, which leaves 30 * 1 =
    // 30; were TRUE taken as 1 the result would be 33. Ranges of different lengths give #VALUE!,
    // and an error inside a range is passed on.
    check({
        {u"TRUNC(-1.7)", "-1"},          {u"TRUNC(1.2345,2)", "1.23"},     {u"SIGN(-3)", "-1"},
        {u"SIGN(0)", "0"},
        {u"CEILING(2.1)", "3"},  // the step may be left out, as most spreadsheets allow           {u"CEILING(2.5,2)", "4"},
        {u"CEILING(-2.5,2)", "-2"},      {u"CEILING(-2.5,-2)", "-4"},      {u"CEILING(2.5,-2)", "#NUM!"},
        {u"CEILING(0.3,0.1)", "0.3"},    {u"FLOOR(2.5,2)", "2"},           {u"FLOOR(-2.5,2)", "-4"},
        {u"FLOOR(-2.5,-2)", "-2"},       {u"FLOOR(1,0)", "#DIV/0!"},       {u"EVEN(1.5)", "2"},
        {u"EVEN(3)", "4"},               {u"EVEN(-1)", "-2"},              {u"ODD(2)", "3"},
        {u"ODD(-2)", "-3"},              {u"ODD(0)", "1"},                 {u"FACT(5)", "120"},
        {u"FACT(0)", "1"},               {u"FACT(-1)", "#NUM!"},           {u"FACT(171)", "#NUM!"},
        {u"LOG(100)", "2"},              {u"LOG(8,2)", "3"},               {u"LOG(0)", "#NUM!"},
        {u"LOG(10,1)", "#DIV/0!"},       {u"SUMSQ(3,4)", "25"},            {u"SUMSQ(A1:A3)", "1400"},
        {u"PRODUCT(A1:A3,2)", "12000"},  {u"PRODUCT(A4)", "0"},            {u"SUMPRODUCT(A1:A3,C1:C3)", "140"},
        {u"SUMPRODUCT(A1:A3,C1:C2)", "#VALUE!"}, {u"SUMPRODUCT(A5:A7,C1:C3)", "#DIV/0!"},
        {u"SUMPRODUCT(A3:A5,C1:C3)", "30"}, {u"SINH(0)+TANH(0)+ASINH(0)", "0"}, {u"COSH(0)", "1"},
        {u"ACOSH(1)", "0"},              {u"ACOSH(0.5)", "#NUM!"},         {u"ATANH(1)", "#NUM!"},
        {u"GCD(12,18)", "6"},            {u"GCD(C1:C3,6)", "1"},           {u"GCD(-1,2)", "#NUM!"},
        {u"LCM(4,6)", "12"},             {u"LCM(0,5)", "0"},               {u"MROUND(10,3)", "9"},
        {u"MROUND(1.3,0.2)", "1.4"},     {u"MROUND(-10,3)", "#NUM!"},      {u"QUOTIENT(7,2)", "3"},
        {u"QUOTIENT(-7,2)", "-3"},       {u"QUOTIENT(1,0)", "#DIV/0!"},    {u"RANDBETWEEN(5,1)", "#NUM!"},
    });
}

// MODE(3,1,1,3) has two values that occur twice and answers 3, the one met first. For
// 2,4,4,4,5,5,7,9 the mean is 5 and the squares add up to 32: STDEVP is the root of 32 / 8, which
// is 2, and STDEV divides by 7. With a single value STDEV would divide by 0, hence #DIV/0!.
TEST_F(FunctionsTest, StatisticsAndCriteria) {
    // SUMIF(B1:B4,"apple*",D1) stretches D1 to D1:D4 and adds rows 1 and 4, 1 + 3 = 4, whereas
    // SUMIFS refuses ranges of unequal shape. An error typed as the criterion is returned, but one
    // read from a cell is searched for, so COUNTIF(A1:A8,A6) is 1. SUMIF(A1:A8,">0") is 60 because
    // the error in A6 does not match and is never added.
    check({
        {u"MEDIAN(D1:D6)", "2.5"},      {u"MEDIAN(1,3,2)", "2"},          {u"MEDIAN(A4)", "#NUM!"},
        {u"MODE(D1:D6)", "2"},          {u"MODE(3,1,1,3)", "3"},          {u"MODE(1,2,3)", "#N/A"},
        {u"STDEV(2,4,4,4,5,5,7,9)", "2.1380899352994"},                  {u"STDEVP(2,4,4,4,5,5,7,9)", "2"},
        {u"VAR(1,2,3,4)", "1.66666666666667"}, {u"VARP(1,2,3,4)", "1.25"}, {u"STDEV(1)", "#DIV/0!"},
        {u"VAR(A1:A8)", "#DIV/0!"},     {u"LARGE(D1:D6,2)", "4"},         {u"SMALL(D1:D6,2)", "2"},
        {u"LARGE(D1:D6,7)", "#NUM!"},   {u"SMALL(D1:D6,0)", "#NUM!"},     {u"RANK(3,D1:D6)", "3"},
        {u"RANK(3,D1:D6,1)", "4"},      {u"RANK(5,D1:D6)", "#N/A"},       {u"COUNTBLANK(A1:A8)", "2"},
        {u"COUNTBLANK(A7)+COUNTBLANK(A1)", "1"},       {u"COUNTIF(D1:D6,2)", "2"},       {u"COUNTIF(D1:D6,\">2\")", "3"},
        {u"COUNTIF(D1:D6,\"<=2\")", "3"}, {u"COUNTIF(B1:B4,\"apple*\")", "2"}, {u"COUNTIF(B1:B4,\"APPLE\")", "1"},
        {u"COUNTIF(B1:B4,\"<>apple\")", "3"}, {u"COUNTIF(A1:A8,\"\")", "2"}, {u"COUNTIF(A1:A8,\"<>\")", "6"},
        {u"COUNTIF(A1:A8,\"#DIV/0!\")", "1"}, {u"COUNTIF(A1:A8,A6)", "1"}, {u"COUNTIF(A1:A8,1/0)", "#DIV/0!"}, {u"COUNTIF(A1:A8,TRUE)", "1"}, {u"COUNTIF(B1:B4,\"~*\")", "0"},
        {u"SUMIF(D1:D6,\">2\")", "14"}, {u"SUMIF(B1:B3,\"?a*\",D1:D3)", "2"}, {u"SUMIF(B1:B4,\"apple*\",D1)", "4"},
        {u"AVERAGEIF(D1:D6,\">1\")", "3.6"}, {u"AVERAGEIF(D1:D6,\">100\")", "#DIV/0!"},
        {u"COUNTIFS(D1:D6,\">1\",D1:D6,\"<4\")", "3"}, {u"SUMIFS(D1:D6,D1:D6,\">1\",D1:D6,\"<4\")", "7"},
        {u"COUNTIFS(D1:D6,\">1\",D1:D5,\"<4\")", "#VALUE!"}, {u"SUMIFS(D1:D5,D1:D6,\">1\")", "#VALUE!"},
        {u"SUMIF(A1:A8,\">0\")", "60"}, {u"COUNTIF(5,5)", "#VALUE!"},
    });
}

// Criteria that empty cells meet, over ranges far larger than what the sheet holds.
TEST(Criteria, LargeRangesCountTheirEmptyCellsWithoutVisitingThem) {
    Sheet s;
    // Comes first, since the ranges below run to this last row and one value goes in just before
    // it.
    s.setRowCount(1000000);
    s.setNumber(1, 1, 1);
    s.setText(1, 2, u"x");
    // Filled, but meets the criterion "" like an empty cell, so B5 must be counted along with the
    // cells that hold nothing.
    s.setFormula(2, 5, u"\"\"");
    s.setNumber(2, 999999, 4);
    // The two columns have 2000000 cells. Only A1, A2 and B999999 fail "", which leaves 1999997,
    // and only A1 fails "<>1". For COUNTIFS the rows 1, 2 and 999999 drop out of 1000000, while
    // row 5 stays. SUMIF finds a single number in B beside an empty A, the 4.
    const Case cases[] = {
        {u"COUNTIF(A1:B1000000,\"\")", "1999997"},
        {u"COUNTIF(A1:B1000000,\"<>1\")", "1999999"},
        {u"COUNTIFS(A1:A1000000,\"\",B1:B1000000,\"\")", "999997"},
        {u"SUMIF(A1:A1000000,\"\",B1:B1000000)", "4"},
        {u"TEXTJOIN(\",\",TRUE,A1:B1000000)", "1,x,4"},
    };
    // The formulas take turns in C1, outside columns A and B, so they neither count themselves nor
    // form a cycle.
    for (const Case& c : cases) {
        // Stops the test if a formula is refused, as the text read next would not be its result.
        ASSERT_TRUE(s.setFormula(3, 1, c.formula));
        EXPECT_EQ(u8(s.text(3, 1)), c.shown) << u8(c.formula);
    }
}

// Without FALSE the lookups take the largest key that is not above the one sought: 4 finds
// "three", 99 finds "seven", and 0, below the first key, finds nothing. A column past the table is
// #REF!, but column 0 is #VALUE!. MATCH wants a single row or column, so E1:F4 gives #N/A.
TEST_F(FunctionsTest, LookupAndReferences) {
    // INDEX, CHOOSE and OFFSET hand back references that SUM can read: INDEX(E1:F4,0,1) is the
    // whole first column, 1 + 3 + 5 + 7 = 16. A negative height in OFFSET reaches upwards, so E4
    // with -2 covers E3:E4 and sums to 12. The relative R[-28]C[-21] counts from Z30: row 30 - 28
    // = 2, column 26 - 21 = 5, which is E2.
    check({
        {u"VLOOKUP(3,E1:F4,2,FALSE)", "three"}, {u"VLOOKUP(4,E1:F4,2)", "three"}, {u"VLOOKUP(99,E1:F4,2)", "seven"},
        {u"VLOOKUP(0,E1:F4,2)", "#N/A"},  {u"VLOOKUP(4,E1:F4,2,FALSE)", "#N/A"}, {u"VLOOKUP(3,E1:F4,3,FALSE)", "#REF!"},
        {u"VLOOKUP(3,E1:F4,0)", "#VALUE!"}, {u"VLOOKUP(\"NUT\",G1:G3,1,FALSE)", "Nut"},
        {u"VLOOKUP(A6,E1:F4,2)", "#DIV/0!"}, {u"HLOOKUP(20,H1:J2,2,FALSE)", "b"}, {u"HLOOKUP(25,H1:J2,2)", "b"},
        {u"HLOOKUP(5,H1:J2,2)", "#N/A"},  {u"LOOKUP(6,E1:E4,F1:F4)", "five"}, {u"LOOKUP(0,E1:E4)", "#N/A"},
        {u"LOOKUP(5,E1:F4)", "five"},    {u"MATCH(5,E1:E4,0)", "3"},       {u"MATCH(6,E1:E4)", "3"},
        {u"MATCH(\"nut\",G1:G3,0)", "2"}, {u"MATCH(\"w*\",G1:G3,0)", "3"}, {u"MATCH(9,E1:E4,0)", "#N/A"},
        {u"MATCH(20,H1:J1,0)", "2"},     {u"MATCH(1,E1:F4,0)", "#N/A"},    {u"INDEX(E1:F4,2,2)", "three"},
        {u"INDEX(E1:E4,3)", "5"},        {u"INDEX(H1:J1,2)", "20"},        {u"SUM(INDEX(E1:F4,0,1))", "16"},
        {u"INDEX(E1:F4,5,1)", "#REF!"},  {u"CHOOSE(2,\"a\",\"b\",\"c\")", "b"}, {u"CHOOSE(4,\"a\",\"b\",\"c\")", "#VALUE!"},
        {u"SUM(CHOOSE(1,E1:E4,A1:A3))", "16"}, {u"ROW()", "30"},          {u"COLUMN()", "26"},
        {u"ROW(C5)+COLUMN(C5)", "8"},    {u"ROW(E2:F4)", "2"},             {u"ROWS(E1:F4)", "4"},
        {u"COLUMNS(E1:F4)", "2"},        {u"ROWS(5)", "1"},                {u"SUM(OFFSET(E1,1,0,2,1))", "8"},
        {u"OFFSET(E1,0,1)", "one"},      {u"OFFSET(E1,-1,0)", "#REF!"},    {u"OFFSET(E1,0,0,0,1)", "#REF!"},
        {u"SUM(OFFSET(E4,0,0,-2,1))", "12"}, {u"INDIRECT(\"E2\")", "3"},   {u"SUM(INDIRECT(\"e1:E4\"))", "16"},
        {u"INDIRECT(\"R2C5\",FALSE)", "3"}, {u"INDIRECT(\"R[-28]C[-21]\",FALSE)", "3"},
        {u"INDIRECT(\"nonsense\")", "#REF!"}, {u"INDIRECT(\"A1+1\")", "#REF!"}, {u"INDIRECT(A6)", "#DIV/0!"},
    });
}

// An error among the arguments wins even where TRUE would settle the matter, as in OR(A6,TRUE).
// XOR is true for an odd number of true values, so three give TRUE and two give FALSE. Texts in a
// range are passed over, but XOR(A4) is left with no truth value at all and fails.
TEST_F(FunctionsTest, LogicalFunctions) {
    // ISERR leaves out #N/A and IFNA catches nothing else. In SWITCH an argument left over after
    // the pairs is the default, "z" here; without one, no match is #N/A. IFS has no default and
    // also ends in #N/A.
    check({
        {u"IFERROR(1/0,\"x\")", "x"},   {u"IFERROR(5,\"x\")", "5"},       {u"IFERROR(A7,1)", "0"},
        {u"IFNA(NA(),1)", "1"},         {u"IFNA(1/0,1)", "#DIV/0!"},      {u"ISERROR(A6)", "TRUE"},
        {u"ISERROR(A1)", "FALSE"},      {u"ISERR(NA())", "FALSE"},        {u"ISERR(A6)", "TRUE"},
        {u"ISNA(NA())", "TRUE"},        {u"ISNUMBER(A1)", "TRUE"},        {u"ISNUMBER(B5)", "FALSE"},
        {u"ISTEXT(A4)", "TRUE"},        {u"ISTEXT(A7)", "FALSE"},         {u"ISBLANK(A7)", "TRUE"},
        {u"ISBLANK(A8)", "FALSE"},      {u"ISBLANK(\"\")", "FALSE"},      {u"ISLOGICAL(A5)", "TRUE"},
        {u"ISLOGICAL(1)", "FALSE"},     {u"NA()", "#N/A"},                {u"XOR(TRUE,TRUE,TRUE)", "TRUE"},
        {u"XOR(1,1)", "FALSE"},         {u"XOR(A4)", "#VALUE!"},          {u"AND(A1:A5)", "TRUE"},
        {u"OR(A6,TRUE)", "#DIV/0!"},    {u"AND(\"x\")", "#VALUE!"},       {u"AND(\"true\",1)", "TRUE"},
        {u"NOT(\"FALSE\")", "TRUE"},    {u"IFS(A1>15,\"a\",A1>5,\"b\")", "b"}, {u"IFS(FALSE,1)", "#N/A"},
        {u"IFS(\"x\",1)", "#VALUE!"},   {u"SWITCH(2,1,\"a\",2,\"b\")", "b"}, {u"SWITCH(3,1,\"a\",\"z\")", "z"},
        {u"SWITCH(3,1,\"a\")", "#N/A"}, {u"SWITCH(\"B\",\"a\",1,\"b\",2)", "2"}, {u"SWITCH(A6,1,2)", "#DIV/0!"},
    });
}

// FIND heeds case and SEARCH does not; SEARCH also takes ? and *, with ~ to mean the sign itself.
// Both count positions from the start of the text even when told to begin later, so
// FIND("b","abcb",3) is 4. A text of 40000 characters is too long, whether REPT makes it or &
// joins it from two of 20000.
TEST_F(FunctionsTest, TextFunctions) {
    // In TEXT each % multiplies by 100, so four of them take 1E+307 past the largest double and
    // give #NUM!. The letters mm are the month beside yyyy but minutes after hh. TEXTJOIN with
    // FALSE keeps empty cells, hence the comma at the end of "10,20,30,".
    check({
        {u"FIND(\"b\",\"abcb\")", "2"},      {u"FIND(\"b\",\"abcb\",3)", "4"},   {u"FIND(\"B\",\"abc\")", "#VALUE!"},
        {u"FIND(\"a\",\"abc\",9)", "#VALUE!"}, {u"SEARCH(\"B\",\"abc\")", "2"},  {u"SEARCH(\"c?\",\"abcd\")", "3"},
        {u"SEARCH(\"*c\",\"abcd\")", "1"},   {u"SEARCH(\"x\",\"abc\")", "#VALUE!"}, {u"SEARCH(\"~*\",\"a*b\")", "2"},
        {u"SEARCH(\"a?c*x\",\"zabcyx\")", "2"}, {u"SEARCH(\"b*a\",\"abbb\")", "#VALUE!"},
        {u"SUBSTITUTE(\"a-b-c\",\"-\",\"+\")", "a+b+c"}, {u"SUBSTITUTE(\"a-b-c\",\"-\",\"+\",2)", "a-b+c"},
        {u"SUBSTITUTE(\"abc\",\"\",\"x\")", "abc"}, {u"SUBSTITUTE(\"a\",\"a\",\"b\",0)", "#VALUE!"},
        {u"REPLACE(\"abcdef\",2,3,\"X\")", "aXef"}, {u"REPLACE(\"abc\",9,1,\"X\")", "abcX"},
        {u"REPLACE(\"abc\",0,1,\"X\")", "#VALUE!"}, {u"REPT(\"ab\",3)", "ababab"}, {u"REPT(\"x\",-1)", "#VALUE!"},
        {u"REPT(\"x\",40000)", "#VALUE!"}, {u"REPT(\"ab\",10000)&REPT(\"ab\",10000)", "#VALUE!"},  {u"LEN(REPT(\"ab\",0))", "0"},     {u"EXACT(\"a\",\"A\")", "FALSE"},
        {u"EXACT(\"a\",\"a\")", "TRUE"},    {u"PROPER(\"hello wORLD-x\")", "Hello World-X"}, {u"CHAR(65)", "A"},
        {u"CHAR(0)", "#VALUE!"},            {u"CODE(\"Ab\")", "65"},           {u"CODE(\"\")", "#VALUE!"},
        {u"TEXT(1234.567,\"#,##0.00\")", "1,234.57"}, {u"TEXT(0.25,\"0%\")", "25%"}, {u"TEXT(3.14159,\"0.00\")", "3.14"},
        {u"TEXT(0.5,\"#.00\")", ".50"},     {u"TEXT(7,\"000\")", "007"},       {u"TEXT(-5,\"0;(0)\")", "(5)"},
        {u"TEXT(45000,\"yyyy-mm-dd\")", "2023-03-15"}, {u"TEXT(45000,\"dd.mm.yy\")", "15.03.23"},
        {u"TEXT(45000,\"dddd d mmmm\")", "Wednesday 15 March"}, {u"TEXT(0.5,\"hh:mm\")", "12:00"},
        {u"TEXT(0.75,\"h:mm AM/PM\")", "6:00 PM"}, {u"TEXT(12345,\"0.0E+00\")", "1.2E+04"},
        {u"TEXT(\"abc\",\"0\")", "abc"}, {u"TEXT(1E+307,\"0%%%%\")", "#NUM!"},     {u"TEXT(5,\"0 \"\"mm\"\"\")", "5 mm"},
        {u"FIXED(1234.567)", "1,234.57"},    {u"FIXED(1234.567,1,TRUE)", "1234.6"}, {u"FIXED(1234.5,-2)", "1,200"},
        {u"VALUE(\"50%\")", "0.5"},          {u"VALUE(\" 12 \")", "12"},       {u"VALUE(\"1x\")", "#VALUE!"},
        {u"LEN(CLEAN(CHAR(7)&\"a\"))", "1"}, {u"TEXTJOIN(\"-\",TRUE,\"a\",\"\",\"b\")", "a-b"},
        {u"TEXTJOIN(\",\",FALSE,E1:E2,\"x\")", "1,3,x"}, {u"TEXTJOIN(\",\",FALSE,H1:J1,A7)", "10,20,30,"},
        {u"TEXTJOIN(\"\",TRUE,A1:A8)", "#DIV/0!"},
    });
}

// Months and days out of range roll over: month 14 of 2024 is February 2025, and day 0 of March is
// 29 February, 45351. Years below 1900 are added to it, so 124 means 2024. EDATE holds to the end
// of a shorter month: 31 January plus one month is 29 February.
TEST_F(FunctionsTest, DatesAndTimes) {
    // HOUR(45322.999999) is less than a tenth of a second before midnight and must stay 23, not
    // round up into the next day. WEEKDAY numbers the same Wednesday 4, 3 or 2 by its second
    // argument. January 2024 has 31 days with 8 at weekends, so NETWORKDAYS gives 23, and -23 with
    // the dates swapped. The very long year in DATEVALUE must fail cleanly instead of overflowing.
    check({
        {u"DATE(2024,1,31)", "45322"},   {u"DATE(1900,1,1)", "1"},         {u"DATE(1900,2,28)", "59"},
        // The 29th of February 1900 is kept, as the majority of spreadsheets keep it.
        {u"DATE(1900,2,29)", "60"},      {u"DATE(1900,3,1)", "61"},        {u"DATE(2024,14,1)", "45689"},
        {u"DATE(2024,3,0)", "45351"},    {u"DATE(124,1,31)", "45322"},     {u"DATE(-1,1,1)", "#NUM!"},
        {u"DATE(10000,1,1)", "#NUM!"},   {u"YEAR(45322)", "2024"},         {u"MONTH(45322)", "1"},
        {u"DAY(45322)", "31"},           {u"YEAR(0)&\"-\"&MONTH(0)&\"-\"&DAY(0)", "1900-1-0"},
        {u"MONTH(60)&\"-\"&DAY(60)", "2-29"}, {u"DAY(61)", "1"},           {u"YEAR(-1)", "#NUM!"},
        {u"YEAR(\"x\")", "#VALUE!"},     {u"TIME(12,30,0)", "0.520833333333333"}, {u"TIME(25,0,0)", "0.0416666666666667"},
        {u"TIME(-1,0,0)", "#NUM!"},      {u"HOUR(0.75)", "18"},            {u"MINUTE(TIME(1,2,3))", "2"},
        {u"SECOND(TIME(1,2,3))", "3"},   {u"HOUR(45322.999999)", "23"},    {u"WEEKDAY(45322)", "4"},
        {u"WEEKDAY(45322,2)", "3"},      {u"WEEKDAY(45322,3)", "2"},       {u"WEEKDAY(45322,4)", "#NUM!"},
        {u"WEEKDAY(1)", "1"},            {u"DATEVALUE(\"2024-01-31\")", "45322"}, {u"DATEVALUE(\"31.01.2024\")", "45322"},
        {u"DATEVALUE(\"1/31/2024\")", "45322"}, {u"DATEVALUE(\"2024-02-30\")", "#VALUE!"}, {u"DATEVALUE(\"soon\")", "#VALUE!"},
        {u"DATEVALUE(\"99999999999999999999-1-1\")", "#VALUE!"},
        {u"EDATE(DATE(2024,1,31),1)", "45351"}, {u"EDATE(DATE(2024,3,31),-1)", "45351"},
        {u"EOMONTH(DATE(2024,1,15),1)", "45351"}, {u"EOMONTH(DATE(2024,1,15),0)", "45322"}, {u"EDATE(-1,1)", "#NUM!"},
        {u"DAYS(DATE(2024,3,1),DATE(2024,2,1))", "29"}, {u"DAYS(\"x\",1)", "#VALUE!"},
        {u"NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,31))", "23"},
        {u"NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,31),DATE(2024,1,1))", "22"},
        {u"NETWORKDAYS(DATE(2024,1,31),DATE(2024,1,1))", "-23"},
        {u"NETWORKDAYS(DATE(2024,1,6),DATE(2024,1,7))", "0"},
    });
}

// Every function that takes a number fails with #VALUE! on a text that is none, and every one
// passes an error it is given on ("@" stands for the argument tried).
TEST_F(FunctionsTest, BadArgumentsGiveTheUsualErrors) {
    // Each entry holds one "@", and its other arguments are valid, so an error can come only from
    // the argument tried. A new function that takes a number belongs here with one entry for the
    // argument to test.
    const char16_t* numeric[] = {
        u"ABS(@)", u"ROUND(@,1)", u"ROUNDUP(1,@)", u"ROUNDDOWN(@)", u"INT(@)", u"MOD(@,2)", u"MOD(2,@)", u"SQRT(@)",
        u"POWER(2,@)", u"SIN(@)", u"COS(@)", u"TAN(@)", u"ASIN(@)", u"ACOS(@)", u"ATAN(@)", u"ATAN2(1,@)",
        u"DEGREES(@)", u"RADIANS(@)", u"EXP(@)", u"LN(@)", u"LOG10(@)", u"TRUNC(@)", u"SIGN(@)", u"CEILING(1,@)",
        u"FLOOR(@,1)", u"EVEN(@)", u"ODD(@)", u"FACT(@)", u"LOG(10,@)", u"SUMSQ(@)", u"PRODUCT(@)",
        u"SUMPRODUCT(@)", u"RANDBETWEEN(1,@)", u"SINH(@)", u"COSH(@)", u"TANH(@)", u"ASINH(@)", u"ACOSH(@)",
        u"ATANH(@)", u"GCD(@)", u"LCM(2,@)", u"MROUND(@,2)", u"QUOTIENT(2,@)", u"MEDIAN(@)", u"MODE(1,1,@)",
        u"STDEV(@,1)", u"STDEVP(@)", u"VAR(1,@)", u"VARP(@)", u"LARGE(D1:D6,@)", u"SMALL(D1:D6,@)",
        u"RANK(@,D1:D6)", u"INDEX(E1:F4,@)", u"CHOOSE(@,1,2)", u"OFFSET(E1,0,@)", u"IFS(@,1)", u"MID(\"abc\",@,1)",
        u"LEFT(\"abc\",@)", u"RIGHT(\"abc\",@)", u"REPLACE(\"abc\",@,1,\"x\")", u"REPT(\"a\",@)", u"CHAR(@)",
        u"SUBSTITUTE(\"a\",\"a\",\"b\",@)", u"FIXED(@)", u"FIND(\"a\",\"a\",@)", u"SEARCH(\"a\",\"a\",@)",
        u"TEXTJOIN(\",\",@,1)", u"DATE(2000,@,1)", u"TIME(@,0,0)", u"YEAR(@)", u"MONTH(@)", u"DAY(@)", u"HOUR(@)",
        u"MINUTE(@)", u"SECOND(@)", u"WEEKDAY(@)", u"DATEVALUE(@)", u"EDATE(1,@)", u"EOMONTH(@,1)", u"DAYS(1,@)",
        u"NETWORKDAYS(@,9)", u"NOT(@)", u"AND(@)", u"OR(@)", u"XOR(@)", u"VALUE(@)", u"SUM(@)", u"AVERAGE(@)",
        u"MIN(@)", u"MAX(@)",
    };
    // These take any text, or find no match in one: only the error passes.
    const char16_t* anyText[] = {
        u"VLOOKUP(@,E1:F4,2)", u"HLOOKUP(@,H1:J2,2)", u"LOOKUP(@,E1:E4)", u"MATCH(@,E1:E4)", u"INDIRECT(@)",
        u"SWITCH(@,1,2)", u"FIND(@,\"a\")", u"SEARCH(\"a\",@)", u"SUBSTITUTE(@,\"a\",\"b\")", u"EXACT(@,\"a\")",
        u"CODE(@)", u"LEN(@)", u"UPPER(@)", u"LOWER(@)", u"TRIM(@)", u"PROPER(@)", u"CLEAN(@)", u"CONCATENATE(@)",
        u"TEXT(@,\"0\")", u"IF(@,1,2)",
    };
    // Takes the pattern by value, so the original is still there for the failure message. Only the
    // first "@" is replaced, and a pattern without one throws std::out_of_range.
    auto with = [](std::u16string f, std::u16string_view arg) {
        f.replace(f.find(u'@'), 1, arg);
        return f;
    };
    for (const char16_t* f : numeric) {
        // The quotes are part of the argument, making it a typed text and not a name.
        EXPECT_EQ(eval(with(f, u"\"x\"")), "#VALUE!") << u8(f);
        // A6 holds #DIV/0!, which differs from the #VALUE! of a failed conversion, so the result
        // shows that the given error itself came through.
        EXPECT_EQ(eval(with(f, u"A6")), "#DIV/0!") << u8(f);
    }
    // The text "x" isn't tried here because it can be a proper argument: LEN("x") is simply 1.
    for (const char16_t* f : anyText) EXPECT_EQ(eval(with(f, u"A6")), "#DIV/0!") << u8(f);
}

TEST_F(FunctionsTest, TodayAndNowReadTheSheetsClock) {
    // A fixed clock makes the results repeatable. The whole part is 31 January 2024 and .75 of a
    // day is 18:00, so TODAY() must drop the fraction that NOW() keeps.
    s.setClock([] { return 45322.75; });
    check({{u"TODAY()", "45322"}, {u"NOW()", "45322.75"}, {u"HOUR(NOW())", "18"}});
}

// Two sheets with the same seed must draw the same first number, which is why both are seeded
// before their formula is set.
TEST(VolatileFunctions, RandIsSeededAndRecalculatesOnEveryRecalculation) {
    Sheet a, b;
    a.setRandomSeed(7);
    b.setRandomSeed(7);
    a.setFormula(1, 1, u"RAND()");
    b.setFormula(1, 1, u"RAND()");
    EXPECT_EQ(a.value(1, 1), b.value(1, 1));
    a.setFormula(2, 1, u"C1*2");  // not volatile: evaluated only when C1 changes
    const Value first = a.value(1, 1);
    ASSERT_EQ(first.kind, ValueKind::Number);
    // Taken after A1 has been read, so the difference below covers only what the next change
    // causes. It must be exactly 1: RAND() again, and not C1*2, which would make it 2.
    const std::uint64_t before = a.evaluationCount();
    a.setNumber(5, 5, 1);  // a change that nothing reads
    // Relies on two draws in a row being different; the fixed seed keeps that from varying between
    // runs.
    EXPECT_NE(a.value(1, 1), first);
    EXPECT_EQ(a.evaluationCount() - before, 1u);
    a.setFormula(1, 2, u"RANDBETWEEN(1,6)");
    // Repeated draws check the bounds, not the distribution: RANDBETWEEN includes both ends and
    // gives whole numbers, while RAND may be 0 but never 1.
    for (int i = 0; i < 50; ++i) {
        a.recalcAll();
        double n = a.value(1, 2).number, r = a.value(1, 1).number;
        ASSERT_TRUE(n >= 1 && n <= 6 && n == std::floor(n)) << n;
        ASSERT_TRUE(r >= 0 && r < 1) << r;
    }
}

// The text in INDIRECT and the size in OFFSET decide at evaluation which cells are read, so the
// formula alone doesn't name its sources. The test edits those sources and expects the readers to
// follow, even when a source is itself waiting to be calculated.
TEST(VolatileFunctions, IndirectAndOffsetFollowWhatTheyRead) {
    Sheet s;
    s.setNumber(1, 1, 5);
    s.setNumber(1, 2, 1);
    // B2 reads C1 through a text; C1 comes later and depends on A1.
    ASSERT_TRUE(s.setFormula(2, 2, u"INDIRECT(\"C\"&1)+1"));
    // Set after its reader B2, which must pick it up: 5 * 3 + 1 = 16, and 7 * 3 + 1 = 22 after A1
    // changes.
    ASSERT_TRUE(s.setFormula(3, 1, u"A1*3"));
    EXPECT_EQ(u8(s.text(2, 2)), "16");
    s.setNumber(1, 1, 7);
    EXPECT_EQ(u8(s.text(2, 2)), "22");
    // A chain of such references, each read before its turn.
    ASSERT_TRUE(s.setFormula(4, 1, u"INDIRECT(\"E1\")"));
    // D1 reads E1, E1 reads F1 and F1 reads B2, so 22 becomes 44 at D1. With A1 at 1, C1 is 3, B2
    // is 4 and D1 is 8.
    ASSERT_TRUE(s.setFormula(5, 1, u"INDIRECT(\"F1\")*2"));
    ASSERT_TRUE(s.setFormula(6, 1, u"B2"));
    EXPECT_EQ(u8(s.text(4, 1)), "44");
    s.setNumber(1, 1, 1);
    EXPECT_EQ(u8(s.text(4, 1)), "8");
    // OFFSET over a moving window, and a formula that depends on it.
    ASSERT_TRUE(s.setFormula(7, 1, u"SUM(OFFSET(A1,0,0,A2,1))"));
    ASSERT_TRUE(s.setFormula(8, 1, u"G1*10"));
    EXPECT_EQ(u8(s.text(8, 1)), "10");
    // A2 is both the height of the window and, once it is 2, a cell inside it: 1 + 2 = 3, and H1
    // follows with 30.
    s.setNumber(1, 2, 2);
    EXPECT_EQ(u8(s.text(7, 1)), "3");
    EXPECT_EQ(u8(s.text(8, 1)), "30");
    // Reading itself is a cycle.
    ASSERT_TRUE(s.setFormula(9, 1, u"INDIRECT(\"I1\")+1"));
    EXPECT_EQ(u8(s.text(9, 1)), "#CIRC!");
}

// A1 and B1 read each other and show #CIRC!. Cells that only read them are not part of the cycle
// and treat it as an ordinary error: COUNT passes over it, IFERROR replaces it and SUM hands it
// on.
TEST(Circular, OnlyTheCycleIsCircularItsReadersSeeAnError) {
    Sheet s;
    s.setFormula(1, 1, u"B1+1");
    s.setFormula(2, 1, u"A1+1");
    s.setNumber(3, 1, 4);
    s.setFormula(4, 1, u"COUNT(A1:C1)");  // counts the number beside the cycle
    s.setFormula(5, 1, u"IFERROR(A1,\"broken\")");
    s.setFormula(6, 1, u"SUM(A1:C1)");
    EXPECT_EQ(u8(s.text(1, 1)), "#CIRC!");
    EXPECT_EQ(u8(s.text(2, 1)), "#CIRC!");
    EXPECT_EQ(u8(s.text(4, 1)), "1");
    EXPECT_EQ(u8(s.text(5, 1)), "broken");
    EXPECT_EQ(u8(s.text(6, 1)), "#CIRC!");  // the error passed on, as any error is
    // Replacing the formula in B1 breaks the cycle, and A1 and its readers must recover without
    // being entered again: A1 is 1 + 1 = 2, and COUNT now finds 2, 1 and 4.
    s.setNumber(2, 1, 1);
    EXPECT_EQ(u8(s.text(1, 1)), "2");
    EXPECT_EQ(u8(s.text(4, 1)), "3");
    EXPECT_EQ(u8(s.text(5, 1)), "2");
}

// The mark comes from the functions a formula contains, not from what is evaluated:
// IF(A1,TODAY(),0) is volatile whichever branch is taken. ROW() is not, and the unknown name FOO
// still compiles and isn't marked.
TEST(FormulaVolatility, IsMarkedInTheParsedFormula) {
    struct {
        const char16_t* text;
        bool isVolatile;
    } cases[] = {{u"RAND()", true}, {u"1+NOW()", true}, {u"IF(A1,TODAY(),0)", true}, {u"SUM(OFFSET(A1,1,1))", true},
                 {u"INDIRECT(\"A1\")", true}, {u"SUM(A1:B2)+ROW()", false}, {u"FOO(1)", false}};
    for (const auto& c : cases) {
        CompileResult r = compileFormula(c.text, 1, 1);
        // Must end the test on failure, since the next line reads through the pointer.
        ASSERT_TRUE(r.formula) << u8(c.text);
        EXPECT_EQ(r.formula->isVolatile, c.isVolatile) << u8(c.text);
    }
}

}  // namespace
}  // namespace vrk::spread
