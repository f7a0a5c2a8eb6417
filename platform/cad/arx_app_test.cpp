/*
 * Checks how an application is attached to the CAD host, messaged, and taken out again. Most tests
 * drive a fake application made of two plain functions. The fixture resets the fake's settings and
 * the host registry, attach() passes the functions to the host, and the recorded messages show
 * what the host sent and in which order. The last test goes through real shared library loading
 * instead, with one path that cannot be loaded and one library without the entry point.
 */
#include "platform/cad/arx_app.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cad/rx_registry.h"

namespace {

// A stand-in application that makes itself unloadable on load when asked to, as a real one does.
struct FakeApp {
    // These are static because the host gets plain function pointers, which carry no object. They
    // therefore outlive a test, and SetUp has to reset them.
    static inline std::vector<std::pair<AcRx::AppMsgCode, void*>> messages;
    static inline bool unlockOnLoad = true;
    static inline AcRx::AppRetCode answer = AcRx::kRetOK;
    static inline int version = vrk::cad::kApiVersion;

    static AcRx::AppRetCode entry(AcRx::AppMsgCode msg, void* appId) {
        messages.emplace_back(msg, appId);
        // An application counts as locked until it unlocks itself, so with unlockOnLoad false a
        // later unload() is refused.
        if (msg == AcRx::kInitAppMsg && unlockOnLoad) {
            if (auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))) {
                linker->unlockApplication(appId);
                linker->registerAppMDIAware(appId);
            }
        }
        // The answer goes back for whichever message came in; with kRetError the load itself is
        // refused.
        return answer;
    }
    static int apiVersion() { return version; }
};

class ArxAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        vrk::cad::resetHostRegistry();
        FakeApp::messages.clear();
        FakeApp::unlockOnLoad = true;
        FakeApp::answer = AcRx::kRetOK;
        FakeApp::version = vrk::cad::kApiVersion;
    }
    std::unique_ptr<vrk::cad::ArxApplication> attach() {
        // Emptied first, so that text found afterwards belongs to this attempt.
        error.clear();
        return vrk::cad::ArxApplication::attach("fake", FakeApp::entry, FakeApp::apiVersion, error);
    }
    std::string error;
};

TEST_F(ArxAppTest, LoadAndUnloadMessagesCarryTheAppId) {
    auto app = attach();
    ASSERT_NE(app, nullptr) << error;
    ASSERT_EQ(FakeApp::messages.size(), 1u);
    EXPECT_EQ(FakeApp::messages[0], std::make_pair(AcRx::kInitAppMsg, app->appId()));
    EXPECT_FALSE(vrk::cad::hostLinker().isApplicationLocked(app->appId()));
    EXPECT_TRUE(vrk::cad::hostLinker().isAppMDIAware(app->appId()));

    // Unlocked during load, the application may go at once. The count stays at two after the
    // reset, one load and one unload, so the destructor sends nothing for an application already
    // unloaded.
    EXPECT_TRUE(app->unload());
    EXPECT_FALSE(app->isLoaded());
    app.reset();  // no second unload message
    ASSERT_EQ(FakeApp::messages.size(), 2u);
    EXPECT_EQ(FakeApp::messages[1].first, AcRx::kUnloadAppMsg);
}

TEST_F(ArxAppTest, LockedApplicationStaysUntilForced) {
    FakeApp::unlockOnLoad = false;
    auto app = attach();
    ASSERT_NE(app, nullptr);
    // The refusal happens before the application hears of it: the count is still one, the load
    // message.
    EXPECT_FALSE(app->unload());
    EXPECT_TRUE(app->isLoaded());
    EXPECT_EQ(FakeApp::messages.size(), 1u);
    app.reset();  // the host going away unloads it all the same
    ASSERT_EQ(FakeApp::messages.size(), 2u);
    EXPECT_EQ(FakeApp::messages[1].first, AcRx::kUnloadAppMsg);
}

TEST_F(ArxAppTest, RefusedApplicationsGetNoUnload) {
    // A version mismatch is found before the entry point is called, so no message is recorded at
    // all.
    FakeApp::version = vrk::cad::kApiVersion + 1;
    EXPECT_EQ(attach(), nullptr);
    EXPECT_NE(error.find("built for application interface 18"), std::string::npos) << error;
    EXPECT_TRUE(FakeApp::messages.empty());

    FakeApp::version = vrk::cad::kApiVersion;
    // Here the entry point is called once with the load message and says no. The count of one
    // shows that no unload message follows a refused load.
    FakeApp::answer = AcRx::kRetError;
    EXPECT_EQ(attach(), nullptr);
    EXPECT_EQ(error, "fake refused to load");
    EXPECT_EQ(FakeApp::messages.size(), 1u);

    // Called directly, without the fixture's clearing of error. The exact comparison shows that
    // the earlier refusal text is replaced, not added to.
    EXPECT_EQ(vrk::cad::ArxApplication::attach("none", nullptr, FakeApp::apiVersion, error), nullptr);
    EXPECT_EQ(error, "none is no application: it does not export acrxEntryPoint");
}

TEST(ArxApplicationFile, RefusesWhatIsNoApplication) {
    std::string error;
    EXPECT_EQ(vrk::cad::ArxApplication::load("/no/such/library.so", error), nullptr);
    EXPECT_NE(error.find("cannot load /no/such/library.so"), std::string::npos) << error;

    error.clear();
    // The C math library loads well enough, so this gets past the loading step and fails on the
    // missing symbol.
    EXPECT_EQ(vrk::cad::ArxApplication::load("libm.so.6", error), nullptr);
    EXPECT_NE(error.find("does not export acrxEntryPoint"), std::string::npos) << error;
}

}  // namespace
