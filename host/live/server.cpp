/*
 * Serves the module's dialogs to a browser. The HTTP threads do not touch the dialogs: they queue
 * inputs in the Session and wait for the states it publishes, while the main thread handles the
 * inputs inside the job given to runWithModule(). A menu choice comes back on the main thread to
 * Launcher, which reads sample records, calls the module's launcher on them and keeps them for
 * later launchers. The port is bound before the module is loaded, and requests are answered only
 * after the scenario has run.
 */
#include "host/live/server.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include <httplib.h>

#include "host/gallery.h"
#include "host/host_main.h"
#include "host/runner.h"
#include "host/scenario.h"
#include "platform/os/embedded.h"
#include "platform/os/fs.h"
#include "platform/win/registry.h"

const vrk::os::EmbeddedFile* vorkan_live_page(std::size_t* count);

namespace vrk::host::live {

namespace {

using namespace std::chrono_literals;

const char* const kUsage = "usage: vorkan-host serve [--port N] [--listen ADDR] [SCENARIO]\n";
constexpr int kDefaultPort = 8765;
// Inputs are small JSON objects; anything larger is refused before it is read.
constexpr std::size_t kBodyBound = 16 * 1024;

// Looks a name up among the files built into the program; null when there is none, which the route
// answers with 404.
const os::EmbeddedFile* pageFile(const std::string& name) {
    std::size_t count = 0;
    const os::EmbeddedFile* files = vorkan_live_page(&count);
    for (std::size_t i = 0; i < count; ++i)
        if (name == files[i].name) return &files[i];
    return nullptr;
}

std::string contentType(const std::string& name) {
    if (name.ends_with(".html")) return "text/html; charset=utf-8";
    if (name.ends_with(".css")) return "text/css; charset=utf-8";
    if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
    return "application/octet-stream";
}

// Drops the type from each "TYPE FILE" text and joins the rest: "Bolt a.json" and "Plate b.json"
// give "a.json, b.json". In a text without a space, find() gives npos, npos + 1 wraps to 0 and the
// whole text is kept.
std::string gatheredLabel(const std::vector<const char*>& records) {
    std::string s;
    for (const char* r : records) {
        const std::string text = r;
        s += (s.empty() ? "" : ", ") + text.substr(text.find(' ') + 1);
    }
    return s;
}

}  // namespace

// Four draws of eight hex digits each make the 32. The lowest four bits come first, so a draw of
// 0x12345678 is written as 87654321.
std::string newToken() {
    std::random_device random;  // the operating system's source
    std::string token;
    static const char* const hex = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        const unsigned v = random();
        for (int b = 0; b < 8; ++b) token += hex[(v >> (4 * b)) & 0xF];
    }
    return token;
}

// An empty token matches nothing; without that test a request carrying no token would match it.
// The loop gathers the differing bits of each pair in diff and has no early exit, because leaving
// at the first mismatch would let the time show how many characters were right.
bool sameToken(const std::string& given, const std::string& token) {
    if (given.size() != token.size() || token.empty()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < token.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ token[i]);
    return diff == 0;
}

// ---------------------------------------------------------------- the menu

Launcher::Launcher(const Catalog& catalog, Session& session, std::string recordsDir)
    : catalog_(catalog), session_(session), recordsDir_(std::move(recordsDir)) {
    // `seen` holds the launcher, files and setup of the entries made so far, so gallery pages that
    // differ only in what they do inside the dialog give one menu entry. `offered` holds the
    // launchers that have a gallery page.
    std::set<std::string> offered, seen;
    for (const GalleryEntry& g : galleryEntries()) {
        // Pages whose lines act in the dialog show a state of it; the person gets the plain
        // launcher on the same records.
        std::string key = std::string(g.launcher) + "|" + gatheredLabel(g.records) + "|" + g.setup;
        if (!seen.insert(key).second) continue;
        Entry e{std::string(g.launcher) + " (" + gatheredLabel(g.records) + ")", g.launcher, {}, g.setup};
        for (const char* r : g.records) e.records.push_back(r);
        entries_.push_back(std::move(e));
        offered.insert(g.launcher);
    }
    // These entries have no records, which is how launch() knows to look for an open dialog's
    // records instead.
    for (const std::string& name : catalog_.launcherNames())
        if (!offered.count(name)) entries_.push_back({name + " (on the newest opening's records)", name, {}, ""});
}

// The list keeps the order of entries_, because the page sends back a position in it and launch()
// uses that as the index.
Json Launcher::menu() const {
    Json list = Json::array();
    for (const Entry& e : entries_)
        list.push_back({{"label", e.label}, {"launcher", e.launcher}, {"sample", !e.records.empty()}});
    return list;
}

// Fills the opening with the entry's records and then applies its setup. The first failure is told
// in the console and ends the launch.
bool Launcher::readRecords(const Entry& e, Opening& opening) {
    namespace fs = std::filesystem;
    std::string error;
    for (const std::string& r : e.records) {
        // Only the first space separates type and file, so a file name may itself contain spaces.
        const std::string type = r.substr(0, r.find(' '));
        const std::string file = r.substr(r.find(' ') + 1);
        std::unique_ptr<Record> record =
            readRecordFile(catalog_, type, (fs::path(recordsDir_) / file).lexically_normal().string(), file, error);
        if (!record) {
            session_.say("! " + error);
            return false;
        }
        opening.records.push_back(std::move(record));
    }
    if (e.setup.empty()) return true;
    // The page's own `set` lines, as the gallery runs them; ${scenario} is the records folder.
    const Script setup = parseScenario(e.setup, "menu");
    for (const Command& c : setup.commands) {
        if (c.verb != "set" || c.args.size() != 3 || c.args[0].text.size() < 2) continue;
        // The first argument names a record counted from 1: "r2" gives 2 and so
        // opening.records[1]. Text without a number after the first letter gives 0 and the line is
        // skipped, as is a number beyond the records.
        const std::size_t index = std::size_t(std::atoi(c.args[0].text.c_str() + 1));
        if (index < 1 || index > opening.records.size()) continue;
        std::string value = c.args[2].text;
        for (std::size_t at = value.find("${scenario}"); at != std::string::npos; at = value.find("${scenario}", at))
            value.replace(at, 11, recordsDir_);
        Record& record = *opening.records[index - 1];
        // The value is set in the record's JSON form and the whole document is read back, so the
        // change passes through the record's own reader. When setValueAt() fails, the || leaves
        // the record unread and unchanged.
        Json document = record.write();
        if (!setValueAt(document, c.args[1].text, value, error) || !record.read(document, error)) {
            session_.say("! " + error);
            return false;
        }
    }
    return true;
}

// The names are the keys of the session's record list, for example "X 1 #2 T" for the second
// record of the first opening. Showing the same opening again therefore replaces its records in
// the list and adds none.
void Launcher::showRecords(const Opening& opening) {
    for (std::size_t i = 0; i < opening.records.size(); ++i)
        session_.showRecord(opening.label + " #" + std::to_string(i + 1) + " " + opening.records[i]->typeName(),
                            opening.records[i]->write());
}

// Session::handle() has compared the item with the size of the menu before it calls here; at()
// throws on an index outside entries_.
void Launcher::launch(int item) {
    const Entry& e = entries_.at(std::size_t(item));
    const LauncherFn* fn = catalog_.launcher(e.launcher);
    if (!fn) return session_.say("! there is no launcher " + e.launcher);
    session_.say("Command: open " + e.label);
    std::vector<Record*> records;
    Opening* opening = nullptr;
    std::string error;
    if (!e.records.empty()) {
        // The number in the label is one more than the openings kept so far. An opening whose
        // records could not be read is not kept, so its number is used again.
        auto fresh = std::make_unique<Opening>();
        fresh->label = e.launcher + " " + std::to_string(openings_.size() + 1);
        if (!readRecords(e, *fresh)) return;
        for (auto& r : fresh->records) records.push_back(r.get());
        // The opening is stored before the launcher is called, and stays stored, because the
        // launcher receives bare pointers to its records and a later launcher may be run on the
        // same ones.
        openings_.push_back(std::move(fresh));
        opening = openings_.back().get();
        LaunchResult result = (*fn)(records, error);
        if (!error.empty()) return session_.say("! " + error);
        // A launcher without a result gives an empty optional, shown as "done".
        session_.say(result ? std::string("result: ") + (*result ? "true" : "false") : std::string("done"));
        return showRecords(*opening);
    }
    // A launcher on an open dialog's records (GetDlgMacroData, EndDlgMacroModeless): the newest
    // opening whose records it takes, in their order, one or more of them.
    for (auto it = openings_.rbegin(); it != openings_.rend(); ++it) {
        std::vector<Record*> all;
        for (auto& r : (*it)->records) all.push_back(r.get());
        const std::size_t n = all.size();
        // Each bit of mask stands for one record. With two records the masks 1, 2 and 3 try the
        // first, the second and then both.
        for (unsigned mask = 1; mask < (1u << n); ++mask) {
            std::vector<Record*> chosen;
            for (std::size_t i = 0; i < n; ++i)
                if (mask & (1u << i)) chosen.push_back(all[i]);
            // next_permutation() visits all orders only when it starts from the sorted one. The
            // order of the pointers means nothing beyond that.
            std::sort(chosen.begin(), chosen.end());
            do {
                // Cleared before each try, as an error left by the last refusal would make a
                // fitting call look refused.
                error.clear();
                // The launcher gets a copy, so chosen stays as next_permutation() left it.
                std::vector<Record*> args = chosen;
                LaunchResult result = (*fn)(args, error);
                // In a do-while loop, continue goes to the condition, which moves on to the next
                // order.
                if (!error.empty()) continue;  // not what it takes: nothing was called
                session_.say("on the records of " + (*it)->label + ": " +
                             (result ? std::string("result: ") + (*result ? "true" : "false") : std::string("done")));
                return showRecords(**it);
            } while (std::next_permutation(chosen.begin(), chosen.end()));
        }
    }
    session_.say("! " + e.launcher + " takes the records of an open dialog: open one from the menu first");
}

// ---------------------------------------------------------------- serving

namespace {

struct Options {
    std::string listen = "127.0.0.1";
    int port = kDefaultPort;
    std::string scenario;
};

// An option given as the last word, without its value, falls through to the "unexpected" message,
// and so does a second scenario name. When an option is repeated, the last value counts.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--port" || a == "--listen") && i + 1 < args.size()) {
            const std::string& v = args[++i];
            if (a == "--listen") {
                o.listen = v;
                continue;
            }
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            // *end is not zero when something follows the digits, so 80x is refused. A number too
            // large for long comes back as the largest long and fails the range test.
            if (v.empty() || *end || port < 0 || port > 65535) {
                err << "vorkan-host serve: --port takes a number from 0 to 65535 (0: any free port)\n";
                return false;
            }
            o.port = int(port);
        } else if (!a.empty() && a[0] != '-' && o.scenario.empty()) {
            o.scenario = a;
        } else {
            err << "vorkan-host serve: unexpected " << a << "\n";
            return false;
        }
    }
    return true;
}

// The query parameter wins when both are present, so a wrong token in the URL is refused even if
// the header is right.
std::string tokenOf(const httplib::Request& req) {
    if (req.has_param("token")) return req.get_param_value("token");
    return req.get_header_value("X-Vorkan-Token");
}

// The handlers keep a reference to the session and copies of the token, so the session must
// outlive the server; serveMain() declares it first for that reason to hold.
void routes(httplib::Server& server, Session& session, const std::string& token) {
    server.set_payload_max_length(kBodyBound);
    // Runs ahead of the routes below, so a route added here needs no token check of its own.
    server.set_pre_routing_handler([token](const httplib::Request& req, httplib::Response& res) {
        if (sameToken(tokenOf(req), token)) return httplib::Server::HandlerResponse::Unhandled;
        res.status = 403;
        res.set_content("403 Forbidden: this page needs the token printed when the server started\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    auto file = [token](const std::string& name, httplib::Response& res) {
        const os::EmbeddedFile* f = pageFile(name);
        if (!f) {
            res.status = 404;
            return;
        }
        std::string body(reinterpret_cast<const char*>(f->data), f->size);
        // The token is written into HTML files only; the script and the style sheet are sent as
        // they are.
        if (name.ends_with(".html"))
            for (std::size_t at = body.find("{{token}}"); at != std::string::npos; at = body.find("{{token}}", at))
                body.replace(at, 9, token);
        res.set_header("Cache-Control", "no-store");
        res.set_content(body, contentType(name).c_str());
    };
    server.Get("/", [file](const httplib::Request&, httplib::Response& res) { file("index.html", res); });
    // The pattern admits two names, and the captured one, without the slash, is the name looked
    // up.
    server.Get(R"(/(live\.js|live\.css))",
               [file](const httplib::Request& req, httplib::Response& res) { file(req.matches[1], res); });
    server.Get("/frame", [&session](const httplib::Request& req, httplib::Response& res) {
        const int handle = std::atoi(req.get_param_value("h").c_str());
        // The shared pointer keeps this picture alive while it is sent, even if the main thread
        // publishes a newer one meanwhile.
        std::shared_ptr<const std::string> png = session.frame(handle);
        if (!png) {
            res.status = 404;
            return;
        }
        // The URL names the frame's version, so a frame once fetched never changes.
        res.set_header("Cache-Control", "private, max-age=3600");
        res.set_content(*png, "image/png");
    });
    server.Get("/api/windows", [&session](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(session.windowsDetail(), "application/json");
    });
    server.Post("/input", [&session](const httplib::Request& req, httplib::Response& res) {
        const int client = std::atoi(req.get_param_value("client").c_str());
        // Only the driving page may act; the others get 409 before their body is parsed.
        if (!session.drives(client)) {
            res.status = 409;
            res.set_content("another page drives; this one watches\n", "text/plain");
            return;
        }
        std::vector<Input> inputs;
        std::string error;
        if (!parseInputs(req.body, inputs, error)) {
            res.status = 400;
            res.set_content(error + "\n", "text/plain");
            return;
        }
        // Reached only when the whole batch was parsed, so one bad input means that none of its
        // batch is queued.
        for (Input& input : inputs) session.queue(std::move(input));
        res.status = 204;
    });
    server.Get("/events", [&session](const httplib::Request&, httplib::Response& res) {
        // Each event stream is a client of its own from here until the release function below
        // disconnects it, which may pass the driving role to another page.
        const int client = session.connect();
        // Shared because the provider is called again and again and must remember the last version
        // it sent. It starts at 0, below the version that connect() has just raised.
        auto last = std::make_shared<std::uint64_t>(0);
        res.set_header("Cache-Control", "no-store");
        res.set_chunked_content_provider(
            "text/event-stream",
            [&session, client, last](std::size_t, httplib::DataSink& sink) {
                // Ends the stream once the session stops, so that its server thread becomes free
                // and the listener can finish.
                if (session.stopping()) {
                    sink.done();
                    return true;
                }
                auto [version, state] = session.waitForState(*last, 1000ms);
                if (version == *last || state.empty()) {
                    // A comment now and then finds a page that went away.
                    static const char ping[] = ": ping\n\n";
                    return sink.write(ping, sizeof ping - 1);
                }
                *last = version;
                // Read anew for each event. Connecting and disconnecting raise the version, so
                // pages hear of a new role even when no window changed.
                const int driver = session.driverClient();
                // The state is JSON text already and goes in unquoted. publish() writes it without
                // line breaks, which matters because a line break would end the data line of the
                // event.
                const std::string event = "data: {\"client\":" + std::to_string(client) + ",\"role\":\"" +
                                          (driver == client ? "driver" : "watcher") + "\",\"state\":" + state + "}\n\n";
                return sink.write(event.data(), event.size());
            },
            [&session, client](bool) { session.disconnect(client); });
    });
}

}  // namespace

int serveMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (!parseOptions(args, options, err)) {
        err << kUsage;
        return 2;
    }
    Script script;
    if (!options.scenario.empty()) {
        os::Result<std::string> text = os::readFile(options.scenario);
        if (!text) {
            err << "vorkan-host: " << text.message() << "\n";
            return 1;
        }
        script = parseScenario(*text, options.scenario);
    }
    // Read before the Runner exists and the scenario runs, and set again below when the person
    // takes over.
    const std::string userRegistry = win::registryFilePath();
    const Catalog catalog = moduleCatalog();
    Session session;
    Runner runner(catalog, out, std::filesystem::path(options.scenario).parent_path().string());
    if (!options.scenario.empty() && !runner.prepare(script)) return runner.finish() ? 0 : 1;

    httplib::Server server;
    // Each page holds one thread for its events; a few pages and their requests fit.
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    const std::string token = newToken();
    routes(server, session, token);
    // Both calls are brought to one form, the port in use or a negative number. Port 0 lets the
    // system choose, and the chosen port is the one printed in the URL.
    const int port = options.port == 0 ? server.bind_to_any_port(options.listen)
                                       : (server.bind_to_port(options.listen, options.port) ? options.port : -1);
    if (port < 0) {
        err << "vorkan-host serve: cannot listen on " << options.listen << " port " << options.port << "\n";
        return 1;
    }

    Launcher launcher(catalog, session, std::string(VORKAN_SOURCE_DIR) + "/samples/records");
    return runWithModule(runner, [&] {
        // The exit status reports the scenario; a person's session after it does not change the
        // result.
        bool passed = true;
        if (!options.scenario.empty()) passed = runner.run(script);
        // The person goes on with the user's registry, as the CAD program keeps it.
        win::setRegistryFile(userRegistry);
        session.setMenu(launcher.menu(), [&](int item) { launcher.launch(item); });
        session.setPickParser([](const std::string& kind, const std::string& text, std::any& value, std::string& error) {
            // The word is refused because cancelling has its own path, an input without an answer
            // text.
            if (text == "cancel") {
                error = "Press Cancel to cancel the pick.";
                return false;
            }
            // The typed text is read by the scenario parser as a `pick` line, so the page accepts
            // the same forms as a scenario. Text that yields more than one command is refused.
            const Script pick = parseScenario("pick " + kind + " " + text, "pick");
            if (!pick.ok() || pick.commands.size() != 1) {
                error = pick.errors.empty() ? "not an answer for this pick" : pick.errors.front().message;
                return false;
            }
            std::optional<std::any> answer = pickAnswer(pick.commands.front());
            if (!answer) return false;
            value = std::move(*answer);
            return true;
        });

        // Ctrl+C and kill end serving on the main thread: the signals wait for a thread of
        // their own, and every thread started from here on (the server's) leaves them to it.
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        sigset_t before;
        // Must come before the threads are started, because a thread inherits the signal mask of
        // the one that creates it.
        pthread_sigmask(SIG_BLOCK, &signals, &before);
        std::atomic<bool> served{false};
        std::thread watcher([&] {
            // 100,000,000 nanoseconds are 0.1 s, the longest the watcher takes to notice that
            // serving has ended by itself.
            const timespec wait{0, 100'000'000};
            while (!served) {
                if (sigtimedwait(&signals, nullptr, &wait) > 0) {
                    session.requestStop();
                    return;
                }
            }
        });
        std::thread listener([&] { server.listen_after_bind(); });
        session.start();
        session.say("Live view: open a launcher from the menu.");
        out << "vorkan-host: serving the live view at http://" << options.listen << ":" << port << "/?token=" << token
            << "\n";
        out.flush();
        // Holds the main thread until the session is asked to stop.
        session.serve();
        out << "vorkan-host: stopping\n";
        out.flush();
        // The flag and stop() come before the joins, because each thread ends only when told to.
        // The old signal mask returns after both are gone.
        served = true;
        server.stop();
        listener.join();
        watcher.join();
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return passed;
    });
}

}  // namespace vrk::host::live
