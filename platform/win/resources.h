#pragma once
// Resources: dialog templates, strings, bitmaps and icons by number, held in one table per module.
// A module registers its table and gets an instance handle for it. Loading looks in the current
// table first (AfxSetResourceHandle, HvTempResourceOverride) and then along the chain of tables
// linked into it, in the order they were linked, as the home platform's framework does.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/os/embedded.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

namespace vrk::win {

// One control of a dialog template. The rectangle is in dialog units.
struct DialogItemTemplate {
    std::u16string className{};  // "BUTTON", "EDIT", "STATIC", ..., or any registered class
    int id = IDC_STATIC;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = WS_VISIBLE;  // WS_CHILD is always added
    DWORD exStyle = 0;
    std::u16string text{};
};

// Written with designated initializers: {.id = 227, .cx = 296, .cy = 164, .caption = u"...", .items = {...}}.
struct DialogTemplate {
    UINT id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units; cx, cy are the client area
    std::u16string caption{};
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DWORD exStyle = 0;
    std::u16string fontName = u"MS Shell Dlg";
    int fontSize = 8;
    std::vector<DialogItemTemplate> items{};
};

// The statements of a resource script, with the styles a resource compiler gives each; `style`
// is added to them. They keep templates short where they are written, beside their dialogs.
namespace rc {
DialogItemTemplate control(std::u16string text, int id, std::u16string className, DWORD style, int x, int y, int cx,
                           int cy, DWORD exStyle = 0);
DialogItemTemplate ltext(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate rtext(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate ctext(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate pushButton(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate defPushButton(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate editText(int id, int x, int y, int cx, int cy, DWORD style = 0, DWORD exStyle = WS_EX_CLIENTEDGE);
DialogItemTemplate comboBox(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate listBox(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate groupBox(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate autoCheckBox(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate autoRadioButton(std::u16string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
}  // namespace rc

enum class ResourceType { Bitmap, Icon, Cursor, Data };

struct ResourceData {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

class ResourceTable {
public:
    explicit ResourceTable(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // A second entry with the same number replaces the first.
    void addDialog(DialogTemplate dialog);
    void addString(UINT id, std::u16string text);
    // The bytes must outlive the table (embedded files do).
    void addData(ResourceType type, UINT id, const unsigned char* data, std::size_t size);
    // Embedded files named "<folder>/<number>.<ext>" become resources by number: folder
    // "bitmaps" bitmaps, "icons" icons, "cursors" cursors, anything else data. Returns how many
    // were taken; files whose name has no number are left out.
    int addEmbedded(const os::EmbeddedFile* files, std::size_t count);

    const DialogTemplate* dialog(UINT id) const;
    const std::u16string* string(UINT id) const;
    const ResourceData* data(ResourceType type, UINT id) const;

private:
    std::string name_;
    std::map<UINT, DialogTemplate> dialogs_;
    std::map<UINT, std::u16string> strings_;
    std::map<std::pair<ResourceType, UINT>, ResourceData> data_;
};

// Registers a table, which must stay alive until it is unregistered. `linkIntoChain` puts it on
// the chain searched after the current table (a framework extension module does this); a table
// off the chain is found only while it is the current one.
HINSTANCE registerResources(ResourceTable& table, bool linkIntoChain = true);
void unregisterResources(HINSTANCE instance);
void linkResources(HINSTANCE instance, bool linked);
ResourceTable* resourceTable(HINSTANCE instance);
// Forgets every registration and the current handle.
void resetResources();

// Look-ups along the current table and the chain; `from` receives the table's instance. A miss
// gives null and a diagnostic naming the resource.
const DialogTemplate* findDialogTemplate(UINT id, HINSTANCE* from = nullptr);
const std::u16string* findString(UINT id, HINSTANCE* from = nullptr);
const ResourceData* findResource(ResourceType type, UINT id, HINSTANCE* from = nullptr);

}  // namespace vrk::win

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
// The string `id` along the resource chain; false (and `text` left alone) when there is none.
bool AfxLoadString(UINT id, std::u16string& text);

// Switches the framework's resource handle to one module's table and back. Switches nest: each
// SetDefaultResource remembers the handle it replaced, and RestoreOriginalResource brings back
// the most recent one. A Scope does both around a block, on every way out of it.
class HvTempResourceOverride {
public:
    HvTempResourceOverride() = default;
    explicit HvTempResourceOverride(HINSTANCE module) : module_(module) {}
    ~HvTempResourceOverride();
    HvTempResourceOverride(const HvTempResourceOverride&) = delete;
    HvTempResourceOverride& operator=(const HvTempResourceOverride&) = delete;

    void SaveDefaultResource(HINSTANCE module) { module_ = module; }
    HINSTANCE DefaultResource() const { return module_; }
    void SetDefaultResource();
    void RestoreOriginalResource();
    int Depth() const { return int(previous_.size()); }

    class Scope {
    public:
        explicit Scope(HvTempResourceOverride& o) : o_(o) { o_.SetDefaultResource(); }
        ~Scope() { o_.RestoreOriginalResource(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        HvTempResourceOverride& o_;
    };

private:
    HINSTANCE module_ = HINSTANCE_NULL;
    std::vector<HINSTANCE> previous_;
};
