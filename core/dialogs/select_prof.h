#pragma once
// The core's section chooser: the person picks a section of the library (a system name such as
// "HEA-200", or a user section's drawing). Here the scripted driver answers it as it answers a
// pick in the drawing, with the kind "section" and a Vrk_String (or std::u16string): the name
// chosen, which may begin with the library folder as the real chooser's answers do. No answer
// is a cancel.
#include "core/strings/vrk_string.h"

class DlgSelectProfData {
public:
    DlgSelectProfData() = default;
    DlgSelectProfData(const DlgSelectProfData&) = default;
    DlgSelectProfData& operator=(const DlgSelectProfData&) = default;
    virtual ~DlgSelectProfData() = default;

    // The section the chooser opens on, which need not be one it knows.
    void setInitialUnknownName(const Vrk_String& name) { initialName_ = name; }
    const Vrk_String& initialName() const { return initialName_; }
    // The chosen section, after a confirmed choice.
    const Vrk_String& profName() const { return profName_; }
    void setProfName(const Vrk_String& name) { profName_ = name; }

private:
    Vrk_String initialName_;
    Vrk_String profName_;
};

// True when the person confirms a section (then `data.profName()` names it). `fromMacro` tells
// the chooser that a macro dialog asks.
bool DlgSelectProf(DlgSelectProfData& data, bool fromMacro);
