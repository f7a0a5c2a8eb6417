#include "module/spreadsheet/dlg_find_replace.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/api.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgFindReplace;

DialogTemplate findReplaceTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 250;
    t.cy = 79;
    // The two texts at the left, the four actions in a column at the right.
    t.items = {
        rc::ltext(u"", D::IDC_FIND_LABEL, 7, 9, 60, 8),
        rc::editText(D::IDC_FIND_TEXT, 70, 7, 106, 13, ES_AUTOHSCROLL),
        rc::ltext(u"", D::IDC_REPLACEMENT_LABEL, 7, 27, 60, 8),
        rc::editText(D::IDC_REPLACEMENT, 70, 25, 106, 13, ES_AUTOHSCROLL),
        rc::defPushButton(u"", IDOK, 183, 7, 60, 14),
        rc::pushButton(u"", D::IDC_REPLACE, 183, 24, 60, 14),
        rc::pushButton(u"", D::IDC_REPLACE_ALL, 183, 41, 60, 14),
        rc::pushButton(u"", IDCANCEL, 183, 58, 60, 14),
    };
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(findReplaceTemplate());

}  // namespace

bool CDlgFindReplace::open(CWnd* owner) {
    if (!Create(IDD, owner)) return false;
    ShowWindow(SW_SHOW);
    return true;
}

BOOL CDlgFindReplace::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 1136},
                                    {IDC_FIND_LABEL, 1137},
                                    {IDC_REPLACEMENT_LABEL, 1138},
                                    {IDOK, 1139},
                                    {IDC_REPLACE, 1140},
                                    {IDC_REPLACE_ALL, 1141},
                                    {IDCANCEL, 285}});
    // Over the drawing and the grid's dialog, so that the person sees it while working in them.
    ModifyStyleEx(0, WS_EX_TOPMOST);
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Vrk_Spread* g = grid()) {
        keepEditingWhenOpened_ = g->GetBool(kKeepEditingProperty);
        g->SetBool(kKeepEditingProperty, true);
        g->SetBool(kOffWhileOpenProperty, false);
    }
    ChangeDlgSize(this, kSizeKey);
    return TRUE;
}

Vrk_Spread* CDlgFindReplace::grid() const {
    auto* g = dynamic_cast<Vrk_Spread*>(CWnd::FromHandle(grid_));
    return g && g->isAttached() ? g : nullptr;
}

bool CDlgFindReplace::askFromStart() {
    const Vrk_String question = dialString(1142) + u"\n" + dialString(1143) + u"\n";
    return MessageBox(question, dialString(1144), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CDlgFindReplace::tellNotFound() { MessageBox(dialString(1145), dialString(1146), MB_OK | MB_ICONINFORMATION); }

bool CDlgFindReplace::wrapAround(const Vrk_String& text) {
    if (!askFromStart()) return false;
    if (Vrk_Spread* g = grid(); g && g->findNext(text, true)) return true;
    tellNotFound();
    return false;
}

void CDlgFindReplace::resumeAfterLastHit(Vrk_Spread& g) const {
    int start = 0, end = 0;
    if (!lastHit_ || g.getEditSelection(start, end)) return;
    long col = 0, row = 0;
    if (!g.GetActiveCell(&col, &row) || col != lastHit_->col || row != lastHit_->row) return;
    if (g.SetEditMode(true)) g.SetEditSel(lastHit_->start, lastHit_->end);
}

void CDlgFindReplace::rememberHit(Vrk_Spread& g) {
    Hit hit;
    if (g.getEditSelection(hit.start, hit.end) && g.getActiveCell(hit.col, hit.row)) lastHit_ = hit;
    else lastHit_.reset();
}

bool CDlgFindReplace::findNext() {
    return search([&](Vrk_Spread& g, const Vrk_String& text) { return g.findNext(text) || wrapAround(text); });
}

bool CDlgFindReplace::replace() {
    const Vrk_String replacement = GetDlgItemText(IDC_REPLACEMENT);
    return search([&](Vrk_Spread& g, const Vrk_String& text) {
        if (g.replaceNext(text, replacement)) return true;
        // Only an occurrence just found is replaced, never what the editor happens to select.
        Vrk_Spread* top = wrapAround(text) ? grid() : nullptr;
        // The caret goes back to the start of the occurrence found at the top, so that the
        // replace, which searches on from the caret, takes this one.
        int start = 0, end = 0;
        return top && top->getEditSelection(start, end) && top->SetEditSel(start, start) &&
               top->replaceNext(text, replacement);
    });
}

bool CDlgFindReplace::search(const std::function<bool(Vrk_Spread&, const Vrk_String&)>& step) {
    Vrk_Spread* g = grid();
    if (!g) return false;
    const Vrk_String text = findText();
    // Nothing to look for: asking whether to start again from the top would make no sense.
    if (text.isEmpty()) {
        tellNotFound();
        return false;
    }
    g->SetFocus();
    resumeAfterLastHit(*g);
    const bool found = step(*g, text);
    // The person may have answered a question meanwhile; the grid may be gone.
    if (Vrk_Spread* after = grid(); found && after) rememberHit(*after);
    return found;
}

int CDlgFindReplace::replaceAll() {
    Vrk_Spread* g = grid();
    if (!g) return -1;
    const int changed = g->replaceAll(findText(), GetDlgItemText(IDC_REPLACEMENT));
    lastHit_.reset();  // the texts it pointed into have changed
    MessageBox(dialString(1147) + u" " + Vrk_String(changed) + u" " + dialString(1148), dialString(1149),
               MB_OK | MB_ICONINFORMATION);
    return changed;
}

BOOL CDlgFindReplace::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_REPLACE:
            replace();
            return TRUE;
        case IDC_REPLACE_ALL:
            replaceAll();
            return TRUE;
        default:
            break;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CDlgFindReplace::OnOK() { findNext(); }

void CDlgFindReplace::OnCancel() {
    // The grid owns this dialog and deletes it; without the grid only the window goes.
    if (Vrk_Spread* g = grid(); g && g->findDialog() == this) g->closeFindDialog();
    else DestroyWindow();
}

void CDlgFindReplace::OnDestroy() {
    WriteDlgSize(this, kSizeKey);
    if (Vrk_Spread* g = grid(); g && !keepEditingWhenOpened_) g->SetBool(kKeepEditingProperty, false);
    CAcUiDialog::OnDestroy();
}

BOOL CDlgFindReplace::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_F3 || msg->wParam == VK_F5)) {
        msg->wParam == VK_F3 ? findNext() : replace();
        return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}
