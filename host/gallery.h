#pragma once
// The gallery: every dialog of the module opened on the sample records, one after another, a
// PNG of each (with the message boxes and open drop-down lists that the pages ask for) and an
// index.html that shows them with their template numbers and captions.
//
// A page is one entry of the table in gallery.cpp: the launcher, its sample records, and
// scenario lines that bring into view what the page shows. A new dialog adds one entry.
#include <ostream>
#include <string>
#include <vector>

#include "host/catalog.h"

namespace vrk::host {

struct GalleryEntry {
    const char* name;      // the page, and its main picture NAME.png
    const char* launcher;  // the exported name
    // "TYPE FILE" each, FILE below samples/records; named r1, r2, ... in the lines below.
    std::vector<const char*> records;
    // Scenario lines played in the launcher's window before its picture is taken: actions,
    // scripts for the dialogs and message boxes they bring, and pictures of those.
    const char* actions = "";
    // Scenario lines before the launcher runs (`set` on the records).
    const char* setup = "";
    // The launcher leaves a modeless window open; `after` closes it once it was pictured.
    bool modeless = false;
    const char* after = "";
    // False when the page is about a dialog that the actions picture (the launcher's own window
    // has a page of its own).
    bool mainPicture = true;
};

// The pages, in the order the index shows them.
const std::vector<GalleryEntry>& galleryEntries();

// The scenario of one page: its records, its scripts and the launcher.
std::string galleryScript(const GalleryEntry& entry);

// Runs every page with the module loaded, writes the pictures and index.html into `outDir` and
// tells on `out` how each page went (with its transcript when it failed). True when every page
// opened its dialogs and wrote its pictures.
bool runGallery(const std::vector<GalleryEntry>& entries, const Catalog& catalog, const std::string& outDir,
                std::ostream& out);

}  // namespace vrk::host
