/*
 * Ties each window class name to a function that makes a new control object. The constant at the
 * end runs the registration while static objects are initialised, so no caller has to do it before
 * the first dialog.
 */
#include "platform/win/controls/register.h"

#include "platform/win/controls/button.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/edit.h"
#include "platform/win/controls/list_box.h"
#include "platform/win/controls/list_ctrl.h"
#include "platform/win/controls/static.h"
#include "platform/win/controls/tab_ctrl.h"
#include "platform/win/controls/tool_tip_ctrl.h"
#include "platform/win/window_system.h"

namespace vrk::win {

// The names must match those the controls pass when they create themselves, as "STATIC" in
// `CStatic::Create` and "SysTabControl32" in `CTabCtrl::Create` do.
void registerControlClasses() {
    registerWindowClass(u"STATIC", [] { return new CStatic; });
    registerWindowClass(u"BUTTON", [] { return new CButton; });
    registerWindowClass(u"EDIT", [] { return new CEdit; });
    registerWindowClass(u"COMBOBOX", [] { return new CComboBox; });
    registerWindowClass(u"LISTBOX", [] { return new CListBox; });
    registerWindowClass(u"SysTabControl32", [] { return new CTabCtrl; });
    registerWindowClass(u"SysListView32", [] { return new CListCtrl; });
    registerWindowClass(u"tooltips_class32", [] { return new CToolTipCtrl; });
}

namespace {
// Templates can name the controls from the first dialog on.
const bool registered = (registerControlClasses(), true);
}  // namespace

}  // namespace vrk::win
