#pragma once
// The dialog designer: the layout's picture fills the window, its controls lie on it as
// disabled look-alikes that the person selects, drags and resizes with the mouse, and the three
// fields at the bottom edit the selected control. Layouts are opened and saved below the layout
// root.
#include <optional>

#include "core/dialogs/button_st.h"
#include "core/strings/vrk_string.h"
#include "module/designer/dlg_designer_data.h"
#include "module/frame/resizable_dialog.h"

class CControlTracker;

class CDlgDesigner : public vrk::ui::ResizableDialog {
public:
    static constexpr UINT IDD = 227;
    enum : int {
        IDC_ADD_CTRL = 1300,
        IDC_DELETE_CTRL = 1301,
        IDC_OPEN = 1299,
        IDC_SAVE_AS = 1302,
        IDC_PICTURE = 1303,
        IDC_WIDTH = 1306,
        IDC_HEIGHT = 1307,
        IDC_COPY = 1199,
        IDC_ALIGN_BOTTOMS = 1200,
        IDC_PLACE_RIGHT = 1201,
        IDC_TYPE_GROUP = 1015,
        IDC_TYPE = 1005,
        IDC_CONTENTS_LABEL = 1016,
        IDC_CONTENTS = 1304,
        IDC_EXTRA_LABEL = 1017,
        IDC_EXTRA = 1305,
    };
    static constexpr const char16_t* kSizeKey = u"DLG_DLGDESIGNER";
    static constexpr UINT kWindowIcon = 148;

    CDlgDesigner();
    ~CDlgDesigner() override;

    // The layout file handed in by the launcher; empty or missing: the designer starts empty.
    Vrk_String layoutPath;
    Vrk_DlgDesignerData document;
    bool modified = false;
    // The window's size at its template size, the smallest a person may make it.
    int minWidth = 50;
    int minHeight = 50;

    // The properties of the single selected control in the fields, or the fields emptied.
    void updatePropsOfCurSel();
    void updateProps(int index);
    // The index of the selected control when exactly one is selected, else -1.
    int getCurSel() const;
    // The fields changed: the selected control takes their values.
    void propsOfCurSelUpdated();

    CControlTracker& tracker() const { return *tracker_; }
    // The layout's full path as last opened or saved; empty for a new layout.
    const Vrk_String& currentPath() const { return currentPath_; }
    // The window icon (icon 148), loaded with the window.
    HICON windowIcon() const { return icon_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Close asks about unsaved changes and ends with OK.
    void OnOK() override;
    // Escape does not close the designer.
    void OnCancel() override;
    // The close box asks about unsaved changes and ends with Cancel.
    void OnClose() override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;

private:
    void setUpButtons();
    void setUpSizing();
    void updateTitle();
    // Shows the layout at `path` in place of the current one; false, with the current one
    // kept, when it cannot be read.
    bool openLayout(const Vrk_String& path);
    // A layout without a picture is laid out on the designer's empty area above the fields.
    void ensurePictureArea();
    void dropPicture();
    // The window grows (never shrinks) to show the whole picture above the fields.
    void fitToPicture();
    void onOpen();
    // True when a layout was written; false on Cancel or when nothing could be written.
    bool onSaveAs();
    void onChoosePicture();
    // Asks about unsaved changes: true to go on (saved or discarded), false for Cancel.
    bool askToSave();
    // The folder that the file dialogs start in: that of the current layout, else the root.
    Vrk_String layoutFolder() const;
    std::optional<Vrk_String> chooseFile(bool open, const char16_t* extension, int filterText, int titleText,
                                         const Vrk_String& folder);
    void setField(int id, const Vrk_String& text, bool enabled);

    CControlTracker* tracker_ = nullptr;  // owned by the document
    CButtonST buttons_[8];
    HICON icon_ = HICON_NULL;
    Vrk_String currentPath_;
    // The empty area above the fields, in pixels: the picture of a layout that has none.
    CSize emptyArea_;
    // The height of the fields and buttons below it.
    int fieldsHeight_ = 0;
};
