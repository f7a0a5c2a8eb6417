#pragma once
// The grid control's window, class "fpUSpread70": it shows one Sheet with headers, lets a person
// move the active cell, select blocks, edit cells in place, tick check boxes, press buttons,
// choose from list cells and copy and paste, and tells its parent (spread_messages.h). The SS*
// calls (spread_api.h) are its programming interface.
#include <map>
#include <string>
#include <vector>

#include "platform/spread/sheet.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/controls/edit_buffer.h"
#include "platform/win/controls/person.h"
#include "platform/win/gdi/font.h"
#include "platform/win/wnd.h"

namespace vrk::spread {

constexpr const char16_t* kGridClassName = u"fpUSpread70";
// The drop button of a list cell takes this many pixels at the cell's right, its grid line
// included; a press there drops the list.
constexpr int kDropButtonWidth = 14;

// Registers the class with the window system, so that templates and CreateWindow make grids.
// Done at load; calling again changes nothing.
void registerGridClass();

// The window system's description of a cell font, and back (a height of 0 or below counts as
// its size, the default 15 pixels for 0).
LOGFONT logFont(const Font& font);
Font fontFromLogFont(const LOGFONT& font);

struct CellPos {
    std::int32_t col = 1, row = 1;
    bool operator==(const CellPos&) const = default;
};

// A selected block; kWhole (-1) in both columns (or rows) means whole rows (or columns).
struct Block {
    std::int32_t col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    bool operator==(const Block&) const = default;
};

struct TextTipSettings {
    int mode = 0;   // 0 off, 1 fixed, 2 floating: a cell whose text does not fit shows it whole
    int delay = 500;  // milliseconds
    LOGFONT font;
    COLORREF back = 0xE1FFFF, fore = 0;
};

class CSpreadWnd : public CWnd, public win::PersonActions {
public:
    CSpreadWnd();
    ~CSpreadWnd() override;

    // The grid of a window handle; null when the handle names no grid.
    static CSpreadWnd* fromHandle(HWND hwnd);

    Sheet& sheet() { return sheet_; }
    const Sheet& sheet() const { return sheet_; }
    // After the sheet was changed from outside (a call, a loaded file): keeps the active cell and
    // the view inside the counts and repaints.
    void sheetChanged();

    // ---- numbered properties
    bool boolProp(int n) const;
    void setBoolProp(int n, bool on);
    long intProp(int n) const;
    void setIntProp(int n, long value);

    // ---- active cell, selection, view
    CellPos activeCell() const { return active_; }
    // Ends an edit first (committing it); false outside the counts.
    bool setActiveCell(std::int32_t col, std::int32_t row);
    bool hasBlock() const { return hasBlock_; }
    Block block() const { return block_; }
    bool setBlock(const Block& b);
    void clearBlock();
    CellPos topLeft() const { return {left_, top_}; }
    bool setTopLeft(std::int32_t col, std::int32_t row);
    // The first and last body rows (columns) that show, at least partly.
    std::int32_t lastVisibleRow() const;
    std::int32_t lastVisibleCol() const;

    // ---- in-cell editing
    bool editing() const { return editing_; }
    // Starts editing the active cell with its text; `selectAll` selects it, else the caret
    // goes to the end. False for a cell that takes no input.
    bool startEdit(bool selectAll);
    // Ends the edit: `commit` writes the text (false when the cell refuses it: the edit stays).
    bool endEdit(bool commit);
    const win::EditBuffer& editor() const { return editor_; }
    bool setEditSel(int start, int end);
    // Whether a person may change the cell: inside the counts, unlocked, and of a kind that
    // takes input.
    bool takesInput(std::int32_t col, std::int32_t row) const;
    // Whether a person may type into the cell: it takes input, is of a kind typed into (no
    // check box, button or fixed list) and is no cell hidden under a span.
    bool takesText(std::int32_t col, std::int32_t row) const;
    // Writes the cell's display text as a change of the person's (a replacement found for
    // them): only into a cell that takes text, into a number cell only a number it can hold.
    // An edit of the cell is dropped first. A change sets the changes-made flag and is told to
    // the parent (SSM_DATACHANGE). False when the cell refuses the text.
    bool personSetText(std::int32_t col, std::int32_t row, std::u16string_view text);

    // ---- clipboard, as tab-separated rows
    bool copySelection();
    bool cutSelection();
    bool paste();
    // The selected block as tab-separated rows ("\r\n" after each row).
    std::u16string selectionText() const;

    // ---- looks
    // Selection, header and locked-cell colours; the first three pairs start as the system's.
    struct Colors {
        COLORREF selBack = 0, selFore = 0;
        COLORREF headerBack = 0, headerFore = 0;
        COLORREF lockBack = 0xFFFFFFFF, lockFore = 0xFFFFFFFF;  // 0xFFFFFFFF: the cell's own
        COLORREF grid = 0xC0C0C0;
    };
    Colors& colors() { return colors_; }
    int appearance = 1;
    int backColorStyle = 0;
    int gridType = 1;
    bool noteIndicator = true;
    TextTipSettings textTip;
    // The tip that shows now, empty when none.
    const std::u16string& shownTip() const { return tip_; }
    struct ActionKey {
        bool shift = false, ctrl = false;
        UINT key = 0;
    };
    ActionKey actionKeys[3];
    // The row-header column and header row in pixels, 0 when hidden.
    int headerWidth() const;
    int headerHeight() const;
    // The part of the client area that shows cells: all of it but the scroll bars, which show
    // when the rows (or columns) do not fit, or the view starts past the first one.
    CRect viewRect() const;
    bool hasVerticalScrollBar() const { return scrollBars().vertical; }
    bool hasHorizontalScrollBar() const { return scrollBars().horizontal; }
    // Where a cell lies in the client area (relative to the view; may lie outside it).
    CRect cellRect(std::int32_t col, std::int32_t row) const;
    // The cell under a client point: row or column 0 for the headers, -1 for none.
    CellPos hitTest(CPoint p) const;

    // ---- PersonActions: the active list cell's entries
    bool personChoose(std::u16string_view text) override;
    bool personChooseIndex(int index, bool doubleClick = false) override;
    bool personTick(int state, int index = -1) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint(CDC* dc) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKillFocus(CWnd* newWnd) override;
    UINT OnGetDlgCode() override;

private:
    friend class GridPainter;
    struct ScrollBars {
        bool vertical = false, horizontal = false;
        CRect view;  // the client area without them
    };
    ScrollBars scrollBars() const;
    // A click on a scroll bar: an arrow moves by one row (column), the track by a page.
    bool scrollBarClick(CPoint p);
    int visibleCols() const;  // body columns that show whole, at least 1
    LRESULT toParent(UINT message, WPARAM wParam, LPARAM lParam);
    void repaint();
    void moveTo(std::int32_t col, std::int32_t row, bool extend);
    // Where a key's move to `to` lands: a cell hidden under a span is never active, the move
    // takes the span's anchor, or from inside that span goes past it (and stays when nothing
    // lies past it).
    CellPos offSpans(CellPos to) const;
    void scrollIntoView(std::int32_t col, std::int32_t row);
    void rowChanged(std::int32_t oldRow);
    bool isActionKey(int action, UINT key) const;
    // A person's change of a cell: sets the changes-made flag and tells the parent.
    void personChanged(std::int32_t col, std::int32_t row);
    void toggleCheck();
    bool choose(int index);
    bool dropList();
    // Where the drop button of the list cell (an anchor, when it spans) begins, in client
    // coordinates.
    int dropButtonLeft(CellPos cell) const;
    bool clearSelection();
    std::vector<std::u16string> listItems(std::int32_t col, std::int32_t row) const;
    // The selection's corners, inside the counts (the active cell when there is no block).
    Block selectedCells() const;
    int visibleRows() const;  // body rows that show whole, at least 1
    HFONT fontHandle(const Font& f) const;
    // The bitmap a picture name shows: "#<handle>" names a bitmap handle, anything else a file.
    HBITMAP pictureHandle(const std::u16string& name) const;

    Sheet sheet_;
    std::map<int, bool> bools_;
    std::map<int, long> ints_;
    CellPos active_;
    CellPos anchor_;  // where a Shift selection started
    bool hasBlock_ = false;
    Block block_;
    std::int32_t top_ = 1, left_ = 1;
    bool editing_ = false;
    bool editByTyping_ = false;  // arrows end an edit that typing started
    win::EditBuffer editor_;
    bool buttonDown_ = false;  // a button or check-box cell is being pressed
    CellPos pressed_;
    Colors colors_;
    std::u16string tip_;
    mutable std::map<std::u16string, HFONT> fonts_;
    mutable std::map<std::u16string, HBITMAP> pictures_;  // picture files, loaded once
};

}  // namespace vrk::spread
