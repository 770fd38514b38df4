// The host's lists in a block from a hostile or broken partner, as the online client takes them:
// the draw words and frame bytes (any id, frame, position and alpha level, any count), the host's
// camera, progress and angles, and its sound ids, long-sound and music codes. The first input byte chooses the client's area (bits 0..2),
// whether it stands on its title (bit 3) and its difficulty (bits 4..5); the rest is the block,
// cut or padded to 1,080 bytes, put straight where the receive step leaves the host's fields, so
// the lists see values the receive's range checks would have refused too. The client decodes and
// draws the list (the images are small strips, and no render device takes the draws). Nothing may crash, and the decoded list must
// keep its bounds: at most 190 words read, every word drawn or skipped, no image for an id
// outside 1..506, beam points only from frames 0..3; the echo starts only what the sound catalogue
// holds, each on its channel, and nothing again when it looks at the same block twice.
// fuzz-runs: 10000
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/globals.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "fuzz_support.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/draw_word_ids.h"
#include "shell/sound_channels.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "steam/host_draws.h"
#include "steam/netplay.h"
#include "steam/sound_echo.h"

namespace {

using namespace zv;

// Small images in every slot the mirror can draw, so that the draws reach the render device.
void fill_slots() {
    const auto strip = [] { return fw_image_from_surface(20, 0, fw_create_surface(20, 1)); };
    for (const DrawWordRule& rule : draw_word_rules) {
        if (!*rule.slot) *rule.slot = strip();
    }
    for (auto* slot : {&img_player_atlas_p1_8, &img_player_atlas_p1_9, &img_player_atlas_p2_8, &img_player_atlas_p2_9,
                       &img_player_atlas_p1_20, &img_player_atlas_p1_21, &img_player_atlas_p2_20,
                       &img_player_atlas_p2_21, &img_enemy_atlas1_30, &img_enemy_atlas1_31, &img_enemy_atlas2_35,
                       &img_enemy_atlas2_58, &img_enemy_atlas2_73, &img_slot_atlas2_8, &img_slot_atlas2_9}) {
        if (!*slot) *slot = strip();
    }
}

// A host's block with `words` sprites of a spread of ids and frames.
std::vector<uint8_t> host_block(int words, uint32_t id_step) {
    NetplayFramePacket block;
    block.poke_s16(k_packet_camera_x, 1200);
    block.poke_s16(k_packet_camera_y, 300);
    block.poke_u8(k_packet_area_progress, 7);
    block.poke_u8(k_packet_area4_miniboss_angle, 200);
    block.poke_s16(k_packet_crawler_angle, -90);
    block.poke_u8(k_packet_draw_count, words);
    for (int i = 0; i < words; ++i) {
        const uint32_t id = 1 + (static_cast<uint32_t>(i) * id_step) % 506;
        const uint32_t word = (static_cast<uint32_t>(250 + i) & 0x3FFu) | (static_cast<uint32_t>(250 + 2 * i) << 10) |
                              (id << 20) | (static_cast<uint32_t>(i % 8) << 29);
        block.poke_u32(k_packet_draw_words + 4 * i, word);
        block.poke_u8(k_packet_draw_frames + i, i % 6);
    }
    block.poke_u8(k_packet_sound_count, 0);
    return {block.bytes.begin(), block.bytes.end()};
}

// The same block with a batch of sound ids and both codes.
std::vector<uint8_t> with_sounds(std::vector<uint8_t> block) {
    const uint8_t ids[] = {3, 17, 89, 3, 40, 1, 12, 60, 75, 8};
    block[k_packet_sound_count] = 10;
    for (int i = 0; i < 10; ++i) block[static_cast<size_t>(k_packet_sound_ids + i)] = ids[i];
    block[k_packet_event_sound_code] = 5;
    block[k_packet_music_code] = 6;
    return block;
}

void write_seeds(fuzz::SeedFolder& seeds) {
    auto seed = [&](const std::string& name, uint8_t choice, const std::vector<uint8_t>& body) {
        std::vector<uint8_t> input{choice};
        input.insert(input.end(), body.begin(), body.end());
        seeds.put(name, input);
    };
    seed("area1_full_list", 0x10, host_block(190, 1));
    seed("area4_markers_and_beams", 0x13, host_block(190, 7));
    seed("area6_top_down", 0x25, host_block(120, 13));
    seed("area7_short_list", 0x06, host_block(12, 41));
    seed("title_list", 0x08, host_block(5, 97));
    seed("area1_sounds", 0x10, with_sounds(host_block(30, 3)));
    seed("area7_sounds", 0x06, with_sounds(host_block(12, 41)));
}

void check(const HostDrawList& list, int count_byte) {
    if (list.received != std::min(count_byte, k_packet_max_draws)) fuzz::finding("words read past the count or the cap");
    if (list.drawn + list.skipped != list.received) fuzz::finding("a word neither drawn nor skipped");
    if (list.count < list.received || list.count > 2 * list.received) fuzz::finding("draws out of step with words");
    for (int i = 0; i < list.count; ++i) {
        const HostDraw& d = list.draws[static_cast<size_t>(i)];
        if (d.image != nullptr && (d.id < 1 || d.id > 506)) fuzz::finding("an image for an id outside the table");
        if (d.beam_point != -1 && (d.beam_point < 0 || d.beam_point > 3)) fuzz::finding("a beam point past the four");
        if (d.alpha_level < 0 || d.alpha_level > 7) fuzz::finding("an alpha level past 7");
    }
}


// ---- The sound echo ----

std::vector<std::pair<const std::shared_ptr<c_Sound>*, int>> echo_started;  // slot, channel

void note_echo_start(const std::shared_ptr<c_Sound>& sound, int channel) {
    const std::shared_ptr<c_Sound>* slot = nullptr;
    for (const SoundSlot& s : sound_slots)
        if (sound != nullptr && *s.slot == sound) slot = s.slot;
    echo_started.emplace_back(slot, channel);
}

// Sounds of their own in every slot (no samples: nothing needs to play), so the starts can be told
// apart.
void fill_sound_slots() {
    for (const SoundSlot& s : sound_slots) *s.slot = std::make_shared<c_Sound>();
}

// Every start is an effect on its channel (at most ten), a long sound on its channel (at most one)
// or a coded track on the music channel (at most one).
void check_echo_starts() {
    int effects = 0, long_sounds = 0, tracks = 0;
    for (const auto& [slot, channel] : echo_started) {
        bool known = false;
        for (const SoundEventRow& row : sound_event_rows()) {
            if (row.slot == slot && !row.long_sound) {
                known = true;
                ++effects;
                if (channel != row.channel) fuzz::finding("an effect on another channel");
                if (row.id > 89) fuzz::finding("an id past 89 played");
            }
        }
        for (const EventSoundCodeRow& row : event_sound_code_rows()) {
            if (row.slot == slot && !known) {
                known = true;
                ++long_sounds;
                if (channel != row.channel) fuzz::finding("a long sound on another channel");
                if (row.only_area != 0 && row.only_area != current_area) fuzz::finding("a long sound out of its area");
            }
        }
        for (const MusicCodeRow& row : music_code_rows()) {
            if (row.slot == slot && !known) {
                known = true;
                ++tracks;
                if (channel != music_channel) fuzz::finding("a track off the music channel");
            }
        }
        if (!known) fuzz::finding("the echo started a sound outside the catalogue");
    }
    if (effects > k_packet_max_sounds) fuzz::finding("more than ten effects");
    if (long_sounds > 1 || tracks > 1) fuzz::finding("a code started twice");
    if (long_sound_played > 1) fuzz::finding("long-sound latch past 1");
    const int started = echo_music_started_1 + echo_music_started_2 + echo_music_started_3 + echo_music_started_4 +
                        echo_music_started_5 + echo_music_started_6 + echo_music_started_7;
    if (started > 1) fuzz::finding("two coded tracks started");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_target({.window = true, .fatal = fuzz::FatalIs::finding}, write_seeds);
    fill_slots();
    fill_sound_slots();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The world as start_target left it: the mirror reads only the client's area, state and
    // difficulty, set here, and its own clocks and angles, which any value may hold.
    clear_host_draw_state();
    const uint8_t choice = data[0];
    current_area = 1 + (choice & 7) % 7;
    game_state = (choice & 8) != 0 ? 1 : 11;
    static const char16_t* const difficulties[] = {u"easy", u"normal", u"hard", u"none"};
    difficulty = difficulties[(choice >> 4) & 3];
    steam_running = 1;
    netplay_active = 1;
    netplay_role = 2;
    netplay_in_packet = {};
    std::memcpy(netplay_in_packet.bytes.data(), data + 1, std::min(size - 1, netplay_in_packet.bytes.size()));

    static HostDrawList list;
    decode_host_draws(netplay_in_packet, list);
    check(list, netplay_in_packet.peek_u8(k_packet_draw_count));

    // Drawn outside a render: no render device takes the draws, so no input costs GL work (and
    // the driver's allocations would make every input a leak check), while everything the layer
    // decides and changes runs as in a render.
    draw_host_sprite_list();
    if (netplay_draw_count != 0) fuzz::finding("the client recorded its own draws");
    if (draw_alpha_tenths != 10 && netplay_in_packet.peek_u8(k_packet_draw_count) > 0) fuzz::finding("alpha not back to 1");

    // The echo of the host's sounds takes the same block, as the client in play (or on its
    // title): what it starts must be what the catalogue says, and a second look at the same block
    // (an update without a new one) starts nothing again but a fight track coming due. The echo's
    // own state carries over from input to input, as from update to update.
    if (game_state == 11) game_state = 8;
    echo_started.clear();
    sound_start_watcher = note_echo_start;
    echo_host_sounds();
    check_echo_starts();
    echo_started.clear();
    echo_host_sounds();
    for (const auto& start : echo_started) {
        // Only a last-boss introduction's own fight track may come due on the second look.
        const bool follow_up = std::any_of(music_code_rows().begin(), music_code_rows().end(),
                                           [&](const MusicCodeRow& row) { return row.follow_up == start.first; });
        if (!follow_up || start.second != music_channel) fuzz::finding("the same block echoed twice");
    }
    sound_start_watcher = nullptr;
    return 0;
}
