// Tunables that depend on the difficulty and on the number of players who started the game: one
// row of six values, easy with one player, easy with two, normal with one, normal with two, hard
// with one, hard with two, read through one helper.
#pragma once

#include <array>

#include "data/progress.h"

namespace zv {

template <class T>
using DifficultyRow = std::array<T, 6>;

// The column of the running game in a difficulty row; -1 when the difficulty is none of "easy",
// "normal" and "hard" (compared by text, in that order). A game started by two players reads the
// two-player column, any other player count the one-player column.
inline int difficulty_column() {
    int column = -1;
    if (difficulty == u"easy") {
        column = 0;
    } else if (difficulty == u"normal") {
        column = 2;
    } else if (difficulty == u"hard") {
        column = 4;
    }
    if (column < 0) return -1;
    return player_count == 2 ? column + 1 : column;
}

// The value of the running game's difficulty and player count; null for an unknown difficulty,
// so a tunable of a difficulty that does not exist never applies.
template <class T>
const T* by_difficulty(const DifficultyRow<T>& row) {
    const int column = difficulty_column();
    return column < 0 ? nullptr : &row[static_cast<size_t>(column)];
}

// As by_difficulty, and null as well for a player count other than 1 and 2: the kinds whose step
// is skipped when the game names a player count that has no column.
template <class T>
const T* by_difficulty_and_players(const DifficultyRow<T>& row) {
    if (player_count != 1 && player_count != 2) return nullptr;
    return by_difficulty(row);
}

// Numbers that depend on the difficulty alone: easy, normal, hard.
template <class T>
using DifficultyOnlyRow = std::array<T, 3>;

// The value of the running game's difficulty; null for an unknown difficulty or a player count
// other than 1 and 2, as for the numbers that also depend on the players.
template <class T>
const T* by_difficulty_only(const DifficultyOnlyRow<T>& row) {
    if (player_count != 1 && player_count != 2) return nullptr;
    const int column = difficulty_column();
    return column < 0 ? nullptr : &row[static_cast<size_t>(column / 2)];
}

}  // namespace zv
