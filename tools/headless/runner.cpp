#include "runner.h"

#include <GLFW/glfw3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>
#include <type_traits>
#include <variant>

#include "actors/actor.h"
#include "actors/particle.h"
#include "actors/placement.h"
#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "actors/unit_path.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/prop.h"
#include "pack_builder.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/input.h"
#include "players/player.h"
#include "players/player_shots.h"
#include "players/player_spawn.h"
#include "shell/base.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"
#include "draws_json.h"
#include "host_fill.h"
#include "state_json.h"

namespace zv::headless {

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// A pad as the script holds it: GLFW's gamepad layout, at rest until the script moves it.
struct ScriptPad {
    bool present = false;
    std::array<unsigned char, 15> buttons{};
    std::array<float, 6> axes{0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f};  // triggers rest at -1
};

class Run;
Run* active_run = nullptr;  // the sound watcher is a plain function

// The game's application object seen from outside: every life-cycle call goes on to the game;
// around them the run applies the script's variable sets, takes its measures, state lines and
// pictures.
class WatchedGame : public c_App {
public:
    WatchedGame(std::shared_ptr<c_App> game, Run& run) : game_(std::move(game)), run_(run) {}
    int on_create() override { return game_->on_create(); }
    int on_suspend() override { return game_->on_suspend(); }
    int on_resume() override { return game_->on_resume(); }
    int on_close() override { return game_->on_close(); }
    int on_update() override;
    int on_render() override;

private:
    std::shared_ptr<c_App> game_;
    Run& run_;
};

class Run {
public:
    Run(const RunOptions& options, RunMeasures* measures) : o_(options), m_(measures) {}

    int go();

    // Inside the host pass.
    void update(c_App& game);
    void render(c_App& game);
    void heard(const std::shared_ptr<c_Sound>& sound, int channel);

private:
    void apply_input_events(int update);
    void apply_variable_sets(int update);
    void clock_to_next_update(Clock::time_point& wall_next, bool& wall_started);
    void take_shot(const Shot& shot);
    // The wall-clock pace of the next update: 0 for none.
    double pace() const {
        if (o_.realtime > 0.0) return o_.realtime;
        return o_.realtime_boot && !title_taken_over_ ? 1.0 : 0.0;
    }
    bool wants_state(int update) const {
        return o_.state_updates.count(update) != 0 || (o_.state_every > 0 && update >= o_.state_from && update % o_.state_every == 0);
    }

    // A picture or a draw record is asked of the render after this update.
    bool wants_render(int update) const {
        const auto at = [&](const Shot& s) { return s.update == update; };
        return o_.draw_updates.count(update) != 0 || script_draw_updates_.count(update) != 0 ||
               std::any_of(o_.shots.begin(), o_.shots.end(), at) || std::any_of(script_shots_.begin(), script_shots_.end(), at);
    }

    const RunOptions& o_;
    RunMeasures* m_;
    int updates_run_ = 0;
    std::size_t next_input_ = 0;  // script events are walked twice: input before the pass, sets inside it
    std::size_t next_set_ = 0;
    int script_delay_ = 0;   // updates the script's waits have held it
    std::vector<Shot> script_shots_;       // the script's pictures, at the updates they came to
    std::set<int> script_draw_updates_;    // the script's draw records, likewise
    bool wait_met_ = false;  // the wait the input walk stands at reads its value after the last update
    std::array<ScriptPad, kScriptPadCount> pads_{};
    std::string music_;
    std::vector<std::pair<std::string, int>> sounds_started_;  // in this update, in the order they started
    std::vector<FieldFill> fill_;  // the host fill seen so far, with --host-fill
    bool rendering_ = true;        // the script's render lines turn the render pass off and on
    bool failed_ = false;
    bool title_taken_over_ = false;
    Clock::time_point loop_start_ = Clock::now();
};

int WatchedGame::on_update() {
    run_.update(*game_);
    return 0;
}

int WatchedGame::on_render() {
    run_.render(*game_);
    return 0;
}

void Run::apply_input_events(int update) {
    const auto& events = o_.script.events;
    for (; next_input_ < events.size() && events[next_input_].update + script_delay_ <= update; ++next_input_) {
        const ScriptEvent& e = events[next_input_];
        if (e.kind == EventKind::wait) {
            if (!wait_met_) {
                ++script_delay_;  // held: this update runs no line past the wait
                break;
            }
            wait_met_ = false;
            continue;
        }
        if (e.kind == EventKind::picture) {
            if (e.count == 0) script_shots_.push_back(Shot{update, e.text});
            for (int k = 0; k < e.count; ++k)
                script_shots_.push_back(Shot{update + k, e.text.substr(0, e.text.size() - 4) + "_" + std::to_string(update + k) + ".png"});
            continue;
        }
        if (e.kind == EventKind::draws) {
            for (int k = 0; k < std::max(e.count, 1); ++k) script_draw_updates_.insert(update + k);
            continue;
        }
        if (e.kind == EventKind::render) {
            rendering_ = e.down;
            fw_host_set_render(e.down);
            continue;
        }
        ScriptPad& pad = pads_[static_cast<std::size_t>(e.pad)];
        switch (e.kind) {
            case EventKind::key: fw_input_inject_key(e.glfw_key, e.down); break;
            case EventKind::pad_button:
                for (int b : e.glfw_buttons) pad.buttons[static_cast<std::size_t>(b)] = e.down ? GLFW_PRESS : GLFW_RELEASE;
                break;
            case EventKind::stick: {
                // The script's y points up, GLFW's down.
                const bool y_axis = e.glfw_axis == GLFW_GAMEPAD_AXIS_LEFT_Y || e.glfw_axis == GLFW_GAMEPAD_AXIS_RIGHT_Y;
                pad.axes[static_cast<std::size_t>(e.glfw_axis)] = y_axis ? -e.value : e.value;
                break;
            }
            case EventKind::trigger: pad.axes[static_cast<std::size_t>(e.glfw_axis)] = e.value * 2.0f - 1.0f; break;
            default: break;  // sets and placements are applied inside the update
        }
    }
}

// A player line places the player as an area script does, through spawn_player (the default gun,
// no rapid fire, not shielded), and then gives it the line's exact position, state and hit box.
void place_scripted_player(int index, float x, float y, int state, int lives, int box_dx, int box_dy, int box_w,
                           int box_h) {
    const std::shared_ptr<c_player> p =
        spawn_player(static_cast<int>(x), static_cast<int>(y), 0.0f, lives, 1, 0, index, 0);
    p->x = x;
    p->y = y;
    p->state = state;
    p->box_dx = box_dx;
    p->box_dy = box_dy;
    p->box_w = box_w;
    p->box_h = box_h;
}

// A cells line: walk_grid over the rectangle (the script checked it lies in the grid), then the
// path search hears that the walls changed.
void write_walk_cells(int cx, int cy, int w, int h, int value) {
    for (int x = cx; x < cx + w; ++x)
        for (int y = cy; y < cy + h; ++y) walk_grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = value;
    walk_grid_changed();
}

// A prop line: one more level prop, last in the drawing order, as the props builders make them.
void place_level_prop(int kind, int x, int y) {
    auto prop = std::make_shared<c_dun>();
    prop->kind = kind;
    prop->x = static_cast<float>(x);
    prop->y = static_cast<float>(y);
    prop->base_y = prop->y;
    prop_list->add_last(prop);
}

// A placement line's record, made by the game's own spawn and placement functions.
void place(const ScriptEvent& e) {
    const auto i = [&](std::size_t n) { return static_cast<int>(e.numbers[n]); };
    const auto f = [&](std::size_t n) { return static_cast<float>(e.numbers[n]); };
    switch (e.kind) {
        case EventKind::place_actor:
            spawn_actor(i(0), i(1), i(2), i(3), i(4), i(5), i(6), i(7), i(8), i(9), i(10), f(11), f(12), f(13));
            break;
        case EventKind::place_shot: spawn_enemy_shot(i(0), i(1), i(2), i(3), f(4), i(5), i(6), f(7), i(8), i(9), i(10)); break;
        case EventKind::place_player_shot: place_player_shot(i(0), f(1), f(2), i(3), i(4), i(5)); break;
        case EventKind::place_particle: place_particle(i(0), f(1), f(2), i(3), f(4), i(5)); break;
        case EventKind::place_player: place_scripted_player(i(0), f(1), f(2), i(3), i(4), i(5), i(6), i(7), i(8)); break;
        case EventKind::place_player2: spawn_player2(i(1), i(2), i(3), i(4), i(5), i(0), i(6)); break;
        case EventKind::place_box: place_box(i(0), i(1), i(2), i(3), i(4), i(5)); break;
        case EventKind::place_blast: spawn_blast(i(0), i(1)); break;
        case EventKind::place_burst: spawn_charged_burst(f(0), f(1), i(2), i(3), i(4), i(5), i(6)); break;
        case EventKind::place_powerup: spawn_powerup(i(0), i(1), i(2), i(3), f(4)); break;
        case EventKind::place_unit: spawn_unit(i(0), i(1), i(2), i(3)); break;
        case EventKind::place_cells: write_walk_cells(i(0), i(1), i(2), i(3), i(4)); break;
        case EventKind::place_prop: place_level_prop(i(0), i(1), i(2)); break;
        case EventKind::place_fired_shot:
            spawn_player_shot(i(0), i(1), i(2), f(2), 0, k_shot_heading_placeholder, f(1), 0, i(3), i(4), i(5));
            break;
        default: break;
    }
}

// A field line: the named field of every actor of the kind, an integer truncated from the number.
void set_actor_fields(const ScriptEvent& e) {
    if (!actor_list) return;
    const RecordField<c_med>& field = actor_fields()[e.field];
    for (const auto& actor : *actor_list) {
        if (actor->kind != e.actor_kind) continue;
        c_med& record = *actor;
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, int>) {
                    record.*member = static_cast<int>(std::trunc(e.field_value));
                } else if constexpr (std::is_same_v<Value, float>) {
                    record.*member = static_cast<float>(e.field_value);
                } else if constexpr (std::is_same_v<Value, bool>) {
                    record.*member = e.field_value != 0;
                }  // text fields are refused when the script is read
            },
            field.member);
    }
}

// Variable sets, field lines and placements, in line order, before the update's passes.
void Run::apply_variable_sets(int update) {
    const auto& events = o_.script.events;
    // The input walk has already passed this update's lines, and stopped at a wait not yet met.
    for (; next_set_ < next_input_; ++next_set_) {
        const ScriptEvent& e = events[next_set_];
        if (e.kind == EventKind::wait || e.update + script_delay_ != update) continue;
        if (e.kind == EventKind::set) {
            set_module_variable(*e.variable, e.text);
        } else if (e.kind == EventKind::set_field) {
            set_actor_fields(e);
        } else {
            place(e);
        }
    }
}

void Run::update(c_App& game) {
    const int update = updates_run_ + 1;
    sounds_started_.clear();
    apply_variable_sets(update);
    const double cpu_before = m_ ? fw_thread_cpu_seconds() : 0.0;
    const Clock::time_point start = Clock::now();
    game.on_update();
    if (game_state == 1) title_taken_over_ = true;
    if (m_) {
        m_->update_ms.push_back(ms_since(start));
        m_->update_cpu_ms.push_back((fw_thread_cpu_seconds() - cpu_before) * 1000.0);
        m_->update_end_seconds.push_back(ms_since(loop_start_) / 1000.0);
        if (m_->title_update == 0 && game_state == 1) m_->title_update = update;
    }
    updates_run_ = update;
    if (!rendering_ && wants_render(update)) {
        std::fprintf(stderr, "zentrovar_headless: a picture or draw record after update %d, with the render pass off\n", update);
        failed_ = true;
    }
    if (!o_.host_fill_file.empty()) note_host_fill(fill_, o_.input_name.empty() ? "-" : o_.input_name, update);
    if (o_.after_update) o_.after_update(update);
    const auto context = [&] {
        StateContext c;
        c.update = update;
        c.music = music_;
        c.sounds_started = sounds_started_;
        c.detail = o_.detail;
        c.app = dynamic_cast<const c_base*>(&game);
        return c;
    };
    const auto printed_context = [&] {
        StateContext c = context();
        c.keys = o_.state_keys;
        return c;
    };
    const auto& events = o_.script.events;
    if (next_input_ < events.size() && events[next_input_].kind == EventKind::wait) {
        const ScriptEvent& wait = events[next_input_];
        const std::optional<std::string> value = state_value(context(), wait.state_key);
        if (wait.compare == 0) {
            wait_met_ = value == wait.text;
        } else {
            char* end = nullptr;
            const double number = value ? std::strtod(value->c_str(), &end) : 0.0;
            const bool read = value && !value->empty() && end == value->c_str() + value->size();
            wait_met_ = read && (wait.compare > 0 ? number >= wait.field_value : number <= wait.field_value);
        }
    }
    if (wants_state(update)) {
        const std::string line = state_json(printed_context()) + "\n";
        std::fputs(line.c_str(), o_.state_out);
        if (o_.realtime > 0.0) std::fflush(o_.state_out);
    }
    if (o_.actor_updates.count(update) != 0) {
        const std::string line = actors_json(update) + "\n";
        std::fputs(line.c_str(), o_.state_out);
    }
    if (o_.unit_updates.count(update) != 0) {
        const std::string line = units_json(update) + "\n";
        std::fputs(line.c_str(), o_.state_out);
    }
    if (o_.grid_updates.count(update) != 0) {
        const std::string line = grid_json(update) + "\n";
        std::fputs(line.c_str(), o_.state_out);
    }
    if (o_.packet_updates.count(update) != 0) {
        const std::string line = packet_json(update) + "\n";
        std::fputs(line.c_str(), o_.state_out);
        if (o_.realtime > 0.0) std::fflush(o_.state_out);
    }
}

void Run::render(c_App& game) {
    if (!o_.render) return;
    const bool record = o_.draw_updates.count(updates_run_) != 0 || script_draw_updates_.count(updates_run_) != 0;
    if (record) {
        fw_draw_record_clear();
        fw_draw_record_enable(true);
    }
    const long long calls_before = fw_gl_draw_calls();
    const double submit_before = fw_gl_submit_seconds();
    const double cpu_before = fw_thread_cpu_seconds();
    const Clock::time_point start = Clock::now();
    game.on_render();
    // The game's own drawing work: the render operation's CPU time less what GL took of it.
    const double game_ms = ((fw_thread_cpu_seconds() - cpu_before) - (fw_gl_submit_seconds() - submit_before)) * 1000.0;
    fw_flush_graphics();
    if (record) {
        fw_draw_record_enable(false);
        const std::string line = draws_json(updates_run_, fw_draw_record()) + "\n";
        std::fputs(line.c_str(), o_.state_out);
        fw_draw_record_clear();
    }
    if (m_) {
        if (o_.measure) {
            // Reading a pixel back waits until the GPU has drawn everything queued.
            Array<int> pixel(1);
            fw_read_pixels(pixel, 0, 0, 1, 1, 0, 1);
        }
        m_->render_ms.push_back(ms_since(start));
        m_->render_game_ms.push_back(game_ms);
        m_->render_after.push_back(updates_run_);
        m_->render_draw_calls.push_back(fw_gl_draw_calls() - calls_before);
        m_->draw_calls += fw_gl_draw_calls() - calls_before;
    }
    for (const Shot& shot : o_.shots)
        if (shot.update == updates_run_) take_shot(shot);
    for (const Shot& shot : script_shots_)
        if (shot.update == updates_run_) take_shot(shot);
}

// The slot holding the sound, "" for none.
std::string slot_name_of(const std::shared_ptr<c_Sound>& sound) {
    if (sound == nullptr) return {};
    for (const SoundSlot& slot : sound_slots)
        if (*slot.slot == sound) return slot.name;
    return {};
}

void Run::heard(const std::shared_ptr<c_Sound>& sound, int channel) {
    std::string name = slot_name_of(sound);
    sounds_started_.emplace_back(name, channel);
    if (channel == music_channel) music_ = std::move(name);
}

// The window's picture as the player would see it: what the render left in the window.
void Run::take_shot(const Shot& shot) {
    const int width = fw_device_width;
    const int height = fw_device_height;
    Array<int> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    fw_read_pixels(argb, 0, 0, width, height, 0, width);
    std::vector<unsigned char> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const auto p = static_cast<std::uint32_t>(argb[i]);
        rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(p);
        rgba[i * 4 + 3] = 255;  // a window is opaque, whatever its alpha channel holds
    }
    if (stbi_write_png(shot.path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        std::fprintf(stderr, "zentrovar_headless: cannot write the picture %s\n", shot.path.c_str());
        failed_ = true;
    }
}

// Moves the manual clock on to the moment the next update is due, so the pass runs exactly one.
// Paced runs first wait on the wall clock; a run that has fallen more than four updates behind
// starts its pacing again from now, as the host's own schedule does.
void Run::clock_to_next_update(Clock::time_point& wall_next, bool& wall_started) {
    if (pace() > 0.0) {
        const int rate = fw_game->update_rate > 0 ? fw_game->update_rate : 60;
        const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (rate * pace())));
        const Clock::time_point now = Clock::now();
        if (!wall_started || now - wall_next > 4 * step) {
            wall_next = now;
            wall_started = true;
        }
        if (now < wall_next) std::this_thread::sleep_until(wall_next);
        wall_next += step;
    }
    const int now = fw_millisecs();
    const double due = fw_game->next_update_ms;
    if (now < due) fw_clock_advance(static_cast<int>(std::ceil(due)) - now);
}

int Run::go() {
    if (!ensure_content_pack()) return 1;
    // Headless means silent: OpenAL's null output unless the caller chose another.
    setenv("ALSOFT_DRIVERS", "null", 0);

    init_globals();
    fw_app.reset();
    fw_game_delegate.reset();
    game_main();
    fw_app = std::make_shared<WatchedGame>(fw_app, *this);
    fw_game_delegate = fw_app;
    if (!o_.host_fill_file.empty()) {
        host_fill_watch = 1;
        fill_ = unmoved_fields();
        read_host_fill(o_.host_fill_file, fill_);  // a missing file starts the sums
    }

    // The script's pads are plugged in before the game starts, so the start-up counts them.
    for (int pad : o_.script.pads) pads_[static_cast<std::size_t>(pad)].present = true;
    fw_input_set_joystick_source([this](int joystick, c_JoystickReading& reading) {
        if (joystick < 0 || joystick >= kScriptPadCount) return;
        const ScriptPad& pad = pads_[static_cast<std::size_t>(joystick)];
        if (!pad.present) return;
        reading.present = true;
        reading.gamepad = true;
        reading.pad_buttons = pad.buttons;
        reading.pad_axes = pad.axes;
    });
    active_run = this;
    sound_start_watcher = [](const std::shared_ptr<c_Sound>& sound, int channel) {
        if (active_run) active_run->heard(sound, channel);
    };

    // The run needs a window of its own: hidden, on the manual clock, rendering or not as asked.
    if (fw_host_is_open()) fw_host_shutdown();
    HostOptions host;
    host.hidden = true;
    host.manual_clock = true;
    host.render = o_.render;  // simulation only: no render and no present in any pass
    int result = 0;
    if (!fw_host_open_retrying(host)) {
        std::fprintf(stderr, "zentrovar_headless: the hidden game window could not be opened (no display? try xvfb-run)\n");
        result = 1;
    } else {
        fw_host_start();
        if (o_.rate != 0) {
            update_rate = o_.rate;
            fw_set_update_rate(o_.rate);
        }
        Clock::time_point wall_next;
        bool wall_started = false;
        loop_start_ = Clock::now();
        bool open = true;
        while (open && updates_run_ < o_.updates) {
            const int update = updates_run_ + 1;
            apply_input_events(update);
            if (o_.before_update) o_.before_update(update);
            clock_to_next_update(wall_next, wall_started);
            open = fw_host_pass();
        }
        if (m_) m_->loop_seconds = ms_since(loop_start_) / 1000.0;
        if (open && o_.render && fw_game->update_rate > 0) {
            // One more pass, with no update due: the render that shows the last update.
            open = fw_host_pass();
        }
        if (open) {
            // The game's close operation, as when the player closes the window. The window itself
            // stays until the process ends: shutting the window library down unloads the GL driver,
            // and LeakSanitizer takes what the driver still held for leaks of the program.
            fw_app->on_close();
        }
        if (updates_run_ < o_.updates) {
            std::fprintf(stderr, "zentrovar_headless: the window closed after %d of %d updates\n", updates_run_, o_.updates);
            result = 1;
        }
    }
    std::fflush(o_.state_out);
    if (!o_.host_fill_file.empty()) {
        host_fill_watch = 0;
        if (!write_host_fill(o_.host_fill_file, fill_)) {
            std::fprintf(stderr, "zentrovar_headless: cannot write %s\n", o_.host_fill_file.c_str());
            result = 1;
        }
    }

    sound_start_watcher = nullptr;
    active_run = nullptr;
    fw_input_set_joystick_source(nullptr);
    fw_app.reset();
    fw_game_delegate.reset();
    if (failed_) result = 1;
    return result;
}

}  // namespace

bool ensure_content_pack() {
    namespace fs = std::filesystem;
    const fs::path pack = "data/content.pak";
    std::error_code ec;
    if (fs::exists(pack, ec)) return true;
    std::fprintf(stderr, "zentrovar_headless: building the placeholder content pack %s\n", pack.string().c_str());
    try {
        fs::create_directories(pack.parent_path());
        const unsigned cores = std::thread::hardware_concurrency();
        pack::build_pack_file(pack.string(), cores == 0 ? 1 : static_cast<int>(cores));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrovar_headless: the content pack could not be built: %s\n", e.what());
        return false;
    }
    return true;
}

int run_headless(const RunOptions& options, RunMeasures* measures) {
    Run run(options, measures);
    return run.go();
}

}  // namespace zv::headless
