#pragma once
// The designer's selection tracker: which live controls of the layout are selected, and what the
// left mouse button does on the designer's background. Ctrl toggles a control, Shift adds one, a
// plain press selects it and drags the whole selection (from its middle) or resizes it (from a
// handle); a press beside every control drags a rubber band that selects what lies wholly inside.
#include <functional>
#include <utility>
#include <vector>

#include "module/designer/selection_tracker.h"
#include "platform/win/tracker.h"

class CControlTracker : public CRectTracker, public Vrk_SelectionTracker {
public:
    // `dialog` is the window the controls are children of; it receives the mouse.
    explicit CControlTracker(CWnd* dialog);

    void addControl(CControlRect* control) override;
    void removeControl(CControlRect* control) override;
    void clearSelection() override;
    void select(CControlRect* control) override;
    void onPaint(CDC* dc) override;
    void onLButtonDown(UINT flags, CPoint point) override;
    bool onSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

    // Front first: the newest control is hit before those under it.
    const std::vector<CControlRect*>& controls() const { return all_; }
    // In the order the person selected them.
    const std::vector<CControlRect*>& selection() const { return selected_; }

    // Called after the person moved or resized controls with the mouse.
    void onMoved(std::function<void()> handler) { moved_ = std::move(handler); }

private:
    CControlRect* hitControl(CPoint point, int& hit) const;
    void deselect(CControlRect* control);
    void moveSelection(CPoint point);
    void resizeOne(CControlRect* control, CPoint point);
    void selectInBand(CPoint point);
    void repaint() const;
    void notifyMoved() const;

    CWnd* dialog_;
    std::vector<CControlRect*> all_;
    std::vector<CControlRect*> selected_;
    std::function<void()> moved_;
};
