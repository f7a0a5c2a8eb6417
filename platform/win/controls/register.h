#pragma once
// The control classes under their class names, for windows made from dialog templates.
namespace vrk::win {

// "STATIC", "BUTTON", "EDIT", "COMBOBOX", "LISTBOX", "SysTabControl32", "SysListView32",
// "tooltips_class32". Done once at load; calling again changes nothing.
void registerControlClasses();

}  // namespace vrk::win
