/*
 * Runs the prompt dialog for real and checks both what it shows and what it leaves in its fields.
 * Each test registers a handler for the dialog's id, then calls DoModal, which blocks while the
 * handler reads and drives the controls. The expectations after DoModal look at the result code,
 * `confirmed` and `value`.
 */
#include "module/spreadsheet/dlg_prompt_string.h"

#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"

namespace vrk::ui::testing {
namespace {

using PromptStringTest = DialogTest;
using D = Vrk_DlgPromptString;

// The prompt as a caller sets it up.
struct Prompt : Vrk_DlgPromptString {
    Prompt() {
        title = u"Level";
        prompt = u"Name of the new level:";
        value = u"New";
        okCaption = u"Add";
        cancelCaption = u"Stop";
    }
};

TEST_F(PromptStringTest, ShowsTheCallersTextsWithTheValueSelectedForTyping) {
    ModuleResourceScope resources;
    Prompt prompt;
    // The handler must be registered before DoModal, because the test gets no control back until
    // the dialog has closed.
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), u"Level");
        EXPECT_EQ(d.text(D::IDC_PROMPT), u"Name of the new level:");
        EXPECT_EQ(d.text(IDOK), u"Add");
        EXPECT_EQ(d.text(IDCANCEL), u"Stop");
        EXPECT_TRUE(d.focused(D::IDC_VALUE));
        snapshot(d, "prompt_string");
        d.type(u"Roof");  // replaces the selected "New"
        d.click(IDOK);
    });
    EXPECT_EQ(prompt.DoModal(), IDOK);
    EXPECT_TRUE(prompt.confirmed);
    EXPECT_EQ(prompt.value, u"Roof");
}

TEST_F(PromptStringTest, AnEmptyEntryIsRefusedUntilSomethingIsTyped) {
    ModuleResourceScope resources;
    Prompt prompt;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.key(VK_DELETE);  // the selected initial text goes
        // The edit is empty at this point, so OnOK puts the focus back on it and returns without
        // ending the dialog.
        d.click(IDOK);
        EXPECT_TRUE(stillOpen(d));
        EXPECT_TRUE(d.focused(D::IDC_VALUE));
        d.type(D::IDC_VALUE, u"x\n");  // Enter is OK
    });
    EXPECT_EQ(prompt.DoModal(), IDOK);
    EXPECT_EQ(prompt.value, u"x");
}

TEST_F(PromptStringTest, CancelConfirmsNothingAndKeepsTheValue) {
    ModuleResourceScope resources;
    Prompt prompt;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.type(u"typed");
        d.click(IDCANCEL);
    });
    EXPECT_EQ(prompt.DoModal(), IDCANCEL);
    EXPECT_FALSE(prompt.confirmed);
    // The typed text lived in the edit alone; `value` still holds what the constructor gave it.
    EXPECT_EQ(prompt.value, u"New");
}

TEST_F(PromptStringTest, WithoutARequiredEntryTheEditIsHiddenAndOkAlwaysConfirms) {
    ModuleResourceScope resources;
    Prompt prompt;
    prompt.entryRequired = false;
    // An empty value would be refused if an entry were required, so this shows that the flag
    // switches the check off.
    prompt.value = u"";
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_FALSE(d.visible(D::IDC_VALUE));
        d.click(IDOK);
    });
    EXPECT_EQ(prompt.DoModal(), IDOK);
    EXPECT_TRUE(prompt.confirmed);
}

TEST_F(PromptStringTest, ButtonsWithoutCaptionsGetOkAndCancel) {
    ModuleResourceScope resources;
    // The plain class is used instead of Prompt, because Prompt fills in both captions and the
    // fallback texts would not appear.
    Vrk_DlgPromptString prompt;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.text(IDOK)), dialString(1));
        EXPECT_EQ(Vrk_String(d.text(IDCANCEL)), dialString(2));
        d.click(IDCANCEL);
    });
    prompt.DoModal();
}

}  // namespace
}  // namespace vrk::ui::testing
