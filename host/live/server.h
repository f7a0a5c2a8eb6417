#pragma once
// `vorkan-host serve [--port N] [--listen ADDR] [SCENARIO]`: the live view. Loads the module as
// the CAD program does, runs SCENARIO when one is given, then serves one page through which a
// person uses the module's dialogs in a web browser (session.h holds the person's side).
#include <ostream>
#include <string>
#include <vector>

#include "host/catalog.h"
#include "host/live/session.h"

namespace vrk::host::live {

// `args` are the words after `serve`. The exit status: 0 after a clean stop (Ctrl+C) with the
// scenario passed, 1 when it failed or the server could not start, 2 for a usage error.
int serveMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A random token of 32 hex digits, from the operating system's random source.
std::string newToken();
// Compares in time that does not depend on where the texts differ.
bool sameToken(const std::string& given, const std::string& token);

// What the page's menu offers and how its entries open: every launcher of the catalog, on the
// sample records that the gallery pages give it; a launcher without sample records of its own
// (one that takes an open dialog's records) runs on the records of the newest opening.
class Launcher {
public:
    Launcher(const Catalog& catalog, Session& session, std::string recordsDir);
    Json menu() const;
    void launch(int item);

private:
    struct Entry {
        std::string label;
        std::string launcher;
        std::vector<std::string> records;  // "TYPE FILE"
        std::string setup;                 // scenario `set` lines on r1, r2, ...
    };
    struct Opening {
        std::string label;
        std::vector<std::unique_ptr<Record>> records;
    };
    bool readRecords(const Entry& e, Opening& opening);
    void showRecords(const Opening& opening);

    const Catalog& catalog_;
    Session& session_;
    std::string recordsDir_;
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Opening>> openings_;
};

}  // namespace vrk::host::live
