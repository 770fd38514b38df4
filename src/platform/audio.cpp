#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

#include "platform/files.h"

namespace zv {

namespace {

struct Stream;

// Buffers queued ahead on a channel that plays a streamed sound, and the frames of each.
constexpr int kStreamBuffers = 4;
constexpr long kStreamFrames = 8192;

struct Channel {
    ALuint source = 0;
    std::shared_ptr<c_SoundSample> sample;  // kept while the source holds its buffer
    bool paused_by_host = false;            // paused by fw_audio_suspend, resumed by fw_audio_resume
    float volume = 1.0f;
    std::unique_ptr<Stream> stream;         // while a streamed sample plays or waits paused here
    int stream_state = 0;                   // of the streamed sample: 0 stopped, 1 playing, 2 paused
    std::array<ALuint, kStreamBuffers> stream_buffers{};  // made the first time the channel streams
};

// ---- Ogg Vorbis decoding --------------------------------------------------------------------------

// Where the decoder pulls its bytes from: memory, or a file read as the decoder goes (a music file
// is several megabytes, most of it comment padding, and is not read into memory before it decodes).
struct MemorySource {
    const unsigned char* bytes;
    size_t size;
    size_t at;
};

size_t read_memory(void* into, size_t size, size_t count, void* source) {
    auto* memory = static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    const size_t wanted = std::min(count, (memory->size - memory->at) / size);
    if (wanted == 0) return 0;
    std::memcpy(into, memory->bytes + memory->at, wanted * size);
    memory->at += wanted * size;
    return wanted;
}

size_t read_file(void* into, size_t size, size_t count, void* source) {
    return std::fread(into, size, count, static_cast<std::FILE*>(source));
}

// Which side of the stereo picture each channel of a stream goes to, in Vorbis channel order (the
// front centre, the rear centre and the bass go to both). Streams of more than eight channels have
// no standard order: their first two channels are taken as left and right.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kBoth = kLeft | kRight;
constexpr std::array<std::array<int, 8>, 9> kStereoSide = {{
    {},
    {kBoth},
    {kLeft, kRight},
    {kLeft, kBoth, kRight},
    {kLeft, kRight, kLeft, kRight},
    {kLeft, kBoth, kRight, kLeft, kRight},
    {kLeft, kBoth, kRight, kLeft, kRight, kBoth},
    {kLeft, kBoth, kRight, kLeft, kRight, kBoth, kBoth},
    {kLeft, kBoth, kRight, kLeft, kRight, kLeft, kRight, kBoth},
}};

// Rounded to the nearest step and clipped; a value that is not a number (a damaged stream) is silence.
short to_sample(float value) {
    const double scaled = static_cast<double>(value) * 32768.0;
    if (std::isnan(scaled)) return 0;
    if (scaled <= SHRT_MIN) return SHRT_MIN;
    if (scaled >= SHRT_MAX) return SHRT_MAX;
    return static_cast<short>(std::lrint(scaled));
}

// Appends `frames` frames of the decoder's planar output to the block as interleaved samples.
void append_frames(float* const* pcm, int source_channels, int out_channels, long frames, std::vector<short>& block) {
    for (long f = 0; f < frames; ++f) {
        if (out_channels == 1) {
            block.push_back(to_sample(pcm[0][f]));
        } else if (source_channels == 2 || source_channels > 8) {
            block.push_back(to_sample(pcm[0][f]));
            block.push_back(to_sample(pcm[1][f]));
        } else {
            float left = 0.0f;
            float right = 0.0f;
            const auto& sides = kStereoSide[static_cast<size_t>(source_channels)];
            for (int c = 0; c < source_channels; ++c) {
                if (sides[static_cast<size_t>(c)] & kLeft) left += pcm[c][f];
                if (sides[static_cast<size_t>(c)] & kRight) right += pcm[c][f];
            }
            block.push_back(to_sample(left));
            block.push_back(to_sample(right));
        }
    }
}

// A damaged page is stepped over (the decoder reports a hole and goes on); a file made of little
// but damage is given up after this many.
constexpr int kMaxHoles = 64;

// A streamed sample being decoded for the channel that plays it.
struct Stream {
    std::shared_ptr<c_SoundSample> sample;
    bool loop = false;
    MemorySource source{};
    OggVorbis_File vf{};
    bool open = false;
    bool ended = false;  // decoded to its end and not looping, or given up
    int source_channels = 0;
    long rate = 0;
    int holes = 0;
    long long frames_since_start = 0;

    Stream(std::shared_ptr<c_SoundSample> s, bool looping) : sample(std::move(s)), loop(looping) {}
    ~Stream() { close(); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    void close() {
        if (open) ov_clear(&vf);
        open = false;
    }

    // Opens the decoder at the start of the pages. False when they are not Ogg Vorbis or their
    // shape is unusable (or differs from the one the sample was loaded with).
    bool start() {
        close();
        source = MemorySource{sample->encoded.data(), sample->encoded.size(), 0};
        if (ov_open_callbacks(&source, &vf, nullptr, 0, ov_callbacks{read_memory, nullptr, nullptr, nullptr}) != 0) {
            return false;
        }
        open = true;
        const vorbis_info* info = ov_info(&vf, -1);
        if (!info || info->channels < 1 || info->rate < 1 || info->rate > INT_MAX) return false;
        if (source_channels != 0 && (info->channels != source_channels || info->rate != rate)) return false;
        source_channels = info->channels;
        rate = info->rate;
        frames_since_start = 0;
        return true;
    }

    int out_channels() const { return source_channels == 1 ? 1 : 2; }

    // Appends up to `frames` frames to the block, going round to the start when looping; fewer
    // only at the end. The decoding rules are those of a sound decoded whole.
    long decode(std::vector<short>& block, long frames) {
        long got = 0;
        while (got < frames && !ended && open) {
            float** pcm = nullptr;
            int link = 0;
            long n = ov_read_float(&vf, &pcm, static_cast<int>(frames - got), &link);
            if (n == OV_HOLE) {
                if (++holes > kMaxHoles) ended = true;
                continue;
            }
            const vorbis_info* now = n > 0 ? ov_info(&vf, -1) : nullptr;
            if (n <= 0 || !now || now->channels != source_channels || now->rate != rate) {
                // The end: a looping sound that gave anything since its start goes round.
                if (!loop || frames_since_start == 0 || !start()) ended = true;
                continue;
            }
            append_frames(pcm, source_channels, out_channels(), n, block);
            got += n;
            frames_since_start += n;
        }
        return got;
    }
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

// Decodes the stream the callbacks read. The samples gather in blocks and are moved into one
// buffer of the final size at the end, a block at a time, so a long track never needs twice its
// size while it grows.
bool decode_vorbis(void* source, ov_callbacks callbacks, c_DecodedSound& out) {
    out = c_DecodedSound{};
    OggVorbis_File vf;
    // Read forwards only: the decoder never seeks, so the pages it trusts are the ones it reads.
    if (ov_open_callbacks(source, &vf, nullptr, 0, callbacks) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->rate < 1 || info->rate > INT_MAX) {
        ov_clear(&vf);
        return false;
    }
    const int source_channels = info->channels;
    const long rate = info->rate;
    const int out_channels = source_channels == 1 ? 1 : 2;

    constexpr int kReadFrames = 4096;
    constexpr size_t kBlockSamples = 1u << 16;
    std::deque<std::vector<short>> blocks;
    long long decoded = 0;  // samples over all the stream's channels
    size_t total = 0;
    int holes = 0;
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        long frames = ov_read_float(&vf, &pcm, kReadFrames, &link);
        if (frames == OV_HOLE) {
            if (++holes > kMaxHoles) break;
            continue;
        }
        if (frames <= 0) break;  // the end, or damage the decoder cannot get past
        // A chained file whose next stream has another shape ends the sound where that one begins.
        const vorbis_info* now = ov_info(&vf, -1);
        if (!now || now->channels != source_channels || now->rate != rate) break;
        const long long room = (kMaxDecodedSamples - decoded) / source_channels;
        if (frames > room) frames = static_cast<long>(room);
        if (frames <= 0) break;
        if (blocks.empty() || blocks.back().size() >= kBlockSamples) {
            blocks.emplace_back();
            blocks.back().reserve(kBlockSamples + static_cast<size_t>(kReadFrames) * 2);
        }
        const size_t before = blocks.back().size();
        append_frames(pcm, source_channels, out_channels, frames, blocks.back());
        total += blocks.back().size() - before;
        decoded += static_cast<long long>(frames) * source_channels;
        if (decoded >= kMaxDecodedSamples) break;
    }
    ov_clear(&vf);
    if (total == 0) return false;

    out.channels = out_channels;
    out.rate = static_cast<int>(rate);
    out.samples.reserve(total);
    while (!blocks.empty()) {
        out.samples.insert(out.samples.end(), blocks.front().begin(), blocks.front().end());
        blocks.pop_front();
    }
    return true;
}

// ---- Streaming ---------------------------------------------------------------------------------

// Decodes the next block of the channel's stream into `buffer` and queues it. False when the
// stream gave nothing more.
bool queue_stream_block(Channel& ch, ALuint buffer) {
    static std::vector<short> block;
    block.clear();
    Stream& stream = *ch.stream;
    if (stream.decode(block, kStreamFrames) <= 0) return false;
    alBufferData(buffer, stream.out_channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, block.data(),
                 static_cast<ALsizei>(block.size() * sizeof(short)), static_cast<ALsizei>(stream.rate));
    alSourceQueueBuffers(ch.source, 1, &buffer);
    return true;
}

// Stops the source and lets go of its buffers and of any stream.
void clear_channel(Channel& ch) {
    alSourceStop(ch.source);
    alSourcei(ch.source, AL_BUFFER, 0);  // also empties a queue
    ch.stream.reset();
    ch.stream_state = 0;
}

void play_streamed(Channel& ch, const std::shared_ptr<c_SoundSample>& sample, bool loop) {
    clear_channel(ch);
    ch.sample = sample;
    ch.paused_by_host = false;
    if (ch.stream_buffers[0] == 0) {
        alGetError();
        alGenBuffers(kStreamBuffers, ch.stream_buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            ch.stream_buffers.fill(0);
            return;
        }
    }
    auto stream = std::make_unique<Stream>(sample, loop);
    if (!stream->start()) return;
    ch.stream = std::move(stream);
    alSourcei(ch.source, AL_LOOPING, AL_FALSE);
    for (ALuint buffer : ch.stream_buffers) {
        if (!queue_stream_block(ch, buffer)) break;
    }
    ch.stream_state = 1;
    alSourcePlay(ch.source);
}

// Refills what the source has played, and starts it again if it ran dry before this call came.
void pump_stream(Channel& ch) {
    if (!ch.stream || ch.stream_state != 1) return;
    ALint processed = 0;
    alGetSourcei(ch.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(ch.source, 1, &buffer);
        if (!ch.stream->ended) queue_stream_block(ch, buffer);
    }
    ALint queued = 0;
    alGetSourcei(ch.source, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) {
        clear_channel(ch);  // played to its end
        return;
    }
    if (source_state(ch) == AL_STOPPED) alSourcePlay(ch.source);
}

// The channel's state as the game sees it: a stream that ran dry between two pumps still plays.
int channel_state(Channel& ch) {
    if (ch.stream) {
        if (ch.stream_state == 1 && ch.stream->ended && source_state(ch) == AL_STOPPED) {
            ALint processed = 0;
            ALint queued = 0;
            alGetSourcei(ch.source, AL_BUFFERS_PROCESSED, &processed);
            alGetSourcei(ch.source, AL_BUFFERS_QUEUED, &queued);
            if (processed >= queued) return 0;
        }
        return ch.stream_state;
    }
    switch (source_state(ch)) {
        case AL_PLAYING: return 1;
        case AL_PAUSED: return 2;
        default: return 0;  // never played, ended or stopped
    }
}

void pause_channel(Channel& ch) {
    if (channel_state(ch) != 1) return;
    alSourcePause(ch.source);
    if (ch.stream) ch.stream_state = 2;
}

void resume_channel(Channel& ch) {
    if (channel_state(ch) != 2) return;
    alSourcePlay(ch.source);
    if (ch.stream) ch.stream_state = 1;
}

uint32_t read_le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Takes `count` bytes from the reader into `out` (appended); false when fewer were there, with
// what there was appended.
using ReadBytes = std::function<size_t(unsigned char* into, size_t count)>;

bool take(const ReadBytes& read, std::vector<unsigned char>& out, size_t count) {
    const size_t at = out.size();
    out.resize(at + count);
    const size_t got = count == 0 ? 0 : read(out.data() + at, count);
    out.resize(at + got);
    return got == count;
}

// The page walk of fw_vorbis_pages over a reader, so that a file is read a page at a time and the
// pages of other streams are never held.
std::vector<unsigned char> vorbis_pages(const ReadBytes& read) {
    constexpr size_t kHeader = 27;
    static const unsigned char kVorbisIdent[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    std::vector<unsigned char> kept;
    std::vector<uint32_t> vorbis_serials;
    std::vector<unsigned char> page;
    for (;;) {
        page.clear();
        if (!take(read, page, kHeader) || std::memcmp(page.data(), "OggS", 4) != 0) break;
        const size_t segments = page[26];
        if (!take(read, page, segments)) break;
        size_t body_size = 0;
        for (size_t i = 0; i < segments; ++i) body_size += page[kHeader + i];
        if (!take(read, page, body_size)) break;
        const uint32_t serial = read_le32(page.data() + 14);
        const bool first_page = (page[5] & 2) != 0;
        const unsigned char* body = page.data() + kHeader + segments;
        if (first_page && body_size >= sizeof kVorbisIdent && std::memcmp(body, kVorbisIdent, sizeof kVorbisIdent) == 0) {
            vorbis_serials.push_back(serial);
        }
        if (std::find(vorbis_serials.begin(), vorbis_serials.end(), serial) != vorbis_serials.end()) {
            kept.insert(kept.end(), page.begin(), page.end());
        }
    }
    // What is not a whole page stays as it stands, with everything after it.
    kept.insert(kept.end(), page.begin(), page.end());
    unsigned char chunk[4096];
    for (size_t n; (n = read(chunk, sizeof chunk)) > 0;) kept.insert(kept.end(), chunk, chunk + n);
    return kept;
}

}  // namespace

std::vector<unsigned char> fw_vorbis_pages(const unsigned char* bytes, size_t size) {
    size_t at = 0;
    return vorbis_pages([&](unsigned char* into, size_t count) {
        const size_t n = std::min(count, size - at);
        if (n > 0) std::memcpy(into, bytes + at, n);
        at += n;
        return n;
    });
}

c_AudioDevice* fw_audio_device = nullptr;

c_SoundSample::~c_SoundSample() {
    if (buffer != 0 && device && device_generation == current_generation) alDeleteBuffers(1, &buffer);
}

bool fw_decode_ogg_vorbis(const unsigned char* bytes, size_t size, c_DecodedSound& out) {
    MemorySource memory{bytes, bytes ? size : 0, 0};
    return decode_vorbis(&memory, ov_callbacks{read_memory, nullptr, nullptr, nullptr}, out);
}

namespace {

// Opens a sound file and, while an audio device is open, hands it to `load` to make the sound's
// sample. Null when the file cannot be opened or fails while read; a sound without a sample when
// no device is open or the file did not decode.
std::shared_ptr<c_Sound> load_sound_file(const String& path, const std::function<void(std::FILE*, c_Sound&)>& load) {
    const auto resolved = fw_resolve_path(path);
    if (!resolved) return nullptr;
    std::FILE* file = std::fopen(resolved->c_str(), "rb");
    if (!file) return nullptr;
    auto sound = std::make_shared<c_Sound>();
    if (device) load(file, *sound);
    const bool read_failed = std::ferror(file) != 0;
    std::fclose(file);
    if (read_failed) return nullptr;
    return sound;
}

}  // namespace

namespace {

// A sample of one OpenAL buffer holding the decoded samples; null when OpenAL refuses it.
std::shared_ptr<c_SoundSample> sample_of(const c_DecodedSound& decoded) {
    auto sample = std::make_shared<c_SoundSample>();
    alGetError();
    alGenBuffers(1, &sample->buffer);
    if (alGetError() != AL_NO_ERROR) {
        sample->buffer = 0;
        return nullptr;
    }
    sample->device_generation = current_generation;
    sample->channels = decoded.channels;
    sample->rate = decoded.rate;
    sample->frames = decoded.frames();
    // OpenAL keeps its own copy.
    alBufferData(sample->buffer, decoded.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, decoded.samples.data(),
                 static_cast<ALsizei>(decoded.samples.size() * sizeof(short)), decoded.rate);
    if (alGetError() != AL_NO_ERROR) return nullptr;  // the sample's destructor frees the buffer
    return sample;
}

// The pages a reader gives, checked: they must give their first samples now; pages that do not
// are the sound that did not decode.
c_PreparedMusic prepare_music(const ReadBytes& read) {
    c_PreparedMusic music;
    auto probe_sample = std::make_shared<c_SoundSample>();
    probe_sample->encoded = vorbis_pages(read);
    if (!probe_sample->streamed()) return music;
    Stream probe(probe_sample, false);
    std::vector<short> first;
    const bool decodes = probe.start() && probe.decode(first, 1) > 0;
    music.channels = probe.out_channels();
    music.rate = static_cast<int>(probe.rate);
    probe.close();
    music.pages = std::move(probe_sample->encoded);
    music.pages.shrink_to_fit();
    music.ok = decodes;
    return music;
}

// The streamed sample of prepared pages that decode.
std::shared_ptr<c_SoundSample> streamed_sample_of(c_PreparedMusic&& music) {
    if (!music.ok) return nullptr;
    auto sample = std::make_shared<c_SoundSample>();
    sample->encoded = std::move(music.pages);
    sample->channels = music.channels;
    sample->rate = music.rate;
    sample->device_generation = current_generation;
    return sample;
}

}  // namespace

std::shared_ptr<c_Sound> fw_load_sound(const String& path) {
    return load_sound_file(path, [](std::FILE* file, c_Sound& sound) {
        c_DecodedSound decoded;
        if (!decode_vorbis(file, ov_callbacks{read_file, nullptr, nullptr, nullptr}, decoded)) return;
        sound.sample = sample_of(decoded);
    });
}

std::shared_ptr<c_Sound> fw_load_music(const String& path) {
    return load_sound_file(path, [](std::FILE* file, c_Sound& sound) {
        c_PreparedMusic music =
            prepare_music([file](unsigned char* into, size_t count) { return std::fread(into, 1, count, file); });
        if (std::ferror(file) != 0) return;
        sound.sample = streamed_sample_of(std::move(music));
    });
}

std::shared_ptr<c_Sound> fw_sound_from_decoded(const c_DecodedSound* decoded) {
    auto sound = std::make_shared<c_Sound>();
    if (device && decoded) sound->sample = sample_of(*decoded);
    return sound;
}

c_PreparedMusic fw_prepare_music(const std::function<size_t(unsigned char* into, size_t count)>& read) {
    return prepare_music(read);
}

std::shared_ptr<c_Sound> fw_music_from_prepared(c_PreparedMusic&& music) {
    auto sound = std::make_shared<c_Sound>();
    if (device) sound->sample = streamed_sample_of(std::move(music));
    return sound;
}

void fw_play_sound(const std::shared_ptr<c_SoundSample>& sample, int channel, int flags) {
    Channel* ch = channel_at(channel);
    if (!ch || !sample || sample->device_generation != current_generation) return;
    if (sample->streamed()) {
        play_streamed(*ch, sample, flags != 0);
        return;
    }
    if (sample->buffer == 0) return;
    clear_channel(*ch);
    alSourcei(ch->source, AL_BUFFER, static_cast<ALint>(sample->buffer));
    alSourcei(ch->source, AL_LOOPING, flags != 0 ? AL_TRUE : AL_FALSE);
    ch->sample = sample;  // after the source let go of the previous buffer
    ch->paused_by_host = false;
    alSourcePlay(ch->source);
}

void fw_audio_pump() {
    if (!device) return;
    for (Channel& ch : channels) pump_stream(ch);
}

// A channel whose sound has ended is already stopped, so only a playing one is paused.
void fw_pause_channel(int channel) {
    Channel* ch = channel_at(channel);
    if (ch) pause_channel(*ch);
}

void fw_resume_channel(int channel) {
    Channel* ch = channel_at(channel);
    if (!ch) return;
    ch->paused_by_host = false;
    resume_channel(*ch);
}

void fw_stop_channel(int channel) {
    Channel* ch = channel_at(channel);
    if (!ch) return;
    ch->paused_by_host = false;
    if (ch->stream) {
        clear_channel(*ch);
        return;
    }
    const ALint state = source_state(*ch);
    if (state == AL_PLAYING || state == AL_PAUSED) alSourceStop(ch->source);
}

int fw_channel_state(int channel) {
    Channel* ch = channel_at(channel);
    return ch ? channel_state(*ch) : 0;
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
        // The game plays its channels dry: no effect sends, and no memory kept for them per voice.
        const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
        context = alcCreateContext(device, attributes);
        if (!context) context = alcCreateContext(device, nullptr);  // a library without effect sends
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
            clear_channel(ch);
            alDeleteSources(1, &ch.source);
        }
        if (ch.stream_buffers[0] != 0) alDeleteBuffers(kStreamBuffers, ch.stream_buffers.data());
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
        if (channel_state(ch) == 1) {
            pause_channel(ch);
            ch.paused_by_host = true;
        }
    }
}

void fw_audio_resume() {
    if (!device) return;
    for (Channel& ch : channels) {
        if (ch.paused_by_host) resume_channel(ch);
        ch.paused_by_host = false;
    }
}

bool fw_audio_available() { return device != nullptr; }

}  // namespace zv
