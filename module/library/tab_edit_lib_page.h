#pragma once
// A page of the section library editor: a child dialog on the editor's tab control. Enter does
// nothing on a page, and Escape closes the editor as its OK button does.
#include <initializer_list>
#include <utility>

#include "core/records/edit_lib_data.h"
#include "module/frame/anchor_layout.h"
#include "platform/win/dialog.h"

class CDlgEditLibSections;

class CTabEditLibPage : public CDialog {
public:
    explicit CTabEditLibPage(UINT templateId) : CDialog(templateId) {}

    // Set before the page's window is created.
    void setOwner(CDlgEditLibSections* owner) { owner_ = owner; }
    CDlgEditLibSections* owner() const { return owner_; }
    // The editor's record; null without an owner.
    DlgEditLibData* record() const;

protected:
    void OnOK() override {}
    void OnCancel() override;
    // Escape anywhere on the page (but in an open drop-down list, which it closes) is the
    // editor's OK.
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnSize(UINT type, int cx, int cy) override;

    // Records the page's controls with their anchor codes (horizontal, vertical).
    void anchor(std::initializer_list<std::pair<int, std::pair<int, int>>> codes);

private:
    CDlgEditLibSections* owner_ = nullptr;
    vrk::ui::HvAnchorLayout layout_;
    bool laidOut_ = false;
};
