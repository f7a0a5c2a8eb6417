#pragma once
// The designed layout of the end plate's profile tab (samples/records/macros/end_plate.json):
// the stiffeners with their section, offset, rotation and section button, the cleat with its
// section and its own advanced button; the stiffeners have none, so the page shows its fixed
// block. For the generator test and the benchmarks; not part of the module.
#include "module/designer/testing/designer_samples.h"

namespace vrk::ui::testing {

inline SampleLayout endPlateProfilesSample() {
    SampleLayout s;
    s.name = "End plate profiles";
    s.width = 530;
    s.height = 260;
    s.heading = u"Stiffeners and cleat";
    s.frameCaption = u"Side view";
    s.sketch = [](CDC& dc) {
        using namespace sketch;
        // The column flange, the end plate and the beam's flanges.
        hatch(dc, RECT{40, 24, 56, 244});
        outline(dc, RECT{40, 24, 56, 244});
        outline(dc, RECT{56, 50, 68, 190});
        withPen(dc, RGB(0, 0, 0), 2, [&] {
            for (int y : {70, 80, 160, 170}) line(dc, 68, y, 200, y);
        });
        // The stiffeners on the column's far side and the cleat below the beam.
        withPen(dc, RGB(0, 0, 160), 2, [&] {
            line(dc, 16, 70, 40, 70);
            line(dc, 16, 170, 40, 170);
            line(dc, 56, 200, 56, 230);
            line(dc, 56, 200, 96, 200);
        });
        dimension(dc, 20, 50, 20, 70, u"c");
    };
    s.entries = {
        {ctCellEdit, u"Clearance c", u"Clearance"},
        {ctProfileCombo, u"Stiffener section", u"Stiffener"},
        {ctOffsetCombo, u"Stiffener offset", u"Stiffener"},
        {ctRotationCombo, u"Stiffener rotation", u"Stiffener"},
        {ctProfileButton, u"Other stiffener", u"Stiffener"},
        {ctProfileCombo, u"Cleat section", u"Cleat"},
        {ctProfileAdvButton, u"Cleat details", u"Cleat"},
    };
    return s;
}

}  // namespace vrk::ui::testing
