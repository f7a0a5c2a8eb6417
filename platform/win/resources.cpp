/*
 * Builds dialog items in the manner of a resource script, stores resources by number in tables,
 * and answers look-ups across the registered tables. Registering a table yields a handle; a
 * look-up goes through search(), which asks the table of the current handle and then the linked
 * ones, and a miss leaves a diagnostic. The table list and the current handle live in one registry
 * shared by the look-ups, the Afx functions and HvTempResourceOverride. The tables are not owned
 * here, so a table has to be unregistered before it is destroyed. Image loading joins in through a
 * finder installed during static initialisation.
 */
#include "platform/win/resources.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <string_view>

#include "platform/win/controls/control_defs.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/window_system.h"

namespace vrk::win {

// ---------------------------------------------------------------- resource-script statements

namespace rc {

// The other helpers here end in this one, so WS_CHILD and WS_VISIBLE are set on whatever they
// build; passing a style cannot take them away.
DialogItemTemplate control(std::u16string text, int id, std::u16string className, DWORD style, int x, int y, int cx,
                           int cy, DWORD exStyle) {
    return {std::move(className), id, x, y, cx, cy, style | WS_CHILD | WS_VISIBLE, exStyle, std::move(text)};
}
DialogItemTemplate ltext(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style) {
    // WS_GROUP makes the label start a new group, which ends a run of radio buttons placed before
    // it.
    return control(std::move(text), id, u"STATIC", SS_LEFT | WS_GROUP | style, x, y, cx, cy);
}
DialogItemTemplate rtext(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style) {
    return control(std::move(text), id, u"STATIC", SS_RIGHT | WS_GROUP | style, x, y, cx, cy);
}
DialogItemTemplate ctext(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style) {
    return control(std::move(text), id, u"STATIC", SS_CENTER | WS_GROUP | style, x, y, cx, cy);
}
DialogItemTemplate pushButton(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style) {
    return control(std::move(text), id, u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
DialogItemTemplate defPushButton(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style) {
    return control(std::move(text), id, u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
DialogItemTemplate editText(int id, int x, int y, int cx, int cy, DWORD style, DWORD exStyle) {
    return control(u"", id, u"EDIT", ES_LEFT | WS_TABSTOP | style, x, y, cx, cy, exStyle);
}
DialogItemTemplate comboBox(int id, int x, int y, int cx, int cy, DWORD style) {
    // A given style replaces CBS_SIMPLE instead of joining it, because the combo box kinds are
    // numbers and not separate bits: CBS_SIMPLE (1) or-ed with CBS_DROPDOWN (2) would turn into
    // CBS_DROPDOWNLIST (3).
    return control(u"", id, u"COMBOBOX", WS_TABSTOP | (style ? style : CBS_SIMPLE), x, y, cx, cy);
}
DialogItemTemplate listBox(int id, int x, int y, int cx, int cy, DWORD style) {
    return control(u"", id, u"LISTBOX", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | style, x, y, cx, cy);
}
DialogItemTemplate groupBox(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style) {
    return control(std::move(text), id, u"BUTTON", BS_GROUPBOX | style, x, y, cx, cy);
}
DialogItemTemplate autoCheckBox(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style) {
    return control(std::move(text), id, u"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | style, x, y, cx, cy);
}
DialogItemTemplate autoRadioButton(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style) {
    // No WS_TABSTOP or WS_GROUP is added, unlike for the check box or the labels; the caller
    // passes them in style for the button that begins a group.
    return control(std::move(text), id, u"BUTTON", BS_AUTORADIOBUTTON | style, x, y, cx, cy);
}

}  // namespace rc

// ---------------------------------------------------------------- tables

void ResourceTable::addDialog(DialogTemplate dialog) {
    const UINT id = dialog.id;
    // Replacing assigns into the existing map node, so a pointer obtained earlier from dialog()
    // stays valid but shows the new template.
    dialogs_.insert_or_assign(id, std::move(dialog));
}
void ResourceTable::addString(UINT id, std::u16string text) { strings_.insert_or_assign(id, std::move(text)); }
void ResourceTable::addData(ResourceType type, UINT id, const unsigned char* data, std::size_t size) {
    // The key pairs type and number, so a bitmap and an icon may share a number.
    data_.insert_or_assign({type, id}, ResourceData{data, size});
}

// For "res/bitmaps/4711.bmp" the folder is "res/bitmaps", its last part "bitmaps" selects the
// type, and the stem "4711" gives the number.
int ResourceTable::addEmbedded(const os::EmbeddedFile* files, std::size_t count) {
    int taken = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view name = files[i].name ? files[i].name : "";
        const auto slash = name.rfind('/');
        const std::string_view folder = slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
        std::string_view stem = slash == std::string_view::npos ? name : name.substr(slash + 1);
        // Cuts at the first dot, so "12.a.bmp" gives "12"; without a dot the whole name is kept.
        stem = stem.substr(0, stem.find('.'));
        UINT id = 0;
        const auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
        // The number must fill the stem: "12a" parses as 12 but stops at the "a" and is skipped,
        // and a value too large for UINT is reported in ec and skipped too. Leading zeros are
        // accepted, so "007" and "7" both mean 7 and the later file replaces the earlier.
        if (ec != std::errc() || end != stem.data() + stem.size() || stem.empty()) continue;
        const std::string_view leaf = folder.substr(folder.rfind('/') == std::string_view::npos ? 0 : folder.rfind('/') + 1);
        const ResourceType type = leaf == "bitmaps" ? ResourceType::Bitmap
                                  : leaf == "icons" ? ResourceType::Icon
                                  : leaf == "cursors" ? ResourceType::Cursor
                                                      : ResourceType::Data;
        addData(type, id, files[i].data, files[i].size);
        // Counts files taken, not distinct entries, so a file that replaces another still adds
        // one.
        ++taken;
    }
    return taken;
}

const DialogTemplate* ResourceTable::dialog(UINT id) const {
    auto it = dialogs_.find(id);
    return it == dialogs_.end() ? nullptr : &it->second;
}
const std::u16string* ResourceTable::string(UINT id) const {
    auto it = strings_.find(id);
    return it == strings_.end() ? nullptr : &it->second;
}
const ResourceData* ResourceTable::data(ResourceType type, UINT id) const {
    auto it = data_.find({type, id});
    return it == data_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- registry of tables

namespace {

struct Registration {
    HINSTANCE instance;
    ResourceTable* table;
    bool linked;
};

struct Registry {
    std::vector<Registration> tables;  // in chain order
    // Counts on through resetResources, so a handle kept from before a reset does not match a
    // table registered after it.
    std::uint32_t next = 0x1000;
    HINSTANCE current = HINSTANCE_NULL;
};

// Never destroyed, so that a module's resource switch may still be closed during exit.
Registry& registry() {
    // Placement into static storage means no destructor is run at exit, and building it on the
    // first call lets static initialisers in other files use it whatever their order.
    alignas(Registry) static unsigned char storage[sizeof(Registry)];
    static Registry* r = new (storage) Registry;
    return *r;
}

// The result points into the vector, so it must not be kept across a registration or removal.
Registration* find(HINSTANCE instance) {
    for (auto& r : registry().tables)
        if (r.instance == instance) return &r;
    return nullptr;
}

// The current table, then the linked ones in order.
template <typename Get>
auto search(Get get, HINSTANCE* from) -> decltype(get(std::declval<ResourceTable&>())) {
    Registry& reg = registry();
    // The current table is asked even when it is not linked. With no current handle, or one that
    // is no longer registered, the search falls through to the chain.
    if (Registration* cur = find(reg.current))
        if (auto found = get(*cur->table)) {
            if (from) *from = cur->instance;
            return found;
        }
    for (auto& r : reg.tables) {
        if (!r.linked || r.instance == reg.current) continue;
        if (auto found = get(*r.table)) {
            if (from) *from = r.instance;
            return found;
        }
    }
    return nullptr;
}

const char* typeName(ResourceType type) {
    switch (type) {
    case ResourceType::Bitmap: return "bitmap";
    case ResourceType::Icon: return "icon";
    case ResourceType::Cursor: return "cursor";
    default: return "data";
    }
}

}  // namespace

HINSTANCE registerResources(ResourceTable& table, bool linkIntoChain) {
    Registry& reg = registry();
    for (auto& r : reg.tables)
        if (r.table == &table) {
            // Registering the same table again keeps its handle and its place in the chain and
            // changes just the link flag.
            r.linked = linkIntoChain;
            return r.instance;
        }
    const HINSTANCE h = HINSTANCE(reg.next++);
    reg.tables.push_back({h, &table, linkIntoChain});
    return h;
}

void unregisterResources(HINSTANCE instance) {
    Registry& reg = registry();
    std::erase_if(reg.tables, [&](const Registration& r) { return r.instance == instance; });
    // A handle that is still current is dropped with its registration, so AfxGetResourceHandle
    // does not go on reporting it.
    if (reg.current == instance) reg.current = HINSTANCE_NULL;
}

void linkResources(HINSTANCE instance, bool linked) {
    if (Registration* r = find(instance)) r->linked = linked;
}

ResourceTable* resourceTable(HINSTANCE instance) {
    Registration* r = find(instance);
    return r ? r->table : nullptr;
}

void resetResources() {
    registry().tables.clear();
    registry().current = HINSTANCE_NULL;
}

const DialogTemplate* findDialogTemplate(UINT id, HINSTANCE* from) {
    auto* found = search([id](ResourceTable& t) { return t.dialog(id); }, from);
    if (!found) recordDiagnostic("no dialog template " + std::to_string(id) + " in the current resources or their chain");
    return found;
}

const std::u16string* findString(UINT id, HINSTANCE* from) {
    auto* found = search([id](ResourceTable& t) { return t.string(id); }, from);
    if (!found) recordDiagnostic("no string " + std::to_string(id) + " in the current resources or their chain");
    return found;
}

const ResourceData* findResource(ResourceType type, UINT id, HINSTANCE* from) {
    auto* found = search([&](ResourceTable& t) { return t.data(type, id); }, from);
    if (!found)
        recordDiagnostic(std::string("no ") + typeName(type) + " " + std::to_string(id) +
                         " in the current resources or their chain");
    return found;
}

namespace {
// Bitmaps and icons by number come from the resource chain, so CBitmap::LoadBitmap and the icon
// loaders find what a module's table holds.
const bool imageFinderInstalled = [] {
    // Runs while statics are initialised; the bool exists to give the lambda something to
    // initialise. Image kinds other than Icon are looked up as bitmaps.
    setImageResourceFinder([](ImageKind kind, UINT id) -> std::optional<std::string_view> {
        const ResourceData* data = findResource(kind == ImageKind::Icon ? ResourceType::Icon : ResourceType::Bitmap, id);
        if (!data) return std::nullopt;
        // The view refers to the table's registered bytes, so it lasts only as long as they do.
        return std::string_view(reinterpret_cast<const char*>(data->data), data->size);
    });
    return true;
}();
}  // namespace

}  // namespace vrk::win

HINSTANCE AfxGetResourceHandle() { return vrk::win::registry().current; }
void AfxSetResourceHandle(HINSTANCE instance) { vrk::win::registry().current = instance; }

bool AfxLoadString(UINT id, std::u16string& text) {
    const std::u16string* found = vrk::win::findString(id);
    if (!found) return false;
    text = *found;
    return true;
}

HvTempResourceOverride::~HvTempResourceOverride() {
    // A switch left open is closed, so that the framework never keeps a handle to a gone module.
    while (!previous_.empty()) RestoreOriginalResource();
}

void HvTempResourceOverride::SetDefaultResource() {
    // With X current and module_ M, two calls leave M current and {X, M} remembered; two restores
    // then bring back M and finally X.
    previous_.push_back(AfxGetResourceHandle());
    AfxSetResourceHandle(module_);
}

void HvTempResourceOverride::RestoreOriginalResource() {
    // One restore too many does nothing, so a Scope may close after its switch was already undone
    // by hand.
    if (previous_.empty()) return;
    AfxSetResourceHandle(previous_.back());
    previous_.pop_back();
}
