/*
 * Parses the arguments in one pass: each option sets one CommandLine field, and those taking a
 * value consume the next argument. The first bad argument returns at once with error set and the
 * options only partly filled. The seven file options share one branch through FileOption and are
 * stored as absolute paths. CommandLineHelp holds the usage text.
 */
#include "app/CommandLine.h"

#include "util/NumText.h"
#include "util/Paths.h"

#include <cmath>
#include <unistd.h>

namespace zw {

namespace {

// Empty and already absolute names come back unchanged, as does any name when the current
// directory cannot be read into the 4096-byte buffer.
std::string Absolute(const std::string& file) {
    if (file.empty() || file[0] == '/') return file;
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) return file;
    return JoinPath(buf, file);
}

// Digits only, no sign, and at most 18 of them, so stoll cannot overflow; "007" gives 7, while ""
// and "-3" fail.
bool WholeNumber(const std::string& s, long long lo, long long& out) {
    if (s.empty() || s.size() > 18) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoll(s);
    return out >= lo;
}

// Returns the field an option fills, or nullptr, so ParseCommandLine handles all seven with one
// branch.
std::string* FileOption(CommandLine& o, const std::string& a) {
    if (a == "--script") return &o.script;
    if (a == "--screenshot") return &o.screenshot;
    if (a == "--dump-ui") return &o.dumpUi;
    if (a == "--trace") return &o.trace;
    if (a == "--dump-state") return &o.dumpState;
    if (a == "--record") return &o.record;
    if (a == "--report") return &o.report;
    return nullptr;
}

} // namespace

std::string CommandLineHelp() {
    return "Usage: zwolta [options]\n"
           "  --help               list the options and exit\n"
           "  --version            print the engine version and exit\n"
           "  --headless           run without opening any window (null video and sound)\n"
           "  --quit               end right after start-up\n"
           "  --autostart          start the game at once with the configured choices\n"
           "  --frames N           end after N frames (N >= 1)\n"
           "  --dt S               fixed frame time of S seconds (0 < S <= 1)\n"
           "  --clock HH:MM:SS     start the game clock at this time of day\n"
           "  --seed N             fix the random generator's seed\n"
           "  --script FILE        replay the timed input events of FILE\n"
           "  --screenshot FILE    save a PNG screenshot to FILE at the end\n"
           "  --camera NAME        view the game through camera NAME (CabinCamera, GLCamera1, ...)\n"
           "  --windowed           a window of the configured size instead of full screen\n"
           "  --sound openal|null  sound backend (default openal)\n"
           "  --dump-ui FILE       write the launcher's controls and their values to FILE\n"
           "  --trace FILE         write one JSON object per frame to FILE\n"
           "  --dump-state FILE    write the game's state as JSON to FILE when the game ends\n"
           "  --set S.K=V          set config.ini's key K of section S (Launcher.NAME: a launcher field)\n"
           "  --record FILE        write the run's input events to FILE in the --script format\n"
           "  --autopilot          the autopilot drives the route with the player's keys (implies --autostart)\n"
           "  --report FILE        one row per route point when the game ends (CSV, or JSON for .json)\n"
           "  --repeat N           play N games in a row: Start again after each statistics window\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference and advances it, so the value is not read again as an option; at
        // the end of the list it sets the error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        // "-h" is the only short form.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--quit")
            o.quit = true;
        else if (a == "--autostart")
            o.autostart = true;
        else if (a == "--autopilot")
            o.autopilot = o.autostart = true;
        else if (a == "--windowed")
            o.windowed = true;
        else if (a == "--frames") {
            if (!value(v)) return r;
            if (!WholeNumber(v, 1, n))
                return r.error = "--frames: \"" + v + "\" is not a whole number >= 1", r;
            o.frames = n;
        } else if (a == "--repeat") {
            if (!value(v)) return r;
            if (!WholeNumber(v, 1, n)) return r.error = "--repeat: \"" + v + "\" is not a whole number >= 1", r;
            o.repeat = n;
        } else if (a == "--dt") {
            if (!value(v)) return r;
            double d = 0;
            try {
                // A value ParseFloat rejects becomes -1 and fails the range test below.
                d = ParseFloat(v);
            } catch (const std::exception&) {
                d = -1;
            }
            // The negated test also rejects NaN; "0.016" passes, "0" and "2" fail.
            if (!(d > 0 && d <= 1) || !std::isfinite(d))
                return r.error = "--dt: \"" + v + "\" is not a number of seconds in (0, 1]", r;
            o.dt = d;
        } else if (a == "--clock") {
            if (!value(v)) return r;
            int h = 0, m = 0, s = 0;
            char tail = 0;
            // Exactly eight characters with colons at positions 2 and 5, and sscanf must fill
            // exactly three fields; any trailing character would fill tail and give 4. "07:30:00"
            // gives 7, 30, 0.
            if (v.size() != 8 || std::sscanf(v.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3 ||
                v[2] != ':' || v[5] != ':' || h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0)
                return r.error = "--clock: \"" + v + "\" is not a time HH:MM:SS", r;
            // Stored as a fraction of the day.
            o.clock = EncodeTime(h, m, s);
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // Zero is allowed as a seed.
            if (!WholeNumber(v, 0, n)) return r.error = "--seed: \"" + v + "\" is not a whole number", r;
            o.seed = uint64_t(n);
        } else if (std::string* file = FileOption(o, a)) {
            if (!value(v)) return r;
            // Relative names are resolved now against the current directory.
            if (v.empty()) return r.error = a + " needs a file name", r;
            *file = Absolute(v);
        } else if (a == "--set") {
            if (!value(v)) return r;
            size_t dot = v.find('.'), eq = v.find('=');
            // Needs a non-empty section and at least one character between the dot and "=":
            // "Game.X=1" passes (dot 4, eq 6), "Game.=1" fails (eq 5 < 6). The text is kept whole
            // for later parsing.
            if (dot == std::string::npos || eq == std::string::npos || dot == 0 || eq < dot + 2)
                return r.error = "--set: \"" + v + "\" is not Section.Key=Value", r;
            o.sets.push_back(v);
        } else if (a == "--camera") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--camera needs a camera's name", r;
            o.camera = v;
        } else if (a == "--sound") {
            if (!value(v)) return r;
            if (v != "openal" && v != "null")
                return r.error = "--sound: \"" + v + "\" is not openal or null", r;
            o.sound = v;
        } else {
            // An unknown option stops parsing; later arguments are not looked at.
            r.error = "unknown option \"" + a + "\" (see --help)";
            return r;
        }
    }
    return r;
}

} // namespace zw
