/*
 * Checks an end hold in three steps: the range first, then None, which wall rails refuse even with
 * `allowNone` set, and last the holds each purlin type takes.
 */
#include "core/records/cladding_dlg_data.h"

bool isValidConstrainType(HvPurlinType purlin, HvCladConstrainType type, bool allowNone) {
    if (type < kCladConstrainNone || type >= kCladConstrainTypeCount)
        return false;
    if (type == kCladConstrainNone)
        return allowNone && purlin != kPurlinWall;
    switch (purlin) {
    case kPurlinRoof:
        return true;
    case kPurlinWall:
        return type == kCladConstrainFixed || type == kCladConstrainSliding;
    case kPurlinEaves:
        return type == kCladConstrainFixed || type == kCladConstrainHinged;
    }
    return false;
}
