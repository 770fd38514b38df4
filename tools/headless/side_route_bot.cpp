// side_route_bot: plays a side-view area from a saved slot by trying, and writes the keys it pressed
// as a headless input. It is how a keys-only route through a living area is found in minutes: the
// bot plays the real game on the manual clock and, every few updates, copies the running game
// (fork) once for each of a set of short moves, lets every copy play its move and then a little
// more, and keeps the move whose copy got furthest without losing a life. The game is the same in
// every copy, so playing the chosen move again in the run itself gives what its copy saw.
//
// A move lasts SEG updates: a way to hold (right, left or neither) for its first half and another
// for its second, with a jump (held for a short or a long hop) starting at one of a few moments,
// or a drop (down held with the jump). Fire is held throughout. After its move each copy plays its
// last way on for TAIL updates, so that a move which lands where nothing can be done is seen.
// Moves are ranked: no life lost in the move, then none in the tail, then the furthest along; a
// death is taken only when every move meets one, and then the latest.
//
// Every BRANCH_EVERY choices the run also keeps a way back: it goes on in a forked branch with the
// best move and waits. A branch that loses more lives than --deaths allows (or the game) reports
// failure, and the run above tries its next best move, up to --branches of them, before it fails
// in turn; the branch that reaches the goal writes the input and reports success, which every run
// above it passes on.
//
// "Along" is how far player 1 has come along the route, a line through the points given with
// --route ("X,Y X,Y ..."; the area's way as a player would draw it on the map: east along the
// ground, down a tower's ramps one by one): the length of the line up to the point of it nearest to
// him, less a fifth of his distance from it, plus 100000 for every step of area_progress. He is
// matched to one of the next three pieces of the line from the last one he was on, so a ramp that
// doubles back counts only once he has come to it. Without --route, along is his x.
//
//   side_route_bot OUT.input [--updates N] [--start U] [--goal PROGRESS] [--seg SEG] [--tail TAIL]
//                  [--route "X,Y X,Y ..."] [--prefix INPUT:U] [--after A] [--deaths D]
//                  [--branches B] [--branch-every E] [--lifting keep|spoil] [--boss NAME] [--shield N]
//
// --goal: done once area_progress reaches PROGRESS; the bot then lets go of every key but fire and
// plays A more updates (default 120) before it writes the input. --prefix: the key lines of INPUT
// up to update U are played first, in place of the title's keys, and written at the head of OUT.
// --lifting (area 7's lift ride): "keep" never takes a move whose copy shoots down an emerging
// spitter (which spoils "Lifting"), unless every move loses a life; "spoil" prefers the moves that do,
// until one has.
// --boss NAME: "along" becomes the fight's progress, measured by the fight's own function in the
// table k_fights: the boss's stage, then the hits on what can be hurt now, less player 1's distance
// from a place where his shots reach it; the moves add up held (aiming up). "area3", "area4" and
// "area5" (the bosses of areas 3 to 5) are won when the next area's status panel opens (the game
// writes the slot then); their moves add jumps and a crouch where he stands and a step back with a
// turn, tap fire as fast as the gun allows, and a copy's tail goes on aiming or crouching as its
// move did. "miniboss5" plays area 5's upper route to its miniboss's death: the route's steps in
// their order, and at each of the miniboss's two stands its damage, less player 1's distance from
// a place in front of its foot where crouching lies prone under its beam; "upper5" goes on to the
// boss pit, won as the boss is placed. Their copies fight the stands with the moves above and walk
// with the plain route's. "last" (area 7's last fight, from the lift on: its part counter, its heart's stages,
// the hits on side pods, cores, the heart and its jaw, the eyes and the final form, less the
// falling pieces over player 1's head and the lift's foes near him) is won at the boss's state 17,
// "end" (on through its eyes and final form) at the ship's request for the ending; their tails
// keep the aim too. --shield N drops an invincibility power-up on player 1 every N updates from the
// bot's start (and writes it as a powerup line); with it, --prefix keeps the prefix's powerup
// lines too.
// Run from a folder holding data/content.pak and data/save_1.dat. The last line on stdout is a JSON
// summary: update reached, progress, lives, deaths, position.
#include <GLFW/glfw3.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/kill_player.h"
#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "platform/error.h"
#include "platform/input.h"
#include "players/player.h"
#include "players/weapons.h"
#include "bot_input.h"
#include "runner.h"
#include "script.h"

namespace {

using namespace zv;

constexpr int k_left = 37, k_up = 38, k_right = 39, k_down = 40, k_fire = 68, k_jump = 83;

int glfw_of(int code) {
    switch (code) {
        case k_left: return GLFW_KEY_LEFT;
        case k_right: return GLFW_KEY_RIGHT;
        case k_up: return GLFW_KEY_UP;
        case k_down: return GLFW_KEY_DOWN;
        case k_fire: return GLFW_KEY_D;
        case k_jump: return GLFW_KEY_S;
        default: return 0;
    }
}

// One short move: a way for each half, and a jump (or a drop) at a moment.
struct Move {
    int len = 24;               // updates
    int first = 1, second = 1;  // -1 left, 0 neither, 1 right
    int jump_at = -1;           // update of the move the jump key goes down; -1 none
    int jump_len = 0;           // updates it is held
    bool drop = false;          // down held while the jump is
    int tap = 0;                // the first way is held only this many updates (0: half the move)
    bool crouch = false;        // down held after the tap
    bool up = false;            // up held throughout (aiming up, or up and ahead while running)
    int fire_every = 0;         // fire pressed for one update in every this many (0: held throughout)
    int turn = 0;               // after the first way, the other way this many updates (a turn back)
};

struct Keys {
    bool left = false, right = false, down = false, jump = false, up = false, fire = true;
};

Keys keys_of(const Move& m, int t) {
    const int first_len = m.tap > 0 ? m.tap : m.len / 2;
    const int way = t < first_len ? m.first : t < first_len + m.turn ? -m.first : m.second;
    const bool jumping = m.jump_at >= 0 && t >= m.jump_at && t < m.jump_at + m.jump_len;
    const bool crouching = m.crouch && t >= m.tap;
    const bool fire = m.fire_every <= 0 || t % m.fire_every == 0;
    return {way < 0, way > 0, (jumping && m.drop) || crouching, jumping, m.up, fire};
}

// What a move's copy plays after it: its last way, firing as it did; with `keep_aim` aiming (or
// crouching) as it did too.
Move tail_of(const Move& m, bool keep_aim) {
    Move t{m.len, m.second, m.second, -1, 0, false};
    t.up = keep_aim && m.up;
    t.crouch = keep_aim && m.crouch;
    t.fire_every = m.fire_every;
    return t;
}

// Fire tapped as fast as the gun allows: pressed again as soon as the cadence has gone back to its
// start after the updates it holds its place, which fires sooner than holding fire down.
int tap_period(int weapon) {
    const WeaponRow* row = weapon_row(weapon);
    return row != nullptr ? row->hold + 1 : 0;
}

std::vector<Move> moves_to_try(int seg) {
    std::vector<Move> out;
    const int ways[] = {1, 0, -1};
    for (int a : ways)
        for (int b : ways) {
            out.push_back({seg, a, b, -1, 0, false});
            for (int at : {0, seg / 3, seg / 2, seg * 3 / 4})
                for (int len : {5, 16}) out.push_back({seg, a, b, at, len, false});
        }
    for (int a : ways) out.push_back({seg, a, a, 0, 4, true});
    // Turn and crouch: a tap of a way, then down held, firing low that way.
    for (int a : {1, -1}) out.push_back({seg, a, 0, -1, 0, false, 2, true});
    return out;
}

// A boss fight on one floor: go somewhere (or turn) and stand, jump or aim up there; with `more`,
// also crouch or jump where he stands, and step back and turn round.
std::vector<Move> boss_moves(int seg, bool more) {
    std::vector<Move> out;
    for (int a : {1, 0, -1})
        for (int b : {1, 0, -1})
            for (bool up : {false, true}) {
                Move m{seg, a, b};
                m.up = up;
                out.push_back(m);
                m.jump_at = 0;
                m.jump_len = 16;
                out.push_back(m);
            }
    if (more) {
        out.push_back({seg, 0, 0, -1, 0, false, 0, true});
        for (int b : {1, 0, -1}) out.push_back({seg, 0, b, seg / 2, 16});
    }
    // Turn and crouch.
    for (int a : {1, -1}) {
        out.push_back({seg, a, 0, -1, 0, false, 2, true});
        out.push_back({seg, a, 0, -1, 0, false, 6, true});
        if (!more) continue;
        // A step back and a turn to face the way he came, then stand and fire that way.
        for (int back : {6, 12}) {
            Move m{seg, a, 0, -1, 0, false, back};
            m.turn = 1;
            out.push_back(m);
        }
    }
    return out;
}
std::vector<Move> last_boss_moves(int seg) { return boss_moves(seg, false); }
std::vector<Move> floor_fight_moves(int seg) { return boss_moves(seg, true); }

struct Point {
    double x = 0, y = 0;
};

// The route and how far along it a point is.
class Route {
public:
    explicit Route(std::vector<Point> points) : points_(std::move(points)) {
        start_.push_back(0);
        for (std::size_t i = 1; i < points_.size(); ++i)
            start_.push_back(start_.back() + std::hypot(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y));
    }
    // How far along (x, y) is, matched to the piece `piece` or one of the two after it; `piece`
    // moves on to the one matched.
    double along(double x, double y, std::size_t& piece) const {
        if (points_.size() < 2) return x;
        double best = -1e18;
        std::size_t best_piece = piece;
        double best_distance = 1e18;
        for (std::size_t i = piece; i < std::min(piece + 3, points_.size() - 1); ++i) {
            const Point a = points_[i], b = points_[i + 1];
            const double dx = b.x - a.x, dy = b.y - a.y, length_sq = dx * dx + dy * dy;
            const double t = length_sq > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length_sq, 0.0, 1.0) : 0.0;
            const double distance = std::hypot(a.x + t * dx - x, a.y + t * dy - y);
            if (distance < best_distance) {
                best_distance = distance;
                best_piece = i;
                best = start_[i] + t * std::sqrt(length_sq) - 0.2 * distance;
            }
        }
        piece = best_piece;
        return best;
    }

private:
    std::vector<Point> points_;
    std::vector<double> start_;  // the length of the line up to each point
};

// ---- Boss fights -----------------------------------------------------------------------------------
// A fight's "along" is its progress: the boss's stage first, then the hits on what can be hurt now,
// less player 1's distance from a place where a shot of his reaches it. Each boss has a measure of
// its own and a goal, chosen by --boss NAME from the table below; a new boss is a new row.

const c_med* actor_of_kind(int kind) {
    if (!actor_list) return nullptr;
    for (const auto& a : *actor_list)
        if (a->kind == kind) return a.get();
    return nullptr;
}

// How far player 1, standing at (px, py), is from a place where his shots pass through (cx, cy):
// level with his gun (standing, kneeling or lying), under it firing up, or on one of the two
// slants he fires up and ahead while running with up held.
double reach(double px, double py, double cx, double cy) {
    double d = std::min({std::abs(py + 11 - cy), std::abs(py + 19 - cy), std::abs(py + 25 - cy)});
    if (cy < py - 12) d = std::min({d, std::abs(px + 15 - cx), std::abs(px + 4 - cx)});
    if (cy < py - 6 && cx > px + 20) d = std::min(d, std::abs((cx - px - 20) - (py - 6 - cy)) / std::sqrt(2.0));
    if (cy < py - 6 && cx < px - 1) d = std::min(d, std::abs((px - 1 - cx) - (py - 6 - cy)) / std::sqrt(2.0));
    return d;
}

struct Target {
    double x, y;
};

double nearest_reach(double px, double py, const std::vector<Target>& targets) {
    double d = 1e9;
    for (const Target& t : targets) d = std::min(d, reach(px, py, t.x, t.y));
    return targets.empty() ? 0.0 : d;
}

// The area-3 boss: stage 1 the flying machine (its weak spot hangs out in states 9 to 11, hits on
// i5), stage 2 the hopping wreck (states 14 to 17, its second weak spot, hits on i11), stage 3 the
// open dome (state 19, hits on its hit count), then its defeat.
double area3_boss_measure(double px, double py) {
    const c_med* b = actor_of_kind(30);
    if (b == nullptr) return ach_boss_3_killed != 0 || boss_defeat_step != 0 ? 1e8 : -std::abs(px - 5800);
    const int stage = b->state < 13 ? 0 : b->state < 18 ? 1 : b->state < 20 ? 2 : 3;
    const int hits[] = {b->i5, b->i11, b->hit_count, 0};
    std::vector<Target> targets;
    if (b->state == 9) targets.push_back({b->f2 + 22, b->f1 + 30});
    if (b->state == 10 || b->state == 11) targets.push_back({b->x + 107, b->y + 113});
    if (b->state >= 14 && b->state <= 17) targets = {{b->x + 77, b->y + 72}, {b->x + 82, b->y + 60}};
    double distance = nearest_reach(px, py, targets);
    // Its volleys fall down and to the left, so between weak spots the place to be is under it.
    if (targets.empty()) distance = std::abs(px - (b->x + 20));
    // The dome's stream of bubbles drifts left as a standing wave: at its mouth (x 5887) and every
    // 84 pixels on the bubbles stay level with him, half way between they swing above his head and
    // below his feet (he crouches or jumps while they cross). The nearest such place, 60 pixels
    // short of the weak spot low on its left, is where he fires from; a pixel away from it counts
    // as much as a thirtieth of a hit, so he holds it rather than backing off from the stream.
    if (stage == 2) distance = 30.0 * std::abs(px - 5825) + reach(px, py, b->x + 9, b->y + 104);
    return 1e7 * stage + 1000.0 * hits[stage] - distance;
}

// The area-4 boss: one counter, its damage past the limit (hits while it comes in do not count),
// shot from below or beside its body.
double area4_boss_measure(double px, double py) {
    const c_med* b = actor_of_kind(40);
    if (b == nullptr) return ach_boss_4_killed != 0 || boss_defeat_step != 0 ? 1e8 : 0.0;
    if (b->state >= 12) return 1e7;
    return 1000.0 * b->damage - reach(px, py, b->x - 1, b->y - 12);
}

// The area-5 boss: its stage counts the growths gone and the wounds; within a stage, the damage of
// the open mouth or of the growths that can be shot (full grown, on their frame 2).
double area5_boss_measure(double px, double py) {
    const c_med* b = actor_of_kind(53);
    if (b == nullptr) return -std::abs(px - 6589);
    if (b->state >= 4) return 1e8;
    std::vector<Target> targets;
    double hits = 0;
    if (area5_boss_opening_frame == 7 && b->i4 < 3 && b->state == 3) {
        hits += b->damage;
        targets.push_back({b->x + 236, b->y + 116});
    }
    for (const auto& a : *actor_list) {
        if (a->kind != 550 || a->i1 != 0) continue;
        hits += a->damage;
        if (a->frame == 2) targets.push_back({a->x + 17, a->y + 17});
    }
    double distance = nearest_reach(px, py, targets);
    if (targets.empty()) distance = std::abs(px - 6589);
    return 1e7 * area5_boss_stage + 1000.0 * hits - distance;
}

// Area 5's upper route and its miniboss (kind 51). The fight's progress is the route's own step
// (area_progress, in the order the upper route takes its values; a step off it, the lower route's,
// is worth nothing), then, at each of the miniboss's two stands, its damage (hits count only while
// it is open), less player 1's distance from his place at that stand and from the line of his gun
// to the rectangle that takes the hits; elsewhere, how far along the way he is. Once a stand's
// hits pass the limit the miniboss recoils (first stand) or dies (second) and its damage goes back
// to 0, so the updates of that recoil or death count instead.
//
// His place at a stand is just in front of the front foot, which kills at a touch and reaches up
// to 143 pixels past the body's x, and where crouching lies prone: the beam passes over a prone
// player and hits a standing or kneeling one, and at the second stand crouching only kneels from
// x 5952 to 6091. The copies' foresight then has him lie down as the beam comes.
constexpr int k_upper_route_steps[] = {1, 2, -1, -2, 3, 4, 10, -3, -4, -5, 11, 12, 13, 7, 8, 9};
constexpr int k_miniboss_dead_step = -4, k_boss_pit_step = 9;
constexpr int k_miniboss_kind = 51;
constexpr int k_miniboss_recoiling = 7, k_miniboss_dying = 10;
struct MinibossStand {
    int step;                     // area_progress while it walks in to this stand and fights there
    double place_from, place_to;  // where he fights it from
};
constexpr MinibossStand k_miniboss_stands[] = {{-1, 4190, 4300}, {-3, 5885, 5948}};

int upper_route_stage_of(int step) {
    for (int i = 0; i < int(std::size(k_upper_route_steps)); ++i)
        if (k_upper_route_steps[i] == step) return i;
    return -1;
}
int upper_route_stage() { return upper_route_stage_of(area_progress); }

const MinibossStand* miniboss_stand_now() {
    for (const MinibossStand& s : k_miniboss_stands)
        if (s.step == area_progress) return &s;
    return nullptr;
}

// Which way is on where it is not simply east: after the junction down the drop, back west along
// the ledge to the gap, and down into the pit.
struct StepWay {
    int step;
    double east, down;
};
constexpr StepWay k_upper_route_ways[] = {{11, 1, 1}, {12, -1, 1}, {8, 1, 1}};

double along_upper_route(double px, double py) {
    for (const StepWay& w : k_upper_route_ways)
        if (w.step == area_progress) return w.east * px + w.down * py;
    return px;
}

// The script moves on from the miniboss's death step once the view has caught up with player 1.
bool area5_miniboss_dead() { return upper_route_stage() >= upper_route_stage_of(k_miniboss_dead_step); }
bool area5_boss_pit_reached() { return area_progress == k_boss_pit_step; }

double area5_miniboss_measure(double px, double py) {
    const int stage = upper_route_stage();
    if (stage < 0) return -1e9;
    const double m = 1e7 * stage;
    const c_med* b = actor_of_kind(k_miniboss_kind);
    const MinibossStand* stand = miniboss_stand_now();
    if (b == nullptr || stand == nullptr) return m + along_upper_route(px, py);
    if (b->state == k_miniboss_recoiling || b->state == k_miniboss_dying) return m + 1e6 + b->i1;
    const double off_place = std::max({0.0, stand->place_from - px, px - stand->place_to});
    return m + 1000.0 * b->damage - 30.0 * off_place - reach(px, py, b->x + 73, b->y + 39);
}

// A stand is fought with the floor fight's moves; on the way he walks, jumps and drops as the plain
// route does, or crouches where he is.
std::vector<Move> area5_miniboss_moves(int seg) {
    if (miniboss_stand_now() != nullptr) return floor_fight_moves(seg);
    std::vector<Move> out = moves_to_try(seg);
    out.push_back({seg, 0, 0, -1, 0, false, 0, true});
    return out;
}

// How close the last boss's falling pieces hang over player 1: every piece (debris, a column's
// pieces, its core) kills at a touch, and the rain of debris fills the arena lane by lane while
// the columns stand, so a place is worth the room over his head and at his sides. A piece in a
// lane within `k_side_room` of his body costs the distance it still has to fall to him, counted
// from `k_head_room` above his head (a piece already level with him costs it all).
constexpr int k_side_room = 14;
constexpr int k_head_room = 90;
constexpr double k_arena_middle = 8488;
constexpr double k_core_stand_off = 40;

const c_player* player_of_index(int index) {
    if (!player_list) return nullptr;
    for (const auto& p : *player_list)
        if (p->player_index == index) return p.get();
    return nullptr;
}

double falling_pieces_over(const c_player& p) {
    if (!actor_list) return 0;
    const PixelRect body = player_hit_rect(p);
    double danger = 0;
    for (const auto& a : *actor_list) {
        if (a->kind != 101 || a->state == 3) continue;
        const double left = a->x - 6, right = a->x + 6, bottom = a->y + 12;
        if (right < body.x - k_side_room || left > body.x + body.w + k_side_room) continue;
        if (a->y - 5 > body.y + body.h) continue;  // below his feet
        const double gap = std::max(0.0, body.y - bottom);
        if (gap < k_head_room) danger += k_head_room - gap;
    }
    return danger;
}

// The lift's foes that kill at a touch and come for player 1 (the bomb throwers on foot, the
// growers' spores adrift): each costs how near it is, within `k_foe_reach`, so that he shoots them
// down as they come rather than let them gather round him.
constexpr double k_foe_reach = 150;

double foes_near(double px, double py) {
    if (!actor_list) return 0;
    double near = 0;
    for (const auto& a : *actor_list) {
        const bool foe = (a->kind == 91 && a->state == 0) || (a->kind == 94 && (a->state == 1 || a->state == 2));
        if (foe) near += std::max(0.0, k_foe_reach - std::hypot(a->x - px, a->y - py));
    }
    return near;
}

// How far the last boss's fight has come: the fight's counter (pods, cores, the burst), then the
// heart's stages; within a stage the hits on what can be hurt now (pods on the floor, cores, the
// heart, and the jaw pushed up over it); and last how near player 1 stands to that target, how
// much room the falling pieces leave him and how close the lift's foes have come.
double last_boss_measure(double px, double py) {
    const c_med* b = actor_of_kind(98);
    double m = 1e6 * last_boss_part_counter;
    if (b != nullptr) m += 1e7 * ((b->state >= 16) + (b->state >= 17));
    double hits = 0;
    double target = -1;
    for (const auto& a : *actor_list) {
        if (a->kind == 100 && a->state < 10) {
            hits += a->i3;
            if (a->state == 1) target = a->x + 18;
        }
        if (a->kind == 101 && a->i6 == 99 && a->state == 0) {
            // Shots pass the debris, so the core is shot from the middle's side of its column,
            // away from the pocket between the column and the nearer wall.
            hits += a->damage;
            target = a->x + (a->x < k_arena_middle ? k_core_stand_off : -k_core_stand_off);
        }
        // A killed core bursts for 91 updates before the counter rises: it counts as a kill now.
        if (a->kind == 101 && a->i6 == 99 && a->state == 2) hits += a->damage + 50;
    }
    if (b != nullptr && b->state == 15) {
        hits += b->hit_count + 0.2 * (b->y + 110 - b->f2);
        if (target < 0) target = b->x + 160;
    }
    // The eyes, then the final form: hits on each, each destroyed eye or part worth fifty.
    if (b != nullptr && b->state >= 17) m += 1e7 * (b->state - 16);
    m += 1e8 * std::max(0, area_progress - 19);
    for (const auto& a : *actor_list) {
        if (a->kind == 103) {
            hits += a->state >= 3 ? 50 : a->i3;
            if (a->state == 2 && target < 0) target = a->x + 16;
        }
        if (a->kind == 108) {
            for (int c_med::*hit : {&c_med::i14, &c_med::i18, &c_med::i19, &c_med::i20, &c_med::hit_count, &c_med::i34})
                hits += (*a).*hit;
            for (int c_med::*gone : {&c_med::i12, &c_med::i13, &c_med::i16, &c_med::i17, &c_med::i26, &c_med::i27})
                hits += (*a).*gone > 0 ? 50 : 0;
            if (target < 0) target = a->x;
        }
    }
    if (target < 0) target = k_arena_middle;
    const c_player* p = player_of_index(0);
    const double danger = p != nullptr ? falling_pieces_over(*p) : 0;
    return m + 1000.0 * hits - std::abs(px - target) - 3.0 * danger - 2.0 * foes_near(px, py);
}

bool last_boss_eyes() {
    const c_med* b = actor_of_kind(98);
    return b != nullptr && b->state >= 17;
}

struct Fight {
    const char* name;
    double (*measure)(double px, double py);
    bool (*won)();
    std::vector<Move> (*moves)(int seg);
    // Fire tapped at the gun's fastest (tap_period) instead of held (the last boss's fights hold
    // it). Every fight's copies aim in their tails as their moves did.
    bool tapping;
};

const Fight k_fights[] = {
    // Areas 3 to 5: won once the next area's status panel opens (the game writes the slot then).
    {"area3", area3_boss_measure, [] { return current_area >= 4; }, floor_fight_moves, true},
    {"area4", area4_boss_measure, [] { return current_area >= 5; }, floor_fight_moves, true},
    {"area5", area5_boss_measure, [] { return current_area >= 6; }, floor_fight_moves, true},
    // Area 5's upper route: "miniboss5" won at the miniboss's death, "upper5" on past the junction
    // and down into the pit, won as the boss is placed there.
    {"miniboss5", area5_miniboss_measure, area5_miniboss_dead, area5_miniboss_moves, true},
    {"upper5", area5_miniboss_measure, area5_boss_pit_reached, area5_miniboss_moves, true},
    // Area 7's last boss: "last" up to its eye phase (its state 17), "end" on through its eyes and
    // final form to the escape ship's request for the ending.
    {"last", last_boss_measure, last_boss_eyes, last_boss_moves, false},
    {"end", last_boss_measure, [] { return ending_request != 0; }, last_boss_moves, false},
};

struct Report {
    int died = 0;        // 0 none, 1 in the tail, 2 in the move
    int death_at = 0;    // the update of the death
    double along = 0;    // at the end of the move
    double along_end = 0;  // at the end of the tail
    int spoiled = 0;       // a spitter was shot down in the move or its tail
};

enum class Lifting { any, keep, spoil };

class Bot {
public:
    Bot(int start, int seg, int tail, int goal, int after, int updates, Route route)
        : start_(start), seg_(seg), tail_(tail), goal_(goal), after_(after), end_(updates), route_(std::move(route)),
          moves_(moves_to_try(seg)) {}

    int deaths_allowed = 1, branches = 3, branch_every = 4;
    Lifting lifting = Lifting::any;
    const Fight* fight = nullptr;  // --boss: the fight played, its measure and its goal
    int shield_every = 0;  // --shield: an invincibility power-up on player 1 this often
    std::function<void()> write_input;  // the successful run's last act
    std::function<void()> write_partial;  // the keys so far, now and then
    // Ends this run: a success writes the input; a branch reports to the run above it.
    [[noreturn]] void finish(bool success, bool write);

    std::vector<std::string> lines;  // the input lines of the keys the bot pressed
    int last_update = 0, deaths = 0, lives = 0, done_update = -1;
    float px = 0, py = 0;

    void assume_held(int code, bool down) { held_[code] = down; }
    bool finished(int u) const { return done_update >= 0 && u >= done_update + after_; }
    // The keys pressed after the last update reach the game here, before the next one: a press
    // made after an update would be cleared with that update's hits.
    void before_update(int u) {
        for (const auto& [code, down] : pending_) fw_input_inject_key(glfw_of(code), down);
        pending_.clear();
        shield(u);
    }
    void after_update(int u);

private:
    std::shared_ptr<c_player> player_one() const {
        if (!player_list) return nullptr;
        for (const auto& p : *player_list)
            if (p->player_index == 0) return p;
        return nullptr;
    }
    double along() { return fight ? fight->measure(px, py) : 100000.0 * area_progress + route_.along(px, py, piece_); }
    // From the bot's start on, every `shield_every` updates: an invincibility power-up dropped
    // on player 1, played in the run and written as an input line.
    void shield(int u) {
        if (shield_every <= 0 || !started_ || (u - shield_from_) % shield_every != 0) return;
        const auto p = player_one();
        if (!p) return;
        const int x = static_cast<int>(p->x), y = static_cast<int>(p->y) - 50;
        spawn_powerup(x, y, 6, 1, 0.0f);
        lines.push_back(std::to_string(u) + " powerup " + std::to_string(x) + " " + std::to_string(y) + " 6 1 0");
    }
    void press(int u, int code, bool down) {
        if (held_[code] == down) return;
        held_[code] = down;
        pending_.push_back({code, down});
        lines.push_back(std::to_string(u + 1) + " key " + std::to_string(code) + (down ? " down" : " up"));
    }
    void apply(int u, const Keys& k) {
        press(u, k_left, k.left);
        press(u, k_right, k.right);
        press(u, k_down, k.down);
        press(u, k_jump, k.jump);
        press(u, k_up, k.up);
        press(u, k_fire, k.fire);
    }
    // Reads player 1; true when a life went since the last look (a death, or lives lost to a fall).
    bool look_at_player();
    void choose(int u);
    void copy_step(int u);

    int start_, seg_, tail_, goal_, after_, end_;
    Route route_;
    std::size_t piece_ = 0;  // the piece of the route he was last matched to
    double best_along_ = -1e18;
    int stuck_ = 0;  // choices made since he last got further
    std::vector<Move> moves_;
    std::map<int, bool> held_;
    std::vector<std::pair<int, bool>> pending_;
    bool started_ = false;
    int shield_from_ = 0;
    bool dying_ = false;
    Move move_{};
    int step_ = 1 << 20;  // updates of the current move played (none yet: the first update chooses)
    // In a copy: where it reports, and what it has seen.
    int fd_ = -1;
    int branch_fd_ = -1;  // a branch: where it reports to the run above
    int choices_ = 0;
    Report report_{};
    int seen_lives_ = -1;
};

bool Bot::look_at_player() {
    const auto p = player_one();
    if (!p) return false;
    px = p->x;
    py = p->y;
    const bool now_dying = p->state == 13 || p->state == 14;
    const bool lost = (seen_lives_ >= 0 && p->lives < seen_lives_) || (now_dying && !dying_);
    dying_ = now_dying;
    seen_lives_ = p->lives;
    lives = p->lives;
    return lost;
}

void Bot::copy_step(int u) {
    const bool lost = look_at_player() || flow_request == u"over";
    ++step_;
    if (lost && report_.died == 0) {
        report_.died = step_ <= move_.len ? 2 : 1;
        report_.death_at = u;
    }
    if (step_ == move_.len) report_.along = along();
    if (step_ >= move_.len + tail_ || report_.died == 2 || u + 1 >= end_) {
        report_.along_end = along();
        report_.spoiled = spitter_emerged != 0 ? 1 : 0;
        if (report_.died == 2) report_.along = report_.along_end;
        if (write(fd_, &report_, sizeof report_) != sizeof report_) _exit(1);
        _exit(0);
    }
    Keys k = step_ < move_.len ? keys_of(move_, step_) : keys_of(tail_of(move_, fight != nullptr), step_);
    apply(u, k);
}

// Where no move gets him on, the moves grow longer (up to four times), so that a run-up, a turn
// and a jump at its end can be tried together.
void Bot::choose(int u) {
    const double now = along();
    stuck_ = now > best_along_ + 1 ? 0 : stuck_ + 1;
    best_along_ = std::max(best_along_, now);
    const int seg = seg_ * (1 + std::min(stuck_ / 3, 3));
    moves_ = fight ? fight->moves(seg) : moves_to_try(seg);
    if (fight && fight->tapping)
        if (const auto p = player_one())
            for (Move& m : moves_) m.fire_every = tap_period(p->weapon);
    std::vector<pid_t> pids(moves_.size(), -1);
    std::vector<int> fds(moves_.size(), -1);
    std::fflush(nullptr);
    for (std::size_t i = 0; i < moves_.size(); ++i) {
        int p[2];
        if (pipe(p) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            for (std::size_t j = 0; j < i; ++j) close(fds[j]);
            if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(1);
            fd_ = p[1];
            move_ = moves_[i];
            step_ = 0;
            apply(u, keys_of(move_, 0));
            return;
        }
        close(p[1]);
        pids[i] = pid;
        fds[i] = p[0];
    }
    std::vector<Report> reports(moves_.size(), Report{3, 0, -1e18, -1e18});
    for (std::size_t i = 0; i < moves_.size(); ++i) {
        if (pids[i] <= 0) continue;
        pollfd pfd{fds[i], POLLIN, 0};
        Report r{};
        if (poll(&pfd, 1, 120000) == 1 && read(fds[i], &r, sizeof r) == sizeof r) reports[i] = r;
        kill(pids[i], SIGKILL);
        waitpid(pids[i], nullptr, 0);
        close(fds[i]);
    }
    std::size_t best = 0;
    const bool spoiled_now = spitter_emerged != 0;
    auto better = [&](const Report& a, const Report& b) {
        if (a.died != b.died) return a.died < b.died;
        if (lifting == Lifting::keep && a.spoiled != b.spoiled) return a.spoiled < b.spoiled;
        if (lifting == Lifting::spoil && !spoiled_now && a.spoiled != b.spoiled) return a.spoiled > b.spoiled;
        if (a.died != 0 && a.death_at != b.death_at) return a.death_at > b.death_at;
        if (a.along_end != b.along_end) return a.along_end > b.along_end;
        return a.along > b.along;
    };
    std::vector<std::size_t> order(moves_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return better(reports[a], reports[b]); });
    best = order[0];
    if (std::getenv("SIDE_ROUTE_BOT_DEBUG"))
        for (std::size_t i = 0; i < moves_.size(); ++i)
            std::fprintf(stderr, "  %d: move %zu (%d %d jump %d+%d%s%s): died %d at %d, along %.1f, %.1f\n", u, i, moves_[i].first,
                         moves_[i].second, moves_[i].jump_at, moves_[i].jump_len, moves_[i].drop ? " drop" : "", moves_[i].crouch ? " crouch" : "", reports[i].died,
                         reports[i].death_at, reports[i].along, reports[i].along_end);
    step_ = 0;
    if (choices_++ % branch_every == 0) {
        for (int tried = 0; tried < branches && tried < int(order.size()); ++tried) {
            int p[2];
            if (pipe(p) != 0) break;
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                close(p[0]);
                branch_fd_ = p[1];
                move_ = moves_[order[std::size_t(tried)]];
                apply(u, keys_of(move_, 0));
                return;
            }
            close(p[1]);
            char verdict = 'F';
            if (pid < 0 || read(p[0], &verdict, 1) != 1) verdict = 'F';
            waitpid(pid, nullptr, 0);
            close(p[0]);
            if (verdict == 'S') finish(true, false);
            std::fprintf(stderr, "update %d: branch %d failed further on\n", u, tried);
        }
        finish(false, false);
    }
    move_ = moves_[best];
    if (reports[best].died == 2)
        std::fprintf(stderr, "update %d: every move loses a life; taking the latest death (%d)\n", u, reports[best].death_at);
    apply(u, keys_of(move_, 0));
}

void Bot::finish(bool success, bool write) {
    if (success && write) {
        if (write_input) write_input();
        std::printf("{\"update\":%d,\"progress\":%d,\"lives\":%d,\"deaths\":%d,\"x\":%g,\"y\":%g,\"done\":%d}\n", last_update,
                    area_progress, lives, deaths, double(px), double(py), done_update);
    }
    std::fflush(nullptr);
    if (branch_fd_ >= 0) {
        const char c = success ? 'S' : 'F';
        if (::write(branch_fd_, &c, 1) != 1) _exit(1);
        _exit(0);
    }
    std::fprintf(stderr, "%s\n", success ? "the route is found" : "no way found");
    _exit(success ? 0 : 3);
}

void Bot::after_update(int u) {
    last_update = u;
    if (fd_ >= 0) {
        copy_step(u);
        return;
    }
    if (!started_) {
        if (u + 1 < start_ || !player_one()) return;
        started_ = true;
        shield_from_ = u + 1;
        look_at_player();
        along();
        press(u, k_fire, true);
    }
    if (look_at_player()) {
        ++deaths;
        std::fprintf(stderr, "update %d: player 1 lost a life at (%.0f, %.0f); near him:", u, double(px), double(py));
        for (const auto& a : *actor_list)
            if (std::abs(a->x - px) < 80 && std::abs(a->y - py) < 80)
                std::fprintf(stderr, " actor %d (%.0f, %.0f) state %d;", a->kind, double(a->x), double(a->y), a->state);
        for (const auto& s : *enemy_shot_list)
            if (s->kind != 400 && std::abs(s->x - px) < 60 && std::abs(s->y - py) < 60)
                std::fprintf(stderr, " shot %d (%.0f, %.0f);", s->kind, double(s->x), double(s->y));
        std::fprintf(stderr, "\n");
    }
    if (deaths > deaths_allowed || flow_request == u"over") finish(false, false);
    if (lifting == Lifting::keep && spitter_emerged != 0) finish(false, false);
    if (finished(u)) finish(true, true);
    if (u + 1 >= end_) finish(false, false);
    if (done_update >= 0) {
        apply(u, {});
        return;
    }
    if (fight ? fight->won() : area_progress >= goal_) {
        done_update = u;
        std::fprintf(stderr, "update %d: progress %d reached at (%.0f, %.0f)\n", u, area_progress, double(px), double(py));
        apply(u, {});
        return;
    }
    along();  // keeps the run's place on the route up to date
    if (++step_ < move_.len) {
        apply(u, keys_of(move_, step_));
        return;
    }
    choose(u);
    // The keys so far, as OUT.partial, for a later run to start from with --prefix.
    if (fd_ < 0 && u % 600 < move_.len && write_partial) write_partial();
    if (fd_ < 0 && u % 600 < move_.len)
        std::fprintf(stderr, "update %d: progress %d, view (%.0f, %.0f), player 1 (%.0f, %.0f), %d lives\n", u, area_progress,
                     double(camera_x), double(camera_y), double(px), double(py), lives);
}

}  // namespace

int main(int argc, char** argv) {
    // No sound device: a copied process must not wait on a mixer thread it does not have.
    setenv("ALSOFT_DRIVERS", "none", 1);
    if (argc < 2) {
        std::fprintf(stderr, "usage: side_route_bot OUT.input [--updates N] [--start U] [--goal PROGRESS] [--seg SEG] "
                             "[--tail TAIL] [--route \"X,Y X,Y ...\"] [--prefix INPUT:U] [--after A]\n");
        return 2;
    }
    int updates = 20000, start = 1500, goal = 1, seg = 24, tail = 36, after = 120;
    int deaths = 1, branches = 3, branch_every = 4;
    Lifting lifting = Lifting::any;
    const Fight* fight = nullptr;
    int shield = 0;
    std::vector<Point> route;
    std::string prefix;
    try {
        for (int i = 2; i + 1 < argc; i += 2) {
            const std::string o = argv[i];
            if (o == "--updates") updates = zv::headless::parse_whole_number(argv[i + 1], "--updates");
            else if (o == "--start") start = zv::headless::parse_whole_number(argv[i + 1], "--start");
            else if (o == "--goal") goal = zv::headless::parse_whole_number(argv[i + 1], "--goal");
            else if (o == "--seg") seg = std::max(4, zv::headless::parse_whole_number(argv[i + 1], "--seg"));
            else if (o == "--tail") tail = std::max(0, zv::headless::parse_whole_number(argv[i + 1], "--tail"));
            else if (o == "--after") after = std::max(0, zv::headless::parse_whole_number(argv[i + 1], "--after"));
            else if (o == "--prefix") prefix = argv[i + 1];
            else if (o == "--deaths") deaths = zv::headless::parse_whole_number(argv[i + 1], "--deaths");
            else if (o == "--branches") branches = std::max(1, zv::headless::parse_whole_number(argv[i + 1], "--branches"));
            else if (o == "--branch-every") branch_every = std::max(1, zv::headless::parse_whole_number(argv[i + 1], "--branch-every"));
            else if (o == "--boss") {
                const std::string v = argv[i + 1];
                for (const Fight& f : k_fights)
                    if (v == f.name) fight = &f;
                if (fight == nullptr) {
                    std::string names;
                    for (const Fight& f : k_fights) names += std::string(names.empty() ? "" : ", ") + f.name;
                    throw std::runtime_error("--boss wants one of " + names);
                }
            }
            else if (o == "--shield") shield = std::max(0, zv::headless::parse_whole_number(argv[i + 1], "--shield"));
            else if (o == "--lifting") {
                const std::string v = argv[i + 1];
                if (v != "keep" && v != "spoil") throw std::runtime_error("--lifting wants keep or spoil");
                lifting = v == "keep" ? Lifting::keep : Lifting::spoil;
            } else if (o == "--route") {
                std::istringstream in(argv[i + 1]);
                for (std::string point; in >> point;) {
                    Point p;
                    char comma = 0;
                    std::istringstream xy(point);
                    if (!(xy >> p.x >> comma >> p.y) || comma != ',') throw std::runtime_error("--route wants \"X,Y X,Y ...\"");
                    route.push_back(p);
                }
            } else throw std::runtime_error("unknown option " + o);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "side_route_bot: %s\n", e.what());
        return 2;
    }
    Bot bot(start, seg, tail, goal, after, updates, Route(route));
    bot.deaths_allowed = deaths;
    bot.branches = branches;
    bot.branch_every = branch_every;
    bot.lifting = lifting;
    bot.fight = fight;
    bot.shield_every = shield;
    // The title: load the slot (its entry is preselected) and confirm; or the keys of an input that
    // already does so.
    std::vector<std::string> head = zv::headless::title_keys();
    if (!prefix.empty()) {
        try {
            head = zv::headless::read_key_prefix(prefix, [&](int code, bool down) { bot.assume_held(code, down); }, shield > 0);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", "side_route_bot", e.what());
            return 2;
        }
    }
    std::string head_text;
    for (const auto& l : head) head_text += l + "\n";
    zv::headless::RunOptions options;
    options.updates = updates;
    options.render = false;
    options.script = zv::headless::parse_script(head_text, "the title keys");
    std::FILE* quiet = std::fopen("/dev/null", "w");
    options.state_out = quiet;
    auto write_input = [&] {
        std::ofstream out(argv[1]);
        for (const auto& l : head) out << l << "\n";
        for (const auto& l : bot.lines) out << l << "\n";
    };
    options.before_update = [&](int u) { bot.before_update(u); };
    bot.write_input = write_input;
    bot.write_partial = [&] {
        std::ofstream out(std::string(argv[1]) + ".partial");
        for (const auto& l : head) out << l << "\n";
        for (const auto& l : bot.lines) out << l << "\n";
    };
    options.after_update = [&](int u) { bot.after_update(u); };
    const int rc = zv::fw_run_guarded([&] { return zv::headless::run_headless(options); });
    write_input();
    std::printf("{\"update\":%d,\"progress\":%d,\"lives\":%d,\"deaths\":%d,\"x\":%g,\"y\":%g,\"done\":%d}\n",
                bot.last_update, zv::area_progress, bot.lives, bot.deaths, double(bot.px), double(bot.py), bot.done_update);
    return rc == 0 && bot.done_update >= 0 ? 0 : 3;
}
