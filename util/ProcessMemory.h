#pragma once
// The memory the running process holds, for soak runs: read from the system
// on request, never in a frame.
namespace zw {

// Resident set size in kilobytes; -1 when the system does not tell.
long ResidentKilobytes();

} // namespace zw
