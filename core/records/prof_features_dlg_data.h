#pragma once
// What a caller asks of the profile features form: a profile and up to four values, each shown
// only when it has a label. Field 3 has a second meaning (its own label and value) while the
// check box is ticked, and fields 1 and 3 (when `value3IsList`) are chosen from `choices`.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

class DlgProfFeaturesData {
public:
    DlgProfFeaturesData() = default;
    DlgProfFeaturesData(const DlgProfFeaturesData&) = default;
    DlgProfFeaturesData& operator=(const DlgProfFeaturesData&) = default;
    virtual ~DlgProfFeaturesData() = default;

    Vrk_String caption;
    Vrk_String profile;  // a system name ("HEA-200") or a user section's path
    Vrk_String label1, value1;
    Vrk_String label2, value2;
    Vrk_String label3, label3Alt;
    Vrk_String value3, value3Alt;
    bool value3IsList = false;
    Vrk_String label4, value4;
    Vrk_String checkLabel;  // no check box when empty
    bool checkState = false;
    Vrk_StringArray choices;
};
