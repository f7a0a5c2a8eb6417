#pragma once
// The advanced profile dialog: every property of one profile record (group, section, the end
// section of a morphed profile, insertion, rotation, base plane, placement on one segment and
// two options). It owns no profile: it asks its owner for the record through the callback when
// it opens, hands every change back at once and shows what the owner answers.
#include "core/dialogs/button_st.h"
#include "core/dialogs/resizer.h"
#include "core/macro/macro_data.h"
#include "module/macrodetail/prof_callback.h"
#include "platform/cad/host_dialogs.h"

class CDlgMacroProfAdv : public CAcUiDialog {
public:
    static constexpr UINT IDD = 220;
    enum : int {
        IDC_GROUP_LABEL = 1187,
        IDC_GROUP = 1223,
        IDC_EXTRA_OPTION = 1257,
        IDC_SECTION_LABEL = 1188,
        IDC_SECTION = 1250,
        IDC_CHOOSE_SECTION = 1251,
        IDC_END_LABEL = 1189,
        IDC_END_SECTION = 1254,
        IDC_CHOOSE_END = 1255,
        IDC_MORPH1_LABEL = 1190,
        IDC_MORPH1 = 1248,
        IDC_MORPH2_LABEL = 1191,
        IDC_MORPH2 = 1249,
        IDC_MORPH_OPTION = 1256,
        IDC_INSERTION_FRAME = 1227,
        IDC_OFFSET_TYPE = 1228,
        IDC_SECTION_POINT = 1229,
        IDC_X_LABEL = 1230,
        IDC_X_OFFSET = 1231,
        IDC_Y_LABEL = 1234,
        IDC_Y_OFFSET = 1235,
        IDC_IMAGE = 1159,
        IDC_ROTATION_FRAME = 1216,
        IDC_ANGLE_0 = 1233,
        IDC_ANGLE_90 = 1238,
        IDC_ANGLE_180 = 1239,
        IDC_ANGLE_270 = 1240,
        IDC_ANGLE_MIXED = 1247,
        IDC_ANGLE_OTHER = 1241,
        IDC_ANGLE = 1242,
        IDC_PLANE_FRAME = 1217,
        IDC_PLANE_WCS = 1243,
        IDC_PLANE_MIXED = 1244,
        IDC_PLANE_PICK = 1245,
        IDC_PLANE_OWN_UCS = 1350,
        IDC_PLANE_UCS = 1351,
        IDC_UCS_LIST = 1253,
        IDC_PICK = 1246,
        IDC_UCS_PLANE = 1252,
        IDC_OPTION = 1354,
        IDC_ONE_SEGMENT = 1224,
        IDC_SEGMENT_LABEL = 1225,
        IDC_SEGMENT = 1226,
        IDC_ZOOM = 1320,
    };
    // The nine insertion points, 1 (top left) to 9 (bottom right), left to right, top to bottom.
    static constexpr int kInsertionPoints[9] = {1232, 1236, 1237, 1049, 1050, 1051, 1052, 1053, 1054};
    // How much taller the window is while the morphed profile's controls show.
    static constexpr int kMorphedStretch = 65;

    explicit CDlgMacroProfAdv(CWnd* parent = nullptr);

    // ---- set before the dialog runs
    bool groupLocked = false;
    // Check box 1257 instead of the group row; its state ends in extraOptionResult.
    bool showExtraOption = false;
    bool extraOptionResult = false;
    HvMACallBack callback = nullptr;
    HvMACallBackData callbackData;

    // The record as the owner last answered.
    MacroProfData profile;
    // The coordinate system made for the profile here (1350), null when none was made.
    AcDbObjectId createdCoordSys;

    // Insertion point (1 to 9) of an offset list index; 0 for an index that has none.
    static int insertionPointOfIndex(int index);
    // The offset list index of an insertion point (1 to 9); -1 outside.
    static int indexOfInsertionPoint(int point);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnDestroy() override;

private:
    void setUpResizer();
    void showRecord();
    // Reads the controls into the record, hands it to the owner and shows the answer.
    void apply();
    void readControls();
    void showInsertionPoints(int index);
    void offsetTypeChanged();
    void insertionPointPressed(int point);
    void showAngle(const Vrk_String& rotation);
    Vrk_String readAngle() const;
    void updatePlaneControls();
    void pick();
    void ownCoordSys();
    // Around every pick in the drawing.
    void beforeDrawing();
    void afterDrawing();
    void showSectionImage();
    void chooseSection(bool endSection);
    void pickSectionPoint();
    void zoom();
    int checkedRadio(std::initializer_list<int> ids) const;
    void send(HvMACallBackType type);

    bool zoomBusy_ = false;
    // A section just chosen with the chooser, which the size list does not replace.
    bool sectionChosen_ = false;
    bool stretched_ = false;
    Vrk_StringArray sectionNames_, endSectionNames_;
    AcDbObjectId selectedCoordSys_;
    AcArray<AcDbObjectId> coordSysIds_;
    Vrk_StringArray coordSysNames_;
    HvResizer resizer_;
    CSize minimum_;
    CButtonST zoomButton_;
    HBITMAP image_ = HBITMAP_NULL;
};
