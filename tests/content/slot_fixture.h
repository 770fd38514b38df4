// The save slots the playthroughs start from: slots the game's own writer made, kept as files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "content/save_slots.h"

namespace zv::test {

// The 32-bit words of a slot file, in file order.
inline std::vector<int32_t> slot_words(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<int32_t> words;
    for (int32_t word = 0; in.read(reinterpret_cast<char*>(&word), sizeof word);) words.push_back(word);
    return words;
}

// The slot holds a full record of a one-player game on easy at `area`, player 1 with lives left.
inline void expect_easy_one_player_slot(const std::string& path, int area) {
    constexpr int32_t k_easy_code = 10;
    const std::vector<int32_t> words = slot_words(path);
    ASSERT_EQ(words.size(), static_cast<size_t>(k_full_slot_words)) << path;
    struct Word {
        const char* what;
        size_t at;
        int32_t value;
    };
    const Word expected[] = {
        {"slot used", 1, 1}, {"difficulty", 2, k_easy_code}, {"area", 3, area}, {"player count", 6, 1},
        {"players in play", 7, 1},
    };
    for (const Word& w : expected) EXPECT_EQ(words[w.at], w.value) << w.what;
    EXPECT_GT(words[13], 0) << "player 1 has lives";
}

}  // namespace zv::test
