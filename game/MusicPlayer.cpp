/*
 * Plays the MP3 files of MusicFolder one stream at a time. mp3scan fills Tracks and TrackCount.
 * mp3play and mp3stop open and free the stream through FreeStream and update the two console
 * texts. The four key handlers are fed the key state every frame. Previous, next and play act once
 * per press by using latches, and they record the held key in PlayerKeys. Each play or stop is
 * kept as an event until TraceFields writes and clears it.
 */
#include "game/MusicPlayer.h"

#include "platform/scene/Hud.h"
#include "platform/sound/SoundSystem.h"
#include "util/JsonWriter.h"
#include "util/Paths.h"
#include "util/Random.h"
#include "util/ZwLog.h"

#include <cstdio>

namespace zw {

void MusicPlayer::mp3scan() {
    // The file system lists in no particular order; a sorted list gives the
    // same track numbers on every start.
    std::vector<std::string> names;
    if (DirectoryExists(MusicFolder))
        names = ListDirectory(MusicFolder, false, true, ".mp3");
    else
        EngineLog().Add("{@9}No music folder " + MusicFolder);
    // Every slot is cleared so that names from an earlier scan cannot remain past the new end
    // marker.
    for (std::string& t : Tracks)
        t.clear();
    int32_t i = 1;
    for (const std::string& name : names) {
        if (i > kMaxTracks) break;
        Tracks[size_t(i)] = name;
        ++i;
    }
    // For example, three files give i = 4, so TrackCount is 3 and Tracks[4] is "@@@". No files
    // gives TrackCount 1, and the end marker goes in Tracks[2]. With 120 files, TrackCount is 99
    // and the marker lands in Tracks[100], the array's last slot.
    TrackCount = names.empty() ? 1 : i - 1;
    Tracks[size_t(TrackCount + 1)] = "@@@";
    if (names.size() > size_t(kMaxTracks))
        EngineLog().Add("{@9}" + std::to_string(names.size()) + " MP3 files in " + MusicFolder +
                        ": the first " + std::to_string(kMaxTracks) + " are listed");
}

bool MusicPlayer::Playing() {
    return sound_.ChannelIsActive(MusicChannel) == ChannelState::Playing;
}

void MusicPlayer::FreeStream() {
    if (!MusicChannel) return;
    sound_.ChannelStop(MusicChannel);
    sound_.StreamFree(MusicChannel);
    // The handle is reset, so a second call returns at the check above without touching the sound
    // system.
    MusicChannel = ChannelHandle{};
}

void MusicPlayer::mp3play(int32_t n) {
    if (n < 1 || n > TrackCount) {
        EngineLog().Add("{@9}Music: no track " + std::to_string(n) + " of " + std::to_string(TrackCount));
        return;
    }
    // A track that ended by itself still holds its stream.
    FreeStream();
    MusicChannel = sound_.StreamCreateFile(MusicFolder + Tracks[size_t(n)]);
    sound_.ChannelPlay(MusicChannel, true);
    CurrentTrack = n;
    long long seconds =
        RoundHalfEven(sound_.ChannelBytes2Seconds(MusicChannel, sound_.ChannelGetLength(MusicChannel)));
    // For example, a length of 245 seconds shows as "2/5 - [ 4:05 ]" for track 2 of 5.
    if (seconds < 0) seconds = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d - [ %lld:%.2lld ]", int(n), int(TrackCount), seconds / 60,
                  seconds % 60);
    if (text6_) text6_->SetText(Tracks[size_t(n)]);
    if (text5_) text5_->SetText(text);
    Event("play");
}

void MusicPlayer::mp3stop() {
    FreeStream();
    if (text6_) text6_->SetText("STOP");
    if (text5_) text5_->SetText("");
    Event("stop");
}

void MusicPlayer::StopKey(bool down) {
    // StopKey has no latch, so holding the key stops again and logs a stop event every frame.
    if (!down) return;
    mp3stop();
    PlayerKeys = 0;
}

void MusicPlayer::PlayKey(bool down) {
    // Once per press: a held key would open the file again in every frame.
    if (!down) {
        playLatch_ = false;
        return;
    }
    if (playLatch_) return;
    playLatch_ = true;
    // Restarts the current track from its beginning. Before any track has played, CurrentTrack is
    // 0, so mp3play only logs that there is no such track.
    mp3play(CurrentTrack);
    PlayerKeys = 1;
}

void MusicPlayer::PreviousKey(bool down) {
    if (!down) {
        previousLatch_ = false;
        if (PlayerKeys == 3) PlayerKeys = 1;
        return;
    }
    if (previousLatch_) return;
    previousLatch_ = true;
    mp3stop();
    // Wraps around: from track 1 of 5 it goes to track 5. The mp3stop before it logs a stop event,
    // and then mp3play overwrites the "STOP" text.
    mp3play(CurrentTrack < 2 ? TrackCount : CurrentTrack - 1);
    PlayerKeys = 3;
}

void MusicPlayer::NextKey(bool down) {
    if (!down) {
        nextLatch_ = false;
        if (PlayerKeys == 2) PlayerKeys = 1;
        return;
    }
    if (nextLatch_) return;
    nextLatch_ = true;
    mp3stop();
    // Wraps around: from track 5 of 5 it goes to track 1.
    mp3play(CurrentTrack >= TrackCount ? 1 : CurrentTrack + 1);
    PlayerKeys = 2;
}

void MusicPlayer::Event(const char* what) {
    events_.Add(what);
}

void MusicPlayer::DumpState(JsonWriter& w) {
    w.BeginObject();
    w.Key("Tracks");
    w.BeginArray();
    // The loop is bounded by kMaxTracks as well as TrackCount, so it never reads the end marker or
    // beyond it.
    for (int32_t i = 1; i <= TrackCount && i <= kMaxTracks; ++i)
        w.String(Tracks[size_t(i)]);
    w.EndArray();
    w.Field("TrackCount", TrackCount);
    w.Field("CurrentTrack", CurrentTrack);
    w.Field("PlayerKeys", PlayerKeys);
    w.Field("playing", Playing());
    w.Field("wysw_ster_text_5", text5_ ? text5_->Text() : std::string());
    w.Field("wysw_ster_text_6", text6_ ? text6_->Text() : std::string());
    w.EndObject();
}

void MusicPlayer::TraceFields(JsonWriter& w) {
    w.BeginObject();
    events_.WriteAndClear(w);
    w.Field("CurrentTrack", CurrentTrack);
    w.Field("playing", Playing());
    w.EndObject();
}

} // namespace zw
