#include "city/CurrentDir.h"

#include "util/Errors.h"
#include "util/Paths.h"

#include <unistd.h>

namespace zw {

std::string CurrentDir() {
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& dir) : old_(CurrentDir()) {
    std::string resolved = ResolvePath(dir);
    if (::chdir(resolved.c_str()) != 0) throw EInOutError("cannot enter folder \"" + dir + "\"");
}

ScopedCurrentDir::~ScopedCurrentDir() {
    if (!old_.empty() && ::chdir(old_.c_str()) != 0) {
        // Nothing sensible is left to do: the folder was there a moment ago.
    }
}

} // namespace zw
