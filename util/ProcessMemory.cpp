/*
 * Reads the resident page count from /proc/self/statm and converts it to kilobytes using the page
 * size.
 */
#include "util/ProcessMemory.h"

#include <cstdio>
#include <unistd.h>

namespace zw {

long ResidentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    long page = ::sysconf(_SC_PAGESIZE);
    return n == 2 && page > 0 ? resident * (page / 1024) : -1;
}

} // namespace zw
