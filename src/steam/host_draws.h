// The online client's mirror of the host's sprites: the draw words of the last block turned back
// into draws (decoding) and drawn (the render layer `draw_host_sprite_list`).
//
// An id names an image slot; the client finds the slot through a map it builds once from the
// host's own id rules, so both sides share one list. A few ids are shared by two slots that never
// meet in one area, and the host's invisible marker strip stands for sprites the host draws
// rotated, which the client draws itself with its own angle counters. Those ids, and the few
// sprites drawn with the effect blend, another frame, or a side effect, are rows of one table of
// exceptions (ids, frames, area, action).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/image.h"
#include "steam/netplay.h"

namespace zv {

// What a rotated sprite of the mirror turns by.
enum class HostTurn : uint8_t {
    none,           // drawn plainly
    somersault_p1,  // the client's own angle counters
    somersault_p2,
    spin_p1,
    spin_p2,
    marker_a,
    marker_b,
    marker_c,
    marker_d,
    marker_e,
    miniboss_angle,  // the host's area-4 miniboss angle in the block
    crawler_angle,   // the host's slope-crawler angle in the block
};

// What a draw does to the client after it is drawn.
inline constexpr int host_after_reset_somersault_p1 = 1;
inline constexpr int host_after_reset_spin_p1 = 2;
inline constexpr int host_after_reset_somersault_p2 = 4;
inline constexpr int host_after_reset_spin_p2 = 8;
inline constexpr int host_after_kind124_marker = 16;  // the area-4 hidden weapon still rests in the host's view

// One draw of the mirror.
struct HostDraw {
    int word = 0;                                     // the draw word it comes from, 0..189
    int id = 0;                                       // the word's id (may lie outside 1..506)
    const std::shared_ptr<c_Image>* image = nullptr;  // the slot drawn; null: nothing drawn
    int frame = 0;
    float x = 0, y = 0;     // world position (the client follows the host's camera)
    int alpha_level = 0;    // 0..7, drawn with alpha level / 7
    bool effect_blend = false;
    HostTurn turn = HostTurn::none;
    int after = 0;              // host_after_* bits
    int* weapon_flag = nullptr;  // a hidden-weapon flag set to 1 after the draw
    int stop_channel = -1;       // a sound channel stopped after the draw
    int beam_point = -1;         // area 4: the draw marks beam end point 0..3
    bool extra = false;          // a second draw of the same word (the difficulty marker)
};

// The decoded list of one block: at most 190 words, each giving at most two draws.
struct HostDrawList {
    int received = 0;  // words read: the block's count, at most 190
    int drawn = 0;     // words that drew a sprite
    int skipped = 0;   // words that drew nothing (id outside 1..506, another area's sprite, a frame
                       // the image does not have, a marker with no picture)
    int miniboss_angle = 0;  // the host's area-4 miniboss angle, degrees
    int crawler_angle = 0;   // the host's slope-crawler angle, degrees
    int count = 0;
    std::array<HostDraw, 2 * k_packet_max_draws> draws{};
};

// Decodes the draw list of `block` as the client sees it now (its area, game state, difficulty and
// animation steps, the host's camera and progress in the block). Reads any block; writes nothing
// but `list`.
void decode_host_draws(const NetplayFramePacket& block, HostDrawList& list);

// The client's mirror state, zero when the program starts: the area-4 beam end points (kept from
// list to list, as the host sends them) and the last list's figures for the headless runner.
extern std::array<float, 4> host_beam_x, host_beam_y;
extern int host_draws_received, host_draws_drawn, host_draws_skipped;

// Back to the start: beam points and figures 0, `kind124_marker_seen` 0.
void clear_host_draw_state();

// Draws one decoded list with the render device's alpha, blend and colour, applies each draw's
// after-effects in order, then the area-4 beams; the drawer half of `draw_host_sprite_list`.
void draw_host_draw_list(const HostDrawList& list);

}  // namespace zv
