#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/spread/cell_map.h"
#include "platform/spread/cell_style.h"
#include "platform/spread/formula.h"
#include "platform/spread/functions.h"
#include "platform/spread/quick_plan.h"
#include "platform/spread/value.h"

// The grid control's engine: a sparse sheet of cells with their types, looks, sizes, spans
// and formulas, and the dependency-driven recalculation. It knows nothing of windows; the
// control window shows one Sheet and turns the SS* calls into calls of it.
//
// Positions are (column, row), counting from 1. Column 0 is the header column and row 0 the
// header row; -32767 (kHeaderIndex) names them too. Cell (0, 0) is the corner cell.
// Only cells that hold something cost memory: an empty cell with the default style is absent.
namespace vrk::spread {

constexpr std::int32_t kHeaderIndex = -32767;
constexpr std::int32_t kWhole = -1;  // in a block: every column (or row) from 1 to the count

struct CellRange {
    std::int32_t col1, row1, col2, row2;  // inclusive corners, in any order; kWhole allowed
};

struct Span {
    std::int32_t col = 0, row = 0;    // the anchor, whose content the span shows
    std::int32_t cols = 1, rows = 1;
    bool operator==(const Span&) const = default;
};

struct PixelSize {
    std::int32_t width = 0, height = 0;
};

// Measures one line of text in a font, in pixels. The window part plugs in the window
// system's metrics; without one, a fixed-width estimate is used (estimateText).
using TextMeasurer = std::function<PixelSize(const Font&, std::u16string_view)>;
PixelSize estimateText(const Font& font, std::u16string_view line);

// Column widths and row heights are kept in control units:
//   width:  one unit is 8 pixels (about one character of the default font and its spacing),
//   height: one unit is a point, 4/3 of a pixel at the control's 96 pixels per inch.
// Pixels are the rounded products; units given in pixels are kept exactly.
constexpr double kPixelsPerWidthUnit = 8.0;
constexpr double kPixelsPerHeightUnit = 4.0 / 3.0;
constexpr double kDefaultColWidth = 9.0;    // 72 pixels
constexpr double kDefaultRowHeight = 12.0;  // 16 pixels
std::int32_t widthToPixels(double units);
double pixelsToWidth(std::int32_t pixels);
std::int32_t heightToPixels(double units);
double pixelsToHeight(std::int32_t pixels);

// What getCellText reads (the wrapper's kinds).
enum class TextKind : std::int32_t { Display = 0, Formula = 1, Tag = 2, Value = 3 };

class Sheet {
public:
    Sheet();
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    Sheet(Sheet&&) noexcept;
    Sheet& operator=(Sheet&&) noexcept;
    // Exchanges everything but the custom functions and the text measurer, which belong to
    // the control rather than to its contents (a loaded file replaces only the contents).
    void swapContents(Sheet& other) noexcept;

    // ---- size
    std::int32_t colCount() const { return cols_; }
    std::int32_t rowCount() const { return rows_; }
    // Counts are 0 to kColLimit / kRowLimit; cells beyond a smaller count are dropped.
    bool setColCount(std::int32_t n);
    bool setRowCount(std::int32_t n);
    // Later rows (columns) shift; formulas follow the cells they point at.
    bool insertRows(std::int32_t at, std::int32_t count = 1);
    bool deleteRows(std::int32_t at, std::int32_t count = 1);
    bool insertCols(std::int32_t at, std::int32_t count = 1);
    bool deleteCols(std::int32_t at, std::int32_t count = 1);
    // Copies type, format and contents (text, formula, tag, note) of a block so that its top
    // left lands on (col, row); formulas move their relative references by the offset.
    bool copyBlock(const CellRange& from, std::int32_t col, std::int32_t row);
    // Exchanges a block with the same-sized block at (col, row); the blocks must not overlap.
    bool swapBlocks(const CellRange& a, std::int32_t col, std::int32_t row);
    // Removes contents, and also type and format when `withStyle`.
    bool clearBlock(const CellRange& block, bool withStyle = true);
    void clearAll();

    // ---- contents
    bool isCell(std::int32_t col, std::int32_t row) const;  // inside the counts (headers too)
    // The text a cell shows and holds; replaces a formula. On a number cell with thousands
    // separators the separators are read over.
    bool setText(std::int32_t col, std::int32_t row, std::u16string_view text);
    // The unformatted value ("1234.5"); replaces a formula.
    bool setValue(std::int32_t col, std::int32_t row, std::u16string_view value);
    bool setNumber(std::int32_t col, std::int32_t row, double value);
    // Parses in the present reference style; a bad formula is refused with `error` set and
    // leaves the cell as it was. An empty text removes the formula.
    bool setFormula(std::int32_t col, std::int32_t row, std::u16string_view text,
                    std::u16string* error = nullptr);
    // What a person types: a text that begins with "=" is a formula.
    bool enter(std::int32_t col, std::int32_t row, std::u16string_view text,
               std::u16string* error = nullptr);
    std::u16string text(std::int32_t col, std::int32_t row, TextKind kind = TextKind::Display) const;
    Value value(std::int32_t col, std::int32_t row) const;
    // text(col, row, TextKind::Value) in UTF-8, appended to `out`: for writers of whole sheets.
    void appendValueText(std::int32_t col, std::int32_t row, std::string& out) const;
    bool hasFormula(std::int32_t col, std::int32_t row) const;
    bool setTag(std::int32_t col, std::int32_t row, std::u16string_view tag);
    std::u16string tag(std::int32_t col, std::int32_t row) const;
    bool setNote(std::int32_t col, std::int32_t row, std::u16string_view note);
    std::u16string note(std::int32_t col, std::int32_t row) const;

    // ---- types and looks (blocks may use kWhole and the header index)
    bool setType(const CellRange& block, const CellType& type);
    const CellType& type(std::int32_t col, std::int32_t row) const;
    TypeCode typeCode(std::int32_t col, std::int32_t row) const { return type(col, row).code; }
    bool setLock(const CellRange& block, bool locked);
    bool locked(std::int32_t col, std::int32_t row) const;
    bool setFont(const CellRange& block, const Font& font);
    const Font& font(std::int32_t col, std::int32_t row) const;
    // kColorKeep leaves that colour as each cell has it.
    bool setColors(const CellRange& block, Color back, Color fore);
    Color backColor(std::int32_t col, std::int32_t row) const;
    Color foreColor(std::int32_t col, std::int32_t row) const;
    // kColorKeep as the border's colour keeps each cell's border colour.
    bool setBorder(const CellRange& block, const Border& border);
    const Border& border(std::int32_t col, std::int32_t row) const;
    const CellStyle& style(std::int32_t col, std::int32_t row) const;

    // ---- sizes (index 0 is the header column or row)
    double colWidth(std::int32_t col) const;
    bool setColWidth(std::int32_t col, double units);
    std::int32_t colWidthPixels(std::int32_t col) const { return widthToPixels(colWidth(col)); }
    bool setColWidthPixels(std::int32_t col, std::int32_t px) { return setColWidth(col, pixelsToWidth(px)); }
    double rowHeight(std::int32_t row) const;
    bool setRowHeight(std::int32_t row, double units);
    std::int32_t rowHeightPixels(std::int32_t row) const { return heightToPixels(rowHeight(row)); }
    bool setRowHeightPixels(std::int32_t row, std::int32_t px) { return setRowHeight(row, pixelsToHeight(px)); }
    // The size in pixels that shows the cell's display text whole (and its check box or list
    // button), measured with the text measurer in the cell's font.
    PixelSize preferredSize(std::int32_t col, std::int32_t row) const;
    void setTextMeasurer(TextMeasurer m) { measurer_ = std::move(m); }

    // ---- spans
    // A span of at least two cells; it replaces one with the same anchor and is refused when
    // it overlaps another.
    bool addSpan(std::int32_t col, std::int32_t row, std::int32_t cols, std::int32_t rows);
    bool removeSpan(std::int32_t col, std::int32_t row);  // the span anchored there
    // The span that covers the cell (anchor included).
    bool spanAt(std::int32_t col, std::int32_t row, Span& out) const;
    // Covered by a span without being its anchor.
    bool liesUnderSpan(std::int32_t col, std::int32_t row) const;
    std::vector<Span> spans() const;

    // ---- formulas
    void setRefStyle(RefStyle style) { refStyle_ = style; }
    RefStyle refStyle() const { return refStyle_; }
    // Automatic recalculation: every change recalculates the cells that depend on it.
    void setAutoRecalc(bool on);
    bool autoRecalc() const { return autoRecalc_; }
    // Brings changed cells up to date and evaluates this one.
    bool recalcCell(std::int32_t col, std::int32_t row);
    void recalcAll();
    // Registers (or replaces) a custom function; names are matched ignoring case.
    // Where NOW and TODAY read the present moment (a date serial: days and their fraction) and
    // where RAND starts its sequence: the system's clock and a random seed unless set.
    using Clock = std::function<double()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setRandomSeed(std::uint64_t seed) { random_ = seed, seeded_ = true; }
    bool addCustomFunction(std::u16string_view name, int minArgs, int maxArgs,
                           std::uint32_t flags, CustomFunction fn);
    void removeCustomFunctions() { customs_.clear(); }
    // Formula evaluations so far, for tests and benchmarks.
    std::uint64_t evaluationCount() const { return evaluations_; }
    // Of those, the ones done by a formula's number program.
    std::uint64_t programEvaluationCount() const { return programEvaluations_; }
    // Compiled formulas kept: formulas that read the same in R1C1 form are kept once (ones no
    // cell uses any more are let go in batches).
    std::size_t distinctFormulas() const { return formulas_.size(); }
    // Whether a recalculation of this sheet is running (a custom function is being called).
    bool recalculating() const { return recalculating_; }

    // ---- reading all of it (files, CSV)
    struct CellView {
        std::int32_t col, row;
        const std::u16string& text;  // as set (non-formula) or the text result; valid during the call
        const Value& value;
        const Formula* formula;      // null when none
        const CellStyle& style;
        std::uint32_t styleId;  // the sheet's number for the style, for writers that share styles
        std::u16string_view tag, note;
    };
    void forEachCell(const std::function<void(const CellView&)>& each) const;  // any order
    std::size_t cellCount() const { return cells_.size(); }
    // Room for n cells, `formulas` of them with formulas, for readers that know the counts
    // (and, as most formulas name a cell of their own, for that many cells read).
    void reserveCells(std::size_t n, std::size_t formulas = 0) {
        cells_.reserve(n);
        slots_.reserve(formulas);
        refDeps_.reserve(formulas);
    }
    const std::map<std::int32_t, double>& colWidths() const { return colWidths_; }
    const std::map<std::int32_t, double>& rowHeights() const { return rowHeights_; }

    // Styles given to whole columns (a block with kWhole rows): the style of every body cell
    // of the column that has none of its own, kept once for the column. 0 is the default style.
    std::uint32_t colStyleId(std::int32_t col) const {
        return col >= 1 && std::size_t(col) < colStyles_.size() ? colStyles_[std::size_t(col)] : 0;
    }
    const CellStyle& styleById(std::uint32_t id) const { return styles_[id < styles_.size() ? id : 0]; }
    // The columns that have a style of their own, in order.
    std::vector<std::pair<std::int32_t, std::uint32_t>> colStyles() const;
    bool restoreColStyle(std::int32_t col, std::uint32_t styleId);

    // compileFormula against the sheet's own formulas: one it has already is not made again.
    CompileResult compile(std::u16string_view text, std::int32_t col, std::int32_t row, RefStyle style) {
        return compileFormula(text, col, row, style, &formulas_);
    }
    // For readers that restore saved cells exactly: the sheet's number for a style, then the
    // cell with that style, its text or compiled formula with the formula's last result.
    std::uint32_t styleId(const CellStyle& style) { return internStyle(style); }
    bool restoreCell(std::int32_t col, std::int32_t row, std::u16string_view text, const Value& value,
                     FormulaPtr formula, std::uint32_t styleId, std::u16string_view tag,
                     std::u16string_view note);

private:
    struct Custom {
        int minArgs = 0, maxArgs = 0;
        std::uint32_t flags = 0;
        CustomFunction fn;
    };
    struct Extra {
        std::u16string tag, note;
    };
    struct Cell {
        Value value;      // the value: parsed from the text, or the formula's result
        // As set; empty for formula cells (their text is the result) and for numbers set as the
        // text they show (shownNumber), which is made again when asked for. A text value
        // shares it.
        SharedText text;
        std::int32_t formula = -1;
        std::uint32_t style : 31 = 0;
        std::uint32_t shownNumber : 1 = 0;
        std::unique_ptr<Extra> extra;
    };
    // The places of the cells a formula's references name, as of a cell-store generation: one
    // entry per reference; for a small range its two entries bound the places of its cells,
    // which follow in the same vector.
    struct Places {
        std::uint64_t generation = ~std::uint64_t(0);
        std::vector<std::uint32_t> cells;
    };
    struct Slot {
        std::uint64_t key = 0;
        FormulaPtr formula;  // null: free
        // Made when the evaluator first reads the formula's cells: a sheet of number programs
        // (which keep places of their own) needs none.
        std::unique_ptr<Places> places;
        std::uint32_t epoch = 0;
        std::int32_t frame = 0;
        std::uint32_t cell = 0;  // the place of its cell in the cell store
        std::uint8_t state = 0;  // in the present walk: 1 open, 2 done
        bool circular = false;
        bool due = false;      // in a pass that reads by OFFSET or INDIRECT: not yet evaluated
        bool running = false;  // being evaluated
    };
    struct RangeEntry {
        std::int32_t lo, hi, slot;
    };
    // Ranges that cover parts of one column (or row), for stabbing queries.
    struct Line {
        std::vector<RangeEntry> entries;
        std::vector<std::int32_t> maxHi;  // implicit balanced tree over the sorted entries
        bool sorted = true;
    };
    class Env;
    struct Busy;

    static std::uint64_t key(std::int32_t col, std::int32_t row) {
        return (std::uint64_t(std::uint32_t(row)) << 32) | std::uint32_t(col);
    }
    static std::int32_t keyCol(std::uint64_t k) { return std::int32_t(std::uint32_t(k)); }
    static std::int32_t keyRow(std::uint64_t k) { return std::int32_t(std::uint32_t(k >> 32)); }
    static std::int32_t norm(std::int32_t i) { return i == kHeaderIndex ? 0 : i; }
    bool normBlock(const CellRange& in, CellRange& out) const;
    const Cell* find(std::int32_t col, std::int32_t row) const;
    Cell& touch(std::int32_t col, std::int32_t row);
    // The cell at k, made with its column's style when it was absent.
    Cell& make(std::uint64_t k);
    std::uint32_t baseStyle(std::uint64_t k) const { return keyRow(k) >= 1 ? colStyleId(keyCol(k)) : 0; }
    bool isBlank(std::uint64_t k, const Cell& c) const;  // nothing sets it apart: it need not be kept
    void dropIfEmpty(std::uint64_t k);
    void eraseCell(std::uint64_t k);
    std::uint32_t internStyle(const CellStyle& s);
    template <class Change> bool changeStyles(const CellRange& block, Change change);
    bool putValue(std::int32_t col, std::int32_t row, std::u16string_view text, const double* number = nullptr);
    void setCellFormula(std::uint64_t k, Cell& c, FormulaPtr f);
    void removeFormula(Cell& c);
    std::u16string displayOf(const Cell& c) const;
    // The text a cell holds as set, and keeping it once its value is set.
    static std::u16string heldText(const Cell& c);
    static void holdText(Cell& c, std::u16string_view text);

    // Dependencies and recalculation.
    void addEdges(std::int32_t slot);
    void removeEdges(std::int32_t slot);
    void rebuildGraph();
    void changed(std::uint64_t k);
    void changedFormula(std::int32_t slot);
    void dependentsOf(std::uint64_t k, std::vector<std::int32_t>& out);
    void stab(Line& line, std::int32_t p, std::vector<std::int32_t>& out);
    void order(const std::vector<std::int32_t>& roots, std::vector<std::int32_t>& out);
    void runPending();
    // The slot's reference places, brought up to the cell store's generation.
    const std::vector<std::uint32_t>& refreshPlaces(std::int32_t slot);
    void placesOf(const Slot& slot, std::vector<std::uint32_t>& out) const;
    // Compiles the number programs of every formula in fullOrder_, when they are out of date.
    void buildQuickPlan();
    // Evaluates the slot by its number program; false when it has none or it gave up.
    bool evaluateQuick(std::int32_t slot);
    void evaluateSlot(Env& env, std::int32_t slot);
    // Evaluates a formula of the present pass ahead of its turn, for a reference that the
    // graph could not know (OFFSET, INDIRECT). False when it is being evaluated: a cycle.
    bool evaluateDue(std::int32_t slot);
    const std::vector<std::int32_t>& volatileSlots();
    double now();
    double random();
    void storeResult(std::int32_t slot, const Formula* f, std::uint64_t k, Value&& v);
    static constexpr std::size_t kPrefetchSlot = 48, kPrefetchFormula = 32, kPrefetchCells = 16, kPrefetchQuick = 48;
    void prefetch(int stage, std::int32_t slot) const;
    void settle();

    // Moves of whole rows or columns, and of blocks.
    bool setCount(bool rows, std::int32_t n);
    bool shift(bool rows, std::int32_t at, std::int32_t count);
    struct Loose;
    std::vector<std::uint64_t> keysIn(const CellRange& block) const;
    std::vector<Loose> lift(const CellRange& block, std::int32_t dc, std::int32_t dr, bool remove);
    std::vector<Span> liftSpans(const CellRange& block, bool remove);
    void placeSpans(const std::vector<Span>& spans, const CellRange& from, const CellRange& to);
    void place(std::vector<Loose>& cells, std::int32_t col, std::int32_t row);
    template <class Map> static void shiftMap(Map& m, std::int32_t at, std::int32_t count);

    std::int32_t cols_ = 500, rows_ = 500;
    detail::CellMap<Cell> cells_;
    std::vector<CellStyle> styles_;
    std::vector<std::uint32_t> colStyles_;  // by column; empty until a column gets a style
    std::unordered_multimap<std::size_t, std::uint32_t> styleIndex_;  // style ids by their hash
    std::map<std::int32_t, double> colWidths_, rowHeights_;
    std::map<std::uint64_t, Span> spans_;  // by anchor, ordered by row then column
    std::int32_t tallestSpan_ = 1;
    TextMeasurer measurer_;

    RefStyle refStyle_ = RefStyle::Default;
    bool autoRecalc_ = true;
    std::unordered_map<std::u16string, Custom> customs_;

    std::vector<Slot> slots_;
    std::vector<std::int32_t> freeSlots_;
    FormulaPool formulas_;  // the slots' formulas, each distinct one once
    // The formulas that name one cell directly: nearly always one, which is kept inline.
    struct Readers {
        std::int32_t first = -1;
        std::unique_ptr<std::vector<std::int32_t>> more;  // the others, in the order they came
    };
    detail::CellMap<Readers> refDeps_;
    detail::CellMap<Line> colLines_, rowLines_;  // by column (row) number
    std::uint64_t graphVersion_ = 0;
    std::vector<std::int32_t> fullOrder_;  // every formula in evaluation order
    std::uint64_t fullOrderVersion_ = ~std::uint64_t(0);
    detail::QuickPlan quick_;  // valid for this graph version and cell-store generation
    std::uint64_t quickVersion_ = ~std::uint64_t(0), quickGeneration_ = ~std::uint64_t(0);
    std::vector<std::uint64_t> pendingKeys_;
    std::vector<std::int32_t> pendingSlots_;
    bool pendingAll_ = false;
    bool recalculating_ = false;
    std::uint32_t epoch_ = 0;
    std::uint64_t evaluations_ = 0, programEvaluations_ = 0;
    std::size_t liveFormulas_ = 0;
    // Volatile formulas: found again whenever the graph changed, once there has been one.
    bool anyVolatile_ = false;
    bool demand_ = false;  // the present pass marks its formulas due
    int demandDepth_ = 0;
    std::vector<std::int32_t> volatile_;
    std::uint64_t volatileVersion_ = ~std::uint64_t(0);
    Clock clock_;
    std::uint64_t random_ = 0;
    bool seeded_ = false;
};

}  // namespace vrk::spread
