#pragma once
// CImageListCtrl: the picture list of the selection dialogs. A list view of thumbnails, each a
// picture file scaled to the thumbnail size with a caption below it; a file that cannot be read
// shows the empty thumbnail. The selection is known by its file (GetSelectionName); a person's
// double click reaches the parent as the list view's NM_DBLCLK.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "platform/win/controls/image_list.h"
#include "platform/win/controls/list_ctrl.h"

class CImageListCtrl : public CListCtrl {
public:
    // Thumbnails without a size of their own are this big.
    static constexpr int kDefaultThumbnail = 64;

    // Makes the list a single-selection icon view. Call once, after the window exists (or was
    // subclassed from a template).
    void Init();
    // The size pictures are scaled to; not positive sizes take the default. Clears the list.
    void SetThumbnailSize(int width, int height);
    CSize GetThumbnailSize() const { return thumbnail_; }

    // Shows one thumbnail per file (home-platform paths), captioned by `captions` (the file
    // name without folder and extension where a caption is missing). Returns how many pictures
    // could be read.
    int SetImages(const Vrk_StringArray& files, const Vrk_StringArray& captions = Vrk_StringArray());
    const Vrk_StringArray& Files() const { return files_; }

    // The file of the selected thumbnail, empty when none is selected.
    Vrk_String GetSelectionName() const;
    // Selects the thumbnail of `file` (compared ignoring case); false when there is none.
    bool SelectName(const Vrk_String& file);

private:
    void makeImages();
    int addEmptyThumbnail();

    CSize thumbnail_{kDefaultThumbnail, kDefaultThumbnail};
    CImageList images_;
    Vrk_StringArray files_;
};
