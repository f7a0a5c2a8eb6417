/*
 * Turns keys, mouse, clipboard and calls from the owner into changes of a sheet of cells shown in
 * a window, and tells the parent window about them by messages. Positions are worked out on demand
 * from left_, top_ and the sheet's column and row sizes, so scrolling changes just those two
 * numbers. Clicks pass through hitTest and arrow keys through moveTo, which keeps active_, anchor_
 * and block_ in step. Typed text lives in editor_ between startEdit and endEdit; endEdit may
 * refuse it, and moveTo then stays where it is. Changes made as if by a person end in
 * personChanged, which marks the grid changed and notifies the parent.
 */
#include "platform/spread/window/spread_wnd.h"

#include <algorithm>
#include <cwctype>
#include <unordered_set>

#include "platform/win/clipboard.h"
#include "platform/spread/window/scroll_bars.h"
#include "platform/win/controls/paint.h"
#include "platform/win/gdi/syscolor.h"
#include "platform/win/menu.h"
#include "platform/win/window_system.h"

namespace vrk::spread {
namespace {

namespace ws = vrk::win;

bool isNumberType(TypeCode c) { return readsAsFloat(c) || c == TypeCode::Integer; }

// Kinds of cell a person types into.
bool isTextEntry(const CellType& t) {
    // A list counts only when it is editable; otherwise its text can come just from its own items.
    return t.code == TypeCode::Edit || isNumberType(t.code) || (t.code == TypeCode::List && t.editable);
}

char16_t fold(char16_t c) { return char16_t(std::towlower(wchar_t(c))); }

bool sameCaseless(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// Gives one piece more than there are separators, so empty pieces survive: "a,,b" split on a comma
// gives "a", "" and "b", and an empty string gives one empty piece. Paste relies on this to keep
// columns lined up.
std::vector<std::u16string> splitOn(std::u16string_view s, char16_t sep) {
    std::vector<std::u16string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        out.emplace_back(s.substr(start, at == std::u16string_view::npos ? std::u16string_view::npos : at - start));
        if (at == std::u16string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// Clipboard rows: "\r\n" or "\n" between them; a final line end ends the last row.
std::vector<std::u16string> clipboardRows(std::u16string text) {
    // Dropping the carriage returns first leaves one separator to split on: "a\r\nb\r\n" becomes
    // "a\nb\n", then "a", "b" and "", and the empty last piece goes. Only one is dropped, so a
    // blank row before the final line end still counts as a row.
    std::erase(text, u'\r');
    std::vector<std::u16string> rows = splitOn(text, u'\n');
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

bool pressKind(TypeCode c) { return c == TypeCode::CheckBox || c == TypeCode::Button; }

}  // namespace

LOGFONT logFont(const Font& f) {
    LOGFONT lf;
    lf.lfFaceName = f.face;
    lf.lfHeight = f.height;
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    return lf;
}

// Fills gaps with defaults the sheet can measure with: a height of 0 becomes 15 and a weight of 0
// becomes 400. A negative height loses its sign, so -13 and 13 give the same Font and share one
// entry in the font cache.
Font fontFromLogFont(const LOGFONT& lf) {
    Font f;
    f.face = lf.lfFaceName.empty() ? u"Tahoma" : lf.lfFaceName;
    f.height = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight == 0 ? 15 : lf.lfHeight);
    f.weight = lf.lfWeight == 0 ? 400 : lf.lfWeight;
    f.italic = lf.lfItalic != 0;
    f.underline = lf.lfUnderline != 0;
    return f;
}

// May be called repeatedly: the check keeps the class from being registered twice. The window
// system calls the factory to make the grid object for a window of this class.
void registerGridClass() {
    if (!ws::isWindowClassRegistered(kGridClassName))
        ws::registerWindowClass(kGridClassName, [] { return new CSpreadWnd; });
}

namespace {
// The comma expression runs the registration while statics are initialised, so windows of the
// class can be created without an explicit call first.
const bool registered = (registerGridClass(), true);
}  // namespace

namespace {
// The grids that live, by their window part: every SS* call finds its grid from a handle, and a
// page lays out hundreds of rows with them, more than a cast through the two bases should cost.
std::unordered_set<const CWnd*>& liveGrids() {
    // Created on first use, so the order in which statics are initialised does not matter, and not
    // deleted, so a grid destroyed late in the process can still erase itself.
    static auto* grids = new std::unordered_set<const CWnd*>;  // lives for the process
    return *grids;
}
}  // namespace

CSpreadWnd::CSpreadWnd() {
    // Paired with the erase in the destructor; fromHandle recognises a grid by this entry alone.
    liveGrids().insert(this);
    colors_.selBack = GetSysColor(COLOR_HIGHLIGHT);
    colors_.selFore = GetSysColor(COLOR_HIGHLIGHTTEXT);
    colors_.headerBack = GetSysColor(COLOR_BTNFACE);
    colors_.headerFore = GetSysColor(COLOR_BTNTEXT);
    actionKeys[SS_KBA_CLEAR].key = VK_DELETE;
    actionKeys[SS_KBA_CURRENT].key = VK_F3;
    actionKeys[SS_KBA_POPUP].key = VK_F4;
    textTip.font.lfFaceName = u"Tahoma";
    textTip.font.lfHeight = 15;
    // The sheet measures text through the same logFont conversion that fontHandle uses, so its
    // measurements and the fonts made here agree. The lambda captures nothing and so holds no
    // pointer back to the grid.
    sheet_.setTextMeasurer([](const Font& f, std::u16string_view text) {
        const SIZE s = ws::textExtent(logFont(f), text);
        return PixelSize{s.cx, s.cy};
    });
}

// The cached fonts and bitmaps belong to the grid and are released here, so a handle obtained from
// fontHandle must not be deleted by its user or kept beyond the grid's life.
CSpreadWnd::~CSpreadWnd() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
    for (auto& [key, bitmap] : pictures_) DeleteObject(bitmap);
    liveGrids().erase(this);
}

// Gives null for a handle that has no window object or belongs to another kind of window. The
// lookup must come before the cast, because static_cast itself checks nothing.
CSpreadWnd* CSpreadWnd::fromHandle(HWND hwnd) {
    CWnd* w = CWnd::FromHandle(hwnd);
    return w && liveGrids().contains(w) ? static_cast<CSpreadWnd*>(w) : nullptr;
}

HFONT CSpreadWnd::fontHandle(const Font& f) const {
    // The key is the face, a bar, then one character each for height, weight and style bits;
    // italic with underline gives 1 | 2 = 3. A new attribute in logFont must also enter the key,
    // or two different fonts would share one handle.
    std::u16string key = f.face;
    key += u'|';
    key += char16_t(f.height);
    key += char16_t(f.weight);
    key += char16_t((f.italic ? 1 : 0) | (f.underline ? 2 : 0));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const LOGFONT lf = logFont(f);
    // A font is created at its first use and stays cached until the destructor, so painting and
    // hit testing do not create one each time.
    return fonts_[key] = CreateFontIndirect(&lf);
}

// ---------------------------------------------------------------- properties

bool CSpreadWnd::boolProp(int n) const {
    // The sheet itself holds this setting, so it is read there and never from bools_, where a copy
    // could go stale.
    if (n == SSB_AUTOCALC) return sheet_.autoRecalc();
    auto it = bools_.find(n);
    if (it != bools_.end()) return it->second;
    // Properties nobody has set read as off, except these three: a new grid shows both headers and
    // redraws itself.
    return n == SSB_COLHEADERS || n == SSB_ROWHEADERS || n == SSB_REDRAW;
}

void CSpreadWnd::setBoolProp(int n, bool on) {
    if (n == SSB_AUTOCALC) {
        sheet_.setAutoRecalc(on);
        repaint();
        return;
    }
    bools_[n] = on;
    // Turning SSB_REDRAW back on repaints the whole window, which catches up on the requests
    // repaint dropped while it was off. Turning it off gets here too, but repaint then finds the
    // property off and does nothing.
    if (n == SSB_COLHEADERS || n == SSB_ROWHEADERS || n == SSB_REDRAW) repaint();
}

long CSpreadWnd::intProp(int n) const {
    auto it = ints_.find(n);
    return it == ints_.end() ? 0 : it->second;
}

void CSpreadWnd::setIntProp(int n, long value) { ints_[n] = value; }

void CSpreadWnd::repaint() {
    // With redraw off the request is dropped, not stored. FALSE asks for no background erase,
    // which avoids flicker since the paint covers everything.
    if (boolProp(SSB_REDRAW) && IsWindow()) Invalidate(FALSE);
}

// SendMessage returns only after the parent has handled the message, and the handler may call back
// into the grid. State should therefore be settled before this is called. Without a parent the
// answer is 0.
LRESULT CSpreadWnd::toParent(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(message, wParam, lParam) : 0;
}

// Brings the positions back inside the sheet after its size has changed. An empty sheet counts as
// one column and one row here, so positions never fall below 1 and clamp never gets an upper bound
// under its lower one.
void CSpreadWnd::sheetChanged() {
    const std::int32_t cols = std::max(1, sheet_.colCount()), rows = std::max(1, sheet_.rowCount());
    // Must run before the clamp: with row 12 being edited and 10 rows left, active_ becomes row
    // 10, and the open text would then be written to a cell it was not typed for. The text is
    // dropped without a message.
    if (editing_ && !sheet_.isCell(active_.col, active_.row)) editing_ = false;
    active_ = {std::clamp(active_.col, 1, cols), std::clamp(active_.row, 1, rows)};
    anchor_ = {std::clamp(anchor_.col, 1, cols), std::clamp(anchor_.row, 1, rows)};
    left_ = std::clamp(left_, 1, cols);
    top_ = std::clamp(top_, 1, rows);
    repaint();
}

// ---------------------------------------------------------------- geometry

int CSpreadWnd::headerWidth() const { return boolProp(SSB_ROWHEADERS) ? sheet_.colWidthPixels(0) : 0; }
int CSpreadWnd::headerHeight() const { return boolProp(SSB_COLHEADERS) ? sheet_.rowHeightPixels(0) : 0; }

// Gives one cell's rectangle in client coordinates, without widening it for a span. Index 0 is the
// header and does not scroll. With a header 40 wide, left_ at 3 and columns of 50, column 5 starts
// at 40 + 50 + 50 = 140, while column 2, scrolled out to the left, starts at 40 - 50 = -10.
CRect CSpreadWnd::cellRect(std::int32_t col, std::int32_t row) const {
    int x = headerWidth(), y = headerHeight();
    if (col == 0) x = 0;
    else if (col >= left_) for (std::int32_t c = left_; c < col; ++c) x += sheet_.colWidthPixels(c);
    else for (std::int32_t c = col; c < left_; ++c) x -= sheet_.colWidthPixels(c);
    if (row == 0) y = 0;
    else if (row >= top_) for (std::int32_t r = top_; r < row; ++r) y += sheet_.rowHeightPixels(r);
    else for (std::int32_t r = row; r < top_; ++r) y -= sheet_.rowHeightPixels(r);
    return CRect(x, y, x + sheet_.colWidthPixels(col), y + sheet_.rowHeightPixels(row));
}

// Decides which bars are needed and returns the client area left for headers and cells in view.
// The result is recomputed on each call, so it follows sizes, headers and scroll position without
// being kept up to date.
CSpreadWnd::ScrollBars CSpreadWnd::scrollBars() const {
    ScrollBars bars;
    GetClientRect(&bars.view);
    if (!IsWindow()) return bars;
    const int bar = win::paint::kScrollBarWidth;
    // Whether the rows from the top one on, or the columns from the left one on, overflow the
    // space: visits only what fits, whatever the size of the sheet.
    auto rowsOverflow = [&](int space) {
        // Once scrolled away from the first row the bar is needed whatever fits below, or there
        // would be no bar to scroll back with.
        if (top_ > 1) return true;
        for (std::int32_t r = top_; r <= sheet_.rowCount(); ++r)
            if ((space -= sheet_.rowHeightPixels(r)) < 0) return true;
        return false;
    };
    auto colsOverflow = [&](int space) {
        if (left_ > 1) return true;
        for (std::int32_t c = left_; c <= sheet_.colCount(); ++c)
            if ((space -= sheet_.colWidthPixels(c)) < 0) return true;
        return false;
    };
    const int height = bars.view.Height() - headerHeight(), width = bars.view.Width() - headerWidth();
    bars.vertical = rowsOverflow(height);
    // Each bar takes space from the other direction. The columns are tested against the width left
    // beside a vertical bar, and if that brings in a horizontal bar, the rows are tested again
    // with less height. With 100 pixels of rows in a space of 110 and a bar 16 wide, the second
    // test has only 94 and adds the vertical bar.
    bars.horizontal = colsOverflow(width - (bars.vertical ? bar : 0));
    if (bars.horizontal && !bars.vertical) bars.vertical = rowsOverflow(height - bar);
    // A window too small for a bar beside the cells shows none.
    if (bars.vertical && bars.view.Width() > 2 * bar) bars.view.right -= bar;
    else bars.vertical = false;
    if (bars.horizontal && bars.view.Height() > 2 * bar) bars.view.bottom -= bar;
    else bars.horizontal = false;
    return bars;
}

CRect CSpreadWnd::viewRect() const { return scrollBars().view; }

// Returns {-1, -1} for points on the scroll bars, outside the window or past the last cell, and 0
// as column or row for a header. A point on any cell of a span gives the span's anchor, so callers
// can compare hits with active_.
CellPos CSpreadWnd::hitTest(CPoint p) const {
    const CRect client = viewRect();
    if (!client.PtInRect(p)) return {-1, -1};
    CellPos hit{-1, -1};
    // The header test comes first because the loops start at the first scrolled column and row,
    // right after the header.
    if (p.x < headerWidth()) hit.col = 0;
    else
        for (std::int32_t c = left_, x = headerWidth(); c <= sheet_.colCount() && x < client.right; ++c) {
            x += sheet_.colWidthPixels(c);
            if (p.x < x) {
                hit.col = c;
                break;
            }
        }
    if (p.y < headerHeight()) hit.row = 0;
    else
        for (std::int32_t r = top_, y = headerHeight(); r <= sheet_.rowCount() && y < client.bottom; ++r) {
            y += sheet_.rowHeightPixels(r);
            if (p.y < y) {
                hit.row = r;
                break;
            }
        }
    if (hit.col < 0 || hit.row < 0) return {-1, -1};
    Span span;
    if (hit.col > 0 && hit.row > 0 && sheet_.spanAt(hit.col, hit.row, span)) return {span.col, span.row};
    return hit;
}

// Counts a row that is cut off at the bottom as visible. With a header of 20, rows of 20 and a
// bottom at 70, row 3 covers 60 to 80 and is the answer, whereas visibleRows counts only the two
// whole rows.
std::int32_t CSpreadWnd::lastVisibleRow() const {
    const CRect client = viewRect();
    std::int32_t r = top_;
    for (int y = headerHeight() + sheet_.rowHeightPixels(r); y < client.bottom && r < sheet_.rowCount(); ++r)
        y += sheet_.rowHeightPixels(r + 1);
    return std::min(r, sheet_.rowCount());
}

std::int32_t CSpreadWnd::lastVisibleCol() const {
    const CRect client = viewRect();
    std::int32_t c = left_;
    for (int x = headerWidth() + sheet_.colWidthPixels(c); x < client.right && c < sheet_.colCount(); ++c)
        x += sheet_.colWidthPixels(c + 1);
    return std::min(c, sheet_.colCount());
}

int CSpreadWnd::visibleRows() const {
    const CRect client = viewRect();
    // Rows past the last one count at their default height, so a page is the same size
    // everywhere.
    int n = 0;
    // A row adds at least nothing, so limiting the count to the height in pixels ends the loop
    // even when rows have no height.
    for (int y = headerHeight(), r = top_; r < top_ + client.bottom; ++r, ++n) {
        y += sheet_.rowHeightPixels(r);
        if (y > client.bottom) break;
    }
    // At least one, so a page step still moves when not even one row fits.
    return std::max(1, n);
}

bool CSpreadWnd::setTopLeft(std::int32_t col, std::int32_t row) {
    // Out-of-range positions are refused, not clamped. An empty sheet still accepts column 1 and
    // row 1.
    if (col < 1 || row < 1 || col > std::max(1, sheet_.colCount()) || row > std::max(1, sheet_.rowCount())) return false;
    left_ = col;
    top_ = row;
    repaint();
    return true;
}

// Counts whole columns and, unlike visibleRows, stops at the last one, so near the right edge a
// page gets smaller.
int CSpreadWnd::visibleCols() const {
    const CRect client = viewRect();
    int n = 0;
    for (int x = headerWidth(), c = left_; c <= sheet_.colCount(); ++c, ++n)
        if ((x += sheet_.colWidthPixels(c)) > client.right) break;
    return std::max(1, n);
}

// Returns true when the click belonged to a bar, even if nothing moved, so that OnLButtonDown does
// not go on to treat it as a click on a cell.
bool CSpreadWnd::scrollBarClick(CPoint p) {
    const ScrollBars bars = scrollBars();
    const int bar = win::paint::kScrollBarWidth;
    // One routine serves both directions: `first` refers to top_ or left_, and `along` is the
    // click's place on the bar. Were the bar 16 wide and 200 long, 0 to 15 would step back by one,
    // 184 to 199 forward by one, and the 168 pixels between would be the track.
    auto scroll = [&](std::int32_t& first, std::int32_t count, int along, int from, int to, int page) {
        std::int32_t step = along < from + bar ? -1 : along >= to - bar ? 1 : 0;
        if (step == 0) {  // the track: a page towards the click; the thumb itself does nothing
            const ThumbPlace thumb = thumbPlace(to - from - 2 * bar, first - 1, page, count);
            const int at = along - from - bar;
            step = at < thumb.offset ? -page : at >= thumb.offset + thumb.length ? page : 0;
        }
        first = std::clamp(first + step, 1, std::max(1, count));
        repaint();
        return true;
    };
    if (bars.vertical && p.x >= bars.view.right && p.y < bars.view.bottom)
        return scroll(top_, sheet_.rowCount(), p.y, 0, bars.view.bottom, visibleRows());
    if (bars.horizontal && p.y >= bars.view.bottom && p.x < bars.view.right)
        return scroll(left_, sheet_.colCount(), p.x, 0, bars.view.right, visibleCols());
    return bars.vertical && bars.horizontal && p.x >= bars.view.right && p.y >= bars.view.bottom;  // the corner
}

// Scrolls as little as possible: a cell before the view becomes the first one, a cell past it
// becomes the last whole one, and a visible cell moves nothing. It changes top_ and left_ without
// repainting, which its callers do.
void CSpreadWnd::scrollIntoView(std::int32_t col, std::int32_t row) {
    const CRect client = viewRect();
    if (row < top_) top_ = row;
    else {
        // The lowest top row that still shows `row` whole.
        int height = client.bottom - headerHeight() - sheet_.rowHeightPixels(row);
        // Walks upward while another whole row fits. With 100 pixels below the header, rows of 20
        // and row 10 wanted, 80 are left after row 10 and four more rows fit, so top is 6. The max
        // then keeps top_ if it is already lower down than that. A row taller than the view
        // becomes the top row itself.
        std::int32_t top = row;
        while (top > 1 && height - sheet_.rowHeightPixels(top - 1) >= 0) height -= sheet_.rowHeightPixels(--top);
        top_ = std::max(top_, top);
    }
    if (col < left_) left_ = col;
    else {
        int width = client.right - headerWidth() - sheet_.colWidthPixels(col);
        std::int32_t left = col;
        while (left > 1 && width - sheet_.colWidthPixels(left - 1) >= 0) width -= sheet_.colWidthPixels(--left);
        left_ = std::max(left_, left);
    }
}

// ---------------------------------------------------------------- active cell and selection

bool CSpreadWnd::setActiveCell(std::int32_t col, std::int32_t row) {
    // Unlike moveTo, this refuses a cell outside the sheet instead of clamping, and it sends no
    // SSM_ROWCHANGED.
    if (col < 1 || row < 1 || col > sheet_.colCount() || row > sheet_.rowCount()) return false;
    // If the sheet refuses the typed text, the edit is cancelled, because this call must not leave
    // the editor open while active_ changes under it.
    if (editing_ && !endEdit(true)) endEdit(false);
    active_ = anchor_ = {col, row};
    hasBlock_ = false;
    scrollIntoView(col, row);
    repaint();
    return true;
}

// Each bound may be kWhole, 0 or a cell index, and the corners may come in any order;
// selectedCells sorts that out. The active cell and the anchor stay where they are.
bool CSpreadWnd::setBlock(const Block& b) {
    auto ok = [](std::int32_t v, std::int32_t count) { return v == kWhole || (v >= 0 && v <= count); };
    if (!ok(b.col1, sheet_.colCount()) || !ok(b.col2, sheet_.colCount()) || !ok(b.row1, sheet_.rowCount()) ||
        !ok(b.row2, sheet_.rowCount()))
        return false;
    block_ = b;
    hasBlock_ = true;
    repaint();
    return true;
}

void CSpreadWnd::clearBlock() {
    hasBlock_ = false;
    repaint();
}

// Gives an inclusive range with ordered corners for loops over the selection; without a block it
// is the active cell alone. If either bound is kWhole or 0 the whole direction is taken, so {3,
// kWhole, 3, kWhole} in a sheet of 20 rows gives column 3, rows 1 to 20.
Block CSpreadWnd::selectedCells() const {
    if (!hasBlock_) return {active_.col, active_.row, active_.col, active_.row};
    Block b = block_;
    if (b.col1 == kWhole || b.col2 == kWhole || b.col1 == 0 || b.col2 == 0) b.col1 = 1, b.col2 = sheet_.colCount();
    if (b.row1 == kWhole || b.row2 == kWhole || b.row1 == 0 || b.row2 == 0) b.row1 = 1, b.row2 = sheet_.rowCount();
    if (b.col1 > b.col2) std::swap(b.col1, b.col2);
    if (b.row1 > b.row2) std::swap(b.row1, b.row2);
    return b;
}

// Reads the new row from active_, so it must be called after the move is complete.
void CSpreadWnd::rowChanged(std::int32_t oldRow) {
    if (active_.row != oldRow) toParent(SSM_ROWCHANGED, WPARAM(active_.row), LPARAM(oldRow));
}

// Adjusts a target cell so that the active cell never lands on one hidden by a span. The direction
// of travel is taken by comparing the target with active_, so active_ must still hold the old
// position.
CellPos CSpreadWnd::offSpans(CellPos to) const {
    const CellPos from = active_;
    Span own;
    const bool inSpan = sheet_.spanAt(from.col, from.row, own);
    // Past the span of the active cell lies at most another span's hidden cell, whose anchor is
    // then taken: two steps at most.
    for (int step = 0; step < 2; ++step) {
        Span span;
        if (!sheet_.liesUnderSpan(to.col, to.row) || !sheet_.spanAt(to.col, to.row, span)) return to;
        // Into a span the key lands on its anchor; inside its own span it goes past the far edge.
        if (!inSpan || span != own) return {span.col, span.row};
        // With a span over columns 2 to 4 and active_ on its anchor, the right arrow asks for
        // column 3, which is hidden in the same span, and becomes 2 + 3 = 5. The next round checks
        // whether column 5 is itself hidden by another span.
        if (to.col > from.col) to.col = span.col + span.cols;
        if (to.row > from.row) to.row = span.row + span.rows;
        // A span that reaches the sheet's edge has nothing beyond it, so the active cell stays.
        if (to.col > sheet_.colCount() || to.row > sheet_.rowCount()) return from;
    }
    return from;
}

// The common path for keys and clicks. Targets outside the sheet are clamped, so callers may pass
// row - 1 or a whole page without checking. If the open edit cannot be committed nothing moves.
void CSpreadWnd::moveTo(std::int32_t col, std::int32_t row, bool extend) {
    if (sheet_.colCount() < 1 || sheet_.rowCount() < 1) return;
    if (editing_ && !endEdit(true)) return;
    const std::int32_t oldRow = active_.row;
    active_ = offSpans({std::clamp(col, 1, sheet_.colCount()), std::clamp(row, 1, sheet_.rowCount())});
    // When extending, anchor_ stays and the block runs from it to the new cell, so shift with
    // arrows can shrink the block again. A plain move sets the anchor anew and drops the block.
    if (extend) {
        block_ = {anchor_.col, anchor_.row, active_.col, active_.row};
        hasBlock_ = true;
    } else {
        anchor_ = active_;
        hasBlock_ = false;
    }
    scrollIntoView(active_.col, active_.row);
    repaint();
    rowChanged(oldRow);
}

// A cell hidden by a span is answered for by its anchor, so a true result does not mean that the
// cell itself is visible. Loops over cells also test liesUnderSpan, or they would treat the hidden
// cells as separate ones.
bool CSpreadWnd::takesInput(std::int32_t col, std::int32_t row) const {
    if (col < 1 || row < 1 || col > sheet_.colCount() || row > sheet_.rowCount()) return false;
    Span span;
    if (sheet_.spanAt(col, row, span)) col = span.col, row = span.row;
    if (sheet_.locked(col, row)) return false;
    const TypeCode code = sheet_.typeCode(col, row);
    return code != TypeCode::Static && code != TypeCode::Picture;
}

bool CSpreadWnd::takesText(std::int32_t col, std::int32_t row) const {
    return takesInput(col, row) && !sheet_.liesUnderSpan(col, row) && isTextEntry(sheet_.type(col, row));
}

// ---------------------------------------------------------------- editing

bool CSpreadWnd::startEdit(bool selectAll) {
    // An edit already open is left as it is and counts as success; selectAll then has no effect.
    if (editing_) return true;
    const auto [col, row] = active_;
    if (!takesInput(col, row) || !isTextEntry(sheet_.type(col, row))) return false;
    std::u16string text;
    // A formula is edited as its source with "=" in front, a number as its stored value rather
    // than its formatted display. endEdit builds its comparison text in the same way, so the two
    // must change together.
    if (sheet_.hasFormula(col, row)) text = u"=" + sheet_.text(col, row, TextKind::Formula);
    else if (isNumberType(sheet_.typeCode(col, row))) text = sheet_.text(col, row, TextKind::Value);
    else text = sheet_.text(col, row, TextKind::Display);
    const CellType& type = sheet_.type(col, row);
    editor_.options().limit = type.code == TypeCode::Edit && type.maxLength > 0 ? std::size_t(type.maxLength) : 0x7FFFFFFE;
    editor_.setText(std::move(text));
    if (selectAll) editor_.selectAll();
    else editor_.setSel(editor_.length(), editor_.length());
    editing_ = true;
    // OnChar sets this to true again after the call. It decides whether left and right move the
    // caret or end the edit.
    editByTyping_ = false;
    repaint();
    toParent(SSM_EDITMODEON, WPARAM(col), LPARAM(row));
    return true;
}

namespace {
// Whether a number cell accepts the text: a number inside its limits (separators read over).
bool acceptsNumber(const CellType& type, std::u16string_view text) {
    // Empty text is accepted whatever the limits, so a number cell can be emptied.
    if (text.empty()) return true;
    std::u16string plain(text);
    // Separators and then one trailing percent sign are removed for the test only; the text is
    // entered as typed. In a percent cell with separators "1,250%" is read as 1250, and it is that
    // number the limits are compared with.
    if (type.separator) std::erase(plain, u',');
    if (type.code == TypeCode::Percent && !plain.empty() && plain.back() == u'%') plain.pop_back();
    double v = 0;
    if (!parseNumber(plain, v)) return false;
    // Equal limits mean that no limits are set.
    return type.minimum == type.maximum || (v >= type.minimum && v <= type.maximum);
}
}  // namespace

// Returns false only when a commit is refused, and the editor is then still open. Callers choose
// what follows: moveTo stays on the cell, while setActiveCell and OnKillFocus call again with
// false to discard the text. With no edit open it succeeds and sends nothing.
bool CSpreadWnd::endEdit(bool commit) {
    if (!editing_) return true;
    const auto [col, row] = active_;
    if (commit) {
        const std::u16string& text = editor_.text();
        std::u16string before;
        if (sheet_.hasFormula(col, row)) before = u"=" + sheet_.text(col, row, TextKind::Formula);
        else if (isNumberType(sheet_.typeCode(col, row))) before = sheet_.text(col, row, TextKind::Value);
        else before = sheet_.text(col, row, TextKind::Display);
        // Text that was not altered is not entered, so opening and closing an editor neither marks
        // the grid changed nor sends SSM_DATACHANGE.
        if (text != before) {
            const CellType& type = sheet_.type(col, row);
            // A lone "=" is not a formula, and in a number cell it has to pass as a number.
            const bool formula = text.size() > 1 && text[0] == u'=';
            // A refused text keeps the editor open with everything typed, as nothing may be lost.
            if (!formula && isNumberType(type.code) && !acceptsNumber(type, text)) return false;
            std::u16string error;
            if (!sheet_.enter(col, row, text, &error)) return false;
            // Cleared before the parent hears of the change, so that a handler calling back finds
            // the edit finished and the new value in the sheet. SSM_DATACHANGE thus comes before
            // SSM_EDITMODEOFF.
            editing_ = false;
            personChanged(col, row);
        }
    }
    editing_ = false;
    repaint();
    toParent(SSM_EDITMODEOFF, WPARAM(col), LPARAM(row));
    return true;
}

bool CSpreadWnd::setEditSel(int start, int end) {
    if (!editing_) return false;
    editor_.setSel(start, end);
    repaint();
    return true;
}

// Enters text as a person would, with the same locks and number limits, but without opening the
// editor. An edit open on this cell is discarded. Setting the text already shown succeeds without
// a change message.
bool CSpreadWnd::personSetText(std::int32_t col, std::int32_t row, std::u16string_view text) {
    if (!takesText(col, row)) return false;
    if (isNumberType(sheet_.typeCode(col, row)) && !acceptsNumber(sheet_.type(col, row), text)) return false;
    if (col == active_.col && row == active_.row && editing_) endEdit(false);
    if (sheet_.text(col, row) == text) return true;
    if (!sheet_.setText(col, row, text)) return false;
    personChanged(col, row);
    return true;
}

// To be called after the sheet holds the new value, since the parent may read the cell while
// handling the message.
void CSpreadWnd::personChanged(std::int32_t col, std::int32_t row) {
    bools_[SSB_CHANGEMADE] = true;
    repaint();
    toParent(SSM_DATACHANGE, WPARAM(col), LPARAM(row));
}

// ---------------------------------------------------------------- check boxes, buttons, lists

void CSpreadWnd::toggleCheck() {
    const auto [col, row] = active_;
    // Only "1" counts as ticked, so an empty cell becomes "1" at the first toggle.
    const bool ticked = sheet_.text(col, row, TextKind::Value) == u"1";
    sheet_.setValue(col, row, ticked ? u"0" : u"1");
    personChanged(col, row);
}

// The items are kept in the cell type's text, separated by tabs. An empty text means no items,
// which is tested first because splitOn would make one empty item of it.
std::vector<std::u16string> CSpreadWnd::listItems(std::int32_t col, std::int32_t row) const {
    const CellType& t = sheet_.type(col, row);
    if (t.code != TypeCode::List || t.text.empty()) return {};
    return splitOn(t.text, u'\t');
}

// The index counts from 0. Choosing the current item succeeds silently; otherwise
// SSM_COMBOSELCHANGE goes out first and SSM_DATACHANGE second, both after the sheet has the new
// text.
bool CSpreadWnd::choose(int index) {
    const auto [col, row] = active_;
    if (!takesInput(col, row)) return false;
    const std::vector<std::u16string> items = listItems(col, row);
    if (index < 0 || index >= int(items.size())) return false;
    if (editing_) endEdit(false);
    if (sheet_.text(col, row) == items[std::size_t(index)]) return true;
    sheet_.setText(col, row, items[std::size_t(index)]);
    toParent(SSM_COMBOSELCHANGE, WPARAM(col), LPARAM(row));
    personChanged(col, row);
    return true;
}

bool CSpreadWnd::dropList() {
    const auto [col, row] = active_;
    const std::vector<std::u16string> items = listItems(col, row);
    if (items.empty() || !takesInput(col, row)) return false;
    CMenu menu;
    menu.CreatePopupMenu();
    const std::u16string current = sheet_.text(col, row);
    for (std::size_t i = 0; i < items.size(); ++i)
        menu.AppendMenu(MF_STRING | (items[i] == current ? MF_CHECKED : 0u), i + 1, items[i]);
    const CRect r = cellRect(col, row);
    POINT at{r.left, r.bottom};
    ClientToScreen(&at);
    // TrackPopupMenu with TPM_RETURNCMD gives the chosen command, or 0 when the menu is dismissed.
    // The items are therefore numbered from 1, and 1 is taken off again for choose.
    const UINT chosen = UINT(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this));
    return chosen != 0 && choose(int(chosen) - 1);
}

// Case is ignored in the comparison, the first match wins, and the cell gets the item's own
// spelling.
bool CSpreadWnd::personChoose(std::u16string_view text) {
    const std::vector<std::u16string> items = listItems(active_.col, active_.row);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (sameCaseless(items[i], text)) return choose(int(i));
    return false;
}

bool CSpreadWnd::personChooseIndex(int index, bool) { return choose(index); }

// Sets a state instead of toggling: a box already in that state is left alone and sends nothing. A
// real change sends both button notifications, as a press and release would.
bool CSpreadWnd::personTick(int state, int) {
    const auto [col, row] = active_;
    if (state < 0 || state > 1 || sheet_.typeCode(col, row) != TypeCode::CheckBox || !takesInput(col, row)) return false;
    if ((sheet_.text(col, row, TextKind::Value) == u"1") != (state == 1)) {
        toggleCheck();
        NotifyParent(SSN_BUTTONDOWN);
        NotifyParent(SSN_BUTTONUP);
    }
    return true;
}

// ---------------------------------------------------------------- clipboard

std::u16string CSpreadWnd::selectionText() const {
    // Cells are joined with tabs and each row ends in "\r\n", the form that clipboardRows and
    // splitOn read back in paste. A block of two by two gives "a\tb\r\nc\td\r\n".
    const Block b = selectedCells();
    std::u16string out;
    for (std::int32_t r = b.row1; r <= b.row2; ++r) {
        for (std::int32_t c = b.col1; c <= b.col2; ++c) {
            if (c > b.col1) out += u'\t';
            out += sheet_.text(c, r);
        }
        out += u"\r\n";
    }
    return out;
}

// While editing, the text selected in the editor is copied instead of cells. The result is kept in
// a variable so that the clipboard is closed on failure too; left open, it would be blocked for
// other programs.
bool CSpreadWnd::copySelection() {
    const std::u16string text = editing_ ? editor_.selectedText() : selectionText();
    if (!OpenClipboard(GetSafeHwnd())) return false;
    EmptyClipboard();
    const bool ok = SetClipboardText(text);
    CloseClipboard();
    return ok;
}

// Skips locked, empty and hidden cells, and reports each cleared cell to the parent separately.
// The result says whether anything was cleared.
bool CSpreadWnd::clearSelection() {
    const Block b = selectedCells();
    bool any = false;
    for (std::int32_t r = b.row1; r <= b.row2; ++r)
        for (std::int32_t c = b.col1; c <= b.col2; ++c)
            if (takesInput(c, r) && !sheet_.text(c, r, TextKind::Value).empty() && !sheet_.liesUnderSpan(c, r)) {
                sheet_.clearBlock({c, r, c, r}, false);
                personChanged(c, r);
                any = true;
            }
    return any;
}

bool CSpreadWnd::cutSelection() {
    // Nothing is removed unless the copy has succeeded, so a busy clipboard cannot cost the user
    // the text.
    if (!copySelection()) return false;
    if (!editing_) return clearSelection();
    if (editor_.replaceSel(u"")) toParent(SSM_EDITCHANGE, WPARAM(active_.col), LPARAM(active_.row));
    repaint();
    return true;
}

bool CSpreadWnd::paste() {
    if (!OpenClipboard(GetSafeHwnd())) return false;
    const std::optional<std::u16string> text = GetClipboardText();
    // Closed before any cell is written, because the messages to the parent may run code that
    // needs the clipboard itself.
    CloseClipboard();
    if (!text) return false;
    if (editing_) {
        // Into the editor: the first line only, as a cell holds one line.
        const std::vector<std::u16string> lines = clipboardRows(*text);
        std::u16string line = lines.empty() ? std::u16string() : lines.front();
        std::replace(line.begin(), line.end(), u'\t', u' ');
        if (editor_.replaceSel(line)) toParent(SSM_EDITCHANGE, WPARAM(active_.col), LPARAM(active_.row));
        repaint();
        return true;
    }
    // Only the top left corner of the selection matters: the pasted rows and columns spread from
    // there as far as the text goes, and what falls outside the sheet is left out.
    const Block at = selectedCells();
    const std::vector<std::u16string> rows = clipboardRows(*text);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int32_t row = at.row1 + std::int32_t(i);
        if (row > sheet_.rowCount()) break;
        const std::vector<std::u16string> cells = splitOn(rows[i], u'\t');
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const std::int32_t col = at.col1 + std::int32_t(j);
            if (col > sheet_.colCount()) break;
            // Skipping a cell still uses up its piece of text, so the later columns of the row
            // stay in line.
            if (!takesInput(col, row) || sheet_.liesUnderSpan(col, row)) continue;
            const TypeCode code = sheet_.typeCode(col, row);
            if (code == TypeCode::Button) continue;
            if (isNumberType(code) && !acceptsNumber(sheet_.type(col, row), cells[j]) && cells[j].rfind(u"=", 0) != 0)
                continue;  // a cell keeps its value rather than take one it cannot hold
            // The number test above lets text starting with "=" through as a possible formula.
            // Text that enter refuses is stored through setText instead.
            if (!sheet_.enter(col, row, cells[j])) sheet_.setText(col, row, cells[j]);
            personChanged(col, row);
        }
    }
    return true;
}

// ---------------------------------------------------------------- keyboard

bool CSpreadWnd::isActionKey(int action, UINT key) const {
    // Shift and Ctrl must match exactly, so an action on plain Delete does not fire with Shift
    // held. A key of 0 turns the action off.
    const ActionKey& a = actionKeys[action];
    return a.key != 0 && a.key == key && a.shift == ws::isKeyDown(VK_SHIFT) && a.ctrl == ws::isKeyDown(VK_CONTROL);
}

UINT CSpreadWnd::OnGetDlgCode() {
    // Enter and Escape go to the dialog unless they end an edit here.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB | (editing_ ? DLGC_WANTALLKEYS : 0u);
}

void CSpreadWnd::OnKeyDown(UINT key, UINT, UINT) {
    const bool shift = ws::isKeyDown(VK_SHIFT), ctrl = ws::isKeyDown(VK_CONTROL);
    const std::int32_t cols = sheet_.colCount(), rows = sheet_.rowCount();
    // Walks from the active cell to the next one that takes input, wrapping at row ends. In a
    // sheet of 5 columns, Tab from column 5 of row 2 goes on at column 1 of row 3, and with shift,
    // column 1 of row 3 goes back to column 5 of row 2.
    auto tab = [&] {
        // The next cell that takes input, row by row.
        std::int32_t c = active_.col, r = active_.row;
        for (;;) {
            if (shift) {
                if (--c < 1) c = cols, --r;
            } else if (++c > cols) {
                c = 1, ++r;
            }
            if (r < 1 || r > rows) {
                // Past the last (or before the first) cell the dialog takes the focus on.
                if (CWnd* parent = GetParent()) parent->SendMessage(WM_NEXTDLGCTL, shift ? 1 : 0, 0);
                return;
            }
            if (takesInput(c, r) && !sheet_.liesUnderSpan(c, r)) return moveTo(c, r, false);
        }
    };
    // While the editor is open it gets the keys first and this branch always returns, so the
    // action keys and cell shortcuts below do not apply.
    if (editing_) {
        auto edited = [&](bool changed) {
            repaint();
            if (changed) toParent(SSM_EDITCHANGE, WPARAM(active_.col), LPARAM(active_.row));
        };
        switch (key) {
        case VK_RETURN: endEdit(true); return;
        case VK_ESCAPE: endEdit(false); return;
        case VK_TAB:
            // The commit comes first because tab may hand the focus to the dialog without passing
            // through moveTo. Refused text keeps the focus here.
            if (endEdit(true)) tab();
            return;
        case VK_UP: moveTo(active_.col, active_.row - 1, false); return;
        case VK_DOWN: moveTo(active_.col, active_.row + 1, false); return;
        case VK_LEFT:
        case VK_RIGHT:
            // After typing straight into a cell, left and right commit and move on; in an edit
            // opened by F2 or a double click they move the caret.
            if (editByTyping_) return moveTo(active_.col + (key == VK_LEFT ? -1 : 1), active_.row, false);
            editor_.move(key == VK_LEFT ? (ctrl ? win::EditBuffer::Move::WordLeft : win::EditBuffer::Move::Left)
                                        : (ctrl ? win::EditBuffer::Move::WordRight : win::EditBuffer::Move::Right),
                         shift);
            return edited(false);
        case VK_HOME: editor_.move(win::EditBuffer::Move::Home, shift); return edited(false);
        case VK_END: editor_.move(win::EditBuffer::Move::End, shift); return edited(false);
        case VK_BACK: return edited(editor_.backspace(ctrl));
        case VK_DELETE: return edited(editor_.deleteForward(ctrl));
        default: break;
        }
        if (ctrl && key == 'C') copySelection();
        else if (ctrl && key == 'X') cutSelection();
        else if (ctrl && key == 'V') paste();
        else if (ctrl && key == 'A') {
            editor_.selectAll();
            edited(false);
        }
        return;
    }
    // Tested before the fixed keys, so an action assigned to a key such as F2 takes precedence
    // over its built-in meaning.
    if (isActionKey(SS_KBA_CLEAR, key)) return void(clearSelection());
    if (isActionKey(SS_KBA_CURRENT, key)) return void(startEdit(true));
    if (isActionKey(SS_KBA_POPUP, key)) return void(dropList());
    switch (key) {
    case VK_F2: startEdit(false); return;
    case VK_SPACE:
        if (pressKind(sheet_.typeCode(active_.col, active_.row)) && takesInput(active_.col, active_.row) && !buttonDown_) {
            // Holding the space bar repeats the key-down message; this flag, cleared in OnKeyUp,
            // makes it count as a single press. Without it a held key would keep toggling a check
            // box.
            buttonDown_ = true;
            pressed_ = active_;
            if (sheet_.typeCode(active_.col, active_.row) == TypeCode::CheckBox) toggleCheck();
            repaint();
            NotifyParent(SSN_BUTTONDOWN);
        }
        return;
    case VK_UP: return moveTo(active_.col, ctrl ? 1 : active_.row - 1, shift);
    case VK_DOWN: return moveTo(active_.col, ctrl ? rows : active_.row + 1, shift);
    case VK_LEFT: return moveTo(ctrl ? 1 : active_.col - 1, active_.row, shift);
    case VK_RIGHT: return moveTo(ctrl ? cols : active_.col + 1, active_.row, shift);
    case VK_HOME: return ctrl ? moveTo(1, 1, shift) : moveTo(1, active_.row, shift);
    case VK_END: return ctrl ? moveTo(cols, rows, shift) : moveTo(cols, active_.row, shift);
    case VK_PRIOR:
    case VK_NEXT: {
        const int page = visibleRows();
        const std::int32_t step = key == VK_NEXT ? page : -page;
        // Scrolling the view by the same step before moving keeps the active cell at its height in
        // the window: with a page of 10, top row 1 and active row 3 become 11 and 13.
        // scrollIntoView then finds the cell visible and changes nothing.
        top_ = std::clamp(top_ + step, 1, std::max(1, rows));
        return moveTo(active_.col, active_.row + step, shift);
    }
    case VK_TAB: return tab();
    default: break;
    }
    if (ctrl && key == 'C') copySelection();
    else if (ctrl && key == 'X') cutSelection();
    else if (ctrl && key == 'V') paste();
    else if (ctrl && key == 'A') setBlock({kWhole, kWhole, kWhole, kWhole});
}

void CSpreadWnd::OnKeyUp(UINT key, UINT, UINT) {
    if (key == VK_SPACE && buttonDown_) {
        buttonDown_ = false;
        repaint();
        NotifyParent(SSN_BUTTONUP);
    }
}

void CSpreadWnd::OnChar(UINT ch, UINT, UINT) {
    if (ch < 0x20 || ch == 0x7F) return;  // control characters are keys, handled on key down
    if (editing_) {
        if (editor_.typeChar(char16_t(ch))) toParent(SSM_EDITCHANGE, WPARAM(active_.col), LPARAM(active_.row));
        repaint();
        return;
    }
    // The space was already handled in OnKeyDown as a press of the button or check box.
    if (ch == u' ' && pressKind(sheet_.typeCode(active_.col, active_.row))) return;
    // Typing replaces the cell's text; arrows then end the edit.
    if (!startEdit(true)) return;
    // Must follow startEdit, which resets the flag. startEdit(true) has selected the old text, so
    // the next line replaces it with the typed character.
    editByTyping_ = true;
    editor_.replaceSel(std::u16string(1, char16_t(ch)));
    repaint();
    toParent(SSM_EDITCHANGE, WPARAM(active_.col), LPARAM(active_.row));
}

// Text that cannot be committed is discarded here, as the focus is going whatever the cell
// accepts, and an editor must not stay open without it.
void CSpreadWnd::OnKillFocus(CWnd* newWnd) {
    // The focus leaving ends the edit, so that what was typed counts when a button reads it.
    if (editing_ && !endEdit(true)) endEdit(false);
    CWnd::OnKillFocus(newWnd);
}

LRESULT CSpreadWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Alt with the down arrow arrives as WM_SYSKEYDOWN and opens the list. Returning 0 keeps the
    // key from the default handling.
    if (message == WM_SYSKEYDOWN && wParam == VK_DOWN && !editing_) return dropList(), 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

int CSpreadWnd::OnCreate(LPCREATESTRUCT cs) { return CWnd::OnCreate(cs); }

// ---------------------------------------------------------------- mouse

void CSpreadWnd::OnLButtonDown(UINT flags, CPoint point) {
    // Taking the focus comes first, so that an edit in another control ends before the click acts
    // here.
    if (ws::focus() != GetSafeHwnd()) SetFocus();
    // The bars are tested before the cells because hitTest reports them as no cell at all.
    // Scrolling this way leaves an open edit alone.
    if (scrollBarClick(point)) return;
    const CellPos hit = hitTest(point);
    if (hit.col < 0) return;
    if (hit.row == 0 || hit.col == 0) {
        if (editing_ && !endEdit(true)) return;
        // The corner selects everything, a column header its column, a row header its row. The
        // active cell does not move, and SSM_CLICK carries 0 for the header's index.
        if (hit.row == 0 && hit.col == 0) setBlock({kWhole, kWhole, kWhole, kWhole});
        else if (hit.row == 0) setBlock({hit.col, kWhole, hit.col, kWhole});
        else setBlock({kWhole, hit.row, kWhole, hit.row});
        toParent(SSM_CLICK, WPARAM(hit.col), LPARAM(hit.row));
        return;
    }
    if (editing_ && hit == active_) {
        // A click inside the editor puts the caret at the nearest character.
        const CRect r = cellRect(hit.col, hit.row);
        const HFONT font = fontHandle(sheet_.font(hit.col, hit.row));
        // The caret advances past each character that ends left of the click. With the cell at 10,
        // characters 7 wide and a click at 30, the ends are 19, 26 and 33, so it stops at 2,
        // before the third character.
        int pos = 0;
        while (pos < editor_.length() && r.left + 2 + ws::textExtent(font, std::u16string_view(editor_.text()).substr(0, std::size_t(pos) + 1)).cx < point.x) ++pos;
        editor_.setSel(pos, pos);
        editByTyping_ = false;
        repaint();
        return;
    }
    const bool extend = (flags & MK_SHIFT) != 0;
    moveTo(hit.col, hit.row, extend);
    if (editing_ || active_ != hit) return;  // the edit before could not end
    toParent(SSM_CLICK, WPARAM(hit.col), LPARAM(hit.row));
    if (extend) return;  // extending the selection presses nothing
    const TypeCode code = sheet_.typeCode(hit.col, hit.row);
    if (pressKind(code) && takesInput(hit.col, hit.row)) {
        buttonDown_ = true;
        pressed_ = hit;
        // With the mouse captured the release arrives even when it happens outside the window;
        // otherwise buttonDown_ would stay set.
        SetCapture();
        if (code == TypeCode::CheckBox) toggleCheck();
        repaint();
        NotifyParent(SSN_BUTTONDOWN);
    } else if (code == TypeCode::List && point.x >= dropButtonLeft(hit)) {
        dropList();
    }
}

// Expects the anchor cell of a span, as hitTest returns it. For a span starting at column 2 over 3
// columns, the widths of columns 3 and 4 are added to the right edge of column 2.
int CSpreadWnd::dropButtonLeft(CellPos cell) const {
    // A list that spans columns shows its button at the span's right edge.
    int right = cellRect(cell.col, cell.row).right;
    Span span;
    if (sheet_.spanAt(cell.col, cell.row, span))
        for (std::int32_t c = cell.col + 1; c < span.col + span.cols; ++c) right += sheet_.colWidthPixels(c);
    return right - kDropButtonWidth;
}

void CSpreadWnd::OnLButtonUp(UINT, CPoint point) {
    if (!buttonDown_) return;
    buttonDown_ = false;
    if (ws::capture() == GetSafeHwnd()) ws::releaseCapture();
    repaint();
    // The release is reported only over the cell that was pressed, so moving away first lets the
    // user back out of a button. A check box has been toggled on the press and keeps its new
    // state.
    if (hitTest(point) == pressed_) NotifyParent(SSN_BUTTONUP);
}

void CSpreadWnd::OnLButtonDblClk(UINT, CPoint point) {
    const CellPos hit = hitTest(point);
    if (hit.col > 0 && hit.row > 0 && hit == active_ && !editing_) startEdit(false);
}

void CSpreadWnd::OnRButtonDown(UINT, CPoint point) {
    const CellPos hit = hitTest(point);
    if (hit.col < 0) return;
    if (hit.col > 0 && hit.row > 0) {
        const Block b = selectedCells();
        // A right click inside the block keeps the selection, so that a menu shown by the parent
        // can act on all of it; a click on a cell outside moves there first.
        const bool inside = hasBlock_ && hit.col >= b.col1 && hit.col <= b.col2 && hit.row >= b.row1 && hit.row <= b.row2;
        if (!inside && hit != active_) moveTo(hit.col, hit.row, false);
    }
    toParent(SSM_RBUTTON, WPARAM(hit.col), LPARAM(hit.row));
}

void CSpreadWnd::OnMouseMove(UINT flags, CPoint point) {
    const CellPos hit = hitTest(point);
    // A drag extends the block from anchor_ without moving active_. It is held off while a button
    // is pressed, as the mouse is then tracked for that cell.
    if ((flags & MK_LBUTTON) && !buttonDown_ && !editing_ && hit.col > 0 && hit.row > 0 && hit != active_) {
        block_ = {anchor_.col, anchor_.row, hit.col, hit.row};
        hasBlock_ = true;
        repaint();
    }
    // The tip is set only when tips are on and the text is wider than its cell, and is empty
    // otherwise, which also removes the old one when the mouse moves on. Repainting only on a
    // change avoids a repaint with each mouse move.
    std::u16string tip;
    if (textTip.mode != 0 && hit.col > 0 && hit.row > 0) {
        const std::u16string text = sheet_.text(hit.col, hit.row);
        const CRect r = cellRect(hit.col, hit.row);
        if (!text.empty() && ws::textExtent(fontHandle(sheet_.font(hit.col, hit.row)), text).cx + 4 > r.Width()) tip = text;
    }
    if (tip != tip_) {
        tip_ = std::move(tip);
        repaint();
    }
}

BOOL CSpreadWnd::OnMouseWheel(UINT, short delta, CPoint) {
    // Only the direction of the wheel counts, at three rows a message. The active cell and any
    // open edit stay put and may scroll out of view.
    const std::int32_t step = delta > 0 ? -3 : 3;
    top_ = std::clamp(top_ + step, 1, std::max(1, sheet_.rowCount()));
    repaint();
    return TRUE;
}

BOOL CSpreadWnd::OnEraseBkgnd(CDC*) { return TRUE; }  // the paint covers every pixel

}  // namespace vrk::spread
