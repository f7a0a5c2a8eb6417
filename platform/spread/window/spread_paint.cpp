// Painting of the grid: headers, cells by their type, spans, borders, the selection, the active
// cell and the in-cell editor. Only the rows and columns that show are visited, so a grid of any
// size paints in the time its visible part takes.
#include <algorithm>
#include <charconv>

#include "platform/os/fs.h"
#include "platform/spread/window/scroll_bars.h"
#include "platform/spread/window/spread_wnd.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/controls/paint.h"
#include "platform/win/gdi/syscolor.h"
#include "platform/win/window_system.h"

namespace vrk::spread {
namespace {

constexpr int kBoxSize = 13;

// Both kColorDefault and kColorKeep mean that no colour was chosen, and give the fallback; any
// other value goes through the window system's colour lookup.
COLORREF orDefault(Color c, COLORREF fallback) { return c == kColorDefault || c == kColorKeep ? fallback : win::resolveColor(c); }

// Averages each channel by itself. The sums are taken as int, so they do not wrap at 255: 0xC0 and
// 0xFF give (192 + 255) / 2 = 223.
COLORREF mix(COLORREF a, COLORREF b) {
    return RGB(BYTE((GetRValue(a) + GetRValue(b)) / 2), BYTE((GetGValue(a) + GetGValue(b)) / 2),
               BYTE((GetBValue(a) + GetBValue(b)) / 2));
}

// LineTo leaves out the end point, so callers pass the edge one past the last pixel they want. The
// old pen goes back before `pen` is destroyed, since a pen must not be deleted while a DC holds
// it.
void line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color) {
    CPen pen(PS_SOLID, 1, color);
    HPEN old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(old);
}

void dropArrow(CDC& dc, const CRect& button, COLORREF color) {
    const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
    // Four rows, each a pixel shorter at both ends, make a triangle pointing down: from cx - 3 up
    // to cx + 4 is 7 pixels, then 5, 3 and 1.
    for (int i = 0; i < 4; ++i) line(dc, cx - 3 + i, cy + i, cx + 4 - i, cy + i, color);
}

}  // namespace

// Gives a null handle for an empty name, a malformed number, a number that names no bitmap or a
// file that does not load, so callers test the result before drawing.
HBITMAP CSpreadWnd::pictureHandle(const std::u16string& name) const {
    if (name.empty()) return HBITMAP_NULL;
    if (name[0] == u'#') {
        std::uint32_t handle = 0;
        // Reads the decimal digits after the "#": "#12" gives 1 * 10 + 2 = 12. Any other character
        // makes the name invalid.
        for (char16_t c : name.substr(1)) {
            if (c < u'0' || c > u'9') return HBITMAP_NULL;
            handle = handle * 10 + std::uint32_t(c - u'0');
        }
        // Looked up at each call and not cached, because a bitmap named by its handle belongs to
        // someone else and may be gone by the next paint.
        return win::bitmapRaster(HBITMAP(handle)) ? HBITMAP(handle) : HBITMAP_NULL;
    }
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    HBITMAP bitmap = HBITMAP_NULL;
    if (os::Result<std::string> path = os::resolveHomePath(name); path.ok())
        if (os::Result<std::string> bytes = os::readFile(path.value()); bytes.ok())
            if (os::Result<win::BmpImage> image = win::decodeBmp(bytes.value()); image.ok())
                bitmap = win::createBitmap(std::move(image.value().raster));
    return pictures_[name] = bitmap;  // a file that does not load is not tried again
}

// Paints the grid once, back to front, and is then thrown away: it holds references to the window,
// its sheet and the DC, so it must not outlive the OnPaint call that makes it. cells() sets
// lastCol_, lastRow_ and selection_, which the other steps read, so it has to run them.
class GridPainter {
public:
    GridPainter(const CSpreadWnd& grid, CDC& dc) : g_(grid), s_(grid.sheet_), dc_(dc), bars_(grid.scrollBars()) {
        client_ = bars_.view;
    }

    void paint() {
        dc_.SaveDC();
        dc_.IntersectClipRect(client_);
        cells();
        // Lifts the clip to the cell area before the scroll bars are painted, since they lie
        // outside it and would otherwise not show.
        dc_.RestoreDC(-1);
        scrollBars();
    }

private:
    void cells() {
        dc_.FillSolidRect(client_, GetSysColor(COLOR_APPWORKSPACE) == 0 ? 0x808080 : mix(GetSysColor(COLOR_BTNFACE), 0xFFFFFF));
        // When the view starts past the last column, the last one becomes left_ - 1, so that the
        // loops over columns run zero times. Rows work the same way.
        lastCol_ = s_.colCount() >= g_.left_ ? g_.lastVisibleCol() : g_.left_ - 1;
        lastRow_ = s_.rowCount() >= g_.top_ ? g_.lastVisibleRow() : g_.top_ - 1;
        selection_ = g_.selectedCells();
        for (std::int32_t r = g_.top_; r <= lastRow_; ++r)
            for (std::int32_t c = g_.left_; c <= lastCol_; ++c) cell(c, r);
        // Spans whose anchor lies above or left of the view still show their part.
        for (const Span& span : s_.spans())
            if ((span.col < g_.left_ || span.row < g_.top_) && span.col + span.cols > g_.left_ && span.row + span.rows > g_.top_ &&
                span.col <= lastCol_ && span.row <= lastRow_)
                cell(span.col, span.row);
        // Order matters from here on: the headers cover what a span reaching in from above or from
        // the left painted over them, the active cell's frame goes over the cells, and the tip
        // lies on top of it all.
        headers();
        activeCell();
        tip();
    }

    void scrollBars() {
        const CRect& v = bars_.view;
        const int bar = win::paint::kScrollBarWidth;
        // Positions count from 0 here but rows from 1: a view that starts at row 5 has position 4.
        if (bars_.vertical)
            paintScrollBar(dc_, CRect(v.right, 0, v.right + bar, v.bottom), true, g_.top_ - 1, g_.visibleRows(),
                           s_.rowCount());
        if (bars_.horizontal)
            paintScrollBar(dc_, CRect(0, v.bottom, v.right, v.bottom + bar), false, g_.left_ - 1, g_.visibleCols(),
                           s_.colCount());
        // With both bars showing, neither covers the square where they meet.
        if (bars_.vertical && bars_.horizontal)
            dc_.FillSolidRect(CRect(v.right, v.bottom, v.right + bar, v.bottom + bar), GetSysColor(COLOR_BTNFACE));
    }

    // The rectangle of a cell, grown to the whole span when the cell is its anchor. An anchor in
    // column 1 spanning 3 columns adds the widths of columns 2 and 3. A cell inside a span that is
    // not the anchor keeps its own rectangle.
    CRect spanRect(std::int32_t col, std::int32_t row, Span* out) const {
        CRect r = g_.cellRect(col, row);
        Span span;
        if (s_.spanAt(col, row, span) && span.col == col && span.row == row) {
            // What lies past the client area is never seen: a long span costs no more than the view.
            for (std::int32_t c = col + 1; c < col + span.cols && r.right <= client_.right; ++c) r.right += s_.colWidthPixels(c);
            for (std::int32_t w = row + 1; w < row + span.rows && r.bottom <= client_.bottom; ++w) r.bottom += s_.rowHeightPixels(w);
            if (out) *out = span;
        }
        return r;
    }

    bool selected(std::int32_t col, std::int32_t row) const {
        // Without a block selection_ holds the active cell, so hasBlock_ must be asked too, or
        // that lone cell would count as selected.
        return g_.hasBlock_ && col >= selection_.col1 && col <= selection_.col2 && row >= selection_.row1 && row <= selection_.row2;
    }

    void cell(std::int32_t col, std::int32_t row) {
        if (s_.liesUnderSpan(col, row)) return;  // its anchor paints the whole span
        const CRect r = spanRect(col, row, nullptr);
        const CellStyle& style = s_.style(col, row);
        const bool locked = style.locked;
        // Colours are settled in rising priority: the cell's own or the system's, then the lock
        // colours for a locked cell that has the default, then the selection's. The active cell
        // keeps its colours inside a block so that it can be told apart.
        COLORREF back = orDefault(style.back, GetSysColor(COLOR_WINDOW));
        COLORREF fore = orDefault(style.fore, GetSysColor(COLOR_WINDOWTEXT));
        if (locked && g_.colors_.lockBack != 0xFFFFFFFF && style.back == kColorDefault) back = g_.colors_.lockBack;
        if (locked && g_.colors_.lockFore != 0xFFFFFFFF && style.fore == kColorDefault) fore = g_.colors_.lockFore;
        const bool isActive = CellPos{col, row} == g_.active_;
        if (selected(col, row) && !isActive) back = g_.colors_.selBack, fore = g_.colors_.selFore;
        dc_.FillSolidRect(r, back);
        if (g_.gridType != 0) {
            line(dc_, r.right - 1, r.top, r.right - 1, r.bottom, g_.colors_.grid);
            line(dc_, r.left, r.bottom - 1, r.right, r.bottom - 1, g_.colors_.grid);
        }
        // Leaves out the last pixel column and row, where the grid lines run, so that content does
        // not paint over them.
        CRect inner(r.left, r.top, r.right - 1, r.bottom - 1);
        // The editor takes the place of content, border and note mark. It returns before SaveDC,
        // so the saved states stay paired.
        if (isActive && g_.editing_) return editor(inner, style);
        dc_.SaveDC();
        dc_.IntersectClipRect(inner);
        content(col, row, inner, style, fore, back);
        dc_.RestoreDC(-1);
        // Drawn after the clip is lifted, because the right and bottom borders lie on the grid
        // lines, outside `inner`.
        border(r, style.border);
        if (g_.noteIndicator && !s_.note(col, row).empty()) {
            // Fills the top right corner with lines of 5, 4, 3, 2 and 1 pixels, each starting one
            // pixel further right and one lower, which makes a small triangle.
            for (int i = 0; i < 5; ++i) line(dc_, r.right - 6 + i, r.top + 1 + i / 1, r.right - 1, r.top + 1 + i, RGB(220, 0, 0));
        }
    }

    // Clipped to `r` less a gap of 2 pixels on the left and `rightGap` on the right.
    void text(const CRect& r, std::u16string_view text, const Font& font, COLORREF fore, UINT align, int rightGap = 2) {
        if (text.empty()) return;
        // The font, colour and mode stay set in the DC. Callers that draw text do so between
        // SaveDC and RestoreDC, which puts the earlier ones back.
        dc_.SelectObject(g_.fontHandle(font));
        dc_.SetTextColor(fore);
        dc_.SetBkMode(TRANSPARENT);
        CRect t(r.left + 2, r.top, r.right - rightGap, r.bottom);
        // DT_NOPREFIX shows an "&" in a cell as it is, where DrawText would otherwise underline
        // the next character.
        dc_.DrawText(text, &t, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    void content(std::int32_t col, std::int32_t row, const CRect& r, const CellStyle& style, COLORREF fore, COLORREF back) {
        const CellType& type = style.type;
        const std::u16string shown = s_.text(col, row);
        switch (type.code) {
        case TypeCode::CheckBox: {
            // The tick is read from the cell's value, not from its display text; anything but "1"
            // counts as not ticked.
            const bool ticked = s_.text(col, row, TextKind::Value) == u"1";
            // A box without a label is centred: in a cell from 0 to 50 it starts at (50 - 13) / 2
            // = 18. With a label it stands 3 pixels from the left and the label follows it.
            const int x = type.text.empty() ? (r.left + r.right - kBoxSize) / 2 : r.left + 3;
            const int y = (r.top + r.bottom - kBoxSize) / 2;
            // Each state has its own picture. With no name, or one that gives no bitmap, the
            // standard box is drawn, so a check box never vanishes for want of a file.
            if (HBITMAP pic = g_.pictureHandle(ticked ? type.picture : type.picture2)) {
                dc_.DrawBitmap(x, y, pic);
            } else {
                dc_.FillSolidRect(CRect(x, y, x + kBoxSize, y + kBoxSize), GetSysColor(COLOR_WINDOW));
                dc_.Draw3dRect(x, y, kBoxSize, kBoxSize, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
                dc_.Draw3dRect(x + 1, y + 1, kBoxSize - 2, kBoxSize - 2, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
                if (ticked) win::drawCheckMark(dc_, x + 3, y + 3, GetSysColor(COLOR_WINDOWTEXT));
            }
            if (!type.text.empty()) text(CRect(x + kBoxSize + 2, r.top, r.right, r.bottom), type.text, style.font, fore, DT_LEFT);
            return;
        }
        case TypeCode::Button: {
            // Sunken needs both: a press under way and this cell as the one pressed, since
            // pressed_ alone may name a cell from an earlier press.
            const bool down = g_.buttonDown_ && g_.pressed_ == CellPos{col, row};
            CRect b(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
            dc_.FillSolidRect(b, GetSysColor(COLOR_BTNFACE));
            CRect edge = b;
            dc_.DrawEdge(&edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
            // The type's caption wins over the cell's text, which serves when there is no caption.
            text(b, type.text.empty() ? std::u16string_view(shown) : std::u16string_view(type.text), style.font,
                 GetSysColor(COLOR_BTNTEXT), DT_CENTER);
            return;
        }
        case TypeCode::List: {
            // `r` ends before the grid line, which the button's width counts.
            CRect button(r.right - (kDropButtonWidth - 1), r.top + 1, r.right, r.bottom - 1);
            // Up to the button, whose raised edge sets the text apart: a section name such as
            // "HEA 300" shows whole in a column of the default width.
            text(CRect(r.left, r.top, button.left, r.bottom), shown, style.font, fore, DT_LEFT, 0);
            dc_.FillSolidRect(button, GetSysColor(COLOR_BTNFACE));
            CRect edge = button;
            dc_.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
            dropArrow(dc_, button, GetSysColor(COLOR_BTNTEXT));
            return;
        }
        case TypeCode::Picture: {
            // A type without a picture of its own takes the cell's text as the picture name, so
            // each cell of a column can show another one.
            if (HBITMAP pic = g_.pictureHandle(type.picture.empty() ? shown : type.picture)) {
                const win::Raster* raster = win::bitmapRaster(pic);
                // Centred when it is smaller than the cell, from the top left when larger.
                const int x = raster->width() < r.Width() ? (r.left + r.right - raster->width()) / 2 : r.left;
                const int y = raster->height() < r.Height() ? (r.top + r.bottom - raster->height()) / 2 : r.top;
                dc_.DrawBitmap(x, y, pic);
            }
            return;
        }
        default: break;
        }
        (void)back;
        const Value v = s_.value(col, row);
        // The type counts as well as the value, so text in a number cell also stands at the right.
        const bool number = v.kind == ValueKind::Number || readsAsFloat(type.code) || type.code == TypeCode::Integer;
        text(r, shown, style.font, fore, number ? DT_RIGHT : DT_LEFT);
    }

    // The bits of `type` choose the sides: 1 left, 2 top, 4 right, 8 bottom, and 16 all four. A
    // type of 6 draws top and bottom. Nothing is drawn when type or style is 0.
    void border(const CRect& r, const Border& b) {
        if (b.type == 0 || b.style == 0) return;
        const COLORREF color = orDefault(b.color, 0);
        const bool outline = b.type & 16;
        if (outline || (b.type & 1)) line(dc_, r.left, r.top, r.left, r.bottom, color);
        if (outline || (b.type & 2)) line(dc_, r.left, r.top, r.right, r.top, color);
        if (outline || (b.type & 4)) line(dc_, r.right - 1, r.top, r.right - 1, r.bottom, color);
        if (outline || (b.type & 8)) line(dc_, r.left, r.bottom - 1, r.right, r.bottom - 1, color);
    }

    void editor(const CRect& r, const CellStyle& style) {
        const win::EditBuffer& e = g_.editor_;
        dc_.FillSolidRect(r, GetSysColor(COLOR_WINDOW));
        dc_.SaveDC();
        dc_.IntersectClipRect(r);
        const HFONT font = g_.fontHandle(style.font);
        dc_.SelectObject(font);
        dc_.SetBkMode(TRANSPARENT);
        const std::u16string_view t = e.text();
        // Pixels taken by the first n characters. Selection, text runs and caret are all placed
        // from it, so it must measure with the font that draws the text.
        auto width = [&](int n) { return win::textExtent(font, t.substr(0, std::size_t(n))).cx; };
        // Measured on fixed letters, so that the line and the caret keep their height when the
        // text is empty.
        const int height = win::textExtent(font, u"Ag").cy;
        const int y = (r.top + r.bottom - height) / 2;
        const int x = r.left + 2;
        if (e.hasSelection()) {
            dc_.FillSolidRect(CRect(x + width(e.selStart()), y, x + width(e.selEnd()), y + height), GetSysColor(COLOR_HIGHLIGHT));
        }
        dc_.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        // Three runs, as the selected part has another colour: with "HEA 200" and characters 4 to
        // 7 selected they are "HEA ", "200" and nothing. The highlight is filled first because the
        // text has a transparent background.
        dc_.TextOut(x, y, t.substr(0, std::size_t(e.selStart())));
        dc_.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc_.TextOut(x + width(e.selStart()), y, t.substr(std::size_t(e.selStart()), std::size_t(e.selEnd() - e.selStart())));
        dc_.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc_.TextOut(x + width(e.selEnd()), y, t.substr(std::size_t(e.selEnd())));
        const int caret = x + width(e.caret());
        line(dc_, caret, y, caret, y + height, GetSysColor(COLOR_WINDOWTEXT));
        dc_.RestoreDC(-1);
    }

    void headerCell(const CRect& r, std::u16string_view label, const Font& font, bool current) {
        // Headers of selected rows and columns are darkened halfway to grey: 0xC0 becomes (192 +
        // 128) / 2 = 160.
        const COLORREF back = current ? mix(g_.colors_.headerBack, 0x808080) : g_.colors_.headerBack;
        dc_.FillSolidRect(r, orDefault(back, GetSysColor(COLOR_BTNFACE)));
        line(dc_, r.left, r.top, r.right - 1, r.top, GetSysColor(COLOR_BTNHIGHLIGHT));
        line(dc_, r.left, r.top, r.left, r.bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        // The shadow is drawn after the highlight and takes the corners they share, which gives
        // the raised look.
        line(dc_, r.right - 1, r.top, r.right - 1, r.bottom, GetSysColor(COLOR_BTNSHADOW));
        line(dc_, r.left, r.bottom - 1, r.right, r.bottom - 1, GetSysColor(COLOR_BTNSHADOW));
        text(r, label, font, orDefault(g_.colors_.headerFore, GetSysColor(COLOR_BTNTEXT)), DT_CENTER);
    }

    void headers() {
        // A hidden header has size 0, and its part below is skipped.
        const int hw = g_.headerWidth(), hh = g_.headerHeight();
        if (hh > 0) {
            dc_.SaveDC();
            // Keeps the column headers out of the corner at the left; the row headers are clipped
            // below the corner in the same way.
            dc_.IntersectClipRect(CRect(hw, 0, client_.right, hh));
            for (std::int32_t c = g_.left_; c <= lastCol_; ++c) {
                // A header spanning columns is painted once, by its anchor, across all of them.
                if (s_.liesUnderSpan(c, 0)) continue;
                std::u16string label = s_.text(c, 0);
                if (label.empty()) label = columnName(c);
                // With no block selection_ is the active cell, so its row and column headers are
                // darkened even when nothing is selected.
                headerCell(spanRect(c, 0, nullptr), label, s_.font(c, 0), c >= selection_.col1 && c <= selection_.col2);
            }
            dc_.RestoreDC(-1);
        }
        if (hw > 0) {
            dc_.SaveDC();
            dc_.IntersectClipRect(CRect(0, hh, hw, client_.bottom));
            for (std::int32_t r = g_.top_; r <= lastRow_; ++r) {
                std::u16string label = s_.text(0, r);
                if (label.empty()) label = formatNumber(r);
                headerCell(g_.cellRect(0, r), label, s_.font(0, r), r >= selection_.row1 && r <= selection_.row2);
            }
            dc_.RestoreDC(-1);
        }
        if (hw > 0 && hh > 0) headerCell(CRect(0, 0, hw, hh), u"", s_.font(0, 0), false);
    }

    void activeCell() {
        // A sheet without rows or columns has no cell to frame, whatever active_ holds.
        if (s_.colCount() < 1 || s_.rowCount() < 1) return;
        const auto [col, row] = g_.active_;
        if (col < g_.left_ || row < g_.top_ || col > lastCol_ || row > lastRow_) return;
        const CRect r = spanRect(col, row, nullptr);
        dc_.SaveDC();
        dc_.IntersectClipRect(CRect(g_.headerWidth(), g_.headerHeight(), client_.right, client_.bottom));
        const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
        dc_.Draw3dRect(r.left, r.top, r.Width(), r.Height(), frame, frame);
        // A second frame one pixel further in makes the outline 2 pixels thick.
        dc_.Draw3dRect(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2, frame, frame);
        dc_.RestoreDC(-1);
    }

    void tip() {
        if (g_.tip_.empty()) return;
        POINT at = win::cursorPos();
        g_.ScreenToClient(&at);
        const HFONT font = CreateFontIndirect(&g_.textTip.font);
        const SIZE size = win::textExtent(font, g_.tip_);
        // Sits 8 pixels right of and 16 below the pointer, in client coordinates. The 6 and 4 are
        // margins of 3 at each side and 2 above and below: a text of 60 by 15 gets a box of 66 by
        // 19.
        CRect r(at.x + 8, at.y + 16, at.x + 8 + size.cx + 6, at.y + 16 + size.cy + 4);
        dc_.FillSolidRect(r, g_.textTip.back);
        dc_.Draw3dRect(r.left, r.top, r.Width(), r.Height(), 0, 0);
        dc_.SelectObject(font);
        dc_.SetTextColor(g_.textTip.fore);
        dc_.SetBkMode(TRANSPARENT);
        dc_.TextOut(r.left + 3, r.top + 2, g_.tip_);
        // The font was made for this tip, so it must be freed here, and it has to leave the DC
        // first: a font still selected cannot be deleted properly.
        dc_.SelectObject(HFONT_NULL);
        DeleteObject(font);
    }

    const CSpreadWnd& g_;
    const Sheet& s_;
    CDC& dc_;
    // Worked out once, so that all steps of one paint agree on where the view ends.
    const CSpreadWnd::ScrollBars bars_;
    CRect client_;  // the part that shows cells
    std::int32_t lastCol_ = 0, lastRow_ = 0;
    Block selection_;
};

void CSpreadWnd::OnPaint(CDC* dc) {
    const int saved = dc->SaveDC();
    GridPainter(*this, *dc).paint();
    // Goes back to the level saved at the start, not just one step, so the caller's DC is as it
    // was whatever the painter selected.
    dc->RestoreDC(saved);
}

}  // namespace vrk::spread
