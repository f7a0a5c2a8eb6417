#pragma once
// What the grid control tells its parent, with the numbers the module's dialogs handle.
//
// Window messages, sent (not posted) to the parent while the person acts in the grid. Cell
// positions count from 1; the header row and column are 0.
//
//   number        name                wParam            lParam   when
//   1282 (0x502)  SSM_DATACHANGE      column            row      the person changed a cell's
//                                                                value (commit, tick, list
//                                                                choice, paste, clear, a
//                                                                replacement found for them)
//   1283 (0x503)  SSM_EDITMODEON      column            row      in-cell editing starts
//   1288 (0x508)  SSM_EDITMODEOFF     column            row      in-cell editing ends, by commit
//                                                                or Escape (end of edit)
//   1289 (0x509)  SSM_ROWCHANGED      new row           old row  the active row changed
//   1290 (0x50A)  SSM_CLICK           column            row      a cell (or a header, row or
//                                                                column 0) was clicked
//   1293 (0x50D)  SSM_RBUTTON         column            row      right click on a cell
//   1303 (0x517)  SSM_COMBOSELCHANGE  column            row      a list cell's choice changed
//   1313 (0x521)  SSM_EDITCHANGE      column            row      the in-cell editor's text
//                                                                changed (one per keystroke)
//
// Command notifications (WM_COMMAND to the parent, low word the grid's identifier, high word the
// code, lParam the grid's window), for button and check-box cells; the cell is the active cell:
//   59 (0x3B)  SSN_BUTTONDOWN  the cell was pressed (mouse press or Space); a check box has
//                              already toggled
//   60 (0x3C)  SSN_BUTTONUP    the press ended over the cell: a button cell was clicked
#include "platform/win/types.h"

constexpr UINT SSM_DATACHANGE = 0x502, SSM_EDITMODEON = 0x503, SSM_EDITMODEOFF = 0x508,
               SSM_ROWCHANGED = 0x509, SSM_CLICK = 0x50A, SSM_RBUTTON = 0x50D,
               SSM_COMBOSELCHANGE = 0x517, SSM_EDITCHANGE = 0x521;
constexpr WORD SSN_BUTTONDOWN = 0x3B, SSN_BUTTONUP = 0x3C;

// The numbered boolean properties with a role in this control (SSSetBool / SSGetBool). Every
// other number is kept as set and read back.
constexpr int SSB_COLHEADERS = 3,   // the header row is shown (default on)
    SSB_ROWHEADERS = 4,             // the row-header column is shown (default on)
    SSB_AUTOCALC = 7,               // every change recalculates what depends on it (default on)
    SSB_REDRAW = 8,                 // off suspends repainting (default on)
    SSB_CHANGEMADE = 30;            // the person changed a cell since it was last cleared

// Action keys (SSSetActionKey): a key of 0 switches the action off.
constexpr int SS_KBA_CLEAR = 0,  // clears the selected unlocked cells (default Delete)
    SS_KBA_CURRENT = 1,          // edits the active cell with its whole text selected (default F3)
    SS_KBA_POPUP = 2;            // drops the list of a list cell (default F4)
