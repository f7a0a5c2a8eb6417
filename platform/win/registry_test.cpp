/*
 * Checks the registry calls from the outside: a test creates or opens keys, sets values through
 * the handles, and compares statuses, bytes and sizes with what the calls return. The fixture
 * points the registry at a file in its own temporary folder, so a test can delete, damage or
 * search that file to learn when and how it is written. Persistence is shown by reloading, which
 * drops the tree in memory and the open handles, so keys are opened again afterwards. Small
 * helpers turn strings and numbers into the byte buffers the calls take, and back.
 */
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/os/fs.h"
#include "testing/temp_dir.h"

namespace vrk::win {
namespace {

// Every test gets its own registry file.
class Registry : public ::testing::Test {
protected:
    void SetUp() override { setRegistryFile((dir_ / "registry.json").string()); }
    // Runs before dir_ is destroyed, so the registry stops using the folder while it still exists.
    void TearDown() override { setRegistryFile(""); }
    std::string file() const { return (dir_ / "registry.json").string(); }

    // Copies the bytes into 16-bit units and drops at most one closing null: the four bytes 37 00
    // 00 00 become two units, then u"7". A text stored without its null comes back whole.
    static std::u16string text(const std::vector<BYTE>& bytes) {
        std::u16string s(bytes.size() / 2, u'\0');
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        if (!s.empty() && s.back() == u'\0') s.pop_back();
        return s;
    }
    // A view need not end in a null, so the text is copied and one is appended. The size counts
    // bytes with that null: u"11" is three units, 6 bytes.
    static LSTATUS setText(HKEY key, const char16_t* name, std::u16string_view value) {
        const std::u16string z = std::u16string(value) + u'\0';
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(z.data()), DWORD(z.size() * 2));
    }
    // Hands over the number's bytes as they lie in memory, which is why the tests expect the low
    // byte first.
    static LSTATUS setDword(HKEY key, const char16_t* name, DWORD value) {
        return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }
    // The value as stored, read with the size query first, as callers do.
    static std::vector<BYTE> query(HKEY key, const char16_t* name, DWORD* type = nullptr) {
        // The same variable carries the size both ways: the first call fills it with the bytes
        // needed, the second takes it as the room in the buffer. EXPECT is used because the ASSERT
        // macros return without a value and would not compile here.
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, type, nullptr, &size), ERROR_SUCCESS);
        std::vector<BYTE> data(size);
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, type, data.data(), &size), ERROR_SUCCESS);
        return data;
    }

    vrk::testing::TempDir dir_;
};

TEST_F(Registry, ValuesOfEachTypeRoundTrip) {
    HKEY key;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\Vorkan\\DLG_SELECT_MACRO", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(setText(key, u"Name", u"Ongeldige waarde ¤ Ω"), ERROR_SUCCESS);
    EXPECT_EQ(setDword(key, u"LARGE_DLG", 1), ERROR_SUCCESS);
    const BYTE blob[] = {0, 1, 2, 255};
    EXPECT_EQ(RegSetValueEx(key, u"Blob", 0, REG_BINARY, blob, 4), ERROR_SUCCESS);

    DWORD type = 0;
    EXPECT_EQ(text(query(key, u"name", &type)), u"Ongeldige waarde ¤ Ω");  // names ignore case
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(query(key, u"LARGE_DLG", &type), (std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(query(key, u"Blob", &type), (std::vector<BYTE>{0, 1, 2, 255}));
    EXPECT_EQ(type, REG_BINARY);
    // With every output null the call still looks the name up, so it can serve as a plain test for
    // existence.
    EXPECT_EQ(RegQueryValueEx(key, u"Missing", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(setDword(key, u"LARGE_DLG", 0), ERROR_SUCCESS);  // overwrite
    EXPECT_EQ(query(key, u"large_dlg"), (std::vector<BYTE>{0, 0, 0, 0}));
    // A REG_DWORD must be exactly 4 bytes; 3 are refused.
    EXPECT_EQ(RegSetValueEx(key, u"Bad", 0, REG_DWORD, blob, 3), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, TooSmallBufferGivesMoreDataAndTheSizeNeeded) {
    // 127 characters and the null fill the 256-byte buffer of the spreadsheet settings reader;
    // one more does not fit.
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, u"Software\\Test", &key), ERROR_SUCCESS);
    ASSERT_EQ(setText(key, u"Fits", std::u16string(127, u'a')), ERROR_SUCCESS);
    // 128 characters and the null are 129 units, 258 bytes, two more than the buffer holds.
    ASSERT_EQ(setText(key, u"Long", std::u16string(128, u'b')), ERROR_SUCCESS);
    BYTE buffer[256];
    std::fill(std::begin(buffer), std::end(buffer), BYTE(0xEE));
    DWORD size = sizeof buffer;
    EXPECT_EQ(RegQueryValueEx(key, u"Fits", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 256u);
    // The call writes its result into size, so the capacity is set again before the next one.
    size = sizeof buffer;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(key, u"Long", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 258u);
    EXPECT_EQ(type, REG_SZ);
    // A buffer without a size is refused, since nothing tells the call how much room there is.
    EXPECT_EQ(RegQueryValueEx(key, u"Long", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(Registry, KeysOpenedForReadingCannotWrite) {
    HKEY key;
    // Opening does not create, so the key is first made with full access and closed, then opened
    // again for reading.
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, u"Software\\Halvric\\Spreadsheet Editor v1.0", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"software\\HALVRIC\\Spreadsheet Editor v1.0", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(setText(key, u"Default Settings", u"x"), ERROR_ACCESS_DENIED);
    HKEY child;
    // The rights of the parent handle decide, not the full access asked for the child.
    EXPECT_EQ(RegCreateKeyEx(key, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr), ERROR_ACCESS_DENIED);
    // The value was never stored, as setting it was refused above. Getting ERROR_ACCESS_DENIED and
    // not ERROR_FILE_NOT_FOUND shows that rights are checked before the name is looked up.
    EXPECT_EQ(RegDeleteValue(key, u"Default Settings"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Nobody", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // A failed open clears the result, so the number of the handle closed above does not linger in
    // key.
    EXPECT_EQ(key, HKEY_NULL);
}

TEST_F(Registry, DeletingKeys) {
    HKEY parent, child;
    // Creates the missing A on the way to B.
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"A\\B", &child), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, u"A", &parent), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, u"A"), ERROR_ACCESS_DENIED);  // has a subkey
    EXPECT_EQ(RegDeleteKey(parent, u"B"), ERROR_SUCCESS);
    // A handle to a deleted key stays a handle but reaches nothing.
    EXPECT_EQ(setDword(child, u"v", 1), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteKey(parent, u"B"), ERROR_FILE_NOT_FOUND);
    // A now holds a branch several levels deep, which RegDeleteKey would refuse and RegDeleteTree
    // has to remove whole.
    ASSERT_EQ(RegCreateKey(parent, u"C\\D\\E", &child), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, u"A"), ERROR_SUCCESS);
    // This handle was opened on A itself, so the tree deletion reaches the named key as well as
    // those below it.
    EXPECT_EQ(setDword(parent, u"v", 1), ERROR_KEY_DELETED);
    HKEY gone;
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, u"A", &gone), ERROR_FILE_NOT_FOUND);
    RegCloseKey(parent);
    RegCloseKey(child);
}

TEST_F(Registry, NamesAndNestingHaveTheirLimits) {
    HKEY key;
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, std::u16string(256, u'k').c_str(), &key), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"\\Leading", &key), ERROR_BAD_PATHNAME);
    std::u16string deep;
    // Gives 513 nested components, each one character and a separator.
    for (int i = 0; i < 513; ++i) deep += u"k\\";
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, deep.c_str(), &key), ERROR_INVALID_PARAMETER);
    // What can be made can be read back.
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, deep.substr(4).c_str(), &key), ERROR_SUCCESS);
    RegCloseKey(key);
    reloadRegistry();
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, deep.substr(4).c_str(), &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // Had the reader a tighter nesting limit than the writer, the file just written would be
    // reported as damaged here.
    EXPECT_TRUE(registryLoadMessage().empty());
}

TEST_F(Registry, EnumeratesInNameOrder) {
    HKEY key, sub;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"E", &key), ERROR_SUCCESS);
    // Created out of order, so that enumerating in order of creation would fail the comparison
    // below.
    for (const char16_t* name : {u"beta", u"Alpha", u"gamma"}) {
        RegCreateKey(key, name, &sub);
        RegCloseKey(sub);
    }
    std::vector<std::u16string> names;
    char16_t buffer[32];
    for (DWORD i = 0;; ++i) {
        // Goes in as the buffer's capacity and comes out as the name's length, so it is set anew
        // each round. Left alone it would be 4 after "beta", too small for "gamma".
        DWORD length = 32;
        const LSTATUS s = RegEnumKeyEx(key, i, buffer, &length, nullptr, nullptr, nullptr, nullptr);
        if (s == ERROR_NO_MORE_ITEMS) break;
        // ASSERT leaves the test on an unexpected status; with EXPECT the loop might never meet
        // its end condition.
        ASSERT_EQ(s, ERROR_SUCCESS);
        names.emplace_back(buffer, length);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
    DWORD tiny = 3;
    // "Alpha" needs 5 characters, and the null is not counted in that: a caller that retries must
    // allow room for one more.
    EXPECT_EQ(RegEnumKeyEx(key, 0, buffer, &tiny, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(tiny, 5u);

    // These two names tell the orders apart: by character code "Zeta" would precede "eta", but
    // ignoring case "eta" has index 0 and "Zeta" index 1.
    ASSERT_EQ(setDword(key, u"Zeta", 26), ERROR_SUCCESS);
    ASSERT_EQ(setText(key, u"eta", u"7"), ERROR_SUCCESS);
    DWORD length = 32, type = 0, value = 0, size = 4;
    EXPECT_EQ(RegEnumValue(key, 1, buffer, &length, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(buffer, length), u"Zeta");
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 26u);
    length = 32;
    EXPECT_EQ(RegEnumValue(key, 2, buffer, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(Registry, PersistsAcrossAReload) {
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"Software\\Vorkan", &key), ERROR_SUCCESS);
    ASSERT_EQ(setText(key, u"Text", u"C:\\lib\\x ¤ é"), ERROR_SUCCESS);
    ASSERT_EQ(setDword(key, u"Number", 0xDEADBEEF), ERROR_SUCCESS);
    // A text without its null and one with an unpaired surrogate are kept byte for byte.
    const char16_t raw[] = {u'a', char16_t(0xD800)};
    // Passed directly, since setText would append a null. The 4 bytes are the two units and
    // nothing else.
    ASSERT_EQ(RegSetValueEx(key, u"Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), 4), ERROR_SUCCESS);
    HKEY temporary;
    ASSERT_EQ(RegCreateKeyEx(key, u"Session", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &temporary,
                             nullptr),
              ERROR_SUCCESS);
    RegCloseKey(temporary);
    // Closed before the reload, which forgets open handles.
    RegCloseKey(key);

    reloadRegistry();
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Vorkan", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(text(query(key, u"Text")), u"C:\\lib\\x ¤ é");
    EXPECT_EQ(query(key, u"Number"), (std::vector<BYTE>{0xEF, 0xBE, 0xAD, 0xDE}));
    EXPECT_EQ(query(key, u"Raw"), (std::vector<BYTE>{'a', 0, 0x00, 0xD8}));
    EXPECT_EQ(RegOpenKey(key, u"Session", &temporary), ERROR_FILE_NOT_FOUND);  // volatile keys are not kept
    RegCloseKey(key);
    EXPECT_TRUE(registryLoadMessage().empty());
}

TEST_F(Registry, ABatchWritesItsChangesOnceWhenTheOutermostEnds) {
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"Software\\Vorkan", &key), ERROR_SUCCESS);
    // Creating the key has already written the file. With it gone, its return marks the next
    // write.
    ASSERT_TRUE(os::remove(file()));
    // False both when the file is missing and when it lacks the name, so each name searched for is
    // one not stored before.
    auto onDisk = [&](const std::string& what) {
        auto text = os::readFile(file());
        return text && text->find(what) != std::string::npos;
    };
    {
        RegistryWriteBatch outer;
        {
            RegistryWriteBatch inner;
            ASSERT_EQ(setDword(key, u"Left", 10), ERROR_SUCCESS);
            // Reports success although nothing is on disk yet, because the outer batch still holds
            // the write back.
            EXPECT_EQ(inner.commit(), ERROR_SUCCESS);
        }
        ASSERT_EQ(setDword(key, u"Top", 20), ERROR_SUCCESS);
        EXPECT_FALSE(os::exists(file()));  // nothing written while the outer batch is open
        EXPECT_EQ(query(key, u"Left"), (std::vector<BYTE>{10, 0, 0, 0}));  // yet read back at once
        EXPECT_EQ(outer.commit(), ERROR_SUCCESS);
        EXPECT_TRUE(onDisk("Left") && onDisk("Top"));
        EXPECT_EQ(outer.commit(), ERROR_SUCCESS);  // a second commit does nothing more
    }
    // Without a batch every change is written at once again.
    ASSERT_EQ(setDword(key, u"Width", 30), ERROR_SUCCESS);
    EXPECT_TRUE(onDisk("Width"));
    {
        // A batch that ends without committing still writes.
        RegistryWriteBatch batch;
        ASSERT_EQ(setDword(key, u"Height", 40), ERROR_SUCCESS);
        EXPECT_FALSE(onDisk("Height"));
    }
    EXPECT_TRUE(onDisk("Height"));
    RegCloseKey(key);
}

TEST_F(Registry, SettingTheValueAlreadyThereWritesNothing) {
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"Software\\Vorkan", &key), ERROR_SUCCESS);
    ASSERT_EQ(setDword(key, u"Left", 10), ERROR_SUCCESS);
    // The file is removed so that a needless write would show as its return.
    ASSERT_TRUE(os::remove(file()));
    EXPECT_EQ(setDword(key, u"Left", 10), ERROR_SUCCESS);
    EXPECT_FALSE(os::exists(file()));
    // Another value, type, or writing of the name is a change.
    for (auto set : {+[](HKEY k) { return setDword(k, u"Left", 11); },
                     +[](HKEY k) { return setText(k, u"Left", u"11"); },
                     +[](HKEY k) { return setText(k, u"LEFT", u"11"); }}) {
        // The changes build on one another: the number 10 becomes 11, then the text "11", then the
        // same text under "LEFT". The unary plus turns the lambdas into function pointers, giving
        // the list a single type.
        ASSERT_EQ(set(key), ERROR_SUCCESS);
        EXPECT_TRUE(os::exists(file()));
        ASSERT_TRUE(os::remove(file()));
    }
    RegCloseKey(key);
}

TEST_F(Registry, ADamagedFileIsSetAsideAndAnEmptyRegistryUsed) {
    // Runs from text that does not parse to valid JSON that breaks the registry's own rules: three
    // hex digits do not make whole bytes, a key name may not contain the separator, and "A" and
    // "a" are the same name.
    const char* damaged[] = {
        "{ not json",
        "[1, 2]",
        R"({"format": "vorkan-registry", "version": 2})",
        R"({"format": "vorkan-registry", "version": 1, "HKEY_CURRENT_USER": {"values": {"x": {"type": "REG_DWORD"}}}})",
        R"({"format": "vorkan-registry", "version": 1, "HKEY_CURRENT_USER": {"values": {"x": {"type": 1, "hex": "abc"}}}})",
        R"({"format": "vorkan-registry", "version": 1, "HKEY_CURRENT_USER": {"keys": {"a\\b": {}}}})",
        R"({"format": "vorkan-registry", "version": 1, "HKEY_CURRENT_USER": {"keys": {"A": {}, "a": {}}}})",
    };
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(os::writeFileAtomic(file(), content));
        // Without this the tree already in memory would be used and the damaged content never
        // read.
        reloadRegistry();
        HKEY key;
        // This call triggers the load, so the message is checked after it. The last input does
        // contain an "A"; not finding it shows that no part of a damaged file is kept.
        EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, u"A", &key), ERROR_FILE_NOT_FOUND);
        EXPECT_NE(registryLoadMessage().find("damaged"), std::string::npos);
        EXPECT_FALSE(os::exists(file()));  // set aside, not overwritten
        // The registry works on, and writes a good file.
        ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"Fresh", &key), ERROR_SUCCESS);
        RegCloseKey(key);
        reloadRegistry();
        EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, u"Fresh", &key), ERROR_SUCCESS);
        RegCloseKey(key);
        // A good load clears the message left by the damaged one.
        EXPECT_TRUE(registryLoadMessage().empty());
        os::remove(file());
    }
    auto entries = os::listDirectory(dir_.path().string());
    ASSERT_TRUE(entries);
    std::size_t asides = 0;
    // The comparison adds 1 for a name that starts with the prefix. The total must equal the
    // number of inputs, so files set aside in quick succession may not replace one another.
    for (const auto& e : *entries) asides += e.name.find("registry.json.damaged-") == 0;
    EXPECT_EQ(asides, std::size(damaged));  // each kept for whoever looks into it
}

// Uses no fixture, so no test path is set; it relies on TearDown having undone the path of tests
// run earlier in the same process.
TEST(RegistryFile, LivesInTheUsersConfigurationFolder) {
    EXPECT_EQ(registryFilePath(), os::userConfigDir() + "/vorkan/registry.json");
}

}  // namespace
}  // namespace vrk::win
