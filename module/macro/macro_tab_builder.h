#pragma once
// Builds a macro tab page from its designed layout: every designed control is bound to one value
// of the tab (a variable, a pattern count, a bolt value, a profile group's property, an array
// value, a cut, a flex/fix choice) through the value's control reference, and every value that no
// designed control shows gets a row of the page's grid. Then the values go from the tab record to
// the controls (fillTab) and back (readTab).
//
// The grid has four columns: 1 caption, 2 button, 3 value, 4 second value.
#include <functional>

#include "core/macro/macro_data.h"

class CWnd;
class Vrk_DlgDesignerData;
class Vrk_DesignerControl;
class Vrk_Spread;

namespace vrk::ui::macro {

// Grid columns of a tab page.
inline constexpr int kCaptionCol = 1, kButtonCol = 2, kValueCol = 3, kValue2Col = 4;

// Page-specific steps that run inside fillTab / readTab (the bolt tab's fixed controls). Either
// may be empty.
using PageStep = std::function<void()>;

// The steps of fillTab and readTab, to run a part of them: the profile page has no patterns and
// no bolt values. Flex/fix states and profile controls are written only (readProfileControls
// reads the latter).
enum TabSteps : unsigned {
    kStepFlexFix = 1u << 0,
    kStepCells = 1u << 1,
    kStepCuts = 1u << 2,
    kStepPatterns = 1u << 3,  // pattern counts and the bolt values
    kStepArrays = 1u << 4,
    kStepProfiles = 1u << 5,
    kAllSteps = (1u << 6) - 1,
};

// Builds the page: clears the tab's control references, reads the layout (when the tab names
// one) onto `page` with identifiers 33000 to 33099, binds or drops each designed control, then
// lays out the grid rows for the values left unplaced. `hasBoltButton` tells whether the layout
// holds a bound bolt button. False when `page` or `tab` is missing.
bool buildTab(CWnd* page, MacroTabData* tab, Vrk_DlgDesignerData& layout, Vrk_Spread& grid,
              bool& hasBoltButton);

// Keeps (true) or drops (false) one designed control and binds it to the tab's value: the value's
// reference becomes the control's identifier and the record's `contents` becomes what the control
// shows (the value, a translated caption, a button label). A control without identifier (past the
// hundredth) binds nothing; only captions keep it.
bool bindControl(MacroTabData& tab, Vrk_DlgDesignerData& layout, Vrk_DesignerControl& control,
                 bool& hasBoltButton);

// The record's values into the controls and grid rows, in this order: flex/fix states, cells,
// cuts, patterns and bolt values, `boltControls` (the bolt tab's fixed controls), arrays, profile
// controls. A reference of 0 is not shown and gets nothing.
void fillTab(const MacroTabData& tab, Vrk_DlgDesignerData& layout, Vrk_Spread& grid,
             const PageStep& boltControls = {}, unsigned steps = kAllSteps);
// Only the flex/fix buttons: checked for a flexible variable, unchecked for a fixed one.
void fillFlexFixButtons(const MacroTabData& tab, Vrk_DlgDesignerData& layout);
// The profile controls (types 13, 15, 16) from the merged group records.
void fillProfileControls(const MacroTabData& tab, Vrk_DlgDesignerData& layout);

// The controls and grid rows back into the record (cells, cuts, patterns and bolt values,
// arrays); `boltControls` reads the fixed controls last. A grid number cell reads as a number
// with two decimals.
void readTab(MacroTabData& tab, const Vrk_DlgDesignerData& layout, const Vrk_Spread& grid,
             const PageStep& boltControls = {}, unsigned steps = kAllSteps);
// The profile controls back into the groups; true when any of them changed.
bool readProfileControls(MacroTabData& tab, const Vrk_DlgDesignerData& layout);

}  // namespace vrk::ui::macro
