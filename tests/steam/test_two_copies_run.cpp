// Two copies of the game meeting online on one machine: two zentrovar_headless processes paced on
// the wall clock, each in its own folder with its own online.ini (its port, its persona and the
// other's address on 127.0.0.1), each playing its script of tests/steam/scripts/. The host creates
// a lobby, the client lists and joins it, both confirm ready, the start countdown runs and both go
// through the set-up pages and the status panel into area 1, where the client holds right. Then the
// client is killed and the host plays on alone past 500 silent updates, the count at which its
// render draws "No response from player 2" (the copies run without the render pass, which two
// copies on two cores could not keep up at this speed, so the state line's count is checked).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_two_copies_run {

using test::JsonReader;
using test::JsonValue;

// Both copies run at this many times real speed: fast enough for a short test, slow enough for
// two processes on two cores to keep their wall clocks.
constexpr const char* k_speed = "2";
constexpr int k_host_updates = 4650;
// The client is killed once it has printed this update (it would run on for long).
constexpr int k_client_kill_after = 4000;
constexpr int k_client_updates = 9000;
// The client's script holds right over these updates.
constexpr int k_hold_from = 3600;
constexpr int k_hold_until = 3900;

// A running copy of the tool, its output in its folder's out.txt.
struct Copy {
    pid_t pid = -1;
    std::string folder;
    std::streamoff read_up_to = 0;  // the output read so far by copy_reached
};

Copy start_copy(const std::string& folder, const std::vector<std::string>& args) {
    Copy copy;
    copy.folder = folder;
    copy.pid = fork();
    if (copy.pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(120);
        if (!std::freopen("out.txt", "w", stdout) || !std::freopen("err.txt", "w", stderr)) _exit(121);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ZV_HEADLESS_PROGRAM));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(ZV_HEADLESS_PROGRAM, argv.data());
        _exit(122);
    }
    return copy;
}

// Waits for the copy's end for up to `seconds`; kills it past that. Its exit status, or -1.
int finish_copy(Copy& copy, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(copy.pid, &status, WNOHANG) == copy.pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(copy.pid, SIGKILL);
    int status = 0;
    waitpid(copy.pid, &status, 0);
    return -1;
}

// True once the copy has printed the state line of `update` (it flushes each line as it goes);
// each look reads on from the last whole line seen before.
bool copy_reached(Copy& copy, int update) {
    std::ifstream out(copy.folder + "/out.txt", std::ios::binary);
    out.seekg(copy.read_up_to);
    const std::string needle = "{\"update\":" + std::to_string(update) + ",";
    for (std::string line; std::getline(out, line);) {
        if (out.eof()) break;  // not yet a whole line
        copy.read_up_to += static_cast<std::streamoff>(line.size() + 1);
        if (line.rfind(needle, 0) == 0) return true;
    }
    return false;
}

std::map<int, JsonValue> lines_by(const std::string& text, const std::string& key) {
    std::map<int, JsonValue> at;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.rfind("{\"" + key + "\":", 0) != 0) continue;
        // A killed copy may leave its last line cut short: that line is not read.
        try {
            JsonValue value = JsonReader::parse(line);
            at[static_cast<int>(value.at(key).as_int())] = value;
        } catch (const std::exception&) {
            continue;
        }
    }
    return at;
}

void write_copy_folder(const std::string& folder, const std::string& persona, int port, int other_port) {
    std::filesystem::create_directories(folder + "/data");
    std::filesystem::create_symlink(test::built_pack(), folder + "/data/content.pak");
    std::ofstream(folder + "/online.ini") << "enabled = 1\npersona = " << persona << "\nport = " << port
                                          << "\nlobby_addresses = 127.0.0.1:" << other_port
                                          << "\nkeep_running_unfocused = 1\n";
}

class TwoCopiesRun : public ::testing::Test {
protected:
    test::PackWorkdir workdir;
};

TEST_F(TwoCopiesRun, MeetInALobbyPlayArea1TogetherAndTheHostSeesTheClientGoSilent) {
    ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
    // Ports of this process's own, so that two runs of the test on one machine do not meet.
    const int host_port = 20000 + static_cast<int>(getpid() % 5000) * 8;
    const int client_port = host_port + 4;
    write_copy_folder("host", "Hostine", host_port, client_port);
    write_copy_folder("client", "Clienta", client_port, host_port);
    const std::string scripts = ZV_STEAM_SCRIPTS_DIR;

    const auto started = std::chrono::steady_clock::now();
    Copy host = start_copy("host", {"--no-render", "--realtime", k_speed, "--updates",
                                    std::to_string(k_host_updates), "--state-every", "1", "--input",
                                    scripts + "/two_copies_host.txt"});
    Copy client = start_copy("client", {"--no-render", "--realtime", k_speed, "--updates",
                                        std::to_string(k_client_updates), "--state-every", "1", "--input",
                                        scripts + "/two_copies_client.txt"});
    ASSERT_GT(host.pid, 0);
    ASSERT_GT(client.pid, 0);

    // The client plays until it has printed its last wanted update, then dies without a word.
    const auto give_up = started + std::chrono::seconds(120);
    while (!copy_reached(client, k_client_kill_after) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(client.pid, SIGKILL);
    int client_status = 0;
    waitpid(client.pid, &client_status, 0);
    const int host_status = finish_copy(host, 120.0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("two copies ran %.1f s\n", seconds);

    const std::string host_out = test::read_whole_file("host/out.txt");
    const std::string client_out = test::read_whole_file("client/out.txt");
    ASSERT_TRUE(WIFEXITED(host_status) && WEXITSTATUS(host_status) == 0) << test::read_whole_file("host/err.txt");
    const std::map<int, JsonValue> h = lines_by(host_out, "update");
    const std::map<int, JsonValue> c = lines_by(client_out, "update");
    ASSERT_EQ(h.size(), static_cast<std::size_t>(k_host_updates));
    ASSERT_GE(c.size(), static_cast<std::size_t>(k_client_kill_after));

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
    const auto in_area_1 = [](const JsonValue& s) {
        return s.at("area").as_int() == 1 && s.at("screens").at("status_panel").as_int() == 0 &&
               s.at("level_frame").as_int() > 0 && s.at("title_page").kind != JsonValue::Kind::number;
    };
    const int host_in = first(h, in_area_1);
    const int client_in = first(c, in_area_1);
    ASSERT_GT(host_in, 0);
    ASSERT_GT(client_in, 0);
    EXPECT_EQ(h.at(host_in).at("game_state").as_int(), 7);
    EXPECT_EQ(c.at(client_in).at("game_state").as_int(), 8);
    EXPECT_EQ(net(h.at(host_in), "role"), 1);
    EXPECT_EQ(net(c.at(client_in), "role"), 2);

    // The client holds right: the host's player 2 walks right.
    const auto p2_x = [&](int u) { return h.at(u).at("players").items.at(1).at("x").as_number(); };
    ASSERT_GE(h.at(k_hold_from).at("players").items.size(), 2u);
    ASSERT_GE(h.at(k_hold_until).at("players").items.size(), 2u);
    EXPECT_GT(p2_x(k_hold_until), p2_x(k_hold_from) + 50.0);

    // The client's view and the players' carried values are the host's of a few updates before.
    // The two copies count their updates from their own starts, so a client update is set against
    // the host's numbering by the updates at which each entered area 1 (the client enters when the
    // host's first blocks of the area arrive); each client update in area 1 then shows the camera
    // and carried values of a host update in area 1 at most k_most_behind updates before it (a
    // little after it is allowed for the two clocks' own drift).
    constexpr int k_most_behind = 40;
    constexpr int k_drift = 10;
    const int offset = client_in - host_in;
    const auto same_view = [](const JsonValue& a, const JsonValue& b) {
        if (a.at("camera_x").as_number() != b.at("camera_x").as_number() ||
            a.at("camera_y").as_number() != b.at("camera_y").as_number())
            return false;
        for (const std::string& key : a.at("carried").keys())
            if (a.at("carried").at(key).as_int() != b.at("carried").at(key).as_int()) return false;
        return true;
    };
    std::vector<int> behind_order;
    for (int d = 0; d <= k_most_behind; ++d) behind_order.push_back(d);
    for (int d = -1; d >= -k_drift; --d) behind_order.push_back(d);
    int compared = 0;
    int most_behind = -k_drift;
    int least_behind = k_most_behind;
    int camera_moves = 0;
    double last_camera = -1.0;
    for (const auto& [u, s] : c) {
        if (!in_area_1(s) || u >= k_client_kill_after) continue;
        // The nearest such host update at or before it, else a little after it.
        int behind = -k_drift - 1;
        for (int d : behind_order) {
            const auto found = h.find(u - offset - d);
            if (found != h.end() && in_area_1(found->second) && same_view(s, found->second)) {
                behind = d;
                break;
            }
        }
        ASSERT_GE(behind, -k_drift) << "client update " << u << ": no host update of the last " << k_most_behind
                             << " shows its camera and carried values";
        most_behind = std::max(most_behind, behind);
        least_behind = std::min(least_behind, behind);
        if (s.at("camera_x").as_number() != last_camera) ++camera_moves;
        last_camera = s.at("camera_x").as_number();
        ++compared;
    }
    EXPECT_GT(compared, 500);
    // The view did move (the players walked on), so the comparison saw more than one camera.
    EXPECT_GT(camera_moves, 20);

    // Nothing refused on either side while both ran.
    for (const auto* lines : {&h, &c}) {
        for (const auto& [u, s] : *lines) {
            if (u >= k_client_kill_after) break;
            ASSERT_EQ(net(s, "blocks_refused_size"), 0) << u;
            ASSERT_EQ(net(s, "blocks_refused_sender"), 0) << u;
            ASSERT_EQ(net(s, "fields_refused"), 0) << u;
        }
    }

    // The client is gone: the host plays on; past 500 silent updates its banner "No response from
    // player 2" is drawn (the render draws it while the game runs online and the silence is past
    // 500).
    const JsonValue& last = h.at(k_host_updates);
    EXPECT_EQ(last.at("game_state").as_int(), 7);
    EXPECT_GT(last.at("level_frame").as_int(), h.at(k_client_kill_after).at("level_frame").as_int() + 500);
    EXPECT_EQ(net(last, "active"), 1);
    EXPECT_EQ(net(last, "role"), 1);
    EXPECT_GT(net(last, "silence_frames"), 500);
    std::printf("client in area 1 at %d, host at %d; %d client updates compared, %d to %d behind; player 2 "
                "walked %.0f to %.0f; host silent %lld updates at the end\n",
                client_in, host_in, compared, least_behind, most_behind, p2_x(k_hold_from), p2_x(k_hold_until),
                static_cast<long long>(net(last, "silence_frames")));
}

}  // namespace test_two_copies_run
}  // namespace zv
