#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files.h"

namespace zv {

namespace {

struct Channel {
    ALuint source = 0;
    std::shared_ptr<c_SoundSample> sample;  // kept while the source holds its buffer
    bool paused_by_host = false;            // paused by fw_audio_suspend, resumed by fw_audio_resume
    float volume = 1.0f;
};

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
int current_generation = 0;  // moves on at every shutdown; older samples leave their buffers alone
std::array<Channel, kAudioChannels> channels;
c_AudioDevice audio_device_object;

Channel* channel_at(int channel) {
    if (!device || channel < 0 || channel >= kAudioChannels) return nullptr;
    return &channels[static_cast<size_t>(channel)];
}

ALint source_state(const Channel& ch) {
    ALint state = AL_STOPPED;
    alGetSourcei(ch.source, AL_SOURCE_STATE, &state);
    return state;
}

std::vector<unsigned char> read_whole_file(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = !in.bad();
    return bytes;
}

// Decodes a whole Ogg Vorbis stream to interleaved 16-bit samples: mono stays mono, anything with
// more channels becomes stereo. False when the bytes are not a stream we can play.
bool decode_vorbis(const std::vector<unsigned char>& bytes, std::vector<short>& pcm, int& out_channels, int& rate) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    out_channels = info.channels == 1 ? 1 : 2;
    rate = static_cast<int>(info.sample_rate);
    const unsigned declared = stb_vorbis_stream_length_in_samples(vorbis);
    if (declared > 0 && declared < (1u << 28)) pcm.reserve(static_cast<size_t>(declared) * out_channels);

    constexpr int kChunkFrames = 4096;
    std::vector<short> chunk(static_cast<size_t>(kChunkFrames) * out_channels);
    for (;;) {
        const int got = stb_vorbis_get_samples_short_interleaved(vorbis, out_channels, chunk.data(),
                                                                 static_cast<int>(chunk.size()));
        if (got <= 0) break;
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + static_cast<long>(got) * out_channels);
    }
    stb_vorbis_close(vorbis);
    return info.channels > 0 && rate > 0 && !pcm.empty();
}

}  // namespace

c_AudioDevice* fw_audio_device = nullptr;

c_SoundSample::~c_SoundSample() {
    if (buffer != 0 && device && device_generation == current_generation) alDeleteBuffers(1, &buffer);
}

std::shared_ptr<c_Sound> fw_load_sound(const String& path) {
    const auto resolved = fw_resolve_path(path);
    if (!resolved) return nullptr;
    bool read_ok = false;
    const std::vector<unsigned char> bytes = read_whole_file(*resolved, read_ok);
    if (!read_ok) return nullptr;

    auto sound = std::make_shared<c_Sound>();
    if (!device) return sound;

    std::vector<short> pcm;
    int out_channels = 0;
    int rate = 0;
    if (!decode_vorbis(bytes, pcm, out_channels, rate)) return sound;

    auto sample = std::make_shared<c_SoundSample>();
    alGetError();
    alGenBuffers(1, &sample->buffer);
    if (alGetError() != AL_NO_ERROR) {
        sample->buffer = 0;
        return sound;
    }
    sample->device_generation = current_generation;
    sample->channels = out_channels;
    sample->rate = rate;
    sample->frames = static_cast<int>(pcm.size() / static_cast<size_t>(out_channels));
    alBufferData(sample->buffer, out_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(short)), rate);
    if (alGetError() != AL_NO_ERROR) return sound;  // the sample's destructor frees the buffer
    sound->sample = std::move(sample);
    return sound;
}

void fw_play_sound(const std::shared_ptr<c_SoundSample>& sample, int channel, int flags) {
    Channel* ch = channel_at(channel);
    if (!ch || !sample || sample->buffer == 0 || sample->device_generation != current_generation) return;
    alSourceStop(ch->source);
    alSourcei(ch->source, AL_BUFFER, static_cast<ALint>(sample->buffer));
    alSourcei(ch->source, AL_LOOPING, flags != 0 ? AL_TRUE : AL_FALSE);
    ch->sample = sample;  // after the source let go of the previous buffer
    ch->paused_by_host = false;
    alSourcePlay(ch->source);
}

// A channel whose sound has ended is already stopped, so only a playing one is paused.
void fw_pause_channel(int channel) {
    Channel* ch = channel_at(channel);
    if (!ch) return;
    if (source_state(*ch) == AL_PLAYING) alSourcePause(ch->source);
}

void fw_resume_channel(int channel) {
    Channel* ch = channel_at(channel);
    if (!ch) return;
    ch->paused_by_host = false;
    if (source_state(*ch) == AL_PAUSED) alSourcePlay(ch->source);
}

void fw_stop_channel(int channel) {
    Channel* ch = channel_at(channel);
    if (!ch) return;
    ch->paused_by_host = false;
    const ALint state = source_state(*ch);
    if (state == AL_PLAYING || state == AL_PAUSED) alSourceStop(ch->source);
}

int fw_channel_state(int channel) {
    Channel* ch = channel_at(channel);
    if (!ch) return 0;
    switch (source_state(*ch)) {
        case AL_PLAYING: return 1;
        case AL_PAUSED: return 2;
        default: return 0;  // never played, ended or stopped
    }
}

void fw_set_channel_volume(int channel, float volume) {
    if (!(volume >= 0.0f)) volume = 0.0f;  // also catches NaN
    if (volume > 1.0f) volume = 1.0f;
    Channel* ch = channel_at(channel);
    if (!ch) return;
    ch->volume = volume;
    alSourcef(ch->source, AL_GAIN, volume);
}

float fw_channel_volume(int channel) {
    Channel* ch = channel_at(channel);
    if (!ch) return 0.0f;
    ALfloat gain = 0.0f;
    alGetSourcef(ch->source, AL_GAIN, &gain);
    return gain;
}

void fw_audio_init() {
    if (device) return;
    device = alcOpenDevice(nullptr);
    if (device) {
        context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            if (context) alcDestroyContext(context);
            context = nullptr;
            alcCloseDevice(device);
            device = nullptr;
        }
    }
    if (device) {
        alGetError();
        for (Channel& ch : channels) {
            ch = Channel{};
            alGenSources(1, &ch.source);
        }
        if (alGetError() != AL_NO_ERROR) {
            fw_audio_shutdown();
        }
    }
    if (!device) std::fprintf(stderr, "No audio device could be opened: the game runs without sound.\n");
    fw_audio_device = device ? &audio_device_object : nullptr;
}

void fw_audio_shutdown() {
    if (!device) return;
    for (Channel& ch : channels) {
        if (ch.source != 0) {
            alSourceStop(ch.source);
            alSourcei(ch.source, AL_BUFFER, 0);
            alDeleteSources(1, &ch.source);
        }
        ch = Channel{};  // drops the samples; those nobody else holds free their buffers now
    }
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    context = nullptr;
    alcCloseDevice(device);
    device = nullptr;
    fw_audio_device = nullptr;
    ++current_generation;
}

// Only the channels still playing are paused here, and only those are resumed: a channel the game
// paused itself waits for the game.
void fw_audio_suspend() {
    if (!device) return;
    for (Channel& ch : channels) {
        if (source_state(ch) == AL_PLAYING) {
            alSourcePause(ch.source);
            ch.paused_by_host = true;
        }
    }
}

void fw_audio_resume() {
    if (!device) return;
    for (Channel& ch : channels) {
        if (ch.paused_by_host && source_state(ch) == AL_PAUSED) alSourcePlay(ch.source);
        ch.paused_by_host = false;
    }
}

bool fw_audio_available() { return device != nullptr; }

}  // namespace zv
