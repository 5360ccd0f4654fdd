// Runs a fuzz target without libFuzzer: every file of its corpus, then a
// bounded number of mutations of them (bit flips, truncations, duplicated and
// inserted bytes, overwritten counts) drawn from --seed. "--seed day" takes
// the days since 1970 (UTC), so a daily run covers new ground while a failure
// stays reproducible from its printed seed. The input under test is kept in
// memory; on a crash, a sanitizer report, an abort or a hang (--hang seconds
// for one input) it is written to --save DIR (default: the current folder) as
// crash-<target>-<seed>-<n>. A file argument runs that one file.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Present only in sanitizer builds: called before the sanitizer ends the process.
extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

namespace {
uint64_t g_s = 12345;
uint64_t Rnd() {
    g_s ^= g_s << 13;
    g_s ^= g_s >> 7;
    g_s ^= g_s << 17;
    return g_s;
}

std::vector<uint8_t> Mutate(std::vector<uint8_t> d) {
    int steps = 1 + int(Rnd() % 4);
    for (int i = 0; i < steps; ++i) {
        switch (Rnd() % 6) {
        case 0: if (!d.empty()) d[Rnd() % d.size()] ^= uint8_t(1u << (Rnd() % 8)); break;
        case 1: if (!d.empty()) d.resize(Rnd() % d.size()); break;
        case 2: if (!d.empty()) d[Rnd() % d.size()] = uint8_t(Rnd()); break;
        case 3: d.insert(d.begin() + long(d.empty() ? 0 : Rnd() % d.size()), uint8_t(Rnd())); break;
        case 4: if (d.size() >= 4) { // a large count or length
                    size_t p = Rnd() % (d.size() - 3);
                    uint32_t v = (Rnd() & 1) ? 0xFFFFFFFFu : uint32_t(Rnd());
                    std::memcpy(&d[p], &v, 4);
                } break;
        case 5: if (d.size() > 2) { size_t a = Rnd() % d.size(), n = Rnd() % (d.size() - a);
                    d.insert(d.end(), d.begin() + long(a), d.begin() + long(a + n)); } break;
        }
    }
    return d;
}

// What the failure handlers need, prepared before each input: they may only
// call async-signal-safe functions.
const uint8_t* g_input = nullptr;
size_t g_inputSize = 0;
char g_savePath[4096];
volatile sig_atomic_t g_saved = 0;

void SaveInput() {
    if (g_saved || !g_input) return;
    g_saved = 1;
    int fd = ::open(g_savePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    while (done < g_inputSize) {
        ssize_t n = ::write(fd, g_input + done, g_inputSize - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    const char msg[] = "\nfuzz driver: the failing input is saved as ";
    (void)!::write(2, msg, sizeof msg - 1);
    (void)!::write(2, g_savePath, std::strlen(g_savePath));
    (void)!::write(2, "\n", 1);
}

void OnSignal(int sig) {
    if (sig == SIGALRM) {
        const char msg[] = "\nfuzz driver: one input ran past its time limit\n";
        (void)!::write(2, msg, sizeof msg - 1);
    }
    SaveInput();
    std::signal(sig, SIG_DFL);
    if (sig == SIGALRM) sig = SIGABRT;
    ::raise(sig);
}

std::string g_target = "fuzz";
uint64_t g_seed = 0;
std::string g_saveDir = ".";
unsigned g_hangSeconds = 10;

void Run(const std::vector<uint8_t>& input, long n) {
    g_input = input.data();
    g_inputSize = input.size();
    std::snprintf(g_savePath, sizeof g_savePath, "%s/crash-%s-%llu-%ld", g_saveDir.c_str(), g_target.c_str(),
                  static_cast<unsigned long long>(g_seed), n);
    ::alarm(g_hangSeconds);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ::alarm(0);
    g_input = nullptr;
}

std::vector<uint8_t> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

uint64_t ParseSeed(const std::string& s) {
    if (s == "day") return uint64_t(std::time(nullptr) / 86400);
    return std::strtoull(s.c_str(), nullptr, 10);
}
} // namespace

int main(int argc, char** argv) {
    std::string input;
    long runs = 1000;
    double seconds = 10;
    g_target = std::string(argv[0]).substr(std::string(argv[0]).find_last_of('/') + 1);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::atol(argv[++i]);
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) g_seed = ParseSeed(argv[++i]);
        else if (a == "--save" && i + 1 < argc) g_saveDir = argv[++i];
        else if (a == "--hang" && i + 1 < argc) g_hangSeconds = unsigned(std::atoi(argv[++i]));
        else input = a;
    }
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGALRM, SIGTRAP}) std::signal(sig, OnSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SaveInput);

    if (!input.empty() && !IsDirectory(input)) {
        Run(ReadWhole(input), 0);
        std::printf("%s ran without a fault\n", input.c_str());
        return 0;
    }
    std::vector<std::vector<uint8_t>> corpus;
    if (DIR* h = opendir(input.c_str())) {
        std::vector<std::string> names;
        while (dirent* e = readdir(h))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(h);
        std::sort(names.begin(), names.end());
        for (auto& n : names) corpus.push_back(ReadWhole(input + "/" + n));
    }
    if (corpus.empty()) corpus.push_back({});
    // The seed picks the mutations; 0 would stop the generator.
    g_s = 0x9E3779B97F4A7C15ull ^ (g_seed * 0xBF58476D1CE4E5B9ull);
    if (g_s == 0) g_s = 12345;
    std::printf("%s: seed %llu\n", g_target.c_str(), static_cast<unsigned long long>(g_seed));
    std::fflush(stdout);
    for (size_t i = 0; i < corpus.size(); ++i) Run(corpus[i], -long(i) - 1);
    auto start = std::chrono::steady_clock::now();
    long done = 0;
    for (; done < runs; ++done) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) break;
        auto m = Mutate(corpus[Rnd() % corpus.size()]);
        Run(m, done);
    }
    std::printf("%zu corpus inputs and %ld mutations ran without a fault\n", corpus.size(), done);
    return 0;
}
