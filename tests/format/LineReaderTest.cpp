/*
 * Checks how LineReader splits text on CR LF, LF or a lone CR, counts lines and reads
 * comma-separated fields and numbers. A failed conversion or a missing required line throws an
 * error that names the file and the line. Tracing goes either to a tzdlogger file, where each
 * entry is written as "label[number]:text" and Ok adds its mark, or to a callback that gets each
 * entry whole. Ok's mark ends the traced line unless LogEntriesAsLines gives every entry a line of
 * its own.
 */
#include "platform/format/LineReader.h"

#include "util/Errors.h"
#include "util/tzdlogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zw {
namespace {

// Binary mode keeps the logger's CR LF endings as written, so the expected strings can spell them
// out.
std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(LineReader, LinesOfAnyEndingAndTheLastWithoutOne) {
    LineReader r("a\r\nb\nc\rd", "f.txt");
    std::vector<std::string> got;
    while (!r.Eof()) got.push_back(r.Next());
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(r.LineNumber(), 4);
    EXPECT_EQ(r.Next(), "");
}

TEST(LineReader, TracesEachLineWithItsNumberAndOk) {
    auto dir = std::filesystem::temp_directory_path() / "zw_linereader_trace";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "MapLog.txt").string();
    tzdlogger log(path);
    log.Clear();
    LineReader r("x\ny\n", "Maps/a.ms1", &log);
    // The label replaces the file name in the trace prefix. Ok adds "..ok" by default or the text
    // it is given, then CR LF.
    r.SetLogLabel("Maps\\a.ms1");
    r.Next();
    r.Ok();
    r.Next();
    r.Ok("...ok");
    EXPECT_EQ(ReadAll(path), "Maps\\a.ms1[1]:x..ok\r\nMaps\\a.ms1[2]:y...ok\r\n");
    std::filesystem::remove_all(dir);
}

TEST(LineReader, NumbersAndFieldsNameFileAndLineOnError) {
    LineReader r("KA 1.5,2,x\n", "desc.bs1");
    r.Next();
    EXPECT_EQ(r.Field(1), "2");
    // Fields count from 0 and split on commas, so field 1 is "2". From(3) is the text after "KA ",
    // and its first three characters are "1.5".
    EXPECT_DOUBLE_EQ(r.Real(r.From(3).substr(0, 3)), 1.5);
    EXPECT_EQ(r.IntField(1), 2);
    try {
        // The description passed in ends the message, as in "is not a seat number".
        r.IntField(2, "a seat number");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "desc.bs1, line 1: \"x\" is not a seat number");
    }
    // With no line left, NextRequired throws EInOutError rather than returning an empty line.
    EXPECT_THROW(r.NextRequired("a gear count"), EInOutError);
}

} // namespace
} // namespace zw

namespace zw {
namespace {

TEST(LineReader, AnEntryLogGetsEachEntryWhole) {
    std::vector<std::string> entries;
    LineReader r("7\r\n8", "joyst.bu");
    // With an empty label, entries carry only "[number]:text". The callback gets "..ok" and Log's
    // text as entries of their own.
    r.SetLogLabel("");
    r.SetEntryLog([&](const std::string& e) { entries.push_back(e); });
    r.Next();
    r.Ok();
    r.Next();
    r.Log("done");
    EXPECT_EQ(entries, (std::vector<std::string>{"[1]:7", "..ok", "[2]:8", "done"}));
    EXPECT_TRUE(r.Logging());
    EXPECT_FALSE(LineReader("x", "y").Logging());
}

TEST(LineReader, ObjectLogEntriesAsLines) {
    auto dir = std::filesystem::temp_directory_path() / "zw_linereader_lines";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "d_log.txt").string();
    {
        tzdlogger log(path);
        log.Clear();
        LineReader r("a\nb\n", "BusEngine\\x.gbx", &log);
        // Each entry goes on its own line, so "..ok" follows "[2]:b" on a new line. The inner
        // block ends the reader and the logger before the file is read back.
        r.LogEntriesAsLines();
        r.Next();
        r.Next();
        r.Ok();
    }
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "[1]:a\r\n[2]:b\r\n..ok\r\n");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zw
