// zwtool check as a map or bus maker runs it: the demo world is clean, and
// each single fault put into a copy of it is named with its file and line.
#include "tests/support/GameFolderCopy.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using zwtest::CommandResult;
// Runs zwtool check on a GameFolderCopy of the demo world, from inside that copy so that the paths
// given to it are relative. The untouched world must check clean with exit 0, both as a whole and
// as a single map, a bus folder or the Maps folder. Each entry in the fault table replaces the
// first line starting with its prefix, runs the check, writes the original lines back and expects
// exit 1 with the file and its 1-based line named in the report. Further tests add unreachable
// lane nodes, remove a texture or widen a board text, each on a fresh copy.
const std::string kMap = "Tralnik_101-1_DP_4.33-13.27";

// cd into the copy first so that relative arguments such as "." and "Maps" resolve inside it, and
// stderr is merged so that reports are captured.
CommandResult Check(const zwtest::GameFolderCopy& g, const std::string& what) {
    return zwtest::RunCommand("cd " + g.dir.string() + " && ./zwtool check '" + what + "' 2>&1");
}

void Write(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    // Every line, the last one included, is ended with CR LF.
    for (const std::string& l : lines)
        out << l << "\r\n";
}

TEST(CheckCommand, TheDemoWorldChecksClean) {
    zwtest::GameFolderCopy g("zwcheck");
    CommandResult r = Check(g, ".");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("1 map(s), 5 bus(es) checked: 0 problem(s)"), std::string::npos) << r.out;
    // A map file and a bus folder on their own, as makers hand them in.
    for (const std::string& part :
         {"Maps/" + kMap + ".ms1", std::string("model/Orvena City"), std::string("Maps")}) {
        CommandResult one = Check(g, part);
        EXPECT_EQ(one.code, 0) << part << "\n" << one.out;
    }
}

TEST(CheckCommand, SaysWhatItCannotCheck) {
    zwtest::GameFolderCopy g("zwcheck");
    CommandResult r = Check(g, "scene");
    // A name that is neither a map, a bus folder nor a game folder is a usage error, with code 2.
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("no map, bus folder or game folder"), std::string::npos) << r.out;
}

struct Fault {
    std::string file;   // inside the game folder
    std::string prefix; // the first line starting so is replaced ("" appends a line)
    std::string with;
    std::string check; // what zwtool check is given
    std::string named; // the file as the report names it
    std::string what;  // a piece of the message
};

TEST(CheckCommand, NamesEachFaultWithItsFileAndLine) {
    const std::string bus = "model/Orvena City", ms1 = "Maps/" + kMap + ".ms1";
    const std::vector<Fault> faults = {
        {bus + "/desc.bs1", "KR", "XQ 2.10", bus, "desc.bs1", "unknown key \"XQ\""},
        {bus + "/desc.bs1", "MO", "MO \"nic.3ds\"", bus, "desc.bs1",
         "missing file model\\Orvena City\\nic.3ds"},
        {bus + "/desc.bs1", "VW", "VW lekki", bus, "desc.bs1", "lekki"},
        {bus + "/desc.bs1", "SK", "PA 1,0,0,0,0,9,1", bus, "desc.bs1", "figure must be 0 to 7"},
        {bus + "/Miejski/desc.ts1", "EN", "EN \"brak.eng\"", bus, "desc.ts1",
         "missing file BusEngine\\brak.eng"},
        {bus + "/Miejski/desc.ts1", "WJ", "WJ 1.29,x,2.32,1.12,0.14,0,0,0", bus, "desc.ts1", "x"},
        {bus + "/Miejski/desc.ts1", "EX", "EX 1,0,3.00,2.95,0,brak.3ds", bus, "desc.ts1",
         "missing file model\\Orvena City\\Miejski\\brak.3ds"},
        {"Maps/" + kMap + ".tr1", "model\\Kaira", "model\\Kaira\\,999,Czerwona", ms1, kMap + ".tr1",
         "segment 999 does not exist"},
        {"Maps/" + kMap + "_linia2.rs1", "RS", "RS 77,13:28,0,10", ms1, "_linia2.rs1",
         "stop 77 was never declared"},
        {"Maps/" + kMap + ".ms1", "SP", "SP 99,-120,-7.8,0,8,2", ms1, kMap + ".ms1",
         "platform of undeclared stop 99"},
    };
    zwtest::GameFolderCopy g("zwcheck");
    for (const Fault& f : faults) {
        std::vector<std::string> original = g.Lines(f.file), changed = original;
        // at starts past the end, so a file without a matching line fails the ASSERT below instead
        // of replacing some other line.
        size_t at = changed.size();
        for (size_t i = 0; i < changed.size(); ++i)
            if (changed[i].rfind(f.prefix, 0) == 0) {
                at = i;
                break;
            }
        ASSERT_LT(at, changed.size()) << f.file << " has no line " << f.prefix;
        changed[at] = f.with;
        Write(g.Path(f.file), changed);
        CommandResult r = Check(g, f.check);
        // The original is restored before any assertion can end the test, so later faults and the
        // final check start from clean files.
        Write(g.Path(f.file), original);
        EXPECT_EQ(r.code, 1) << f.with << "\n" << r.out;
        std::string where = f.named + ", line " + std::to_string(at + 1) + ": ";
        size_t p = r.out.find(where);
        ASSERT_NE(p, std::string::npos) << where << "\n" << r.out;
        // Cuts out just the reported line, so the message piece must appear on the same line as
        // the file and line number.
        std::string line = r.out.substr(p, r.out.find('\n', p) - p);
        EXPECT_NE(line.find(f.what), std::string::npos) << line;
    }
    // Put back, the copy is clean again: no fault leaks into the next.
    EXPECT_EQ(Check(g, ".").code, 0);
}

TEST(CheckCommand, FindsLaneNodesCarsCanNeverLeaveOrReach) {
    zwtest::GameFolderCopy g("zwcheck");
    const std::string vt1 = "Maps/" + kMap + ".vt1";
    std::vector<std::string> lanes = g.Lines(vt1);
    // The file opens with the segment count and one line per segment, so the node count sits at
    // index segments + 1 and the nodes follow it.
    int segments = std::stoi(lanes[0]);
    // Two more nodes, no segment touching them.
    int nodes = std::stoi(lanes[size_t(segments) + 1]);
    lanes[size_t(segments) + 1] = std::to_string(nodes + 2);
    lanes.insert(lanes.begin() + segments + 2 + nodes, {"0 0 1 0", "5 0 1 0"});
    Write(g.Path(vt1), lanes);
    CommandResult r = Check(g, "Maps/" + kMap + ".ms1");
    EXPECT_EQ(r.code, 1) << r.out;
    for (int k : {nodes + 1, nodes + 2}) {
        std::string at =
            kMap + ".vt1, line " + std::to_string(segments + 2 + k) + ": node " + std::to_string(k);
        // A node that no segment touches must be reported both ways, with no exit and with no
        // entry.
        EXPECT_NE(r.out.find(at + " has no exit"), std::string::npos) << at << "\n" << r.out;
        EXPECT_NE(r.out.find(at + " has no entry"), std::string::npos) << at << "\n" << r.out;
    }
}

TEST(CheckCommand, FindsPicturesTheModelsNameButTheSetLacks) {
    zwtest::GameFolderCopy g("zwcheck");
    // The picture is removed from the Plofmar set only, so the Miejski set keeps its own.
    std::filesystem::remove(g.Path("model/Orvena City/Plofmar/przod.bmp"));
    CommandResult r = Check(g, "model/Orvena City");
    EXPECT_EQ(r.code, 1) << r.out;
    const std::string gap = "model\\Orvena City\\Plofmar: texture \"przod.bmp\" not found";
    size_t p = r.out.find(gap);
    ASSERT_NE(p, std::string::npos) << r.out;
    // A second search, starting after the first hit, must find nothing: the missing picture is
    // reported once.
    EXPECT_EQ(r.out.find(gap, p + 1), std::string::npos) << "reported once\n" << r.out;
    EXPECT_EQ(r.out.find("Miejski: texture"), std::string::npos) << r.out;
}

TEST(CheckCommand, FindsBoardTextsNoFontFits) {
    zwtest::GameFolderCopy g("zwcheck");
    const std::string ms1 = "Maps/" + kMap + ".ms1";
    std::vector<std::string> lines = g.Lines(ms1);
    for (std::string& l : lines)
        if (l.rfind("K1 ", 0) == 0) l = "K1 " + std::string(30, 'w') + " " + std::string(30, 'm');
    Write(g.Path(ms1), lines);
    CommandResult r = Check(g, "model/Orvena City");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("model\\Orvena City\\Plofmar\\wysw.bus: board przod1.bmp, first line \"" +
                         std::string(30, 'w')),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("of Maps\\" + kMap + ".ms1 direction 1 fits no font"), std::string::npos) << r.out;
}

} // namespace
