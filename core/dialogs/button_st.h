#pragma once
// CButtonST: the icon button of the dialogs. A push button (or, as a check box, a button that
// stays pressed while ticked) showing an icon from the resources, optionally beside its text;
// flat buttons draw their frame only while pressed or ticked; a tooltip names what it does.
#include <memory>
#include <string>

#include "core/strings/vrk_string.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/tool_tip_ctrl.h"

class CButtonST : public CButton {
public:
    CButtonST() = default;
    ~CButtonST() override;

    // The icon `iconId` of the current resources and their chain. False, and no icon, when
    // there is none; the previous icon goes either way.
    bool SetIcon(UINT iconId);
    using CButton::SetIcon;
    bool HasIcon() const { return GetIcon() != HICON_NULL; }

    // The picture of a bitmap file (a home-platform path) with the pixels of colour `transparent`
    // see-through. False, and no picture, when the file cannot be read; the previous picture goes
    // either way.
    bool SetBitmapFile(const Vrk_String& path, COLORREF transparent);
    void ClearPicture();
    // The picture above the caption, both centred, rather than the caption beside it.
    void SetPictureAbove(bool above = true);
    bool IsPictureAbove() const { return pictureAbove_; }
    // While pressed or ticked the face is darker by this much per colour channel (0: the face).
    void SetColorOffset(int offset);
    int GetColorOffset() const { return colorOffset_; }

    void SetFlat(bool flat = true);
    bool IsFlat() const { return flat_; }
    // Whether the keyboard focus shows as a dotted frame.
    void DrawFocusFrame(bool draw = true);
    bool DrawsFocusFrame() const { return focusFrame_; }
    // Makes the button a check box that stays pressed while ticked (GetCheck/SetCheck).
    void SetCheckBox(bool checkBox = true);

    // The tooltip; empty text removes it.
    void SetTooltipText(const Vrk_String& text);
    Vrk_String GetTooltipText() const { return tooltip_; }

protected:
    void OnPaint(CDC* dc) override;
    void OnDestroy() override;

private:
    void dropIcon();

    bool flat_ = false;
    bool pictureAbove_ = false;
    int colorOffset_ = 0;
    bool focusFrame_ = true;
    bool ownsIcon_ = false;
    Vrk_String tooltip_;
    std::unique_ptr<CToolTipCtrl> tip_;
};
