/*
 * Plans how to cut parts from stock bars. The folder run reads the newest parts and stock files,
 * packs each section by itself, counts the finished plan again from the input and only then writes
 * the results and a summary. Each section is packed by two methods and the better plan is kept.
 * What remains of the stock is a map from bar length to count, handed to each packing by value so
 * that neither uses up the other's bars; a count of -1 stands for no limit throughout.
 */
#include "host/optimise.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <ostream>

#include "core/files/files.h"
#include "core/strings/string_helpers.h"

namespace vrk::host {

// Summed from the cuts each time and not stored, so cuts can move between bars without a total to
// keep in step.
long long CspBar::used() const {
    long long sum = 0;
    for (long long c : cuts)
        sum += c;
    return sum;
}

long long CspPlan::waste() const {
    long long sum = 0;
    for (const CspBar& b : bars)
        sum += b.length - b.used();
    return sum;
}

long long CspPlan::barLength() const {
    long long sum = 0;
    for (const CspBar& b : bars)
        sum += b.length;
    return sum;
}

namespace {

// The same character splits the input rows and joins the result rows; the two constants have to
// stay equal.
constexpr char16_t kSeparator = u'\u00BF';
const Vrk_String kSep(u"\u00BF");

// Stock of one section: bar length -> bars left (-1 for as many as needed), longest first.
using StockLeft = std::map<long long, long long, std::greater<>>;

bool take(StockLeft& left, long long length) {
    auto it = left.find(length);
    // A length that is not stocked and one that is used up both fail; an unlimited count passes
    // and stays at -1.
    if (it == left.end() || it->second == 0)
        return false;
    if (it->second > 0)
        --it->second;
    return true;
}
void giveBack(StockLeft& left, long long length) {
    // The reverse of take: a count that fell to 0 becomes usable again, while an unlimited one is
    // left alone.
    auto it = left.find(length);
    if (it != left.end() && it->second >= 0)
        ++it->second;
}

// The longest bar left that holds `part`; 0 when none does.
long long longestFor(const StockLeft& left, long long part) {
    for (const auto& [length, count] : left)
        if (count != 0 && length >= part)
            return length;
    return 0;
}

// Each bar on the shortest stock length that still holds its cuts.
void shortenBars(std::vector<CspBar>& bars, StockLeft& left) {
    for (CspBar& bar : bars) {
        const long long used = bar.used();
        // The map runs from longest to shortest, so walking it backwards meets the shortest length
        // first. A bar of 6000 holding 2500 moves to a stocked 3000, and its 6000 goes back for
        // later bars to use.
        for (auto it = left.rbegin(); it != left.rend(); ++it) {
            if (it->first >= used && it->first < bar.length && it->second != 0) {
                giveBack(left, bar.length);
                take(left, it->first);
                bar.length = it->first;
                break;
            }
        }
        std::sort(bar.cuts.begin(), bar.cuts.end(), std::greater<>());
    }
}

// First fit decreasing, then bars emptied into the room of others.
bool firstFit(const std::string& section, const std::vector<long long>& lengths, StockLeft left,
              std::vector<CspBar>& out, std::string& error) {
    std::vector<CspBar> bars;
    // Runs parallel to bars: room[i] is the length still free on bars[i], and both must grow and
    // shrink together.
    std::vector<long long> room;
    for (long long part : lengths) {
        // First fit; room shrinks as bars fill, so a scan from the first bar with room is the
        // plain rule and fast enough for the sizes of one project.
        std::size_t i = 0;
        // With bars of 10 and parts 6, 5, 4, 3, the 6 opens bar one, the 5 does not fit its 4 and
        // opens bar two, the 4 fills bar one, and the 3 goes to bar two, leaving 2.
        while (i < bars.size() && room[i] < part)
            ++i;
        if (i == bars.size()) {
            // The longest bar is opened to leave room for later parts; shortenBars trims the
            // choice at the end.
            const long long chosen = longestFor(left, part);
            if (chosen == 0 || !take(left, chosen)) {
                error = "no bar of " + section + " is left for a part of " + std::to_string(part);
                return false;
            }
            bars.push_back({section, chosen, {}});
            room.push_back(chosen);
        }
        bars[i].cuts.push_back(part);
        room[i] -= part;
    }
    // Empty the fullest-of-waste bars where their cuts fit into the room of the others.
    bool moved = true;
    // Each successful round removes one bar, so the loop must end.
    while (moved && bars.size() > 1) {
        moved = false;
        std::size_t emptiest = 0;
        for (std::size_t i = 1; i < bars.size(); ++i)
            if (bars[i].used() < bars[emptiest].used())
                emptiest = i;
        // Moves are tried on a copy of the rooms and noted; nothing changes until every cut has
        // found a place.
        std::vector<long long> trial = room;
        std::vector<std::pair<std::size_t, long long>> moves;
        bool all = true;
        for (long long cut : bars[emptiest].cuts) {
            std::size_t best = bars.size();
            // Best fit: among the other bars that hold the cut, the one with the least room wins,
            // which keeps the larger gaps for larger cuts.
            for (std::size_t j = 0; j < bars.size(); ++j)
                if (j != emptiest && trial[j] >= cut && (best == bars.size() || trial[j] < trial[best]))
                    best = j;
            if (best == bars.size()) {
                all = false;
                break;
            }
            trial[best] -= cut;
            moves.push_back({best, cut});
        }
        if (!all)
            break;
        // The noted indexes count the bar about to go, so the cuts must be moved before it is
        // erased.
        for (const auto& [j, cut] : moves)
            bars[j].cuts.push_back(cut);
        giveBack(left, bars[emptiest].length);
        bars.erase(bars.begin() + std::ptrdiff_t(emptiest));
        trial.erase(trial.begin() + std::ptrdiff_t(emptiest));
        room = std::move(trial);
        moved = true;
    }
    shortenBars(bars, left);
    out = std::move(bars);
    return true;
}

// Minimum bin slack: each new bar takes the parts that fill it best, found by a search over
// the distinct lengths that gives up after a fixed number of steps with the best fill so far.
class SlackSearch {
public:
    SlackSearch(std::vector<long long> lengths, std::vector<long long> counts)
        : lengths_(std::move(lengths)), counts_(std::move(counts)), used_(lengths_.size(), 0) {}

    // The counts per length that fill `capacity` best; the first fit of the parts when the
    // search runs out of steps.
    std::vector<long long> fill(long long capacity) {
        // Starts from a greedy fill, which the search must beat. With one 6, two 5s and a capacity
        // of 10, greedy takes the 6 and stops at 6; the search then finds 5 + 5 = 10 and returns
        // the counts 0 and 2.
        capacity_ = capacity;
        std::fill(used_.begin(), used_.end(), 0);
        best_.assign(lengths_.size(), 0);
        bestSum_ = 0;
        long long sum = 0;
        for (std::size_t i = 0; i < lengths_.size(); ++i)
            while (best_[i] < counts_[i] && sum + lengths_[i] <= capacity) {
                ++best_[i];
                sum += lengths_[i];
            }
        bestSum_ = sum;
        steps_ = 0;
        search(0, 0);
        return best_;
    }
    std::vector<long long>& counts() { return counts_; }
    const std::vector<long long>& lengths() const { return lengths_; }

private:
    static constexpr int kSteps = 4000;

    // Tries lengths by recursion, with used_ holding the current choice and best_ the fullest one
    // so far. Continuing from index i and not from 0 visits each combination once, whatever its
    // order.
    void search(std::size_t from, long long sum) {
        if (sum > bestSum_) {
            bestSum_ = sum;
            best_ = used_;
        }
        // A completely filled bar ends the search at every level at once, and so does reaching the
        // step limit, which counts the whole search and not one level.
        for (std::size_t i = from; i < lengths_.size() && bestSum_ < capacity_ && steps_ < kSteps; ++i) {
            if (used_[i] >= counts_[i] || sum + lengths_[i] > capacity_)
                continue;
            ++steps_;
            ++used_[i];
            search(i, sum + lengths_[i]);
            // Takes the part back, so the next length is tried from the same state.
            --used_[i];
        }
    }

    std::vector<long long> lengths_, counts_, used_, best_;
    long long capacity_ = 0, bestSum_ = 0;
    int steps_ = 0;
};

bool leastSlack(const std::string& section, const std::vector<long long>& sorted, StockLeft left,
                std::vector<CspBar>& out, std::string& error) {
    // The input is sorted, so equal lengths are neighbours and fold into one entry with a count:
    // 5, 5, 3 becomes lengths 5, 3 and counts 2, 1.
    std::vector<long long> lengths, counts;
    for (long long part : sorted) {
        if (lengths.empty() || lengths.back() != part) {
            lengths.push_back(part);
            counts.push_back(0);
        }
        ++counts.back();
    }
    // The search keeps its own copy of the counts; what is still to be cut is read and reduced
    // through search.counts(), not through the local vector.
    SlackSearch search(lengths, counts);
    std::vector<CspBar> bars;
    for (std::size_t largest = 0;;) {
        while (largest < lengths.size() && search.counts()[largest] == 0)
            ++largest;
        if (largest == lengths.size())
            break;
        // Sized for the largest part still open, so at least one part fits. The fill may still
        // leave that part out for a fuller bar, and it then waits for a later round.
        const long long chosen = longestFor(left, lengths[largest]);
        if (chosen == 0 || !take(left, chosen)) {
            error = "no bar of " + section + " is left for a part of " + std::to_string(lengths[largest]);
            return false;
        }
        const std::vector<long long> taken = search.fill(chosen);
        CspBar bar{section, chosen, {}};
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            // Whatever the bar takes leaves the open counts, so the next fill cannot use it again.
            search.counts()[i] -= taken[i];
            bar.cuts.insert(bar.cuts.end(), std::size_t(taken[i]), lengths[i]);
        }
        bars.push_back(std::move(bar));
    }
    shortenBars(bars, left);
    out = std::move(bars);
    return true;
}

// Both packings; the one with fewer bars, or less bar length among equals, is kept.
bool solveSection(const std::string& section, std::vector<long long> lengths, const StockLeft& left,
                  std::vector<CspBar>& out, std::string& error) {
    // Longest first, as both packings need: the first fit places big parts early, and the other
    // groups equal neighbours.
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    std::vector<CspBar> first, slack;
    if (!firstFit(section, lengths, left, first, error))
        return false;
    // Kept apart from the caller's error, because a failure here only means that the first fit
    // plan stands.
    std::string slackError;
    if (leastSlack(section, lengths, left, slack, slackError)) {
        auto total = [](const std::vector<CspBar>& bars) {
            long long sum = 0;
            for (const CspBar& b : bars)
                sum += b.length;
            return sum;
        };
        // Three bars beat four whatever their lengths; at three each, a total of 15000 beats
        // 18000. On a full tie the first fit stays.
        if (slack.size() < first.size() || (slack.size() == first.size() && total(slack) < total(first)))
            first = std::move(slack);
    }
    out.insert(out.end(), first.begin(), first.end());
    return true;
}

std::map<std::string, StockLeft> stockBySection(const std::vector<CspStock>& stock) {
    std::map<std::string, StockLeft> out;
    for (const CspStock& s : stock) {
        long long& n = out[s.section][s.length];
        // Rows of the same section and length add up, so 3 and 4 give 7. One unlimited row makes
        // the length unlimited, and later rows cannot undo that.
        n = (n < 0 || s.count < 0) ? -1 : n + s.count;
    }
    return out;
}

// A home-platform path ("D:\\...") as it is; a path of this machine, absolute or relative, on
// drive Z, which is the root here.
Vrk_String homeFolder(const std::string& folder) {
    Vrk_String f = Vrk_String::fromUtf8(folder);
    // A colon as the second character marks a drive path. Any other folder is made absolute first,
    // so /tmp/job becomes Z:\tmp\job.
    if (!(folder.size() >= 2 && folder[1] == ':')) {
        f = Vrk_String::fromUtf8(std::filesystem::absolute(folder).lexically_normal().string());
        std::u16string p = u"Z:" + std::u16string(f.view());
        std::replace(p.begin(), p.end(), u'/', u'\\');
        f = Vrk_String(p);
    }
    // File names are appended directly to this result, which is why it must end in a backslash.
    return ensureEndBSlash(f);
}

bool newest(const Vrk_String& folder, const char16_t* pattern, Vrk_String& path) {
    Vrk_StringArray found;
    ObjectExportFindFiles(folder, pattern, found);
    std::time_t best = 0;
    bool any = false;
    for (const Vrk_String& p : found) {
        std::time_t t = 0;
        // Files whose names start with Result are passed over, or the Result.shp of an earlier run
        // would be taken as the newest stock. With equal times the file found first stays.
        if (getFileName(p).startsWith(u"Result", false) || !ObjectExportGetFileTime(p, t) || t <= best)
            continue;
        best = t;
        path = p;
        any = true;
    }
    return any;
}

// A whole number of millimetres; a cell that is no such number fails the file's line.
bool number(const Vrk_String& cell, long long& value, bool emptyIsMinusOne) {
    std::string s = cell.toUtf8();
    if (s.empty() && emptyIsMinusOne) {
        value = -1;
        return true;
    }
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // Refuses trailing text such as 12mm, negative numbers, fractions and NaN, which fails d >= 0.
    // Up to 1e12 a double holds whole numbers exactly, so the cast loses nothing.
    if (s.empty() || *end != 0 || !(d >= 0) || d > 1e12 || d != std::floor(d))
        return false;
    value = static_cast<long long>(d);
    return true;
}

bool readRows(const Vrk_String& path, Vrk_Array<Vrk_StringArray>& rows, std::string& error) {
    Vrk_StringArray lines;
    if (!ObjectExportReadFile(path, lines)) {
        error = "cannot read " + path.toUtf8();
        return false;
    }
    rows = arrToArrArr(lines, kSeparator);
    return true;
}

}  // namespace

bool solveCuttingStock(const std::vector<CspPart>& parts, const std::vector<CspStock>& stock, CspPlan& plan,
                       std::string& error) {
    // A row with length 1200 and count 3 becomes three entries of 1200. A section with no pieces
    // at all gets no entry and is not packed.
    std::map<std::string, std::vector<long long>> lengths;
    for (const CspPart& p : parts)
        for (long long i = 0; i < p.count; ++i)
            lengths[p.section].push_back(p.length);
    auto bySection = stockBySection(stock);
    plan.bars.clear();
    // A section without stock gets an empty map from the lookup and fails in the packing with its
    // name in the message. Sections solved before a failure stay in the plan.
    for (auto& [section, list] : lengths)
        if (!solveSection(section, std::move(list), bySection[section], plan.bars, error))
            return false;
    return true;
}

bool checkCuttingPlan(const std::vector<CspPart>& parts, const std::vector<CspStock>& stock, const CspPlan& plan,
                      std::string& error) {
    // Counts down from the pieces ordered, using nothing from the packing but its finished bars,
    // so a mistake there shows up here.
    std::map<std::pair<std::string, long long>, long long> wanted;
    for (const CspPart& p : parts)
        wanted[{p.section, p.length}] += p.count;
    auto left = stockBySection(stock);
    for (const CspBar& bar : plan.bars) {
        if (bar.used() > bar.length) {
            error = "a bar of " + std::to_string(bar.length) + " holds " + std::to_string(bar.used());
            return false;
        }
        if (!take(left[bar.section], bar.length)) {
            error = "more bars of " + bar.section + " " + std::to_string(bar.length) + " than the stock holds";
            return false;
        }
        // A length that was never ordered starts at 0 in the map, drops to -1 and is reported just
        // like one piece too many.
        for (long long cut : bar.cuts)
            if (--wanted[{bar.section, cut}] < 0) {
                error = "a part " + bar.section + " " + std::to_string(cut) + " is cut too often";
                return false;
            }
    }
    // Cuts beyond the order have already returned, so a count other than 0 here is the number of
    // pieces missing.
    for (const auto& [part, count] : wanted)
        if (count != 0) {
            error = std::to_string(count) + " parts " + part.first + " " + std::to_string(part.second) + " are not cut";
            return false;
        }
    return true;
}

int optimiseFolder(const std::string& folderText, std::ostream& out, std::ostream& err) {
    const Vrk_String folder = homeFolder(folderText);
    Vrk_String partsPath, stockPath;
    // Both files must be found before anything is read.
    if (!newest(folder, u"*.prt", partsPath) || !newest(folder, u"*.shp", stockPath)) {
        err << "optimise: " << folder.toUtf8() << " holds no parts (.prt) or no stock (.shp) file\n";
        return 1;
    }
    Vrk_Array<Vrk_StringArray> partRows, stockRows;
    std::string error;
    if (!readRows(partsPath, partRows, error) || !readRows(stockPath, stockRows, error)) {
        err << "optimise: " << error << "\n";
        return 1;
    }
    std::vector<CspPart> parts;
    std::vector<CspStock> stock;
    for (int i = 0; i < partRows.length(); ++i) {
        const Vrk_StringArray& r = partRows[i];
        CspPart p;
        if (r.isEmpty())
            continue;
        // Cells are section, length and count, and further cells are ignored. A length of 0 is
        // refused, while a count of 0 is allowed and orders nothing.
        if (r.length() < 3 || !number(r[1], p.length, false) || !number(r[2], p.count, false) || p.length == 0) {
            err << "optimise: " << partsPath.toUtf8() << ", line " << i + 1 << ": section, length and count expected\n";
            return 1;
        }
        p.section = r[0].toUtf8();
        parts.push_back(p);
    }
    for (int i = 0; i < stockRows.length(); ++i) {
        const Vrk_StringArray& r = stockRows[i];
        CspStock s;
        if (r.isEmpty())
            continue;
        // The count may be missing in a stock row; if its cell is there but empty, it is read as
        // -1, for as many bars as needed.
        if (r.length() < 2 || !number(r[1], s.length, false) || s.length == 0 ||
            (r.length() > 2 && !number(r[2], s.count, true))) {
            err << "optimise: " << stockPath.toUtf8() << ", line " << i + 1 << ": section, length and count expected\n";
            return 1;
        }
        s.section = r[0].toUtf8();
        stock.push_back(s);
    }
    CspPlan plan;
    // Nothing has been written up to here, so a plan that fails or does not pass the check leaves
    // earlier result files untouched.
    if (!solveCuttingStock(parts, stock, plan, error) || !checkCuttingPlan(parts, stock, plan, error)) {
        err << "optimise: " << error << "\n";
        return 1;
    }
    // One buy line per bar: section, length, cuts and waste. A 6000 bar with two cuts of 2500
    // lists 2500+2500 and a waste of 1000.
    Vrk_StringArray buy, left;
    for (const CspBar& bar : plan.bars) {
        Vrk_String cuts;
        for (std::size_t i = 0; i < bar.cuts.size(); ++i)
            cuts.append(Vrk_String((i ? "+" : "") + std::to_string(bar.cuts[i])));
        buy.append(Vrk_String::fromUtf8(bar.section) + kSep + Vrk_String(std::to_string(bar.length)) +
                   kSep + cuts + kSep +
                   Vrk_String(std::to_string(bar.length - bar.used())));
    }
    // The stock is counted afresh from the input and the plan's bars are taken out. Unlimited
    // lengths are written with an empty count, the form in which the stock file states them.
    auto remaining = stockBySection(stock);
    for (const CspBar& bar : plan.bars)
        take(remaining[bar.section], bar.length);
    for (const auto& [section, lengths] : remaining)
        for (const auto& [length, count] : lengths)
            left.append(Vrk_String::fromUtf8(section) + kSep + Vrk_String(std::to_string(length)) +
                        kSep + (count < 0 ? Vrk_String() : Vrk_String(std::to_string(count))));
    if (!ObjectExportWriteFile(folder + u"Result.buy", buy) || !ObjectExportWriteFile(folder + u"Result.shp", left)) {
        err << "optimise: cannot write the results into " << folder.toUtf8() << "\n";
        return 1;
    }
    // The lower bound per section: its parts' length over its longest bar.
    std::map<std::string, std::pair<long long, long long>> sections;  // total, longest bar
    for (const CspPart& p : parts)
        sections[p.section].first += p.length * p.count;
    for (const CspStock& s : stock)
        sections[s.section].second = std::max(sections[s.section].second, s.length);
    // Rounded up to whole bars: 13000 of parts over a longest bar of 6000 gives (13000 + 5999) /
    // 6000 = 3. Sections with stock but no parts add 0, and those without stock are skipped so as
    // not to divide by zero.
    long long bound = 0, total = 0;
    for (const auto& [name, s] : sections) {
        total += s.first;
        if (s.second > 0)
            bound += (s.first + s.second - 1) / s.second;
    }
    out << "optimised " << parts.size() << " part rows: " << plan.bars.size() << " bars (at least " << bound
        << "), parts " << total << " of bars " << plan.barLength() << ", waste " << plan.waste() << "\n";
    return 0;
}

// Returns 2 for a wrong call, which sets it apart from the 1 that optimiseFolder gives when the
// work itself fails.
int optimiseMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: vorkan-host optimise FOLDER\n";
        return 2;
    }
    return optimiseFolder(args[0], out, err);
}

}  // namespace vrk::host
