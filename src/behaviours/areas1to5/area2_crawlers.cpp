/*
 * Runs area 2's glass pods and the crawlers inside them. A pod that takes more damage than its
 * difficulty allows spends about 60 updates breaking, with scoring blasts. It then spawns shot
 * type 16 at its own position and scatters 46 splinters and 81 drops. A crawler reads its floor
 * from its spawn x on its first update, falls to that floor and crawls left on a 52-update cycle;
 * past its hit limit it burns, splits into six shots and is removed. Removing a destroyed crawler
 * sets area2_event_done, which stops any crawler from earning "Let_them_crawl" afterwards.
 */
#include "behaviours/areas1to5/area2_crawlers.h"

#include <iterator>

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Crawler -----------------------------------------------------------------------------------------

constexpr int k_crawler_dropping = 0;
// A crawler drops (0), crawls (1) once it lands, and enters 2 from either state when its damage
// passes the limit.
constexpr int k_crawler_crawling = 1;
constexpr int k_crawler_destroyed = 2;

constexpr float k_crawler_drop_speed = 3.0f;
constexpr int k_crawl_cycle = 52;
constexpr int k_crawler_last_blast = 36;  // explosions while i1 is at most this
// The burn counts in i1: blasts while i1 is 1 to 36, the break when it reaches 37, and removal
// once it passes 44, so the wreck stays eight updates after breaking.
constexpr int k_crawler_breaks_at = 37;
constexpr int k_crawler_gone_after = 44;
constexpr int k_crawler_points_per_blast = 50;
constexpr int k_let_them_crawl_floor = 3;          // the third crawler, the one that may be left behind
constexpr float k_let_them_crawl_behind = 100.0f;  // pixels left of the view's left edge

// Each pod releases its crawler where it stands, so the crawler knows its floor by the x it was
// made at: row n is floor n + 1. A crawler made anywhere else has no floor.
struct CrawlerFloor {
    float created_x;
    float floor_y;
};
// Matched by exact float equality, so a spawn at 2620.0 gets floor 2 at y 1305, while one at
// 2620.5 gets floor 0 and never lands.
constexpr CrawlerFloor k_crawler_floors[] = {{963.0f, 1923.0f}, {2620.0f, 1305.0f}, {3362.0f, 720.0f}, {1990.0f, 1614.0f}};

// The crawl: the frame changes at these steps of the cycle; frames 1 and 3 move it left.
struct CrawlStep {
    int timer;
    int frame;
};
// Since frames 1 and 3 move it, the crawler advances on timer 0 to 8 and 26 to 34, 18 of 52
// updates; at speed 1.3 that is 23.4 pixels a cycle.
constexpr CrawlStep k_crawl_steps[] = {{0, 1}, {9, 2}, {26, 3}, {35, 0}};

const DifficultyRow<float> k_crawl_speed{1.3f, 1.3f, 1.2f, 1.2f, 1.4f, 1.4f};
const DifficultyRow<int> k_crawler_hit_limit{38, 58, 56, 80, 68, 100};

// The six pieces the wreck breaks into: heading in degrees and speed.
struct CrawlerPiece {
    float heading;
    float speed;
};
constexpr CrawlerPiece k_crawler_pieces[] = {{225.0f, 7.0f}, {195.0f, 8.0f}, {150.0f, 6.0f},
                                             {115.0f, 7.5f}, {95.0f, 6.6f},  {260.0f, 6.0f}};

// The first matching row wins; a spawn x in no row gives 0.
int floor_at_creation(float x) {
    for (size_t row = 0; row < std::size(k_crawler_floors); ++row)
        if (k_crawler_floors[row].created_x == x) return static_cast<int>(row) + 1;
    return 0;
}

void crawler_drop(c_med& crawler) {
    crawler.y += k_crawler_drop_speed;
    // Floor 0, or any number outside the table, leaves the crawler falling 3 pixels an update
    // without ever reaching the crawl state.
    if (crawler.i7 < 1 || crawler.i7 > static_cast<int>(std::size(k_crawler_floors))) return;
    const float floor_y = k_crawler_floors[crawler.i7 - 1].floor_y;
    if (crawler.y > floor_y) {
        crawler.y = floor_y;
        crawler.state = k_crawler_crawling;
    }
}

void crawler_crawl(c_med& crawler) {
    for (const CrawlStep& step : k_crawl_steps)
        if (crawler.timer == step.timer) crawler.frame = step.frame;
    // Without a difficulty row the frame still changes but x does not.
    if (crawler.frame != 1 && crawler.frame != 3) return;
    if (const float* speed = by_difficulty(k_crawl_speed)) crawler.x -= *speed;
}

void crawler_burn(c_med& crawler) {
    crawler.i1 = add_wrapped(crawler.i1, 1);
    // Blasts come only on updates where anim_clock_7 is 0, and each pays 50 points.
    if (crawler.i1 > k_crawler_last_blast || anim_clock_7 != 0) return;
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float dx = math_rnd_range(15.0f, -15.0f);
    const float dy = math_rnd_range(15.0f, -15.0f);
    spawn_explosion(trunc_to_int(crawler.x + dx), trunc_to_int(crawler.y + dy), 2);
    award_points(crawler, k_crawler_points_per_blast);
}

void crawler_break_apart(const c_med& crawler) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const int x = trunc_to_int(crawler.x);
    const int y = trunc_to_int(crawler.y + 11.0f);
    for (const CrawlerPiece& piece : k_crawler_pieces)
        spawn_enemy_shot(425, x, y, 0, piece.heading, 0, 0, piece.speed, 0, 0, 0);
}

// Leaving the third crawler alive behind the view earns "Let_them_crawl", but only while no
// crawler of this area has been destroyed to the end.
void crawler_left_behind(const c_med& crawler) {
    // Checked every update in any state; the net flag is set on every qualifying update, the
    // achievement flag only once.
    if (crawler.i7 != k_let_them_crawl_floor || area2_event_done != 0) return;
    if (!(crawler.x < camera_x - k_let_them_crawl_behind)) return;
    if (ach_let_them_crawl == 0) ach_let_them_crawl = 1;
    net_let_them_crawl = 1;
}

// ---- Crawler pod -------------------------------------------------------------------------------------

constexpr int k_pod_intact = 0;
constexpr int k_pod_breaking = 2;
constexpr int k_pod_broken = 3;
constexpr int k_pod_broken_frame = 1;
constexpr int k_pod_breaks_after = 60;
constexpr int k_pod_release_at = 61;
constexpr int k_pod_splinters = 46;
constexpr int k_pod_drops = 81;
constexpr int k_pod_points_per_blast = 30;

const DifficultyRow<int> k_pod_hit_limit{22, 32, 30, 43, 40, 55};

void pod_bubble(const c_med& pod) {
    const float rise = math_rnd_range(1.0f, 2.0f);
    const float dx = math_rnd_range(20.0f, -20.0f);
    spawn_enemy_shot(15, trunc_to_int(pod.x + dx), trunc_to_int(pod.y + 27.0f), 0, rise, 0, 0, pod.y - 26.0f, 0, 0, 0);
}

void pod_splinter(const c_med& pod) {
    // Each draw goes into its own local before the call, which fixes the order of the draws; a
    // call's arguments have no guaranteed evaluation order.
    const float look_draw = math_rnd(3.0f);
    const int look = trunc_to_int(look_draw);
    const float spin_draw = math_rnd(20.0f);
    const int spin = trunc_to_int(spin_draw);
    const float lift_draw = math_rnd(1.0f);
    const float lift = lift_draw + 1.0f;
    const float push_draw = math_rnd(3.0f);
    const float push = 1.5f - push_draw;
    const float dy_draw = math_rnd(44.0f);
    const float dy = 22.0f - dy_draw;
    const float dx_draw = math_rnd(40.0f);
    const float dx = 20.0f - dx_draw;
    spawn_enemy_shot(108, trunc_to_int(pod.x + dx), trunc_to_int(pod.y + dy), 0, push, 0, 0, lift, 0, spin, look);
}

void pod_drop(const c_med& pod) {
    const float look_draw = math_rnd(4.0f);
    const int look = trunc_to_int(look_draw);
    const float life_draw = math_rnd(15.0f);
    const int life = trunc_to_int(25.0f + life_draw);
    const float lift_draw = math_rnd(1.5f);
    const float lift = 0.8f + lift_draw;
    const float landing_draw = math_rnd(20.0f);
    const int landing = trunc_to_int(pod.y + 40.0f + landing_draw);
    const float push_draw = math_rnd(6.0f);
    const float push = push_draw - 3.0f;
    const float dy_draw = math_rnd(54.0f);
    const float dy = 27.0f - dy_draw;
    const float dx_draw = math_rnd(44.0f);
    const float dx = 22.0f - dx_draw;
    spawn_enemy_shot(82, trunc_to_int(pod.x + dx), trunc_to_int(pod.y + dy), 1, push, 0, landing, lift, 0, life, look);
}

// The glass gives: the crawler leaves through its carrier, the splinters and the tank's liquid fly.
// The splinters count in i18 and the drops in i14, as loops that stop one past their last piece.
void pod_release(c_med& pod) {
    spawn_enemy_shot(16, trunc_to_int(pod.x), trunc_to_int(pod.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    play_sfx(snd_glass, sfx_channel_6, 0);
    // The loops leave i18 at 47 and i14 at 82. A broken pod no longer advances i14, so moving it
    // past 61 is what keeps the release from repeating on every later update.
    for (pod.i18 = 1; pod.i18 <= k_pod_splinters; ++pod.i18) pod_splinter(pod);
    for (pod.i14 = 1; pod.i14 <= k_pod_drops; ++pod.i14) pod_drop(pod);
}

void pod_blast(const c_med& pod) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float dy = math_rnd(76.0f);
    const float dx = math_rnd(40.0f);
    spawn_enemy_shot(109, trunc_to_int(pod.x + 20.0f - dx), trunc_to_int(pod.y + 32.0f - dy), 2, 0.0f, 0, 0, 0.0f, 0, 0,
                     0);
    award_points(pod, k_pod_points_per_blast);
}

}  // namespace

void behave_crawler(c_med& crawler) {
    // This code sets i14 to 1 and never clears it, so the floor is read once, from the spawn x,
    // before the crawler has moved.
    if (crawler.i14 == 0) {
        crawler.i7 = floor_at_creation(crawler.x);
        crawler.i14 = 1;
    }
    if (crawler.state == k_crawler_dropping) crawler_drop(crawler);
    // The cycle runs in every state, the drop included, so the crawl can begin at any step; the
    // current frame holds until the next step in k_crawl_steps.
    crawler.timer = add_wrapped(crawler.timer, 1) % k_crawl_cycle;
    if (crawler.state == k_crawler_crawling) crawler_crawl(crawler);
    const int* limit = by_difficulty(k_crawler_hit_limit);
    // The check repeats each update, even in state 2; without a difficulty row the crawler can't
    // be destroyed.
    if (limit != nullptr && crawler.damage > *limit) crawler.state = k_crawler_destroyed;
    if (crawler.state == k_crawler_destroyed) crawler_burn(crawler);
    // Only the burn advances i1, so the break happens once, on the update i1 reaches 37.
    if (crawler.i1 == k_crawler_breaks_at) crawler_break_apart(crawler);
    crawler_left_behind(crawler);
    if (crawler.i1 > k_crawler_gone_after) {
        crawler.remove = 1;
        area2_event_done = 1;
    }
}

void behave_crawler_pod(c_med& pod) {
    if (pod.state < k_pod_breaking && anim_clock_8 == 0) pod_bubble(pod);
    const int* limit = by_difficulty(k_pod_hit_limit);
    // Only an intact pod can start breaking; later damage has no effect here.
    if (pod.state == k_pod_intact && limit != nullptr && pod.damage > *limit) pod.state = k_pod_breaking;
    // If i1 and i14 start at 0, they climb together: at 61 the pod turns broken and, in the same
    // update, the release fires.
    if (pod.state == k_pod_breaking) {
        pod.i1 = add_wrapped(pod.i1, 1);
        pod.i14 = add_wrapped(pod.i14, 1);
        if (pod.i1 > k_pod_breaks_after) {
            pod.state = k_pod_broken;
            pod.frame = k_pod_broken_frame;
        }
    }
    if (pod.i14 == k_pod_release_at) pod_release(pod);
    // Blasts run only while breaking, so none comes on the update the pod turns broken.
    if (pod.state == k_pod_breaking && anim_clock_7 == 0) pod_blast(pod);
}

}  // namespace zv
