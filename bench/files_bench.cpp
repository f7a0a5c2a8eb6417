// Key/value and table files of 100,000 entries, written and read back, beside a plain read of
// the same bytes from disk: the bytes_per_second columns show what the formats cost over I/O.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/files/home_path.h"
#include "core/files/properties_list.h"
#include "core/files/table_file.h"
#include "platform/os/fs.h"

namespace {

// Measures what two file formats cost by timing their save and load functions and, for comparison,
// raw reads and writes of a table file's bytes. benchWrite and benchRead hold the shared loop and
// take the data and the format's functions as arguments, so a format only needs small adapters
// such as saveTable and loadTable. Each benchmark works in a BenchDir of its own, which must
// outlive the loop and the fileSize call after it, because its destructor deletes the files.
constexpr int kEntries = 100000;

// A folder of its own for one benchmark, removed afterwards.
class BenchDir {
public:
    // mkdtemp replaces the X's in the string itself, which is why it gets the writable data();
    // path_ is set only once the folder exists.
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorkan-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~BenchDir() {
        // An empty path_ means no folder was made, so nothing is handed to removeAll.
        if (!path_.empty())
            (void)vrk::os::removeAll(path_);
    }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Cycles through three value types, so that integers, doubles and strings each make up about a
// third: key0 is 0, key1 is 1/7 and key2 is a string with a non-ASCII character and a tab. The
// keys are all different, so the list should read back with the kEntries entries that benchRead
// expects.
Vrk_PropertiesList makeProperties() {
    Vrk_PropertiesList list;
    for (int i = 0; i < kEntries; ++i) {
        Vrk_String key = Vrk_String(u"key") + Vrk_String(i);
        switch (i % 3) {
        case 0: list.setProperty(key, i); break;
        case 1: list.setProperty(key, i / 7.0); break;
        default: list.setProperty(key, Vrk_String(u"text ¤ with\ttab ") + Vrk_String(i)); break;
        }
    }
    return list;
}

Vrk_Array<Vrk_StringArray> makeTable() {
    Vrk_Array<Vrk_StringArray> rows;
    // The umlaut and the backslash make the format deal with more than plain ASCII text.
    for (int i = 0; i < kEntries; ++i)
        rows.append(Vrk_StringArray{Vrk_String(u"HEA") + Vrk_String(i), Vrk_String(u"1"),
                                    Vrk_String(u"Breitflanschträger"), Vrk_String(i * 0.5, 3),
                                    Vrk_String(u"a\\b")});
    return rows;
}

// Reads the whole file to learn its size and gives 0 if that fails. The callers use it after their
// timed loops, so this read does not count.
std::int64_t fileSize(const std::string& path) {
    auto data = vrk::os::readFile(path);
    return data ? static_cast<std::int64_t>(data->size()) : 0;
}

// Saves `data` to a file of its own again and again; `save` answers whether it worked.
template <class Data, class Save>
void benchWrite(benchmark::State& state, const Data& data, Save save) {
    BenchDir dir;
    const std::string path = dir.file("data.txt");
    // The format functions take the home-path form, while fileSize needs the plain path to the
    // same file.
    const Vrk_String home = vrk::files::toHomePath(path);
    for (auto _ : state)
        if (!save(home, data))
            state.SkipWithError("write failed");
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    state.counters["entries"] = kEntries;
}

// Saves `data` once and reads it back again and again; `load` answers the entries it read.
template <class Data, class Save, class Load>
void benchRead(benchmark::State& state, const Data& data, Save save, Load load) {
    BenchDir dir;
    const std::string path = dir.file("data.txt");
    const Vrk_String home = vrk::files::toHomePath(path);
    // Saving once before the loop keeps the write out of the measured time.
    if (!save(home, data))
        state.SkipWithError("write failed");
    for (auto _ : state)
        if (load(home) != kEntries)
            state.SkipWithError("read failed");
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    state.counters["entries"] = kEntries;
}

bool saveProperties(const Vrk_String& path, const Vrk_PropertiesList& list) {
    return list.writeToFile(path) == Acad::eOk;
}

// A failed read gives -1, which can never equal kEntries, so benchRead reports it just like a
// wrong count.
int loadProperties(const Vrk_String& path) {
    Vrk_PropertiesList list;
    return list.readFromFile(path) == Acad::eOk ? list.length() : -1;
}

bool saveTable(const Vrk_String& path, const Vrk_Array<Vrk_StringArray>& rows) {
    return writeFile(path, rows);
}

int loadTable(const Vrk_String& path) {
    Vrk_String base;
    Vrk_Array<Vrk_StringArray> rows;
    return readFile(path, base, rows) ? rows.length() : -1;
}

void BM_PropertiesWrite(benchmark::State& state) {
    // The list is built as an argument, before benchWrite starts its loop, so making it is not
    // timed.
    benchWrite(state, makeProperties(), saveProperties);
}

void BM_PropertiesRead(benchmark::State& state) {
    benchRead(state, makeProperties(), saveProperties, loadProperties);
}

void BM_TableWrite(benchmark::State& state) {
    benchWrite(state, makeTable(), saveTable);
}

void BM_TableRead(benchmark::State& state) {
    benchRead(state, makeTable(), saveTable, loadTable);
}

// The floors: the same bytes read from disk, or saved atomically, and nothing else.
void BM_PlainRead(benchmark::State& state) {
    BenchDir dir;
    const std::string path = dir.file("table.pr");
    // Writing the makeTable rows through the table format gives this raw read the same content
    // that BM_TableRead parses.
    if (!writeFile(vrk::files::toHomePath(path), makeTable()))
        state.SkipWithError("write failed");
    for (auto _ : state) {
        auto data = vrk::os::readFile(path);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(path));
}

void BM_PlainWrite(benchmark::State& state) {
    BenchDir dir;
    const std::string path = dir.file("table.pr");
    if (!writeFile(vrk::files::toHomePath(path), makeTable()))
        state.SkipWithError("write failed");
    // The bytes are fetched once here, so the loop times only the atomic write.
    const auto bytes = vrk::os::readFile(path);
    for (auto _ : state)
        if (!vrk::os::writeFileAtomic(path, *bytes))
            state.SkipWithError("write failed");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes->size()));
}

}  // namespace

BENCHMARK(BM_PropertiesWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertiesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
