// The designer's editing commands on a layout: add, delete, copy, resize and align the controls
// the person has selected. The selection lives in the designer's tracker, which mirrors it in the
// `selected` flags of the live controls.
#include <algorithm>

#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "platform/cad/command_line.h"
#include "module/designer/dlg_designer_data.h"
#include "module/spreadsheet/dlg_prompt_string.h"

namespace {

// Where a new control goes, as fractions of the picture, and its size in pixels.
constexpr double kNewControlCorner = 0.2;
constexpr double kNewControlWidth = 30;
constexpr double kNewControlHeight = 18;
constexpr int kNewControlText = 171;
// How far a copy lies from its original, right and down, in pixels.
constexpr double kCopyOffset = 20;

// The size prompt: caption, prompt and initial answer for the width and for the height.
struct SizePrompt {
    int caption;
    int prompt;
    const char16_t* initial;
};
constexpr SizePrompt kWidthPrompt{90, 825, u"30"};
constexpr SizePrompt kHeightPrompt{744, 826, u"18"};
constexpr int kOkText = 1;
constexpr int kCancelText = 2;

}  // namespace

std::vector<int> Vrk_DlgDesignerData::getCurSelection() const {
    std::vector<int> ids;
    if (!tracker)
        return ids;
    for (const auto& live : drawnControls)
        if (live->selected && live->window().IsWindow())
            ids.push_back(live->id());
    return ids;
}

bool Vrk_DlgDesignerData::roomForControls(int wanted) const {
    const int free = freeResIdCount();
    if (free >= wanted)
        return true;
    // A control without identifier could not be told from the others: its window could not be
    // found, moved or deleted. There is no text for this, so the person learns it on the command line.
    const int most = lastResId - firstResId + 1;
    if (free == 0)
        acutPrintf(u"*Error* The layout already holds %d controls, as many as it can have: nothing was added.\n", most);
    else
        acutPrintf(u"*Error* The layout has room for %d more controls of at most %d: the %d selected were not copied.\n",
                   free, most, wanted);
    return false;
}

bool Vrk_DlgDesignerData::addNewControl(Vrk_ControlType type) {
    if (!roomForControls(1))
        return false;
    Vrk_DesignerControl control;
    control.type = type;
    control.contents = dialString(kNewControlText);
    control.topLeftX = kNewControlCorner;
    control.topLeftY = kNewControlCorner;
    control.bottomRightX = kNewControlCorner + pixelsToFactor(true, kNewControlWidth);
    control.bottomRightY = kNewControlCorner + pixelsToFactor(false, kNewControlHeight);
    append(control);
    drawControl(control);
    return true;
}

bool Vrk_DlgDesignerData::removeCurControls() {
    if (!tracker)
        return false;
    for (int id : getCurSelection()) {
        removeDrawnCtrlOnly(id);
        int index = 0;
        if (findCtrlFromResource(id, index))
            removeControl(index);
    }
    return true;
}

void Vrk_DlgDesignerData::copyCurCtrls() {
    const std::vector<int> selection = getCurSelection();
    if (selection.empty() || !roomForControls(int(selection.size())))
        return;
    getSizeFromAllControls();
    std::vector<int> copies;
    for (int id : selection) {
        const Vrk_DesignerControl* original = getControlFromRes(id);
        if (!original)
            continue;
        Vrk_DesignerControl copy = *original;
        setTopLeftX(copy, getTopLeftX(copy) + kCopyOffset);
        setTopLeftY(copy, getTopLeftY(copy) + kCopyOffset);
        setBottomRightX(copy, getBottomRightX(copy) + kCopyOffset);
        setBottomRightY(copy, getBottomRightY(copy) + kCopyOffset);
        copies.push_back(append(copy));
        drawControl(copy);
    }
    redrawAndSelect(copies);
}

void Vrk_DlgDesignerData::changeCtrlSize(int index, bool horizontal, double pixels) {
    Vrk_DesignerControl* control = getControlWrite(index);
    if (!control)
        return;
    if (horizontal)
        control->bottomRightX = control->topLeftX + pixelsToFactor(true, pixels);
    else
        control->bottomRightY = control->topLeftY + pixelsToFactor(false, pixels);
}

void Vrk_DlgDesignerData::changeCtrlSize(bool horizontal) {
    const std::vector<int> selection = getCurSelection();
    if (selection.empty())
        return;
    getSizeFromAllControls();
    const SizePrompt& texts = horizontal ? kWidthPrompt : kHeightPrompt;
    Vrk_DlgPromptString prompt(dialog());
    prompt.title = dialString(texts.caption);
    prompt.prompt = dialString(texts.prompt);
    prompt.value = texts.initial;
    prompt.okCaption = dialString(kOkText);
    prompt.cancelCaption = dialString(kCancelText);
    // An answer that is no positive size would make the controls vanish: ask again, showing it.
    double pixels = 0;
    do {
        if (prompt.DoModal() != IDOK || !prompt.confirmed)
            return;
        pixels = isNumber(prompt.value) ? atof(prompt.value) : 0;
    } while (!(pixels > 0));
    for (int id : selection) {
        int index = 0;
        if (findCtrlFromResource(id, index))
            changeCtrlSize(index, horizontal, pixels);
    }
    redrawAndSelect(selection);
}

bool Vrk_DlgDesignerData::outlineCurCtrls() {
    const std::vector<int> selection = getCurSelection();
    if (selection.empty())
        return false;
    getSizeFromAllControls();
    int reference = 0;
    if (!findMostLeftCtrl(selection, reference))
        return false;
    const double bottom = getBottomRightY(*controls[reference]);
    for (int id : selection) {
        int index = 0;
        if (!findCtrlFromResource(id, index) || index == reference)
            continue;
        Vrk_DesignerControl& control = *controls[index];
        const double height = getHeight(control);
        setBottomRightY(control, bottom);
        setHeight(control, height);
    }
    redrawAndSelect(selection);
    return true;
}

bool Vrk_DlgDesignerData::stickRightCurCtrls() {
    const std::vector<int> selection = getCurSelection();
    if (selection.size() != 2)
        return false;
    getSizeFromAllControls();
    int reference = 0, other = 0;
    if (!findMostLeftCtrl(selection, reference))
        return false;
    const int otherId = selection[0] == controls[reference]->resId ? selection[1] : selection[0];
    if (!findCtrlFromResource(otherId, other))
        return false;
    const Vrk_DesignerControl& ref = *controls[reference];
    Vrk_DesignerControl& control = *controls[other];
    const double width = getWidth(control);
    setTopLeftY(control, getTopLeftY(ref));
    setBottomRightY(control, getBottomRightY(ref));
    setTopLeftX(control, getBottomRightX(ref));
    setWidth(control, width);
    redrawAndSelect(selection);
    return true;
}

void Vrk_DlgDesignerData::selectCtrls(const std::vector<int>& ids) {
    if (!tracker)
        return;
    tracker->clearSelection();
    for (int id : ids) {
        int index = 0;
        CControlRect* live = nullptr;
        if (findDrawnCtrlFromResource(id, index, live))
            tracker->select(live);
    }
    if (CWnd* parent = dialog())
        parent->Invalidate();
}

void Vrk_DlgDesignerData::redrawAndSelect(const std::vector<int>& ids) {
    redrawAllControls();
    selectCtrls(ids);
}
