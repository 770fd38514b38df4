// Two copies of the game meeting online on one machine: two zentrovar_headless processes paced on
// the wall clock, each in its own folder with its own online.ini (its port, its persona and the
// other's address on 127.0.0.1), each playing its script of tests/steam/scripts/, whose steps wait
// for the states they need. The host creates a lobby, the test starts the client, which lists and
// joins it, both confirm ready, the start countdown runs and both go through the set-up pages and
// the status panel into area 1, where both walk right and fire: the client draws the host's
// sprites and plays its sounds, the host's stage-clear code starts the jingle on the client, and
// each side uploads its score into its own store. Then the client is killed and the host plays on
// alone past 500 silent updates, when its render draws "No response from player 2".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/boot_test_support.h"
#include "data/slots.h"
#include "platform/steam/online_store.h"
#include "shell/sound_channels.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"
#include "steam/two_copies.h"

namespace zv {
namespace test_two_copies_run {

using test::Copy;
using test::JsonReader;
using test::JsonValue;
using test::kill_copy;
using test::lines_by;
using test::start_copy;
using test::watch_copy;
using test::write_copy_folder;

// Both copies run at this many times real speed: fast enough for a short test, slow enough for
// two processes on two cores to keep their wall clocks. Their scripts wait for the states they need,
// so a copy that falls behind its clock only makes the run longer.
constexpr const char* k_speed = "2";
// Each copy would run this long; the test ends both long before.
constexpr int k_most_updates = 20000;
// The client is killed once it has played this many updates in area 1 (and more, until it has
// heard the host's jingle and uploaded), and the host once it has been silent for this many.
constexpr int k_client_area_updates = 900;
constexpr int k_host_silent_updates = 540;
// A copy that has not reached the next step in this time has failed (a guard only: the whole test
// took 230 s in the checked build with the rest of the suite running alongside).
constexpr double k_step_seconds = 450.0;

// Past the status panel in area 1, the players in play.
bool in_area_1(const JsonValue& s) {
    return s.at("area").as_int() == 1 && s.at("screens").at("status_panel").as_int() == 0 &&
           s.at("level_frame").as_int() > 0 && s.at("title_page").kind != JsonValue::Kind::number;
}

class TwoCopiesRun : public ::testing::Test {
protected:
    test::PackWorkdir workdir;
};

TEST_F(TwoCopiesRun, MeetInALobbyPlayArea1TogetherAndTheHostSeesTheClientGoSilent) {
    ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
    // Ports of this process's own, so that two runs of the test on one machine do not meet.
    const int host_port = test::copies_port(0);
    const int client_port = host_port + 4;
    write_copy_folder("host", "Hostine", host_port, client_port);
    write_copy_folder("client", "Clienta", client_port, host_port);
    const std::string scripts = ZV_STEAM_SCRIPTS_DIR;

    const auto started = std::chrono::steady_clock::now();
    const auto args = [&](const char* script) {
        return std::vector<std::string>{"--realtime", k_speed, "--updates", std::to_string(k_most_updates),
                                        "--state-every", "1", "--input", scripts + "/" + script};
    };
    // The client starts once the host's lobby exists, so that its search finds it.
    Copy host = start_copy("host", args("two_copies_host.txt"));
    ASSERT_GT(host.pid, 0);
    const bool lobby_made = watch_copy(host, k_step_seconds, [](const JsonValue& s) {
        return s.at("lobby_panel").kind == JsonValue::Kind::object &&
               s.at("lobby_panel").at("net_message").as_string() == "Lobby created!";
    });
    if (!lobby_made) kill_copy(host);
    ASSERT_TRUE(lobby_made) << "the host made no lobby\n" << test::read_whole_file("host/err.txt");
    Copy client = start_copy("client", args("two_copies_client.txt"));
    ASSERT_GT(client.pid, 0);

    // The client plays its updates in area 1, then dies without a word; the host plays on alone.
    // (It waits too until the host's stage-clear code has started the jingle here and its own upload
    // has gone: the two copies' scripts wait for states, so either may run behind the other.)
    int client_in_at = 0;
    bool upload_asked = false;
    bool upload_gone = false;
    const bool client_played = watch_copy(client, k_step_seconds, [&](const JsonValue& s) {
        const int u = static_cast<int>(s.at("update").as_int());
        if (client_in_at == 0 && in_area_1(s)) client_in_at = u;
        if (client_in_at == 0 || u < client_in_at + 100) return false;  // past the status panel's own upload
        const bool asked = s.at("leaderboard").at("upload_request").as_int() == 1;
        upload_gone = upload_gone || (upload_asked && !asked);
        upload_asked = upload_asked || asked;
        return u >= client_in_at + k_client_area_updates && upload_gone &&
               s.at("echo").at("music_started").items.at(5).as_int() == 1;
    });
    kill_copy(client);
    const bool host_went_on = client_played && watch_copy(host, k_step_seconds, [](const JsonValue& s) {
        return s.at("netplay").at("silence_frames").as_int() >= k_host_silent_updates;
    });
    kill_copy(host);
    std::printf("two copies ran %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    ASSERT_TRUE(client_played) << "the client did not play " << k_client_area_updates << " updates in area 1 (in at "
                               << client_in_at << "), hear the jingle and upload (upload asked " << upload_asked
                               << ", gone " << upload_gone << ")\n" << test::read_whole_file("client/err.txt");
    ASSERT_TRUE(host_went_on) << "the host did not play on alone\n" << test::read_whole_file("host/err.txt");

    const std::string host_out = test::read_whole_file("host/out.txt");
    const std::string client_out = test::read_whole_file("client/out.txt");
    const std::map<int, JsonValue> h = lines_by(host_out, "update");
    const std::map<int, JsonValue> c = lines_by(client_out, "update");
    const std::map<int, JsonValue> host_draws = lines_by(host_out, "draws_after_update");
    const std::map<int, JsonValue> client_draws = lines_by(client_out, "draws_after_update");
    // Every update printed, from the first on (a line cut by the kill is not read).
    ASSERT_FALSE(h.empty());
    ASSERT_FALSE(c.empty());
    ASSERT_EQ(h.rbegin()->first, static_cast<int>(h.size()));
    ASSERT_EQ(c.rbegin()->first, static_cast<int>(c.size()));
    ASSERT_GE(static_cast<int>(c.size()), client_in_at + k_client_area_updates);

    const auto panel = [](const JsonValue& s) -> const JsonValue& { return s.at("lobby_panel"); };
    const auto net = [](const JsonValue& s, const char* key) { return s.at("netplay").at(key).as_int(); };
    const auto message_seen = [&](const std::map<int, JsonValue>& lines, const std::string& text) {
        for (const auto& [u, s] : lines)
            if (s.at("lobby_panel").kind == JsonValue::Kind::object && panel(s).at("net_message").as_string() == text)
                return u;
        return 0;
    };
    const auto first = [](const std::map<int, JsonValue>& lines, auto&& pred) {
        for (const auto& [u, s] : lines)
            if (pred(s)) return u;
        return 0;
    };

    // The lobby: the host creates it, the client lists it under the host's name and joins it, and
    // each side names the other.
    const int created = message_seen(h, "Lobby created!");
    const int listed = message_seen(c, "Lobbies found: 1");
    const int joined = message_seen(c, "You've joined the lobby!");
    const int host_sees = message_seen(h, "Player 2 has joined!");
    ASSERT_GT(created, 0);
    ASSERT_GT(listed, 0);
    ASSERT_GT(joined, listed);
    ASSERT_GT(host_sees, created);
    EXPECT_EQ(panel(c.at(listed + 10)).at("lobby_names").items.at(0).as_string(), "Hostine");
    EXPECT_EQ(panel(h.at(host_sees + 10)).at("member2").as_string(), "Clienta");
    EXPECT_EQ(panel(c.at(joined + 10)).at("member1").as_string(), "Hostine");
    EXPECT_EQ(panel(h.at(host_sees + 10)).at("lobby_role").as_int(), 1);
    EXPECT_EQ(panel(c.at(joined + 10)).at("lobby_role").as_int(), 2);

    // Both ready: 200 updates of countdown, then net state 10 and the set-up pages.
    for (const auto* lines : {&h, &c}) {
        const int both_ready = first(*lines, [&](const JsonValue& s) {
            return s.at("lobby_panel").kind == JsonValue::Kind::object && panel(s).at("host_ready").as_int() == 1 &&
                   panel(s).at("client_ready").as_int() == 1;
        });
        ASSERT_GT(both_ready, 0);
        const int started_game = first(*lines, [&](const JsonValue& s) {
            return s.at("lobby_panel").kind == JsonValue::Kind::object && panel(s).at("net_state").as_int() == 10;
        });
        ASSERT_GT(started_game, both_ready + 198);
        // The countdown: both ready and counting for the 199 updates before the game starts.
        for (int k = 1; k <= 199; ++k) {
            const JsonValue& p = panel(lines->at(started_game - k));
            ASSERT_EQ(p.at("lobby_counter").as_int(), 200 - k) << started_game - k;
            ASSERT_EQ(p.at("host_ready").as_int() + p.at("client_ready").as_int(), 2) << started_game - k;
        }
        EXPECT_EQ(net(lines->at(started_game), "active"), 1);
        const int set_up = first(*lines, [](const JsonValue& s) { return s.at("title_page").kind == JsonValue::Kind::number && s.at("title_page").as_int() == 12; });
        EXPECT_GT(set_up, started_game);
    }

    // Both sides in area 1, past the status panel: the host simulates (game state 7), the client
    // follows (game state 8).
    const int host_in = first(h, in_area_1);
    const int client_in = first(c, in_area_1);
    ASSERT_GT(host_in, 0);
    ASSERT_EQ(client_in, client_in_at);
    EXPECT_EQ(h.at(host_in).at("game_state").as_int(), 7);
    EXPECT_EQ(c.at(client_in).at("game_state").as_int(), 8);
    EXPECT_EQ(net(h.at(host_in), "role"), 1);
    EXPECT_EQ(net(c.at(client_in), "role"), 2);
    // The host's last update with the client still talking.
    const int host_alone = first(h, [&](const JsonValue& s) { return in_area_1(s) && net(s, "silence_frames") > 60; });
    ASSERT_GT(host_alone, host_in);

    // The client holds right: the host's player 2, standing where it dropped in, walks right.
    const auto p2_x = [&](int u) { return h.at(u).at("players").items.at(1).at("x").as_number(); };
    const int players_in = first(h, [](const JsonValue& s) { return in_area_1(s) && s.at("players").items.size() >= 2; });
    ASSERT_GT(players_in, 0);
    ASSERT_LT(players_in, host_alone);
    double p2_furthest = p2_x(players_in);
    for (int u = players_in; u < host_alone; ++u) p2_furthest = std::max(p2_furthest, p2_x(u));
    EXPECT_GT(p2_furthest, p2_x(players_in) + 50.0);

    // The client's view and the players' carried values follow the host's: every client update in
    // area 1 shows the camera of a host update in area 1, in the host's order (the two copies run on
    // two clocks, so the client may show one host update more than once or skip some; each match is
    // looked for from the last one on), and the carried values of that update or of one a little
    // before it (the client takes the camera as a block arrives, the carried values in its next
    // update's exchange, from the block before the ones that update reads).
    constexpr int k_carried_behind = 3;
    const auto same_camera = [](const JsonValue& a, const JsonValue& b) {
        return a.at("camera_x").as_number() == b.at("camera_x").as_number() &&
               a.at("camera_y").as_number() == b.at("camera_y").as_number();
    };
    const auto same_carried = [](const JsonValue& a, const JsonValue& b) {
        for (const std::string& key : a.at("carried").keys())
            if (a.at("carried").at(key).as_int() != b.at("carried").at(key).as_int()) return false;
        return true;
    };
    const auto same_view = [&](const JsonValue& shown, int hu) {
        if (!in_area_1(h.at(hu)) || !same_camera(shown, h.at(hu))) return false;
        for (int back = 0; back <= k_carried_behind; ++back)
            if (h.count(hu - back) != 0 && same_carried(shown, h.at(hu - back))) return true;
        return false;
    };
    int matched = host_in;
    int compared = 0;
    int camera_moves = 0;
    double last_camera = -1.0;
    for (const auto& [u, s] : c) {
        if (!in_area_1(s)) continue;
        int found = 0;
        for (int hu = matched; hu < host_alone && found == 0; ++hu)
            if (same_view(s, hu)) found = hu;
        ASSERT_GT(found, 0) << "client update " << u << ": no host update from " << matched
                            << " on shows its camera and carried values";
        matched = found;
        if (s.at("camera_x").as_number() != last_camera) ++camera_moves;
        last_camera = s.at("camera_x").as_number();
        ++compared;
    }
    EXPECT_GE(compared, k_client_area_updates);
    // The view did move (the players walked on), so the comparison saw more than one camera.
    EXPECT_GT(camera_moves, 20);

    // Nothing refused on either side from the start of the game on, while both ran: no block of
    // another size, from another sender or with a value out of range. (In the lobby a block can come
    // before the joiner has named its host, and is refused as a stranger's; the panel sends again.)
    for (const auto* lines : {&h, &c}) {
        const int game_on = first(*lines, [&](const JsonValue& s) { return net(s, "active") == 1; });
        ASSERT_GT(game_on, 0);
        const JsonValue& at_start = lines->at(game_on);
        for (const auto& [u, s] : *lines) {
            if (lines == &h && u >= host_alone) break;
            ASSERT_EQ(net(s, "blocks_refused_size"), 0) << u;
            ASSERT_EQ(net(s, "fields_refused"), 0) << u;
            if (u >= game_on) {
                ASSERT_EQ(net(s, "blocks_refused_sender"), net(at_start, "blocks_refused_sender")) << u;
            }
        }
    }

    // The client's picture is the host's: its draw record (taken where the first fruit turrets come
    // into view) holds the players' sprites of one host render exactly, and every sprite of the
    // host's players, their shots and the enemies that the host drew inside the window it sends
    // the client (the level's own scenery, which the client draws itself, aside).
    ASSERT_EQ(client_draws.size(), 1u);
    const JsonValue& client_list = client_draws.begin()->second.at("draws");
    const auto sprites = [](const JsonValue& list, auto&& keep) {
        std::vector<const JsonValue*> out;
        for (const JsonValue& d : list.items)
            if (d.at("kind").as_string() == "sprite" && !d.at("slot").is_null() && keep(d.at("slot").as_string(), d))
                out.push_back(&d);
        return out;
    };
    const auto player_sprite = [](const std::string& slot, const JsonValue&) { return slot.rfind("img_player_atlas", 0) == 0; };
    const auto same_draw = [](const JsonValue& a, const JsonValue& b) {
        return a.at("slot").as_string() == b.at("slot").as_string() && a.at("frame").as_int() == b.at("frame").as_int() &&
               std::abs(a.at("x").as_number() - b.at("x").as_number()) < 1.0 &&
               std::abs(a.at("y").as_number() - b.at("y").as_number()) < 1.0;
    };
    const auto contains = [&](const std::vector<const JsonValue*>& list, const JsonValue& d) {
        return std::any_of(list.begin(), list.end(), [&](const JsonValue* e) { return same_draw(*e, d); });
    };
    const std::vector<const JsonValue*> client_players = sprites(client_list, player_sprite);
    ASSERT_EQ(client_players.size(), 2u);
    int mirrored = 0;
    for (const auto& [u, line] : host_draws) {
        const std::vector<const JsonValue*> host_players = sprites(line.at("draws"), player_sprite);
        if (host_players.size() == 2 && contains(client_players, *host_players[0]) && contains(client_players, *host_players[1])) {
            mirrored = u;
            break;
        }
    }
    ASSERT_GT(mirrored, 0) << "no host render of the window draws the players where the client's does";
    const double cam_x = h.at(mirrored).at("camera_x").as_number();
    const double cam_y = h.at(mirrored).at("camera_y").as_number();
    const auto sent = [&](const std::string& slot, const JsonValue& d) {
        const double x = d.at("x").as_number(), y = d.at("y").as_number();
        const bool in_window = cam_x - 250 < x && x < cam_x + 570 && cam_y - 250 < y && y < cam_y + 500;
        const bool actor = slot.rfind("img_player_atlas", 0) == 0 || slot.rfind("img_en_", 0) == 0 || slot == "img_def_shot";
        return in_window && actor;
    };
    const std::vector<const JsonValue*> host_sent = sprites(host_draws.at(mirrored).at("draws"), sent);
    const std::vector<const JsonValue*> client_all = sprites(client_list, [](const std::string&, const JsonValue&) { return true; });
    int enemies = 0;
    for (const JsonValue* d : host_sent) {
        EXPECT_TRUE(contains(client_all, *d)) << d->at("slot").as_string() << " frame " << d->at("frame").as_int() << " at "
                                              << d->at("x").as_number() << ", " << d->at("y").as_number();
        if (d->at("slot").as_string().rfind("img_en_", 0) == 0) ++enemies;
    }
    EXPECT_GE(enemies, 1) << "no enemy in the host's window at " << mirrored;

    // The client plays the host's effects and long sounds, each on the channel the sound catalogue
    // gives it (the host's own may differ), the four-update rule leaving out some repeats of a held
    // one.
    const auto effects_started = [&](const std::map<int, JsonValue>& lines, int until) {
        std::map<std::string, std::set<long long>> channels_of;  // slot: channels
        for (const auto& [u, s] : lines) {
            if (u >= until || !in_area_1(s)) continue;
            for (const JsonValue& start : s.at("sounds_started").items)
                if (start.at("slot").as_string().rfind("snd_", 0) == 0)
                    channels_of[start.at("slot").as_string()].insert(start.at("channel").as_int());
        }
        return channels_of;
    };
    const auto catalogue_channel = [](const std::string& name) {
        const auto named = std::find_if(sound_slots.begin(), sound_slots.end(), [&](const SoundSlot& n) { return name == n.name; });
        if (named == sound_slots.end()) return -2;
        for (const EventSoundCodeRow& row : event_sound_code_rows())
            if (row.slot == named->slot) return row.channel;
        for (const SoundEventRow& row : sound_event_rows())
            if (row.slot == named->slot && !row.long_sound) return row.channel;
        return -2;
    };
    const auto host_effects = effects_started(h, host_alone);
    const auto client_effects = effects_started(c, c.rbegin()->first + 1);
    ASSERT_EQ(client_effects.count("snd_shot"), 1u) << "the client played none of the host's shots";
    for (const auto& [slot, channels] : client_effects) {
        EXPECT_EQ(host_effects.count(slot), 1u) << slot << " played on the client, never on the host";
        EXPECT_EQ(channels, std::set<long long>{catalogue_channel(slot)}) << slot;
    }

    // The host's stage-clear code (set by its script, nothing else of the boss's defeat) starts the
    // jingle once on the client, and earns "Boss_1_killed" there, not on the host.
    std::vector<int> jingle_starts;
    for (const auto& [u, s] : c)
        for (const JsonValue& start : s.at("sounds_started").items)
            if (start.at("slot").as_string() == "music_stageclear") jingle_starts.push_back(u);
    ASSERT_EQ(jingle_starts.size(), 1u);
    EXPECT_EQ(c.at(jingle_starts[0] - 1).at("ach_boss_1_killed").as_int(), 0);
    EXPECT_GE(c.rbegin()->second.at("ach_boss_1_killed").as_int(), 1);
    for (const auto& [u, s] : h) ASSERT_EQ(s.at("ach_boss_1_killed").as_int(), 0) << u;

    // An upload request on each side stores that side's score in its own store: the host's player
    // 1, the client's player 2 (as the host's blocks carry it), as it stood while the upload went.
    const auto uploaded = [&](const std::map<int, JsonValue>& lines, const char* folder, const char* persona,
                              const char* score_key) {
        SCOPED_TRACE(folder);
        // (Every status panel asks for an upload too: the script's request is the last.)
        const auto requested = [](const JsonValue& s) { return s.at("leaderboard").at("upload_request").as_int() == 1; };
        int from = 0;
        for (const auto& [u, s] : lines)
            if (requested(s) && (lines.count(u - 1) == 0 || !requested(lines.at(u - 1)))) from = u;
        ASSERT_GT(from, 0);
        std::set<long long> scores;
        int until = from;
        for (; lines.count(until) != 0 && requested(lines.at(until)); ++until)
            scores.insert(lines.at(until).at("carried").at(score_key).as_int());
        ASSERT_NE(lines.count(until), 0u) << "the upload was still asked for at the end";
        const std::string bytes = test::read_whole_file(std::string(folder) + "/data/online_store.dat");
        const std::optional<OnlineStore> store =
            parse_store(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_TRUE(store.has_value());
        const auto board = std::find_if(store->boards.begin(), store->boards.end(),
                                        [](const StoredBoard& b) { return b.name == "Highscores"; });
        ASSERT_NE(board, store->boards.end());
        ASSERT_EQ(board->rows.size(), 1u);
        EXPECT_EQ(board->rows[0].persona, persona);
        EXPECT_EQ(scores.count(board->rows[0].score), 1u) << board->rows[0].score;
        std::printf("%s stored %d for %s\n", folder, board->rows[0].score, persona);
    };
    uploaded(h, "host", "Hostine", "p1_score");
    uploaded(c, "client", "Clienta", "p2_score");

    // The client is gone: the host plays on; past 500 silent updates its banner "No response from
    // player 2" is drawn.
    // (The game writes with its glyph sheet: a glyph's frame is its character less 32.)
    const auto banner = [](const JsonValue& line) {
        std::string row;
        for (const JsonValue& d : line.at("draws").items)
            if (d.at("kind").as_string() == "sprite" && !d.at("slot").is_null() && d.at("slot").as_string() == "img_symbols" &&
                d.at("y").as_number() == 30.0)
                row += static_cast<char>(d.at("frame").as_int() + 32);
        return row.find("No response from player 2") != std::string::npos;
    };
    const auto alone_draws = host_draws.rbegin();
    ASSERT_GT(alone_draws->first, host_alone);
    EXPECT_TRUE(banner(alone_draws->second));
    EXPECT_GT(net(h.at(alone_draws->first), "silence_frames"), 500);
    EXPECT_FALSE(banner(host_draws.at(mirrored)));
    const JsonValue& last = h.rbegin()->second;
    EXPECT_EQ(last.at("game_state").as_int(), 7);
    EXPECT_GT(last.at("level_frame").as_int(), h.at(host_alone).at("level_frame").as_int() + 450);
    EXPECT_EQ(net(last, "active"), 1);
    EXPECT_EQ(net(last, "role"), 1);
    EXPECT_GT(net(last, "silence_frames"), 500);
    std::printf("client in area 1 at %d, host at %d; %d client updates compared; player 2 walked %.0f to %.0f; the "
                "client's picture at %d is the host's at %d (%zu sprites sent, %d enemies); host silent %lld updates "
                "at the end\n",
                client_in, host_in, compared, p2_x(players_in), p2_furthest, client_draws.begin()->first, mirrored,
                host_sent.size(), enemies,
                static_cast<long long>(net(last, "silence_frames")));
}

}  // namespace test_two_copies_run
}  // namespace zv
