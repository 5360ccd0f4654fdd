#pragma once
// Replacing a file's contents so that nothing is lost: the new bytes go to
// "<file>.tmp" beside the file, every write, sync and close is checked, and
// only a complete copy is renamed over the old one. On any failure the old
// file stays as it was, the temporary file is removed, and EInOutError names
// the file and the reason. A symbolic link is followed and its target
// replaced; the new file keeps the old one's permission bits; a file without
// write permission is not replaced.
#include <cstddef>
#include <string>

namespace zw {

// path is resolved as every data path. sync: flush to the disk before the
// rename (files the player cannot make again); generated files skip it.
void ReplaceFileContents(const std::string& path, const void* data, size_t size, bool sync);

// Removes a "<file>.tmp" left by a replacement that was cut off (a kill, a
// power cut). The file itself is always whole: the old one or the new one.
void RemoveStaleTemporary(const std::string& path);

// For tests: the next replacement fails at this step with error number err
// (a write writes half the bytes first, as a full disk does).
enum class FileFault { None, Open, Write, Sync, Close, Rename };
void InjectFileFault(FileFault step, int err);

} // namespace zw
