// The effects at the side-view player's gun: the muzzle spark while a weapon fires, the spark of a
// full charge, the flash left where a charged shot was let go, and the laser's own release flash.
// All of it reads the weapon counters the update keeps; nothing here changes the player.
#include <array>

#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player_drawing.h"
#include "players/weapons.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

constexpr int _ = k_any;

// ---- Muzzle sparks ---------------------------------------------------------------------------

// Direction bases of the gun-spark strips (8 directions of 3 flicker frames).
constexpr int k_dn_fwd_right = 0, k_dn_fwd_left = 3, k_right = 6, k_left = 9, k_up_fwd_right = 12,
              k_up_fwd_left = 15, k_up = 18, k_down = 21;

// The laser's spark shows while its cadence counter is below this.
constexpr int k_laser_spark_cadence = 15;

// Columns: pose; gun_pose, aim, aim_lock, fall_kind, anim_step (k_any: not tested); the gun
// spark's offset and direction base; the laser spark's offset; whether the laser spark waits for
// an empty charge counter (a running or airborne player holding fire shows none).
constexpr MuzzleRow muzzle_table[] = {
    {k_pose_stand_right, 1, _, _, _, _, 29, 11, k_right, 25, 11, false},
    {k_pose_stand_left, 2, _, _, _, _, -11, 11, k_left, -6, 11, false},

    {k_pose_run_right, 5, _, _, _, _, 29, 11, k_right, 25, 11, true},
    {k_pose_run_right, 9, 2, _, _, _, 23, 19, k_dn_fwd_right, 22, 19, true},
    {k_pose_run_right, 11, 1, _, _, _, 22, -7, k_up_fwd_right, 19, -6, true},
    {k_pose_run_left, 6, _, _, _, _, -11, 11, k_left, -6, 11, true},
    {k_pose_run_left, 10, 2, _, _, _, -5, 19, k_dn_fwd_left, -2, 19, true},
    {k_pose_run_left, 12, 1, _, _, _, -4, -7, k_up_fwd_left, 0, -6, true},

    {k_pose_sit_right, 1, _, 0, _, _, 29, 19, k_right, 25, 19, false},
    {k_pose_sit_right, 1, _, 1, _, _, 7, 31, k_down, 8, 27, false},
    {k_pose_lay_right, 1, _, 0, _, _, 34, 25, k_right, 30, 25, false},
    {k_pose_lay_right, 1, _, 1, _, _, 7, 31, k_down, 8, 27, false},
    {k_pose_sit_left, 2, _, 0, _, _, -11, 19, k_left, -6, 19, false},
    {k_pose_sit_left, 2, _, 1, _, _, 10, 31, k_down, 11, 27, false},
    {k_pose_lay_left, 2, _, 0, _, _, -16, 25, k_left, -11, 25, false},
    {k_pose_lay_left, 2, _, 1, _, _, 10, 31, k_down, 11, 27, false},

    // Airborne: the plain fall (fall_kind 1) holds the gun as when running, the somersault
    // (fall_kind 0) lower and closer to the body.
    {k_pose_jump_right, 5, _, _, 1, _, 29, 11, k_right, 25, 11, true},
    {k_pose_jump_right, 9, 2, _, 1, _, 23, 19, k_dn_fwd_right, 22, 19, true},
    {k_pose_jump_right, 11, 1, _, 1, _, 22, -7, k_up_fwd_right, 19, -6, true},
    {k_pose_jump_right, 13, 3, _, 1, _, 14, -18, k_up, 15, -11, true},
    {k_pose_jump_right, 5, _, _, 0, _, 19, 16, k_right, 19, 15, true},
    {k_pose_jump_right, 9, 2, _, 0, _, 17, 23, k_dn_fwd_right, 15, 24, true},
    {k_pose_jump_right, 11, 1, _, 0, _, 15, 8, k_up_fwd_right, 13, 9, true},
    {k_pose_jump_right, 13, 3, _, 0, _, 7, 2, k_up, 9, 9, true},
    {k_pose_jump_right, 15, 4, _, 0, _, 7, 31, k_down, 8, 27, true},
    {k_pose_jump_left, 6, _, _, 1, _, -11, 11, k_left, -6, 11, true},
    {k_pose_jump_left, 10, 2, _, 1, _, -5, 19, k_dn_fwd_left, -2, 19, true},
    {k_pose_jump_left, 12, 1, _, 1, _, -4, -7, k_up_fwd_left, 0, -6, true},
    {k_pose_jump_left, 14, 3, _, 1, _, 3, -18, k_up, 4, -11, true},
    {k_pose_jump_left, 6, _, _, 0, _, -2, 16, k_left, 0, 15, true},
    {k_pose_jump_left, 10, 2, _, 0, _, -1, 23, k_dn_fwd_left, 0, 23, true},
    {k_pose_jump_left, 12, 1, _, 0, _, -1, 9, k_up_fwd_left, 2, 9, true},
    {k_pose_jump_left, 14, 3, _, 0, _, 7, 2, k_up, 9, 9, true},
    {k_pose_jump_left, 16, 4, _, 0, _, 7, 31, k_down, 8, 27, true},

    {k_pose_shotup_right, 3, _, _, _, _, 14, -18, k_up, 15, -11, false},
    {k_pose_shotup_left, 4, _, _, _, _, 3, -18, k_up, 4, -11, false},

    // In water the gun follows the swimming pose.
    {k_pose_water_right, 7, _, _, _, 3, 29, 11, k_right, 25, 11, true},
    {k_pose_water_right, 7, _, _, _, 2, 24, -7, k_up_fwd_right, 22, -6, true},
    {k_pose_water_right, 7, _, _, _, 1, 13, -18, k_up, 15, -11, true},
    {k_pose_water_left, 8, _, _, _, 3, -11, 11, k_left, -6, 11, true},
    {k_pose_water_left, 8, _, _, _, 2, -6, -7, k_up_fwd_left, -2, -6, true},
    {k_pose_water_left, 8, _, _, _, 1, 4, -18, k_up, 4, -11, true},
};

bool matches(int wanted, int value) { return wanted == k_any || wanted == value; }

bool muzzle_row_holds(const MuzzleRow& row, const c_player& p) {
    return matches(row.gun, p.gun_pose) && matches(row.aim, p.aim) && matches(row.lock, p.aim_lock) &&
           matches(row.fall_kind, p.fall_kind) && matches(row.step, p.anim_step);
}

void draw_muzzle_row(const MuzzleRow& row, const c_player& p, float x, float y) {
    const float gun_x = x + static_cast<float>(row.gun_dx);
    const float gun_y = y + static_cast<float>(row.gun_dy);
    switch (p.weapon) {
        case k_weapon_default:
            if (p.fire_cadence == 1) draw_image_frame(img_gun_spark, gun_x, gun_y, row.base + anim_step_3_3);
            break;
        case k_weapon_machine_gun:
        case k_weapon_spread:
        case k_weapon_fire:
            // Weapons 2 and 3 use the first block of the strip, weapon 4 the second.
            if (p.fire_cadence == 1)
                draw_image_frame(img_gun_spark2, gun_x, gun_y, p.spark_base + row.base + anim_step_3_3);
            break;
        case k_weapon_laser:
            if (p.laser_cadence < k_laser_spark_cadence && (!row.needs_no_charge || p.fire_counter == 0))
                draw_image_frame(img_laser_spark, x + static_cast<float>(row.laser_dx),
                                 y + static_cast<float>(row.laser_dy), p.laser_spark_frame);
            break;
        default:
            break;
    }
}

// ---- Full-charge spark ------------------------------------------------------------------------

// Columns: the state the frame's update began in; fall_kind, prev_aim, prev_step, aim_lock,
// sit_zone (k_any: not tested); the offset from the player. The first row that holds is drawn.
constexpr FullChargeRow full_charge_table[] = {
    {1, _, _, _, _, _, 26, 11},
    {2, _, _, _, _, _, -6, 11},
    {3, _, 0, _, _, _, 26, 11},
    {3, _, 1, _, _, _, 21, -6},
    {3, _, 2, _, _, _, 22, 20},
    {4, _, 0, _, _, _, -6, 11},
    {4, _, 1, _, _, _, -1, -6},
    {4, _, 2, _, _, _, -3, 20},
    {5, _, _, _, 0, 0, 30, 25},
    {5, _, _, _, 0, 1, 26, 19},
    {5, _, _, _, 1, _, 8, 26},
    {6, _, _, _, 0, 0, -10, 25},
    {6, _, _, _, 0, 1, -6, 19},
    {6, _, _, _, 1, _, 11, 26},
    {7, 1, 0, _, _, _, 26, 11},
    {7, 1, 1, _, _, _, 21, -6},
    {7, 1, 2, _, _, _, 21, 20},
    {7, 1, 3, _, _, _, 15, -12},
    {7, 0, 0, _, _, _, 15, 17},
    {7, 0, 1, _, _, _, 14, 10},
    {7, 0, 2, _, _, _, 14, 23},
    {7, 0, 3, _, _, _, 9, 9},
    {7, 0, 4, _, _, _, 9, 26},
    {8, 1, 0, _, _, _, -6, 11},
    {8, 1, 1, _, _, _, -1, -6},
    {8, 1, 2, _, _, _, -1, 20},
    {8, 1, 3, _, _, _, 4, -12},
    {8, 0, 0, _, _, _, 1, 17},
    {8, 0, 1, _, _, _, 1, 10},
    {8, 0, 2, _, _, _, 1, 23},
    {8, 0, 3, _, _, _, 9, 9},
    {8, 0, 4, _, _, _, 9, 26},
    {9, _, _, _, _, _, 15, -12},
    {10, _, _, _, _, _, 4, -12},
    {11, _, _, 1, _, _, 15, -12},
    {11, _, _, 2, _, _, 21, -4},
    {11, _, _, 3, _, _, 26, 11},
    {12, _, _, 1, _, _, 4, -12},
    {12, _, _, 2, _, _, -1, -4},
    {12, _, _, 3, _, _, -6, 11},
};

bool full_charge_row_holds(const FullChargeRow& row, const c_player& p) {
    return row.prev_state == p.prev_state && matches(row.fall_kind, p.fall_kind) &&
           matches(row.prev_aim, p.prev_aim) && matches(row.prev_step, p.prev_step) &&
           matches(row.aim_lock, p.aim_lock) && matches(row.sit_zone, p.sit_zone);
}

// The full-charge spark of each weapon 1..5 and the shared step counter that turns it.
struct FullChargeSpark {
    std::shared_ptr<c_Image>* image;
    const int* step;
};
const std::array<FullChargeSpark, 5> full_charge_sparks = {{
    {&img_player_effects_14, &anim_step_2_4},
    {&img_player_effects_12, &anim_step_2_5},
    {&img_s_spark, &anim_step_2_8},
    {&img_player_effects_8, &anim_step_2_4},
    {&img_player_effects_10, &anim_step_2_5},
}};

// ---- Release flashes -----------------------------------------------------------------------

// The flash images, in the order of ReleaseFlashCell::image.
enum FlashImage { A2, A3, A4, E13, S2, S3, S4, F1, F2, F3, L2 };
const std::array<std::shared_ptr<c_Image>*, 11> flash_images = {
    &img_a_spark2, &img_a_spark3, &img_a_spark4, &img_player_effects_13, &img_s_spark2, &img_s_spark3,
    &img_s_spark4, &img_f_spark,  &img_f_spark2, &img_f_spark3,          &img_l_spark2,
};

// A cell at the live position (x, y), at the release point (rx, ry), or mixed.
constexpr ReleaseFlashCell xy(int image, int base, int dx, int dy) { return {image, base, false, false, dx, dy}; }
constexpr ReleaseFlashCell x_ry(int image, int base, int dx, int dy) { return {image, base, false, true, dx, dy}; }
constexpr ReleaseFlashCell rx_ry(int image, int base, int dx, int dy) { return {image, base, true, true, dx, dy}; }
constexpr ReleaseFlashCell rx_y(int image, int base, int dx, int dy) { return {image, base, true, false, dx, dy}; }

// Row p - 1 is release pose p; the columns are weapons 1 to 5. Some flashes stay at the release
// point on one axis or both (mostly weapon 1's), the rest follow the player.
constexpr ReleaseFlashRow release_flash_table[k_release_pose_count] = {
    // 1, 2: standing right, left
    {xy(A2, 0, 32, 11), xy(E13, 0, 26, 11), xy(S2, 0, 32, 11), xy(F1, 0, 34, 11), xy(L2, 0, 37, 11)},
    {xy(A2, 5, -14, 11), xy(E13, 0, -6, 11), xy(S2, 8, -14, 11), xy(F1, 8, -16, 11), xy(L2, 6, -18, 11)},
    // 3, 4: running forward
    {x_ry(A2, 0, 32, 11), xy(E13, 0, 26, 11), xy(S2, 0, 32, 11), xy(F1, 0, 34, 11), xy(L2, 0, 37, 11)},
    {x_ry(A2, 5, -14, 11), xy(E13, 0, -6, 11), xy(S2, 8, -14, 11), xy(F1, 8, -16, 11), xy(L2, 6, -18, 11)},
    // 5: lying right; 6: seated right; 7: lying left; 8: seated left
    {xy(A2, 0, 36, 25), xy(E13, 0, 30, 25), xy(S2, 0, 36, 25), xy(F1, 0, 38, 25), xy(L2, 0, 41, 25)},
    {xy(A2, 0, 32, 19), xy(E13, 0, 26, 19), xy(S2, 0, 32, 19), xy(F1, 0, 34, 19), xy(L2, 0, 37, 19)},
    {xy(A2, 5, -18, 25), xy(E13, 0, -10, 25), xy(S2, 8, -18, 25), xy(F1, 8, -20, 25), xy(L2, 6, -22, 25)},
    {xy(A2, 5, -14, 19), xy(E13, 0, -6, 19), xy(S2, 8, -14, 19), xy(F1, 8, -16, 19), xy(L2, 6, -18, 19)},
    // 9: falling forward right; 10: somersault forward right; 11, 12: the same left
    {x_ry(A2, 0, 32, 11), x_ry(E13, 0, 26, 11), xy(S2, 0, 32, 11), xy(F1, 0, 34, 11), xy(L2, 0, 37, 11)},
    {x_ry(A2, 0, 25, 16), x_ry(E13, 0, 15, 17), xy(S2, 0, 25, 16), xy(F1, 0, 27, 16), xy(L2, 0, 32, 16)},
    {x_ry(A2, 5, -14, 11), x_ry(E13, 0, -6, 11), xy(S2, 8, -14, 11), xy(F1, 8, -16, 11), xy(L2, 6, -18, 11)},
    {x_ry(A2, 5, -8, 16), x_ry(E13, 0, 1, 17), xy(S2, 8, -8, 16), xy(F1, 8, -10, 16), xy(L2, 6, -12, 16)},
    // 13, 14: in water forward
    {xy(A2, 0, 33, 11), xy(E13, 0, 26, 11), xy(S2, 0, 33, 11), xy(F1, 0, 35, 11), xy(L2, 0, 37, 11)},
    {xy(A2, 5, -15, 11), xy(E13, 0, -6, 11), xy(S2, 8, -15, 11), xy(F1, 8, -17, 11), xy(L2, 6, -18, 11)},
    // 15, 16: up, right and left; 17: somersault up; 18: somersault down
    {rx_ry(A3, 5, 15, -19), x_ry(E13, 0, 15, -12), xy(S3, 0, 15, -22), xy(F2, 0, 15, -21), xy(L2, 12, 15, -24)},
    {rx_ry(A3, 5, 4, -19), x_ry(E13, 0, 4, -12), xy(S3, 0, 4, -22), xy(F2, 0, 4, -21), xy(L2, 12, 4, -24)},
    {rx_ry(A3, 5, 10, 0), x_ry(E13, 0, 9, 9), xy(S3, 0, 10, 0), xy(F2, 0, 9, -1), xy(L2, 12, 9, -3)},
    {rx_y(A3, 0, 9, 35), x_ry(E13, 0, 9, 26), xy(S3, 8, 9, 35), xy(F2, 8, 9, 38), xy(L2, 18, 9, 40)},
    // 19, 20: up-forward; 21, 22: in water up-forward; 23, 24: somersault up-forward
    {rx_ry(A4, 0, 23, -10), x_ry(E13, 0, 21, -6), xy(S4, 0, 23, -10), xy(F3, 0, 27, -12), xy(L2, 24, 29, -15)},
    {rx_ry(A4, 5, -3, -10), x_ry(E13, 0, -1, -6), xy(S4, 8, -5, -10), xy(F3, 8, -7, -12), xy(L2, 30, -10, -15)},
    {rx_y(A4, 0, 26, -9), xy(E13, 0, 21, -4), xy(S4, 0, 26, -9), xy(F3, 0, 29, -12), xy(L2, 24, 30, -15)},
    {rx_y(A4, 5, -7, -9), xy(E13, 0, -1, -4), xy(S4, 8, -7, -9), xy(F3, 8, -10, -12), xy(L2, 30, -11, -15)},
    {rx_ry(A4, 0, 19, 5), x_ry(E13, 0, 14, 10), xy(S4, 0, 19, 5), xy(F3, 0, 23, 3), xy(L2, 24, 24, 1)},
    {rx_ry(A4, 5, -4, 5), x_ry(E13, 0, 1, 10), xy(S4, 8, -3, 5), xy(F3, 8, -6, 3), xy(L2, 30, -7, 1)},
    // 25, 26: down-forward; 27, 28: somersault down-forward
    {rx_ry(A4, 10, 25, 23), x_ry(E13, 0, 21, 20), xy(S4, 16, 25, 23), xy(F3, 16, 29, 26), xy(L2, 36, 32, 30)},
    {rx_ry(A4, 15, -6, 23), x_ry(E13, 0, -1, 20), xy(S4, 24, -6, 23), xy(F3, 24, -9, 26), xy(L2, 42, -13, 30)},
    {rx_ry(A4, 10, 20, 28), x_ry(E13, 0, 14, 23), xy(S4, 16, 19, 28), xy(F3, 16, 23, 30), xy(L2, 36, 25, 34)},
    {rx_ry(A4, 15, -5, 28), x_ry(E13, 0, 1, 23), xy(S4, 24, -3, 28), xy(F3, 24, -6, 30), xy(L2, 42, -8, 34)},
    // 29, 30: locked crouch, right and left
    {rx_y(A3, 0, 8, 35), x_ry(E13, 0, 8, 26), xy(S3, 8, 8, 35), xy(F2, 8, 8, 38), xy(L2, 18, 8, 40)},
    {rx_y(A3, 0, 11, 35), x_ry(E13, 0, 11, 26), xy(S3, 8, 11, 35), xy(F2, 8, 11, 38), xy(L2, 18, 11, 40)},
};

// Frames of each weapon's release flash (the counter advances every second update).
constexpr std::array<int, 5> release_flash_lengths = {5, 6, 8, 8, 6};

// The flash of the last release for a weapon column, with (x, y) the live position.
void draw_release_flash(const c_player& p, int weapon, float x, float y) {
    if (p.release_pose < 1 || p.release_pose > k_release_pose_count) return;  // 0: no release yet
    if (p.release_frame >= release_flash_length(weapon)) return;
    const ReleaseFlashCell& cell =
        release_flash_table[static_cast<size_t>(p.release_pose - 1)][static_cast<size_t>(weapon - 1)];
    const float at_x = (cell.from_release_x ? p.release_x : x) + static_cast<float>(cell.dx);
    const float at_y = (cell.from_release_y ? p.release_y : y) + static_cast<float>(cell.dy);
    draw_image_frame(*flash_images[static_cast<size_t>(cell.image)], at_x, at_y, p.release_frame + cell.base);
}

}  // namespace

std::span<const MuzzleRow> muzzle_rows() { return muzzle_table; }
std::span<const FullChargeRow> full_charge_rows() { return full_charge_table; }
std::span<const ReleaseFlashRow> release_flash_rows() { return release_flash_table; }

int release_flash_length(int weapon) {
    if (weapon < 1 || weapon > static_cast<int>(release_flash_lengths.size())) return 0;
    return release_flash_lengths[static_cast<size_t>(weapon - 1)];
}

void draw_muzzle_spark_pose(const std::shared_ptr<c_player>& player, int pose, float x, float y) {
    const c_player& p = *player;
    // While a charged shot is delivered its own effects show instead.
    if (p.charge_phase != 0) return;
    set_effect_blend(1);
    for (const MuzzleRow& row : muzzle_table)
        if (row.pose == pose && muzzle_row_holds(row, p)) draw_muzzle_row(row, p, x, y);
    set_effect_blend(0);
}

void c_player::draw_muzzle_spark(const std::shared_ptr<c_player>& player, const String& pose, float x, float y) {
    draw_muzzle_spark_pose(player, pose_code(pose), x, y);
}

void draw_full_charge_spark_of(int weapon, float x, float y) {
    if (weapon < 1 || weapon > static_cast<int>(full_charge_sparks.size())) return;
    const FullChargeSpark& spark = full_charge_sparks[static_cast<size_t>(weapon - 1)];
    draw_image_frame(*spark.image, x, y, *spark.step);
}

const std::shared_ptr<c_Image>* release_flash_image(int index) {
    if (index < 0 || index >= static_cast<int>(flash_images.size())) return nullptr;
    return flash_images[static_cast<size_t>(index)];
}

void c_player::draw_full_charge_spark(const std::shared_ptr<c_player>& player, int dx, int dy) {
    const c_player& p = *player;
    draw_full_charge_spark_of(p.weapon, p.x + static_cast<float>(dx), p.y + static_cast<float>(dy));
}

void c_player::draw_charge_spark(const std::shared_ptr<c_player>& player) {
    const c_player& p = *player;
    // A full charge shows at the gun of the pose the frame began in.
    const int threshold = weapon_threshold(p);
    if (threshold >= 0 && p.fire_counter > threshold) {
        for (const FullChargeRow& row : full_charge_table) {
            if (!full_charge_row_holds(row, p)) continue;
            draw_full_charge_spark(player, row.dx, row.dy);
            break;
        }
    }
    // The laser has a release flash of its own.
    if (p.weapon >= k_weapon_default && p.weapon <= k_weapon_fire) draw_release_flash(p, p.weapon, p.x, p.y);
}

void c_player::draw_laser_flash(const std::shared_ptr<c_player>& player, float x, float y) {
    const c_player& p = *player;
    if (p.weapon == k_weapon_laser) draw_release_flash(p, k_weapon_laser, x, y);
}

void c_player::draw_gun_effects(const std::shared_ptr<c_player>& player) {
    set_effect_blend(1);
    draw_charge_spark(player);
    draw_laser_flash(player, player->x, player->y);
    set_effect_blend(0);
}

}  // namespace zv
