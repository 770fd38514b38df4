// The area-6 slot tests/levels/data/area6_easy_1p_save_1.dat, written by the game itself when the
// one-player easy game of the area-5 upper route beat the boss and moved on (see the README in
// tests/levels/data/): a full one-player easy record at area 6 before its checkpoint, holding what
// that run carried into area 6 as its state line at update 13545 printed it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/slot_fixture.h"

namespace zv {
namespace {

const std::string k_slot_fixture = ZV_SCRIPTS_DIR "/../levels/data/area6_easy_1p_save_1.dat";

TEST(Area6Slot, FixtureHoldsArea6EasyOnePlayerAsTheRunCarriedIt) {
    test::expect_easy_one_player_slot(k_slot_fixture, 6);
    const std::vector<int32_t> words = test::slot_words(k_slot_fixture);
    ASSERT_EQ(words.size(), 48u);
    struct Word {
        const char* what;
        size_t at;
        int32_t value;
    };
    // carried: p1_lives 3, p1_weapon 1, p1_weapon_upgraded 0, p1_score 101035; no checkpoint yet.
    const Word carried[] = {
        {"area-6 checkpoint", 5, 0}, {"player 1's weapon", 11, 1}, {"player 1's rapid flag", 12, 0},
        {"player 1's lives", 13, 3}, {"player 1's score", 14, 101035},
    };
    for (const Word& w : carried) EXPECT_EQ(words[w.at], w.value) << w.what;
}

}  // namespace
}  // namespace zv
