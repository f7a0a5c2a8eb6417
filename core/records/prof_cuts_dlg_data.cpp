/*
 * Lists, previews and removes the cuts of a profile, working on the drawing's objects and not on
 * the record's own lists. The record supplies the profiles it knows and the identifier of the
 * current one. Operations on the current profile first bring missing profiles into the drawing,
 * then act on the object there. A cut index is a position in that object's list, so it shifts when
 * an earlier cut is removed.
 */
#include "core/records/prof_cuts_dlg_data.h"


#include "core/drawing/drawing_actions.h"

namespace {

// Null for an object of another kind as well as for an unknown one, so callers need a single
// check.
Vrk_DrawingObject* profileObject(AcDbObjectId id) {
    Vrk_DrawingObject* o = gDrawing.object(id);
    return o && o->kind == Vrk_DrawingObject::kProfile ? o : nullptr;
}

std::string cutLine(const char* action, AcDbObjectId profile, int index) {
    return std::string(action) + " profile=" + std::to_string(profile.asOldId()) + " cut=" + std::to_string(index);
}

}  // namespace

// A profile already in the drawing is skipped, so repeated calls neither double its cuts nor bring
// back one that was removed.
void DlgProfCutsData::adopt() const {
    for (const Vrk_ProfileCuts& p : profiles) {
        if (gDrawing.exists(p.id))
            continue;
        gDrawing.adoptProfile(p.id, p.section);
        if (Vrk_DrawingObject* o = profileObject(p.id))
            for (const Vrk_String& cut : p.cuts)
                o->cuts.push_back({cut, false});
    }
}

bool DlgProfCutsData::getCutDescs(Vrk_StringArray& descriptions) const {
    adopt();
    descriptions.setLogicalLength(0);
    const Vrk_DrawingObject* o = profileObject(profileId);
    if (!o)
        return false;
    for (const Vrk_DrawingObject::Cut& cut : o->cuts)
        descriptions.append(cut.description);
    return true;
}

namespace {

// Sets the preview state of a cut, with its journal line.
bool setPreview(AcDbObjectId profile, int index, bool on) {
    Vrk_DrawingObject* o = profileObject(profile);
    // The profile is tested first, since its cuts can be read only when it was found.
    const bool valid = o && index >= 0 && index < int(o->cuts.size());
    std::string line = cutLine(on ? "drawCutPreview" : "removeCutPreview", profile, index);
    if (valid) {
        o->cuts[index].preview = on;
        line += " " + journalQuote(o->cuts[index].description);
    } else {
        line += " -> failed: no such cut";
    }
    gDrawing.log(line);
    return valid;
}

}  // namespace

bool DlgProfCutsData::drawCutPreview(int index) const {
    adopt();
    return setPreview(profileId, index, true);
}

bool DlgProfCutsData::removeCutPreview(int index) const {
    adopt();
    return setPreview(profileId, index, false);
}

// Covers every profile in the drawing, not just the current one. It succeeds even when no preview
// was on.
bool DlgProfCutsData::removeAllCutPreviews() const {
    int removed = 0;
    // The list gives const pointers, so each profile is fetched again by identifier to change its
    // cuts.
    for (const Vrk_DrawingObject* p : gDrawing.objectsOf(Vrk_DrawingObject::kProfile))
        for (Vrk_DrawingObject::Cut& cut : gDrawing.object(p->id)->cuts)
            if (cut.preview) {
                cut.preview = false;
                ++removed;
            }
    gDrawing.log("removeAllCutPreviews removed=" + std::to_string(removed));
    return true;
}

bool DlgProfCutsData::removeCut(int index) const {
    adopt();
    Vrk_DrawingObject* o = profileObject(profileId);
    const bool valid = o && index >= 0 && index < int(o->cuts.size());
    std::string line = cutLine("removeCut", profileId, index);
    if (valid) {
        // The description is read before the erase; afterwards the index means the next cut or
        // lies past the end.
        line += " " + journalQuote(o->cuts[index].description);
        o->cuts.erase(o->cuts.begin() + index);
    } else {
        line += " -> failed: no such cut";
    }
    gDrawing.log(line);
    return valid;
}

bool DlgProfCutsData::selectOtherProf() {
    // Puts the record's profiles into the drawing before the pick, so that they can be chosen too.
    adopt();
    std::string why;
    AcDbObjectId picked;
    if (pickDrawingObject("profile", Vrk_DrawingObject::kProfile, picked, why))
        profileId = picked;
    gDrawing.log("selectOtherProf" + (why.empty() ? " id=" + std::to_string(picked.asOldId()) : " -> " + why));
    return why.empty();
}
