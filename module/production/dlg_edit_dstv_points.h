#pragma once
// The point definitions of one marking point group. It edits its own copy of the points; the
// current point is stored before every change of point and on OK, Cancel stores nothing.
#include "core/production/dstv_points.h"
#include "platform/cad/host_dialogs.h"

class CDlgEditDstvPoints : public CAcUiDialog {
public:
    static constexpr UINT IDD = 233;
    enum : int {
        IDC_NAME = 1000,
        IDC_MIN_DISTANCE = 1001,
        IDC_RADIUS = 1002,
        IDC_NAME_LABEL = 1123,
        IDC_MIN_DISTANCE_LABEL = 1124,
        IDC_RADIUS_LABEL = 1125,
        IDC_POINT_GROUP = 1175,
        IDC_POINTS = 1325,
        IDC_POINTS_LABEL = 1326,
        IDC_NEW_POINT = 1327,
        IDC_DELETE_POINT = 1328,
        IDC_SIDE1 = 1330,
        IDC_START_DIR = 1332,
        IDC_MIDDLE = 1333,
        IDC_VIEW_PLATE = 1334,
        IDC_VIEW_PLATE_LABEL = 1335,
        IDC_FULL_HOLE = 1336,
        IDC_BY_THICKNESS = 1337,
        IDC_SIDE2 = 1338,
        IDC_MARK_PLATE_LABEL = 1339,
        IDC_MARK_PLATE = 1340,
        IDC_BY_EXTENT = 1355,
        IDC_BY_INTERSECTION = 1356,
    };

    CDlgEditDstvPoints() : CAcUiDialog(IDD) {}

    Vrk_Array<Vrk_DstvPointInfo> points;

    // The point shown, -1 when none is.
    int current() const { return current_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void fillPoints();
    void showPoint(int index);
    void storePoint();
    void updateSelectionControls();
    void updateDrillControls();
    void updateRadiusLabel();
    // Moves the other side into the other pair when both sides lie in one.
    void keepSidesApart(int changed, int other);
    void newPoint();
    void deletePoint();

    int current_ = -1;
};
