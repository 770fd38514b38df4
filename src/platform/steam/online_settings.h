// The online back end's own settings: the text file "online.ini" in the working folder.
//
//   # Lines of "key = value". A line starting with '#' or ';' is a comment (only whole lines).
//   enabled = 1
//   persona = Alice
//   port = 47310
//   lobby_addresses = 127.0.0.1, 192.168.1.20, 10.0.0.7:47312
//   discovery = 0
//
// enabled: 0 plays as if Steam were not there. persona: the name others see (default: the login
// name). port: the UDP port; when it is taken, the next free one of the three after it (said on
// stderr and in online.log, the back end's log in the working folder, as is a lobby search that
// nobody answered).
// lobby_addresses: where to ask for lobbies, numeric IPv4; an address without a port is asked on
// the four ports from `port` on. discovery: 1 also asks the local network by broadcast.
// Test settings: keep_running_unfocused (1: focus loss does not suspend the game), test_drop_from
// and test_drop_until (seconds after the back end started: every datagram in or out between them
// is dropped), test_loss_percent and test_reorder_percent (outgoing datagrams lost or sent late on
// purpose).
//
// A missing or malformed file gives the defaults as a whole, with one line on stderr: the back end
// never runs on half of a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime.h"

namespace zv {

inline constexpr uint16_t k_online_default_port = 47310;
inline constexpr int k_online_port_span = 4;          // ports asked on an address given without one
inline constexpr int k_online_max_addresses = 16;
inline constexpr size_t k_online_max_settings_bytes = 16 * 1024;

// An IPv4 address (host byte order) and port; port 0 on a configured address means "the span of
// ports from the configured port on".
struct OnlineAddress {
    uint32_t ip = 0;
    uint16_t port = 0;
    friend bool operator==(const OnlineAddress&, const OnlineAddress&) = default;
};

struct OnlineSettings {
    bool enabled = true;
    std::string persona;  // UTF-8, 1 to 64 bytes, no control characters
    uint16_t port = k_online_default_port;  // 0: any free port (tests)
    std::vector<OnlineAddress> lobby_addresses{{0x7F000001u, 0}};
    bool discovery = false;

    // Test settings.
    bool keep_running_unfocused = false;
    double drop_from_s = 0.0;   // all traffic dropped while drop_from_s <= t < drop_until_s
    double drop_until_s = 0.0;
    int loss_percent = 0;       // 0..100
    int reorder_percent = 0;    // 0..100
    uint32_t fault_seed = 1;    // the induced faults' random sequence

    // Tunables that no file sets (tests shorten them).
    int heartbeat_ms = 1000;        // lobby keep-alive period
    int member_timeout_ms = 5000;   // a member silent this long is dropped
    int list_window_ms = 300;       // how long a lobby list gathers answers
    int join_timeout_ms = 3000;     // a join unanswered this long fails
    int resend_ms = 150;            // reliable messages and join requests are sent again after this
    int stall_report_ms = 10000;    // reliable messages unanswered this long raise a connect failure

    String store_path = u"pellox://data/online_store.dat";  // achievements and leaderboards
    std::string log_path = "online.log";  // what the back end said about the network ("": no log)
};

// The defaults, with the user's login name as the persona.
OnlineSettings default_online_settings();

// The login name made fit for a persona: UTF-8, control characters dropped, cut to 64 bytes on a
// character boundary; "Player" when nothing is left.
std::string online_login_name();

struct OnlineSettingsParse {
    OnlineSettings settings;
    std::string problem;  // empty when the text was sound; else what was wrong and where
};

// Reads the text of a settings file over `defaults`; on any problem the result is `defaults`.
OnlineSettingsParse parse_online_settings(std::string_view text, const OnlineSettings& defaults);

// Reads `path` (a file of the working folder); missing or malformed gives the defaults and one
// line on stderr.
OnlineSettings load_online_settings(const char* path = "online.ini");

// True for 1 to max_bytes of valid UTF-8 without control characters (none of U+0000..U+001F,
// U+007F..U+009F); with allow_empty, "" passes too. Names, lobby data and keys all pass this.
bool online_text_ok(std::string_view text, size_t max_bytes, bool allow_empty);

}  // namespace zv
