/*
 * Exercises a live session against a real driver fixture. The tests play the person at the page:
 * they queue text, keys, clicks and answers, and read back the published state, the window details
 * and the encoded frames. Modal calls such as DoModal, MessageBox and pick block the test's own
 * thread, so whatever must react to them is either queued beforehand or sent from a second thread,
 * which is joined before the test goes on. The fixture starts the session for each test and
 * uninstalls it afterwards, and parsing and token tests run without it.
 */
#include "host/live/session.h"

#include <gtest/gtest.h>

#include <thread>

#include "host/live/server.h"
#include "platform/os/utf.h"
#include "platform/win/common_dialogs.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/resources.h"
#include "platform/win/testing/driver_fixture.h"

namespace vrk::host::live {
namespace {

using namespace std::chrono_literals;
using win::DialogTemplate;
namespace rc = win::rc;

constexpr UINT IDD_FORM = 7001;
constexpr int IDC_NAME = 7010;

// Built on the first call and then kept in a static, so SetUp registers the same table for every
// test of the fixture.
win::ResourceTable& formTable() {
    static win::ResourceTable t = [] {
        win::ResourceTable table("live");
        table.addDialog({.id = IDD_FORM, .cx = 160, .cy = 70, .caption = u"Form",
                         .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                         .items = {rc::editText(IDC_NAME, 10, 10, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP),
                                   rc::defPushButton(u"OK", IDOK, 10, 45, 50, 14),
                                   rc::pushButton(u"Cancel", IDCANCEL, 70, 45, 50, 14)}});
        return table;
    }();
    return t;
}

// Keeps the text of its name field when OK ends it.
class FormDialog : public CDialog {
public:
    FormDialog() : CDialog(IDD_FORM) {}
    std::u16string name;

protected:
    // The field is read before CDialog::OnOK ends the dialog, while its control still exists;
    // Cancel never comes here and leaves the name empty.
    void OnOK() override {
        name = GetDlgItemText(IDC_NAME);
        CDialog::OnOK();
    }
};

class SessionTest : public win::testing::DriverFixture {
protected:
    // The base fixture goes first, and the form's template is registered before the session
    // starts, so each test can open FormDialog at once.
    void SetUp() override {
        DriverFixture::SetUp();
        resources = win::registerResources(formTable());
        session.start();
    }
    // Undoes SetUp in reverse: the session is uninstalled while the driver fixture still stands,
    // and the templates go last.
    void TearDown() override {
        session.uninstall();
        DriverFixture::TearDown();
        win::unregisterResources(resources);
    }

    static Input text(std::u16string t) {
        Input in;
        in.kind = Input::Kind::Text;
        in.text = std::move(t);
        return in;
    }
    static Input key(UINT vk) {
        Input in;
        in.kind = Input::Kind::Key;
        in.vk = vk;
        return in;
    }
    static Input mouse(Input::Kind kind, POINT at) {
        Input in;
        in.kind = kind;
        in.at = at;
        return in;
    }
    // What the page sees: the published state, once it satisfies `ready`.
    Json stateWhen(const std::function<bool(const Json&)>& ready) {
        // Each wait is given the version seen last. With 500 waits of at most 20 ms the loop gives
        // up after about ten seconds, fails the test and returns a null Json instead of hanging.
        std::uint64_t version = 0;
        for (int i = 0; i < 500; ++i) {
            auto [v, text] = session.waitForState(version, 20ms);
            version = v;
            if (text.empty()) continue;
            Json state = Json::parse(text);
            if (ready(state)) return state;
        }
        ADD_FAILURE() << "the state never got ready";
        return Json();
    }
    // Clicks the centre of control `id` of the window captioned `caption`, as the page would,
    // once publish() has shown it.
    void clickWhenShown(const std::u16string& caption, int id) {
        // The window details carry captions as UTF-8, so the caption is converted once before the
        // comparisons.
        const std::string c = os::utf16ToUtf8(caption);
        for (int i = 0; i < 500; ++i) {
            const std::string detail = session.windowsDetail();
            if (!detail.empty()) {
                for (const Json& w : Json::parse(detail)) {
                    if (w["caption"] != c) continue;
                    for (const Json& control : w["controls"]) {
                        if (control["id"] != id) continue;
                        // A control at x 10 with width 50 is clicked at 10 + 50 / 2 = 35; the
                        // height works alike.
                        const POINT at{control["x"].get<int>() + control["w"].get<int>() / 2,
                                       control["y"].get<int>() + control["h"].get<int>() / 2};
                        // A button counts as clicked only when press and release both land on it,
                        // so the pair is queued at one point.
                        session.queue(mouse(Input::Kind::MouseDown, at));
                        session.queue(mouse(Input::Kind::MouseUp, at));
                        return;
                    }
                }
            }
            // The window may not be up or published yet, hence another look every 10 ms, for about
            // five seconds in all.
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << "no control " << id << " in a window \"" << c << "\"";
    }

    HINSTANCE resources = HINSTANCE_NULL;
    Session session;
};

TEST(LiveInputTest, ParsesWhatThePageSendsAndRefusesTheRest) {
    std::vector<Input> in;
    std::string error;
    // An assertion rather than an expectation, because the lines below index into the parsed list.
    ASSERT_TRUE(parseInputs(R"([{"type":"down","x":10,"y":20,"shift":true},{"type":"text","text":"ä1"},
                               {"type":"answer","serial":3,"answer":null},{"type":"key","vk":13,"ctrl":true}])",
                            in, error))
        << error;
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[0].kind, Input::Kind::MouseDown);
    EXPECT_EQ(in[0].at.x, 10);
    EXPECT_EQ(in[0].keys, win::kShift);
    EXPECT_EQ(in[1].text, u"ä1");
    // A JSON null leaves the answer without a value, the same form that cancels a pick further
    // down.
    EXPECT_FALSE(in[2].answer.has_value());
    EXPECT_EQ(in[2].serial, 3);
    EXPECT_EQ(in[3].vk, 13u);
    EXPECT_EQ(in[3].keys, win::kCtrl);

    // One move object followed by 64 more makes 65 inputs, each valid by itself, so it is the size
    // of the message that gets it refused. The 1088 blanks in front make it longer still.
    const std::string tooMany = "[" + std::string(64 * 17, ' ') + R"({"type":"move"})" + [] {
        std::string s;
        for (int i = 0; i < 64; ++i) s += R"(,{"type":"move"})";
        return s;
    }() + "]";
    for (const std::string& bad : std::vector<std::string>{"", "{", "[1]", R"({"type":"fly"})", R"({"type":"key"})", R"({"type":"key","vk":999})",
                                  R"({"type":"down","x":"left"})", R"({"type":"down","x":1e12})", R"({"type":"text","text":""})",
                                  R"({"type":"text","text":7})", R"({"type":"answer","answer":5})",
                                  R"({"type":"text","text":")" + std::string(300, 'a') + "\"}", tooMany}) {
        // Both are emptied before each case, so the checks prove that this very message set an
        // error and added no input.
        in.clear();
        error.clear();
        EXPECT_FALSE(parseInputs(bad, in, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_TRUE(in.empty()) << bad;
    }
}

TEST(LiveTokenTest, TokensAreRandomAndComparedWhole) {
    const std::string a = newToken(), b = newToken();
    EXPECT_EQ(a.size(), 32u);
    // No character outside the set is found, so all 32 are lower-case hexadecimal digits.
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    EXPECT_TRUE(sameToken(a, a));
    EXPECT_FALSE(sameToken(b, a));
    // A token one character short and one with a character too many are both refused, so a
    // matching beginning is not enough.
    EXPECT_FALSE(sameToken(a.substr(0, 31), a));
    EXPECT_FALSE(sameToken(a + "0", a));
    EXPECT_FALSE(sameToken("", ""));
}

TEST_F(SessionTest, AModalDialogWaitsForThePersonsKeys) {
    // Queued before the dialog exists, since DoModal keeps this thread until the dialog ends. The
    // session delivers the text and the Enter from inside the modal loop: the text lands in the
    // name field and Enter presses OK, the default button.
    session.queue(text(u"Anna"));
    session.queue(key(VK_RETURN));
    FormDialog form;
    EXPECT_EQ(form.DoModal(), IDOK);
    EXPECT_EQ(form.name, u"Anna");

    session.queue(key(VK_ESCAPE));
    FormDialog again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(SessionTest, StoppingEndsAModalDialogWithCancel) {
    // Waits until the state says a modal dialog is up, so that the stop meets a running DoModal
    // and not an idle session.
    std::thread stopper([&] {
        stateWhen([](const Json& s) { return s["modal"] == true; });
        session.requestStop();
    });
    FormDialog form;
    EXPECT_EQ(form.DoModal(), IDCANCEL);
    stopper.join();
    // Once stopped, a step reports false, which tells a loop around it to end.
    EXPECT_FALSE(session.step(0ms));
}

TEST_F(SessionTest, AMessageBoxIsAnsweredByClickingItsButton) {
    // The click has to come from another thread, because MessageBox returns only when the box has
    // its answer.
    std::thread person([&] { clickWhenShown(u"Question", IDNO); });
    EXPECT_EQ(::MessageBox(HWND_NULL, u"Keep the changes?", u"Question", MB_YESNO | MB_ICONQUESTION), IDNO);
    person.join();
    // The box is gone once answered.
    session.publish();
    EXPECT_EQ(Json::parse(session.windowsDetail()).size(), 0u);
}

TEST_F(SessionTest, APickTakesOnlyAnAnswerOfItsKind) {
    // Accepts just "xp" and turns it into a value; any other text is refused with a message that
    // shows up in the prompt's error.
    session.setPickParser([](const std::string&, const std::string& typed, std::any& value, std::string& error) {
        if (typed != "xp") {
            error = "not a plane";
            return false;
        }
        value = std::string("world x");
        return true;
    });
    int firstSerial = 0;
    std::thread person([&] {
        const Json asked = stateWhen([](const Json& s) { return !s["prompt"].is_null(); });
        EXPECT_EQ(asked["prompt"]["kind"], "plane");
        // Written on the other thread and read by the second half of the test only after the join.
        firstSerial = asked["prompt"]["serial"].get<int>();
        Input answer;
        answer.kind = Input::Kind::Answer;
        answer.serial = asked["prompt"]["serial"].get<int>();
        answer.answer = "7x";
        session.queue(answer);
        // Waiting for the error proves that "7x" was handled and that the question is still open
        // before more answers are sent.
        stateWhen([](const Json& s) { return !s["prompt"].is_null() && s["prompt"]["error"] == "not a plane"; });
        Input stale = answer;
        stale.serial += 100;  // an answer to a question no longer asked changes nothing
        session.queue(stale);
        // The same serial is used again: a refused answer does not turn the prompt into a new
        // question.
        answer.answer = "xp";
        session.queue(answer);
    });
    std::optional<std::any> picked = session.pick("plane");
    person.join();
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(std::any_cast<std::string>(*picked), "world x");

    // The state published last may still show the first question: wait for the second.
    std::thread canceller([&] {
        const Json asked = stateWhen([&](const Json& s) {
            return !s["prompt"].is_null() && s["prompt"]["serial"].get<int>() != firstSerial;
        });
        // An answer with the right serial but no value cancels, so pick returns nothing.
        Input cancel;
        cancel.kind = Input::Kind::Answer;
        cancel.serial = asked["prompt"]["serial"].get<int>();
        session.queue(cancel);
    });
    EXPECT_FALSE(session.pick("plane").has_value());
    canceller.join();
}

TEST_F(SessionTest, OnlyWindowsThatChangedAreEncodedAgain) {
    CDialog form;
    ASSERT_TRUE(form.Create(IDD_FORM));
    // The count returned is that of the windows encoded: one for the new form, then none while
    // nothing changes.
    EXPECT_EQ(session.publish(), 1);
    const std::uint64_t version = session.waitForState(0, 0ms).first;
    EXPECT_EQ(session.publish(), 0);
    EXPECT_EQ(session.waitForState(0, 0ms).first, version) << "nothing changed, so the pages hear nothing";
    const int handle = int(form.GetSafeHwnd());
    const auto first = session.frame(handle);
    ASSERT_TRUE(first);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(first->substr(1, 3), "PNG");

    // Typed text goes to the control with the focus, and handleQueued delivers it here because no
    // modal loop is running.
    form.GetDlgItem(IDC_NAME)->SetFocus();
    session.queue(text(u"x"));
    session.handleQueued();
    EXPECT_EQ(session.publish(), 1);
    EXPECT_NE(*session.frame(handle), *first);
    EXPECT_NE(session.windowsDetail().find("\"text\":\"x\""), std::string::npos);

    form.DestroyWindow();
    session.publish();
    // Publishing after the window is destroyed drops its frame as well.
    EXPECT_FALSE(session.frame(handle));
}

TEST_F(SessionTest, TimersFireAsRealTimePasses) {
    // Static because the callback is a plain function pointer and its lambda can capture nothing;
    // set to zero so that a repeated run starts afresh.
    static int fired;
    fired = 0;
    const UINT_PTR timer = win::setTimer(HWND_NULL, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) { ++fired; });
    ASSERT_NE(timer, 0u);
    // The timer is due after 30 ms; the five seconds only keep a timer that never fires from
    // hanging the test.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (fired == 0 && std::chrono::steady_clock::now() < end) session.step(10ms);
    EXPECT_GE(fired, 1);
    win::killTimer(HWND_NULL, timer);
}

TEST_F(SessionTest, TheOldestPageDrivesAndTheNextTakesOver) {
    const int first = session.connect(), second = session.connect();
    EXPECT_TRUE(session.drives(first));
    EXPECT_FALSE(session.drives(second));
    // The first page leaving hands control to the second, and the number of the one that left no
    // longer drives.
    session.disconnect(first);
    EXPECT_TRUE(session.drives(second));
    EXPECT_FALSE(session.drives(first));
}

}  // namespace
}  // namespace vrk::host::live
