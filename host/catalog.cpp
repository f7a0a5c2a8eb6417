#include "host/catalog.h"

#include "core/drawing/drawing.h"
#include "core/drawing/drawing_actions.h"
#include "core/drawing/macro_editor_actions.h"
#include "core/macro/edit_constr_data.h"
#include "core/macro/macro_json.h"
#include "core/records/csp2_dlg_data.h"
#include "core/records/levels_dlg_data.h"
#include "core/settings/settings.h"
#include "host/bill_command.h"
#include "host/module_records.h"
#include "module/designer/designer_launcher.h"
#include "module/frame/modeless_dialogs.h"
#include "module/library/library_launchers.h"
#include "module/macro/dlg_select_macro.h"
#include "module/macro/macro_launchers.h"
#include "module/macrodetail/dlg_array.h"
#include "module/macrodetail/dlg_edit_prof_cuts.h"
#include "module/macrodetail/dlg_macro_cuts.h"
#include "module/macrodetail/prof_launchers.h"
#include "module/macroeditor/macro_editor_launchers.h"
#include "module/production/dlg_csp2.h"
#include "module/production/production_launchers.h"
#include "module/settings/settings_launchers.h"
#include "module/spreadsheet/dlg_formula.h"
#include "module/spreadsheet/dlg_string_array.h"
#include "module/spreadsheet/grid_windows_preview.h"
#include "platform/cad/command_line.h"

namespace vrk::host {

std::unique_ptr<Record> Catalog::makeRecord(const std::string& type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : it->second();
}

const LauncherFn* Catalog::launcher(const std::string& name) const {
    auto it = launchers_.find(name);
    return it == launchers_.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalog::recordTypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : types_) names.push_back(name);
    return names;
}

std::vector<std::string> Catalog::launcherNames() const {
    std::vector<std::string> names;
    for (const auto& [name, fn] : launchers_) names.push_back(name);
    return names;
}

namespace {

// ---- The module's own records, member by member (module_records.h).

struct GridDlgFields {
    template <class Visit>
    static void members(HvGridDlgData& d, Visit&& visit) {
        visit("count1", d.count1);
        visit("spacing1", d.spacing1);
        visit("firstLabel1", d.firstLabel1);
        visit("count2", d.count2);
        visit("spacing2", d.spacing2);
        visit("firstLabel2", d.firstLabel2);
        visit("gridOption", d.gridOption);
    }
};

struct LookUpDlgFields {
    template <class Visit>
    static void members(HvLookUpDlgData& d, Visit&& visit) {
        visit("text1", d.text1);
        visit("list1", d.list1);
        visit("text2", d.text2);
        visit("list2", d.list2);
        visit("text3", d.text3);
        visit("list3", d.list3);
        visit("text4", d.text4);
        visit("list4", d.list4);
        visit("pickA", d.pickA);
        visit("text5", d.text5);
        visit("list5", d.list5);
        visit("pickB", d.pickB);
        visit("mode", d.mode);
        visit("lookupOption", d.lookupOption);
        visit("exitCode", d.exitCode);
    }
};

struct CladdingDlgFields {
    template <class Visit>
    static void members(HvCladdingDlgData& d, Visit&& visit) {
        visit("profile", d.profile);
        visit("purlinType", d.purlinType);
        visit("choiceA", d.choiceA);
        visit("option", d.option);
        visit("choiceB", d.choiceB);
        visit("value", d.value);
        visit("constrain1", d.constrain1);
        visit("constrain2", d.constrain2);
    }
};

struct ProfFeaturesDlgFields {
    template <class Visit>
    static void members(DlgProfFeaturesData& d, Visit&& visit) {
        visit("caption", d.caption);
        visit("profile", d.profile);
        visit("label1", d.label1);
        visit("value1", d.value1);
        visit("label2", d.label2);
        visit("value2", d.value2);
        visit("label3", d.label3);
        visit("label3Alt", d.label3Alt);
        visit("value3", d.value3);
        visit("value3Alt", d.value3Alt);
        visit("value3IsList", d.value3IsList);
        visit("label4", d.label4);
        visit("value4", d.value4);
        visit("checkLabel", d.checkLabel);
        visit("checkState", d.checkState);
        visit("choices", d.choices);
    }
};

struct SelectImageDlgFields {
    template <class Visit>
    static void members(HvSelectImageDlgData& d, Visit&& visit) {
        visit("caption", d.caption);
        visit("images", d.images);
        visit("selection", d.selection);
    }
};

// startGridDialog takes its arguments one by one; a scenario hands them in as one record and
// reads the edited rows back from it.
struct GridDialogCall {
    Vrk_StringArray columns;
    Vrk_StringArray second;
    Vrk_Array<Vrk_StringArray> rows;
    bool flag = true;
    Vrk_String sizeKey;
    Vrk_String text;
};

struct GridDialogCallFields {
    template <class Visit>
    static void members(GridDialogCall& d, Visit&& visit) {
        visit("columns", d.columns);
        visit("second", d.second);
        visit("rows", d.rows);
        visit("flag", d.flag);
        visit("sizeKey", d.sizeKey);
        visit("text", d.text);
    }
};

bool callGridDialog(GridDialogCall& call) {
    return startGridDialog(call.columns, call.second, call.rows, call.flag, call.sizeKey, call.text);
}

// ---- The macro dialog. The core's macro records speak JSON through free functions; layouts
// that a record names inside the library are found there, as the sample records expect.
struct MacroJson {
    static bool read(const Json& document, MacroData& value, std::string& error) {
        if (!fromJson(document.dump(), value, &error)) return false;
        for (MacroTabData& tab : value.tabs) tab.layoutFile = gSettings.inLibrary(tab.layoutFile);
        return true;
    }
    static Json write(const MacroData& value) { return Json::parse(toJson(value)); }
};

// The modeless launchers name their dialog by a slot number, which a scenario keeps in a record
// of its own.
struct MacroDialogSlot {
    bool keepFocus = true;
    int slot = -1;
};

struct MacroDialogSlotFields {
    template <class Visit>
    static void members(MacroDialogSlot& d, Visit&& visit) {
        visit("keepFocus", d.keepFocus);
        visit("slot", d.slot);
    }
};

bool callStartDlgMacroModeless(MacroData& data, MacroDialogSlot& dialog) {
    return StartDlgMacroModeless(dialog.keepFocus, data, dialog.slot);
}
bool callGetDlgMacroData(MacroDialogSlot& dialog, MacroData& data) { return GetDlgMacroData(dialog.slot, data); }
bool callEndDlgMacroModeless(MacroDialogSlot& dialog) { return EndDlgMacroModeless(dialog.slot); }

// The core's settings of the editor record's macro, as the macro editor reads them, so that a
// scenario can print what the settings dialog stored.
bool callGetMacroSettings(EditConstrData& macro, MacroSettingsData& settings) {
    return GetMacroSettings(macro.macroObject, settings);
}

// ---- StartArrayDlg takes an array of a tab with the macros and the tab it belongs to; a
// scenario hands them in as one record: {"array": {...}, "objects": [301], "tabName": "..."}.
struct ArrayDialogCall {
    DynArrayData array;
    AcArray<AcDbObjectId> objects;
    Vrk_String tabName;
};

struct ArrayDialogJson {
    static bool read(const Json& document, ArrayDialogCall& value, std::string& error) {
        if (!document.is_object()) {
            error = "an object with array, objects and tabName is expected";
            return false;
        }
        ArrayDialogCall call;
        for (const auto& [key, item] : document.items()) {
            if (key == "array") {
                if (!fromJson(item.dump(), call.array, &error)) return false;
            } else if (key == "objects" && item.is_array()) {
                for (const Json& id : item) {
                    if (!id.is_number_integer()) {
                        error = "objects: whole numbers are expected";
                        return false;
                    }
                    call.objects.append(AcDbObjectId().setFromOldId(id.get<std::int64_t>()));
                }
            } else if (key == "tabName" && item.is_string()) {
                call.tabName = Vrk_String::fromUtf8(item.get<std::string>());
            } else {
                error = key + ": not a member of the call, or not of its kind";
                return false;
            }
        }
        value = call;
        return true;
    }
    static Json write(const ArrayDialogCall& value) {
        Json ids = Json::array();
        for (AcDbObjectId id : value.objects) ids.push_back(id.asOldId());
        return Json{{"array", Json::parse(toJson(value.array))}, {"objects", ids}, {"tabName", value.tabName.toUtf8()}};
    }
};

bool callStartArrayDlg(ArrayDialogCall& call) { return StartArrayDlg(call.array, call.objects, call.tabName); }
// ---- The advanced profile dialog. The record form takes its tab, group and lock from a record
// of their own. In the object form the scenario plays the other module that calls it: the ids
// are the profiles of a group of a macro record, which the callback serves and updates.
struct ProfAdvCall {
    Vrk_String tabName;
    Vrk_String groupName;
    bool groupLocked = false;
    bool extraOption = false;  // the object form: in, whether it shows; out, its result
};

struct ProfAdvCallFields {
    template <class Visit>
    static void members(ProfAdvCall& d, Visit&& visit) {
        visit("tabName", d.tabName);
        visit("groupName", d.groupName);
        visit("groupLocked", d.groupLocked);
        visit("extraOption", d.extraOption);
    }
};

void callStartDlgMacroProfAdv(MacroData& data, ProfAdvCall& call) {
    StartDlgMacroProfAdv(data, call.tabName, call.groupName, call.groupLocked);
}

// The object form's caller, while its dialog runs.
MacroData* gProfilesOwner = nullptr;
const ProfAdvCall* gProfilesCall = nullptr;

bool serveProfiles(HvMACallBackType type, const HvMACallBackData&, MacroProfData& profile) {
    if (!gProfilesOwner || !gProfilesCall) return false;
    MacroData& data = *gProfilesOwner;
    const ProfAdvCall& call = *gProfilesCall;
    if (type == kMACallBackSet) {
        data.setMergedPropsOfGroup(call.tabName, call.groupName, profile);
        UpdateModule(call.tabName, data, AcArray<int>{kChangeProfiles}, AcArray<int>());
    }
    if (type == kMACallBackGet || type == kMACallBackSet)
        data.getMergedPropsOfGroup(call.tabName, call.groupName, profile);
    return true;
}

void callStartDlgMacroProfAdvObjects(MacroData& data, ProfAdvCall& call) {
    const MacroTabData* tab = data.tab(call.tabName);
    AcArray<AcDbObjectId> ids = tab ? tab->getProfIdsOfGroup(call.groupName) : AcArray<AcDbObjectId>();
    gProfilesOwner = &data;
    gProfilesCall = &call;
    StartDlgMacroProfAdv(&ids, call.extraOption, &serveProfiles);
    gProfilesOwner = nullptr;
    gProfilesCall = nullptr;
}

// ---- The designer opens one layout file, named by a record of its own; a relative path lies
// below the library folder.
struct DesignerCall {
    Vrk_String layoutPath;
};

struct DesignerCallFields {
    template <class Visit>
    static void members(DesignerCall& d, Visit&& visit) {
        visit("layoutPath", d.layoutPath);
    }
};

bool callStartDlgDesigner(DesignerCall& call) {
    return StartDlgDesigner(gSettings.inLibrary(call.layoutPath));
}

// ---- The grid's options dialog over its tool window, on header texts of a record.
struct GridOptionsCall {
    Vrk_StringArray columns;
    Vrk_StringArray rows;
    bool showToolWindow = true;
};

struct GridOptionsCallFields {
    template <class Visit>
    static void members(GridOptionsCall& d, Visit&& visit) {
        visit("columns", d.columns);
        visit("rows", d.rows);
        visit("showToolWindow", d.showToolWindow);
    }
};

bool callShowGridOptions(GridOptionsCall& call) {
    return ShowGridOptionsOnToolWindow(call.columns, call.rows, call.showToolWindow);
}

// ---- Core records whose JSON is a pair of free functions (core/macro/macro_json.h).
struct CoreFreeJson {
    template <class T>
    static bool read(const Json& document, T& value, std::string& error) {
        return fromJson(document.dump(), value, &error);
    }
    template <class T>
    static Json write(const T& value) {
        return Json::parse(toJson(value));
    }
};

// ---- The cut dialog takes the cut and hands out whether it was left with Escape; the macros it
// names are placed in the drawing first, as the macro records that the scenario gives.
struct MacroCutsCall {
    DlgMacroCutsData cut;
    bool escaped = false;
};

struct MacroCutsCallJson {
    static bool read(const Json& document, MacroCutsCall& value, std::string& error) {
        if (!document.is_object()) {
            error = "an object with cut and escaped is expected";
            return false;
        }
        MacroCutsCall call;
        for (const auto& [key, item] : document.items()) {
            if (key == "cut") {
                if (!fromJson(item.dump(), call.cut, &error)) return false;
            } else if (key == "escaped" && item.is_boolean()) {
                call.escaped = item.get<bool>();
            } else {
                error = key + ": not a member of the call, or not of its kind";
                return false;
            }
        }
        value = call;
        return true;
    }
    static Json write(const MacroCutsCall& value) {
        return Json{{"cut", Json::parse(toJson(value.cut))}, {"escaped", value.escaped}};
    }
};

bool callStartDlgMacroCuts(MacroCutsCall& call, MacroData& thisMacro, MacroData& otherMacro) {
    gDrawing.adopt(thisMacro);
    gDrawing.adopt(otherMacro);
    return StartDlgMacroCuts(call.cut, call.escaped);
}

// ---- The selection dialog's arguments, one record; the chosen drawing and the way out come back
// in it.
struct SelectMacroCall {
    SelectMacroCall() = default;  // not an aggregate: its lists are made by their constructors
    Vrk_String title;
    Vrk_StringArray names;
    AcArray<bool> enabled;  // empty: every name (the launcher without flags)
    int width = 96;
    int height = 72;
    Vrk_String selectedPath;
    bool altExit = false;
    bool showNote = false;
};

struct SelectMacroCallFields {
    template <class Visit>
    static void members(SelectMacroCall& d, Visit&& visit) {
        visit("title", d.title);
        visit("names", d.names);
        visit("enabled", d.enabled);
        visit("width", d.width);
        visit("height", d.height);
        visit("selectedPath", d.selectedPath);
        visit("altExit", d.altExit);
        visit("showNote", d.showNote);
    }
};

bool callStartDlgSelectMacro(SelectMacroCall& c) {
    if (c.enabled.isEmpty())
        return StartDlgSelectMacro(c.title, c.names, c.width, c.height, c.selectedPath, c.altExit, c.showNote);
    return StartDlgSelectMacro(c.title, c.names, c.enabled, c.width, c.height, c.selectedPath, c.altExit, c.showNote);
}

// ---- The simple library editor on a values table of the library, which is written back when
// a size was added; the record then shows the table's system names and the new size's index.
struct LibSimpleCall {
    Vrk_String valuesTable;  // the table's name, without ".pr"
    Vrk_String sysName;
    int newIndex = -1;
    Vrk_StringArray sysNames;
};

struct LibSimpleCallFields {
    template <class Visit>
    static void members(LibSimpleCall& d, Visit&& visit) {
        visit("valuesTable", d.valuesTable);
        visit("sysName", d.sysName);
        visit("newIndex", d.newIndex);
        visit("sysNames", d.sysNames);
    }
};

bool callStartDlgEditLibSimple(LibSimpleCall& call) {
    Vrk_ProfValuesTable table;
    const Vrk_String file = call.valuesTable + u".pr";
    if (!table.readFromFile(file)) {
        acutPrintf("*Error* The values table %s cannot be read.\n", file.toUtf8().c_str());
        return false;
    }
    if (!StartDlgEditLibSimple(call.sysName, table, call.newIndex)) return false;
    table.getColumn(call.sysNames, 0);
    return table.writeToFile(file);
}

// ---- The section library editor on a library record, with the size it opens on.
struct LibSectionsCall {
    Vrk_String preselect;  // typeName "-" SysName, or empty
};

struct LibSectionsCallFields {
    template <class Visit>
    static void members(LibSectionsCall& d, Visit&& visit) {
        visit("preselect", d.preselect);
    }
};

bool callStartDlgEditLibSections(DlgEditLibData& data, LibSectionsCall& call) {
    return StartDlgEditLibSections(data, call.preselect);
}

// ---- Bills: written through the bill output from a bill record, and shown again in a grid.
struct BillCallFields {
    template <class Visit>
    static void members(BillCall& d, Visit&& visit) {
        visit("record", d.record);
        visit("file", d.file);
        visit("rows", d.rows);
        visit("status", d.status);
    }
};

struct BillViewFields {
    template <class Visit>
    static void members(BillView& d, Visit&& visit) {
        visit("file", d.file);
        visit("title", d.title);
        visit("columns", d.columns);
        visit("rows", d.rows);
    }
};

template <class T, class Codec>
void addType(Catalog& c, const std::string& name) {
    c.addRecordType(name, recordType<T, Codec>(name));
}

}  // namespace

Catalog moduleCatalog() {
    Catalog c;
    // Record types: the core's bring their own JSON, the module's are described above.
    addType<HvLevelsDlgData, CoreJson>(c, "HvLevelsDlgData");
    addType<HvGridDlgData, Fields<GridDlgFields>>(c, "HvGridDlgData");
    addType<HvLookUpDlgData, Fields<LookUpDlgFields>>(c, "HvLookUpDlgData");
    addType<HvSelectImageDlgData, Fields<SelectImageDlgFields>>(c, "HvSelectImageDlgData");
    addType<HvCladdingDlgData, Fields<CladdingDlgFields>>(c, "HvCladdingDlgData");
    addType<DlgProfFeaturesData, Fields<ProfFeaturesDlgFields>>(c, "DlgProfFeaturesData");
    addType<GridDialogCall, Fields<GridDialogCallFields>>(c, "GridDialogCall");
    addType<MacroData, MacroJson>(c, "MacroData");
    addType<MacroDialogSlot, Fields<MacroDialogSlotFields>>(c, "MacroDialogSlot");
    addType<DesignerCall, Fields<DesignerCallFields>>(c, "DesignerCall");
    addType<ArrayDialogCall, ArrayDialogJson>(c, "ArrayDialogCall");
    addType<GridOptionsCall, Fields<GridOptionsCallFields>>(c, "GridOptionsCall");
    addType<ProfAdvCall, Fields<ProfAdvCallFields>>(c, "ProfAdvCall");
    addType<EditConstrData, CoreJson>(c, "EditConstrData");
    addType<MacroSettingsData, CoreJson>(c, "MacroSettingsData");
    addType<MacroCutsCall, MacroCutsCallJson>(c, "MacroCutsCall");
    addType<DlgProfCutsData, CoreFreeJson>(c, "DlgProfCutsData");
    addType<SelectMacroCall, Fields<SelectMacroCallFields>>(c, "SelectMacroCall");
    addType<LibSimpleCall, Fields<LibSimpleCallFields>>(c, "LibSimpleCall");
    addType<DlgEditLibData, CoreJson>(c, "DlgEditLibData");
    addType<LibSectionsCall, Fields<LibSectionsCallFields>>(c, "LibSectionsCall");
    addType<BillCall, Fields<BillCallFields>>(c, "BillCall");
    addType<BillView, Fields<BillViewFields>>(c, "BillView");
    addType<DlgCSP2Data, CoreJson>(c, "DlgCSP2Data");

    // Launchers, by their exported names.
    c.addLauncher("StartDlgGrid", launcher(&StartDlgGrid));
    c.addLauncher("StartDlgLevels", launcher(&StartDlgLevels));
    c.addLauncher("StartDlgLookUp", launcher(&StartDlgLookUp));
    c.addLauncher("StartDlgSelectImage", launcher(&StartDlgSelectImage));
    c.addLauncher("StartDlgCladdingSettings", launcher(&StartDlgCladdingSettings));
    c.addLauncher("StartDlgProfFeatures", launcher(&StartDlgProfFeatures));
    c.addLauncher("StartDSTVPointsDlg", launcher(&StartDSTVPointsDlg));
    c.addLauncher("startGridDialog", launcher(&callGridDialog));
    c.addLauncher("StartDlgMacro", launcher(&StartDlgMacro));
    c.addLauncher("StartDlgMacroModeless", launcher(&callStartDlgMacroModeless));
    c.addLauncher("GetDlgMacroData", launcher(&callGetDlgMacroData));
    c.addLauncher("EndDlgMacroModeless", launcher(&callEndDlgMacroModeless));
    c.addLauncher("StartDlgDesigner", launcher(&callStartDlgDesigner));
    c.addLauncher("StartArrayDlg", launcher(&callStartArrayDlg));
    c.addLauncher("ShowGridOptionsOnToolWindow", launcher(&callShowGridOptions));
    c.addLauncher("StartDlgMacroProfAdv", launcher(&callStartDlgMacroProfAdv));
    // The second StartDlgMacroProfAdv: on an array of object ids with the caller's callback.
    c.addLauncher("StartDlgMacroProfAdvObjects", launcher(&callStartDlgMacroProfAdvObjects));
    c.addLauncher("StartDlgEditConstrModal", launcher(&StartDlgEditConstrModal));
    c.addLauncher("StartDlgEditConstraints", launcher(&StartDlgEditConstraints));
    c.addLauncher("EndDlgEditConstraints", launcher(&EndDlgEditConstraints));
    c.addLauncher("GetMacroSettings", launcher(&callGetMacroSettings));
    c.addLauncher("StartDlgMacroCuts", launcher(&callStartDlgMacroCuts));
    c.addLauncher("StartEditProfCutsDlg", launcher(&StartEditProfCutsDlg));
    c.addLauncher("StartDlgSelectMacro", launcher(&callStartDlgSelectMacro));
    c.addLauncher("StartDlgEditLibSimple", launcher(&callStartDlgEditLibSimple));
    c.addLauncher("StartDlgEditLibSections", launcher(&callStartDlgEditLibSections));
    c.addLauncher("EvaluateSS", launcher(&EvaluateSS));
    c.addLauncher("ReadSSFile", launcher(&callShowBill));
    c.addLauncher("HvSSBillOutput", launcher(&callWriteBill));
    c.addLauncher("StartDlgCSP2", launcher(&StartDlgCSP2));
    return c;
}

}  // namespace vrk::host
