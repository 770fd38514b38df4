// Sound: numbered channels over OpenAL, sounds decoded from Ogg Vorbis with libvorbisfile.
//
// Each channel is one OpenAL source. A channel is stopped (0), playing (1) or paused (2):
//   - play starts a sample on the channel, stopping whatever the channel played before;
//   - pause acts only on a playing channel; a channel whose sound has already ended reads stopped
//     and stays stopped;
//   - resume acts only on a paused channel and makes it playing;
//   - stop makes any channel stopped;
//   - the volume (0..1) belongs to the channel and is kept across plays; it changes no state.
// With no audio device every operation does nothing, every channel reads stopped and sounds load
// without a sample.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime.h"

namespace zv {

constexpr int kAudioChannels = 32;  // channels 0..31

// A sound held by the audio device: either decoded whole into one OpenAL buffer of 16-bit mono or
// stereo samples, or (music) kept as its Ogg Vorbis pages and decoded a little ahead while it plays.
class c_SoundSample {
public:
    c_SoundSample() = default;
    ~c_SoundSample();  // frees the buffer while its device is still open
    c_SoundSample(const c_SoundSample&) = delete;
    c_SoundSample& operator=(const c_SoundSample&) = delete;

    unsigned buffer = 0;  // OpenAL buffer name; 0 for a streamed sound
    int channels = 0;     // 1 or 2
    int rate = 0;         // samples per second
    int frames = 0;       // samples per channel; 0 for a streamed sound (not known before it plays)
    int device_generation = 0;
    std::vector<unsigned char> encoded;  // a streamed sound's Ogg pages of its Vorbis streams

    bool streamed() const { return !encoded.empty(); }
};

// A loaded sound. Its sample is absent when the file did not decode, or when no audio device is
// open; playing such a sound does nothing.
class c_Sound {
public:
    std::shared_ptr<c_SoundSample> sample;
};

// Decodes the whole Ogg Vorbis file into one sample (music is loaded the same way). Null when the
// file cannot be read; a sound without a sample when it does not decode (see fw_decode_ogg_vorbis).
std::shared_ptr<c_Sound> fw_load_sound(const String& path);

// Music: checks that the file decodes, then keeps only the pages of its Vorbis streams (a padding
// or other stream multiplexed beside them is dropped) and decodes them while a channel plays the
// sound, so a track costs its compressed size, not its length in samples. Null when the file
// cannot be read; a sound without a sample when it does not decode.
std::shared_ptr<c_Sound> fw_load_music(const String& path);

// Refills the channels that play streamed sounds; the host calls it once per pass.
void fw_audio_pump();

// The Ogg pages of the Vorbis streams of `bytes`, in file order: pages of a stream whose first
// packet is not a Vorbis identification header are dropped. Bytes that are not Ogg pages end the
// walk and are kept as they stand, for the decoder to judge.
std::vector<unsigned char> fw_vorbis_pages(const unsigned char* bytes, size_t size);

// A decoded sound before it goes to the audio device: 16-bit samples, interleaved when stereo.
struct c_DecodedSound {
    int channels = 0;  // 1 or 2
    int rate = 0;      // samples per second
    std::vector<short> samples;
    int frames() const { return channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0; }
};

// The most samples (counted over every channel of the stream) one sound may decode to: about 12
// minutes of 44.1 kHz stereo, far beyond any track of the game. A stream that goes on past it is
// cut there and plays as far as that.
constexpr long long kMaxDecodedSamples = 1LL << 26;

// Decodes Ogg Vorbis bytes with libvorbisfile. Mono stays mono; a stream of more channels becomes
// stereo, each channel mixed into the side it stands on (centre and bass into both). Decoding stops
// at the end of the first stream of a chain when the next one changes channels or rate, at the
// sample limit, or at damage the decoder cannot step over. False, with out emptied, when the bytes
// are not an Ogg Vorbis stream or give no sample at all.
bool fw_decode_ogg_vorbis(const unsigned char* bytes, size_t size, c_DecodedSound& out);

// ---- Sounds decoded away from the audio device -----------------------------------------------------
//
// As with pictures, loading is cut so that the decoding can run on any thread: fw_decode_ogg_vorbis
// and fw_prepare_music touch neither OpenAL nor anything shared; fw_sound_from_decoded and
// fw_music_from_prepared hand the result to the audio device on the thread that plays the sounds.

// A sound of the decoded samples, as fw_load_sound makes it from the same file: without a sample
// when no audio device is open or `decoded` is null (the file did not decode).
std::shared_ptr<c_Sound> fw_sound_from_decoded(const c_DecodedSound* decoded);

// A music file made ready to stream: the pages of its Vorbis streams and the shape its first
// samples have. ok is false when the pages do not give a first sample.
struct c_PreparedMusic {
    std::vector<unsigned char> pages;
    int channels = 0;
    int rate = 0;
    bool ok = false;
};

// Reads a music file through `read` (which gives up to `count` bytes and returns how many), keeps
// its Vorbis pages as fw_load_music does and checks that they decode.
c_PreparedMusic fw_prepare_music(const std::function<size_t(unsigned char* into, size_t count)>& read);

// The music sound of prepared pages, as fw_load_music makes it from the same file: without a
// sample when no audio device is open or the pages did not decode.
std::shared_ptr<c_Sound> fw_music_from_prepared(c_PreparedMusic&& music);

// Non-zero flags loop the sample. A null sample or a channel outside 0..31 does nothing. A streamed
// sample starts with its first buffers already queued; the channel reads playing until the stream
// has ended (never while it loops) or the channel is stopped.
void fw_play_sound(const std::shared_ptr<c_SoundSample>& sample, int channel, int flags);
void fw_pause_channel(int channel);
void fw_resume_channel(int channel);
void fw_stop_channel(int channel);
int fw_channel_state(int channel);                     // 0 stopped, 1 playing, 2 paused
void fw_set_channel_volume(int channel, float volume);  // clamped to 0..1
float fw_channel_volume(int channel);                  // the gain the channel's source holds

// The framework's audio device object: set while an audio device is open, null otherwise.
class c_AudioDevice {
public:
    int channels = kAudioChannels;
};
extern c_AudioDevice* fw_audio_device;

// Host-facing. With no audio device the game runs silent after one line on stderr.
void fw_audio_init();
void fw_audio_shutdown();
void fw_audio_suspend();  // pauses every channel that is playing, remembering which
void fw_audio_resume();   // resumes the channels fw_audio_suspend paused
bool fw_audio_available();  // an audio device is open

}  // namespace zv
