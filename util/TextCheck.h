#pragma once
// A quick look at a text data file for the damage a copy or a wrong file
// causes (nothing in it, binary bytes, a last line cut off), so that the
// reader can say so in one log line instead of taking it silently.
#include <string>
#include <string_view>

namespace zw {

// "" for a plausible text; otherwise what is wrong ("is empty", "holds
// binary data (byte 0x00 at offset 12)", "ends inside a line").
// lastLineEnd: whether a missing line end after the last line counts.
std::string TextProblem(std::string_view bytes, bool lastLineEnd);

} // namespace zw
