// Damaged files, made by mutating good ones with a fixed seed: every reader either refuses the
// file and leaves the caller's record as it was, or reads something that it writes and reads
// back the same. The sanitizers watch for anything worse.
#include <gtest/gtest.h>

#include <random>

#include "core/files/files.h"
#include "core/files/home_path.h"
#include "core/files/properties_list.h"
#include "core/files/table_file.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "testing/temp_dir.h"

using vrk::testing::TempDir;

namespace {

// Bytes that mean something to one of the formats, so mutations hit the interesting paths.
constexpr char kInteresting[] = {'\\', '\t', '\n', '\r', '=', ' ', '#', 's', 'i', 'd', 'e', 'u', '0', '9',
                                 '.', '-', 'x', '[', ']', '\0', '\xC3', '\xA4', '\xBF', '\xEF', '\xFF', '\x80'};

// Applies one to four random edits to its own copy: insert a byte, erase a few, overwrite one or
// cut the rest off. An edit may change nothing, for example an erase at the very end, so a result
// can equal the input.
std::string mutate(std::string bytes, std::mt19937& rng) {
    std::uniform_int_distribution<int> op(0, 3), count(1, 4);
    for (int n = count(rng); n > 0; --n) {
        // The modulus is size + 1, so the place can be just past the last byte. An insertion there
        // appends, while erasing and overwriting have to check for it. Empty input gives place 0.
        std::size_t at = bytes.empty() ? 0 : rng() % (bytes.size() + 1);
        char c = kInteresting[rng() % sizeof kInteresting];
        switch (op(rng)) {
        case 0: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        // Takes out one to eight bytes; erase stops at the end by itself, so at 8 of 10 bytes a
        // count of 5 removes two.
        case 1: if (at < bytes.size()) bytes.erase(at, 1 + rng() % 8); break;
        case 2: if (at < bytes.size()) bytes[at] = c; break;
        // The place is never beyond the size, so this only shortens; place 0 leaves an empty file.
        default: bytes.resize(at); break;  // cut short, as an interrupted copy would
        }
    }
    return bytes;
}

// Holds the damaged file, a second path for the rewritten copy and the generator shared by a
// test's rounds.
class DamagedFiles : public ::testing::Test {
protected:
    // ASSERT_TRUE returns from this helper only; after a failed write the test is marked as failed
    // but its loop goes on.
    void write(const std::string& bytes) { ASSERT_TRUE(vrk::os::writeFileAtomic(linux_, bytes)); }
    // Call it only after a successful write, since the result is dereferenced without a check.
    std::string good() const { return *vrk::os::readFile(linux_); }

    // The order of these members matters: linux_ is built from dir_, and path_ from linux_, as
    // members are initialised in the order of declaration.
    TempDir dir_;
    std::string linux_ = (dir_ / "f.txt").string();
    Vrk_String path_ = vrk::files::toHomePath(linux_);
    Vrk_String copy_ = vrk::files::toHomePath((dir_ / "again.txt").string());
    std::mt19937 rng_{20261218};
    static constexpr int kRounds = 400;
};

}  // namespace

TEST_F(DamagedFiles, PropertiesList) {
    Vrk_PropertiesList source;
    source.setProperty(u"nrOfControls", 2);
    source.setProperty(u"contents0", Vrk_String(u"Bolt\t¤ diameter\n\\x=1"));
    source.setProperty(u"topLeftX0", 0.1);
    source.setProperty(u"key=with=equals", Vrk_String(u"钢"));
    ASSERT_EQ(source.writeToFile(path_), Acad::eOk);
    // Each round damages these original bytes anew, so damage does not pile up from round to
    // round.
    const std::string bytes = good();
    for (int round = 0; round < kRounds; ++round) {
        write(mutate(bytes, rng_));
        Vrk_PropertiesList list;
        list.setProperty(u"mine", 1);
        const Vrk_PropertiesList before = list;
        Acad::ErrorStatus es = list.readFromFile(path_);
        if (es != Acad::eOk) {
            // The file is there and readable, so a wrong format is the only refusal expected.
            EXPECT_EQ(es, Acad::eInvalidFileFormat);
            EXPECT_TRUE(list == before);
            continue;
        }
        // A file that is still accepted after the damage must survive a write and a second read
        // unchanged.
        Vrk_PropertiesList back;
        ASSERT_EQ(list.writeToFile(copy_), Acad::eOk);
        ASSERT_EQ(back.readFromFile(copy_), Acad::eOk);
        EXPECT_TRUE(back == list) << "round " << round;
    }
    vrk::cad::clearCommandLine();
}

TEST_F(DamagedFiles, TableFile) {
    // The rows cover a tab and a backslash inside cells, a row without cells, a row with one empty
    // cell and non-Latin text.
    ASSERT_TRUE(writeFile(path_, {Vrk_StringArray{u"HEA", u"a\tb", u"\\"}, Vrk_StringArray{},
                                  Vrk_StringArray{u""}, Vrk_StringArray{u"¿", u"Сталь"}}));
    const std::string bytes = good();
    for (int round = 0; round < kRounds; ++round) {
        write(mutate(bytes, rng_));
        Vrk_String base = u"kept";
        Vrk_Array<Vrk_StringArray> rows{Vrk_StringArray{u"kept"}};
        if (!readFile(path_, base, rows)) {
            EXPECT_EQ(base, u"kept");
            EXPECT_TRUE(rows.length() == 1 && rows[0][0] == u"kept");
            continue;
        }
        Vrk_String base2;
        Vrk_Array<Vrk_StringArray> back;
        ASSERT_TRUE(writeFile(copy_, rows));
        ASSERT_TRUE(readFile(copy_, base2, back));
        EXPECT_TRUE(back == rows) << "round " << round;
    }
    vrk::cad::clearCommandLine();
}

TEST_F(DamagedFiles, LineFile) {
    ASSERT_TRUE(ObjectExportWriteFile(path_, {u"HEA100¿6000¿2", u"", u"¤"}));
    // Both forms are taken from the same path, so these bytes have to be fetched before the next
    // write replaces them. The Cyrillic text makes the writer choose UTF-8 with a mark.
    const std::string cp1252 = good();
    ASSERT_TRUE(ObjectExportWriteFile(path_, {u"Сталь¿1", u"x"}));
    const std::string utf8 = good();
    for (int round = 0; round < kRounds; ++round) {
        write(mutate(round % 2 ? cp1252 : utf8, rng_));
        Vrk_StringArray lines{u"kept"};
        if (!ObjectExportReadFile(path_, lines)) {
            EXPECT_TRUE(lines == Vrk_StringArray{u"kept"});
            continue;
        }
        // What was read has a form of its own unless it holds a line break (a lone CR).
        bool writable = true;
        // The reader splits at LF and CRLF only, so a mutation can leave a lone CR inside an
        // entry. The writer refuses such an entry, and the assertion on it would fail.
        for (const auto& l : lines)
            writable = writable && l.find(u'\r') < 0;
        if (!writable)
            continue;
        Vrk_StringArray back;
        ASSERT_TRUE(ObjectExportWriteFile(copy_, lines));
        ASSERT_TRUE(ObjectExportReadFile(copy_, back));
        EXPECT_TRUE(back == lines) << "round " << round;
    }
    vrk::cad::clearCommandLine();
}
