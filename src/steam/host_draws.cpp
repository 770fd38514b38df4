#include "steam/host_draws.h"

#include <algorithm>
#include <climits>

#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "shell/draw_word_ids.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"

namespace zv {

std::array<float, 4> host_beam_x{}, host_beam_y{};
int host_draws_received = 0, host_draws_drawn = 0, host_draws_skipped = 0;

namespace {

constexpr int k_first_id = 1;
constexpr int k_last_id = 506;

// ---- The id-to-slot map ----------------------------------------------------------------------------
// Every slot the host's rules name for an id, in rule order, the marker strip left out: the client
// never draws the invisible markers, only what its exception rows put in their place. Two id
// ranges have two slots: 272..280 (area 5's parasite and glow images, player 1's top-down frames)
// and 299..300 (area 6's `img_en_bulava` and `img_enemy_atlas2_39`, area 7's `img_level_7_atlas_61`
// and `img_level_7_atlas_62`); the rows choose by area.

struct IdSlots {
    std::array<const std::shared_ptr<c_Image>*, 2> slot{};
    int count = 0;
};

const std::array<IdSlots, k_last_id + 1>& id_slots() {
    static const std::array<IdSlots, k_last_id + 1> map = [] {
        std::array<IdSlots, k_last_id + 1> built{};
        for (const DrawWordRule& rule : draw_word_rules) {
            if (rule.slot == &img_player_effects_24) continue;
            if (rule.id < k_first_id || rule.id > k_last_id) continue;
            IdSlots& entry = built[static_cast<size_t>(rule.id)];
            bool known = false;
            for (int k = 0; k < entry.count; ++k) known = known || entry.slot[static_cast<size_t>(k)] == rule.slot;
            if (!known && entry.count < 2) entry.slot[static_cast<size_t>(entry.count++)] = rule.slot;
        }
        return built;
    }();
    return map;
}

// ---- The exception rows ------------------------------------------------------------------------------

enum class Action : uint8_t {
    blend,              // drawn with the effect blend
    nothing,            // nothing drawn (a later row of the id may still choose an image)
    image,              // `image` drawn instead, turned by `turn`, with the frame of `frame_from`
    map_slot,           // the map's slot number `slot_index` drawn, with the frame of `frame_from`
    frame,              // only the frame changes
    hide_on_title,      // nothing drawn while the client is on its title
    kind124_marker,     // nothing drawn; the area-4 hidden weapon is still in the host's view
    weapon_found,       // `flag` set to 1 after the draw (with `progress`: only at that host progress)
    reset_turns,        // host_after_* bits in `value` after the draw
    stop_channel,       // channel `value` stopped after the draw
    difficulty_marker,  // `image` drawn beside the sprite at (+dx, +dy), its frame by difficulty
    beam_point,         // area 4: the draw's point is beam end point number frame
};

enum class FrameFrom : uint8_t { received, zero, step_8_4, step_4_4, step_5_4, marker_frame_4, marker_frame_step7 };

constexpr int any_area = 0;
constexpr int any_frame_first = 0;
constexpr int any_frame_last = 255;

struct Row {
    int first_id, last_id;
    int first_frame, last_frame;
    int area;  // 0 any area, N only area N, -N every area but N
    Action action;
    const std::shared_ptr<c_Image>* image;
    int slot_index;
    HostTurn turn;
    FrameFrom frame_from;
    int frame_add;
    int* flag;
    int progress;  // -1 any; else the host's area progress the row needs
    int value;     // reset bits, channel, or the marker's x offset
    int value_y;   // the marker's y offset
};

constexpr Row row(int first_id, int last_id, int area, Action action) {
    return {first_id, last_id, any_frame_first, any_frame_last, area, action, nullptr, 0, HostTurn::none,
            FrameFrom::received, 0, nullptr, -1, 0, 0};
}
constexpr Row on_frames(Row r, int first, int last) {
    r.first_frame = first;
    r.last_frame = last;
    return r;
}
constexpr Row blend(int first_id, int last_id) { return row(first_id, last_id, any_area, Action::blend); }
constexpr Row nothing(int first_id, int last_id) { return row(first_id, last_id, any_area, Action::nothing); }
constexpr Row turned(int id, int area, const std::shared_ptr<c_Image>* image, HostTurn turn,
                     FrameFrom frame_from = FrameFrom::zero) {
    Row r = row(id, id, area, Action::image);
    r.image = image;
    r.turn = turn;
    r.frame_from = frame_from;
    return r;
}
constexpr Row map_slot(int first_id, int last_id, int area, int index, FrameFrom frame_from = FrameFrom::received) {
    Row r = row(first_id, last_id, area, Action::map_slot);
    r.slot_index = index;
    r.frame_from = frame_from;
    return r;
}
constexpr Row frame_of(int first_id, int last_id, FrameFrom frame_from, int add) {
    Row r = row(first_id, last_id, any_area, Action::frame);
    r.frame_from = frame_from;
    r.frame_add = add;
    return r;
}
constexpr Row weapon_found(int id, int area, int* flag, int progress = -1) {
    Row r = row(id, id, area, Action::weapon_found);
    r.flag = flag;
    r.progress = progress;
    return r;
}
constexpr Row reset_turns(int first_id, int last_id, int bits) {
    Row r = row(first_id, last_id, any_area, Action::reset_turns);
    r.value = bits;
    return r;
}
constexpr Row stop_channel(int id, int channel) {
    Row r = row(id, id, any_area, Action::stop_channel);
    r.value = channel;
    return r;
}
constexpr Row difficulty_marker(int first_frame, int last_frame, const std::shared_ptr<c_Image>* image, int dx,
                                int dy) {
    Row r = on_frames(row(501, 501, any_area, Action::difficulty_marker), first_frame, last_frame);
    r.image = image;
    r.value = dx;
    r.value_y = dy;
    return r;
}

constexpr int both_p1 = host_after_reset_somersault_p1 | host_after_reset_spin_p1;
constexpr int both_p2 = host_after_reset_somersault_p2 | host_after_reset_spin_p2;

// In id order; the rows of one id apply in this order, so a row that chooses an image overrides a
// "nothing" row before it.
const Row k_rows[] = {
    // Effects drawn with the effect blend.
    blend(14, 14), blend(17, 20), blend(24, 24), on_frames(blend(25, 25), 0, 3), on_frames(blend(25, 25), 12, 19),
    blend(26, 57),
    // Sprites the host shows where a hidden weapon has been found: the client earns the find too.
    weapon_found(59, 6, &hidden_weapon_found_3, 7), weapon_found(60, 1, &hidden_weapon_found_1),
    weapon_found(61, 4, &hidden_weapon_found_2), weapon_found(62, 6, &hidden_weapon_found_4, 7),
    weapon_found(65, 7, &hidden_weapon_found_5),
    blend(67, 67),
    // A plain body frame ends the player's somersault and spin: the next ones start from 0.
    reset_turns(74, 80, both_p1), reset_turns(81, 82, host_after_reset_spin_p1), reset_turns(83, 92, both_p1),
    reset_turns(95, 95, host_after_reset_spin_p1), reset_turns(96, 96, both_p1),
    reset_turns(97, 103, both_p2), reset_turns(104, 105, host_after_reset_spin_p2), reset_turns(106, 115, both_p2),
    reset_turns(118, 118, host_after_reset_spin_p2), reset_turns(119, 119, both_p2),
    blend(146, 146), blend(182, 182), blend(204, 204), blend(216, 218), blend(223, 224), blend(231, 232),
    blend(239, 239), blend(244, 244), on_frames(blend(265, 265), 2, 3), blend(267, 267),
    // 272..280: area 5's parasites and glows (effect blend), area 6's player-1 top-down frames.
    nothing(272, 280), map_slot(272, 280, 5, 0), row(272, 280, 5, Action::blend), map_slot(272, 280, 6, 1),
    // The markers: outside area 6 the rotated sprites they stand for, in area 6 player 2's top-down
    // frames and the area-6 enemies that share their ids.
    turned(282, -6, &img_player_atlas_p1_8, HostTurn::somersault_p1),
    turned(283, -6, &img_player_atlas_p2_8, HostTurn::somersault_p2),
    turned(284, -6, &img_player_atlas_p1_9, HostTurn::somersault_p1),
    turned(285, -6, &img_player_atlas_p2_9, HostTurn::somersault_p2),
    turned(286, -6, &img_player_atlas_p1_20, HostTurn::spin_p1),
    turned(287, -6, &img_player_atlas_p2_20, HostTurn::spin_p2),
    turned(288, -6, &img_player_atlas_p1_21, HostTurn::spin_p1),
    turned(289, -6, &img_player_atlas_p2_21, HostTurn::spin_p2),
    turned(290, -6, &img_enemy_atlas1_39, HostTurn::marker_a),
    turned(291, -6, &img_en_boss5b_alt, HostTurn::miniboss_angle),
    turned(292, -6, &img_en_boss5d_alt, HostTurn::miniboss_angle, FrameFrom::marker_frame_step7),
    turned(293, -6, &img_enemy_atlas1_30, HostTurn::marker_c),
    turned(294, -6, &img_enemy_atlas1_31, HostTurn::marker_c),
    nothing(295, 298),
    turned(295, 5, &img_enemy_atlas2_35, HostTurn::marker_d),
    map_slot(295, 298, 6, 0),
    on_frames(row(296, 296, 6, Action::blend), 3, 4),
    turned(297, 7, &img_enemy_atlas2_73, HostTurn::marker_e),
    turned(298, 7, &img_enemy_atlas2_58, HostTurn::crawler_angle),
    // 299, 300: area 6's images, or area 7's, animated by the client's own clock.
    nothing(299, 300), map_slot(299, 300, 7, 1, FrameFrom::step_8_4), map_slot(299, 300, 6, 0),
    blend(302, 302), on_frames(blend(306, 307), 4, 4), on_frames(blend(309, 309), 4, 4),
    blend(327, 327), blend(329, 329), blend(340, 346), blend(356, 356), blend(365, 365),
    // 439: past its frame 6 the sound on channel 10 that goes with it ends.
    on_frames(stop_channel(439, 10), 7, any_frame_last),
    frame_of(449, 449, FrameFrom::step_8_4, 5),
    // The area-4 beam ends: four points of the 1 x 1 image, joined after the list.
    on_frames(row(468, 468, 4, Action::beam_point), 0, 3),
    frame_of(478, 478, FrameFrom::step_4_4, 4),
    row(482, 482, any_area, Action::hide_on_title),
    row(483, 483, any_area, Action::kind124_marker),
    frame_of(495, 496, FrameFrom::step_5_4, 0), frame_of(498, 498, FrameFrom::step_5_4, 0),
    // The lock with the difficulty beside it.
    difficulty_marker(0, 1, &img_slot_atlas2_8, 11, 0), difficulty_marker(2, 2, &img_slot_atlas2_9, 7, 7),
    turned(504, any_area, &img_enemy_atlas1_21, HostTurn::marker_b, FrameFrom::marker_frame_4),
};

constexpr int k_row_count = static_cast<int>(sizeof(k_rows) / sizeof(k_rows[0]));
constexpr int k_rows_per_id = 6;
static_assert(k_row_count < 256, "row numbers are kept in bytes");

// The rows of each id, in table order, found once.
struct IdRows {
    std::array<uint8_t, k_rows_per_id> row{};
    int count = 0;
};

const std::array<IdRows, k_last_id + 1>& id_rows() {
    static const std::array<IdRows, k_last_id + 1> index = [] {
        std::array<IdRows, k_last_id + 1> built{};
        for (int r = 0; r < k_row_count; ++r) {
            for (int id = k_rows[r].first_id; id <= k_rows[r].last_id; ++id) {
                IdRows& entry = built[static_cast<size_t>(id)];
                if (entry.count < k_rows_per_id) entry.row[static_cast<size_t>(entry.count++)] = static_cast<uint8_t>(r);
            }
        }
        return built;
    }();
    return index;
}

bool area_matches(int rule, int area) {
    if (rule == any_area) return true;
    return rule > 0 ? area == rule : area != -rule;
}

int frame_from(FrameFrom from, int add, int received) {
    switch (from) {
        case FrameFrom::received: return received + add;
        case FrameFrom::zero: return add;
        case FrameFrom::step_8_4: return anim_step_8_4 + add;
        case FrameFrom::step_4_4: return anim_step_4_4 + add;
        case FrameFrom::step_5_4: return anim_step_5_4 + add;
        case FrameFrom::marker_frame_4: return marker_frame_4 + add;
        case FrameFrom::marker_frame_step7: return marker_frame_step7 + add;
    }
    return received;
}

// The difficulty marker's frame: 0, 1, 2 for easy, normal, hard.
int difficulty_frame() {
    if (difficulty == u"normal") return 1;
    if (difficulty == u"hard") return 2;
    return 0;
}

// A drawn image shows the frame: a whole-surface image any frame, any other one a frame it has
// (the sprite-draw entry point and the rotated draw draw nothing otherwise).
bool shows_frame(const std::shared_ptr<c_Image>* slot, int frame) {
    if (slot == nullptr || !*slot || !(*slot)->surface) return false;
    const c_Image& image = **slot;
    if ((image.flags & IMAGE_WHOLE_SURFACE) != 0) return true;
    return frame >= 0 && static_cast<size_t>(frame) < image.frames.size();
}

float turn_degrees(HostTurn turn, const HostDrawList& list) {
    switch (turn) {
        case HostTurn::none: return 0;
        case HostTurn::somersault_p1: return somersault_angle_p1;
        case HostTurn::somersault_p2: return somersault_angle_p2;
        case HostTurn::spin_p1: return spin_angle_p1;
        case HostTurn::spin_p2: return spin_angle_p2;
        case HostTurn::marker_a: return marker_angle_a;
        case HostTurn::marker_b: return marker_angle_b;
        case HostTurn::marker_c: return marker_angle_c;
        case HostTurn::marker_d: return marker_angle_d;
        case HostTurn::marker_e: return marker_angle_e;
        case HostTurn::miniboss_angle: return static_cast<float>(list.miniboss_angle);
        case HostTurn::crawler_angle: return static_cast<float>(list.crawler_angle);
    }
    return 0;
}

}  // namespace

void decode_host_draws(const NetplayFramePacket& block, HostDrawList& list) {
    const auto& slots = id_slots();
    const auto& rows = id_rows();
    const int words = std::min(block.peek_u8(k_packet_draw_count), k_packet_max_draws);
    const int camera_x_host = block.peek_s16(k_packet_camera_x);
    const int camera_y_host = block.peek_s16(k_packet_camera_y);
    const int host_progress = block.peek_s8(k_packet_area_progress);
    const int area = current_area;

    list.received = words;
    list.miniboss_angle = block.peek_s8(k_packet_area4_miniboss_angle);
    list.crawler_angle = block.peek_s16(k_packet_crawler_angle);
    list.drawn = list.skipped = list.count = 0;
    for (int i = 0; i < words; ++i) {
        const uint32_t word = block.peek_u32(k_packet_draw_words + 4 * i);
        const int received_frame = block.peek_u8(k_packet_draw_frames + i);
        HostDraw& draw = list.draws[static_cast<size_t>(list.count++)];
        draw = HostDraw{};
        draw.word = i;
        draw.id = static_cast<int>((word >> 20) & 0x1FFu);
        draw.x = static_cast<float>(static_cast<int>(word & 0x3FFu) + camera_x_host - 250);
        draw.y = static_cast<float>(static_cast<int>((word >> 10) & 0x3FFu) + camera_y_host - 250);
        draw.alpha_level = static_cast<int>(word >> 29);
        draw.frame = received_frame;
        if (draw.id < k_first_id || draw.id > k_last_id) {
            ++list.skipped;
            continue;
        }
        draw.image = slots[static_cast<size_t>(draw.id)].slot[0];

        const IdRows& own = rows[static_cast<size_t>(draw.id)];
        const Row* marker = nullptr;
        for (int k = 0; k < own.count; ++k) {
            const Row& r = k_rows[own.row[static_cast<size_t>(k)]];
            if (received_frame < r.first_frame || received_frame > r.last_frame) continue;
            if (!area_matches(r.area, area)) continue;
            switch (r.action) {
                case Action::blend: draw.effect_blend = true; break;
                case Action::nothing: draw.image = nullptr; break;
                case Action::image:
                    draw.image = r.image;
                    draw.turn = r.turn;
                    draw.frame = frame_from(r.frame_from, r.frame_add, received_frame);
                    break;
                case Action::map_slot:
                    draw.image = slots[static_cast<size_t>(draw.id)].slot[static_cast<size_t>(r.slot_index)];
                    draw.frame = frame_from(r.frame_from, r.frame_add, received_frame);
                    break;
                case Action::frame: draw.frame = frame_from(r.frame_from, r.frame_add, received_frame); break;
                case Action::hide_on_title:
                    if (game_state == 1) draw.image = nullptr;
                    break;
                case Action::kind124_marker:
                    draw.image = nullptr;
                    draw.after |= host_after_kind124_marker;
                    break;
                case Action::weapon_found:
                    if (r.progress < 0 || host_progress == r.progress) draw.weapon_flag = r.flag;
                    break;
                case Action::reset_turns: draw.after |= r.value; break;
                case Action::stop_channel: draw.stop_channel = r.value; break;
                case Action::difficulty_marker: marker = &r; break;
                case Action::beam_point: draw.beam_point = received_frame; break;
            }
        }
        if (shows_frame(draw.image, draw.frame)) {
            ++list.drawn;
        } else {
            ++list.skipped;
        }
        if (marker != nullptr && draw.image != nullptr) {
            HostDraw& beside = list.draws[static_cast<size_t>(list.count++)];
            beside = HostDraw{};
            beside.word = i;
            beside.id = draw.id;
            beside.image = marker->image;
            beside.frame = difficulty_frame();
            beside.x = draw.x + static_cast<float>(marker->value);
            beside.y = draw.y + static_cast<float>(marker->value_y);
            beside.alpha_level = draw.alpha_level;
            beside.extra = true;
        }
    }
}

void clear_host_draw_state() {
    host_beam_x = {};
    host_beam_y = {};
    host_draws_received = host_draws_drawn = host_draws_skipped = 0;
    kind124_marker_seen = 0;
}

void draw_host_draw_list(const HostDrawList& list) {
    for (int i = 0; i < list.count; ++i) {
        const HostDraw& d = list.draws[static_cast<size_t>(i)];
        set_render_alpha(static_cast<float>(d.alpha_level) / 7.0f);
        if (d.image != nullptr && *d.image) {
            if (d.effect_blend) set_effect_blend(1);
            if (d.turn == HostTurn::none) {
                draw_image_frame(*d.image, d.x, d.y, d.frame);
            } else {
                fw_draw_image_rotated(**d.image, d.x, d.y, turn_degrees(d.turn, list), 1.0f, 1.0f, d.frame);
            }
            if (d.effect_blend) set_effect_blend(0);
        }
        set_render_alpha(1.0f);
        if ((d.after & host_after_reset_somersault_p1) != 0) somersault_angle_p1 = 0;
        if ((d.after & host_after_reset_spin_p1) != 0) spin_angle_p1 = 0;
        if ((d.after & host_after_reset_somersault_p2) != 0) somersault_angle_p2 = 0;
        if ((d.after & host_after_reset_spin_p2) != 0) spin_angle_p2 = 0;
        if ((d.after & host_after_kind124_marker) != 0) kind124_marker_seen = 1;
        if (d.weapon_flag != nullptr) *d.weapon_flag = 1;
        if (d.stop_channel >= 0) fw_stop_channel(d.stop_channel);
        if (d.beam_point >= 0 && d.beam_point < 4) {
            host_beam_x[static_cast<size_t>(d.beam_point)] = d.x;
            host_beam_y[static_cast<size_t>(d.beam_point)] = d.y;
        }
    }
    host_draws_received = list.received;
    host_draws_drawn = list.drawn;
    host_draws_skipped = list.skipped;

    // The area-4 beams: a white core and two fainter pairs of edges spreading from the far end.
    if (current_area != 4) return;
    for (int first = 0; first < 2; ++first) {
        const size_t a = static_cast<size_t>(first);
        const size_t b = static_cast<size_t>(first + 2);
        if (!(host_beam_x[a] > 1.0f)) continue;
        const float x1 = host_beam_x[a], y1 = host_beam_y[a], x2 = host_beam_x[b], y2 = host_beam_y[b];
        fw_set_color(255, 255, 255);
        fw_draw_line(x1, y1, x2, y2);
        fw_set_color(188, 188, 188);
        fw_draw_line(x1, y1, x2 + 3, y2 - 2);
        fw_draw_line(x1, y1, x2 - 3, y2 - 2);
        fw_set_color(120, 120, 120);
        fw_draw_line(x1, y1, x2 + 6, y2 - 4);
        fw_draw_line(x1, y1, x2 - 6, y2 - 4);
        fw_set_color(255, 255, 255);
    }
}

void draw_host_sprite_list() {
    if (netplay_active != 1 || netplay_role != 2) return;
    if (netplay_in_packet.peek_u8(k_packet_draw_count) <= 0 || game_state == 16) return;
    kind124_marker_seen = 0;
    // One list a render, kept between renders so that no render allocates.
    static HostDrawList list;
    decode_host_draws(netplay_in_packet, list);
    draw_host_draw_list(list);
}

}  // namespace zv
