/*
 * Defines construction, copying and destruction of the image record, all left to the members' own
 * behaviour.
 */
#include "module/settings/select_image_dlg_data.h"

HvSelectImageDlgData::HvSelectImageDlgData() = default;
HvSelectImageDlgData::HvSelectImageDlgData(const HvSelectImageDlgData& other) = default;
HvSelectImageDlgData& HvSelectImageDlgData::operator=(const HvSelectImageDlgData& other) = default;
HvSelectImageDlgData::~HvSelectImageDlgData() = default;
