/*
 * Works the macro editor through its real window and compares what the controls show, what the
 * window's own record holds and which core calls the journal logged. Most cases open the modeless
 * editor; one runs it modally. Answers for nested dialogs, picks and macro commands are handed to
 * the driver before the click that needs them, because that click runs the whole interaction
 * before it returns. Where calls are counted from a certain point, the journal's length is taken
 * first.
 */
#include "module/macroeditor/dlg_edit_macro.h"

#include "core/texts/texts.h"
#include "module/macroeditor/tab_edit_constraints.h"
#include "module/macroeditor/tab_macro_commands.h"
#include "module/macroeditor/testing/editor_fixture.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/cad/arx_app.h"
#include "platform/cad/command_line.h"
#include "platform/win/api.h"
#include "platform/win/registry.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgEditMacro;
using P = Vrk_DlgPromptString;

class EditMacroTest : public EditorTest {};

TEST_F(EditMacroTest, OpensModelessOnTheConstraintsOfTheCurrentModule) {
    CDlgEditMacro& e = open();
    win::Dlg d = editorWindow();
    ASSERT_TRUE(d.alive());
    EXPECT_EQ(Vrk_String(d.caption()), dialString(869));
    EXPECT_EQ(Vrk_String(d.text(D::IDC_RENAME_MODULE)), dialString(871));
    EXPECT_EQ(Vrk_String(d.text(IDOK)), dialString(285));
    // "Base plate stiffener" comes first and begins with the current module's name: the whole
    // name is matched first.
    EXPECT_EQ(modules(e).GetCount(), 3);
    EXPECT_EQ(selectedModule(e), u"Base plate");
    ASSERT_EQ(e.tabControl()->GetItemCount(), 4);
    // Dialog texts 873 to 876 are the captions in the order of the Page values, so tab i has to
    // show text 873 + i.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Vrk_String(e.tabControl()->GetItemText(i)), dialString(873 + i));
    EXPECT_EQ(e.currentPage(), D::kConstraints);
    EXPECT_TRUE(e.constraintsPage()->IsWindowVisible());
    for (int id : {D::IDC_SELECT_OTHER, D::IDC_ADD_MODULE, D::IDC_REMOVE_MODULE, D::IDC_ZOOM})
        EXPECT_TRUE(dynamic_cast<CButtonST*>(d.control(id))->HasIcon()) << id;
    EXPECT_EQ(dynamic_cast<CButtonST*>(d.control(D::IDC_ZOOM))->GetTooltipText(), dialString(868));
    // The pages fill the tab control below its headers.
    CRect header, pageRect, tabRect;
    // GetItemRect answers in the tab control's client coordinates, so the page's rectangle is
    // taken relative to its parent and not to the screen.
    e.tabControl()->GetItemRect(0, &header);
    pageRect = e.constraintsPage()->GetWindowRectInParent();
    EXPECT_EQ(pageRect.left, header.left);
    EXPECT_EQ(pageRect.top, header.bottom + 2);
    // The focus leaves for the drawing.
    EXPECT_FALSE(e.IsChild(CWnd::GetFocus()));
    snapshot(d, "macro_editor_constraints");
}

// The second start answers true although it opens nothing: the running editor stays, and the
// record passed in is ignored, so the current module is still "Base plate" and not "Anchor bolts".
TEST_F(EditMacroTest, ASecondStartKeepsTheOpenEditorAndItsRecord) {
    CDlgEditMacro& first = open();
    EditConstrData other = record;
    other.currentModule = u"Anchor bolts";
    EXPECT_TRUE(StartDlgEditConstraints(other));
    EXPECT_EQ(constraintEditor(), &first);
    EXPECT_EQ(first.data.currentModule, u"Base plate");

    EndDlgEditConstraints();
    EXPECT_EQ(constraintEditor(), nullptr);
    // A new start opens a new editor on the new record.
    EXPECT_TRUE(StartDlgEditConstraints(other));
    // The editor is fetched anew because `first` refers to the one that was ended above.
    EXPECT_EQ(selectedModule(*dynamic_cast<CDlgEditMacro*>(constraintEditor())), u"Anchor bolts");
}

TEST_F(EditMacroTest, TheHostsUnloadClosesTheModelessEditor) {
    std::string error;
    auto app = cad::ArxApplication::attach("vorkan_ui", acrxEntryPoint, acrxGetApiVersion, error);
    ASSERT_TRUE(app) << error;
    open();
    // The raw handle is kept because after the unload it is the only means of asking Windows
    // whether the window still exists.
    const HWND window = editorWindow().hwnd();
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_TRUE(app->unload());
    EXPECT_EQ(constraintEditor(), nullptr);
    EXPECT_FALSE(::IsWindow(window));
}

// OK, the close box and Escape must each destroy the window. EndDialog alone would only hide a
// modeless dialog, which is why IsWindow is asked and not merely whether the window is visible.
TEST_F(EditMacroTest, EveryWayOutClosesTheModelessEditor) {
    const std::function<void(win::Dlg&)> ways[] = {[](win::Dlg& d) { d.click(IDOK); },
                                                   [](win::Dlg& d) { d.close(); },
                                                   [](win::Dlg& d) { d.key(VK_ESCAPE); }};
    for (const auto& way : ways) {
        // Each way closes the editor, so each needs a freshly opened one.
        open();
        win::Dlg d = editorWindow();
        way(d);
        EXPECT_EQ(constraintEditor(), nullptr);
        EXPECT_FALSE(::IsWindow(d.hwnd()));
    }
}

// The handler is registered before the start, since the modal call returns only once the dialog
// has ended. The first run leaves the window at 520 by 470 and the second, a new dialog, has to
// open at that size. OK comes back as true, Escape as false.
TEST_F(EditMacroTest, ModalEditorAnswersOkAndCancelAndKeepsItsSize) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.resize(520, 470);
        d.click(IDOK);
    });
    EXPECT_TRUE(StartDlgEditConstrModal(record));
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        CRect r;
        d.wnd()->GetWindowRect(&r);
        EXPECT_EQ(r.Width(), 520);
        EXPECT_EQ(r.Height(), 470);
        // Escape on a page is Cancel.
        d.key(VK_ESCAPE);
    });
    EXPECT_FALSE(StartDlgEditConstrModal(record));
}

TEST_F(EditMacroTest, ResizingStretchesTheTabsAndKeepsTheButtonsAtTheirEdges) {
    CDlgEditMacro& e = open();
    win::Dlg d = editorWindow();
    const CRect tab = d.control(D::IDC_TAB)->GetWindowRectInParent(), ok = d.control(IDOK)->GetWindowRectInParent(),
                zoom = d.control(D::IDC_ZOOM)->GetWindowRectInParent();
    CRect before;
    e.GetWindowRect(&before);
    d.resize(before.Width() + 100, before.Height() + 60);
    const CRect tab2 = d.control(D::IDC_TAB)->GetWindowRectInParent(), ok2 = d.control(IDOK)->GetWindowRectInParent(),
                zoom2 = d.control(D::IDC_ZOOM)->GetWindowRectInParent();
    // The window grew by 100 across and 60 down. The tab control takes up both by stretching, OK
    // moves by both, and the zoom button moves down only because it keeps to the left edge.
    EXPECT_EQ(tab2.right, tab.right + 100);
    EXPECT_EQ(tab2.bottom, tab.bottom + 60);
    EXPECT_EQ(ok2.left, ok.left + 100);
    EXPECT_EQ(ok2.top, ok.top + 60);
    EXPECT_EQ(zoom2.left, zoom.left);
    EXPECT_EQ(zoom2.top, zoom.top + 60);
    // The page follows the tab control.
    EXPECT_EQ(e.constraintsPage()->GetWindowRectInParent().Width(),
              e.tabControl()->GetWindowRectInParent().Width() - e.constraintsPage()->GetWindowRectInParent().left - 3);
    // Never below the template's size.
    d.resize(10, 10);
    CRect small;
    e.GetWindowRect(&small);
    EXPECT_GE(small.Width(), before.Width());
}

TEST_F(EditMacroTest, ChoosingAModuleSwitchesThePagesAndEndsTheHighlighting) {
    CDlgEditMacro& e = open();
    win::Dlg d = editorWindow();
    // Calls made while the editor opened lie before this mark and are not counted.
    const std::size_t from = journalSize();
    d.choose(D::IDC_MODULES, u"Anchor bolts");
    EXPECT_EQ(e.data.currentModule, u"Anchor bolts");
    // The record and the grid have to agree: the module has the one constraint 21, hence one row.
    EXPECT_EQ(e.data.rowConstraintIds, AcArray<int>{21});
    EXPECT_EQ(e.constraintsPage()->grid().getRowCount(), 1);
    const auto unhighlight = journalOf("UnHighlightConstraints", from), switched = journalOf("SetCurrentModule", from);
    ASSERT_EQ(unhighlight.size(), 1u);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0], R"(SetCurrentModule macro=40 module="Anchor bolts" name="Anchor bolts")");
    // Leaving the page by its tab ends the highlighting too.
    showTab(e, D::kGeometries);
    // Counted from the same mark as before: one call from the module switch and one from leaving
    // the page.
    EXPECT_EQ(journalOf("UnHighlightConstraints", from).size(), 2u);
}

// The first name typed differs from the existing module "Anchor bolts" only in the case of its
// first letter and is refused, so list, selection and record stay as they were. The second is new
// and is taken over in all three, at the same place in the list.
TEST_F(EditMacroTest, RenameAsksForTheNameAndARefusedNameChangesNothing) {
    CDlgEditMacro& e = open();
    win::Dlg d = editorWindow();
    driver.onDialog(P::IDD, [&](win::Dlg& p) {
        EXPECT_EQ(Vrk_String(p.caption()), dialString(877));
        EXPECT_EQ(Vrk_String(p.text(P::IDC_PROMPT)), dialString(878));
        EXPECT_EQ(p.text(P::IDC_VALUE), u"Base plate");
        p.retype(P::IDC_VALUE, u"anchor bolts");
        p.click(IDOK);
    });
    d.click(D::IDC_RENAME_MODULE);
    EXPECT_EQ(modules(e).GetLBText(1), u"Base plate");
    EXPECT_EQ(selectedModule(e), u"Base plate");

    driver.onDialog(P::IDD, [&](win::Dlg& p) {
        p.retype(P::IDC_VALUE, u"Foot plate");
        p.click(IDOK);
    });
    d.click(D::IDC_RENAME_MODULE);
    EXPECT_EQ(modules(e).GetLBText(1), u"Foot plate");
    EXPECT_EQ(selectedModule(e), u"Foot plate");
    EXPECT_EQ(e.data.currentModule, u"Foot plate");
}

// The list starts as stiffener, "Base plate", "Anchor bolts". Removing index 2 leaves no entry
// there, so the selection falls back to index 1, "Base plate". Removing index 0 moves "Base plate"
// up to 0, where it is selected. The last removal empties the list.
TEST_F(EditMacroTest, RemovingSelectsTheSameIndexOrTheOneBefore) {
    CDlgEditMacro& e = open();
    win::Dlg d = editorWindow();
    d.choose(D::IDC_MODULES, u"Anchor bolts");
    d.click(D::IDC_REMOVE_MODULE);
    ASSERT_EQ(modules(e).GetCount(), 2);
    EXPECT_EQ(selectedModule(e), u"Base plate");
    EXPECT_EQ(e.data.currentModule, u"Base plate");
    d.chooseIndex(D::IDC_MODULES, 0);
    d.click(D::IDC_REMOVE_MODULE);
    EXPECT_EQ(selectedModule(e), u"Base plate");
    d.click(D::IDC_REMOVE_MODULE);
    EXPECT_EQ(modules(e).GetCount(), 0);
    // No module selected: nothing is removed, nothing asked of the core.
    const std::size_t from = journalSize();
    d.click(D::IDC_REMOVE_MODULE);
    EXPECT_TRUE(journalOf("RemoveModule", from).empty());
}

TEST_F(EditMacroTest, AddedModuleBecomesCurrentAndAConstraintCommandShowsTheConstraints) {
    CDlgEditMacro& e = open();
    win::Dlg d = editorWindow();
    driver.answer("macroCommand", true);
    d.click(D::IDC_ADD_MODULE);
    EXPECT_EQ(modules(e).GetCount(), 4);
    EXPECT_EQ(selectedModule(e), u"Module");
    EXPECT_EQ(e.data.currentModule, u"Module");
    EXPECT_TRUE(e.IsWindowVisible());

    d.choose(D::IDC_MODULES, u"Base plate");
    showTab(e, D::kCommands);
    // The commands page is a window of its own, so its buttons are clicked through a driver for
    // that window and not through the editor's.
    win::Dlg commands = person(*e.commandsPage());
    driver.answer("macroCommand", true);
    commands.click(CTabMacroCommands::kFirstButton + 7);
    // The click was made on the commands page; the editor itself changes the tab to bring the new
    // constraint into view.
    EXPECT_EQ(e.currentPage(), D::kConstraints);
    EXPECT_EQ(e.constraintsPage()->grid().getRowCount(), 7);
    EXPECT_EQ(e.constraintsPage()->currentRow(), 6);
    // The list comes from the record; the whole name wins over "Base plate stiffener".
    EXPECT_EQ(selectedModule(e), u"Base plate");

    // A command the person cancels changes nothing.
    showTab(e, D::kCommands);
    driver.cancelPick("macroCommand");
    commands.click(CTabMacroCommands::kFirstButton + 0);
    EXPECT_EQ(e.currentPage(), D::kCommands);
    // The count is still the 7 reached by the command before, so the cancelled one added no
    // constraint.
    EXPECT_EQ(e.data.constraintCount(), 7);
}

TEST_F(EditMacroTest, AnotherMacroIsPickedInTheDrawingWhileTheEditorIsHidden) {
    CDlgEditMacro& e = open();
    win::Dlg d = editorWindow();
    // The pick is answered with object 60; the editor was opened on macro 40. Record, module list
    // and grid must all change over to the new macro.
    driver.answer("macro", AcDbObjectId().setFromOldId(60));
    d.click(D::IDC_SELECT_OTHER);
    EXPECT_TRUE(e.IsWindowVisible());
    EXPECT_EQ(e.data.macroObject.asOldId(), 60);
    EXPECT_EQ(modules(e).GetCount(), 1);
    EXPECT_EQ(selectedModule(e), u"Splice plates");
    EXPECT_EQ(e.constraintsPage()->grid().getRowCount(), 1);
    // A cancelled pick must leave the macro chosen last, 60, in the record and not an empty id.
    driver.cancelPick("macro");
    d.click(D::IDC_SELECT_OTHER);
    EXPECT_EQ(e.data.macroObject.asOldId(), 60);

    d.click(D::IDC_ZOOM);
    EXPECT_EQ(journalOf("ZoomCommand").size(), 1u);
    EXPECT_TRUE(e.IsWindowVisible());
}

}  // namespace
}  // namespace vrk::ui::testing
