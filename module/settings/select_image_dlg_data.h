#pragma once
// The record of the image dialog: its caption, the bitmap files to choose from (full paths) and
// the chosen image's name.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/frame/export.h"

class VRK_UI_EXPORT HvSelectImageDlgData {
public:
    HvSelectImageDlgData();
    HvSelectImageDlgData(const HvSelectImageDlgData& other);
    HvSelectImageDlgData& operator=(const HvSelectImageDlgData& other);
    virtual ~HvSelectImageDlgData();

    Vrk_String caption;
    Vrk_StringArray images;
    Vrk_String selection;
};
