#pragma once
// The values page of the section library editor: one values table at a time in a grid, loaded
// from its file and written back through the save question; tables are made, renamed and
// deleted here at once, on disk.
#include "core/dialogs/button_st.h"
#include "module/library/prof_values_table.h"
#include "module/library/tab_edit_lib_page.h"
#include "module/spreadsheet/vrk_spread.h"

class CTabEditLibValues : public CTabEditLibPage {
public:
    static constexpr UINT IDD = 8716;
    enum : int {
        IDC_NEW = 1189,
        IDC_DELETE = 1190,
        IDC_GRID = 1196,
        IDC_PASTE = 1198,
        IDC_COPY = 1199,
        IDC_OPTIONS = 1200,
        IDC_RENAME = 1201,
        IDC_SHAPE = 1202,
        IDC_SHAPE_FRAME = 1203,
        IDC_INSERT_ROW = 1204,
        IDC_DELETE_ROW = 1205,
        IDC_ROW_UP = 1206,
        IDC_ROW_DOWN = 1207,
        IDC_FIND = 1208,
        IDC_TABLES = 1248,
    };

    CTabEditLibValues() : CTabEditLibPage(IDD) {}

    // When the grid holds changes: asks whether to write them. False when the person cancels, or
    // answers Yes and the table cannot be written (the page then stays on it).
    bool saveQuestion();
    const Vrk_StringArray& tables() const { return tables_; }
    int current() const { return current_; }
    Vrk_Spread& grid() { return grid_; }
    // The current table as the grid and the shape list hold it.
    Vrk_ProfValuesTable tableFromGrid();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void setUpButtons();
    void setUpGrid();
    void fillShapes();
    void refill(int index, bool load);
    void load();
    void enableControls();
    void selectShape(const Vrk_String& shape);
    Vrk_String shapeText() const;
    void headersFromShape(bool ask);
    void newTable();
    void deleteTable();
    void renameTable();
    void showOptions();
    bool writeTable(const Vrk_ProfValuesTable& table, const Vrk_String& name);
    Vrk_String tableName() const { return current_ >= 0 && current_ < tables_.length() ? tables_[current_] : Vrk_String(); }

    Vrk_StringArray tables_;
    int current_ = -1;
    // The table last put into the grid: its type name stays when the grid is empty.
    Vrk_ProfValuesTable loaded_;
    // Its file exists but could not be read: the grid shows nothing and nothing is written.
    bool unreadable_ = false;
    Vrk_Spread grid_;
    CButtonST iconButtons_[7];
};
