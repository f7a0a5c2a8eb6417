#pragma once
// The filter of the macro selection dialog: the macro drawings on offer, the modules and the
// properties they have, and which of them the person ticked. A drawing is listed when it has
// every ticked module and, in that module, every ticked property; with nothing ticked all are.
//
// A macro drawing here is a table file (rows of cells, core/files/table_file.h): one row per
// module, its name first and then its properties. A drawing that cannot be read has none.
#include <vector>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "platform/cad/ac_array.h"

class Vrk_MacroPropsFilter {
public:
    Vrk_MacroPropsFilter() = default;
    Vrk_MacroPropsFilter(const Vrk_MacroPropsFilter&) = default;
    Vrk_MacroPropsFilter& operator=(const Vrk_MacroPropsFilter&) = default;
    virtual ~Vrk_MacroPropsFilter() = default;

    // The drawings `names` (home-platform paths; a relative one lies below the library folder;
    // without an extension ".dwg" is meant) whose flag in `enabled` is set (a missing flag counts
    // as set), and the size of their thumbnails. Clears every tick.
    void init(const Vrk_StringArray& names, const AcArray<bool>& enabled, int thumbWidth, int thumbHeight);
    int thumbWidth() const { return thumbWidth_; }
    int thumbHeight() const { return thumbHeight_; }

    // Every drawing on offer, in the order given; emptied first.
    void getAllDwgFiles(Vrk_StringArray& files) const;
    // The drawings the ticks let through, in the order given; emptied first.
    void getFilteredMacros(Vrk_StringArray& files) const;
    // One row per module of all drawings (first seen first): texts are the module's name and
    // then the properties any drawing gives it; flags tell which are ticked, in step.
    void getMergedProperties(Vrk_Array<Vrk_StringArray>& texts, Vrk_Array<AcArray<bool>>& flags) const;
    // False, and nothing changed, for a module or property that no drawing has (names compare
    // ignoring case).
    bool setModuleStatus(const Vrk_String& module, bool status);
    bool setModulePropStatus(const Vrk_String& module, const Vrk_String& property, bool status);

private:
    struct Drawing {
        Vrk_String path;
        Vrk_Array<Vrk_StringArray> modules;  // name, then properties
    };
    struct Property {
        Vrk_String name;
        bool ticked = false;
    };
    struct Module {
        Vrk_String name;
        bool ticked = false;
        std::vector<Property> properties;
    };
    Module* module(const Vrk_String& name);
    static bool passes(const Drawing& drawing, const Module& module);

    std::vector<Drawing> drawings_;
    std::vector<Module> merged_;
    int thumbWidth_ = 0, thumbHeight_ = 0;
};

// Makes a preview picture for each macro drawing, drawn from its modules, `width` by `height`
// pixels, saved as a bitmap beside it with the extension `extension`. True when every picture
// was written.
bool CreatePreviewBMPs(const Vrk_StringArray& dwgFiles, int width, int height, const Vrk_String& extension);
