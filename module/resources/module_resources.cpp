#include "module/resources/module_resources.h"

// Generated from module/resources/ by the build (cmake: vorkan_embed).
const vrk::os::EmbeddedFile* vorkan_ui_resources(std::size_t* count);

namespace vrk::ui {

win::ResourceTable& moduleResourceTable() {
    static win::ResourceTable table = [] {
        win::ResourceTable t("vorkan_ui");
        std::size_t count = 0;
        const os::EmbeddedFile* files = vorkan_ui_resources(&count);
        t.addEmbedded(files, count);
        return t;
    }();
    return table;
}

}  // namespace vrk::ui
