#pragma once
// The music player: MP3 files of the chosen folder, one stream at a time,
// started, stopped and skipped with four keys; the board console's third
// page shows the track. A track that ends is not followed by the next one.
#include "game/TraceEvents.h"
#include "platform/sound/SoundTypes.h"

#include <array>
#include <cstdint>
#include <string>

namespace zw {

class SoundSystem;
class HudTextNode;
class JsonWriter;

class MusicPlayer {
  public:
    static constexpr int kMaxTracks = 99;

    explicit MusicPlayer(SoundSystem& sound) : sound_(sound) {}
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The player page's two texts (wysw_ster_text_5 and wysw_ster_text_6).
    void SetTexts(HudTextNode* lengthText, HudTextNode* nameText) { text5_ = lengthText, text6_ = nameText; }

    std::string MusicFolder;             // ends in a separator
    std::array<std::string, 101> Tracks; // [1..TrackCount] names, then "@@@"
    int32_t TrackCount = 0;
    int32_t CurrentTrack = 0;
    ChannelHandle MusicChannel;
    int32_t PlayerKeys = 0; // 0 after stop, 1 normal, 2 next held, 3 previous held

    // Lists the folder's MP3 files by name (".mp3" in any letter case).
    void mp3scan();
    // Plays track n from its beginning; a stream still there is freed first.
    void mp3play(int32_t n);
    void mp3stop();
    bool Playing();

    // Keys, called every frame with the key's state: stop (28) and play (29)
    // act while held, previous (30) and next (31) once per press.
    void StopKey(bool down);
    void PlayKey(bool down);
    void PreviousKey(bool down);
    void NextKey(bool down);

    // The "music" object of the state dump.
    void DumpState(JsonWriter& w);
    // What happened since the last trace line ("music" events), then forgets it.
    void TraceFields(JsonWriter& w);

  private:
    void FreeStream();
    void Event(const char* what);

    SoundSystem& sound_;
    HudTextNode* text5_ = nullptr;
    HudTextNode* text6_ = nullptr;
    bool previousLatch_ = false, nextLatch_ = false, playLatch_ = false;
    TraceEvents events_;
};

} // namespace zw
