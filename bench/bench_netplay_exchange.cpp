// One exchange of the online frame packet: the host fills its block and sends it, the client
// receives it, applies it and fills and sends its own. Reports the time of one exchange and the
// allocations it makes (counted by this program's operator new):
//   - the game's side alone: both sides' updates of the exchange with the block handed over in
//     memory, no network (the allocations are the exchange's own: none are expected);
//   - over two back ends on loopback in one process: the same with the blocks sent as UDP
//     datagrams and read back through the back ends, the wait for each datagram included; the
//     allocations counted are all of those of an exchange, the back ends' reading of the socket
//     while the benchmark waits included (every message lies in a buffer of the back end's pool).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "data/globals.h"
#include "data/progress.h"
#include "data/world.h"
#include "platform/steam/online_backend.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The pair above allocates with malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace zv {
namespace {

const CSteamID k_partner{0x7777};

// One side of the game in play, talking to `partner`.
void be_side(int role, CSteamID partner) {
    netplay_role = role;
    netplay_partner_id = partner;
}

void start_game() {
    init_globals();
    netplay_out_packet = {};
    netplay_in_packet = {};
    netplay_packets_received = 0;
    netplay_blocks_refused_size = netplay_blocks_refused_sender = netplay_fields_refused = 0;
    steam_running = 1;
    netplay_selected = 1;
    netplay_active = 1;
    window_focused = 1;
    game_state = 7;
    level_frame = 50;
    p1_weapon = p2_weapon = 1;
    netplay_in_packet.poke_u8(k_packet_window_focused, 1);
    netplay_out_packet.poke_u8(k_packet_draw_count, 190);
    netplay_out_packet.poke_u8(k_packet_sound_count, 10);
}

void BM_ExchangeGameSideOnly(benchmark::State& state) {
    start_game();
    NetplayFramePacket host_block;
    be_side(2, k_partner);
    sync_netplay_frame();
    NetplayFramePacket client_block = netplay_out_packet;  // the client's first block
    long long before = 0;
    long long exchanges = 0;
    for (auto _ : state) {
        if (exchanges == 1) before = allocations.load();
        be_side(1, k_partner);
        take_netplay_block(client_block.bytes.data(), k_packet_size, k_partner);
        sync_netplay_frame();
        host_block = netplay_out_packet;
        be_side(2, k_partner);
        take_netplay_block(host_block.bytes.data(), k_packet_size, k_partner);
        sync_netplay_frame();
        client_block = netplay_out_packet;
        netplay_silence_frames = 0;
        ++exchanges;
    }
    state.counters["allocations_per_exchange"] =
        exchanges > 1 ? static_cast<double>(allocations.load() - before) / static_cast<double>(exchanges - 1) : 0.0;
    state.counters["fields_refused"] = netplay_fields_refused;
}
BENCHMARK(BM_ExchangeGameSideOnly)->Unit(benchmark::kMicrosecond);

// Two back ends met through a lobby of the host's; the game's globals play both sides in turn.
void BM_ExchangeOverLoopback(benchmark::State& state) {
    auto settings = [](const char* persona) {
        OnlineSettings s;
        s.persona = persona;
        s.port = 0;
        s.lobby_addresses.clear();
        s.store_path = utf8_to_string(std::string("pellox://data/bench_online_") + persona + ".dat");
        return s;
    };
    OnlineBackend host(settings("BenchHost"));
    OnlineBackend client(settings("BenchClient"));
    // Met without the network's lobby talk, as members of the host's lobby.
    (void)host.matchmaking()->CreateLobby(k_ELobbyTypePublic, 2);
    for (int i = 0; i < 50 && host.port() == 0; ++i) host.run_callbacks();
    (void)client.matchmaking()->RequestLobbyList();
    for (int i = 0; i < 50 && client.port() == 0; ++i) client.run_callbacks();
    if (host.port() == 0 || client.port() == 0) {
        state.SkipWithError("no loopback sockets");
        return;
    }
    host.meet_for_tests(client.self(), WireEndpoint{0x7F000001u, client.port()}, 11, 22, true);
    client.meet_for_tests(host.self(), WireEndpoint{0x7F000001u, host.port()}, 22, 11, true);
    host.networking()->AcceptP2PSessionWithUser(client.self());
    client.networking()->AcceptP2PSessionWithUser(host.self());

    start_game();
    long long exchanges = 0;
    long long counted_from = 0;  // allocations before the second exchange (the first fills the pool)
    int late = 0;
    // The datagram crosses the loopback between the two sides: waited for, up to 50 ms.
    auto wait_for = [](OnlineBackend& side) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        uint32_t size = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (side.networking()->IsP2PPacketAvailable(&size)) return true;
            std::this_thread::yield();
        }
        return false;
    };
    for (auto _ : state) {
        if (exchanges == 1) counted_from = allocations.load();
        {
            ScopedOnlineBackend use(host);
            be_side(1, client.self());
            sync_netplay_frame();
        }
        if (!wait_for(client)) ++late;
        {
            ScopedOnlineBackend use(client);
            be_side(2, host.self());
            sync_netplay_frame();
        }
        if (!wait_for(host)) ++late;
        netplay_silence_frames = 0;
        ++exchanges;
    }
    state.counters["allocations_per_exchange"] =
        exchanges > 1 ? static_cast<double>(allocations.load() - counted_from) / static_cast<double>(exchanges - 1) : 0.0;
    state.counters["late"] = late;
    state.counters["refused_size"] = netplay_blocks_refused_size;
    state.counters["refused_sender"] = netplay_blocks_refused_sender;
    state.counters["fields_refused"] = netplay_fields_refused;
    state.counters["received"] = netplay_packets_received;
    state.counters["backend_drops"] = static_cast<double>(host.drops_total() + client.drops_total());
    for (int r = 0; r < static_cast<int>(WireDrop::Count); ++r) {
        const uint64_t n = host.drops(static_cast<WireDrop>(r)) + client.drops(static_cast<WireDrop>(r));
        if (n > 0) state.counters[std::string("drop_") + wire_drop_name(static_cast<WireDrop>(r))] = static_cast<double>(n);
    }
}
// 200 exchanges: within the burst the back end lets one peer send at once (240 messages, then 360
// a second), so none is cut off as a flood.
BENCHMARK(BM_ExchangeOverLoopback)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
