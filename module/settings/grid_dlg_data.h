#pragma once
// The record of the grid dialog: a grid of lines in two directions, each with its number of
// lines, spacing and first label, and one option.
#include "core/strings/vrk_string.h"
#include "module/frame/export.h"

class VRK_UI_EXPORT HvGridDlgData {
public:
    HvGridDlgData();
    HvGridDlgData(const HvGridDlgData& other);
    HvGridDlgData& operator=(const HvGridDlgData& other);
    virtual ~HvGridDlgData();

    int count1;
    Vrk_String spacing1;
    Vrk_String firstLabel1;
    int count2;
    Vrk_String spacing2;
    Vrk_String firstLabel2;
    bool gridOption;
};
