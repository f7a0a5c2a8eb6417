#pragma once
// Writes a bill of materials into a spreadsheet file. The core's list generator reports the bill
// row by row through Vrk_ListOutputCallback; each callback becomes grid operations on a hidden
// grid, which is saved with its document settings at the end. Optionally a picture of each line,
// made by the core, is placed in a row below the line.
#include <memory>

#include "core/bill/bill.h"
#include "module/frame/export.h"
#include "module/spreadsheet/dlg_ss_as_tool.h"

class VRK_UI_EXPORT HvSSBillOutput : public Vrk_ListOutputCallback {
public:
    // The module's picture that marks a picture row in column 1.
    static constexpr UINT kPictureMarkBitmap = 251;

    HvSSBillOutput();
    // Copies share the hidden window; the last of them destroys it.
    HvSSBillOutput(const HvSSBillOutput& other);
    HvSSBillOutput& operator=(const HvSSBillOutput& other);
    ~HvSSBillOutput() override;

    // Prepares the grid (from empty, also on a second call): settings, column names and kinds,
    // the document variables. 337 when no hidden grid can be had.
    Acad::ErrorStatus init(Vrk_String fileName, const Vrk_StringArray& columnNames, const AcArray<int>& unusedKinds,
                           const AcArray<int>& columnKinds, const Vrk_String& settingsName,
                           const Vrk_StringArray& varNames, const Vrk_StringArray& varValues);
    // The picture parameters, passed through to the core, and the bill and transaction that
    // pictures need (none: no pictures).
    void setVars(int p1, int p2, int p3, bool p4, bool p5, Vrk_Bill* bill, AcTransaction* transaction);

    Acad::ErrorStatus onStartFeed() override;
    void onAddRow(const Vrk_StringArray& values) override;
    void onAddSubTotals(const Vrk_StringArray& values, const Vrk_StringArray& other, bool flag, int number) override;
    // Trims, fits and saves the grid. 3 without a grid; eFileAccessErr, with a line on the
    // command line, when the file cannot be written.
    Acad::ErrorStatus onEndFeed() override;

    int lastRow() const { return lastRow_; }
    // The rows of the hidden grid (-1 before init).
    int rowCount() const;
    // The hidden grid, for callers that show or check what was written; null before init.
    Vrk_Spread* grid() const { return getSSPointer(); }

private:
    Vrk_Spread* getSSPointer() const;
    void addRow(const Vrk_StringArray& values, const Vrk_String& picturePath);
    void setRowProperties(int row);
    int nextRow(Vrk_Spread& grid);
    // A picture that outlives the core's temporary file: a copy in the bill's picture folder.
    Vrk_String keepPicture(const Vrk_String& path, int row);
    Vrk_String pictureFolder() const;

    int p1_ = -1, p2_ = 0, p3_ = 0;
    bool p4_ = true, p5_ = true;
    Vrk_Bill* bill_ = nullptr;
    AcTransaction* transaction_ = nullptr;
    std::shared_ptr<DlgSSAsTool> tool_;
    int lastRow_ = 0;
    int lastPictureRow_ = 0;
    AcArray<int> columnKinds_;
    Vrk_String fileName_;
    Vrk_String spare_;
    Vrk_StringArray varNames_, varValues_;
};
