#pragma once
// The advanced bolt dialog: the bolt properties of a macro tab (assembly, diameter, lengths and
// tolerance, four options, nuts and washers, the holes and the slotted holes). It works live:
// every change goes through the page that opened it into the tab and the drawing, and the
// dialog then shows what the tab holds.
#include "core/macro/macro_data.h"
#include "module/frame/resizable_dialog.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/check_list_box.h"
#include "platform/win/gdi/bitmap.h"

// The bolt picture over which the nut and washer boxes lie: the installation's bolt drawing,
// its light grey left out so that the dialog shows through.
class CBoltPicture : public CButton {
public:
    ~CBoltPicture() override;
    // False (and no picture) when the file cannot be read.
    bool load(const Vrk_String& path);
    HBITMAP picture() const { return picture_; }

protected:
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    HBITMAP picture_ = HBITMAP_NULL;
};

class CDlgMacroBoltAdv : public vrk::ui::ResizableDialog {
public:
    static constexpr UINT IDD = 8140;
    static constexpr const char16_t* kSizeKey = u"DLG_MACRO_BOLTADVANCED";
    static constexpr const char16_t* kPictureFile = u"DrawBolt2.bmp";
    enum : int {
        IDC_ANGLE = 1022,
        IDC_ASSEMBLY = 1091,
        IDC_DIAMETER = 1092,
        IDC_WORKSHOP = 1095,
        IDC_ADDED_LENGTH = 1102,
        IDC_PENETRATION = 1103,
        IDC_TOLERANCE = 1104,
        IDC_SLOTS = 1108,
        IDC_SLOT_GROUP = 1109,
        IDC_TAPPED = 1110,
        IDC_ASSEMBLY_LABEL = 1111,
        IDC_DIAMETER_LABEL = 1112,
        IDC_LENGTH_LABEL = 1113,
        IDC_ANGLE_LABEL = 1114,
        IDC_COUNTERSUNK = 1115,
        IDC_REVERSED = 1116,
        IDC_RADIUS_LABEL = 1117,
        IDC_LENGTH = 1118,
        IDC_RADIUS = 1119,
        IDC_SLOT_ACTIVE = 1120,
        IDC_PENETRATION_LABEL = 1121,
        IDC_KIND_LABEL = 1122,
        IDC_ADDED_LENGTH_LABEL = 1123,
        IDC_TEXT_LABEL = 1124,
        IDC_TEXT = 1125,
        IDC_TOLERANCE_LABEL = 1126,
        IDC_PICTURE = 1178,
        IDC_GRID = 1196,
        IDC_KIND = 1324,
        IDC_OPTION = 1343,
        IDC_OPTION_LABEL = 1344,
        IDC_HOLES = 1365,
        IDC_WASHER1_LABEL = 8665,
        IDC_NUT2_LABEL = 8667,
        IDC_NUT1_LABEL = 8669,
        IDC_WASHERS_LABEL = 8672,
        IDC_WASHER2_LABEL = 8675,
        IDC_WASHER1 = 8710,
        IDC_WASHER2 = 8711,
        IDC_WASHERS = 8712,
        IDC_NUT1 = 8713,
        IDC_NUT2 = 8714,
    };
    // The holes grid's columns.
    enum : int { kFlagCol = 1, kTextCol = 2 };

    explicit CDlgMacroBoltAdv(CWnd* parent = nullptr) : ResizableDialog(IDD, kSizeKey, parent) {}

    // The page that applies the changes, by its window; without it nothing is applied.
    HWND ownerPage = HWND_NULL;
    MacroBoltData data;
    AcArray<double> diameters;
    Vrk_Spread grid;

    int shownHole() const { return shownHole_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    CCheckListBox* slotList();
    void setUpGrid();
    void showRecord();
    void showHole(int index);
    void enableSlotFields();
    void readRecord();
    void readShownHole();
    // The first active slotted hole without a radius and a length above 0 is named to the
    // person; false then.
    bool checkSlottedHoles();
    // Reads, checks and applies; false when a value stops it.
    bool apply();
    void boxPressed(int id);
    void slotMarkChanged();

    CBoltPicture picture_;
    CCheckListBox slots_;
    int shownHole_ = -1;
    // The person chose a kind for the shown hole: a hole of no kind keeps none otherwise.
    bool kindChosen_ = false;
};
