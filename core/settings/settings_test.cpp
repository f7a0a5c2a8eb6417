/*
 * Checks what gSettings answers when its values come from the defaults, the settings file and the
 * environment. All tests share that one global object, so each holds a ScopedSettings, whose
 * destructor puts the variables and the file back and reloads. Writing the file only marks the
 * settings as stale; the first getter called afterwards parses it, and the expectations rely on
 * that order.
 */
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include "core/files/home_path.h"
#include "core/settings/scoped_settings.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "testing/temp_dir.h"

using vrk::testing::ScopedSettings;
using vrk::testing::TempDir;

TEST(Settings, DefaultsAreTheSampleFolders) {
    // Without arguments the constructor changes neither the variables nor the file, so the values
    // below hold where neither of them sets a folder, a language or drive C.
    ScopedSettings settings;
    const std::string samples = std::string(VORKAN_SOURCE_DIR) + "/samples/";
    EXPECT_EQ(gSettings.libDirPath(), samples + "library/");
    EXPECT_EQ(gSettings.vrkDirPath(), samples + "install/");
    EXPECT_TRUE(gSettings.libDir().startsWith(u"Z:\\"));
    EXPECT_TRUE(gSettings.libDir().endsWith(u"\\samples\\library\\"));
    EXPECT_TRUE(gSettings.vrkDir().endsWith(u"\\samples\\install\\"));
    EXPECT_EQ(gSettings.language(), u"English");
    EXPECT_EQ(gSettings.driveFolder(u'c'), vrk::os::userDataDir() + "/vorkan/drives/c/");
    // The letters A to Y give the indexes 0 to 24; Z falls outside and gets no folder.
    EXPECT_EQ(gSettings.driveFolder(u'Z'), "");
    EXPECT_FALSE(gSettings.driveConfigured(u'C'));
}

TEST(Settings, RelativePathsAreTakenBelowTheLibrary) {
    ScopedSettings settings;
    const Vrk_String lib = gSettings.libDir();
    EXPECT_EQ(gSettings.inLibrary(u"Dialog Templates\\End plate.txt"), lib + u"Dialog Templates\\End plate.txt");
    // One case for each way a path stays as it is: empty, a colon at index 1, a leading backslash,
    // a leading slash.
    for (const char16_t* kept : {u"", u"C:\\forms\\a.txt", u"\\root\\a.txt", u"/tmp/a.txt"})
        EXPECT_EQ(gSettings.inLibrary(kept), Vrk_String(kept));
}

TEST(Settings, FileThenEnvironmentOverride) {
    // Declared before the settings: locals are destroyed in reverse order, so the environment and
    // the file are restored while these three objects still exist.
    TempDir lib, install, envLib;
    ScopedSettings settings;
    // Mixes CRLF and LF, blanks around a key and after a value, and folders with and without a
    // final slash; the getters must give exactly one slash in either case.
    ASSERT_TRUE(settings.writeFile("# my folders\r\n"
                                   "libDir = " + lib.path().string() + "\r\n"
                                   "  installDir=" + install.path().string() + "/  \r\n"
                                   "language = German\n"
                                   "drive.e = /mnt/e\n"
                                   "futureKey = ignored\n"));
    EXPECT_EQ(gSettings.libDirPath(), lib.path().string() + "/");
    EXPECT_EQ(gSettings.vrkDirPath(), install.path().string() + "/");
    EXPECT_EQ(gSettings.libDir(), vrk::files::toHomePath(lib.path().string() + "/"));
    EXPECT_EQ(gSettings.language(), u"German");
    EXPECT_EQ(gSettings.driveFolder(u'E'), "/mnt/e/");
    EXPECT_TRUE(gSettings.driveConfigured(u'e'));

    {
        // Sets only VORKAN_LIB_DIR, so the installation folder still comes from the file. At the
        // end of the block the variable is restored and the same file text written back, which the
        // last expectation depends on.
        ScopedSettings env(envLib.path().string());
        EXPECT_EQ(gSettings.libDirPath(), envLib.path().string() + "/");
        EXPECT_EQ(gSettings.vrkDirPath(), install.path().string() + "/");  // the file still counts
    }
    EXPECT_EQ(gSettings.libDirPath(), lib.path().string() + "/");
}

TEST(Settings, BadLinesAreReportedAndSkipped) {
    ScopedSettings settings;
    // Emptied first, so that the searches below see only what this test's file causes to be
    // printed.
    vrk::cad::clearCommandLine();
    ASSERT_TRUE(settings.writeFile("libDir = relative/lib\n"
                                   "no equals sign\n"
                                   "drive.Z = /x\n"
                                   "language = Dutch\n"));
    // This first getter after writeFile is what parses the file and prints the complaints, so it
    // has to run before the command line is read.
    EXPECT_EQ(gSettings.language(), u"Dutch");
    EXPECT_EQ(gSettings.libDirPath(), std::string(VORKAN_SOURCE_DIR) + "/samples/library/");
    std::string said = vrk::cad::commandLineUtf8();
    for (const char* where : {"settings.txt\", line 1:", "settings.txt\", line 2:", "settings.txt\", line 3:"})
        EXPECT_NE(said.find(where), std::string::npos) << where << " in " << said;
    EXPECT_EQ(said.find("line 4"), std::string::npos);
}
