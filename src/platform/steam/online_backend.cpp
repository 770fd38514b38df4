/*
 * Stands in for the Steam API's matchmaking, peer-to-peer, stats and leaderboard calls: copies of
 * the game talk over one UDP socket, and scores live in a local store file. Calls either answer at
 * once or start work that ends later; answers and network callbacks queue as Events that reach the
 * game only inside run_callbacks. pump feeds datagrams to handle_datagram, which checks the sender
 * and dispatches to a State handler, and then runs tick for query repeats, join resends,
 * heartbeats, member timeouts and reliable resends. Peer messages live in pooled buffers, and the
 * SteamAPI_* functions reach whichever back end is current.
 */
#include "platform/steam/online_backend.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/steam/online_store.h"
#include "platform/steam/udp_link.h"

namespace zv {

namespace {

// Size of the peer table; add_peer evicts a peer to stay within it.
constexpr int kMaxPeers = 16;
// can_start_call refuses a new call unless the queue plus the reserve stays below this, so a
// started call finds room for its answer.
constexpr size_t kMaxEvents = 256;
constexpr size_t kEventReserve = 8;    // room kept for answers to calls already made
constexpr size_t kMaxReceived = 256;   // messages waiting for the game to read them
constexpr size_t kMaxHeld = 32;        // messages of a session not yet accepted
constexpr size_t kMaxUnacked = 128;    // reliable messages sent and not yet acknowledged
// A reliable message more than 63 ahead of the next expected sequence is dropped unacknowledged;
// the sender resends it later.
constexpr uint32_t kReorderWindow = 64;
constexpr size_t kMaxFilters = 8;
constexpr int kPumpBudget = 256;       // datagrams read per pump at most
constexpr size_t kMaxDownloads = 8;
// Reliable resends per peer per tick, so a long backlog does not go out in one burst.
constexpr int kResendBurst = 32;
constexpr int kQueryRepeatMs = 100;
constexpr int kLateDatagramMs = 20;
constexpr int kNoticeGapMs = 1000;     // "you are not in my lobby" and "refused" told once a second
constexpr int kRangeLimit = 100;       // rows one download may ask for

// Download handles in download_entries come from this same counter.
SteamAPICall_t g_next_call = 1;  // process-wide, so that no two back ends hand out the same handle
// The back end that SteamAPI_RegisterCallback routes registrations to; set by online_make_current
// and ScopedOnlineBackend.
OnlineBackend* g_current = nullptr;

// A game object waiting for the answer to one call. run_callbacks erases the slot before running
// it, so each result fires at most once.
struct CallResultSlot {
    SteamAPICall_t call;
    CCallbackBase* result;
};
// Never destroyed: call results held by the game's long-lived objects cancel themselves from their
// destructors, which may run at exit after any static of this file is gone.
std::vector<CallResultSlot>& call_result_slots() {
    static auto* const slots = new std::vector<CallResultSlot>;
    return *slots;
}

// Rate limit: take spends one token, and tokens refill continuously up to capacity. Example: the
// peer budget {240, 360} starts with 240 and regains 0.36 a millisecond, so after emptying, 100 ms
// buys 36 more messages.
struct TokenBucket {
    double capacity = 0;
    double per_ms = 0;
    double tokens = 0;
    int64_t last = 0;
    TokenBucket(double cap, double per_second) : capacity(cap), per_ms(per_second / 1000.0), tokens(cap) {}
    bool take(int64_t now) {
        // A clock that has not moved on adds nothing; last is still updated so the next refill
        // counts from now.
        if (now > last) tokens = std::min(capacity, tokens + static_cast<double>(now - last) * per_ms);
        last = now;
        if (tokens < 1.0) return false;
        tokens -= 1.0;
        return true;
    }
};

// ---- Messages --------------------------------------------------------------------------------------
// Every peer-to-peer message this side keeps (waiting to be read, held until its session is
// accepted, come early, or sent reliably and not yet acknowledged) lies in a buffer of one pool,
// made a chunk at a time as the queues first need them and kept for the back end's life, so that
// a message sent or received allocates nothing.

struct MessageBuffer {
    std::array<uint8_t, k_wire_max_message> bytes{};
    uint32_t size = 0;
};

class MessagePool {
public:
    // free_ is reserved for every buffer the pool may ever make, so give_back's push_back never
    // reallocates.
    explicit MessagePool(size_t most) : most_(most) {
        free_.reserve(most);
        chunks_.reserve(most / kChunk + 1);
    }
    MessagePool(const MessagePool&) = delete;
    MessagePool& operator=(const MessagePool&) = delete;
    // A buffer, or null once `most` are in use.
    MessageBuffer* take() {
        // Buffers are made lazily, 16 at a time, until most is reached.
        if (free_.empty()) grow();
        if (free_.empty()) return nullptr;
        MessageBuffer* b = free_.back();
        free_.pop_back();
        return b;
    }
    void give_back(MessageBuffer* b) { free_.push_back(b); }  // never past `most`: no allocation
    size_t made() const { return made_; }

private:
    static constexpr size_t kChunk = 16;
    // Each chunk is a separate heap array that never moves, so the pointers handed out stay valid
    // when chunks_ grows. Example: most 40 gives chunks of 16, 16 and 8.
    void grow() {
        if (made_ >= most_) return;
        const size_t n = std::min(kChunk, most_ - made_);
        chunks_.push_back(std::make_unique<MessageBuffer[]>(n));
        for (size_t i = 0; i < n; ++i) free_.push_back(&chunks_.back()[i]);
        made_ += n;
    }
    size_t most_;
    size_t made_ = 0;
    std::vector<std::unique_ptr<MessageBuffer[]>> chunks_;
    std::vector<MessageBuffer*> free_;
};

// One message in a pool buffer; the buffer goes back to the pool when the message is dropped.
class Message {
public:
    Message() = default;
    // A copy of `size` bytes, or an empty message when the pool has no buffer left.
    Message(MessagePool& pool, const uint8_t* data, size_t size) : pool_(&pool), buffer_(pool.take()) {
        if (!buffer_) return;
        const size_t n = std::min(size, buffer_->bytes.size());
        std::memcpy(buffer_->bytes.data(), data, n);
        buffer_->size = static_cast<uint32_t>(n);
    }
    // The source is left without a buffer so that only one Message returns it to the pool.
    Message(Message&& other) noexcept : pool_(other.pool_), buffer_(other.buffer_) { other.buffer_ = nullptr; }
    Message& operator=(Message&& other) noexcept {
        if (this != &other) {
            release();
            pool_ = other.pool_;
            buffer_ = other.buffer_;
            other.buffer_ = nullptr;
        }
        return *this;
    }
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    ~Message() { release(); }

    explicit operator bool() const { return buffer_ != nullptr; }
    const uint8_t* data() const { return buffer_->bytes.data(); }
    uint32_t size() const { return buffer_ ? buffer_->size : 0; }
    void release() {
        if (buffer_) pool_->give_back(buffer_);
        buffer_ = nullptr;
    }

private:
    MessagePool* pool_ = nullptr;
    MessageBuffer* buffer_ = nullptr;
};

// A queue of at most N, first in first out, in place.
template <typename T, size_t N>
class Ring {
public:
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == N; }
    size_t size() const { return count_; }
    T& front() { return items_[head_]; }
    void push_back(T&& item) {
        items_[(head_ + count_) % N] = std::move(item);
        ++count_;
    }
    T pop_front() {
        T item = std::move(items_[head_]);
        // Clears the emptied slot so it holds nothing until reused.
        items_[head_] = T{};
        head_ = (head_ + 1) % N;
        --count_;
        return item;
    }
    void clear() {
        while (!empty()) pop_front();
    }

private:
    std::array<T, N> items_{};
    size_t head_ = 0;
    size_t count_ = 0;
};

// Xors in each byte and then multiplies, so the same text always gives the same 64-bit value;
// row_user builds leaderboard ids from it.
uint64_t fnv64(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool contains(const std::vector<uint64_t>& ids, uint64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool valid_api_name(const char* name) {
    // The scan stops at 256 bytes, so an unterminated name reads no further.
    return name != nullptr && online_text_ok(std::string_view(name, strnlen(name, 256)), k_wire_max_text, false);
}

using EventBody = std::variant<P2PSessionRequest_t, P2PSessionConnectFail_t, LobbyCreated_t, LobbyMatchList_t,
                               LobbyEnter_t, LobbyDataUpdate_t, LobbyChatUpdate_t, UserStatsReceived_t,
                               UserStatsStored_t, UserAchievementStored_t, LeaderboardFindResult_t,
                               LeaderboardScoresDownloaded_t, LeaderboardScoreUploaded_t>;

struct Event {
    // A result carries the handle of the call it answers; run_callbacks routes it to that call's
    // waiting result instead of to the listeners of its kind.
    SteamAPICall_t call = 0;  // 0: a callback, heard by kind
    bool io_failure = false;
    EventBody body;
};

// A peer goes from None to Pending with its first data message, to Accepted through accept_session
// or send_p2p, and to Refused when accept_session finds it outside the lobby.
enum class Session { None, Pending, Accepted, Refused };

struct Unacked {
    uint32_t sequence = 0;
    Message body;
    int64_t first_sent = 0;
    int64_t last_sent = 0;
};

struct Peer {
    uint64_t id = 0;
    std::string name;
    WireEndpoint at;
    // handle_datagram drops any datagram from this peer that does not carry this token.
    uint32_t my_token = 0;     // what the peer must show us
    // send_to puts this token on every datagram we send the peer.
    uint32_t their_token = 0;  // what we show the peer
    int64_t last_heard = 0;
    Session session = Session::None;
    bool request_posted = false;
    // Messages received before the session was accepted; accept moves them to received in order.
    Ring<Message, kMaxHeld> held;
    // Reliable sequences start at 1, so 0 can mark an empty early slot.
    uint32_t next_send = 1;
    std::vector<Unacked> unacked;  // made with room for kMaxUnacked
    bool stall_reported = false;
    uint32_t next_expected = 1;
    // Reliable messages that came ahead of their turn, by sequence modulo the window (sequence 0:
    // none there).
    std::array<Message, kReorderWindow> early;
    std::array<uint32_t, kReorderWindow> early_sequence{};
    TokenBucket budget{240, 360};  // the game sends one frame an update; a flood is cut off here
    // Set far in the past so that the first notice or failure is not held back by kNoticeGapMs.
    int64_t last_notice = -1000000;
    int64_t last_fail_posted = -1000000;
};

struct Lobby {
    uint64_t id = 0;
    uint64_t owner = 0;
    // Only the owner answers queries and join requests, sends lobby state and drops silent
    // members.
    bool owned = false;
    bool listed = true;     // answers lobby queries (public lobbies)
    bool orphaned = false;  // the owner left or fell silent: this side is alone in it
    int max_members = 2;
    std::vector<uint64_t> members;  // the owner first
    std::vector<WireDatum> data;
    int64_t last_beat = 0;
};

struct ListedLobby {
    uint64_t id = 0;
    uint64_t owner = 0;
    WireEndpoint at;
    int members = 0;
    int max_members = 0;
    std::vector<WireDatum> data;
};

struct Filter {
    std::string key;
    std::string value;
    ELobbyComparison comparison;
};

struct ListRequest {
    SteamAPICall_t call = 0;
    // Random per request; an answer whose nonce differs belongs to another request and is dropped.
    uint32_t nonce = 0;
    int64_t started = 0;
    int64_t last_sent = 0;
    std::vector<Filter> filters;
    std::vector<ListedLobby> found;
};

struct JoinAttempt {
    SteamAPICall_t call = 0;
    uint32_t nonce = 0;
    uint64_t lobby = 0;
    uint64_t owner = 0;
    WireEndpoint at;
    // The token the owner must put on its datagrams to us, reused from an existing peer entry for
    // the owner when there is one.
    uint32_t my_token = 0;
    int64_t started = 0;
    int64_t last_sent = 0;
};

struct Received {
    uint64_t from = 0;
    Message body;
};

struct Download {
    SteamLeaderboardEntries_t handle = 0;
    std::vector<LeaderboardEntry_t> rows;
    // names[i] is the persona of rows[i], kept so that friend_persona_name can answer for rows not
    // in the peer table.
    std::vector<std::string> names;
};

// The first datum with the key, or null.
const std::string* find_datum(const std::vector<WireDatum>& data, std::string_view key) {
    for (const WireDatum& d : data)
        if (d.key == key) return &d.value;
    return nullptr;
}

// A missing key compares as the empty string. Comparison is plain string order, not numeric, so
// "10" is less than "9".
bool passes(const std::vector<WireDatum>& data, const Filter& filter) {
    const std::string* found = find_datum(data, filter.key);
    const std::string value = found ? *found : std::string();
    const int order = value.compare(filter.value);
    switch (filter.comparison) {
        case k_ELobbyComparisonEqual: return order == 0;
        case k_ELobbyComparisonNotEqual: return order != 0;
        case k_ELobbyComparisonLessThan: return order < 0;
        case k_ELobbyComparisonEqualToOrLessThan: return order <= 0;
        case k_ELobbyComparisonGreaterThan: return order > 0;
        case k_ELobbyComparisonEqualToOrGreaterThan: return order >= 0;
    }
    // A comparison value outside the six known ones passes nothing.
    return false;
}

}  // namespace

struct OnlineBackend::State {
    // Room for every queue at its bound at once; declared first, so the queues go before it.
    MessagePool pool{kMaxReceived + static_cast<size_t>(kMaxPeers) * (kMaxHeld + kReorderWindow + kMaxUnacked)};
    // The datagram being read and the one being written, and the message being sent: kept with
    // their room, so that the message path allocates nothing.
    WireParse incoming;
    std::vector<uint8_t> outgoing_bytes;
    WireMessage outgoing;
    OnlineSettings settings;
    bool stopped = false;
    uint64_t self_id = 0;
    // now() counts milliseconds from this moment.
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    // random makes ids, tokens and nonces; faults is seeded from the settings so that induced loss
    // and reordering repeat from run to run with the same seed.
    std::mt19937_64 random;
    std::mt19937 faults;
    UdpLink link;
    bool bind_failure_reported = false;
    bool silence_reported = false;  // a lobby list nobody answered has been told; cleared by an answer

    // Filled by the handlers and calls, and emptied only by run_callbacks.
    std::deque<Event> events;
    std::vector<std::pair<int, CCallbackBase*>> callbacks;

    // Each peer has its own allocation, so a Peer* stays valid while others are added; only
    // add_peer's eviction and shutdown end a peer.
    std::vector<std::unique_ptr<Peer>> peers;
    std::optional<Lobby> lobby;
    std::vector<ListedLobby> listed;
    std::vector<Filter> next_filters;
    std::optional<ListRequest> list;
    std::optional<JoinAttempt> join;
    Ring<Received, kMaxReceived> received;

    std::array<uint64_t, static_cast<size_t>(WireDrop::Count)> drop_counts{};
    uint64_t losses = 0;
    int loss_percent = 0;
    int reorder_percent = 0;
    // A window from 0 to 0 is off: in_drop_window needs until to be above from.
    int64_t drop_from_ms = 0;
    int64_t drop_until_ms = 0;
    // The reorder test setting's datagram held back: where it goes and its bytes.
    bool late = false;
    WireEndpoint late_to;
    std::array<uint8_t, k_wire_max_datagram> late_bytes{};
    size_t late_size = 0;
    int64_t late_since = 0;
    // Shared by every stranger's query and join request: starts at 40 tokens and regains one every
    // 50 ms.
    TokenBucket answers{40, 20};  // answers to strangers' queries and join requests

    bool store_loaded = false;
    bool stats_ready = false;
    bool store_failure_reported = false;
    OnlineStore store;
    std::vector<std::string> unstored;  // achievements set since the last store
    std::deque<Download> downloads;

    // ---- Basics -------------------------------------------------------------------------------
    int64_t now() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - origin).count();
    }
    // Never 0: JoinAttempt starts with a token of 0 until one is chosen, and meet_for_tests
    // refuses 0.
    uint32_t random_token() {
        uint32_t token = 0;
        while (token == 0) token = static_cast<uint32_t>(random());
        return token;
    }
    uint64_t random_id() {
        uint64_t id = 0;
        while (id == 0 || id == self_id) id = random();
        return id;
    }
    void count(WireDrop reason) { ++drop_counts[static_cast<size_t>(reason)]; }
    bool in_drop_window(int64_t t) const { return drop_until_ms > drop_from_ms && t >= drop_from_ms && t < drop_until_ms; }

    // Example: with 248 events queued, 248 + 8 is not below 256, so the call is refused.
    bool can_start_call() const { return !stopped && events.size() + kEventReserve < kMaxEvents; }
    // Answers to calls may use the reserve; callbacks from the network may not.
    bool post(Event event, bool answer) {
        // Answers may fill the queue up to 256; callbacks stop at 248, which keeps the last 8
        // places for answers. A full queue drops the event and returns false.
        const size_t limit = answer ? kMaxEvents : kMaxEvents - kEventReserve;
        if (events.size() >= limit) return false;
        events.push_back(std::move(event));
        return true;
    }
    // The result matters: request_posted and stall_reported keep it so that tick can post the
    // callback again when the queue was full.
    bool post_callback(EventBody body) { return post(Event{0, false, std::move(body)}, false); }
    void post_result(SteamAPICall_t call, EventBody body, bool io_failure = false) {
        post(Event{call, io_failure, std::move(body)}, true);
    }

    // ---- What the back end tells the player ----------------------------------------------------
    // One line on stderr, and the same line in the log (settings.log_path, started afresh when the
    // back end was made), with the seconds since then.
    void notice(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        // Longer text is cut to 767 characters. The log is opened and closed for each line, in
        // append mode.
        char text[768];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        std::fprintf(stderr, "online: %s\n", text);
        if (settings.log_path.empty()) return;
        std::FILE* log = std::fopen(settings.log_path.c_str(), "a");
        if (log == nullptr) return;
        std::fprintf(log, "%.3f s online: %s\n", static_cast<double>(now()) / 1000.0, text);
        std::fclose(log);
    }

    // Where lobby queries go, as the settings say it: "127.0.0.1 ports 47310-47313, 10.0.0.7:47312".
    std::string addresses_asked() const {
        std::string text;
        const auto add = [&](const std::string& item) { text += (text.empty() ? "" : ", ") + item; };
        for (const OnlineAddress& a : settings.lobby_addresses) {
            char item[64];
            // Addresses are held with the first octet in the top byte, so the shifts print them in
            // dotted order.
            const unsigned ip = a.ip;
            if (a.port != 0) {
                std::snprintf(item, sizeof item, "%u.%u.%u.%u:%u", ip >> 24, (ip >> 16) & 255, (ip >> 8) & 255, ip & 255,
                              static_cast<unsigned>(a.port));
            } else {
                std::snprintf(item, sizeof item, "%u.%u.%u.%u ports %u-%u", ip >> 24, (ip >> 16) & 255, (ip >> 8) & 255,
                              ip & 255, static_cast<unsigned>(settings.port),
                              static_cast<unsigned>(settings.port + k_online_port_span - 1));
            }
            add(item);
        }
        if (settings.discovery) add("the local network by broadcast");
        return text.empty() ? "no address: online.ini names none" : text;
    }

    // ---- The socket ---------------------------------------------------------------------------
    bool ensure_link() {
        if (link.is_open()) return true;
        if (stopped) return false;
        bool loopback_only = !settings.discovery;
        for (const OnlineAddress& a : settings.lobby_addresses)
            if ((a.ip >> 24) != 127) loopback_only = false;
        // Nobody beyond this machine is asked: nobody beyond it can reach the socket either.
        const uint32_t bind_ip = loopback_only ? 0x7F000001u : 0u;
        // link.open may settle on another port within the span; the player is told when it did.
        if (link.open(bind_ip, settings.port, k_online_port_span, settings.discovery)) {
            if (settings.port != 0 && link.port() != settings.port)
                notice("UDP port %u is taken; listening on port %u instead", static_cast<unsigned>(settings.port),
                       static_cast<unsigned>(link.port()));
            return true;
        }
        // Told once per back end; every later call that needs the socket tries again quietly.
        if (!bind_failure_reported) {
            notice("no UDP port free from %u to %u; online play is unavailable", static_cast<unsigned>(settings.port),
                   static_cast<unsigned>(settings.port + k_online_port_span - 1));
            bind_failure_reported = true;
        }
        return false;
    }

    // True also when induced loss swallows the datagram or the reorder setting holds it back;
    // false only when it cannot be encoded, the socket is shut or the test window drops it.
    bool transmit(const WireEndpoint& to, WireMessage& m) {
        m.sender = self_id;
        std::vector<uint8_t>& bytes = outgoing_bytes;
        if (!encode_datagram(m, bytes) || !link.is_open()) return false;
        const int64_t t = now();
        if (in_drop_window(t)) return false;
        // Example: loss_percent 30 drops the datagram when the draw modulo 100 is 0 to 29.
        if (loss_percent > 0 && static_cast<int>(faults() % 100) < loss_percent) {
            ++losses;
            return true;
        }
        // At most one datagram is held back. It goes out right after the next one sent, or from
        // tick once it has waited kLateDatagramMs.
        if (reorder_percent > 0 && !late && static_cast<int>(faults() % 100) < reorder_percent) {
            late = true;
            late_to = to;
            late_size = bytes.size();
            std::memcpy(late_bytes.data(), bytes.data(), late_size);
            late_since = t;
            return true;
        }
        link.send(to, bytes.data(), bytes.size());
        send_late();  // the datagram held back goes out after this one
        return true;
    }

    void send_late() {
        if (!late) return;
        link.send(late_to, late_bytes.data(), late_size);
        late = false;
    }

    void send_to(Peer& p, WireMessage& m) {
        m.token = p.their_token;
        transmit(p.at, m);
    }

    // The message being sent, cleared for a peer-to-peer message of these bytes.
    WireMessage& outgoing_data(const uint8_t* data, size_t size, bool reliable, uint32_t sequence) {
        // Reuses the one outgoing message; its body was reserved for the largest message, so
        // assign does not allocate for sizes send_p2p accepts.
        WireMessage& m = outgoing;
        m.kind = WireKind::P2PData;
        m.channel = 0;
        m.reliable = reliable;
        m.sequence = sequence;
        m.body.assign(data, data + size);
        return m;
    }

    // Where lobby queries go: every configured address (on the port span when it names no port)
    // and, with discovery, the local broadcast address; never our own socket.
    std::vector<WireEndpoint> query_targets() const {
        std::vector<WireEndpoint> targets;
        auto add = [&](uint32_t ip, int port) {
            // Ports outside 1..65535, which settings.port plus the span can reach, are skipped.
            if (port <= 0 || port > 65535) return;
            WireEndpoint e{ip, static_cast<uint16_t>(port)};
            // A loopback address on our own port would be this socket, so it is skipped, and
            // duplicate endpoints are asked once.
            if ((ip >> 24) == 127 && e.port == link.port()) return;
            if (std::find(targets.begin(), targets.end(), e) == targets.end()) targets.push_back(e);
        };
        for (const OnlineAddress& a : settings.lobby_addresses) {
            // An address with port 0 is asked on each port of the span starting at settings.port,
            // and not at all when settings.port is 0.
            if (a.port != 0) {
                add(a.ip, a.port);
            } else if (settings.port != 0) {
                for (int i = 0; i < k_online_port_span; ++i) add(a.ip, settings.port + i);
            }
        }
        if (settings.discovery && settings.port != 0)
            for (int i = 0; i < k_online_port_span; ++i) add(0xFFFFFFFFu, settings.port + i);
        return targets;
    }

    // ---- Peers --------------------------------------------------------------------------------
    Peer* find_peer(uint64_t id) {
        for (auto& p : peers)
            if (p->id == id) return p.get();
        return nullptr;
    }

    bool in_lobby(uint64_t id) const { return lobby && contains(lobby->members, id); }

    // A new peer; when the table is full the one heard from longest ago that is not in the lobby
    // makes room (sessions still running are kept over those that are not).
    Peer* add_peer(uint64_t id, const WireEndpoint& at, uint32_t my_token) {
        // Lobby members are never evicted. Among the rest, a peer without an accepted session goes
        // before one with; otherwise the one heard from longest ago goes. Null when all sixteen
        // are lobby members.
        if (peers.size() >= static_cast<size_t>(kMaxPeers)) {
            auto worst = peers.end();
            for (auto it = peers.begin(); it != peers.end(); ++it) {
                if (in_lobby((*it)->id)) continue;
                if (worst == peers.end()) {
                    worst = it;
                    continue;
                }
                const bool a_live = (*it)->session == Session::Accepted;
                const bool b_live = (*worst)->session == Session::Accepted;
                if (a_live != b_live ? !a_live : (*it)->last_heard < (*worst)->last_heard) worst = it;
            }
            if (worst == peers.end()) return nullptr;
            // Any Peer* held for the evicted peer dangles from here on.
            peers.erase(worst);
        }
        auto p = std::make_unique<Peer>();
        // Room for every unacknowledged message up front, so send_p2p never allocates.
        p->unacked.reserve(kMaxUnacked);
        p->id = id;
        p->at = at;
        p->my_token = my_token;
        p->last_heard = now();
        // The full bucket refills from the moment the peer is met, not from the back end's start.
        p->budget.last = p->last_heard;
        peers.push_back(std::move(p));
        return peers.back().get();
    }

    // ---- Lobbies ------------------------------------------------------------------------------
    std::vector<WireMember> member_list() {
        // Needs a lobby. Members without a peer entry are left out, and a peer without a name is
        // listed as "?".
        std::vector<WireMember> out;
        for (uint64_t id : lobby->members) {
            if (id == self_id) {
                out.push_back({id, settings.persona});
            } else if (Peer* p = find_peer(id)) {
                out.push_back({id, p->name.empty() ? std::string("?") : p->name});
            }
        }
        return out;
    }

    void send_lobby_state() {
        // Owner only; it is also the heartbeat, since it resets last_beat.
        if (!lobby || !lobby->owned) return;
        WireMessage m;
        m.kind = WireKind::LobbyState;
        m.lobby = lobby->id;
        m.members = member_list();
        m.data = lobby->data;
        for (uint64_t id : lobby->members)
            if (id != self_id)
                if (Peer* p = find_peer(id)) send_to(*p, m);
        lobby->last_beat = now();
    }

    void chat_update(uint64_t changed, uint64_t by, uint32_t what) {
        LobbyChatUpdate_t update;
        update.m_ulSteamIDLobby = lobby ? lobby->id : 0;
        update.m_ulSteamIDUserChanged = changed;
        update.m_ulSteamIDMakingChange = by;
        update.m_rgfChatMemberStateChange = what;
        post_callback(update);
    }

    void drop_member(uint64_t id, uint32_t why) {
        // Needs a lobby. The member's own id is given as the one who made the change.
        auto& m = lobby->members;
        m.erase(std::remove(m.begin(), m.end(), id), m.end());
        chat_update(id, id, why);
    }

    // The owner is gone: this side stays alone in the lobby until the game leaves it.
    void orphan_lobby(uint32_t why) {
        // Needs a lobby. The members shrink to this side alone, and lobby_owner answers with self
        // from now on.
        const uint64_t owner = lobby->owner;
        lobby->orphaned = true;
        lobby->members = {self_id};
        chat_update(owner, owner, why);
    }

    void send_queries() {
        WireMessage q;
        q.kind = WireKind::LobbyQuery;
        // Every answer must carry this nonce; tick repeats the queries every kQueryRepeatMs until
        // the list window closes.
        q.nonce = list->nonce;
        for (const WireEndpoint& to : query_targets()) transmit(to, q);
        list->last_sent = now();
    }

    void send_join_request() {
        WireMessage m;
        m.kind = WireKind::JoinRequest;
        m.nonce = join->nonce;
        m.lobby = join->lobby;
        m.offered_token = join->my_token;
        m.name = settings.persona;
        transmit(join->at, m);
        join->last_sent = now();
    }

    void finish_join(EChatRoomEnterResponse response) {
        // Needs a join under way. The result is posted first and the attempt is then cleared, so a
        // later reply finds no join and is dropped.
        LobbyEnter_t enter;
        enter.m_ulSteamIDLobby = join->lobby;
        enter.m_EChatRoomEnterResponse = response;
        post_result(join->call, enter);
        join.reset();
    }

    void finish_list() {
        // Nobody answered at all (a copy of the game answers only while it has a lobby open): said
        // once, until a list is answered again.
        if (list->found.empty() && !silence_reported) {
            notice("no lobby address answered (asked %s)", addresses_asked().c_str());
            silence_reported = true;
        }
        if (!list->found.empty()) silence_reported = false;
        listed.clear();
        for (ListedLobby& l : list->found) {
            if (l.members >= l.max_members) continue;  // full: nobody could join it
            bool ok = true;
            for (const Filter& f : list->filters) ok = ok && passes(l.data, f);
            if (ok && listed.size() < static_cast<size_t>(k_online_max_listed_lobbies)) listed.push_back(std::move(l));
        }
        LobbyMatchList_t answer;
        answer.m_nLobbiesMatching = static_cast<uint32_t>(listed.size());
        post_result(list->call, answer);
        list.reset();
    }

    void leave(uint64_t id) {
        // A join under way to this lobby fails first. No callback is posted for this side's own
        // departure.
        if (join && join->lobby == id) finish_join(k_EChatRoomEnterResponseError);
        if (!lobby || lobby->id != id) return;
        WireMessage m;
        m.kind = WireKind::Leave;
        m.lobby = id;
        // The owner tells every member; a member tells only the owner, and an orphaned member
        // tells nobody, since the owner is gone.
        if (lobby->owned) {
            for (uint64_t member : lobby->members)
                if (member != self_id)
                    if (Peer* p = find_peer(member)) send_to(*p, m);
        } else if (!lobby->orphaned) {
            if (Peer* p = find_peer(lobby->owner)) send_to(*p, m);
        }
        lobby.reset();
    }

    // ---- Datagram handlers --------------------------------------------------------------------
    void on_query(const WireMessage& m, const WireEndpoint& from) {
        // Only the owner of a public lobby answers, within the shared answer budget.
        if (!lobby || !lobby->owned || !lobby->listed) return;  // nothing to offer
        if (!answers.take(now())) return count(WireDrop::RateLimited);
        WireMessage info;
        info.kind = WireKind::LobbyInfo;
        info.nonce = m.nonce;
        info.lobby = lobby->id;
        info.member_count = static_cast<uint8_t>(lobby->members.size());
        info.max_members = static_cast<uint8_t>(lobby->max_members);
        info.data = lobby->data;
        transmit(from, info);
    }

    void on_info(WireMessage& m, const WireEndpoint& from) {
        if (!list || m.nonce != list->nonce) return count(WireDrop::Unexpected);
        // Without discovery only the addresses asked may answer; with it any sender on the network
        // may.
        if (!settings.discovery) {
            const auto targets = query_targets();
            if (std::find(targets.begin(), targets.end(), from) == targets.end()) return count(WireDrop::Unexpected);
        }
        for (ListedLobby& l : list->found) {
            if (l.id != m.lobby) continue;
            // A lobby seen again is updated only from the same owner and address it was first
            // heard from.
            if (l.owner != m.sender || !(l.at == from)) return count(WireDrop::Unexpected);
            l.members = m.member_count;
            l.max_members = m.max_members;
            l.data = std::move(m.data);
            return;
        }
        // Beyond k_online_max_listed_lobbies new lobbies are counted and dropped.
        if (list->found.size() >= static_cast<size_t>(k_online_max_listed_lobbies)) return count(WireDrop::TooMany);
        list->found.push_back({m.lobby, m.sender, from, m.member_count, m.max_members, std::move(m.data)});
    }

    void on_join_request(const WireMessage& m, const WireEndpoint& from) {
        // Every answer spends the shared budget. The requester's offered token is echoed back as
        // our token so that on_join_reply can match it; a success also offers our my_token for the
        // joiner and sends the members and data.
        auto answer = [&](EChatRoomEnterResponse code, Peer* p) {
            if (!answers.take(now())) return count(WireDrop::RateLimited);
            WireMessage r;
            r.kind = WireKind::JoinReply;
            r.token = m.offered_token;
            r.nonce = m.nonce;
            r.lobby = m.lobby;
            r.answer = static_cast<uint8_t>(code);
            if (code == k_EChatRoomEnterResponseSuccess) {
                r.offered_token = p->my_token;
                r.members = member_list();
                r.data = lobby->data;
            }
            transmit(from, r);
        };
        // The checks run in order: lobby unknown, known peer at another address, member asking
        // again, lobby full, no room for a new peer.
        if (!lobby || !lobby->owned || lobby->id != m.lobby) return answer(k_EChatRoomEnterResponseDoesntExist, nullptr);
        Peer* p = find_peer(m.sender);
        if (p && !(p->at == from)) return answer(k_EChatRoomEnterResponseNotAllowed, nullptr);
        if (p && contains(lobby->members, m.sender)) {
            // Our answer went astray and the same join asks again; anything else is not that member.
            if (p->their_token != m.offered_token) return answer(k_EChatRoomEnterResponseNotAllowed, nullptr);
            return answer(k_EChatRoomEnterResponseSuccess, p);
        }
        if (static_cast<int>(lobby->members.size()) >= lobby->max_members) return answer(k_EChatRoomEnterResponseFull, nullptr);
        if (!p) p = add_peer(m.sender, from, random_token());
        if (!p) return answer(k_EChatRoomEnterResponseError, nullptr);
        // Our later datagrams carry what the joiner offered, the token its side keeps as
        // join->my_token.
        p->their_token = m.offered_token;
        p->name = m.name;
        p->last_heard = now();
        lobby->members.push_back(m.sender);
        chat_update(m.sender, m.sender, k_EChatMemberStateChangeEntered);
        answer(k_EChatRoomEnterResponseSuccess, p);
    }

    void on_join_reply(const WireMessage& m, const WireEndpoint& from) {
        // A reply must match the attempt in every field, including the owner's id, the address
        // asked and the token we offered.
        if (!join || m.nonce != join->nonce || m.lobby != join->lobby || !(from == join->at) || m.sender != join->owner ||
            m.token != join->my_token)
            return count(WireDrop::Unexpected);
        // A refusal reaches the game as the owner's own response code.
        if (m.answer != k_EChatRoomEnterResponseSuccess)
            return finish_join(static_cast<EChatRoomEnterResponse>(m.answer));
        bool self_listed = false;
        for (const WireMember& member : m.members) self_listed = self_listed || member.id == self_id;
        Peer* p = find_peer(m.sender);
        // The owner must come first in the member list and this side must be in it.
        if (m.members.front().id != m.sender || !self_listed || (p && !(p->at == from))) {
            count(WireDrop::BadField);
            return finish_join(k_EChatRoomEnterResponseError);
        }
        // The owner's later datagrams must carry join->my_token, the token offered in the request.
        if (!p) p = add_peer(m.sender, from, join->my_token);
        if (!p) return finish_join(k_EChatRoomEnterResponseError);
        p->their_token = m.offered_token;
        p->name = m.members.front().name;
        p->last_heard = now();
        Lobby l;
        l.id = m.lobby;
        l.owner = m.sender;
        // The reply carries no member limit, so a member side keeps the wire maximum.
        l.max_members = k_wire_max_members;
        for (const WireMember& member : m.members) l.members.push_back(member.id);
        l.data = m.data;
        l.last_beat = now();
        lobby = std::move(l);
        finish_join(k_EChatRoomEnterResponseSuccess);
    }

    void on_lobby_state(const WireMessage& m) {
        // Accepted only from our owner, about the lobby we joined, while it is not orphaned.
        if (!lobby || lobby->owned || lobby->orphaned || lobby->id != m.lobby || lobby->owner != m.sender ||
            m.members.front().id != m.sender)
            return count(WireDrop::Unexpected);
        bool still_in = false;
        for (const WireMember& member : m.members) still_in = still_in || member.id == self_id;
        // A list without this side means the owner dropped us.
        if (!still_in) return orphan_lobby(k_EChatMemberStateChangeLeft);
        if (Peer* owner = find_peer(m.sender)) owner->name = m.members.front().name;
        std::vector<uint64_t> ids;
        for (const WireMember& member : m.members) ids.push_back(member.id);
        // Any change of members, departures included, posts one Entered update naming the owner.
        if (ids != lobby->members) {
            lobby->members = ids;
            chat_update(m.sender, m.sender, k_EChatMemberStateChangeEntered);
        }
        if (m.data != lobby->data) {
            lobby->data = m.data;
            LobbyDataUpdate_t update;
            update.m_ulSteamIDLobby = lobby->id;
            // The lobby's own id in the member field marks the update as one of lobby data.
            update.m_ulSteamIDMember = lobby->id;
            update.m_bSuccess = 1;
            post_callback(update);
        }
    }

    void on_member_alive(const WireMessage& m, Peer& p) {
        // A member of our owned lobby only refreshes last_heard, which handle_datagram has already
        // done.
        if (lobby && lobby->owned && lobby->id == m.lobby && contains(lobby->members, m.sender)) return;
        count(WireDrop::Unexpected);
        // Someone who thinks it is still in a lobby of ours that it is not in: tell it, once a second.
        const int64_t t = now();
        if (t - p.last_notice < kNoticeGapMs) return;
        p.last_notice = t;
        WireMessage leave_note;
        leave_note.kind = WireKind::Leave;
        leave_note.lobby = m.lobby;
        send_to(p, leave_note);
    }

    void on_leave(const WireMessage& m) {
        if (!lobby || lobby->id != m.lobby) return count(WireDrop::Unexpected);
        if (lobby->owned) {
            // The owner drops a member that leaves; a member orphans its lobby when the owner
            // leaves; anything else is counted.
            if (!contains(lobby->members, m.sender)) return count(WireDrop::Unexpected);
            drop_member(m.sender, k_EChatMemberStateChangeLeft);
        } else if (m.sender == lobby->owner && !lobby->orphaned) {
            orphan_lobby(k_EChatMemberStateChangeLeft);
        } else {
            count(WireDrop::Unexpected);
        }
    }

    void send_refusal(Peer& p) {
        const int64_t t = now();
        // Shares last_notice with on_member_alive, so the two notices together go out at most once
        // a second.
        if (t - p.last_notice < kNoticeGapMs) return;
        p.last_notice = t;
        WireMessage m;
        m.kind = WireKind::P2PRefused;
        send_to(p, m);
    }

    // Puts a message where its session sends it; false when there is no room (a reliable one is
    // then not acknowledged, so it comes again).
    bool deliver(Peer& p, Message& body) {
        switch (p.session) {
            case Session::Refused:
                count(WireDrop::Refused);
                send_refusal(p);
                // Consumed, so the sequence advances and the sender stops resending.
                return true;  // consumed: the sender's reliable stream stays in step
            case Session::None:
            case Session::Pending:
                // An empty body means the pool ran out; like a full queue, it counts as QueueFull
                // and returns false.
                if (p.held.full() || !body) return count(WireDrop::QueueFull), false;
                p.held.push_back(std::move(body));
                return true;
            case Session::Accepted:
                if (received.full() || !body) return count(WireDrop::QueueFull), false;
                received.push_back(Received{p.id, std::move(body)});
                return true;
        }
        return false;
    }

    // Bit k of the mask says sequence next_expected + 1 + k is held early. Example: next_expected
    // 5 with 7 and 9 held gives bits 1 and 3.
    void send_ack(Peer& p) {
        WireMessage ack;
        ack.kind = WireKind::P2PAck;
        ack.ack_next = p.next_expected;
        for (const uint32_t sequence : p.early_sequence) {
            const uint32_t offset = sequence - p.next_expected - 1;
            if (sequence != 0 && offset < 64) ack.ack_mask |= uint64_t{1} << offset;
        }
        send_to(p, ack);
    }

    void on_data(WireMessage& m, Peer& p) {
        // A peer past its budget loses the message, unacknowledged, so a reliable one comes again.
        if (!p.budget.take(now())) return count(WireDrop::RateLimited);
        if (p.session == Session::None) {
            p.session = Session::Pending;
            P2PSessionRequest_t request;
            request.m_steamIDRemote = CSteamID{p.id};
            // When the queue is full, request_posted stays false and tick posts the request later.
            p.request_posted = post_callback(request);
        }
        if (!m.reliable) {
            // Unreliable messages carry no sequence and are never acknowledged.
            Message body(pool, m.body.data(), m.body.size());
            deliver(p, body);
            return;
        }
        const uint32_t sequence = m.sequence;
        // A copy of one already handed over is acknowledged again so that the sender stops
        // resending it.
        if (sequence < p.next_expected) return send_ack(p);  // a copy of one already handed over
        // Example: with next_expected 10, sequence 73 is kept early and 74 is dropped.
        if (sequence - p.next_expected >= kReorderWindow) return count(WireDrop::QueueFull);
        if (sequence == p.next_expected) {
            Message body(pool, m.body.data(), m.body.size());
            // Without room the message is not acknowledged and next_expected stays, so the
            // sender's resend retries it.
            if (!deliver(p, body)) return;
            ++p.next_expected;
            // Then hands over every early message that now follows without a gap, stopping at the
            // first that finds no room, which stays in its slot.
            for (size_t slot = p.next_expected % kReorderWindow; p.early_sequence[slot] == p.next_expected;
                 slot = p.next_expected % kReorderWindow) {
                if (!deliver(p, p.early[slot])) break;
                p.early_sequence[slot] = 0;
                ++p.next_expected;
            }
        } else {
            const size_t slot = sequence % kReorderWindow;
            // Within the window no two waiting sequences share a slot; a copy already held is not
            // stored again.
            if (p.early_sequence[slot] != sequence) {
                Message body(pool, m.body.data(), m.body.size());
                if (!body) return count(WireDrop::QueueFull);
                p.early[slot] = std::move(body);
                p.early_sequence[slot] = sequence;
            }
        }
        send_ack(p);
    }

    void on_ack(const WireMessage& m, Peer& p) {
        const size_t before = p.unacked.size();
        auto acked = [&](const Unacked& u) {
            // A message is acknowledged when it is below ack_next or its bit in the mask is set.
            if (u.sequence < m.ack_next) return true;
            const uint32_t offset = u.sequence - m.ack_next - 1;
            return u.sequence > m.ack_next && offset < 64 && ((m.ack_mask >> offset) & 1) != 0;
        };
        p.unacked.erase(std::remove_if(p.unacked.begin(), p.unacked.end(), acked), p.unacked.end());
        // Any acknowledgement clears the stall report, so a later stall is reported again.
        if (p.unacked.size() != before) p.stall_reported = false;
    }

    void on_refused(Peer& p) {
        const int64_t t = now();
        // The game hears of a refusal at most once a second per peer.
        if (t - p.last_fail_posted < kNoticeGapMs) return;
        p.last_fail_posted = t;
        P2PSessionConnectFail_t fail;
        fail.m_steamIDRemote = CSteamID{p.id};
        fail.m_eP2PSessionError = k_EP2PSessionErrorRefused;
        post_callback(fail);
    }

    void accept(Peer& p) {
        if (p.session == Session::Accepted) return;
        p.session = Session::Accepted;
        while (!p.held.empty()) {
            Message body = p.held.pop_front();
            // Held messages keep their order; those that find received full are counted and
            // dropped.
            if (received.full()) {
                count(WireDrop::QueueFull);
            } else {
                received.push_back(Received{p.id, std::move(body)});
            }
        }
    }

    // ---- Timers -------------------------------------------------------------------------------
    void tick(int64_t t) {
        // The held-back datagram goes out once it has waited kLateDatagramMs, even when nothing
        // else is sent.
        if (late && t - late_since >= kLateDatagramMs) send_late();
        if (list) {
            if (t - list->started >= settings.list_window_ms) {
                finish_list();
            } else if (t - list->last_sent >= kQueryRepeatMs) {
                send_queries();
            }
        }
        if (join) {
            if (t - join->started >= settings.join_timeout_ms) {
                // A join answered by nobody within join_timeout_ms ends as DoesntExist.
                finish_join(k_EChatRoomEnterResponseDoesntExist);  // the lobby has vanished
            } else if (t - join->last_sent >= settings.resend_ms) {
                send_join_request();
            }
        }
        if (lobby && lobby->owned) {
            // A member dropped here leaves the list: the pass walks a copy of it, made in place.
            std::array<uint64_t, k_wire_max_members> members{};
            const size_t count = std::min(lobby->members.size(), members.size());
            std::copy_n(lobby->members.begin(), count, members.begin());
            for (size_t i = 0; i < count; ++i) {
                const uint64_t id = members[i];
                if (id == self_id) continue;
                Peer* p = find_peer(id);
                // A member that has no peer entry, or has been silent longer than
                // member_timeout_ms, is dropped as disconnected.
                if (!p || t - p->last_heard > settings.member_timeout_ms)
                    drop_member(id, k_EChatMemberStateChangeDisconnected);
            }
            if (t - lobby->last_beat >= settings.heartbeat_ms) send_lobby_state();
        } else if (lobby && !lobby->orphaned) {
            // A member orphans its lobby when the owner falls silent; otherwise it tells the owner
            // it is alive each heartbeat, which keeps it from being dropped on the owner's side.
            Peer* owner = find_peer(lobby->owner);
            if (!owner || t - owner->last_heard > settings.member_timeout_ms) {
                orphan_lobby(k_EChatMemberStateChangeDisconnected);
            } else if (t - lobby->last_beat >= settings.heartbeat_ms) {
                WireMessage alive;
                alive.kind = WireKind::MemberAlive;
                alive.lobby = lobby->id;
                send_to(*owner, alive);
                lobby->last_beat = t;
            }
        }
        for (auto& peer : peers) {
            Peer& p = *peer;
            int burst = 0;
            // unacked stays in sequence order, since sends append and acks only erase, so the
            // oldest are resent first.
            for (Unacked& u : p.unacked) {
                if (t - u.last_sent < settings.resend_ms) continue;
                send_to(p, outgoing_data(u.body.data(), u.body.size(), true, u.sequence));
                u.last_sent = t;
                if (++burst >= kResendBurst) break;
            }
            // The game hears once, as a Timeout failure, when the oldest message has waited
            // stall_report_ms, and again only after an acknowledgement clears the report.
            if (!p.unacked.empty() && !p.stall_reported && t - p.unacked.front().first_sent >= settings.stall_report_ms) {
                P2PSessionConnectFail_t fail;
                fail.m_steamIDRemote = CSteamID{p.id};
                fail.m_eP2PSessionError = k_EP2PSessionErrorTimeout;
                p.stall_reported = post_callback(fail);
            }
            // Retries a session request that found the event queue full.
            if (p.session == Session::Pending && !p.request_posted) {
                P2PSessionRequest_t request;
                request.m_steamIDRemote = CSteamID{p.id};
                p.request_posted = post_callback(request);
            }
        }
    }

    // ---- Store --------------------------------------------------------------------------------
    void ensure_store() {
        // Loaded once, on the first call that needs it.
        if (store_loaded) return;
        store = load_store(settings.store_path);
        store_loaded = true;
    }

    bool save() {
        const bool ok = save_store(settings.store_path, store);
        // A failed save is told once; the store stays in memory and the next save writes it all.
        if (!ok && !store_failure_reported) {
            std::fprintf(stderr, "%s: could not be written; achievements and scores are kept until the next try\n",
                         string_to_utf8(settings.store_path).c_str());
            store_failure_reported = true;
        }
        return ok;
    }

    StoredBoard* board(SteamLeaderboard_t handle) {
        // Handles are indices plus one, so 0 and anything past the last board give null.
        if (handle == 0 || handle > store.boards.size()) return nullptr;
        return &store.boards[static_cast<size_t>(handle - 1)];
    }

    uint64_t row_user(const std::string& persona) const {
        if (persona == settings.persona) return self_id;
        // A persona always maps to the same id: the low 56 bits of its hash with bit 56 set. An id
        // equal to ours has its lowest bit flipped.
        uint64_t id = (fnv64(persona) & 0x00FFFFFFFFFFFFFFull) | 0x0100000000000000ull;
        return id == self_id ? id ^ 1 : id;
    }
};

// ---- OnlineBackend --------------------------------------------------------------------------------

OnlineBackend::OnlineBackend(OnlineSettings settings) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.settings = std::move(settings);
    // Room for the largest message and datagram up front, so the message path never allocates.
    s.incoming.message.body.reserve(k_wire_max_message);
    s.outgoing_bytes.reserve(k_wire_max_datagram);
    s.outgoing.body.reserve(k_wire_max_message);
    // A persona that may not go on the wire is replaced by the login name.
    if (!online_text_ok(s.settings.persona, k_wire_max_text, false)) s.settings.persona = online_login_name();
    std::random_device device;
    // Two device draws and the clock are mixed, so two copies started together get different ids.
    s.random.seed((static_cast<uint64_t>(device()) << 32) ^ device() ^
                  static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    s.faults.seed(s.settings.fault_seed);
    s.self_id = s.random_id();
    s.loss_percent = std::clamp(s.settings.loss_percent, 0, 100);
    s.reorder_percent = std::clamp(s.settings.reorder_percent, 0, 100);
    s.drop_from_ms = static_cast<int64_t>(s.settings.drop_from_s * 1000.0);
    s.drop_until_ms = static_cast<int64_t>(s.settings.drop_until_s * 1000.0);
    // The log is this run's alone: a run with nothing to say leaves it empty, not with the lines
    // of a run before (a port that was taken then).
    if (!s.settings.log_path.empty()) {
        if (std::FILE* log = std::fopen(s.settings.log_path.c_str(), "w")) std::fclose(log);
    }
}

OnlineBackend::~OnlineBackend() {
    // Callbacks that outlive the back end must not reach it through registered_with_.
    for (auto& [kind, callback] : state_->callbacks) callback->registered_with_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

void OnlineBackend::run_callbacks() {
    State& s = *state_;
    if (s.stopped) return;
    pump();
    if (s.events.empty()) return;
    std::deque<Event> batch;
    // Events posted while this batch runs, such as answers to calls made by a callback, wait for
    // the next run.
    batch.swap(s.events);
    for (Event& event : batch) {
        std::visit(
            [&](auto& body) {
                using Body = std::decay_t<decltype(body)>;
                void* param = &body;
                if (event.call != 0) {
                    auto& slots = call_result_slots();
                    for (auto it = slots.begin(); it != slots.end(); ++it) {
                        if (it->call != event.call) continue;
                        CCallbackBase* result = it->result;
                        // Erased before Run, so the result may register again for another call.
                        slots.erase(it);
                        result->Run(param, event.io_failure, event.call);
                        return;
                    }
                    // Answers to calls nobody waits for are dropped.
                    return;  // nobody waits for this answer any more
                }
                // Callbacks may unregister one another while running: each is checked before its turn.
                std::vector<CCallbackBase*> listeners;
                for (auto& [kind, callback] : s.callbacks)
                    if (kind == Body::k_iCallback) listeners.push_back(callback);
                for (CCallbackBase* callback : listeners) {
                    const bool still = std::any_of(s.callbacks.begin(), s.callbacks.end(),
                                                   [&](const auto& entry) { return entry.second == callback; });
                    if (still) callback->Run(param);
                }
            },
            event.body);
    }
}

void OnlineBackend::pump() {
    State& s = *state_;
    if (s.stopped || !s.link.is_open()) return;
    uint8_t buffer[2048];
    // At most kPumpBudget datagrams per pump; tick runs afterwards even when none came.
    for (int i = 0; i < kPumpBudget; ++i) {
        WireEndpoint from;
        const long size = s.link.receive(buffer, sizeof buffer, from);
        if (size < 0) break;
        // A datagram beyond k_wire_max_datagram is counted and skipped without parsing.
        if (static_cast<size_t>(size) > k_wire_max_datagram) {
            s.count(WireDrop::Oversize);
            continue;
        }
        handle_datagram(buffer, static_cast<size_t>(size), from);
    }
    s.tick(s.now());
}

void OnlineBackend::shutdown() {
    State& s = *state_;
    if (s.stopped) return;
    // The lobby is left first, which also tells its other side.
    if (s.lobby) s.leave(s.lobby->id);
    if (s.join) s.finish_join(k_EChatRoomEnterResponseError);
    s.list.reset();
    s.link.close();
    s.peers.clear();
    s.received.clear();
    s.events.clear();
    s.late = false;
    s.stopped = true;
}

// Only the flag is reset; the socket reopens through ensure_link on the next call that needs it,
// and peers are met afresh.
void OnlineBackend::restart() { state_->stopped = false; }
bool OnlineBackend::running() const { return !state_->stopped; }
const OnlineSettings& OnlineBackend::settings() const { return state_->settings; }
CSteamID OnlineBackend::self() const { return CSteamID{state_->self_id}; }
bool OnlineBackend::socket_open() const { return state_->link.is_open(); }
uint16_t OnlineBackend::port() const { return state_->link.port(); }
CSteamID OnlineBackend::current_lobby() const { return CSteamID{state_->lobby ? state_->lobby->id : 0}; }
int64_t OnlineBackend::elapsed_ms() const { return state_->now(); }
uint64_t OnlineBackend::drops(WireDrop reason) const {
    const auto index = static_cast<size_t>(reason);
    // A reason outside the table counts as 0.
    return index < state_->drop_counts.size() ? state_->drop_counts[index] : 0;
}
uint64_t OnlineBackend::drops_total() const {
    uint64_t total = 0;
    for (uint64_t n : state_->drop_counts) total += n;
    return total;
}
uint64_t OnlineBackend::induced_losses() const { return state_->losses; }

void OnlineBackend::set_induced_faults(int loss_percent, int reorder_percent) {
    state_->loss_percent = std::clamp(loss_percent, 0, 100);
    state_->reorder_percent = std::clamp(reorder_percent, 0, 100);
}

void OnlineBackend::set_drop_window_ms(int64_t from_ms, int64_t until_ms) {
    state_->drop_from_ms = from_ms;
    state_->drop_until_ms = until_ms;
}

void OnlineBackend::handle_datagram(const uint8_t* data, size_t size, const WireEndpoint& from) {
    State& s = *state_;
    if (s.stopped) return;
    // Drop window, parse errors and our own echoes are refused first.
    if (s.in_drop_window(s.now())) return s.count(WireDrop::TestWindow);
    WireParse& parsed = s.incoming;
    parse_datagram(data, size, from, parsed);
    if (!parsed.ok) return s.count(parsed.reason);
    WireMessage& m = parsed.message;
    if (m.sender == s.self_id) return s.count(WireDrop::OwnEcho);
    // These four come from strangers and carry their own checks.
    switch (m.kind) {
        case WireKind::LobbyQuery: return s.on_query(m, from);
        case WireKind::LobbyInfo: return s.on_info(m, from);
        case WireKind::JoinRequest: return s.on_join_request(m, from);
        case WireKind::JoinReply: return s.on_join_reply(m, from);
        default: break;
    }
    // Everything else comes only from a peer we met, from where we met it, with our token.
    Peer* p = s.find_peer(m.sender);
    if (!p) return s.count(WireDrop::UnknownSender);
    if (!(p->at == from)) return s.count(WireDrop::WrongAddress);
    // last_heard moves only once the sender, its address and its token have all matched.
    if (m.token != p->my_token) return s.count(WireDrop::WrongToken);
    p->last_heard = s.now();
    switch (m.kind) {
        case WireKind::LobbyState: return s.on_lobby_state(m);
        case WireKind::MemberAlive: return s.on_member_alive(m, *p);
        case WireKind::Leave: return s.on_leave(m);
        case WireKind::P2PData: return s.on_data(m, *p);
        case WireKind::P2PAck: return s.on_ack(m, *p);
        case WireKind::P2PRefused: return s.on_refused(*p);
        default: return;
    }
}

void OnlineBackend::meet_for_tests(CSteamID peer, const WireEndpoint& at, uint32_t my_token, uint32_t their_token,
                                   bool as_member) {
    State& s = *state_;
    // Ids 0 or our own and tokens of 0 are refused.
    if (peer.id == 0 || peer.id == s.self_id || my_token == 0 || their_token == 0) return;
    Peer* p = s.find_peer(peer.id);
    if (!p) p = s.add_peer(peer.id, at, my_token);
    if (!p) return;
    p->at = at;
    p->my_token = my_token;
    p->their_token = their_token;
    p->name = "peer";
    if (!as_member) return;
    if (!s.lobby || !s.lobby->owned) {
        Lobby l;
        l.id = k_online_test_lobby;
        l.owner = s.self_id;
        l.owned = true;
        l.members = {s.self_id};
        l.last_beat = s.now();
        s.lobby = std::move(l);
    }
    // The test lobby takes at most one peer besides this side.
    if (!contains(s.lobby->members, peer.id) && s.lobby->members.size() < 2) s.lobby->members.push_back(peer.id);
}

// ---- Matchmaking ----------------------------------------------------------------------------------

SteamAPICall_t OnlineBackend::create_lobby(ELobbyType type, int max_members) {
    State& s = *state_;
    // A handle is spent even when the answer is a failure, which reaches the game as a result.
    if (!s.can_start_call()) return k_uAPICallInvalid;
    const SteamAPICall_t call = g_next_call++;
    LobbyCreated_t created;
    if (!s.ensure_link()) {
        created.m_eResult = k_EResultNoConnection;
        s.post_result(call, created);
        return call;
    }
    // Making a lobby leaves the current one, telling its other side.
    if (s.lobby) s.leave(s.lobby->id);
    Lobby l;
    l.id = s.random_id();
    l.owner = s.self_id;
    l.owned = true;
    l.listed = type == k_ELobbyTypePublic;
    // Clamped to 1..k_wire_max_members; only a public lobby answers queries.
    l.max_members = std::clamp(max_members, 1, k_wire_max_members);
    l.members = {s.self_id};
    l.last_beat = s.now();
    s.lobby = std::move(l);
    created.m_eResult = k_EResultOK;
    created.m_ulSteamIDLobby = s.lobby->id;
    s.post_result(call, created);
    return call;
}

void OnlineBackend::add_string_filter(const char* key, const char* value, ELobbyComparison comparison) {
    State& s = *state_;
    // Up to kMaxFilters filters, kept for the next request_lobby_list, which takes them all.
    if (s.stopped || !key || !value || s.next_filters.size() >= kMaxFilters) return;
    const std::string k(key, strnlen(key, 256));
    const std::string v(value, strnlen(value, 256));
    if (!online_text_ok(k, k_wire_max_text, false) || !online_text_ok(v, k_wire_max_text, true)) return;
    s.next_filters.push_back({k, v, comparison});
}

SteamAPICall_t OnlineBackend::request_lobby_list() {
    State& s = *state_;
    if (!s.can_start_call()) return k_uAPICallInvalid;
    const SteamAPICall_t call = g_next_call++;
    std::vector<Filter> filters = std::move(s.next_filters);
    // Cleared after the move, so the next list starts without filters.
    s.next_filters.clear();
    if (!s.ensure_link()) {
        s.post_result(call, LobbyMatchList_t{}, true);
        return call;
    }
    // A list still waiting is answered as an I/O failure and replaced.
    if (s.list) s.post_result(s.list->call, LobbyMatchList_t{}, true);  // overtaken by this one
    ListRequest request;
    request.call = call;
    request.nonce = s.random_token();
    request.started = s.now();
    request.filters = std::move(filters);
    s.list = std::move(request);
    s.send_queries();
    return call;
}

CSteamID OnlineBackend::lobby_by_index(int index) {
    const State& s = *state_;
    if (s.stopped || index < 0 || static_cast<size_t>(index) >= s.listed.size()) return {};
    return CSteamID{s.listed[static_cast<size_t>(index)].id};
}

SteamAPICall_t OnlineBackend::join_lobby(CSteamID lobby) {
    State& s = *state_;
    if (!s.can_start_call()) return k_uAPICallInvalid;
    const SteamAPICall_t call = g_next_call++;
    LobbyEnter_t enter;
    enter.m_ulSteamIDLobby = lobby.id;
    // Joining the lobby this side is already in succeeds at once.
    if (s.lobby && s.lobby->id == lobby.id && lobby.id != 0 && !s.lobby->orphaned) {
        enter.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseSuccess;
        s.post_result(call, enter);
        return call;
    }
    const ListedLobby* listed = nullptr;
    for (const ListedLobby& l : s.listed)
        if (l.id == lobby.id) listed = &l;
    // Only lobbies in the last answered list can be joined, since only they carry an owner and an
    // address.
    if (!listed || lobby.id == 0) {
        enter.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseDoesntExist;
        s.post_result(call, enter);
        return call;
    }
    if (!s.ensure_link()) {
        enter.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseError;
        s.post_result(call, enter);
        return call;
    }
    const JoinAttempt attempt{call, s.random_token(), listed->id, listed->owner, listed->at, 0, s.now(), 0};
    // The current lobby is left and any earlier join fails before this one starts.
    if (s.lobby) s.leave(s.lobby->id);
    if (s.join) s.finish_join(k_EChatRoomEnterResponseError);  // overtaken by this one
    s.join = attempt;
    Peer* known = s.find_peer(attempt.owner);
    // A known owner keeps its peer entry and my_token, so the owner's datagrams carrying
    // join->my_token must match that token.
    s.join->my_token = known ? known->my_token : s.random_token();
    s.send_join_request();
    return call;
}

void OnlineBackend::leave_lobby(CSteamID lobby) {
    State& s = *state_;
    if (s.stopped || lobby.id == 0) return;
    s.leave(lobby.id);
}

int OnlineBackend::lobby_member_count(CSteamID lobby) {
    State& s = *state_;
    if (s.stopped) return 0;
    // Pumps first so the count includes joins and departures heard since the last pump.
    pump();
    return s.lobby && s.lobby->id == lobby.id ? static_cast<int>(s.lobby->members.size()) : 0;
}

CSteamID OnlineBackend::lobby_member(CSteamID lobby, int index) {
    const State& s = *state_;
    if (s.stopped || !s.lobby || s.lobby->id != lobby.id || index < 0 ||
        static_cast<size_t>(index) >= s.lobby->members.size())
        return {};
    return CSteamID{s.lobby->members[static_cast<size_t>(index)]};
}

CSteamID OnlineBackend::lobby_owner(CSteamID lobby) {
    const State& s = *state_;
    if (s.stopped || lobby.id == 0) return {};
    // An orphaned lobby is owned by this side from the game's view.
    if (s.lobby && s.lobby->id == lobby.id) return CSteamID{s.lobby->orphaned ? s.self_id : s.lobby->owner};
    for (const ListedLobby& l : s.listed)
        if (l.id == lobby.id) return CSteamID{l.owner};
    return {};
}

const char* OnlineBackend::lobby_data(CSteamID lobby, const char* key) {
    const State& s = *state_;
    if (s.stopped || !key || lobby.id == 0) return "";
    const std::string_view k(key, strnlen(key, 256));
    const std::vector<WireDatum>* data = nullptr;
    // Our own lobby first, then the last list. The pointer returned points into the stored value,
    // so a later change of that datum or lobby may leave it dangling.
    if (s.lobby && s.lobby->id == lobby.id) {
        data = &s.lobby->data;
    } else {
        for (const ListedLobby& l : s.listed)
            if (l.id == lobby.id) data = &l.data;
    }
    if (!data) return "";
    const std::string* value = find_datum(*data, k);
    return value ? value->c_str() : "";
}

bool OnlineBackend::set_lobby_data(CSteamID lobby, const char* key, const char* value) {
    State& s = *state_;
    // Only the owner sets data; every change goes out to the members at once.
    if (s.stopped || !key || !value || !s.lobby || !s.lobby->owned || s.lobby->id != lobby.id) return false;
    const std::string k(key, strnlen(key, 256));
    const std::string v(value, strnlen(value, 256));
    if (!online_text_ok(k, k_wire_max_text, false) || !online_text_ok(v, k_wire_max_text, true)) return false;
    auto& data = s.lobby->data;
    auto it = std::find_if(data.begin(), data.end(), [&](const WireDatum& d) { return d.key == k; });
    if (it != data.end()) {
        // An unchanged value succeeds without sending.
        if (it->value == v) return true;
        it->value = v;
    } else {
        if (data.size() >= static_cast<size_t>(k_wire_max_lobby_data)) return false;
        data.push_back({k, v});
    }
    s.send_lobby_state();
    return true;
}

// ---- Peer-to-peer -----------------------------------------------------------------------------------

bool OnlineBackend::send_p2p(CSteamID remote, const void* data, uint32_t size, EP2PSend type, int channel) {
    State& s = *state_;
    // Only channel 0 and sizes 1 to k_wire_max_message; the peer must be known, since it is the
    // only place an address comes from.
    if (s.stopped || channel != 0 || !data || size == 0 || size > k_wire_max_message || !s.link.is_open()) return false;
    Peer* p = s.find_peer(remote.id);
    if (!p) return false;  // never met: there is no address to send to
    s.accept(*p);          // talking to someone accepts what they say back
    const auto* bytes = static_cast<const uint8_t*>(data);
    const bool reliable = type == k_EP2PSendReliable || type == k_EP2PSendReliableWithBuffering;
    uint32_t sequence = 0;
    if (reliable) {
        // With kMaxUnacked messages in flight reliable sends fail until acknowledgements come.
        if (p->unacked.size() >= kMaxUnacked) return false;
        Message kept(s.pool, bytes, size);
        if (!kept) return false;
        const int64_t t = s.now();
        sequence = p->next_send++;
        // The kept copy is resent by tick until acknowledged; an unreliable send has no copy and
        // uses sequence 0.
        p->unacked.push_back(Unacked{sequence, std::move(kept), t, t});
    }
    // True even when transmit dropped the datagram; a reliable message is then resent.
    s.send_to(*p, s.outgoing_data(bytes, size, reliable, sequence));
    return true;
}

bool OnlineBackend::p2p_available(uint32_t* size, int channel) {
    State& s = *state_;
    if (s.stopped || channel != 0) return false;
    // Read the network only once the game has taken everything: a flood cannot keep it reading.
    if (s.received.empty()) pump();
    if (s.received.empty()) return false;
    if (size) *size = static_cast<uint32_t>(s.received.front().body.size());
    return true;
}

bool OnlineBackend::read_p2p(void* dest, uint32_t capacity, uint32_t* size, CSteamID* remote, int channel) {
    State& s = *state_;
    if (s.stopped || channel != 0 || s.received.empty()) return false;
    // The message is consumed even when capacity is smaller, in which case the rest is cut off.
    // size reports 0 when dest is null.
    const Received message = s.received.pop_front();
    const uint32_t n = std::min<uint32_t>(capacity, static_cast<uint32_t>(message.body.size()));
    if (dest && n > 0) std::memcpy(dest, message.body.data(), n);
    if (size) *size = dest ? n : 0;
    if (remote) *remote = CSteamID{message.from};
    return true;
}

bool OnlineBackend::accept_session(CSteamID remote) {
    State& s = *state_;
    if (s.stopped) return false;
    Peer* p = s.find_peer(remote.id);
    if (!p) return false;
    // A peer outside the lobby is refused and everything it sent so far is dropped.
    if (!s.in_lobby(remote.id)) {
        // Only someone in this side's lobby may talk to it: everything it sent so far is dropped.
        for (size_t i = 0; i < p->held.size(); ++i) s.count(WireDrop::Refused);
        p->held.clear();
        p->session = Session::Refused;
        s.send_refusal(*p);
        return false;
    }
    s.accept(*p);
    return true;
}

// ---- Friends ----------------------------------------------------------------------------------------

const char* OnlineBackend::persona_name() { return state_->stopped ? "" : state_->settings.persona.c_str(); }

const char* OnlineBackend::friend_persona_name(CSteamID user) {
    State& s = *state_;
    if (s.stopped || user.id == 0) return "";
    // Ourselves, then the peers, then the rows of the kept downloads.
    if (user.id == s.self_id) return s.settings.persona.c_str();
    if (Peer* p = s.find_peer(user.id)) return p->name.c_str();
    for (const Download& d : s.downloads)
        for (size_t i = 0; i < d.rows.size(); ++i)
            if (d.rows[i].m_steamIDUser.id == user.id) return d.names[i].c_str();
    return "";
}

// ---- User stats -------------------------------------------------------------------------------------

bool OnlineBackend::request_current_stats() {
    State& s = *state_;
    if (!s.can_start_call()) return false;
    s.ensure_store();
    // Loads the store and answers at once. The answer is posted as a callback but may use the
    // answer reserve.
    s.stats_ready = true;
    UserStatsReceived_t received;
    received.m_nGameID = k_online_app_id;
    received.m_eResult = k_EResultOK;
    received.m_steamIDUser = CSteamID{s.self_id};
    s.post(Event{0, false, received}, true);
    return true;
}

bool OnlineBackend::get_achievement(const char* name, bool* achieved) {
    State& s = *state_;
    if (s.stopped || !s.stats_ready || !valid_api_name(name)) return false;
    bool value = false;
    // An unknown achievement reads as not achieved and still succeeds; with duplicate names the
    // last one wins.
    for (const StoredAchievement& a : s.store.achievements)
        if (a.name == name) value = a.achieved;
    if (achieved) *achieved = value;
    return true;
}

// An unknown name is added while there is room. The unlock time is set on achieving and cleared to
// 0 on clearing.
bool OnlineBackend::set_achievement(const char* name, bool achieved) {
    State& s = *state_;
    if (s.stopped || !s.stats_ready || !valid_api_name(name)) return false;
    auto& list = s.store.achievements;
    auto it = std::find_if(list.begin(), list.end(), [&](const StoredAchievement& a) { return a.name == name; });
    if (it == list.end()) {
        if (list.size() >= static_cast<size_t>(k_store_max_achievements)) return false;
        list.push_back({name, false, 0});
        it = list.end() - 1;
    }
    if (it->achieved != achieved) {
        it->achieved = achieved;
        it->unlock_time = achieved ? static_cast<uint32_t>(std::time(nullptr)) : 0;
        // Remembered for store_stats, which posts one UserAchievementStored per name.
        if (achieved && std::find(s.unstored.begin(), s.unstored.end(), it->name) == s.unstored.end())
            s.unstored.push_back(it->name);
    }
    return true;
}

bool OnlineBackend::store_stats() {
    State& s = *state_;
    if (!s.can_start_call() || !s.stats_ready) return false;
    // The stored result is posted either way; the per-achievement callbacks follow only a
    // successful save, and on failure the names are kept for the next try.
    const bool ok = s.save();
    UserStatsStored_t stored;
    stored.m_nGameID = k_online_app_id;
    stored.m_eResult = ok ? k_EResultOK : k_EResultFail;
    s.post(Event{0, false, stored}, true);
    if (!ok) return false;
    for (const std::string& name : s.unstored) {
        UserAchievementStored_t one;
        one.m_nGameID = k_online_app_id;
        std::snprintf(one.m_rgchAchievementName, sizeof one.m_rgchAchievementName, "%s", name.c_str());
        s.post_callback(one);
    }
    s.unstored.clear();
    return true;
}

const char* OnlineBackend::achievement_attribute(const char* name, const char* key) {
    if (state_->stopped || !valid_api_name(name) || !key) return "";
    // The name asked for comes back as the same pointer the caller gave.
    if (std::strcmp(key, "name") == 0) return name;
    if (std::strcmp(key, "hidden") == 0) return "0";
    return "";
}

SteamAPICall_t OnlineBackend::find_leaderboard(const char* name) {
    State& s = *state_;
    if (!s.can_start_call()) return k_uAPICallInvalid;
    const SteamAPICall_t call = g_next_call++;
    s.ensure_store();
    LeaderboardFindResult_t found;
    if (valid_api_name(name)) {
        auto& boards = s.store.boards;
        auto it = std::find_if(boards.begin(), boards.end(), [&](const StoredBoard& b) { return b.name == name; });
        // A board not found is created while the store has room; otherwise the result says not
        // found with handle 0.
        if (it == boards.end() && boards.size() < static_cast<size_t>(k_store_max_boards)) {
            boards.push_back({name, 1, {}});
            it = boards.end() - 1;
        }
        if (it != boards.end()) {
            // Handles are indices plus one, as board() expects.
            found.m_hSteamLeaderboard = static_cast<SteamLeaderboard_t>(it - boards.begin()) + 1;
            found.m_bLeaderboardFound = 1;
        }
    }
    s.post_result(call, found);
    return call;
}

SteamAPICall_t OnlineBackend::upload_score(SteamLeaderboard_t handle, ELeaderboardUploadScoreMethod method,
                                           int32_t score) {
    State& s = *state_;
    if (!s.can_start_call()) return k_uAPICallInvalid;
    s.ensure_store();
    StoredBoard* b = s.board(handle);
    if (!b) return k_uAPICallInvalid;
    const SteamAPICall_t call = g_next_call++;
    const UploadOutcome outcome =
        store_upload_score(*b, s.settings.persona, score, method != k_ELeaderboardUploadScoreMethodForceUpdate);
    const bool saved = !outcome.changed || s.save();
    LeaderboardScoreUploaded_t uploaded;
    uploaded.m_bSuccess = outcome.stored && saved ? 1 : 0;
    uploaded.m_hSteamLeaderboard = handle;
    uploaded.m_nScore = score;
    uploaded.m_bScoreChanged = outcome.changed ? 1 : 0;
    uploaded.m_nGlobalRankNew = outcome.rank_after;
    uploaded.m_nGlobalRankPrevious = outcome.rank_before;
    s.post_result(call, uploaded);
    return call;
}

SteamAPICall_t OnlineBackend::download_entries(SteamLeaderboard_t handle, ELeaderboardDataRequest request, int start,
                                               int end) {
    State& s = *state_;
    if (!s.can_start_call()) return k_uAPICallInvalid;
    s.ensure_store();
    const StoredBoard* b = s.board(handle);
    if (!b) return k_uAPICallInvalid;
    const SteamAPICall_t call = g_next_call++;
    // first 1 and last 0 by default mean no rows, e.g. when the player has no rank.
    const long count = static_cast<long>(b->rows.size());
    long first = 1;
    long last = 0;
    const int own_rank = store_rank_of(*b, s.settings.persona);
    if (request == k_ELeaderboardDataRequestGlobal) {
        // Global: start..end clamped to 1..count and 100 rows at most. Example: 1 to 500 on 250
        // rows gives ranks 1 to 100.
        first = std::max(1L, static_cast<long>(start));
        last = std::min({count, static_cast<long>(end), first + kRangeLimit - 1});
    } else if (request == k_ELeaderboardDataRequestGlobalAroundUser) {
        if (own_rank > 0) {
            // Around the player: start is clamped to -100..0 and end to 0..100. Example: own rank
            // 40 with -5 and 5 gives ranks 35 to 45.
            first = std::max(1L, own_rank + std::clamp(static_cast<long>(start), -static_cast<long>(kRangeLimit), 0L));
            last = std::min(count, own_rank + std::clamp(static_cast<long>(end), 0L, static_cast<long>(kRangeLimit)));
        }
    } else if (own_rank > 0) {  // friends: only the player is known here
        first = last = own_rank;
    }
    Download d;
    // The entries handle shares the call counter, so it never equals a call handle.
    d.handle = g_next_call++;
    for (long rank = first; rank <= last; ++rank) {
        const StoredRow& row = b->rows[static_cast<size_t>(rank - 1)];
        LeaderboardEntry_t entry;
        entry.m_steamIDUser = CSteamID{s.row_user(row.persona)};
        entry.m_nGlobalRank = static_cast<int32_t>(rank);
        entry.m_nScore = row.score;
        d.rows.push_back(entry);
        d.names.push_back(row.persona);
    }
    LeaderboardScoresDownloaded_t downloaded;
    downloaded.m_hSteamLeaderboard = handle;
    downloaded.m_hSteamLeaderboardEntries = d.handle;
    downloaded.m_cEntryCount = static_cast<int>(d.rows.size());
    s.downloads.push_back(std::move(d));
    // Only the eight latest downloads are kept; older handles read nothing.
    if (s.downloads.size() > kMaxDownloads) s.downloads.pop_front();
    s.post_result(call, downloaded);
    return call;
}

bool OnlineBackend::downloaded_entry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry) {
    const State& s = *state_;
    if (s.stopped || !entry || index < 0) return false;
    for (const Download& d : s.downloads) {
        if (d.handle != entries) continue;
        if (static_cast<size_t>(index) >= d.rows.size()) return false;
        *entry = d.rows[static_cast<size_t>(index)];
        return true;
    }
    return false;
}

// ---- Callback registration --------------------------------------------------------------------------

void OnlineBackend::register_callback(CCallbackBase* callback, int kind) {
    if (!callback) return;
    // A callback belongs to one back end at a time, so it leaves the old one first.
    if (callback->registered_with_) callback->registered_with_->unregister_callback(callback);
    state_->callbacks.emplace_back(kind, callback);
    callback->registered_with_ = this;
}

void OnlineBackend::unregister_callback(CCallbackBase* callback) {
    auto& list = state_->callbacks;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry.second == callback; }),
               list.end());
    if (callback && callback->registered_with_ == this) callback->registered_with_ = nullptr;
}

void SteamAPI_RegisterCallback(CCallbackBase* callback, int kind) {
    if (!callback) return;
    // With no current back end the callback is only taken off the one it had.
    if (OnlineBackend* backend = online_current_backend()) {
        backend->register_callback(callback, kind);
    } else if (callback->registered_with_) {
        callback->registered_with_->unregister_callback(callback);
    }
}

void SteamAPI_UnregisterCallback(CCallbackBase* callback) {
    if (callback && callback->registered_with_) callback->registered_with_->unregister_callback(callback);
}

void SteamAPI_RegisterCallResult(CCallbackBase* result, SteamAPICall_t call) {
    if (!result || call == k_uAPICallInvalid) return;
    auto& slots = call_result_slots();
    // The same result for the same call is registered once.
    for (const CallResultSlot& slot : slots)
        if (slot.call == call && slot.result == result) return;
    slots.push_back({call, result});
}

void SteamAPI_UnregisterCallResult(CCallbackBase* result, SteamAPICall_t call) {
    auto& slots = call_result_slots();
    slots.erase(std::remove_if(slots.begin(), slots.end(),
                               [&](const CallResultSlot& slot) { return slot.call == call && slot.result == result; }),
                slots.end());
}

// ---- The current back end ---------------------------------------------------------------------------

OnlineBackend* online_current_backend() { return g_current; }

void online_make_current(OnlineBackend* backend) { g_current = backend; }

// Restores the previous back end when the scope ends, so scopes may nest.
ScopedOnlineBackend::ScopedOnlineBackend(OnlineBackend& backend) : previous_(g_current) { g_current = &backend; }
ScopedOnlineBackend::~ScopedOnlineBackend() { g_current = previous_; }

}  // namespace zv
