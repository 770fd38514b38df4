// Two copies of the game resuming an online game saved in area 7, on one machine: the host and the
// client each load their own copy of the slot (saved at the area's checkpoint by the player who
// created the lobby, and by the one who joined it), the title resumes the session through the
// "continue" lobby, and both go into area 7 at its checkpoint. Their players walk onto the lift and
// ride it into the last boss's shaft (the slow climb past the spitters left out): each copy draws
// the shaft's strips itself, the client from the roof distance and the three backdrop offsets the
// host sends. The host's script then brings the last boss to its death and the arena to the
// floor's climb for a while (their states, not the fight), and the client earns "Boss_7_killed"
// from the host's event byte. Last, the client is killed while it holds right, and the host's
// player 2, running against the floor's right wall, lets go and stands once the host has heard
// nothing for 200 updates. One run for all the checks; nothing is drawn but around the lift's
// pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/steam/online_store.h"
#include "steam/two_copies.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_two_copies_area7_run {

using test::Copy;
using test::JsonValue;
using test::kill_copy;
using test::lines_by;
using test::start_copy;
using test::watch_copy;
using test::write_copy_folder;

const std::string k_checkpoint_slot = ZV_SCRIPTS_DIR "/../levels/data/area7_checkpoint_easy_1p_save_1.dat";

// Four times real speed: the back end lets a peer send 360 messages a second, and the copies draw
// only around the lift's pictures, so each keeps its clock. Their scripts wait for the states they
// need, so a copy that falls behind only makes the run longer.
constexpr const char* k_speed = "4";
constexpr int k_most_updates = 20000;
// The client is killed once it shows the roof this far down and has stored "Boss_7_killed"; the
// host once it has been silent this long.
constexpr int k_roof_shown = 350;
constexpr int k_host_silent_updates = 260;
// A copy that has not reached the next step in this time has failed (a guard only).
constexpr double k_step_seconds = 300.0;
// The host stops sending after 200 silent updates and lets go of the partner's controls then.
constexpr int k_silence_lets_go = 200;
constexpr int k_stand_state = 1, k_run_state = 3;
const std::string k_keys =
    "game_state,title_page,lobby_panel,area,area_progress,level_frame,camera_x,camera_y,players,arena_roof_distance,"
    "arena_backdrop_y1,arena_backdrop_y2,arena_backdrop_y3,ach_boss_7_killed,last_boss_defeated,netplay";

// The checkpoint's slot as an online game saved it: two players (player 2 with player 1's two
// lives), marked as an online session, the saving side's lobby role (1 created, 2 joined) and the
// partner's name after the words.
void write_online_slot(const std::string& path, int lobby_role, const std::string& partner) {
    std::ifstream in(k_checkpoint_slot, std::ios::binary);
    std::array<int32_t, 48> words{};
    in.read(reinterpret_cast<char*>(words.data()), sizeof words);
    ASSERT_TRUE(in) << k_checkpoint_slot;
    ASSERT_EQ(words[3], 7) << "area 7";
    ASSERT_EQ(words[4], 1) << "at its checkpoint";
    words[6] = 2;    // player count
    words[7] = 2;    // players in play
    words[18] = 1;   // player 2's weapon
    words[20] = 2;   // player 2's lives
    words[22] = 1;   // player 2's next extra-life step
    words[46] = 1;   // an online game's slot
    words[47] = lobby_role;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(words.data()), sizeof words);
    out << partner;
}

class TwoCopiesArea7Run : public ::testing::Test {
protected:
    test::PackWorkdir workdir;
};

int as_int(const JsonValue& s, const char* key) { return static_cast<int>(s.at(key).as_int()); }
double as_number(const JsonValue& s, const char* key) { return s.at(key).as_number(); }
int net(const JsonValue& s, const char* key) { return static_cast<int>(s.at("netplay").at(key).as_int()); }
bool in_area_7(const JsonValue& s) { return as_int(s, "area") == 7 && as_int(s, "level_frame") > 0; }

// The arena's four values as the client keeps them: whole numbers, as the packet carries them.
using Arena = std::array<int, 4>;
Arena arena_of(const JsonValue& s) {
    return {static_cast<int>(std::trunc(as_number(s, "arena_roof_distance"))),
            static_cast<int>(std::trunc(as_number(s, "arena_backdrop_y1"))),
            static_cast<int>(std::trunc(as_number(s, "arena_backdrop_y2"))),
            static_cast<int>(std::trunc(as_number(s, "arena_backdrop_y3")))};
}

// The shaft's and the arena's strips of a draw record: image, frame, x and y of every tile.
using Tile = std::tuple<std::string, int, double, double>;
std::vector<Tile> shaft_tiles(const JsonValue& draws) {
    static const char* const strips[] = {"img_level_7_atlas_49", "img_level_7_atlas_50", "img_level_7_atlas_55",
                                         "img_level_7_atlas_56"};
    std::vector<Tile> tiles;
    for (const JsonValue& d : draws.items) {
        if (d.at("kind").as_string() != "sprite" || d.at("slot").is_null()) continue;
        const std::string slot = d.at("slot").as_string();
        if (std::find(std::begin(strips), std::end(strips), slot) == std::end(strips)) continue;
        tiles.emplace_back(slot, static_cast<int>(d.at("frame").as_int()), d.at("x").as_number(), d.at("y").as_number());
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

TEST_F(TwoCopiesArea7Run, ResumeInArea7RideTheLiftSeeTheLastBossFallAndLetASilentPartnerGo) {
    ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
    const int host_port = test::copies_port(1);
    const int client_port = host_port + 4;
    write_copy_folder("host", "Hostine", host_port, client_port);
    write_copy_folder("client", "Clienta", client_port, host_port);
    write_online_slot("host/data/save_1.dat", 1, "Clienta");
    write_online_slot("client/data/save_1.dat", 2, "Hostine");
    const std::string scripts = ZV_STEAM_SCRIPTS_DIR;

    const auto started = std::chrono::steady_clock::now();
    const auto args = [&](const char* script) {
        return std::vector<std::string>{"--realtime", k_speed,       "--updates",    std::to_string(k_most_updates),
                                        "--state-every", "1",        "--state-keys", k_keys,
                                        "--input",    scripts + "/" + script};
    };
    // The client starts once the host's lobby exists, so that its search finds it.
    Copy host = start_copy("host", args("two_copies_area7_host.txt"));
    ASSERT_GT(host.pid, 0);
    const bool lobby_made = watch_copy(host, k_step_seconds, [](const JsonValue& s) {
        return s.at("lobby_panel").kind == JsonValue::Kind::object &&
               s.at("lobby_panel").at("net_message").as_string() == "Lobby created!";
    });
    if (!lobby_made) kill_copy(host);
    ASSERT_TRUE(lobby_made) << "the host made no lobby\n" << test::read_whole_file("host/err.txt");
    Copy client = start_copy("client", args("two_copies_area7_client.txt"));
    ASSERT_GT(client.pid, 0);

    // The client plays until it shows the roof come down and has stored "Boss_7_killed"; then it
    // dies without a word, right held, and the host plays on alone.
    const bool client_played = watch_copy(client, k_step_seconds, [&](const JsonValue& s) {
        return in_area_7(s) && arena_of(s)[0] >= k_roof_shown && as_int(s, "ach_boss_7_killed") == 2;
    });
    kill_copy(client);
    const bool host_went_on = client_played && watch_copy(host, k_step_seconds, [](const JsonValue& s) {
        return net(s, "silence_frames") >= k_host_silent_updates;
    });
    kill_copy(host);
    std::printf("two copies ran %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    ASSERT_TRUE(client_played) << "the client did not see the roof come down and store \"Boss_7_killed\"\n"
                               << test::read_whole_file("client/err.txt");
    ASSERT_TRUE(host_went_on) << "the host did not play on alone\n" << test::read_whole_file("host/err.txt");

    const std::string host_out = test::read_whole_file("host/out.txt");
    const std::string client_out = test::read_whole_file("client/out.txt");
    const std::map<int, JsonValue> h = lines_by(host_out, "update");
    const std::map<int, JsonValue> c = lines_by(client_out, "update");
    const std::map<int, JsonValue> host_draws = lines_by(host_out, "draws_after_update");
    const std::map<int, JsonValue> client_draws = lines_by(client_out, "draws_after_update");
    ASSERT_FALSE(h.empty());
    ASSERT_FALSE(c.empty());
    ASSERT_EQ(h.rbegin()->first, static_cast<int>(h.size()));
    ASSERT_EQ(c.rbegin()->first, static_cast<int>(c.size()));
    const auto first = [](const std::map<int, JsonValue>& lines, auto&& pred) {
        for (const auto& [u, s] : lines)
            if (pred(s)) return u;
        return 0;
    };

    // The session is resumed on page 42: the host creates the "continue" lobby by itself, the client
    // finds it under the partner's name it saved and joins it.
    const auto panel_says = [](const JsonValue& s, const char* text) {
        return s.at("lobby_panel").kind == JsonValue::Kind::object && s.at("lobby_panel").at("net_message").as_string() == text;
    };
    const auto on_page_42 = [](const JsonValue& s) {
        return s.at("title_page").kind == JsonValue::Kind::number && s.at("title_page").as_int() == 42;
    };
    EXPECT_GT(first(h, on_page_42), 0);
    EXPECT_GT(first(c, on_page_42), 0);
    EXPECT_GT(first(h, [&](const JsonValue& s) { return on_page_42(s) && panel_says(s, "Player 2 has joined!"); }), 0);
    EXPECT_GT(first(c, [&](const JsonValue& s) { return on_page_42(s) && panel_says(s, "You've joined the lobby!"); }), 0);

    // Both in area 7 at its checkpoint: the host simulates (game state 7) with both players at the
    // checkpoint's places, the client follows (game state 8) with none of its own.
    const int host_in = first(h, in_area_7);
    const int client_in = first(c, in_area_7);
    ASSERT_GT(host_in, 0);
    ASSERT_GT(client_in, 0);
    EXPECT_EQ(as_int(h.at(host_in), "game_state"), 7);
    EXPECT_EQ(as_int(c.at(client_in), "game_state"), 8);
    const int players_in = first(h, [](const JsonValue& s) { return in_area_7(s) && s.at("players").items.size() == 2; });
    ASSERT_GT(players_in, 0);
    EXPECT_EQ(as_int(h.at(players_in), "area_progress"), 4);
    EXPECT_EQ(h.at(players_in).at("players").items.at(0).at("x").as_number(), 8220.0);  // player 1
    EXPECT_EQ(h.at(players_in).at("players").items.at(1).at("x").as_number(), 8190.0);  // player 2
    for (const auto& [u, s] : c) {
        if (in_area_7(s)) {
            ASSERT_TRUE(s.at("players").items.empty()) << u;
        }
    }

    // The host's last update with the client still talking.
    const int host_alone = first(h, [&](const JsonValue& s) { return in_area_7(s) && net(s, "silence_frames") > 60; });
    ASSERT_GT(host_alone, host_in);

    // Every client update in area 7 shows the roof distance and the three backdrop offsets of a host
    // update, whole, in the host's order (two clocks: the client may show a host update more than
    // once or skip some; each match is looked for from the last one on).
    int matched = host_in;
    int compared = 0;
    std::vector<int> y1_shown;
    for (const auto& [u, s] : c) {
        if (!in_area_7(s)) continue;
        const Arena shown = arena_of(s);
        int found = 0;
        for (int hu = matched; hu < host_alone && found == 0; ++hu)
            if (arena_of(h.at(hu)) == shown) found = hu;
        ASSERT_GT(found, 0) << "client update " << u << ": no host update from " << matched << " on shows roof "
                            << shown[0] << " and backdrop " << shown[1] << ", " << shown[2] << ", " << shown[3];
        matched = found;
        if (y1_shown.empty() || y1_shown.back() != shown[1]) y1_shown.push_back(shown[1]);
        ++compared;
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(y1_shown.size(), 100u) << "the shaft slid on the client";
    EXPECT_GT(*std::max_element(y1_shown.begin(), y1_shown.end()), 700);
    EXPECT_GE(arena_of(c.rbegin()->second)[0], k_roof_shown);

    // The client draws the shaft's strips where the host does: its draw record (taken when the first
    // backdrop offset it holds reached 300) has the tiles of one host render of the ride, each at the
    // host's place (the arena's offsets arrive as whole pixels: within one), no more and no fewer.
    ASSERT_EQ(client_draws.size(), 1u);
    const std::vector<Tile> client_tiles = shaft_tiles(client_draws.begin()->second.at("draws"));
    ASSERT_GE(client_tiles.size(), 600u);
    int drawn_alike = 0;
    for (const auto& [u, line] : host_draws) {
        const std::vector<Tile> host_tiles = shaft_tiles(line.at("draws"));
        if (host_tiles.size() != client_tiles.size()) continue;
        bool alike = true;
        for (size_t i = 0; i < host_tiles.size() && alike; ++i) {
            const auto& [hs, hf, hx, hy] = host_tiles[i];
            const auto& [cs, cf, cx, cy] = client_tiles[i];
            alike = hs == cs && hf == cf && hx == cx && std::abs(hy - cy) < 1.0;
        }
        if (alike) drawn_alike = u;
    }
    ASSERT_GT(drawn_alike, 0) << "no host render of the ride draws the shaft where the client's does";
    // The host's sprites mirrored on the client are drawn as the host drew them, players included.
    int players_mirrored = 0;
    for (const JsonValue& d : client_draws.begin()->second.at("draws").items) {
        if (d.at("kind").as_string() != "sprite" || d.at("slot").is_null()) continue;
        if (d.at("slot").as_string().rfind("img_player_atlas", 0) != 0) continue;
        EXPECT_EQ(d.at("alpha").as_number(), 1.0) << d.at("slot").as_string();
        ++players_mirrored;
    }
    EXPECT_EQ(players_mirrored, 2);

    // The last boss's death: it lies dead on the host from the script's line on, and the client,
    // whose own world has no boss, earns "Boss_7_killed" from the host's event byte after that.
    const int host_defeat = first(h, [](const JsonValue& s) { return as_int(s, "last_boss_defeated") == 1; });
    const int client_earned = first(c, [](const JsonValue& s) { return as_int(s, "ach_boss_7_killed") >= 1; });
    ASSERT_GT(host_defeat, 0);
    ASSERT_GT(client_earned, 0);
    for (const auto& [u, s] : c) ASSERT_EQ(as_int(s, "last_boss_defeated"), 0) << u;
    EXPECT_EQ(as_int(c.at(client_earned - 1), "ach_boss_7_killed"), 0);
    for (const auto& [u, s] : h) {
        if (u >= host_defeat && u < host_alone) {
            ASSERT_EQ(as_int(s, "last_boss_defeated"), 1) << u;
        }
    }
    const std::string bytes = test::read_whole_file("client/data/online_store.dat");
    const std::optional<OnlineStore> store = parse_store(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(store.has_value());
    const auto boss_7 = std::find_if(store->achievements.begin(), store->achievements.end(),
                                     [](const StoredAchievement& a) { return a.name == "Boss_7_killed"; });
    ASSERT_NE(boss_7, store->achievements.end()) << "the client's store holds no \"Boss_7_killed\"";
    EXPECT_TRUE(boss_7->achieved);

    // Nothing refused on either side from the start of the game on while both ran.
    for (const auto* lines : {&h, &c}) {
        const int game_on = first(*lines, [&](const JsonValue& s) { return net(s, "active") == 1; });
        ASSERT_GT(game_on, 0);
        for (const auto& [u, s] : *lines) {
            if (u < game_on || (lines == &h && u >= host_alone)) continue;
            ASSERT_EQ(net(s, "blocks_refused_size"), 0) << u;
            ASSERT_EQ(net(s, "fields_refused"), 0) << u;
        }
    }

    // The silent partner: the client died with right held, and the host's player 2 ran on against the
    // floor's right wall while the host still waited; within 201 updates of the last block it has
    // let go and stands, and stands on.
    const auto p2 = [&](int u) -> const JsonValue& {
        const JsonValue& players = h.at(u).at("players");
        for (const JsonValue& p : players.items)
            if (p.at("n").as_int() == 2) return p;
        return players;  // none: the caller sees no "state"
    };
    int last_block = 0;
    for (int u = host_in; u < host_alone; ++u)
        if (net(h.at(u), "silence_frames") == 0) last_block = u;
    ASSERT_GT(last_block, host_in);
    ASSERT_EQ(net(h.at(last_block), "silence_frames"), 0);
    EXPECT_EQ(p2(last_block).at("state").as_int(), k_run_state) << "running against the wall when the client died";
    const double wall_x = p2(last_block).at("x").as_number();
    for (int u = last_block; u < last_block + k_silence_lets_go; ++u) {
        ASSERT_EQ(p2(u).at("state").as_int(), k_run_state) << u << ": still held";
        ASSERT_EQ(p2(u).at("x").as_number(), wall_x) << u;
    }
    int stands = 0;
    for (int u = last_block; u <= last_block + k_silence_lets_go + 1 && stands == 0; ++u)
        if (p2(u).at("state").as_int() == k_stand_state) stands = u;
    ASSERT_GT(stands, 0) << "player 2 does not stand within 201 updates of the last block";
    for (auto it = h.find(stands); it != h.end(); ++it) {
        ASSERT_EQ(p2(it->first).at("state").as_int(), k_stand_state) << it->first;
        ASSERT_EQ(p2(it->first).at("x").as_number(), wall_x) << it->first;
    }
    std::printf("area 7 at %d (host) and %d (client); %d client updates compared, the first backdrop offset shown "
                "rising to %d; the client's shaft at %d drawn as the host's at %d; the boss dead on the host at %d, "
                "\"Boss_7_killed\" on the client at %d; the last block at %d, player 2 standing at %d\n",
                host_in, client_in, compared, *std::max_element(y1_shown.begin(), y1_shown.end()),
                client_draws.begin()->first, drawn_alike, host_defeat, client_earned, last_block, stands);
}

}  // namespace test_two_copies_area7_run
}  // namespace zv
