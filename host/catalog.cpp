#include "host/catalog.h"

#include "core/records/levels_dlg_data.h"
#include "host/module_records.h"
#include "module/settings/settings_launchers.h"
#include "module/spreadsheet/dlg_string_array.h"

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
    addType<GridDialogCall, Fields<GridDialogCallFields>>(c, "GridDialogCall");

    // Launchers, by their exported names.
    c.addLauncher("StartDlgGrid", launcher(&StartDlgGrid));
    c.addLauncher("StartDlgLevels", launcher(&StartDlgLevels));
    c.addLauncher("StartDlgLookUp", launcher(&StartDlgLookUp));
    c.addLauncher("StartDlgSelectImage", launcher(&StartDlgSelectImage));
    c.addLauncher("startGridDialog", launcher(&callGridDialog));
    return c;
}

}  // namespace vrk::host
