// The many-piece actors in the running game, through the built zentrovar_headless's draw record:
// each routine's pieces are drawn where its actor stands, by the layers that call it now (the actor
// layer's pre pass, draw_actor, its post pass, the foreground actor layer), in that order of depth;
// the breather's own draw keeps its timer; and the small mutant leaves draw_actor once the area-7
// scenery is said to show it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_multi_part_draws_run {

using test::JsonReader;
using test::JsonValue;
using test::read_text;

// The layers in the order the render pass draws them.
enum class Layer { pre_pass, draw_actor, post_pass, foreground };

struct Piece {
    const char* what;
    Layer layer;
    const char* slot;
    long long frame;  // -1: whatever the actor's own field holds (read from the actor listing)
    double x, y;
    long long blend;
};

struct Drawn {
    size_t index;
    long long frame;
    long long blend;
};

class MultiPartDrawsRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM +
                                    "' --updates 81 --draws 80 --draws 81 --actors 80 --input '" +
                                    ZV_ACTOR_SCRIPTS_DIR + "/multi_part_draws.txt' > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        std::istringstream out(read_text("out.txt"));
        for (std::string line; std::getline(out, line);) {
            JsonValue value = JsonReader::parse(line);
            for (const std::string& key : value.keys()) {
                if (key == "draws_after_update") draws[static_cast<int>(value.at(key).as_int())] = value;
                if (key == "actors_after_update") actors = value;
            }
        }
        ASSERT_EQ(draws.size(), 2u) << read_text("out.txt");
        ASSERT_FALSE(actors.keys().empty()) << read_text("out.txt");
    }

    // The sprites of one slot drawn at (x, y) in the render after `update`, in draw order.
    std::vector<Drawn> drawn_at(int update, const std::string& slot, double x, double y) const {
        std::vector<Drawn> here;
        const std::vector<JsonValue>& list = draws.at(update).at("draws").items;
        for (size_t i = 0; i < list.size(); ++i) {
            const JsonValue& d = list[i];
            if (d.at("kind").as_string() != "sprite" || d.at("slot").is_null()) continue;
            if (d.at("slot").as_string() == slot && d.at("x").as_number() == x && d.at("y").as_number() == y)
                here.push_back({i, d.at("frame").as_int(), d.at("blend").as_int()});
        }
        return here;
    }

    // The sprites of one slot drawn anywhere in the render after `update`.
    size_t drawn_anywhere(int update, const std::string& slot) const {
        size_t n = 0;
        for (const JsonValue& d : draws.at(update).at("draws").items)
            if (d.at("kind").as_string() == "sprite" && !d.at("slot").is_null() && d.at("slot").as_string() == slot) ++n;
        return n;
    }

    // The first listed actor of the kind.
    const JsonValue& first_of_kind(long long kind) const {
        for (const JsonValue& a : actors.at("actors").items)
            if (a.at("kind").as_int() == kind) return a;
        ADD_FAILURE() << "no kind " << kind;
        return actors.at("actors").items.at(0);
    }

    // The listed breather shot (kind 90) at x.
    const JsonValue& shot_in_column(double x) const {
        for (const JsonValue& a : actors.at("actors").items)
            if (a.at("kind").as_int() == 90 && a.at("x").as_number() == x) return a;
        ADD_FAILURE() << "no breather shot at x " << x;
        return actors.at("actors").items.at(0);
    }

    // The listed actor of the kind standing at (x, y).
    const JsonValue& actor_at(long long kind, double x, double y) const {
        for (const JsonValue& a : actors.at("actors").items)
            if (a.at("kind").as_int() == kind && a.at("x").as_number() == x && a.at("y").as_number() == y) return a;
        ADD_FAILURE() << "no kind " << kind << " at (" << x << ", " << y << ")";
        return actors.at("actors").items.at(0);
    }

    test::PackWorkdir workdir;
    std::map<int, JsonValue> draws;
    JsonValue actors;
};

TEST_F(MultiPartDrawsRun, EachRoutinesPiecesWhereItsLayerPutsThem) {
    const JsonValue& spawn = actor_at(52, 40, 100);
    const long long mine_frame = actor_at(67, 140, 60).at("frame").as_int();
    // The small mutant runs left from (180, 60): drawn where it stands, frame 6 + its own.
    const JsonValue& mutant = first_of_kind(72);
    const double mutant_x = mutant.at("x").as_number();
    const double mutant_y = mutant.at("y").as_number();
    // The pane bobs and glints, the breathers breathe (frame 0 or 1) and the breather shots, with no
    // player to home on, drift straight down a pixel an update: all drawn where and as their own
    // fields say.
    // The worb flies off from where it hatched: drawn where the listing has it, its shell by i1 and
    // its body by frame and row (its shell frame, i1, is not listed).
    const JsonValue& worb = first_of_kind(83);
    const double worb_x = worb.at("x").as_number();
    const double worb_y = worb.at("y").as_number();
    const JsonValue& glass = first_of_kind(84);
    const double glass_x = glass.at("x").as_number();
    const double glass_y = glass.at("y").as_number();
    const long long breather_2 = actor_at(89, 100, 150).at("frame").as_int();
    const long long breather_0 = actor_at(89, 140, 150).at("frame").as_int();
    const JsonValue& old_shot = shot_in_column(180);
    const JsonValue& young_shot = shot_in_column(200);
    const Piece pieces[] = {
        // Kind 52, parasite spawn: sac, glow, body, all in the pre pass.
        {"spawn sac", Layer::pre_pass, "img_enemy_atlas2_33", spawn.at("timer").as_int(), 43, 109, 0},
        {"spawn glow", Layer::pre_pass, "img_en_parasite15", spawn.at("timer").as_int(), 36, 102, 1},
        {"spawn body", Layer::pre_pass, "img_enemy_atlas2_32", spawn.at("frame").as_int(), 40, 100, 0},
        // Kind 57, biogun: the spark at direction 3's muzzle, step i14 2, in the foreground layer.
        {"biogun spark", Layer::foreground, "img_laser_spark", 9, 94, 92, 1},
        // Kind 67, mine blinking (state 2, i2 3): body and flash, its frame turning on its clock.
        {"mine", Layer::draw_actor, "img_en_mine", mine_frame, 140, 60, 0},
        {"mine flash", Layer::draw_actor, "img_en_mine", mine_frame + 5, 140, 60, 0},
        // Kind 72, small mutant in state 2.
        {"small mutant", Layer::draw_actor, "img_en_smutant", mutant.at("frame").as_int() + 6, mutant_x, mutant_y, 0},
        // Kind 78, machine drop landed in heap 1.
        {"machine drop", Layer::pre_pass, "img_enemy_atlas1_33", 11, 227, 75, 0},
        // Kind 83, worb: shell and body.
        {"worb shell", Layer::foreground, "img_enemy_atlas2_64", -1, worb_x, worb_y, 0},
        {"worb body", Layer::foreground, "img_en_worb3", worb.at("frame").as_int() + 5 * worb.at("timer").as_int(), worb_x,
         worb_y, 0},
        // Kind 84, falling glass: pane and glint.
        {"glass", Layer::post_pass, "img_enemy_atlas2_66", glass.at("frame").as_int(), glass_x, glass_y, 0},
        {"glass glint", Layer::post_pass, "img_enemy_atlas2_68", 0, glass_x + 2, glass_y + 2, 1},
        // Kind 89, breathers: the back pieces in the pre pass, the bodies and the front piece of
        // the one in state 0 in draw_actor.
        {"breather 2 back", Layer::pre_pass, "img_en_breather", breather_2 + 12, 100, 150, 0},
        {"breather 2 body", Layer::draw_actor, "img_en_breather", breather_2 + 10, 100, 150, 0},
        {"breather 0 back", Layer::pre_pass, "img_en_breather", breather_0 + 2, 140, 150, 0},
        {"breather 0 body", Layer::draw_actor, "img_en_breather", breather_0, 140, 150, 0},
        {"breather 0 front", Layer::draw_actor, "img_enemy_atlas2_71", breather_0, 155, 173, 0},
        // Kind 90, breather shots: the old one (i14 past 30) by draw_actor, the young one by the pre
        // pass, each at frame + 8 x timer.
        {"old breather shot", Layer::draw_actor, "img_en_breathershot",
         old_shot.at("frame").as_int() + 8 * old_shot.at("timer").as_int(), 180, old_shot.at("y").as_number(), 0},
        {"young breather shot", Layer::pre_pass, "img_en_breathershot",
         young_shot.at("frame").as_int() + 8 * young_shot.at("timer").as_int(), 200, young_shot.at("y").as_number(),
         0},
        // Kind 93, grower grown with its stalk at 5: layer 0 in draw_actor, layer 2 in the post pass.
        {"grower stalk", Layer::draw_actor, "img_en_grower6", 27, 254, 150, 0},
        {"grower arm", Layer::post_pass, "img_enemy_atlas2_74", -1, 238, 150, 0},
        {"grower stalk front", Layer::post_pass, "img_en_grower7", 27, 250, 155, 0},
    };
    std::map<Layer, std::pair<size_t, size_t>> spans;  // first and last draw index of each layer
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.what);
        const std::vector<Drawn> here = drawn_at(80, p.slot, p.x, p.y);
        ASSERT_FALSE(here.empty());
        // The mine's body and flash share their place; every other piece is alone at its point.
        const Drawn* match = nullptr;
        for (const Drawn& d : here)
            if (p.frame < 0 || d.frame == p.frame) match = &d;
        ASSERT_NE(match, nullptr) << "drawn with frame " << here[0].frame;
        EXPECT_EQ(match->blend, p.blend);
        auto [at, fresh] = spans.try_emplace(p.layer, match->index, match->index);
        if (!fresh) {
            at->second.first = std::min(at->second.first, match->index);
            at->second.second = std::max(at->second.second, match->index);
        }
    }
    // The layers lie over each other in the render pass's order.
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_LT(spans[Layer::pre_pass].second, spans[Layer::draw_actor].first);
    EXPECT_LT(spans[Layer::draw_actor].second, spans[Layer::post_pass].first);
    EXPECT_LT(spans[Layer::post_pass].second, spans[Layer::foreground].first);
}

// The breather's body draw sets its timer to 4 + 5 x state, so the one in state 2 lists 14 and the
// one in state 0 lists 4, though both were placed with timer 0.
TEST_F(MultiPartDrawsRun, TheBreathersDrawKeepsItsTimer) {
    EXPECT_EQ(actor_at(89, 100, 150).at("timer").as_int(), 14);
    EXPECT_EQ(actor_at(89, 140, 150).at("timer").as_int(), 4);
}

// Once the area-7 scenery is said to show the small mutants, draw_actor no longer draws it (the
// scenery layer of area 7 is the one to draw it there); the others are still drawn.
TEST_F(MultiPartDrawsRun, TheSmallMutantLeavesDrawActorForTheScenery) {
    const JsonValue& mutant = first_of_kind(72);
    EXPECT_EQ(drawn_at(80, "img_en_smutant", mutant.at("x").as_number(), mutant.at("y").as_number()).size(), 1u);
    EXPECT_EQ(drawn_anywhere(81, "img_en_smutant"), 0u);
    EXPECT_EQ(drawn_at(81, "img_en_mine", 140, 60).size(), 2u);
}

}  // namespace test_multi_part_draws_run
}  // namespace zv::headless
