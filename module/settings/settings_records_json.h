#pragma once
// The settings dialogs' records as JSON, for samples, scenarios and fixtures: one object whose
// members are named as the record's. A member left out keeps the record's value; a member of
// the wrong type, or text that is no JSON object, is refused with the record unchanged and
// `error` saying why.
#include <string>
#include <string_view>

#include "module/settings/grid_dlg_data.h"
#include "module/settings/lookup_dlg_data.h"
#include "module/settings/select_image_dlg_data.h"

namespace vrk::ui {

std::string toJson(const HvGridDlgData& data);
std::string toJson(const HvLookUpDlgData& data);
std::string toJson(const HvSelectImageDlgData& data);
bool fromJson(std::string_view text, HvGridDlgData& data, std::string* error = nullptr);
bool fromJson(std::string_view text, HvLookUpDlgData& data, std::string* error = nullptr);
bool fromJson(std::string_view text, HvSelectImageDlgData& data, std::string* error = nullptr);

}  // namespace vrk::ui
