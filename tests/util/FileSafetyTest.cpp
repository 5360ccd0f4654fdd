// Replacing files without losing them, and names from data files kept in their folder.
#include "util/ConfinedPath.h"
#include "util/Errors.h"
#include "util/FileReplace.h"
#include "util/Paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zw;
namespace fs = std::filesystem;

namespace {

// Fixture that gives each test a fresh folder under /tmp; mkdtemp replaces the XXXXXX in tmpl in
// place, so tmpl holds the real folder name afterwards.
class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zwfiles-XXXXXX";
        // A fatal failure here stops the test body from running, but TearDown still runs, with dir
        // left empty.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // File fault injection is process-wide, so it is switched off after every test; otherwise
        // a fault left by one test would make a later test's writes fail.
        InjectFileFault(FileFault::None, 0);
        std::error_code ec;
        // Gives the owner full rights to the folder again so remove_all can list and delete it;
        // the error_code overloads keep TearDown from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    static void Write(const fs::path& p, const std::string& text) {
        // The temporary stream writes and closes at the end of the statement; binary mode keeps
        // the "\r\n" in the test texts byte for byte.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // Reads the whole file; a missing file gives an empty string rather than an error.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static mode_t Mode(const fs::path& p) {
        // The stat result is not checked: for a missing path st stays zeroed and Mode returns 0;
        // the 07777 mask drops the file-type bits and keeps the permission, setuid, setgid and
        // sticky bits.
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }
    // Every entry of the folder (a stray temporary file shows here).
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        // Sorted so the comparison with an expected list does not depend on directory order.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

using FileReplace = TempFolder;
using Confined = TempFolder;

} // namespace

// Each case makes one step of the replace fail with a chosen errno, then checks that the message
// names both the file and the failing step, that the old bytes are untouched and that no temporary
// file is left in the folder.
TEST_F(FileReplace, AFailureAtAnyStepKeepsTheOldFileByteForByte) {
    const std::string old = "[Main]\r\nLanguage=Polski\r\n[Mine]\r\nKeep=me\r\n";
    const std::string fresh(100000, 'x'); // big enough to be cut in half
    struct Case {
        FileFault step;
        int err;
        const char* reason;
    } cases[] = {
        {FileFault::Open, ENOSPC, "cannot create the temporary file"},
        {FileFault::Write, ENOSPC, "writing failed (No space left on device)"},
        {FileFault::Sync, EIO, "flushing to the disk failed (Input/output error)"},
        {FileFault::Close, EDQUOT, "closing the temporary file failed"},
        {FileFault::Rename, EXDEV, "cannot rename the temporary file over it"},
    };
    for (const auto& c : cases) {
        // Rewritten in each round so every case starts from the same old contents.
        Write(dir / "config.ini", old);
        // For the write and flush steps the expected reason includes the system text for the
        // injected errno, so the errno chosen matters for those cases.
        InjectFileFault(c.step, c.err);
        try {
            ReplaceFileContents((dir / "config.ini").string(), fresh.data(), fresh.size(), true);
            // Reached only if the call returns normally; an exception of a type other than
            // EInOutError is not caught and fails the test.
            ADD_FAILURE() << c.reason << ": no error";
        } catch (const EInOutError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("config.ini"), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
        EXPECT_EQ(Read(dir / "config.ini"), old) << c.reason;
        // Only config.ini may remain: a temporary file left behind by the failed step would show
        // here as a second entry.
        EXPECT_EQ(Entries(), std::vector<std::string>{"config.ini"}) << c.reason;
    }
    // With no fault the same call replaces it.
    ReplaceFileContents((dir / "config.ini").string(), fresh.data(), fresh.size(), true);
    EXPECT_EQ(Read(dir / "config.ini"), fresh);
    EXPECT_EQ(Entries(), std::vector<std::string>{"config.ini"});
}

// A single injected write failure through WriteFileBytes must also leave the old bytes and no
// stray file.
TEST_F(FileReplace, GeneratedFilesGetTheSameCare) {
    // Every writer of whole files (boards, pictures) goes through WriteFileBytes.
    Write(dir / "przod1.bmp", "old board");
    InjectFileFault(FileFault::Write, ENOSPC);
    // 10 is the length of "new board!".
    EXPECT_THROW(WriteFileBytes((dir / "przod1.bmp").string(), "new board!", 10), EInOutError);
    EXPECT_EQ(Read(dir / "przod1.bmp"), "old board");
    EXPECT_EQ(Entries(), std::vector<std::string>{"przod1.bmp"});
}

// The mode of the replaced file must match the old one whether the last argument is true or false,
// and a chain of symlinks must be written through rather than replaced.
TEST_F(FileReplace, PermissionBitsAndLinksAreKept) {
    Write(dir / "private.ini", "a");
    // The mode is set explicitly so the check after the replace compares against a known value.
    fs::permissions(dir / "private.ini", fs::perms(0600));
    ReplaceFileContents((dir / "private.ini").string(), "bb", 2, true);
    EXPECT_EQ(Read(dir / "private.ini"), "bb");
    EXPECT_EQ(Mode(dir / "private.ini"), 0600u);

    Write(dir / "shared.ini", "a");
    fs::permissions(dir / "shared.ini", fs::perms(0664));
    ReplaceFileContents((dir / "shared.ini").string(), "cc", 2, false);
    EXPECT_EQ(Mode(dir / "shared.ini"), 0664u);

    // A link (to a link) is followed: the target gets the bytes, the links stay links.
    fs::create_directory(dir / "real");
    Write(dir / "real/settings.ini", "old");
    fs::create_symlink("real/settings.ini", dir / "middle.ini");
    // config.ini points to middle.ini by an absolute path, and middle.ini points to
    // real/settings.ini by a path relative to dir, so both kinds of link target must resolve.
    fs::create_symlink(dir / "middle.ini", dir / "config.ini");
    ReplaceFileContents((dir / "config.ini").string(), "new", 3, true);
    EXPECT_TRUE(fs::is_symlink(dir / "config.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "middle.ini"));
    EXPECT_EQ(Read(dir / "real/settings.ini"), "new");
    // A temporary file would sit next to either the link or the target, so neither place may hold
    // a leftover .tmp.
    EXPECT_FALSE(fs::exists(dir / "config.ini.tmp"));
    EXPECT_FALSE(fs::exists(dir / "real/settings.ini.tmp"));
}

// A 0444 file is refused with a message containing "read-only", and its bytes, its mode and the
// folder listing stay as they were.
TEST_F(FileReplace, AReadOnlyFileIsNotReplaced) {
    Write(dir / "config.ini", "mine");
    fs::permissions(dir / "config.ini", fs::perms(0444));
    try {
        ReplaceFileContents((dir / "config.ini").string(), "new", 3, true);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read(dir / "config.ini"), "mine");
    EXPECT_EQ(Mode(dir / "config.ini"), 0444u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"config.ini"});
}

// Each round forks a child that rewrites the file without end and kills it with SIGKILL after a
// delay that grows by 700 µs per round, from 500 µs up to 500 + 23 × 700 = 16600 µs, so the kill
// lands at different points of a replace.
TEST_F(FileReplace, AKillAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    const std::string a(300000, 'a'), b(200000, 'b');
    const std::string path = (dir / "config.ini").string();
    Write(path, a);
    for (int round = 0; round < 24; ++round) {
        // The child never leaves its loop and ends only by the kill, so it never runs any gtest
        // code after the fork.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                // i = 0 writes b, so the first write already differs from the a the parent put
                // there; i % 3 == 0 mixes synced and unsynced replaces.
                const std::string& t = i % 2 ? a : b;
                ReplaceFileContents(path, t.data(), t.size(), i % 3 == 0);
            }
        }
        ::usleep(useconds_t(500 + round * 700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // waitpid has reaped the child, so the file is read only after the writer has stopped.
        std::string now = Read(path);
        // A mix of the two texts or a cut-off file fails here; only the size is printed, since the
        // contents are too long to show.
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        // The next start clears what the kill left.
        RemoveStaleTemporary(path);
        // After cleanup, any temporary file left by the killed child must be gone.
        EXPECT_EQ(Entries(), std::vector<std::string>{"config.ini"}) << "round " << round;
    }
}

TEST(ConfinedNames, OnlyRelativeNamesThatStayBelowTheirFolder) {
    struct Case {
        const char* name;
        bool inside;
    } cases[] = {
        {"przod1.bmp", true},
        {"sub\\przod1.bmp", true},
        {"a/../b.bmp", true},
        {".\\x.bmp", true},
        {"../x.bmp", false},
        {"..\\..\\..\\..\\tmp\\x", false},
        {"a\\..\\..\\x", false},
        {"/tmp/x", false},
        {"\\tmp\\x", false},
        {"C:\\Windows\\x", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaysInside(c.name), c.inside) << c.name;
}

// ConfinedPath joins a name under a folder, turning backslashes into / and ignoring a trailing
// slash on the folder; a refused name throws EInOutError, and the message contains the name.
TEST_F(Confined, PathsAreResolvedInsideTheFolderOrRefused) {
    fs::create_directories(dir / "tab/sub");
    std::string tab = (dir / "tab").string();
    EXPECT_EQ(ConfinedPath(tab, "przod1.bmp"), tab + "/przod1.bmp");
    EXPECT_EQ(ConfinedPath(tab + "/", "sub\\a.bmp"), tab + "/sub/a.bmp");
    // "sub/../../x1.bmp" passes through an existing folder but ends one level above tab.
    for (const char* bad : {"..\\..\\..\\..\\tmp\\x1.bmp", "/tmp/x1.bmp", "sub/../../x1.bmp"}) {
        try {
            ConfinedPath(tab, bad);
            ADD_FAILURE() << bad << ": accepted";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
    // A link inside the folder that leads out of it is refused too.
    fs::create_directory_symlink(dir, dir / "tab/out");
    // The name "out/x1.bmp" passes the text check, so refusing it means following the link on
    // disk, which leads above tab.
    EXPECT_THROW(ConfinedPath(tab, "out/x1.bmp"), EInOutError);
}
