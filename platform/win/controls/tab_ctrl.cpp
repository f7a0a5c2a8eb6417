/*
 * Keeps a row of tabs and the index of the selected one, -1 for none. Positions are not stored:
 * `GetItemRect` works them out from the font and the image list at each call, and painting, hit
 * testing and scripted clicks all use it, so they agree. Calls from the program change the
 * selection silently. Mouse and arrow keys go through `personSelect`, which asks the parent first
 * and tells it afterwards.
 */
#include "platform/win/controls/tab_ctrl.h"

#include <algorithm>

#include "platform/win/controls/image_list.h"
#include "platform/win/controls/item_list.h"
#include "platform/win/controls/paint.h"

namespace paint = vrk::win::paint;

namespace {
constexpr int kFirstTabX = 2;
constexpr int kTabTop = 2;
constexpr int kPadding = 6;
constexpr UINT TCM_GETITEMCOUNT = 0x1304, TCM_GETCURSEL = 0x130B, TCM_SETCURSEL = 0x130C;
}  // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"SysTabControl32", u"", style, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, std::u16string_view text) { return InsertItem(index, text, -1); }

// Both mask bits are set, so an image of -1 is stored as given and means a tab without a picture.
int CTabCtrl::InsertItem(int index, std::u16string_view text, int image) {
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = std::u16string(text);
    item.iImage = image;
    return InsertItem(index, item);
}

int CTabCtrl::InsertItem(int index, const TCITEM& item) {
    if (index < 0) return -1;
    // An index past the end appends: with three tabs, 99 becomes 3, and 3 is what the caller gets
    // back.
    index = std::min(index, GetItemCount());
    Item it;
    if (item.mask & TCIF_TEXT) it.text = item.pszText;
    if (item.mask & TCIF_IMAGE) it.image = item.iImage;
    if (item.mask & TCIF_PARAM) it.param = item.lParam;
    // Tabs from `index` on move up by one, so a selection at or behind it has to follow. With tab
    // 1 selected, an insert at 1 makes it 2.
    items_.insert(items_.begin() + index, std::move(it));
    // The first tab becomes the selection; later ones keep the selected tab selected.
    if (curSel_ < 0) curSel_ = 0;
    else if (curSel_ >= index && GetItemCount() > 1) ++curSel_;
    Invalidate();
    return index;
}

// The mask is input: only the fields it names are written, and the others keep what the caller had
// in them.
BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
    if (!item || index < 0 || index >= GetItemCount()) return FALSE;
    const Item& it = items_[std::size_t(index)];
    if (item->mask & TCIF_TEXT) item->pszText = it.text;
    if (item->mask & TCIF_IMAGE) item->iImage = it.image;
    if (item->mask & TCIF_PARAM) item->lParam = it.param;
    return TRUE;
}

BOOL CTabCtrl::SetItem(int index, const TCITEM& item) {
    if (index < 0 || index >= GetItemCount()) return FALSE;
    Item& it = items_[std::size_t(index)];
    if (item.mask & TCIF_TEXT) it.text = item.pszText;
    if (item.mask & TCIF_IMAGE) it.image = item.iImage;
    if (item.mask & TCIF_PARAM) it.param = item.lParam;
    Invalidate();
    return TRUE;
}

std::u16string CTabCtrl::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[std::size_t(index)].text : std::u16string();
}

BOOL CTabCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount()) return FALSE;
    items_.erase(items_.begin() + index);
    // Deleting the selected tab leaves none selected, and the parent is not told. Deleting one
    // before it moves the index down, so 2 becomes 1 and still means the same tab.
    if (curSel_ == index) curSel_ = -1;
    else if (curSel_ > index) --curSel_;
    Invalidate();
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    items_.clear();
    curSel_ = -1;
    Invalidate();
    return TRUE;
}

// Returns the former selection. A result of -1 can mean a bad index, or that no tab was selected
// before.
int CTabCtrl::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount()) return -1;
    const int old = curSel_;
    curSel_ = index;
    Invalidate();
    return old;
}

CImageList* CTabCtrl::SetImageList(CImageList* images) {
    CImageList* old = images_;
    // Only the pointer is kept, and measuring and painting read through it, so the list must stay
    // alive until another or null is set. Tab sizes change with it.
    images_ = images;
    Invalidate();
    return old;
}

int CTabCtrl::rowHeight() const {
    int h = paint::lineHeight(*this) + 7;
    // Text 13 high gives a row of 20; 16 pixel images raise it to 22.
    if (images_) h = std::max<int>(h, images_->size().cy + 6);
    return h;
}

int CTabCtrl::tabWidth(const Item& item) const {
    int w = vrk::win::textExtent(paint::fontOf(*this), item.text).cx + 2 * kPadding;
    // A text 30 wide makes a tab of 42, or 61 with a 16 pixel image. `OnPaint` shifts the text by
    // the same image width plus 3, so the two must change together.
    if (images_ && item.image >= 0) w += images_->size().cx + 3;
    // A tab without text still gets 20 pixels, enough to see and click.
    return std::max(w, 2 * kPadding + 8);
}

BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const {
    if (!rect || index < 0 || index >= GetItemCount()) return FALSE;
    // Tabs stand side by side in a single row, so the left edge is the sum of all widths before
    // it. After a tab 42 wide the next one starts at 44.
    int x = kFirstTabX;
    for (int i = 0; i < index; ++i) x += tabWidth(items_[std::size_t(i)]);
    *rect = CRect(x, kTabTop, x + tabWidth(items_[std::size_t(index)]), kTabTop + rowHeight());
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) const {
    if (!rect) return;
    // The tab row plus its margins: a row 20 high takes 24 from the top.
    const int top = kTabTop + rowHeight() + 2;
    CRect& r = *static_cast<CRect*>(rect);
    // Turns a display area into the window rectangle around it, or back again. The two directions
    // undo each other exactly.
    if (larger) {
        r.left -= 4;
        r.right += 4;
        r.bottom += 4;
        r.top -= top;
    } else {
        r.left += 4;
        r.right -= 4;
        r.bottom -= 4;
        r.top += top;
    }
}

// The flags are set on a miss too. Rectangles leave out their right edge, so a point on the border
// of two tabs belongs to the right one.
int CTabCtrl::HitTest(TCHITTESTINFO* info) const {
    if (!info) return -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect r;
        GetItemRect(i, &r);
        if (r.PtInRect(info->pt)) {
            info->flags = TCHT_ONITEM;
            return i;
        }
    }
    info->flags = TCHT_NOWHERE;
    return -1;
}

void CTabCtrl::personSelect(int index) {
    // Arrow keys rely on this check: stepping off either end gives an index outside the range and
    // nothing happens. Choosing the selected tab again sends no notification.
    if (index < 0 || index >= GetItemCount() || index == curSel_) return;
    // Taken before the parent is asked, because its handler may destroy this control and the
    // members could then no longer be read.
    const HWND self = GetSafeHwnd();
    NMHDR asking{};
    asking.code = TCN_SELCHANGING;
    if (NotifyParent(asking)) return;  // the parent keeps the page
    if (CWnd::FromHandle(self) != this) return;
    curSel_ = index;
    Invalidate();
    NMHDR told{};
    told.code = TCN_SELCHANGE;
    // Nothing touches the object after this, so the handler may destroy the control here without
    // another check.
    NotifyParent(told);
}

LRESULT CTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TCM_GETITEMCOUNT: return GetItemCount();
    case TCM_GETCURSEL: return GetCurSel();
    case TCM_SETCURSEL: return SetCurSel(int(wParam));
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CTabCtrl::OnLButtonDown(UINT, CPoint point) {
    TCHITTESTINFO hit{point};
    const int i = HitTest(&hit);
    // A press beside the tabs does not even take the focus.
    if (i < 0) return;
    const HWND self = GetSafeHwnd();
    if (!(GetStyle() & TCS_FOCUSNEVER)) SetFocus();
    // Moving the focus runs other handlers, which may have destroyed the control.
    if (CWnd::FromHandle(self) == this) personSelect(i);
}

void CTabCtrl::OnKeyDown(UINT key, UINT, UINT) {
    // With no tab selected, right goes from -1 to the first tab and left does nothing.
    if (key == VK_LEFT) personSelect(curSel_ - 1);
    else if (key == VK_RIGHT) personSelect(curSel_ + 1);
    else Default();
}

void CTabCtrl::OnSetFocus(CWnd*) {
    // `OnPaint` draws the focus frame by this flag, so each change needs a repaint.
    focused_ = true;
    Invalidate();
}

void CTabCtrl::OnKillFocus(CWnd*) {
    focused_ = false;
    Invalidate();
}

// When several tabs have the same text, the first one is taken.
bool CTabCtrl::personChoose(std::u16string_view text) {
    for (int i = 0; i < GetItemCount(); ++i)
        if (vrk::win::compareNoCase(items_[std::size_t(i)].text, text) == 0) return personChooseIndex(i);
    return false;
}

// True means the click was delivered. The parent may still have refused the change, so the
// selection has to be read to know.
bool CTabCtrl::personChooseIndex(int index, bool doubleClick) {
    if (!vrk::win::usableByPerson(*this) || index < 0 || index >= GetItemCount()) return false;
    CRect r;
    GetItemRect(index, &r);
    vrk::win::personClickAt(*this, r.CenterPoint(), 0, doubleClick);
    return true;
}

BOOL CTabCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CTabCtrl::OnPaint(CDC* dc) {
    if (!dc) return;
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc->FillSolidRect(client, face);
    dc->SelectObject(paint::fontOf(*this));
    dc->SetBkMode(TRANSPARENT);
    // The display area's raised frame, which the selected tab opens into.
    CRect area(client.left, kTabTop + rowHeight(), client.right, client.bottom);
    RECT frame = area;
    dc->DrawEdge(&frame, EDGE_RAISED, BF_RECT);
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW),
                   dark = GetSysColor(COLOR_3DDKSHADOW);
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect r;
        GetItemRect(i, &r);
        const bool selected = i == curSel_;
        // The selected tab grows by 2 on each side, which the margins of 2 at the left and top
        // leave room for. Growing downwards lets its face colour cover the frame's top edge, so
        // tab and page look joined.
        if (selected) {
            r.InflateRect(2, 0);
            r.top -= 2;
            r.bottom += 2;
        }
        dc->FillSolidRect(r, face);
        dc->FillSolidRect(CRect(r.left, r.top + 2, r.left + 1, r.bottom), light);
        dc->FillSolidRect(CRect(r.left + 2, r.top, r.right - 2, r.top + 1), light);
        dc->SetPixel(r.left + 1, r.top + 1, light);
        dc->FillSolidRect(CRect(r.right - 2, r.top + 2, r.right - 1, r.bottom), shadow);
        dc->FillSolidRect(CRect(r.right - 1, r.top + 2, r.right, r.bottom), dark);
        dc->SetPixel(r.right - 2, r.top + 1, dark);
        CRect content(r.left + kPadding, r.top + 2, r.right - kPadding + 1, r.bottom - 1);
        const Item& item = items_[std::size_t(i)];
        if (images_ && item.image >= 0) {
            const SIZE s = images_->size();
            // The image is centred in the height that is left inside the tab's edges.
            images_->Draw(dc, item.image, POINT{content.left, content.top + (content.Height() - s.cy) / 2}, ILD_TRANSPARENT);
            content.left += s.cx + 3;
        }
        dc->SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        dc->DrawText(item.text, &content, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (selected && focused_) {
            // `content` has already moved past the image, so the focus frame goes round the text
            // area alone.
            CRect f = content;
            f.InflateRect(2, -1);
            dc->DrawFocusRect(f);
        }
    }
}
