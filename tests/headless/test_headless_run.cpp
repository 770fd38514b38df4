// The headless runner end to end: the built zentrovar_headless boots the game on a script from
// tests/scripts, hands over to the title, writes the window's picture and prints state lines that
// a strict JSON reader accepts; bad arguments and a fatal error inside the game end it as promised.
// Then, in this process, the runner's input path: keys and pads reach the game's input layer as the
// window and the pads would deliver them, and variable sets land before the update's passes.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_list.h"
#include "actors/projectile.h"
#include "actors/shots/enemy_shot_list.h"
#include "content/boot_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/settings.h"
#include "data/world.h"
#include "support/json_reader.h"
#include "platform/audio.h"
#include "platform/host.h"
#include "players/player.h"
#include "runner.h"
#include "shell/input_layer.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "state_json.h"
#include "support/test_host.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_headless_run {

namespace fs = std::filesystem;
using test::JsonReader;
using test::JsonValue;

std::string read_text(const fs::path& path) { return test::read_whole_file(path.string()); }

std::string quoted(const std::string& s) { return "'" + s + "'"; }

struct ToolResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the built tool in the current folder.
ToolResult run_tool(const std::string& args) {
    const std::string command =
        quoted(ZV_HEADLESS_PROGRAM) + " " + args + " > tool_stdout.txt 2> tool_stderr.txt";
    const int status = zv::test::run_tool(command.c_str());
    ToolResult r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_text("tool_stdout.txt");
    r.err = read_text("tool_stderr.txt");
    return r;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

Picture load_picture(const unsigned char* bytes, int size) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(bytes, size, &p.width, &p.height, &channels, 4);
    if (pixels) {
        p.rgba.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(pixels);
    }
    return p;
}

Picture load_picture(const fs::path& path) {
    const std::string bytes = read_text(path);
    return load_picture(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

bool close_to(const unsigned char* a, const unsigned char* b, int tolerance) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
}

const std::vector<std::string> kStateKeys = {
    "update", "game_state", "boot_step", "post_boot_frames", "title_page", "title_cursor", "title_clock",
    "title_flash_state", "title_panel_x", "title_plate_x", "control_row", "unbound_player",
    // The options, controls, test and online pages.
    "options_row", "control_owner", "capture_pad", "menu_hold_frames", "update_rate", "edit_update_rate",
    "video_edit", "controls_edit", "sound_test_index", "music_test_index", "online_toggle", "leaderboard_view",
    "leaderboard_download_request",
    "widgets", "main_items",
    // The online lobby panel.
    "lobby_panel",
    "dialogs", "title_start_frames", "yes_no_choice", "current_slot", "slot_list_phase", "slot_menu_timer", "slot_cards",
    "music_fade", "paused", "pause_menu_item", "pause_menu_frames", "sfx_volume", "music_volume", "contrast", "area",
    "level_frame", "camera_x", "camera_y", "area_progress", "boss_phase", "boss_part_a_x", "boss_part_a_y", "boss_part_b_x", "boss_part_b_y", "boss_stage_frames",
    "ship_present", "area2_cache_ready", "camera_hold_y", "camera_hold", "area6_checkpoint", "area6_climb_hold",
    "miniboss_music_count", "marker_jumps_off", "boss_defeat_step",
    "kill_score_factor", "runners_in_water", "ach_boss_1_killed", "ach_boss_2_killed", "ach_let_them_crawl",
    "ach_miniboss_3_killed", "net_miniboss_3_killed", "ach_boss_3_killed",
    "hidden_weapon_found_1", "hidden_weapon_found_3", "hidden_weapon_found_4", "area4_wave", "p1_at_top", "p2_at_top", "any_player_at_top", "ach_miniboss_4_killed",
    "net_miniboss_4_killed", "ach_boss_4_killed", "hidden_weapon_found_2", "area_section_step", "area5_route",
    "p1_in_zone", "p2_in_zone", "p1_in_zone_b", "p2_in_zone_b", "area5_boss_stage", "area5_boss_open",
    "area5_boss_wounds", "area5_growths_alive", "area5_growth_point", "ach_miniboss_5_killed", "net_miniboss_5_killed",
    "ach_boss_5_killed", "ach_boss_6_killed", "hidden_weapon_found_5", "area7_checkpoint", "channel22_fade",
    "area7_layer_flag", "area7_mutants_in_scenery", "drop_machine_release", "drop_machines_destroyed",
    "eye_wall_7092_destroyed",
    "swarmer_count", "arena_column_state", "escape_phase", "area7_scroll_speed", "arena_roof_distance", "last_boss_step",
    "arena_lift_distance", "arena_backdrop_scroll", "arena_backdrop_y1", "arena_backdrop_y2", "arena_backdrop_y3",
    "arena_rise_frames", "arena_column_rise", "shriek_timer", "last_boss_music_step", "last_boss_part_counter",
    "last_boss_part_states", "last_boss_event_timer", "last_boss_pulse_frame", "final_boss_y", "left_pod_returned",
    "right_pod_returned",
    "last_boss_jaw_latch", "left_eye_destroyed", "right_eye_destroyed", "eye_target_player", "spray_curve",
    "last_boss_ring_angle", "last_boss_defeated", "ach_boss_7_killed", "ach_boss_8_killed", "ending_request",
    "spitter_emerged", "ach_lifting", "lifting_event", "ach_hit_the_roof", "hit_the_roof_event", "slope_crawler_active",
    "worb_burst_flag",
    "players_in_play", "death_count",
    "flow_request", "p1_waiting_rejoin", "p2_waiting_rejoin", "camera_catch_up", "players_exited",
    "area_transition_frames", "carried",
    "additive_effects", "alt_sprites",
    "hidden_sequences", "extra_lives", "stage_select_active", "start_area", "weapon_cheat_active",
    "status_panel", "game_over_screen", "best_difficulty", "screens",
    "ending_scene", "ending_timer", "parade_boss", "players", "actors", "enemy_shots",
    "actors_by_kind", "shots_by_type", "kinds_in_view", "player_shots",
    "first_player_shots", "player_died", "shot_fired", "max_charge_weapon_1", "max_charge_weapon_2",
    "max_charge_weapon_3", "max_charge_weapon_4", "max_charge_weapon_5",
    "particles", "powerups", "bomb_active", "bomb_frames", "hidden_life_opened", "pickups", "units",
    "quadropod_kills", "astar_search_id", "props",
    "boxes", "boxes_active", "music", "music_state", "music_track", "music_test_frames", "music_heard_frames",
    "music_heard", "sounds_started", "rng",
    // Online play.
    "steam_running", "netplay",
    // Achievements and the leaderboard.
    "stats_initialized", "leaderboard", "ach_beat_easy", "ach_beat_normal", "ach_beat_hard", "ach_beat_no_deaths",
    "ach_beat_3_times", "ach_beat_alternate", "ach_beat_hard_default", "ach_beat_coop", "ach_beat_no_shoot",
    "ach_die_100_times", "ach_hidden_weapons", "ach_life_stealer", "ach_maximum_charge", "ach_extra_life",
    "ach_devil_colors", "ach_collect_all", "ach_million_points", "ach_select_human", "ach_quadropods",
    "ach_kill_10_enemies", "ach_music_lover",
    // The online client's mirror of the host's sprites.
    "host_draws",
    // The online client's echo of the host's sounds.
    "echo"};

class HeadlessTool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(HeadlessTool, BootsToTheTitleWithAPictureAndStateLines) {
    const ToolResult r = run_tool("--updates 75 --input " + quoted(std::string(ZV_SCRIPTS_DIR) + "/boot_to_title.txt") +
                                  " --state 60,69 --state 70 --state-every 25 --shot 0:first.png --shot 60:boot.png");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;

    // One strictly valid JSON object a line, in update order, every key in its place.
    std::map<long long, JsonValue> states;
    std::vector<long long> order;
    for (const std::string& line : lines_of(r.out)) {
        JsonValue v;
        ASSERT_NO_THROW(v = JsonReader::parse(line)) << line;
        ASSERT_EQ(v.kind, JsonValue::Kind::object) << line;
        EXPECT_EQ(v.keys(), kStateKeys) << line;
        order.push_back(v.at("update").as_int());
        states[order.back()] = v;
    }
    EXPECT_EQ(order, (std::vector<long long>{25, 50, 60, 69, 70, 75}));
    ASSERT_EQ(states.size(), 6u);

    const JsonValue& boot = states[60];
    EXPECT_EQ(boot.at("game_state").as_int(), 0);
    EXPECT_EQ(boot.at("boot_step").as_int(), 50);
    EXPECT_EQ(boot.at("post_boot_frames").as_int(), 0);
    EXPECT_TRUE(boot.at("title_page").is_null());
    EXPECT_TRUE(boot.at("title_cursor").is_null());

    // The script's sets hold until the hand-off...
    const JsonValue& before = states[69];
    EXPECT_EQ(before.at("game_state").as_int(), 0);
    EXPECT_EQ(before.at("camera_x").as_number(), 12.5);
    EXPECT_EQ(before.at("camera_y").as_number(), -3.25);
    EXPECT_EQ(before.at("post_boot_frames").as_int(), 7);

    // ...which opens the title on update 70 with its intro page and the new-game entry chosen (no
    // save exists in a fresh folder), and puts the camera back at the origin.
    const JsonValue& title = states[70];
    EXPECT_EQ(title.at("game_state").as_int(), 1);
    EXPECT_EQ(title.at("boot_step").as_int(), 60);
    EXPECT_EQ(title.at("post_boot_frames").as_int(), 8);
    EXPECT_EQ(title.at("title_page").as_int(), -1);
    EXPECT_EQ(title.at("title_cursor").as_int(), 1);
    EXPECT_EQ(title.at("level_frame").as_int(), 0);
    EXPECT_EQ(title.at("camera_x").as_number(), 0.0);
    EXPECT_EQ(title.at("camera_y").as_number(), 0.0);
    EXPECT_EQ(title.at("players").kind, JsonValue::Kind::array);
    EXPECT_TRUE(title.at("players").items.empty());
    EXPECT_EQ(title.at("actors").as_int(), 0);
    EXPECT_EQ(title.at("music").as_string(), "");
    EXPECT_EQ(states[75].at("game_state").as_int(), 1);

    // Before any update the render target is still black, so the first picture is.
    const Picture first = load_picture("first.png");
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(first.height, 480);
    int lit = 0;
    for (std::size_t i = 0; i < first.rgba.size(); i += 4) lit += (first.rgba[i] | first.rgba[i + 1] | first.rgba[i + 2]) != 0;
    EXPECT_EQ(lit, 0);

    // After update 60 the window shows the frame drawn one render earlier: the loading screen, its
    // picture scaled twice, under a full loading bar.
    const Picture shot = load_picture("boot.png");
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    const std::vector<uint8_t> file = test::pack_file_bytes(workdir.pack(), 1);
    const Picture loading = load_picture(file.data(), static_cast<int>(file.size()));
    ASSERT_EQ(loading.width, 320);
    ASSERT_EQ(loading.height, 240);
    int compared = 0;
    int matching = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (y >= 136 && y < 154) continue;  // the bar's rows
            ++compared;
            matching += close_to(shot.at(2 * x + 1, 2 * y + 1), loading.at(x, y), 8);
        }
    }
    EXPECT_GE(matching, compared * 99 / 100) << matching << " of " << compared;
    // The bar: one 3-pixel cell for each of the boot steps 0 to 49 the drawn frame had reached,
    // from x 80 to 229, over the picture's own background; nothing after it.
    const auto bar_at = [&](int x) { return !close_to(shot.at(2 * x + 1, 2 * 145 + 1), loading.at(x, 145), 8); };
    for (int x = 80; x < 230; ++x) EXPECT_TRUE(bar_at(x)) << "no bar at x " << x;
    for (int x = 231; x < 260; ++x) EXPECT_FALSE(bar_at(x)) << "bar at x " << x;
}

TEST_F(HeadlessTool, BadArgumentsAndScriptLinesExitWithTwoNamingThem) {
    std::ofstream("bad.txt") << "# fine\n10 key 39 down\n11 key 39 sideways\n";
    std::ofstream("bad_place.txt") << "72 actor 160 120 2 0 0 0 0 0 0 0 0 0 0 0\n72 pshot 1 160 120 0 1.5 0\n";
    std::ofstream("shot_blind.txt") << "5 key 39 down\n6 picture seen.png\n";
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--updates 10 --frames 3", "unknown option \"--frames\""},
        {"--updates ten", "--updates: \"ten\""},
        {"--updates 10 --input missing.txt", "missing.txt"},
        {"--updates 10 --input bad.txt", "bad.txt line 3: expected down or up"},
        {"--input bad_place.txt", "bad_place.txt line 2: pshot IA: \"1.5\" is not a whole number"},
        {"--no-render --updates 10 --input shot_blind.txt", "line 2 (picture) needs the render pass"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolResult r = run_tool(c.args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A scene placed in front of the title: player shots and a spark hurt actors of kinds 2, 17 and
// 18 in the update they are placed, a shot one pixel clear misses, and two lethal enemy shots
// throw the placed players into the death states, a life less each.
TEST_F(HeadlessTool, PlacedShotsHurtActorsAndKillPlayers) {
    const ToolResult r = run_tool("--no-render --detail --state 71,72 --input " +
                                  quoted(std::string(ZV_ACTOR_SCRIPTS_DIR) + "/shots_hit_placed.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    const JsonValue before = JsonReader::parse(lines[0]);
    const JsonValue after = JsonReader::parse(lines[1]);
    EXPECT_EQ(before.at("game_state").as_int(), 1);
    EXPECT_TRUE(before.at("detail").at("actors").items.empty());
    EXPECT_TRUE(before.at("players").items.empty());

    const struct {
        long long x;
        long long kind, state, damage, last_hitter;
    } actors[] = {{160, 2, 1, 1, 0}, {200, 17, 1, 1, 1}, {260, 18, 1, 1, 1}, {100, 2, 0, 0, 0}};
    const std::vector<JsonValue>& listed = after.at("detail").at("actors").items;
    ASSERT_EQ(listed.size(), std::size(actors));  // in list order, as placed
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i].at("x").as_int(), actors[i].x);
        EXPECT_EQ(listed[i].at("kind").as_int(), actors[i].kind);
        EXPECT_EQ(listed[i].at("state").as_int(), actors[i].state);
        EXPECT_EQ(listed[i].at("damage").as_int(), actors[i].damage);
        EXPECT_EQ(listed[i].at("last_hitter").as_int(), actors[i].last_hitter);
    }
    // The landed shots are spent and leave the list in the same update's resolution; the one that
    // missed flies on, unhurt.
    const std::vector<JsonValue>& shots = after.at("detail").at("player_shots").items;
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].at("state").as_int(), 0);
    EXPECT_EQ(shots[0].at("hit").as_int(), 0);
    EXPECT_EQ(shots[0].at("owner").as_int(), 0);

    const std::vector<JsonValue>& players = after.at("players").items;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].at("n").as_int(), 1);
    EXPECT_EQ(players[0].at("state").as_int(), 13);
    EXPECT_EQ(players[0].at("lives").as_int(), 2);
    EXPECT_EQ(players[1].at("n").as_int(), 2);
    EXPECT_EQ(players[1].at("state").as_int(), 14);
    EXPECT_EQ(players[1].at("lives").as_int(), 2);
}

// A bomb placed in a solid box is set off by it on its first update and, on the next, leaves the
// killing blast where it stood and is gone; a bomb clear of the boxes flies on without a blast.
TEST_F(HeadlessTool, BoxSetsOffABombThatLeavesItsBlast) {
    const ToolResult r = run_tool("--no-render --detail --state 72,73,74 --input " +
                                  quoted(std::string(ZV_ACTOR_SCRIPTS_DIR) + "/bomb_blast.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const struct {
        long long shots, set_off, blasts;
    } updates[] = {{2, 1, 0}, {1, 0, 1}, {1, 0, 1}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const JsonValue state = JsonReader::parse(lines[i]);
        const std::vector<JsonValue>& shots = state.at("detail").at("enemy_shots").items;
        ASSERT_EQ(static_cast<long long>(shots.size()), updates[i].shots);
        EXPECT_EQ(shots[0].at("variant").as_int(), updates[i].set_off);
        EXPECT_EQ(shots.back().at("variant").as_int(), 0);  // the one in the open
        long long blasts = 0;
        for (const JsonValue& p : state.at("detail").at("particles").items) {
            if (p.at("kind").as_int() != 2) continue;
            ++blasts;
            EXPECT_EQ(p.at("x").as_int(), 170);
            EXPECT_EQ(p.at("y").as_int(), 120);
        }
        EXPECT_EQ(blasts, updates[i].blasts);
    }
}

// A field line sets the named field on every actor of its kind, and on no other: integers truncated
// toward zero, floats as written, after the placements of the same update in line order. The
// state line also counts every box beside those in the window and shows the achievements and the
// area-3 miniboss counters set.
TEST_F(HeadlessTool, FieldLinesSetEveryActorOfTheKindAndNoOther) {
    std::ofstream("fields.txt") << "72 actor 100 100 9990 0 0 0 0 0 0 0 0 0 0 0\n"
                                   "72 actor 140 100 9991 0 0 0 0 0 0 0 0 0 0 0\n"
                                   "72 actor 180 100 9990 0 0 0 0 0 0 0 0 0 0 0\n"
                                   "72 field 9990 i49 41.9\n"
                                   "72 field 9990 i48 -3.7\n"
                                   "73 field 9990 f29 -2.5\n"
                                   "73 field 9990 shot_through 1\n"
                                   "72 box 100 100 16 16 0 1\n"
                                   "72 box 5000 100 16 16 0 1\n"
                                   "72 set ach_boss_2_killed 5\n"
                                   "72 set ach_let_them_crawl 2\n"
                                   "72 set ach_miniboss_3_killed 3\n"
                                   "72 set ach_boss_3_killed 4\n"
                                   "72 set miniboss_music_count 37\n"
                                   "72 set net_miniboss_3_killed 1\n"
                                   "72 set p1_at_top 1\n"
                                   "72 set p2_at_top 2\n"
                                   "72 set any_player_at_top 3\n"
                                   "72 set ach_miniboss_4_killed 4\n"
                                   "72 set net_miniboss_4_killed 5\n"
                                   "72 set ach_boss_4_killed 6\n"
                                   "72 set hidden_weapon_found_2 7\n";
    const ToolResult r = run_tool("--no-render --detail --state 73 --input fields.txt");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const JsonValue state = JsonReader::parse(lines[0]);

    int changed = 0;
    int others = 0;
    for (const JsonValue& a : state.at("detail").at("actors").items) {
        SCOPED_TRACE(a.at("kind").as_int());
        if (a.at("kind").as_int() == 9990) {
            ++changed;
            EXPECT_EQ(a.at("i49").as_int(), 41);
            EXPECT_EQ(a.at("i48").as_int(), -3);
            EXPECT_EQ(a.at("f29").as_number(), -2.5);
            EXPECT_EQ(a.at("shot_through").kind, JsonValue::Kind::boolean);
            EXPECT_TRUE(a.at("shot_through").boolean);
        } else {
            ++others;
            EXPECT_EQ(a.at("i49").as_int(), 0);
            EXPECT_EQ(a.at("i48").as_int(), 0);
            EXPECT_EQ(a.at("f29").as_number(), 0.0);
        }
    }
    EXPECT_EQ(changed, 2);
    EXPECT_GE(others, 1);  // the other kind, and the title's menu widgets

    EXPECT_EQ(state.at("boxes").as_int(), 2);
    EXPECT_EQ(state.at("boxes_active").as_int(), 1);
    // (5: a value the achievement hand-over leaves alone; a 1 is stored with the back end and reads 2)
    EXPECT_EQ(state.at("ach_boss_2_killed").as_int(), 5);
    EXPECT_EQ(state.at("ach_let_them_crawl").as_int(), 2);
    EXPECT_EQ(state.at("ach_miniboss_3_killed").as_int(), 3);
    EXPECT_EQ(state.at("ach_boss_3_killed").as_int(), 4);
    EXPECT_EQ(state.at("miniboss_music_count").as_int(), 37);
    EXPECT_EQ(state.at("net_miniboss_3_killed").as_int(), 1);
    const std::vector<std::pair<const char*, int>> area4_flags = {
        {"p1_at_top", 1},         {"p2_at_top", 2},         {"any_player_at_top", 3}, {"ach_miniboss_4_killed", 4},
        {"net_miniboss_4_killed", 5}, {"ach_boss_4_killed", 6}, {"hidden_weapon_found_2", 7}};
    for (const auto& [key, value] : area4_flags) EXPECT_EQ(state.at(key).as_int(), value) << key;
    // At the title the area-4 waves are still at their start; no area has built props.
    const std::vector<JsonValue>& wave = state.at("area4_wave").items;
    ASSERT_EQ(wave.size(), 5u);
    for (const JsonValue& w : wave) EXPECT_EQ(w.as_int(), 0);
    EXPECT_TRUE(state.at("detail").at("props").items.empty());
}

// A player line spawns the player as an area script does (the default gun, no rapid fire) with the
// line's position and state, and the state line shows its weapon fields and the first sixteen
// player shots as the shot records hold them (x the current fb, y the current fa).
// Wait lines hold the script until the game reaches a state, and every later line moves on by the
// updates held: the first set comes on the update after the title takes over, the second (through a
// path into an object, met at once) one update after it, the third once the update count has
// reached its bound, and the lines behind a wait never met never run. (The values are ones the achievement hand-over leaves alone.)
TEST_F(HeadlessTool, WaitLinesHoldTheScriptUntilTheStateIsReached) {
    std::ofstream("waits.txt") << "1 wait game_state 1\n"
                                  "1 set ach_boss_1_killed 5\n"
                                  "2 wait netplay.role 0\n"
                                  "2 set ach_boss_2_killed 6\n"
                                  "3 wait update >= 90\n"
                                  "3 set ach_boss_4_killed 8\n"
                                  "4 wait game_state 99\n"
                                  "4 set ach_boss_3_killed 7\n";
    const ToolResult r = run_tool("--no-render --updates 120 --state-every 1 --input waits.txt");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::map<int, JsonValue> at;
    for (const std::string& line : lines_of(r.out)) {
        JsonValue state = JsonReader::parse(line);
        at[static_cast<int>(state.at("update").as_int())] = state;
    }
    ASSERT_EQ(at.size(), 120u);
    int title = 0;
    for (const auto& [u, s] : at) {
        if (s.at("game_state").as_int() == 1) {
            title = u;
            break;
        }
    }
    ASSERT_GT(title, 1) << "the title never took over";
    ASSERT_LT(title, 110);
    for (const auto& [u, s] : at) {
        SCOPED_TRACE(u);
        EXPECT_EQ(s.at("ach_boss_1_killed").as_int(), u > title ? 5 : 0);
        EXPECT_EQ(s.at("ach_boss_2_killed").as_int(), u > title + 1 ? 6 : 0);
        EXPECT_EQ(s.at("ach_boss_4_killed").as_int(), u > 90 ? 8 : 0);
        EXPECT_EQ(s.at("ach_boss_3_killed").as_int(), 0);
    }
}

// Picture lines come with the update a wait has moved them to: the draw record and the picture of
// the render after the update on which the title took over, then two of each two updates later.
TEST_F(HeadlessTool, PictureLinesFollowTheWaitBeforeThem) {
    std::ofstream("pictures.txt") << "1 wait game_state 1\n1 draws\n1 picture title.png\n3 draws 2\n3 picture run.png 2\n";
    const ToolResult r = run_tool("--updates 110 --state-every 1 --input pictures.txt");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    int title = 0;
    std::vector<int> recorded;
    for (const std::string& line : lines_of(r.out)) {
        const JsonValue v = JsonReader::parse(line);
        const auto& keys = v.keys();
        if (std::find(keys.begin(), keys.end(), "draws_after_update") != keys.end()) {
            recorded.push_back(static_cast<int>(v.at("draws_after_update").as_int()));
            EXPECT_FALSE(v.at("draws").items.empty());
        } else if (title == 0 && v.at("game_state").as_int() == 1) {
            title = static_cast<int>(v.at("update").as_int());
        }
    }
    ASSERT_GT(title, 0);
    EXPECT_EQ(recorded, (std::vector<int>{title + 1, title + 3, title + 4}));
    EXPECT_TRUE(std::filesystem::exists("title.png"));
    EXPECT_TRUE(std::filesystem::exists("run_" + std::to_string(title + 3) + ".png"));
    EXPECT_TRUE(std::filesystem::exists("run_" + std::to_string(title + 4) + ".png"));
    EXPECT_FALSE(std::filesystem::exists("run_" + std::to_string(title + 5) + ".png"));
}

TEST_F(HeadlessTool, PlacedPlayersAndTheFirstSixteenPlayerShots) {
    const ToolResult r = run_tool("--no-render --detail --state 72 --input " +
                                  quoted(std::string(ZV_SCRIPTS_DIR) + "/players_placed.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const JsonValue state = JsonReader::parse(lines[0]);

    const std::vector<JsonValue>& players = state.at("players").items;
    ASSERT_EQ(players.size(), 2u);
    const std::vector<std::string> player_keys = {"n", "state", "x", "y", "lives", "score", "weapon", "rapid",
                                                  "fire_cadence", "fire_counter", "charge_phase", "gun_pose",
                                                  "release_pose", "anim_step", "vy", "aim", "pose", "aim_lock",
                                                  "no_hit", "invincible", "state_timer", "respawn_x", "respawn_y",
                                                  "dying", "blocked_right", "left_margin", "aim_dir", "anim_frame",
                                                  "base_y", "tile_x", "tile_y", "hit_frames", "dead_frames",
                                                  "no_hit_timer", "blink_timer", "firing", "exit_target_x"};
    // The players stand where placed; their states are left to the player update.
    const struct {
        long long n, lives;
        double x;
    } expected[] = {{1, 3, 40}, {2, 2, 80}};
    for (std::size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(players[i].keys(), player_keys);
        EXPECT_EQ(players[i].at("n").as_int(), expected[i].n);
        EXPECT_EQ(players[i].at("lives").as_int(), expected[i].lives);
        EXPECT_EQ(players[i].at("x").as_number(), expected[i].x);
        EXPECT_EQ(players[i].at("weapon").as_int(), 1);
        EXPECT_EQ(players[i].at("rapid").as_int(), 0);
        // The area-6 form's own keys read 0 for a side-view player.
        for (const char* key : {"aim_dir", "anim_frame", "base_y", "tile_x", "tile_y", "hit_frames", "dead_frames",
                                "no_hit_timer", "blink_timer", "firing", "exit_target_x"})
            EXPECT_EQ(players[i].at(key).as_number(), 0.0) << key;
    }

    const std::vector<JsonValue>& listed = state.at("detail").at("player_shots").items;
    const std::vector<JsonValue>& first = state.at("first_player_shots").items;
    ASSERT_GE(listed.size(), 17u) << "the placed shots should still fly";
    ASSERT_EQ(first.size(), 16u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i].keys(), (std::vector<std::string>{"kind", "state", "x", "y", "owner"}));
        EXPECT_EQ(first[i].at("kind").as_int(), listed[i].at("kind").as_int());
        EXPECT_EQ(first[i].at("state").as_int(), listed[i].at("state").as_int());
        EXPECT_EQ(first[i].at("x").as_number(), listed[i].at("fb").as_number());
        EXPECT_EQ(first[i].at("y").as_number(), listed[i].at("fa").as_number());
        EXPECT_EQ(first[i].at("owner").as_int(), listed[i].at("owner").as_int());
    }
}

// A player2 line places an area-6 player through spawn_player2, facing up, with the line's lives,
// weapon, rapid flag and shield; the state line lists it by number with its area-6 fields.
TEST_F(HeadlessTool, PlacedAreaSixPlayers) {
    const ToolResult r = run_tool("--no-render --state 72 --input " +
                                  quoted(std::string(ZV_SCRIPTS_DIR) + "/players2_placed.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const JsonValue state = JsonReader::parse(lines[0]);
    const std::vector<JsonValue>& players = state.at("players").items;
    ASSERT_EQ(players.size(), 2u);
    // The update of the placing update has run: up is not held, so each stands (state 0) facing up.
    const struct {
        long long n, lives, weapon, rapid, no_hit, tile_x;
        double x;
    } expected[] = {{1, 4, 5, 0, 1, 7, 135}, {2, 3, 2, 1, 0, 8, 155}};
    for (std::size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE(i);
        const JsonValue& p = players[i];
        EXPECT_EQ(p.at("n").as_int(), expected[i].n);
        EXPECT_EQ(p.at("x").as_number(), expected[i].x);
        EXPECT_EQ(p.at("y").as_number(), 2894.0);
        EXPECT_EQ(p.at("lives").as_int(), expected[i].lives);
        EXPECT_EQ(p.at("weapon").as_int(), expected[i].weapon);
        EXPECT_EQ(p.at("rapid").as_int(), expected[i].rapid);
        EXPECT_EQ(p.at("no_hit").as_int(), expected[i].no_hit);
        EXPECT_EQ(p.at("state").as_int(), 0);
        EXPECT_EQ(p.at("aim_dir").as_int(), 2);
        EXPECT_EQ(p.at("anim_frame").as_int(), 4);
        EXPECT_EQ(p.at("tile_x").as_int(), expected[i].tile_x);
        EXPECT_EQ(p.at("tile_y").as_int(), 145);
        EXPECT_EQ(p.at("base_y").as_number(), 2894.0);
        EXPECT_EQ(p.at("no_hit_timer").as_int(), expected[i].no_hit);
        EXPECT_EQ(p.at("exit_target_x").as_int(), 930);
        EXPECT_EQ(p.at("dead_frames").as_int(), 0);
    }
}

// Placed scenery leaves the list on the update its own rule says, not one earlier or later.
TEST_F(HeadlessTool, PlacedSceneryLeavesTheListOnTime) {
    const ToolResult r = run_tool("--no-render --detail --state 71,72,95,96 --input " +
                                  quoted(std::string(ZV_ACTOR_SCRIPTS_DIR) + "/removal_timings.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    const struct {
        long long update;
        std::vector<long long> kinds;  // what stands in the list after that update, in list order
    } expected[] = {{71, {}}, {72, {112, 41}}, {95, {112, 41}}, {96, {41}}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JsonValue state = JsonReader::parse(lines[i]);
        SCOPED_TRACE(state.at("update").as_int());
        EXPECT_EQ(state.at("update").as_int(), expected[i].update);
        std::vector<long long> kinds;
        for (const JsonValue& actor : state.at("detail").at("actors").items) kinds.push_back(actor.at("kind").as_int());
        EXPECT_EQ(kinds, expected[i].kinds);
        EXPECT_EQ(state.at("actors").as_int(), static_cast<long long>(expected[i].kinds.size()));
    }
}

// The placed scene drawn: each actor by its kind and state, the bullets where their flight put
// them, the blast and the charged burst's carrier with its ring; the picture is written and the
// world's random sequence is the same whether the run draws or not.
TEST_F(HeadlessTool, APlacedSceneIsDrawnByKindAndStateAndDrawingLeavesTheWorldAlone) {
    const std::string script = quoted(std::string(ZV_ACTOR_SCRIPTS_DIR) + "/drawn_scene.txt");
    const std::string picture = (fs::temp_directory_path() / "zv_drawn_scene.png").string();
    const ToolResult drawn = run_tool("--updates 80 --state 80 --draws 80 --shot 80:" + quoted(picture) + " --input " + script);
    ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
    const std::vector<std::string> lines = lines_of(drawn.out);
    ASSERT_EQ(lines.size(), 2u) << drawn.out;
    const JsonValue state = JsonReader::parse(lines[0]);
    const JsonValue draws = JsonReader::parse(lines[1]);
    EXPECT_EQ(draws.at("draws_after_update").as_int(), 80);
    EXPECT_TRUE(fs::file_size(picture) > 0);
    fs::remove(picture);

    struct Seen {
        std::string slot;
        long long frame;
        double x, y;
    };
    std::vector<Seen> sprites;
    for (const JsonValue& d : draws.at("draws").items) {
        if (d.at("kind").as_string() != "sprite" || d.at("slot").is_null()) continue;
        sprites.push_back({d.at("slot").as_string(), d.at("frame").as_int(), d.at("x").as_number(), d.at("y").as_number()});
        // Every piece of this scene is drawn with plain blending at full alpha in white.
        EXPECT_EQ(d.at("blend").as_int(), 0);
        EXPECT_EQ(d.at("alpha").as_number(), 1.0);
    }
    const auto drawn_at = [&](double x, double y) {
        std::vector<Seen> here;
        for (const Seen& s : sprites)
            if (std::abs(s.x - x) < 0.01 && std::abs(s.y - y) < 0.01) here.push_back(s);
        return here;
    };
    // The running soldiers and gunners: each drawn where it stands, from the strip and frame its
    // state selects (-1: the animation frame it has reached).
    struct Look {
        int kind, state;
        const char* slot;
        long long frame;
    };
    const Look looks[] = {
        {6, 1, "img_enemy_atlas1_6", -1},  {6, 2, "img_enemy_atlas1_7", -1},  {6, 3, "img_enemy_atlas1_6", 6},
        {6, 4, "img_enemy_atlas1_7", 6},   {6, 5, "img_enemy_atlas1_8", -1},  {6, 6, "img_enemy_atlas1_9", -1},
        {6, 7, "img_enemy_atlas1_6", 10},  {6, 8, "img_enemy_atlas1_6", 11},  {9, 1, "img_enemy_atlas1_12", -1},
        {9, 2, "img_enemy_atlas1_13", -1}, {9, 3, "img_enemy_atlas1_12", 6},  {9, 4, "img_enemy_atlas1_13", 6},
        {9, 5, "img_enemy_atlas1_14", -1}, {9, 6, "img_enemy_atlas1_15", -1}, {9, 7, "img_enemy_atlas1_12", 8},
        {9, 8, "img_enemy_atlas1_13", 7},  {9, 9, "img_enemy_atlas1_14", 2},  {9, 10, "img_enemy_atlas1_15", 2},
        {9, 11, "img_enemy_atlas1_12", 9}, {9, 12, "img_enemy_atlas1_12", 10},
    };
    const ToolResult listed = run_tool("--no-render --updates 80 --actors 80 --input " + script);
    ASSERT_EQ(listed.exit_code, 0) << listed.err;
    std::set<std::pair<int, int>> states_drawn;
    const JsonValue listing = JsonReader::parse(lines_of(listed.out).at(0));
    for (const JsonValue& a : listing.at("actors").items) {
        const int kind = static_cast<int>(a.at("kind").as_int()), st = static_cast<int>(a.at("state").as_int());
        const Look* look = nullptr;
        for (const Look& l : looks)
            if (l.kind == kind && l.state == st) look = &l;
        if (look == nullptr) continue;
        const double x = a.at("x").as_number(), y = a.at("y").as_number();
        SCOPED_TRACE("kind " + std::to_string(kind) + " state " + std::to_string(st) + " at " + std::to_string(x));
        const std::vector<Seen> here = drawn_at(x, y);
        ASSERT_EQ(here.size(), 1u);
        EXPECT_EQ(here[0].slot, look->slot);
        EXPECT_EQ(here[0].frame, look->frame >= 0 ? look->frame : a.at("frame").as_int());
        states_drawn.insert({kind, st});
    }
    // Everything but a runner on its feet is seen: the soldiers' airborne, wading and struck
    // states, the gunners' airborne, wading, firing and struck ones.
    for (int st : {3, 4, 5, 6, 7, 8}) EXPECT_TRUE(states_drawn.count({6, st})) << "soldier state " << st;
    for (int st : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) EXPECT_TRUE(states_drawn.count({9, st})) << "gunner state " << st;
    EXPECT_TRUE(drawn_at(291, 90).empty()) << "the running gunner in state 13 draws nothing";
    // Placed before update 72's passes, the bullets fly 3 pixels on each of the updates 72 to 80.
    EXPECT_EQ(drawn_at(87, 140).size(), 1u);
    EXPECT_EQ(drawn_at(233, 150).size(), 1u);
    EXPECT_EQ(drawn_at(160, 160).size(), 1u) << "the splashing bullet stays where it splashed";
    // The blast, and the carrier's ring of eight sparks around it.
    EXPECT_EQ(drawn_at(250, 200).size(), 1u);
    long long ring = 0;
    for (const Seen& s : sprites) ring += s.slot == "img_player_effects_11" && s.frame == 5;
    EXPECT_EQ(ring, 8);

    // The same run without drawing: the same world, random sequence included.
    const ToolResult blind = run_tool("--no-render --updates 80 --state 80 --input " + script);
    ASSERT_EQ(blind.exit_code, 0) << blind.err;
    const JsonValue blind_state = JsonReader::parse(lines_of(blind.out).at(0));
    EXPECT_EQ(blind_state.at("rng").as_int(), state.at("rng").as_int());
    EXPECT_EQ(blind_state.at("actors").as_int(), state.at("actors").as_int());
    EXPECT_EQ(blind_state.at("enemy_shots").as_int(), state.at("enemy_shots").as_int());
}

// A pass renders the last update before it runs the next: a render off line at N + 1 leaves out
// the render after update N, and a draw record asked of it fails the run; at N + 2 the record is
// taken. Before any line, a record asked while the render is off fails too.
TEST_F(HeadlessTool, ARenderOffLineLeavesOutTheRenderBeforeItsUpdate) {
    const struct {
        const char* script;
        int exit_code;
        bool recorded;
    } cases[] = {
        {"15 draws\n16 render off\n", 1, false},
        {"15 draws\n17 render off\n", 0, true},
        {"10 render off\n15 draws\n", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::ofstream("render_lines.txt") << c.script;
        const ToolResult r = run_tool("--updates 20 --input render_lines.txt");
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        EXPECT_EQ(r.out.find("{\"draws_after_update\":15,") != std::string::npos, c.recorded) << r.out.substr(0, 200);
        if (c.exit_code != 0) {
            EXPECT_NE(r.err.find("after update 15, with the render pass off"), std::string::npos) << r.err;
        }
    }
}

TEST_F(HeadlessTool, DrawsAfterTheLastUpdateIsAUsageError) {
    const ToolResult r = run_tool("--updates 5 --draws 6");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("--draws 6 is after the last update (5)"), std::string::npos) << r.err;
}

// ---- Online play ----

// The online state and both packets as hex: the host's block is filled once the exchange runs.
TEST_F(HeadlessTool, ThePacketOptionPrintsBothBlocksAsHexAndTheExchangeItsCounts) {
    const ToolResult r = run_tool("--no-render --updates 40 --input " +
                                  quoted(std::string(ZV_SCRIPTS_DIR) + "/netplay_exchange_selected.txt") +
                                  " --packet 20,40 --state 40");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    std::map<long long, JsonValue> packets;
    JsonValue state;
    for (const std::string& line : lines_of(r.out)) {
        JsonValue v;
        ASSERT_NO_THROW(v = JsonReader::parse(line)) << line;
        const auto& names = v.keys();
        if (std::find(names.begin(), names.end(), "packet_after_update") != names.end()) {
            EXPECT_EQ(v.keys(), (std::vector<std::string>{"packet_after_update", "out", "in"}));
            for (const char* key : {"out", "in"}) {
                const std::string hex = v.at(key).as_string();
                EXPECT_EQ(hex.size(), 2160u) << key;
                EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
            }
            packets[v.at("packet_after_update").as_int()] = v;
        } else {
            state = v;
        }
    }
    ASSERT_EQ(packets.size(), 2u);
    const std::string before = packets[20].at("out").as_string();
    const std::string after = packets[40].at("out").as_string();
    EXPECT_EQ(before, std::string(2160, '0')) << "nothing is filled before the exchange runs";
    EXPECT_EQ(after.substr(2 * 17, 2), "3c") << "the host's update rate, 60";
    EXPECT_EQ(after.substr(2 * 54, 2), "01") << "the start area";
    EXPECT_EQ(packets[40].at("in").as_string(), std::string(2160, '0')) << "nobody sent anything";

    EXPECT_EQ(state.at("steam_running").as_int(), 1);
    const JsonValue& net = state.at("netplay");
    EXPECT_EQ(net.keys(), (std::vector<std::string>{"selected", "active", "role", "send_cycle", "packets_received",
                                                    "silence_frames", "packet_arrived", "blocks_sent",
                                                    "blocks_refused_size", "blocks_refused_sender", "fields_refused",
                                                    "backend_drops"}));
    EXPECT_EQ(net.at("selected").as_int(), 1);
    EXPECT_EQ(net.at("role").as_int(), 1);
    EXPECT_EQ(net.at("send_cycle").as_int(), 10) << "one step on each of the updates 31 to 40";
    EXPECT_EQ(net.at("blocks_sent").as_int(), 0) << "no online game runs";
    const JsonValue& mirror = state.at("host_draws");
    EXPECT_EQ(mirror.keys(), (std::vector<std::string>{"received", "drawn", "skipped", "kind124_marker_seen"}));
    EXPECT_EQ(mirror.at("received").as_int(), 0) << "the host draws nothing of its own list";
}

TEST_F(HeadlessTool, APacketAfterTheLastUpdateIsAUsageError) {
    const ToolResult r = run_tool("--updates 5 --packet 3,6");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("--packet 6 is after the last update (5)"), std::string::npos) << r.err;
}

// On a clean folder the menu opens, the cursor moves down to quit, and the YES/NO question ends
// the program with exit code 0 and both settings files written.
TEST_F(HeadlessTool, TheMenuOpensAndQuitsThroughTheYesNoQuestion) {
    ASSERT_FALSE(fs::exists("graphics.ini"));
    ASSERT_FALSE(fs::exists("data/options.dat"));
    const ToolResult r = run_tool("--no-render --updates 900 --state 640,699,701,721,741,761,781,799 --input " +
                                  quoted(std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/quit_from_title.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::map<long long, JsonValue> at;
    for (const std::string& line : lines_of(r.out)) {
        const JsonValue v = JsonReader::parse(line);
        at[v.at("update").as_int()] = v;
    }
    // The program ended inside update 800: no state line after the last Enter.
    ASSERT_EQ(at.size(), 8u) << r.out;
    EXPECT_EQ(at[640].at("title_page").as_int(), -1) << "the intro runs until the quit item arrives";
    EXPECT_EQ(at[640].at("widgets").at("500").as_int(), 4);
    EXPECT_EQ(at[699].at("title_page").as_int(), 0);
    const struct {
        long long update, cursor;
    } cursor[] = {{699, 1}, {701, 2}, {721, 3}, {741, 4}};
    for (const auto& c : cursor) EXPECT_EQ(at[c.update].at("title_cursor").as_int(), c.cursor) << c.update;
    EXPECT_TRUE(at[741].at("dialogs").items.empty());
    const std::vector<JsonValue>& asked = at[761].at("dialogs").items;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].at("item").as_int(), 9);
    EXPECT_EQ(at[761].at("yes_no_choice").as_string(), "NO");
    EXPECT_EQ(at[781].at("yes_no_choice").as_string(), "YES");
    EXPECT_GE(at[799].at("dialogs").items.at(0).at("open_count").as_int(), 11);
    EXPECT_TRUE(fs::exists("graphics.ini"));
    EXPECT_TRUE(fs::exists("data/options.dat"));
}

// Enter on new game takes the menu to the save slots: the four cards are told to slide in, the
// settings file is written and the title music fades a step an update.
TEST_F(HeadlessTool, NewGameTakesTheMenuToTheSlotsWithTheSettingsWrittenAndTheMusicFading) {
    const ToolResult r = run_tool("--no-render --detail --state 699,700,730 --input " +
                                  quoted(std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/new_game_from_title.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u);
    const JsonValue before = JsonReader::parse(lines[0]);
    const JsonValue after = JsonReader::parse(lines[1]);
    const JsonValue later = JsonReader::parse(lines[2]);
    EXPECT_EQ(before.at("title_page").as_int(), 0);
    EXPECT_EQ(after.at("title_page").as_int(), 50);
    const auto slide_commands = [](const JsonValue& state) {
        std::vector<long long> commands;
        for (const JsonValue& a : state.at("detail").at("actors").items)
            if (a.at("kind").as_int() == 506) commands.push_back(a.at("i3").as_int());
        return commands;
    };
    EXPECT_EQ(slide_commands(before), (std::vector<long long>{0, 0, 0, 0}));
    EXPECT_EQ(slide_commands(after), (std::vector<long long>{1, 1, 1, 1}));
    EXPECT_TRUE(fs::exists("data/options.dat"));
    EXPECT_EQ(after.at("music_fade").as_number(), 100.0);
    EXPECT_EQ(later.at("music_fade").as_number(), 70.0);
    EXPECT_EQ(later.at("music_state").as_int(), 1);
}

// The save slots in the running game: the four cards drop in and the centre one opens; right turns
// the carousel one place (a press while it moves is refused) and left turns it back.
TEST_F(HeadlessTool, TheSlotCarouselTurnsOnePlacePerPressInTheRunningGame) {
    const ToolResult r = run_tool("--no-render --state 790,906,960,1100 --input " +
                                  quoted(std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/slot_carousel_turns.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 4u);
    struct Expected {
        int phase;
        int slot;
        std::vector<double> x;
        std::vector<long long> state;
    };
    const Expected expected[] = {
        {0, 1, {63, 230, -110, 330}, {1, 0, 0, 0}},
        {1, 2, {}, {2, 0, 0, 0}},  // still moving: the second right press changed nothing
        {0, 2, {-110, 63, 330, 230}, {2, 1, 0, 0}},
        {0, 1, {63, 230, -110, 330}, {1, 2, 0, 0}},
    };
    for (size_t k = 0; k < lines.size(); ++k) {
        const JsonValue state = JsonReader::parse(lines[k]);
        const Expected& e = expected[k];
        EXPECT_EQ(state.at("title_page").as_int(), 50) << k;
        EXPECT_EQ(state.at("slot_list_phase").as_int(), e.phase) << k;
        EXPECT_EQ(state.at("current_slot").as_int(), e.slot) << k;
        const auto& cards = state.at("slot_cards").items;
        ASSERT_EQ(cards.size(), 4u) << k;
        for (size_t c = 0; c < cards.size(); ++c) {
            EXPECT_EQ(cards[c].at("y").as_number(), 67.0) << k << " card " << c;
            EXPECT_EQ(cards[c].at("state").as_int(), e.state[c]) << k << " card " << c;
            if (!e.x.empty()) {
                EXPECT_NEAR(cards[c].at("x").as_number(), e.x[c], 0.5) << k << " card " << c;
            }
        }
    }
}

// On a clean folder a one-player new game runs from the main menu through the slots, the player
// set-up and the start page into the status panel with its two questions, and the finished panel
// hands the game to area 1 with no front-end screen left and the shutter spawned. The pictures of
// this run in tests/frontend/screenshots/ were taken on a clean folder with
//   zentrovar_headless --updates 1760 --input tests/frontend/scripts/new_game_to_area_1.txt
//     --shot 250:new_game_intro_card.png --shot 699:new_game_title.png --shot 870:new_game_slot_page.png
//     --shot 1100:new_game_setup_dialog.png --shot 1750:new_game_status_panel.png
TEST_F(HeadlessTool, ANewGameRunsFromTheMenuThroughTheStatusPanelIntoAreaOne) {
    const std::string script = quoted(std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/new_game_to_area_1.txt");
    const ToolResult r = run_tool("--no-render --updates 2100 --state-every 1 --input " + script);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<JsonValue> at;  // at[u - 1] is the state after update u
    for (const std::string& line : lines_of(r.out)) at.push_back(JsonReader::parse(line));
    ASSERT_EQ(at.size(), 2100u);
    const auto state = [&](long long u) -> const JsonValue& { return at.at(static_cast<std::size_t>(u - 1)); };
    const auto page = [&](long long u) { return state(u).at("title_page"); };

    // The pages the title went through, each once, in order.
    std::vector<long long> pages;
    long long first_page_10 = 0, first_page_20 = 0, panel_opened = 0;
    for (long long u = 699; u <= 2100; ++u) {
        const JsonValue& p = page(u);
        if (p.is_null()) {
            if (panel_opened == 0) panel_opened = u;
            continue;
        }
        if (pages.empty() || pages.back() != p.as_int()) pages.push_back(p.as_int());
        if (p.as_int() == 10 && first_page_10 == 0) first_page_10 = u;
        if (p.as_int() == 20 && first_page_20 == 0) first_page_20 = u;
    }
    ASSERT_GE(pages.size(), 7u);
    EXPECT_EQ(std::vector<long long>(pages.begin(), pages.begin() + 5), (std::vector<long long>{0, 50, 51, 10, 12}));
    EXPECT_EQ(std::vector<long long>(pages.end() - 2, pages.end()), (std::vector<long long>{18, 20}));

    // Page 50: the cards slide in from above and the centre card opens.
    EXPECT_EQ(page(700).as_int(), 50);
    const auto card_ys = [&](long long u) {
        std::vector<double> ys;
        for (const JsonValue& c : state(u).at("slot_cards").items) ys.push_back(c.at("y").as_number());
        return ys;
    };
    ASSERT_EQ(card_ys(700).size(), 4u);
    EXPECT_LT(card_ys(700)[0], card_ys(760)[0]);
    bool centre_opened = false;
    for (long long u = 700; u < 880; ++u) centre_opened |= state(u).at("slot_cards").items.at(0).at("state").as_int() == 1;
    EXPECT_TRUE(centre_opened);
    EXPECT_GT(state(879).at("slot_menu_timer").as_int(), 21) << "the summary shows once the carousel has rested";

    // Page 10 only once the cards have gone: the update before, the carousel reported them out.
    ASSERT_GT(first_page_10, 0);
    EXPECT_EQ(page(first_page_10 - 1).as_int(), 51);
    EXPECT_EQ(state(first_page_10 - 1).at("slot_list_phase").as_int(), 5);
    EXPECT_EQ(state(first_page_10).at("slot_list_phase").as_int(), 0);
    EXPECT_EQ(state(first_page_10).at("players_in_play").as_int(), 0) << "nobody plays before the start";

    // The start page counts to 50, and on its 50th update the status panel opens with the
    // questions, the title gone and one player with four lives and the first weapon.
    ASSERT_GT(first_page_20, 0);
    EXPECT_EQ(state(first_page_20).at("title_start_frames").as_int(), 1);
    EXPECT_EQ(state(first_page_20 + 48).at("title_start_frames").as_int(), 49);
    ASSERT_EQ(panel_opened, first_page_20 + 49);
    const JsonValue& opened = state(panel_opened);
    EXPECT_EQ(opened.at("game_state").as_int(), 11);
    EXPECT_EQ(opened.at("screens").at("title").as_int(), 0);
    EXPECT_EQ(opened.at("screens").at("status_panel").as_int(), 1);
    EXPECT_EQ(opened.at("widgets").at("506").as_int(), 0);
    EXPECT_EQ(opened.at("status_panel").at("visible").as_int(), 1);
    EXPECT_EQ(opened.at("status_panel").at("toggle_step").as_int(), 0);
    EXPECT_EQ(opened.at("status_panel").at("end_frame").as_int(), 420);
    EXPECT_EQ(opened.at("players_in_play").as_int(), 1);
    EXPECT_EQ(opened.at("carried").at("p1_lives").as_int(), 4);
    EXPECT_EQ(opened.at("carried").at("p1_weapon").as_int(), 1);
    EXPECT_EQ(opened.at("carried").at("p2_lives").as_int(), 0);
    EXPECT_EQ(opened.at("carried").at("p1_score").as_int(), 0);

    // The questions: both start at YES; Right on the first answers NO; Enter confirms each.
    EXPECT_EQ(state(1354).at("status_panel").at("toggle_step").as_int(), 1);
    EXPECT_EQ(state(1354).at("additive_effects").as_int(), 1);
    EXPECT_EQ(state(1355).at("additive_effects").as_int(), 0);
    EXPECT_EQ(state(1360).at("status_panel").at("toggle_step").as_int(), 2);
    EXPECT_EQ(state(1420).at("status_panel").at("toggle_step").as_int(), 4);
    EXPECT_EQ(state(1420).at("alt_sprites").as_int(), 1);
    // They leave 110 updates after the second confirmation; the panel's clock then runs.
    EXPECT_EQ(state(1529).at("status_panel").at("visible").as_int(), 1);
    EXPECT_EQ(state(1530).at("status_panel").at("visible").as_int(), 0);
    EXPECT_EQ(state(1530).at("status_panel").at("state").as_int(), 1);

    // Done at the end frame + 71: the panel goes on that update and area 1 begins.
    const long long done = 1530 + 490;
    EXPECT_EQ(state(done - 1).at("status_panel").at("state").as_int(), 490);
    EXPECT_EQ(state(done - 1).at("screens").at("status_panel").as_int(), 1);
    const JsonValue& area = state(done);
    EXPECT_TRUE(area.at("status_panel").is_null());
    for (const char* screen : {"title", "status_panel", "game_over", "ending"}) EXPECT_EQ(area.at("screens").at(screen).as_int(), 0) << screen;
    EXPECT_EQ(area.at("game_state").as_int(), 11);
    EXPECT_EQ(area.at("area").as_int(), 1);
    EXPECT_EQ(area.at("additive_effects").as_int(), 0);
    EXPECT_EQ(area.at("alt_sprites").as_int(), 1);
    EXPECT_EQ(state(2100).at("game_state").as_int(), 11);

    // The same run, with the actors listed around the hand-over: the shutter (kind 125) appears
    // on the update the panel goes.
    const ToolResult detail = run_tool("--no-render --detail --updates " + std::to_string(done) + " --state " +
                                       std::to_string(done - 1) + "," + std::to_string(done) + " --input " + script);
    ASSERT_EQ(detail.exit_code, 0) << detail.err;
    const std::vector<std::string> lines = lines_of(detail.out);
    ASSERT_EQ(lines.size(), 2u);
    const auto shutters = [](const JsonValue& v) {
        int n = 0;
        for (const JsonValue& a : v.at("detail").at("actors").items) n += a.at("kind").as_int() == 125;
        return n;
    };
    EXPECT_EQ(shutters(JsonReader::parse(lines[0])), 0);
    EXPECT_EQ(shutters(JsonReader::parse(lines[1])), 1);
}

TEST_F(HeadlessTool, HelpExitsWithZero) {
    const ToolResult r = run_tool("--help");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("Usage: zentrovar_headless"), std::string::npos);
}

// A pack too short for the loading screen is fatal inside the game's create operation.
TEST(HeadlessToolFatal, AFatalErrorInTheGamePrintsItAndExitsNonZero) {
    test::TempWorkdir dir;
    fs::create_directory("data");
    std::ofstream("data/content.pak") << "short";
    const ToolResult r = run_tool("--updates 5 --state 5");
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.exit_code, 2);
    EXPECT_NE(r.out.find("Pellox Runtime Error : "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"update\""), std::string::npos) << r.out;
}

// ---- In this process: the input path and the variable sets ---------------------------------------

struct Seen {
    int game_state;
    int key_hits;  // presses of Right in this update
    int held_key_right;
    int held_pad_jump;
    int pad_a_hit;
    int held_right_trigger;
    int held_pad_left;
    int held_pad_up;
};

TEST(HeadlessInput, ScriptedKeysAndPadsReachTheGameAsRealOnesWould) {
    test::FatalErrorsThrow fatal_errors_throw;
    test::PackWorkdir workdir;
    ASSERT_TRUE(workdir.has_pack());

    RunOptions options;
    options.updates = 104;
    options.render = false;
    options.script = parse_script(
        "66 set post_boot_frames 7   # the boot's own step makes it 8 in this same update\n"
        "75 set p1_input_device 2    # player 1 on pad 0\n"
        "80 key 39 down\n"
        "81 key 39 down              # the window repeating a held key: no new press\n"
        "83 key 39 up\n"
        "84 key 39 down\n"
        "85 key 39 up\n"
        "90 pad 0 a down\n"
        "92 pad 0 a up\n"
        "95 trigger 0 right 1\n"
        "96 trigger 0 right 0\n"
        "100 stick 0 lx -1\n"
        "101 stick 0 lx 0\n"
        "102 stick 0 ly 1            # stick up\n"
        "103 stick 0 ly 0\n",
        "input.txt");
    std::map<int, Seen> seen;
    options.after_update = [&](int update) {
        seen[update] = {game_state,        key_hit(39),        held_p1_key_right, held_p1_pad_jump,
                        joy_hit(0, 0),     held_p1_trigger_51, held_p1_pad_left,  held_p1_pad_up};
    };
    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    options.state_out = sink;
    ASSERT_EQ(run_headless(options), 0);
    std::fclose(sink);

    // The set of update 66 was in place before that update's boot step counted: the title opened
    // in update 66, not 67 and not the usual 70.
    EXPECT_EQ(seen[65].game_state, 0);
    EXPECT_EQ(seen[66].game_state, 1);

    const struct {
        int update;
        Seen expect;
    } table[] = {
        {79, {1, 0, 0, 0, 0, 0, 0, 0}},  {80, {1, 1, 1, 0, 0, 0, 0, 0}},  {81, {1, 0, 2, 0, 0, 0, 0, 0}},
        {82, {1, 0, 3, 0, 0, 0, 0, 0}},  {83, {1, 0, 0, 0, 0, 0, 0, 0}},  {84, {1, 1, 1, 0, 0, 0, 0, 0}},
        {85, {1, 0, 0, 0, 0, 0, 0, 0}},  {90, {1, 0, 0, 1, 1, 0, 0, 0}},  {91, {1, 0, 0, 2, 0, 0, 0, 0}},
        {92, {1, 0, 0, 0, 0, 0, 0, 0}},  {95, {1, 0, 0, 0, 0, 1, 0, 0}},  {96, {1, 0, 0, 0, 0, 0, 0, 0}},
        {100, {1, 0, 0, 0, 0, 0, 1, 0}}, {101, {1, 0, 0, 0, 0, 0, 0, 0}}, {102, {1, 0, 0, 0, 0, 0, 0, 1}},
        {103, {1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::Message() << "update " << row.update);
        const Seen& s = seen[row.update];
        EXPECT_EQ(s.game_state, row.expect.game_state);
        EXPECT_EQ(s.key_hits, row.expect.key_hits);
        EXPECT_EQ(s.held_key_right, row.expect.held_key_right);
        EXPECT_EQ(s.held_pad_jump, row.expect.held_pad_jump);
        EXPECT_EQ(s.pad_a_hit, row.expect.pad_a_hit);
        EXPECT_EQ(s.held_right_trigger, row.expect.held_right_trigger);
        EXPECT_EQ(s.held_pad_left, row.expect.held_pad_left);
        EXPECT_EQ(s.held_pad_up, row.expect.held_pad_up);
    }
}

TEST(HeadlessInput, RateFiftyIsAsIfTheOptionsFileSaidSo) {
    test::FatalErrorsThrow fatal_errors_throw;
    test::PackWorkdir workdir;
    ASSERT_TRUE(workdir.has_pack());

    RunOptions options;
    options.updates = 3;
    options.rate = 50;
    options.render = false;
    int host_rate = 0;
    int option_rate = 0;
    options.after_update = [&](int) {
        host_rate = fw_game->update_rate;
        option_rate = update_rate;
    };
    ASSERT_EQ(run_headless(options), 0);
    EXPECT_EQ(host_rate, 50);
    EXPECT_EQ(option_rate, 50);
}


// The music field names the track the game started on the music channel while that channel plays.
TEST(HeadlessInput, StateLinesNameTheMusicPlaying) {
    test::FatalErrorsThrow fatal_errors_throw;
    test::PackWorkdir workdir;
    ASSERT_TRUE(workdir.has_pack());

    RunOptions options;
    options.updates = 78;
    options.render = false;
    options.state_updates = {74, 75, 76, 78};
    options.after_update = [](int update) {
        if (update == 75) play_sfx(music_area_2, music_channel, 1);
        if (update == 76) play_sfx(snd_menu, 3, 0);  // an effect on its own channel changes nothing
        if (update == 77) fw_stop_channel(music_channel);
    };
    std::FILE* out = std::fopen("states.txt", "w");
    ASSERT_NE(out, nullptr);
    options.state_out = out;
    ASSERT_EQ(run_headless(options), 0);
    std::fclose(out);

    std::map<long long, std::string> music;
    for (const std::string& line : lines_of(read_text("states.txt"))) {
        const JsonValue v = JsonReader::parse(line);
        music[v.at("update").as_int()] = v.at("music").as_string();
    }
    EXPECT_EQ(music[74], "music_title_intro");  // the title's jingle
    EXPECT_EQ(music[75], "music_area_2");
    EXPECT_EQ(music[76], "music_area_2");
    EXPECT_EQ(music[78], "");
}

// Placement lines land before their update's passes: the actor and the enemy shot reach their
// first pass step with exactly the script's values, the player stands in player_list, and a
// detailed state line lists every field of each record by name.
TEST(HeadlessInput, PlacedRecordsReachTheListsWithTheirFields) {
    test::FatalErrorsThrow fatal_errors_throw;
    test::PackWorkdir workdir;
    ASSERT_TRUE(workdir.has_pack());

    RunOptions options;
    options.updates = 72;
    options.render = false;
    options.script = parse_script(
        "72 actor 160 120 0 1 2 3 4 5 6 7 8 0.5 -1.25 3\n"
        "72 shot 0 100 90 0 2.5 1 2 -90 3 4 5\n"
        "72 player 1 150.5 110 0 3 -4 -20 8 20\n",
        "place.txt");
    std::optional<c_med> actor_seen;
    std::optional<c_pats> shot_seen;
    int actor_update = 0;
    int updates_run = 0;
    // The player as the actor pass meets it, before the players' own update gives it the hit box of
    // its pose.
    std::optional<c_player> player_at_actor_pass;
    actor_step_hook = [&](const char*, c_med& a) {
        if (!actor_seen && a.kind == 0 && a.x == 160.0f) {
            actor_seen = a;
            actor_update = updates_run + 1;
            if (player_list)
                for (const auto& p : *player_list)
                    if (p->player_index == 1) player_at_actor_pass = *p;
        }
    };
    enemy_shot_step_hook = [&](const char*, c_pats& s) {
        if (!shot_seen && s.kind == 0 && s.x == 100.0f) shot_seen = s;
    };
    std::optional<c_player> player_seen;
    std::string detail_line;
    options.after_update = [&](int update) {
        updates_run = update;
        if (update != 72) return;
        if (player_list)
            for (const auto& p : *player_list)
                if (p->player_index == 1) player_seen = *p;
        StateContext context;
        context.update = update;
        context.detail = true;
        detail_line = state_json(context);
    };
    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    options.state_out = sink;
    const int result = run_headless(options);
    std::fclose(sink);
    actor_step_hook = nullptr;
    enemy_shot_step_hook = nullptr;
    ASSERT_EQ(result, 0);

    ASSERT_TRUE(actor_seen.has_value());
    EXPECT_EQ(actor_update, 72);
    const c_med& a = *actor_seen;
    EXPECT_EQ((std::vector<int>{a.frame, a.state, a.timer, a.i1, a.i2, a.i3, a.i4, a.i5, a.i6}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 7, 8}));
    EXPECT_EQ((std::vector<float>{a.y, a.f1, a.f2, a.f3}), (std::vector<float>{120.0f, 0.5f, -1.25f, 3.0f}));

    ASSERT_TRUE(shot_seen.has_value());
    const c_pats& s = *shot_seen;
    EXPECT_EQ((std::vector<int>{s.state, s.frame, s.variant, s.ia, s.dir, s.ib}), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ((std::vector<float>{s.y, s.fa, s.fb}), (std::vector<float>{90.0f, 2.5f, -90.0f}));

    ASSERT_TRUE(player_seen.has_value());
    EXPECT_EQ(player_seen->lives, 3);
    ASSERT_TRUE(player_at_actor_pass.has_value());
    const c_player& placed = *player_at_actor_pass;
    EXPECT_EQ((std::vector<int>{placed.lives, placed.box_dx, placed.box_dy, placed.box_w, placed.box_h}),
              (std::vector<int>{3, -4, -20, 8, 20}));

    // The detail: five arrays, each element every field of the record by name, in table order.
    const JsonValue state = JsonReader::parse(detail_line);
    EXPECT_EQ(state.at("rng").as_int(), random_seed);
    const JsonValue& detail = state.at("detail");
    EXPECT_EQ(detail.keys(), (std::vector<std::string>{"actors", "enemy_shots", "player_shots", "particles", "powerups", "props"}));
    const auto names_of = [](auto fields) {
        std::vector<std::string> names;
        for (const auto& f : fields) names.push_back(f.name);
        return names;
    };
    ASSERT_EQ(detail.at("actors").items.size(), static_cast<std::size_t>(actor_list->count()));
    for (const JsonValue& item : detail.at("actors").items) EXPECT_EQ(item.keys(), names_of(actor_fields()));
    for (const JsonValue& item : detail.at("enemy_shots").items) EXPECT_EQ(item.keys(), names_of(shot_fields()));
    bool placed_actor_listed = false;
    for (const JsonValue& item : detail.at("actors").items)
        placed_actor_listed = placed_actor_listed || (item.at("x").as_number() == 160.0 && item.at("i6").as_int() == 8 &&
                                                      item.at("label").as_string().empty() && item.at("alpha").as_number() == 1.0);
    EXPECT_TRUE(placed_actor_listed) << detail_line;
}

// The open main menu in the running game, from its draw record and picture: the title art with
// the logo on the met plates, the panels, each main item's button and caption where the state line
// puts the item, and the date glyph by glyph.
TEST_F(HeadlessTool, TheOpenMenuIsDrawnWithItsItemsPanelsAndDate) {
    const std::string picture = (fs::temp_directory_path() / "zv_open_menu.png").string();
    // Drawn only from a little before the record: the picture shows the window of the render before.
    std::ofstream("menu_drawn.txt") << "1 render off\n680 render on\n";
    const ToolResult r =
        run_tool("--updates 690 --state 690 --draws 690 --shot 690:" + quoted(picture) + " --input menu_drawn.txt");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    const JsonValue state = JsonReader::parse(lines[0]);
    const JsonValue draws = JsonReader::parse(lines[1]);
    ASSERT_EQ(state.at("title_page").as_int(), 0) << "the menu takes input";
    ASSERT_EQ(state.at("title_plate_x").as_number(), 91.0);
    ASSERT_EQ(state.at("camera_y").as_number(), 0.0);

    struct MenuSprite {
        std::string slot;
        long long frame;
        double x, y;
    };
    std::vector<MenuSprite> sprites;
    for (const JsonValue& d : draws.at("draws").items) {
        if (d.at("kind").as_string() != "sprite" || d.at("slot").is_null()) continue;
        sprites.push_back({d.at("slot").as_string(), d.at("frame").as_int(), d.at("x").as_number(), d.at("y").as_number()});
    }
    const auto index_of = [&](const std::string& slot, double x, double y) {
        for (std::size_t k = 0; k < sprites.size(); ++k)
            if (sprites[k].slot == slot && sprites[k].x == x && sprites[k].y == y) return static_cast<long long>(k);
        return -1LL;
    };
    const long long logo = index_of("img_logo2b", 95, 35);
    const long long left_panel = index_of("img_inter_atlas_3", 0, 70);
    ASSERT_GE(logo, 0);
    ASSERT_GE(left_panel, 0);
    EXPECT_LT(logo, left_panel);

    // Each item's caption image and its place below the button.
    const struct {
        const char* slot;
        double dy;
    } captions[] = {{"img_letters2", 13}, {"img_letters3", 14}, {"img_letters1", 13}, {"img_letters7", 14}, {"img_letters6", 13}};
    ASSERT_EQ(state.at("main_items").items.size(), 4u) << "no save: items 1 to 4";
    for (const JsonValue& item : state.at("main_items").items) {
        const long long n = item.at("item").as_int();
        const double y = item.at("y").as_number();
        SCOPED_TRACE("item " + std::to_string(n));
        ASSERT_TRUE(n >= 0 && n <= 4);
        long long button = -1;
        for (std::size_t k = 0; k < sprites.size(); ++k)
            if (sprites[k].slot == "img_buttons" && sprites[k].frame == 0 && sprites[k].y == y) button = static_cast<long long>(k);
        ASSERT_GE(button, 0);
        const double x = sprites[static_cast<std::size_t>(button)].x;
        const long long caption = index_of(captions[n].slot, x + 68, y + captions[n].dy);
        EXPECT_GT(caption, button);
        // Standing items (motion above 0) are drawn with the widgets, in front of the panels.
        if (item.at("motion").as_int() > 0) {
            EXPECT_GT(button, left_panel);
        } else {
            EXPECT_LT(button, left_panel);
        }
    }

    // "Sept.2017" at twice the camera below the strip.
    const long long glyphs[] = {51, 69, 80, 84, 14, 18, 16, 17, 23};
    const double glyph_x[] = {226, 233, 240, 245, 249, 260, 266, 271, 277};
    for (int k = 0; k < 9; ++k) {
        const long long at = index_of("img_symbols", glyph_x[k], 228);
        ASSERT_GE(at, 0) << "glyph " << k;
        EXPECT_EQ(sprites[static_cast<std::size_t>(at)].frame, glyphs[k]);
    }

    // The picture shows the menu: the new-game button's row is not black.
    const Picture shot = load_picture(picture);
    fs::remove(picture);
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    const unsigned char black[3] = {0, 0, 0};
    int lit = 0;
    for (int x = 140; x < 360; x += 20) lit += close_to(shot.at(x, 2 * 129 + 24), black, 8) ? 0 : 1;
    EXPECT_GE(lit, 8);
}

}  // namespace test_headless_run
}  // namespace zv::headless
