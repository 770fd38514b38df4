#include "state_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "actors/actor.h"
#include "actors/particle.h"
#include "actors/powerup.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "content/boot.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "frontend/title.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "platform/audio.h"
#include "platform/runtime.h"
#include "players/player.h"
#include "shell/shell_state.h"
#include "json_writer.h"

namespace zv::headless {

namespace {


template <class ListPtr>
int count_of(const ListPtr& list) {
    return list ? list->count() : 0;
}

// The title screen record, when the title runs.
std::shared_ptr<c_Intro> title_screen() { return intro_list ? intro_list->first() : nullptr; }

int active_boxes() {
    if (!colbox_list) return 0;
    int n = 0;
    for (const auto& box : *colbox_list)
        if (box->active == 1) ++n;
    return n;
}

// ---- The players ------------------------------------------------------------------------------------
// Both forms, on foot and in area 6, seen the same way; the score is kept per player, not on the
// record.

struct PlayerView {
    int number = 0;  // 1 or 2
    int state = 0;
    float x = 0;
    float y = 0;
    int lives = 0;
    int weapon = 0;
};

std::vector<PlayerView> players_in_lists() {
    std::vector<PlayerView> seen;
    if (player_list) {
        for (const auto& p : *player_list) seen.push_back({p->player_index + 1, p->state, p->x, p->y, p->lives, p->weapon});
    }
    if (area6_player_list) {
        for (const auto& p : *area6_player_list) seen.push_back({p->player_index + 1, p->state, p->x, p->y, p->lives, p->weapon});
    }
    std::stable_sort(seen.begin(), seen.end(), [](const PlayerView& a, const PlayerView& b) { return a.number < b.number; });
    return seen;
}

struct PlayerField {
    const char* key;
    void (*write)(std::string& out, const PlayerView& player);
};

const PlayerField kPlayerFields[] = {
    {"n", [](std::string& o, const PlayerView& p) { put(o, p.number); }},
    {"state", [](std::string& o, const PlayerView& p) { put(o, p.state); }},
    {"x", [](std::string& o, const PlayerView& p) { put(o, p.x); }},
    {"y", [](std::string& o, const PlayerView& p) { put(o, p.y); }},
    {"lives", [](std::string& o, const PlayerView& p) { put(o, p.lives); }},
    {"score", [](std::string& o, const PlayerView& p) { put(o, p.number == 2 ? p2_score : p1_score); }},
    {"weapon", [](std::string& o, const PlayerView& p) { put(o, p.weapon); }},
};

void put_players(std::string& out) {
    out += '[';
    bool first = true;
    for (const PlayerView& p : players_in_lists()) {
        if (!first) out += ',';
        first = false;
        JsonObject object(out);
        for (const PlayerField& f : kPlayerFields) f.write(object.key(f.key), p);
    }
    out += ']';
}

// ---- The world's records, field by field ------------------------------------------------------------


// Every record of the list, in list order, as an object of every field by name.
template <class R, class ListPtr>
void put_records(std::string& out, const ListPtr& list, std::span<const RecordField<R>> fields) {
    out += '[';
    if (list) {
        bool first = true;
        for (const auto& record : *list) {
            if (!first) out += ',';
            first = false;
            JsonObject object(out);
            for (const RecordField<R>& f : fields)
                std::visit([&](auto member) { put(object.key(f.name), (*record).*member); }, f.member);
        }
    }
    out += ']';
}

void put_detail(std::string& out) {
    JsonObject object(out);
    put_records<c_med>(object.key("actors"), actor_list, actor_fields());
    put_records<c_pats>(object.key("enemy_shots"), enemy_shot_list, shot_fields());
    put_records<c_pats>(object.key("player_shots"), player_shot_list, shot_fields());
    put_records<c_pars>(object.key("particles"), particle_list, particle_fields());
}

// ---- The state line's fields, in output order -------------------------------------------------------

struct StateField {
    const char* key;
    const char* meaning;
    void (*write)(std::string& out, const StateContext& context);
};

const StateField kStateFields[] = {
    {"update", "updates run so far", [](std::string& o, const StateContext& c) { put(o, c.update); }},
    {"game_state", "0 starting, 1 title, 11 status panel and play, 16 ending, 17 game over (7, 8, 13, 14 online)",
     [](std::string& o, const StateContext&) { put(o, game_state); }},
    {"boot_step", "boot loader step; the loading screen shows below 50", [](std::string& o, const StateContext&) { put(o, boot_step); }},
    {"post_boot_frames", "updates counted after the boot; 8 on the title hand-off",
     [](std::string& o, const StateContext&) { put(o, post_boot_frames); }},
    {"title_page", "menu page of the title screen (-1 the intro), null without a title screen",
     [](std::string& o, const StateContext&) {
         const auto intro = title_screen();
         intro ? put(o, intro->page) : put_null(o);
     }},
    {"title_cursor", "main-menu cursor of the title screen, null without a title screen",
     [](std::string& o, const StateContext&) {
         const auto intro = title_screen();
         intro ? put(o, intro->main_choice) : put_null(o);
     }},
    {"area", "current area 1..7", [](std::string& o, const StateContext&) { put(o, current_area); }},
    {"level_frame", "updates since the level or screen began", [](std::string& o, const StateContext&) { put(o, level_frame); }},
    {"camera_x", "left edge of the view in level pixels", [](std::string& o, const StateContext&) { put(o, camera_x); }},
    {"camera_y", "top edge of the view in level pixels", [](std::string& o, const StateContext&) { put(o, camera_y); }},
    {"area_progress", "progress step of the area's script", [](std::string& o, const StateContext&) { put(o, area_progress); }},
    {"players_in_play", "players in the game", [](std::string& o, const StateContext&) { put(o, players_in_play); }},
    {"players", "live players: n (1 or 2), state, x, y, lives, score, weapon",
     [](std::string& o, const StateContext&) { put_players(o); }},
    {"actors", "actors alive", [](std::string& o, const StateContext&) { put(o, count_of(actor_list)); }},
    {"enemy_shots", "enemy shots and effects", [](std::string& o, const StateContext&) { put(o, count_of(enemy_shot_list)); }},
    {"player_shots", "player shots", [](std::string& o, const StateContext&) { put(o, count_of(player_shot_list)); }},
    {"particles", "particles", [](std::string& o, const StateContext&) { put(o, count_of(particle_list)); }},
    {"powerups", "power-ups", [](std::string& o, const StateContext&) { put(o, count_of(powerup_list)); }},
    {"units", "area-6 grid units", [](std::string& o, const StateContext&) { put(o, count_of(unit_list)); }},
    {"props", "level props", [](std::string& o, const StateContext&) { put(o, count_of(prop_list)); }},
    {"boxes_active", "collision boxes inside the camera window", [](std::string& o, const StateContext&) { put(o, active_boxes()); }},
    {"music", "the track playing or paused on the music channel, \"\" when none",
     [](std::string& o, const StateContext& c) { put(o, fw_channel_state(music_channel) != 0 ? std::string_view(c.music) : std::string_view()); }},
    {"rng", "the random seed every random draw moves on", [](std::string& o, const StateContext&) { put(o, random_seed); }},
};

}  // namespace

std::string state_json(const StateContext& context) {
    std::string out;
    {
        JsonObject object(out);
        for (const StateField& f : kStateFields) f.write(object.key(f.key), context);
        if (context.detail) put_detail(object.key("detail"));
    }
    return out;
}

std::string state_keys_help() {
    std::string help;
    for (const StateField& f : kStateFields) {
        help += "  ";
        help += f.key;
        const std::size_t width = std::string_view(f.key).size();
        help += std::string(width < 18 ? 18 - width : 1, ' ');
        help += f.meaning;
        help += '\n';
    }
    return help;
}

}  // namespace zv::headless
