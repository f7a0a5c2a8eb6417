/*
 * Builds and runs a message box window out of a request. The open method measures the text,
 * derives the size from it and places the buttons in a centred row; painting later uses the
 * rectangle worked out there. A click, Enter, Escape or closing merely records an id in answer_.
 * The window does not destroy itself, so its owner watches answer() and takes the box down.
 */
#include "host/message_box_window.h"

#include <algorithm>

#include "platform/win/controls/control_defs.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/snapshot.h"

namespace vrk::host {

namespace {

struct BoxButton {
    int id;
    const char16_t* text;
};

// The order is the order on screen from left to right, and it is also what the default button
// index counts along. An unknown value gets a lone OK, so the list is never empty.
std::vector<BoxButton> buttonsOf(UINT buttons) {
    switch (buttons) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}};
    default: return {{IDOK, u"OK"}};
    }
}

}  // namespace

// For a text of 100 by 13 with only OK and no icon, the client width is max(12 + 100 + 12, 75 +
// 24) = 124, the button row starts at 13 + 24 = 37 and the height is 37 + 23 + 12 = 72.
bool MessageBoxWindow::open() {
    if (!CreateEx(0, u"#32770", request_.caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                  RECT{0, 0, 300, 150}, nullptr, 0))
        return false;
    font_ = win::dialogFont(u"Tahoma", 8);
    SetFont(font_, FALSE);
    const std::vector<BoxButton> buttons = buttonsOf(request_.buttons());
    const int textLeft = kMargin + (request_.icon() ? kIcon + kMargin : 0);

    CDC measure;
    measure.SelectObject(font_);
    // Only the width matters going in: the text wraps at it, and DT_CALCRECT writes the size
    // really needed back without drawing.
    RECT text{0, 0, kMaxTextWidth, 0};
    measure.DrawText(request_.text, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    const int rowWidth = int(buttons.size()) * kButtonWidth + (int(buttons.size()) - 1) * kGap;
    const int clientWidth = std::max(textLeft + int(text.right) + kMargin, rowWidth + 2 * kMargin);
    const int top = std::max<int>(request_.icon() ? kIcon : 0, text.bottom) + 2 * kMargin;
    // Text lower than the icon is centred beside it: at height 13 it moves down by (32 - 13) / 2 =
    // 9. Taller text starts at the margin.
    const int textTop = kMargin + std::max(0, (request_.icon() ? kIcon : 0) - int(text.bottom)) / 2;
    text_ = RECT{textLeft, textTop, textLeft + int(text.right), textTop + int(text.bottom)};
    const int clientHeight = top + kButtonHeight + kMargin;

    // The frame around the client area, as the window system measures it.
    RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    MoveWindow(0, 0, clientWidth + (window.right - window.left) - client.right,
               clientHeight + (window.bottom - window.top) - client.bottom, FALSE);

    // The default button sits in bits 8 to 11 of the type, so MB_DEFBUTTON2 gives index 1.
    // MB_DEFBUTTON3 on a box with two buttons gives 2 and is held to 1.
    const int defaultIndex = std::min(int((request_.type & MB_DEFMASK) >> 8), int(buttons.size()) - 1);
    defaultButton_ = buttons[std::size_t(defaultIndex)].id;
    int x = (clientWidth - rowWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto button = std::make_unique<CButton>();
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                            (int(i) == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        button->Create(buttons[i].text, style, RECT{x, top, x + kButtonWidth, top + kButtonHeight}, this,
                       UINT(buttons[i].id));
        button->SetFont(font_, FALSE);
        buttons_.push_back(std::move(button));
        x += kButtonWidth + kGap;
    }
    ShowWindow(SW_SHOW);
    return true;
}

// Boxes without a Cancel button need their own answer: OK, Abort or No. The other kinds offer
// Cancel and give that.
int MessageBoxWindow::closeAnswer() const {
    switch (request_.buttons()) {
    case MB_OK: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

BOOL MessageBoxWindow::OnCommand(WPARAM wParam, LPARAM) {
    const int id = int(LOWORD(wParam));
    // BN_CLICKED is 0, so the notification code alone tells little; the id must also belong to one
    // of this box's buttons.
    if (HIWORD(wParam) == BN_CLICKED &&
        std::any_of(buttons_.begin(), buttons_.end(), [&](const auto& b) { return b->GetDlgCtrlID() == id; }))
        answer_ = id;
    return TRUE;
}

// Enter and Escape are caught here, before the focused button sees them, and TRUE stops their
// further handling.
BOOL MessageBoxWindow::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CWnd::PreTranslateMessage(msg);
    if (msg->wParam == VK_RETURN) {
        // Enter presses the button with the focus, else the default one.
        CWnd* focused = CWnd::GetFocus();
        const auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) { return b.get() == focused; });
        answer_ = it != buttons_.end() ? (*it)->GetDlgCtrlID() : defaultButton_;
        return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) {
        answer_ = closeAnswer();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void MessageBoxWindow::OnClose() { answer_ = closeAnswer(); }

void MessageBoxWindow::OnPaint(CDC* dc) {
    CDC& d = *dc;
    d.SelectObject(font_);
    d.SetBkMode(TRANSPARENT);
    d.SetTextColor(0x000000);
    // A copy, since DrawText takes a pointer it may write through. The wrapping flags match those
    // used for measuring, so the lines break where open() expected.
    RECT text = text_;
    d.DrawText(request_.text, &text, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    paintIcon(d);
}

void MessageBoxWindow::paintIcon(CDC& d) const {
    const UINT icon = request_.icon();
    if (!icon) return;
    const int x = kMargin, y = kMargin;
    COLORREF fill = 0xC06000;  // blue (COLORREF is 0x00BBGGRR)
    const char16_t* mark = u"i";
    // Read as blue, green, red, 0x2020D0 is a red and 0x10C0F0 a yellow. Question and information
    // marks keep the blue.
    if (icon == MB_ICONHAND) fill = 0x2020D0, mark = u"X";
    else if (icon == MB_ICONQUESTION) mark = u"?";
    else if (icon == MB_ICONEXCLAMATION) fill = 0x10C0F0, mark = u"!";
    CBrush brush(fill);
    CPen pen(PS_SOLID, 1, icon == MB_ICONEXCLAMATION ? 0x006080 : 0x000000);
    d.SelectObject(&brush);
    d.SelectObject(&pen);
    if (icon == MB_ICONEXCLAMATION) {
        const POINT triangle[] = {{x + kIcon / 2, y}, {x + kIcon - 1, y + kIcon - 2}, {x, y + kIcon - 2}};
        d.Polygon(triangle, 3);
    } else {
        d.Ellipse(x, y, x + kIcon, y + kIcon);
    }
    d.SetTextColor(icon == MB_ICONEXCLAMATION ? 0x000000 : 0xFFFFFF);
    // Starting 4 pixels down lowers the centre of the mark by 2. DT_VCENTER works only together
    // with DT_SINGLELINE.
    RECT r{x, y + 4, x + kIcon, y + kIcon};
    d.DrawText(mark, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Brush and pen are locals, so they are taken out of the device context before they are
    // destroyed.
    d.SelectObject(HBRUSH_NULL);
    d.SelectObject(HPEN_NULL);
}

}  // namespace vrk::host
