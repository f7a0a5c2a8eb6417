/*
 * Checks the registry and its two services through the pointers the registry hands out. The
 * services are shared by the whole process, so the fixture resets them before and after each test.
 * Within a test the steps build on one another, so moving a call changes what later expectations
 * see.
 */
#include "platform/cad/rx_registry.h"

#include <gtest/gtest.h>

#include <string>


namespace {

class HostRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { vrk::cad::resetHostRegistry(); }
    void TearDown() override { vrk::cad::resetHostRegistry(); }
};

// These are never called; the tests only compare their addresses to see which command a lookup
// found.
void noop() {}
void other() {}

TEST_F(HostRegistryTest, LinkerIsReachedByNameAndRemembersPermissions) {
    // Any address serves as an application, since the linker compares it and never reads through
    // it.
    int app = 0;
    AcRxDynamicLinker* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(u"DynamicLinker"));
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker, &vrk::cad::hostLinker());
    EXPECT_TRUE(linker->isApplicationLocked(&app));
    EXPECT_FALSE(linker->isAppMDIAware(&app));
    EXPECT_TRUE(linker->unlockApplication(&app));
    EXPECT_TRUE(linker->registerAppMDIAware(&app));
    EXPECT_FALSE(linker->isApplicationLocked(&app));
    EXPECT_TRUE(linker->isAppMDIAware(&app));
    EXPECT_FALSE(linker->unlockApplication(nullptr));
    linker->forget(&app);
    EXPECT_TRUE(linker->isApplicationLocked(&app));

    // The wrong kind of object does not cast, and a missing entry gives no object.
    EXPECT_EQ(AcEdCommandStack::cast(acrxSysRegistry()->at(u"DynamicLinker")), nullptr);
    EXPECT_EQ(AcRxDynamicLinker::cast(acrxSysRegistry()->at(u"NoSuchEntry")), nullptr);
    EXPECT_EQ(acrxSysRegistry()->remove(u"DynamicLinker"), linker);
    EXPECT_EQ(AcRxDynamicLinker::cast(acrxSysRegistry()->at(u"DynamicLinker")), nullptr);
    vrk::cad::resetHostRegistry();
    // The same address comes back because the reset assigns into the existing linker.
    EXPECT_EQ(acrxSysRegistry()->at(u"DynamicLinker"), linker);
}

TEST_F(HostRegistryTest, CommandGroupsAreAddedAndRemoved) {
    AcEdCommandStack* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(u"ACAD_REGISTERED_COMMANDS"));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->addCommand(u"VORKAN_SS", u"SSEDIT", u"ssedit", 0, noop), Acad::eOk);
    // Differs from SSEDIT only in case, so it is refused before the null local name matters.
    EXPECT_EQ(stack->addCommand(u"VORKAN_SS", u"ssedit", nullptr, 0, other), Acad::eDuplicateKey);
    EXPECT_EQ(stack->addCommand(u"OTHER", u"OTHERCMD", u"oc", 0, other), Acad::eOk);
    EXPECT_EQ(stack->addCommand(u"OTHER", u"", u"x", 0, other), Acad::eInvalidInput);
    EXPECT_EQ(stack->addCommand(u"OTHER", u"NOFUNC", u"x", 0, nullptr), Acad::eInvalidInput);
    // Still noop: the refused duplicate did not replace the function.
    EXPECT_EQ(stack->lookupCmd(u"ssEdit"), &noop);
    EXPECT_EQ(stack->lookupCmd(u"oc"), &other);
    // Two of the five calls succeeded, and the refused ones left nothing behind.
    EXPECT_EQ(stack->commandCount(), 2);

    EXPECT_EQ(stack->removeGroup(u"vorkan_ss"), Acad::eOk);
    EXPECT_FALSE(stack->hasGroup(u"VORKAN_SS"));
    EXPECT_EQ(stack->lookupCmd(u"SSEDIT"), nullptr);
    EXPECT_TRUE(stack->hasGroup(u"OTHER"));
    EXPECT_EQ(stack->removeGroup(u"VORKAN_SS"), Acad::eKeyNotFound);
    // The failed second request is recorded too, each in the spelling it was passed.
    EXPECT_EQ(stack->removedGroups(), (std::vector<std::u16string>{u"vorkan_ss", u"VORKAN_SS"}));

    EXPECT_EQ(stack->removeCmd(u"OTHER", u"othercmd"), Acad::eOk);
    EXPECT_EQ(stack->removeCmd(u"OTHER", u"othercmd"), Acad::eKeyNotFound);
    // Counts commands, not groups: OTHER still exists, but is empty.
    EXPECT_EQ(stack->commandCount(), 0);
}

}  // namespace
