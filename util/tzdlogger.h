#pragma once
// The object log: a text file appended to line by line. Each call is one
// write to a descriptor kept open, so the file is complete after each call and
// a line costs one system call, not an open, a write and a close.
#include <string>

namespace zw {

class tzdlogger {
public:
    // Stores the name (relative names resolve against the current directory)
    // and enables the log; does not touch the file.
    explicit tzdlogger(const std::string& fileName);
    ~tzdlogger();
    tzdlogger(const tzdlogger&) = delete;
    tzdlogger& operator=(const tzdlogger&) = delete;

    std::string FileName;
    bool Enabled = false;

    void Clear();                            // creates the file empty
    void Write(const std::string& text);     // appends without a line end
    void WriteLine(const std::string& text); // appends with CR LF
    // Both raise EInOutError when the file cannot be opened for appending
    // (it must exist: Clear makes it).

private:
    void Append(const std::string& text, bool lineEnd);
    void CloseFile();
    int fd_ = -1;
    std::string openedName_; // the FileName fd_ was opened for
};

} // namespace zw
