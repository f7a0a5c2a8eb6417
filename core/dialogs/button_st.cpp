/*
 * Paints a button with an icon, caption, edge and focus frame, and keeps the icon and tooltip that
 * go with it. Both picture loaders follow one path: drop the old icon, build a new one, hand it to
 * the base class and mark it as owned. The setters for the look just store a value and invalidate;
 * OnPaint combines those values with the button's state and works out the layout afresh at each
 * paint.
 */
#include "core/dialogs/button_st.h"

#include <algorithm>
#include <string_view>

#include "platform/win/controls/paint.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/gdi/syscolor.h"
#include "platform/win/resources.h"

namespace paint = vrk::win::paint;

CButtonST::~CButtonST() { dropIcon(); }

void CButtonST::dropIcon() {
    // The base class gives up the handle before the icon is destroyed, so the button does not hold
    // a dead one.
    const HICON old = CButton::SetIcon(HICON_NULL);
    if (ownsIcon_ && old) DestroyIcon(old);
    ownsIcon_ = false;
}

namespace {

// An icon resource of the current resources or their chain, else a bitmap resource whose
// top-left pixel is the transparent colour (as toolbar pictures are drawn).
HICON loadIconById(UINT id) {
    using namespace vrk::win;
    const auto bytes = [](const ResourceData* d) {
        return std::string_view(reinterpret_cast<const char*>(d->data), d->size);
    };
    // An icon wins over a bitmap of the same number. A resource that is found but cannot be
    // decoded falls through to the next kind, and in the end to a null handle.
    if (const ResourceData* ico = findResource(ResourceType::Icon, id))
        if (auto icon = loadIconData(bytes(ico))) return *icon;
    // This decoding serves just to read the top-left pixel, which an empty raster does not have;
    // the icon itself is built from the same bytes with that colour.
    if (const ResourceData* bmp = findResource(ResourceType::Bitmap, id))
        if (auto image = decodeBmp(bytes(bmp)); image && !image->raster.empty())
            if (auto icon = loadIconFromBmp(bytes(bmp), image->raster.colorAt(0, 0))) return *icon;
    return HICON_NULL;
}

}  // namespace

bool CButtonST::SetIcon(UINT iconId) {
    dropIcon();
    const HICON icon = loadIconById(iconId);
    if (!icon) return false;
    CButton::SetIcon(icon);
    ownsIcon_ = true;
    Invalidate();
    return true;
}

bool CButtonST::SetBitmapFile(const Vrk_String& path, COLORREF transparent) {
    dropIcon();
    auto bitmap = vrk::win::loadBitmapHomePath(path.view());
    if (!bitmap) return false;
    const vrk::win::Raster* raster = vrk::win::bitmapRaster(*bitmap);
    // The pixels are copied out first because the raster comes from the bitmap that the next line
    // deletes.
    vrk::win::Raster picture = raster ? *raster : vrk::win::Raster();
    DeleteObject(*bitmap);
    if (picture.empty()) return false;
    // The value 0 has alpha 0 and so is see-through. The match is exact: with 192, 192, 192 as the
    // transparent colour, a pixel of 192, 192, 191 stays visible.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.colorAt(x, y) == transparent) picture.setPixel(x, y, 0);
    CButton::SetIcon(vrk::win::createIcon(std::move(picture)));
    ownsIcon_ = true;
    Invalidate();
    return true;
}

void CButtonST::ClearPicture() {
    dropIcon();
    Invalidate();
}

void CButtonST::SetPictureAbove(bool above) {
    pictureAbove_ = above;
    Invalidate();
}

void CButtonST::SetColorOffset(int offset) {
    // An offset of 300 is kept as 255 and one of -5 as 0. OnPaint guards channels at the lower end
    // alone, so it relies on an offset that is not negative.
    colorOffset_ = std::clamp(offset, 0, 255);
    Invalidate();
}

void CButtonST::SetFlat(bool flat) {
    flat_ = flat;
    Invalidate();
}

void CButtonST::DrawFocusFrame(bool draw) {
    focusFrame_ = draw;
    Invalidate();
}

void CButtonST::SetCheckBox(bool checkBox) {
    // Replaces the type and push-like bits and carries the other style bits over. BS_PUSHLIKE is
    // cleared along with the type, or a button turned back from a check box would keep it.
    SetButtonStyle((checkBox ? (BS_AUTOCHECKBOX | BS_PUSHLIKE) : BS_PUSHBUTTON) | (GetButtonStyle() & ~(BS_TYPEMASK | BS_PUSHLIKE)));
}

void CButtonST::SetTooltipText(const Vrk_String& text) {
    // Stored before any window work, so GetTooltipText gives the text even when the tooltip window
    // cannot be made.
    tooltip_ = text;
    if (text.isEmpty()) {
        if (tip_ && tip_->IsWindow()) tip_->DelTool(this);
        return;
    }
    if (!tip_) tip_ = std::make_unique<CToolTipCtrl>();
    if (!tip_->IsWindow() && !tip_->Create(GetParent() ? GetParent() : this)) return;
    // The button is registered as a tool once and later texts just update it. After a removal the
    // count is 0 again, so the next text registers it anew.
    if (tip_->GetToolCount() == 0) tip_->AddTool(this, text.view());
    else tip_->UpdateTipText(text.view(), this);
}

void CButtonST::OnDestroy() {
    if (tip_ && tip_->IsWindow()) tip_->DestroyWindow();
    CButton::OnDestroy();
}

void CButtonST::OnPaint(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    const UINT state = GetState();
    // A ticked check box is painted like a held button.
    const bool down = (state & BST_PUSHED) || (isCheckKind() && GetCheck() == BST_CHECKED);
    const bool enabled = IsWindowEnabled();
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (down && colorOffset_) {
        // With an offset of 30 a channel of 240 becomes 210 and one of 20 stops at 0; without the
        // limit, -10 would wrap to 246 in the BYTE cast.
        const auto darker = [&](int channel) { return std::max(channel - colorOffset_, 0); };
        face = RGB(BYTE(darker(GetRValue(face))), BYTE(darker(GetGValue(face))), BYTE(darker(GetBValue(face))));
    }
    paint::background(*this, *dc, WM_CTLCOLORBTN, r, face);

    if (!flat_) dc->DrawEdge(&r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    else if (down) dc->Draw3dRect(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect inner = r;
    inner.DeflateRect(2, 2);
    if (down) inner.OffsetRect(1, 1);

    const std::u16string text = GetWindowText();
    int iconWidth = 0, iconHeight = 0;
    // Above the caption, picture and text are centred together, with room for two lines of text.
    const int lineHeight = 14, gap = 2;
    if (const vrk::win::Raster* picture = vrk::win::iconRaster(GetIcon())) {
        iconWidth = picture->width();
        iconHeight = picture->height();
        const bool above = pictureAbove_ && !text.empty();
        const int x = text.empty() || above ? inner.left + (inner.Width() - iconWidth) / 2 : inner.left + 2;
        // With an inner height of 60 and a picture 24 high, 60 - 24 - 2 - 28 leaves 6, so the
        // picture starts 3 down. When nothing is left over it starts at the top.
        const int y = above ? inner.top + std::max((inner.Height() - iconHeight - gap - 2 * lineHeight) / 2, 0)
                            : inner.top + (inner.Height() - iconHeight) / 2;
        dc->DrawState(CPoint(x, y), CSize(0, 0), GetIcon(), enabled ? DSS_NORMAL : DSS_DISABLED);
    }
    if (!text.empty()) {
        CRect t = inner;
        UINT format = DT_VCENTER | DT_SINGLELINE;
        if (iconWidth && pictureAbove_) {
            // Repeats the sum that placed the picture, so the two must change together: in the
            // example above the caption starts at 3 + 24 + 2 = 29.
            t.top += std::max((inner.Height() - iconHeight - gap - 2 * lineHeight) / 2, 0) + iconHeight + gap;
            // A caption too long for one line goes on to a second, below the first.
            format = DT_CENTER | DT_WORDBREAK;
        } else {
            if (iconWidth) t.left += iconWidth + 6;
            format |= iconWidth ? DT_LEFT : DT_CENTER;
        }
        dc->SelectObject(paint::fontOf(*this));
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        dc->DrawText(text, &t, format);
    }
    if (focusFrame_ && (state & BST_FOCUS)) {
        CRect f = r;
        f.DeflateRect(3, 3);
        dc->DrawFocusRect(f);
    }
}
