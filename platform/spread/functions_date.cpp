// Dates and times as serials (see serialFromDate), and TEXT, which formats both them and
// plain numbers.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/spread/function_args.h"

namespace vrk::spread::detail {
namespace {

// Works out date and time values from a call's arguments and turns numbers into text by a format
// code. A serial carries the day in its whole part and the time of day in its fraction, so the
// date functions mostly go from serial to calendar parts with dateFromSerial, do their work, and
// come back through serialFromDate. Functions that take dates check them with dateArg, which
// leaves an error in the Call for c.fail(). fnText picks a section of the format, then hands the
// number to formatDate or formatNumberCodes; formatDate shares weekday and secondsOfDay with the
// functions above it.
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Indexed by the result of weekday, so Sunday has to stay first.
constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Widens unit by unit, which is right for ASCII only: the month and day names and the digits from
// snprintf.
std::u16string ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Reads argument i as a date. A number that is no valid date puts #NUM! in c.err, and the callers
// answer false with c.fail().
bool dateArg(Call& c, std::size_t i, CivilDate& out, double* serial = nullptr) {
    double s;
    if (!c.number(i, s)) return false;
    if (!dateFromSerial(s, out)) {
        c.err = errorValue(ErrorCode::Num);
        return false;
    }
    // The time of day is cut off here, so callers count and compare whole days.
    if (serial) *serial = std::floor(s);
    return true;
}

// 0 for Sunday.
int weekday(double serial) {
    // Serial 1 (1900-01-01) counts as a Sunday, and so the days before 1900-03-01 are one off
    // as they are in the spreadsheets whose serials these are.
    return int(std::fmod(std::floor(serial) + 6, 7));
}

Value serialResult(double y, double m, double d) {
    double s;
    return serialFromDate(y, m, d, s) ? Value::makeNumber(s) : errorValue(ErrorCode::Num);
}

// The time of day of a serial in whole seconds: rounded to the millisecond, then cut, so
// that 23:59:59.9 is still 23 hours.
long secondsOfDay(double serial) {
    // floor rather than a cast keeps the fraction in 0 to 1 for a negative serial too.
    double f = serial - std::floor(serial);
    long ms = long(std::floor(f * 86400000 + 0.5));
    // A fraction that rounds up to a full day gives 0, so the result stays below 86400 and the
    // hour below 24.
    return ms >= 86400000 ? 0 : ms / 1000;
}

}  // namespace

Value fnDate(Call& c) {
    double y, m, d;
    if (!c.integer(0, y) || !c.integer(1, m) || !c.integer(2, d)) return c.fail();
    return serialResult(y, m, d);
}

Value fnTime(Call& c) {
    double h, m, s;
    if (!c.integer(0, h) || !c.integer(1, m) || !c.integer(2, s)) return c.fail();
    // The parts may lie outside their usual ranges, as only the total counts: TIME(1, -30, 0) is
    // 1800 seconds, and TIME(25, 0, 0) is 90000, which wraps to 3600, one in the morning.
    double total = h * 3600 + m * 60 + s;
    if (total < 0 || !std::isfinite(total)) return errorValue(ErrorCode::Num);
    return Value::makeNumber(std::fmod(total, 86400) / 86400);  // whole days drop away
}

// YEAR, MONTH, DAY, HOUR, MINUTE, SECOND.
Value fnDatePart(Call& c) {
    CivilDate d;
    double serial;
    // Read with c.number and not dateArg, because the hour, minute and second need the fraction.
    if (!c.number(0, serial)) return c.fail();
    if (!dateFromSerial(serial, d)) return errorValue(ErrorCode::Num);
    long t = secondsOfDay(serial);
    switch (c.id) {
    case Builtin::Year: return Value::makeNumber(double(d.year));
    case Builtin::Month: return Value::makeNumber(d.month);
    case Builtin::Day: return Value::makeNumber(d.day);
    // For 12:30 t is 45000: 45000 / 3600 is 12, and 45000 / 60 is 750, which leaves minute 30.
    case Builtin::Hour: return Value::makeNumber(double(t / 3600));
    case Builtin::Minute: return Value::makeNumber(double(t / 60 % 60));
    default: return Value::makeNumber(double(t % 60));
    }
}

// WEEKDAY(serial, [type]): 1 Sunday to 7 Saturday (type 1), 1 Monday to 7 Sunday (2), or
// 0 Monday to 6 Sunday (3).
Value fnWeekday(Call& c) {
    CivilDate d;
    double serial, type;
    if (!dateArg(c, 0, d, &serial) || !c.integer(1, type, 1)) return c.fail();
    int w = weekday(serial);  // 0 Sunday
    if (type == 1) return Value::makeNumber(w + 1);
    // Adding 6 turns the week to start on Monday: Sunday is (0 + 6) % 7 + 1 = 7, Monday (1 + 6) %
    // 7 + 1 = 1.
    if (type == 2) return Value::makeNumber((w + 6) % 7 + 1);
    if (type == 3) return Value::makeNumber((w + 6) % 7);
    return errorValue(ErrorCode::Num);
}

Value fnToday(Call& c) { return Value::makeNumber(std::floor(c.env.now())); }
Value fnNow(Call& c) { return Value::makeNumber(c.env.now()); }

// DATEVALUE reads "2024-03-15", "2024/03/15", "15.03.2024" and "3/15/2024".
Value fnDateValue(Call& c) {
    std::u16string s;
    if (!c.text(0, s)) return c.fail();
    if (s.size() > 32) return errorValue(ErrorCode::Value);  // no date is longer; keeps the numbers small
    // Narrowing can change a unit above 127 into another character, so t must not be read until
    // the loop below has refused those.
    std::string t(s.begin(), s.end());
    for (char16_t ch : s)
        if (ch > 127) return errorValue(ErrorCode::Value);
    int a, b, d;
    char s1, s2, tail;
    // Exactly 5 conversions means nothing but blanks follows the date: the last " %c" skips
    // blanks, and anything it still finds makes the count 6.
    if (std::sscanf(t.c_str(), " %d%c%d%c%d %c", &a, &s1, &b, &s2, &d, &tail) != 5 || s1 != s2)
        return errorValue(ErrorCode::Value);
    double y, m, day;
    // With slashes the first number decides the order: 2024 is above 31 and must be a year, while
    // the 3 of "3/15/2024" is taken as the month.
    if (s1 == '-' || (s1 == '/' && a > 31)) y = a, m = b, day = d;
    else if (s1 == '.') day = a, m = b, y = d;
    else if (s1 == '/') m = a, day = b, y = d;
    else return errorValue(ErrorCode::Value);
    // A text names a real date: no month 13, no 31st of April.
    double serial;
    CivilDate back;
    // The way back through dateFromSerial catches a day carried into the next month: 30.02.2024
    // would return as 1 March, and 1 is not 30. The order matters, since back is only filled once
    // both conversions have succeeded.
    if (m < 1 || m > 12 || day < 1 || day > 31 || !serialFromDate(y, m, day, serial) || !dateFromSerial(serial, back) ||
        back.day != int(day))
        return errorValue(ErrorCode::Value);
    return Value::makeNumber(serial);
}

// EDATE(start, months) and EOMONTH(start, months): the day is kept (or the month's last day
// taken) in the month so many months on.
Value fnEDate(Call& c) {
    CivilDate d;
    double months;
    if (!dateArg(c, 0, d) || !c.integer(1, months)) return c.fail();
    // m may fall outside 1 to 12 here; serialFromDate is left to carry it into the year.
    double y = double(d.year), m = d.month + months;
    // Day 0 of the following month is the last day of month m.
    if (c.id == Builtin::EoMonth) return serialResult(y, m + 1, 0);
    double last;
    CivilDate end;
    if (!serialFromDate(y, m + 1, 0, last) || !dateFromSerial(last, end)) return errorValue(ErrorCode::Num);
    // 31 January 2024 plus one month: the last day of February is 29, so min(31, 29) gives 29
    // February and not a day in March.
    return serialResult(y, m, std::min(d.day, end.day));
}

Value fnDays(Call& c) {
    CivilDate a, b;
    double end, start;
    if (!dateArg(c, 0, a, &end) || !dateArg(c, 1, b, &start)) return c.fail();
    // The later date is the first argument; the result is negative when it is in fact the earlier
    // one.
    return Value::makeNumber(end - start);
}

// NETWORKDAYS(start, end, [holidays]): Monday to Friday, both ends counted, holidays not.
Value fnNetworkDays(Call& c) {
    CivilDate a, b;
    double start, end;
    if (!dateArg(c, 0, a, &start) || !dateArg(c, 1, b, &end)) return c.fail();
    std::vector<double> holidays;
    if (c.has(2))
        if (Value e = collectNumbers(c, 2, 3, holidays); e.isError()) return e;
    double sign = 1;
    // Reversed dates are counted in order and the result is negated at the end.
    if (start > end) std::swap(start, end), sign = -1;
    // Any seven days in a row hold five workdays, so whole weeks are multiplied and the loop walks
    // six days at most. For s = 10 one week gives 5, then serials 7, 8 and 9 are Saturday, Sunday
    // and Monday, which makes 6.
    auto workdaysBefore = [](double s) {  // workdays in [0, s)
        double weeks = std::floor(s / 7);
        double n = weeks * 5;
        for (double d = weeks * 7; d < s; ++d) n += weekday(d) != 0 && weekday(d) != 6;
        return n;
    };
    // The count leaves out its upper bound, hence end + 1 to include the end day.
    double n = workdaysBefore(end + 1) - workdaysBefore(start);
    // unique drops only neighbours that are equal, so the list must be sorted first; a holiday
    // listed twice would otherwise be taken off twice.
    std::sort(holidays.begin(), holidays.end());
    holidays.erase(std::unique(holidays.begin(), holidays.end(), [](double x, double y) {
                       return std::floor(x) == std::floor(y);
                   }),
                   holidays.end());
    for (double h : holidays) {
        h = std::floor(h);
        // Only a holiday that was counted as a workday may be taken off, so weekends and days
        // outside the range are passed over.
        if (h >= start && h <= end && weekday(h) != 0 && weekday(h) != 6) --n;
    }
    return Value::makeNumber(sign * n);
}

// ---------------------------------------------------------------- TEXT

namespace {

bool isDateCode(char16_t ch) {
    char16_t u = upperChar(ch);
    return u == u'Y' || u == u'M' || u == u'D' || u == u'H' || u == u'S';
}

// A format with the codes of a date or time ("yyyy-mm-dd", "hh:mm").
std::u16string formatDate(double serial, std::u16string_view f) {
    CivilDate d;
    // An empty result tells fnText that the serial is no valid date.
    if (!dateFromSerial(serial, d)) return {};
    const long t = secondsOfDay(serial);
    const int w = weekday(serial);
    // The hour code usually stands before the AM/PM mark, so the whole format is searched ahead to
    // know whether hours run to 12 or to 23.
    bool ampm = false;
    for (std::size_t i = 0; i + 4 < f.size() + 1; ++i)
        if (upperText(f.substr(i, 5)) == u"AM/PM") ampm = true;
    std::u16string out;
    bool lastWasHour = false;
    for (std::size_t i = 0; i < f.size();) {
        char16_t ch = f[i];
        if (ch == u'"') {
            std::size_t end = f.find(u'"', i + 1);
            // An unclosed quote takes the rest of the format as literal text.
            if (end == std::u16string_view::npos) end = f.size();
            out += f.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (ch == u'\\' && i + 1 < f.size()) {
            out.push_back(f[i + 1]);
            i += 2;
            continue;
        }
        // Must come before the test for date codes, or the M of the mark would be read as a month
        // or minute.
        if (upperText(f.substr(i, 5)) == u"AM/PM") {
            out += t >= 43200 ? u"PM" : u"AM";
            i += 5;
            continue;
        }
        if (!isDateCode(ch)) {
            out.push_back(ch);
            ++i;
            continue;
        }
        std::size_t n = 1;
        while (i + n < f.size() && upperChar(f[i + n]) == upperChar(ch)) ++n;
        char16_t u = upperChar(ch);
        // "m" right after hours or right before seconds means minutes.
        bool minutes = false;
        if (u == u'M') {
            // Looks past separators to the next code: in "mm:ss" that is S, so these are minutes;
            // in "mm-dd" it is D, so this is the month.
            std::size_t j = i + n;
            while (j < f.size() && !isDateCode(f[j])) ++j;
            minutes = lastWasHour || (j < f.size() && upperChar(f[j]) == u'S');
        }
        char buf[32];
        auto two = [&](long v, bool pad) {
            std::snprintf(buf, sizeof buf, pad ? "%02ld" : "%ld", v);
            out += ascii(buf);
        };
        if (u == u'Y') {
            if (n <= 2) two(long(d.year % 100), true);
            else two(long(d.year), false);
        } else if (u == u'M' && !minutes) {
            // For March "m" gives 3, "mm" 03, "mmm" Mar, and four or more the full name.
            if (n <= 2) two(d.month, n == 2);
            else out += ascii(std::string(kMonths[d.month - 1]).substr(0, n == 3 ? 3 : std::string::npos));
        } else if (u == u'M') {
            two(t / 60 % 60, n >= 2);
        } else if (u == u'D') {
            if (n <= 2) two(d.day, n == 2);
            else out += ascii(std::string(kDays[w]).substr(0, n == 3 ? 3 : std::string::npos));
        } else if (u == u'H') {
            long h = t / 3600;
            // On the 12-hour clock hours 0 and 12 both show as 12, and 13 as 1.
            if (ampm) h = h % 12 == 0 ? 12 : h % 12;
            two(h, n >= 2);
        } else {
            two(t % 60, n >= 2);
        }
        // Reached only after a code. Literals skip it with continue, so the colon in "hh:mm" does
        // not make the code forget the hour before it.
        lastWasHour = u == u'H';
        i += n;
    }
    return out;
}

// A number format of "0", "#", ",", ".", "%" and "E+": "#,##0.00", "0.0%", "0.00E+00", with
// literal text around the digits.
std::u16string formatNumberCodes(double x, std::u16string_view f) {
    std::size_t first = f.find_first_of(u"0#?"), last = f.find_last_of(u"0#?");
    // Without a digit place the format is plain text and the number itself is not shown.
    if (first == std::u16string_view::npos) {
        std::u16string lit;
        for (char16_t ch : f) if (ch != u'"') lit.push_back(ch);
        return lit;
    }
    std::u16string_view body = f.substr(first, last - first + 1);
    std::u16string prefix, suffix;
    for (char16_t ch : f.substr(0, first)) if (ch != u'"' && ch != u'\\') prefix.push_back(ch);
    std::u16string_view after = f.substr(last + 1);
    bool exponent = false;
    std::size_t e = body.find_first_of(u"Ee");
    int expDigits = 0;
    if (e != std::u16string_view::npos) {
        exponent = true;
        // The zeros after the E set the least number of exponent digits: "0.00E+00" gives 2.
        for (char16_t ch : body.substr(e)) expDigits += ch == u'0';
        body = body.substr(0, e);
    }
    for (char16_t ch : after) if (ch != u'"' && ch != u'\\') suffix.push_back(ch);
    int percents = int(std::count(f.begin(), f.end(), u'%'));
    // At most four percent signs scale the number, a factor of 1e8. With fnText refusing 1e300 and
    // above, the product stays within a double.
    for (int i = 0; i < percents && i < 4; ++i) x *= 100;
    std::size_t point = body.find(u'.');
    std::u16string_view whole = body.substr(0, point), frac = point == std::u16string_view::npos ? u"" : body.substr(point + 1);
    int decimals = int(std::count_if(frac.begin(), frac.end(), [](char16_t ch) { return ch == u'0' || ch == u'#'; }));
    int minWhole = int(std::count(whole.begin(), whole.end(), u'0'));
    bool separator = whole.find(u',') != std::u16string_view::npos;
    // The cap also keeps the exponent form within buf.
    decimals = std::min(decimals, 30);
    std::u16string digits;
    if (exponent) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*E", decimals, x);
        std::string s(buf);
        std::size_t ep = s.find('E');
        // The exponent is taken off and written anew, because printf gives it at least two digits:
        // 1234.5 in "0.0E+0" is first "1.2E+03", then "1.2E+3".
        int ex = std::atoi(s.c_str() + ep + 1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%0*d", ex < 0 ? '-' : '+', std::max(expDigits, 1), ex < 0 ? -ex : ex);
        digits = ascii(s.substr(0, ep) + eb);
    } else {
        if (std::fabs(x) >= 1e100) return formatNumber(x);
        digits = formatFixed(x, decimals, separator);
        // Fewer leading zeros than "0.5" asks for: "#.00" shows ".50".
        std::size_t sign = digits[0] == u'-' ? 1 : 0;
        if (minWhole == 0 && digits.compare(sign, 2, u"0.") == 0) digits.erase(sign, 1);
        // With no "0" before the point a plain zero vanishes, so "#" shows nothing for 0.
        if (minWhole == 0 && digits.size() == sign + 1 && digits[sign] == u'0') digits.erase(sign, 1);
        std::size_t p = digits.find(u'.');
        int have = int((p == std::u16string::npos ? digits.size() : p) - sign);
        // Zeros go in after the minus sign: -7 in "000" becomes "-007".
        if (have < minWhole) digits.insert(sign, std::size_t(minWhole - have), u'0');
        // Trailing "#" decimals show no zeros.
        std::size_t hashes = frac.size() - std::min(frac.size(), frac.find_last_not_of(u'#') + 1);
        while (hashes-- > 0 && !digits.empty() && digits.back() == u'0') digits.pop_back();
        // Removes a point left bare: 5 in "0.##" is "5.00", loses both zeros as "#" places, and
        // "5." ends as "5".
        if (!digits.empty() && digits.back() == u'.') digits.pop_back();
    }
    return prefix + digits + suffix;
}

}  // namespace

Value fnText(Call& c) {
    Value v = c.value(0);
    std::u16string f;
    if (v.isError()) return v;
    if (!c.text(1, f)) return c.fail();
    if (f.size() > 255) return errorValue(ErrorCode::Value);
    double x;
    Value bad;
    // A text that reads as a number goes on and is formatted like one.
    if (v.kind == ValueKind::Text && !parseNumber(v.text, x)) return v;  // a text stays as it is
    if (!toNumber(v, x, bad)) return bad;
    std::u16string up = upperText(f);
    if (f.empty() || up == u"GENERAL" || up == u"@") return Value::makeText(displayNumber(x));
    // A second section is for negative numbers, shown without their sign.
    std::size_t semi = f.find(u';');
    std::u16string_view use = f;
    if (semi != std::u16string::npos) {
        // In "0.0;(0.0)" the value -1.5 takes the second section and shows as "(1.5)". Zero uses
        // the first, and a third section is cut off.
        if (x < 0) {
            use = std::u16string_view(f).substr(semi + 1);
            use = use.substr(0, use.find(u';'));
            x = -x;
        } else {
            use = std::u16string_view(f).substr(0, semi);
        }
    }
    bool date = false;
    bool quoted = false;
    for (char16_t ch : use) {
        // Letters in quotes do not count, so 0 "days" remains a number format.
        if (ch == u'"') quoted = !quoted;
        else if (!quoted && isDateCode(ch) && upperChar(ch) != u'E') date = true;
    }
    if (date) {
        // A negative number that took a second section has lost its sign by now and passes.
        if (x < 0) return errorValue(ErrorCode::Value);
        std::u16string out = formatDate(x, use);
        // A date format holds at least one code, so empty output can only mean that formatDate
        // refused the serial.
        return out.empty() && !use.empty() ? errorValue(ErrorCode::Value) : Value::makeText(out);
    }
    if (std::fabs(x) >= 1e300) return errorValue(ErrorCode::Num);  // percent codes would overflow it
    return textResult(formatNumberCodes(x, use));
}

}  // namespace vrk::spread::detail
