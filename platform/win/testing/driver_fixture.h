#pragma once
// A GoogleTest fixture for tests that act as the person: a fresh window system, a scripted driver
// in charge, and at tear-down a failure for every error the window system or the driver recorded
// (an unscripted dialog or message box, an unused script, an action on a window that is gone, a
// dialog that could not be created) and for a resource switch left open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/resources.h"
#include "platform/win/scripted_driver.h"
#include "platform/win/window_system.h"

namespace vrk::win::testing {

class DriverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetWindowSystem();
        resourcesAtStart_ = AfxGetResourceHandle();
        driver.install();
    }

    void TearDown() override {
        driver.checkFinished();
        for (const std::string& e : takeErrors()) ADD_FAILURE() << "window system: " << e;
        if (AfxGetResourceHandle() != resourcesAtStart_) {
            ADD_FAILURE() << "the test left the resource handle switched";
            AfxSetResourceHandle(resourcesAtStart_);
        }
        resetWindowSystem();
        driver.uninstall();
    }

    // Takes the errors recorded so far, for a test that provokes one on purpose.
    static std::vector<std::string> expectErrors() { return takeErrors(); }
    // Whether any error recorded so far contains `part` (and takes them all).
    static bool tookErrorContaining(const std::string& part) {
        for (const std::string& e : takeErrors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    ScriptedDriver driver;

private:
    HINSTANCE resourcesAtStart_ = HINSTANCE_NULL;
};

}  // namespace vrk::win::testing
