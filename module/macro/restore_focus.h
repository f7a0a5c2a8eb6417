#pragma once
// Where the focus was on each tab of a macro dialog, so that a page shown again (after a tab
// switch or a refresh from the drawing) puts it back: a grid cell, a control, or the caret
// selection inside a bolt-count field. One record per tab name, made on first use and kept for
// the dialog's life.
#include <vector>

#include "core/strings/vrk_string.h"

class CWnd;
class Vrk_DlgDesignerData;
class Vrk_Spread;

// Focuses a control as the dialog manager does: an edit field (also the one inside a combo box)
// gets its whole text selected.
void focusSelectingAll(CWnd& control);

class Vrk_RestoreFocusTab {
public:
    enum Mode : int { kNothing = 0, kBoltCountSelection = 1, kGridCell = 2, kControl = 3 };

    Vrk_RestoreFocusTab() = default;
    explicit Vrk_RestoreFocusTab(Vrk_String name) : tabName(std::move(name)) {}
    Vrk_RestoreFocusTab(const Vrk_RestoreFocusTab&) = default;
    Vrk_RestoreFocusTab& operator=(const Vrk_RestoreFocusTab&) = default;
    virtual ~Vrk_RestoreFocusTab() = default;

    Vrk_String tabName;
    int mode = kNothing;
    int ctrlId = 0;              // kBoltCountSelection, kControl
    int gridCol = 0, gridRow = 0;  // kGridCell
    int selStart = 0, selEnd = 0;  // kBoltCountSelection
};

class Vrk_RestoreFocus {
public:
    Vrk_RestoreFocus() = default;
    Vrk_RestoreFocus(const Vrk_RestoreFocus&) = default;
    Vrk_RestoreFocus& operator=(const Vrk_RestoreFocus&) = default;
    virtual ~Vrk_RestoreFocus() = default;

    // The record of a tab (names compare ignoring case); null when there is none.
    Vrk_RestoreFocusTab* find(const Vrk_String& tabName);
    const Vrk_RestoreFocusTab* find(const Vrk_String& tabName) const;
    // The record of a tab, made when there is none yet.
    Vrk_RestoreFocusTab& record(const Vrk_String& tabName);
    const std::vector<Vrk_RestoreFocusTab>& records() const { return tabs_; }

    // Notes where the focus is on `page` (the tab page holding `layout` and `grid`). A focus
    // outside the page leaves the tab's record as it was (nothing, for a tab new to it).
    void remember(const Vrk_String& tabName, const CWnd& page, const Vrk_DlgDesignerData& layout,
                  const Vrk_Spread& grid);
    // Puts the focus back as remembered; false when nothing is remembered for the tab or the
    // remembered control is gone.
    bool restore(const Vrk_String& tabName, const CWnd& page, Vrk_DlgDesignerData& layout, Vrk_Spread& grid) const;

    // The identifier that stands for the focused window of `page`: the inner edit field of a
    // combo box (identifier 1001) stands for its combo box. 0 when the focus is not on the page.
    static int focusedControlId(const CWnd& page);

private:
    std::vector<Vrk_RestoreFocusTab> tabs_;
};
