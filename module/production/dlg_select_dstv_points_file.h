#pragma once
// The marking point groups: new, delete, edit and the choice of the standard group, which is
// the only one ticked in the list. Every change goes to the group files at once; closing
// saves nothing more.
#include "core/dialogs/check_combo_box.h"
#include "core/production/dstv_points.h"
#include "platform/cad/host_dialogs.h"

class CDlgSelectDstvPointsFile : public CAcUiDialog {
public:
    static constexpr UINT IDD = 234;
    enum : int {
        IDC_EDIT = 1334,
        IDC_MAKE_STANDARD = 1335,
        IDC_GROUPS = 1336,
        IDC_NEW = 1337,
        IDC_DELETE = 1338,
    };

    CDlgSelectDstvPointsFile() : CAcUiDialog(IDD) {}

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    // The groups in the list, where a press on an entry chooses it and the tick only marks
    // the standard group.
    class GroupList : public CCheckComboBox {
    protected:
        bool listItemPressed(int, CPoint, UINT) override { return false; }
        void drawFieldContent(CDC& dc, const CRect& r, bool highlighted) override {
            CComboBox::drawFieldContent(dc, r, highlighted);
        }
    };

    void fillGroups(int select);
    // The selected group's name; false (and nothing done) when the list is empty.
    bool selected(Vrk_String& name) const;
    void newGroup();
    void deleteGroup();
    void editGroup();
    void makeStandard();

    DlgDstvPoints files_;
    Vrk_StringArray names_;
    GroupList groups_;
};
