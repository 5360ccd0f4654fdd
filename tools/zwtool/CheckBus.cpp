// zwtool check, a bus folder: its description and every texture set read
// line by line by the bus's own record readers (so one bad line does not hide
// the next), the files they name looked for, the bus assembled as the game
// does it, and its boards drawn for every route of the game folder.
#include "boards/TWyswietlacze.h"
#include "bus/BusDescription.h"
#include "bus/BusLoading.h"
#include "bus/TextureSetFile.h"
#include "platform/format/LineReader.h"
#include "platform/scene/Scene.h"
#include "tools/zwtool/Check.h"
#include "util/Cp1250.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace zwtool {
namespace {

namespace fs = std::filesystem;
using namespace zw;

// Whitespace-only and empty lines count as comments too, so they never get reported as an unknown
// key.
bool Comment(const std::string& line) {
    size_t i = line.find_first_not_of(" \t\r");
    return i == std::string::npos || line[i] == ';' || line[i] == '#';
}

// A line the description reader gave no key: a known key with a value that
// has no effect ("TS 0"), or a key nobody reads.
bool KnownBs1Prefix(const std::string& line) {
    // Each key is matched at the start of the line with rfind(k, 0), so "TS 0" counts as known
    // however its value reads.
    static const char* const kKeys[] = {
        "BH", "DU", "DD", "DV", "DW", "NF", "CG", "MO", "MB", "KA", "L1", "L2", "TY", "O1", "O3", "KR",
        "KD", "SZ", "DS", "DK", "PL", "P1", "P2", "Y1", "Y2", "T1", "T2", "R1", "R2", "CO", "PP", "PT",
        "RP", "RT", "CZ", "PA", "PU", "SK", "TS", "BF", "VW", "MG", "K3", "KS", "PB", "PZ"};
    for (const char* k : kKeys)
        if (line.rfind(k, 0) == 0) return true;
    // Also accepts one of the letters I, W, S, B or A followed by a digit, as in "S3".
    return line.size() > 1 && std::strchr("IWSBA", line[0]) &&
           std::isdigit(static_cast<unsigned char>(line[1]));
}

bool KnownTs1Prefix(const std::string& line) {
    for (const char* k : {"WP", "WJ", "WD", "WT", "EX", "IN", "EN", "GB"})
        if (line.rfind(k, 0) == 0) return true;
    return false;
}

void NeedFile(const std::string& dir, const std::string& name, const LineReader& r, CheckReport& report) {
    // An empty name means the line named no file, so nothing is looked for.
    if (name.empty()) return;
    if (!FileExists(AppPath(dir + "\\" + name))) report.Add(r.Where() + "missing file " + dir + "\\" + name);
}

void CheckDescription(const std::string& bus, CheckReport& report) {
    const std::string dir = "model\\" + bus, file = dir + "\\desc.bs1";
    // The inner try keeps the loop going after one line throws. The outer try covers the file
    // itself failing to open or read, and that case is reported once, prefixed with the file name.
    try {
        LineReader r(ReadFileText(AppPath(file)), file);
        while (!r.Eof()) {
            const std::string& line = r.Next();
            try {
                Bs1Line rec = ParseBs1Line(r);
                // A refusal takes precedence; the unknown-key check applies only to lines with no
                // key that are neither comments nor known prefixes.
                if (!rec.refused.empty())
                    report.Add(r.Where() + rec.refused);
                else if (rec.key == Bs1Key::None && !Comment(line) && !KnownBs1Prefix(line))
                    report.Add(r.Where() + "unknown key \"" + Cp1250ToUtf8(line.substr(0, 2)) + "\"");
                // The keys that name model files are looked for in the bus's own folder.
                switch (rec.key) {
                case Bs1Key::Body:
                case Bs1Key::Trailer:
                case Bs1Key::Bellows:
                case Bs1Key::WheelMesh:
                case Bs1Key::Dashboard:
                    NeedFile(dir, rec.text, r, report);
                    break;
                default:
                    break;
                }
            } catch (const std::exception& e) {
                report.Add(e.what());
            }
        }
    } catch (const std::exception& e) {
        report.Add(file + ": " + e.what());
    }
}

void CheckTextureSet(const std::string& bus, const std::string& set, CheckReport& report) {
    const std::string dir = "model\\" + bus + "\\" + set, file = dir + "\\desc.ts1";
    try {
        LineReader r(ReadFileText(AppPath(file)), file);
        while (!r.Eof()) {
            const std::string& line = r.Next();
            try {
                Ts1Line rec = ParseTs1Line(r);
                if (!rec.refused.empty())
                    report.Add(r.Where() + rec.refused);
                else if (rec.key == Ts1Key::None && !Comment(line) && !KnownTs1Prefix(line))
                    report.Add(r.Where() + "unknown key \"" + Cp1250ToUtf8(line.substr(0, 2)) + "\"");
                // Extras and the interior are looked for in the set's folder, while the engine and
                // gearbox are looked for in BusEngine under the application folder.
                if (rec.key == Ts1Key::Extra || rec.key == Ts1Key::Interior)
                    NeedFile(dir, rec.text, r, report);
                if (rec.key == Ts1Key::Engine || rec.key == Ts1Key::Gearbox)
                    NeedFile("BusEngine", rec.text, r, report);
            } catch (const std::exception& e) {
                report.Add(e.what());
            }
        }
    } catch (const std::exception& e) {
        report.Add(file + ": " + e.what());
    }
}

// The assembly only logs a picture its models name but cannot find, and a
// door the description names that the model has no mesh for; each once.
void ReportModelGaps(const std::string& logFile, const std::string& where, CheckReport& report) {
    std::string text;
    try {
        text = ReadFileText(logFile);
    } catch (const std::exception&) {
        // Without a readable log there is nothing to add, and nothing is reported.
        return;
    }
    std::vector<std::string> seen;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Two shapes are recognised: "texture \"" followed later by "not found", and "door "
        // followed by "has no vertices". The gap kept runs from the match to the end of the line,
        // so lines that differ only before it count as one.
        size_t p = line.find("texture \"");
        if (p == std::string::npos || line.find("not found", p) == std::string::npos) {
            p = line.find("door ");
            if (p == std::string::npos || line.find("has no vertices", p) == std::string::npos) continue;
        }
        std::string gap = line.substr(p);
        // A linear search over the gaps already seen; reports keep the order in which gaps first
        // appear.
        if (std::find(seen.begin(), seen.end(), gap) != seen.end()) continue;
        seen.push_back(gap);
        report.Add(where + ": " + Cp1250ToUtf8(gap));
    }
}

// The game's assembly: what it reports beyond the lines already named.
void AssembleBus(const std::string& bus, const std::string& set, CheckReport& report) {
    // The process id in the name keeps checks running at the same time from sharing one log file.
    std::string logFile =
        (fs::temp_directory_path() / ("zwtool-check-bus-" + std::to_string(::getpid()) + ".txt")).string();
    {
        tzdlogger log(logFile);
        log.Clear();
        Scene scene;
        tbusz b;
        b.SceneParent = scene.Root().Add<SceneNode>("srsw");
        b.GlassRoot = scene.Root().Add<SceneNode>("szybki");
        b.Log = &log;
        BusLoadOptions o;
        o.Folder = bus;
        o.Set = set;
        // A load error that contains the text of a problem already reported is dropped, so the
        // same fault is not listed twice.
        for (const std::string& e : LoadBus(b, o)) {
            bool known = std::any_of(report.Problems.begin(), report.Problems.end(),
                                     [&](const std::string& p) { return e.find(p) != std::string::npos; });
            if (!known) report.Add("model\\" + bus + (set.empty() ? "" : "\\" + set) + ": " + e);
        }
    }
    ReportModelGaps(logFile, "model\\" + bus + (set.empty() ? "" : "\\" + set), report);
    std::error_code ec;
    fs::remove(logFile, ec);
}

std::vector<std::string> RouteFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(AppPath("Maps"), ec))
        if (e.path().extension() == ".ms1" || e.path().extension() == ".rs1")
            files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Every text of every route on every board: one that no font fits is left
// blank by the game.
void CheckBoards(const std::string& bus, const std::string& set, CheckReport& report) {
    const std::string file = "model\\" + bus + "\\" + set + "\\wysw.bus";
    if (!FileExists(AppPath(file))) return;
    // A per-process output folder for the drawn boards; it is removed with everything in it once
    // every route is done.
    fs::path out = fs::temp_directory_path() / ("zwtool-check-boards-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(out, ec);
    for (const std::string& route : RouteFiles()) {
        try {
            TWyswietlacze w;
            w.BusFolder = bus;
            w.TextureSet = set;
            w.OutputDir = out.string() + "/";
            ReadRouteBoardTextsFile("Maps\\" + route, w.Teksty);
            w.WczytajBusa();
            // Every board is drawn for directions 1 to 5 of each route.
            for (int d = 1; d <= 5; ++d) {
                w.NrKierunku = d;
                for (const TTablice& board : w.Autobus.Tablice) {
                    w.KreujTablice(board);
                    for (const auto& p : w.Ostatnia.Placements)
                        if (p.Font == 'f' && !p.Text.empty())
                            report.Add(file + ": board " + FileNameOf(w.Ostatnia.File) + ", " + p.What +
                                       " \"" + Cp1250ToUtf8(p.Text) + "\" of Maps\\" + route + " direction " +
                                       std::to_string(d) + " fits no font");
                }
            }
        } catch (const std::exception& e) {
            std::string what = e.what();
            // Errors that already name a line are kept as they are; others get the board file's
            // name in front.
            report.Add(what.find(", line ") == std::string::npos ? file + ": " + what : what);
            break; // the same fault again for every route
        }
    }
    fs::remove_all(out, ec);
}

} // namespace

void CheckBus(const std::string& bus, CheckReport& report) {
    CheckDescription(bus, report);
    std::vector<std::string> sets;
    std::error_code ec;
    // The error_code overload makes a missing folder yield no sets instead of throwing.
    for (const auto& e : fs::directory_iterator(AppPath("model\\" + bus), ec))
        if (e.is_directory()) sets.push_back(e.path().filename().string());
    // Sorted so that reports come out in a stable order.
    std::sort(sets.begin(), sets.end());
    for (const std::string& set : sets) {
        // A traffic car's set is its pictures alone.
        if (!FileExists(AppPath("model\\" + bus + "\\" + set + "\\desc.ts1"))) continue;
        CheckTextureSet(bus, set, report);
        AssembleBus(bus, set, report);
        CheckBoards(bus, set, report);
    }
    // A bus with no subfolder at all is still assembled without a set. A bus whose subfolders all
    // lack desc.ts1 is never assembled.
    if (sets.empty()) AssembleBus(bus, "", report);
}

} // namespace zwtool
