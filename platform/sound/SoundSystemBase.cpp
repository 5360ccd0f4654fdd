/*
 * Keeps the bookkeeping of a sound system apart from any device: samples and channels live in two
 * slot tables with free lists and are reached through handles that carry the slot's generation.
 * The device work goes through calls such as OpenDevice, LoadSampleData, CreateVoice, VoiceStart,
 * VoiceRefresh and Advance. A sample keeps the slots of its channels, up to maxChannels. A stream
 * is a channel with no sample. Init must succeed before anything loads, Update forwards elapsed
 * time to Advance, and Free stops and releases everything, then closes the device.
 */
#include "platform/sound/SoundSystemBase.h"

#include "platform/sound/SoundFileInfo.h"
#include "util/ZwLog.h"
#include "util/Paths.h"

#include <algorithm>
#include <cmath>

namespace zw {

namespace {

// A handle is the slot + 1 in the low bits and the slot's generation above
// them, so a handle of a freed slot never reaches the slot's next owner.
constexpr uint32_t kSlotBits = 20;
// 20 low bits hold slot + 1. The largest value, kSlotMask, is never used, and kMaxSlots doubles as
// the "no slot free" result of the allocators. So slots run from 0 to kMaxSlots - 1, and an id's
// low bits are never 0.
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kMaxSlots = kSlotMask - 1;
// The generation gets the remaining 12 bits.
constexpr uint32_t kGenerationMask = (1u << (32 - kSlotBits)) - 1;

// Slot 5 with generation 3 gives (3 << 20) | 6 = 3145734. Because slot + 1 is at least 1, no
// handle id is ever 0.
uint32_t MakeId(uint32_t slot, uint32_t generation) { return (generation << kSlotBits) | (slot + 1); }
// Low bits of 0 wrap to 0xFFFFFFFF, which is larger than any table, so the Find calls reject such
// an id.
uint32_t SlotOf(uint32_t id) { return (id & kSlotMask) - 1; }
uint32_t GenerationOf(uint32_t id) { return id >> kSlotBits; }
// After the largest 12-bit value the generation goes back to 1, never 0. A stale handle can match
// again only after that many further reuses of the same slot.
uint32_t NextGeneration(uint32_t g) { return (g & kGenerationMask) == kGenerationMask ? 1 : g + 1; }

// Counts 2 bytes per sample value. 44100 Hz stereo gives 44100*2*2 = 176400.
int64_t BytesPerSecond(const SoundFileInfo& info) { return int64_t(info.sampleRate) * info.channels * 2; }

} // namespace

// A second call after success does nothing. A rate of zero or less becomes 44100. If opening the
// device fails, the system stays uninitialised and a later call tries again.
bool SoundSystemBase::Init(int mixRate) {
    if (initialized_) return true;
    if (mixRate <= 0) mixRate = 44100;
    initialized_ = OpenDevice(mixRate);
    return initialized_;
}

bool SoundSystemBase::Start() { return initialized_; }

// Channels go first because they belong to samples. Released sample slots get a new generation, so
// every handle given out before becomes invalid. The tables keep their size and their slots are
// reused by later loads.
void SoundSystemBase::Free() {
    for (uint32_t slot = 0; slot < channels_.size(); ++slot) {
        ChannelRec& c = channels_[slot];
        if (!c.live) continue;
        VoiceStop(c);
        ReleaseVoice(c);
        ReleaseChannelSlot(slot);
    }
    for (uint32_t slot = 0; slot < samples_.size(); ++slot) {
        SampleRec& s = samples_[slot];
        if (!s.live) continue;
        ReleaseSampleData(s);
        s.live = false;
        s.generation = NextGeneration(s.generation);
        s.channels.clear();
        s.path.clear();
        freeSampleSlots_.push_back(slot);
    }
    if (initialized_) CloseDevice();
    initialized_ = false;
}

// Returns null for the null handle, a slot beyond the table, a slot that is not live, or a
// generation that does not match.
SoundSystemBase::ChannelRec* SoundSystemBase::FindChannel(ChannelHandle handle) {
    if (!handle) return nullptr;
    uint32_t slot = SlotOf(handle.id);
    if (slot >= channels_.size()) return nullptr;
    ChannelRec& c = channels_[slot];
    return c.live && c.generation == GenerationOf(handle.id) ? &c : nullptr;
}

SoundSystemBase::SampleRec* SoundSystemBase::FindSample(SampleHandle handle) {
    if (!handle) return nullptr;
    uint32_t slot = SlotOf(handle.id);
    if (slot >= samples_.size()) return nullptr;
    SampleRec& s = samples_[slot];
    return s.live && s.generation == GenerationOf(handle.id) ? &s : nullptr;
}

// The most recently freed slot is reused first. Growing the table may reallocate it, which
// invalidates any ChannelRec reference or pointer taken before the call.
uint32_t SoundSystemBase::AllocChannelSlot() {
    if (!freeChannelSlots_.empty()) {
        uint32_t slot = freeChannelSlots_.back();
        freeChannelSlots_.pop_back();
        return slot;
    }
    if (channels_.size() >= kMaxSlots) return kMaxSlots;
    channels_.emplace_back();
    return uint32_t(channels_.size() - 1);
}

uint32_t SoundSystemBase::AllocSampleSlot() {
    if (!freeSampleSlots_.empty()) {
        uint32_t slot = freeSampleSlots_.back();
        freeSampleSlots_.pop_back();
        return slot;
    }
    if (samples_.size() >= kMaxSlots) return kMaxSlots;
    samples_.emplace_back();
    return uint32_t(samples_.size() - 1);
}

void SoundSystemBase::ReleaseChannelSlot(uint32_t slot) {
    ChannelRec& c = channels_[slot];
    uint32_t generation = NextGeneration(c.generation);
    // The record goes back to its defaults, but it keeps the advanced generation so that old
    // handles to this slot fail.
    c = ChannelRec{};
    c.generation = generation;
    freeChannelSlots_.push_back(slot);
}

// An ended channel returns to frame 0, so the next play starts from the beginning.
void SoundSystemBase::MarkEnded(ChannelRec& channel) {
    channel.state = ChannelState::Stopped;
    channel.framePos = 0.0;
}

void SoundSystemBase::StopChannel(ChannelRec& channel) {
    VoiceStop(channel);
    MarkEnded(channel);
}

// An empty error means the file is missing. That is not logged, and the load simply returns the
// null handle.
void SoundSystemBase::LogUnreadable(const std::string& path, const std::string& error) {
    if (error.empty()) return; // a missing file is an ordinary empty sound
    EngineLog().Add("{@15}Sound file{*30.}: " + path + " cannot be read: " + error);
}

// Returns the null handle when not initialised, when no slot is free, or when loading fails or
// reports zero frames, rate or channels. A failed slot goes back on the free list without having
// been live, so its generation stays the same. At least one channel is always allowed.
SampleHandle SoundSystemBase::SampleLoad(const std::string& path, int maxChannels, bool loop,
                                         bool overrideLongest) {
    if (!initialized_) return {};
    uint32_t slot = AllocSampleSlot();
    if (slot == kMaxSlots) return {};
    SampleRec& s = samples_[slot];
    s.path = ResolvePath(path);
    s.info = {};
    s.maxChannels = std::max(1, maxChannels);
    s.loop = loop;
    s.overrideLongest = overrideLongest;
    s.channels.clear();
    // Reserves at most 64 entries even for a larger maxChannels; the list grows past that if
    // needed.
    s.channels.reserve(size_t(std::min(s.maxChannels, 64)));
    s.backend = 0;
    std::string error;
    if (!LoadSampleData(s, error) || s.info.frames <= 0 || s.info.sampleRate <= 0 || s.info.channels <= 0) {
        LogUnreadable(s.path, error);
        ReleaseSampleData(s);
        s.path.clear();
        freeSampleSlots_.push_back(slot);
        return {};
    }
    // The decoder plays what a damaged WAV holds without a word; say what is wrong.
    std::string damage = WavFileDamage(s.path);
    if (!damage.empty()) EngineLog().Add("{@15}Sound file{*30.}: " + s.path + " is damaged: " + damage);
    s.live = true;
    return SampleHandle{MakeId(slot, s.generation)};
}

// Finds a channel in this order: the first stopped channel of the sample; a new channel while
// under maxChannels; otherwise, if overrideLongest, the channel started earliest, which is stopped
// and returned. With maxChannels 2 and both playing with start serials 7 and 9, the one with
// serial 7 is stopped and returned. The caller must call ChannelPlay on the result.
ChannelHandle SoundSystemBase::SampleGetChannel(SampleHandle sample) {
    SampleRec* s = FindSample(sample);
    if (!s) return {};
    uint32_t sampleSlot = SlotOf(sample.id);
    ChannelRec* longest = nullptr;
    for (uint32_t slot : s->channels) {
        ChannelRec& c = channels_[slot];
        VoiceRefresh(c);
        if (c.state == ChannelState::Stopped) return ChannelHandle{MakeId(slot, c.generation)};
        // The lowest start serial belongs to the channel that has been playing longest.
        if (!longest || c.startSerial < longest->startSerial) longest = &c;
    }
    if (int(s->channels.size()) < s->maxChannels) {
        uint32_t slot = AllocChannelSlot();
        if (slot == kMaxSlots) return {};
        s = &samples_[sampleSlot]; // the slot table may have moved
        ChannelRec& c = channels_[slot];
        c.live = true;
        c.sampleSlot = sampleSlot;
        c.info = s->info;
        c.loop = s->loop;
        c.frequency = s->info.sampleRate;
        // If the voice cannot be made, the slot is freed and its generation advanced, and the
        // sample does not record it.
        if (!CreateVoice(c, *s)) {
            ReleaseChannelSlot(slot);
            return {};
        }
        VoiceApply(c);
        s->channels.push_back(slot);
        return ChannelHandle{MakeId(slot, c.generation)};
    }
    // When every channel is busy and stealing is off, the caller gets the null handle.
    if (!s->overrideLongest || !longest) return {};
    StopChannel(*longest);
    // Subtracting the table start from the pointer gives the channel's slot index.
    return ChannelHandle{MakeId(uint32_t(longest - channels_.data()), longest->generation)};
}

// The channels stay with the sample, ready to be reused by SampleGetChannel.
bool SoundSystemBase::SampleStop(SampleHandle sample) {
    SampleRec* s = FindSample(sample);
    if (!s) return false;
    for (uint32_t slot : s->channels) StopChannel(channels_[slot]);
    return true;
}

// Playing takes precedence over Paused, and Paused over Stopped, across all the sample's channels.
ChannelState SoundSystemBase::SampleIsActive(SampleHandle sample) {
    SampleRec* s = FindSample(sample);
    if (!s) return ChannelState::Stopped;
    ChannelState result = ChannelState::Stopped;
    for (uint32_t slot : s->channels) {
        ChannelRec& c = channels_[slot];
        VoiceRefresh(c);
        if (c.state == ChannelState::Playing) return ChannelState::Playing;
        if (c.state == ChannelState::Paused) result = ChannelState::Paused;
    }
    return result;
}

// A channel that is already playing is left alone unless restart is set. A paused channel resumes
// from framePos. A stopped channel, or any channel with restart set, starts at frame 0 with a new
// serial, so it counts as the newest channel when SampleGetChannel picks one to steal.
bool SoundSystemBase::ChannelPlay(ChannelHandle channel, bool restart) {
    ChannelRec* c = FindChannel(channel);
    if (!c) return false;
    VoiceRefresh(*c);
    if (c->state == ChannelState::Playing && !restart) return true;
    bool fromStart = restart || c->state == ChannelState::Stopped;
    if (fromStart) {
        if (c->state != ChannelState::Stopped) VoiceStop(*c);
        c->framePos = 0.0;
        c->startSerial = ++startSerial_;
    }
    c->state = ChannelState::Playing;
    VoiceStart(*c, fromStart);
    return true;
}

// Only a playing channel can pause. A paused or stopped one returns false.
bool SoundSystemBase::ChannelPause(ChannelHandle channel) {
    ChannelRec* c = FindChannel(channel);
    if (!c) return false;
    VoiceRefresh(*c);
    if (c->state != ChannelState::Playing) return false;
    VoicePause(*c);
    c->state = ChannelState::Paused;
    return true;
}

bool SoundSystemBase::ChannelStop(ChannelHandle channel) {
    ChannelRec* c = FindChannel(channel);
    if (!c) return false;
    StopChannel(*c);
    return true;
}

ChannelState SoundSystemBase::ChannelIsActive(ChannelHandle channel) {
    ChannelRec* c = FindChannel(channel);
    if (!c) return ChannelState::Stopped;
    VoiceRefresh(*c);
    return c->state;
}

// A frequency of 0 restores the file's own rate; a positive one is clamped to the allowed range; a
// negative one is refused. Volume 1.5 is clamped to 1 and still counts as valid. A NaN value is
// refused and returns false, but the other attributes are still applied and sent to the voice.
bool SoundSystemBase::ChannelSetAttributes(ChannelHandle channel, std::optional<int> frequency,
                                           std::optional<float> volume, std::optional<float> pan) {
    ChannelRec* c = FindChannel(channel);
    if (!c) return false;
    bool valid = true;
    if (frequency) {
        if (*frequency == 0) c->frequency = c->info.sampleRate;
        else if (*frequency > 0) c->frequency = std::clamp(*frequency, kMinFrequency, kMaxFrequency);
        else valid = false;
    }
    if (volume) {
        if (std::isfinite(*volume)) c->volume = std::clamp(*volume, 0.0f, 1.0f);
        else valid = false;
    }
    if (pan) {
        if (std::isfinite(*pan)) c->pan = std::clamp(*pan, -1.0f, 1.0f);
        else valid = false;
    }
    VoiceApply(*c);
    return valid;
}

// The length in bytes assumes 16-bit samples: 44100 stereo frames give 44100*2*2 = 176400.
int64_t SoundSystemBase::ChannelGetLength(ChannelHandle channel) {
    ChannelRec* c = FindChannel(channel);
    if (!c) return 0;
    return c->info.frames * c->info.channels * 2;
}

// 176400 bytes on a 44100 Hz stereo channel is 1.0 second. An unknown channel or a zero rate gives
// 0.
double SoundSystemBase::ChannelBytes2Seconds(ChannelHandle channel, int64_t bytes) {
    ChannelRec* c = FindChannel(channel);
    if (!c || BytesPerSecond(c->info) <= 0) return 0.0;
    return double(bytes) / double(BytesPerSecond(c->info));
}

// The sample handle is rebuilt from the sample slot's current generation. The position is framePos
// over the file's own rate, not over the frequency currently set.
ChannelInfo SoundSystemBase::ChannelGetInfo(ChannelHandle channel) {
    ChannelInfo info;
    ChannelRec* c = FindChannel(channel);
    if (!c) return info;
    VoiceRefresh(*c);
    info.exists = true;
    info.isStream = c->isStream;
    if (!c->isStream) {
        const SampleRec& s = samples_[c->sampleSlot];
        info.sample = SampleHandle{MakeId(c->sampleSlot, s.generation)};
        info.path = s.path;
    } else {
        info.path = c->path;
    }
    info.state = c->state;
    info.loop = c->loop;
    info.frequency = c->frequency;
    info.volume = c->volume;
    info.pan = c->pan;
    info.position = c->info.sampleRate > 0 ? c->framePos / c->info.sampleRate : 0.0;
    info.length = c->info.Seconds();
    return info;
}

// A stream takes a channel slot but no sample. Unlike SampleLoad, it is accepted even when the
// frame count is zero or less. On failure, whatever the voice opened is released before the slot
// is freed.
ChannelHandle SoundSystemBase::StreamCreateFile(const std::string& path) {
    if (!initialized_) return {};
    uint32_t slot = AllocChannelSlot();
    if (slot == kMaxSlots) return {};
    ChannelRec& c = channels_[slot];
    c.live = true;
    c.isStream = true;
    c.path = ResolvePath(path);
    std::string error;
    if (!OpenStreamData(c, error) || c.info.sampleRate <= 0 || c.info.channels <= 0) {
        LogUnreadable(c.path, error);
        ReleaseVoice(c);
        ReleaseChannelSlot(slot);
        return {};
    }
    c.frequency = c.info.sampleRate;
    VoiceApply(c);
    return ChannelHandle{MakeId(slot, c.generation)};
}

// Refuses channels that belong to a sample; those are released only through Free.
bool SoundSystemBase::StreamFree(ChannelHandle stream) {
    ChannelRec* c = FindChannel(stream);
    if (!c || !c->isStream) return false;
    VoiceStop(*c);
    ReleaseVoice(*c);
    ReleaseChannelSlot(uint32_t(c - channels_.data()));
    return true;
}

// A negative, zero, NaN or infinite interval is passed on as 0.
void SoundSystemBase::Update(double elapsedSeconds) {
    if (!initialized_) return;
    Advance(std::isfinite(elapsedSeconds) && elapsedSeconds > 0 ? elapsedSeconds : 0.0);
}

// Lists every live channel, stopped ones and streams included, each with a handle of its current
// generation.
std::vector<ChannelHandle> SoundSystemBase::Channels() {
    std::vector<ChannelHandle> result;
    for (uint32_t slot = 0; slot < channels_.size(); ++slot)
        if (channels_[slot].live) result.push_back(ChannelHandle{MakeId(slot, channels_[slot].generation)});
    return result;
}

} // namespace zw
