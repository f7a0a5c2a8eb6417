#pragma once
// The core's bill of materials: the record the list generator feeds line by line, the callback
// interface through which a bill output receives it, the pictures of bill lines, and the clock
// that dates a bill.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/ac_transaction.h"
#include "platform/cad/acad.h"

// What a bill output receives from the list generator, in this order: onStartFeed, any number
// of onAddRow and onAddSubTotals (with onNewPage and onAddSeperation between them), onEndFeed.
class Vrk_ListOutputCallback {
public:
    Vrk_ListOutputCallback() = default;
    Vrk_ListOutputCallback(const Vrk_ListOutputCallback&) = default;
    Vrk_ListOutputCallback& operator=(const Vrk_ListOutputCallback&) = default;
    virtual ~Vrk_ListOutputCallback() = default;

    virtual Acad::ErrorStatus onStartFeed() { return Acad::eOk; }
    virtual Acad::ErrorStatus onEndFeed() { return Acad::eOk; }
    virtual void onNewPage() {}
    virtual void onAddRow(const Vrk_StringArray& values) = 0;
    // `values` are the sums of the group just ended (empty where a column has none); `other`
    // the group's key values, `last` whether it is the last group, `number` its number from 1.
    virtual void onAddSubTotals(const Vrk_StringArray& values, const Vrk_StringArray& other, bool last,
                                int number) = 0;
    virtual void onAddSeperation() {}
};

// The shape a bill line's picture shows.
struct Vrk_BillPart {
    std::string shape;           // "plate", "bolt", "profile"; anything else: a plain box
    double length = 0, width = 0;  // millimetres
};

class Vrk_Bill {
public:
    Vrk_String fileName;        // the spreadsheet file the bill goes to
    Vrk_String settingsName;    // spreadsheet settings file (empty: the default)
    Vrk_StringArray columns;
    AcArray<int> kinds;         // per column: 1 whole number, 2 one decimal, 3 text
    Vrk_StringArray varNames, varValues;
    int subTotalEvery = 0;      // lines per group; 0: one sub-total at the end
    AcArray<int> sumColumns;    // columns from 1 whose numbers are summed per group
    Vrk_String subTotalLabel;   // shown in column 1 of a sub-total
    bool pictures = false;
    std::vector<Vrk_StringArray> lines;
    std::vector<Vrk_BillPart> parts;  // one per line, or none

    // The line being fed (for the pictures); -1 outside a feed.
    int lineBeingFed() const { return current_; }

    // Feeds the bill to `out`, as the core's list generator does: lines, a sub-total after each
    // group, the start and end. The result of onEndFeed.
    Acad::ErrorStatus feed(Vrk_ListOutputCallback& out);

    // {"file", "settings", "columns", "kinds", "variables": {name: value}, "subTotalEvery",
    //  "sumColumns", "subTotalLabel", "pictures", "lines": [{"values": [...], "shape", "size":
    //  [length, width]}]}. False with `error` set, and nothing changed, when the text is no bill.
    bool fromJson(std::string_view text, std::string* error = nullptr);

private:
    Vrk_StringArray sums(std::size_t first, std::size_t last) const;
    int current_ = -1;
};

// Makes a picture of the bill line `values` (the line being fed of `bill`) as a BMP file and
// gives its path; false, with `path` empty, when it cannot. The five parameters are the bill
// output's and are passed through.
bool createImage(const Vrk_StringArray& values, Vrk_String& path, int& p1, int& p2, int& p3, bool& p4, bool& p5,
                 Vrk_Bill* bill, AcTransaction* transaction);
// The progress window while pictures are made.
void initBMPDialog(int size);
void closeBMPDialog();
bool bmpDialogOpen();

// The present local time. Tests fix it with setCurrentTimeSource (an empty function: the
// system clock again).
std::tm getCurrentTime();
void setCurrentTimeSource(std::function<std::tm()> source);
