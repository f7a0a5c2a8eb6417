#pragma once
// Fuzz entries of the window system's readers (see platform/os/fuzz_support.h); the targets
// are image_fuzz and registry_fuzz, the seeds gdi/fuzz_corpus/image/ and fuzz_corpus/registry/.
#include <cstddef>
#include <cstdint>

namespace vrk::win::fuzz {

// Bitmap files, icon files and bitmaps as icons.
int imageInput(const std::uint8_t* data, std::size_t size);
// The registry file: whatever it holds gives a working registry, its own or an empty one.
int registryInput(const std::uint8_t* data, std::size_t size);

}  // namespace vrk::win::fuzz
