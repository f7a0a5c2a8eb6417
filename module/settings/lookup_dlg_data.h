#pragma once
// The record of the look-up dialog: five editable lists with their texts, two choices from
// fixed lists, the look-up mode, one option and how the dialog was left.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/frame/export.h"

class VRK_UI_EXPORT HvLookUpDlgData {
public:
    HvLookUpDlgData();
    HvLookUpDlgData(const HvLookUpDlgData& other);
    HvLookUpDlgData& operator=(const HvLookUpDlgData& other);
    virtual ~HvLookUpDlgData();

    Vrk_String text1;
    Vrk_StringArray list1;
    Vrk_String text2;
    Vrk_StringArray list2;
    Vrk_String text3;
    Vrk_StringArray list3;
    Vrk_String text4;
    Vrk_StringArray list4;
    int pickA;  // how a value is matched: smaller, larger, nearest
    Vrk_String text5;
    Vrk_StringArray list5;
    int pickB;  // the type of the result: text, whole number, number
    int mode;   // 0 look up by value, 1 by row
    bool lookupOption;
    int exitCode;  // 0 after OK, 2 when the table is to be edited
};
