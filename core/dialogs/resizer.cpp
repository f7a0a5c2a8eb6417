/*
 * Lays out a dialog's controls again after a size change. Init() records the rules, the client
 * size and the children's rectangles by identifier. Move() works from those records, not from
 * where the controls are now, so rounding does not add up over repeated resizing. It takes the
 * rules in table order and keeps each result for later rules to refer to. HvResizer gathers rules
 * and group names first and hands the rules over in its own Init().
 */
#include "core/dialogs/resizer.h"

#include <algorithm>

#include "platform/win/api.h"

namespace {

// One axis of one control: the two edges at Init, the rules for them, and where the named
// edges lie now and lay at Init.
struct Axis {
    int low, high;  // the control's edges at Init
    CResizer::CBorder lowRule, highRule;
    int extentThen, extentNow;  // the dialog's client width or height
};

}  // namespace

bool CResizer::Init(CWnd* dialog, const CBorderInfo* rules, std::size_t count) {
    rules_.assign(rules, rules + count);
    original_.clear();
    dialog_ = dialog ? dialog->GetSafeHwnd() : HWND_NULL;
    // The old positions are dropped before this check, so after a failed Init() no control is
    // recorded and Move() places nothing.
    if (!dialog || !dialog->IsWindow()) return false;
    CRect client;
    dialog->GetClientRect(&client);
    client_ = client.Size();
    // emplace() keeps the first entry, so of several children sharing an identifier only the first
    // is recorded.
    for (HWND h : dialog->GetChildren())
        if (const CWnd* child = CWnd::FromHandle(h)) original_.emplace(child->GetDlgCtrlID(), child->GetWindowRectInParent());
    return true;
}

void CResizer::Move() const {
    CWnd* dialog = CWnd::FromHandle(dialog_);
    if (!dialog) return;
    CRect client;
    dialog->GetClientRect(&client);
    const CSize now = client.Size();

    // Where each control lies after its rule, for the rules that follow it.
    std::map<int, CRect> placed;
    const auto edgeOf = [](const CRect& r, Edge e) {
        switch (e) {
        case Left: return int(r.left);
        case Top: return int(r.top);
        case Right: return int(r.right);
        default: return int(r.bottom);
        }
    };
    // The named edge at Init and now; false when the control is unknown.
    const auto related = [&](const CBorder& b, int& then, int& current) {
        // Both rectangles start at 0, 0, so a distance to the dialog's left or top edge never
        // shifts a control.
        if (b.relatedId == kDialog) {
            const CRect at0(0, 0, client_.cx, client_.cy), atNow(0, 0, now.cx, now.cy);
            then = edgeOf(at0, b.relatedEdge);
            current = edgeOf(atNow, b.relatedEdge);
            return true;
        }
        const auto o = original_.find(b.relatedId);
        if (o == original_.end()) return false;
        const auto p = placed.find(b.relatedId);
        then = edgeOf(o->second, b.relatedEdge);
        current = edgeOf(p != placed.end() ? p->second : o->second, b.relatedEdge);
        return true;
    };
    // One edge by its rule; `fallback` when the rule cannot be followed.
    const auto edge = [&](const CBorder& b, int value, int extentThen, int extentNow) {
        // An edge at 100 in a width of 300 goes to 100 * 600 / 300 = 200 at width 600; fractions
        // are cut off.
        if (b.mode == Mode::Proportional)
            return extentThen > 0 ? int(double(value) * extentNow / extentThen) : value;
        int then = 0, current = 0;
        return related(b, then, current) ? value + (current - then) : value;
    };
    const auto axis = [&](const Axis& a, int& low, int& high) {
        const bool keepLow = a.lowRule.mode == Mode::KeepSize, keepHigh = a.highRule.mode == Mode::KeepSize;
        // With both edges keeping the size neither can anchor the other, so the control stays
        // where Init() found it.
        if (keepLow && keepHigh) {
            low = a.low;
            high = a.high;
            return;
        }
        // The ruled edge must be known before the kept one is derived from it: edges 240 and 290
        // with the right one moved to 590 give 590 - 50 = 540.
        if (!keepLow) low = edge(a.lowRule, a.low, a.extentThen, a.extentNow);
        if (!keepHigh) high = edge(a.highRule, a.high, a.extentThen, a.extentNow);
        if (keepLow) low = high - (a.high - a.low);
        if (keepHigh) high = low + (a.high - a.low);
    };

    HDWP batch = BeginDeferWindowPos(int(rules_.size()));
    for (const CBorderInfo& rule : rules_) {
        const auto o = original_.find(rule.id);
        CWnd* control = dialog->GetDlgItem(rule.id);
        if (o == original_.end() || !control) continue;
        const CRect& r0 = o->second;
        CRect r;
        axis({r0.left, r0.right, rule.left, rule.right, client_.cx, now.cx}, r.left, r.right);
        axis({r0.top, r0.bottom, rule.top, rule.bottom, client_.cy, now.cy}, r.top, r.bottom);
        placed[rule.id] = r;
        // Each call may return a different batch handle, so the returned one must be carried on.
        batch = DeferWindowPos(batch, control->GetSafeHwnd(), HWND_NULL, r.left, r.top, r.Width(), r.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(batch);
}

void CResizer::ApplyMinimum(MINMAXINFO* info) const {
    if (!info) return;
    info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, minimum_.cx);
    info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, minimum_.cy);
}

void HvResizer::Add(const CResizer::CBorderInfo& rule, const Vrk_String& group) {
    rules_.push_back(rule);
    members_.push_back({rule.id, group});
}

bool HvResizer::Init(CWnd* dialog) {
    dialog_ = dialog ? dialog->GetSafeHwnd() : HWND_NULL;
    return resizer_.Init(dialog, rules_.data(), rules_.size());
}

std::vector<int> HvResizer::Group(const Vrk_String& group) const {
    std::vector<int> ids;
    for (const Member& m : members_)
        if (m.group.equal(group, false)) ids.push_back(m.id);
    return ids;
}

bool HvResizer::ShowGroup(const Vrk_String& group, bool show) const {
    const CWnd* dialog = CWnd::FromHandle(dialog_);
    const std::vector<int> ids = Group(group);
    if (!dialog || ids.empty()) return false;
    // Identifiers without a control are passed over, and the result is still true.
    for (int id : ids)
        if (CWnd* control = dialog->GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    return true;
}
