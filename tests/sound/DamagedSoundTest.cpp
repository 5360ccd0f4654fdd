// A damaged WAV still plays what it holds, and the log says what is wrong.
#include "platform/sound/NullSoundSystem.h"
#include "platform/sound/SoundFileInfo.h"
#include "tests/sound/TestWav.h"
#include "util/ZwLog.h"

#include "tests/support/RecordingLog.h"

#include <gtest/gtest.h>

using namespace zw;

namespace {
using Lines = zwtest::RecordingLog;
// Sound fixtures live under the test directory.
std::string Fixture(const char* name) {
    return std::string(ZW_TEST_DIR) + "/sound/fixtures/" + name;
}
} // namespace

TEST(DamagedWav, ACutOrOversizedFileLoadsWithOneLineNamingItAndTheFault) {
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"wav_cut_in_half.wav", "the sound data at byte 36 declares 800 bytes, the file holds 378 after it"},
        {"wav_data_size_fffffff0.wav", "declares 4294967280 bytes, the file holds 400 after it"},
    };
    // In the oversized file the declared length is read as unsigned and shows as 4294967280, far
    // more than the 400 bytes that follow it.
    for (const auto& c : cases) {
        Lines log;
        // The recording log is installed before loading and removed before it goes out of scope at
        // the end of the iteration.
        SetEngineLog(&log);
        NullSoundSystem snd;
        ASSERT_TRUE(snd.Init(44100));
        ASSERT_TRUE(snd.Start());
        SampleHandle s = snd.SampleLoad(Fixture(c.file), 1, false, true);
        EXPECT_TRUE(s) << c.file; // it plays what it holds, as before
        snd.Free();
        SetEngineLog(nullptr);
        int said = 0;
        for (const auto& l : log.lines)
            if (l.find(c.file) != std::string::npos && l.find(c.says) != std::string::npos) ++said;
        EXPECT_EQ(said, 1) << c.file << ": " << ::testing::PrintToString(log.lines);
    }
}

TEST(DamagedWav, WholeFilesAndOtherFormatsSayNothing) {
    auto whole = zwtest::WavBytes(100, 8000, 2);
    EXPECT_EQ(WavDamage(whole, whole.size()), "");
    // A chunk before the data that runs past the end, and no data chunk at all.
    std::vector<uint8_t> head(whole.begin(), whole.begin() + 36);
    head.insert(head.end(), {'L', 'I', 'S', 'T', 0x00, 0x10, 0x00, 0x00});
    EXPECT_NE(WavDamage(head, head.size()).find("chunk \"LIST\" at byte 36 declares 4096 bytes"),
              std::string::npos);
    std::vector<uint8_t> noData(whole.begin(), whole.begin() + 36);
    // Cut at byte 36, the file keeps its header, but no data chunk follows.
    EXPECT_EQ(WavDamage(noData, noData.size()), "no sound data chunk");
    const std::string mp3 = "ID3\x03";
    // Bytes that do not start a WAV report nothing, and neither does the MP3 fixture read from
    // disk.
    EXPECT_EQ(WavDamage(std::vector<uint8_t>(mp3.begin(), mp3.end()), 4), "");
    EXPECT_EQ(WavFileDamage(Fixture("tone2s.mp3")), "");
}
