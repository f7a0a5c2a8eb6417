/*
 * Gives a new grid record 4 lines labelled from "A" and 3 labelled from "1", both spaced "5000";
 * copying is memberwise.
 */
#include "module/settings/grid_dlg_data.h"

HvGridDlgData::HvGridDlgData()
    : count1(4), spacing1(u"5000"), firstLabel1(u"A"), count2(3), spacing2(u"5000"), firstLabel2(u"1"),
      gridOption(false) {}
HvGridDlgData::HvGridDlgData(const HvGridDlgData& other) = default;
HvGridDlgData& HvGridDlgData::operator=(const HvGridDlgData& other) = default;
HvGridDlgData::~HvGridDlgData() = default;
