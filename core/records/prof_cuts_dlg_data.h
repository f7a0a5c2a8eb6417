#pragma once
// The cuts of one profile in the drawing, as the profile cuts dialog works on them: their
// descriptions, previews drawn in the drawing, removing a cut, and switching to another profile
// picked in the drawing. Every action writes a line to the drawing's journal.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "platform/cad/db_object_id.h"

// A profile with its cuts, for a record that brings its profiles along (a sample): the drawing
// takes in those it lacks.
class Vrk_ProfileCuts {
public:
    Vrk_ProfileCuts() = default;
    Vrk_ProfileCuts(const Vrk_ProfileCuts&) = default;
    Vrk_ProfileCuts& operator=(const Vrk_ProfileCuts&) = default;
    virtual ~Vrk_ProfileCuts() = default;

    AcDbObjectId id;
    Vrk_String section;
    Vrk_StringArray cuts;

    friend bool operator==(const Vrk_ProfileCuts&, const Vrk_ProfileCuts&) = default;
};

class DlgProfCutsData {
public:
    DlgProfCutsData() = default;
    DlgProfCutsData(const DlgProfCutsData&) = default;
    DlgProfCutsData& operator=(const DlgProfCutsData&) = default;
    virtual ~DlgProfCutsData() = default;

    // One description per cut of the current profile, in order; emptied first. False when the
    // current profile is not in the drawing.
    bool getCutDescs(Vrk_StringArray& descriptions) const;
    // The preview of cut `index` of the current profile; false for an index outside its cuts.
    bool drawCutPreview(int index) const;
    bool removeCutPreview(int index) const;
    // Every cut preview in the drawing.
    bool removeAllCutPreviews() const;
    // Removes cut `index` of the current profile (and its preview).
    bool removeCut(int index) const;
    // The person picks a profile in the drawing (pick "profile"); it becomes the current one.
    // False, and nothing changed, when the pick is cancelled or names no profile.
    bool selectOtherProf();

    AcDbObjectId profileId;                 // the current profile
    Vrk_Array<Vrk_ProfileCuts> profiles;    // taken into the drawing where it lacks them

    friend bool operator==(const DlgProfCutsData&, const DlgProfCutsData&) = default;

private:
    void adopt() const;
};
