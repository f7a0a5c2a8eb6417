#pragma once
// The live view's session: the interactive driver that stands for the person at a web page.
//
// The window system stays single-threaded. The server's threads only queue the page's input
// (queue()) and hand out what publish() left behind: the state of the page as JSON text and the
// PNG of each top-level window, re-encoded only when its pixels changed. The main thread runs
// step(): one input at a time through the same actions the scripted driver offers, the clock
// moved on to real time, and a fresh picture once the queue is empty. A modal dialog, a message
// box, a file dialog, a popup menu, a pick and a tracking loop all wait in step() for the
// person, so nested loops see the input in the order it came.
#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/win/gdi/bitmap.h"
#include "platform/win/scripted_driver.h"

namespace vrk::host::live {

using Json = nlohmann::ordered_json;

// One thing the person did in the page. Points are screen coordinates (the page draws each
// window where it stands on the screen).
struct Input {
    enum class Kind { MouseDown, MouseUp, MouseMove, DoubleClick, RightClick, Wheel, Key, Text, Launch, Answer };
    Kind kind = Kind::MouseMove;
    POINT at{};
    UINT keys = 0;  // win::kShift, kCtrl, kAlt
    UINT vk = 0;
    int delta = 0;          // wheel: multiples of 120 per notch, up positive
    std::u16string text;    // typed text
    int item = -1;          // launcher: its index in the menu
    int serial = 0;         // answer: the prompt it answers
    std::optional<std::string> answer;  // answer: nothing for Cancel
};

// Parses what the page sent: one input or an array of them, in order; false (with `error`) for
// anything malformed, and then nothing is taken.
bool parseInputs(const std::string& body, std::vector<Input>& inputs, std::string& error);

class Session : public win::ScriptedDriver {
public:
    // Turns the text a person typed for a pick into the value the core expects; false (with
    // `error`) when it does not fit the kind.
    using PickParser = std::function<bool(const std::string& kind, const std::string& text, std::any& value,
                                          std::string& error)>;
    using Launch = std::function<void(int item)>;

    Session();
    ~Session() override;

    // ---- Any thread
    // Queues an input for the main thread; runs of mouse moves collapse into the newest.
    void queue(Input input);
    // Ends serving: every loop that waits for the person gives up (a modal dialog ends with
    // Cancel, a message box with its cancel answer).
    void requestStop();
    bool stopping() const { return stop_.load(); }
    // The state of the page as JSON text and its version; waits up to `timeout` for a version
    // newer than `after`.
    std::pair<std::uint64_t, std::string> waitForState(std::uint64_t after, std::chrono::milliseconds timeout);
    // The windows with their controls (identifier, class, text, screen rectangle, states), as
    // publish() last saw them.
    std::string windowsDetail();
    // The PNG of a window as last published; null when there is none.
    std::shared_ptr<const std::string> frame(int handle);
    // Pages: each gets a number; the oldest one still connected drives, the others watch.
    int connect();
    void disconnect(int client);
    bool drives(int client);
    int driverClient();

    // ---- The main thread
    // Sets what the page's menu offers and who opens its entries; `menu` is a JSON array.
    void setMenu(Json menu, Launch launch);
    void setPickParser(PickParser parser) { pickParser_ = std::move(parser); }
    // Makes this the driver and starts the clock following real time.
    void start();
    // Handles the next input (waiting up to `wait` for one), moves the clock on and publishes
    // when the queue is empty; false once stopping.
    bool step(std::chrono::milliseconds wait);
    // Steps until stopping.
    void serve();
    // Handles every queued input now, without waiting.
    void handleQueued();
    // Paints every top-level window, encodes those whose pixels changed and publishes the
    // state. Returns the number of windows re-encoded.
    int publish();
    // A line for the page's command line area (the host's own notes).
    void say(const std::string& text);
    // A record to show in the page (the latest of each name is kept).
    void showRecord(const std::string& name, const Json& value);
    int modalDepth() const { return modalDepth_; }

    // ---- Driver
    void runModal(CDialog& dialog) override;
    int messageBox(const win::MessageBoxRequest& request) override;
    std::optional<std::u16string> fileDialog(const win::FileDialogRequest& request) override;
    bool nextTrackingMessage(HWND hwnd, MSG& msg) override;
    UINT popupMenu(const win::MenuRequest& request) override;
    std::optional<std::any> pick(std::string_view kind) override;

private:
    struct Published {
        std::uint64_t version = 0;
        std::string state;
        std::string detail;
        std::map<int, std::shared_ptr<const std::string>> frames;
    };
    struct Painted {
        win::Raster raster;
        int version = 0;
    };

    std::optional<Input> pop(std::chrono::milliseconds wait);
    void handle(const Input& input);
    void mouse(const Input& input);
    void keyboard(const Input& input);
    // The top-level window under a screen point, top of the z-order first; the CAD program's
    // frames do not count.
    HWND topAt(POINT screen) const;
    // The top-level window that takes keys: the one holding the focus, else the active one.
    HWND keyWindow() const;
    void syncClock();
    void drainErrors();
    // Shows `prompt` in the page and steps until the person answers it; nothing when stopping
    // or cancelled.
    std::optional<std::string> ask(Json prompt, const std::function<bool(const std::string&, std::string&)>& accept);
    void onCommandLine(std::u16string_view text);
    void bump();

    // Shared with the server's threads.
    mutable std::mutex mutex_;
    std::condition_variable inputReady_;
    std::condition_variable stateReady_;
    std::deque<Input> inputs_;
    Published published_;
    std::set<int> clients_;
    int nextClient_ = 1;
    std::atomic<bool> stop_{false};

    // The main thread's own.
    std::map<HWND, Painted> painted_;
    std::string console_;
    std::vector<std::string> notes_;
    Json menu_ = Json::array();
    Json records_ = Json::object();
    Launch launch_;
    PickParser pickParser_;
    std::optional<Json> prompt_;
    int promptSerial_ = 0;
    std::optional<Input> answer_;
    HWND pressTop_ = HWND_NULL;
    bool trackingReleased_ = false;
    int modalDepth_ = 0;
    bool dirty_ = true;
    bool started_ = false;
    int listener_ = -1;
    std::chrono::steady_clock::time_point clockStart_;
    DWORD clockBase_ = 0;
    std::chrono::steady_clock::time_point lastPublish_;
    std::size_t journalSeen_ = 0;
    int frameCounter_ = 0;
};

}  // namespace vrk::host::live
