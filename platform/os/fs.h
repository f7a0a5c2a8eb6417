#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The file primitives: the one place in the project that calls the operating system's file
// functions. Paths are Linux paths in UTF-8. No exception leaves these functions; every failure
// comes back as a Status or Result carrying a message that names the path.
namespace vrk::os {

class Status {
public:
    Status() = default;  // success
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}
    bool failed_ = false;
    std::string message_;
};

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
    Result(Status failure) : status_(std::move(failure)) {}  // NOLINT: must be a failure

    bool ok() const { return status_.ok(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return status_.message(); }
    const Status& status() const { return status_; }

    // Only meaningful when ok().
    const T& value() const& { return value_; }
    T& value() & { return value_; }
    T&& value() && { return std::move(value_); }
    const T& operator*() const& { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
    Status status_;
};

using FileTime = std::chrono::system_clock::time_point;

struct DirEntry {
    std::string name;  // name within the folder, no path
    bool isDirectory = false;  // also for a link to a folder
    bool isLink = false;       // a symbolic link, whatever it points to
    std::uint64_t size = 0;
    FileTime modified{};
};

// Whole files.
Result<std::string> readFile(const std::string& path);
// Whether the file holds exactly `bytes` (false when it cannot be read), read piece by piece.
bool hasContents(const std::string& path, std::string_view bytes);
// Writes to a temporary file beside `path`, flushes it to disk and renames it into place: a
// failed save leaves the file that was there untouched and no temporary behind, and the next save
// of the same file removes what a killed one left. A symbolic link stays; the file it names is
// written. When no temporary file can be made, the message names the folder.
Status writeFileAtomic(const std::string& path, std::string_view data);
// Copies through writeFileAtomic, replacing an existing target.
Status copyFile(const std::string& from, const std::string& to);

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
bool isRegularFile(const std::string& path);

// Creates the folder and any missing parents; an existing folder is a success.
Status createDirectories(const std::string& path);
// Removes a file or an empty folder.
Status remove(const std::string& path);
// Removes a file or a folder with everything in it.
Status removeAll(const std::string& path);
Status rename(const std::string& from, const std::string& to);

// The entries of a folder without "." and "..", sorted by name (byte order).
Result<std::vector<DirEntry>> listDirectory(const std::string& path);
Result<FileTime> modificationTime(const std::string& path);
Status setModificationTime(const std::string& path, FileTime time);

// The user's folders: $XDG_CONFIG_HOME or $HOME/.config, $XDG_DATA_HOME or $HOME/.local/share.
std::string userConfigDir();
std::string userDataDir();
// A relative path taken from the current folder; an absolute one as it is.
std::string absolutePath(const std::string& path);
// The folder that holds the running executable ("" when unknown).
std::string executableDir();

// Platform code that is handed a home-platform path ("D:\\out\\bill.sss") asks here for the Linux
// path. The core installs the resolver that knows the drive mapping; without one, absolute Linux
// paths pass through and every other path is refused.
using HomePathResolver = std::function<Result<std::string>(std::u16string_view)>;
void setHomePathResolver(HomePathResolver resolver);  // empty: back to the default
Result<std::string> resolveHomePath(std::u16string_view path);

// Fault injection for tests of interrupted saves: while a WriteFault lives, every atomic write
// fails at the given stage (after the temporary file has been partly or fully written). Kill
// stops before the rename as if the process died there: the temporary file stays behind.
enum class WriteStage { Open, Write, Sync, Rename, Kill };
class WriteFault {
public:
    explicit WriteFault(WriteStage stage);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};

}  // namespace vrk::os
