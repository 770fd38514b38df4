// Drawing of the enemy shots and effects by type.
//
// Almost every type is a few sprite pieces: they are the draw rows (draw_rows.h) of k_shot_rows,
// several rows per type in draw order. The shapes that are not a sprite on a point are painters,
// called from a row like any other piece: the beam segment (its copy follows the beam's
// direction), the tether (lines and the online host's end markers), the black square, the
// achievement popup and the shots that other layers draw in part (the acid drop, type 92, the
// ship).
#include "actors/drawing/shot_drawing.h"

#include <array>
#include <cmath>

#include "actors/drawing/shot_row_writing.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "shell/shell_state.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"
#include "shell/geometry.h"

namespace zv {

namespace {

// ---- Painters ---------------------------------------------------------------------------------------

// Beam segment (type 49): the segment and a copy one to four pixels off it, both framed by the
// beam's direction 1..16; the four steep directions show the copy alone. Once it bursts, a flash
// two pixels above its point.
struct BeamStep {
    int frame;
    int copy_dx;
    int copy_dy;
    bool copy_only;
};
constexpr std::array<BeamStep, 16> k_beam_steps{{
    {0, 4, 0, false},   {2, 0, -2, true},   {3, 0, -4, false}, {1, 0, -2, true},
    {0, -4, 0, false},  {2, 0, -2, true},   {3, 0, 4, false},  {1, 0, -2, true},
    {6, -1, -3, false}, {7, -3, -1, false}, {4, -3, 1, false}, {5, -1, 3, false},
    {6, -1, -3, false}, {7, 3, 1, false},   {4, 3, -1, false}, {5, 1, -3, false},
}};

void paint_beam_segment(const c_pats& shot) {
    set_effect_blend(1);
    if (shot.state == 0 && shot.dir >= 1 && shot.dir <= 16) {
        const BeamStep& step = k_beam_steps[static_cast<size_t>(shot.dir - 1)];
        if (!step.copy_only) draw_image_frame(img_enemy_atlas2_36, shot.fb, shot.fa, step.frame);
        draw_image_frame(img_enemy_atlas2_36, shot.fb + static_cast<float>(step.copy_dx),
                         shot.fa + static_cast<float>(step.copy_dy), step.frame);
    } else if (shot.state == 1) {
        draw_image_frame(img_player_effects_3, shot.fb, shot.fa - 2.0f, add_wrapped(shot.ia, 16));
    }
    set_effect_blend(0);
}

// Tether (type 112) from the shot's point to its end (fb, fa). The client sees only the online
// host's 1 x 1 end markers; the hook and the fanned lines are drawn here.
void paint_tether(const c_pats& shot) {
    const float end_x = shot.fb;
    const float end_y = shot.fa;
    if (netplay_active == 1 && netplay_role == 1) {
        if (shot.ib == 60) {
            draw_image_frame(img_enemy_atlas1_1, shot.x, shot.y, 0);
            draw_image_frame(img_enemy_atlas1_1, end_x, end_y, 2);
        } else if (shot.ib == 100) {
            draw_image_frame(img_enemy_atlas1_1, shot.x, shot.y, 1);
            draw_image_frame(img_enemy_atlas1_1, end_x, end_y, 3);
        }
    }
    draw_image_frame(img_en_boss34_atlas_33, end_x, end_y, shot.sprite);
    fw_set_color(255, 255, 255);
    fw_draw_line(shot.x, shot.y, end_x, end_y);
    fw_set_color(188, 188, 188);
    fw_draw_line(shot.x, shot.y, end_x + 3.0f, end_y - 2.0f);
    fw_draw_line(shot.x, shot.y, end_x - 3.0f, end_y - 2.0f);
    fw_set_color(120, 120, 120);
    fw_draw_line(shot.x, shot.y, end_x + 6.0f, end_y - 4.0f);
    fw_draw_line(shot.x, shot.y, end_x - 6.0f, end_y - 4.0f);
    fw_set_color(255, 255, 255);
}

// Type 445: a black square of side ib centred on its point (half the side in whole pixels).
void paint_black_square(const c_pats& shot) {
    const int half = shot.ib / 2;
    const float side = static_cast<float>(shot.ib);
    fw_set_color(0, 0, 0);
    fw_draw_rect(shot.x - static_cast<float>(half), shot.y - static_cast<float>(half), side, side);
    fw_set_color(255, 255, 255);
}

// Type 460: the achievement popup, a panel with the title of achievement ib (1..35).
const String& popup_title(int index) {
    static const std::array<String, 35> titles{
        u"Eye surgery",
        u"Heart attack",
        u"Out of misery",
        u"Insect control",
        u"Mekanox for dinner",
        u"Cure for arachnophobes",
        u"Intestinator",
        u"Disturbed symbiosis",
        u"Empty shell",
        u"Survival of the fittest",
        u"Total devastation",
        u"Savior of the universe",
        u"Hero for ages",
        u"INHUMAN",
        u"Godlike",
        u"Addicted to destruction",
        u"Gunslinger",
        u"ULTIMATE ULTRA ZENTROVAR",
        u"The ultimate team",
        u"Super deadman",
        u"Explorer",
        u"Life stealer",
        u"Real power",
        u"Award for effort",
        u"Devil's colors",
        u"Collector",
        u"Millionaire",
        u"Flesh and bones",
        u"Pacifist",
        u"Freedom to crawlers",
        u"Band of followers",
        u"Heavy lifting",
        u"Squashed",
        u"Sharpshooter",
        u"Music lover",
    };
    static const String none;
    if (index < 1 || index > static_cast<int>(titles.size())) return none;
    return titles[static_cast<size_t>(index - 1)];
}

void paint_popup(const c_pats& shot) {
    // The panel takes whatever colour is in effect; the layers leave it white.
    fw_draw_rect(shot.x, shot.y, 110.0f, 15.0f);
    const String& title = popup_title(shot.ib);
    if (!title.empty()) {
        fw_set_color(200, 100, 49);
        fw_draw_text(title, shot.x + 3.0f, shot.y + 2.0f, 0.0f, 0.0f);
    }
    fw_set_color(255, 255, 255);
}

void paint_acid_drop_here(const c_pats& shot) { draw_acid_drop(shot, 1); }
void paint_type_92_here(const c_pats& shot) { draw_shot_type_92(shot, 1); }
void paint_ship_here(const c_pats& shot) { draw_ship(shot); }

// ---- The rows -----------------------------------------------------------------------------------------

using namespace shot_rows;

// The bullet and its splash: the bullet while flying (states 0..2), the splash in state 3, framed
// by the splash counter, four frames on while it landed on nothing.
#define ZV_BULLET_WITH_SPLASH(type)                                                      \
    plain(type, &img_player_effects_1).when(between(V::state, 0, 2)),                       \
        sprite(type, &img_player_effects_3, fr(V::ia, 4)).when(is(V::state, 3), is(V::hit, 0)), \
        sprite(type, &img_player_effects_3, fr(V::ia)).when(is(V::state, 3), is(V::hit, 1))

// The burst: the flash in state 1, its fading ring in state 2.
#define ZV_BURST(type)                                                  \
    plain(type, &img_player_effects_5).when(is(V::state, 1)).glow(),   \
        plain(type, &img_player_effects_6).when(is(V::state, 2)).glow()

// The turning sprites: a plain frame, or with the alternative sprites the sprite turned by its
// spin fg, after the 1 x 1 marker the online client replaces by the turned sprite.
#define ZV_TURNING(type, upright_image, turned_image, turned_frame, marker) \
    plain(type, upright_image).when(not_turning),                             \
        sprite(type, turned_image, turned_frame).turned(marker, &S::fg).when(turning)

constexpr ShotRow k_shot_rows[] = {
    ZV_BURST(7),
    ZV_BULLET_WITH_SPLASH(9),
    ZV_BULLET_WITH_SPLASH(11),
    ZV_BULLET_WITH_SPLASH(12),
    ZV_TURNING(13, &img_enemy_atlas1_39, &img_enemy_atlas1_39, fr(0), 8),
    sprite(15, &img_enemy_atlas1_18, fr(0)).faded(0.6f),
    ZV_BULLET_WITH_SPLASH(17),
    ZV_BULLET_WITH_SPLASH(19),
    ZV_TURNING(21, &img_enemy_atlas1_20, &img_enemy_atlas1_21, own_frame, 9),
    plain(22, &img_player_effects_1),
    plain(23, &img_player_effects_1),
    plain(25, &img_enemy_atlas1_16).glow(),
    ZV_BULLET_WITH_SPLASH(29),
    plain(30, &img_player_effects_1),
    plain(32, &img_en_boss34_atlas_27),
    plain(32, &img_en_boss6o).when(effects_on).glow(),
    plain(33, &img_en_boss6e).faded(&S::scale),
    sprite(34, &img_en_boss34_atlas_29, fr(0)),
    sprite(36, &img_enemy_atlas2_18, fr(0)).glow(),
    // Without the effects the spent bomb blinks from state 9 on; with them it fades.
    sprite(37, &img_enemy_atlas2_19, fr(0)).when(effects_off, below(V::state, 9)),
    sprite(37, &img_enemy_atlas2_19, fr(0)).when(effects_off, at_least(V::state, 9), is(V::anim_clock_2, 0)),
    sprite(37, &img_enemy_atlas2_19, fr(0)).when(effects_on).glow().faded(&S::scale),
    // The barrier row flickers without the effects and glows with them.
    sprite(39, &img_parasite_atlas_4, fr(V::variant)).when(effects_off, is(V::anim_clock_2, 0)).along(DrawLadder::row),
    sprite(39, &img_parasite_atlas_4, fr(V::variant)).when(effects_on).glow().faded(&S::scale).along(DrawLadder::row),
    plain(40, &img_player_effects_1).when(between(V::state, 0, 2)).at(&S::fb, &S::fa),
    sprite(40, &img_player_effects_3, fr(V::ia, 4)).when(is(V::state, 3), is(V::hit, 0)).at(&S::fb, &S::fa),
    sprite(40, &img_player_effects_3, fr(V::ia)).when(is(V::state, 3), is(V::hit, 1)).at(&S::fb, &S::fa),
    plain(41, &img_parasite_atlas_5),
    sprite(41, &img_parasite_atlas_11, fr(0)).when(effects_on).glow().at(10, 9),
    plain(43, &img_en_boss7exp),
    plain(43, &img_en_boss7glow2).when(effects_on, below(V::frame, 4)).glow(),
    sprite(44, &img_parasite_atlas_5, fr(V::frame, times(V::ia, 2))).when(between(V::ia, 0, 2)),
    sprite(44, &img_parasite_atlas_11, fr(V::ia)).when(between(V::ia, 0, 2), effects_on).glow().at(10, 9),
    ZV_BULLET_WITH_SPLASH(48),
    painted(49, paint_beam_segment),
    ZV_BULLET_WITH_SPLASH(51),
    plain(54, &img_enemy_atlas2_47).glow(),
    sprite(55, &img_en_boss34_atlas_27, fr(5)),
    sprite(56, &img_enemy_atlas2_41, fr(V::ib)).glow(),
    ZV_BURST(57),
    plain(58, &img_enemy_atlas2_44).when(is(V::state, 1)),
    plain(58, &img_enemy_atlas2_45).when(is(V::state, 2)),
    sprite(58, &img_enemy_atlas2_44, fr(4)).when(is(V::state, 1), over(&S::fa, 0.4f), is(V::anim_clock_2, 0)).glow(),
    sprite(58, &img_enemy_atlas2_45, fr(4)).when(is(V::state, 2), over(&S::fa, 0.4f), is(V::anim_clock_2, 0)).glow(),
    ZV_BULLET_WITH_SPLASH(59),
    // The falling column: without the effects each direction flickers with its clock.
    sprite(60, &img_en_boss8n, fr(0))
        .along(DrawLadder::column)
        .when(effects_off, is(V::dir, 0), is(V::anim_clock_3, 0)),
    plain(60, &img_en_boss8n)
        .along(DrawLadder::column)
        .when(effects_off, is(V::dir, 1), below(V::frame, 3), is(V::anim_clock_2, 0)),
    sprite(60, &img_en_boss8n, fr(3))
        .along(DrawLadder::column)
        .when(effects_off, is(V::dir, 1), is(V::frame, 3), is(V::anim_clock_4, 0)),
    sprite(60, &img_en_boss8n, fr(4))
        .along(DrawLadder::column)
        .when(effects_off, is(V::dir, 1), is(V::frame, 3), is(V::anim_clock_4, 2)),
    sprite(60, &img_en_boss8n, fr(0)).along(DrawLadder::column).faded(&S::scale).when(effects_on, is(V::dir, 0)),
    plain(60, &img_en_boss8n)
        .along(DrawLadder::column)
        .faded(&S::scale)
        .when(effects_on, is(V::dir, 1), below(V::frame, 3)),
    sprite(60, &img_en_boss8n, fr(3))
        .along(DrawLadder::column)
        .faded(&S::scale)
        .when(effects_on, is(V::dir, 1), is(V::frame, 3), below(V::anim_clock_4, 2)),
    sprite(60, &img_en_boss8n, fr(4))
        .along(DrawLadder::column)
        .faded(&S::scale)
        .when(effects_on, is(V::dir, 1), is(V::frame, 3), at_least(V::anim_clock_4, 2)),
    plain(61, &img_en_boss9_atlas_3).when(between(V::state, 0, 2)).at(-4, -4),
    sprite(61, &img_player_effects_1, fr(8)).when(is(V::state, 3)),
    plain(62, &img_enemy_atlas1_20).when(between(V::state, 0, 3), not_turning),
    plain(62, &img_enemy_atlas1_21).turned(9, &S::fg).when(between(V::state, 0, 3), turning),
    sprite(62, &img_player_effects_3, fr(V::ia)).when(is(V::state, 5)),
    plain(66, &img_enemy_atlas2_24).glow(),
    plain(72, &img_enemy_atlas1_32).glow(),
    plain(74, &img_enemy_atlas2_60).glow(),
    // A body part turns on one machine only: online both sides draw it upright, and only while
    // Steam runs.
    plain(77, &img_en_humanparts).when(not_turning),
    plain(77, &img_en_humanparts).turned(15, &S::fg).when(turning, is(V::netplay_active, 0)),
    plain(77, &img_en_humanparts).when(turning, is(V::netplay_active, 1), is(V::steam_running, 1)),
    sprite(82, &img_enemy_atlas1_34, fr(V::ib)).when(effects_off, above(V::anim_clock_3, 0)),
    sprite(82, &img_enemy_atlas1_34, fr(V::ib)).when(effects_on).faded(&S::fh),
    plain(85, &img_player_effects_1).when(between(V::state, 0, 2)).glow(),
    sprite(85, &img_player_effects_3, fr(V::ia, 4)).when(is(V::state, 3), is(V::hit, 0)),
    sprite(85, &img_player_effects_3, fr(V::ia)).when(is(V::state, 3), is(V::hit, 1)),
    painted(91, paint_acid_drop_here),
    painted(92, paint_type_92_here),
    plain(93, &img_en_boss34_atlas_7).when(is(V::dir, 0)),
    plain(94, &img_en_boss9_atlas_17).when(is(V::variant, 0), is(V::ib, 0)),
    plain(94, &img_en_boss9_atlas_18).when(is(V::variant, 0), is(V::ib, 1)),
    sprite(97, &img_en_boss9k1, fr(V::dir)),
    sprite(98, &img_en_boss9k1, fr(V::dir)),
    plain(99, &img_en_boss9_atlas_26),
    sprite(101, &img_en_boss9_atlas_26, fr(0)).when(above(V::anim_clock_6, 2)),
    sprite(101, &img_en_boss9_atlas_26, fr(1)).when(below(V::anim_clock_6, 3)),
    sprite(102, &img_en_boss9_atlas_26, fr(V::dir)),
    sprite(104, &img_en_boss9_atlas_26, fr(V::dir)).at(&S::fa, &S::fb),
    sprite(105, &img_en_boss10, fr(0)).when(below(V::frame, 21)),
    sprite(105, &img_en_boss10, fr(V::ib)).when(at_least(V::frame, 21)),
    sprite(108, &img_en_bubble5, fr(V::frame, times(V::ib, 4))).when(between(V::ib, 0, 2)).glow(),
    sprite(110, &img_enemy_atlas2_82, fr(0)).when(is(V::ib, 0)).at(&S::fe, &S::fd).glow(),
    sprite(110, &img_enemy_atlas2_82, fr(0)).when(is(V::sprite, 0)).at(&S::ff, &S::fc).glow(),
    painted(112, paint_tether),
    sprite(115, &img_en_boss10q, fr(V::frame, 4)).when(is(V::ia, 0)),
    sprite(115, &img_en_boss10q, fr(V::frame, 8)).when(is(V::ia, 1)),
    sprite(115, &img_en_boss9_atlas_35, fr(V::dir)).when(between(V::ia, 2, 4)).at(2, 2),
    plain(401, &img_player_effects_6).when(is(V::ib, 0)).glow(),
    plain(405, &img_player_effects_6).glow(),
    plain(407, &img_enemy_atlas1_1).glow(),
    sprite(409, &img_en_boss34_atlas_21, fr(V::ib)),
    sprite(410, &img_player_effects_1, fr(10)).when(between(V::state, 0, 2)),
    sprite(410, &img_player_effects_3, fr(V::ia, 4)).when(is(V::state, 3)),
    plain(414, &img_en_boss8t).when(is(V::ib, 0)),
    sprite(414, &img_en_boss9_atlas_8, fr(V::state)).when(is(V::ib, 0), is(V::anim_clock_2, 1)).glow(),
    plain(414, &img_en_boss8t).when(is(V::ib, 1)),
    plain(415, &img_player_effects_6).glow(),
    plain(416, &img_player_effects_5).glow(),
    plain(419, &img_player_effects_5).when(is(V::hit, 1)).glow(),
    plain(420, &img_player_effects_6).when(is(V::hit, 1)).glow(),
    plain(423, &img_enemy_atlas2_47).glow(),
    plain(426, &img_player_effects_5).glow(),
    sprite(427, &img_splash, fr(V::ib, V::frame)).faded(&S::scale),
    plain(428, &img_en_boss9k1).when(is(V::dir, 1)).glow(),
    sprite(428, &img_en_boss9k1, fr(V::frame, 10)).when(is(V::dir, 2)).glow(),
    sprite(428, &img_en_boss9k1, fr(V::frame, 20)).when(is(V::dir, 4)).glow(),
    sprite(428, &img_en_boss9k1, fr(V::frame, 5)).when(is(V::dir, 5)).glow(),
    sprite(428, &img_en_boss9k1, fr(V::frame, 10)).when(is(V::dir, 6), is(V::sprite, 1)).glow(),
    sprite(428, &img_en_boss9k1, fr(V::frame, 15)).when(is(V::dir, 6), is(V::sprite, 2)).glow(),
    sprite(435, &img_en_boss9k1, fr(times(V::dir, 5), V::frame)).when(is(V::variant, 0)),
    sprite(435, &img_en_boss9k1, fr(V::sprite)).when(is(V::variant, 1)),
    sprite(436, &img_en_boss9k1, fr(times(V::dir, 5), V::frame)).when(is(V::variant, 1)),
    sprite(436, &img_en_boss9k1, fr(V::sprite)).when(is(V::variant, 2)),
    sprite(437, &img_en_boss9k1, fr(times(V::dir, 5), V::frame)).when(is(V::variant, 1)),
    sprite(437, &img_en_boss9k1, fr(V::sprite)).when(is(V::variant, 2)),
    sprite(438, &img_player_effects_3, fr(V::variant)).glow(),
    sprite(439, &img_player_effects_3, fr(V::state)).at(&S::fh, &S::fi).glow(),
    plain(440, &img_player_effects_5).at(&S::fh, &S::fi).glow(),
    sprite(442, &img_ed_clouds3, fr(V::ib)),
    painted(445, paint_black_square),
    // The ship with ib 1 sails behind the area-7 scenery, which draws it itself.
    painted(446, paint_ship_here).when(is(V::ib, 0)),
    sprite(447, &img_level_7_atlas_60, fr(V::ib)),
    sprite(449, &img_spark, fr(V::ib, 10)).when(is(V::dir, 0)).glow(),
    sprite(449, &img_spark, fr(V::ib, 20)).when(is(V::dir, 1)).glow(),
    sprite(451, &img_en_stones, fr(V::ib)),
    sprite(452, &img_enemy_atlas2_67, fr(V::ib)),
    sprite(454, &img_ed_credits, fr(V::ib)).when(is(V::dir, 1)),
    sprite(454, &img_ed_credits2, fr(V::ib)).when(is(V::dir, 2)),
    painted(460, paint_popup),
};

#undef ZV_BULLET_WITH_SPLASH
#undef ZV_BURST
#undef ZV_TURNING

// The rows of each type, found by the type: a type past the table or without rows has none.
constexpr int k_last_drawn_type = 460;

const DrawRowIndex<c_pats, k_last_drawn_type> k_rows_by_type{k_shot_rows};

}  // namespace

// ---- Entry points -------------------------------------------------------------------------------------

void draw_shot_by_type(const c_pats& shot) { k_rows_by_type.draw(shot); }

void draw_enemy_shot() {
    if (current_enemy_shot) draw_shot_by_type(*current_enemy_shot);
}

void draw_shot_type_92(const c_pats& shot, int layer) {
    set_effect_blend(1);
    if (shot.ia == layer) draw_image_frame(img_enemy_atlas2_24, shot.x, shot.y, shot.frame);
    set_effect_blend(0);
}

void draw_acid_drop(const c_pats& shot, int layer) {
    set_effect_blend(1);
    // The drop keeps its animation step in state and its row (0..2) in frame.
    if (shot.dir == layer && shot.frame >= 0 && shot.frame <= 2) {
        const std::shared_ptr<c_Image>* image = shot.ia == 0 ? &img_en_bubble4 : shot.ia == 1 ? &img_en_bubble6 : nullptr;
        if (image != nullptr) draw_image_frame(*image, shot.x, shot.y, add_wrapped(shot.state, 4 * shot.frame));
    }
    set_effect_blend(0);
}

void draw_bulava_shot() {
    if (!current_enemy_shot) return;
    const c_pats& shot = *current_enemy_shot;
    int frame = 0;
    switch (shot.ib) {
        case 1: frame = shot.state; break;
        case 2: frame = 4; break;
        case 3: frame = 5; break;
        case 4: frame = 6; break;
        default: return;
    }
    draw_image_frame(img_en_bulava, shot.fb, shot.fa, frame);
}

void draw_ship(const c_pats& shot) {
    // Moored (ib 1) the hull and the flag hold still; sailing (ib 0) they rock with the phase a.
    const float a = shot.fa;
    const float e = shot.fe;
    const float x = shot.x;
    const float y = shot.y;
    const bool sailing = shot.ib == 0;
    if (sailing || shot.ib == 1) draw_image_frame(img_ed_atlas_15, x + 116.0f, sailing ? y + cos_deg(a) : y, 0);
    draw_image_frame(img_ed_atlas_16, x + 104.0f - sin_deg(a + 100.0f), y + 16.0f + cos_deg(e + 80.0f), 0);
    draw_image_frame(img_ed_atlas_17, x + 82.0f - sin_deg(a + 50.0f), y + 21.0f + 2.0f * cos_deg(e + 40.0f), 0);
    draw_image_frame(img_ed_atlas_18, x - sin_deg(a), y + 7.0f + 3.0f * cos_deg(e), 0);
    if (sailing || shot.ib == 1) {
        draw_image_frame(img_ed_atlas_19, x + 262.0f, sailing ? y + 40.0f + cos_deg(a) : y + 40.0f, shot.frame);
    }
}

}  // namespace zv
