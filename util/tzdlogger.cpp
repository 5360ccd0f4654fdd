#include "util/tzdlogger.h"

#include "util/Errors.h"
#include "util/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace zw {

tzdlogger::tzdlogger(const std::string& fileName) : FileName(fileName), Enabled(true) {}

tzdlogger::~tzdlogger() { CloseFile(); }

void tzdlogger::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    openedName_.clear();
}

void tzdlogger::Clear() {
    CloseFile();
    std::string path = ResolvePath(FileName);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw EInOutError("Cannot create \"" + FileName + "\"");
    fd_ = fd;
    openedName_ = FileName;
}

void tzdlogger::Append(const std::string& text, bool lineEnd) {
    // The name may change between calls (a member the owner sets): reopen then.
    // The file stays the one first opened even when the current directory
    // changes (mesh scripts change it while they load).
    if (fd_ < 0 || openedName_ != FileName) {
        CloseFile();
        std::string path = ResolvePath(FileName);
        // Appending needs an existing file, as the object log is cleared before use.
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) {
            struct stat st;
            if (::stat(path.c_str(), &st) != 0) throw EInOutError("File not found: \"" + FileName + "\"");
            throw EInOutError("Cannot open \"" + FileName + "\" for appending");
        }
        fd_ = fd;
        openedName_ = FileName;
    }
    iovec parts[2] = {{const_cast<char*>(text.data()), text.size()}, {const_cast<char*>("\r\n"), 2}};
    int count = lineEnd ? 2 : 1;
    size_t want = text.size() + (lineEnd ? 2 : 0);
    ssize_t n;
    do {
        n = ::writev(fd_, parts, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0 || size_t(n) != want) throw EInOutError("Cannot write to \"" + FileName + "\"");
}

void tzdlogger::Write(const std::string& text) {
    if (Enabled) Append(text, false);
}

void tzdlogger::WriteLine(const std::string& text) {
    if (Enabled) Append(text, true);
}

} // namespace zw
