#include <gtest/gtest.h>

#include "platform/os/utf.h"
#include "platform/spread/sheet.h"

namespace vrk::spread {
namespace {

std::string u8(const std::u16string& s) { return os::utf16ToUtf8(s); }

TEST(Recalc, OneChangeEvaluatesOnlyItsDependents) {
    Sheet s;
    // Two independent chains and a total over the first one's inputs.
    for (int r = 1; r <= 50; ++r) {
        s.setNumber(1, r, r);
        s.setFormula(2, r, r == 1 ? u"A1" : u"B" + os::utf8ToUtf16(std::to_string(r - 1)) + u"+A" +
                                                     os::utf8ToUtf16(std::to_string(r)));
        s.setFormula(3, r, u"D" + os::utf8ToUtf16(std::to_string(r)) + u"*2");
    }
    s.setFormula(5, 1, u"SUM(A1:A50)");
    EXPECT_EQ(u8(s.text(2, 50)), "1275");
    std::uint64_t before = s.evaluationCount();
    s.setNumber(1, 40, 140);  // B40..B50 and E1 depend on it
    EXPECT_EQ(s.evaluationCount() - before, 11u + 1u);
    EXPECT_EQ(u8(s.text(2, 50)), "1375");
    EXPECT_EQ(u8(s.text(5, 1)), "1375");
    before = s.evaluationCount();
    s.setNumber(4, 7, 3);  // only C7
    EXPECT_EQ(s.evaluationCount() - before, 1u);
    EXPECT_EQ(u8(s.text(3, 7)), "6");
    before = s.evaluationCount();
    s.setText(6, 6, u"nobody reads this");
    EXPECT_EQ(s.evaluationCount(), before);
}

TEST(Recalc, ManualModeWaitsForRecalculation) {
    Sheet s;
    s.setAutoRecalc(false);
    s.setNumber(1, 1, 2);
    s.setFormula(1, 2, u"A1*10");
    s.setFormula(1, 3, u"A2+1");
    EXPECT_EQ(u8(s.text(1, 3)), "");  // not evaluated yet
    s.recalcAll();
    EXPECT_EQ(u8(s.text(1, 3)), "21");
    s.setNumber(1, 1, 3);
    EXPECT_EQ(u8(s.text(1, 3)), "21");
    ASSERT_TRUE(s.recalcCell(1, 3));  // brings its precedents up to date first
    EXPECT_EQ(u8(s.text(1, 2)), "30");
    EXPECT_EQ(u8(s.text(1, 3)), "31");
    s.setNumber(1, 1, 4);
    s.setAutoRecalc(true);  // switching on takes up what changed meanwhile
    EXPECT_EQ(u8(s.text(1, 3)), "41");
}

TEST(Recalc, CircularReferencesAreErrorsAndHealWhenBroken) {
    Sheet s;
    s.setFormula(1, 1, u"B1+1");
    s.setFormula(2, 1, u"C1+1");
    s.setFormula(3, 1, u"A1+1");
    s.setFormula(4, 1, u"A1*2");   // downstream of the cycle
    s.setFormula(5, 1, u"E1");     // on itself
    s.setFormula(6, 1, u"SUM(F2:F3)");
    s.setFormula(6, 2, u"F1");     // through a range
    for (int c : {1, 2, 3, 5, 6}) EXPECT_EQ(u8(s.text(c, 1)), "#CIRC!") << c;
    EXPECT_EQ(u8(s.text(4, 1)), "#CIRC!");
    s.setNumber(3, 1, 5);
    EXPECT_EQ(u8(s.text(1, 1)), "7");
    EXPECT_EQ(u8(s.text(4, 1)), "14");
    s.recalcAll();
    EXPECT_EQ(u8(s.text(2, 1)), "6");
}

TEST(Recalc, LongChainNeedsNoDeepRecursion) {
    constexpr int kRows = 100000;
    Sheet s;
    s.setRowCount(kRows);
    s.setAutoRecalc(false);
    s.setNumber(1, 1, 1);
    for (int r = 2; r <= kRows; ++r) s.setFormula(1, r, u"R[-1]C+1");
    s.recalcAll();
    EXPECT_EQ(u8(s.text(1, kRows)), "100000");
    s.setAutoRecalc(true);
    s.setNumber(1, 1, 0);
    EXPECT_EQ(u8(s.text(1, kRows)), "99999");
    s.setFormula(1, 1, u"A100000");  // closes the loop
    EXPECT_EQ(u8(s.text(1, kRows)), "#CIRC!");
}

TEST(Recalc, RangesOverFormulasAreOrderedAfterThem) {
    Sheet s;
    s.setFormula(1, 10, u"SUM(A1:A3)*2");  // written before what it sums
    s.setFormula(1, 1, u"B1");
    s.setFormula(1, 2, u"A1+1");
    s.setNumber(2, 1, 5);
    EXPECT_EQ(u8(s.text(1, 10)), "22");
    s.setFormula(3, 2, u"SUM(A1:Z1)");  // a wide range is kept by row
    s.setNumber(26, 1, 100);
    EXPECT_EQ(u8(s.text(3, 2)), "110");
}

// Every kind of argument a custom function can receive, and every kind of result.
TEST(CustomFunctions, ReceiveEachArgumentKind) {
    Sheet s;
    s.setNumber(1, 1, 42);
    std::vector<FuncArg> seen;
    s.addCustomFunction(u"PROBE", 1, 8, kWantCellRefs | kWantRanges,
                        [&](CallContext& ctx, std::span<const FuncArg> args, FuncArg& r) {
                            seen.assign(args.begin(), args.end());
                            EXPECT_EQ(&ctx.sheet, &s);
                            EXPECT_EQ(r.status, kResultNone);
                            r.status = 0;
                            r.kind = ArgKind::Text;
                            r.text = u"done at " + os::utf8ToUtf16(std::to_string(ctx.col) + "," + std::to_string(ctx.row));
                            return true;
                        });
    ASSERT_TRUE(s.setFormula(3, 4, u"PROBE(7, 2.5, \"txt\", A1, A1:B2, 1/0)"));
    EXPECT_EQ(u8(s.text(3, 4)), "done at 3,4");
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].kind, ArgKind::Whole);
    EXPECT_EQ(seen[0].whole, 7);
    EXPECT_EQ(seen[1].kind, ArgKind::Float);
    EXPECT_EQ(seen[1].number, 2.5);
    EXPECT_EQ(seen[2].kind, ArgKind::Text);
    EXPECT_EQ(seen[2].text, u"txt");
    EXPECT_EQ(seen[3].kind, ArgKind::CellRef);
    EXPECT_EQ(seen[3].col, 1);
    EXPECT_EQ(seen[3].row, 1);
    EXPECT_EQ(seen[4].kind, ArgKind::Range);
    EXPECT_EQ((std::array{seen[4].col, seen[4].row, seen[4].col2, seen[4].row2}), (std::array{1, 1, 2, 2}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[i].status, 0) << i;
    EXPECT_EQ(seen[5].status, 1);
    EXPECT_EQ(seen[5].error, ErrorCode::Div0);
}

TEST(CustomFunctions, FlagsArgumentCountsAndResults) {
    Sheet s;
    s.setNumber(1, 1, 42);
    s.addCustomFunction(u"ECHO", 1, 1, 0, [](CallContext&, std::span<const FuncArg> a, FuncArg& r) {
        r = a[0];
        return true;
    });
    s.setFormula(2, 1, u"ECHO(A1)");  // without kWantCellRefs the value arrives
    EXPECT_EQ(u8(s.text(2, 1)), "42");
    s.setFormula(2, 2, u"ECHO(A1:A2)");  // without kWantRanges a range is refused
    EXPECT_EQ(u8(s.text(2, 2)), "#VALUE!");
    s.setFormula(2, 3, u"ECHO(1,2)");
    EXPECT_EQ(u8(s.text(2, 3)), "#VALUE!");
    struct Case {
        std::int32_t status;
        ArgKind kind;
        const char* shown;
    } cases[] = {
        {0, ArgKind::Whole, "3"}, {0, ArgKind::Float, "2.5"}, {0, ArgKind::Text, "t"},
        {0, ArgKind::CellRef, "42"}, {1, ArgKind::Whole, "#VALUE!"}, {kResultNone, ArgKind::Whole, "#N/A"},
    };
    for (const Case& c : cases) {
        s.addCustomFunction(u"GIVE", 0, 0, 0, [&](CallContext&, std::span<const FuncArg>, FuncArg& r) {
            r.status = c.status;
            r.kind = c.kind;
            r.whole = 3, r.number = 2.5, r.text = u"t", r.col = 1, r.row = 1;
            return true;
        });
        s.setFormula(3, 1, u"GIVE()");
        EXPECT_EQ(u8(s.text(3, 1)), c.shown);
    }
    s.addCustomFunction(u"FAILS", 0, 0, 0, [](CallContext&, std::span<const FuncArg>, FuncArg&) -> bool {
        throw std::runtime_error("no");
    });
    s.setFormula(3, 2, u"FAILS()");
    EXPECT_EQ(u8(s.text(3, 2)), "#VALUE!");
    EXPECT_FALSE(s.addCustomFunction(u"SUM", 0, 1, 0, [](auto&, auto, auto&) { return true; }));
    EXPECT_FALSE(s.addCustomFunction(u"BAD NAME", 0, 1, 0, [](auto&, auto, auto&) { return true; }));
}

// A function of sheet A that loads sheet B, evaluates it and writes into A meanwhile, the way
// the lookup function runs its own dialog from inside a recalculation.
TEST(CustomFunctions, NestedEvaluationOfAnotherSheetAndWritesIntoTheCaller) {
    Sheet a;
    a.setNumber(1, 1, 5);
    a.setFormula(2, 5, u"C5*100");  // depends on what FETCH writes
    a.addCustomFunction(u"FETCH", 1, 2, kWantCellRefs,
                        [](CallContext& ctx, std::span<const FuncArg> args, FuncArg& r) {
                            Sheet b;
                            b.addCustomFunction(u"INNER", 1, 1, 0, [](CallContext&, std::span<const FuncArg> x, FuncArg& res) {
                                res.status = 0;
                                res.kind = ArgKind::Float;
                                res.number = x[0].number + 0.5;
                                return true;
                            });
                            b.setNumber(1, 1, ctx.sheet.value(args[0].col, args[0].row).number);
                            b.setFormula(1, 2, u"INNER(A1)*2");
                            b.recalcCell(1, 2);
                            if (args.size() > 1) {
                                ctx.sheet.setNumber(args[1].col, args[1].row, 7);
                                return true;  // no result of its own
                            }
                            r.status = 0;
                            r.kind = ArgKind::Float;
                            r.number = b.value(1, 2).number;
                            return true;
                        });
    ASSERT_TRUE(a.setFormula(2, 1, u"FETCH(A1)+1"));
    EXPECT_EQ(u8(a.text(2, 1)), "12");
    ASSERT_TRUE(a.setFormula(2, 2, u"FETCH(A1, C5)"));
    EXPECT_EQ(u8(a.text(2, 2)), "#N/A");
    EXPECT_EQ(u8(a.text(3, 5)), "7");
    EXPECT_EQ(u8(a.text(2, 5)), "700");  // recalculated after the pass that wrote C5
}

TEST(CustomFunctions, AFunctionThatReplacesFormulasDoesNotBreakThePass) {
    Sheet s;
    s.addCustomFunction(u"REWRITE", 0, 0, 0, [](CallContext& ctx, std::span<const FuncArg>, FuncArg& r) {
        ctx.sheet.setFormula(ctx.col, ctx.row + 1, u"1+1");
        ctx.sheet.deleteRows(20);
        r.status = 0;
        r.kind = ArgKind::Whole;
        r.whole = 1;
        return true;
    });
    s.setFormula(1, 1, u"REWRITE()");
    EXPECT_EQ(u8(s.text(1, 1)), "1");
    EXPECT_EQ(u8(s.text(1, 2)), "2");
}

TEST(CustomFunctions, AFunctionThatReplacesItsOwnFormulaMidEvaluationIsSafe) {
    Sheet s;
    s.addCustomFunction(u"SELF", 0, 0, 0, [](CallContext& ctx, std::span<const FuncArg>, FuncArg& r) {
        if (ctx.sheet.hasFormula(ctx.col, ctx.row) && ctx.sheet.text(ctx.col, ctx.row, TextKind::Formula) != u"5")
            ctx.sheet.setFormula(ctx.col, ctx.row, u"5");  // the running formula is freed here
        r.status = 0;
        r.kind = ArgKind::Whole;
        r.whole = 1;
        return true;
    });
    s.setNumber(1, 1, 3);
    s.setFormula(2, 1, u"SELF()+A1+A1*2");  // read on after the call
    EXPECT_EQ(u8(s.text(2, 1, TextKind::Formula)), "5");
    EXPECT_EQ(u8(s.text(2, 1)), "5");
}

TEST(CustomFunctions, LoadingNewContentsIntoTheCallingSheetIsSafe) {
    Sheet s;
    s.addCustomFunction(u"RELOAD", 0, 0, 0, [](CallContext& ctx, std::span<const FuncArg>, FuncArg& r) {
        Sheet fresh;
        fresh.setNumber(1, 1, 99);
        ctx.sheet.swapContents(fresh);  // what loading a file into it does
        r.status = 0;
        r.kind = ArgKind::Whole;
        r.whole = 1;
        return true;
    });
    s.setNumber(1, 1, 5);
    s.setFormula(2, 1, u"RELOAD()+A1");
    s.setFormula(3, 1, u"B1*2");
    EXPECT_EQ(u8(s.text(1, 1)), "99");
    EXPECT_FALSE(s.hasFormula(2, 1));
}

// A full pass runs number programs for the formulas that allow them; a cell's own
// recalculation always evaluates the formula itself. Both must give the same value, and the
// program must give up (and leave it to the evaluator) wherever a cell holds no number.
TEST(Recalc, NumberProgramsGiveWhatTheEvaluatorGives) {
    Sheet s;
    s.setNumber(1, 1, 2);
    s.setNumber(1, 2, 0);
    s.setNumber(1, 3, -1.5);
    s.setText(1, 4, u"abc");
    s.setFormula(1, 5, u"1<2");  // a truth value
    s.setFormula(1, 6, u"1/0");
    s.setNumber(2, 1, 1e308);
    s.setNumber(2, 2, 1e308);
    s.setType({3, 1, 3, 1}, CellType::staticText(0));  // a cell without contents
    struct Case {
        const char16_t* formula;
        const char* shows;
        bool byProgram;
    } cases[] = {
        {u"A1+A2*3-A3", "3.5", true},
        {u"(A1+A3)*(A1-A3)/2", "0.875", true},
        {u"-A3%+A1^0.5", "1.4292135623731", true},
        {u"A8+1", "1", true},
        {u"A8", "0", true},
        {u"C1*2", "0", true},
        {u"SUM(A1:A3,A8,B3)*2+MAX(A1,A3)", "3", true},
        {u"SUM(A1:A5)", "0.5", true},  // text and truth value passed over
        {u"COUNT(A1:A5)+MIN(A4,A8)", "3", true},
        {u"AVERAGE(A1:A3)", "0.166666666666667", true},
        {u"A1/A2", "#DIV/0!", false},
        {u"A2^-1", "#DIV/0!", false},
        {u"B1*B2", "#NUM!", false},
        {u"SUM(B1:B2)", "#NUM!", false},
        {u"AVERAGE(A8,C1)", "#DIV/0!", false},
        {u"A4+1", "#VALUE!", false},
        {u"A4", "abc", false},
        {u"A5", "TRUE", false},
        {u"A5+1", "2", false},
        {u"COUNT(A1:A6)", "3", true},  // COUNT passes over errors
        {u"COUNT(A6)+SUM(A1:A3)", "0.5", true},
        {u"SUM(A1:A6)", "#DIV/0!", false},
        {u"IF(A1>1,A1,A3)", "2", false},
        // A unary plus makes a value of its cell, which the aggregates then count.
        {u"COUNT(+A8)", "1", false},
        {u"COUNT(+A1,+A8)", "2", false},
        {u"SUM(+A5)", "1", false},
        {u"SUM(+A4)", "#VALUE!", false},
        {u"+A1*2", "4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u8(c.formula));
        ASSERT_TRUE(s.setFormula(4, 1, c.formula));
        const std::uint64_t before = s.programEvaluationCount();
        s.recalcAll();
        EXPECT_EQ(s.programEvaluationCount() - before > 0, c.byProgram);
        const Value byPass = s.value(4, 1);
        EXPECT_EQ(u8(s.text(4, 1)), c.shows);
        s.recalcCell(4, 1);
        EXPECT_EQ(s.value(4, 1), byPass);
    }
}

TEST(Recalc, NumberProgramsStepAsideWhenAPassMakesCells) {
    // The function makes a new cell on every call: the places the programs were made for no
    // longer hold, and what follows it in the pass is evaluated the ordinary way.
    int next = 20;
    Sheet s;
    s.addCustomFunction(u"GROW", 0, 0, 0, [&next](CallContext& ctx, std::span<const FuncArg>, FuncArg& r) {
        ctx.sheet.setTag(9, next++, u"made");
        r.status = 0;
        r.kind = ArgKind::Whole;
        r.whole = 1;
        return true;
    });
    s.setNumber(1, 1, 1);
    for (int r = 2; r <= 9; ++r) s.setFormula(1, r, u"A" + os::utf8ToUtf16(std::to_string(r - 1)) + u"*2");
    s.setFormula(2, 1, u"GROW()+A9");
    s.setFormula(3, 1, u"B1+A1");
    s.recalcAll();
    s.setNumber(1, 1, 3);
    s.recalcAll();
    EXPECT_EQ(u8(s.text(1, 9)), "768");
    EXPECT_EQ(u8(s.text(2, 1)), "769");
    EXPECT_EQ(u8(s.text(3, 1)), "772");
}

}  // namespace
}  // namespace vrk::spread

namespace vrk::spread {
namespace {

// One program serves a filled column, each cell over its own cells; a cell whose range has
// grown too large to be looked up cell by cell is evaluated the ordinary way, with the same
// result.
TEST(Recalc, AFilledColumnSharesItsProgramCellByCell) {
    Sheet s;
    s.setAutoRecalc(false);
    const int rows = 300;
    for (int r = 1; r <= rows; ++r) {
        const std::u16string n = os::utf8ToUtf16(std::to_string(r));
        s.setNumber(1, r, r);
        s.setFormula(2, r, u"SUM($A$1:A" + n + u")-A" + n + u"*2");
    }
    s.recalcAll();
    EXPECT_EQ(s.distinctFormulas(), 1u);
    for (int r : {1, 2, 255, 256, 257, 300})
        EXPECT_EQ(s.value(2, r).number, r * (r + 1) / 2.0 - 2.0 * r) << "row " << r;
    const std::uint64_t evaluated = s.evaluationCount(), byProgram = s.programEvaluationCount();
    s.recalcAll();
    EXPECT_EQ(s.evaluationCount() - evaluated, std::uint64_t(rows));
    EXPECT_EQ(s.programEvaluationCount() - byProgram, 256u);  // A1:A256 is the largest kept range
}

}  // namespace
}  // namespace vrk::spread
