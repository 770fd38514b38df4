// Helpers for the online back end's tests: back ends on loopback with short timers, waiting for
// answers with a bounded wall-clock wait, and listeners for callbacks and call results.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/steam/online_backend.h"

namespace zv::test {

// A store file of this test process alone (ctest runs tests side by side in one folder).
inline String unique_store_path(const std::string& tag) {
    static int serial = 0;
    return utf8_to_string("pellox://data/test_online_store_" + std::to_string(::getpid()) + "_" + tag + "_" +
                          std::to_string(++serial) + ".dat");
}

// Loopback only, any free port, nobody asked for lobbies until the test says where, short timers.
inline OnlineSettings loopback_settings(const std::string& persona) {
    OnlineSettings s;
    s.persona = persona;
    s.port = 0;
    s.lobby_addresses.clear();
    s.heartbeat_ms = 100;
    s.member_timeout_ms = 1200;
    s.list_window_ms = 150;
    s.join_timeout_ms = 1500;
    s.resend_ms = 40;
    s.stall_report_ms = 1000;
    s.store_path = unique_store_path(persona);
    s.log_path.clear();  // a test that reads the log names its own
    return s;
}

// Settings of a back end that asks `owner` (already listening) for lobbies.
inline OnlineSettings asking(const std::string& persona, const OnlineBackend& owner) {
    OnlineSettings s = loopback_settings(persona);
    s.lobby_addresses = {{0x7F000001u, owner.port()}};
    return s;
}

// Runs the back ends' callbacks until `done` holds or `timeout_ms` of wall time have passed.
inline bool pump_until(std::initializer_list<OnlineBackend*> backends, const std::function<bool()>& done,
                       int timeout_ms = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        for (OnlineBackend* b : backends) b->run_callbacks();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Runs the back ends for a while whatever happens.
inline void pump_for(std::initializer_list<OnlineBackend*> backends, int ms) {
    pump_until(backends, [] { return false; }, ms);
}

// The answer to one call.
template <class P>
struct Answer {
    CCallResult<Answer, P> result;
    std::optional<P> value;
    bool io_failure = false;
    int count = 0;

    void expect(SteamAPICall_t call) {
        value.reset();
        result.Set(call, this, &Answer::on);
    }
    void on(P* p, bool io) {
        value = *p;
        io_failure = io;
        ++count;
    }
};

// Every callback of one kind a back end hands out.
template <class P>
struct Heard {
    explicit Heard(OnlineBackend& backend, std::function<void(const P&)> react = {}) : react_(std::move(react)) {
        ScopedOnlineBackend use(backend);
        callback.emplace(this, &Heard::on);
    }
    void on(P* p) {
        got.push_back(*p);
        if (react_) react_(*p);
    }
    std::vector<P> got;
    std::optional<CCallback<Heard, P>> callback;

private:
    std::function<void(const P&)> react_;
};

// The owner's side of a lobby: created, named and typed, as the lobby screens make it.
inline CSteamID open_lobby(OnlineBackend& owner, const char* name, const char* type) {
    Answer<LobbyCreated_t> created;
    created.expect(owner.matchmaking()->CreateLobby(k_ELobbyTypePublic, 2));
    EXPECT_TRUE(pump_until({&owner}, [&] { return created.value.has_value(); }));
    if (!created.value || created.value->m_eResult != k_EResultOK) return {};
    const CSteamID lobby{created.value->m_ulSteamIDLobby};
    EXPECT_TRUE(owner.matchmaking()->SetLobbyData(lobby, "name", name));
    EXPECT_TRUE(owner.matchmaking()->SetLobbyData(lobby, "type", type));
    return lobby;
}

// Lists the lobbies of one type; the number found.
inline int list_lobbies(OnlineBackend& lister, std::initializer_list<OnlineBackend*> others, const char* type) {
    Answer<LobbyMatchList_t> list;
    if (type) lister.matchmaking()->AddRequestLobbyListStringFilter("type", type, k_ELobbyComparisonEqual);
    list.expect(lister.matchmaking()->RequestLobbyList());
    std::vector<OnlineBackend*> all(others);
    all.push_back(&lister);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
    while (!list.value && std::chrono::steady_clock::now() < deadline) {
        for (OnlineBackend* b : all) b->run_callbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(list.value.has_value());
    return list.value ? static_cast<int>(list.value->m_nLobbiesMatching) : -1;
}

// Joins listed lobby `index`; the answer's response code (0 when none came).
inline uint32_t join_listed(OnlineBackend& joiner, std::initializer_list<OnlineBackend*> others, int index) {
    Answer<LobbyEnter_t> enter;
    enter.expect(joiner.matchmaking()->JoinLobby(joiner.matchmaking()->GetLobbyByIndex(index)));
    std::vector<OnlineBackend*> all(others);
    all.push_back(&joiner);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(4000);
    while (!enter.value && std::chrono::steady_clock::now() < deadline) {
        for (OnlineBackend* b : all) b->run_callbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return enter.value ? enter.value->m_EChatRoomEnterResponse : 0;
}

}  // namespace zv::test
