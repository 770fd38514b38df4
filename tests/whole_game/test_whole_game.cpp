// The whole game by play, checked once: the links of tests/whole_game/links.txt played in order by
// the built zentrovar_headless, in one folder that starts with nothing but data/content.pak, each
// link from the save slot and data/options.dat the link before it left (the first from a new
// game), as a player who saves, quits and comes back would. The chain is played once for all the
// checks; each link's run prints the state of its first updates (the title, the slot's loading and
// the first update of its game) and of its last update, and the slot, the options and the local
// store of achievements are read after each link.
//
// The list's form is in tools/headless/chain_links.h. Every line of every input is play (key, pad,
// stick, trigger) or observation (wait, picture, draws), but for invincibility power-ups
// (`powerup X Y 6 ...`) in the one link (at most) the list names for them.
//
// ZV_WHOLE_GAME_LINKS, when set, names another list of the same form (a chain being made); its
// relative paths are read from the project root too.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chain_links.h"
#include "content/boot_test_support.h"
#include "content/options_file.h"
#include "content/slot_fixture.h"
#include "platform/steam/online_store.h"
#include "script.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_whole_game {

namespace fs = std::filesystem;
using test::JsonValue;

const fs::path k_project_root = ZV_SOURCE_DIR;

// Every link loads its slot from the title: the kept links' games start by their 1,500th update
// (the boot, the title's menu, the slot's cards and the status panel). The state of each of a
// link's first updates up to this one is printed, and read up to the first update of its game.
constexpr int k_start_window = 3000;

constexpr int k_level_game_state = 11, k_ending_game_state = 16;
constexpr int k_game_end_mode = 1;  // the game-over screen's mode after the ending
constexpr int k_easy_code = 10, k_easy_best_code = 1;
constexpr int k_last_area = 7;

// The words of a slot (content/save_slots.h): the best difficulty, used, the difficulty, the area,
// the two restart stages, the player count, ..., player 1's weapon, lives and score.
constexpr size_t k_used_word = 1, k_difficulty_word = 2, k_area_word = 3, k_area7_checkpoint_word = 4,
                 k_area6_checkpoint_word = 5, k_player_count_word = 6, k_lives_word = 13, k_score_word = 14;
constexpr size_t k_best_difficulty_option_word = k_options_word_count - 1;

using Link = headless::ChainLink;

// Where a slot stands in the game: its area and, in the two areas that have one, whether it is the
// area's checkpoint. A new game stands at area 1.
struct Place {
    int area = 1;
    int checkpoint = 0;
    bool operator==(const Place&) const = default;
};

Place place_of(const std::vector<int32_t>& slot) {
    const int area = slot[k_area_word];
    const int checkpoint = area == 6 ? slot[k_area6_checkpoint_word] : area == 7 ? slot[k_area7_checkpoint_word] : 0;
    return {area, checkpoint};
}

std::string describe(const Place& p) {
    return "area " + std::to_string(p.area) + (p.checkpoint != 0 ? " at its checkpoint" : "");
}

bool holds_a_game(const std::vector<int32_t>& slot) {
    return slot.size() >= static_cast<size_t>(k_full_slot_words) && slot[k_used_word] == 1;
}

// What one link's run left.
struct LinkRun {
    bool ok = false;  // the run ended well (the chain stops at one that did not)
    int status = -1;
    std::string errors;                       // the end of its error output
    std::vector<int32_t> slot_before;         // empty for the first link (a new game)
    std::vector<int32_t> slot_after, options_after;
    std::set<std::string> stored;             // achievements the local store holds after it
    int first_game_update = 0;                // 0: no update of a game in the start window
    int first_lives = -1, first_score = -1;   // player 1 then
    JsonValue last_state;                     // after its last update
    bool has_last_state = false;
};

struct Chain {
    std::string list;          // the list's path
    std::string list_problem;  // why the list cannot be played
    std::vector<Link> links;
    std::vector<LinkRun> runs;  // one for each link played, in order
    std::string stopped;        // why the chain stopped before its last link
};

std::string link_name(const Chain& chain, size_t i) {
    return "link " + std::to_string(i + 1) + " (" + chain.links[i].input + ")";
}

std::string end_of(const std::string& text) {
    const size_t keep = 1500;
    return text.size() <= keep ? text : "..." + text.substr(text.size() - keep);
}

bool needs_render(const fs::path& input) {
    try {
        for (const headless::ScriptEvent& e : headless::load_script(input.string()).events)
            if (e.kind == headless::EventKind::picture || e.kind == headless::EventKind::draws) return true;
    } catch (const headless::ScriptError&) {
        // The run fails on it, and EveryLineIsPlayOrObservation names the line.
    }
    return false;
}

std::set<std::string> stored_achievements() {
    const std::string bytes = test::read_whole_file("data/online_store.dat");
    std::set<std::string> names;
    const std::optional<OnlineStore> store = parse_store(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (store)
        for (const StoredAchievement& a : store->achievements)
            if (a.achieved) names.insert(a.name);
    return names;
}

// Plays one link in the current folder. The state lines of the start window are many megabytes in
// all, so a line is read whole only where its game state says it may be the game's first update.
LinkRun play_link(const Link& link, std::vector<int32_t> slot_before) {
    LinkRun run;
    run.slot_before = std::move(slot_before);
    const int window = std::min(k_start_window, link.updates);
    std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "'" + (needs_render(link.path) ? "" : " --no-render") +
                          " --updates " + std::to_string(link.updates) + " --input '" + link.path.string() + "' --state 1-" +
                          std::to_string(window) + " --state " + std::to_string(link.updates) + " > link.out 2> link.err";
    // Each link is played once, in a folder whose files only this chain makes: the tests' cache of
    // runs (support/tool_runs.h) would only keep every link's output for nothing.
    run.status = std::system(command.c_str());
    run.errors = end_of(test::read_whole_file("link.err"));
    {
        std::ifstream out("link.out");
        for (std::string line; std::getline(out, line);) {
            int update = 0, game_state = -1;
            const bool read = std::sscanf(line.c_str(), "{\"update\":%d,\"game_state\":%d", &update, &game_state) == 2;
            const bool first_candidate = run.first_game_update == 0 && (!read || game_state == k_level_game_state);
            if (!first_candidate && !(read && update == link.updates)) continue;
            JsonValue state = test::JsonReader::parse(line);
            update = static_cast<int>(state.at("update").as_int());
            if (run.first_game_update == 0 && state.at("game_state").as_int() == k_level_game_state &&
                !state.at("players").items.empty()) {
                const JsonValue& p1 = state.at("players").items[0];
                run.first_game_update = update;
                run.first_lives = static_cast<int>(p1.at("lives").as_int());
                run.first_score = static_cast<int>(p1.at("score").as_int());
            }
            if (update == link.updates) {
                run.last_state = std::move(state);
                run.has_last_state = true;
            }
        }
    }
    fs::remove("link.out");
    run.slot_after = test::slot_words("data/save_1.dat");
    run.options_after = test::slot_words("data/options.dat");
    run.stored = stored_achievements();
    return run;
}

Chain play_chain() {
    Chain chain;
    const char* other = std::getenv("ZV_WHOLE_GAME_LINKS");
    chain.list = other != nullptr && *other != '\0' ? other : (k_project_root / "tests/whole_game/links.txt").string();
    try {
        chain.links = headless::read_chain_links(chain.list, k_project_root);
    } catch (const std::runtime_error& e) {
        chain.list_problem = e.what();
    }
    for (size_t i = 0; i < chain.links.size(); ++i) {
        std::vector<int32_t> slot;
        if (i > 0) {
            slot = test::slot_words("data/save_1.dat");
            if (!holds_a_game(slot)) {
                chain.stopped = link_name(chain, i) + " has no slot to start from: " + link_name(chain, i - 1) +
                                " left " + (slot.empty() ? "none" : "an empty one");
                return chain;
            }
        }
        chain.runs.push_back(play_link(chain.links[i], std::move(slot)));
        LinkRun& run = chain.runs.back();
        run.ok = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
        if (!run.ok) {
            const std::string how = WIFEXITED(run.status) ? "exit status " + std::to_string(WEXITSTATUS(run.status))
                                                          : "status " + std::to_string(run.status);
            chain.stopped = link_name(chain, i) + " failed (" + how + "):\n" + run.errors;
            return chain;
        }
    }
    return chain;
}

class WholeGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        workdir = std::make_unique<test::PackWorkdir>();
        if (workdir->has_pack()) chain = play_chain();
    }
    static void TearDownTestSuite() { workdir.reset(); }
    void SetUp() override {
        ASSERT_TRUE(workdir->has_pack()) << "build the content pack first";
        ASSERT_EQ(chain.list_problem, "");
    }

    // The link after which the chain ends: the last listed, played to its end.
    static const LinkRun* last_run() {
        if (!chain.stopped.empty() || chain.runs.size() != chain.links.size()) return nullptr;
        return &chain.runs.back();
    }

    static inline std::unique_ptr<test::PackWorkdir> workdir;
    static inline Chain chain;
};

// Nothing in any link places, moves or sets anything, nor asks for the ending: its lines are keys,
// pads, sticks and triggers, or waits and pictures; the link named for it may also drop
// invincibility power-ups.
TEST_F(WholeGame, EveryLineIsPlayOrObservation) {
    using headless::EventKind;
    const std::set<EventKind> play_or_observation = {EventKind::key,  EventKind::pad_button, EventKind::stick, EventKind::trigger,
                                                     EventKind::wait, EventKind::picture,    EventKind::draws};
    constexpr double k_invincibility_kind = 6;
    int named = 0;
    for (size_t i = 0; i < chain.links.size(); ++i) {
        const Link& link = chain.links[i];
        named += link.invincibility ? 1 : 0;
        headless::Script script;
        try {
            script = headless::load_script(link.path.string());
        } catch (const headless::ScriptError& e) {
            ADD_FAILURE() << link_name(chain, i) << ": " << e.what();
            continue;
        }
        int plays = 0;
        for (const headless::ScriptEvent& e : script.events) {
            if (play_or_observation.count(e.kind) != 0) {
                plays += e.kind == EventKind::key || e.kind == EventKind::pad_button || e.kind == EventKind::stick ||
                         e.kind == EventKind::trigger;
                continue;
            }
            const bool invincibility = e.kind == EventKind::place_powerup && e.numbers.size() >= 3 && e.numbers[2] == k_invincibility_kind;
            if (invincibility && link.invincibility) continue;
            ADD_FAILURE() << link.input << ":" << e.line << ": neither play nor observation"
                          << (invincibility ? " (invincibility outside the link named for it)" : "");
        }
        EXPECT_GT(plays, 0) << link_name(chain, i) << " plays nothing";
    }
    EXPECT_LE(named, 1) << "more than one link may drop invincibility";
}

// Every listed link is played: each after the first starts from a slot holding the game the one
// before it left, and its run ends well.
TEST_F(WholeGame, EveryLinkPlaysFromTheSlotTheOneBeforeLeft) {
    EXPECT_EQ(chain.stopped, "");
    EXPECT_EQ(chain.runs.size(), chain.links.size());
}

// Every link but the last leaves a slot of the same easy one-player game, one area further on or at
// its area's checkpoint: no area is left out and none is played twice.
TEST_F(WholeGame, EachLinkSavesTheNextStretchOnEasy) {
    Place from;
    for (size_t i = 0; i < chain.runs.size(); ++i) {
        const LinkRun& run = chain.runs[i];
        if (!run.ok) break;  // named by EveryLinkPlaysFromTheSlotTheOneBeforeLeft
        if (!run.slot_before.empty()) from = place_of(run.slot_before);
        const std::vector<int32_t>& slot = run.slot_after;
        if (!holds_a_game(slot)) {
            // Only the game's end empties the slot, after the last link (checked below).
            if (i + 1 != chain.links.size()) ADD_FAILURE() << link_name(chain, i) << " left no game in its slot";
            continue;
        }
        EXPECT_EQ(slot[k_difficulty_word], k_easy_code) << link_name(chain, i);
        EXPECT_EQ(slot[k_player_count_word], 1) << link_name(chain, i);
        const Place to = place_of(slot);
        const bool has_checkpoint = from.area == 6 || from.area == 7;
        const Place next_area{from.area + 1, 0}, checkpoint{from.area, 1};
        EXPECT_TRUE(to == next_area || (has_checkpoint && from.checkpoint == 0 && to == checkpoint))
            << link_name(chain, i) << " went from " << describe(from) << " to " << describe(to);
    }
}

// The first update of each link's game shows player 1 with the lives and score the slot held.
TEST_F(WholeGame, LivesAndScoreCarryOn) {
    for (size_t i = 1; i < chain.runs.size(); ++i) {
        const LinkRun& run = chain.runs[i];
        if (!run.ok) break;
        if (run.first_game_update == 0) {
            ADD_FAILURE() << link_name(chain, i) << ": no update of its game in its first " << k_start_window << " updates";
            continue;
        }
        EXPECT_EQ(run.first_lives, run.slot_before[k_lives_word]) << link_name(chain, i) << ", update " << run.first_game_update;
        EXPECT_EQ(run.first_score, run.slot_before[k_score_word]) << link_name(chain, i) << ", update " << run.first_game_update;
    }
}

// The last link ends on the game-end screen after the ending: the slot is emptied to its short
// record (easy as the best difficulty, no game), and the options file records easy too.
TEST_F(WholeGame, TheGameEndsOnTheGameEndScreen) {
    const LinkRun* last = last_run();
    ASSERT_NE(last, nullptr) << chain.stopped;
    ASSERT_TRUE(last->has_last_state);
    const JsonValue& state = last->last_state;
    EXPECT_EQ(state.at("game_state").as_int(), k_ending_game_state);
    EXPECT_EQ(state.at("screens").at("game_over").as_int(), 1);
    EXPECT_EQ(state.at("screens").at("ending").as_int(), 0);
    ASSERT_FALSE(state.at("game_over_screen").is_null());
    EXPECT_EQ(state.at("game_over_screen").at("mode").as_int(), k_game_end_mode);
    EXPECT_EQ(state.at("best_difficulty").as_string(), "easy");
    EXPECT_EQ(last->slot_after, (std::vector<int32_t>{k_easy_best_code, 0}));
    ASSERT_EQ(last->options_after.size(), static_cast<size_t>(k_options_word_count));
    EXPECT_EQ(last->options_after[k_best_difficulty_option_word], k_easy_best_code);
}

// Each boss and each miniboss on the chain's way, the last boss in both its forms and the game beaten
// on easy: each earned in its own area's link (the one that leaves the area, or ends the game), which ends with the flag
// read as stored (2) and the local store holding it; the store holds them all at the end. (The
// flags themselves are the run's: an area's start clears those of the areas before.)
TEST_F(WholeGame, TheRunEarnsItsAchievements) {
    struct Earned {
        const char* stored;
        const char* key;
        int area;
    };
    const Earned earned[] = {
        {"Boss_1_killed", "ach_boss_1_killed", 1},         {"Boss_2_killed", "ach_boss_2_killed", 2},
        {"Miniboss_3_killed", "ach_miniboss_3_killed", 3}, {"Boss_3_killed", "ach_boss_3_killed", 3},
        {"Miniboss_4_killed", "ach_miniboss_4_killed", 4}, {"Boss_4_killed", "ach_boss_4_killed", 4},
        {"Boss_5_killed", "ach_boss_5_killed", 5},         {"Boss_6_killed", "ach_boss_6_killed", 6},
        {"Boss_7_killed", "ach_boss_7_killed", k_last_area}, {"Boss_8_killed", "ach_boss_8_killed", k_last_area},
        {"Beat_easy", "ach_beat_easy", k_last_area},
    };
    // Area 5's miniboss waits on the upper route; the chain takes the lower one.
    constexpr int k_stored = 2;
    for (const Earned& e : earned) {
        size_t i = 0;
        while (i < chain.runs.size() && chain.runs[i].stored.count(e.stored) == 0) ++i;
        if (i == chain.runs.size()) {
            ADD_FAILURE() << e.stored << " is never stored";
            continue;
        }
        const LinkRun& run = chain.runs[i];
        const Place from = run.slot_before.empty() ? Place{} : place_of(run.slot_before);
        EXPECT_EQ(from.area, e.area) << e.stored << " was first stored after " << link_name(chain, i);
        ASSERT_TRUE(run.has_last_state) << link_name(chain, i);
        EXPECT_EQ(run.last_state.at(e.key).as_int(), k_stored) << e.key << " at the end of " << link_name(chain, i);
    }
    const LinkRun* last = last_run();
    ASSERT_NE(last, nullptr) << chain.stopped;
    std::string missing;
    for (const Earned& e : earned)
        if (last->stored.count(e.stored) == 0) missing += std::string(" ") + e.stored;
    EXPECT_EQ(missing, "") << "the store at the end lacks these";
}

}  // namespace test_whole_game
}  // namespace zv
