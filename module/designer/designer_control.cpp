/*
 * Turns the record of one layout control into numbered text keys and back, and finds its live
 * window on a dialog. A table indexed by control type supplies captions and the window kind, and
 * the button and edit lookups check that kind before they search. Flex and cell buttons keep
 * several texts that travel as one, joined by semicolons, so the type must be known before such a
 * text is split. Reading therefore takes the type key first, and writing merges by the type the
 * record has.
 */
#include "module/designer/designer_control.h"

#include <algorithm>
#include <string_view>

#include "core/files/files.h"
#include "core/files/properties_list.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/edit.h"
#include "platform/win/wnd.h"

namespace {

using K = Vrk_WindowKind;

// In type order. The captions are dialog text numbers.
const Vrk_ControlTypeInfo kTypes[kControlTypeCount] = {
    {K::Static, 799, 827, {1403}},                    // ctText
    {K::Button, 800, 827, {1403}},                    // ctFrame: a group box
    {K::Edit, 801, 828, {}},                          // ctCellEdit
    {K::Combo, 802, 828, {833}},                      // ctCellCombo
    {K::Edit, 803, 829, {}},                          // ctBoltCount1
    {K::Edit, 803, 829, {}},                          // ctBoltCount2
    {K::Button, 804, 829, {}},                        // ctPatternButton
    {K::Combo, 805, 0, {}},                           // ctBoltValue1
    {K::Edit, 806, 0, {}},                            // ctBoltValue2
    {K::Edit, 807, 0, {}},                            // ctBoltValue3
    {K::Edit, 808, 0, {}},                            // ctBoltValue4
    {K::Edit, 809, 0, {}},                            // ctBoltValue5
    {K::Button, 810, 0, {}},                          // ctBoltButton
    {K::Combo, 811, 830, {}},                         // ctProfileCombo
    {K::Button, 812, 830, {}},                        // ctProfileButton
    {K::Combo, 813, 830, {}},                         // ctOffsetCombo
    {K::Combo, 814, 830, {}},                         // ctRotationCombo
    {K::Button, 815, 830, {}},                        // ctProfileAdvButton
    {K::Edit, 816, 831, {}},                          // ctArrayValue1
    {K::Edit, 817, 831, {}},                          // ctArrayValue2
    {K::Edit, 818, 831, {}},                          // ctArrayValue3
    {K::Edit, 819, 831, {}},                          // ctArrayValue4
    {K::Edit, 820, 831, {}},                          // ctArrayValue5
    {K::Edit, 821, 831, {834}},                       // ctArrayEntry
    {K::Button, 822, 831, {}},                        // ctArrayButton
    {K::Button, 823, 827, {1316, 1317, 1318, 1319}},  // ctCellButton
    {K::Button, 1315, 827, {1316, 1317, 1320, 1319}}, // ctCellButton2
    {K::Combo, 1341, 0, {1342}},                      // ctDrawingCombo
    {K::Combo, 1404, 1406, {}},                       // ctCutCombo
    {K::Button, 1405, 827, {828}},                    // ctCellCheck
    {K::Button, 1428, 1429, {705, 1430, 1431}},       // ctFlexButton
};

// Looked up with string(), while the numbers in the table go through dialString().
constexpr int kBoltCountMessage = 2220;

bool isCellButton(Vrk_ControlType t) { return t == ctCellButton || t == ctCellButton2; }

// Each word that setToPropList() writes must stand here, or a control stored with that key alone
// is not found. No word begins another, so a key matches one at most.
constexpr const char16_t* kKeyWords[] = {u"type",         u"topLeftX", u"topLeftY", u"bottomRightX",
                                         u"bottomRightY", u"contents", u"comboList"};

// The number follows the word without separator or padding; indexOfKey() relies on that when it
// cuts the word off.
Vrk_String key(const char16_t* word, int index) { return Vrk_String(word) + Vrk_String(index); }

// The index in a key as key() writes it ("topLeftX12": 12), or -1.
int indexOfKey(std::u16string_view k) {
    for (std::u16string_view word : kKeyWords) {
        if (!k.starts_with(word))
            continue;
        std::u16string_view digits = k.substr(word.size());
        // Only the form key() writes is looked up: no sign, no leading zero, below INT_MAX.
        if (digits.empty() || digits.size() > 10 || (digits[0] == u'0' && digits.size() > 1))
            continue;
        // Ten digits can exceed an int, so the sum is built wider and its range checked
        // afterwards.
        long long n = 0;
        // A character that is no digit gives -1, and the n >= 0 test keeps it there: "1a2" runs 1,
        // -1, -1.
        for (char16_t c : digits)
            n = c >= u'0' && c <= u'9' && n >= 0 ? n * 10 + (c - u'0') : -1;
        if (n >= 0 && n < 2147483647)
            return int(n);
    }
    // Keys that belong to no control, such as nrOfControls, end here.
    return -1;
}

// The part at `i`, or the empty text past the end.
Vrk_String part(const Vrk_StringArray& parts, int i) { return i < parts.length() ? parts[i] : Vrk_String(); }

}  // namespace

// Takes a plain int so that a stored number can be checked before it is cast to the enum.
bool isKnownControlType(int type) { return type >= 0 && type < kControlTypeCount; }

const Vrk_ControlTypeInfo& controlTypeInfo(Vrk_ControlType type) {
    // A type outside the table gets the entry of ctText, which keeps the index within bounds.
    return kTypes[isKnownControlType(type) ? type : ctText];
}

Vrk_String controlTypeName(Vrk_ControlType type) {
    const Vrk_ControlTypeInfo& info = controlTypeInfo(type);
    // Both bolt counts share caption 803, so the digit is what tells their entries apart.
    if (type == ctBoltCount1 || type == ctBoltCount2)
        return dialString(info.typeListText) + u" " + Vrk_String(type == ctBoltCount1 ? 1 : 2) + u": " +
               string(kBoltCountMessage);
    return dialString(info.typeListText);
}

Vrk_String controlTypeExtraLabel(Vrk_ControlType type) {
    Vrk_StringArray captions;
    // Unused slots are zero and are skipped: {1403} gives one caption without a semicolon, four
    // numbers give three semicolons.
    for (int n : controlTypeInfo(type).extraLabels)
        if (n != 0)
            captions.append(dialString(n));
    return arrToStr(captions, u';');
}

Vrk_String Vrk_DesignerControl::getMergedExtComboList() const {
    // Empty parts keep their separators, so a lone group "G" becomes "G;;;" and each part is found
    // again by position.
    if (type == ctFlexButton)
        return arrToStr(stringArr(flexGroup, flexPart2, flexPart3, flexPart4), u';');
    // comboList travels as the fifth part, after the four button parts.
    if (isCellButton(type))
        return arrToStr(stringArr(btnPart1, btnPart2, btnPart3, btnPart4, comboList), u';');
    return comboList;
}

// Overwrites all the parts of the current type: parts absent from the text become empty, surplus
// ones are dropped, and fields of other types stay untouched.
bool Vrk_DesignerControl::setSplitExtComboList(const Vrk_String& text) {
    if (type == ctFlexButton) {
        const Vrk_StringArray parts = strToArr(text, u';');
        flexGroup = part(parts, 0);
        flexPart2 = part(parts, 1);
        flexPart3 = part(parts, 2);
        flexPart4 = part(parts, 3);
    } else if (isCellButton(type)) {
        const Vrk_StringArray parts = strToArr(text, u';');
        btnPart1 = part(parts, 0);
        btnPart2 = part(parts, 1);
        btnPart3 = part(parts, 2);
        btnPart4 = part(parts, 3);
        // From "a;b;c;d;e;f" this takes "e"; the sixth part is lost.
        comboList = part(parts, 4);
    } else {
        // Not split, so a file name that contains semicolons survives.
        comboList = text;
    }
    return true;
}

// Appends to `items` and does not clear it first.
void Vrk_DesignerControl::getComboItemsFromFile(Vrk_StringArray& items) const {
    if (comboList.isEmpty() || !fileExists(comboList))
        return;
    Vrk_StringArray lines;
    // Lines are gathered apart and copied only after a successful read, so a failed one adds
    // nothing.
    if (ObjectExportReadFile(comboList, lines))
        for (const Vrk_String& line : lines)
            items.append(line);
}

void Vrk_DesignerControl::getFromPropList(const Vrk_PropertiesList& list, int index) {
    // A missing or malformed key leaves its field as it is (a fresh record: its default).
    int storedType = type;
    // Read as an int first: a number such as 31, one past the last type, leaves the type alone.
    if (list.getProperty(key(u"type", index), storedType) == Acad::eOk && isKnownControlType(storedType))
        type = static_cast<Vrk_ControlType>(storedType);
    list.getProperty(key(u"topLeftX", index), topLeftX);
    list.getProperty(key(u"topLeftY", index), topLeftY);
    list.getProperty(key(u"bottomRightX", index), bottomRightX);
    list.getProperty(key(u"bottomRightY", index), bottomRightY);
    list.getProperty(key(u"contents", index), contents);
    Vrk_String merged;
    // Split only when the key was read, since splitting an empty text would clear the parts. The
    // type set above decides how.
    if (list.getProperty(key(u"comboList", index), merged) == Acad::eOk)
        setSplitExtComboList(merged);
}

std::vector<int> Vrk_DesignerControl::indicesInPropList(const Vrk_PropertiesList& list) {
    std::vector<int> indices;
    for (int i = 0; i < list.length(); ++i)
        if (int n = indexOfKey(list.keyAt(i).str()); n >= 0)
            indices.push_back(n);
    // unique() drops only equal neighbours, hence the sort. A fully stored control yields its
    // index seven times, once per key.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// Writes the keys in the order a layout file has them. The identifier, tab order, disabled flag
// and combo items are not stored.
void Vrk_DesignerControl::setToPropList(Vrk_PropertiesList& list, int index) const {
    list.setProperty(key(u"type", index), int(type));
    list.setProperty(key(u"topLeftX", index), topLeftX);
    list.setProperty(key(u"topLeftY", index), topLeftY);
    list.setProperty(key(u"bottomRightX", index), bottomRightX);
    list.setProperty(key(u"bottomRightY", index), bottomRightY);
    list.setProperty(key(u"contents", index), contents);
    list.setProperty(key(u"comboList", index), getMergedExtComboList());
}

bool Vrk_DesignerControl::getCtrlPtr(const CWnd* dialog, CWnd*& window) const {
    // An identifier of 0 means the record has none, so the dialog is not asked.
    CWnd* found = dialog && resId != 0 ? dialog->GetDlgItem(resId) : nullptr;
    if (!found)
        return false;
    // Set only on success; after a false result the caller's pointer is unchanged.
    window = found;
    return true;
}

CComboBox* Vrk_DesignerControl::getComboPtr(const CWnd* dialog) const {
    // Narrower than the table's Combo kind: ctBoltValue1, ctDrawingCombo and ctCutCombo give null
    // here.
    if (type != ctCellCombo && type != ctProfileCombo && type != ctOffsetCombo && type != ctRotationCombo)
        return nullptr;
    CWnd* window = nullptr;
    return getCtrlPtr(dialog, window) ? dynamic_cast<CComboBox*>(window) : nullptr;
}

// Goes by the table's kind, so frames and check boxes pass as buttons too.
CButton* Vrk_DesignerControl::getButtonPtr(const CWnd* dialog) const {
    CWnd* window = nullptr;
    if (controlTypeInfo(type).kind != Vrk_WindowKind::Button || !getCtrlPtr(dialog, window))
        return nullptr;
    // The cast gives null when the window with this identifier is of another class.
    return dynamic_cast<CButton*>(window);
}

CEdit* Vrk_DesignerControl::getEditPtr(const CWnd* dialog) const {
    CWnd* window = nullptr;
    if (controlTypeInfo(type).kind != Vrk_WindowKind::Edit || !getCtrlPtr(dialog, window))
        return nullptr;
    return dynamic_cast<CEdit*>(window);
}
