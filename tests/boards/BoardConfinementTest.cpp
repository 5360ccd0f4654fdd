// A bus's board list names the output files: none may land outside tab\.
#include "boards/TWyswietlacze.h"
#include "tests/boards/BoardTestKit.h"
#include "util/Errors.h"
#include "util/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zw;
using namespace boardtest;
namespace fs = std::filesystem;

namespace {
// Every file under root, relative to it.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

TEST(BoardConfinement, ACraftedBoardListWritesNothingOutsideTheBoardFolder) {
    AppFolder app;
    WriteFontsAndTiles(app, BlockFonts({{'1', 1}}));
    app.Write("tab/tablice/first.tab", "m\ng\n8\n5\ne\ne\ne\ne\ne\ne\n");
    app.Write("model/Bus/Set/wysw.bus",
              ReadFileText(std::string(ZW_TEST_DIR) + "/boards/fixtures/climbing/wysw.bus"));
    auto before = FilesUnder(app.Dir());
    TWyswietlacze w;
    w.BusFolder = "Bus";
    w.TextureSet = "Set";
    w.Teksty.LineNumber = "1";
    try {
        w.DrawAllDirections();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("wysw.bus, line 7"), std::string::npos) << what;
        EXPECT_NE(what.find("leaves the board folder"), std::string::npos) << what;
    }
    // Nothing was written at all: the list is refused before the first board.
    EXPECT_EQ(FilesUnder(app.Dir()), before);
    EXPECT_FALSE(fs::exists(app.Dir().parent_path() / "x1.bmp"));
}

TEST(BoardConfinement, TheWriterRefusesANameThatLeavesItsFolder) {
    // A board list read some other way still cannot steer the writer out.
    AppFolder app;
    WriteFontsAndTiles(app, BlockFonts({{'1', 1}}));
    app.Write("tab/tablice/first.tab", "m\ng\n8\n5\ne\ne\ne\ne\ne\ne\n");
    TWyswietlacze w;
    w.Autobus.Diody = "t";
    w.NrKierunku = 1;
    for (const char* bad : {"../escaped", "/tmp/zw_escaped", "sub\\..\\..\\escaped"}) {
        try {
            w.KreujTablice({"first", bad});
            ADD_FAILURE() << bad << ": written";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("leaves the"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(app.Dir().parent_path() / "escaped1.bmp")) << bad;
        EXPECT_FALSE(fs::exists("/tmp/zw_escaped1.bmp")) << bad;
    }
    w.KreujTablice({"first", "ok"});
    EXPECT_TRUE(app.Exists("tab/ok1.bmp"));
}
