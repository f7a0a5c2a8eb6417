#pragma once
// The open drawing, as far as the dialogs reach it: objects with identifiers (profiles,
// coordinate systems, planes, the placed macros), their highlight state, temporary objects made
// for a dialog, the macros (connections) with the objects they join and the values of their
// modules, known clashes, and the journal: one readable line per drawing action, which tests
// and the host program read and print.
//
// Identifiers are handed out counting up from 1 after each clear(), so journals are the same on
// every run. A record that names objects the drawing does not have yet (a sample record read
// from JSON) is taken in by adopt(), so that the actions can work on it.
#include <map>
#include <string>
#include <vector>

#include "core/macro/edit_constr_data.h"
#include "core/macro/macro_data.h"

class Vrk_DrawingObject {
public:
    enum Kind : int { kProfile, kCoordSys, kPlane, kMacro, kOther };

    Vrk_DrawingObject() = default;
    Vrk_DrawingObject(const Vrk_DrawingObject&) = default;
    Vrk_DrawingObject& operator=(const Vrk_DrawingObject&) = default;
    virtual ~Vrk_DrawingObject() = default;

    AcDbObjectId id;
    Kind kind = kOther;
    Vrk_String name;           // a coordinate system's or plane's name, a macro's type
    bool highlighted = false;
    bool temporary = false;    // made for a dialog, to be erased after it
    MacroProfData profile;     // kProfile: its properties as placed
    // kMacro: the objects it joins and its modules (one per tab, by tab name).
    AcArray<AcDbObjectId> joins;
    Vrk_Array<MacroTabData> modules;
    int viewDirection = 3;
    // kMacro: the definition of its modules, as the macro editor edits it.
    Vrk_Array<Vrk_EditModule> definition;
    // kMacro: its general settings (filters, property sets, variables, groups).
    MacroSettingsData settings;
    // kProfile: its cuts, each with whether its preview is drawn.
    struct Cut {
        Vrk_String description;
        bool preview = false;
    };
    std::vector<Cut> cuts;

    MacroTabData* module(const Vrk_String& tabName);
};

class Vrk_Drawing {
public:
    // An empty drawing, identifiers from 1 again, an empty journal.
    void clear();

    AcDbObjectId addProfile(const Vrk_String& section, const Vrk_String& group = {});
    AcDbObjectId addCoordSys(const Vrk_String& name);
    AcDbObjectId addPlane(const Vrk_String& name);
    // Places a macro: a new macro object holding the record's tabs as its modules, a profile
    // object for each profile record without one (its profileId is set), and the new
    // identifier as the record's only macro object.
    AcDbObjectId placeMacro(MacroData& record);
    // Takes in the objects a record names that the drawing lacks: each macro object becomes a
    // placed macro with the record's tabs, each profile id a profile with the record's values.
    void adopt(const MacroData& record);
    // The same for the macro editor's record: its macros the drawing lacks, with their
    // definitions (macro_editor_actions.cpp).
    void adopt(const EditConstrData& record);
    // A profile object with this identifier, unless the drawing has an object with it already.
    void adoptProfile(AcDbObjectId id, const Vrk_String& section);

    bool exists(AcDbObjectId id) const { return objects_.count(id) > 0; }
    Vrk_DrawingObject* object(AcDbObjectId id);
    const Vrk_DrawingObject* object(AcDbObjectId id) const;
    // The macro object with this identifier (null for any other kind).
    Vrk_DrawingObject* macro(AcDbObjectId id);
    bool erase(AcDbObjectId id);
    // Every object of a kind, in identifier order.
    std::vector<const Vrk_DrawingObject*> objectsOf(Vrk_DrawingObject::Kind kind) const;

    // Objects known to overlap (the stand-in has no geometry; scenarios state them).
    void addClash(AcDbObjectId a, AcDbObjectId b);
    // The clashing pairs that involve one of the macros' profiles or the macros themselves.
    std::vector<std::pair<AcDbObjectId, AcDbObjectId>> clashesOf(const AcArray<AcDbObjectId>& macros) const;

    // ---- Journal
    // `named` is the line with its codes named for people (change codes beside their numbers);
    // empty when the line is plain already.
    void log(const std::string& line, std::string named = {});
    const std::vector<std::string>& journal() const { return journal_; }
    // The lines, each ending in "\n".
    std::string journalText() const;
    // The lines from index `from` on, in their named form where they have one.
    std::string namedJournalText(std::size_t from = 0) const;
    void clearJournal() {
        journal_.clear();
        named_.clear();
    }

private:
    AcDbObjectId add(Vrk_DrawingObject::Kind kind, const Vrk_String& name);

    std::int64_t nextId_ = 1;
    std::map<AcDbObjectId, Vrk_DrawingObject> objects_;
    std::vector<std::pair<AcDbObjectId, AcDbObjectId>> clashes_;
    std::vector<std::string> journal_;
    std::vector<std::string> named_;  // parallel to journal_
};

extern Vrk_Drawing gDrawing;

// Journal forms of values: a text in double quotes (quotes and backslashes escaped), a list of
// numbers as [1, -2], an identifier as its number.
std::string journalQuote(const Vrk_String& text);
std::string journalList(const AcArray<int>& list);
std::string journalIds(const AcArray<AcDbObjectId>& ids);
// A change list of `tab` (MacroTabData::differences) with each code named beside its number:
// [0 "gap", -1 bolt]; `profiles` names the indices of the second list by their profile groups.
std::string journalChanges(const MacroTabData* tab, const AcArray<int>& changes, bool profiles);
