/*
 * Keeps a grid's tags, properties, counts and current font in public members that a test can set
 * up or read back directly. Calls about fonts, cell types and tips become text lines in one list,
 * so their arguments and order can be checked. Loading and saving touch real files: the whole file
 * becomes the tag of cell 0,0 and is written back from there. The fixture points the settings,
 * both drives and the registry at temporary folders, and its helpers translate home-platform paths
 * before they reach the disk.
 */
#pragma once
// For the tests of the spreadsheet settings and files: a grid held in memory, and a fixture with
// its own installation folder, drives C: and D: and registry.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/files/home_path.h"
#include "core/files/text_format.h"
#include "core/settings/scoped_settings.h"
#include "module/spreadsheet/ss_grid_access.h"
#include "platform/os/fs.h"
#include "platform/win/registry.h"
#include "testing/temp_dir.h"

namespace vrk::ui::testing {

class MemoryGrid : public HvSSGridAccess {
public:
    HWND gridWindow() const override { return window; }

    // A path that cannot be translated hands its error status on to the result, so both kinds of
    // failure return false and leave the old tags alone. A successful load replaces the whole map,
    // including the tags of other cells.
    bool loadFromFile(const Vrk_String& path) override {
        auto where = vrk::files::toLinuxPath(path.view());
        auto data = where ? vrk::os::readFile(*where) : vrk::os::Result<std::string>(where.status());
        if (!data)
            return false;
        tags = {{{0, 0}, Vrk_String::fromUtf8(*data)}};
        return true;
    }
    // Counts attempts, not successes: the counter also rises when the write fails. With failSave
    // set, the file is not touched at all.
    bool saveToFile(const Vrk_String& path) override {
        ++saves;
        Vrk_String tag;
        getCellTag(0, 0, tag);
        return !failSave && vrk::files::saveFile(path, tag.toUtf8());
    }

    // A cell without a tag reads as empty text and still succeeds; find is used so that reading
    // adds no entry to the map.
    bool getCellTag(int col, int row, Vrk_String& tag) const override {
        auto it = tags.find({col, row});
        tag = it == tags.end() ? Vrk_String() : it->second;
        return true;
    }
    bool setCellTag(int col, int row, const Vrk_String& tag) override {
        tags[{col, row}] = tag;
        return true;
    }
    Vrk_String cornerTag() const {
        Vrk_String tag;
        getCellTag(0, 0, tag);
        return tag;
    }

    bool setBoolProperty(int property, bool on) override {
        properties[property] = on;
        return true;
    }
    bool setMaxCols(int count) override {
        cols = count;
        return true;
    }
    bool setMaxRows(int count) override {
        rows = count;
        return true;
    }
    int getColCount() const override { return cols; }
    int getRowCount() const override { return rows; }
    bool setControlPair(int first, int second) override {
        log("pair " + std::to_string(first) + " " + std::to_string(second));
        return true;
    }
    // A call with 1, 2, 3, 4, 5, 6 logs "edit 1,2-3,4 style 5 max 6", columns before rows.
    bool setEditType(int col1, int row1, int col2, int row2, int style, int maxLength) override {
        log("edit " + block(col1, row1, col2, row2) + " style " + std::to_string(style) + " max " +
            std::to_string(maxLength));
        return true;
    }
    bool setFont(int col1, int row1, int col2, int row2, const Vrk_String& face, int height, bool bold,
                 bool alsoTips) override {
        log("font " + block(col1, row1, col2, row2) + " " + face.toUtf8() + " " + std::to_string(height) +
            (bold ? " 700" : " 400") + (alsoTips ? " tips" : ""));
        return true;
    }
    bool setTextTipMode(int mode, int delay) override {
        log("tips " + std::to_string(mode) + " " + std::to_string(delay));
        return true;
    }
    bool setCellNoteIndicator(int indicator) override {
        log("notes " + std::to_string(indicator));
        return true;
    }
    void setFontFace(const Vrk_String& face) override { fontFace = face; }
    void setFontHeight(int height) override { fontHeight = height; }
    // Logs the face and height in force at this moment, so the entry shows whether the setters ran
    // before it.
    bool applyFonts() override {
        log("applyFonts " + fontFace.toUtf8() + " " + std::to_string(fontHeight));
        return true;
    }

    HWND window = HWND(4711);
    std::map<std::pair<int, int>, Vrk_String> tags;
    std::map<int, bool> properties;
    int cols = 0, rows = 0;
    Vrk_String fontFace = u"Tahoma";
    int fontHeight = 15;
    std::vector<std::string> calls;
    bool failSave = false;
    int saves = 0;

private:
    void log(std::string call) { calls.push_back(std::move(call)); }
    static std::string block(int c1, int r1, int c2, int r2) {
        return std::to_string(c1) + "," + std::to_string(r1) + "-" + std::to_string(c2) + "," +
               std::to_string(r2);
    }
};

class SpreadsheetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settings_.writeFile("drive.c = " + driveC_.path().string() + "\ndrive.d = " +
                                        driveD_.path().string() + "\n"));
        vrk::win::setRegistryFile((registry_ / "registry.json").string());
    }
    void TearDown() override { vrk::win::setRegistryFile(""); }

    static std::string linuxPathOf(const Vrk_String& homePath) {
        auto where = vrk::files::toLinuxPath(homePath.view());
        EXPECT_TRUE(where.ok()) << where.message();
        return where ? *where : std::string();
    }
    // Writes `bytes` at a home-platform path, with its folders; `age` back-dates the file.
    static void put(const Vrk_String& homePath, std::string_view bytes,
                    std::chrono::seconds age = std::chrono::seconds(0)) {
        // The ASSERT macros return from this helper only; the calling test carries on after a
        // failure.
        const std::string path = linuxPathOf(homePath);
        ASSERT_TRUE(vrk::os::createDirectories(path.substr(0, path.rfind('/'))).ok());
        ASSERT_TRUE(vrk::os::writeFileAtomic(path, bytes).ok());
        // The time is set last, because writing the file would set it to now again.
        ASSERT_TRUE(vrk::os::setModificationTime(path, std::chrono::system_clock::now() - age).ok());
    }
    static std::string contents(const Vrk_String& homePath) {
        auto data = vrk::os::readFile(linuxPathOf(homePath));
        return data ? *data : std::string("(none)");
    }
    // The size is in bytes. Setting the value uses EXPECT, so that a failure still reaches
    // RegCloseKey.
    static void setRegistryValue(DWORD type, const void* data, DWORD size) {
        HKEY key = HKEY_NULL;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Halvric\\Spreadsheet Editor v1.0", 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueEx(key, u"Default Settings", 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // The terminating zero is counted too: "ab" is stored as (2 + 1) * 2 = 6 bytes.
    static void setRegistryText(const std::u16string& text) {
        setRegistryValue(REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    }

private:
    // These must stay declared before settings_, whose initialiser uses install_. Destruction runs
    // the other way round, so the settings go before the folders.
    vrk::testing::TempDir install_{"ss-install"}, driveC_{"ss-c"}, driveD_{"ss-d"}, registry_{"ss-reg"};
    // A folder below the temporary one, so that tests may climb one level above it.
    vrk::testing::ScopedSettings settings_{"", makeFolder(install_.path() / "install")};

    // Runs while members are still being initialised, so it works from its argument alone. EXPECT
    // is used because a fatal assertion cannot stand in a function that returns a value.
    static std::string makeFolder(const std::filesystem::path& path) {
        EXPECT_TRUE(vrk::os::createDirectories(path.string()).ok());
        return path.string();
    }
};

}  // namespace vrk::ui::testing
