// The music player on the null sound system: the folder's listing, the four
// keys on three tracks and the player page's texts.
#include "game/MusicPlayer.h"
#include "platform/scene/Hud.h"
#include "platform/sound/NullSoundSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unistd.h>

using namespace zw;
namespace fs = std::filesystem;

namespace {

// Lengths by file name; files that are not on disk do not exist.
class LengthReader : public SoundFileInfoReader {
  public:
    // Returns false with the error left untouched for a path that is not a regular file on disk.
    // It returns false with "not a sound" for a file that exists but whose name is not in the map.
    // Otherwise it reports 44100 Hz stereo, with a frame count worked out from the mapped seconds.
    explicit LengthReader(std::map<std::string, double> seconds) : seconds_(std::move(seconds)) {}
    bool Read(const std::string& path, SoundFileInfo& info, std::string& error) override {
        if (!fs::is_regular_file(path)) return false;
        auto it = seconds_.find(fs::path(path).filename().string());
        if (it == seconds_.end()) {
            error = "not a sound";
            return false;
        }
        info.sampleRate = 44100;
        info.channels = 2;
        // The conversion truncates, so 61.4 s gives 2707740 frames and 245.0 s gives 10804500
        // frames, which the player shows as 1:01 and 4:05.
        info.frames = int64_t(it->second * 44100);
        return true;
    }

  private:
    std::map<std::string, double> seconds_;
};

class MusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("zw_music_" + std::to_string(::getpid()));
        // Clears anything an earlier run with the same process id left behind, so every test
        // starts from an empty folder.
        fs::remove_all(folder);
        fs::create_directories(folder);
        sound =
            std::make_unique<NullSoundSystem>(std::make_unique<LengthReader>(std::map<std::string, double>{
                {"b Marsz.MP3", 245.0}, {"a Poranek.mp3", 2.0}, {"c Wieczor.Mp3", 61.4}}));
        ASSERT_TRUE(sound->Init(44100));
        sound->Start();
        player = std::make_unique<MusicPlayer>(*sound);
        player->SetTexts(&text5, &text6);
        // The folder is given with a trailing slash, as every other MusicFolder in these tests is.
        player->MusicFolder = folder.string() + "/";
    }
    void TearDown() override {
        player.reset();
        sound.reset();
        fs::remove_all(folder);
    }
    void Touch(const std::string& name) { std::ofstream(folder / name) << "x"; }
    // Writes the three mp3 files with three letter cases of the extension, two other files and a
    // directory named like an mp3. It then lists the folder and selects track 1. The listing test
    // shows that only the three files are counted.
    void ThreeTracks() {
        for (const char* n : {"b Marsz.MP3", "c Wieczor.Mp3", "a Poranek.mp3", "okladka.jpg", "tekst.txt"})
            Touch(n);
        fs::create_directories(folder / "stare.mp3");
        player->mp3scan();
        player->CurrentTrack = 1;
    }
    // The stream a player hears, "" when none.
    std::string Heard() {
        for (const ChannelInfo& c : sound->Audible())
            if (c.isStream) return fs::path(c.path).filename().string();
        return "";
    }
    // Counts every stream channel, audible or not. A stream that has ended but was never freed
    // therefore still shows up here.
    size_t Streams() {
        size_t n = 0;
        for (ChannelHandle h : sound->Channels())
            n += sound->ChannelGetInfo(h).isStream ? 1 : 0;
        return n;
    }
    // One frame with the four keys' states (stop, play, previous, next).
    void Keys(bool stop, bool play, bool previous, bool next) {
        player->StopKey(stop);
        player->PlayKey(play);
        player->PreviousKey(previous);
        player->NextKey(next);
    }

    fs::path folder;
    std::unique_ptr<NullSoundSystem> sound;
    std::unique_ptr<MusicPlayer> player;
    HudTextNode text5, text6;
};

// Tracks is 1-based, and "@@@" marks the entry after the last track. The order is a, b, c even
// though the extensions differ in letter case.
TEST_F(MusicPlayerTest, ListsOnlyMp3FilesSortedByNameInAnyLetterCase) {
    ThreeTracks();
    EXPECT_EQ(player->TrackCount, 3);
    EXPECT_EQ(player->Tracks[1], "a Poranek.mp3");
    EXPECT_EQ(player->Tracks[2], "b Marsz.MP3");
    EXPECT_EQ(player->Tracks[3], "c Wieczor.Mp3");
    EXPECT_EQ(player->Tracks[4], "@@@");
}

// With nothing to list, the player still has one track, and that track is an empty name.
TEST_F(MusicPlayerTest, AnEmptyOrMissingFolderGivesOneEmptyTrack) {
    player->mp3scan();
    EXPECT_EQ(player->TrackCount, 1);
    EXPECT_EQ(player->Tracks[1], "");
    EXPECT_EQ(player->Tracks[2], "@@@");
    player->MusicFolder = (folder / "nowhere").string() + "/";
    player->mp3scan();
    EXPECT_EQ(player->TrackCount, 1);
    EXPECT_EQ(player->Tracks[2], "@@@");
    // Playing the empty track plays nothing and does not fail.
    player->mp3play(1);
    EXPECT_EQ(Heard(), "");
    // The status line has the form "number/count - [ m:ss ]", with 0:00 shown when no length is
    // known.
    EXPECT_EQ(text5.Text(), "1/1 - [ 0:00 ]");
}

// 150 files t000 to t149 are written. Only the first 99 in sorted order are kept, and the end
// marker follows them.
TEST_F(MusicPlayerTest, AtMostNinetyNineTracksAreListed) {
    for (int i = 0; i < 150; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "t%03d.mp3", i);
        Touch(name);
    }
    player->mp3scan();
    EXPECT_EQ(player->TrackCount, 99);
    EXPECT_EQ(player->Tracks[1], "t000.mp3");
    EXPECT_EQ(player->Tracks[99], "t098.mp3");
    EXPECT_EQ(player->Tracks[100], "@@@");
}

TEST_F(MusicPlayerTest, PlayShowsTheTrackAndItsLengthInMinutesAndSeconds) {
    ThreeTracks();
    player->mp3play(2);
    EXPECT_EQ(Heard(), "b Marsz.MP3");
    EXPECT_EQ(player->CurrentTrack, 2);
    EXPECT_EQ(text6.Text(), "b Marsz.MP3");
    // 245 s is 4 min 5 s, and track 3's 61.4 s shows as 1:01 with the fraction dropped.
    EXPECT_EQ(text5.Text(), "2/3 - [ 4:05 ]");
    player->mp3play(3);
    EXPECT_EQ(text5.Text(), "3/3 - [ 1:01 ]");
    // Switching from track 2 to track 3 leaves a single stream, so the old one was freed.
    EXPECT_EQ(Streams(), 1u);
    player->mp3stop();
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(Streams(), 0u);
    EXPECT_EQ(text6.Text(), "STOP");
    EXPECT_EQ(text5.Text(), "");
}

TEST_F(MusicPlayerTest, PlayAfterATrackEndedByItselfFreesTheOldStream) {
    ThreeTracks();
    player->mp3play(1); // two seconds
    // Three seconds takes the 2-second track past its end.
    sound->Update(3);
    EXPECT_EQ(Heard(), "");
    EXPECT_FALSE(player->Playing());
    player->mp3play(1);
    EXPECT_EQ(Heard(), "a Poranek.mp3");
    EXPECT_EQ(Streams(), 1u);
    // And the ended track is not followed by the next one.
    sound->Update(3);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(player->CurrentTrack, 1);
}

TEST_F(MusicPlayerTest, NextAndPreviousWrapAroundTheList) {
    ThreeTracks();
    struct Case {
        int from;
        bool next;
        int to;
    } cases[] = {{1, true, 2}, {3, true, 1}, {2, false, 1}, {1, false, 3}};
    for (const Case& c : cases) {
        player->CurrentTrack = c.from;
        // A press frame followed by a release frame, so each case acts exactly once.
        Keys(false, false, !c.next, c.next);
        Keys(false, false, false, false);
        EXPECT_EQ(player->CurrentTrack, c.to) << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(Heard(), player->Tracks[size_t(c.to)]);
        EXPECT_EQ(player->PlayerKeys, 1);
    }
}

TEST_F(MusicPlayerTest, HeldKeysActOncePerPressEvenTogether) {
    ThreeTracks();
    Keys(false, false, false, true);
    // The handle from the first press lets the test show that ten held frames started nothing new.
    ChannelHandle first = player->MusicChannel;
    for (int frame = 0; frame < 10; ++frame)
        Keys(false, false, false, true);
    EXPECT_EQ(player->CurrentTrack, 2);
    EXPECT_EQ(player->PlayerKeys, 2);
    EXPECT_EQ(player->MusicChannel, first) << "the track restarted while the key was held";

    // Previous pressed while next is still held: one step back, then both held
    // restart nothing.
    Keys(false, false, true, true);
    EXPECT_EQ(player->CurrentTrack, 1);
    ChannelHandle both = player->MusicChannel;
    // Plays one second on the channel, so the position check after the held frames shows the same
    // stream carried on instead of restarting.
    sound->Update(1);
    for (int frame = 0; frame < 10; ++frame)
        Keys(false, false, true, true);
    EXPECT_EQ(player->MusicChannel, both);
    EXPECT_EQ(player->CurrentTrack, 1);
    EXPECT_GT(sound->ChannelGetInfo(both).position, 0.9);

    // Play held: one start, playing on from there.
    Keys(false, false, false, false);
    Keys(false, true, false, false);
    ChannelHandle played = player->MusicChannel;
    sound->Update(0.5);
    for (int frame = 0; frame < 10; ++frame)
        Keys(false, true, false, false);
    EXPECT_EQ(player->MusicChannel, played);
    EXPECT_EQ(player->PlayerKeys, 1);
}

TEST_F(MusicPlayerTest, StopSilencesAndTheNextPlayStartsTheSameTrack) {
    ThreeTracks();
    player->CurrentTrack = 3;
    Keys(false, true, false, false);
    EXPECT_EQ(Heard(), "c Wieczor.Mp3");
    Keys(true, false, false, false);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(player->PlayerKeys, 0);
    EXPECT_EQ(text6.Text(), "STOP");
    // Releasing stop before pressing play makes play a new press, and it restarts the current
    // track 3.
    Keys(false, false, false, false);
    Keys(false, true, false, false);
    EXPECT_EQ(Heard(), "c Wieczor.Mp3");
}

TEST_F(MusicPlayerTest, AFileGoneSinceTheListingShowsItsNameAndNoLength) {
    ThreeTracks();
    // The file is deleted after the listing, so the reader fails for it. The name is still shown,
    // with 0:00 as its length.
    fs::remove(folder / "b Marsz.MP3");
    player->mp3play(2);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(text6.Text(), "b Marsz.MP3");
    EXPECT_EQ(text5.Text(), "2/3 - [ 0:00 ]");
    // A track number outside the list plays nothing and keeps the current one.
    player->mp3play(7);
    EXPECT_EQ(player->CurrentTrack, 2);
}

} // namespace
