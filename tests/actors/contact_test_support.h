// Common ground of the contact tests: the actor's fixed place, a player whose hit box is one pixel,
// the contact pass run on one actor, and the eight spots that sweep a rectangle's edges.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actor_test_support.h"
#include "actors/actor.h"
#include "actors/actor_passes.h"
#include "actors/placement.h"
#include "data/entities.h"
#include "data/progress.h"

namespace zv::test {

inline constexpr float k_ax = 1000.75f;  // every actor of the rectangle tables stands here
inline constexpr float k_ay = 500.25f;

struct Rect {
    int x, y, w, h;
};

// The test's own overlap: both ends of each side count.
inline bool touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// A one-pixel player put on a rectangle's edge and just beyond it, on each of its four sides.
struct EdgeSpot {
    const char* where;
    int x, y;
};
inline std::array<EdgeSpot, 8> edge_spots(const Rect& rect) {
    return {{
        {"on the right edge", rect.x + rect.w, rect.y},
        {"right of it", rect.x + rect.w + 1, rect.y},
        {"on the left edge", rect.x - 1, rect.y + rect.h},
        {"left of it", rect.x - 2, rect.y + rect.h},
        {"on the top edge", rect.x, rect.y - 1},
        {"above it", rect.x, rect.y - 2},
        {"on the bottom edge", rect.x + rect.w, rect.y + rect.h},
        {"below it", rect.x + rect.w, rect.y + rect.h + 1},
    }};
}

class ContactWorld : public ActorWorld {
protected:
    void SetUp() override { fresh_world(); }
    // A clean world with one player in a one-player game.
    void fresh_world() {
        ActorWorld::SetUp();
        players_in_play = 1;
        player_count = 1;
    }
    // A player whose hit box is the one-pixel dot (x .. x + 1, y .. y + 1).
    static std::shared_ptr<c_player> dot_player(int index, float x, float y, int state = 1) {
        return place_player(index, x, y, state, 3, 0, 0, 1, 1);
    }
    static std::shared_ptr<c_med> actor(int kind, float x = k_ax, float y = k_ay) {
        auto a = spawn_actor(0, 0, kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        a->x = x;
        a->y = y;
        return a;
    }
    static void contact(const std::shared_ptr<c_med>& a) {
        current_actor = a;
        collide_actor_with_players(*a);
    }
    static bool killed(const c_player& p) { return p.state == 13 || p.state == 14; }
    // Every rectangle of every case, to the pixel: a one-pixel player on each edge dies, one just
    // beyond does not, and the dead one falls into the state `death_of(case, spot)` names. A case
    // holds `what`, `kind`, `setup` and `rects` (every rectangle of the kind in that setup).
    template <class Case, class DeathOf>
    void sweep_kill_rectangles(const std::vector<Case>& cases, DeathOf death_of) {
        for (const Case& c : cases) {
            for (size_t r = 0; r < c.rects.size(); ++r) {
                for (const EdgeSpot& spot : edge_spots(c.rects[r])) {
                    SCOPED_TRACE(std::string(c.what) + ", rectangle " + std::to_string(r) + ", " + spot.where);
                    fresh_world();
                    auto a = actor(c.kind);
                    c.setup(*a);
                    auto p = dot_player(0, static_cast<float>(spot.x), static_cast<float>(spot.y));
                    contact(a);
                    bool expected = false;
                    for (const Rect& any : c.rects) expected = expected || touch(any, {spot.x, spot.y, 1, 1});
                    ASSERT_EQ(killed(*p), expected);
                    if (!expected) {
                        EXPECT_EQ(p->lives, 3);
                        continue;
                    }
                    EXPECT_EQ(p->lives, 2);
                    EXPECT_EQ(p->state, death_of(c, spot));
                    EXPECT_EQ(sounds(), (std::vector<int>{k_sound_dead}));
                }
            }
        }
    }
    static std::vector<std::shared_ptr<c_pats>> shots() {
        std::vector<std::shared_ptr<c_pats>> all;
        for (const auto& s : *enemy_shot_list) all.push_back(s);
        return all;
    }
};

}  // namespace zv::test
