// The placeholder pack's table of picture roles (src/content/asset_roles.def) against the asset
// catalogue: every picture the catalogue makes gets exactly one role, the first row it matches,
// and no row stands in the table for nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/asset_catalogue.h"
#include "picture_roles.h"

namespace zv {
namespace test_picture_roles {

using pack::Role;

bool makes_picture(const AssetRow& row) {
    switch (row.op) {
    case AssetOp::whole:
    case AssetOp::cells:
    case AssetOp::pixels:
    case AssetOp::grab:
    case AssetOp::surface: return true;
    default: return false;
    }
}

TEST(PictureRoles, NamesMatchPatternsAsTheTableIsRead) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"img_lock", "img_lock", true},
        {"img_lock", "img_lock2", false},
        {"img_level_*", "img_level_1_atlas_16", true},
        {"img_level_*", "img_level_", true},
        {"img_level_*", "img_levels", false},
        {"img_?_ob*", "img_a_ob21", true},
        {"img_?_ob*", "img_ed_ob", false},
        {"*_pixels", "player_atlas_v1_pixels", true},
        {"*_pixels", "player_atlas_v1_pixels_p1", false},
        {"img_{,rus_}symbols", "img_symbols", true},
        {"img_{,rus_}symbols", "img_rus_symbols", true},
        {"img_{,rus_}symbols", "img_ru_symbols", false},
        // A word of the braces must take the name to the end of the pattern: "1" is not "19".
        {"img_enemy_atlas1_{1,16}", "img_enemy_atlas1_16", true},
        {"img_enemy_atlas1_{1,16}", "img_enemy_atlas1_19", false},
        {"img_enemy_atlas1_{1,16}", "img_enemy_atlas1_161", false},
        // Wild cards inside the braces.
        {"img_en_{bubble?,stones}", "img_en_bubble4", true},
        {"img_en_{bubble?,stones}", "img_en_bubble", false},
        {"img_{inter,slot}_atlas*", "img_slot_atlas2_7", true},
        {"img_{inter,slot}_atlas*", "img_netplay_atlas_1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(pack::name_matches(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

// Every image, run-time image and pixel array of the catalogue has a role, and every row of the
// table is the first match of at least one of them (a row that rows above it shadow is a mistake).
TEST(PictureRoles, EveryPictureHasARoleAndEveryRowGivesOne) {
    const auto rows = pack::role_rows();
    std::vector<int> first_matches(rows.size(), 0);
    int pictures = 0;
    for (const AssetRow& row : asset_rows) {
        if (!makes_picture(row)) continue;
        ++pictures;
        const pack::RoleRow* role = pack::role_row_of(row.name);
        if (role == nullptr) {
            ADD_FAILURE() << row.name << " matches no row of the role table";
            continue;
        }
        ++first_matches[static_cast<size_t>(role - rows.data())];
    }
    EXPECT_EQ(pictures, 911 + 15 + 7);  // images, application-object images, pixel arrays
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_GT(first_matches[r], 0) << "row " << rows[r].pattern << " is no picture's first match";
    }
}

TEST(PictureRoles, RolesOfTellingPictures) {
    struct Case {
        const char* name;
        Role role;
        int number;
    };
    const Case cases[] = {
        {"player_atlas_v3_pixels", Role::player, 0},
        {"img_player_atlas_p2_12", Role::player, 0},
        {"img_player_up_atlas_p1_10", Role::player, 0},
        {"img_life_p1_2", Role::player, 0},
        {"img_symbols", Role::hud, 0},
        {"img_slot_atlas2_8", Role::hud, 0},
        {"img_slot_atlas2_7", Role::screen, 0},
        {"img_inter_atlas_11", Role::screen, 0},
        {"img_logo", Role::screen, 0},
        {"img_ed_atlas_15", Role::screen, 0},  // the players' ship
        {"img_ed_atlas_20", Role::scenery, 0},
        {"img_level_1_atlas_16", Role::scenery, 0},
        {"img_level_7_atlas", Role::scenery, 0},
        {"img_a_ob22", Role::scenery, 0},
        {"img_h_ob55", Role::scenery, 0},
        {"img_enemy_atlas1_3", Role::scenery, 0},  // ambient decor
        {"img_enemy_atlas1_6", Role::enemy, 0},    // the running soldier
        {"img_enemy_atlas1_19", Role::enemy, 0},
        {"img_en_fruit3", Role::enemy, 0},
        {"img_enemy_atlas1_16", Role::shot, 0},
        {"img_en_fruit2", Role::shot, 0},
        {"img_player_effects_1", Role::shot, 0},
        {"img_a_shot2", Role::shot, 0},
        {"img_explosion4", Role::shot, 0},
        {"img_en_breathershot", Role::shot, 0},
        {"img_parasite_atlas_4", Role::shot, 0},
        {"img_en_boss10", Role::shot, 0},
        {"img_en_boss1", Role::enemy, 1},
        {"img_en_boss1b", Role::enemy, 1},
        {"img_en_boss10f", Role::enemy, 10},
        {"img_en_boss2_atlas_7", Role::enemy, 2},
        {"img_en_boss34_atlas_9", Role::enemy, 3},
        {"img_parasite_atlas_7", Role::enemy, 11},
    };
    for (const Case& c : cases) {
        const pack::RoleRow* role = pack::role_row_of(c.name);
        ASSERT_NE(role, nullptr) << c.name;
        EXPECT_EQ(role->role, c.role) << c.name;
        EXPECT_EQ(role->number, c.number) << c.name;
    }
}

// The power-up cards carry the power-up's type, in the order of the game's power-up kinds (their
// pictures: the seven strips of the effects atlas, then the extra life's).
TEST(PictureRoles, PowerUpsCarryTheirTypes) {
    const std::map<std::string, int> expected = {
        {"img_player_effects_16", 1}, {"img_player_effects_17", 2}, {"img_player_effects_18", 3},
        {"img_player_effects_19", 4}, {"img_player_effects_20", 5}, {"img_player_effects_21", 6},
        {"img_player_effects_22", 7}, {"img_bonus_c", 8},
    };
    std::map<std::string, int> found;
    std::set<int> bosses;
    for (const AssetRow& row : asset_rows) {
        if (!makes_picture(row)) continue;
        const pack::RoleRow* role = pack::role_row_of(row.name);
        if (role == nullptr) continue;
        if (role->role == Role::powerup) found[row.name] = role->number;
        if (role->role == Role::enemy && role->number != 0) bosses.insert(role->number);
        if (role->role != Role::powerup && role->role != Role::enemy) {
            EXPECT_EQ(role->number, 0) << row.name;
        }
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(bosses.size(), 11u);
}

}  // namespace test_picture_roles
}  // namespace zv
