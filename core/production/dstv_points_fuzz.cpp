// Fuzz target (libFuzzer) for the marking point group files: any file either gives points that
// are written and read back unchanged, or is refused and leaves the points as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/production/dstv_points.h"
#include "core/settings/settings.h"

namespace {

const std::filesystem::path& library() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("vorkan-dstv-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d / "DSTV Points");
        setenv("VORKAN_LIB_DIR", d.c_str(), 1);
        gSettings.reload();
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = library() / "DSTV Points" / "Fuzz.dat";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    DlgDstvPoints files;
    Vrk_DstvPointInfo kept;
    kept.setName(u"kept");
    Vrk_Array<Vrk_DstvPointInfo> points{kept};
    const Vrk_Array<Vrk_DstvPointInfo> before = points;
    if (!files.readFromFile(u"Fuzz", points)) {
        if (!(points == before)) __builtin_trap();
        return 0;
    }
    Vrk_Array<Vrk_DstvPointInfo> back;
    if (!files.writeToFile(u"Again", points) || !files.readFromFile(u"Again", back) || !(back == points))
        __builtin_trap();
    return 0;
}
