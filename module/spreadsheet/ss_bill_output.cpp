/*
 * Lays a bill out on a hidden grid while the list generator reports it, and saves it as a document
 * once the feed ends. init has to come first, as it creates the grid and loads its settings;
 * setVars comes before the feed when pictures are wanted. Lines, pictures and sub-totals all get
 * their row from nextRow, which advances lastRow_ and keeps spare rows ready. onEndFeed cuts the
 * spare rows off, puts the variables into the grid's settings and saves, in that order.
 */
#include "module/spreadsheet/ss_bill_output.h"

#include <algorithm>
#include <string_view>

#include "core/files/files.h"
#include "core/files/text_format.h"
#include "module/frame/module_entry.h"
#include "module/spreadsheet/ss_files.h"
#include "module/spreadsheet/ss_settings.h"
#include "platform/cad/command_line.h"
#include "platform/win/resources.h"

namespace {

constexpr Acad::ErrorStatus kNoGrid = Acad::ErrorStatus(337);
constexpr Acad::ErrorStatus kNoGridAtEnd = Acad::ErrorStatus(3);
// Spare rows added beyond the one asked for: when row 12 is wanted in a grid of 11 rows, the grid
// grows to 112.
constexpr int kRowBlock = 100;
constexpr COLORREF kKeep = vrk::spread::kColorKeep;
constexpr COLORREF kSubTotalBack = RGB(164, 209, 255);

// The title of a bill: its file name without folder and extension, and without everything up
// to its last "¿" (the core puts the order's folder name in front with it).
Vrk_String billTitle(const Vrk_String& fileName) {
    std::u16string title = removeExtension(getFileName(fileName)).str();
    const std::size_t mark = title.rfind(u'\u00BF');
    // Without the mark the whole name stays. In "x¿Order 12" the mark is at index 1, so two
    // characters go and "Order 12" is left.
    if (mark != std::u16string::npos) title.erase(0, mark + 1);
    return Vrk_String(title);
}

Vrk_String billDate() {
    const std::tm now = getCurrentTime();
    char text[96];
    // strftime returns the length written, or 0 when the text does not fit, so the string made
    // from it does not take in the unset rest of the buffer.
    const std::size_t n = std::strftime(text, sizeof text, "%d %B, %Y (%H:%M)", &now);
    return Vrk_String::fromUtf8(std::string_view(text, n));
}

// Whether the document settings can carry the variable: their text form has no escapes.
bool storable(const Vrk_String& name, const Vrk_String& value) {
    // Runs the conversion on settings that hold this one pair, so a refusal can be pinned on it;
    // the list itself is thrown away.
    HvSSSettings one;
    one.varNames.append(name);
    one.varValues.append(value);
    Vrk_SimplePropsList list;
    return one.toList(list);
}

}  // namespace

HvSSBillOutput::HvSSBillOutput() : tool_(std::make_shared<DlgSSAsTool>()) {}
// Copies share the grid but count rows for themselves, so one bill has to be written through one
// object from init to onEndFeed.
HvSSBillOutput::HvSSBillOutput(const HvSSBillOutput& other) = default;
HvSSBillOutput& HvSSBillOutput::operator=(const HvSSBillOutput& other) = default;
HvSSBillOutput::~HvSSBillOutput() = default;

Vrk_Spread* HvSSBillOutput::getSSPointer() const { return tool_ ? tool_->get() : nullptr; }

int HvSSBillOutput::rowCount() const {
    const Vrk_Spread* grid = getSSPointer();
    return grid ? grid->getRowCount() : -1;
}

Acad::ErrorStatus HvSSBillOutput::init(Vrk_String fileName, const Vrk_StringArray& columnNames, const AcArray<int>&,
                                       const AcArray<int>& columnKinds, const Vrk_String& settingsName,
                                       const Vrk_StringArray& varNames, const Vrk_StringArray& varValues) {
    if (!tool_) return kNoGrid;
    tool_->create();
    Vrk_Spread* grid = getSSPointer();
    if (!grid || !grid->isAttached()) return kNoGrid;
    // A bill starts from an empty grid, also when this object wrote one before.
    SSClearRange(grid->GetSafeHwnd(), -1, -1, -1, -1, true);
    grid->setMaxRows(0);
    grid->setMaxCols(0);
    lastRow_ = lastPictureRow_ = 0;

    fileName_ = fileName;
    // Loading the settings lays the grid out with 6 columns and 11 rows, so the bill's own column
    // count and headers have to follow it. The 11 rows serve the first lines, as lastRow_ is still
    // 0.
    grid->loadSettings(settingsName);
    SSSetGridType(grid->GetSafeHwnd(), 7);
    SSSetGridColor(grid->GetSafeHwnd(), RGB(50, 50, 50));
    varNames_ = varNames;
    varValues_ = varValues;
    grid->setColCount(columnNames.length(), true);
    grid->setColumnHeaders(columnNames);
    columnKinds_ = columnKinds;
    return Acad::eOk;
}

// The bill and the transaction are not owned and must outlive the feed. Do not change them during
// it: onStartFeed and onEndFeed both test them to open and close the picture dialog as a pair.
// init leaves all of these values alone, so they carry over to a next bill.
void HvSSBillOutput::setVars(int p1, int p2, int p3, bool p4, bool p5, Vrk_Bill* bill, AcTransaction* transaction) {
    p1_ = p1, p2_ = p2, p3_ = p3, p4_ = p4, p5_ = p5;
    bill_ = bill;
    transaction_ = transaction;
}

Acad::ErrorStatus HvSSBillOutput::onStartFeed() {
    if (bill_ && transaction_) initBMPDialog(p2_ + 20);
    return Acad::eOk;
}

void HvSSBillOutput::onAddRow(const Vrk_StringArray& values) {
    if (!(bill_ && transaction_)) {
        addRow(values, Vrk_String());
        return;
    }
    Vrk_String picture;
    // A failed picture still gives the line its row. Clearing the name also keeps the deletion
    // below away from whatever createImage left in it.
    if (!createImage(values, picture, p1_, p2_, p3_, p4_, p5_, bill_, transaction_)) picture = Vrk_String();
    addRow(values, picture);
    if (!picture.isEmpty()) deleteFile(picture);
}

int HvSSBillOutput::nextRow(Vrk_Spread& grid) {
    const int row = lastRow_ + 1;
    if (grid.getRowCount() < row) {
        // New rows copy the last old row; a picture row there would repeat its picture in
        // every new row, so they start from plain text cells in the grid's font instead.
        const bool fromPicture = lastPictureRow_ != 0 && lastPictureRow_ == grid.getRowCount();
        grid.setRowCount(row + kRowBlock);
        if (fromPicture) {
            const int cols = grid.getColCount();
            SSClearRange(grid.GetSafeHwnd(), 1, row, cols, row + kRowBlock, true);
            // Both ends are included, as in the calls around it: growing for row 113 treats rows
            // 113 to 213, the wanted row and its 100 spares.
            for (int r = row; r <= row + kRowBlock; ++r)
                for (int c = 1; c <= cols; ++c) SSRemoveCellSpan(grid.GetSafeHwnd(), c, r);
            grid.setTextType(1, row, cols, row + kRowBlock);
            grid.setFont(1, row, cols, row + kRowBlock, grid.fontFace(), grid.fontHeight(), false, false);
            // Row 1 is never a picture row, since addRow writes the values before any picture, so
            // its height is that of a text row.
            grid.SetRowHeightInPixels(row, grid.GetRowHeightInPixels(1));
        } else {
            grid.clearRows(row, row + kRowBlock);
        }
    }
    // Counts text and picture rows alike; onEndFeed trims the grid to this number.
    lastRow_ = row;
    return row;
}

void HvSSBillOutput::setRowProperties(int row) {
    Vrk_Spread* grid = getSSPointer();
    if (!grid) return;
    const HWND h = grid->GetSafeHwnd();
    const int cols = grid->getColCount();
    // Grid columns count from 1 and kinds from 0. Columns without a kind, or with one other than
    // 1, 2 or 3, keep the format they have.
    for (int i = 1; i <= cols && i <= columnKinds_.length(); ++i) {
        const int kind = columnKinds_[i - 1];
        if (kind == 1 || kind == 2) grid->setNumberType(i, row, i, row, kind == 1 ? 0 : 1, true);
        else if (kind == 3) grid->setTextType(i, row, i, row);
        else continue;
        // onAddSubTotals draws its border after addRow has come through here, so this reset does
        // not wipe it.
        grid->SetBorderRange(i, row, i, row, 0, 0, kKeep);
        long anchorCol = 0, anchorRow = 0, spanCols = 0, spanRows = 0;
        if (SSGetCellSpan(h, i, row, &anchorCol, &anchorRow, &spanCols, &spanRows) == SS_SPAN_ANCHOR)
            SSRemoveCellSpan(h, i, row);
    }
    int tallest = 0;
    for (int i = 1; i <= cols; ++i) {
        int width = 0, height = 0;
        if (grid->GetMaxTextCellSize(i, row, &width, &height)) tallest = std::max(tallest, height);
    }
    // When no cell can be measured the row keeps its height instead of shrinking to nothing.
    if (tallest > 0) grid->SetRowHeightInPixels(row, tallest);
}

// A bill "C:\a\b.sss" gets the folder "C:\a\b pictures\". An unnamed bill gets an empty string,
// which the callers test before using the folder.
Vrk_String HvSSBillOutput::pictureFolder() const {
    if (fileName_.isEmpty()) return Vrk_String();
    return getPath(fileName_) + removeExtension(getFileName(fileName_)) + Vrk_String(u" pictures\\");
}

Vrk_String HvSSBillOutput::keepPicture(const Vrk_String& path, int row) {
    const Vrk_String folder = pictureFolder();
    // The number is the picture's grid row, not the line's position in the bill: the first line is
    // in row 1, so its picture becomes line2.bmp.
    const Vrk_String kept = folder + Vrk_String(u"line") + Vrk_String(row) + Vrk_String(u".bmp");
    if (!folder.isEmpty() && ObjectExportCreateDirectory(folder) && copyFile(path, kept)) return kept;
    acutPrintf(u"*Warning* The picture of bill row %d cannot be kept beside %s\n", row, fileName_.c_str());
    return path;
}

void HvSSBillOutput::addRow(const Vrk_StringArray& values, const Vrk_String& picturePath) {
    Vrk_Spread* grid = getSSPointer();
    if (!grid) return;
    // Widening comes before the row is taken, so the row's formats and values cover the new
    // columns too. A shorter line never narrows the grid.
    if (grid->getColCount() < values.length()) grid->setColCount(values.length(), true);
    const int row = nextRow(*grid);
    setRowProperties(row);
    grid->setRow(row, values, true);

    if (picturePath.isEmpty() || !fileExists(picturePath)) return;
    const int pictureRow = nextRow(*grid);
    grid->insertPictureRow(2, pictureRow, keepPicture(picturePath, pictureRow));
    // Lets nextRow see, when it has to grow the grid, that the row about to be copied holds a
    // picture.
    lastPictureRow_ = pictureRow;
    // The mark is a file beside the bill too: a resource's handle means nothing once reopened.
    const Vrk_String mark = pictureFolder() + Vrk_String(u"mark.bmp");
    // Written once per picture folder, which keepPicture has created just before.
    if (!pictureFolder().isEmpty() && !fileExists(mark)) {
        vrk::ui::ModuleResourceScope resources;
        if (const vrk::win::ResourceData* data = vrk::win::findResource(vrk::win::ResourceType::Bitmap, kPictureMarkBitmap))
            vrk::files::saveFile(mark, std::string_view(reinterpret_cast<const char*>(data->data), data->size));
    }
    if (!grid->setFilePicture(1, pictureRow, mark)) grid->setResourcePicture(1, pictureRow, kPictureMarkBitmap, false);
}

void HvSSBillOutput::onAddSubTotals(const Vrk_StringArray& values, const Vrk_StringArray&, bool, int) {
    Vrk_Spread* grid = getSSPointer();
    if (!grid) return;
    addRow(values, Vrk_String());
    const HWND h = grid->GetSafeHwnd();
    // addRow without a picture takes exactly one row, so lastRow_ is the sub-total's row here.
    for (int i = 1; i <= grid->getColCount() && i <= values.length(); ++i) {
        if (values[i - 1].isEmpty()) continue;
        grid->SetBorderRange(i, lastRow_, i, lastRow_, 31, 1, kKeep);
        SSSetColorRange(h, i, lastRow_, i, lastRow_, kSubTotalBack, kKeep);
    }
}

Acad::ErrorStatus HvSSBillOutput::onEndFeed() {
    // Comes before the grid check, so the dialog is closed even when there is no grid to save.
    if (bill_ && transaction_) closeBMPDialog();
    Vrk_Spread* grid = getSSPointer();
    if (!grid) return kNoGridAtEnd;
    if (grid->getRowCount() > lastRow_) grid->setRowCount(lastRow_);
    grid->autoFitColumns(true);

    Vrk_StringArray names, values;
    auto add = [&](const Vrk_String& name, const Vrk_String& value) {
        // One value the settings cannot carry would lose all of them.
        if (!storable(name, value)) {
            acutPrintf(u"*Warning* Bill variable %s holds the settings separator and is left out\n", name.c_str());
            return;
        }
        names.append(name);
        values.append(value);
    };
    // These three lead the list, followed by the variables from init. Names are not compared, so a
    // caller's own "Date" would become a second entry.
    add(u"Date", billDate());
    add(u"Title", billTitle(fileName_));
    add(u"BillFilename", fileName_);
    for (int i = 0; i < varNames_.length() && i < varValues_.length(); ++i) add(varNames_[i], varValues_[i]);

    HvSSSettings settings;
    // Reading first keeps the other settings that init loaded; just the two variable lists are
    // replaced. Writing them back must precede saveGrid, or the file would lack them.
    settings.readFromGrid(grid);
    settings.varNames = names;
    settings.varValues = values;
    settings.writeToGrid(grid);
    if (!saveGrid(grid, fileName_)) {
        acutPrintf(u"*Error* The bill cannot be saved to %s\n", fileName_.c_str());
        return Acad::eFileAccessErr;
    }
    return Acad::eOk;
}
