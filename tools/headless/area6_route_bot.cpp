// area6_route_bot: plays area 6 from a saved slot as a careful player would and writes the keys it
// pressed as a headless input, so that a route through the living area can be found in minutes
// instead of by hand. It runs the real game on the manual clock; after every update it looks at
// player 1, the enemy shots, the actors and the grid units, and picks the keys of the next update.
//
// The plan (one step a line) says where to go, as a player would read a map:
//   walk N|S|E|W X Y     walk that way until past X (E, W) or Y (N, S), keeping to the line of the
//                        other coordinate
//   face DIR             turn to DIR (N, NE, E, ... NW) with a tap of its keys
//   wait N               stand N updates where he stands (firing the way he faces)
//   tune M H R N S       from here on: the margin, horizon, engage range, engage limit and seed of
//                        the options below
//   boss Y [D]           fight the area-6 boss: stand under its weak spot on the line Y (or as far
//                        south as he gets; with D, no further than D below the weak spot's foot,
//                        as his shots carry only so far here), facing north and firing, until it
//                        counts as beaten
//   out                  let go of every key while the game walks him out; done where his walk ends
// Fire is held from the first update of the plan. Each update the bot tries the nine choices
// (stand, or one of the eight directions held on) a short way ahead: where the body would be,
// frame by frame (the terrain's probes included), against where every harmful thing would be (a
// pod on its circle, anything else on its last motion). The plan's own move wins when nothing
// touches or crowds it within the horizon; otherwise the choice that stays untouched longest, then
// the least crowded, then the one nearest the plan's move. Near a woken unit, a creeping mine or a
// horm he turns to it and fires; a gun that one of his eight ways hits from where he stands he
// shoots at, for a while, before walking on.
//
// While he fights the boss the bot foresees rather than guesses: every few updates a copy of the
// game (fork) plays on with him standing, firing, and hands back the boxes that would kill him after
// each update (the boss's body, arm links, claws, grip and beams, and the shots, as the contact rules
// test them); a striking claw is reckoned from its own rules, as it flies at where he stood. Besides
// the nine choices he may hold a way for a while and then stand.
//
// With --look, every that many updates the run also plays copies of itself ahead (fork) with each
// of a set of settings and goes on with the best; a branch that dies beyond the deaths allowed
// goes back and tries the next (see Lookahead). With --guard, every that many updates a copy plays
// on as the bot would; where he dies in it, copies try holds instead and the run takes the one
// that keeps him alive (see Guard).
//
// The written input replays the same game in zentrovar_headless: the keys are injected after an
// update exactly where a script's lines for the next update would be. The bot opens no sound
// device (a copied process must not wait on a mixer thread it does not have); the game plays the
// same without one.
//
//   area6_route_bot PLAN OUT.input [--updates N] [--start U] [--margin M] [--horizon H] [--seed S]
//                   [--engage R] [--limit N] [--set "NAME VALUE"]... [--look K [--ahead A]
//                   [--branches B] [--deaths D]] [--guard G [--guard-ahead F] [--jobs J]]
//                   [--goal P] [--after T] [--prefix INPUT:U]
// (R: how near an awake unit, a mine or a horm draws his fire; N: updates he faces one thing
// before going on past it; K: updates between looks ahead, A: how far each looks, B: settings a
// look may fall back on, D: deaths allowed on the whole way; G: updates between the guard's
// looks, F: how far each looks (120), J: copies played at once (6); P: the plan is done once
// area_progress reaches P; T: the run ends T updates after the plan is done (300); INPUT:U: the
// key lines of INPUT up to update U are played first, in place of the title's keys, and written
// at the head of OUT.)
//
// Run from a folder holding data/content.pak and data/save_1.dat. The last line on stdout is a JSON
// summary: plan steps done, update reached, lives, deaths, position; with --look the run ends as
// soon as a branch has finished the plan (or none can), saying which on stderr.
#include <GLFW/glfw3.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/hit_rectangles.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "platform/error.h"
#include "platform/input.h"
#include "players/player.h"
#include "bot_input.h"
#include "runner.h"
#include "script.h"

namespace {

using namespace zv;

struct Step {
    enum Kind { walk, face, wait, tune, boss, out } kind = walk;
    int dx = 0, dy = 0;  // walk and face: the direction
    float x = 0, y = 0;  // walk: the target; boss: y, the line he fights from
    int n = 0;           // wait: updates
    int margin = 0, horizon = 0, engage = 0, limit = 0, seed = 0;  // tune
};

struct Rect {
    float x, y, w, h;
};

bool touch(const Rect& a, const Rect& b) { return a.x <= b.x + b.w && a.x + a.w >= b.x && a.y <= b.y + b.h && a.y + a.h >= b.y; }

// A harmful thing as seen this update, with the motion of its middle since the last one.
struct Hazard {
    Rect r;
    float vx = 0, vy = 0;
    // A pod circles its point: its box at t updates ahead follows the circle, not a line.
    bool pod = false;
    float cx = 0, cy = 0;
    int phase = 0;
    // A thing that is not there yet (a beam about to come on) is there from update `from` ahead.
    int from = 0;
    // A thing whose way is known (a striking claw) follows it: its box 1, 2, ... updates ahead.
    std::vector<Rect> path;
    Rect at_time(int t) const;
};

// A pod's circle: 30 pixels about its point, its phase 200 on each update, turned into degrees and
// then radians as the pod does it.
Rect Hazard::at_time(int t) const {
    if (!path.empty()) return path[std::size_t(std::clamp(t - 1, 0, int(path.size()) - 1))];
    if (!pod) return {r.x + vx * float(t), r.y + vy * float(t), r.w, r.h};
    const double angle = double(phase + 200 * (t - 1)) * M_PI / 360.0 * M_PI / 180.0;
    const float px = cx + vx * float(t) + 30.0f * float(std::sin(angle));
    const float py = cy + vy * float(t) + 30.0f * float(std::cos(angle));
    return {std::trunc(px - 4), std::trunc(py - 4), r.w, r.h};
}

// The game's key codes and the window keys that give them.
constexpr int k_left = 37, k_up = 38, k_right = 39, k_down = 40, k_fire = 68;
int glfw_of(int code) {
    switch (code) {
        case k_left: return GLFW_KEY_LEFT;
        case k_up: return GLFW_KEY_UP;
        case k_right: return GLFW_KEY_RIGHT;
        case k_down: return GLFW_KEY_DOWN;
        case k_fire: return GLFW_KEY_D;
        default: return 0;
    }
}

std::pair<int, int> direction(const std::string& d) {
    int dx = 0, dy = 0;
    for (char c : d) {
        if (c == 'N') dy = -1;
        if (c == 'S') dy = 1;
        if (c == 'E') dx = 1;
        if (c == 'W') dx = -1;
    }
    return {dx, dy};
}

std::vector<Step> read_plan(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the plan " + path);
    std::vector<Step> plan;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string kind, d;
        if (!(words >> kind)) continue;
        Step s;
        if (kind == "walk") {
            words >> d >> s.x >> s.y;
            std::tie(s.dx, s.dy) = direction(d);
        } else if (kind == "face") {
            s.kind = Step::face;
            words >> d;
            std::tie(s.dx, s.dy) = direction(d);
        } else if (kind == "wait") {
            s.kind = Step::wait;
            words >> s.n;
        } else if (kind == "boss") {
            s.kind = Step::boss;
            words >> s.y;
            if (!(words >> s.n)) s.n = 0;
        } else if (kind == "out") {
            s.kind = Step::out;
        } else if (kind == "tune") {
            s.kind = Step::tune;
            words >> s.margin >> s.horizon >> s.engage >> s.limit >> s.seed;
        } else {
            throw std::runtime_error("unknown plan step: " + line);
        }
        plan.push_back(s);
    }
    return plan;
}

// ---- What can kill him ---------------------------------------------------------------------------

Rect at(float x, float y, float dx, float dy, float w, float h) { return {std::trunc(x + dx), std::trunc(y + dy), w, h}; }

std::optional<Rect> shot_rect(const c_pats& s) {
    switch (s.kind) {
        case 48: case 51: case 59: if (s.state < 3) return at(s.x, s.y, -3, -3, 5, 5); break;
        case 49: if (s.state == 0) return at(s.fb, s.fa, -3, -3, 5, 5); break;
        case 53: if (s.ib == 1) return at(s.fb, s.fa, -9, -7, 22, 19); break;
        case 54: return at(s.x, s.y, -float(s.variant), -float(s.variant), float(s.dir), float(s.dir));
        case 56: return at(s.x, s.y, -5, -4, 9, 9);
        case 57: if (s.frame < 4) return at(s.x, s.y, -float(s.sprite), -float(s.sprite), float(s.dir), float(s.dir)); break;
        case 58:
            if (s.state == 1) return at(s.x, s.y, -3, 0, 7, 12);
            if (s.state == 2) return at(s.x, s.y, -3, -11, 7, 12);
            break;
        case 60: if (s.dir == 1) return at(s.x, s.y, -float(s.sprite), -20, float(s.sprite) * 2, 200); break;
        case 61: if (s.state < 3) return at(s.x, s.y, -3, -3, 6, 6); break;
        case 62: if (s.state < 4) return at(s.x, s.y, -3, -3, 5, 5); break;
        case 414: return at(s.x, s.y, -6, -6, 12, 12);
        default: break;
    }
    return std::nullopt;
}

std::optional<Rect> actor_rect(const c_med& a) {
    switch (a.kind) {
        case 58: return at(a.x, a.y, 8, 8, 18, 18);
        case 59: return at(a.f2, a.f3, -4, -4, 9, 9);
        case 61: return at(a.x, a.y, -14, -10, 28, 20);
        case 65: if (a.frame < 4) return at(a.x, a.y, -float(a.i14), -float(a.i14), float(a.i18), float(a.i18)); break;
        case 66: if (a.i6 == 0) return at(a.x, a.y, -12, -19, 19, 16); break;
        // A mine goes off under him and its blast grows to 28 pixels about it: keep clear of that.
        case 67: if (a.i6 == 0) return at(a.x, a.y, -14, -14, 28, 28); break;
        case 68: if (a.state < 3) return at(a.x, a.y, -17, -6, 35, 16); break;
        case 70: if (a.i6 == 0) return at(a.x, a.y, -10, -9, 23, 21); break;
        default: break;
    }
    return std::nullopt;
}

// ---- The area-6 boss -------------------------------------------------------------------------------
// Until it is wrecked every piece of it kills: its body, the links of its arms, its claws (each about
// its point in boss_part_*, the outer pincer moved out by i17) and, while the claws are open, their
// grip; while its beams hang (state 20 once i1 passes 80, then state 21) a beam under each claw.
// A claw strikes from well above him: he looks this far ahead while he fights it.
constexpr int k_boss_horizon = 50;
// The foresight plays this far ahead, a fresh one every few updates.
constexpr int k_foresight_span = 70, k_foresight_every = 5;
constexpr int k_exit_reached = 13;  // his state once the exit walk has taken him out of the area
constexpr float k_weak_spot_foot = 147.0f;  // the weak spot's foot, below the boss's corner
constexpr int k_boss_kind = 71, k_boss_striking = 17, k_boss_widening = 20, k_boss_beams = 21, k_boss_dying = 22;

struct Piece {
    int dx, dy, w, h;
    int open_sign = 0;  // a claw's outer pincer moves out by i17
};
constexpr Piece k_boss_body[] = {{-21, 18, 230, 53}, {-21, 71, 26, 33}, {183, 71, 26, 33}, {18, 71, 152, 36},
                                 {58, 107, 74, 7},   {65, 114, 58, 10}, {79, 130, 30, 17}};
constexpr Piece k_right_claw[] = {{-9, -11, 23, 38}, {14, 10, 13, 17}, {-14, 17, 12, 21}, {0, 20, 17, 22, 1}};
constexpr Piece k_left_claw[] = {{-13, -11, 23, 38}, {-26, 10, 13, 17}, {3, 17, 12, 21}, {-16, 20, 17, 22, -1}};

Rect claw_piece(float px, float py, const Piece& part, int opening) {
    return at(px, py, float(part.dx + part.open_sign * opening), float(part.dy), float(part.w), float(part.h));
}

// The claw that strikes (B while i3 is 1, else A) once its heading is fixed (the aim is taken up to
// i1 129): where it will be on each of the next `horizon` updates, as the boss moves it: it rears
// up until i1 139, flies from 141 on along the heading ever faster, and stops once it has left the
// box x 835 to 1044, y up to 1780, at speed above 6.
std::vector<std::array<Rect, 4>> strike_path(const c_med& boss, int horizon) {
    const bool claw_b = boss.i3 == 1;
    float cx = claw_b ? boss_part_b_x : boss_part_a_x, cy = claw_b ? boss_part_b_y : boss_part_a_y;
    const double heading = double(claw_b ? boss.f17 : boss.f18) * M_PI / 180.0;
    float f2 = boss.f2, f3 = boss.f3;
    int i1 = boss.i1;
    bool stopped = false;
    std::vector<std::array<Rect, 4>> path;
    for (int t = 1; t <= horizon; ++t) {
        if (!stopped) {
            ++i1;
            if (i1 >= 81) {
                if (f3 > 0) f3 -= 0.07f;
                if (i1 < 140) {
                    if (f3 < 0) f3 = 0;
                    cy -= f3;
                }
            }
            if (i1 >= 141) {
                cx -= f2 * float(std::sin(heading));
                cy -= f2 * float(std::cos(heading));
                if (f2 < 9) f2 += 0.2f;
            }
            stopped = f2 > 6 && (cy > 1780 || cx < 835 || cx > 1044);
        }
        std::array<Rect, 4> parts{};
        for (std::size_t k = 0; k < 4; ++k) parts[k] = claw_piece(cx, cy, claw_b ? k_right_claw[k] : k_left_claw[k], boss.i17);
        path.push_back(parts);
    }
    return path;
}

class Bot {
public:
    Bot(std::vector<Step> plan, int start, float margin, int horizon, unsigned seed, int engage_range, int engage_limit)
        : plan_(std::move(plan)), start_(start), margin_(margin), horizon_(horizon), seed_(seed),
          engage_range_(engage_range), engage_limit_(engage_limit) {}

    void after_update(int u);
    // A key an input before the bot left held down.
    void assume_held(int code, bool down) { held_[code] = down; }
    // The settings the options and tune lines set.
    struct Settings {
        float margin;
        int horizon, engage, limit;
        unsigned seed;
    };
    void use(const Settings& s) {
        margin_ = s.margin;
        horizon_ = s.horizon;
        engage_range_ = s.engage;
        engage_limit_ = s.limit;
        seed_ = s.seed;
    }
    Settings settings() const { return {margin_, horizon_, engage_range_, engage_limit_, seed_}; }
    // How far along the plan he is: its steps done, then how near the walk's end he stands (or, in
    // the boss fight, how many hits its weak spot has taken).
    double progress() const {
        double d = 0;
        if (step < plan_.size() && plan_[step].kind == Step::walk)
            d = std::hypot(double(plan_[step].x - px), double(plan_[step].y - py));
        if (step < plan_.size() && plan_[step].kind == Step::boss && actor_list)
            for (const auto& a : *actor_list)
                if (a->kind == k_boss_kind) d = -double(a->i2);
        return double(step) * 10000.0 - d;
    }
    // With a goal the plan counts as done once area_progress reaches it.
    void set_goal(int goal) { goal_ = goal; }
    // The guard's pick: hold (dx, dy) in place of the bot's own choice up to update `until`.
    void hold_for(int dx, int dy, int until) {
        held_dx_ = dx;
        held_dy_ = dy;
        held_until_ = until;
    }
    // Whether the guard may look: he stands in play, on a step he moves himself.
    bool guarding() const {
        return alive_ && step < plan_.size() && plan_[step].kind != Step::out;
    }
    std::vector<std::string> lines;  // the input lines of the keys the bot pressed
    int deaths = 0;
    std::size_t step = 0;
    int last_update = 0;
    float px = 0, py = 0;
    int lives = 0;
    int game_over_update = -1;
    int done_update = -1;  // the update on which the last step of the plan was done
    std::size_t steps() const { return plan_.size(); }

private:
    void press(int u, int code, bool down) {
        if (held_[code] == down) return;
        held_[code] = down;
        fw_input_inject_key(glfw_of(code), down);
        lines.push_back(std::to_string(u + 1) + " key " + std::to_string(code) + (down ? " down" : " up"));
    }
    void hold_direction(int u, int dx, int dy) {
        press(u, k_left, dx < 0);
        press(u, k_right, dx > 0);
        press(u, k_up, dy < 0);
        press(u, k_down, dy > 0);
    }
    std::vector<Hazard> look();
    int look_horizon() const { return fighting_ ? std::max(horizon_, k_boss_horizon) : horizon_; }
    bool fighting_ = false;  // on a boss step
    float last_y_ = 0;       // where he stood the update before
    int stalled_ = 0;        // updates he has walked south without moving
    float floor_y_ = 1e9f;   // the line he cannot walk south of, once found
    // A moving point's speed and its change per update, and where that takes it t updates ahead.
    struct Course {
        float v = 0, a = 0;
        float at(int t) const { return v * float(t) + a * float(t) * float(t + 1) / 2; }
    };
    struct Track {
        bool seen = false, seen_v = false;
        float last = 0, v = 0;
    };
    Course course(float now, Track& track) const;
    Track boss_y_, claw_a_x_, claw_a_y_, claw_b_x_, claw_b_y_;
    void add_boss(const c_med& boss, std::vector<Hazard>& out);
    void add_strike(const c_med& boss, std::vector<Hazard>& out) const;
    std::vector<Rect> lethal_now() const;
    void foresee(int u);
    void record_foresight(int u);
    std::vector<std::vector<Rect>> foreseen_;  // [k]: what kills after update foreseen_from_ + 1 + k
    int foreseen_from_ = -1;
    bool foreseeing_ = false;  // a copy that plays ahead for the foresight
    int foresee_fd_ = -1, foresee_end_ = 0;
    int current_update_ = 0;
    int held_dx_ = 0, held_dy_ = 0, held_until_ = -1;
    int goal_ = 0;
    bool alive_ = false;  // player 1 stood in play (not dying) at the last update

public:
    bool foreseeing() const { return foreseeing_; }

private:
    // Holding (dx, dy) for the horizon: the first update his body touches a hazard (horizon + 1 for
    // none) and how closely they crowd him over the horizon, the near future weighing most.
    struct Outlook {
        int touch;
        float crowding;
    };
    // With `stop`, he holds (dx, dy) for that many updates and stands after.
    Outlook outlook(const c_player2& p, int dx, int dy, const std::vector<Hazard>& hazards, int stop = 1 << 30) const;
    bool probe_hits(float x, float y, int dx, int dy, int w, int h) const;
    void walk_one(float& x, float& y, int dx, int dy) const;

    std::vector<Step> plan_;
    int start_;
    float margin_;
    int horizon_;
    unsigned seed_;
    std::map<int, bool> held_;
    std::map<const void*, std::pair<float, float>> last_middle_;
    int wait_left_ = -1;
    float anchor_x_ = 0, anchor_y_ = 0;
    int aim_dx_ = 0, aim_dy_ = -1;
    bool was_dying_ = false;
    int face_turn_ = 0;  // updates of the turn left to hold
    std::size_t logged_step_ = std::size_t(-1);
    std::size_t tunes_passed_ = 0;  // the plan's steps are counted without its tune lines
    // Fighting: the thing he turns to and fires at, and how long he has faced each.
    std::optional<std::pair<int, int>> target_direction(const c_player2& p);
    std::map<const void*, int> engaged_;
    // A gun he fires at: its damage when last it grew, and the updates since; a gun whose damage
    // stands still that long (a wall between, or shut) is left.
    struct Wear {
        int damage = -1, still = 0;
    };
    std::map<const void*, Wear> wear_;
    static constexpr int k_wasted_fire = 120;
    int engage_range_;
    int engage_limit_;
    int gun_range_ = 170;
    // BOT_TRACE=FROM-TO prints the choices of those updates on stderr.
    int trace_from_ = std::getenv("BOT_TRACE") ? std::atoi(std::getenv("BOT_TRACE")) : -1;
    int trace_to_ = std::getenv("BOT_TRACE") && std::strchr(std::getenv("BOT_TRACE"), '-')
                        ? std::atoi(std::strchr(std::getenv("BOT_TRACE"), '-') + 1) : -1;
};

// The eight-way direction nearest the heading from (x, y) to (tx, ty).
std::pair<int, int> eight_way(float dx, float dy) {
    const double a = std::atan2(double(dy), double(dx));
    const int octant = int(std::lround(a / (M_PI / 4))) & 7;  // 0 east, 2 south, 4 west, 6 north
    static const int ways[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    return {ways[octant][0], ways[octant][1]};
}

// Where his normal shot leaves and which way it flies, by aim 1..8.
struct Muzzle {
    int dx, dy;  // the way
    float ox, oy;  // from his corner
};
constexpr Muzzle k_muzzles[9] = {{0, 0, 0, 0},  {0, 1, 14, 26}, {0, -1, 22, 1}, {1, 0, 34, 16}, {-1, 0, 2, 13},
                                 {1, 1, 30, 23}, {-1, 1, 6, 23}, {1, -1, 29, 4}, {-1, -1, 5, 4}};

// Whether a shot from (ox, oy) flying (dx, dy) crosses the rectangle within reach.
bool crosses(float ox, float oy, int dx, int dy, const Rect& r, float reach) {
    const float step = 2.0f;
    for (float d = 0; d <= reach; d += step) {
        const float k = dx != 0 && dy != 0 ? d * 0.7071f : d;
        const float x = ox + float(dx) * k, y = oy + float(dy) * k;
        if (x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h) return true;
    }
    return false;
}

// The rectangle his shots hit on a gun that stands and fires, if it can be hit now.
std::optional<Rect> gun_rect(const c_med& a) {
    switch (a.kind) {
        case 57: if (a.state <= 2) return at(a.x, a.y, 34, 25, 14, 28); break;
        case 58: return at(a.x, a.y, 8, 8, 18, 18);
        case 64: if (a.frame == 2) return at(a.x, a.y, -10, -8, 21, 18); break;  // open
        case 68: if (a.state < 3) return at(a.x, a.y, -17, -6, 35, 16); break;
        case 70: return at(a.x, a.y, -10, -9, 23, 21);
        default: break;
    }
    return std::nullopt;
}

// What to fire at: the nearest awake unit, creeping mine or horm within reach (turned to by the
// nearest of the eight ways), or a gun that one of his eight ways hits from where he stands; none
// he has already faced too long.
std::optional<std::pair<int, int>> Bot::target_direction(const c_player2& p) {
    const float cx = p.x + 18, cy = p.y + 21;
    const void* best = nullptr;
    float best_d = 1e9f;
    std::pair<int, int> best_way{0, 0};
    const c_med* best_gun = nullptr;
    auto consider = [&](const void* key, float d, std::pair<int, int> way, const c_med* gun = nullptr) {
        if (d >= best_d) return;
        if (auto it = engaged_.find(key); it != engaged_.end() && it->second > engage_limit_) return;
        if (auto it = wear_.find(key); gun != nullptr && it != wear_.end() && it->second.still > k_wasted_fire) return;
        best_gun = gun;
        best = key;
        best_d = d;
        best_way = way;
    };
    auto toward = [&](const void* key, float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        if (d < float(engage_range_)) consider(key, d, eight_way(x - cx, y - cy));
    };
    if (unit_list)
        for (const auto& u : *unit_list)
            if (!u->dead && (u->speed > 0 || std::hypot(u->x - cx, u->y - cy) < 70)) toward(u.get(), u->x - 1, u->y + 3);
    if (actor_list)
        for (const auto& a : *actor_list) {
            if (a->kind == 67 && a->i6 == 0) toward(a.get(), a->x, a->y);
            if (a->kind == 61) toward(a.get(), a->x, a->y);
            if (auto r = gun_rect(*a)) {
                const float d = std::hypot(r->x + r->w / 2 - cx, r->y + r->h / 2 - cy);
                if (d > float(gun_range_)) continue;
                const Rect aim_at{r->x + 1, r->y + 1, r->w - 2, r->h - 2};
                for (int aim = 1; aim <= 8; ++aim) {
                    const Muzzle& m = k_muzzles[aim];
                    if (crosses(p.x + m.ox, p.y + m.oy, m.dx, m.dy, aim_at, float(gun_range_) + 20)) {
                        consider(a.get(), d, {m.dx, m.dy}, a.get());
                        break;
                    }
                }
            }
        }
    if (best == nullptr) return std::nullopt;
    ++engaged_[best];
    if (best_gun != nullptr) {
        Wear& w = wear_[best];
        w.still = best_gun->damage != w.damage ? 0 : w.still + 1;
        w.damage = best_gun->damage;
    }
    return best_way;
}

std::vector<Hazard> Bot::look() {
    std::vector<Hazard> out;
    std::map<const void*, std::pair<float, float>> middles;
    auto add = [&](const void* key, Rect r, const c_med* pod = nullptr) -> Hazard& {
        Hazard h;
        h.r = r;
        if (pod != nullptr) {
            h.pod = true;
            h.cx = pod->x;
            h.cy = pod->y;
            h.phase = pod->timer;
            r = Rect{pod->x, pod->y, 0, 0};  // its motion is its point's
        }
        const float mx = r.x + r.w / 2, my = r.y + r.h / 2;
        if (auto it = last_middle_.find(key); it != last_middle_.end()) {
            h.vx = mx - it->second.first;
            h.vy = my - it->second.second;
            // A jump is a new thing in an old record's place, not a motion.
            if (std::fabs(h.vx) > 8 || std::fabs(h.vy) > 8) h.vx = h.vy = 0;
        }
        middles[key] = {mx, my};
        out.push_back(h);
        return out.back();
    };
    // While he fights the boss the shots and its pieces are foreseen (see foresee); only a
    // striking claw's way, which follows him, is reckoned here.
    const bool foreseen = fighting_ && foreseen_from_ >= 0;
    if (foreseen && actor_list)
        for (const auto& a : *actor_list)
            if (a->kind == k_boss_kind && a->state == k_boss_striking && a->i1 >= 130) add_strike(*a, out);
    if (enemy_shot_list && !foreseen)
        for (const auto& s : *enemy_shot_list) {
            // A claw's beam comes on at 80 and widens to 7 either side: it is taken at its full width
            // from the first, and ahead of its coming on.
            if (s->kind == 60) {
                if (s->dir != 3) add(s.get(), at(s->x, s->y, -7, -20, 14, 200)).from = s->dir == 1 ? 0 : 80 - s->state;
                continue;
            }
            if (auto r = shot_rect(*s)) add(s.get(), *r);
        }
    if (actor_list && !foreseen)
        for (const auto& a : *actor_list)
            if (a->kind == k_boss_kind && a->state > 0 && a->state < k_boss_dying) add_boss(*a, out);
    if (actor_list)
        for (const auto& a : *actor_list)
            if (auto r = actor_rect(*a)) add(a.get(), *r, a->kind == 59 ? a.get() : nullptr);
    if (unit_list)
        for (const auto& u : *unit_list) {
            if (u->dead) continue;
            add(u.get(), at(u->x, u->y, -13, -12, 24, 24));
        }
    last_middle_ = std::move(middles);
    return out;
}

// The boss's pieces move with its body (y) and its two claw points: each point's course ahead is
// taken from its speed and the change of its speed over the last update (its fall, lunge, swings
// and patrols brake and turn at a steady rate), so a piece's box follows a bend, not a line.
Bot::Course Bot::course(float now, Track& track) const {
    Course c;
    if (track.seen) {
        c.v = now - track.last;
        c.a = track.seen_v ? c.v - track.v : 0.0f;
        // A jump (a new state setting a point) is no motion.
        if (std::fabs(c.v) > 12) c.v = c.a = 0;
        if (std::fabs(c.a) > 0.3f) c.a = 0;
        track.seen_v = true;
    }
    track.seen = true;
    track.last = now;
    track.v = c.v;
    return c;
}

void Bot::add_boss(const c_med& boss, std::vector<Hazard>& out) {
    const int horizon = std::max(horizon_, k_boss_horizon);
    const Course body = course(boss.y, boss_y_);
    const Course ax = course(boss_part_a_x, claw_a_x_), ay = course(boss_part_a_y, claw_a_y_);
    const Course bx = course(boss_part_b_x, claw_b_x_), by = course(boss_part_b_y, claw_b_y_);
    // A box at an offset from a moving point, over the horizon.
    auto follow = [&](Rect r, const Course& cx, const Course& cy, int from = 0) {
        Hazard h;
        h.r = r;
        h.vx = cx.v;
        h.vy = cy.v;
        h.from = from;
        for (int t = 1; t <= horizon; ++t)
            h.path.push_back({std::trunc(r.x + cx.at(t)), std::trunc(r.y + cy.at(t)), r.w, r.h});
        out.push_back(h);
    };
    const Course still;
    for (const Piece& part : k_boss_body)
        follow(at(boss.x, boss.y, float(part.dx), float(part.dy), float(part.w), float(part.h)), still, body);
    // The links of each arm: from the shoulder to the claw; taken to move as the body and the claw
    // do, half each.
    const auto links = area6_boss_arm_link_rects(boss);
    for (std::size_t i = 0; i < links.size(); ++i) {
        const bool arm_b = i < links.size() / 2;  // the first arm reaches to claw B
        const Course& cx = arm_b ? bx : ax;
        const Course& cy = arm_b ? by : ay;
        follow(Rect{float(links[i].x), float(links[i].y), float(links[i].w), float(links[i].h)},
               Course{cx.v / 2, cx.a / 2}, Course{(cy.v + body.v) / 2, (cy.a + body.a) / 2});
    }
    const bool striking = boss.state == k_boss_striking && boss.i1 >= 130;
    const bool b_strikes = boss.i3 == 1;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!striking || !b_strikes) follow(claw_piece(boss_part_b_x, boss_part_b_y, k_right_claw[k], boss.i17), bx, by);
        if (!striking || b_strikes) follow(claw_piece(boss_part_a_x, boss_part_a_y, k_left_claw[k], boss.i17), ax, ay);
    }
    if (striking) add_strike(boss, out);
    if (boss.i14 == 1) {
        follow(at(boss_part_b_x - float(boss.i26), boss_part_b_y - float(boss.i27), 0, 0, float(boss.i28), float(boss.i29)), bx, by);
        follow(at(boss_part_a_x + float(boss.i26) - 35, boss_part_a_y - float(boss.i27), 0, 0, float(boss.i28), float(boss.i29)), ax, ay);
    }
    if (boss.state == k_boss_widening) {
        // The beams widen to 7 either side of the claws' lines: they are taken at that width, and
        // ahead of their coming on.
        const float half = 7.0f;
        const int from = boss.i1 > 80 ? 0 : 81 - boss.i1;
        follow(at(boss_part_b_x + 4 - half, boss_part_b_y + 30, 0, 0, 2 * half, 200), bx, by, from);
        follow(at(boss_part_a_x - 3 - half, boss_part_a_y + 30, 0, 0, 2 * half, 200), ax, ay, from);
    }
    if (boss.state == k_boss_beams) {
        follow(at(boss_part_b_x - 3, boss_part_b_y + 30, 0, 0, 14, 200), bx, by);
        follow(at(boss_part_a_x - 10, boss_part_a_y + 30, 0, 0, 14, 200), ax, ay);
    }
}

// The striking claw follows its known way.
void Bot::add_strike(const c_med& boss, std::vector<Hazard>& out) const {
    const auto path = strike_path(boss, std::max(horizon_, k_boss_horizon));
    for (std::size_t k = 0; k < 4; ++k) {
        Hazard h;
        h.r = path.front()[k];
        h.vy = 1;  // it moves: he keeps his margin from it
        for (const auto& parts : path) h.path.push_back(parts[k]);
        out.push_back(h);
    }
}

// Everything that would kill him where it stands now, as the game's contact rules test it.
std::vector<Rect> Bot::lethal_now() const {
    std::vector<Rect> out;
    if (enemy_shot_list)
        for (const auto& s : *enemy_shot_list)
            if (auto r = shot_rect(*s)) out.push_back(*r);
    if (actor_list)
        for (const auto& a : *actor_list) {
            if (auto r = actor_rect(*a)) out.push_back(*r);
            if (a->kind != k_boss_kind || a->state >= k_boss_dying) continue;
            const c_med& boss = *a;
            for (const Piece& part : k_boss_body)
                out.push_back(at(boss.x, boss.y, float(part.dx), float(part.dy), float(part.w), float(part.h)));
            for (const PixelRect& link : area6_boss_arm_link_rects(boss))
                out.push_back({float(link.x), float(link.y), float(link.w), float(link.h)});
            for (std::size_t k = 0; k < 4; ++k) {
                out.push_back(claw_piece(boss_part_b_x, boss_part_b_y, k_right_claw[k], boss.i17));
                out.push_back(claw_piece(boss_part_a_x, boss_part_a_y, k_left_claw[k], boss.i17));
            }
            if (boss.i14 == 1) {
                out.push_back(at(boss_part_b_x - float(boss.i26), boss_part_b_y - float(boss.i27), 0, 0, float(boss.i28), float(boss.i29)));
                out.push_back(at(boss_part_a_x + float(boss.i26) - 35, boss_part_a_y - float(boss.i27), 0, 0, float(boss.i28), float(boss.i29)));
            }
            if (boss.state == k_boss_widening && boss.i1 > 80) {
                const float half = float(boss.i16);
                out.push_back(at(boss_part_b_x + 4 - half, boss_part_b_y + 30, 0, 0, 2 * half, 200));
                out.push_back(at(boss_part_a_x - 3 - half, boss_part_a_y + 30, 0, 0, 2 * half, 200));
            }
            if (boss.state == k_boss_beams) {
                out.push_back(at(boss_part_b_x - 3, boss_part_b_y + 30, 0, 0, 14, 200));
                out.push_back(at(boss_part_a_x - 10, boss_part_a_y + 30, 0, 0, 14, 200));
            }
        }
    return out;
}

// Foresight: a copy of the game plays the next updates with him standing where he is (firing), and
// hands back what would kill him after each of them; the boss's moves, the shots it will fire and
// where they fly are then known rather than guessed. A copy taken every few updates keeps it fresh.
void Bot::foresee(int u) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        close(fds[0]);
        if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(1);
        foreseeing_ = true;
        foresee_fd_ = fds[1];
        foresee_end_ = u + k_foresight_span;
        return;
    }
    close(fds[1]);
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, std::size_t(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    foreseen_.clear();
    std::size_t at_byte = 0;
    auto take = [&](void* to, std::size_t size) {
        if (at_byte + size > bytes.size()) return false;
        std::memcpy(to, bytes.data() + at_byte, size);
        at_byte += size;
        return true;
    };
    int count = 0;
    while (take(&count, sizeof count)) {
        std::vector<Rect> rects(std::size_t(std::max(count, 0)));
        if (!rects.empty() && !take(rects.data(), rects.size() * sizeof(Rect))) break;
        foreseen_.push_back(std::move(rects));
    }
    foreseen_from_ = u;
}

// In the copy: note this update's boxes; at the end hand them over and go.
void Bot::record_foresight(int u) {
    const std::vector<Rect> now = lethal_now();
    const int count = int(now.size());
    std::string bytes(reinterpret_cast<const char*>(&count), sizeof count);
    bytes.append(reinterpret_cast<const char*>(now.data()), now.size() * sizeof(Rect));
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(foresee_fd_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) _exit(1);
        done += std::size_t(n);
    }
    if (u >= foresee_end_) _exit(0);
}

bool Bot::probe_hits(float x, float y, int dx, int dy, int w, int h) const {
    if (!colbox_list) return false;
    const Rect probe{std::trunc(x + float(dx)), std::trunc(y + float(dy)), float(w), float(h)};
    for (const auto& b : *colbox_list)
        if (b->active == 1 && touch(probe, Rect{float(b->x), float(b->y), float(b->w), float(b->h)})) return true;
    return false;
}

// One update of holding (dx, dy) as the game moves him: the step, then the terrain's probes, each
// undoing the step it finds in a wall (sideways walks also slide off a corner above or below).
void Bot::walk_one(float& x, float& y, int dx, int dy) const {
    const auto right = [&] { return probe_hits(x, y, 26, 9, 2, 20); };
    const auto left = [&] { return probe_hits(x, y, 9, 9, 2, 20); };
    const auto top = [&] { return probe_hits(x, y, 11, 6, 15, 3); };
    const auto bottom = [&] { return probe_hits(x, y, 11, 29, 15, 3); };
    if (dx == 0 && dy == 0) return;
    const struct AtFloor {
        float& y;
        float floor;
        ~AtFloor() { y = std::min(y, floor); }
    } at_floor{y, floor_y_};
    if (dx == 0) {
        y += float(dy) * 0.8f;
        if (dy > 0 ? bottom() : top()) y -= float(dy) * 0.8f;
        return;
    }
    if (dy == 0) {
        x += float(dx);
        if (dx > 0 ? right() : left()) x -= float(dx);
        if (top()) y += 1;
        if (bottom()) y -= 1;
        return;
    }
    x += float(dx) * 0.75f;
    y += float(dy) * 0.75f;
    if (dx > 0 ? right() : left()) x -= float(dx) * 0.75f;
    if (dy > 0 ? bottom() : top()) y -= float(dy) * 0.75f;
}

// How far apart two rectangles are: negative when they overlap (by how much on the nearer axis).
float gap(const Rect& a, const Rect& b) {
    return std::max({b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h)});
}

Bot::Outlook Bot::outlook(const c_player2& p, int dx, int dy, const std::vector<Hazard>& hazards, int stop) const {
    const int horizon = look_horizon();
    Outlook o{horizon + 1, 0.0f};
    float x = p.x, y = p.y;
    for (int t = 1; t <= horizon; ++t) {
        if (t <= stop) walk_one(x, y, dx, dy);
        const Rect body{std::trunc(x) + 13, std::trunc(y) + 11, 11, 21};
        if (fighting_ && foreseen_from_ >= 0) {
            const int k = current_update_ + t - (foreseen_from_ + 1);
            if (k >= 0 && k < int(foreseen_.size()))
                for (const Rect& r : foreseen_[std::size_t(k)]) {
                    const float g = gap(body, r);
                    if (g <= 0 && o.touch > horizon) o.touch = t;
                    if (g < margin_) o.crowding += (margin_ - g) / (1.0f + 0.1f * float(t));
                }
        }
        for (const Hazard& h : hazards) {
            if (t < h.from) continue;
            const float g = gap(body, h.at_time(t));
            if (g <= 0 && o.touch > horizon) o.touch = t;
            // What stands still he may pass a pixel away; from what moves he keeps his margin, the
            // nearer in time the more.
            const float want = h.vx == 0 && h.vy == 0 && !h.pod ? 1.0f : margin_;
            if (g < want) o.crowding += (want - g) / (1.0f + 0.1f * float(t));
        }
    }
    return o;
}

void Bot::after_update(int u) {
    if (foreseeing_) {
        record_foresight(u);
        hold_direction(u, 0, 0);
        return;
    }
    last_update = u;
    current_update_ = u;
    if (fighting_ && (foreseen_from_ < 0 || u - foreseen_from_ >= k_foresight_every)) {
        foresee(u);
        if (foreseeing_) {
            hold_direction(u, 0, 0);
            return;
        }
    }
    if (u + 1 == start_) press(u, k_fire, true);
    if (u + 1 < start_ || !area6_player_list) return;
    std::shared_ptr<c_player2> p;
    for (const auto& q : *area6_player_list)
        if (q->player_index == 0) p = q;
    if (!p) return;
    last_y_ = py;
    px = p->x;
    py = p->y;
    lives = p->lives;
    alive_ = p->state != 9;
    if (p->state == 9) {
        if (!was_dying_) {
            ++deaths;
            std::fprintf(stderr, "death at update %d, (%g, %g), plan step %zu\n", u, double(p->x), double(p->y), step);
            // What stood about him: the enemy shots near, and the boss.
            if (enemy_shot_list)
                for (const auto& s : *enemy_shot_list)
                    if (std::hypot(s->x - p->x - 18, s->y - p->y - 21) < 60)
                        std::fprintf(stderr, "  shot %d at (%g, %g) state %d dir %d\n", s->kind, double(s->x), double(s->y), s->state,
                                     s->dir);
            if (actor_list)
                for (const auto& a : *actor_list)
                    if (a->kind == k_boss_kind)
                        std::fprintf(stderr, "  boss at (%g, %g) state %d i1 %d i3 %d, claws A (%g, %g) B (%g, %g)\n", double(a->x),
                                     double(a->y), a->state, a->i1, a->i3, double(boss_part_a_x), double(boss_part_a_y),
                                     double(boss_part_b_x), double(boss_part_b_y));
        }
        was_dying_ = true;
        hold_direction(u, 0, 0);
        return;
    }
    was_dying_ = false;
    if (goal_ > 0 && area_progress >= goal_) step = plan_.size();
    const std::vector<Hazard> hazards = look();

    // What the plan wants this update.
    int want_dx = 0, want_dy = 0;
    while (step < plan_.size()) {
        Step& s = plan_[step];
        if (logged_step_ != step && s.kind != Step::tune) {
            logged_step_ = step;
            std::fprintf(stderr, "step %zu at update %d deaths %d\n", step - tunes_passed_, u, deaths);
        }
        if (s.kind == Step::tune) {
            ++tunes_passed_;
            margin_ = float(s.margin);
            horizon_ = s.horizon;
            engage_range_ = s.engage;
            engage_limit_ = s.limit;
            seed_ = unsigned(s.seed);
            ++step;
            continue;
        }
        if (s.kind == Step::walk) {
            const bool past = (s.dx > 0 && p->x >= s.x) || (s.dx < 0 && p->x <= s.x) || (s.dy > 0 && p->y >= s.y) ||
                              (s.dy < 0 && p->y <= s.y);
            if (past) {
                ++step;
                continue;
            }
            want_dx = s.dx;
            want_dy = s.dy;
            // Back to the line of the walk after a dodge.
            if (s.dy != 0 && std::fabs(p->x - s.x) >= 1) want_dx = p->x < s.x ? 1 : -1;
            if (s.dx != 0 && std::fabs(p->y - s.y) >= 1) want_dy = p->y < s.y ? 1 : -1;
            aim_dx_ = s.dx;
            aim_dy_ = s.dy;
            break;
        }
        if (s.kind == Step::boss) {
            // Fight the boss from under its weak spot, facing north, until it is beaten.
            if (boss_defeat_step >= 1) {
                fighting_ = false;
                ++step;
                continue;
            }
            fighting_ = true;
            const c_med* boss = nullptr;
            if (actor_list)
                for (const auto& a : *actor_list)
                    if (a->kind == k_boss_kind) boss = a.get();
            aim_dx_ = 0;
            aim_dy_ = -1;
            // His shot flies north from 22 px right of his corner: into the weak spot's middle, 94 px
            // right of the body's corner (the boss comes in at x 847).
            const float tx = (boss != nullptr ? boss->x : 847.0f) + 94.0f - 22.0f;
            if (boss != nullptr && boss->state >= k_boss_dying) break;  // stand while it dies
            if (std::fabs(p->x - tx) >= 2) want_dx = p->x < tx ? 1 : -1;
            // What stops him short of the line (the arena's floor) is his line from there on.
            stalled_ = held_[k_down] && p->y == last_y_ ? stalled_ + 1 : 0;
            if (stalled_ >= 8 && p->y < s.y) s.y = floor_y_ = p->y;
            // His shots carry only so far in this area: with a reach, he stands no further than
            // that below the weak spot's foot.
            float line = s.y;
            if (s.n > 0 && boss != nullptr) line = std::min(line, boss->y + k_weak_spot_foot + float(s.n));
            if (std::fabs(p->y - line) >= 2) want_dy = p->y < line ? 1 : -1;
            if (want_dx == 0 && want_dy == 0 && p->aim_dir != 2) want_dy = -1;  // turn north with a tap
            break;
        }
        if (s.kind == Step::out) {
            // Hands off: the game walks him out; the step ends where his walk does.
            press(u, k_fire, false);
            if (p->state == k_exit_reached) {
                ++step;
                continue;
            }
            hold_direction(u, 0, 0);
            return;
        }
        if (s.kind == Step::face) {
            if (face_turn_ == 0) {
                face_turn_ = 1;
                want_dx = s.dx;
                want_dy = s.dy;
                aim_dx_ = s.dx;
                aim_dy_ = s.dy;
                anchor_x_ = p->x;
                anchor_y_ = p->y;
                break;
            }
            face_turn_ = 0;
            ++step;
            continue;
        }
        // wait
        if (wait_left_ < 0) {
            wait_left_ = s.n;
            if (step == 0 || plan_[step - 1].kind != Step::face) {
                anchor_x_ = p->x;
                anchor_y_ = p->y;
            }
        }
        if (wait_left_ == 0) {
            wait_left_ = -1;
            ++step;
            continue;
        }
        --wait_left_;
        // Stand where the wait began, facing the way it asked.
        if (std::fabs(p->x - anchor_x_) >= 2 || std::fabs(p->y - anchor_y_) >= 2) {
            want_dx = std::fabs(p->x - anchor_x_) >= 2 ? (p->x < anchor_x_ ? 1 : -1) : 0;
            want_dy = std::fabs(p->y - anchor_y_) >= 2 ? (p->y < anchor_y_ ? 1 : -1) : 0;
        } else if (p->aim_dir != 0) {
            // Turn back to the way he faced with one tap.
            static const int aims[9][2] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
            if (aims[p->aim_dir][0] != aim_dx_ || aims[p->aim_dir][1] != aim_dy_) {
                want_dx = aim_dx_;
                want_dy = aim_dy_;
            }
        }
        break;
    }
    if (step >= plan_.size()) {
        if (done_update < 0) {
            done_update = u;
            std::fprintf(stderr, "step %zu at update %d deaths %d\n", step - tunes_passed_, u, deaths);
        }
        hold_direction(u, 0, 0);
        return;
    }

    // Something to fight near him: stand and fire at it, turning to it with a tap.
    if (auto way = fighting_ ? std::nullopt : target_direction(*p)) {
        static const int aims[9][2] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        const bool facing = p->aim_dir != 0 && aims[p->aim_dir][0] == way->first && aims[p->aim_dir][1] == way->second;
        const bool turning = held_[k_left] || held_[k_right] || held_[k_up] || held_[k_down];
        if (!facing && !turning) {
            want_dx = way->first;
            want_dy = way->second;
        } else {
            want_dx = want_dy = 0;
        }
    }

    int best_dx = want_dx, best_dy = want_dy;
    if (p->no_hit == 0 || p->no_hit_timer > 100) {
        const Outlook mine = outlook(*p, want_dx, want_dy, hazards);
        if (mine.touch <= look_horizon() || mine.crowding > 0) {
            // Untouched longest, then least crowded, then nearest the plan's move: a turn away
            // costs more than a step aside.
            int best_touch = -1;
            float best_crowding = 1e9f, best_cost = 1e9f;
            // Against the boss he may also step aside a while and stand there.
            static const int k_walks_on[] = {1 << 30};
            static const int k_steps_aside[] = {1 << 30, 4, 8, 14, 20, 28, 36, 46};
            const auto stops = fighting_ ? std::span<const int>(k_steps_aside) : std::span<const int>(k_walks_on);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (const int stop : stops) {
                    if ((dx == 0 && dy == 0) && stop != stops.front()) continue;
                    const Outlook o = outlook(*p, dx, dy, hazards, stop);
                    const float crowding = std::round(o.crowding);
                    const float turn = float(std::abs(dx - want_dx) + std::abs(dy - want_dy));
                    const float jitter = float((seed_ * 2654435761u + unsigned(u * 9 + (dx + 1) * 3 + dy + 1)) % 1000u) / 4000.0f;
                    const float cost = turn + jitter;
                    if (trace_from_ <= u && u <= trace_to_)
                        std::fprintf(stderr, "  %d: (%d,%d) stop %d touch %d crowding %.2f cost %.2f\n", u, dx, dy, stop,
                                     o.touch, double(o.crowding), double(cost));
                    const bool better = o.touch != best_touch      ? o.touch > best_touch
                                        : crowding != best_crowding ? crowding < best_crowding
                                                                    : cost < best_cost;
                    if (better) {
                        best_touch = o.touch;
                        best_crowding = crowding;
                        best_cost = cost;
                        best_dx = dx;
                        best_dy = dy;
                    }
                }
        }
    }
    if (u < held_until_) {
        best_dx = held_dx_;
        best_dy = held_dy_;
    }
    if (trace_from_ <= u && u <= trace_to_)
        std::fprintf(stderr, "%d: at (%g, %g) aim %d want (%d,%d) hold (%d,%d), %zu hazards\n", u, double(p->x), double(p->y),
                     p->aim_dir, want_dx, want_dy, best_dx, best_dy, hazards.size());
    hold_direction(u, best_dx, best_dy);
}

// Looking ahead by playing. Every `every` updates the run forks a copy of itself for each of the
// settings to try; all copies play on `ahead` updates at once, each with its settings, and report
// his first death (if any) and how far along the plan he got. The settings are then ranked (alive
// first, furthest along first; else the latest death) and the run goes on in a forked branch
// with the best, waiting for it to report: a branch that finishes the plan writes the input and
// reports success, which every run above it passes on and ends with; a branch that cannot go on
// within the deaths allowed reports failure, and the run above tries its next settings (up to
// `branches` of them) before it fails in turn. A death is taken only where every try dies, and
// only while the deaths allowed last. The copies share the hidden window but draw nothing (no
// render pass); one that does not report within a while counts as dying at once.
class Lookahead {
public:
    Lookahead(Bot& bot, int start, int every, int ahead, int branches, int deaths_allowed, int after,
              std::vector<Bot::Settings> tries, std::string output, std::vector<std::string> head)
        : bot_(bot), start_(start), every_(every), ahead_(ahead), branches_(branches), deaths_allowed_(deaths_allowed),
          after_(after), tries_(std::move(tries)), output_(std::move(output)), head_(std::move(head)) {}

    bool on() const { return every_ > 0; }
    // After update u, before the bot picks the next keys.
    void before(int u);
    // After the bot picked them.
    void after(int u, int last_update);

private:
    struct Report {
        int death = 0;  // the update of his first death, 0 for none
        double progress = 0;
    };
    enum Verdict : char { failed = 'F', finished = 'S' };
    std::vector<Report> look_ahead(const std::vector<Bot::Settings>& tries);
    // Reports the verdict to the run above and ends (the top run ends with it); the branch that
    // finished the plan writes the input first.
    [[noreturn]] void finish(Verdict v, bool write_input);

    Bot& bot_;
    int start_, every_, ahead_, branches_, deaths_allowed_, after_;
    std::vector<Bot::Settings> tries_;
    std::string output_;
    std::vector<std::string> head_;
    bool copy_ = false;  // a look-ahead copy
    int copy_end_ = 0, deaths_at_fork_ = 0, fd_ = -1;
    int branch_fd_ = -1;  // a branch: where it reports to the run above
};

std::vector<Lookahead::Report> Lookahead::look_ahead(const std::vector<Bot::Settings>& tries) {
    std::vector<pid_t> pids(tries.size(), -1);
    std::vector<int> fds(tries.size(), -1);
    std::fflush(nullptr);
    for (std::size_t i = 0; i < tries.size(); ++i) {
        int p[2];
        if (pipe(p) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            for (std::size_t j = 0; j < i; ++j) close(fds[j]);
            if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(1);
            copy_ = true;
            fd_ = p[1];
            copy_end_ = bot_.last_update + ahead_;
            deaths_at_fork_ = bot_.deaths;
            bot_.use(tries[i]);
            return {};
        }
        close(p[1]);
        pids[i] = pid;
        fds[i] = p[0];
    }
    std::vector<Report> reports(tries.size(), Report{-1, -1e18});
    for (std::size_t i = 0; i < tries.size(); ++i) {
        if (pids[i] <= 0) continue;
        pollfd pfd{fds[i], POLLIN, 0};
        Report r{};
        if (poll(&pfd, 1, 600000) == 1 && read(fds[i], &r, sizeof r) == sizeof r) reports[i] = r;
        kill(pids[i], SIGKILL);
        waitpid(pids[i], nullptr, 0);
        close(fds[i]);
    }
    return reports;
}

void Lookahead::finish(Verdict v, bool write_input) {
    if (v == finished && write_input) {
        std::ofstream out(output_);
        for (const auto& l : head_) out << l << "\n";
        for (const auto& l : bot_.lines) out << l << "\n";
        std::fprintf(stderr, "finished at update %d with %d deaths\n", bot_.last_update, bot_.deaths);
    }
    if (branch_fd_ >= 0) {
        const char c = v;
        if (write(branch_fd_, &c, 1) != 1) _exit(1);
        _exit(0);
    }
    std::fprintf(stderr, "%s\n", v == finished ? "the route is found" : "no way found");
    _exit(v == finished ? 0 : 3);
}

void Lookahead::before(int u) {
    if (copy_ || every_ <= 0 || u < start_ || (u - start_) % every_ != 0) return;
    if (!area6_player_list || area6_player_list->empty()) return;
    std::vector<Bot::Settings> tries = {bot_.settings()};
    tries.insert(tries.end(), tries_.begin(), tries_.end());
    const std::vector<Report> reports = look_ahead(tries);
    if (copy_) return;
    std::vector<std::size_t> order(tries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Report& x = reports[a];
        const Report& y = reports[b];
        if ((x.death == 0) != (y.death == 0)) return x.death == 0;
        if (x.death != y.death) return x.death > y.death;
        return x.progress > y.progress;
    });
    int tried = 0;
    for (std::size_t i : order) {
        if (tried >= branches_) break;
        const Report& r = reports[i];
        // Dying ahead: taken only while deaths are left, and only with the best of the dying.
        if (r.death != 0 && (bot_.deaths >= deaths_allowed_ || tried > 0)) break;
        ++tried;
        int p[2];
        if (pipe(p) != 0) break;
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            branch_fd_ = p[1];
            bot_.use(tries[i]);
            std::fprintf(stderr, "look at %d: try %zu (death %d, progress %.0f)\n", u, i, r.death, r.progress);
            return;
        }
        close(p[1]);
        char verdict = failed;
        if (pid < 0 || read(p[0], &verdict, 1) != 1) verdict = failed;
        waitpid(pid, nullptr, 0);
        close(p[0]);
        if (verdict == finished) finish(finished, false);
        std::fprintf(stderr, "look at %d: try %zu failed further on\n", u, i);
    }
    finish(failed, false);
}

void Lookahead::after(int u, int last_update) {
    if (copy_) {
        const bool died = bot_.deaths > deaths_at_fork_;
        if (!died && u < copy_end_ && bot_.done_update < 0 && u < last_update) return;
        const Report r{died ? u : 0, bot_.progress() + (bot_.done_update >= 0 ? 1e9 : 0)};
        if (write(fd_, &r, sizeof r) != sizeof r) _exit(1);
        _exit(0);
    }
    if (every_ <= 0) return;
    if (bot_.deaths > deaths_allowed_ || bot_.game_over_update >= 0) finish(failed, false);
    if (bot_.done_update >= 0 && u >= bot_.done_update + after_) finish(finished, true);
    if (u >= last_update) finish(failed, false);
}


// The guard: forked foresight of deaths. Every `every` updates it plays a copy of the game on
// `ahead` updates as the bot would play them; if he dies there, it plays a copy for each of a set
// of holds instead (one of the eight ways, or standing, held for a few updates, then the bot's own
// play again) and takes the hold whose copy lives longest, then gets furthest along the plan (in
// the boss fight: the most hits on its weak spot). The copies play what the run itself then plays,
// so the death a copy foresaw is the one the run meets unless a hold turns it away. `jobs` copies
// play at once.
class Guard {
public:
    Guard(Bot& bot, int start, int every, int ahead, int jobs)
        : bot_(bot), start_(start), every_(every), ahead_(ahead), jobs_(std::max(jobs, 1)) {}
    bool copy() const { return copy_; }
    // After update u, before the bot picks the next keys.
    void before(int u);
    // In a copy, after the bot picked them: report once he dies or the copy's time (or the run's)
    // is up.
    void after(int u, int last_update);

private:
    struct Hold {
        int dx = 0, dy = 0, len = 0;  // len 0: the bot's own play
    };
    struct Report {
        int death = 0;  // the update of his first death, 0 for none
        double progress = 0;
    };
    std::vector<Report> play(int u, const std::vector<Hold>& holds);

    Bot& bot_;
    int start_, every_, ahead_, jobs_;
    bool copy_ = false;
    int fd_ = -1, end_ = 0, deaths_at_fork_ = 0;
};

std::vector<Guard::Report> Guard::play(int u, const std::vector<Hold>& holds) {
    std::vector<Report> reports(holds.size(), Report{u, -1e18});
    for (std::size_t first = 0; first < holds.size(); first += std::size_t(jobs_)) {
        const std::size_t last = std::min(holds.size(), first + std::size_t(jobs_));
        std::vector<pid_t> pids(last - first, -1);
        std::vector<int> fds(last - first, -1);
        std::fflush(nullptr);
        for (std::size_t i = first; i < last; ++i) {
            int p[2];
            if (pipe(p) != 0) break;
            const pid_t pid = fork();
            if (pid == 0) {
                close(p[0]);
                for (std::size_t j = 0; j < i - first; ++j) close(fds[j]);
                if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(1);
                copy_ = true;
                fd_ = p[1];
                end_ = u + ahead_ + holds[i].len;
                deaths_at_fork_ = bot_.deaths;
                if (holds[i].len > 0) bot_.hold_for(holds[i].dx, holds[i].dy, u + holds[i].len);
                return reports;
            }
            close(p[1]);
            pids[i - first] = pid;
            fds[i - first] = p[0];
        }
        for (std::size_t i = first; i < last; ++i) {
            if (pids[i - first] <= 0) continue;
            pollfd pfd{fds[i - first], POLLIN, 0};
            Report r{};
            if (poll(&pfd, 1, 600000) == 1 && read(fds[i - first], &r, sizeof r) == sizeof r) reports[i] = r;
            kill(pids[i - first], SIGKILL);
            waitpid(pids[i - first], nullptr, 0);
            close(fds[i - first]);
        }
    }
    return reports;
}

void Guard::before(int u) {
    if (copy_ || every_ <= 0 || u < start_ || (u - start_) % every_ != 0 || !bot_.guarding()) return;
    const Report own = play(u, {Hold{}}).front();
    if (copy_ || own.death == 0) return;
    std::vector<Hold> holds;
    for (const int len : {6, 16, 32, 56})
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) holds.push_back({dx, dy, len});
    const std::vector<Report> reports = play(u, holds);
    if (copy_) return;
    std::size_t best = 0;
    for (std::size_t i = 1; i < holds.size(); ++i) {
        const Report& a = reports[i];
        const Report& b = reports[best];
        const bool better = (a.death == 0) != (b.death == 0) ? a.death == 0
                            : a.death != b.death         ? a.death > b.death
                                                         : a.progress > b.progress;
        if (better) best = i;
    }
    const Report& r = reports[best];
    if (r.death != 0 && r.death <= own.death) {
        std::fprintf(stderr, "guard at %d: he dies at %d whatever he holds\n", u, own.death);
        return;
    }
    std::fprintf(stderr, "guard at %d: he would die at %d; holds (%d,%d) for %d (death %d, progress %.0f)\n", u, own.death,
                 holds[best].dx, holds[best].dy, holds[best].len, r.death, r.progress);
    bot_.hold_for(holds[best].dx, holds[best].dy, u + holds[best].len);
}

void Guard::after(int u, int last_update) {
    if (!copy_) return;
    const bool died = bot_.deaths > deaths_at_fork_ || bot_.game_over_update >= 0;
    if (!died && u < end_ && bot_.done_update < 0 && u < last_update) return;
    const Report r{died ? u : 0, bot_.progress() + (bot_.done_update >= 0 ? 1e9 : 0)};
    if (write(fd_, &r, sizeof r) != sizeof r) _exit(1);
    _exit(0);
}

// Writes the input (the head, then the bot's keys) and prints the summary.
void write_input(const std::string& path, const std::vector<std::string>& head, const Bot& bot) {
    std::ofstream out(path);
    for (const auto& l : head) out << l << "\n";
    for (const auto& l : bot.lines) out << l << "\n";
    std::printf("{\"steps_done\":%zu,\"steps\":%zu,\"done_update\":%d,\"update\":%d,\"lives\":%d,\"deaths\":%d,"
                "\"x\":%g,\"y\":%g,\"game_over\":%d}\n",
                bot.step, bot.steps(), bot.done_update, bot.last_update, bot.lives, bot.deaths, double(bot.px), double(bot.py),
                bot.game_over_update);
}

}  // namespace

int main(int argc, char** argv) {
    // No sound device: OpenAL cannot open a driver of this name, and the game goes on silent.
    setenv("ALSOFT_DRIVERS", "none", 1);
    if (argc < 3) {
        std::fprintf(stderr, "usage: area6_route_bot PLAN OUT.input [--updates N] [--start U] [--margin M] [--horizon H] "
                             "[--seed S] [--engage R] [--limit N] [--set \"NAME VALUE\"]... [--look K [--ahead A] "
                             "[--branches B] [--deaths D]] [--guard G [--guard-ahead F] [--jobs J]] [--goal P] "
                             "[--after T] [--prefix INPUT:U]\n");
        return 2;
    }
    int updates = 22000, start = 1600, horizon = 40;
    float margin = 3;
    unsigned seed = 0;
    int engage = 130, limit = 300;
    std::vector<std::string> sets;  // "NAME VALUE": a module variable set while the slot's area opens
    std::string prefix;             // "INPUT:U": the key lines of INPUT up to update U come first
    int look_every = 0, look_ahead = 600, branches = 3, deaths_allowed = 2;
    int guard_every = 0, guard_ahead = 120, jobs = 6, goal = 0, after = 300;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--updates") updates = zv::headless::parse_whole_number(argv[i + 1], "--updates");
        else if (o == "--start") start = zv::headless::parse_whole_number(argv[i + 1], "--start");
        else if (o == "--margin") margin = float(zv::headless::parse_whole_number(argv[i + 1], "--margin"));
        else if (o == "--horizon") horizon = zv::headless::parse_whole_number(argv[i + 1], "--horizon");
        else if (o == "--seed") seed = unsigned(zv::headless::parse_whole_number(argv[i + 1], "--seed"));
        else if (o == "--look") look_every = zv::headless::parse_whole_number(argv[i + 1], "--look");
        else if (o == "--ahead") look_ahead = zv::headless::parse_whole_number(argv[i + 1], "--ahead");
        else if (o == "--branches") branches = zv::headless::parse_whole_number(argv[i + 1], "--branches");
        else if (o == "--deaths") deaths_allowed = zv::headless::parse_whole_number(argv[i + 1], "--deaths");
        else if (o == "--set") sets.push_back(std::string("1400 set ") + argv[i + 1]);
        else if (o == "--prefix") prefix = argv[i + 1];
        else if (o == "--guard") guard_every = zv::headless::parse_whole_number(argv[i + 1], "--guard");
        else if (o == "--guard-ahead") guard_ahead = zv::headless::parse_whole_number(argv[i + 1], "--guard-ahead");
        else if (o == "--goal") goal = zv::headless::parse_whole_number(argv[i + 1], "--goal");
        else if (o == "--after") after = zv::headless::parse_whole_number(argv[i + 1], "--after");
        else if (o == "--jobs") jobs = zv::headless::parse_whole_number(argv[i + 1], "--jobs");
        else if (o == "--engage") engage = zv::headless::parse_whole_number(argv[i + 1], "--engage");
        else if (o == "--limit") limit = zv::headless::parse_whole_number(argv[i + 1], "--limit");
        else {
            std::fprintf(stderr, "area6_route_bot: unknown option %s\n", o.c_str());
            return 2;
        }
    }
    Bot bot(read_plan(argv[1]), start, margin, horizon, seed, engage, limit);
    std::vector<Bot::Settings> tries;
    for (float m : {2.0f, 4.0f, 6.0f})
        for (int h : {30, 50})
            for (int e : {100, 160})
                for (int l : {150, 400}) tries.push_back({m, h, e, l, 0});
    for (unsigned k = 1; k <= 8; ++k) tries.push_back({float(1 + k % 6), 20 + int(k % 4) * 10, 60 + int(k % 5) * 35, 100 + int(k % 4) * 150, k * 7919});
    // The title: load the slot (its entry is preselected) and confirm; or the keys of an input that
    // already does so and plays on.
    std::vector<std::string> head = zv::headless::title_keys();
    if (!prefix.empty()) {
        try {
            head = zv::headless::read_key_prefix(prefix, [&](int code, bool down) { bot.assume_held(code, down); });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", "area6_route_bot", e.what());
            return 2;
        }
    }
    head.insert(head.end(), sets.begin(), sets.end());
    bot.set_goal(goal);
    Lookahead look(bot, start, look_every, look_ahead, branches, deaths_allowed, after, tries, argv[2], head);
    Guard guard(bot, start, guard_every, guard_ahead, jobs);
    std::string head_text;
    for (const auto& l : head) head_text += l + "\n";
    zv::headless::RunOptions options;
    options.updates = updates;
    options.render = false;
    options.script = zv::headless::parse_script(head_text, "the title keys");
    std::FILE* quiet = std::fopen("/dev/null", "w");
    options.state_out = quiet;
    options.after_update = [&](int u) {
        if (bot.foreseeing()) {
            bot.after_update(u);
            return;
        }
        if (bot.game_over_update < 0 && zv::flow_request == u"over") bot.game_over_update = u;
        if (!guard.copy()) look.before(u);
        guard.before(u);
        bot.after_update(u);
        if (guard.copy()) {
            guard.after(u, updates);
            return;
        }
        look.after(u, updates);
        // Without looks ahead the run ends `after` updates after the plan is done.
        if (!look.on() && bot.done_update >= 0 && u >= bot.done_update + after) {
            write_input(argv[2], head, bot);
            std::fflush(nullptr);
            _exit(0);
        }
    };
    const int rc = zv::fw_run_guarded([&] { return zv::headless::run_headless(options); });
    // A copy that plays ahead (foresight or the guard's) and meets the run's end writes nothing.
    if (bot.foreseeing() || guard.copy()) _exit(0);
    write_input(argv[2], head, bot);
    return rc;
}
