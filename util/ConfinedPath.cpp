/*
 * Keeps data-file names inside their folder in two steps: a lexical check of the name's parts,
 * then a comparison of both paths after symbolic links are resolved, which catches a link that
 * leads out.
 */
#include "util/ConfinedPath.h"

#include "util/Errors.h"
#include "util/Paths.h"

#include <filesystem>

namespace zw {

bool StaysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false; // "C:\..." or "C:x"
    int depth = 0;
    size_t start = 0;
    // Runs up to the size so the part after the last separator is checked too; empty parts from
    // doubled or trailing separators and "." leave the depth as it is.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

std::string ConfinedPath(const std::string& folder, const std::string& name) {
    // Returns a string only so that each refusal can be written as a return; it always throws.
    auto refuse = [&](const char* how) -> std::string {
        throw EInOutError("\"" + name + "\" " + how + " folder \"" + folder + "\"");
    };
    if (!StaysInside(name)) return refuse("leaves the");
    std::string path = ResolvePath(JoinPath(ResolvePath(folder), name));
    // The folder's own links are its business; one inside it may not lead out.
    std::error_code e1, e2, e3, e4;
    auto base = std::filesystem::weakly_canonical(std::filesystem::absolute(ResolvePath(folder), e1), e2);
    auto full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, e3), e4);
    if (e1 || e2 || e3 || e4) return refuse("cannot be resolved in the");
    auto rel = full.lexically_relative(base);
    // An empty result means the two paths cannot be related; a first part of ".." means the
    // resolved name lies outside the folder.
    if (rel.empty() || *rel.begin() == "..") return refuse("leads out of the");
    return path;
}

} // namespace zw
