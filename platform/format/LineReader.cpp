/*
 * Splits the bytes into lines once, at construction, and hands them out through the cursor next_,
 * which counts the lines read so far and so is also the 1-based number of the last one read. Each
 * logging call goes to the entry-log callback when one is set, else to the object log, else
 * nowhere. The field and number helpers work on the last line read and turn a parse failure into
 * EConvertError headed by Where().
 */
#include "platform/format/LineReader.h"

#include "platform/format/TextFile.h"
#include "util/Errors.h"
#include "util/Fields.h"
#include "util/NumText.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

namespace zw {

namespace {
// Reads past the end return a reference to this, so the caller gets a string that outlives the
// call.
const std::string kEmpty;
}

LineReader::LineReader(std::string_view bytes, std::string name, tzdlogger* log)
    : name_(std::move(name)), label_(name_), lines_(SplitTextLines(bytes)), log_(log) {}

LineReader LineReader::FromFile(const std::string& path, tzdlogger* log) {
    return LineReader(ReadFileText(path), path, log);
}

const std::string& LineReader::NextQuiet() {
    if (Eof()) return kEmpty;
    return lines_[next_++];
}

const std::string& LineReader::Next() {
    if (Eof()) return kEmpty;
    const std::string& line = lines_[next_++];
    // next_ is already advanced, so the first line logs as "name[1]:text"; the object log gets it
    // without a line end, which Ok then finishes.
    if (entryLog_) entryLog_(label_ + "[" + std::to_string(next_) + "]:" + line);
    else if (log_) log_->Write(label_ + "[" + std::to_string(next_) + "]:" + line);
    return line;
}

const std::string& LineReader::NextRequired(const char* expected) {
    if (Eof()) throw EInOutError(name_ + ", line " + std::to_string(next_ + 1) + ": end of file, expected " + expected);
    return Next();
}

const std::string& LineReader::Line() const { return next_ == 0 || next_ > lines_.size() ? kEmpty : lines_[next_ - 1]; }

void LineReader::Ok(const char* mark) const {
    if (entryLog_) entryLog_(mark);
    else if (log_) log_->WriteLine(mark);
}

void LineReader::Log(const std::string& text) const {
    if (entryLog_) entryLog_(text);
    else if (log_) log_->WriteLine(text);
}

void LineReader::LogPart(const std::string& text) const {
    if (entryLog_) entryLog_(text);
    else if (log_) log_->Write(text);
}

void LineReader::LogEntriesAsLines() {
    // Only a label still equal to the name is cleared, so one set by SetLogLabel is kept; without
    // an object log entryLog_ stays as it was.
    if (label_ == name_) label_.clear();
    if (tzdlogger* log = log_) entryLog_ = [log](const std::string& entry) { log->WriteLine(entry); };
}

std::string LineReader::Field(int n) const { return CommaField(Line(), n); }

std::string LineReader::Field(std::string_view text, int n) const { return CommaField(text, n); }

int LineReader::Int(std::string_view text, const char* what) const {
    try {
        return ParseInt(text);
    } catch (const EConvertError&) {
        // Fail never returns, so no value is needed after the catch.
        Fail("\"" + std::string(text) + "\" is not " + what);
    }
}

double LineReader::Real(std::string_view text, const char* what) const {
    try {
        return ParseFloat(text);
    } catch (const EConvertError&) {
        Fail("\"" + std::string(text) + "\" is not " + what);
    }
}

std::string LineReader::From(size_t pos) const {
    const std::string& l = Line();
    return pos < l.size() ? l.substr(pos) : std::string();
}

std::string LineReader::Where() const { return name_ + ", line " + std::to_string(next_) + ": "; }

void LineReader::Fail(const std::string& message) const { throw EConvertError(Where() + message); }

} // namespace zw
