#pragma once
// A message box as the window it is on the home platform: caption, icon, text and real
// buttons (the default one marked). Snapshots draw the box that a script answered; the live
// view shows it to the person and takes the button pressed.
#include <memory>
#include <vector>

#include "platform/win/controls/button.h"
#include "platform/win/driver.h"
#include "platform/win/wnd.h"

namespace vrk::host {

class MessageBoxWindow : public CWnd {
public:
    static constexpr int kMargin = 12, kIcon = 32, kButtonWidth = 75, kButtonHeight = 23, kGap = 6;
    static constexpr int kMaxTextWidth = 420;

    explicit MessageBoxWindow(const win::MessageBoxRequest& request) : request_(request) {}

    // Creates the window at the screen's top left, sized to its text, and shows it.
    bool open();
    // The button pressed (IDOK, IDYES, ...); 0 while the box waits. Enter presses the default
    // button, Escape and the close box give what closing the box gives.
    int answer() const { return answer_; }
    int defaultButton() const { return defaultButton_; }
    // What closing the box without choosing gives.
    int closeAnswer() const;

protected:
    void OnPaint(CDC* dc) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnClose() override;

private:
    void paintIcon(CDC& d) const;

    win::MessageBoxRequest request_;
    HFONT font_ = HFONT_NULL;
    RECT text_{};
    std::vector<std::unique_ptr<CButton>> buttons_;
    int defaultButton_ = 0;
    int answer_ = 0;
};

}  // namespace vrk::host
