#pragma once
// What the document settings and files need of a grid. The grid wrapper implements it with its
// control; tests implement it in memory. Columns and rows count from 1, 0 is the header row or
// column, so (0, 0) is the corner cell whose tag carries a document's settings.
#include "core/strings/vrk_string.h"
#include "platform/win/types.h"

class HvSSGridAccess {
public:
    // The control's numbered boolean properties that the settings code switches.
    static constexpr int kAutoRecalc = 7;
    static constexpr int kChangesMade = 30;

    virtual ~HvSSGridAccess() = default;

    // The control's window.
    virtual HWND gridWindow() const = 0;

    // The control's own file format with all contents (types, formats, spans, tags included).
    virtual bool loadFromFile(const Vrk_String& path) = 0;
    virtual bool saveToFile(const Vrk_String& path) = 0;

    virtual bool getCellTag(int col, int row, Vrk_String& tag) const = 0;
    virtual bool setCellTag(int col, int row, const Vrk_String& tag) = 0;

    virtual bool setBoolProperty(int property, bool on) = 0;
    // The control's counts as they are, without the wrapper's copying of the last row or column.
    virtual bool setMaxCols(int count) = 0;
    virtual bool setMaxRows(int count) = 0;
    virtual int getColCount() const = 0;
    virtual int getRowCount() const = 0;
    // The control's pair setting (the document layout asks for 4, 5).
    virtual bool setControlPair(int first, int second) = 0;
    // Edit cells of the given control edit style and length limit on a block.
    virtual bool setEditType(int col1, int row1, int col2, int row2, int style, int maxLength) = 0;
    // A font of `face` and `height` on a block, weight 700 when `bold`, else 400.
    virtual bool setFont(int col1, int row1, int col2, int row2, const Vrk_String& face, int height,
                         bool bold, bool alsoTips) = 0;
    // Reads the control's text-tip settings and writes them back with this mode and delay.
    virtual bool setTextTipMode(int mode, int delay) = 0;
    virtual bool setCellNoteIndicator(int indicator) = 0;

    // The wrapper's default font, used by applyFonts.
    virtual void setFontFace(const Vrk_String& face) = 0;
    virtual void setFontHeight(int height) = 0;
    virtual bool applyFonts() = 0;
};
