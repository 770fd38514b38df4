/*
 * Turns the running game's globals and object lists into compact JSON text. state_json walks the
 * kStateFields table in order and lets each entry's writer put one value; a key list in the
 * context can narrow it to chosen entries, and a detail flag adds every field of every record in
 * the main lists. actors_json, units_json, grid_json and packet_json each write one object for a
 * single list, the walk grid or the netplay packets, tagged with the update it follows. The same
 * table serves lookups: state_value runs one entry's writer into a scratch string and then follows
 * dotted member names through that text with a small scanner built for the writers' compact
 * output. state_keys_help prints each key with its meaning.
 */
#include "state_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "actors/actor.h"
#include "actors/particle.h"
#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "content/boot.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "frontend/menu_dialogs.h"
#include "frontend/ending.h"
#include "frontend/lobby_screens.h"
#include "frontend/game_over.h"
#include "frontend/menu_widgets.h"
#include "frontend/music_tests.h"
#include "frontend/status_panel.h"
#include "frontend/title.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "platform/audio.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "players/player.h"
#include "shell/base.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"
#include "platform/steam/online_backend.h"
#include "steam/host_draws.h"
#include "steam/netplay.h"
#include "steam/achievements.h"
#include "steam/leaderboards.h"
#include "shell/sound_channels.h"
#include "steam/sound_echo.h"
#include "json_writer.h"

namespace zv::headless {

namespace {


// A null list pointer counts as 0, so the plain count fields print 0 rather than null when a list
// does not exist; otherwise the list's own count() is used. Used for the actors, shots, particles,
// power-ups, units, props, boxes and screen counts alike.
template <class ListPtr>
int count_of(const ListPtr& list) {
    return list ? list->count() : 0;
}

// The title screen record, when the title runs.
std::shared_ptr<c_Intro> title_screen() { return intro_list ? intro_list->first() : nullptr; }

// Counts only boxes whose active field equals exactly 1; any other value, zero or not, is left
// out. A null collision-box list gives 0 without touching any record.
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
    // One row of the players array, shared by both player forms. The side-view branch fills it by
    // aggregate initialization in declaration order, so moving or inserting a member before
    // left_margin shifts record values into the wrong fields. Every member defaults to 0, which is
    // what a form without that field shows in the JSON.
    int number = 0;  // 1 or 2
    // The record's state, copied as is from either form.
    int state = 0;
    float x = 0;
    float y = 0;
    int lives = 0;
    int weapon = 0;
    int rapid = 0;
    int fire_cadence = 0;
    int fire_counter = 0;
    int charge_phase = 0;
    int gun_pose = 0;  // the area-6 form has none: 0
    int release_pose = 0;
    // The side-view update's fields; the area-6 form has none of the first three and the last
    // four: 0.
    int anim_step = 0;
    int aim = 0;
    int pose = 0;
    float vy = 0;
    int aim_lock = 0;
    int no_hit = 0;
    int dying = 0;
    int invincible = 0;
    int state_timer = 0;
    // Zero for area-6 records, whose braced list stops at dying.
    float respawn_x = 0;
    float respawn_y = 0;
    // The side-view terrain and the scripts' hold on the left edge; the area-6 form has neither: 0.
    int blocked_right = 0;
    int left_margin = 0;
    // The area-6 form's own fields; the side view shows 0 for each.
    int aim_dir = 0;
    int anim_frame = 0;
    float base_y = 0;
    int tile_x = 0;
    int tile_y = 0;
    int hit_frames = 0;
    int dead_frames = 0;
    int no_hit_timer = 0;
    int blink_timer = 0;
    int firing = 0;
    int exit_target_x = 0;
};

// Gathers both player forms into one list: first every side-view record, then every area-6 record,
// each numbered from player_index + 1. With both lists null the result is empty, and the players
// field prints []. The list is then ordered by player number so the JSON reads player 1 before
// player 2 whichever list holds them.
std::vector<PlayerView> players_in_lists() {
    std::vector<PlayerView> seen;
    // Side-view records fill the first 25 members in declaration order, from number through
    // left_margin; the area-6 members after them keep their default 0.
    if (player_list) {
        for (const auto& p : *player_list)
            seen.push_back({p->player_index + 1, p->state, p->x, p->y, p->lives, p->weapon, p->rapid, p->fire_cadence,
                            p->fire_counter, p->charge_phase, p->gun_pose, p->release_pose, p->anim_step, p->aim, p->pose,
                            p->vy, p->aim_lock, p->no_hit, p->dying, p->invincible, p->state_timer, p->respawn_x,
                            p->respawn_y, p->blocked_right, p->left_margin});
    }
    // Area-6 records have no gun_pose, anim_step, aim or pose, so literal zeros hold those slots
    // in the braced list; it ends at dying, leaving invincible through left_margin at 0 before the
    // area-6 members are set below.
    if (area6_player_list) {
        for (const auto& p : *area6_player_list) {
            PlayerView v{p->player_index + 1, p->state, p->x, p->y, p->lives, p->weapon, p->rapid, p->fire_cadence,
                         p->fire_counter, p->charge_phase, 0, p->release_pose, 0, 0, 0, p->vy, p->aim_lock, p->no_hit,
                         p->dying};
            v.aim_dir = p->aim_dir;
            v.anim_frame = p->anim_frame;
            v.base_y = p->base_y;
            v.tile_x = p->tile_x;
            v.tile_y = p->tile_y;
            v.hit_frames = p->hit_frames;
            v.dead_frames = p->dead_frames;
            v.no_hit_timer = p->no_hit_timer;
            v.blink_timer = p->blink_timer;
            v.firing = p->firing;
            v.exit_target_x = p->exit_target_x;
            seen.push_back(v);
        }
    }
    // stable_sort keeps list order among equal numbers, so if both forms held a player 1 the
    // side-view record would still come first. Example: an area-6 record with player_index 0 and a
    // side-view record with player_index 1 come out as players 1 then 2.
    std::stable_sort(seen.begin(), seen.end(), [](const PlayerView& a, const PlayerView& b) { return a.number < b.number; });
    return seen;
}

// One named member of a player object. The lambdas in the table capture nothing, so each converts
// to this plain function pointer.
struct PlayerField {
    const char* key;
    void (*write)(std::string& out, const PlayerView& player);
};

// The key order of each player object follows this table, not PlayerView's member order: vy comes
// before aim here. Score is the one entry not read from the view; it comes from the per-player
// score globals, p2_score for number 2 and p1_score for any other number.
const PlayerField kPlayerFields[] = {
    {"n", [](std::string& o, const PlayerView& p) { put(o, p.number); }},
    {"state", [](std::string& o, const PlayerView& p) { put(o, p.state); }},
    {"x", [](std::string& o, const PlayerView& p) { put(o, p.x); }},
    {"y", [](std::string& o, const PlayerView& p) { put(o, p.y); }},
    {"lives", [](std::string& o, const PlayerView& p) { put(o, p.lives); }},
    {"score", [](std::string& o, const PlayerView& p) { put(o, p.number == 2 ? p2_score : p1_score); }},
    {"weapon", [](std::string& o, const PlayerView& p) { put(o, p.weapon); }},
    {"rapid", [](std::string& o, const PlayerView& p) { put(o, p.rapid); }},
    {"fire_cadence", [](std::string& o, const PlayerView& p) { put(o, p.fire_cadence); }},
    {"fire_counter", [](std::string& o, const PlayerView& p) { put(o, p.fire_counter); }},
    {"charge_phase", [](std::string& o, const PlayerView& p) { put(o, p.charge_phase); }},
    {"gun_pose", [](std::string& o, const PlayerView& p) { put(o, p.gun_pose); }},
    {"release_pose", [](std::string& o, const PlayerView& p) { put(o, p.release_pose); }},
    {"anim_step", [](std::string& o, const PlayerView& p) { put(o, p.anim_step); }},
    {"vy", [](std::string& o, const PlayerView& p) { put(o, p.vy); }},
    {"aim", [](std::string& o, const PlayerView& p) { put(o, p.aim); }},
    {"pose", [](std::string& o, const PlayerView& p) { put(o, p.pose); }},
    {"aim_lock", [](std::string& o, const PlayerView& p) { put(o, p.aim_lock); }},
    {"no_hit", [](std::string& o, const PlayerView& p) { put(o, p.no_hit); }},
    {"invincible", [](std::string& o, const PlayerView& p) { put(o, p.invincible); }},
    {"state_timer", [](std::string& o, const PlayerView& p) { put(o, p.state_timer); }},
    {"respawn_x", [](std::string& o, const PlayerView& p) { put(o, p.respawn_x); }},
    {"respawn_y", [](std::string& o, const PlayerView& p) { put(o, p.respawn_y); }},
    {"dying", [](std::string& o, const PlayerView& p) { put(o, p.dying); }},
    {"blocked_right", [](std::string& o, const PlayerView& p) { put(o, p.blocked_right); }},
    {"left_margin", [](std::string& o, const PlayerView& p) { put(o, p.left_margin); }},
    {"aim_dir", [](std::string& o, const PlayerView& p) { put(o, p.aim_dir); }},
    {"anim_frame", [](std::string& o, const PlayerView& p) { put(o, p.anim_frame); }},
    {"base_y", [](std::string& o, const PlayerView& p) { put(o, p.base_y); }},
    {"tile_x", [](std::string& o, const PlayerView& p) { put(o, p.tile_x); }},
    {"tile_y", [](std::string& o, const PlayerView& p) { put(o, p.tile_y); }},
    {"hit_frames", [](std::string& o, const PlayerView& p) { put(o, p.hit_frames); }},
    {"dead_frames", [](std::string& o, const PlayerView& p) { put(o, p.dead_frames); }},
    {"no_hit_timer", [](std::string& o, const PlayerView& p) { put(o, p.no_hit_timer); }},
    {"blink_timer", [](std::string& o, const PlayerView& p) { put(o, p.blink_timer); }},
    {"firing", [](std::string& o, const PlayerView& p) { put(o, p.firing); }},
    {"exit_target_x", [](std::string& o, const PlayerView& p) { put(o, p.exit_target_x); }},
};

// Writes one object per player into a JSON array, putting a comma before every element after the
// first. Each element's JsonObject is scoped to one loop pass, so it ends before the next comma is
// written.
void put_players(std::string& out) {
    out += '[';
    bool first = true;
    for (const PlayerView& p : players_in_lists()) {
        if (!first) out += ',';
        first = false;
        JsonObject object(out);
        // key() hands back the output string for that member's value, so each table entry writes
        // straight into the array's text.
        for (const PlayerField& f : kPlayerFields) f.write(object.key(f.key), p);
    }
    out += ']';
}

// ---- The first player shots ---------------------------------------------------------------------------
// A player shot's current point is (fb, fa); x and y hold where it was fired from.

constexpr int kPlayerShotsShown = 16;

// One named member of a player-shot object, read from a c_pats record.
struct PlayerShotField {
    const char* key;
    void (*write)(std::string& out, const c_pats& shot);
};

// x and y come from fb and fa, the shot's current point, not from the record's own x and y.
const PlayerShotField kPlayerShotFields[] = {
    {"kind", [](std::string& o, const c_pats& s) { put(o, s.kind); }},
    {"state", [](std::string& o, const c_pats& s) { put(o, s.state); }},
    {"x", [](std::string& o, const c_pats& s) { put(o, s.fb); }},
    {"y", [](std::string& o, const c_pats& s) { put(o, s.fa); }},
    {"owner", [](std::string& o, const c_pats& s) { put(o, s.owner); }},
};

// Writes at most kPlayerShotsShown shots, taken from the front of the list in list order. Example:
// with 20 shots in the list, shots 0 to 15 are written and the last four are left out; with a null
// list the result is [].
void put_first_player_shots(std::string& out) {
    out += '[';
    if (player_shot_list) {
        int shown = 0;
        for (const auto& shot : *player_shot_list) {
            // The check comes before the count is raised, so exactly 16 objects fit before the
            // loop stops.
            if (shown == kPlayerShotsShown) break;
            if (shown > 0) out += ',';
            ++shown;
            JsonObject object(out);
            for (const PlayerShotField& f : kPlayerShotFields) f.write(object.key(f.key), *shot);
        }
    }
    out += ']';
}

// ---- The world's records, field by field ------------------------------------------------------------


// Every record of the list, in list order, as an object of every field by name.
template <class R, class ListPtr>
void put_records(std::string& out, const ListPtr& list, std::span<const RecordField<R>> fields) {
    // The array is always written, so a null list prints [] rather than null.
    out += '[';
    if (list) {
        bool first = true;
        for (const auto& record : *list) {
            if (!first) out += ',';
            first = false;
            JsonObject object(out);
            // Each RecordField pairs a name with a variant of pointers to members of R; visit
            // picks the member pointer's actual type, and put writes the member read through that
            // pointer, so one loop serves fields of mixed types.
            for (const RecordField<R>& f : fields)
                std::visit([&](auto member) { put(object.key(f.name), (*record).*member); }, f.member);
        }
    }
    out += ']';
}

// The props' detail shows only these four members of each prop record.
const RecordField<c_dun> kPropFields[] = {
    {"kind", &c_dun::kind},
    {"x", &c_dun::x},
    {"y", &c_dun::y},
    {"base_y", &c_dun::base_y},
};

// Builds the detail member: every record of the actor, shot, particle, power-up and prop lists
// with all of its listed fields. Enemy and player shots share one field list because both lists
// hold c_pats records.
void put_detail(std::string& out) {
    JsonObject object(out);
    put_records<c_med>(object.key("actors"), actor_list, actor_fields());
    put_records<c_pats>(object.key("enemy_shots"), enemy_shot_list, shot_fields());
    put_records<c_pats>(object.key("player_shots"), player_shot_list, shot_fields());
    put_records<c_pars>(object.key("particles"), particle_list, particle_fields());
    put_records<c_powe>(object.key("powerups"), powerup_list, powerup_fields());
    // The prop table is local to this file, so it is wrapped in a span here; the other field lists
    // come from their functions.
    put_records<c_dun>(object.key("props"), prop_list, std::span<const RecordField<c_dun>>(kPropFields));
}

// ---- Area 4 ------------------------------------------------------------------------------------------

// The area-4 backdrop's five wave values, kept in the application object; null before it exists.
void put_area4_wave(std::string& out, const c_base* app) {
    // Without the application object there are no wave values to read, so the field is null rather
    // than an empty array.
    if (app == nullptr) {
        put_null(out);
        return;
    }
    out += '[';
    // Writes every element of area4_wave in index order, whatever its length.
    for (std::size_t i = 0; i < app->area4_wave.size(); ++i) {
        if (i > 0) out += ',';
        put(out, app->area4_wave[i]);
    }
    out += ']';
}

// ---- Counts by kind ------------------------------------------------------------------------------------

// {"kind":count,...} in rising kind order.
void put_histogram(std::string& out, const std::map<int, int>& counts) {
    // std::map iterates in rising numeric key order, so kinds come out sorted as numbers although
    // JSON keys are strings. Example: counts {3:2, 12:1} give {"3":2,"12":1}, not the text order
    // that would put "12" first. An empty map gives an empty object.
    JsonObject object(out);
    for (const auto& [kind, count] : counts) put(object.key(std::to_string(kind).c_str()), count);
}

// Counts every actor once under its kind; a null list gives an empty map.
std::map<int, int> actors_by_kind() {
    std::map<int, int> counts;
    if (actor_list)
        for (const auto& a : *actor_list) ++counts[a->kind];
    return counts;
}

// Same counting over the enemy shot list, keyed by each shot's kind.
std::map<int, int> shots_by_type() {
    std::map<int, int> counts;
    if (enemy_shot_list)
        for (const auto& s : *enemy_shot_list) ++counts[s->kind];
    return counts;
}

// The kinds of the actors whose position lies in the 320 x 240 view.
std::map<int, int> kinds_in_view() {
    // Each bound is half-open: x must lie in [camera_x, camera_x + 320) and y in [camera_y,
    // camera_y + 240). Example: with camera_x 100 an actor at x 419.5 counts and one at x 420 does
    // not. Only the actor's position point is tested, not its size.
    std::map<int, int> counts;
    if (actor_list)
        for (const auto& a : *actor_list)
            if (a->x >= camera_x && a->x < camera_x + 320.0f && a->y >= camera_y && a->y < camera_y + 240.0f) ++counts[a->kind];
    return counts;
}

// ---- The title's menu --------------------------------------------------------------------------------

// A number of the title screen, null without one.
template <class Read>
void put_title(std::string& out, Read read) {
    // read receives the title record and returns the value to write, so every title field shares
    // one null check and the table entries stay one line each.
    const auto intro = title_screen();
    intro ? put(out, read(*intro)) : put_null(out);
}

// The menu widgets alive, counted by kind 500..506: {"500":n,...}.
void put_widget_counts(std::string& out) {
    // One counter per widget kind, indexed by kind - k_widget_main_item; the array holds seven
    // slots, so k_widget_main_item through k_widget_slot_card must be seven consecutive kinds.
    std::array<int, 7> counts{};
    if (actor_list) {
        for (const auto& a : *actor_list)
            if (a->kind >= k_widget_main_item && a->kind <= k_widget_slot_card) ++counts[static_cast<std::size_t>(a->kind - k_widget_main_item)];
    }
    JsonObject object(out);
    // Every one of the seven kinds gets a key, zero counts included, so readers can rely on all
    // seven being present.
    for (std::size_t k = 0; k < counts.size(); ++k) put(object.key(std::to_string(k_widget_main_item + static_cast<int>(k)).c_str()), counts[k]);
}

// The music test's heard flags by track name.
void put_music_heard(std::string& out) {
    // Keys follow music_test_tracks' order; each track name is converted to UTF-8 for the key, and
    // the value is read through the track's heard_flag pointer at the moment of writing.
    JsonObject object(out);
    for (const MusicTestTrack& track : music_test_tracks)
        put(object.key(string_to_utf8(track.name).c_str()), *track.heard_flag);
}

// The sounds play_sfx started in the update: [{"slot":name,"channel":c},...].
void put_sounds_started(std::string& out, const StateContext& context) {
    // Each started sound is a pair of slot name and channel, written in the order the context
    // recorded them; with none the result is [].
    out += '[';
    for (std::size_t k = 0; k < context.sounds_started.size(); ++k) {
        if (k > 0) out += ',';
        JsonObject sound(out);
        put(sound.key("slot"), std::string_view(context.sounds_started[k].first));
        put(sound.key("channel"), context.sounds_started[k].second);
    }
    out += ']';
}

// The main items in list order: item, y and motion.
void put_main_items(std::string& out) {
    // Only actors of the main-item widget kind are written; item is the actor's state and motion
    // is its i2 field. With no such actors, or no actor list, the result is [].
    out += '[';
    bool first = true;
    if (actor_list) {
        for (const auto& a : *actor_list) {
            if (a->kind != k_widget_main_item) continue;
            if (!first) out += ',';
            first = false;
            JsonObject item(out);
            put(item.key("item"), a->state);
            put(item.key("y"), a->y);
            put(item.key("motion"), a->i2);
        }
    }
    out += ']';
}

// The dialogs that are open or opening, in list order: item, x and updates open.
void put_open_dialogs(std::string& out) {
    // Writes dialog widgets whose open flag, looked up by the actor's state, is nonzero; the
    // actor's state is passed as the dialog's item both for that flag and for open_count.
    out += '[';
    bool first = true;
    if (actor_list) {
        for (const auto& a : *actor_list) {
            if (a->kind != k_widget_dialog || menu_dialog_open_flag(a->state) == 0) continue;
            if (!first) out += ',';
            first = false;
            JsonObject dialog(out);
            put(dialog.key("item"), a->state);
            put(dialog.key("x"), a->x);
            put(dialog.key("open_count"), menu_dialog_open_count(a->state));
        }
    }
    out += ']';
}

// The online lobby panel: the title's lobby fields, the lobby requests and names, and the panel
// widget's x and status-box x (null without the widget); null without a title screen.
void put_lobby_panel(std::string& out, const c_base* app) {
    // Without a title screen the whole panel is null, even though some members below come from
    // globals or the application object rather than the title record.
    const auto intro = title_screen();
    if (!intro) {
        put_null(out);
        return;
    }
    const c_Intro& i = *intro;
    // The panel widget is the first dialog-kind actor whose state is 16; later matches are
    // ignored, and with none the x and box_x members are null.
    std::shared_ptr<c_med> panel;
    if (actor_list) {
        for (const auto& a : *actor_list)
            if (a->kind == k_widget_dialog && a->state == 16) {
                panel = a;
                break;
            }
    }
    // net_state through lobby_timers come from the title record, lobby_state and lobby_wait_frames
    // from globals, and the member, name, partner and role values from the application object.
    JsonObject object(out);
    put(object.key("net_state"), i.net_state);
    put(object.key("net_message"), i.net_message);
    put(object.key("lobby_state"), lobby_state);
    put(object.key("joining"), static_cast<int>(i.joining));
    put(object.key("host_ready"), static_cast<int>(i.host_ready));
    put(object.key("client_ready"), static_cast<int>(i.client_ready));
    put(object.key("lobby_counter"), i.lobby_counter);
    put(object.key("lobby_count"), i.lobby_count);
    put(object.key("lobby_wait_frames"), lobby_wait_frames);
    {
        std::string& timers = object.key("lobby_timers");
        timers += '[';
        for (std::size_t k = 0; k < i.lobby_timers.size(); ++k) {
            if (k > 0) timers += ',';
            put(timers, i.lobby_timers[k]);
        }
        timers += ']';
    }
    // An empty String written in place of each application value when there is no application
    // object, so those keys stay present.
    const String none;
    put(object.key("member1"), app ? app->lobby_member1 : none);
    put(object.key("member2"), app ? app->lobby_member2 : none);
    {
        std::string& names = object.key("lobby_names");
        names += '[';
        // The app check sits in the loop condition, so without the application object lobby_names
        // is written as an empty array rather than left out.
        for (std::size_t k = 0; app && k < app->lobby_name.size(); ++k) {
            if (k > 0) names += ',';
            put(names, app->lobby_name[k]);
        }
        names += ']';
    }
    put(object.key("partner_name"), app ? app->partner_name : none);
    put(object.key("lobby_role"), app ? app->lobby_role : 0);
    // box_x is the panel widget's f5 field.
    panel ? put(object.key("x"), panel->x) : put_null(object.key("x"));
    panel ? put(object.key("box_x"), panel->f5) : put_null(object.key("box_x"));
}

// ---- The slot cards, the status panel and the screens ---------------------------------------------

// The save-slot cards in list order: x, y and state.
void put_slot_cards(std::string& out) {
    // Only slot-card widget actors are written, in actor-list order; none gives [].
    out += '[';
    bool first = true;
    if (actor_list) {
        for (const auto& a : *actor_list) {
            if (a->kind != k_widget_slot_card) continue;
            if (!first) out += ',';
            first = false;
            JsonObject card(out);
            put(card.key("x"), a->x);
            put(card.key("y"), a->y);
            put(card.key("state"), a->state);
        }
    }
    out += ']';
}

// The carried-over state of both players between areas.
void put_carried(std::string& out) {
    // Reads the carried-over globals directly, so the values are the ones last stored, whether or
    // not an area is running.
    JsonObject object(out);
    put(object.key("p1_lives"), p1_lives);
    put(object.key("p1_score"), p1_score);
    put(object.key("p1_weapon"), p1_weapon);
    put(object.key("p1_weapon_upgraded"), p1_weapon_upgraded);
    put(object.key("p2_lives"), p2_lives);
    put(object.key("p2_score"), p2_score);
    put(object.key("p2_weapon"), p2_weapon);
    put(object.key("p2_weapon_upgraded"), p2_weapon_upgraded);
}

// The first status panel, null without one.
void put_status_panel(std::string& out) {
    // Only the first status-panel record is shown; any others in the list are left out.
    const std::shared_ptr<c_sov> panel = status_panel_list ? status_panel_list->first() : nullptr;
    if (!panel) {
        put_null(out);
        return;
    }
    JsonObject object(out);
    put(object.key("state"), panel->state);
    put(object.key("toggle_step"), panel->toggle_step);
    // visible is written as 1 or 0 rather than as a JSON boolean.
    put(object.key("visible"), panel->visible ? 1 : 0);
    put(object.key("done"), panel->done);
    put(object.key("end_frame"), panel->end_frame);
    put(object.key("toggle1_x"), panel->toggle1_x);
    put(object.key("toggle2_x"), panel->toggle2_x);
}

// The first game-over or game-end screen, null without one.
void put_game_over_screen(std::string& out) {
    // Only the first record of the game-over list is shown, whichever of its two modes it has.
    const std::shared_ptr<c_gamo> screen = gameover_list ? gameover_list->first() : nullptr;
    if (!screen) {
        put_null(out);
        return;
    }
    JsonObject object(out);
    put(object.key("mode"), screen->mode);
    put(object.key("phase"), screen->phase);
    put(object.key("phase_frames"), screen->phase_frames);
    put(object.key("choice"), screen->choice);
    put(object.key("unlock_message"), screen->unlock_message);
}

// The power-ups taken per area (and part of areas 6 and 7).
void put_pickups(std::string& out) {
    // Pairs each key with a pointer to its counter, so the values are read when the loop runs and
    // the table's order fixes the key order.
    struct Counter {
        const char* key;
        const int* value;
    };
    const Counter counters[] = {
        {"area1", &pickups_area1}, {"area2", &pickups_area2},   {"area3", &pickups_area3},
        {"area4", &pickups_area4}, {"area5", &pickups_area5},   {"area6a", &pickups_area6a},
        {"area6b", &pickups_area6b}, {"area7a", &pickups_area7a}, {"area7b", &pickups_area7b},
    };
    JsonObject object(out);
    for (const Counter& c : counters) put(object.key(c.key), *c.value);
}

// The front-end screen objects alive, by list.
void put_screens(std::string& out) {
    // Counts of the four front-end lists; a null list counts 0.
    JsonObject object(out);
    put(object.key("title"), count_of(intro_list));
    put(object.key("status_panel"), count_of(status_panel_list));
    put(object.key("game_over"), count_of(gameover_list));
    put(object.key("ending"), count_of(ending_list));
}

// ---- The options and controls lists -------------------------------------------------------------------

// The display choices: the mode in force and the options list's copy, the filter, the full-screen
// size's display-mode index and the window size's index in force and as chosen, and the swap
// interval the display steps last asked of the host.
void put_video_edit(std::string& out) {
    // Each value is read from its global at the time of writing; swap_interval is asked of
    // fw_swap_interval() on each call.
    JsonObject object(out);
    put(object.key("graphics_mode"), graphics_mode);
    put(object.key("edit_graphics_mode"), edit_graphics_mode);
    put(object.key("screen_filter"), screen_filter);
    put(object.key("display_mode_index"), display_mode_index);
    put(object.key("window_size_index"), window_size_index);
    put(object.key("edit_window_size_index"), edit_window_size_index);
    put(object.key("swap_interval"), fw_swap_interval());
}

// One player's working controls as the controls list edits them.
struct WorkingControlsView {
    // Holds pointers to one player's edit globals so the same loop can write both players.
    const char* player;
    const int* device;
    const int* lock_mode;
    const int* invert_x;
    const int* invert_y;
    // The order of these pointers must match key_names in put_controls_edit, since both are walked
    // by the same index; the same holds for pads and pad_names.
    std::array<const int*, 9> keys;  // right, left, down, up, jump, fire, charge, pause, lock
    std::array<const int*, 5> pads;  // fire, charge, jump, pause, lock
};

// Writes {"p1":{...},"p2":{...}}, each with device, lock_mode, invert_x, invert_y and nested keys
// and pads objects whose members are named from the arrays below.
void put_controls_edit(std::string& out) {
    static const char* const key_names[9] = {"right", "left", "down", "up", "jump", "fire", "charge", "pause", "lock"};
    static const char* const pad_names[5] = {"fire", "charge", "jump", "pause", "lock"};
    // Built on each call from the addresses of the edit globals, so the values are read fresh when
    // written.
    const WorkingControlsView players[2] = {
        {"p1", &edit_p1_input_device, &edit_p1_lock_mode, &edit_p1_invert_x, &edit_p1_invert_y,
         {&edit_p1_key_right, &edit_p1_key_left, &edit_p1_key_down, &edit_p1_key_up, &edit_p1_key_jump,
          &edit_p1_key_fire, &edit_p1_key_charge, &edit_p1_key_pause, &edit_p1_key_lock},
         {&edit_p1_pad_fire, &edit_p1_pad_charge, &edit_p1_pad_jump, &edit_p1_pad_pause, &edit_p1_pad_lock}},
        {"p2", &edit_p2_input_device, &edit_p2_lock_mode, &edit_p2_invert_x, &edit_p2_invert_y,
         {&edit_p2_key_right, &edit_p2_key_left, &edit_p2_key_down, &edit_p2_key_up, &edit_p2_key_jump,
          &edit_p2_key_fire, &edit_p2_key_charge, &edit_p2_key_pause, &edit_p2_key_lock},
         {&edit_p2_pad_fire, &edit_p2_pad_charge, &edit_p2_pad_jump, &edit_p2_pad_pause, &edit_p2_pad_lock}},
    };
    JsonObject object(out);
    for (const WorkingControlsView& p : players) {
        // The player object lives for one loop pass, so it ends before the next player's key is
        // started.
        JsonObject player(object.key(p.player));
        put(player.key("device"), *p.device);
        put(player.key("lock_mode"), *p.lock_mode);
        put(player.key("invert_x"), *p.invert_x);
        put(player.key("invert_y"), *p.invert_y);
        {
            // The braces around this object end its lifetime before player.key("pads") is called,
            // so the keys object is finished before the pads member starts; pads needs no block
            // because the loop pass ends it together with player.
            JsonObject keys(player.key("keys"));
            for (std::size_t k = 0; k < p.keys.size(); ++k) put(keys.key(key_names[k]), *p.keys[k]);
        }
        JsonObject pads(player.key("pads"));
        for (std::size_t k = 0; k < p.pads.size(); ++k) put(pads.key(pad_names[k]), *p.pads[k]);
    }
}

// ---- Online play ---------------------------------------------------------------------------------------

void put_netplay(std::string& out) {
    // Reads the netplay counters and flags from their globals; the int{} wrappers widen the
    // narrower flag types to int so they print as numbers.
    JsonObject object(out);
    put(object.key("selected"), int{netplay_selected});
    put(object.key("active"), int{netplay_active});
    put(object.key("role"), netplay_role);
    put(object.key("send_cycle"), send_cycle);
    put(object.key("packets_received"), netplay_packets_received);
    put(object.key("silence_frames"), netplay_silence_frames);
    put(object.key("packet_arrived"), int{packet_arrived});
    put(object.key("blocks_sent"), netplay_blocks_sent);
    put(object.key("blocks_refused_size"), netplay_blocks_refused_size);
    put(object.key("blocks_refused_sender"), netplay_blocks_refused_sender);
    put(object.key("fields_refused"), netplay_fields_refused);
    // A null back end counts as no drops.
    const OnlineBackend* backend = online_current_backend();
    const uint64_t drops = backend ? backend->drops_total() : 0;
    // The 64-bit drop count is capped at INT32_MAX before the cast so a very large count cannot
    // wrap to a negative int. Example: 5,000,000,000 drops print as 2147483647.
    put(object.key("backend_drops"), static_cast<int>(std::min<uint64_t>(drops, INT32_MAX)));
}

// The leaderboard's requests, the calls they have out, the board's handle and the ten rows the
// online panel shows.
void put_leaderboard(std::string& out, const c_base* app) {
    // Request and started flags come from globals; upload_request is turned into 1 or 0.
    JsonObject object(out);
    put(object.key("upload_request"), leaderboard_upload_request ? 1 : 0);
    put(object.key("download_request"), int{leaderboard_download_request});
    put(object.key("find_started"), int{leaderboard_find_started});
    put(object.key("list_find_started"), int{leaderboard_list_find_started});
    put(object.key("around_started"), int{around_download_started});
    put(object.key("top_started"), int{top_download_started});
    // The board handle is appended as decimal text without going through put, 0 when there is no
    // leaderboard object.
    object.key("board") += std::to_string(steam_leaderboards ? steam_leaderboards->board : 0);
    std::string& rows = object.key("rows");
    rows += '[';
    // Rows follow menu_row_value's length, and the label and number of each row are read at the
    // same index, so those two arrays must be at least as long. Without the application object
    // rows is [].
    for (size_t i = 0; app != nullptr && i < app->menu_row_value.size(); ++i) {
        if (i > 0) rows += ',';
        JsonObject row(rows);
        put(row.key("value"), app->menu_row_value[i]);
        put(row.key("label"), app->menu_row_label[i]);
        put(row.key("number"), app->menu_row_number[i]);
    }
    rows += ']';
}

// The online client's mirror of the host's sprites, as its last render drew them.
void put_host_draws(std::string& out) {
    // Counts left by the client's last mirrored render, read from their globals.
    JsonObject object(out);
    put(object.key("received"), host_draws_received);
    put(object.key("drawn"), host_draws_drawn);
    put(object.key("skipped"), host_draws_skipped);
    put(object.key("kind124_marker_seen"), int{kind124_marker_seen});
}

// The client's sound echo: the long-sound latch, the seven coded tracks' started flags, the
// last-boss introduction's count and the updates since the last batch of ids.
void put_echo(std::string& out) {
    // long_sound_played and the seven started flags are widened to int so they print as numbers.
    JsonObject object(out);
    put(object.key("long_sound_played"), int{long_sound_played});
    std::string& started = object.key("music_started");
    started += '[';
    // The seven flags are copied in code order 1 to 7, so music_started[0] is code 1.
    const uint8_t flags[] = {echo_music_started_1, echo_music_started_2, echo_music_started_3, echo_music_started_4,
                             echo_music_started_5, echo_music_started_6, echo_music_started_7};
    for (std::size_t k = 0; k < std::size(flags); ++k) {
        if (k > 0) started += ',';
        put(started, int{flags[k]});
    }
    started += ']';
    put(object.key("lastboss_intro_frames"), lastboss_intro_frames);
    put(object.key("sound_batch_frames"), sound_batch_frames);
}

// Gives each byte as two lowercase hex digits, high half first, so the text is twice the byte
// count long. Example: bytes 0xa7 and 0x05 give "a705". An empty packet gives "".
std::string hex_of(const NetplayFramePacket& packet) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * packet.bytes.size());
    for (const uint8_t b : packet.bytes) {
        // b >> 4 picks the high four bits and b & 15 the low four, each an index 0..15 into
        // digits.
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// ---- The state line's fields, in output order -------------------------------------------------------

struct StateField {
    // The member name in the state object, also the first segment of a state_value path and the
    // name the key filter matches.
    const char* key;
    // Text printed by state_keys_help; it is never written into the JSON.
    const char* meaning;
    // Writes this member's value into out; the context gives the update count, application object,
    // music name, started sounds and so on.
    void (*write)(std::string& out, const StateContext& context);
};

// The order of this table is the order of the state object's members and of the help text.
// state_json, state_field and state_keys_help all walk it, and state_field returns the first entry
// whose key matches, so a repeated key would only be reachable by its first entry.
const StateField kStateFields[] = {
    {"update", "updates run so far", [](std::string& o, const StateContext& c) { put(o, c.update); }},
    {"game_state", "0 starting, 1 title, 11 status panel and play, 16 ending, 17 game over (7, 8, 13, 14 online)",
     [](std::string& o, const StateContext&) { put(o, game_state); }},
    {"boot_step", "boot loader step; the loading screen shows below 50", [](std::string& o, const StateContext&) { put(o, boot_step); }},
    {"post_boot_frames", "updates counted after the boot; 8 on the title hand-off",
     [](std::string& o, const StateContext&) { put(o, post_boot_frames); }},
    {"title_page", "menu page of the title screen (-1 the intro), null without a title screen",
     [](std::string& o, const StateContext&) {
         // Same result as put_title with a reader of page: null without a title screen.
         const auto intro = title_screen();
         intro ? put(o, intro->page) : put_null(o);
     }},
    {"title_cursor", "main-menu cursor of the title screen, null without a title screen",
     [](std::string& o, const StateContext&) {
         // The title's main_choice, null without a title screen.
         const auto intro = title_screen();
         intro ? put(o, intro->main_choice) : put_null(o);
     }},
    {"title_clock", "the title screen's clock (updates since it opened, from its start value), null without one",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.intro_frame; }); }},
    {"title_flash_state", "the title's landing: 0 before, 1 shaking, 2 after; null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.flash_state; }); }},
    {"title_panel_x", "x of the sliding menu panels (-170 out, 0 landed), null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.panel_x; }); }},
    {"title_plate_x", "x of the left title plate, null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.plate_x; }); }},
    {"control_row", "cursor of the controls list, null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.control_row; }); }},
    {"unbound_player", "player (1 or 2) with an unbound control, 0 none; null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.unbound_player; }); }},
    // The options, controls, test and online pages.
    {"options_row", "cursor of the options list (0 the options item, 9 on a test), null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.options_row; }); }},
    {"control_owner", "player (1 or 2) whose controls the controls list shows, null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.control_owner; }); }},
    {"capture_pad", "pad (0 first, 1 second) whose buttons the controls list shows and captures",
     [](std::string& o, const StateContext&) { put(o, capture_pad); }},
    {"menu_hold_frames", "updates player 1 has held left or right (twice an update with key and stick)",
     [](std::string& o, const StateContext&) { put(o, menu_hold_frames); }},
    {"update_rate", "updates a second in force, 50 or 60", [](std::string& o, const StateContext&) { put(o, update_rate); }},
    {"edit_update_rate", "the options list's update rate, put in force when the list closes",
     [](std::string& o, const StateContext&) { put(o, edit_update_rate); }},
    {"video_edit", "display choices: graphics_mode and edit_graphics_mode (1 full screen, 2 window), screen_filter, "
                   "display_mode_index, window_size_index, edit_window_size_index and swap_interval (the last one "
                   "the host was asked for: 1 full screen, 0 window)",
     [](std::string& o, const StateContext&) { put_video_edit(o); }},
    {"controls_edit", "the controls list's working copies of p1 and p2: device (1 keyboard, 2 and 3 pads), "
                      "lock_mode, invert_x, invert_y, keys (key codes) and pads (buttons)",
     [](std::string& o, const StateContext&) { put_controls_edit(o); }},
    {"sound_test_index", "effect row of the sound test 0..92, null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.sound_test_index; }); }},
    {"music_test_index", "track row of the music test 0..17, null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.music_test_index; }); }},
    {"online_toggle", "1 while the online panel is open or opening, null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.online_toggle; }); }},
    {"leaderboard_view", "the online panel's leaderboard: 0 around the player, 1 top ten",
     [](std::string& o, const StateContext&) { put(o, leaderboard_view); }},
    {"leaderboard_download_request", "1 while the online panel asks for the leaderboard's rows",
     [](std::string& o, const StateContext&) { put(o, static_cast<int>(leaderboard_download_request)); }},
    {"widgets", "menu widgets alive by kind: 500 main items, 501 options rows, 502 controls rows, 503 dialogs, "
                "504 online rows, 505 test panels, 506 slot cards",
     [](std::string& o, const StateContext&) { put_widget_counts(o); }},
    {"main_items", "the main menu items in list order: item (0 load .. 4 quit), y, motion",
     [](std::string& o, const StateContext&) { put_main_items(o); }},
    {"lobby_panel", "the online lobby panel: net_state, net_message, lobby_state, joining, host_ready, client_ready, "
                    "lobby_counter (frames both sides ready), lobby_count, lobby_wait_frames, lobby_timers (create, "
                    "list, join), member1, member2, lobby_names (the five rows), partner_name, lobby_role, the panel's "
                    "x and its status box_x; null without a title screen",
     [](std::string& o, const StateContext& c) { put_lobby_panel(o, c.app); }},
    {"dialogs", "the menu dialogs open or opening: item, x, updates open",
     [](std::string& o, const StateContext&) { put_open_dialogs(o); }},
    {"title_start_frames", "updates counted on the start page (the game starts at 50), null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.start_frames; }); }},
    {"yes_no_choice", "the answer highlighted in the YES/NO question", [](std::string& o, const StateContext&) { put(o, yes_no_choice); }},
    {"current_slot", "save slot in use, 1..7", [](std::string& o, const StateContext&) { put(o, current_slot); }},
    {"slot_list_phase", "0 while the save-slot carousel rests", [](std::string& o, const StateContext&) { put(o, slot_list_phase); }},
    {"slot_menu_timer", "updates since the slot carousel settled", [](std::string& o, const StateContext&) { put(o, slot_menu_timer); }},
    {"slot_cards", "the save-slot cards in list order: x, y, state",
     [](std::string& o, const StateContext&) { put_slot_cards(o); }},
    {"music_fade", "music level 0..100 of the fading title music", [](std::string& o, const StateContext&) { put(o, music_fade); }},
    {"paused", "1 while the pause menu is open", [](std::string& o, const StateContext&) { put(o, paused); }},
    {"pause_menu_item", "the pause menu's item: 0 resume, 1 sound volume, 2 music volume, 3 contrast, 4 quit",
     [](std::string& o, const StateContext&) { put(o, pause_menu_item); }},
    {"pause_menu_frames", "updates of the pause menu since it opened, 0 while playing",
     [](std::string& o, const StateContext&) { put(o, pause_menu_frames); }},
    {"sfx_volume", "sound-effect volume 0..100", [](std::string& o, const StateContext&) { put(o, sfx_volume); }},
    {"music_volume", "music volume 0..100", [](std::string& o, const StateContext&) { put(o, music_volume); }},
    {"contrast", "contrast 0..10 (the overlay darkens below 10)", [](std::string& o, const StateContext&) { put(o, contrast); }},
    {"area", "current area 1..7", [](std::string& o, const StateContext&) { put(o, current_area); }},
    {"level_frame", "updates since the level or screen began", [](std::string& o, const StateContext&) { put(o, level_frame); }},
    {"camera_x", "left edge of the view in level pixels", [](std::string& o, const StateContext&) { put(o, camera_x); }},
    {"camera_y", "top edge of the view in level pixels", [](std::string& o, const StateContext&) { put(o, camera_y); }},
    {"area_progress", "progress step of the area's script", [](std::string& o, const StateContext&) { put(o, area_progress); }},
    {"boss_phase", "phase of the current boss fight and its arena event", [](std::string& o, const StateContext&) { put(o, boss_phase); }},
    {"boss_part_a_x", "the area-6 boss's left claw (claw A), x in level pixels", [](std::string& o, const StateContext&) { put(o, boss_part_a_x); }},
    {"boss_part_a_y", "the same claw's y", [](std::string& o, const StateContext&) { put(o, boss_part_a_y); }},
    {"boss_part_b_x", "the area-6 boss's right claw (claw B), x in level pixels", [](std::string& o, const StateContext&) { put(o, boss_part_b_x); }},
    {"boss_part_b_y", "the same claw's y", [](std::string& o, const StateContext&) { put(o, boss_part_b_y); }},
    {"boss_stage_frames", "updates counted while the area-1 arena wall closes (boss phase 3)",
     [](std::string& o, const StateContext&) { put(o, boss_stage_frames); }},
    {"ship_present", "1 from area 1's start until the arrival ship has flown off",
     [](std::string& o, const StateContext&) { put(o, ship_present); }},
    {"area2_cache_ready", "1 once the area-2 backdrop pictures are made (once a run)",
     [](std::string& o, const StateContext&) { put(o, area2_cache_ready); }},
    {"camera_hold_y", "1 while a player's take-off point lies low in the view: a two-player camera does not climb",
     [](std::string& o, const StateContext&) { put(o, camera_hold_y); }},
    {"camera_hold", "1 while a player is where a two-player camera may not advance (area 6: left behind on a climb, "
                    "scrolled out, or in one of the route's narrow passages; area 7: a take-off point scrolled out or "
                    "a player at one of the route's hold places; its pan into the arena stops for a frame after it)",
     [](std::string& o, const StateContext&) { put(o, camera_hold); }},
    {"area6_checkpoint", "area 6's restart stage: 0 from its start, 1 once its checkpoint was reached (kept in the slot)",
     [](std::string& o, const StateContext&) { put(o, area6_checkpoint); }},
    {"area6_climb_hold", "1 while one player at the foot of area 6's last column keeps the view down",
     [](std::string& o, const StateContext&) { put(o, area6_climb_hold); }},
    {"miniboss_music_count", "updates of the area-3 or area-4 miniboss fight; its music starts at 1 (area 3: 0 again once it is beaten)",
     [](std::string& o, const StateContext&) { put(o, miniboss_music_count); }},
    {"marker_jumps_off", "1 while a player is in area 2's lower part: the runners ignore the code-0 markers' jump",
     [](std::string& o, const StateContext&) { put(o, area2_zone_flag); }},
    {"boss_defeat_step", "0 while a boss fights, 1 the update its death starts, 2 once the area is wound down",
     [](std::string& o, const StateContext&) { put(o, boss_defeat_step); }},
    {"kill_score_factor", "points factor of enemies that keep coming: 1, 0.5 or 0 as the camera idles",
     [](std::string& o, const StateContext&) { put(o, kill_score_factor); }},
    {"runners_in_water", "soldiers and gunners wading in the area-1 water",
     [](std::string& o, const StateContext&) { put(o, runners_in_water); }},
    {"ach_boss_1_killed", "1 once the area-1 boss has been killed", [](std::string& o, const StateContext&) { put(o, ach_boss_1_killed); }},
    {"ach_boss_2_killed", "1 once the area-2 boss has been killed", [](std::string& o, const StateContext&) { put(o, ach_boss_2_killed); }},
    {"ach_let_them_crawl", "1 once an area-2 crawler was left alive behind the view, none destroyed",
     [](std::string& o, const StateContext&) { put(o, ach_let_them_crawl); }},
    {"ach_miniboss_3_killed", "1 once the area-3 mid-boss has been killed",
     [](std::string& o, const StateContext&) { put(o, ach_miniboss_3_killed); }},
    {"net_miniboss_3_killed", "1 once the area-3 miniboss is gone, for the online partner to earn it too",
     [](std::string& o, const StateContext&) { put(o, net_miniboss_3_killed); }},
    {"ach_boss_3_killed", "1 once the area-3 boss has been killed", [](std::string& o, const StateContext&) { put(o, ach_boss_3_killed); }},
    {"hidden_weapon_found_1", "1 once the hidden block of area 1 has given its weapon",
     [](std::string& o, const StateContext&) { put(o, hidden_weapon_found_1); }},
    {"hidden_weapon_found_3", "1 once area 6's hidden crate at y 1961 has burst and given its power-up",
     [](std::string& o, const StateContext&) { put(o, hidden_weapon_found_3); }},
    {"hidden_weapon_found_4", "1 once area 6's hidden crate at y 2005 has burst and given its power-up",
     [](std::string& o, const StateContext&) { put(o, hidden_weapon_found_4); }},
    {"area4_wave", "the area-4 backdrop's rows of the near, middle and far walls and its two sway angles, "
                   "null before the game object exists",
     [](std::string& o, const StateContext& c) { put_area4_wave(o, c.app); }},
    {"p1_at_top", "1 while player 1 is at the top of the area-4 shaft (above y 196)",
     [](std::string& o, const StateContext&) { put(o, p1_at_top); }},
    {"p2_at_top", "the same for player 2", [](std::string& o, const StateContext&) { put(o, p2_at_top); }},
    {"any_player_at_top", "1 while any player is at the top of the area-4 shaft",
     [](std::string& o, const StateContext&) { put(o, any_player_at_top); }},
    {"ach_miniboss_4_killed", "1 once the area-4 miniboss has been killed",
     [](std::string& o, const StateContext&) { put(o, ach_miniboss_4_killed); }},
    {"net_miniboss_4_killed", "1 once the area-4 miniboss is gone, for the online partner to earn it too",
     [](std::string& o, const StateContext&) { put(o, net_miniboss_4_killed); }},
    {"ach_boss_4_killed", "1 once the area-4 boss has been killed", [](std::string& o, const StateContext&) { put(o, ach_boss_4_killed); }},
    {"hidden_weapon_found_2", "1 once the hidden item of area 4 has given its weapon",
     [](std::string& o, const StateContext&) { put(o, hidden_weapon_found_2); }},
    {"area_section_step", "the geometry sections an area has built as the camera arrived (area 5: 0 to 4)",
     [](std::string& o, const StateContext&) { put(o, area_section_step); }},
    {"area5_route", "0 until area 5 forks, then 1 on the upper route, 2 on the lower",
     [](std::string& o, const StateContext&) { put(o, area5_route); }},
    {"p1_in_zone", "1 while player 1 is where the area-5 two-player camera waits for it (the upper route at the fork, "
                   "the drop to the boss level, the boss pit) or waits to rejoin",
     [](std::string& o, const StateContext&) { put(o, p1_in_zone); }},
    {"p2_in_zone", "the same for player 2", [](std::string& o, const StateContext&) { put(o, p2_in_zone); }},
    {"p1_in_zone_b", "1 while player 1 is on the lower ledge of area 5's drop to the boss level (progress 13) or "
                     "waits to rejoin",
     [](std::string& o, const StateContext&) { put(o, p1_in_zone_b); }},
    {"p2_in_zone_b", "the same for player 2", [](std::string& o, const StateContext&) { put(o, p2_in_zone_b); }},
    {"area5_boss_stage", "the area-5 boss fight's stage, 0 to 20: one step per growth gone, 2, 5, 9 and 14 after its "
                         "wounds, 20 once it is a wreck",
     [](std::string& o, const StateContext&) { put(o, area5_boss_stage); }},
    {"area5_boss_open", "the area-5 boss's opening, 0 closed to 7 fully open",
     [](std::string& o, const StateContext&) { put(o, area5_boss_opening_frame); }},
    {"area5_boss_wounds", "wounds the area-5 boss has taken, 0 to 4",
     [](std::string& o, const StateContext&) { put(o, area5_boss_wounds); }},
    {"area5_growths_alive", "growths alive on the area-5 boss", [](std::string& o, const StateContext&) { put(o, area5_growths_alive); }},
    {"area5_growth_point", "the mounting point (0 to 4) of the area-5 boss's next growth",
     [](std::string& o, const StateContext&) { put(o, area5_growth_point); }},
    {"ach_miniboss_5_killed", "1 once the area-5 miniboss has been killed",
     [](std::string& o, const StateContext&) { put(o, ach_miniboss_5_killed); }},
    {"net_miniboss_5_killed", "1 once the area-5 miniboss is dead, for the online partner to earn it too",
     [](std::string& o, const StateContext&) { put(o, net_miniboss_5_killed); }},
    {"ach_boss_5_killed", "1 once the area-5 boss has been killed", [](std::string& o, const StateContext&) { put(o, ach_boss_5_killed); }},
    {"ach_boss_6_killed", "1 once the area-6 boss's wreck has settled and gone", [](std::string& o, const StateContext&) { put(o, ach_boss_6_killed); }},
    {"hidden_weapon_found_5", "1 once area 7's hidden extra life has been shot open and paid out",
     [](std::string& o, const StateContext&) { put(o, hidden_weapon_found_5); }},
    {"area7_checkpoint", "area 7's restart stage: 0 from its start, 1 once its checkpoint at x 8070 was passed (kept in the slot)",
     [](std::string& o, const StateContext&) { put(o, area7_checkpoint); }},
    {"channel22_fade", "the volume factor 0..1 of sound channel 22, which the area-7 script fades up while a vomiter is near",
     [](std::string& o, const StateContext&) { put(o, channel22_fade); }},
    {"area7_layer_flag", "1 while a vomiter is in view (the actor pass clears it first)",
     [](std::string& o, const StateContext&) { put(o, area7_layer_flag); }},
    {"area7_mutants_in_scenery", "1 while the area-7 script shows the small mutants as scenery",
     [](std::string& o, const StateContext&) { put(o, area7_mutants_in_scenery); }},
    {"drop_machine_release", "1 once a running soldier has reached one of area 7's two drop-machine zones",
     [](std::string& o, const StateContext&) { put(o, drop_machine_release); }},
    {"drop_machines_destroyed", "area 7's drop-machine wrecks counted for the script (it answers 1 and 3 by removing a soldier post)",
     [](std::string& o, const StateContext&) { put(o, drop_machines_destroyed); }},
    {"eye_wall_7092_destroyed", "1 once area 7's eye wall at x 7092 is destroyed",
     [](std::string& o, const StateContext&) { put(o, eye_wall_7092_destroyed); }},
    {"swarmer_count", "small flyers alive in the final arena", [](std::string& o, const StateContext&) { put(o, swarmer_count); }},
    {"arena_column_state", "the final arena's column: 0 none, 1 lowered, 2 landed, 3 rising",
     [](std::string& o, const StateContext&) { put(o, arena_column_state); }},
    {"escape_phase", "the escape after the last boss: 0 before, 1 landed, 2 panning away",
     [](std::string& o, const StateContext&) { put(o, escape_phase); }},
    {"area7_scroll_speed", "the area-7 script's climb and escape speed", [](std::string& o, const StateContext&) { put(o, area7_scroll_speed); }},
    {"arena_roof_distance", "how far the floor has come up to the roof of the last boss's shaft (its strips slide by it)", [](std::string& o, const StateContext&) { put(o, arena_roof_distance); }},
    {"last_boss_step", "step of the last-boss fight", [](std::string& o, const StateContext&) { put(o, last_boss_step); }},
    {"arena_lift_distance", "how far the lift has carried the players (sinks and rises in the fight)",
     [](std::string& o, const StateContext&) { put(o, arena_lift_distance); }},
    {"arena_backdrop_scroll", "the final arena backdrop's scroll", [](std::string& o, const StateContext&) { put(o, arena_backdrop_scroll); }},
    {"arena_backdrop_y1", "the arena backdrop's first layer offset", [](std::string& o, const StateContext&) { put(o, arena_backdrop_y1); }},
    {"arena_backdrop_y2", "its second layer offset", [](std::string& o, const StateContext&) { put(o, arena_backdrop_y2); }},
    {"arena_backdrop_y3", "its third layer offset", [](std::string& o, const StateContext&) { put(o, arena_backdrop_y3); }},
    {"arena_rise_frames", "updates of the arena's rise after the boss's first parts",
     [](std::string& o, const StateContext&) { put(o, arena_rise_frames); }},
    {"arena_column_rise", "how far the arena has risen, for the column's floor", [](std::string& o, const StateContext&) { put(o, arena_column_rise); }},
    {"shriek_timer", "the last boss's shriek timer (the shriek at 31)", [](std::string& o, const StateContext&) { put(o, shriek_timer); }},
    {"last_boss_music_step", "the arena's music: 0 area music, 1 fading, 2 the last boss's",
     [](std::string& o, const StateContext&) { put(o, last_boss_music_step); }},
    {"last_boss_part_counter", "the last boss's part counter", [](std::string& o, const StateContext&) { put(o, last_boss_part_counter); }},
    {"last_boss_part_states", "the last boss's eleven parts 6 to 16: 0 intact, 1 its column on the floor, -1 knocked off",
     [](std::string& o, const StateContext&) {
         // The eleven part globals are copied into a local array in part order 6 to 16, so
         // states[0] is part 6.
         const int states[] = {last_boss_part_state_6,  last_boss_part_state_7,  last_boss_part_state_8,
                               last_boss_part_state_9,  last_boss_part_state_10, last_boss_part_state_11,
                               last_boss_part_state_12, last_boss_part_state_13, last_boss_part_state_14,
                               last_boss_part_state_15, last_boss_part_state_16};
         // Always eleven elements, with no null case.
         o += '[';
         for (std::size_t i = 0; i < std::size(states); ++i) {
             if (i > 0) o += ',';
             put(o, states[i]);
         }
         o += ']';
     }},
    {"last_boss_event_timer", "the last boss's scripted stretches' count", [](std::string& o, const StateContext&) { put(o, last_boss_event_timer); }},
    {"last_boss_pulse_frame", "the pulse of the boss's column flicker, 0..4", [](std::string& o, const StateContext&) { put(o, last_boss_pulse_frame); }},
    {"final_boss_y", "the last boss's y + 108", [](std::string& o, const StateContext&) { put(o, final_boss_y); }},
    {"left_pod_returned", "1 once the left side pod is back in the body", [](std::string& o, const StateContext&) { put(o, left_pod_returned); }},
    {"right_pod_returned", "2 once the right side pod is back in the body", [](std::string& o, const StateContext&) { put(o, right_pod_returned); }},
    {"last_boss_jaw_latch", "1 while the last boss's jaw is held at its low mark (arena progress 15 or 19)",
     [](std::string& o, const StateContext&) { put(o, last_boss_jaw_latch); }},
    {"left_eye_destroyed", "1 once the last boss's left eye is destroyed", [](std::string& o, const StateContext&) { put(o, left_eye_destroyed); }},
    {"right_eye_destroyed", "1 once its right eye is destroyed", [](std::string& o, const StateContext&) { put(o, right_eye_destroyed); }},
    {"eye_target_player", "the player the last boss's eye aims at (its homing orbs copy it)",
     [](std::string& o, const StateContext&) { put(o, eye_target_player); }},
    {"spray_curve", "the growth of the last boss's spinning rings: 1 at its collapse, falling below 0 for the last burst",
     [](std::string& o, const StateContext&) { put(o, spray_curve); }},
    {"last_boss_ring_angle", "the turn of the last boss's spinning rings, +6 per update of its collapse",
     [](std::string& o, const StateContext&) { put(o, last_boss_ring_angle); }},
    {"last_boss_defeated", "1 in every update the last boss lies dead (the area start clears it)",
     [](std::string& o, const StateContext&) { put(o, static_cast<int>(last_boss_defeated)); }},
    {"ach_boss_7_killed", "1 once the last boss lies dead, 2 once sent", [](std::string& o, const StateContext&) { put(o, ach_boss_7_killed); }},
    {"ach_boss_8_killed", "1 once the final form is destroyed, 2 once sent", [](std::string& o, const StateContext&) { put(o, ach_boss_8_killed); }},
    {"ending_request", "1 asks for the ending, 2 once it has started", [](std::string& o, const StateContext&) { put(o, ending_request); }},
    {"spitter_emerged", "1 once a lift spitter was shot down (no \"Lifting\")", [](std::string& o, const StateContext&) { put(o, spitter_emerged); }},
    {"ach_lifting", "1 once \"Lifting\" is earned", [](std::string& o, const StateContext&) { put(o, ach_lifting); }},
    {"lifting_event", "1 while \"Lifting\"'s notice is pending", [](std::string& o, const StateContext&) { put(o, static_cast<int>(lifting_event)); }},
    {"ach_hit_the_roof", "1 once \"Hit the roof\" is earned", [](std::string& o, const StateContext&) { put(o, ach_hit_the_roof); }},
    {"hit_the_roof_event", "1 while its notice is pending", [](std::string& o, const StateContext&) { put(o, static_cast<int>(hit_the_roof_event)); }},
    {"slope_crawler_active", "the area-7 slope crawler's phase", [](std::string& o, const StateContext&) { put(o, slope_crawler_active); }},
    {"worb_burst_flag", "1 from a worb's burst until the script re-arms the nests", [](std::string& o, const StateContext&) { put(o, worb_burst_flag); }},
    {"players_in_play", "players in the game", [](std::string& o, const StateContext&) { put(o, players_in_play); }},
    {"death_count", "player deaths in the run", [](std::string& o, const StateContext&) { put(o, death_count); }},
    {"flow_request", "the players' request to the shell: \"none\", or \"over\" for the game over",
     [](std::string& o, const StateContext&) { put(o, flow_request); }},
    {"p1_waiting_rejoin", "1 while player 1 is out of lives and waits to rejoin",
     [](std::string& o, const StateContext&) { put(o, p1_waiting_rejoin); }},
    {"p2_waiting_rejoin", "the same for player 2", [](std::string& o, const StateContext&) { put(o, p2_waiting_rejoin); }},
    {"camera_catch_up", "1 once a player dropped out, until the camera has closed on the other",
     [](std::string& o, const StateContext&) { put(o, camera_catch_up); }},
    {"players_exited", "players that finished their exit walk in a two-player game",
     [](std::string& o, const StateContext&) { put(o, players_exited); }},
    {"area_transition_frames", "the stage-clear countdown (the next area after 200)",
     [](std::string& o, const StateContext&) { put(o, area_transition_frames); }},
    {"carried", "what the players carry into the next area: p1_lives, p1_score, p1_weapon, p1_weapon_upgraded and the same for p2",
     [](std::string& o, const StateContext&) { put_carried(o); }},
    {"additive_effects", "option: effects blend additively (1 YES)", [](std::string& o, const StateContext&) { put(o, additive_effects); }},
    {"alt_sprites", "option: some sprites drawn rotated (1 YES)", [](std::string& o, const StateContext&) { put(o, alt_sprites); }},
    {"hidden_sequences", "presses entered of the hidden sequences: lives, stage, weapon, and window (updates left before "
                         "they are forgotten)",
     [](std::string& o, const StateContext&) {
         // A nested object of the four hidden-sequence counters, read from their globals.
         JsonObject object(o);
         put(object.key("lives"), secret_lives_step);
         put(object.key("stage"), secret_stage_step);
         put(object.key("weapon"), secret_weapon_step);
         put(object.key("window"), secret_window);
     }},
    {"extra_lives", "lives added to each player's four at a new game", [](std::string& o, const StateContext&) { put(o, extra_lives); }},
    {"stage_select_active", "1 while the main menu offers the start area", [](std::string& o, const StateContext&) { put(o, stage_select_active); }},
    {"start_area", "the area a new game begins in, 1..7", [](std::string& o, const StateContext&) { put(o, start_area); }},
    {"weapon_cheat_active", "1 while the pause menu offers its weapon choice",
     [](std::string& o, const StateContext&) { put(o, weapon_cheat_active); }},
    {"status_panel", "the status panel: state (its frame counter), toggle_step, visible, done, end_frame, toggle1_x, "
                     "toggle2_x; null without one",
     [](std::string& o, const StateContext&) { put_status_panel(o); }},
    {"game_over_screen", "the game-over (mode 0) or game-end (mode 1) screen: mode, phase (0 in, 1 shown, 2 closing, "
                         "3 out, 4 done), phase_frames, choice, unlock_message; null without one",
     [](std::string& o, const StateContext&) { put_game_over_screen(o); }},
    {"best_difficulty", "the hardest difficulty finished: none, easy, normal or hard",
     [](std::string& o, const StateContext&) { put(o, best_difficulty); }},
    {"screens", "front-end screen objects alive: title, status_panel, game_over, ending",
     [](std::string& o, const StateContext&) { put_screens(o); }},
    {"ending_scene", "the ending's scene: begin, tower, sunset, planet, bosses, exit; null without an ending",
     [](std::string& o, const StateContext&) {
         // Only the first ending record is read; a null list or an empty one gives null.
         const auto ending = ending_list ? ending_list->first() : nullptr;
         ending ? put(o, ending->scene) : put_null(o);
     }},
    {"ending_timer", "the ending's scene frame counter, null without an ending",
     [](std::string& o, const StateContext&) {
         // Same first-record rule as ending_scene, writing the timer.
         const auto ending = ending_list ? ending_list->first() : nullptr;
         ending ? put(o, ending->timer) : put_null(o);
     }},
    {"parade_boss", "the boss index (0..14) of the ending's boss parade, null outside the scene bosses",
     [](std::string& o, const StateContext&) {
         // The scene is compared with the UTF-16 literal u"bosses"; in any other scene, or without
         // an ending, the value is null even though i1 may hold something.
         const auto ending = ending_list ? ending_list->first() : nullptr;
         ending && ending->scene == u"bosses" ? put(o, ending->i1) : put_null(o);
     }},
    {"players",
     "live players: n (1 or 2), state, x, y, lives, score, weapon, rapid, fire_cadence, fire_counter, charge_phase, "
     "gun_pose, release_pose, anim_step, vy, aim, pose, aim_lock, no_hit, invincible, state_timer, respawn_x, "
     "respawn_y, dying, blocked_right (1 while a wall or barrier keeps it from moving right), left_margin (held at "
     "x >= camera_x + left_margin); the area-6 player's aim_dir, anim_frame, base_y, tile_x, tile_y, hit_frames, "
     "dead_frames, no_hit_timer, blink_timer, firing and exit_target_x (0 for the side view)",
     [](std::string& o, const StateContext&) { put_players(o); }},
    {"actors", "actors alive", [](std::string& o, const StateContext&) { put(o, count_of(actor_list)); }},
    {"enemy_shots", "enemy shots and effects", [](std::string& o, const StateContext&) { put(o, count_of(enemy_shot_list)); }},
    {"actors_by_kind", "actors alive by kind: {\"kind\":count,...}", [](std::string& o, const StateContext&) { put_histogram(o, actors_by_kind()); }},
    {"shots_by_type", "enemy shots and effects by type: {\"type\":count,...}",
     [](std::string& o, const StateContext&) { put_histogram(o, shots_by_type()); }},
    {"kinds_in_view", "actors whose position lies in the 320 x 240 view, by kind",
     [](std::string& o, const StateContext&) { put_histogram(o, kinds_in_view()); }},
    {"player_shots", "player shots", [](std::string& o, const StateContext&) { put(o, count_of(player_shot_list)); }},
    {"first_player_shots", "the first 16 player shots: kind, state, x (fb), y (fa), owner",
     [](std::string& o, const StateContext&) { put_first_player_shots(o); }},
    {"player_died", "1 once any player fired a normal shot", [](std::string& o, const StateContext&) { put(o, player_died); }},
    {"shot_fired", "1 once player 2 fired or died (the no-shooting achievement is lost)",
     [](std::string& o, const StateContext&) { put(o, shot_fired); }},
    {"max_charge_weapon_1", "1 once a full charged shot of weapon 1 was released",
     [](std::string& o, const StateContext&) { put(o, max_charge_weapon_1); }},
    {"max_charge_weapon_2", "the same for weapon 2", [](std::string& o, const StateContext&) { put(o, max_charge_weapon_2); }},
    {"max_charge_weapon_3", "the same for weapon 3", [](std::string& o, const StateContext&) { put(o, max_charge_weapon_3); }},
    {"max_charge_weapon_4", "the same for weapon 4", [](std::string& o, const StateContext&) { put(o, max_charge_weapon_4); }},
    {"max_charge_weapon_5", "the same for weapon 5", [](std::string& o, const StateContext&) { put(o, max_charge_weapon_5); }},
    {"particles", "particles", [](std::string& o, const StateContext&) { put(o, count_of(particle_list)); }},
    {"powerups", "power-ups", [](std::string& o, const StateContext&) { put(o, count_of(powerup_list)); }},
    {"bomb_active", "1 while the bomb strikes", [](std::string& o, const StateContext&) { put(o, bomb_active); }},
    {"bomb_frames", "updates since the bomb began (it strikes on 1..14, ends on 15)",
     [](std::string& o, const StateContext&) { put(o, bomb_frames); }},
    {"hidden_life_opened", "1 once the hidden extra life is shot open", [](std::string& o, const StateContext&) { put(o, hidden_life_opened); }},
    {"pickups", "power-ups taken per area: area1 .. area5, area6a, area6b, area7a, area7b",
     [](std::string& o, const StateContext&) { put_pickups(o); }},
    {"units", "area-6 grid units", [](std::string& o, const StateContext&) { put(o, count_of(unit_list)); }},
    {"quadropod_kills", "area-6 grid units inside the view in this update's unit pass",
     [](std::string& o, const StateContext&) { put(o, quadropod_kills); }},
    {"astar_search_id", "the units' path search stamp: 10 at start, 5 more for every search",
     [](std::string& o, const StateContext&) { put(o, astar_search_id); }},
    {"props", "level props", [](std::string& o, const StateContext&) { put(o, count_of(prop_list)); }},
    {"boxes", "collision boxes in the list", [](std::string& o, const StateContext&) { put(o, count_of(colbox_list)); }},
    {"boxes_active", "collision boxes inside the camera window", [](std::string& o, const StateContext&) { put(o, active_boxes()); }},
    {"music", "the track playing or paused on the music channel, \"\" when none",
     [](std::string& o, const StateContext& c) { put(o, fw_channel_state(music_channel) != 0 ? std::string_view(c.music) : std::string_view()); }},
    {"music_state", "the music channel: 0 stopped, 1 playing, 2 paused",
     [](std::string& o, const StateContext&) { put(o, fw_channel_state(music_channel)); }},
    // The options page's music and sound tests.
    {"music_track", "name of the track the music test started last (\"none\" after a number it has no track for, "
                    "\"\" before any); null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.music_track; }); }},
    {"music_test_frames", "updates since the music test started its track (counted by every title update); null "
                          "without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.music_test_frames; }); }},
    {"music_heard_frames", "updates the music test has counted its track heard; null without a title screen",
     [](std::string& o, const StateContext&) { put_title(o, [](const c_Intro& i) { return i.music_heard_frames; }); }},
    {"music_heard", "the music test's 18 heard flags by track name (level_1 .. boss_show), each 0 or 1",
     [](std::string& o, const StateContext&) { put_music_heard(o); }},
    {"sounds_started", "every sound started in this update, in order: [{\"slot\", \"channel\"}], the slot \"\" for "
                       "an empty one",
     [](std::string& o, const StateContext& c) { put_sounds_started(o, c); }},
    {"rng", "the random seed every random draw moves on", [](std::string& o, const StateContext&) { put(o, random_seed); }},
    // ---- Online play ----
    {"steam_running", "1 while the online back end runs", [](std::string& o, const StateContext&) { put(o, steam_running); }},
    {"netplay", "the online exchange: selected, active, role (1 host, 2 client), send_cycle, packets_received, "
                "silence_frames, packet_arrived, blocks_sent, blocks_refused_size (another size than 1,080 bytes), "
                "blocks_refused_sender (not from the partner), fields_refused (values out of range, each kept at "
                "its last good value), backend_drops (datagrams the back end dropped)",
     [](std::string& o, const StateContext&) { put_netplay(o); }},
    // ---- Achievements and the leaderboard ----
    {"stats_initialized", "1 once Steam's answer with the player's stats has come (achievements are stored from then on)",
     [](std::string& o, const StateContext&) { put(o, steam_achievements && steam_achievements->initialized ? 1 : 0); }},
    {"leaderboard", "the Highscores board: upload_request, download_request, find_started, list_find_started, "
                    "around_started, top_started (1 once that call is out), board (its handle, 0 until found) and "
                    "rows, the ten rows of the online panel: value (rank), label (name), number (score)",
     [](std::string& o, const StateContext& c) { put_leaderboard(o, c.app); }},
    {"ach_beat_easy", "0, 1 once \"Beat_easy\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_beat_easy); }},
    {"ach_beat_normal", "0, 1 once \"Beat_normal\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_beat_normal); }},
    {"ach_beat_hard", "0, 1 once \"Beat_hard\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_beat_hard); }},
    {"ach_beat_no_deaths", "0, 1 once \"Beat_no_deaths\" is earned, 2 once stored",
     [](std::string& o, const StateContext&) { put(o, ach_beat_no_deaths); }},
    {"ach_beat_3_times", "0, 1 once \"Beat_3_times\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_beat_3_times); }},
    {"ach_beat_alternate", "0, 1 once \"Beat_alternate\" is earned, 2 once stored",
     [](std::string& o, const StateContext&) { put(o, ach_beat_alternate); }},
    {"ach_beat_hard_default", "0, 1 once \"Beat_hard_default\" is earned, 2 once stored",
     [](std::string& o, const StateContext&) { put(o, ach_beat_hard_default); }},
    {"ach_beat_coop", "0, 1 once \"Beat_coop\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_beat_coop); }},
    {"ach_beat_no_shoot", "0, 1 once \"Beat_no_shoot\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_beat_no_shoot); }},
    {"ach_die_100_times", "0, 1 once \"Die_100_times\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_die_100_times); }},
    {"ach_hidden_weapons", "0, 1 once \"Hidden_weapons\" is earned, 2 once stored",
     [](std::string& o, const StateContext&) { put(o, ach_hidden_weapons); }},
    {"ach_life_stealer", "0, 1 once \"Life_stealer\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_life_stealer); }},
    {"ach_maximum_charge", "0, 1 once \"Maximum_charge\" is earned, 2 once stored",
     [](std::string& o, const StateContext&) { put(o, ach_maximum_charge); }},
    {"ach_extra_life", "0, 1 once \"Extra_life\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_extra_life); }},
    {"ach_devil_colors", "0, 1 once \"Devil_colors\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_devil_colors); }},
    {"ach_collect_all", "0, 1 once \"Collect_all\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_collect_all); }},
    {"ach_million_points", "0, 1 once \"Million_points\" is earned, 2 once stored",
     [](std::string& o, const StateContext&) { put(o, ach_million_points); }},
    {"ach_select_human", "0, 1 once \"Select_human\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_select_human); }},
    {"ach_quadropods", "0, 1 once \"quadropods\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_quadropods); }},
    {"ach_kill_10_enemies", "0, 1 once \"Kill_10_enemies\" is earned, 2 once stored",
     [](std::string& o, const StateContext&) { put(o, ach_kill_10_enemies); }},
    {"ach_music_lover", "0, 1 once \"Music_lover\" is earned, 2 once stored", [](std::string& o, const StateContext&) { put(o, ach_music_lover); }},
    {"host_draws", "the online client's mirror of the host's sprites in its last render: received (the host's draw "
                   "words read, at most 190), drawn, skipped (words that drew nothing: an id outside 1..506, a "
                   "sprite of another area, a frame the image lacks, a marker), kind124_marker_seen (1 while the "
                   "host shows the area-4 hidden weapon)",
     [](std::string& o, const StateContext&) { put_host_draws(o); }},
    {"echo", "the client's echo of the host's sounds: long_sound_played (1 once the held long-sound code has "
             "played), music_started (the started flags of music codes 1..7), lastboss_intro_frames, "
             "sound_batch_frames (updates since the last batch of sound ids)",
     [](std::string& o, const StateContext&) { put_echo(o); }},
};

}  // namespace

// With an empty key list every table entry is written; otherwise only entries whose key appears in
// the list, still in table order, not list order. Keys matching no entry are passed over and
// produce nothing. The detail member, when asked for, is added after the fields whatever the key
// list holds.
std::string state_json(const StateContext& context) {
    std::string out;
    {
        // The inner block ends the object's lifetime before out is returned, so whatever the
        // object writes when it ends is part of the returned text.
        JsonObject object(out);
        for (const StateField& f : kStateFields) {
            // A linear search of the key list per table entry, so the cost grows with both the
            // list and the table.
            if (!context.keys.empty() && std::find(context.keys.begin(), context.keys.end(), f.key) == context.keys.end())
                continue;
            f.write(object.key(f.key), context);
        }
        // detail is a member of the same top-level object and always comes last.
        if (context.detail) put_detail(object.key("detail"));
    }
    return out;
}

// Writes the update number and then each actor's kind, x, y, state, frame, timer and damage in
// list order; a null actor list gives an empty actors array.
std::string actors_json(int update) {
    std::string out;
    {
        JsonObject object(out);
        put(object.key("actors_after_update"), update);
        std::string& list = object.key("actors");
        list += '[';
        bool first = true;
        if (actor_list) {
            for (const auto& a : *actor_list) {
                if (!first) list += ',';
                first = false;
                JsonObject actor(list);
                put(actor.key("kind"), a->kind);
                put(actor.key("x"), a->x);
                put(actor.key("y"), a->y);
                put(actor.key("state"), a->state);
                put(actor.key("frame"), a->frame);
                put(actor.key("timer"), a->timer);
                put(actor.key("damage"), a->damage);
            }
        }
        list += ']';
    }
    return out;
}

namespace {

// The index of `unit` in the unit list, -1 when it is null or not in the list.
int unit_index(const std::shared_ptr<c_unit>& unit) {
    // Matches by pointer identity, not by field values, so two units with equal fields are still
    // told apart. Example: a blocker that is the third unit in the list gives 2; a null blocker or
    // one no longer in the list gives -1.
    if (unit == nullptr || !unit_list) return -1;
    int i = 0;
    for (const auto& u : *unit_list) {
        if (u == unit) return i;
        ++i;
    }
    return -1;
}

// Each path point takes four bytes of the path buffer: a short x at 4*i and a short y at 4*i + 2,
// written as [x,y]. The loop runs to path_length inclusive, so path_length 2 asks for three
// points. A negative path_length gives [].
void put_unit_path(std::string& o, const c_unit& u) {
    o += '[';
    // The length test stops early when the buffer is shorter than the points asked for. Example:
    // with path_length 2 and a 12-byte buffer, points 0, 1 and 2 all fit (bytes 3, 7, 11 lie below
    // 12); with an 8-byte buffer point 2 fails the test and two points are written.
    for (int i = 0; i <= u.path_length; ++i) {
        // A released buffer holds no points.
        if (u.path == nullptr || 4 * i + 3 >= u.path->length()) break;
        if (i > 0) o += ',';
        o += '[';
        put(o, u.path->peek_short(4 * i));
        o += ',';
        put(o, u.path->peek_short(4 * i + 2));
        o += ']';
    }
    o += ']';
}

}  // namespace

// Writes the update number and every unit in list order with its movement, combat and path fields;
// a null unit list gives an empty units array. The blocker is given as its index in the same list,
// so readers can cross-reference units in one dump.
std::string units_json(int update) {
    std::string out;
    {
        JsonObject object(out);
        put(object.key("units_after_update"), update);
        std::string& list = object.key("units");
        list += '[';
        bool first = true;
        if (unit_list) {
            for (const auto& held : *unit_list) {
                // The list holds shared pointers; the unit is read through a reference for the
                // rest of the pass.
                const c_unit& u = *held;
                if (!first) list += ',';
                first = false;
                JsonObject unit(list);
                put(unit.key("x"), u.x);
                put(unit.key("y"), u.y);
                put(unit.key("side"), u.side);
                put(unit.key("wake"), u.wake);
                put(unit.key("speed"), u.speed);
                put(unit.key("state"), u.state);
                put(unit.key("facing"), u.facing);
                put(unit.key("angle"), u.angle);
                put(unit.key("step"), u.step);
                put(unit.key("frame"), u.frame);
                put(unit.key("hits"), u.hits);
                put(unit.key("dead"), u.dead);
                put(unit.key("killer"), u.killer);
                put(unit.key("roaming"), u.roaming);
                put(unit.key("fire_cycle"), u.fire_cycle);
                put(unit.key("no_move"), u.no_move);
                put(unit.key("on_screen"), u.on_screen ? 1 : 0);
                put(unit.key("path_index"), u.path_index);
                put(unit.key("path_length"), u.path_length);
                put_unit_path(unit.key("path"), u);
                put(unit.key("target_x"), u.target_x);
                put(unit.key("target_y"), u.target_y);
                put(unit.key("waypoint_x"), u.waypoint_x);
                put(unit.key("waypoint_y"), u.waypoint_y);
                // unit_index scans the list once per unit, so this member makes the dump's cost
                // grow with the square of the unit count.
                put(unit.key("blocker"), unit_index(u.blocker));
            }
        }
        list += ']';
    }
    return out;
}

// Writes the walk grid as an array of strings, one character per cell: '#' where the cell holds 1
// and '.' otherwise.
std::string grid_json(int update) {
    std::string out;
    {
        JsonObject object(out);
        put(object.key("grid_after_update"), update);
        std::string& rows = object.key("rows");
        rows += '[';
        // The output has grid_cols strings, each grid_rows characters long, and output string r
        // takes its characters from walk_grid[c][r] as c rises.
        for (int r = 0; r < grid_cols; ++r) {
            if (r > 0) rows += ',';
            std::string row;
            for (int c = 0; c < grid_rows; ++c) {
                // Both index bounds are checked against walk_grid's actual sizes, so a grid
                // smaller than grid_cols by grid_rows prints '.' for the cells it lacks instead of
                // reading past its end.
                const bool wall = static_cast<std::size_t>(c) < walk_grid.size() &&
                                  static_cast<std::size_t>(r) < walk_grid[static_cast<std::size_t>(c)].size() &&
                                  walk_grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] == 1;
                row += wall ? '#' : '.';
            }
            put(rows, std::string_view(row));
        }
        rows += ']';
    }
    return out;
}

// Both packet buffers are written as hex text via hex_of, after the update number.
std::string packet_json(int update) {
    std::string out;
    {
        JsonObject object(out);
        put(object.key("packet_after_update"), update);
        put(object.key("out"), hex_of(netplay_out_packet));
        put(object.key("in"), hex_of(netplay_in_packet));
    }
    return out;
}

namespace {

// Returned by end_of_value when the text ends before the value does; it equals npos, so it can
// never be a real position.
constexpr std::size_t k_no_end = std::string_view::npos;

// One past the end of the JSON value that starts at `at`, or k_no_end when it is cut short.
std::size_t end_of_value(std::string_view json, std::size_t at) {
    // A start at or past the end means there is no value there.
    if (at >= json.size()) return k_no_end;
    // Strings: a backslash skips the next character so an escaped quote does not end the string.
    // Without a closing quote the string is cut short and the result is k_no_end.
    if (json[at] == '"') {
        for (++at; at < json.size(); ++at) {
            if (json[at] == '\\') {
                ++at;
            } else if (json[at] == '"') {
                return at + 1;
            }
        }
        return k_no_end;
    }
    // Objects and arrays: every opening bracket raises the depth and every closing one lowers it,
    // without checking which kind it pairs with; the value ends one past the bracket that brings
    // the depth back to 0. Example: in {"a":[1,2]} starting at the '[' at 5, depth goes to 1 and
    // the ']' at 9 returns 10.
    if (json[at] == '{' || json[at] == '[') {
        int depth = 0;
        while (at < json.size()) {
            const char c = json[at];
            // Strings are skipped whole by the string branch so brackets or quotes inside them are
            // not counted.
            if (c == '"') {
                at = end_of_value(json, at);
                if (at == k_no_end) return k_no_end;
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return at + 1;
            ++at;
        }
        return k_no_end;
    }
    while (at < json.size() && json[at] != ',' && json[at] != '}' && json[at] != ']') ++at;
    // Numbers, null and other bare values run to the next comma or closing bracket; at the end of
    // the text this returns the text's size rather than k_no_end, so a bare value at the end still
    // counts as complete.
    return at;
}

// The text of the member `name` of a JSON object as the writer above makes them.
std::optional<std::string_view> member_text(std::string_view object, std::string_view name) {
    // The scanner expects the compact form with no white space between tokens; anything not
    // starting with '{' has no members, so arrays and scalars give nullopt.
    if (object.empty() || object.front() != '{') return std::nullopt;
    std::size_t at = 1;
    // Walks only top-level members: each value, nested ones included, is skipped whole by
    // end_of_value, so a name inside a nested object is never matched.
    while (at < object.size() && object[at] != '}') {
        if (object[at] == ',') {
            ++at;
            continue;
        }
        const std::size_t key_end = end_of_value(object, at);
        // A member must be a quoted key followed at once by ':'; any other shape, or text cut
        // short, ends the search with nullopt.
        if (object[at] != '"' || key_end == k_no_end || key_end >= object.size() || object[key_end] != ':') return std::nullopt;
        const std::size_t value_end = end_of_value(object, key_end + 1);
        if (value_end == k_no_end) return std::nullopt;
        // The key is compared as the raw text between its quotes, escapes included. Example: in
        // {"x":12,"y":3} the key "x" ends at 4 and its value at 7; after the comma the key "y"
        // spans 8 to 11, its value ends at 13, and the match returns "3". String values come back
        // with their quotes.
        if (object.substr(at + 1, key_end - at - 2) == name) return object.substr(key_end + 1, value_end - key_end - 1);
        at = value_end;
    }
    return std::nullopt;
}

// Linear search of the table; the first entry whose key equals the given text, or null.
const StateField* state_field(std::string_view key) {
    for (const StateField& f : kStateFields)
        if (key == f.key) return &f;
    return nullptr;
}

}  // namespace

// True when the key names a state field; the key list given to state_json can be checked with
// this.
bool state_key_known(std::string_view key) { return state_field(key) != nullptr; }

// Returns the text of one field, or of a member reached by dotted names inside it. Example:
// "netplay.role" writes the whole netplay object into a scratch string and then returns the text
// of its role member. The key list in the context is not consulted, so any table field can be
// asked for.
std::optional<std::string> state_value(const StateContext& context, std::string_view path) {
    // Without a dot, dot is npos and the whole path is the field key; the member loop below then
    // does not run.
    const std::size_t dot = path.find('.');
    const StateField* field = state_field(path.substr(0, dot));
    if (field == nullptr) return std::nullopt;
    std::string text;
    field->write(text, context);
    std::string_view value = text;
    // Each pass takes the segment between this dot and the next, or to the end of the path, and
    // steps into that member. Array elements cannot be stepped into, since member_text needs an
    // object; a name that is missing at any level gives nullopt.
    for (std::size_t from = dot; from != std::string_view::npos;) {
        const std::size_t next = path.find('.', from + 1);
        // Example: for "a.b.c" with dot at 1, the first pass finds the next dot at 3 and takes "b"
        // (length 3 - 1 - 1), the second takes "c" to the end.
        const auto inner = member_text(value, path.substr(from + 1, next == std::string_view::npos ? next : next - from - 1));
        if (!inner) return std::nullopt;
        value = *inner;
        from = next;
    }
    // A quoted result loses only its outer quotes; escapes inside stay as written. Numbers, null,
    // objects and arrays come back as their raw JSON text.
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Lists each field on its own line, indented by two spaces, in table order, so the help matches
// the state object's member order.
std::string state_keys_help() {
    std::string help;
    for (const StateField& f : kStateFields) {
        help += "  ";
        help += f.key;
        const std::size_t width = std::string_view(f.key).size();
        // Pads keys to 18 columns so the meanings line up, with at least one space after a longer
        // key. Example: "rng" (3 characters) gets 15 spaces, so its meaning starts at column 20;
        // "leaderboard_download_request" (28) gets one space.
        help += std::string(width < 18 ? 18 - width : 1, ' ');
        help += f.meaning;
        help += '\n';
    }
    return help;
}

}  // namespace zv::headless
