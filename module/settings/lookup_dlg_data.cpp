/*
 * Starts a new look-up record with nearest matching, a text result and look-up by value; copying
 * is memberwise.
 */
#include "module/settings/lookup_dlg_data.h"

HvLookUpDlgData::HvLookUpDlgData() : pickA(2), pickB(0), mode(0), lookupOption(false), exitCode(0) {}
HvLookUpDlgData::HvLookUpDlgData(const HvLookUpDlgData& other) = default;
HvLookUpDlgData& HvLookUpDlgData::operator=(const HvLookUpDlgData& other) = default;
HvLookUpDlgData::~HvLookUpDlgData() = default;
