#include "module/frame/anchor_layout.h"

#include <memory>
#include <vector>

#include "module/frame/frame_fixture.h"

namespace vrk::ui::testing {
namespace {

class AnchorLayoutTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // A frameless top-level window: its outer and client sizes are the same.
        ASSERT_TRUE(window.CreateEx(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    }
    CWnd& child(int id, const CRect& rect, const char16_t* cls = u"BUTTON", CWnd* parent = nullptr) {
        children.push_back(std::make_unique<CWnd>());
        EXPECT_TRUE(children.back()->Create(cls, u"", WS_CHILD | WS_VISIBLE, rect, parent ? parent : &window, id));
        return *children.back();
    }
    void resize(int width, int height) { window.MoveWindow(0, 0, width, height); }

    CWnd window;
    std::vector<std::unique_ptr<CWnd>> children;
};

TEST_F(AnchorLayoutTest, CodesPlaceEachAxisAndScaledValuesTruncateTowardZero) {
    struct Case {
        int horizontal, vertical;
        CRect before, after;
    };
    // The window grows from 200 x 100 to 299 x 151: the ratios are 1.495 and 1.51.
    const std::vector<Case> cases = {
        {0, 0, {20, 10, 60, 30}, {29, 15, 89, 45}},      // scales both ways
        {5, 3, {20, 10, 60, 30}, {119, 10, 159, 30}},    // a button at the right, top fixed
        {6, 6, {20, 10, 60, 30}, {20, 10, 159, 81}},     // a grid filling what the window gains
        {0, 0, {-15, -7, 60, 30}, {-22, -10, 89, 45}},   // toward zero, not down
        {1, 2, {20, 10, 60, 30}, {29, 10, 69, 45}},      // single bits
        {4, 4, {20, 10, 60, 30}, {29, 15, 159, 81}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) child(int(100 + i), cases[i].before);

    HvAnchorLayout layout;
    layout.setUp(window);
    ASSERT_EQ(layout.entries().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(layout.setCodes(int(100 + i), cases[i].horizontal, cases[i].vertical));

    resize(299, 151);
    layout.place();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(children[i]->GetWindowRectInParent(), cases[i].after)
            << "codes " << cases[i].horizontal << "/" << cases[i].vertical;

    // Back to the recorded size: everything is where it started.
    resize(200, 100);
    layout.place();
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(children[i]->GetWindowRectInParent(), cases[i].before);
}

TEST_F(AnchorLayoutTest, OnlyDirectChildrenRecordedBeforeSetUpAndNoToolbarsMove) {
    CWnd& frame = child(1, {0, 0, 100, 50});
    CWnd& inner = child(2, {10, 10, 30, 20}, u"BUTTON", &frame);
    CWnd& toolbar = child(3, {0, 0, 200, 20}, u"toolbarwindow32");
    HvAnchorLayout layout;
    layout.setUp(window);
    EXPECT_EQ(layout.entries().size(), 1u);

    EXPECT_FALSE(layout.setCodes(2, 6, 6));  // a grandchild
    EXPECT_FALSE(layout.setCodes(3, 6, 6));  // a toolbar
    EXPECT_FALSE(layout.setCodes(99, 6, 6));
    EXPECT_EQ(layout.entries()[0].horizontal, 0);

    CWnd& late = child(4, {50, 50, 70, 60});
    resize(400, 200);
    layout.place();
    EXPECT_EQ(frame.GetWindowRectInParent(), CRect(0, 0, 200, 100));
    EXPECT_EQ(inner.GetWindowRectInParent(), CRect(10, 10, 30, 20));
    EXPECT_EQ(toolbar.GetWindowRectInParent(), CRect(0, 0, 200, 20));
    EXPECT_EQ(late.GetWindowRectInParent(), CRect(50, 50, 70, 60));
}

TEST_F(AnchorLayoutTest, NoWindowNoEntriesAndGoneWindowsAreLeftAlone) {
    HvAnchorLayout layout;
    child(1, {0, 0, 10, 10});
    layout.setUp(window);
    layout.setUp(HWND_NULL);
    EXPECT_TRUE(layout.entries().empty());
    EXPECT_FALSE(layout.setCodes(1, 3, 3));
    layout.place();

    layout.setUp(window);
    children.front()->DestroyWindow();
    resize(400, 200);
    layout.place();  // the child is gone: nothing to place
    window.DestroyWindow();
    layout.place();  // the window is gone: nothing at all
}

}  // namespace
}  // namespace vrk::ui::testing
