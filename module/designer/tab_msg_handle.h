#pragma once
// What a part of a dialog (the designed controls, a grid, the fixed controls) made of a Tab key.
enum Vrk_TabMsgHandle : int {
    tmHandled = 0,      // the focus moved inside the part
    tmNotHandled = 1,   // the key is not the part's
    tmPastLast = 2,     // Tab on the part's last control
    tmBeforeFirst = 3,  // Shift+Tab on its first
};
