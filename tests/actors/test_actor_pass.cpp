// The actor pass and the enemy-shot pass: the order of each element's steps, when newborns first
// run, who is worked on after a spawn, when flagged elements leave, the dispatcher's table, the
// two kinds the dispatcher runs now, and the online client's rule.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "actor_test_support.h"
#include "actors/actor_behaviours.h"
#include "actors/actor_list.h"
#include "actors/shots/enemy_shot_list.h"
#include "data/progress.h"
#include "data/world.h"

namespace zv {
namespace test_actor_pass {

// Actors and shots carry a test id in a work field nothing here touches.
int id_of(const c_med& actor) { return actor.i49; }
int id_of(const c_pats& shot) { return shot.ig; }

std::shared_ptr<c_med> actor_with_id(int id, int kind = 1) {
    auto actor = spawn_actor(100, 100, kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    actor->i49 = id;
    return actor;
}

std::shared_ptr<c_pats> shot_with_id(int id, int type = 7) {
    auto shot = spawn_enemy_shot(type, 100, 100, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    shot->ig = id;
    return shot;
}

std::vector<int> actor_ids() {
    std::vector<int> ids;
    for (const auto& actor : *actor_list) ids.push_back(id_of(*actor));
    return ids;
}

std::vector<int> shot_ids() {
    std::vector<int> ids;
    for (const auto& shot : *enemy_shot_list) ids.push_back(id_of(*shot));
    return ids;
}

class ActorPass : public test::ActorWorld {
protected:
    void TearDown() override {
        actor_step_hook = nullptr;
        enemy_shot_step_hook = nullptr;
        test::ActorWorld::TearDown();
    }
    // The ids of the actors whose behaviour step ran, in order.
    std::vector<int> behaviours_run;
    void record_behaviours() {
        actor_step_hook = [this](const char* step, c_med& actor) {
            if (std::string(step) == "dispatch_actor_behaviour") behaviours_run.push_back(id_of(actor));
        };
    }
};

// ---- The dispatcher's table ----------------------------------------------------------------------

TEST_F(ActorPass, DispatchRowsNameEachKindOnceAndLeaveTheUnanimatedKindsOut) {
    std::set<int> kinds;
    for (const ActorBehaviourRow& row : actor_behaviour_rows()) {
        EXPECT_TRUE(kinds.insert(row.kind).second) << "kind " << row.kind << " has two rows";
        EXPECT_GE(row.kind, 0);
        EXPECT_LE(row.kind, k_highest_actor_kind);
        EXPECT_NE(row.behaviour, nullptr) << "kind " << row.kind;
        EXPECT_EQ(actor_behaviour_for(row.kind), row.behaviour) << "the index misses kind " << row.kind;
    }
    // Scenery without behaviour and the menu widgets, which the title menu moves itself.
    for (int kind : {1, 55, 56, 69, 104, 500, 501, 502, 503, 504, 505}) {
        EXPECT_EQ(kinds.count(kind), 0u) << "kind " << kind;
        EXPECT_EQ(actor_behaviour_for(kind), nullptr) << "kind " << kind;
    }
    EXPECT_EQ(actor_behaviour_for(41), behave_kind_41);
    EXPECT_EQ(actor_behaviour_for(112), behave_kind_112);
    for (int kind : {-1, 551, 9999, INT_MIN, INT_MAX}) EXPECT_EQ(actor_behaviour_for(kind), nullptr) << kind;
}

// ---- Order of an actor's turn --------------------------------------------------------------------

TEST_F(ActorPass, EachActorRunsEveryStepInOrderBeforeTheNextActor) {
    actor_with_id(1);
    actor_with_id(2, 41);
    std::vector<std::pair<std::string, int>> seen;
    actor_step_hook = [&](const char* step, c_med& actor) { seen.emplace_back(step, id_of(actor)); };
    update_actor_list();

    const std::vector<std::string> steps = {"dispatch_actor_behaviour", "collide_actor_with_terrain",
                                            "collide_actor_with_enemy_shots", "collide_actor_with_players",
                                            "collide_actor_with_topdown_players", "check_player_shots_on_actor"};
    std::vector<std::pair<std::string, int>> expected;
    for (int id : {1, 2})
        for (const std::string& step : steps) expected.emplace_back(step, id);
    EXPECT_EQ(seen, expected);
    std::vector<std::string> table;
    for (const ActorPassStep& step : actor_pass_steps()) table.emplace_back(step.name);
    EXPECT_EQ(table, steps);
}

// A kind that nothing knows, with fields nobody expects, still goes through every step unharmed.
TEST_F(ActorPass, UnknownKindsGoThroughEveryStepAndNothingHappens) {
    for (int kind : {-1, 0, 551, 9999, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(kind);
        actor_list->clear();
        auto actor = spawn_actor(INT_MIN, INT_MAX, kind, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MIN,
                                 INT_MAX, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN());
        const c_med before = *actor;
        int steps = 0;
        actor_step_hook = [&](const char*, c_med&) { ++steps; };
        update_actor_list();
        EXPECT_EQ(steps, 6);
        EXPECT_EQ(actor_list->count(), 1);
        EXPECT_EQ(actor->state, before.state);
        EXPECT_EQ(actor->frame, before.frame);
        EXPECT_EQ(actor->remove, 0);
        EXPECT_EQ(actor->damage, 0);
    }
}

// ---- Newborns --------------------------------------------------------------------------------------

// A newborn is walked later in the same pass, after every actor listed before it, unless its
// spawner was the last actor: then it first runs in the next update.
TEST_F(ActorPass, NewbornRunsInThePassUnlessItsSpawnerWasLast) {
    struct Case {
        int spawner;
        std::vector<int> first_update;
        std::vector<int> second_update;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 99}, {1, 2, 3, 99}},
        {2, {1, 2, 3, 99}, {1, 2, 3, 99}},
        {3, {1, 2, 3}, {1, 2, 3, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawner);
        actor_list->clear();
        behaviours_run.clear();
        for (int id = 1; id <= 3; ++id) actor_with_id(id);
        bool spawned = false;
        actor_step_hook = [&](const char* step, c_med& actor) {
            if (std::string(step) != "dispatch_actor_behaviour") return;
            behaviours_run.push_back(id_of(actor));
            if (id_of(actor) == c.spawner && !spawned) {
                spawned = true;
                actor_with_id(99);
            }
        };
        update_actor_list();
        EXPECT_EQ(behaviours_run, c.first_update);
        behaviours_run.clear();
        update_actor_list();
        EXPECT_EQ(behaviours_run, c.second_update);
    }
}

// A behaviour that spawns and then flags itself: the rest of its turn works on the spawner (as the
// step's actor and as current_actor), it leaves at the end of that turn, and the newborn stays and
// runs later in the same pass.
TEST_F(ActorPass, SpawnThenSelfFlagKeepsWorkingOnTheSpawner) {
    auto spawner = actor_with_id(1);
    actor_with_id(2);
    std::vector<std::pair<std::string, int>> after_spawn;
    actor_step_hook = [&](const char* step, c_med& actor) {
        if (id_of(actor) == 1 && std::string(step) == "dispatch_actor_behaviour") {
            actor_with_id(99);
            actor.remove = 1;
            return;
        }
        if (id_of(actor) == 1) {
            EXPECT_EQ(current_actor, spawner) << step;
            after_spawn.emplace_back(step, id_of(actor));
        }
        if (std::string(step) == "dispatch_actor_behaviour") behaviours_run.push_back(id_of(actor));
    };
    update_actor_list();
    EXPECT_EQ(after_spawn.size(), 5u);  // the five common passes, all on the spawner
    EXPECT_EQ(behaviours_run, (std::vector<int>{2, 99}));
    EXPECT_EQ(actor_ids(), (std::vector<int>{2, 99}));
    EXPECT_EQ(current_actor->i49, 99);  // left on the last actor walked
}

// A behaviour that hands the rest of its turn to its newborn: the five common passes work on the
// newborn (as the step's actor and as current_actor) and none on the spawner, whose removal test is
// skipped too; the newborn still runs its own turn later in the pass. Outside the pass a hand-over
// is ignored.
TEST_F(ActorPass, HandingTheTurnToANewbornMovesTheRestOfTheStepsToIt) {
    auto spawner = actor_with_id(1);
    actor_with_id(2);
    std::shared_ptr<c_med> newborn;
    std::vector<std::pair<std::string, int>> after_behaviour;
    actor_step_hook = [&](const char* step, c_med& actor) {
        const bool behaviour = std::string(step) == "dispatch_actor_behaviour";
        if (behaviour) behaviours_run.push_back(id_of(actor));
        if (id_of(actor) == 1 && behaviour) {
            newborn = actor_with_id(99);
            actor.remove = 1;  // the removal test, skipped this update, would otherwise take it off
            hand_rest_of_turn_to(newborn);
            return;
        }
        if (!behaviour && behaviours_run.size() == 1) {
            EXPECT_EQ(current_actor, newborn) << step;
            after_behaviour.emplace_back(step, id_of(actor));
        }
    };
    update_actor_list();
    ASSERT_EQ(after_behaviour.size(), 5u);
    for (const auto& [step, id] : after_behaviour) EXPECT_EQ(id, 99) << step;
    EXPECT_EQ(behaviours_run, (std::vector<int>{1, 2, 99}));
    EXPECT_EQ(actor_ids(), (std::vector<int>{1, 2, 99}));

    actor_step_hook = nullptr;
    spawner->remove = 0;
    hand_rest_of_turn_to(newborn);  // outside the pass: nothing is handed over
    behaviours_run.clear();
    record_behaviours();
    update_actor_list();
    EXPECT_EQ(behaviours_run, (std::vector<int>{1, 2, 99}));
}

// ---- Removal ------------------------------------------------------------------------------------------

TEST_F(ActorPass, OnlyRemoveOneTakesTheActorOffAtTheEndOfItsTurn) {
    for (int remove : {1, 2, 0, -1}) {
        SCOPED_TRACE(remove);
        actor_list->clear();
        actor_with_id(1);
        int steps_after_flag = 0;
        bool flagged = false;
        actor_step_hook = [&](const char* step, c_med& actor) {
            if (flagged) ++steps_after_flag;
            if (std::string(step) == "dispatch_actor_behaviour") {
                actor.remove = remove;
                flagged = true;
            }
        };
        update_actor_list();
        EXPECT_EQ(steps_after_flag, 5);  // the common passes still run on a flagged actor
        EXPECT_EQ(actor_list->count(), remove == 1 ? 0 : 1);
    }
}

// Flagged by another actor: it leaves at the end of its own next turn, later in the same pass when
// it comes after the flagger, else in the next update (running its behaviour once more).
TEST_F(ActorPass, ActorFlaggedByAnotherLeavesAfterItsOwnNextTurn) {
    struct Case {
        int flagger;
        int victim;
        std::vector<int> left_after_first;
        std::vector<int> runs_in_second;
    };
    const Case cases[] = {
        {1, 2, {1, 3}, {1, 3}},
        {3, 2, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flagger);
        actor_list->clear();
        std::vector<std::shared_ptr<c_med>> actors;
        for (int id = 1; id <= 3; ++id) actors.push_back(actor_with_id(id));
        bool done = false;
        actor_step_hook = [&](const char* step, c_med& actor) {
            if (std::string(step) != "dispatch_actor_behaviour") return;
            behaviours_run.push_back(id_of(actor));
            if (id_of(actor) == c.flagger && !done) {
                done = true;
                actors[static_cast<size_t>(c.victim - 1)]->remove = 1;
            }
        };
        update_actor_list();
        EXPECT_EQ(actor_ids(), c.left_after_first);
        behaviours_run.clear();
        update_actor_list();
        EXPECT_EQ(behaviours_run, c.runs_in_second);
        EXPECT_EQ(actor_ids(), (std::vector<int>{1, 3}));
        behaviours_run.clear();
    }
}

// ---- Flags around the pass ---------------------------------------------------------------------------

TEST_F(ActorPass, VomiterFlagIsClearedExceptOnTheClientAndTheWaterCountKeptAboveZero) {
    struct Case {
        int active;
        int role;
        int flag_after;
    };
    const Case cases[] = {{0, 0, 0}, {0, 2, 0}, {1, 1, 0}, {1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.active) + "/" + std::to_string(c.role));
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_role = c.role;
        area7_layer_flag = 1;
        runners_in_water = -3;
        update_actor_list();  // an empty list
        EXPECT_EQ(area7_layer_flag, c.flag_after);
        EXPECT_EQ(runners_in_water, 0);
    }
    runners_in_water = 2;
    update_actor_list();
    EXPECT_EQ(runners_in_water, 2);
}

// ---- The online client's rule -----------------------------------------------------------------------

TEST_F(ActorPass, ClientDropsTheWorldsActorsButKeepsSceneryAndWidgets) {
    struct Case {
        int kind;
        int marker_seen;
        int frame_of_level;
        bool stays;
    };
    const Case cases[] = {
        {1, 0, 0, false},     {2, 0, 0, false},      {41, 0, 0, false},   {499, 0, 0, false},
        {-1, 0, 0, false},    {3, 0, 0, true},       {4, 0, 0, true},     {110, 0, 0, true},
        {121, 0, 0, true},    {125, 0, 0, true},     {500, 0, 0, true},   {506, 0, 0, true},
        {9999, 0, 0, true},   {124, 0, 60, true},    {124, 0, 61, false}, {124, 1, 61, true},
        {124, 1, 500, true},
    };
    netplay_active = 1;
    netplay_role = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " marker " + std::to_string(c.marker_seen) + " frame " +
                     std::to_string(c.frame_of_level));
        actor_list->clear();
        kind124_marker_seen = static_cast<uint8_t>(c.marker_seen);
        level_frame = c.frame_of_level;
        actor_with_id(1, c.kind);
        int steps = 0;
        actor_step_hook = [&](const char*, c_med&) { ++steps; };
        update_actor_list();
        EXPECT_EQ(steps, 6);  // a dropped actor still has its whole turn once
        EXPECT_EQ(actor_list->count(), c.stays ? 1 : 0);
    }
}

TEST_F(ActorPass, ClientRunsTheBehaviourOfADroppedActorOnce) {
    netplay_active = 1;
    netplay_role = 2;
    auto burst = actor_with_id(1, 112);
    update_actor_list();
    EXPECT_EQ(burst->timer, 1);
    EXPECT_EQ(actor_list->count(), 0);
}

TEST_F(ActorPass, HostKeepsEveryActor) {
    netplay_active = 1;
    netplay_role = 1;
    for (int kind : {1, 2, 124, 499}) actor_with_id(kind, kind);
    level_frame = 100;
    update_actor_list();
    EXPECT_EQ(actor_list->count(), 4);
}

// ---- The two kinds the dispatcher runs now -------------------------------------------------------------

TEST_F(ActorPass, Kind112ShowsFiveFramesAndGoesInItsTwentyFifthUpdate) {
    auto burst = actor_with_id(1, 112);
    std::vector<int> frames;
    int updates = 0;
    while (actor_list->count() > 0 && updates < 100) {
        update_actor_list();
        ++updates;
        frames.push_back(burst->frame);
    }
    EXPECT_EQ(updates, 25);
    EXPECT_EQ(burst->frame, 5);
    // The frame steps in every fifth update.
    for (int u = 1; u <= 25; ++u) EXPECT_EQ(frames[static_cast<size_t>(u - 1)], u / 5) << "update " << u;
}

TEST_F(ActorPass, Kind41GoesOnlyOnceMoreThanSixtyPixelsBehindTheView) {
    struct Case {
        float x;
        bool stays;
    };
    camera_x = 1000.5f;
    const Case cases[] = {{940.5f, true}, {940.0f, false}, {939.5f, false}, {2000.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        actor_list->clear();
        auto scenery = actor_with_id(1, 41);
        scenery->x = c.x;
        update_actor_list();
        EXPECT_EQ(actor_list->count(), c.stays ? 1 : 0);
    }
}

TEST_F(ActorPass, Kind41StepsItsFourFramesWithTheSixUpdateClock) {
    auto scenery = actor_with_id(1, 41);
    scenery->frame = 3;
    const int clocks[] = {1, 0, 5, 0, 0};
    const int frames[] = {3, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        anim_clock_6 = clocks[i];
        update_actor_list();
        EXPECT_EQ(scenery->frame, frames[i]) << i;
    }
}

// ---- Spawning -------------------------------------------------------------------------------------------

template <class R>
bool same_value(const R& a, const R& b, const RecordField<R>& field) {
    return std::visit(
        [&](auto member) {
            using V = std::decay_t<decltype(a.*member)>;
            if constexpr (std::is_same_v<V, float>) {
                return std::memcmp(&(a.*member), &(b.*member), sizeof(float)) == 0;
            } else {
                return a.*member == b.*member;
            }
        },
        field.member);
}

TEST_F(ActorPass, SpawnedActorHoldsItsSpawnValuesAndConstructionDefaultsElsewhere) {
    auto walked = actor_with_id(5);
    current_actor = walked;
    auto actor = spawn_actor(-7, 300, 33, 2, 3, 4, 11, 12, 13, 15, 16, 1.5f, -2.5f, 3.25f);
    EXPECT_EQ(current_actor, walked);
    EXPECT_EQ(actor_list->last(), actor);
    c_med expected;
    expected.x = -7.0f;
    expected.y = 300.0f;
    expected.kind = 33;
    expected.frame = 2;
    expected.state = 3;
    expected.timer = 4;
    expected.i1 = 11;
    expected.i2 = 12;
    expected.i3 = 13;
    expected.i5 = 15;
    expected.i6 = 16;
    expected.f1 = 1.5f;
    expected.f2 = -2.5f;
    expected.f3 = 3.25f;
    ASSERT_EQ(actor_fields().size(), 95u);
    std::set<std::string> names;
    for (const RecordField<c_med>& field : actor_fields()) {
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
        EXPECT_TRUE(same_value(*actor, expected, field)) << field.name;
    }
}

TEST_F(ActorPass, SpawnedShotHoldsItsSpawnValuesAndConstructionDefaultsElsewhere) {
    auto walked = shot_with_id(5);
    current_enemy_shot = walked;
    auto shot = spawn_enemy_shot(12, 40, -3, 1, 2.5f, 6, 7, 90.0f, 8, 9, 10);
    EXPECT_EQ(current_enemy_shot, walked);
    EXPECT_EQ(enemy_shot_list->last(), shot);
    c_pats expected;
    expected.kind = 12;
    expected.x = 40.0f;
    expected.y = -3.0f;
    expected.state = 1;
    expected.fa = 2.5f;
    expected.frame = 6;
    expected.variant = 7;
    expected.fb = 90.0f;
    expected.ia = 8;
    expected.dir = 9;
    expected.ib = 10;
    ASSERT_EQ(shot_fields().size(), 28u);
    for (const RecordField<c_pats>& field : shot_fields()) EXPECT_TRUE(same_value(*shot, expected, field)) << field.name;
    EXPECT_EQ(shot->scale, 1.0f);
}

// ---- The enemy-shot pass --------------------------------------------------------------------------------

TEST_F(ActorPass, ShotStepsRunInOrderAndTheTopDownTestOnlyInArea6) {
    for (int area : {1, 5, 6, 7}) {
        SCOPED_TRACE(area);
        enemy_shot_list->clear();
        current_area = area;
        shot_with_id(1);
        std::vector<std::string> seen;
        enemy_shot_step_hook = [&](const char* step, c_pats&) { seen.emplace_back(step); };
        update_enemy_shot_list();
        std::vector<std::string> expected = {"hit_players_with_enemy_shot"};
        if (area == 6) expected.emplace_back("hit_topdown_players_with_enemy_shot");
        expected.emplace_back("update_enemy_shot");
        expected.emplace_back("collide_enemy_shot");
        EXPECT_EQ(seen, expected);
    }
}

// A shot spawned in the pass by a shot's behaviour is visited in the same pass, unless the spawner
// was the last shot; a spawner that flags itself leaves at the end of that same visit.
TEST_F(ActorPass, ShotSpawnedInThePassIsVisitedLaterInIt) {
    struct Case {
        int spawner;
        bool spawner_leaves;
        std::vector<int> visited;
        std::vector<int> left;
    };
    const Case cases[] = {
        {1, false, {1, 2, 99}, {1, 2, 99}},
        {1, true, {1, 2, 99}, {2, 99}},
        {2, false, {1, 2}, {1, 2, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spawner) + (c.spawner_leaves ? " leaves" : ""));
        enemy_shot_list->clear();
        shot_with_id(1);
        shot_with_id(2);
        std::vector<int> visited;
        bool spawned = false;
        enemy_shot_step_hook = [&](const char* step, c_pats& shot) {
            if (std::string(step) != "update_enemy_shot") return;
            visited.push_back(id_of(shot));
            if (id_of(shot) == c.spawner && !spawned) {
                spawned = true;
                shot_with_id(99);
                if (c.spawner_leaves) shot.remove = 1;
            }
        };
        update_enemy_shot_list();
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(shot_ids(), c.left);
    }
}

TEST_F(ActorPass, ShotLeavesOnlyWithRemoveOneAtTheEndOfItsOwnVisit) {
    struct Case {
        int remove;
        int set_in_step;  // index of the step in whose stand-in remove is set
        bool leaves;
    };
    const Case cases[] = {{1, 0, true}, {1, 2, true}, {2, 2, false}, {-1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.remove) + " in step " + std::to_string(c.set_in_step));
        enemy_shot_list->clear();
        shot_with_id(1);
        int step_index = 0;
        enemy_shot_step_hook = [&](const char*, c_pats& shot) {
            if (step_index++ == c.set_in_step) shot.remove = c.remove;
        };
        update_enemy_shot_list();
        EXPECT_EQ(enemy_shot_list->count(), c.leaves ? 0 : 1);
    }
}

}  // namespace test_actor_pass
}  // namespace zv
