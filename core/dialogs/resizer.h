#pragma once
// Moves the controls of a resizable dialog by rules per edge: an edge keeps its distance to an
// edge of the dialog's client area or of another control, or moves in proportion to the
// dialog's width or height; the edge opposite a "keeps size" edge follows the control's size.
//
//     const CResizer::CBorderInfo rules[] = {
//         {IDC_TAB, toDialog(Left), toDialog(Top), toDialog(Right), toDialog(Bottom)},  // stretches
//         {IDOK, toDialog(Left), keepSize(), keepSize(), toDialog(Bottom)},             // bottom-left
//     };
//     m_resizer.Init(this, rules, std::size(rules));   // once, after the controls exist
//     m_resizer.Move();                                // in OnSize
//
// Rules apply in their order: a rule that names another control sees that control where its
// own rule (earlier in the table) has just put it, so a control comes after those it follows.
#include <cstddef>
#include <map>
#include <vector>

#include "core/strings/vrk_string.h"
#include "platform/win/wnd.h"

class CResizer {
public:
    enum Edge { Left, Top, Right, Bottom };
    enum class Mode { Distance, KeepSize, Proportional };
    // Identifier 0 names the dialog itself.
    static constexpr int kDialog = 0;

    struct CBorder {
        Mode mode = Mode::Distance;
        int relatedId = kDialog;
        Edge relatedEdge = Left;
    };
    struct CBorderInfo {
        int id = 0;
        CBorder left, top, right, bottom;
    };

    static constexpr CBorder toDialog(Edge edge) { return {Mode::Distance, kDialog, edge}; }
    static constexpr CBorder toControl(int id, Edge edge) { return {Mode::Distance, id, edge}; }
    static constexpr CBorder keepSize() { return {Mode::KeepSize, kDialog, Left}; }
    static constexpr CBorder proportional() { return {Mode::Proportional, kDialog, Left}; }

    // Records the dialog's client size and where every direct child lies now. Rules for
    // controls that do not exist are kept and skipped. False when the dialog is no window.
    bool Init(CWnd* dialog, const CBorderInfo* rules, std::size_t count);
    // Places the controls for the dialog's current client size.
    void Move() const;

    // The smallest outer size a person may drag the dialog to (0 by 0: no limit), applied by
    // the dialog's OnGetMinMaxInfo through ApplyMinimum.
    void SetMinimumTrackingSize(CSize size) { minimum_ = size; }
    CSize MinimumTrackingSize() const { return minimum_; }
    void ApplyMinimum(MINMAXINFO* info) const;

    const std::vector<CBorderInfo>& Rules() const { return rules_; }

private:
    HWND dialog_ = HWND_NULL;
    CSize client_;                  // at Init
    std::map<int, CRect> original_;  // direct children by identifier, at Init
    std::vector<CBorderInfo> rules_;
    CSize minimum_;
};

// A resizer filled one control at a time, with named groups of controls that can be shown and
// hidden together.
class HvResizer {
public:
    // Adds a control's rule, optionally to a group. Rules added after Init take effect at the
    // next Init.
    void Add(const CResizer::CBorderInfo& rule, const Vrk_String& group = Vrk_String());
    bool Init(CWnd* dialog);
    void Move() const { resizer_.Move(); }

    // The identifiers in a group (names compare ignoring case), in the order they were added.
    std::vector<int> Group(const Vrk_String& group) const;
    // Shows or hides every control of the group; false when the group is empty or the dialog
    // is gone.
    bool ShowGroup(const Vrk_String& group, bool show) const;

    CResizer& Resizer() { return resizer_; }

private:
    struct Member {
        int id;
        Vrk_String group;
    };
    HWND dialog_ = HWND_NULL;
    std::vector<CResizer::CBorderInfo> rules_;
    std::vector<Member> members_;
    CResizer resizer_;
};
