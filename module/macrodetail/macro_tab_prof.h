#pragma once
// The tab page of a profile tab (tab type 2): the tab's designed layout and grid and, below
// them, a fixed block that edits one profile group, or one profile of it: section, insertion
// offset, rotation and base plane, with the advanced and the segmented profile dialogs.
#include "core/dialogs/resizer.h"
#include "module/macro/macro_tab_page.h"

class CMacroTabProf : public CMacroTabPage {
public:
    static constexpr UINT IDD = 219;
    enum : int {
        IDC_PROF_GRID = 1196,
        IDC_FRAME = 1211,
        IDC_GROUPS = 1212,
        IDC_PROFILES = 1213,
        IDC_SIZE_LABEL = 1220,
        IDC_SIZE = 1221,
        IDC_CHOOSE = 1222,
        IDC_OFFSET_LABEL = 1218,
        IDC_OFFSET = 1219,
        IDC_ADVANCED = 1114,
        IDC_ROTATION_LABEL = 1216,
        IDC_ROTATION = 1316,
        IDC_PLANE_LABEL = 1214,
        IDC_PLANE = 1215,
        IDC_PICK_PLANE = 1223,
        IDC_SEGMENTED = 1210,
    };
    // Entries of the base-plane list.
    enum : int { kPlanePick = 0, kPlaneNone = 1, kPlaneCoordSys = 2, kPlaneMixed = 3 };

    CMacroTabProf();

    // Set by the macro dialog when the macro's objects were made for it and it has exactly one:
    // the advanced dialog then keeps the group and the object goes after it.
    void setSingleObject(AcDbObjectId object);

    void fillPage() override;
    void applyPage() override;
    void sizeNeeded(int& width, int& height) const override;

    // The advanced profile dialog on the fixed block's selection (or the group the record's
    // openAdvanced request names).
    void openAdvancedDialog();

    // The profile ids of the group shown, in the order of the profile list.
    const AcArray<AcDbObjectId>& groupProfileIds() const { return groupIds_; }
    // The library names behind the entries of the size list.
    const Vrk_StringArray& sizeNames() const { return sizeNames_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void readPage(MacroTabData& tab) override;
    bool readCurrentProfile(MacroProfData& profile) const override;
    bool writeCurrentProfile(const MacroProfData& profile) override;

private:
    // What the fixed block edits: the profile chosen in the profile list (its index in the tab's
    // profiles) or else the group of the group list (index -1 and its name). False for neither.
    bool currentTarget(const MacroTabData& tab, int& index, Vrk_String& group) const;
    // The current properties: of that profile, or merged over that group.
    bool readCurrent(const MacroTabData& tab, MacroProfData& profile) const;
    bool writeCurrent(MacroTabData& tab, const MacroProfData& profile) const;
    void showFixedBlock();
    void fillGroupLists();
    void showCurrentValues();
    // The fixed block's changes against `shown` (the tab it showed) into `tab`; true when it
    // changed anything.
    bool writeFixedBlock(const MacroTabData& shown, MacroTabData& tab) const;
    void chooseSection();
    void pickBasePlane();
    void openSegmentedDialog();

    bool singleObjectSet_ = false;
    AcDbObjectId singleObject_;
    AcArray<AcDbObjectId> groupIds_;
    Vrk_StringArray sizeNames_;
    int lastProfileIndex_ = -1;
    CResizer resizer_;
    bool resizerSet_ = false;
};
