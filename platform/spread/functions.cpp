/*
 * Ties each formula name to its argument limits, its flags and the function that runs it, and
 * holds the logical and IS functions themselves. findBuiltin turns a name into a row of the table.
 * Once a Call carries that row's id, callBuiltin uses the id as an index into the same table and
 * runs the row's function. Functions that serve several names branch on Call::id. They read their
 * operands through the Call and give errors back as ordinary values. The direct indexing depends
 * on the table following the order of Builtin, which is checked at compile time.
 */
#include "platform/spread/functions.h"

#include "platform/spread/function_args.h"

namespace vrk::spread {
namespace detail {

// The functions of each group, in functions_*.cpp; the logical ones are here.
Value fnAggregate(Call&), fnCountA(Call&), fnAbs(Call&), fnRound(Call&), fnInt(Call&), fnMod(Call&),
    fnSqrt(Call&), fnPower(Call&), fnPi(Call&), fnElementary(Call&), fnAtan2(Call&), fnTrunc(Call&),
    fnSign(Call&), fnCeilingFloor(Call&), fnEvenOdd(Call&), fnFact(Call&), fnLog(Call&), fnSumProduct(Call&),
    fnRand(Call&), fnRandBetween(Call&), fnGcd(Call&), fnLcm(Call&), fnMRound(Call&), fnQuotient(Call&);
// These declarations stay outside the unnamed namespace below, because names declared inside it
// could not link to definitions in other source files.
Value fnMedian(Call&), fnMode(Call&), fnVariance(Call&), fnLargeSmall(Call&), fnRank(Call&),
    fnCountBlank(Call&), fnCountIf(Call&), fnSumIf(Call&), fnSumIfs(Call&);
Value fnVHLookup(Call&), fnLookup(Call&), fnIndex(Call&), fnMatch(Call&), fnChoose(Call&), fnRowColumn(Call&),
    fnRowsColumns(Call&), fnOffset(Call&), fnIndirect(Call&);
// fnTextOne serves LEN, UPPER, LOWER, TRIM, PROPER and CLEAN, so a change to it reaches six rows
// of the table.
Value fnConcatenate(Call&), fnTextOne(Call&), fnLeftRight(Call&), fnMid(Call&), fnValue(Call&),
    fnFindSearch(Call&), fnSubstitute(Call&), fnReplace(Call&), fnRept(Call&), fnExact(Call&), fnChar(Call&),
    fnCode(Call&), fnText(Call&), fnFixed(Call&), fnTextJoin(Call&);
// fnDatePart serves the six names from YEAR to SECOND, and fnEDate both EDATE and EOMONTH.
Value fnDate(Call&), fnTime(Call&), fnDatePart(Call&), fnWeekday(Call&), fnToday(Call&), fnNow(Call&),
    fnDateValue(Call&), fnEDate(Call&), fnDays(Call&), fnNetworkDays(Call&);

namespace {

// The unused parameter keeps the signature that the table's function pointer requires.
Value fnTrue(Call&) { return Value::makeBool(true); }
Value fnFalse(Call&) { return Value::makeBool(false); }
// The error is the regular result here, and IFNA or ISNA can pick it up like one read from a cell.
Value fnNa(Call&) { return errorValue(ErrorCode::NA); }

Value fnNot(Call& c) {
    bool b;
    // `b` has no value when the conversion fails, so the return must come before its use; fail()
    // hands on the error the reader left in the call.
    if (!c.boolean(0, b)) return c.fail();
    return Value::makeBool(!b);
}

// AND, OR and XOR: truth values and numbers; texts in ranges are passed over, a text given
// directly must read TRUE or FALSE.
Value fnLogical(Call& c) {
    // `seen` counts the values that take part and `trues` those that hold; all three results come
    // from these two counts. With TRUE given directly and a range holding 1, 0 and "x", seen is 3
    // and trues is 2: AND gives FALSE, OR gives TRUE, and XOR gives FALSE because 2 is even.
    long trues = 0, seen = 0;
    Value bad;
    // An error met in a reference ends the loop before the next argument is read, so the leftmost
    // failing argument decides the result.
    for (std::size_t i = 0; i < c.size() && !bad.isError(); ++i) {
        auto take = [&](const Value& v) {
            // This callback has no way to stop a range walk, so after an error it ignores the
            // remaining cells; otherwise a later error would replace the first. Empty and text
            // cells leave both counts alone.
            if (bad.isError() || v.kind == ValueKind::Empty || v.kind == ValueKind::Text) return;
            if (v.isError()) { bad = v; return; }
            ++seen;
            // Numbers and truth values are both read through `number`, and any non-zero number
            // counts as true, -1 included.
            trues += v.number != 0;
        };
        // A single-cell reference goes through the same callback as a range, so text in it is
        // passed over too. Only a directly given value is converted, and there unreadable text
        // fails the whole call. An argument left empty is skipped.
        if (c.isRange(i)) c.env.forEachInRange(c.args[i], take);
        else if (c.isReference(i)) take(c.value(i));
        else if (c.args[i].v.kind != ValueKind::Empty) {
            bool b;
            if (!c.boolean(i, b)) return c.fail();
            ++seen;
            trues += b;
        }
    }
    if (bad.isError()) return bad;
    // Without this test AND over nothing but empty or text cells would give TRUE, since both
    // counts are 0 and equal.
    if (!seen) return errorValue(ErrorCode::Value);
    switch (c.id) {
    case Builtin::And: return Value::makeBool(trues == seen);
    case Builtin::Or: return Value::makeBool(trues > 0);
    default: return Value::makeBool(trues % 2 == 1);  // Xor
    }
}

// IFERROR(value, otherwise) and IFNA.
Value fnIfError(Call& c) {
    Value v = c.value(0);
    // IFNA catches #N/A alone, so a #NUM! in its first argument comes back unchanged.
    bool caught = c.id == Builtin::IfError ? v.isError() : v.isError() && v.error == ErrorCode::NA;
    // An empty value is given back as the number 0, here and for the fallback below, so neither
    // path returns an empty result.
    if (!caught) return v.kind == ValueKind::Empty ? Value::makeNumber(0) : v;
    // The fallback is read only after the first value has been caught, and an error in it is
    // returned as it stands.
    Value w = c.value(1);
    return w.kind == ValueKind::Empty ? Value::makeNumber(0) : w;
}

// The IS functions look at the value without converting it.
Value fnIs(Call& c) {
    // An error is something to test here, not to pass on, so the answer is TRUE or FALSE even when
    // the argument holds one.
    Value v = c.value(0);
    switch (c.id) {
    case Builtin::IsError: return Value::makeBool(v.isError());
    // ISERR and ISNA divide the errors between them: #N/A is TRUE for ISNA alone, every other
    // error for ISERR alone.
    case Builtin::IsErr: return Value::makeBool(v.isError() && v.error != ErrorCode::NA);
    case Builtin::IsNa: return Value::makeBool(v.isError() && v.error == ErrorCode::NA);
    case Builtin::IsNumber: return Value::makeBool(v.kind == ValueKind::Number);
    case Builtin::IsText: return Value::makeBool(v.kind == ValueKind::Text);
    case Builtin::IsLogical: return Value::makeBool(v.kind == ValueKind::Bool);
    // The value must come from a reference, so an empty argument given directly is not blank. A
    // cell holding a text of length 0 is not blank either, because its kind is Text.
    default: return Value::makeBool(c.isReference(0) && v.kind == ValueKind::Empty);  // IsBlank
    }
}

// IFS(test1, value1, ...): the value of the first true test; none true is #N/A.
Value fnIfs(Call& c) {
    // Tests and values come in pairs, so an odd count is refused before any test is read.
    if (c.size() % 2) return errorValue(ErrorCode::Value);
    for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
        bool b;
        // Tests are read from left to right up to the first true one. One that cannot be read as a
        // truth value ends the call with its error, while those after the true one are never
        // looked at.
        if (!c.boolean(i, b)) return c.fail();
        if (b) return c.value(i + 1);
    }
    return errorValue(ErrorCode::NA);
}

// SWITCH(value, case1, result1, ..., [default]).
Value fnSwitch(Call& c) {
    Value v = c.value(0);
    // compareValues leaves errors to its caller, so the value and each case must be checked before
    // they are compared.
    if (v.isError()) return v;
    std::size_t i = 1;
    // The loop takes whole pairs and leaves `i` on a lone last argument, if there is one. With 4
    // arguments it tries the pair at 1 and 2 and stops at 3, the default; with 3 arguments it also
    // stops at 3, which is past the end, and the result is #N/A.
    for (; i + 1 < c.size(); i += 2) {
        Value k = c.value(i);
        if (k.isError()) return k;
        // The kinds must agree as well, so the number 1 does not match the text "1". An empty side
        // is let through, because it compares as 0, "" or FALSE to suit its partner.
        if (compareValues(v, k) == 0 && (v.kind == k.kind || v.kind == ValueKind::Empty || k.kind == ValueKind::Empty))
            return c.value(i + 1);
    }
    return i < c.size() ? c.value(i) : errorValue(ErrorCode::NA);
}

// The largest argument count of the open-ended functions. COUNTIFS and IFS take pairs only, so
// their limit is one less, 254, while SUMIFS has one argument ahead of its pairs and can use all
// 255.
constexpr std::uint16_t kMany = 255;
// Marks the rows to be evaluated on every recalculation. OFFSET and INDIRECT need it because the
// cells they lead to are worked out from their arguments and need not be named in the formula.
constexpr std::uint8_t V = kVolatile;
using B = Builtin;

// Every built-in: its name, arguments (fewest, most), flags and the function that runs it. In
// the order of Builtin, which the check below holds it to.
constexpr BuiltinInfo kBuiltins[] = {
    {u"SUM", B::Sum, 1, kMany, 0, fnAggregate},          {u"AVERAGE", B::Average, 1, kMany, 0, fnAggregate},
    {u"MIN", B::Min, 1, kMany, 0, fnAggregate},          {u"MAX", B::Max, 1, kMany, 0, fnAggregate},
    {u"COUNT", B::Count, 1, kMany, 0, fnAggregate},      {u"COUNTA", B::CountA, 1, kMany, 0, fnCountA},
    {u"ABS", B::Abs, 1, 1, 0, fnAbs},                    {u"ROUND", B::Round, 1, 2, 0, fnRound},
    {u"ROUNDUP", B::RoundUp, 1, 2, 0, fnRound},          {u"ROUNDDOWN", B::RoundDown, 1, 2, 0, fnRound},
    {u"INT", B::Int, 1, 1, 0, fnInt},                    {u"MOD", B::Mod, 2, 2, 0, fnMod},
    {u"SQRT", B::Sqrt, 1, 1, 0, fnSqrt},                 {u"POWER", B::Power, 2, 2, 0, fnPower},
    {u"IF", B::If, 2, 3, 0, nullptr},                    {u"AND", B::And, 1, kMany, 0, fnLogical},
    {u"OR", B::Or, 1, kMany, 0, fnLogical},              {u"NOT", B::Not, 1, 1, 0, fnNot},
    {u"TRUE", B::True, 0, 0, 0, fnTrue},                 {u"FALSE", B::False, 0, 0, 0, fnFalse},
    {u"LEN", B::Len, 1, 1, 0, fnTextOne},                {u"LEFT", B::Left, 1, 2, 0, fnLeftRight},
    {u"RIGHT", B::Right, 1, 2, 0, fnLeftRight},          {u"MID", B::Mid, 3, 3, 0, fnMid},
    {u"CONCATENATE", B::Concatenate, 1, kMany, 0, fnConcatenate},
    {u"UPPER", B::Upper, 1, 1, 0, fnTextOne},            {u"LOWER", B::Lower, 1, 1, 0, fnTextOne},
    {u"TRIM", B::Trim, 1, 1, 0, fnTextOne},              {u"VALUE", B::Value, 1, 1, 0, fnValue},
    {u"PI", B::Pi, 0, 0, 0, fnPi},                       {u"SIN", B::Sin, 1, 1, 0, fnElementary},
    {u"COS", B::Cos, 1, 1, 0, fnElementary},             {u"TAN", B::Tan, 1, 1, 0, fnElementary},
    {u"ASIN", B::Asin, 1, 1, 0, fnElementary},           {u"ACOS", B::Acos, 1, 1, 0, fnElementary},
    {u"ATAN", B::Atan, 1, 1, 0, fnElementary},           {u"ATAN2", B::Atan2, 2, 2, 0, fnAtan2},
    {u"DEGREES", B::Degrees, 1, 1, 0, fnElementary},     {u"RADIANS", B::Radians, 1, 1, 0, fnElementary},
    {u"EXP", B::Exp, 1, 1, 0, fnElementary},             {u"LN", B::Ln, 1, 1, 0, fnElementary},
    {u"LOG10", B::Log10, 1, 1, 0, fnElementary},
    // math
    {u"TRUNC", B::Trunc, 1, 2, 0, fnTrunc},              {u"SIGN", B::Sign, 1, 1, 0, fnSign},
    {u"CEILING", B::Ceiling, 1, 2, 0, fnCeilingFloor},   {u"FLOOR", B::Floor, 1, 2, 0, fnCeilingFloor},
    {u"EVEN", B::Even, 1, 1, 0, fnEvenOdd},              {u"ODD", B::Odd, 1, 1, 0, fnEvenOdd},
    {u"FACT", B::Fact, 1, 1, 0, fnFact},                 {u"LOG", B::Log, 1, 2, 0, fnLog},
    {u"SUMSQ", B::SumSq, 1, kMany, 0, fnAggregate},      {u"PRODUCT", B::Product, 1, kMany, 0, fnAggregate},
    {u"SUMPRODUCT", B::SumProduct, 1, kMany, 0, fnSumProduct},
    {u"RAND", B::Rand, 0, 0, V, fnRand},                 {u"RANDBETWEEN", B::RandBetween, 2, 2, V, fnRandBetween},
    {u"SINH", B::Sinh, 1, 1, 0, fnElementary},           {u"COSH", B::Cosh, 1, 1, 0, fnElementary},
    {u"TANH", B::Tanh, 1, 1, 0, fnElementary},           {u"ASINH", B::Asinh, 1, 1, 0, fnElementary},
    {u"ACOSH", B::Acosh, 1, 1, 0, fnElementary},         {u"ATANH", B::Atanh, 1, 1, 0, fnElementary},
    {u"GCD", B::Gcd, 1, kMany, 0, fnGcd},                {u"LCM", B::Lcm, 1, kMany, 0, fnLcm},
    {u"MROUND", B::MRound, 2, 2, 0, fnMRound},           {u"QUOTIENT", B::Quotient, 2, 2, 0, fnQuotient},
    // statistics
    {u"MEDIAN", B::Median, 1, kMany, 0, fnMedian},       {u"MODE", B::Mode, 1, kMany, 0, fnMode},
    {u"STDEV", B::StDev, 1, kMany, 0, fnVariance},       {u"STDEVP", B::StDevP, 1, kMany, 0, fnVariance},
    {u"VAR", B::Var, 1, kMany, 0, fnVariance},           {u"VARP", B::VarP, 1, kMany, 0, fnVariance},
    {u"LARGE", B::Large, 2, 2, 0, fnLargeSmall},         {u"SMALL", B::Small, 2, 2, 0, fnLargeSmall},
    {u"RANK", B::Rank, 2, 3, 0, fnRank},                 {u"COUNTBLANK", B::CountBlank, 1, 1, 0, fnCountBlank},
    {u"COUNTIF", B::CountIf, 2, 2, 0, fnCountIf},        {u"SUMIF", B::SumIf, 2, 3, 0, fnSumIf},
    {u"AVERAGEIF", B::AverageIf, 2, 3, 0, fnSumIf},      {u"COUNTIFS", B::CountIfs, 2, kMany - 1, 0, fnCountIf},
    {u"SUMIFS", B::SumIfs, 3, kMany, 0, fnSumIfs},
    // look-up
    {u"VLOOKUP", B::VLookup, 3, 4, 0, fnVHLookup},       {u"HLOOKUP", B::HLookup, 3, 4, 0, fnVHLookup},
    {u"LOOKUP", B::Lookup, 2, 3, 0, fnLookup},           {u"INDEX", B::Index, 2, 3, 0, fnIndex},
    {u"MATCH", B::Match, 2, 3, 0, fnMatch},              {u"CHOOSE", B::Choose, 2, kMany, 0, fnChoose},
    {u"ROW", B::Row, 0, 1, 0, fnRowColumn},              {u"COLUMN", B::Column, 0, 1, 0, fnRowColumn},
    {u"ROWS", B::Rows, 1, 1, 0, fnRowsColumns},          {u"COLUMNS", B::Columns, 1, 1, 0, fnRowsColumns},
    {u"OFFSET", B::Offset, 3, 5, V, fnOffset},           {u"INDIRECT", B::Indirect, 1, 2, V, fnIndirect},
    // logic
    {u"IFERROR", B::IfError, 2, 2, 0, fnIfError},        {u"IFNA", B::IfNa, 2, 2, 0, fnIfError},
    {u"ISERROR", B::IsError, 1, 1, 0, fnIs},             {u"ISERR", B::IsErr, 1, 1, 0, fnIs},
    {u"ISNA", B::IsNa, 1, 1, 0, fnIs},                   {u"ISNUMBER", B::IsNumber, 1, 1, 0, fnIs},
    {u"ISTEXT", B::IsText, 1, 1, 0, fnIs},               {u"ISBLANK", B::IsBlank, 1, 1, 0, fnIs},
    {u"ISLOGICAL", B::IsLogical, 1, 1, 0, fnIs},         {u"NA", B::Na, 0, 0, 0, fnNa},
    {u"XOR", B::Xor, 1, kMany, 0, fnLogical},            {u"IFS", B::Ifs, 2, kMany - 1, 0, fnIfs},
    {u"SWITCH", B::Switch, 3, kMany, 0, fnSwitch},
    // text
    {u"FIND", B::Find, 2, 3, 0, fnFindSearch},           {u"SEARCH", B::Search, 2, 3, 0, fnFindSearch},
    {u"SUBSTITUTE", B::Substitute, 3, 4, 0, fnSubstitute}, {u"REPLACE", B::Replace, 4, 4, 0, fnReplace},
    {u"REPT", B::Rept, 2, 2, 0, fnRept},                 {u"EXACT", B::Exact, 2, 2, 0, fnExact},
    {u"PROPER", B::Proper, 1, 1, 0, fnTextOne},          {u"CHAR", B::Char, 1, 1, 0, fnChar},
    {u"CODE", B::Code, 1, 1, 0, fnCode},                 {u"TEXT", B::Text, 2, 2, 0, fnText},
    {u"FIXED", B::Fixed, 1, 3, 0, fnFixed},              {u"CLEAN", B::Clean, 1, 1, 0, fnTextOne},
    {u"TEXTJOIN", B::TextJoin, 3, kMany, 0, fnTextJoin},
    // dates and times
    {u"DATE", B::Date, 3, 3, 0, fnDate},                 {u"TIME", B::Time, 3, 3, 0, fnTime},
    {u"YEAR", B::Year, 1, 1, 0, fnDatePart},             {u"MONTH", B::Month, 1, 1, 0, fnDatePart},
    {u"DAY", B::Day, 1, 1, 0, fnDatePart},               {u"HOUR", B::Hour, 1, 1, 0, fnDatePart},
    {u"MINUTE", B::Minute, 1, 1, 0, fnDatePart},         {u"SECOND", B::Second, 1, 1, 0, fnDatePart},
    {u"WEEKDAY", B::Weekday, 1, 2, 0, fnWeekday},        {u"TODAY", B::Today, 0, 0, V, fnToday},
    {u"NOW", B::Now, 0, 0, V, fnNow},                    {u"DATEVALUE", B::DateValue, 1, 1, 0, fnDateValue},
    {u"EDATE", B::EDate, 2, 2, 0, fnEDate},              {u"EOMONTH", B::EoMonth, 2, 2, 0, fnEDate},
    {u"DAYS", B::Days, 2, 2, 0, fnDays},                 {u"NETWORKDAYS", B::NetworkDays, 2, 3, 0, fnNetworkDays},
};

// Compares each row's id with its position, so a swapped, missing or doubled row stops the build.
constexpr bool inOrder() {
    for (std::size_t i = 0; i < std::size(kBuiltins); ++i)
        if (static_cast<std::size_t>(kBuiltins[i].id) != i) return false;
    // The loop above cannot notice rows missing at the end; the count does. NetworkDays stands for
    // the last enumerator, so a built-in added after it has to take its place here.
    return std::size(kBuiltins) == static_cast<std::size_t>(Builtin::NetworkDays) + 1;
}
static_assert(inOrder(), "the table must list the built-ins in the order of Builtin");

}  // namespace

// The id must be a real enumerator, as it is used as an index without a check. The argument count
// must already lie within the row's limits: fnIfError, for one, reads its second argument without
// asking whether it is there. IF has no function to run, and calling it here gives an empty value.
Value callBuiltin(Call& call) {
    const BuiltinInfo& info = kBuiltins[static_cast<std::size_t>(call.id)];
    return info.run ? info.run(call) : Value{};  // IF is evaluated inline by the evaluator
}

}  // namespace detail

// Searches the rows one by one. The pointer leads into the constant table, so it stays valid for
// the whole run and the caller does not own it.
const BuiltinInfo* findBuiltin(std::u16string_view name) {
    for (const BuiltinInfo& b : detail::kBuiltins) {
        // Equal lengths keep the indexing below within both names and stop ATAN from matching
        // ATAN2.
        if (b.name.size() != name.size()) continue;
        bool same = true;
        // Only the name asked for is converted, so names in the table must be written in upper
        // case or they can never be found. The scan ends at the first character that differs.
        for (std::size_t i = 0; i < name.size() && same; ++i) same = detail::upperChar(name[i]) == b.name[i];
        if (same) return &b;
    }
    return nullptr;
}

// Indexes directly like callBuiltin, so it too depends on the table's order and on a valid id.
const BuiltinInfo& builtinInfo(Builtin id) { return detail::kBuiltins[static_cast<std::size_t>(id)]; }

}  // namespace vrk::spread
