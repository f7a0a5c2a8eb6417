#pragma once
// The designed layouts of the bolted beam splice, the sample macro of the macro dialog
// (samples/records/macros/beam_splice.json): its general tab, with every control type a page
// binds, and its bolt tab, whose layout leaves the bolts to the page's own controls. For the
// generator test and the benchmarks; not part of the module.
#include <vector>

#include "module/designer/testing/designer_samples.h"

namespace vrk::ui::testing {

namespace sketch {

// Two beams in elevation meeting at a gap, their flanges joined by plates.
inline void beamSplice(CDC& dc, int top, int bottom) {
    withPen(dc, RGB(0, 0, 0), 2, [&] {
        for (const auto& [from, to] : {std::pair{16, 112}, std::pair{124, 220}}) {
            line(dc, from, top, to, top);
            line(dc, from, bottom, to, bottom);
            line(dc, from, top + 10, to, top + 10);
            line(dc, from, bottom - 10, to, bottom - 10);
        }
        line(dc, 112, top, 112, bottom);
        line(dc, 124, top, 124, bottom);
    });
    outline(dc, RECT{60, top - 10, 176, top});
    outline(dc, RECT{60, bottom, 176, bottom + 10});
}

}  // namespace sketch

inline SampleLayout beamSpliceSample() {
    SampleLayout s;
    s.name = "Beam splice";
    s.width = 660;
    s.height = 420;
    s.heading = u"Bolted beam splice";
    s.frameCaption = u"Elevation";
    s.sketch = [](CDC& dc) {
        using namespace sketch;
        beamSplice(dc, 100, 300);
        for (int x : {76, 96, 140, 160}) {
            bolt(dc, x, x, 92);
            bolt(dc, x, x, 308);
        }
        outline(dc, RECT{84, 130, 152, 270});  // the web plate
        dimension(dc, 112, 350, 124, 350, u"g");
        dimension(dc, 76, 60, 96, 60, u"p");
        dimension(dc, 200, 100, 200, 300, u"h");
    };
    s.entries = {
        {ctCellEdit, u"Gap g", u"Gap"},
        {ctCellCombo, u"Plate grade", u"Grade"},
        {ctCellCheck, u"", u"Packing plates", u"Packing"},
        {ctCellButton, u"Camber", u"Pick...", u"Camber;;;;"},
        {ctCellButton2, u"Fill plates", u"Fill plates...", u"FillT;;;;"},
        {ctFlexButton, u"Keep the gap", u"Gap", u"Splice;;;"},
        {ctBoltCount1, u"Flange bolt rows", u"FlangeBolts"},
        {ctBoltCount2, u"Flange bolt lines", u"FlangeBolts"},
        {ctPatternButton, u"Flange bolt pattern", u"FlangeBolts"},
        {ctBoltValue1, u"Bolt set", u"FlangeBolts"},
        {ctBoltValue2, u"Bolt diameter", u"FlangeBolts"},
        {ctBoltValue3, u"Hole tolerance", u"FlangeBolts"},
        {ctBoltValue4, u"Grip length", u"FlangeBolts"},
        {ctBoltValue5, u"Added length", u"FlangeBolts"},
        {ctBoltButton, u"Bolt details", u"FlangeBolts"},
        {ctProfileCombo, u"Flange plate", u"FlangePlate"},
        {ctProfileButton, u"Choose plate", u"FlangePlate"},
        {ctOffsetCombo, u"Plate offset", u"FlangePlate"},
        {ctRotationCombo, u"Plate rotation", u"FlangePlate"},
        {ctProfileAdvButton, u"Plate details", u"FlangePlate"},
        {ctArrayValue1, u"Pitch count", u"Pitches"},
        {ctArrayValue2, u"Pitch p", u"Pitches"},
        {ctArrayValue3, u"Fill plate spacing", u"Fills"},  // the third value is of mode 1 only
        {ctArrayValue4, u"Last pitch", u"Pitches"},
        {ctArrayValue5, u"Pitch step", u"Pitches"},
        {ctArrayEntry, u"Pitch 1", u"Pitches", u"1"},
        {ctArrayButton, u"All pitches", u"Pitches"},
        {ctDrawingCombo, u"Detail drawing", u"", u"Details\\Splices\\"},
        {ctCutCombo, u"Flange end cut", u"FlangeCut"},
    };
    return s;
}

// The web bolts: counts, pitches and the edge distance; the bolt itself on the page's controls.
inline SampleLayout spliceBoltsSample() {
    SampleLayout s;
    s.name = "Bolts\\Splice bolts";
    s.width = 530;
    s.height = 300;
    s.heading = u"Web bolts";
    s.frameCaption = u"Web plate";
    s.sketch = [](CDC& dc) {
        using namespace sketch;
        outline(dc, RECT{40, 40, 200, 260});
        withPen(dc, RGB(0, 0, 0), 1, [&] {
            for (int x : {70, 100, 140, 170})
                for (int y : {80, 150, 220}) {
                    dc.Ellipse(x - 7, y - 7, x + 8, y + 8);
                    withPen(dc, RGB(200, 0, 0), 1, [&] {
                        line(dc, x - 11, y, x + 12, y);
                        line(dc, x, y - 11, x, y + 12);
                    });
                }
            line(dc, 120, 30, 120, 270);  // the joint
        });
        dimension(dc, 216, 80, 216, 150, u"p1");
        dimension(dc, 216, 150, 216, 220, u"p2");
        dimension(dc, 40, 24, 70, 24, u"e");
    };
    s.entries = {
        {ctBoltCount1, u"Bolt rows", u"WebBolts"},
        {ctBoltCount2, u"Bolt lines per side", u"WebBolts"},
        {ctPatternButton, u"Pattern", u"WebBolts"},
        {ctArrayEntry, u"Pitch p1", u"WebPitches", u"1"},
        {ctArrayEntry, u"Pitch p2", u"WebPitches", u"2"},
        {ctArrayButton, u"All pitches", u"WebPitches"},
        {ctCellEdit, u"Edge distance e", u"WebEdge"},
        {ctFlexButton, u"Keep the edge distance", u"WebEdge", u"Web;;;"},
    };
    return s;
}

inline std::vector<SampleLayout> macroSampleLayouts() { return {beamSpliceSample(), spliceBoltsSample()}; }

}  // namespace vrk::ui::testing
