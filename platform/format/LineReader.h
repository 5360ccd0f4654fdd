#pragma once
// The one reader of line-oriented data files (bus and texture-set
// descriptions, maps, routes, lanes, vehicle lists, mesh scripts, engine and
// gearbox files, joyst.bu, board fonts and definitions, language files).
//
// Bytes and a name in; lines end at CR LF, LF or CR, a last line without an
// end counts. With an object log, Next() writes label + "[" n "]:" + line
// without a line end and Ok() ends that entry ("..ok"), so the log shows the
// last line read before a failure. Readers whose log has always had each
// entry on a line of its own ("[n]:line", then "..ok") give an entry log.
// Every error names the file and the line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

class tzdlogger;

class LineReader {
public:
    // name: the file's name in error messages; the log label defaults to it.
    LineReader(std::string_view bytes, std::string name, tzdlogger* log = nullptr);
    // Reads the whole file (path resolved); EInOutError naming it when it cannot.
    static LineReader FromFile(const std::string& path, tzdlogger* log = nullptr);

    // The text written before "[n]:" in the object log ("Maps\x.ms1").
    void SetLogLabel(std::string label) { label_ = std::move(label); }
    // Log entries ("[n]:line", "..ok", Log's texts) go to fn one whole entry
    // per call instead of to the object log.
    using EntryLog = std::function<void(const std::string&)>;
    void SetEntryLog(EntryLog fn) { entryLog_ = std::move(fn); }
    // The object log given gets one line per entry (label "" unless set).
    void LogEntriesAsLines();
    const std::string& Name() const { return name_; }

    bool Eof() const { return next_ >= lines_.size(); }
    int LineCount() const { return int(lines_.size()); }
    int LinesLeft() const { return int(lines_.size() - next_); }
    // 1-based number of the line last read (0 before the first).
    int LineNumber() const { return int(next_); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // The next line, logged; "" at the end of the file.
    const std::string& Next();
    // The next line, logged; EInOutError naming what was expected at the end.
    const std::string& NextRequired(const char* expected);
    // The next line without logging it (header lines counted but not traced).
    const std::string& NextQuiet();
    // The line last read ("" before the first).
    const std::string& Line() const;
    // Ends the line's log entry ("..ok"; the texture-set reader writes "...ok").
    void Ok(const char* mark = "..ok") const;
    // A line of its own in the object log (no-op without a log).
    void Log(const std::string& text) const;
    void LogPart(const std::string& text) const; // without a line end
    tzdlogger* ObjectLog() const { return log_; }
    bool Logging() const { return log_ || entryLog_; }

    // Comma field n (0..255) of the line last read, untrimmed; the last field
    // when there are fewer.
    std::string Field(int n) const;
    std::string Field(std::string_view text, int n) const;
    // Numbers with "." as the decimal point (blanks around allowed); an
    // EConvertError naming file, line and what was expected otherwise.
    int Int(std::string_view text, const char* what = "an integer") const;
    double Real(std::string_view text, const char* what = "a number") const;
    int IntField(int n, const char* what = "an integer") const { return Int(Field(n), what); }
    double RealField(int n, const char* what = "a number") const { return Real(Field(n), what); }
    // The text from zero-based position pos of the line last read ("" when shorter).
    std::string From(size_t pos) const;

    // "name, line n: " for messages about the line last read.
    std::string Where() const;
    // Raises EConvertError with Where() + message.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    std::string name_, label_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    tzdlogger* log_ = nullptr;
    EntryLog entryLog_;
};

} // namespace zw
