#pragma once
// One control of a designed layout: its kind, where it lies on the layout's picture (as fractions
// of the picture's width and height), and the texts that bind it to a macro item.
#include <vector>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/frame/export.h"

class CButton;
class CComboBox;
class CEdit;
class CWnd;
class Vrk_PropertiesList;

// The positions in the designer's type list; stored as integers in layout files.
enum Vrk_ControlType : int {
    ctText = 0,
    ctFrame = 1,
    ctCellEdit = 2,
    ctCellCombo = 3,
    ctBoltCount1 = 4,
    ctBoltCount2 = 5,
    ctPatternButton = 6,
    ctBoltValue1 = 7,
    ctBoltValue2 = 8,
    ctBoltValue3 = 9,
    ctBoltValue4 = 10,
    ctBoltValue5 = 11,
    ctBoltButton = 12,
    ctProfileCombo = 13,
    ctProfileButton = 14,
    ctOffsetCombo = 15,
    ctRotationCombo = 16,
    ctProfileAdvButton = 17,
    ctArrayValue1 = 18,
    ctArrayValue2 = 19,
    ctArrayValue3 = 20,
    ctArrayValue4 = 21,
    ctArrayValue5 = 22,
    ctArrayEntry = 23,
    ctArrayButton = 24,
    ctCellButton = 25,
    ctCellButton2 = 26,
    ctDrawingCombo = 27,
    ctCutCombo = 28,
    ctCellCheck = 29,
    ctFlexButton = 30,
};
constexpr int kControlTypeCount = 31;

// The kind of window a control type becomes.
enum class Vrk_WindowKind { Static, Button, Edit, Combo };

// What the designer shows for a type: its entry in the type list and the captions beside the
// contents and extra fields (dialog text numbers; 0 where there is none).
struct Vrk_ControlTypeInfo {
    Vrk_WindowKind kind;
    int typeListText;
    int contentsLabel;
    int extraLabels[4];
};
const Vrk_ControlTypeInfo& controlTypeInfo(Vrk_ControlType type);
bool isKnownControlType(int type);
// The type's entry in the designer's type list (the two bolt counts are composed).
Vrk_String controlTypeName(Vrk_ControlType type);
// The caption beside the extra field: several captions joined by ";", empty for none.
Vrk_String controlTypeExtraLabel(Vrk_ControlType type);

class VRK_UI_EXPORT Vrk_DesignerControl {
public:
    Vrk_DesignerControl() = default;
    Vrk_DesignerControl(const Vrk_DesignerControl&) = default;
    Vrk_DesignerControl& operator=(const Vrk_DesignerControl&) = default;
    virtual ~Vrk_DesignerControl() = default;

    // The text stored under the key comboList: the flex parts for a flex button, the four button
    // parts and comboList for a cell button, comboList itself for every other type.
    Vrk_String getMergedExtComboList() const;
    // The inverse, by the current type (set the type first). Always true.
    bool setSplitExtComboList(const Vrk_String& text);
    // The items of the file that comboList names, one per line; nothing when there is none.
    void getComboItemsFromFile(Vrk_StringArray& items) const;

    // The stored fields under the keys of control `index` of a layout file.
    void getFromPropList(const Vrk_PropertiesList& list, int index);
    void setToPropList(Vrk_PropertiesList& list, int index) const;
    // The control indices that keys of `list` name, ascending, each once: the controls a layout
    // file really holds, whatever count it claims.
    static std::vector<int> indicesInPropList(const Vrk_PropertiesList& list);

    // The live window of this control in `dialog`, by resId.
    bool getCtrlPtr(const CWnd* dialog, CWnd*& window) const;
    // Only for the editable and profile combos (3, 13, 15, 16).
    CComboBox* getComboPtr(const CWnd* dialog) const;
    CButton* getButtonPtr(const CWnd* dialog) const;
    CEdit* getEditPtr(const CWnd* dialog) const;

    Vrk_ControlType type = ctText;
    bool disabled = false;
    int resId = 0;
    int tabOrder = 0;
    double topLeftX = 0.0;
    double topLeftY = 0.0;
    double bottomRightX = 0.0;
    double bottomRightY = 0.0;
    Vrk_String contents;
    Vrk_String comboList;
    Vrk_String flexGroup;
    Vrk_String flexPart2;
    Vrk_String flexPart3;
    Vrk_String flexPart4;
    Vrk_String btnPart1;
    Vrk_String btnPart2;
    Vrk_String btnPart3;
    Vrk_String btnPart4;
    Vrk_StringArray comboItems;
};
