#pragma once
// A hidden window that holds a grid for work that needs one but shows none (the bill writer
// fills a grid and saves it as a spreadsheet file). DlgSSAsTool owns the window and its dialog.
#include <memory>

#include "module/spreadsheet/vrk_spread.h"
#include "platform/cad/host_dialogs.h"

class CDlgSSAsTool : public CAcUiDialog {
public:
    static constexpr UINT IDD = 248;
    enum : int { IDC_GRID = 1196 };

    CDlgSSAsTool() : CAcUiDialog(IDD) {}

    Vrk_Spread grid;

protected:
    BOOL OnInitDialog() override;
};

class DlgSSAsTool {
public:
    DlgSSAsTool();
    DlgSSAsTool(const DlgSSAsTool&) = delete;
    DlgSSAsTool& operator=(const DlgSSAsTool&) = delete;
    // Destroys the window and the dialog.
    virtual ~DlgSSAsTool();

    // Creates the hidden window over the host's main window once; the main window keeps the
    // focus. True when the window exists.
    bool create();
    bool created() const { return created_; }
    // The grid; null until the window was created.
    Vrk_Spread* get() const;

private:
    bool created_ = false;
    std::unique_ptr<CDlgSSAsTool> dialog_;
};
