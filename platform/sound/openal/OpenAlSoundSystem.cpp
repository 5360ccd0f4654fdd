/*
 * Runs the sound system on OpenAL. Each sample is decoded to mono 16-bit and uploaded into one AL
 * buffer, whose id is kept in SampleRec::backend. Each channel owns a heap Voice, an AL source
 * plus an OpenAlStream for streamed channels, whose pointer is kept in ChannelRec::backend.
 * OpenDevice must succeed and make its context current before any buffer or source call, because
 * OpenAL acts on the current context. Voice calls fetch the Voice from the channel and return
 * early when none is attached. VoiceRefresh and Advance report finished sounds back through
 * MarkEnded, and ReleaseVoice and ReleaseSampleData free the handles and reset them to 0.
 */
#include "platform/sound/openal/OpenAlSoundSystem.h"

#include "platform/sound/openal/OpenAlStream.h"
#include "platform/sound/openal/SndfileAudio.h"
#include "util/ZwLog.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <memory>

namespace zw {

namespace {

// Freed only by ReleaseVoice; stream stays null for buffer-backed samples.
struct Voice {
    ALuint source = 0;
    std::unique_ptr<OpenAlStream> stream;
};

// backend holds either 0 or a Voice pointer stored as an integer by CreateVoice or OpenStreamData.
template <class Rec> Voice* VoiceOf(const Rec& channel) { return reinterpret_cast<Voice*>(channel.backend); }

ALuint NewSource() {
    // Clears any pending error so that the check below sees only alGenSources; a result of 0 means
    // failure to callers.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Sounds sit round the listener, placed only by pan: no distance fading.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

const char* DeviceName(ALCdevice* device) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "?";
}

} // namespace

OpenAlSoundSystem::~OpenAlSoundSystem() { Free(); }

// Opens the default device and closes it straight away; why is set only when that fails.
bool OpenAlSoundSystem::ProbeDevice(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "the default output cannot be opened";
        return false;
    }
    alcCloseDevice(device);
    return true;
}

bool OpenAlSoundSystem::OpenDevice(int mixRate) {
    device_ = alcOpenDevice(nullptr);
    if (device_) {
        const ALCint attributes[] = {ALC_FREQUENCY, mixRate, 0};
        context_ = alcCreateContext(device_, attributes);
        if (context_ && alcMakeContextCurrent(context_)) {
            // Sources are listener-relative and distance has no effect, so position acts only as a
            // direction for panning.
            alDistanceModel(AL_NONE);
            EngineLog().Add(std::string("{@15}Sound device{*30.}: ") + DeviceName(device_) + ", " +
                            std::to_string(mixRate) + " Hz");
            return true;
        }
    }
    // loggedFailure_ keeps repeated failed opens to one log line; CloseDevice then frees whatever
    // part was created.
    if (!loggedFailure_)
        EngineLog().Add("{@15}Sound device{*30.}: none can be opened, the game runs silent");
    loggedFailure_ = true;
    CloseDevice();
    return false;
}

void OpenAlSoundSystem::CloseDevice() {
    // Works when nothing is open: the context stops being current before it is destroyed, and each
    // handle is checked first.
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

bool OpenAlSoundSystem::LoadSampleData(SampleRec& sample, std::string& error) {
    std::vector<int16_t> pcm;
    if (!DecodeMono16(sample.path, pcm, sample.info, error)) return false;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes, two per sample: 1000 samples give 2000. On failure sample.backend is
    // left unchanged.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * 2), ALsizei(sample.info.sampleRate));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        error = "the sound device refused its data";
        return false;
    }
    sample.backend = buffer;
    return true;
}

void OpenAlSoundSystem::ReleaseSampleData(SampleRec& sample) {
    ALuint buffer = ALuint(sample.backend);
    if (buffer) alDeleteBuffers(1, &buffer);
    sample.backend = 0;
}

bool OpenAlSoundSystem::CreateVoice(ChannelRec& channel, const SampleRec& sample) {
    ALuint source = NewSource();
    if (!source) return false;
    // The sample's buffer must already be loaded; looping follows sample.loop.
    alSourcei(source, AL_BUFFER, ALint(sample.backend));
    alSourcei(source, AL_LOOPING, sample.loop ? AL_TRUE : AL_FALSE);
    auto* voice = new Voice;
    voice->source = source;
    channel.backend = reinterpret_cast<uintptr_t>(voice);
    return true;
}

bool OpenAlSoundSystem::OpenStreamData(ChannelRec& channel, std::string& error) {
    ALuint source = NewSource();
    if (!source) {
        error = "no sound sources left";
        return false;
    }
    auto* voice = new Voice;
    voice->source = source;
    voice->stream = std::make_unique<OpenAlStream>(source);
    // The Voice is attached before Open, so a failed open still leaves it on the channel for
    // ReleaseVoice to free.
    channel.backend = reinterpret_cast<uintptr_t>(voice);
    if (!voice->stream->Open(channel.path, error)) return false;
    channel.info = voice->stream->Info();
    return true;
}

void OpenAlSoundSystem::ReleaseVoice(ChannelRec& channel) {
    Voice* voice = VoiceOf(channel);
    if (!voice) return;
    alSourceStop(voice->source);
    voice->stream.reset(); // its buffers go before the source
    alSourcei(voice->source, AL_BUFFER, 0);
    alDeleteSources(1, &voice->source);
    delete voice;
    channel.backend = 0;
}

// fromStart false resumes from the current position. Streamed voices restart through their stream,
// and buffered ones rewind their source.
void OpenAlSoundSystem::VoiceStart(ChannelRec& channel, bool fromStart) {
    Voice* voice = VoiceOf(channel);
    if (!voice) return;
    if (!fromStart) {
        alSourcePlay(voice->source);
    } else if (voice->stream) {
        voice->stream->PlayFromStart();
    } else {
        alSourceRewind(voice->source);
        alSourcePlay(voice->source);
    }
}

void OpenAlSoundSystem::VoicePause(ChannelRec& channel) {
    if (Voice* voice = VoiceOf(channel)) alSourcePause(voice->source);
}

void OpenAlSoundSystem::VoiceStop(ChannelRec& channel) {
    Voice* voice = VoiceOf(channel);
    if (!voice) return;
    if (voice->stream) voice->stream->Stop();
    else alSourceStop(voice->source);
}

void OpenAlSoundSystem::VoiceApply(ChannelRec& channel) {
    Voice* voice = VoiceOf(channel);
    if (!voice || channel.info.sampleRate <= 0) return;
    // A channel frequency of 22050 on a 44100 Hz file gives pitch 0.5.
    alSourcef(voice->source, AL_PITCH, float(channel.frequency) / float(channel.info.sampleRate));
    alSourcef(voice->source, AL_GAIN, channel.volume);
    float pan = channel.pan;
    // For pan in [-1, 1] the point lies on the unit circle: -1 gives (-1, 0, 0) and 0 gives (0, 0,
    // -1), straight ahead.
    alSource3f(voice->source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
}

// Copies the play position into framePos. A channel still marked Playing whose stream or source
// has finished is ended instead; a paused source is not AL_STOPPED, so it keeps its position.
void OpenAlSoundSystem::VoiceRefresh(ChannelRec& channel) {
    Voice* voice = VoiceOf(channel);
    if (!voice || channel.state == ChannelState::Stopped) return;
    if (voice->stream) {
        if (channel.state == ChannelState::Playing && voice->stream->Finished()) MarkEnded(channel);
        else channel.framePos = double(voice->stream->Position());
        return;
    }
    ALint state = 0, offset = 0;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    if (channel.state == ChannelState::Playing && state == AL_STOPPED) {
        MarkEnded(channel);
        return;
    }
    alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &offset);
    channel.framePos = offset;
}

void OpenAlSoundSystem::Advance(double) {
    // Refills the streamed voices of live, playing channels and ends any channel whose refill
    // fails.
    for (ChannelRec& c : channels_) {
        if (!c.live || c.state != ChannelState::Playing) continue;
        Voice* voice = VoiceOf(c);
        if (voice && voice->stream && !voice->stream->Refill()) MarkEnded(c);
    }
}

} // namespace zw
