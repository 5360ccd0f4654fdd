#include "util/FileReplace.h"

#include "util/Errors.h"
#include "util/Paths.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zw {
namespace {

std::atomic<FileFault> g_faultStep{FileFault::None};
std::atomic<int> g_faultErr{0};

// True (with errno set) when the injected fault is at this step; it fires once.
bool Injected(FileFault step) {
    if (g_faultStep.load() != step) return false;
    g_faultStep = FileFault::None;
    errno = g_faultErr.load();
    return true;
}

[[noreturn]] void Fail(const std::string& path, const std::string& what, int err) {
    throw EInOutError("Cannot write file \"" + path + "\": " + what + " (" + std::strerror(err) + ")");
}

// The file a chain of symbolic links ends at (the name itself when it is none).
std::string FollowLinks(const std::string& path) {
    std::string cur = path;
    for (int i = 0; i < 40; ++i) {
        struct stat st;
        if (::lstat(cur.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return cur;
        char buf[4096];
        ssize_t n = ::readlink(cur.c_str(), buf, sizeof buf - 1);
        if (n < 0) return cur;
        std::string target(buf, size_t(n));
        size_t slash = cur.rfind('/');
        cur = target[0] == '/' || slash == std::string::npos ? target : cur.substr(0, slash + 1) + target;
    }
    Fail(path, "too many symbolic links", ELOOP);
}

bool WriteAll(int fd, const char* p, size_t size) {
    if (Injected(FileFault::Write)) {
        int err = errno;
        (void)!::write(fd, p, size / 2);
        errno = err;
        return false;
    }
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

// Devices and pipes are written in place: they cannot be renamed over.
void WriteInPlace(const std::string& name, const std::string& path, const char* data, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail(name, "cannot open it for writing", errno);
    bool ok = WriteAll(fd, data, size);
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) Fail(name, "writing failed", err);
}

void SyncFolder(const std::string& file) {
    size_t slash = file.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename is done; the folder's own sync is best effort
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void InjectFileFault(FileFault step, int err) {
    g_faultErr = err;
    g_faultStep = step;
}

void RemoveStaleTemporary(const std::string& path) {
    std::string tmp = FollowLinks(ResolvePath(path)) + ".tmp";
    struct stat st;
    if (::lstat(tmp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(tmp.c_str());
}

void ReplaceFileContents(const std::string& path, const void* data, size_t size, bool sync) {
    const char* bytes = static_cast<const char*>(data);
    std::string target = FollowLinks(ResolvePath(path));
    struct stat old;
    bool exists = ::stat(target.c_str(), &old) == 0;
    mode_t mode = 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) Fail(path, "it is a folder", EISDIR);
        if (!S_ISREG(old.st_mode)) return WriteInPlace(path, target, bytes, size);
        // No write bit at all is the owner's "read-only", even for root.
        if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            Fail(path, "the file is read-only", EACCES);
        mode = old.st_mode & 07777;
    }
    std::string tmp = target + ".tmp";
    // A replaced file's copy starts private and then takes the old bits; a
    // new file gets what the umask allows.
    int fd = Injected(FileFault::Open)
                 ? -1
                 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd < 0) Fail(path, "cannot create the temporary file \"" + tmp + "\"", errno);
    auto abandon = [&](const std::string& what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        Fail(path, what, err);
    };
    if (exists && ::fchmod(fd, mode) != 0) abandon("cannot set the permission bits", errno);
    if (!WriteAll(fd, bytes, size)) abandon("writing failed", errno);
    if (sync && (Injected(FileFault::Sync) || ::fsync(fd) != 0))
        abandon("flushing to the disk failed", errno);
    int closed = ::close(fd);
    if (Injected(FileFault::Close)) closed = -1;
    fd = -1;
    if (closed != 0) abandon("closing the temporary file failed", errno);
    if (Injected(FileFault::Rename) || ::rename(tmp.c_str(), target.c_str()) != 0)
        abandon("cannot rename the temporary file over it", errno);
    if (sync) SyncFolder(target);
}

} // namespace zw
