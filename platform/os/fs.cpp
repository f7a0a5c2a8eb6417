#include "platform/os/fs.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include "platform/os/utf.h"

namespace vrk::os {
namespace {

Status errnoFailure(const char* what, const std::string& path, int err) {
    return Status::failure(std::string(what) + " \"" + path + "\": " + std::strerror(err));
}

FileTime toFileTime(const struct timespec& ts) {
    auto d = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    return FileTime(std::chrono::duration_cast<FileTime::duration>(d));
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Fsyncs a folder so that a rename inside it survives a power loss; failures are not fatal.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::atomic<int> gFaultStage{-1};

bool faultAt(WriteStage stage) {
    return gFaultStage.load() == static_cast<int>(stage);
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

std::string joinPath(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// The file that a save of `path` replaces. A symbolic link is followed to the file it names,
// which need not exist yet, so that the save leaves the link in place and writes through it.
Result<std::string> saveTarget(const std::string& path) {
    std::string file = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return file;
        std::string to(std::max<std::size_t>(static_cast<std::size_t>(st.st_size), 255) + 1, '\0');
        ssize_t n = ::readlink(file.c_str(), to.data(), to.size());
        if (n < 0)
            return errnoFailure("cannot follow the link", file, errno);
        if (static_cast<std::size_t>(n) == to.size())  // changed while we looked; look again
            continue;
        to.resize(static_cast<std::size_t>(n));
        file = to.front() == '/' ? to : joinPath(parentOf(file), to);
    }
    return errnoFailure("cannot write", path, ELOOP);
}

// A save of "name" writes ".name.vrksave-XXXXXX" beside it (mkstemp fills in the six letters or
// digits). Hidden, and of a form no other program makes, so that a later save of the same name
// can recognise what a killed save left and nothing else.
std::string tempPrefix(const std::string& name) {
    return "." + name + ".vrksave-";
}

bool isTempOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + 6 || !entry.starts_with(prefix))
        return false;
    return std::all_of(entry.end() - 6, entry.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// Removes the temporary files that killed saves of the same name left in `dir`. A running save
// holds a lock on its temporary file, so a file is taken only when no one holds it, when it is
// a plain file of this user, and while we hold its lock ourselves. Failures leave it be.
void removeLeftovers(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (struct dirent* e = ::readdir(d))
            if (isTempOf(e->d_name, prefix))
                found.push_back(joinPath(dir, e->d_name));
        ::closedir(d);
    }
    for (const std::string& leftover : found) {
        Fd f{::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
        struct stat st {}, now {};
        if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the file we locked under that name.
        if (::lstat(leftover.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
            ::unlink(leftover.c_str());
    }
}

HomePathResolver& resolverSlot() {
    static HomePathResolver resolver;
    return resolver;
}

}  // namespace

Result<std::string> readFile(const std::string& path) {
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0)
        return errnoFailure("cannot open", path, errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        return errnoFailure("cannot read", path, errno);
    if (S_ISDIR(st.st_mode))
        return Status::failure("cannot read \"" + path + "\": it is a folder");
    // Straight into the string at the size the file has; a file that grows meanwhile is read on
    // through the small buffer.
    std::string data(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0, '\0');
    std::size_t used = 0;
    char buf[65536];
    for (;;) {
        const bool intoData = used < data.size();
        ssize_t n = intoData ? ::read(f.fd, data.data() + used, data.size() - used) : ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errnoFailure("cannot read", path, errno);
        }
        if (n == 0)
            break;
        if (!intoData) {
            data.resize(used);
            data.append(buf, static_cast<std::size_t>(n));
        }
        used += static_cast<std::size_t>(n);
    }
    data.resize(used);
    return data;
}

bool hasContents(const std::string& path, std::string_view bytes) {
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) != bytes.size())
        return false;
    char buf[65536];
    std::size_t at = 0;
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return at == bytes.size();
        if (static_cast<std::size_t>(n) > bytes.size() - at || std::memcmp(buf, bytes.data() + at, std::size_t(n)) != 0)
            return false;
        at += static_cast<std::size_t>(n);
    }
}

Status writeFileAtomic(const std::string& path, std::string_view data) {
    if (path.empty() || path.back() == '/')
        return Status::failure("cannot write \"" + path + "\": not a file name");
    auto target = saveTarget(path);
    if (!target)
        return target.status();
    const std::string& file = *target;
    const std::string dir = parentOf(file);
    const std::string prefix = tempPrefix(file.substr(file.find_last_of('/') + 1));
    removeLeftovers(dir, prefix);

    std::string tmp;
    Fd f;
    for (int attempt = 0; f.fd < 0; ++attempt) {
        tmp = joinPath(dir, prefix + "XXXXXX");
        int fd = faultAt(WriteStage::Open) ? (errno = EIO, -1) : ::mkstemp(tmp.data());
        if (fd < 0) {
            const int err = errno;
            return Status::failure("cannot write \"" + path + "\": cannot make a temporary file in the folder \"" +
                                   absolutePath(dir) + "\": " + std::strerror(err));
        }
        // The lock tells a concurrent save that this file is not a left-over. A clean-up that
        // took our fresh file between mkstemp and flock has unlinked it: start again.
        const int locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        struct stat st {};
        if (locked != EWOULDBLOCK && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            f.fd = fd;
        else
            ::close(fd);
        if (f.fd < 0 && attempt == 8)
            return Status::failure("cannot write \"" + path + "\": the temporary files in \"" + dir +
                                   "\" keep disappearing");
    }

    Status failed;
    // mkstemp creates 0600; a saved file gets the usual permissions, or keeps the old ones.
    struct stat old {};
    mode_t mode = 0666;
    if (::stat(file.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(f.fd, mode);

    const char* p = data.data();
    std::size_t left = data.size();
    // An injected write failure still leaves half a file behind, as a full disk would.
    if (faultAt(WriteStage::Write))
        left /= 2;
    while (left > 0 && failed.ok()) {
        ssize_t n = ::write(f.fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = errnoFailure("cannot write", path, errno);
        else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    if (failed.ok() && faultAt(WriteStage::Write))
        failed = errnoFailure("cannot write", path, ENOSPC);
    if (failed.ok() && (faultAt(WriteStage::Sync) || ::fsync(f.fd) != 0))
        failed = errnoFailure("cannot write", path, faultAt(WriteStage::Sync) ? EIO : errno);
    if (failed.ok() && faultAt(WriteStage::Kill)) {
        // The process dies here: its lock goes with it, its temporary file stays.
        return errnoFailure("cannot write", path, EINTR);
    }
    // The file stays open, and so locked, until it has its name.
    if (failed.ok() && (faultAt(WriteStage::Rename) || ::rename(tmp.c_str(), file.c_str()) != 0))
        failed = errnoFailure("cannot replace", path, faultAt(WriteStage::Rename) ? EIO : errno);
    if (!failed.ok()) {
        ::unlink(tmp.c_str());
        return failed;
    }
    syncDirectory(dir);
    return {};
}

Status copyFile(const std::string& from, const std::string& to) {
    auto data = readFile(from);
    if (!data)
        return data.status();
    return writeFileAtomic(to, *data);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Status createDirectories(const std::string& path) {
    if (path.empty())
        return Status::failure("cannot create a folder without a name");
    if (isDirectory(path))
        return {};
    std::string parent = parentOf(path);
    if (parent != path && parent != "." && parent != "/" && !isDirectory(parent)) {
        Status st = createDirectories(parent);
        if (!st)
            return st;
    }
    if (::mkdir(path.c_str(), 0777) != 0 && !(errno == EEXIST && isDirectory(path)))
        return errnoFailure("cannot create the folder", path, errno);
    return {};
}

Status remove(const std::string& path) {
    if (::remove(path.c_str()) != 0)
        return errnoFailure("cannot remove", path, errno);
    return {};
}

Status removeAll(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errnoFailure("cannot remove", path, errno);
    if (S_ISDIR(st.st_mode)) {
        auto entries = listDirectory(path);
        if (!entries)
            return entries.status();
        for (const auto& e : *entries) {
            Status s = removeAll(path + "/" + e.name);
            if (!s)
                return s;
        }
    }
    return remove(path);
}

Status rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return errnoFailure("cannot rename", from, errno);
    return {};
}

Result<std::vector<DirEntry>> listDirectory(const std::string& path) {
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return errnoFailure("cannot list the folder", path, errno);
    std::vector<DirEntry> out;
    while (struct dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        DirEntry e;
        e.name = name;
        struct stat st {};
        const std::string full = path + "/" + name;
        e.isLink = ::lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        if (::stat(full.c_str(), &st) == 0) {
            e.isDirectory = S_ISDIR(st.st_mode);
            e.size = static_cast<std::uint64_t>(st.st_size);
            e.modified = toFileTime(st.st_mtim);
        }
        out.push_back(std::move(e));
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
}

Result<FileTime> modificationTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errnoFailure("cannot read the time of", path, errno);
    return toFileTime(st.st_mtim);
}

Status setModificationTime(const std::string& path, FileTime time) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(ns / 1000000000);
    times[1].tv_nsec = static_cast<long>(ns % 1000000000);
    if (times[1].tv_nsec < 0) {
        times[1].tv_nsec += 1000000000;
        times[1].tv_sec -= 1;
    }
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        return errnoFailure("cannot set the time of", path, errno);
    return {};
}

namespace {
std::string xdgDir(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    if (v && v[0] == '/')  // relative values are invalid by the XDG rules and ignored
        return v;
    const char* home = std::getenv("HOME");
    std::string base = home && *home ? home : "/tmp";
    return base + "/" + fallback;
}
}  // namespace

std::string userConfigDir() {
    return xdgDir("XDG_CONFIG_HOME", ".config");
}

std::string userDataDir() {
    return xdgDir("XDG_DATA_HOME", ".local/share");
}

std::string absolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/')
        return path;
    std::string cwd(4096, '\0');
    if (!::getcwd(cwd.data(), cwd.size()))
        return path;
    cwd.resize(std::strlen(cwd.c_str()));
    if (path.empty() || path == ".")
        return cwd;
    return cwd + (cwd.back() == '/' ? "" : "/") + (path.starts_with("./") ? path.substr(2) : path);
}

std::string executableDir() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "";
    return parentOf(std::string(buf, static_cast<std::size_t>(n)));
}

void setHomePathResolver(HomePathResolver resolver) {
    resolverSlot() = std::move(resolver);
}

Result<std::string> resolveHomePath(std::u16string_view path) {
    if (auto& r = resolverSlot())
        return r(path);
    if (!path.empty() && path.front() == u'/')
        return utf16ToUtf8(path);
    return Status::failure("cannot resolve \"" + utf16ToUtf8(path) + "\": not an absolute path");
}

WriteFault::WriteFault(WriteStage stage) {
    gFaultStage.store(static_cast<int>(stage));
}

WriteFault::~WriteFault() {
    gFaultStage.store(-1);
}

}  // namespace vrk::os
