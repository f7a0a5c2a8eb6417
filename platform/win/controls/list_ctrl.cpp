/*
 * Keeps a list view's items, columns, selection and painting in the control itself and reports to
 * the parent through notifications. The list is scrolled in rows, one item to a row or, in icon
 * view, as many as fit; rows_ handles the rows, and the geometry functions turn item indices into
 * rectangles. Hit testing and painting share those rectangles, so they must stay in step. Mouse
 * and keyboard selection goes through personSelect, and it and SetItemState both end in
 * changeState, where the parent may refuse a change. A notification can run parent code that
 * removes items or destroys the window, so changeState and personSelect check again before they go
 * on.
 */
#include "platform/win/controls/list_ctrl.h"

#include <algorithm>

#include "platform/win/controls/image_list.h"
#include "platform/win/controls/item_list.h"
#include "platform/win/controls/paint.h"
#include "platform/win/window_system.h"

namespace paint = vrk::win::paint;

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"SysListView32", u"", style, rect, parent, id);
}

// ---------------------------------------------------------------- geometry

int CListCtrl::headerHeight() const { return hasHeader() ? paint::lineHeight(*this) + 6 : 0; }

// Explicit spacing counts only when both parts are positive; otherwise the cell is derived from
// the icon and the font. With a 32x32 icon and a line height of 16 that gives max(48, 64) = 64
// wide and 32 + 32 + 12 = 76 high.
CSize CListCtrl::cellSize() const {
    if (spacing_.cx > 0 && spacing_.cy > 0) return spacing_;
    const SIZE icon = normal_ ? normal_->size() : SIZE{32, 32};
    const int lh = paint::lineHeight(*this);
    return CSize(std::max<int>(icon.cx + 16, 64), icon.cy + 2 * lh + 12);
}

int CListCtrl::columnsPerRow() const {
    if (!iconView()) return 1;
    CRect client;
    GetClientRect(&client);
    // The scroll bar's width is taken off whether or not the bar shows. The bar depends on the row
    // count, which depends on this result, so the reservation avoids a circle. At least 1 is
    // returned because callers divide by it.
    return std::max<int>(1, (client.Width() - paint::kScrollBarWidth) / std::max<int>(1, cellSize().cx));
}

int CListCtrl::rowCount() const {
    const int n = GetItemCount();
    // Rounds up so that a partly filled last row counts: 10 items in 4 columns give (10 + 3) / 4 =
    // 3 rows.
    return iconView() ? (n + columnsPerRow() - 1) / columnsPerRow() : n;
}

// rows_ keeps the area and row height computed here, so whatever changes the client size, image
// lists, spacing or item count has to lead back to this. The top row is clamped last, once the new
// measures are in place.
void CListCtrl::layout() {
    CRect client;
    GetClientRect(&client);
    client.top += headerHeight();
    rows_.area = client;
    if (iconView()) {
        rows_.itemHeight = cellSize().cy;
    } else {
        int h = paint::lineHeight(*this) + 2;
        // A small image taller than the text line raises the row height, with one pixel left
        // between neighbouring images.
        if (small_) h = std::max<int>(h, small_->size().cy + 1);
        rows_.itemHeight = h;
    }
    rows_.scrollBarAllowed = !(GetStyle() & LVS_NOSCROLL);
    rows_.clampTop(rowCount());
}

void CListCtrl::OnSize(UINT, int, int) { layout(); }

// In icon view this is the item's cell: with 4 columns, item 7 sits in column 7 % 4 = 3. In report
// view the width is the sum of the column widths, which may be less or more than the row's;
// without columns, or in another view, it is the whole row.
CRect CListCtrl::bounds(int index) const {
    const CRect row = rows_.itemRect(rowOf(index), rowCount());
    if (iconView()) {
        const int cw = cellSize().cx;
        const int x = row.left + (index % columnsPerRow()) * cw;
        return CRect(x, row.top, x + cw, row.bottom);
    }
    int width = 0;
    for (const auto& c : columns_) width += c.width;
    if (view() != LVS_REPORT || columns_.empty()) width = row.Width();
    return CRect(row.left, row.top, row.left + width, row.bottom);
}

CRect CListCtrl::iconRect(int index) const {
    const CRect b = bounds(index);
    if (iconView()) {
        const SIZE s = normal_ ? normal_->size() : SIZE{32, 32};
        const int x = b.left + (b.Width() - s.cx) / 2;
        return CRect(x, b.top + 2, x + s.cx, b.top + 2 + s.cy);
    }
    // Without a small image list the rectangle has no width, so no point can hit it and the label
    // starts at its left edge.
    const int w = small_ ? small_->size().cx : 0;
    return CRect(b.left + 2, b.top, b.left + 2 + w, b.bottom);
}

CRect CListCtrl::labelRect(int index) const {
    const CRect b = bounds(index);
    const CRect icon = iconRect(index);
    if (iconView()) return CRect(b.left + 2, icon.bottom + 2, b.right - 2, b.bottom - 2);
    // In report view the label ends with the first column. With that column 100 wide and 16-pixel
    // images, the icon covers 2 to 18 and the label 20 to 100, measured from the row's left edge.
    const int first = columns_.empty() || view() != LVS_REPORT ? b.Width() : columns_[0].width;
    return CRect(icon.right + (small_ ? 2 : 0), b.top, b.left + first, b.bottom);
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
    if (!rect || index < 0 || index >= GetItemCount()) return FALSE;
    switch (code) {
    case LVIR_ICON: *rect = iconRect(index); break;
    case LVIR_LABEL: *rect = labelRect(index); break;
    default: *rect = bounds(index); break;
    }
    return TRUE;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
    if (!info) return -1;
    // The result is set to a miss first, so each early return leaves a valid answer in the
    // caller's structure.
    info->iItem = -1;
    info->flags = LVHT_NOWHERE;
    const int row = rows_.hit(info->pt, rowCount());
    if (row < 0) return -1;
    const int first = iconView() ? row * columnsPerRow() : row;
    // The last row may hold fewer items than there are columns, so the range is cut at the item
    // count.
    const int last = std::min(GetItemCount(), first + (iconView() ? columnsPerRow() : 1));
    // In report view without full-row selection only the icon and the first column's label can be
    // hit. With it, the rest of the row counts as the label. In icon view the gaps around the
    // picture and caption remain a miss.
    const bool fullRow = (exStyle_ & LVS_EX_FULLROWSELECT) || view() != LVS_REPORT;
    for (int i = first; i < last; ++i) {
        if (iconRect(i).PtInRect(info->pt)) info->flags = LVHT_ONITEMICON;
        else if (labelRect(i).PtInRect(info->pt) || (fullRow && !iconView() && bounds(i).PtInRect(info->pt))) info->flags = LVHT_ONITEMLABEL;
        else continue;
        info->iItem = i;
        return i;
    }
    return -1;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info;
    info.pt = point;
    const int i = HitTest(&info);
    if (flags) *flags = info.flags;
    return i;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
    if (index < 0 || index >= GetItemCount()) return FALSE;
    // The row area and height are brought up to date before scrolling, since the answer depends on
    // both.
    layout();
    rows_.ensureVisible(rowOf(index), rowCount());
    Invalidate();
    return TRUE;
}

int CListCtrl::GetTopIndex() const { return iconView() ? rows_.top * columnsPerRow() : rows_.top; }
int CListCtrl::GetCountPerPage() const { return rows_.visibleCount() * (iconView() ? columnsPerRow() : 1); }

// Returns the effective spacing from before the call, which may be the derived one. Passing zero
// or less for either value goes back to the derived size.
CSize CListCtrl::SetIconSpacing(int cx, int cy) {
    const CSize old = cellSize();
    spacing_ = CSize(cx, cy);
    layout();
    Invalidate();
    return old;
}

// ---------------------------------------------------------------- items and columns

int CListCtrl::InsertItem(int index, std::u16string_view text, int image) {
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = std::u16string(text);
    item.iImage = image;
    return InsertItem(item);
}

int CListCtrl::InsertItem(const LVITEM& in) {
    if (in.iItem < 0) return -1;
    Item item;
    // Each item gets a first text, even an empty one. Sorting, finding and icon painting read
    // texts[0] without a check.
    item.texts.push_back((in.mask & LVIF_TEXT) ? in.pszText : std::u16string());
    if (in.mask & LVIF_IMAGE) item.image = in.iImage;
    if (in.mask & LVIF_PARAM) item.param = in.lParam;
    int at = std::min(in.iItem, GetItemCount());
    // With a sort style the requested index is ignored beyond its sign check. The scan stops at
    // the first item that must follow the new one, so equals keep insertion order: adding "B" to
    // ascending "a", "b", "b" puts it at 3.
    const DWORD sort = GetStyle() & (LVS_SORTASCENDING | LVS_SORTDESCENDING);
    if (sort) {
        at = 0;
        while (at < GetItemCount()) {
            const int c = vrk::win::compareNoCase(items_[std::size_t(at)].texts[0], item.texts[0]);
            if ((sort & LVS_SORTASCENDING) ? c > 0 : c < 0) break;
            ++at;
        }
    }
    items_.insert(items_.begin() + at, std::move(item));
    // The mark belongs to an item, not a position, so it moves along when something is inserted at
    // or before it. An unset mark of -1 is never affected.
    if (mark_ >= at) ++mark_;
    layout();
    NMLISTVIEW nm;
    nm.hdr.code = LVN_INSERTITEM;
    nm.iItem = at;
    NotifyParent(nm.hdr);
    // State is applied only after the item is in the list, and through SetItemState, so that the
    // change notifications and the single-selection rule apply to new items too.
    if ((in.mask & LVIF_STATE) && in.stateMask) SetItemState(at, in.state, in.stateMask);
    Invalidate();
    return at;
}

BOOL CListCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount()) return FALSE;
    NMLISTVIEW nm;
    nm.hdr.code = LVN_DELETEITEM;
    nm.iItem = index;
    nm.lParam = items_[std::size_t(index)].param;
    // The parent is told before the erase, while the index and the item's data are still valid.
    // Its answer is not used, so it can't stop the deletion.
    NotifyParent(nm.hdr);
    items_.erase(items_.begin() + index);
    if (mark_ == index) mark_ = -1;
    else if (mark_ > index) --mark_;
    layout();
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    NMLISTVIEW nm;
    // One message stands for the whole list; no LVN_DELETEITEM follows for the separate items. A
    // parent that owns memory behind the item data must release it on this message, while the
    // items still exist.
    nm.hdr.code = LVN_DELETEALLITEMS;
    NotifyParent(nm.hdr);
    items_.clear();
    mark_ = -1;
    rows_.top = 0;
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::SetItemText(int index, int subItem, std::u16string_view text) {
    if (index < 0 || index >= GetItemCount() || subItem < 0) return FALSE;
    auto& texts = items_[std::size_t(index)].texts;
    // Texts grow on demand, so an item may hold fewer texts than there are columns. Setting
    // subitem 3 on a new item makes four texts, with 1 and 2 empty; GetItemText returns an empty
    // string for those not there.
    if (texts.size() <= std::size_t(subItem)) texts.resize(std::size_t(subItem) + 1);
    texts[std::size_t(subItem)] = std::u16string(text);
    Invalidate();
    return TRUE;
}

std::u16string CListCtrl::GetItemText(int index, int subItem) const {
    if (index < 0 || index >= GetItemCount() || subItem < 0) return {};
    const auto& texts = items_[std::size_t(index)].texts;
    return std::size_t(subItem) < texts.size() ? texts[std::size_t(subItem)] : std::u16string();
}

BOOL CListCtrl::SetItemData(int index, std::uintptr_t data) {
    if (index < 0 || index >= GetItemCount()) return FALSE;
    items_[std::size_t(index)].param = LPARAM(data);
    return TRUE;
}

std::uintptr_t CListCtrl::GetItemData(int index) const {
    // A bad index gives 0, which a caller can't tell from an item whose data is 0.
    return index >= 0 && index < GetItemCount() ? std::uintptr_t(items_[std::size_t(index)].param) : 0;
}

BOOL CListCtrl::SetItem(const LVITEM& in) {
    if (in.iItem < 0 || in.iItem >= GetItemCount()) return FALSE;
    Item& item = items_[std::size_t(in.iItem)];
    if (in.mask & LVIF_TEXT) SetItemText(in.iItem, in.iSubItem, in.pszText);
    if (in.mask & LVIF_IMAGE) item.image = in.iImage;
    if (in.mask & LVIF_PARAM) item.param = in.lParam;
    // State comes last because its notifications can run parent code that changes the list, after
    // which the item reference may no longer be valid. A refusal by the parent does not alter the
    // TRUE returned here.
    if (in.mask & LVIF_STATE) SetItemState(in.iItem, in.state, in.stateMask);
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* out) const {
    if (!out || out->iItem < 0 || out->iItem >= GetItemCount()) return FALSE;
    const Item& item = items_[std::size_t(out->iItem)];
    if (out->mask & LVIF_TEXT) out->pszText = GetItemText(out->iItem, out->iSubItem);
    if (out->mask & LVIF_IMAGE) out->iImage = item.image;
    if (out->mask & LVIF_PARAM) out->lParam = item.param;
    if (out->mask & LVIF_STATE) out->state = item.state & out->stateMask;
    return TRUE;
}

// The single place where an item's state changes. It returns false when the parent refuses, or
// when the window or the index is gone after a notification. Callers must pass a valid index.
bool CListCtrl::changeState(int index, UINT state, UINT mask) {
    Item& item = items_[std::size_t(index)];
    const UINT old = item.state;
    // Only bits in the mask change: an item focused and selected (3), given state 0 and mask
    // LVIS_SELECTED (2), ends as 1, still focused. If nothing changes, the call succeeds without
    // notifying.
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old) return true;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.uOldState = old;
    nm.uNewState = now;
    nm.uChanged = LVIF_STATE;
    nm.lParam = item.param;
    nm.hdr.code = LVN_ITEMCHANGING;
    // The handle is saved before the parent runs, so that a later lookup can tell whether this
    // object still has its window. A nonzero answer to LVN_ITEMCHANGING refuses the change.
    const HWND self = GetSafeHwnd();
    if (NotifyParent(nm.hdr)) return false;
    if (CWnd::FromHandle(self) != this || index >= GetItemCount()) return false;
    // Only one item holds the focus; in single selection only one is selected.
    if (now & ~old & LVIS_FOCUSED)
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != index && (items_[std::size_t(i)].state & LVIS_FOCUSED)) changeState(i, 0, LVIS_FOCUSED);
    // The others are cleared before this item is set, each with its own notifications. The
    // recursion goes one level deep, because clearing a bit never enters these loops.
    if ((now & ~old & LVIS_SELECTED) && (GetStyle() & LVS_SINGLESEL))
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != index && (items_[std::size_t(i)].state & LVIS_SELECTED)) changeState(i, 0, LVIS_SELECTED);
    // Clearing the others has notified the parent again, so the window and index are checked once
    // more. The item is then looked up afresh, as the earlier reference may be stale.
    if (CWnd::FromHandle(self) != this || index >= GetItemCount()) return false;
    items_[std::size_t(index)].state = now;
    Invalidate();
    nm.hdr.code = LVN_ITEMCHANGED;
    NotifyParent(nm.hdr);
    return true;
}

// Index -1 applies the change to every item and returns TRUE even if the parent refuses some. For
// one item, FALSE also means that the parent refused.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    if (index == -1) {
        for (int i = 0; i < GetItemCount(); ++i) changeState(i, state, mask);
        return TRUE;
    }
    if (index < 0 || index >= GetItemCount()) return FALSE;
    return changeState(index, state, mask);
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
    return index >= 0 && index < GetItemCount() ? items_[std::size_t(index)].state & mask : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
    // The search begins after `start`, so -1 includes item 0 and passing each result back in walks
    // through all matches. When both flags are given an item must satisfy both; with neither, the
    // next item is returned.
    for (int i = std::max(0, start + 1); i < GetItemCount(); ++i) {
        const UINT s = items_[std::size_t(i)].state;
        if (((flags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) || ((flags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED))) continue;
        return i;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const {
    return UINT(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.state & LVIS_SELECTED; }));
}

// The mark is the fixed end of a Shift range. It is stored unchecked here; personSelect tests its
// range before using it.
int CListCtrl::SetSelectionMark(int index) {
    const int old = mark_;
    mark_ = index;
    return old;
}

int CListCtrl::FindItem(const LVFINDINFO* find, int start) const {
    if (!find) return -1;
    for (int i = std::max(0, start + 1); i < GetItemCount(); ++i) {
        const Item& item = items_[std::size_t(i)];
        // When both LVFI_PARAM and LVFI_STRING are given, either match is enough. Strings are
        // compared with the first column only, ignoring case, and the search does not wrap round
        // to the start.
        if ((find->flags & LVFI_PARAM) && item.param == find->lParam) return i;
        if (find->flags & LVFI_STRING) {
            const bool hit = (find->flags & LVFI_PARTIAL) ? vrk::win::startsWithNoCase(item.texts[0], find->psz)
                                                          : vrk::win::compareNoCase(item.texts[0], find->psz) == 0;
            if (hit) return i;
        }
    }
    return -1;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int which) {
    // Anything but LVSIL_NORMAL selects the small list. The old list is handed back, not deleted,
    // and the layout is redone because image size sets the cell and row heights.
    CImageList*& slot = which == LVSIL_NORMAL ? normal_ : small_;
    CImageList* old = slot;
    slot = images;
    layout();
    Invalidate();
    return old;
}

CImageList* CListCtrl::GetImageList(int which) const { return which == LVSIL_NORMAL ? normal_ : small_; }

int CListCtrl::InsertColumn(int index, std::u16string_view heading, int format, int width, int) {
    LVCOLUMN c;
    // A negative width leaves LVCF_WIDTH out, so the column keeps its default width.
    c.mask = LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0);
    c.pszText = std::u16string(heading);
    c.fmt = format;
    c.cx = width;
    return InsertColumn(index, c);
}

int CListCtrl::InsertColumn(int index, const LVCOLUMN& in) {
    if (index < 0) return -1;
    Column c;
    if (in.mask & LVCF_TEXT) c.heading = in.pszText;
    if (in.mask & LVCF_FMT) c.format = in.fmt;
    if ((in.mask & LVCF_WIDTH) && in.cx >= 0) c.width = in.cx;
    index = std::min(index, GetColumnCount());
    columns_.insert(columns_.begin() + index, std::move(c));
    Invalidate();
    return index;
}

BOOL CListCtrl::DeleteColumn(int index) {
    if (index < 0 || index >= GetColumnCount()) return FALSE;
    columns_.erase(columns_.begin() + index);
    // The first text stays even when column 0 goes, because other code relies on texts[0] being
    // there. Items with too few texts have nothing to remove.
    for (auto& item : items_)
        if (std::size_t(index) < item.texts.size() && index > 0) item.texts.erase(item.texts.begin() + index);
    Invalidate();
    return TRUE;
}

int CListCtrl::GetColumnWidth(int index) const {
    return index >= 0 && index < GetColumnCount() ? columns_[std::size_t(index)].width : 0;
}

BOOL CListCtrl::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= GetColumnCount() || width < 0) return FALSE;
    columns_[std::size_t(index)].width = width;
    Invalidate();
    return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    const DWORD old = exStyle_;
    // Replaces all the extended bits. To add one, a caller must pass the existing ones as well.
    exStyle_ = style;
    Invalidate();
    return old;
}

// ---------------------------------------------------------------- the person

void CListCtrl::personSelect(int index, UINT flags) {
    // Each changeState below may let the parent destroy the control, so the loops test `alive` and
    // the steps after them test it together with the index.
    const HWND self = GetSafeHwnd();
    auto alive = [&] { return CWnd::FromHandle(self) == this; };
    const bool single = (GetStyle() & LVS_SINGLESEL) != 0;
    if (index < 0) {
        // A press on empty space clears the selection, unless Ctrl or Shift is held; focus and
        // mark stay where they are.
        if (!(flags & (MK_CONTROL | MK_SHIFT)))
            for (int i = 0; i < GetItemCount() && alive(); ++i) changeState(i, 0, LVIS_SELECTED);
        return;
    }
    if (!single && (flags & MK_SHIFT) && mark_ >= 0 && mark_ < GetItemCount()) {
        // The mark does not move on a Shift selection, so the range turns about it: with the mark
        // at 3, Shift on 6 selects 3 to 6, and Shift on 1 then selects 1 to 3. Holding Ctrl too
        // keeps what is selected outside the range.
        const int lo = std::min(mark_, index), hi = std::max(mark_, index);
        for (int i = 0; i < GetItemCount() && alive(); ++i)
            if (i < lo || i > hi) {
                if (!(flags & MK_CONTROL)) changeState(i, 0, LVIS_SELECTED);
            } else {
                changeState(i, LVIS_SELECTED, LVIS_SELECTED);
            }
    } else if (!single && (flags & MK_CONTROL)) {
        changeState(index, GetItemState(index, LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
        mark_ = index;
    } else {
        // The others are deselected before the chosen item is selected. An item that is already
        // selected is left alone and causes no notification.
        for (int i = 0; i < GetItemCount() && alive(); ++i)
            if (i != index) changeState(i, 0, LVIS_SELECTED);
        if (alive() && index < GetItemCount()) changeState(index, LVIS_SELECTED, LVIS_SELECTED);
        mark_ = index;
    }
    if (alive() && index < GetItemCount()) {
        changeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
        EnsureVisible(index, FALSE);
    }
}

void CListCtrl::notifyActivate(UINT code, int index, CPoint point) {
    NMITEMACTIVATE nm;
    nm.hdr.code = code;
    nm.iItem = index;
    nm.ptAction = point;
    nm.uKeyFlags = (vrk::win::isKeyDown(VK_SHIFT) ? 0x4u : 0u) | (vrk::win::isKeyDown(VK_CONTROL) ? 0x1u : 0u);
    // The index is -1 for an action on empty space. The parent is still told, but no item data is
    // filled in.
    if (index >= 0 && index < GetItemCount()) nm.lParam = items_[std::size_t(index)].param;
    NotifyParent(nm.hdr);
}

void CListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    const HWND self = GetSafeHwnd();
    if (GetFocus() != this) SetFocus();
    if (CWnd::FromHandle(self) != this) return;
    // The scroll bar is painted inside the client area by this control, so a press on it has to be
    // sorted out before any item is tested.
    if (auto how = rows_.scrollHit(point, rowCount()); how != vrk::win::ListRows::ScrollHit::None) {
        if (rows_.scroll(how, rowCount())) Invalidate();
        // -2 means that no click is pending, as distinct from -1, a press on empty space, which is
        // still reported on release.
        pressed_ = -2;
        return;
    }
    const int i = HitTest(point);
    personSelect(i, flags);
    pressed_ = i;
}

void CListCtrl::OnLButtonUp(UINT, CPoint point) {
    // The click is reported for the item that was pressed, wherever the button is released. After
    // a double click the value is still -2 from the first release, so the second release sends no
    // further NM_CLICK.
    if (pressed_ == -2) return;
    const int i = pressed_;
    pressed_ = -2;
    notifyActivate(NM_CLICK, i, point);
}

void CListCtrl::OnLButtonDblClk(UINT, CPoint point) { notifyActivate(NM_DBLCLK, HitTest(point), point); }

void CListCtrl::OnRButtonDown(UINT, CPoint point) {
    const int i = HitTest(point);
    // A right press on a selected item keeps the whole selection, so that a menu can act on all of
    // it. An unselected item becomes the only one selected, and empty space changes nothing.
    if (i >= 0 && !GetItemState(i, LVIS_SELECTED)) personSelect(i, 0);
    notifyActivate(NM_RCLICK, i, point);
}

BOOL CListCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    // Each wheel message moves one row, whatever the size of `delta`; only its sign counts.
    if (rows_.scrollBy(delta > 0 ? -1 : 1, rowCount())) Invalidate();
    return TRUE;
}

void CListCtrl::OnKeyDown(UINT key, UINT, UINT) {
    NMLVKEYDOWN kd;
    kd.hdr.code = LVN_KEYDOWN;
    kd.wVKey = WORD(key);
    const HWND self = GetSafeHwnd();
    NotifyParent(kd.hdr);
    // The parent sees the key first and may have destroyed the window while handling it.
    if (CWnd::FromHandle(self) != this) return;
    const int n = GetItemCount();
    if (n == 0) return;
    // With no focused item, movement starts from item 0, so Down goes to item 1 in a one-column
    // view.
    const int focus = std::max(0, GetNextItem(-1, LVNI_FOCUSED));
    const int step = iconView() ? columnsPerRow() : 1;
    int to;
    switch (key) {
    case VK_LEFT: to = iconView() ? focus - 1 : focus; break;
    case VK_RIGHT: to = iconView() ? focus + 1 : focus; break;
    case VK_UP: to = focus - step; break;
    case VK_DOWN: to = focus + step; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_PRIOR: to = focus - GetCountPerPage(); break;
    case VK_NEXT: to = focus + GetCountPerPage(); break;
    case VK_SPACE:
        personSelect(focus, vrk::win::isKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
        return;
    case VK_RETURN: {
        NMHDR h{};
        h.code = NM_RETURN;
        NotifyParent(h);
        return;
    }
    default: Default(); return;
    }
    const UINT flags = vrk::win::isKeyDown(VK_SHIFT) ? MK_SHIFT : 0;
    // Moves past either end stop at the first or last item: with 10 items in 4 columns, Down from
    // 8 gives 12, cut to 9. Only Shift is passed on, so moving with Ctrl selects just as without
    // it.
    personSelect(std::clamp(to, 0, n - 1), flags);
}

void CListCtrl::OnSetFocus(CWnd*) {
    focused_ = true;
    // The selection colours and the focus rectangle depend on focused_, so the list is redrawn on
    // gaining and on losing the focus.
    Invalidate();
    NMHDR h{};
    h.code = NM_SETFOCUS;
    NotifyParent(h);
}

void CListCtrl::OnKillFocus(CWnd*) {
    focused_ = false;
    Invalidate();
    NMHDR h{};
    h.code = NM_KILLFOCUS;
    NotifyParent(h);
}

bool CListCtrl::personChoose(std::u16string_view text) {
    LVFINDINFO find;
    find.flags = LVFI_STRING;
    find.psz = std::u16string(text);
    const int i = FindItem(&find);
    return i >= 0 && personChooseIndex(i);
}

bool CListCtrl::personChooseIndex(int index, bool doubleClick) {
    if (!vrk::win::usableByPerson(*this) || index < 0 || index >= GetItemCount()) return false;
    // The click needs a point inside the visible rows, so the item is scrolled into view before
    // its rectangle is taken. The centre of the picture or label is used because HitTest accepts
    // it with or without full-row selection.
    EnsureVisible(index, FALSE);
    const CRect r = iconView() ? iconRect(index) : labelRect(index);
    vrk::win::personClickAt(*this, r.CenterPoint(), 0, doubleClick);
    return true;
}

// ---------------------------------------------------------------- painting

BOOL CListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CListCtrl::OnPaint(CDC* dc) {
    if (!dc) return;
    layout();
    CRect client;
    GetClientRect(&client);
    // The whole client area is filled here because OnEraseBkgnd reports the background as done
    // without drawing.
    dc->FillSolidRect(client, GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    dc->SelectObject(paint::fontOf(*this));
    dc->SetBkMode(TRANSPARENT);
    if (iconView()) paintIcons(*dc);
    else paintRows(*dc);
}

// A selection kept on show without the focus is drawn in the quieter button colour.
COLORREF CListCtrl::selectionBack() const { return GetSysColor(focused_ ? COLOR_HIGHLIGHT : COLOR_BTNFACE); }
COLORREF CListCtrl::selectionText() const { return GetSysColor(focused_ ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT); }

void CListCtrl::paintIcons(CDC& dc) {
    const int save = dc.SaveDC();
    const int count = rowCount();
    // Cells cut off at the bottom must not paint outside the rows. The saved state is restored
    // before the scroll bar is drawn, since the bar lies outside this clip.
    dc.IntersectClipRect(rows_.rowsArea(count));
    for (int i = std::max(0, GetTopIndex()); i < GetItemCount(); ++i) {
        const CRect b = bounds(i);
        // Items come in index order and their tops never decrease, so the first one below the area
        // ends the loop.
        if (b.top >= rows_.area.bottom) break;
        const Item& item = items_[std::size_t(i)];
        const bool selected = (item.state & LVIS_SELECTED) && (focused_ || (GetStyle() & LVS_SHOWSELALWAYS));
        const CRect icon = iconRect(i);
        if (normal_ && item.image >= 0) normal_->Draw(&dc, item.image, icon.TopLeft(), selected ? ILD_SELECTED : ILD_NORMAL);
        // The caption, centred under the picture, in at most two lines.
        CRect label = labelRect(i);
        // DT_CALCRECT only measures and overwrites the rectangle it is given, so it works on a
        // copy. The height is then capped by the label: in a 76-pixel cell with a 32-pixel icon,
        // 48 pixels of text are cut to 38.
        RECT measured = label;
        dc.DrawText(item.texts[0], &measured, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        CRect text(label.left, label.top, label.right, std::min<LONG>(label.bottom, label.top + (measured.bottom - measured.top)));
        if (selected) {
            // The band hugs the text with 4 pixels to spare and is centred: in a 60-pixel label,
            // text 36 wide gives a band of 40 starting 10 pixels in.
            const int w = std::min<int>(label.Width(), measured.right - measured.left + 4);
            CRect band(label.left + (label.Width() - w) / 2, text.top, label.left + (label.Width() + w) / 2, text.bottom);
            dc.FillSolidRect(band, selectionBack());
        }
        dc.SetTextColor(selected ? selectionText() : GetSysColor(COLOR_WINDOWTEXT));
        dc.DrawText(item.texts[0], &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (focused_ && (item.state & LVIS_FOCUSED)) dc.DrawFocusRect(text);
    }
    dc.RestoreDC(save);
    if (rows_.hasScrollBar(count)) {
        CRect bar(rows_.rowsArea(count).right, rows_.area.top, rows_.area.right, rows_.area.bottom);
        // Position, page and total are all in rows here, not items.
        paint::verticalScrollBar(dc, bar, rows_.top, rows_.visibleCount(), count);
    }
}

void CListCtrl::paintRows(CDC& dc) {
    const int count = rowCount();
    const bool report = view() == LVS_REPORT && !columns_.empty();
    if (hasHeader()) {
        int x = 0;
        for (const auto& c : columns_) {
            RECT cell{x, 0, x + c.width, headerHeight()};
            dc.FillSolidRect(cell, GetSysColor(COLOR_BTNFACE));
            RECT text{cell.left + 6, cell.top, cell.right - 4, cell.bottom};
            dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
            dc.DrawText(c.heading, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                                              (c.format == LVCFMT_RIGHT ? DT_RIGHT : c.format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT));
            dc.DrawEdge(&cell, EDGE_RAISED, BF_RECT);
            x += c.width;
        }
    }
    // Follows the same rule as HitTest, so the highlighted band matches the part of the row that
    // takes a click.
    const bool fullRow = (exStyle_ & LVS_EX_FULLROWSELECT) || !report;
    rows_.paint(dc, count, [&](int i, const CRect&) {
        const Item& item = items_[std::size_t(i)];
        const bool selected = (item.state & LVIS_SELECTED) && (focused_ || (GetStyle() & LVS_SHOWSELALWAYS));
        const CRect label = labelRect(i);
        const CRect band = fullRow ? bounds(i) : label;
        if (selected) dc.FillSolidRect(band, selectionBack());
        if (small_ && item.image >= 0) {
            const CRect icon = iconRect(i);
            small_->Draw(&dc, item.image, POINT{icon.left, icon.top + (icon.Height() - small_->size().cy) / 2}, ILD_TRANSPARENT);
        }
        int x = bounds(i).left;
        const int columns = report ? GetColumnCount() : 1;
        for (int c = 0; c < columns; ++c) {
            const int width = report ? columns_[std::size_t(c)].width : bounds(i).Width();
            // The first column uses the label rectangle, which begins after the icon; the others
            // span their full column width.
            CRect cell = c == 0 ? label : CRect(x, label.top, x + width, label.bottom);
            cell.left += 2;
            cell.right -= 2;
            // Text takes the selection colour only where the band lies behind it. Without full-row
            // selection the later columns keep the normal colour.
            const bool lit = selected && (c == 0 || fullRow);
            dc.SetTextColor(lit ? selectionText() : GetSysColor(COLOR_WINDOWTEXT));
            const int fmt = report ? columns_[std::size_t(c)].format : LVCFMT_LEFT;
            dc.DrawText(GetItemText(i, c), &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                                                      (fmt == LVCFMT_RIGHT ? DT_RIGHT : fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT));
            x += width;
        }
        if (exStyle_ & LVS_EX_GRIDLINES) {
            const CRect b = bounds(i);
            dc.FillSolidRect(CRect(b.left, b.bottom - 1, b.right, b.bottom), GetSysColor(COLOR_3DLIGHT));
        }
        // Drawn last so that neither the band, the texts nor the grid line cover it.
        if (focused_ && (item.state & LVIS_FOCUSED)) dc.DrawFocusRect(band);
    });
}
