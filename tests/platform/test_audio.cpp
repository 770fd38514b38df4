// Sound channels on OpenAL Soft's silent output, playing Ogg Vorbis files made here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "support/test_host.h"

namespace zv {
namespace test_audio {

// ---- A small Ogg Vorbis writer ------------------------------------------------------------------
// Writes a valid, silent stream: one floor that every packet marks unused, short blocks of 256
// samples (128 new samples a packet), and the final page's granule position giving the exact length.

struct BitWriter {
    std::vector<std::uint8_t> bytes;
    int bit = 0;
    void put(std::uint32_t value, int count) {  // least significant bit first, as Vorbis packs
        for (int i = 0; i < count; ++i) {
            if (bit == 0) bytes.push_back(0);
            if ((value >> i) & 1u) bytes.back() = static_cast<std::uint8_t>(bytes.back() | (1u << bit));
            bit = (bit + 1) & 7;
        }
    }
};

void put_le(std::vector<std::uint8_t>& out, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0);
}

std::uint32_t ogg_crc(const std::vector<std::uint8_t>& data) {
    std::uint32_t crc = 0;
    for (std::uint8_t b : data) {
        crc ^= static_cast<std::uint32_t>(b) << 24;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

constexpr std::uint32_t kSerial = 0x5a56u;

void put_page(std::vector<std::uint8_t>& out, const std::vector<std::vector<std::uint8_t>>& packets, int flags,
              std::uint64_t granule, std::uint32_t sequence, std::uint32_t serial = kSerial) {
    std::vector<std::uint8_t> page = {'O', 'g', 'g', 'S', 0, static_cast<std::uint8_t>(flags)};
    put_le(page, granule, 8);
    put_le(page, serial, 4);
    put_le(page, sequence, 4);
    put_le(page, 0, 4);        // CRC, filled below
    std::vector<std::uint8_t> lacing, body;
    for (const auto& p : packets) {
        size_t n = p.size();
        for (; n >= 255; n -= 255) lacing.push_back(255);
        lacing.push_back(static_cast<std::uint8_t>(n));
        body.insert(body.end(), p.begin(), p.end());
    }
    page.push_back(static_cast<std::uint8_t>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    const std::uint32_t crc = ogg_crc(page);
    for (int i = 0; i < 4; ++i) page[static_cast<size_t>(22 + i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    out.insert(out.end(), page.begin(), page.end());
}

std::vector<std::uint8_t> vorbis_header(int type) { return {static_cast<std::uint8_t>(type), 'v', 'o', 'r', 'b', 'i', 's'}; }

// gap_between_pages leaves a page out of the numbering after every audio page, as if each had
// been lost on the way.
std::vector<std::uint8_t> silent_ogg(int channels, int rate, int frames, bool gap_between_pages = false) {
    constexpr int kNewSamplesPerPacket = 128;
    const int packets = (frames + kNewSamplesPerPacket - 1) / kNewSamplesPerPacket + 1;

    std::vector<std::uint8_t> ident = vorbis_header(1);
    put_le(ident, 0, 4);
    ident.push_back(static_cast<std::uint8_t>(channels));
    put_le(ident, static_cast<std::uint64_t>(rate), 4);
    put_le(ident, 0, 12);  // bit rates
    ident.push_back(0x88);  // block sizes 256 and 256
    ident.push_back(1);

    std::vector<std::uint8_t> comment = vorbis_header(3);
    put_le(comment, 2, 4);
    comment.push_back('z');
    comment.push_back('v');
    put_le(comment, 0, 4);
    comment.push_back(1);

    BitWriter setup;
    for (std::uint8_t c : vorbis_header(5)) setup.put(c, 8);
    setup.put(0, 8);  // one codebook: 1 dimension, 2 entries of length 1, no lookup
    setup.put(0x564342, 24), setup.put(1, 16), setup.put(2, 24), setup.put(0, 1), setup.put(0, 1);
    setup.put(0, 5), setup.put(0, 5), setup.put(0, 4);
    setup.put(0, 6), setup.put(0, 16);                   // time-domain placeholder
    setup.put(0, 6), setup.put(1, 16), setup.put(0, 5);  // floor type 1, no partitions
    setup.put(1, 2), setup.put(8, 4);
    setup.put(0, 6), setup.put(0, 16);                   // residue type 0 over nothing
    setup.put(0, 24), setup.put(0, 24), setup.put(0, 24), setup.put(0, 6), setup.put(0, 8);
    setup.put(0, 3), setup.put(0, 1);
    setup.put(0, 6), setup.put(0, 16), setup.put(0, 1), setup.put(0, 1), setup.put(0, 2);  // mapping
    setup.put(0, 8), setup.put(0, 8), setup.put(0, 8);
    setup.put(0, 6), setup.put(0, 1), setup.put(0, 16), setup.put(0, 16), setup.put(0, 8);  // mode
    setup.put(1, 1);

    std::vector<std::uint8_t> out;
    put_page(out, {ident}, 0x02, 0, 0);
    put_page(out, {comment, setup.bytes}, 0, 0, 1);
    std::uint32_t sequence = 2;
    for (int done = 0; done < packets;) {
        const int n = std::min(packets - done, 200);
        done += n;
        const bool last = done == packets;
        const std::uint64_t granule = last ? static_cast<std::uint64_t>(frames)
                                           : static_cast<std::uint64_t>(done - 1) * kNewSamplesPerPacket;
        put_page(out, std::vector<std::vector<std::uint8_t>>(static_cast<size_t>(n), {0}), last ? 0x04 : 0, granule,
                 sequence++);
        if (gap_between_pages) ++sequence;
    }
    return out;
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Waits (in real time: the null output plays at the normal pace) until the channel reads the state.
int wait_for_state(int channel, int state, int timeout_ms = 2000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (fw_channel_state(channel) != state && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return fw_channel_state(channel);
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

constexpr int kRate = 8000;
constexpr int kLongFrames = 8 * kRate;  // 8 s: plays through any test
constexpr int kBlipFrames = 320;        // 40 ms: ends within a test

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        was_open_ = fw_audio_available();
        fw_audio_init();
        ASSERT_TRUE(fw_audio_available()) << "OpenAL Soft's null output did not open";
        write_file("data/long.ogg", silent_ogg(1, kRate, kLongFrames));
        write_file("data/blip.ogg", silent_ogg(2, kRate, kBlipFrames));
        long_sound_ = fw_load_sound(u"pellox://data/long.ogg");
        blip_ = fw_load_sound(u"pellox://data/blip.ogg");
        ASSERT_TRUE(long_sound_ && long_sound_->sample);
        ASSERT_TRUE(blip_ && blip_->sample);
        long_music_ = fw_load_music(u"pellox://data/long.ogg");
        blip_music_ = fw_load_music(u"pellox://data/blip.ogg");
        ASSERT_TRUE(long_music_ && long_music_->sample && long_music_->sample->streamed());
        ASSERT_TRUE(blip_music_ && blip_music_->sample && blip_music_->sample->streamed());
    }
    void TearDown() override {
        for (int c = 0; c < kAudioChannels; ++c) {
            fw_stop_channel(c);
            fw_set_channel_volume(c, 1.0f);
        }
        if (!was_open_) fw_audio_shutdown();
    }

    test::TempWorkdir workdir_;
    bool was_open_ = false;
    std::shared_ptr<c_Sound> long_sound_;
    std::shared_ptr<c_Sound> blip_;
    std::shared_ptr<c_Sound> long_music_;  // the same files as music, streamed from their pages
    std::shared_ptr<c_Sound> blip_music_;
};

TEST_F(AudioTest, DecodesTheWholeFileIntoOneMonoOrStereoSample) {
    write_file("data/stereo.ogg", silent_ogg(2, 22050, 44100));
    auto stereo = fw_load_sound(u"pellox://data/stereo.ogg");
    ASSERT_TRUE(stereo && stereo->sample);
    EXPECT_EQ(stereo->sample->channels, 2);
    EXPECT_EQ(stereo->sample->rate, 22050);
    EXPECT_EQ(stereo->sample->frames, 44100);

    EXPECT_EQ(long_sound_->sample->channels, 1);
    EXPECT_EQ(long_sound_->sample->frames, kLongFrames);
}

TEST_F(AudioTest, TheFileCanGoOnceLoaded) {
    // The loaders delete every extracted file right after loading it.
    std::filesystem::remove("data/blip.ogg");
    fw_play_sound(blip_->sample, 3, 1);
    EXPECT_EQ(fw_channel_state(3), 1);
}

TEST_F(AudioTest, AFileThatDoesNotDecodeGivesASoundThatPlaysNothing) {
    write_file("data/broken.ogg", {'O', 'g', 'g', 'S', 0, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto broken = fw_load_sound(u"pellox://data/broken.ogg");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->sample, nullptr);

    fw_play_sound(broken->sample, 0, 0);
    EXPECT_EQ(fw_channel_state(0), 0);
    // Nor does it cut what a channel is playing.
    fw_play_sound(long_sound_->sample, 1, 0);
    fw_play_sound(broken->sample, 1, 0);
    EXPECT_EQ(fw_channel_state(1), 1);

    EXPECT_EQ(fw_load_sound(u"pellox://data/missing.ogg"), nullptr);
}

// Where the n-th page of an Ogg file starts (n from 0), or the file's size when it has fewer.
size_t page_start(const std::vector<std::uint8_t>& file, int n) {
    for (size_t i = 0; i + 4 <= file.size(); ++i) {
        if (file[i] == 'O' && file[i + 1] == 'g' && file[i + 2] == 'g' && file[i + 3] == 'S' && n-- == 0) return i;
    }
    return file.size();
}

std::vector<std::uint8_t> first_bytes(const std::vector<std::uint8_t>& file, size_t count) {
    return {file.begin(), file.begin() + static_cast<long>(std::min(count, file.size()))};
}

// Damaged and cut-off files are the undecodable sound: loaded, with no sample, playing nothing.
TEST_F(AudioTest, DamagedFilesAreTheUndecodableSound) {
    const std::vector<std::uint8_t> good = silent_ogg(2, kRate, 4000);
    std::vector<std::uint8_t> garbage(5000);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 131 + 7);
    std::vector<std::uint8_t> bad_ident = good;
    bad_ident[page_start(good, 0) + 28 + 11] = 0;  // no channels
    std::vector<std::uint8_t> bad_crc = good;
    bad_crc[page_start(good, 0) + 30] ^= 0x20;  // the first page fails its checksum
    std::vector<std::uint8_t> not_vorbis = good;
    not_vorbis[page_start(good, 0) + 28 + 1] = 'x';  // "vxrbis"

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } rows[] = {
        {"empty", {}},
        {"garbage", garbage},
        {"a page header only", first_bytes(good, 27)},
        {"cut inside the first header", first_bytes(good, page_start(good, 0) + 40)},
        {"the first header only", first_bytes(good, page_start(good, 1))},
        {"cut inside the setup header", first_bytes(good, page_start(good, 2) - 10)},
        {"headers without audio", first_bytes(good, page_start(good, 2))},
        {"a stream of no channels", bad_ident},
        {"a first page with a wrong checksum", bad_crc},
        {"not a Vorbis stream", not_vorbis},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        c_DecodedSound decoded;
        decoded.channels = 2;
        decoded.samples.assign(10, 1);
        EXPECT_FALSE(fw_decode_ogg_vorbis(row.bytes.data(), row.bytes.size(), decoded));
        EXPECT_EQ(decoded.channels, 0);
        EXPECT_TRUE(decoded.samples.empty());

        write_file("data/damaged.ogg", row.bytes);
        auto sound = fw_load_sound(u"pellox://data/damaged.ogg");
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->sample, nullptr);
    }
}

// A file cut off in the middle of its sound plays as far as it goes.
TEST_F(AudioTest, AFileCutOffInItsSoundPlaysAsFarAsItGoes) {
    const std::vector<std::uint8_t> good = silent_ogg(1, kRate, 60000);
    const std::vector<std::uint8_t> cut = first_bytes(good, page_start(good, 3) + 100);
    c_DecodedSound decoded;
    ASSERT_TRUE(fw_decode_ogg_vorbis(cut.data(), cut.size(), decoded));
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_EQ(decoded.rate, kRate);
    EXPECT_GT(decoded.frames(), 0);
    EXPECT_LT(decoded.frames(), 60000);

    write_file("data/cut.ogg", cut);
    auto sound = fw_load_sound(u"pellox://data/cut.ogg");
    ASSERT_TRUE(sound && sound->sample);
    EXPECT_EQ(sound->sample->frames, decoded.frames());
}

// Mono stays mono and every wider stream becomes stereo, at its own rate and full length.
TEST_F(AudioTest, StreamsOfMoreChannelsBecomeStereo) {
    const struct {
        int channels;
        int expected;
    } rows[] = {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {6, 2}, {8, 2}, {11, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.channels << " channels");
        const std::vector<std::uint8_t> file = silent_ogg(row.channels, 11025, 3000);
        c_DecodedSound decoded;
        ASSERT_TRUE(fw_decode_ogg_vorbis(file.data(), file.size(), decoded));
        EXPECT_EQ(decoded.channels, row.expected);
        EXPECT_EQ(decoded.rate, 11025);
        EXPECT_EQ(decoded.frames(), 3000);
        EXPECT_EQ(decoded.samples.size(), static_cast<size_t>(3000 * row.expected));
    }
}

// A stream longer than the decoder will go is cut at the limit, counted over all its channels; a
// small file of 255 silent channels reaches it quickly.
TEST_F(AudioTest, AStreamPastTheSampleLimitIsCutThere) {
    constexpr int kChannels = 255;
    const int declared = static_cast<int>(kMaxDecodedSamples / kChannels) + 20000;
    const std::vector<std::uint8_t> file = silent_ogg(kChannels, kRate, declared);
    c_DecodedSound decoded;
    ASSERT_TRUE(fw_decode_ogg_vorbis(file.data(), file.size(), decoded));
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.frames(), kMaxDecodedSamples / kChannels);
}

// Pages lost on the way are stepped over, but a stream that is more gap than sound is given up
// early rather than followed to its end.
TEST_F(AudioTest, AStreamFullOfGapsIsGivenUp) {
    constexpr int kFrames = 200 * 128 * 200;  // 200 pages of 200 packets
    const std::vector<std::uint8_t> whole = silent_ogg(1, kRate, kFrames);
    const std::vector<std::uint8_t> one_gap = [&] {
        std::vector<std::uint8_t> file = silent_ogg(1, kRate, kFrames);
        // Drop the fourth page: one gap, and the rest plays on.
        const size_t from = page_start(file, 3);
        const size_t to = page_start(file, 4);
        file.erase(file.begin() + static_cast<long>(from), file.begin() + static_cast<long>(to));
        return file;
    }();
    const std::vector<std::uint8_t> gaps = silent_ogg(1, kRate, kFrames, true);

    c_DecodedSound decoded;
    ASSERT_TRUE(fw_decode_ogg_vorbis(whole.data(), whole.size(), decoded));
    EXPECT_EQ(decoded.frames(), kFrames);
    ASSERT_TRUE(fw_decode_ogg_vorbis(one_gap.data(), one_gap.size(), decoded));
    EXPECT_GT(decoded.frames(), kFrames - 2 * 200 * 128);
    EXPECT_LT(decoded.frames(), kFrames);
    ASSERT_TRUE(fw_decode_ogg_vorbis(gaps.data(), gaps.size(), decoded));
    EXPECT_LT(decoded.frames(), kFrames / 2);
}

// How each operation changes a channel, from each state a channel can be in.
void check_channel_state_rules(const std::shared_ptr<c_SoundSample>& long_sample,
                               const std::shared_ptr<c_SoundSample>& blip_sample, const char* kind) {
    enum Start { kIdle, kPlaying, kPaused, kEnded, kStopped };
    enum Op { kPlay, kPause, kResume, kStop, kVolume };
    struct Row {
        const char* name;
        Start start;
        std::vector<Op> ops;
        int expected;
    };
    const std::vector<Row> rows = {
        {"idle: play", kIdle, {kPlay}, 1},
        {"idle: pause", kIdle, {kPause}, 0},
        {"idle: resume", kIdle, {kResume}, 0},
        {"idle: stop", kIdle, {kStop}, 0},
        {"idle: volume", kIdle, {kVolume}, 0},
        {"playing: play again", kPlaying, {kPlay}, 1},
        {"playing: pause", kPlaying, {kPause}, 2},
        {"playing: resume", kPlaying, {kResume}, 1},
        {"playing: stop", kPlaying, {kStop}, 0},
        {"playing: volume", kPlaying, {kVolume}, 1},
        {"paused: play", kPaused, {kPlay}, 1},
        {"paused: pause again", kPaused, {kPause}, 2},
        {"paused: resume", kPaused, {kResume}, 1},
        {"paused: stop", kPaused, {kStop}, 0},
        {"paused: volume", kPaused, {kVolume}, 2},
        {"ended: reads stopped", kEnded, {}, 0},
        {"ended: play", kEnded, {kPlay}, 1},
        {"ended: pause", kEnded, {kPause}, 0},
        {"ended: pause then resume does not replay", kEnded, {kPause, kResume}, 0},
        {"ended: stop", kEnded, {kStop}, 0},
        {"stopped: resume starts nothing", kStopped, {kResume}, 0},
        {"stopped: pause", kStopped, {kPause}, 0},
        {"stopped: play", kStopped, {kPlay}, 1},
        {"paused, stopped, resumed", kPaused, {kStop, kResume}, 0},
        {"playing, paused twice, resumed", kPlaying, {kPause, kPause, kResume}, 1},
    };
    ASSERT_LE(rows.size(), static_cast<size_t>(kAudioChannels));

    // Every row has a channel of its own; the ended rows' blips all end during one wait.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int ch = static_cast<int>(i);
        switch (rows[i].start) {
            case kIdle: break;
            case kPlaying: fw_play_sound(long_sample, ch, 0); break;
            case kPaused:
                fw_play_sound(long_sample, ch, 0);
                fw_pause_channel(ch);
                break;
            case kEnded: fw_play_sound(blip_sample, ch, 0); break;
            case kStopped:
                fw_play_sound(long_sample, ch, 0);
                fw_stop_channel(ch);
                break;
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].start == kEnded) {
            ASSERT_EQ(wait_for_state(static_cast<int>(i), 0), 0) << kind << ": " << rows[i].name;
        }
    }

    for (size_t i = 0; i < rows.size(); ++i) {
        const int ch = static_cast<int>(i);
        for (Op op : rows[i].ops) {
            switch (op) {
                case kPlay: fw_play_sound(long_sample, ch, 0); break;
                case kPause: fw_pause_channel(ch); break;
                case kResume: fw_resume_channel(ch); break;
                case kStop: fw_stop_channel(ch); break;
                case kVolume: fw_set_channel_volume(ch, 0.3f); break;
            }
        }
        EXPECT_EQ(fw_channel_state(ch), rows[i].expected) << kind << ": " << rows[i].name;
    }
}


// The same rules hold for a sound decoded whole and for music streamed from its pages.
TEST_F(AudioTest, ChannelStateRules) {
    check_channel_state_rules(long_sound_->sample, blip_->sample, "whole");
    for (int c = 0; c < kAudioChannels; ++c) fw_stop_channel(c);
    check_channel_state_rules(long_music_->sample, blip_music_->sample, "streamed");
}
TEST_F(AudioTest, PlayReplacesWhatTheChannelPlayed) {
    fw_play_sound(long_sound_->sample, 5, 0);
    fw_play_sound(blip_->sample, 5, 0);
    // Only the blip is left on the channel, so the channel falls silent when the blip ends.
    EXPECT_EQ(wait_for_state(5, 0), 0);
}

TEST_F(AudioTest, NonZeroFlagsLoop) {
    const struct {
        int flags;
        int after_many_lengths;
    } rows[] = {{0, 0}, {1, 1}, {-1, 1}, {2, 1}};
    for (int i = 0; i < 4; ++i) fw_play_sound(blip_->sample, i, rows[i].flags);
    sleep_ms(400);  // ten blips long
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fw_channel_state(i), rows[i].after_many_lengths) << "flags " << rows[i].flags;
}

TEST_F(AudioTest, VolumeIsTheChannelsGainFromZeroToOne) {
    const struct {
        float set;
        float gain;
    } rows[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.8f * 0.5f, 0.4f}, {1.5f, 1.0f}, {-0.25f, 0.0f}};
    for (const auto& row : rows) {
        fw_set_channel_volume(7, row.set);
        EXPECT_FLOAT_EQ(fw_channel_volume(7), row.gain) << "set " << row.set;
    }
    // The volume belongs to the channel: a new sound and a stop keep it.
    fw_set_channel_volume(7, 0.25f);
    fw_play_sound(long_sound_->sample, 7, 0);
    fw_stop_channel(7);
    fw_play_sound(blip_->sample, 7, 1);
    EXPECT_FLOAT_EQ(fw_channel_volume(7), 0.25f);
}

TEST_F(AudioTest, ThirtyTwoChannelsAndNoneBeyond) {
    for (int c = 0; c < kAudioChannels; ++c) fw_play_sound(long_sound_->sample, c, 0);
    for (int c = 0; c < kAudioChannels; ++c) EXPECT_EQ(fw_channel_state(c), 1) << "channel " << c;
    for (int c : {-1, kAudioChannels, 1000}) {
        fw_play_sound(long_sound_->sample, c, 0);
        fw_pause_channel(c);
        fw_set_channel_volume(c, 0.5f);
        EXPECT_EQ(fw_channel_state(c), 0) << "channel " << c;
    }
}

// The host pauses what is still playing when the window loses focus, and resumes only that.
TEST_F(AudioTest, SuspendAndResumeTouchOnlyThePlayingChannels) {
    fw_play_sound(long_sound_->sample, 0, 0);  // playing
    fw_play_sound(long_sound_->sample, 1, 0);  // paused by the game before the focus went
    fw_pause_channel(1);
    fw_play_sound(blip_->sample, 2, 0);  // ended
    ASSERT_EQ(wait_for_state(2, 0), 0);
    fw_play_sound(long_sound_->sample, 4, 1);  // stopped by the game while suspended

    fw_audio_suspend();
    EXPECT_EQ(fw_channel_state(0), 2);
    EXPECT_EQ(fw_channel_state(1), 2);
    EXPECT_EQ(fw_channel_state(2), 0);
    EXPECT_EQ(fw_channel_state(3), 0);
    EXPECT_EQ(fw_channel_state(4), 2);
    fw_stop_channel(4);

    fw_audio_resume();
    EXPECT_EQ(fw_channel_state(0), 1);
    EXPECT_EQ(fw_channel_state(1), 2);  // the game resumes its own channels itself
    EXPECT_EQ(fw_channel_state(2), 0);
    EXPECT_EQ(fw_channel_state(3), 0);
    EXPECT_EQ(fw_channel_state(4), 0);
}

// ---- Music: kept as its Vorbis pages and decoded while it plays -------------------------------

// The file with every page moved to another stream serial (checksums made again).
std::vector<std::uint8_t> with_serial(const std::vector<std::uint8_t>& file, std::uint32_t serial) {
    std::vector<std::uint8_t> out;
    for (size_t at = 0; at + 27 <= file.size();) {
        size_t size = 27 + file[at + 26];
        for (size_t i = 0; i < file[at + 26]; ++i) size += file[at + 27 + i];
        std::vector<std::uint8_t> page(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + size));
        for (int i = 0; i < 4; ++i) page[static_cast<size_t>(14 + i)] = static_cast<std::uint8_t>(serial >> (8 * i));
        for (int i = 0; i < 4; ++i) page[static_cast<size_t>(22 + i)] = 0;
        const std::uint32_t crc = ogg_crc(page);
        for (int i = 0; i < 4; ++i) page[static_cast<size_t>(22 + i)] = static_cast<std::uint8_t>(crc >> (8 * i));
        out.insert(out.end(), page.begin(), page.end());
        at += size;
    }
    return out;
}

// The plain file with a padding stream multiplexed beside it: its opening page after the Vorbis
// opening page, and its other pages after the Vorbis stream's end.
std::vector<std::uint8_t> with_padding_stream(const std::vector<std::uint8_t>& plain, size_t padding_bytes) {
    const std::uint32_t pad_serial = 0x1234u;
    std::vector<std::uint8_t> opening, rest;
    put_page(opening, {{'Z', 'V', 'P', 'A', 'D'}}, 0x02, 0, 0, pad_serial);
    std::uint32_t sequence = 1;
    for (size_t left = padding_bytes; left > 0;) {
        const size_t n = std::min<size_t>(left, 60000);
        put_page(rest, {std::vector<std::uint8_t>(n, 'p')}, left == n ? 0x04 : 0, 0, sequence++, pad_serial);
        left -= n;
    }
    const size_t second_page = page_start(plain, 1);
    std::vector<std::uint8_t> out(plain.begin(), plain.begin() + static_cast<long>(second_page));
    out.insert(out.end(), opening.begin(), opening.end());
    out.insert(out.end(), plain.begin() + static_cast<long>(second_page), plain.end());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

TEST(VorbisPages, OnlyThePagesOfVorbisStreamsAreKept) {
    const std::vector<std::uint8_t> plain = silent_ogg(1, kRate, 4000);
    const std::vector<std::uint8_t> chained = [&] {
        std::vector<std::uint8_t> c = plain;
        const std::vector<std::uint8_t> second = with_serial(silent_ogg(1, kRate, 2000), 0x77u);
        c.insert(c.end(), second.begin(), second.end());
        return c;
    }();
    const std::vector<std::uint8_t> tail = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'a', 'g', 'e'};
    const auto joined = [](std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::uint8_t> cut = first_bytes(plain, page_start(plain, 3) + 10);
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        std::vector<std::uint8_t> kept;
    } rows[] = {
        {"a plain file stays as it is", plain, plain},
        {"a padding stream beside it goes", with_padding_stream(plain, 150000), plain},
        {"the links of a chain all stay", chained, chained},
        {"what is not a page stays, with all after it", joined(plain, tail), joined(plain, tail)},
        {"a page cut short stays as it stands", cut, cut},
        {"a padding stream before a damaged tail", joined(with_padding_stream(plain, 1000), tail), joined(plain, tail)},
        {"bytes that are no Ogg at all stay", tail, tail},
        {"nothing gives nothing", {}, {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(fw_vorbis_pages(row.file.data(), row.file.size()), row.kept) << row.name;
    }
}

TEST_F(AudioTest, MusicKeepsOnlyItsVorbisPages) {
    const std::vector<std::uint8_t> plain = silent_ogg(2, 22050, 44100);
    write_file("data/padded.ogg", with_padding_stream(plain, 3'000'000));
    auto music = fw_load_music(u"pellox://data/padded.ogg");
    ASSERT_TRUE(music && music->sample);
    EXPECT_TRUE(music->sample->streamed());
    EXPECT_EQ(music->sample->encoded, plain);
    EXPECT_EQ(music->sample->channels, 2);
    EXPECT_EQ(music->sample->rate, 22050);
    EXPECT_EQ(music->sample->buffer, 0u);

    // The file can go once loaded; the music plays from what it kept.
    std::filesystem::remove("data/padded.ogg");
    fw_play_sound(music->sample, 21, 1);
    EXPECT_EQ(fw_channel_state(21), 1);

    write_file("data/broken.ogg", {'O', 'g', 'g', 'S', 0, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto broken = fw_load_music(u"pellox://data/broken.ogg");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->sample, nullptr);
    EXPECT_EQ(fw_load_music(u"pellox://data/missing.ogg"), nullptr);
}

// Plays the channel for `ms` milliseconds of real time, pumping it as the host does each pass.
void play_for(int ms, bool pump = true) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pump) fw_audio_pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Music longer than the blocks queued ahead keeps playing while the host pumps, goes on where it
// was after running dry between two pumps, and ends when its pages are used up.
TEST_F(AudioTest, StreamedMusicPlaysOnWhilePumpedAndEndsAtItsEnd) {
    constexpr int kFastRate = 48000;  // four blocks of 8192 frames are 0.68 s
    write_file("data/track.ogg", silent_ogg(1, kFastRate, kFastRate * 6 / 5));  // 1.2 s
    auto track = fw_load_music(u"pellox://data/track.ogg");
    ASSERT_TRUE(track && track->sample);
    fw_play_sound(track->sample, 21, 0);

    play_for(900, false);  // ran dry: no pump refilled it
    EXPECT_EQ(fw_channel_state(21), 1) << "a stream that ran dry is still playing";
    play_for(200);
    EXPECT_EQ(fw_channel_state(21), 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (fw_channel_state(21) != 0 && std::chrono::steady_clock::now() < end) play_for(10);
    EXPECT_EQ(fw_channel_state(21), 0) << "the track ends";
}

TEST_F(AudioTest, LoopedMusicGoesRoundAndStopsWhenStopped) {
    constexpr int kFastRate = 48000;
    write_file("data/loop.ogg", silent_ogg(1, kFastRate, kFastRate / 10));  // 0.1 s
    auto loop = fw_load_music(u"pellox://data/loop.ogg");
    ASSERT_TRUE(loop && loop->sample);
    fw_play_sound(loop->sample, 21, 1);
    fw_play_sound(loop->sample, 20, 0);
    play_for(700);  // seven lengths
    EXPECT_EQ(fw_channel_state(21), 1);
    EXPECT_EQ(fw_channel_state(20), 0);
    fw_pause_channel(21);
    play_for(50);
    EXPECT_EQ(fw_channel_state(21), 2);
    fw_resume_channel(21);
    EXPECT_EQ(fw_channel_state(21), 1);
    // A sound decoded whole takes the channel over from the stream.
    fw_play_sound(blip_->sample, 21, 0);
    EXPECT_EQ(wait_for_state(21, 0), 0);
    fw_play_sound(loop->sample, 21, 1);
    fw_stop_channel(21);
    play_for(50);
    EXPECT_EQ(fw_channel_state(21), 0);
}

// With no audio device: one line on stderr, then silence. Run in a fresh process so that OpenAL
// reads the driver list from scratch; the child's exit code is the number of lines it wrote to
// stderr, or 100 when a channel operation misbehaved.
TEST(AudioWithoutDevice, RunsSilentAfterOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "zv-no-such-driver", 1);
            test::TempWorkdir workdir;
            write_file("data/blip.ogg", silent_ogg(1, kRate, kBlipFrames));
            std::FILE* captured = std::tmpfile();
            dup2(fileno(captured), 2);

            fw_audio_init();
            bool silent = !fw_audio_available();
            auto sound = fw_load_sound(u"pellox://data/blip.ogg");
            silent = silent && sound && !sound->sample;
            if (sound) fw_play_sound(sound->sample, 0, 1);
            fw_pause_channel(0);
            fw_resume_channel(0);
            fw_set_channel_volume(0, 0.5f);
            fw_audio_suspend();
            fw_audio_resume();
            silent = silent && fw_channel_state(0) == 0;
            fw_stop_channel(0);
            fw_audio_shutdown();

            std::fflush(stderr);
            std::rewind(captured);
            int lines = 0;
            for (int c; (c = std::fgetc(captured)) != EOF;)
                if (c == '\n') ++lines;
            std::_Exit(silent ? lines : 100);
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace test_audio
}  // namespace zv
