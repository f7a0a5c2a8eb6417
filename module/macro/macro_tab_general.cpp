#include "module/macro/macro_tab_general.h"

#include "core/drawing/drawing_actions.h"
#include "module/frame/dialog_helpers.h"
#include "module/macro/macro_tab_builder.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/spread/window/spread_messages.h"

namespace {

using namespace vrk::win;
using G = CMacroTabGeneral;

// Dialog texts of the fixed bolt controls.
constexpr int kCompositionText = 275, kDiameterText = 328, kAdvancedText = 968;

constexpr int kBoltControls[] = {G::IDC_COMPOSITION_LABEL, G::IDC_DIAMETER_LABEL, G::IDC_COMPOSITION, G::IDC_DIAMETER,
                                 G::IDC_BOLT_ADVANCED};

DialogTemplate generalTemplate() {
    DialogTemplate t;
    t.id = G::IDD;
    t.cx = 212;
    t.cy = 195;
    t.style = WS_CHILD | DS_CONTROL;
    t.items.push_back(rc::control(u"", G::IDC_GRID, u"STATIC", SS_ETCHEDFRAME, 3, 3, 206, 160));
    // Two rows below the grid, 47 pixels high together.
    // The labels are as wide as "Bolt assembly:" needs in the dialog font.
    t.items.push_back(rc::ltext(u"", G::IDC_COMPOSITION_LABEL, 3, 168, 48, 8));
    t.items.push_back(rc::comboBox(G::IDC_COMPOSITION, 53, 166, 100, 100, CBS_DROPDOWNLIST | WS_VSCROLL));
    t.items.push_back(rc::ltext(u"", G::IDC_DIAMETER_LABEL, 3, 182, 48, 8));
    t.items.push_back(rc::comboBox(G::IDC_DIAMETER, 53, 180, 100, 100, CBS_DROPDOWNLIST | WS_VSCROLL));
    t.items.push_back(rc::pushButton(u"", G::IDC_BOLT_ADVANCED, 157, 166, 52, 14));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(generalTemplate());

// Each fixed bolt control keeps its distance to the page's bottom edge; the lists stretch.
constexpr CResizer::CBorderInfo kBoltAnchors[] = {
    {G::IDC_COMPOSITION_LABEL, CResizer::toDialog(CResizer::Left), CResizer::keepSize(), CResizer::keepSize(),
     CResizer::toDialog(CResizer::Bottom)},
    {G::IDC_DIAMETER_LABEL, CResizer::toDialog(CResizer::Left), CResizer::keepSize(), CResizer::keepSize(),
     CResizer::toDialog(CResizer::Bottom)},
    {G::IDC_COMPOSITION, CResizer::toDialog(CResizer::Left), CResizer::keepSize(), CResizer::toDialog(CResizer::Right),
     CResizer::toDialog(CResizer::Bottom)},
    {G::IDC_DIAMETER, CResizer::toDialog(CResizer::Left), CResizer::keepSize(), CResizer::toDialog(CResizer::Right),
     CResizer::toDialog(CResizer::Bottom)},
    {G::IDC_BOLT_ADVANCED, CResizer::keepSize(), CResizer::keepSize(), CResizer::toDialog(CResizer::Right),
     CResizer::toDialog(CResizer::Bottom)},
};

Vrk_String selectedText(const CComboBox* list) {
    if (!list || list->GetCurSel() < 0)
        return {};
    return Vrk_String(list->GetLBText(list->GetCurSel()));
}

// Selects `text`, adding it when the list lacks it; the empty text selects nothing.
void selectAdding(CComboBox* list, const Vrk_String& text) {
    if (!list)
        return;
    if (text.isEmpty()) {
        list->SetCurSel(-1);
        return;
    }
    int index = list->FindStringExact(-1, text);
    if (index < 0)
        index = list->AddString(text);
    list->SetCurSel(index);
}

void fillDiameters(CComboBox* list, const AcArray<double>& diameters) {
    if (!list)
        return;
    list->ResetContent();
    for (int i = 0; i < diameters.length(); ++i)
        list->AddString(Vrk_String(diameters[i], 5, true));
}

}  // namespace

CMacroTabGeneral::CMacroTabGeneral() : CMacroTabPage(IDD) {
    fixedControls_ = {IDC_COMPOSITION, IDC_DIAMETER, IDC_BOLT_ADVANCED};
}

BOOL CMacroTabGeneral::OnInitDialog() {
    CMacroTabPage::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{IDC_COMPOSITION_LABEL, kCompositionText},
                                    {IDC_DIAMETER_LABEL, kDiameterText},
                                    {IDC_BOLT_ADVANCED, kAdvancedText}});
    MacroTabData* tab = tabData();
    if (!tab) {
        // Without its tab the page stays empty.
        for (int id : kBoltControls)
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
        if (CWnd* placeholder = GetDlgItem(IDC_GRID))
            placeholder->ShowWindow(SW_HIDE);
        return TRUE;
    }
    if (tab->tabType == 1)
        resizerSet_ = resizer_.Init(this, kBoltAnchors, std::size(kBoltAnchors));
    setUpGrid(IDC_GRID, tab->cells.length() + tab->patterns.length());
    vrk::ui::macro::buildTab(this, tab, layout, grid, hasBoltButton_);
    // The build shows the values already; this adds the bolt controls and the flex/fix states.
    fillPage();
    ready_ = true;
    return TRUE;
}

void CMacroTabGeneral::fillPage() {
    const MacroTabData* tab = tabData();
    if (!tab)
        return;
    // Writing the controls is no change by the person.
    const bool wasReady = ready_;
    ready_ = false;
    vrk::ui::macro::fillTab(*tab, layout, grid, [this] { fillBoltControls(); });
    ready_ = wasReady;
}

void CMacroTabGeneral::applyPage() { readAndSendPage(); }

void CMacroTabGeneral::sizeNeeded(int& width, int& height) const {
    if (tabData())
        neededSize(hasBoltButton_, width, height);
}

void CMacroTabGeneral::readPage(MacroTabData& tab) {
    CMacroTabPage::readPage(tab);
    readBoltControls(tab);
}

// ---------------------------------------------------------------- bolt controls

bool CMacroTabGeneral::showsBoltControls() const {
    const MacroTabData* tab = tabData();
    return tab && tab->tabType == 1 && !hasBoltButton_;
}

void CMacroTabGeneral::fillBoltControls() {
    const MacroTabData* tab = tabData();
    const bool shown = showsBoltControls();
    for (int id : kBoltControls)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    if (!shown)
        return;
    auto* compositions = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COMPOSITION));
    auto* diameters = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DIAMETER));
    if (compositions) {
        Vrk_StringArray assemblies;
        GetAssemblies(assemblies);
        compositions->ResetContent();
        for (int i = 0; i < assemblies.length(); ++i)
            compositions->AddString(assemblies[i]);
    }
    AcArray<double> offered;
    GetMergedDiameters(owner_->macroRecord(), tab->tabName, offered);
    fillDiameters(diameters, offered);
    selectAdding(compositions, tab->bolt.value1);
    selectAdding(diameters, tab->bolt.value2);
}

void CMacroTabGeneral::readBoltControls(MacroTabData& tab) const {
    if (!showsBoltControls())
        return;
    // A list without a selection says nothing (an empty value would go to every macro), and a
    // value that a designed control shows is that control's.
    const int ids[] = {IDC_COMPOSITION, IDC_DIAMETER};
    for (int n = 1; n <= 2; ++n) {
        const Vrk_String text = selectedText(dynamic_cast<CComboBox*>(GetDlgItem(ids[n - 1])));
        if (!text.isEmpty() && *tab.bolt.valueRef(n) <= 0)
            *tab.bolt.value(n) = text;
    }
}

void CMacroTabGeneral::compositionChanged() {
    const Vrk_String composition = selectedText(dynamic_cast<CComboBox*>(GetDlgItem(IDC_COMPOSITION)));
    auto* diameters = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DIAMETER));
    // A mixed composition offers no diameters of its own.
    if (!diameters || composition.isEmpty() || isMixedValue(composition))
        return;
    const Vrk_String previous = selectedText(diameters);
    AcArray<double> offered;
    GetDiameters(composition, offered);
    fillDiameters(diameters, offered);
    // A mixed diameter stays shown (and so is never stored); another one only when offered.
    if (isMixedValue(previous))
        selectAdding(diameters, previous);
    else
        diameters->SetCurSel(previous.isEmpty() ? -1 : diameters->FindStringExact(-1, previous));
}

// ---------------------------------------------------------------- events

BOOL CMacroTabGeneral::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (!tabData())
        return TRUE;
    if (grid.isAttached() && id == grid.controlId() && code == SSN_BUTTONUP) {
        // A ticked check box of a value goes to the drawing at once, as a typed value does.
        if (!gridButtonClicked(true) && ready_ &&
            grid.getCellType(grid.activeColumn(), grid.activeRow()) == Vrk_Spread::kCheckBoxType)
            applyTab();
        return TRUE;
    }
    switch (id) {
    case IDC_BOLT_ADVANCED:
        if (code == BN_CLICKED && ready_)
            openAdvancedBoltDialog();
        return TRUE;
    case IDC_COMPOSITION:
    case IDC_DIAMETER:
        if (code == CBN_SELCHANGE && ready_) {
            if (id == IDC_COMPOSITION)
                compositionChanged();
            applyTab();
        }
        return TRUE;
    default:
        return CMacroTabPage::OnCommand(wParam, lParam);
    }
}

BOOL CMacroTabGeneral::PreTranslateMessage(MSG* msg) {
    int id = 0;
    // Space in a bolt-count field applies once the field has taken it.
    if (msg->message == WM_KEYUP && msg->wParam == VK_SPACE && ready_ && layout.getFocusedDynControl(id) &&
        layout.isTypeBoltCount(id)) {
        dispatchFirst(msg);
        applyTab();
        return TRUE;
    }
    return CMacroTabPage::PreTranslateMessage(msg);
}

void CMacroTabGeneral::OnSize(UINT type, int cx, int cy) {
    CMacroTabPage::OnSize(type, cx, cy);
    if (!tabData())
        return;
    placeGrid(hasBoltButton_, cx, cy);
    if (resizerSet_)
        resizer_.Move();
}

LRESULT CMacroTabGeneral::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return gridMessage(message) ? 0 : CMacroTabPage::WindowProc(message, wParam, lParam);
}
