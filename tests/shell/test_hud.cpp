// The players' render layers: the HUD's life icons, lock markers, difficulty badges and waiting
// markers for one and two players and in area 6, and the order in which the layer after the actors
// draws the locked crouch poses, the shot impacts and the player shots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/particle.h"
#include "actors/projectile.h"
#include "data/globals.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "players/player.h"
#include "shell/hud.h"
#include "shell/shell_test_support.h"
#include "support/test_host.h"

namespace zv {
namespace test_hud {

// One recorded draw reduced to image, frame and position. Positions compare within 0.01, so
// untruncated x values such as 110.6 still match.
struct Sprite {
    const c_Image* image;
    int frame;
    float x, y;
    bool operator==(const Sprite& o) const {
        return image == o.image && frame == o.frame && std::fabs(x - o.x) < 0.01f && std::fabs(y - o.y) < 0.01f;
    }
};

// Maps an image pointer back to the name of the HUD slot holding it, or "?" if none does. It is
// used only to print sprites.
const char* image_name(const c_Image* image) {
    struct Named {
        const std::shared_ptr<c_Image>* slot;
        const char* name;
    };
    const Named named[] = {{&img_life_p1_1, "life_p1_1"}, {&img_life_p2_1, "life_p2_1"}, {&img_life_p1_2, "life_p1_2"},
                           {&img_life_p2_2, "life_p2_2"}, {&img_lock, "lock"},           {&img_slot_atlas2_8, "badge small"},
                           {&img_slot_atlas2_9, "badge large"}};
    for (const Named& n : named) {
        if (n.slot->get() == image) return n.name;
    }
    return "?";
}

// GoogleTest calls this to print a Sprite in a failing expectation, instead of dumping raw bytes.
void PrintTo(const Sprite& s, std::ostream* os) { *os << "{" << image_name(s.image) << " " << s.frame << " at " << s.x << "," << s.y << "}"; }

// The HUD's images as strips of 1 x 1 frames with their handles at the corner, so a recorded
// corner is the point drawn at. The camera stands off whole pixels, so truncation shows.
class HudTest : public test::RecordedDrawingTest {
protected:
    // Every test starts with empty player, area-6 player, particle and shot lists, and with each
    // HUD slot holding a fresh image.
    void SetUp() override {
        RecordedDrawingTest::SetUp();
        if (HasFatalFailure()) return;
        player_list = std::make_shared<c_List>();
        area6_player_list = std::make_shared<c_List2>();
        particle_list = std::make_shared<c_List7>();
        player_shot_list = std::make_shared<c_List4>();
        for (std::shared_ptr<c_Image>* slot : {&img_life_p1_1, &img_life_p2_1, &img_life_p1_2, &img_life_p2_2, &img_lock,
                                               &img_slot_atlas2_8, &img_slot_atlas2_9}) {
            *slot = fw_image_from_surface(8, 0, fw_create_surface(8, 1));
            // A slot left empty would record a null image, and sprites could no longer be told
            // apart by their image.
            ASSERT_NE(*slot, nullptr);
        }
        // Expected positions add the truncated camera, 100 and 50, to screen offsets. The lock
        // marker at 100,52 sits at screen 0,2.
        camera_x = 100.6f;
        camera_y = 50.3f;
        current_area = 1;
        difficulty = u"normal";
        // Each life icon on a clock of its own, so a swapped clock shows.
        anim_step_4_8b = 5;
        anim_step_4_8c = 6;
        anim_step_4_8d = 7;
        anim_step_4_8e = 0;
    }

    // Returns the framework's draw record in drawing order.
    static std::vector<Sprite> drawn() {
        std::vector<Sprite> sprites;
        for (const c_DrawRecord& r : fw_draw_record()) sprites.push_back({r.image, r.frame, r.x, r.y});
        return sprites;
    }
    static Sprite at(const std::shared_ptr<c_Image>& image, int frame, float x, float y) { return {image.get(), frame, x, y}; }

    // Builds a player holding only the fields the HUD reads.
    static std::shared_ptr<c_player> player(int index, int lives, int dying, int lock_latch) {
        auto p = std::make_shared<c_player>();
        p->player_index = index;
        p->lives = lives;
        p->dying = dying;
        p->lock_latch = lock_latch;
        return p;
    }
};

TEST_F(HudTest, IconsLockMarkerAndBadgeOfEachPlayerByLivesAndLockMode) {
    struct Case {
        const char* what;
        int index, lives, dying, lock_mode, lock_latch;
        const char* difficulty;
        std::vector<Sprite> sprites;
    };
    // The icon count is lives minus one, capped at four icons: 3 lives give 2 icons and 9 lives
    // give 4. A dying player on 2 lives still shows 2 icons, while one dying on its last life
    // draws nothing. Player 1's icons step 14 right from screen x 10; player 2's step 14 left from
    // 311. Hold mode, lock mode 1, lifts them from screen y 25 to 17. The icon frames follow the
    // clocks 5, 6, 7 and 0 in turn.
    const Case cases[] = {
        {"player 1, 3 lives, toggle mode on", 0, 3, 0, 2, 1, "normal",
         {at(img_life_p1_1, 5, 110, 75), at(img_life_p1_1, 6, 124, 75), at(img_lock, 1, 100, 52),
          at(img_slot_atlas2_8, 1, 111, 52)}},
        {"player 1, 1 life, toggle mode off", 0, 1, 0, 2, 0, "easy", {at(img_lock, 0, 100, 52), at(img_slot_atlas2_8, 0, 111, 52)}},
        {"player 1 hit from 3 to 2, still dying", 0, 2, 1, 2, 0, "hard",
         {at(img_life_p1_1, 5, 110, 75), at(img_life_p1_1, 6, 124, 75), at(img_lock, 0, 100, 52),
          at(img_slot_atlas2_8, 2, 111, 52)}},
        {"player 1 dying on the last life", 0, 0, 1, 2, 1, "normal", {}},
        {"player 1, hold mode lifts the icons", 0, 5, 0, 1, 1, "normal",
         {at(img_life_p1_1, 5, 110, 67), at(img_life_p1_1, 6, 124, 67), at(img_life_p1_1, 7, 138, 67),
          at(img_life_p1_1, 0, 152, 67), at(img_lock, 2, 100, 44), at(img_slot_atlas2_9, 1, 107, 51)}},
        {"player 2, 9 lives, hold mode", 1, 9, 0, 1, 0, "hard",
         {at(img_life_p2_1, 5, 411, 67), at(img_life_p2_1, 6, 397, 67), at(img_life_p2_1, 7, 383, 67),
          at(img_life_p2_1, 0, 369, 67), at(img_lock, 2, 358, 44), at(img_slot_atlas2_9, 2, 365, 51)}},
        {"player 2, 4 lives, toggle mode", 1, 4, 0, 2, 1, "easy",
         {at(img_life_p2_1, 5, 411, 75), at(img_life_p2_1, 6, 397, 75), at(img_life_p2_1, 7, 383, 75),
          at(img_lock, 1, 358, 52), at(img_slot_atlas2_8, 0, 369, 52)}},
        {"unknown difficulty: no badge", 0, 1, 0, 2, 0, "insane", {at(img_lock, 0, 100, 52)}},
        {"unknown lock mode: no marker, no badge", 0, 3, 0, 3, 0, "normal",
         {at(img_life_p1_1, 5, 110, 75), at(img_life_p1_1, 6, 124, 75)}},
        {"a third index draws no rows", 2, 5, 0, 2, 0, "normal", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list = std::make_shared<c_List>();
        player_list->add_last(player(c.index, c.lives, c.dying, c.lock_latch));
        // Both modes are set, so the row drawn depends only on the player's index.
        p1_lock_mode = p2_lock_mode = c.lock_mode;
        // difficulty holds UTF-16 text, so the ASCII literal is widened one char at a time.
        difficulty = String(c.difficulty, c.difficulty + std::char_traits<char>::length(c.difficulty));
        fw_draw_record_clear();
        draw_player_hud();
        EXPECT_EQ(drawn(), c.sprites);
        // After drawing, current_player is left pointing at the listed player.
        EXPECT_EQ(current_player, player_list->first());
    }
}

// Player 2 uses hold mode, with raised icons and the large badge, while player 1 uses toggle mode.
// Rows come out in list order.
TEST_F(HudTest, TwoPlayersEachDrawTheirOwnColumnWithTheirOwnLockMode) {
    p1_lock_mode = 2;
    p2_lock_mode = 1;
    player_list->add_last(player(0, 2, 0, 0));
    player_list->add_first(player(1, 3, 0, 0));  // player 2 stands first, as the game adds it
    draw_player_hud();
    const std::vector<Sprite> expected = {
        at(img_life_p2_1, 5, 411, 67), at(img_life_p2_1, 6, 397, 67), at(img_lock, 2, 358, 44), at(img_slot_atlas2_9, 1, 365, 51),
        at(img_life_p1_1, 5, 110, 75), at(img_lock, 0, 100, 52),      at(img_slot_atlas2_8, 1, 111, 52),
    };
    EXPECT_EQ(drawn(), expected);
}

// Both waiting flags are set, yet nothing appears until players are listed.
TEST_F(HudTest, WaitingMarkersFollowEveryListedPlayer) {
    p1_waiting_rejoin = 1;
    p2_waiting_rejoin = 1;
    draw_player_hud();
    EXPECT_TRUE(drawn().empty()) << "the title screen lists no player";

    player_list->add_last(player(0, 0, 0, 0));
    player_list->add_last(player(1, 0, 0, 0));
    draw_player_hud();
    const Sprite p1 = at(img_life_p1_2, 0, 122, 66);
    const Sprite p2 = at(img_life_p2_2, 0, 398, 66);
    // Each waiting marker is drawn once per listed player, so two players give four markers.
    EXPECT_EQ(drawn(), (std::vector<Sprite>{p1, p2, p1, p2}));
}

// The top-down player list is drawn only in area 6. There, icons, lock marker and waiting marker
// keep the camera's fraction, 110.6, while the badge stays on a whole pixel.
TEST_F(HudTest, AreaSixDrawsTheTopDownPlayersWithUntruncatedX) {
    p1_lock_mode = 2;
    p1_waiting_rejoin = 1;
    difficulty = u"easy";
    auto top_down = std::make_shared<c_player2>();
    top_down->player_index = 0;
    top_down->lives = 2;
    top_down->lock_latch = 1;
    area6_player_list->add_last(top_down);

    draw_player_hud();
    EXPECT_TRUE(drawn().empty()) << "outside area 6 the top-down players have no HUD";

    current_area = 6;
    draw_player_hud();
    const std::vector<Sprite> expected = {
        at(img_life_p1_1, 5, 110.6f, 75), at(img_lock, 1, 100.6f, 52), at(img_slot_atlas2_8, 0, 111, 52),
        at(img_life_p1_2, 0, 122.6f, 66),
    };
    EXPECT_EQ(drawn(), expected);
    EXPECT_EQ(current_area6_player, top_down);
}

TEST_F(HudTest, DifficultyBadgeByStyleAndDifficulty) {
    struct Case {
        int style;
        const char16_t* difficulty;
        std::vector<Sprite> sprites;  // at screen x 40
    };
    // Style 0 draws the small badge at screen y 2, and style 1 draws the large badge at y 1, both
    // 40 plus the camera's 100 along x. Difficulty is matched case-sensitively, so "Hard" draws
    // nothing, and style 2 draws nothing either.
    const Case cases[] = {
        {0, u"easy", {at(img_slot_atlas2_8, 0, 140, 52)}},   {0, u"normal", {at(img_slot_atlas2_8, 1, 140, 52)}},
        {1, u"hard", {at(img_slot_atlas2_9, 2, 140, 51)}},   {1, u"Hard", {}},
        {2, u"easy", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style));
        difficulty = c.difficulty;
        fw_draw_record_clear();
        draw_difficulty_badge(c.style, 40);
        EXPECT_EQ(drawn(), c.sprites);
    }
}

// ---- The layer after the actors -----------------------------------------------------------------

TEST_F(HudTest, LockedCrouchPosesFollowTheBlinkRule) {
    struct Case {
        int state, no_hit, clock;
        std::vector<std::string> passes;
    };
    // States 5 and 6 draw the locked crouch facing right and left. With no_hit 0 the pose always
    // draws. With no_hit 1 it draws on clock 0 but not on clock 1. no_hit 2 hides it even on clock
    // 0, and state 4 draws nothing.
    const Case cases[] = {
        {5, 0, 1, {"c_player::draw_body lock down right"}},
        {6, 0, 2, {"c_player::draw_body lock down left"}},
        {5, 1, 0, {"c_player::draw_body lock down right"}},
        {6, 1, 1, {}},
        {5, 2, 0, {}},
        {4, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.no_hit) + " " + std::to_string(c.clock));
        player_list = std::make_shared<c_List>();
        auto p = player(0, 3, 0, 0);
        p->state = c.state;
        p->no_hit = c.no_hit;
        player_list->add_last(p);
        anim_clock_3 = c.clock;
        // The recorder collects the name of each draw pass in the order it runs.
        test::PassRecorder recorder;
        draw_particles_and_player_shots();
        EXPECT_EQ(recorder.passes, c.passes);
    }
}

TEST_F(HudTest, PosesThenImpactsThenShotsEachWithItsCurrentObject) {
    auto crouching = player(0, 3, 0, 0);
    crouching->state = 6;
    player_list->add_last(crouching);
    auto spark = std::make_shared<c_pars>();
    auto flash = std::make_shared<c_pars>();
    particle_list->add_last(spark);
    particle_list->add_last(flash);
    auto shot = std::make_shared<c_pats>();
    player_shot_list->add_last(shot);

    std::vector<std::string> seen;
    test::PassRecorder recorder;
    // Runs inside each pass, checking that the matching current_ global points at the item being
    // drawn at that moment.
    recorder.stand_in = [&](const std::string& pass) {
        if (pass == "draw_shot_impact") seen.push_back(current_particle == spark ? "spark" : current_particle == flash ? "flash" : "?");
        if (pass == "draw_player_shot") seen.push_back(current_player_shot == shot ? "shot" : "?");
        if (pass.rfind("c_player::draw_body", 0) == 0) seen.push_back(current_player == crouching ? "player" : "?");
    };
    draw_particles_and_player_shots();
    EXPECT_EQ(recorder.passes, (std::vector<std::string>{"c_player::draw_body lock down left", "draw_shot_impact",
                                                         "draw_shot_impact", "draw_player_shot"}));
    // The impacts follow the particle list's order, spark before flash, each made current before
    // its pass runs.
    EXPECT_EQ(seen, (std::vector<std::string>{"player", "spark", "flash", "shot"}));
}

}  // namespace test_hud
}  // namespace zv
