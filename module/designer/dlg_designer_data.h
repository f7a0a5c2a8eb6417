#pragma once
// A designed dialog layout: controls placed on a background picture, as the designer edits it
// and as the macro dialogs lay out their tab pages from it. Every control coordinate is a
// fraction of the picture's width or height; layout files live below the layout root.
#include <memory>
#include <vector>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/designer/control_rect.h"
#include "module/designer/designer_control.h"
#include "module/designer/selection_tracker.h"
#include "module/designer/tab_msg_handle.h"
#include "module/frame/export.h"
#include "platform/win/types.h"

class CDC;
namespace vrk::win { class Raster; }
namespace vrk::ui::designer { struct LayoutPicture; }

// The flex-button icon of the module's resources.
inline constexpr UINT kFlexIconId = 239;

// The library's "Dialog Templates\\Dialog Design\\" folder, ending in a backslash.
VRK_UI_EXPORT Vrk_String getDesignerRootFolder();
// The names of all layouts below the root: paths relative to it without ".txt", sorted.
VRK_UI_EXPORT void getModuleImages(Vrk_StringArray& names);

class VRK_UI_EXPORT Vrk_DlgDesignerData {
public:
    static constexpr int kFirstResId = 33000;
    static constexpr int kLastResId = 33099;

    Vrk_DlgDesignerData();
    // A layout is never copied: callers read it again from its file. The copy is empty and
    // assignment leaves the target as it is.
    Vrk_DlgDesignerData(const Vrk_DlgDesignerData&);
    Vrk_DlgDesignerData& operator=(const Vrk_DlgDesignerData&);
    virtual ~Vrk_DlgDesignerData();

    // ---- Files
    // False, with nothing changed, when there is no file at `path` or it lies outside the root.
    bool readFromFile(const Vrk_String& path, bool withPicture);
    // Writes nothing (false) outside the root; under a new name the picture is copied along.
    bool writeToFile(const Vrk_String& path);
    // Takes the picture from a BMP file; white parts become the dialog face colour when painted.
    void attachBitmap(const Vrk_String& path);
    // Lets go of the picture: the layout has none then.
    void releasePicture();
    void getImageSize(int& width, int& height) const;

    // ---- Binding to a dialog
    bool initialize(HWND dialog, int firstResId, int lastResId, int typeComboId, int contentsLabelId,
                    int contentsEditId, int extraLabelId, int extraEditId, bool designMode);

    // ---- Units: fractions of the picture against pixels
    double factorToPixels(bool horizontal, double factor) const;
    // 0 while there is no picture, so that a layout without one never divides by zero.
    double pixelsToFactor(bool horizontal, double pixels) const;
    double getTopLeftX(const Vrk_DesignerControl& c) const { return factorToPixels(true, c.topLeftX); }
    double getTopLeftY(const Vrk_DesignerControl& c) const { return factorToPixels(false, c.topLeftY); }
    double getBottomRightX(const Vrk_DesignerControl& c) const { return factorToPixels(true, c.bottomRightX); }
    double getBottomRightY(const Vrk_DesignerControl& c) const { return factorToPixels(false, c.bottomRightY); }
    double getWidth(const Vrk_DesignerControl& c) const { return getBottomRightX(c) - getTopLeftX(c); }
    double getHeight(const Vrk_DesignerControl& c) const { return getBottomRightY(c) - getTopLeftY(c); }
    void setTopLeftX(Vrk_DesignerControl& c, double px) const { c.topLeftX = pixelsToFactor(true, px); }
    void setTopLeftY(Vrk_DesignerControl& c, double px) const { c.topLeftY = pixelsToFactor(false, px); }
    void setBottomRightX(Vrk_DesignerControl& c, double px) const { c.bottomRightX = pixelsToFactor(true, px); }
    void setBottomRightY(Vrk_DesignerControl& c, double px) const { c.bottomRightY = pixelsToFactor(false, px); }
    // Keeps the left edge.
    void setWidth(Vrk_DesignerControl& c, double w) const { setBottomRightX(c, getTopLeftX(c) + w); }
    // Keeps the bottom edge.
    void setHeight(Vrk_DesignerControl& c, double h) const { setTopLeftY(c, getBottomRightY(c) - h); }
    // The live window's rectangle on the picture, in whole pixels.
    RECT controlRect(const Vrk_DesignerControl& c) const;

    // ---- Controls
    // Gives the control the lowest free identifier of the range (0 when none is free), stores it
    // in `control`, appends a copy and returns the identifier.
    int append(Vrk_DesignerControl& control);
    // How many identifiers of the range no control has yet.
    int freeResIdCount() const;
    int getNrControls() const { return int(controls.size()); }
    const Vrk_DesignerControl* getControl(int index) const;
    Vrk_DesignerControl* getControlWrite(int index);
    bool findCtrlFromResource(int id, int& index) const;
    Vrk_DesignerControl* getControlFromRes(int id);
    void removeControl(int index);
    // The contents of every cell edit, in list order.
    void getAllCtrlNames(Vrk_StringArray& names) const;
    // The first cell edit or cell combo bound to `text` (ignoring case).
    bool findEditCtrlWithContents(const Vrk_String& text, int& index) const;
    bool getDynControlType(int id, Vrk_ControlType& type) const;
    // A live control with that identifier stands on the dialog.
    bool isADynControl(int id) const;

    // ---- Live controls
    // Makes the record's window on the dialog: false when not initialized or without dialog.
    bool drawControl(const Vrk_DesignerControl& record);
    // Fills the record's combo box: false when its window is missing.
    bool FillDesCombo(CWnd* dialog, const Vrk_DesignerControl& record);
    // Every record drawn again in list order (sorted for the Tab key first at run time).
    void redrawAllControls();
    void removeAllDrawnCtrls();
    // Design mode only.
    void removeDrawnCtrlOnly(int id);
    bool findDrawnCtrlFromResource(int id, int& index, CControlRect*& control) const;
    // The window of record `index` in the dialog.
    bool getCtrlPtr(int index, CWnd*& window) const;
    // The records' rectangles taken from their windows, when every record has one.
    void getSizeFromAllControls();

    // ---- Values, always as text; false for an identifier that has no live control.
    bool getCtrlValue(int id, Vrk_String& text) const;
    bool setCtrlValue(int id, const Vrk_String& text);
    // The cut combo: the selected index in decimal (-1 for none).
    bool getComboValue(int id, Vrk_String& text) const;
    bool setComboValue(int id, const Vrk_String& text);
    // Check boxes and flex buttons: "0", "1", or the mixed-value text for the third state.
    bool getCheckValue(int id, Vrk_String& text) const;
    bool setCheckValue(int id, const Vrk_String& text);
    // Cell edits and cell combos only.
    bool setCtrlReadOnly(int id, bool readOnly);

    // ---- Flex/fix buttons (type 30): grouped by flexGroup, named by contents.
    void getFlexBtnsGroups(Vrk_StringArray& groups) const;
    bool getFlexBtnsInGroup(const Vrk_String& group, std::vector<int>& all, std::vector<int>& withPart3) const;
    bool findFlexButton(const Vrk_String& group, const Vrk_String& btnName, int& index) const;
    bool getAllFlexVarsOfGroup(const Vrk_String& group, Vrk_StringArray& names) const;
    bool getFlexBtnGroupName(int id, Vrk_String& group, Vrk_String& btnName) const;
    bool getFlexBtnStatus(int index, int& state) const;
    bool setFlexBtnStatus(const Vrk_String& group, const Vrk_String& btnName, int state);
    bool hideAllFlexBtns(const Vrk_String& group);

    // ---- Focus and the Tab key at run time
    bool containsEditableCtrls() const;
    bool getFocusedDynControl(int& id) const;
    bool findCtrlWithTabOrder(int order, int& index) const;
    void setFocusToCtrl(int index);
    // The first control of the tab order, or the last; false when none can take the focus.
    bool setFocusToCtrl(bool first);
    bool handleTabKey(UINT key, Vrk_TabMsgHandle& result);
    bool isTypeBoltCount(int id) const;

    // ---- Tab order: rows from the top, each row from the left.
    void sortAllControls();
    // Takes the top row off `candidates` (record indices) and numbers it from `next` on.
    void sortNextRow(std::vector<int>& candidates, int& next);
    // The record, among those with the given identifiers, that lies farthest left.
    bool findMostLeftCtrl(const std::vector<int>& ids, int& index) const;

    // ---- Editing in the designer, on the tracker's selection. Commands that move or copy
    // controls first take the records' rectangles from the windows the person moved.
    // The identifiers of the selected live controls in list order; none without a tracker.
    std::vector<int> getCurSelection() const;
    // A new control of `type`, 30 by 18 pixels at a fifth of the picture, appended and drawn;
    // false, with nothing changed, when no identifier is free.
    bool addNewControl(Vrk_ControlType type);
    // Deletes the selected controls, windows and records; false without tracker.
    bool removeCurControls();
    // Copies of the selected controls, 20 pixels right and down, become the selection; none are
    // made when there are not identifiers for all of them.
    void copyCurCtrls();
    // Sets the width (`horizontal`) or height of record `index`, keeping its top-left corner.
    void changeCtrlSize(int index, bool horizontal, double pixels);
    // Asks for the width or height and gives it to every selected control.
    void changeCtrlSize(bool horizontal);
    // Gives the selected controls the bottom edge of the left-most one, each keeping its height.
    bool outlineCurCtrls();
    // With two selected: the right one goes beside the left-most, at its height, keeping its width.
    bool stickRightCurCtrls();
    // The selection becomes the listed controls; the dialog is repainted.
    void selectCtrls(const std::vector<int>& ids);

    // ---- The hosting dialog's messages
    // Paints the picture through its mask; in design mode on the button face. Always 0.
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    bool initialized = false;
    bool updatingProps = false;
    HWND dialogWindow = HWND_NULL;
    HICON flexIcon = HICON_NULL;
    // The picture with its white turned black, and its mask: white where the picture was white.
    HBITMAP picture = HBITMAP_NULL;
    HBITMAP pictureMask = HBITMAP_NULL;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int firstResId = 0;
    int lastResId = 0;
    bool designMode = false;
    int typeComboId = 0;
    int contentsLabelId = 0;
    int contentsEditId = 0;
    int extraLabelId = 0;
    int extraEditId = 0;
    Vrk_String name;
    std::vector<std::unique_ptr<Vrk_DesignerControl>> controls;
    // The windows drawn, in drawing order; after a full redraw parallel to `controls`.
    std::vector<std::unique_ptr<CControlRect>> drawnControls;
    // Design mode: the designer window's selection tracker, which it sets; none in macro pages.
    std::unique_ptr<Vrk_SelectionTracker> tracker;

protected:
    // True when `path` lies below the root; `name` is then its path below the root without
    // extension. A path that climbs out of the root with ".." components is not below it.
    bool getNameFromFile(const Vrk_String& path, Vrk_String& name) const;

private:
    // Per identifier of the range: whether a control has it.
    std::vector<bool> usedResIds() const;
    // False, with a word on the command line, when fewer than `wanted` identifiers are free.
    bool roomForControls(int wanted) const;
    // The loaded picture that `picture` and `pictureMask` show, shared with other pages.
    std::shared_ptr<const vrk::ui::designer::LayoutPicture> sharedPicture_;

    void fillTypeCombo();
    CWnd* dialog() const;
    // The live control and record of an identifier, both or neither.
    bool liveControl(int id, CControlRect*& control, const Vrk_DesignerControl*& record) const;
    // The windows of check boxes and flex buttons, and of the cut combo.
    CButton* liveButton(int id) const;
    CComboBox* liveCutCombo(int id) const;
    HICON loadFlexIcon();
    // Redraws every record and selects `ids` again.
    void redrawAndSelect(const std::vector<int>& ids);
};

// The names of all cell edits of the layout file, read without its picture.
VRK_UI_EXPORT void GetImageDlgCtrlNames(const Vrk_String& file, Vrk_StringArray& names);
