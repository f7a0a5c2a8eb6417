// The live controls of a layout: the windows its records become on a dialog, the values they
// show, the flex/fix button groups, the Tab key at run time and the picture behind them.
#include <algorithm>
#include <cmath>

#include "core/dialogs/dialog_helpers.h"
#include "core/files/files.h"
#include "core/texts/texts.h"
#include "module/designer/dlg_designer_data.h"
#include "platform/win/api.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/resources.h"

namespace {

using K = Vrk_WindowKind;

// The opened list of a combo box at run time: its window is given this height at least.
constexpr int kComboListHeight = 200;
// Dialog texts of the cut combo's fixed entries, before the mixed-value text.
constexpr int kCutChoiceTexts[] = {1395, 1396, 1397, 1398};
constexpr int kMixedValueText = 695;

// getCheckValue and setCheckValue both take the text from here, so what one returns for the third
// state the other recognises.
Vrk_String mixedValueText() { return dialString(kMixedValueText); }

K kindOf(Vrk_ControlType type) { return controlTypeInfo(type).kind; }

bool isCheckType(Vrk_ControlType type) { return type == ctCellCheck || type == ctFlexButton; }

DWORD styleFor(Vrk_ControlType type, DWORD& exStyle) {
    DWORD style = WS_CHILD | WS_VISIBLE;
    exStyle = 0;
    switch (kindOf(type)) {
    case K::Edit:
        exStyle = WS_EX_CLIENTEDGE;
        // The bolt count fields take several lines and scroll up and down; the other edits stay on
        // one line and scroll sideways.
        if (type == ctBoltCount1 || type == ctBoltCount2)
            return style | ES_MULTILINE | ES_AUTOVSCROLL;
        return style | ES_AUTOHSCROLL;
    case K::Combo:
        // These two can hold text that is not in their list. The others are pure lists, whose
        // value is a selected entry.
        if (type == ctCellCombo || type == ctRotationCombo)
            return style | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
        return style | WS_VSCROLL | CBS_DROPDOWNLIST;
    case K::Button:
        if (type == ctFrame)
            return style | BS_GROUPBOX;
        // A check box that looks like a push button with an icon: it toggles by itself and still
        // reports its state through GetCheck.
        if (type == ctFlexButton)
            return style | BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON | BS_VCENTER;
        // A ctCellCheck of this kind also leaves here as a push button. drawControl then calls
        // setCheckValue, which gives it its check box type.
        return style | BS_PUSHBUTTON;
    case K::Static:
        break;
    }
    return style;
}

// The wrapper class must match the window class from classNameOf for the same kind, because later
// code finds out by dynamic_cast whether it has a button, an edit or a combo box.
std::unique_ptr<CControlRect> newLiveControl(K kind) {
    switch (kind) {
    case K::Button: return std::make_unique<CControlRectOf<CButton>>();
    case K::Edit: return std::make_unique<CControlRectOf<CEdit>>();
    case K::Combo: return std::make_unique<CControlRectOf<CComboBox>>();
    case K::Static: break;
    }
    return std::make_unique<CControlRectOf<CStatic>>();
}

const char16_t* classNameOf(K kind) {
    switch (kind) {
    case K::Button: return u"BUTTON";
    case K::Edit: return u"EDIT";
    case K::Combo: return u"COMBOBOX";
    case K::Static: break;
    }
    return u"STATIC";
}

}  // namespace

// Null until initialize has run, which the drawing and painting code treats as having nothing to
// do.
CWnd* Vrk_DlgDesignerData::dialog() const { return initialized ? CWnd::FromHandle(dialogWindow) : nullptr; }

// ---------------------------------------------------------------- drawing

bool Vrk_DlgDesignerData::drawControl(const Vrk_DesignerControl& record) {
    CWnd* parent = dialog();
    if (!parent)
        return false;
    const K kind = kindOf(record.type);
    RECT r = controlRect(record);
    // Windows counts the opened list in the height given to a combo box, so a field 20 pixels high
    // at top 50 gets bottom 250. In design mode the designed height stays, as no list is opened
    // there.
    if (!designMode && kind == K::Combo && r.bottom - r.top < kComboListHeight)
        r.bottom = r.top + kComboListHeight;

    DWORD exStyle = 0;
    const DWORD style = styleFor(record.type, exStyle);
    auto live = newLiveControl(kind);
    CWnd& window = live->window();
    // A combo box shows only what its items and contents give it (FillDesCombo).
    const Vrk_String caption = kind == K::Combo ? Vrk_String() : record.contents;
    // The record's identifier becomes the child window's identifier, which is the link between the
    // two from here on. On failure nothing has been added, so drawnControls stays shorter than
    // controls.
    if (!window.CreateEx(exStyle, classNameOf(kind), caption.view(), style, r, parent, UINT(record.resId)))
        return false;
    window.SetFont(parent->GetFont(), FALSE);
    // Windows passes mouse input over a disabled child to its parent, so in design mode clicks
    // reach the dialog and its tracker instead of operating the control. Statics let the mouse
    // through without this.
    if (record.disabled || (designMode && kind != K::Static))
        window.EnableWindow(FALSE);
    live->syncRect();

    // Taken before the move, which leaves live empty. The tracker gets this plain pointer, so the
    // control must be taken out of the tracker before it is destroyed.
    CControlRect* added = live.get();
    drawnControls.push_back(std::move(live));
    if (designMode && tracker)
        tracker->addControl(added);

    // The values are set only after the control is in drawnControls, because setComboValue and
    // setCheckValue look it up there by identifier. The cut combo also needs its entries before
    // one can be selected. For a cell check the initial state is held in comboList, as contents is
    // its caption.
    if (kind == K::Combo)
        FillDesCombo(parent, record);
    if (record.type == ctCutCombo)
        setComboValue(record.resId, record.contents);
    else if (record.type == ctCellCheck)
        setCheckValue(record.resId, record.comboList);
    else if (record.type == ctFlexButton)
        if (auto* button = dynamic_cast<CButton*>(&window))
            button->SetIcon(loadFlexIcon());
    return true;
}

bool Vrk_DlgDesignerData::FillDesCombo(CWnd* parent, const Vrk_DesignerControl& record) {
    // Identifier 0 is shared by all records that got none, so it cannot name one window.
    auto* combo = parent && record.resId != 0 ? dynamic_cast<CComboBox*>(parent->GetDlgItem(record.resId)) : nullptr;
    if (!combo)
        return false;
    // Emptying first lets the same combo be filled again without doubling its entries.
    combo->ResetContent();
    if (record.type == ctCutCombo) {
        // The fixed texts become entries 0 to 3 and the mixed-value text entry 4; getComboValue
        // and setComboValue work with these numbers, so the order matters.
        for (int n : kCutChoiceTexts)
            combo->AddString(dialString(n).view());
        combo->AddString(mixedValueText().view());
        return true;
    }
    Vrk_StringArray items = record.comboItems;
    // Items kept in the record win; the file is asked only when there are none.
    if (items.isEmpty())
        record.getComboItemsFromFile(items);
    if (items.isEmpty())
        return true;
    int selected = -1;
    for (int i = 0; i < items.length(); ++i) {
        combo->AddString(items[i].view());
        // The first exact match is selected, so a repeated item does not move the selection.
        if (selected < 0 && items[i] == record.contents)
            selected = i;
    }
    // Contents that match no item go into the edit field as free text. A list without an edit
    // field then stays without a selection.
    if (selected >= 0)
        combo->SetCurSel(selected);
    else
        combo->SetWindowText(record.contents.view());
    return true;
}

void Vrk_DlgDesignerData::redrawAllControls() {
    // Run time needs fresh tab numbers for handleTabKey. Design mode drops the selection instead,
    // before the controls it refers to are destroyed.
    if (!designMode)
        sortAllControls();
    else if (tracker)
        tracker->clearSelection();
    // The old windows carry the same identifiers as the new ones, so they must be gone before a
    // lookup by identifier can find the right window.
    removeAllDrawnCtrls();
    for (const auto& record : controls)
        drawControl(*record);
}

void Vrk_DlgDesignerData::removeAllDrawnCtrls() {
    // The tracker holds plain pointers to these controls, so it has to let go of each before clear
    // destroys them.
    if (tracker)
        for (const auto& live : drawnControls)
            tracker->removeControl(live.get());
    drawnControls.clear();
}

void Vrk_DlgDesignerData::removeDrawnCtrlOnly(int id) {
    int index = 0;
    CControlRect* live = nullptr;
    if (!designMode || !findDrawnCtrlFromResource(id, index, live))
        return;
    if (tracker)
        tracker->removeControl(live);
    // The record stays in controls. Until it is removed or drawn again the two lists differ in
    // length, and getSizeFromAllControls does nothing.
    drawnControls.erase(drawnControls.begin() + index);
}

bool Vrk_DlgDesignerData::findDrawnCtrlFromResource(int id, int& index, CControlRect*& control) const {
    for (int i = 0; i < int(drawnControls.size()); ++i) {
        CControlRect* live = drawnControls[i].get();
        // A control whose window is already destroyed, for instance together with its dialog, does
        // not count as live.
        if (live->window().IsWindow() && live->id() == id) {
            index = i;
            control = live;
            return true;
        }
    }
    return false;
}

bool Vrk_DlgDesignerData::getCtrlPtr(int index, CWnd*& window) const {
    const Vrk_DesignerControl* record = getControl(index);
    return record && record->getCtrlPtr(dialog(), window);
}

void Vrk_DlgDesignerData::getSizeFromAllControls() {
    // Different lengths mean some record has no window, so then no record is changed.
    if (drawnControls.empty() || drawnControls.size() != controls.size())
        return;
    for (auto& record : controls) {
        CWnd* window = nullptr;
        if (!record->getCtrlPtr(dialog(), window))
            continue;
        const CRect r = window->GetWindowRectInParent();
        // Pixels go back to fractions of the picture: on one 300 pixels wide, a left edge at 60 is
        // stored as 0.2.
        setTopLeftX(*record, r.left);
        setTopLeftY(*record, r.top);
        setBottomRightX(*record, r.right);
        setBottomRightY(*record, r.bottom);
    }
}

// ---------------------------------------------------------------- values

bool Vrk_DlgDesignerData::liveControl(int id, CControlRect*& control, const Vrk_DesignerControl*& record) const {
    int index = 0;
    // index first receives the position in drawnControls and is then overwritten with the position
    // in controls, since the two lists need not run in parallel. Use the results only when this
    // returns true.
    if (!findDrawnCtrlFromResource(id, index, control) || !findCtrlFromResource(id, index))
        return false;
    record = controls[index].get();
    return true;
}

CButton* Vrk_DlgDesignerData::liveButton(int id) const {
    CControlRect* live = nullptr;
    const Vrk_DesignerControl* record = nullptr;
    // The type test keeps ordinary push buttons and frames out, although their windows are of the
    // same class.
    if (!liveControl(id, live, record) || !isCheckType(record->type))
        return nullptr;
    return dynamic_cast<CButton*>(&live->window());
}

bool Vrk_DlgDesignerData::getCtrlValue(int id, Vrk_String& text) const {
    CControlRect* live = nullptr;
    const Vrk_DesignerControl* record = nullptr;
    if (!liveControl(id, live, record))
        return false;
    // The window text of a check box is its caption, and a cut combo is read by position, so both
    // have their own readers.
    if (record->type == ctCellCheck)
        return getCheckValue(id, text);
    if (record->type == ctCutCombo)
        return getComboValue(id, text);
    // A flex button ends up here as well and gives its caption; its state comes from getCheckValue
    // or getFlexBtnStatus.
    text = live->window().GetWindowText();
    return true;
}

bool Vrk_DlgDesignerData::setCtrlValue(int id, const Vrk_String& text) {
    CControlRect* live = nullptr;
    const Vrk_DesignerControl* record = nullptr;
    if (!liveControl(id, live, record))
        return false;
    switch (record->type) {
    case ctCellButton:
    case ctCellButton2: return true;  // a cell button keeps its designed caption
    case ctCellCheck: return setCheckValue(id, text);
    case ctCutCombo: return setComboValue(id, text);
    default: live->window().SetWindowText(text.view()); return true;
    }
}

CComboBox* Vrk_DlgDesignerData::liveCutCombo(int id) const {
    CControlRect* live = nullptr;
    const Vrk_DesignerControl* record = nullptr;
    if (!liveControl(id, live, record) || record->type != ctCutCombo)
        return nullptr;
    return dynamic_cast<CComboBox*>(&live->window());
}

bool Vrk_DlgDesignerData::getComboValue(int id, Vrk_String& text) const {
    CComboBox* combo = liveCutCombo(id);
    if (!combo)
        return false;
    text = Vrk_String(combo->GetCurSel());
    return true;
}

bool Vrk_DlgDesignerData::setComboValue(int id, const Vrk_String& text) {
    CComboBox* combo = liveCutCombo(id);
    if (!combo)
        return false;
    // 0 to 4 select an entry. For -1 or a number past the last entry Windows clears the selection,
    // and this still returns true.
    combo->SetCurSel(text.toInt());
    return true;
}

bool Vrk_DlgDesignerData::getCheckValue(int id, Vrk_String& text) const {
    CButton* button = liveButton(id);
    if (!button)
        return false;
    const int state = button->GetCheck();
    text = state == BST_INDETERMINATE ? mixedValueText() : Vrk_String(state == BST_CHECKED ? 1 : 0);
    return true;
}

bool Vrk_DlgDesignerData::setCheckValue(int id, const Vrk_String& text) {
    CButton* button = liveButton(id);
    if (!button)
        return false;
    const bool mixed = text == mixedValueText();
    // Only the kind changes between the two- and three-state forms; push-like and icon stay.
    const UINT kind = mixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
    // The type is a number inside the style, not a set of flags, so the old one must be masked out
    // first: BS_AUTOCHECKBOX (3) combined with BS_AUTO3STATE (6) would give 7, which is
    // BS_GROUPBOX.
    button->SetButtonStyle((button->GetButtonStyle() & ~BS_TYPEMASK) | kind);
    // Comes after the style change, because a two-state check box cannot show the indeterminate
    // state. Numbers above 0, such as "1" or "0.5", check the box; "0" and "-1" clear it.
    button->SetCheck(mixed ? BST_INDETERMINATE : text.toDouble() > 0 ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

bool Vrk_DlgDesignerData::setCtrlReadOnly(int id, bool readOnly) {
    CControlRect* live = nullptr;
    const Vrk_DesignerControl* record = nullptr;
    if (!liveControl(id, live, record) || (record->type != ctCellEdit && record->type != ctCellCombo))
        return false;
    CWnd& window = live->window();
    // Read-only is shown by disabling the window. The two values are equal just when the state has
    // to change: enabled and to be read-only, or disabled and to be editable.
    if (bool(window.IsWindowEnabled()) == readOnly)
        window.EnableWindow(!readOnly);
    return true;
}

// ---------------------------------------------------------------- flex/fix buttons

void Vrk_DlgDesignerData::getFlexBtnsGroups(Vrk_StringArray& groups) const {
    groups.setLogicalLength(0);
    // Groups come in order of first appearance. Buttons without a group add one empty name, for
    // which getFlexBtnsInGroup finds no buttons.
    for (const auto& c : controls)
        if (c->type == ctFlexButton && !groups.contains(c->flexGroup))
            groups.append(c->flexGroup);
}

bool Vrk_DlgDesignerData::getFlexBtnsInGroup(const Vrk_String& group, std::vector<int>& all,
                                             std::vector<int>& withPart3) const {
    all.clear();
    withPart3.clear();
    // An empty name is no group: both lists stay empty and the result is still true, so callers
    // must look at the lists.
    if (group.isEmpty())
        return true;
    for (int i = 0; i < getNrControls(); ++i) {
        const Vrk_DesignerControl& c = *controls[i];
        if (c.type != ctFlexButton || c.flexGroup != group)
            continue;
        // These are positions in controls, not identifiers, so they hold only until a record is
        // removed. withPart3 is a subset in the same order.
        all.push_back(i);
        if (!c.flexPart3.isEmpty())
            withPart3.push_back(i);
    }
    return true;
}

bool Vrk_DlgDesignerData::findFlexButton(const Vrk_String& group, const Vrk_String& btnName, int& index) const {
    std::vector<int> all, withPart3;
    getFlexBtnsInGroup(group, all, withPart3);
    // Group and button name are compared exactly, and the first button wins when a name occurs
    // twice in a group.
    for (int i : all)
        if (controls[i]->contents == btnName) {
            index = i;
            return true;
        }
    return false;
}

bool Vrk_DlgDesignerData::getAllFlexVarsOfGroup(const Vrk_String& group, Vrk_StringArray& names) const {
    names.setLogicalLength(0);
    std::vector<int> all, withPart3;
    getFlexBtnsInGroup(group, all, withPart3);
    for (int i : all)
        names.append(controls[i]->contents);
    return true;
}

bool Vrk_DlgDesignerData::getFlexBtnGroupName(int id, Vrk_String& group, Vrk_String& btnName) const {
    int index = 0;
    // Answered from the record alone, so it also works while the button has no window;
    // getFlexBtnStatus needs the live button.
    if (!findCtrlFromResource(id, index) || controls[index]->type != ctFlexButton)
        return false;
    group = controls[index]->flexGroup;
    btnName = controls[index]->contents;
    return true;
}

bool Vrk_DlgDesignerData::getFlexBtnStatus(int index, int& state) const {
    const Vrk_DesignerControl* record = getControl(index);
    CButton* button = record ? liveButton(record->resId) : nullptr;
    if (!button)
        return false;
    state = button->GetCheck();
    return true;
}

bool Vrk_DlgDesignerData::setFlexBtnStatus(const Vrk_String& group, const Vrk_String& btnName, int state) {
    int index = 0;
    CButton* button = findFlexButton(group, btnName, index) ? liveButton(controls[index]->resId) : nullptr;
    if (!button)
        return false;
    // The button's style is not changed here, so the third state is turned into unchecked;
    // setCheckValue is the way to show a mixed value.
    button->SetCheck(state == BST_INDETERMINATE ? BST_UNCHECKED : state);
    return true;
}

bool Vrk_DlgDesignerData::hideAllFlexBtns(const Vrk_String& group) {
    std::vector<int> all, withPart3;
    getFlexBtnsInGroup(group, all, withPart3);
    bool allHidden = true;
    // The call stands before "&& allHidden" so that one failure does not keep the remaining
    // buttons from being hidden. A group without buttons counts as hidden.
    for (int i : all)
        allHidden = ShowOrHideCtrl(dialog(), controls[i]->resId, false) && allHidden;
    return allHidden;
}

HICON Vrk_DlgDesignerData::loadFlexIcon() {
    // Loaded once and shared by all flex buttons of this layout, which owns it until its
    // destructor. After a failed load the handle stays null and the next call tries again.
    if (flexIcon != HICON_NULL)
        return flexIcon;
    // Along the current resources, as every dialog of the module finds its icons.
    if (const vrk::win::ResourceData* ico = vrk::win::findResource(vrk::win::ResourceType::Icon, kFlexIconId))
        if (auto icon = vrk::win::loadIconData({reinterpret_cast<const char*>(ico->data), ico->size}))
            flexIcon = *icon;
    return flexIcon;
}

// ---------------------------------------------------------------- focus and the Tab key

bool Vrk_DlgDesignerData::containsEditableCtrls() const {
    // Looks at the disabled flag only, so an enabled text or frame counts here although
    // sortAllControls gives it no tab number.
    return std::any_of(controls.begin(), controls.end(), [](const auto& c) { return !c->disabled; });
}

bool Vrk_DlgDesignerData::getFocusedDynControl(int& id) const {
    CWnd* focused = CWnd::GetFocus();
    if (!focused)
        return false;
    // Set before the lookup, so id is meaningful only when the result is true.
    id = focused->GetDlgCtrlID();
    int index = 0;
    if (findCtrlFromResource(id, index))
        return true;
    // The edit field inside an editable combo box has the focus for its combo.
    CWnd* parent = focused->GetParent();
    // The dialog itself is left out as a parent, because its own identifier could happen to equal
    // that of a control.
    if (parent && parent->GetSafeHwnd() != dialogWindow && findCtrlFromResource(parent->GetDlgCtrlID(), index)) {
        id = parent->GetDlgCtrlID();
        return true;
    }
    return false;
}

bool Vrk_DlgDesignerData::findCtrlWithTabOrder(int order, int& index) const {
    for (int i = 0; i < getNrControls(); ++i)
        if (controls[i]->tabOrder == order) {
            index = i;
            return true;
        }
    return false;
}

// Takes a position in controls. The overload below takes a bool, so the argument's type decides: 1
// means the second record, true means the first in tab order.
void Vrk_DlgDesignerData::setFocusToCtrl(int index) {
    CWnd* window = nullptr;
    if (!getCtrlPtr(index, window))
        return;
    window->SetFocus();
    // Selects the whole text, so that typing replaces it.
    if (auto* edit = dynamic_cast<CEdit*>(window))
        edit->SetSel(0, -1);
}

bool Vrk_DlgDesignerData::setFocusToCtrl(bool first) {
    if (!containsEditableCtrls())
        return false;
    int index = -1;
    // The first control is the one numbered 1, which exists only after sortAllControls has
    // numbered something. The last one is the record with the highest number.
    if (first) {
        if (!findCtrlWithTabOrder(1, index))
            return false;
    } else {
        for (int i = 0; i < getNrControls(); ++i)
            if (index < 0 || controls[i]->tabOrder > controls[index]->tabOrder)
                index = i;
    }
    setFocusToCtrl(index);
    return true;
}

bool Vrk_DlgDesignerData::handleTabKey(UINT key, Vrk_TabMsgHandle& result) {
    // Set first, so that each early return with false reports tmNotHandled.
    result = tmNotHandled;
    if (key != VK_TAB || !initialized || !containsEditableCtrls())
        return false;
    int id = 0;
    int index = 0;
    if (!getFocusedDynControl(id) || !findCtrlFromResource(id, index))
        return false;
    const int order = controls[index]->tabOrder;
    int next = 0;
    // A negative key state means Shift is held. With orders 1 to 3, Tab on 2 goes to 3, Tab on 3
    // gives tmPastLast and Shift+Tab on 1 gives tmBeforeFirst. In the last two cases the focus
    // stays where it is and the caller acts on the result.
    if (GetKeyState(VK_SHIFT) < 0) {
        if (order <= 1 || !findCtrlWithTabOrder(order - 1, next)) {
            result = tmBeforeFirst;
            return true;
        }
    } else if (!findCtrlWithTabOrder(order + 1, next)) {
        result = tmPastLast;
        return true;
    }
    setFocusToCtrl(next);
    result = tmHandled;
    return true;
}

bool Vrk_DlgDesignerData::isTypeBoltCount(int id) const {
    Vrk_ControlType type = ctText;
    return getDynControlType(id, type) && (type == ctBoltCount1 || type == ctBoltCount2);
}

// ---------------------------------------------------------------- tab order

void Vrk_DlgDesignerData::sortAllControls() {
    std::vector<int> candidates;
    for (int i = 0; i < getNrControls(); ++i) {
        const Vrk_DesignerControl& c = *controls[i];
        // Texts, frames and disabled controls are skipped; their tabOrder is not touched here.
        if (!c.disabled && c.type != ctText && c.type != ctFrame)
            candidates.push_back(i);
    }
    int next = 1;
    // Each round takes at least the top-most candidate off the list, so the loop ends. next runs
    // on across the rows, which makes the numbers continuous from 1.
    while (!candidates.empty())
        sortNextRow(candidates, next);
}

void Vrk_DlgDesignerData::sortNextRow(std::vector<int>& candidates, int& next) {
    if (candidates.empty())
        return;
    // The top-most candidate, the first of equals. Starting from the first candidate rather than
    // from a bound keeps a damaged file (a top past the picture, or no number) from stalling this.
    int top = candidates.front();
    for (int i : candidates)
        if (controls[i]->topLeftY < controls[top]->topLeftY)
            top = i;
    // The row is measured by its top-most control. If that one spans 0.10 to 0.15, a control
    // starting at 0.14 joins the row and one starting at 0.16 waits for a later one.
    const double rowBottom = controls[top]->bottomRightY;
    std::vector<double> xs;
    std::vector<int> row;
    std::erase_if(candidates, [&](int i) {
        // The top-most control is taken whatever its numbers are, which guarantees progress. The
        // negated comparison keeps any other control whose top is not a number out of this row.
        if (i != top && !(controls[i]->topLeftY <= rowBottom))
            return false;
        const double x = controls[i]->topLeftX;
        xs.push_back(std::isfinite(x) ? x : 0.0);  // the sort needs numbers it can order
        row.push_back(i);
        return true;
    });
    // Sorts the left edges and carries the record indices along, so both vectors must have been
    // filled in step.
    ObjectExportSort(xs, row);
    for (int i : row)
        controls[i]->tabOrder = next++;
}

bool Vrk_DlgDesignerData::findMostLeftCtrl(const std::vector<int>& ids, int& index) const {
    // A start value in pixels: only controls left of it are considered. Identifiers without a
    // record are skipped, and of equal left edges the first listed wins.
    double left = 100000.0;
    bool found = false;
    for (int id : ids) {
        int i = 0;
        if (findCtrlFromResource(id, i) && getTopLeftX(*controls[i]) < left) {
            left = getTopLeftX(*controls[i]);
            index = i;
            found = true;
        }
    }
    return found;
}

// ---------------------------------------------------------------- the dialog's messages

BOOL Vrk_DlgDesignerData::OnEraseBkgnd(CDC* dc) {
    CWnd* parent = dialog();
    if (!parent || !dc)
        return 0;
    // The fill has to come before the picture, whose white parts let this colour show through. At
    // run time the background already there shows instead.
    if (designMode) {
        CRect client;
        parent->GetClientRect(&client);
        dc->FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    }
    if (picture != HBITMAP_NULL && pictureMask != HBITMAP_NULL) {
        CDC memory;
        memory.CreateCompatibleDC(dc);
        const HBITMAP old = memory.SelectObject(picture);
        // White in the mask (the picture's white): the background stays; elsewhere the picture.
        constexpr DWORD kKeepDestination = 0x00AA0029;
        // MaskBlt applies the first operation where the mask is white and the second where it is
        // black, so the order of the two in MAKEROP4 matters.
        dc->MaskBlt(0, 0, pictureWidth, pictureHeight, &memory, 0, 0, pictureMask, 0, 0,
                    MAKEROP4(kKeepDestination, SRCCOPY));
        // A bitmap still selected into a device context cannot be deleted, and the picture
        // outlives this one, so the old bitmap goes back in.
        memory.SelectObject(old);
    }
    return 0;
}

void Vrk_DlgDesignerData::OnPaint(CDC* dc) {
    // Macro pages have no tracker, so there this handler and the two below do nothing.
    if (tracker)
        tracker->onPaint(dc);
}

void Vrk_DlgDesignerData::OnLButtonDown(UINT flags, CPoint point) {
    if (tracker)
        tracker->onLButtonDown(flags, point);
}

BOOL Vrk_DlgDesignerData::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    // False without a tracker, which leaves the choice of cursor to the dialog.
    return tracker && tracker->onSetCursor(wnd, hitTest, message);
}
