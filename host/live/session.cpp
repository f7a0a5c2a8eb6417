/*
 * Lets a person in a browser stand in for the screen, mouse and keyboard of the module's dialogs.
 * HTTP threads put inputs into a queue and read the last published state, both under mutex_;
 * windows, prompts and the console belong to the main thread. There step() takes one input, hands
 * it to a window and publishes new pictures when the queue is empty. Modal dialogs, message boxes
 * and prompts run loops of their own around the same step(), nested inside the input that opened
 * them, so the page stays live meanwhile. A stop request makes step() return false, which unwinds
 * these loops from the inside out.
 */
#include "host/live/session.h"

#include <algorithm>

#include "core/drawing/drawing.h"
#include "host/message_box_window.h"
#include "platform/cad/command_line.h"
#include "platform/os/utf.h"
#include "platform/win/controls/tab_ctrl.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi/png.h"
#include "platform/win/menu.h"
#include "platform/win/snapshot.h"
#include "platform/win/window_system.h"

namespace vrk::host::live {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string u8(std::u16string_view s) { return os::utf16ToUtf8(s); }

constexpr std::size_t kConsoleKept = 64 * 1024;  // the tail of the command line the page shows
// The page shows this many of the last journal entries.
constexpr std::size_t kJournalShown = 500;
constexpr std::size_t kQueueBound = 4096;       // inputs waiting; a flood beyond is dropped
constexpr std::size_t kTextBound = 256;         // characters of one typing input
constexpr std::size_t kBatchBound = 64;         // inputs in one request
constexpr auto kLoopWait = 20ms;
// A timer may change what a window shows (a tooltip, a deferred close); without input the
// windows are painted again at most this often.
constexpr auto kTimerRepaint = 100ms;

std::string tail(const std::string& s, std::size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

// The CAD program's frames (the drawing's window and the host's own) are what the page itself
// stands for: they are neither drawn nor given input.
bool isCadFrame(const CWnd* w) { return win::sameClassName(w->GetClassName(), u"AfxFrameOrView"); }

// A window without a top-level parent stands for itself; a null pointer gives HWND_NULL.
HWND topLevelOf(CWnd* w) {
    CWnd* top = w ? w->GetTopLevelParent() : nullptr;
    return top ? top->GetSafeHwnd() : (w ? w->GetSafeHwnd() : HWND_NULL);
}

// The page gets a position and a size instead of two corners: left 10, top 20, right 110, bottom
// 70 become x 10, y 20, w 100, h 50.
Json rectJson(const RECT& r) { return {{"x", r.left}, {"y", r.top}, {"w", r.right - r.left}, {"h", r.bottom - r.top}}; }

// Describes the children of a window and, by calling itself, theirs. Rectangles are in screen
// coordinates at each level, so the depth of a control does not matter to the reader.
Json controlsOf(const CWnd& parent) {
    Json list = Json::array();
    for (HWND h : parent.GetChildren()) {
        CWnd* c = CWnd::FromHandle(h);
        if (!c) continue;
        RECT r{};
        c->GetWindowRect(&r);
        std::string text = u8(c->GetWindowText());
        if (text.size() > 512) text.resize(512);
        Json j = {{"id", c->GetDlgCtrlID()}, {"class", u8(c->GetClassName())}, {"text", text}};
        j.update(rectJson(r));
        j["visible"] = bool(c->IsWindowVisible());
        j["enabled"] = bool(c->IsWindowEnabled());
        j["focused"] = win::focus() == h;
        if (auto* tabs = dynamic_cast<CTabCtrl*>(c)) {
            Json items = Json::array();
            for (int i = 0; i < tabs->GetItemCount(); ++i) {
                RECT ir{};
                tabs->GetItemRect(i, &ir);
                // GetItemRect() answers in the tab control's own coordinates, unlike
                // GetWindowRect() above, so the rectangle is moved to the screen's.
                c->ClientToScreen(&ir);
                Json item = {{"text", u8(tabs->GetItemText(i))}};
                item.update(rectJson(ir));
                items.push_back(item);
            }
            j["items"] = items;
            j["selected"] = tabs->GetCurSel();
        }
        if (!c->GetChildren().empty()) j["children"] = controlsOf(*c);
        list.push_back(std::move(j));
    }
    return list;
}

std::string pickPrompt(std::string_view kind) {
    if (kind == "coordSys") return "Select a coordinate system (its object number):";
    if (kind == "plane") return "Select a plane (a plane object's number, or xp, yp, zp or the plane's name):";
    if (kind == "sectionPoint") return "Pick a point on the section (x y):";
    if (kind == "macros") return "Select macros (their object numbers):";
    if (kind == "macroCommand") return "Run the macro command (OK when done):";
    return "Answer the pick \"" + std::string(kind) + "\":";
}

// A missing key is no error and leaves `out` as it was, so the caller's default holds. The range
// is tested before the conversion, as converting a double outside the range of int is undefined.
// Fractions are cut off: 12.9 gives 12.
bool number(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    if (!(v >= -1e6 && v <= 1e6)) return false;
    out = int(v);
    return true;
}

}  // namespace

namespace {

bool parseOne(const Json& j, Input& input, std::string& error) {
    if (!j.is_object()) {
        error = "an input is not a JSON object";
        return false;
    }
    static const std::map<std::string, Input::Kind> kinds = {
        {"down", Input::Kind::MouseDown}, {"up", Input::Kind::MouseUp},         {"move", Input::Kind::MouseMove},
        {"dblclick", Input::Kind::DoubleClick}, {"rclick", Input::Kind::RightClick}, {"wheel", Input::Kind::Wheel},
        {"key", Input::Kind::Key},        {"text", Input::Kind::Text},          {"launch", Input::Kind::Launch},
        {"answer", Input::Kind::Answer}};
    const auto type = j.find("type");
    // A missing type, one that is not a string and an unknown one all end as kinds.end(), so one
    // test covers the three.
    const auto kind = type != j.end() && type->is_string() ? kinds.find(type->get<std::string>()) : kinds.end();
    if (kind == kinds.end()) {
        error = "the input has no known type";
        return false;
    }
    input = Input{};
    input.kind = kind->second;
    int x = 0, y = 0, vk = 0;
    if (!number(j, "x", x) || !number(j, "y", y) || !number(j, "vk", vk) || !number(j, "delta", input.delta) ||
        !number(j, "item", input.item) || !number(j, "serial", input.serial)) {
        error = "a number of the input is not a number in range";
        return false;
    }
    input.at = POINT{x, y};
    // A missing key code stays 0 and passes here; the last test refuses it for a key input only.
    if (vk < 0 || vk > 0xFE) {
        error = "the key code is out of range";
        return false;
    }
    input.vk = UINT(vk);
    // Only the JSON value true sets a modifier; 1 or "true" does not.
    const auto flag = [&](const char* key) { auto it = j.find(key); return it != j.end() && it->is_boolean() && it->get<bool>(); };
    input.keys = (flag("shift") ? win::kShift : 0) | (flag("ctrl") ? win::kCtrl : 0) | (flag("alt") ? win::kAlt : 0);
    if (auto it = j.find("text"); it != j.end()) {
        if (!it->is_string()) {
            error = "the text is not a string";
            return false;
        }
        input.text = os::utf8ToUtf16(it->get<std::string>());
        // Counts UTF-16 units, so a character outside the basic plane counts as two.
        if (input.text.size() > kTextBound) {
            error = "the text is longer than " + std::to_string(kTextBound) + " characters";
            return false;
        }
    }
    // An absent or null answer leaves input.answer empty, which ask() takes as Cancel. An empty
    // string is an answer and goes to the prompt's own check.
    if (auto it = j.find("answer"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) {
            error = "the answer is not a string";
            return false;
        }
        input.answer = it->get<std::string>();
    }
    if ((input.kind == Input::Kind::Key && input.vk == 0) || (input.kind == Input::Kind::Text && input.text.empty())) {
        error = "a key without a key code, or typing without text";
        return false;
    }
    return true;
}

}  // namespace

// The body may be one input or an array of them. `inputs` is written only when all of them were
// read, so a failure leaves the caller's list alone; an empty array succeeds with no inputs.
bool parseInputs(const std::string& body, std::vector<Input>& inputs, std::string& error) {
    // With the last argument false, a syntax error gives a discarded value instead of an
    // exception.
    const Json j = Json::parse(body, nullptr, false);
    if (j.is_discarded()) {
        error = "the body is not JSON";
        return false;
    }
    const Json list = j.is_array() ? j : Json::array({j});
    if (list.size() > kBatchBound) {
        error = "more than " + std::to_string(kBatchBound) + " inputs at once";
        return false;
    }
    std::vector<Input> parsed(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!parseOne(list[i], parsed[i], error)) return false;
    inputs = std::move(parsed);
    return true;
}

Session::Session() = default;

Session::~Session() {
    // The listener holds a pointer to this session, so it must be gone before the session is.
    if (listener_ >= 0) cad::removeCommandLineListener(listener_);
    uninstall();
}

// ---------------------------------------------------------------- any thread

void Session::queue(Input input) {
    {
        // A move directly after a waiting move replaces it, since only the latest position counts:
        // down, move A, move B, up becomes down, move B, up. Moves on either side of another input
        // stay apart, which keeps the path of a drag in order.
        std::lock_guard lock(mutex_);
        if (input.kind == Input::Kind::MouseMove && !inputs_.empty() && inputs_.back().kind == Input::Kind::MouseMove)
            inputs_.back() = std::move(input);
        else if (inputs_.size() < kQueueBound)
            inputs_.push_back(std::move(input));
    }
    inputReady_.notify_one();
}

void Session::requestStop() {
    // The flag is set without the mutex, so a thread about to wait may miss the wake-up below. The
    // waits on both conditions therefore have a time limit and look at the flag again; keep it so
    // when adding one.
    stop_ = true;
    inputReady_.notify_all();
    stateReady_.notify_all();
}

std::pair<std::uint64_t, std::string> Session::waitForState(std::uint64_t after, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // On a timeout the returned version is still `after`, which is how the caller sees that
    // nothing is new. Version and state are copied under one lock, so they belong together.
    stateReady_.wait_for(lock, timeout, [&] { return published_.version > after || stop_.load(); });
    return {published_.version, published_.state};
}

std::string Session::windowsDetail() {
    std::lock_guard lock(mutex_);
    return published_.detail;
}

std::shared_ptr<const std::string> Session::frame(int handle) {
    std::lock_guard lock(mutex_);
    auto it = published_.frames.find(handle);
    return it == published_.frames.end() ? nullptr : it->second;
}

void Session::bump() {
    // The caller must hold mutex_, as connect(), disconnect() and publish() do; no lock is taken
    // here.
    ++published_.version;
    stateReady_.notify_all();
}

int Session::connect() {
    std::lock_guard lock(mutex_);
    const int id = nextClient_++;
    clients_.insert(id);
    // Raises the version though no window changed, so that open pages are told their roles again.
    bump();
    return id;
}

void Session::disconnect(int client) {
    std::lock_guard lock(mutex_);
    clients_.erase(client);
    bump();
}

bool Session::drives(int client) {
    std::lock_guard lock(mutex_);
    // The first client in clients_ drives. When it disconnects, the next one becomes first and
    // takes over without further steps.
    return !clients_.empty() && *clients_.begin() == client;
}

int Session::driverClient() {
    std::lock_guard lock(mutex_);
    // 0 means that no page is connected.
    return clients_.empty() ? 0 : *clients_.begin();
}

// ---------------------------------------------------------------- main thread

void Session::setMenu(Json menu, Launch launch) {
    menu_ = std::move(menu);
    launch_ = std::move(launch);
    dirty_ = true;
}

// Starts the link between real time and the window system's clock, and takes over the command line
// written so far. The console is replaced here, so text given to say() earlier is lost; say things
// after start().
void Session::start() {
    install();
    clockStart_ = Clock::now();
    clockBase_ = win::clockNow();
    console_ = tail(cad::commandLineUtf8(), kConsoleKept);
    listener_ = cad::addCommandLineListener([this](std::u16string_view text) { onCommandLine(text); });
    started_ = true;
    dirty_ = true;
}

void Session::onCommandLine(std::u16string_view text) {
    console_ += u8(text);
    // Cutting only at twice the kept size, 128 KiB, avoids moving the whole text at each new
    // piece. publish() trims again to what the page shows.
    if (console_.size() > 2 * kConsoleKept) console_ = tail(console_, kConsoleKept);
    dirty_ = true;
}

void Session::say(const std::string& text) {
    // Command line output may stop in the middle of a line, so a message starts on a new one.
    if (!console_.empty() && console_.back() != '\n') console_ += "\n";
    console_ += text + "\n";
    dirty_ = true;
}

void Session::showRecord(const std::string& name, const Json& value) {
    records_[name] = value;
    dirty_ = true;
}

// Moves the window system's clock up to real time and never back. With a base of 5000, 300 ms
// elapsed and a clock at 5120, it advances by 180; a clock already ahead is left alone. Before
// start() there is no base and nothing happens.
void Session::syncClock() {
    if (!started_) return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - clockStart_).count();
    const DWORD target = clockBase_ + DWORD(elapsed);
    const DWORD now = win::clockNow();
    if (target > now) win::advanceClock(target - now);
}

void Session::drainErrors() {
    for (const std::string& e : win::takeErrors()) say("! " + e);
}

std::optional<Input> Session::pop(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // Returns early for an input or a stop. A wait of zero skips this and only looks at the queue.
    if (wait.count() > 0) inputReady_.wait_for(lock, wait, [&] { return !inputs_.empty() || stop_.load(); });
    if (inputs_.empty()) return std::nullopt;
    Input in = std::move(inputs_.front());
    inputs_.pop_front();
    return in;
}

// One turn of the main loop, shared by serve() and the nested modal loops; false means stop. At
// most one input is handled, so a loop can test its own end condition after each.
bool Session::step(std::chrono::milliseconds wait) {
    if (stopping()) return false;
    syncClock();
    // The first look does not wait. Painting happens only when it finds nothing, so a burst of
    // inputs is worked off before the windows are painted once.
    std::optional<Input> in = pop(0ms);
    if (!in) {
        const bool timers = win::timerCount() > 0 && Clock::now() - lastPublish_ >= kTimerRepaint;
        if (dirty_ || timers || gDrawing.journal().size() != journalSeen_) publish();
        in = pop(wait);
        // Waiting took real time, so the clock is brought up again before the input is handled.
        syncClock();
    }
    if (in) {
        handle(*in);
        // An input may have changed what is shown, so the next idle turn publishes.
        dirty_ = true;
    }
    drainErrors();
    return !stopping();
}

void Session::serve() {
    while (step(kLoopWait)) {
    }
}

void Session::handleQueued() {
    // Works the queue off without waiting or painting; the dirty mark leaves the painting to a
    // later step().
    while (std::optional<Input> in = pop(0ms)) {
        handle(*in);
        dirty_ = true;
    }
    drainErrors();
}

void Session::handle(const Input& input) {
    using K = Input::Kind;
    switch (input.kind) {
    case K::MouseDown:
    case K::MouseUp:
    case K::MouseMove:
    case K::DoubleClick:
    case K::RightClick:
    case K::Wheel: mouse(input); break;
    case K::Key:
    case K::Text: keyboard(input); break;
    case K::Launch:
        // A launcher chosen now would open inside the dialog or prompt that is waiting, so it is
        // refused with a message.
        if (modalDepth_ > 0 || prompt_) say("A dialog is waiting for an answer: finish it first.");
        else if (!launch_ || input.item < 0 || std::size_t(input.item) >= menu_.size()) say("! there is no such menu entry");
        else launch_(input.item);
        break;
    case K::Answer:
        // An answer carries the serial of the prompt it was given for; one that comes late, for an
        // earlier prompt, is dropped. ask() finds the stored answer when its step() returns.
        if (prompt_ && input.serial == promptSerial_) answer_ = input;
        break;
    }
}

// Searches from the end of the list, because the last window is the topmost; publish() numbers z
// in the same order. The right and bottom edges are outside, so a window from 0 to 100 holds 99
// and not 100. A disabled window still counts, which stops a click from passing through it to the
// one below.
HWND Session::topAt(POINT screen) const {
    const std::vector<HWND> tops = win::topLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        CWnd* w = CWnd::FromHandle(*it);
        if (!w || isCadFrame(w) || !w->IsWindowVisible()) continue;
        RECT r{};
        w->GetWindowRect(&r);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) return *it;
    }
    return HWND_NULL;
}

// Prefers the window that holds the focus and falls back to the active one. When both are frames
// of the CAD program, keys go nowhere.
HWND Session::keyWindow() const {
    if (CWnd* f = CWnd::FromHandle(win::focus())) {
        const HWND top = topLevelOf(f);
        if (CWnd* t = CWnd::FromHandle(top); t && !isCadFrame(t)) return top;
    }
    const HWND active = win::activeWindow();
    if (CWnd* a = CWnd::FromHandle(active); a && !isCadFrame(a)) return active;
    return HWND_NULL;
}

void Session::mouse(const Input& input) {
    using K = Input::Kind;
    // The target is looked for in this order: the window that captured the mouse, then, for a move
    // or release, the window where the press began, then the one under the pointer. The middle
    // case lets a drag that leaves a window still end there. FromHandle() shows whether that
    // window still exists.
    CWnd* captured = CWnd::FromHandle(win::capture());
    HWND top = captured ? topLevelOf(captured) : HWND_NULL;
    if (!top && (input.kind == K::MouseUp || input.kind == K::MouseMove) && CWnd::FromHandle(pressTop_)) top = pressTop_;
    if (!top) top = topAt(input.at);
    CWnd* w = CWnd::FromHandle(top);
    if (!w || (!captured && !w->IsWindowEnabled())) {
        // Outside every window, or on one that a modal dialog holds disabled.
        if (input.kind == K::MouseUp) pressTop_ = HWND_NULL;
        return;
    }
    win::Dlg d = window(top);
    POINT at = input.at;
    w->ScreenToClient(&at);
    switch (input.kind) {
    case K::MouseDown:
        // Set before mouseDown(), because that call may run a whole nested loop and come back only
        // after the release.
        pressTop_ = top;
        // nextTrackingMessage() sets this flag if it delivers the release while mouseDown() is
        // still running.
        trackingReleased_ = false;
        d.mouseDown(at, input.keys);
        // A tracking loop inside the press took the release already.
        if (trackingReleased_) pressTop_ = HWND_NULL;
        break;
    case K::MouseUp:
        d.mouseUp(at, input.keys);
        pressTop_ = HWND_NULL;
        break;
    case K::MouseMove: d.mouseMove(at, input.keys); break;
    case K::DoubleClick:
        d.mouseDoubleClick(at, input.keys);
        pressTop_ = HWND_NULL;
        break;
    case K::RightClick: d.mouseRightClick(at, input.keys); break;
    case K::Wheel: {
        // The wheel goes to the control under the pointer, not to the one with the focus.
        CWnd* target = win::windowFromPoint(w, input.at);
        if (!target) break;
        const WORD flags = WORD(((input.keys & win::kShift) ? MK_SHIFT : 0) | ((input.keys & win::kCtrl) ? MK_CONTROL : 0));
        // The delta travels as a signed 16-bit number, so it is clamped first; 40000 would
        // otherwise turn negative. The position in this message is in screen coordinates, unlike
        // those of the button messages.
        MSG msg{target->GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(flags, WORD(short(std::clamp(input.delta, -32000, 32000)))),
                MAKELPARAM(WORD(input.at.x), WORD(input.at.y)), win::clockNow(), input.at};
        win::translateAndDispatch(msg);
        win::pumpMessages();
        break;
    }
    default: break;
    }
}

void Session::keyboard(const Input& input) {
    const HWND top = keyWindow();
    if (!top) return;
    win::Dlg d = window(top);
    if (input.kind == Input::Kind::Key) d.key(input.vk, input.keys);
    else d.type(input.text);
}

// Paints the visible windows, describes them as JSON and puts the result where the HTTP threads
// read it. Returns how many pictures had to be encoded anew.
int Session::publish() {
    Json windows = Json::array();
    Json detail = Json::array();
    std::map<int, std::shared_ptr<const std::string>> frames;
    std::map<HWND, Painted> painted;
    {
        // Held only to copy the pointers. Painting and encoding run without the lock, so requests
        // are not held up by them.
        std::lock_guard lock(mutex_);
        frames = published_.frames;
    }
    std::map<int, std::shared_ptr<const std::string>> kept;
    int encoded = 0;
    int z = 0;
    for (HWND h : win::topLevelWindows()) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w || isCadFrame(w) || !w->IsWindowVisible()) continue;
        win::Raster raster = win::paintWindow(*w);
        // Version 0 marks a window not painted before. When the new raster equals the last one,
        // the old picture and version stay, and pages need not fetch it again.
        Painted p = std::move(painted_[h]);
        if (p.version == 0 || !(p.raster == raster)) {
            // When encoding fails, raster and version stay as they were, so the next publish()
            // finds a difference and tries again.
            if (os::Result<std::string> png = win::encodePng(raster)) {
                p.raster = std::move(raster);
                p.version = ++frameCounter_;
                frames[int(h)] = std::make_shared<const std::string>(std::move(*png));
                ++encoded;
            }
        }
        // Collects pictures of windows still shown; those of closed or hidden windows fall away
        // with the old map.
        if (auto f = frames.find(int(h)); f != frames.end()) kept[int(h)] = f->second;
        RECT r{};
        w->GetWindowRect(&r);
        Json view = {{"handle", int(h)}};
        view.update(rectJson(r));
        view["z"] = z++;
        view["caption"] = u8(w->GetWindowText());
        view["class"] = u8(w->GetClassName());
        view["template"] = win::dialogTemplateId(h);
        view["frame"] = p.version;
        view["enabled"] = bool(w->IsWindowEnabled());
        windows.push_back(view);
        Json d = {{"handle", int(h)}, {"caption", view["caption"]}, {"template", view["template"]}};
        d.update(rectJson(r));
        // The client area's origin on the screen, which differs from x and y above by the border
        // and caption.
        POINT client{0, 0};
        w->ClientToScreen(&client);
        d["clientX"] = client.x;
        d["clientY"] = client.y;
        d["controls"] = controlsOf(*w);
        detail.push_back(std::move(d));
        painted[h] = std::move(p);
    }
    // Replacing the whole map forgets windows that are gone, so a reused handle starts at version
    // 0 again.
    painted_ = std::move(painted);

    const std::vector<std::string>& journal = gDrawing.journal();
    journalSeen_ = journal.size();
    Json lines = Json::array();
    // The subtraction is made only when it cannot wrap below zero: 620 entries start at 120, 300
    // entries at 0.
    for (std::size_t i = journal.size() > kJournalShown ? journal.size() - kJournalShown : 0; i < journal.size(); ++i)
        lines.push_back(journal[i]);
    Json state = {{"windows", windows},
                  {"console", tail(console_, kConsoleKept)},
                  {"journal", lines},
                  {"prompt", prompt_ ? *prompt_ : Json()},
                  {"modal", modalDepth_ > 0},
                  {"menu", menu_},
                  {"records", records_}};
    // Cutting the console or a control's text at a byte count can split a UTF-8 character. The
    // replace mode writes a substitute for the broken bytes, where the default would throw.
    std::string stateText = state.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::string detailText = detail.dump(-1, ' ', false, Json::error_handler_t::replace);
    {
        std::lock_guard lock(mutex_);
        // Pages hear of a change only (a mouse move over a still window is none).
        const bool changed = encoded > 0 || kept.size() != published_.frames.size() || stateText != published_.state ||
                             detailText != published_.detail;
        published_.state = std::move(stateText);
        published_.detail = std::move(detailText);
        published_.frames = std::move(kept);
        if (changed) bump();
    }
    dirty_ = false;
    lastPublish_ = Clock::now();
    return encoded;
}

// ---------------------------------------------------------------- the driver

void Session::runModal(CDialog& dialog) {
    // Kept as a handle because the dialog may be destroyed by its own code during a step. The
    // handle is compared with the dialog first, and only then is the dialog asked whether it has
    // ended.
    const HWND hwnd = dialog.GetSafeHwnd();
    ++modalDepth_;
    dirty_ = true;
    while (CWnd::FromHandle(hwnd) == &dialog && !dialog.IsEnded()) {
        if (!step(kLoopWait)) {
            // Stopping counts as Cancel. The test is repeated because the last step may have ended
            // the dialog already.
            if (CWnd::FromHandle(hwnd) == &dialog && !dialog.IsEnded()) dialog.EndDialog(IDCANCEL);
            break;
        }
    }
    --modalDepth_;
    dirty_ = true;
}

int Session::messageBox(const win::MessageBoxRequest& request) {
    const HWND focusBefore = win::focus();
    MessageBoxWindow box(request);
    if (!box.open()) {
        say("! a message box could not be shown: " + u8(request.text));
        // The caller needs an answer even when nothing could be shown, so it gets the one for
        // closing the box.
        return box.closeAnswer();
    }
    CWnd* owner = CWnd::FromHandle(request.owner);
    CWnd* ownerTop = owner ? owner->GetTopLevelParent() : nullptr;
    if (!ownerTop) ownerTop = owner;
    box.CenterWindow(ownerTop ? ownerTop : AfxGetMainWnd());
    // The box holds its owner as a modal dialog does.
    const bool ownerWasEnabled = ownerTop && ownerTop->IsWindowEnabled();
    // The owner may be destroyed while the box is open, so it is looked up by handle afterwards
    // instead of through the pointer.
    const HWND ownerHandle = ownerTop ? ownerTop->GetSafeHwnd() : HWND_NULL;
    if (ownerWasEnabled) ownerTop->EnableWindow(FALSE);
    if (CWnd* first = box.GetDlgItem(box.defaultButton())) first->SetFocus();
    ++modalDepth_;
    dirty_ = true;
    while (box.answer() == 0 && box.IsWindow())
        if (!step(kLoopWait)) break;
    // Without a chosen button, after a stop or when the window went away, the answer is the one
    // for closing the box.
    const int answer = box.answer() ? box.answer() : box.closeAnswer();
    --modalDepth_;
    if (box.IsWindow()) box.DestroyWindow();
    // An owner that was disabled before, for example by an outer modal dialog, stays disabled.
    if (CWnd* o = CWnd::FromHandle(ownerHandle); o && ownerWasEnabled) o->EnableWindow(TRUE);
    if (CWnd::FromHandle(focusBefore)) win::setFocus(focusBefore);
    dirty_ = true;
    return answer;
}

std::optional<std::string> Session::ask(Json prompt, const std::function<bool(const std::string&, std::string&)>& accept) {
    std::optional<Json> outer = std::move(prompt_);
    std::optional<Input> outerAnswer = std::move(answer_);
    // A new number for each prompt lets handle() drop answers meant for an earlier one.
    const int serial = ++promptSerial_;
    prompt["serial"] = serial;
    prompt["error"] = "";
    prompt_ = std::move(prompt);
    answer_.reset();
    dirty_ = true;
    std::optional<std::string> result;
    // Ends in three ways: an accepted answer is returned, while Cancel and a stop both return
    // nothing. A refused answer leaves the prompt open with the reason in its error field.
    while (step(kLoopWait)) {
        if (!answer_) continue;
        const Input a = *answer_;
        // Cleared before the answer is judged, so a refused one is not tried again on the next
        // turn.
        answer_.reset();
        if (!a.answer) break;
        std::string error;
        if (accept(*a.answer, error)) {
            result = a.answer;
            break;
        }
        (*prompt_)["error"] = error;
        dirty_ = true;
    }
    prompt_ = std::move(outer);
    answer_ = std::move(outerAnswer);
    dirty_ = true;
    return result;
}

std::optional<std::u16string> Session::fileDialog(const win::FileDialogRequest& request) {
    Json prompt = {{"type", "file"},         {"open", request.open},         {"title", u8(request.title)},
                   {"filter", u8(request.filter)}, {"fileName", u8(request.fileName)}, {"initialDir", u8(request.initialDir)}};
    const auto answer = ask(prompt, [](const std::string& text, std::string& error) {
        // Only empty text is refused; whether the file exists is not looked at here. Cancel gives
        // no name at all.
        if (!text.empty()) return true;
        error = "Give a file name.";
        return false;
    });
    if (!answer) return std::nullopt;
    return os::utf8ToUtf16(*answer);
}

UINT Session::popupMenu(const win::MenuRequest& request) {
    Json entries = Json::array();
    for (const win::MenuEntry& e : request.entries)
        entries.push_back({{"level", e.level}, {"text", u8(e.text)}, {"id", e.id}, {"flags", e.flags}});
    Json prompt = {{"type", "menu"}, {"x", request.screen.x}, {"y", request.screen.y}, {"entries", entries}};
    // Stays 0 when the person cancels or the session stops. The accept function sets it, so the
    // text returned by ask() is not needed.
    UINT chosen = 0;
    ask(prompt, [&](const std::string& text, std::string& error) {
        for (const win::MenuEntry& e : request.entries)
            if (std::to_string(e.id) == text && !(e.flags & (MF_SEPARATOR | MF_POPUP | MF_GRAYED | MF_DISABLED))) {
                chosen = e.id;
                return true;
            }
        error = "That entry cannot be chosen.";
        return false;
    });
    return chosen;
}

// The prompt and its answer also go to the console, so the page shows the dialogue as a command
// line would. The parser fills `value` while ask() judges the text, so it is complete when an
// answer comes back.
std::optional<std::any> Session::pick(std::string_view kind) {
    const std::string text = pickPrompt(kind);
    say(text);
    std::any value;
    const auto answer = ask({{"type", "pick"}, {"kind", std::string(kind)}, {"text", text}},
                            [&](const std::string& typed, std::string& error) {
                                if (!pickParser_) {
                                    error = "picks cannot be answered here";
                                    return false;
                                }
                                return pickParser_(std::string(kind), typed, value, error);
                            });
    say(answer ? "  " + *answer : "  *Cancel*");
    if (!answer) return std::nullopt;
    return value;
}

// Feeds a message loop that a control runs itself while the mouse button is held, when step() is
// not in charge. Inputs become window messages for hwnd; false tells the loop to end because the
// window is gone or the session is stopping.
bool Session::nextTrackingMessage(HWND hwnd, MSG& msg) {
    using K = Input::Kind;
    for (;;) {
        CWnd* w = CWnd::FromHandle(hwnd);
        if (!w || stopping()) return false;
        syncClock();
        std::optional<Input> in = pop(0ms);
        if (!in) {
            // Publishing before each wait lets the page see the drag as it goes.
            publish();
            in = pop(kLoopWait);
        }
        if (!in) continue;
        dirty_ = true;
        // Looked up again because time has passed since the top of the loop, and w is used below.
        if (!CWnd::FromHandle(hwnd)) return false;
        const UINT mk = ((in->keys & win::kShift) ? MK_SHIFT : 0) | ((in->keys & win::kCtrl) ? MK_CONTROL : 0);
        switch (in->kind) {
        case K::MouseMove:
        case K::MouseDown:
        case K::MouseUp:
        case K::DoubleClick:
        case K::RightClick: {
            const bool up = in->kind == K::MouseUp;
            const bool right = in->kind == K::RightClick;
            win::setCursorPos(in->at);
            // Keeps the key state in step with the message, for code that asks for the button's
            // state directly.
            win::setKeyDown(VK_LBUTTON, !up && !right);
            POINT at = in->at;
            w->ScreenToClient(&at);
            // A double click has no message of its own here and arrives as a button press, like a
            // plain press.
            const UINT message = up ? WM_LBUTTONUP : right ? WM_RBUTTONDOWN : in->kind == K::MouseMove ? WM_MOUSEMOVE : WM_LBUTTONDOWN;
            // The button flag is set while the button is held and left out of a release or right
            // click. A move with Shift gives MK_SHIFT and MK_LBUTTON, 4 + 1 = 5; the release gives
            // 4.
            msg = MSG{hwnd, message, WPARAM(mk | (up || right ? 0 : MK_LBUTTON)), MAKELPARAM(WORD(at.x), WORD(at.y)),
                      win::clockNow(), in->at};
            // Tells mouse(), still waiting in its mouseDown() call, to forget the pressed window.
            // A right click counts as a release too.
            if (up || right) trackingReleased_ = true;
            return true;
        }
        case K::Key:
            // The 1 is the repeat count of the key message.
            msg = MSG{hwnd, WM_KEYDOWN, WPARAM(in->vk), 1, win::clockNow(), win::cursorPos()};
            return true;
        // Passed on so that a prompt further out can receive its answer; the loop then goes on
        // waiting for the mouse.
        case K::Answer: handle(*in); break;
        // Typing, the wheel and menu choices are dropped with a note, not saved for after the
        // release.
        default: say("(ignored while the mouse button is held)"); break;
        }
    }
}

}  // namespace vrk::host::live
