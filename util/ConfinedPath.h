#pragma once
// Names read from data files (a bus's board outputs, anything the program
// writes or deletes) stay inside the folder they belong to: a downloaded
// bus must not reach the player's own files.
#include <string>

namespace zw {

// True when name (backslashes allowed) is relative and never climbs above
// its starting folder ("a\..\b" stays, "..\x" and "/x" do not).
bool StaysInside(const std::string& name);

// folder + name resolved as every data path; EInOutError naming both when
// the name is absolute, climbs out, or leads out through a symbolic link.
std::string ConfinedPath(const std::string& folder, const std::string& name);

} // namespace zw
