#pragma once
// `vorkan-host optimise FOLDER`: the cutting-stock optimiser on the other side of the exchange
// files. It reads a project's parts (the newest ".prt": section, length, count) and its stock
// (the newest ".shp" that is not a result: section, bar length, count, empty for as many as
// needed), cuts every part from a bar of its section, and writes the plan as "Result.buy"
// (section, bar length, the cuts joined with "+", the waste of the bar) and the stock left as
// "Result.shp". Lengths are whole millimetres. Packing, per section: first-fit decreasing
// (with a pass that empties bars into the room of others) and minimum bin slack (each new bar
// takes the parts that fill it best), the one with fewer bars kept; every bar then moves to the
// shortest stock length that still holds its cuts.
#include <iosfwd>
#include <string>
#include <vector>

namespace vrk::host {

struct CspPart {
    std::string section;
    long long length = 0;
    long long count = 0;
};
struct CspStock {
    std::string section;
    long long length = 0;
    long long count = -1;  // -1: as many as needed
};
struct CspBar {
    std::string section;
    long long length = 0;
    std::vector<long long> cuts;
    long long used() const;
};
struct CspPlan {
    std::vector<CspBar> bars;
    long long waste() const;
    long long barLength() const;
};

// False with `error` when a part fits no bar of its section, or the bars run out.
bool solveCuttingStock(const std::vector<CspPart>& parts, const std::vector<CspStock>& stock, CspPlan& plan,
                       std::string& error);
// Whether the plan cuts every part exactly once, from bars of its section and of a stock
// length, none over its length nor more bars of a length than there are. `error` says what not.
bool checkCuttingPlan(const std::vector<CspPart>& parts, const std::vector<CspStock>& stock, const CspPlan& plan,
                      std::string& error);

// Reads, solves, checks and writes the folder (a home-platform path); prints a summary line
// with the bars, the waste and the lower bound on `out`. Exit status 0, or 1 with a message.
int optimiseFolder(const std::string& folder, std::ostream& out, std::ostream& err);
// `args` are the words after "optimise".
int optimiseMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vrk::host
