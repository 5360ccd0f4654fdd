// Runs zwtool view --list as a model maker would.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {
using ViewResult = zwtest::CommandResult;

// Runs zwtool view --list on a 3DS fixture of two objects and on the demo bus model, comparing the
// listing exactly or in pieces, with stderr merged. Files that cannot be read give code 1 and
// option mistakes give code 2, each with the "zwtool view: " prefix. The texture test shows that
// the set folder given with --textures is searched before the model's own folder.
ViewResult RunView(const std::string& args) {
    return zwtest::RunCommand(std::string(ZW_GAME_DIR) + "/zwtool view " + args + " 2>&1");
}
const std::string kModel = std::string(ZW_TEST_DIR) + "/format/fixtures/two_parts.3ds";
} // namespace

TEST(ViewCommand, ListsObjectsInFileOrderAndMaterials) {
    ViewResult r = RunView(kModel + " --list");
    ASSERT_EQ(r.code, 0) << r.out;
    // Objects come in file order, each with its vertex and triangle counts and the materials it
    // uses, followed by each material's texture or "(none)".
    EXPECT_EQ(r.out,
              "object \"box\": 8 vertices, 12 triangles, materials: \"red\", \"tex\"\n"
              "object \"roof\": 3 vertices, 1 triangles, materials: \"red\"\n"
              "material \"red\": texture (none)\n"
              "material \"tex\": texture \"brick.bmp\"\n");
}

TEST(ViewCommand, BadFilesAndOptionsAreReported) {
    std::string junk = std::string(ZW_BUILD_DIR) + "/view_junk.3ds";
    // A few bytes that are not a valid model, written into the build folder so that the
    // unreadable-file case has a real file to open.
    std::ofstream(junk, std::ios::binary) << "MM\x20\x00\x00\x00garbage";
    struct Case {
        std::string args;
        int code;
        const char* says;
    } cases[] = {
        {junk + " --list", 1, "view_junk.3ds"},
        {"/nonexistent/model.3ds --list", 1, "EInOutError"},
        {kModel + " --frobnicate", 2, "unknown option"},
        {"--list", 2, "which 3DS file"},
    };
    for (auto& c : cases) {
        ViewResult r = RunView(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find("zwtool view: "), std::string::npos) << r.out;
        // Each error must name what it concerns: the file, the error class, the option or the
        // missing argument.
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

// A texture set's folder is searched before the model's own: a bus in its livery.
TEST(ViewCommand, TexturesComeFromTheSetFolderFirst) {
    std::string bus = std::string(ZW_GAME_DIR) + "/model/Orvena City";
    ViewResult r = RunView("'" + bus + "/orvena.3ds' --textures '" + bus + "/Plofmar' --list");
    ASSERT_EQ(r.code, 0) << r.out;
    // The resolved path in parentheses must be the one inside Plofmar, which shows that the set
    // folder won.
    EXPECT_NE(r.out.find("material \"bok_p\": texture \"bok_p.bmp\" (" + bus + "/Plofmar/bok_p.bmp)\n"),
              std::string::npos)
        << r.out;
    // No material of the bus may be left without its picture when the set folder is searched too.
    EXPECT_EQ(r.out.find("(missing)"), std::string::npos) << r.out;
    ViewResult bad = RunView("'" + bus + "/orvena.3ds' --textures /no/such/folder --list");
    EXPECT_EQ(bad.code, 2);
    // A --textures folder that does not exist is an option mistake, with code 2.
    EXPECT_NE(bad.out.find("--textures: no folder /no/such/folder"), std::string::npos) << bad.out;
}
