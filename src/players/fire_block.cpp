// The fire and charge block of a side-view player's update: the fire control runs the auto-fire
// cadence, the charge control counts a charge that is released when it is let go, and a released
// burst or pause runs its phases. The volley itself leaves later in the update (run_shot_step).
#include "data/progress.h"
#include "data/world.h"
#include "players/player_controls.h"
#include "players/weapons.h"

namespace zv {

namespace {

// Update counts of the delivery phases.
constexpr int k_laser_burst_end = 10;        // wave pairs of a full laser burst
constexpr int k_laser_burst_end_rapid = 12;
constexpr int k_orbit_burst_end = 9;         // orbit pairs of a full spread burst
constexpr int k_orbit_burst_end_rapid = 11;
constexpr int k_orbit_pause_start = 3;       // the spread gun's pause starts part-way in
constexpr int k_orbit_variant_step = 50;     // each orbit pair starts 50 degrees further round
// The laser stops firing past this point of its beam cycle.
constexpr int k_laser_window = 13;
constexpr int k_laser_window_rapid = 16;
constexpr int k_laser_spark_last = 6;

int gun_pose_while_charging(const c_player& player) {
    int code = player.gun_pose;
    for (const PoseRow& row : charge_gun_pose_rows())
        if (row.state == player.state && field_test_holds(player, row.first) && field_test_holds(player, row.second))
            code = row.code;
    return code;
}

}  // namespace

void c_player::run_fire_block(const std::shared_ptr<c_player>& player) {
    c_player& p = *player;
    const bool rapid = rapid_flag(p) == 1;
    const bool fire_held = control_held(p.player_index, k_control_fire);
    const bool charge_held = control_held(p.player_index, k_control_charge);

    p.firing = 0;
    p.fire_started = 0;
    // Fire runs the cadence unless a full charge stands or a charged shot is being delivered.
    if (fire_held && p.fire_counter <= p.charge_threshold && p.charge_phase == k_charge_idle) {
        c_player::advance_fire_cadence(player);
        p.firing = 1;
        p.fire_started = 1;
    }
    if (p.fire_started == 0) {
        p.gun_pose = 0;
        if (p.cadence_hold > 0) {
            --p.cadence_hold;
            if (p.cadence_hold == 0 && p.weapon < k_weapon_laser) p.fire_cadence = 0;
        }
        p.laser_cadence = 0;
        if (p.weapon == k_weapon_laser) p.fire_cadence = 0;
    }
    if (p.laser_cadence > (rapid ? k_laser_window_rapid : k_laser_window)) p.fire_cadence = 0;
    if (anim_clock_3 == 0 && p.laser_spark_frame < k_laser_spark_last) ++p.laser_spark_frame;
    if (p.laser_cadence == 0) p.laser_spark_frame = 0;
    p.anim_frame = (p.fire_cadence >= 1 && p.fire_cadence <= 3) ? 1 : 0;

    if (p.state >= k_first_dying_state) return;

    const int threshold = weapon_threshold(p);
    if (threshold >= 0 && p.fire_counter > threshold) p.firing = 1;  // a full charge keeps the gun up

    // Holding fire stops the charge from counting.
    p.charge_held = 0;
    if (charge_held && p.fire_started == 0) {
        ++p.fire_counter;
        p.charge_held = 1;
        p.firing = 1;
    }
    if (p.fire_counter > 0 || p.recoil_frames > 0 || p.charge_phase == k_charge_laser_burst ||
        p.charge_phase == k_charge_orbit_burst)
        p.gun_pose = gun_pose_while_charging(p);

    if (p.charge_held == 0) {
        c_player::release_fire(player);
        p.fire_counter = 0;
    }

    // A release, the first shot of its burst and the first step of its pause can share one update.
    if (p.charge_phase == k_charge_laser_burst) {
        p.firing = 1;
        c_player::fire_charged_shot(player);
        ++p.charge_step;
        if (anim_clock_2 == 0) p.anim_frame = 1;
        if (p.charge_step >= (rapid ? k_laser_burst_end_rapid : k_laser_burst_end)) {
            p.charge_step = 0;
            p.charge_phase = k_charge_pause;
            p.charge_end_state = p.state;
        }
    }
    if (p.charge_phase == k_charge_orbit_burst) {
        p.firing = 1;
        c_player::fire_charged_shot(player);
        ++p.charge_step;
        p.charge_variant += k_orbit_variant_step;
        if (anim_clock_2 == 0) p.anim_frame = 1;
        if (p.charge_step >= (rapid ? k_orbit_burst_end_rapid : k_orbit_burst_end)) {
            p.charge_step = k_orbit_pause_start;
            p.charge_phase = k_charge_pause;
            p.charge_end_state = p.state;
        }
    }
    if (p.charge_phase == k_charge_pause) {
        // Outside area 6 the gun stays up while the player keeps the pose it fired from.
        if (current_area != 6 && p.state == p.charge_end_state) p.firing = 1;
        advance_charge_pause(p);
    }
    if (p.recoil_frames > 0) {
        --p.recoil_frames;
        p.anim_frame = 1;
    }
    advance_release_flash(p);
}

}  // namespace zv
