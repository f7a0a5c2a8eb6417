#pragma once
// A layout's picture made ready for painting: its white turned black, and a mask that is white
// where the picture was white (so that the dialog face shows there). Pages of one layout share
// it: a macro page is built from its layout every time a macro dialog opens.
#include <memory>

#include "core/strings/vrk_string.h"
#include "platform/win/types.h"

namespace vrk::ui::designer {

struct LayoutPicture {
    LayoutPicture(HBITMAP picture, HBITMAP mask, int width, int height);
    ~LayoutPicture();
    LayoutPicture(const LayoutPicture&) = delete;
    LayoutPicture& operator=(const LayoutPicture&) = delete;

    const HBITMAP picture;
    const HBITMAP mask;
    const int width;
    const int height;
};

// The picture of a BMP file (a home-platform path); null when it cannot be read. The last
// pictures loaded are kept with the bytes they were made from, and one is taken again only while
// the file still holds exactly those bytes, so a changed picture always shows.
std::shared_ptr<const LayoutPicture> loadLayoutPicture(const Vrk_String& path);

}  // namespace vrk::ui::designer
