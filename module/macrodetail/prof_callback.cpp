/*
 * Gives the callback data value semantics although it holds its macro record through a unique_ptr.
 * Copying and assigning clone the record, so an edit made through one object never shows in
 * another, and an object without a record yields a copy without one.
 */
#include "module/macrodetail/prof_callback.h"

HvMACallBackData::HvMACallBackData(const HvMACallBackData& other)
    : groupName(other.groupName),
      originFlag(other.originFlag),
      window(other.window),
      tabName(other.tabName),
      objectIds(other.objectIds),
      macroCopy_(other.macroCopy_ ? std::make_unique<MacroData>(*other.macroCopy_) : nullptr) {}

HvMACallBackData& HvMACallBackData::operator=(const HvMACallBackData& other) {
    if (this == &other)
        return *this;
    // A field added to the class must be added here and in the copy constructor, since both list
    // them by hand.
    groupName = other.groupName;
    originFlag = other.originFlag;
    window = other.window;
    tabName = other.tabName;
    objectIds = other.objectIds;
    macroCopy_ = other.macroCopy_ ? std::make_unique<MacroData>(*other.macroCopy_) : nullptr;
    return *this;
}

HvMACallBackData::~HvMACallBackData() = default;

void HvMACallBackData::initDataClass(const MacroData& data) {
    if (!macroCopy_)
        macroCopy_ = std::make_unique<MacroData>(data);
}
