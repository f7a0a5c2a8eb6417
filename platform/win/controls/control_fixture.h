/*
 * Gives each control test a fresh parent window and a log of what the controls report to it.
 * Controls made as its children send WM_COMMAND and WM_NOTIFY, which the parent stores as pairs of
 * identifier and code in order of arrival. Tests drain the log between steps, so that each check
 * sees only the notes since the last one.
 */
#pragma once
// A parent window that records what its controls tell it, for the control tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win/controls/control_defs.h"
#include "platform/win/window_system.h"
#include "platform/win/wnd.h"

namespace vrk::win::testing {

struct Note {
    int id;
    int code;
    friend bool operator==(const Note&, const Note&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Note& n) { return os << "{" << n.id << ", " << n.code << "}"; }

class RecordingParent : public CWnd {
public:
    std::vector<Note> notes;
    LRESULT notifyAnswer = 0;  // what WM_NOTIFY answers (TCN_SELCHANGING: TRUE forbids)

    std::vector<Note> take() {
        std::vector<Note> out;
        out.swap(notes);
        return out;
    }
    // Takes the notes of control `id`, leaving the others.
    std::vector<int> codesOf(int id) {
        std::vector<int> out;
        std::vector<Note> rest;
        for (auto& n : notes) {
            if (n.id == id) out.push_back(n.code);
            else rest.push_back(n);
        }
        notes.swap(rest);
        return out;
    }

protected:
    BOOL OnCommand(WPARAM w, LPARAM) override {
        // The code sits in the high word; going through short keeps its sign, so 0xFFFF becomes -1
        // and not 65535.
        notes.push_back({LOWORD(w), int(short(HIWORD(w)))});
        return TRUE;
    }
    BOOL OnNotify(WPARAM, LPARAM l, LRESULT* result) override {
        const auto* h = reinterpret_cast<const NMHDR*>(l);
        // Only the two numbers are copied, as the header belongs to the sender. Common control
        // codes are negative values held unsigned, so the cast to int lets tests compare with
        // int(TCN_SELCHANGE).
        notes.push_back({int(h->idFrom), int(h->code)});
        *result = notifyAnswer;
        return TRUE;
    }
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = std::make_unique<RecordingParent>();
        ASSERT_TRUE(parent_->CreateEx(0, u"VorkanTestParent", u"Test", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override {
        // The parent goes first, so that errors raised while windows are destroyed are still
        // caught by the check; the reset comes last.
        parent_.reset();
        EXPECT_TRUE(vrk::win::takeErrors().empty());
        vrk::win::resetWindowSystem();
    }

    // A control made by class name, as a dialog template makes it.
    template <class T>
    T& make(std::u16string_view className, DWORD style, CRect rect, UINT id, std::u16string_view text = u"") {
        CWnd* w = vrk::win::newWindowOfClass(className);
        EXPECT_TRUE(w->CreateEx(0, className, text, WS_CHILD | WS_VISIBLE | style, rect, parent_.get(), id));
        T* t = dynamic_cast<T*>(w);
        EXPECT_NE(t, nullptr);
        return *t;
    }

    std::unique_ptr<RecordingParent> parent_;
};

}  // namespace vrk::win::testing
