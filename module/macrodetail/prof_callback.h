#pragma once
// How the advanced profile dialog reaches whatever owns the profile it edits: it asks for the
// record when it opens, hands every change back at once and shows what comes back, and says
// when it lets the person pick in the drawing (so that the owner can hide its own windows).
#include <memory>

#include "core/macro/macro_data.h"
#include "module/frame/export.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/db_object_id.h"

enum HvMACallBackType : int {
    kMACallBackGet = 0,         // fill the record with the current properties
    kMACallBackSet = 1,         // store the record, then fill it again with what was stored
    kMACallBackBeforePick = 2,  // the dialog has hidden itself to let the person pick
    kMACallBackAfterPick = 3,   // the pick is over; the dialog shows itself next
};

class VRK_UI_EXPORT HvMACallBackData {
public:
    HvMACallBackData() = default;
    HvMACallBackData(const HvMACallBackData& other);
    HvMACallBackData& operator=(const HvMACallBackData& other);
    virtual ~HvMACallBackData();

    // Takes a private copy of `data`, once: a second call keeps the first copy.
    void initDataClass(const MacroData& data);
    MacroData* macroCopy() const { return macroCopy_.get(); }

    // The profile group to edit; empty: the owner's current selection.
    Vrk_String groupName;
    // 1 when a group's own designed advanced button opened the dialog.
    int originFlag = 0;
    // The profile page that serves the callback, 0 for none.
    int window = 0;
    // The macro tab whose profiles are edited.
    Vrk_String tabName;
    // The objects the identifier-array launcher was given.
    AcArray<AcDbObjectId> objectIds;

private:
    std::unique_ptr<MacroData> macroCopy_;
};

using HvMACallBack = bool (*)(HvMACallBackType type, const HvMACallBackData& data, MacroProfData& profile);
