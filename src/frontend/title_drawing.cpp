// The title render pass: intro cards, title art and logo, sparks and dots, the main items, the
// sliding menu panels, the menu widgets and the online hard-difficulty notice.
#include "frontend/title.h"

#include <array>
#include <cstdint>
#include <limits>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/menu_draw_rows.h"
#include "frontend/menu_drawing.h"
#include "frontend/menu_widgets.h"
#include "platform/graphics.h"
#include "shell/sprite_draw.h"
#include "shell/text.h"

namespace zv {

namespace {

using IntroRow = MenuDrawRow<c_Intro>;

// ---- Readers of the title object --------------------------------------------------------------
float plate_x(const c_Intro& t) { return t.plate_x; }
float mirrored_plate_x(const c_Intro& t) { return -t.plate_x; }  // the right plate: 182 - plate_x
float backdrop_y(const c_Intro& t) { return t.backdrop_y; }
float panel_x(const c_Intro& t) { return t.panel_x; }
float mirrored_panel_x(const c_Intro& t) { return -t.panel_x; }
float glint_x(const c_Intro& t) { return static_cast<float>(mul_wrapped(16, t.glint_slot)); }
float camera(const c_Intro&) { return camera_y; }
// The date sits at twice the camera: it moves down the screen as the pages scroll.
float twice_camera(const c_Intro&) { return 2.0f * camera_y; }

int logo_frame(const c_Intro& t) { return t.logo_frame; }
int logo2_frame(const c_Intro& t) { return t.logo2_frame; }
int mekanox_frame(const c_Intro& t) { return t.mekanox_frame; }
int sparkle_frame_1(const c_Intro& t) { return t.sparkle_frame_1; }
int sparkle_frame_2(const c_Intro& t) { return t.sparkle_frame_2; }
int panel_frame_1(const c_Intro& t) { return t.panel_frame_1; }
int panel_frame_2(const c_Intro& t) { return t.panel_frame_2; }
int panel_frame_3(const c_Intro& t) { return t.panel_frame_3; }
int panel_frame_4(const c_Intro& t) { return t.panel_frame_4; }
int glint_frame(const c_Intro& t) { return t.glint_frame; }
int flash_frame(const c_Intro& t) { return t.flash_frame; }
int chosen_start_area(const c_Intro&) { return start_area; }

// ---- Conditions -----------------------------------------------------------------------------
bool logo_glowing(const c_Intro& t) { return t.logo2_frame == 12; }
// The plates meet at exactly 91; only then does the logo stand on them.
bool plates_met(const c_Intro& t) { return t.plate_x == 91.0f; }
bool title_character_landed(const c_Intro& t) { return t.mekanox_frame == 3; }
bool title_landed(const c_Intro& t) { return t.flash_state > 0; }
bool glint_in_view(const c_Intro& t) { return t.flash_state > 0 && t.glint_slot >= 1 && t.glint_slot <= 4; }
bool flash_showing(const c_Intro& t) { return t.flash_state == 1 && t.flash_frame < 4; }
bool stage_select_shown(const c_Intro&) { return stage_select_active == 1; }
bool date_shown(const c_Intro& t) { return t.intro_frame > 500; }

// ---- Painters -------------------------------------------------------------------------------
// The glint and the flash add to the picture while the effects blend additively.
void additive_for_the_glint(c_Intro&, c_base*) { set_effect_blend(1); }
void alpha_after_the_flash(c_Intro&, c_base*) { set_effect_blend(0); }
void date_backing(c_Intro& t, c_base*) {
    fw_set_color(0, 0, 0);
    fw_draw_rect(227, twice_camera(t) + 229.0f, 64, 10);
    fw_set_color(255, 255, 255);
}

// ---- Title art --------------------------------------------------------------------------------
// The art shows while the title clock lies strictly between `after` and `before`; the two
// columns are the 50 and 60 updates-a-second clocks (each 60 Hz number 1.2 times the 50 Hz one).
struct ClockWindow {
    int64_t after = std::numeric_limits<int64_t>::min();
    int64_t before = std::numeric_limits<int64_t>::max();
    bool holds(int t) const { return after < t && t < before; }
};
inline constexpr ClockWindow k_always{};

struct TitleArtRow {
    IntroRow sprite;
    ClockWindow at_50;
    ClockWindow at_60;
};

const std::array<TitleArtRow, 10> k_title_art = {{
    // maker card
    {{.image = &img_quillfen, .x = {160}, .y = {120}}, {0, 160}, {0, 192}},
    // second card
    {{.image = &img_inter_atlas_9, .x = {160}, .y = {120}}, {160, 360}, {192, 432}},
    // backdrop
    {{.image = &img_inter_atlas_10, .x = {160}, .y = {0, backdrop_y}}, k_always, k_always},
    // logo glow
    {{.image = &img_logo2b, .frame = {13}, .x = {97}, .y = {33}, .when = logo_glowing}, k_always, k_always},
    // left and right plates
    {{.image = &img_inter_atlas_2, .x = {0, plate_x}, .y = {30}}, k_always, k_always},
    {{.image = &img_inter_atlas_2, .x = {182, mirrored_plate_x}, .y = {30}}, k_always, k_always},
    // logo
    {{.image = &img_logo2b, .frame = {0, logo2_frame}, .x = {95}, .y = {35}, .when = plates_met}, k_always, k_always},
    // title character
    {{.image = &img_mekanox, .frame = {0, mekanox_frame}, .x = {170}, .y = {136, camera}}, {430}, {516}},
    // sparkles on the landed character
    {{.image = &img_inter_atlas_1, .frame = {0, sparkle_frame_1}, .x = {236}, .y = {155, camera},
      .when = title_character_landed},
     k_always, k_always},
    {{.image = &img_spark2, .frame = {0, sparkle_frame_2}, .x = {187}, .y = {193, camera}, .when = title_character_landed},
     k_always, k_always},
}};

// ---- Menu backdrop ------------------------------------------------------------------------------
const std::array<IntroRow, 24> k_menu_backdrop = {{
    {.image = &img_inter_atlas_3, .x = {0, panel_x}, .y = {70}},                                       // left panel
    {.image = &img_inter_atlas_4, .x = {155, mirrored_panel_x}, .y = {70}},                             // right panel
    {.image = &img_logo5, .frame = {0, panel_frame_1}, .x = {275, mirrored_panel_x}, .y = {83}},        // panel lamp
    {.image = &img_inter_atlas_5, .frame = {0, panel_frame_2}, .x = {253, mirrored_panel_x}, .y = {94}},  // light
    {.image = &img_logo7, .frame = {0, panel_frame_3}, .x = {1, panel_x}, .y = {89}},                   // panel strip
    {.image = &img_inter_atlas_6, .frame = {0, panel_frame_4}, .x = {51, panel_x}, .y = {97}},           // panel bar
    {.image = &img_logo, .frame = {0, logo_frame}, .x = {59}, .y = {83}, .when = title_landed},          // logo
    {.when = title_landed, .painter = additive_for_the_glint},
    {.image = &img_inter_atlas_7, .frame = {0, glint_frame}, .x = {137, glint_x}, .y = {118}, .when = glint_in_view},
    {.image = &img_inter_atlas_8, .frame = {0, flash_frame}, .x = {153}, .y = {97}, .when = flash_showing},
    {.painter = alpha_after_the_flash},
    {.image = &img_cheats2, .x = {170}, .y = {24}, .when = stage_select_shown},  // stage-select label
    {.image = &img_inter_atlas_27, .frame = {0, chosen_start_area}, .x = {193}, .y = {18}, .when = stage_select_shown},
    {.image = &img_inter_atlas_25, .x = {36}, .y = {229, twice_camera}, .when = date_shown},  // date strip
    {.when = date_shown, .painter = date_backing},
    // "Sept.2017", glyph by glyph (frame = character code - 32)
    {.image = &img_symbols, .frame = {51}, .x = {226}, .y = {228, twice_camera}, .when = date_shown},
    {.image = &img_symbols, .frame = {69}, .x = {233}, .y = {228, twice_camera}, .when = date_shown},
    {.image = &img_symbols, .frame = {80}, .x = {240}, .y = {228, twice_camera}, .when = date_shown},
    {.image = &img_symbols, .frame = {84}, .x = {245}, .y = {228, twice_camera}, .when = date_shown},
    {.image = &img_symbols, .frame = {14}, .x = {249}, .y = {228, twice_camera}, .when = date_shown},
    {.image = &img_symbols, .frame = {18}, .x = {260}, .y = {228, twice_camera}, .when = date_shown},
    {.image = &img_symbols, .frame = {16}, .x = {266}, .y = {228, twice_camera}, .when = date_shown},
    {.image = &img_symbols, .frame = {17}, .x = {271}, .y = {228, twice_camera}, .when = date_shown},
    {.image = &img_symbols, .frame = {23}, .x = {277}, .y = {228, twice_camera}, .when = date_shown},
}};

// ---- The steps of the pass --------------------------------------------------------------------
void draw_title_sparks() {
    for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list) {
        current_enemy_shot = shot;
        set_effect_blend(1);
        if (shot->kind == 68) draw_image_frame(img_spark, shot->x, shot->y + camera_y, shot->frame);
        set_effect_blend(0);
    }
}

void draw_main_items_at_rest() {
    for (const std::shared_ptr<c_med>& actor : *actor_list) {
        if (actor->kind != k_widget_main_item) continue;
        current_actor = actor;
        draw_main_item_connector(*actor);
        if (actor->i2 == 0) draw_main_item_parts(*actor);
    }
}

constexpr int k_difficulty_page = 28;

// On the online difficulty choice, when the host stepped to "hard" and the partner cannot play it.
void draw_hard_lock_notice(c_base& app, const c_Intro& intro) {
    if (partner_hard_notice != 1 || intro.page != k_difficulty_page) return;
    fw_set_color(0, 0, 0);
    fw_draw_rect(30, 214, 262, 12);
    fw_set_color(255, 255, 255);
    draw_text(app, 21, 213, u"Player 2 hasn't unlocked hard difficulty yet");
}

// The landing dots lie over everything, fixed to the world rather than the screen.
void draw_landing_dots() {
    for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list) {
        current_enemy_shot = shot;
        if (shot->kind == 84) draw_image_frame(img_enemy_atlas1_1, shot->x, shot->y, shot->frame);
    }
}

}  // namespace

void c_Intro::draw(c_base& app) {
    if (!intro_list) return;
    for (const std::shared_ptr<c_Intro>& intro : *intro_list) {
        current_intro = intro;
        fw_clear_screen(0, 0, 0);
        draw_title_art(intro);
        draw_title_sparks();
        draw_main_items_at_rest();
        draw_menu_backdrop(intro);
        draw_menu_widgets(app);
        draw_hard_lock_notice(app, *intro);
        draw_landing_dots();
    }
}

void c_Intro::draw_title_art(const std::shared_ptr<c_Intro>& intro) {
    if (!intro) return;
    const bool at_50 = update_rate == 50;
    for (const TitleArtRow& row : k_title_art) {
        const ClockWindow& window = at_50 ? row.at_50 : row.at_60;
        if (!window.holds(intro->intro_frame)) continue;
        draw_menu_row(row.sprite, *intro, nullptr);
    }
}

void c_Intro::draw_menu_backdrop(const std::shared_ptr<c_Intro>& intro) {
    if (!intro) return;
    draw_menu_rows<c_Intro>(k_menu_backdrop, *intro);
}

}  // namespace zv
