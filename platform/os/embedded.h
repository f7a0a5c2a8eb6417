#pragma once
#include <cstddef>

namespace vrk::os {

// One file embedded into a library at build time (cmake: vorkan_embed).
struct EmbeddedFile {
    const char* name;            // path below the embedded folder, forward slashes
    const unsigned char* data;
    std::size_t size;
};

}  // namespace vrk::os
