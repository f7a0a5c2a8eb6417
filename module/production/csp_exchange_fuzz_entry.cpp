// The fuzz target's body, in the module so that the tests replay its seed corpus through it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "module/production/csp_exchange.h"
#include "platform/os/fs.h"
#include "platform/os/utf.h"

namespace vrk::ui::csp {

namespace {

// A folder of its own for the whole run, named as a home-platform path on drive Z (the root).
const std::string& fuzzFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorkan-csp-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

Vrk_String homePath(const std::string& linux) {
    std::u16string p = u"Z:" + vrk::os::utf8ToUtf16(linux);
    std::replace(p.begin(), p.end(), u'/', u'\\');
    return Vrk_String(p);
}

// A broken promise aborts, which is what a fuzzer reports; the line says which one.
void check(bool condition, int line) {
    if (!condition) {
        std::fprintf(stderr, "exchange fuzz entry: promise of line %d broken\n", line);
        std::abort();
    }
}
#define CHECK(condition) check(condition, __LINE__)

}  // namespace

int fuzzExchangeFile(const unsigned char* data, unsigned long size) {
    const std::string file = fuzzFolder() + "/in.shp";
    if (!vrk::os::writeFileAtomic(file, std::string_view(reinterpret_cast<const char*>(data), size)).ok())
        return 0;
    DlgCSP2Table table;
    table.storeProject(1, {Vrk_StringArray{u"kept", u"6000"}});
    table.storeProject(2, {Vrk_StringArray{u"replaced"}});
    const DlgCSP2Table before = table;
    if (!readTableFile(homePath(file), table, 2)) {
        CHECK(table == before);
        return 0;
    }
    CHECK(table.projectRows(1) == before.projectRows(1));
    const Vrk_Array<Vrk_StringArray> read = table.projectRows(2);
    for (const Vrk_StringArray& row : read)
        for (const Vrk_String& cell : row)
            CHECK(cell.find(kCellSeparator) < 0 && cell.find(u'\n') < 0 && cell.find(u'\r') < 0);

    const Vrk_String out = homePath(fuzzFolder() + "/out.shp");
    CHECK(writeTableFile(out, table, 2));
    DlgCSP2Table back;
    CHECK(readTableFile(out, back, 7));
    CHECK(back.projectRows(7) == read);
    return 0;
}

}  // namespace vrk::ui::csp
