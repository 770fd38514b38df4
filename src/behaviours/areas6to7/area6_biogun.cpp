#include "behaviours/areas6to7/area6_biogun.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "actors/projectile.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_burning = 3;  // states 0 to 2 are alive
constexpr int k_laser_on = 1;
constexpr int k_laser_off = 0;
constexpr int k_longest_laser = 6;

// The laser period depends on the difficulty alone.
const DifficultyOnlyRow<int> k_laser_period{150, 140, 130};
const DifficultyRow<int> k_hit_limit{11, 18, 16, 23, 22, 30};

constexpr int k_laser_on_at = 0;    // of the period, if the gun is in view
constexpr int k_laser_off_at = 25;  // of the period

// ---- Turning --------------------------------------------------------------------------------------

constexpr double k_degrees_per_radian = 180.0 / std::numbers::pi;
constexpr float k_half_turn = 180.0f;
constexpr float k_full_turn = 360.0f;
constexpr float k_turn_ease = 0.1f;  // of the remaining angle, each frame

// The base closes a tenth of the way to its player each frame, the short way round. Its facing
// angle points from the player toward the gun.
void biogun_turns(c_med& gun) {
    gun.f10 = static_cast<float>(std::atan2(static_cast<double>(gun.f5), static_cast<double>(gun.f4)) *
                                 k_degrees_per_radian);
    if (gun.f10 > gun.f9 + k_half_turn) {
        gun.f10 -= k_full_turn;
    } else if (gun.f10 < gun.f9 - k_half_turn) {
        gun.f10 += k_full_turn;
    }
    gun.f11 = (gun.f10 - gun.f9) * k_turn_ease;
    gun.f9 += gun.f11;
    const double facing = static_cast<double>(gun.f9) / k_degrees_per_radian;
    gun.f12 = static_cast<float>(std::atan2(std::sin(facing), std::cos(facing)) * k_degrees_per_radian);
}

// The sixteen facings, each the open range of the base's angle (-180..180) it shows: frame 0 faces
// a player straight above, frame 4 one to the left, frame 8 one below, frame 12 one to the right. An
// angle on the edge between two sectors belongs to neither, and the base keeps its frame.
struct Sector {
    float above;  // the angle lies strictly between these two
    float below;
    int frame;
};
constexpr float k_far_angle = std::numeric_limits<float>::infinity();
constexpr Sector k_sectors[] = {
    {-11.25f, 11.25f, 0},     {11.25f, 33.75f, 1},      {33.75f, 56.25f, 2},      {56.25f, 78.75f, 3},
    {78.75f, 101.25f, 4},     {101.25f, 123.75f, 5},    {123.75f, 146.25f, 6},    {146.25f, 168.75f, 7},
    {168.75f, k_far_angle, 8}, {-k_far_angle, -168.75f, 8}, {-168.75f, -146.25f, 9}, {-146.25f, -123.75f, 10},
    {-123.75f, -101.25f, 11}, {-101.25f, -78.75f, 12},  {-78.75f, -56.25f, 13},   {-56.25f, -33.75f, 14},
    {-33.75f, -11.25f, 15},
};

void biogun_faces(c_med& gun) {
    for (const Sector& s : k_sectors)
        if (gun.f12 > s.above && gun.f12 < s.below) gun.frame = s.frame;
}

// ---- The laser ------------------------------------------------------------------------------------

// Where each facing's laser leaves the gun, and the direction its segments take.
struct Muzzle {
    float dx, dy;
    int dir;
};
constexpr Muzzle k_muzzles[] = {
    {41.0f, 30.0f, 3},  {31.0f, 30.0f, 9},  {27.0f, 32.0f, 4},  {25.0f, 35.0f, 10},
    {24.0f, 41.0f, 5},  {24.0f, 45.0f, 11}, {28.0f, 49.0f, 6},  {33.0f, 50.0f, 12},
    {41.0f, 51.0f, 7},  {48.0f, 53.0f, 13}, {53.0f, 49.0f, 8},  {55.0f, 44.0f, 14},
    {58.0f, 40.0f, 1},  {56.0f, 36.0f, 15}, {52.0f, 32.0f, 2},  {48.0f, 30.0f, 16},
};
constexpr int k_laser_shot = 49;

// The box the gun must show in the grown view for its laser to come on.
constexpr float k_sight_dx = 34.0f;
constexpr float k_sight_dy = 22.0f;
constexpr int k_sight_w = 14;
constexpr int k_sight_h = 32;

bool firing(const c_med& gun) { return gun.timer == k_laser_on && gun.state < k_burning && gun.i6 == 0; }

void laser_grows(c_med& gun) {
    if (anim_clock_4 == 0 && gun.i14 < k_longest_laser && firing(gun)) gun.i14 += 1;
}

// The period runs only in a game that has one; a period that does not advance switches nothing.
void laser_period(c_med& gun) {
    const int* period = by_difficulty_only(k_laser_period);
    if (period == nullptr) return;
    gun.i12 = add_wrapped(gun.i12, 1) % *period;
    if (gun.i12 == k_laser_on_at && gun.state < k_burning &&
        touches_grown_view(actor_box(gun, k_sight_dx, k_sight_dy, k_sight_w, k_sight_h))) {
        gun.timer = k_laser_on;
        play_sfx(snd_laser, sfx_channel_6, 0);
    }
    if (gun.i12 == k_laser_off_at) {
        gun.timer = k_laser_off;
        gun.i14 = 0;
    }
}

// A frame outside the sixteen facings fires nothing.
void laser_fires(const c_med& gun) {
    if (anim_clock_2 != 0 || !firing(gun)) return;
    if (gun.frame < 0 || gun.frame >= static_cast<int>(std::size(k_muzzles))) return;
    const Muzzle& m = k_muzzles[static_cast<size_t>(gun.frame)];
    spawn_enemy_shot(k_laser_shot, trunc_to_int(gun.x + m.dx), trunc_to_int(gun.y + m.dy), 0, 0.0f, 0, 0, 0.0f, 0,
                     m.dir, 0);
}

// ---- Burning --------------------------------------------------------------------------------------

constexpr int k_burn_frames = 50;
constexpr int k_burn_points = 40;  // to the last hitter on every beat of anim_clock_7
constexpr int k_debris_shot = 406;
constexpr float k_debris_dx = 44.0f;
constexpr float k_debris_dy = 65.0f;
constexpr int k_debris_variant = 2;
constexpr float k_debris_spread = 2.0f;
constexpr int k_debris_pattern = 8;
constexpr int k_debris_life = 10;
constexpr float k_debris_headings[] = {0.0f, 180.0f};

void biogun_burns(c_med& gun) {
    gun.i4 = add_wrapped(gun.i4, 1);
    if (anim_clock_7 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        award_points(gun, k_burn_points);
    }
    if (anim_clock_5 == 0)
        for (float heading : k_debris_headings)
            spawn_enemy_shot(k_debris_shot, trunc_to_int(gun.x + k_debris_dx), trunc_to_int(gun.y + k_debris_dy), 0,
                             heading, 0, k_debris_variant, k_debris_spread, k_debris_pattern, 0, k_debris_life);
    if (gun.i4 >= k_burn_frames) gun.remove = 1;
}

}  // namespace

void behave_biogun(c_med& gun) {
    laser_grows(gun);
    biogun_turns(gun);
    biogun_faces(gun);
    laser_period(gun);
    laser_fires(gun);
    const int* limit = hit_limit_for_players(k_hit_limit);
    if (limit != nullptr && gun.damage > *limit) gun.state = k_burning;
    if (gun.state == k_burning) biogun_burns(gun);
}

}  // namespace zv
