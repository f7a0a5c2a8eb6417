// The grid's context menu, check columns that lock and unlock a dependent column, showing and
// hiding, and the function keys.
#include "core/texts/texts.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/api.h"

namespace {

// The dialog text of each entry kind from kMenuCopy on.
constexpr int kMenuTexts[] = {1154, 1155, 774, 775, 1156, 1157, 1400, 1401};
constexpr int kEditableProperty = 13;

bool isMenuKind(int kind) { return kind >= Vrk_Spread::kMenuSeparator && kind <= Vrk_Spread::kMenuUntickSelection; }

}  // namespace

// ---------------------------------------------------------------- context menu

bool Vrk_Spread::enableContextMenu(const AcArray<int>& kinds) {
    // An empty list is accepted and turns the menu off, because popUpContextMenu shows nothing
    // without kinds.
    if (!isAttached()) return false;
    // The whole list is checked before anything is stored, so a refused list leaves the earlier
    // kinds in force. The check also keeps the index into kMenuTexts within its bounds.
    for (int kind : kinds)
        if (!isMenuKind(kind)) return false;
    if (!contextMenu_) contextMenu_ = std::make_unique<dynMenu>();
    menuKinds_.assign(kinds.begin(), kinds.end());
    return true;
}

void Vrk_Spread::OnRButtonDown(UINT flags, CPoint point) {
    popUpContextMenu();
    TSpread::OnRButtonDown(flags, point);
}

void Vrk_Spread::popUpContextMenu() {
    if (!contextMenu_ || menuKinds_.empty()) return;
    contextMenu_->clear();
    for (int kind : menuKinds_) {
        // A separator has no text in kMenuTexts, which starts at kMenuCopy: kind 4 reads index 2,
        // text 774.
        if (kind == kMenuSeparator) contextMenu_->add(0, Vrk_String(), dynMenu::kSeparator);
        else contextMenu_->add(0, dialString(kMenuTexts[kind - kMenuCopy]));
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    contextMenu_->popUp(this, cursor);
}

BOOL Vrk_Spread::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A menu's command comes without a control window.
    const int position = lParam == 0 ? dynMenu::commandPosition(LOWORD(wParam)) : -1;
    if (position >= 0 && contextMenu_) {
        int entry = 0;
        // Positions count only the entries that can be chosen, so separators are skipped here too.
        // With kinds 1, 4, 5, position 1 passes the separator, counts kind 4 as entry 0 and runs
        // kind 5, which deletes the row.
        for (int kind : menuKinds_) {
            if (kind == kMenuSeparator) continue;
            if (entry++ == position) {
                runMenuKind(kind);
                break;
            }
        }
    }
    return TSpread::OnCommand(wParam, lParam);
}

// Rows and columns come from the selection, not from the mouse point: with a block selected,
// activeRow and activeColumn give its first row and column, so only that one row or column is
// deleted.
bool Vrk_Spread::runMenuKind(int kind) {
    switch (kind) {
    case kMenuCopy: return SSClipboardCopy(h());
    case kMenuPaste: return SSClipboardPaste(h());
    case kMenuInsertRow: return insertRow(activeRow(), false, true);
    case kMenuDeleteRow: return deleteRow(activeRow());
    case kMenuInsertColumn: return insertColumn(activeColumn(), true, true);
    case kMenuDeleteColumn: return deleteColumn(activeColumn());
    case kMenuTickSelection: return setChecksInSelection(true);
    case kMenuUntickSelection: return setChecksInSelection(false);
    default: return false;
    }
}

// ---------------------------------------------------------------- linked check columns

bool Vrk_Spread::linkCheckColumns(int checkColumn, int dependentColumn) {
    if (!isAttached() || !isBodyCol(checkColumn) || !isBodyCol(dependentColumn)) return false;
    checkColumn_ = checkColumn;
    dependentColumn_ = dependentColumn;
    // The rows already there take their lock state at once; after this, ownNotification updates a
    // row when its check cell is clicked.
    for (int row = 1; row <= getRowCount(); ++row) applyCheckLink(row);
    return true;
}

void Vrk_Spread::applyCheckLink(int row) {
    const std::u16string value = GetValue(checkColumn_, row);
    // A value other than "1" or "0", such as an empty cell, leaves the lock as it was.
    if (value == u"1") SSSetLock(h(), dependentColumn_, row, false);
    else if (value == u"0") SSSetLock(h(), dependentColumn_, row, true);
}

void Vrk_Spread::ownNotification(WORD code) {
    if (code != SSN_BUTTONDOWN && code != SSN_BUTTONUP) return;
    // The columns may have gone since they were linked.
    if (!isBodyCol(checkColumn_) || !isBodyCol(dependentColumn_)) return;
    long col = 0, row = 0;
    if (!GetActiveCell(&col, &row) || col != checkColumn_ || !isBodyRow(int(row))) return;
    applyCheckLink(int(row));
    // This comes last, since the row was read from the active cell. Once the active cell is in
    // another column, a further button notification stops at the column test above.
    SetActiveCell(dependentColumn_, row);
}

// ---------------------------------------------------------------- showing and keys

bool Vrk_Spread::show() { return isAttached() && (ShowWindow(SW_SHOW), true); }
// ShowWindow reports the earlier visibility, not success, so its result is dropped.
bool Vrk_Spread::hide() { return isAttached() && (ShowWindow(SW_HIDE), true); }

BOOL Vrk_Spread::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        switch (msg->wParam) {
        // F3 and F5 end here even when the search fails, while F8 still goes on to the base class.
        case VK_F3: findOrReplace(false); return TRUE;
        case VK_F5: findOrReplace(true); return TRUE;
        case VK_F8:
            if (f8Switch_) SetBool(kEditableProperty, !GetBool(kEditableProperty));
            break;
        default: break;
        }
    }
    return TSpread::PreTranslateMessage(msg);
}
