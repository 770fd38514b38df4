/*
 * Runs the ending's boss parade: a title slot, then twelve bosses in turn, then a closing tail,
 * all over bursts of star shots spawned at the screen's centre. Each boss comes from a table row
 * of image parts, animation counters and a name row. run_boss_parade_scene advances one shared
 * c_Ending whose fields hold the slot index, the timer, the wave, slide and exit motion and the
 * animation frames. At two timers the update sets i8 to ask for a capture, which
 * draw_boss_parade_frame serves by drawing the boss on grey and reading it back into
 * img_screen_capture. draw_boss_parade_backdrop shows that capture waving in or splitting away row
 * by row, and draws the boss live with its glow only while it stands still.
 */
#include "frontend/boss_parade.h"

#include <algorithm>
#include <memory>
#include <span>

#include "actors/projectile.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "frontend/ending.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using Slot = const std::shared_ptr<c_Image>*;

// Both shot kinds go as the first argument of spawn_enemy_shot; letter shots carry their glyph
// frame as the last argument.
constexpr int k_letter_shot = 441;
constexpr int k_star_shot = 443;
// Passed as the shot state, so name letters and title letters are spawned with different states
// but the same radius.
constexpr int k_name_letter_state = 3;
constexpr int k_title_letter_state = 4;
constexpr float k_letter_radius = 250.0f;

// Values of e.i1: 0 is the title, 1 to 12 are the bosses, and 13 and 14 are the tail after the
// last boss leaves.
constexpr int k_boss_count = 12;
constexpr int k_after_last_boss = 13;  // the stars still come
constexpr int k_closing = 14;          // the stars have stopped

// f6 drops by 2 each update and is clamped at k_standing. A boss begun at timer 2 therefore has f6
// = 404 − 2·timer: 204 at its capture at timer 100, 2 at timer 201, and exactly 1.0 from timer 202
// on.
constexpr float k_wave_start = 400.0f;  // entrance wave amplitude of a boss that begins
constexpr float k_standing = 1.0f;      // the amplitude at which the boss stands
constexpr float k_slide_start = -240.0f;
constexpr float k_slide_ease = 0.06f;
// Once leaving, f7 falls by a speed that grows 0.3 per update, so k updates later it is
// −0.15·k·(k−1). That gives −397.8 at k = 52 and −413.4 at k = 53, the update that begins the next
// boss.
constexpr float k_exit_gone = -400.0f;
constexpr float k_exit_acceleration = 0.3f;

// The capture is asked for at timer 100. The wave and the slide run only while the timer is above
// 100, so they start on the update after the request.
constexpr int k_wave_from = 100;   // the boss is invisible until this timer; the first capture
constexpr int k_name_timer = 200;  // the name row spirals in
// After the last boss, slot 13 runs from timer 2 to 100 (98 updates, with stars still spawning).
// Slot 14 then runs from 2 to 150 before the scene becomes "exit".
constexpr int k_closing_pause = 100;
constexpr int k_closing_end = 150;

// The key and its replacement differ only in the top byte; key_capture_grey swaps one for the
// other wherever a pixel matches exactly.
constexpr uint32_t k_capture_grey = 0xFF3C3C3Cu;
constexpr uint32_t k_capture_clear = 0x003C3C3Cu;

// At this timer the update sets e.i2 and asks for a second capture. The split therefore starts
// from an image of the boss in the frames it has reached.
int leave_timer() { return at_rate(600, 720); }

// The animation frames A to I of a standing boss.
enum Frame { A, B, C, D, E, F, G, H, I, k_frame_count };
// Member pointers to the c_Ending ints that hold frames A to I, so a table can name a frame and
// e.*k_frames[f] can read or write it. Frame A is i3: fresh_slot zeroes it for every slot, and
// k_a_is_4 tests it.
constexpr int c_Ending::*k_frames[k_frame_count] = {&c_Ending::i3,  &c_Ending::i9,  &c_Ending::i10,
                                                    &c_Ending::i11, &c_Ending::i12, &c_Ending::i13,
                                                    &c_Ending::i14, &c_Ending::i15, &c_Ending::i16};

// ---- Composition ------------------------------------------------------------------------------------

// Where a part's frame comes from.
enum Source {
    k_fixed,        // the constant
    k_animated,     // an animation frame plus the constant
    k_clock_4,      // anim_clock_4 itself
    k_clock_4_even  // frame 0 when anim_clock_4 is 0, 1 when it is 2, else the part is not drawn
};
// When a part is drawn.
enum When { k_always, k_timer_below_400, k_timer_from_400, k_a_is_4 };

// One image drawn at (x, y). draw_boss walks a boss's parts in table order, drawing all non-glow
// parts first and then the glow parts over them.
struct BossPart {
    // The address of a global image slot, dereferenced only in draw_part, so a part draws whatever
    // image that slot holds at draw time.
    Slot image;
    Source source;
    // For k_animated this is a Frame index into k_frames, not an image frame; the clock sources
    // ignore it.
    int frame;    // the constant, or the animation frame (A to I)
    int add;      // added to an animation frame
    float x, y;
    // Glow parts are left out of the capture. They are drawn additively at alpha f22, and only
    // when the boss stands and additive_effects is 1.
    bool glow;
    When when;
};

constexpr BossPart fixed(Slot image, int frame, float x, float y, When when = k_always) {
    return {image, k_fixed, frame, 0, x, y, false, when};
}
constexpr BossPart anim(Slot image, Frame frame, float x, float y, int add = 0, When when = k_always) {
    return {image, k_animated, frame, add, x, y, false, when};
}
constexpr BossPart glow(Slot image, int frame, float x, float y, When when = k_always) {
    return {image, k_fixed, frame, 0, x, y, true, when};
}

constexpr BossPart k_boss1_parts[] = {
    anim(&img_en_boss1, A, 90, 80),
    fixed(&img_en_boss1b, 0, 96, 124),
};
constexpr BossPart k_boss2_parts[] = {
    fixed(&img_level_2_atlas_14, 0, 158, 93),   anim(&img_en_boss2_atlas_1, A, 121, 77),
    anim(&img_en_boss2_atlas_3, B, 95, 21),     anim(&img_en_boss2_atlas_4, B, 165, 22),
    anim(&img_en_boss2_atlas_5, B, 27, 56),     anim(&img_en_boss2_atlas_6, B, 170, 59),
};
constexpr BossPart k_boss3_parts[] = {
    fixed(&img_en_boss3b, 0, 110, 66),
    anim(&img_en_boss34_atlas_1, A, 110, 70, 0, k_timer_below_400),
    anim(&img_en_boss3d, A, 110, 70, 0, k_timer_from_400),
};
constexpr BossPart k_boss4_parts[] = {
    fixed(&img_en_boss34_atlas_9, 0, 100, 40),
    anim(&img_en_boss34_atlas_20, A, 135, 41),
    {&img_en_boss34_atlas_10, k_clock_4, 0, 0, 71, 64, false, k_always},
    {&img_en_boss34_atlas_11, k_clock_4_even, 0, 0, 225, 82, false, k_always},
    anim(&img_en_boss34_atlas_12, B, 179, 74),
    fixed(&img_en_boss34_atlas_19, 0, 171, 113),
    fixed(&img_en_boss34_atlas_14, 0, 104, 154),
};
constexpr BossPart k_boss5_parts[] = {
    fixed(&img_en_boss34_atlas_24, 0, 160, 100),
    anim(&img_en_boss5c, A, 159, 158),
};
constexpr BossPart k_boss6_parts[] = {
    anim(&img_en_boss34_atlas_25, A, 160, 120),
    fixed(&img_en_boss6b, 0, 158, 90),
};
// The five left segments sit 27 pixels apart, and each segment's glow sits 12 pixels right of it.
// The img_parasite_atlas_10 glow shows only once frame A has climbed to 4.
constexpr BossPart k_boss7_parts[] = {
    fixed(&img_parasite_atlas_1, 5, -44, 85),  fixed(&img_parasite_atlas_1, 5, -17, 85),
    fixed(&img_parasite_atlas_1, 5, 10, 85),   fixed(&img_parasite_atlas_1, 5, 37, 85),
    fixed(&img_parasite_atlas_1, 5, 64, 85),   anim(&img_parasite_atlas_1, A, 110, 85),
    fixed(&img_parasite_atlas_2, 1, 143, 121), fixed(&img_parasite_atlas_2, 1, 150, 123),
    fixed(&img_parasite_atlas_2, 1, 158, 125), fixed(&img_parasite_atlas_2, 1, 167, 127),
    fixed(&img_parasite_atlas_2, 1, 176, 128), fixed(&img_parasite_atlas_2, 1, 184, 127),
    fixed(&img_parasite_atlas_2, 1, 192, 126), fixed(&img_parasite_atlas_2, 0, 210, 120),
    glow(&img_parasite_atlas_7, 0, -32, 85),   glow(&img_parasite_atlas_7, 0, -5, 85),
    glow(&img_parasite_atlas_7, 0, 22, 85),    glow(&img_parasite_atlas_7, 0, 49, 85),
    glow(&img_parasite_atlas_7, 0, 76, 85),    glow(&img_parasite_atlas_10, 0, 176, 111, k_a_is_4),
    glow(&img_parasite_atlas_2, 2, 210, 120),  glow(&img_parasite_atlas_2, 3, 143, 121),
    glow(&img_parasite_atlas_2, 3, 150, 123),  glow(&img_parasite_atlas_2, 3, 158, 125),
    glow(&img_parasite_atlas_2, 3, 167, 127),  glow(&img_parasite_atlas_2, 3, 176, 128),
    glow(&img_parasite_atlas_2, 3, 184, 127),  glow(&img_parasite_atlas_2, 3, 192, 126),
    glow(&img_parasite_atlas_6, 0, 104, 85),
};
constexpr BossPart k_boss8_parts[] = {
    anim(&img_en_boss7a, A, 15, 5),         anim(&img_en_boss7a2, B, 93, 98),
    anim(&img_en_boss7b, C, 7, 0),          anim(&img_en_boss7_atlas_1, D, 173, 77),
    anim(&img_en_boss7_atlas_2, E, 124, 81), anim(&img_en_boss7_atlas_3, F, 78, 86),
    anim(&img_en_boss7_atlas_4, G, 34, 94),  anim(&img_en_boss7_atlas_5, H, 24, 135),
    anim(&img_en_boss7_atlas_6, I, 212, 61), glow(&img_en_boss7glow, 0, 6, 50),
};
// The two rows of small legs of boss 9 step down from the middle outwards.
constexpr float leg_y(int k) { return static_cast<float>((4 * k - 3) / 1.2 + 148.0); }
// leg_y(0) is 145.5 and leg_y(6) is 165.5, so each pair of legs sits about 3.3 pixels lower than
// the one before. Its two x values also move 4 pixels further apart per step.
constexpr BossPart k_boss9_parts[] = {
    fixed(&img_en_boss8, 0, 66, 38),
    anim(&img_en_boss9_atlas_1, A, 211, 126),
    anim(&img_en_boss9_atlas_2, A, 78, 126),
    anim(&img_en_boss9_atlas_4, A, 176, -5),
    anim(&img_en_boss9_atlas_5, A, 64, -5),
    anim(&img_en_boss8g, A, 235, 35),
    anim(&img_en_boss8h, A, 25, 35),
    fixed(&img_en_boss8y, 0, 228, 80),
    fixed(&img_en_boss8y, 6, 52, 80),
    anim(&img_en_boss8i, A, 228, 80),
    anim(&img_en_boss8j, A, 22, 80),
    anim(&img_en_boss9_atlas_6, A, 230, leg_y(0)), anim(&img_en_boss9_atlas_6, A, 89, leg_y(0)),
    anim(&img_en_boss9_atlas_6, A, 234, leg_y(1)), anim(&img_en_boss9_atlas_6, A, 85, leg_y(1)),
    anim(&img_en_boss9_atlas_6, A, 238, leg_y(2)), anim(&img_en_boss9_atlas_6, A, 81, leg_y(2)),
    anim(&img_en_boss9_atlas_6, A, 242, leg_y(3)), anim(&img_en_boss9_atlas_6, A, 77, leg_y(3)),
    anim(&img_en_boss9_atlas_6, A, 246, leg_y(4)), anim(&img_en_boss9_atlas_6, A, 73, leg_y(4)),
    anim(&img_en_boss9_atlas_6, A, 250, leg_y(5)), anim(&img_en_boss9_atlas_6, A, 69, leg_y(5)),
    anim(&img_en_boss9_atlas_6, A, 254, leg_y(6)), anim(&img_en_boss9_atlas_6, A, 65, leg_y(6)),
    anim(&img_en_boss8l, A, 266, 190),
    fixed(&img_en_boss8l, 4, 266, 190),
    anim(&img_en_boss8m, A, 53, 190),
    fixed(&img_en_boss8m, 4, 53, 190),
};
constexpr BossPart k_boss10_parts[] = {
    anim(&img_level_7_atlas_27, G, 27, 76),   anim(&img_level_7_atlas_27, G, 27, 125),
    anim(&img_level_7_atlas_27, G, 27, 174),  anim(&img_level_7_atlas_28, G, 297, 76),
    anim(&img_level_7_atlas_28, G, 297, 125), anim(&img_level_7_atlas_28, G, 297, 174),
    anim(&img_en_boss9h, A, 96, 38),          anim(&img_en_boss9e, D, 90, 37),
    anim(&img_en_boss9f, D, 90, 46),          fixed(&img_en_boss9_atlas_9, 0, 0, 0),
    anim(&img_en_boss9m, A, 0, -1),           anim(&img_en_boss9m, A, 244, -1, 5),
    anim(&img_en_boss9b, B, 41, 108),         fixed(&img_en_boss9_atlas_10, 1, 107, 88),
    fixed(&img_en_boss9_atlas_10, 0, 216, 88), anim(&img_en_boss9g, C, 82, 46),
    anim(&img_en_boss9i, E, 140, 81),         anim(&img_en_boss9k, F, 58, -2, 14),
    anim(&img_en_boss9l, F, 187, -2, 14),
};
// Paired parts share one counter, and the second of a pair adds 2, 4 or 6, so it reads frames
// further along the same image.
constexpr BossPart k_boss11_parts[] = {
    fixed(&img_en_boss10, 2, 160, 188),         fixed(&img_en_boss10, 1, 160, 177),
    fixed(&img_en_boss10, 0, 160, 166),         fixed(&img_en_boss10, 0, 160, 155),
    anim(&img_en_boss9_atlas_34, B, 160, 84),   fixed(&img_en_boss9_atlas_28, 0, 160, 80),
    anim(&img_en_boss9_atlas_32, B, 196, 115),  anim(&img_en_boss9_atlas_32, B, 123, 115, 4),
    anim(&img_en_boss9_atlas_33, B, 228, 69),   anim(&img_en_boss9_atlas_33, B, 91, 69, 4),
    anim(&img_en_boss9_atlas_29, A, 174, 112),  anim(&img_en_boss9_atlas_29, A, 146, 112, 2),
    anim(&img_en_boss9_atlas_30, A, 198, 94),   anim(&img_en_boss9_atlas_30, A, 121, 94, 2),
    anim(&img_en_boss9_atlas_31, A, 192, 52),   anim(&img_en_boss9_atlas_31, A, 127, 52, 2),
    anim(&img_en_boss10m, B, 160, 17),          anim(&img_en_boss10i, D, 188, 154),
    anim(&img_en_boss10h, E, 183, 153),         anim(&img_en_boss10g, F, 175, 151),
    anim(&img_en_boss10f, C, 165, 149),         anim(&img_en_boss10i, E, 131, 154, 6),
    anim(&img_en_boss10h, C, 137, 153, 6),      anim(&img_en_boss10g, F, 145, 151, 6),
    anim(&img_en_boss10f, D, 154, 149, 6),
};
// A wraps over 0 to 3 and the add is 4, so the part cycles image frames 4 to 7.
constexpr BossPart k_boss12_parts[] = {
    anim(&img_en_boss10q, A, 160, 120, 4),
};

// ---- Animation counters -----------------------------------------------------------------------------

enum Step {
    k_wrap,   // frame = (frame + 1) mod limit
    k_climb,  // frame + 1 until it is limit
    k_reset   // frame = 0, every update of the timer span
};
// The default upper bound, so a counter with no `below` runs at any timer the scene reaches.
constexpr int k_forever = 1 << 30;

// One counter of a standing boss: it steps on updates where its clock is 0 (every update when
// there is none) and the timer lies in [from, below).
struct CounterStep {
    Frame frame;
    Step step;
    int limit;
    // Null means the step is not gated by a clock, as with boss 3's reset.
    const int* clock;
    // The span is half-open: {400, 401} fires only at timer 400.
    int from = 0;
    int below = k_forever;
};

const CounterStep k_boss1_counters[] = {{A, k_wrap, 4, &anim_clock_6}};
const CounterStep k_boss2_counters[] = {{A, k_wrap, 5, &anim_clock_5}, {B, k_wrap, 2, &anim_clock_10}};
// Boss 3 changes body at timer 400 and counts its second body's frames up once.
const CounterStep k_boss3_counters[] = {
    {A, k_wrap, 4, &anim_clock_5, 0, 400},
    {A, k_reset, 0, nullptr, 400, 401},
    {A, k_climb, 9, &anim_clock_5, 400},
};
const CounterStep k_boss4_counters[] = {{B, k_wrap, 6, &anim_clock_5}, {A, k_wrap, 3, &anim_clock_6}};
const CounterStep k_boss5_counters[] = {{A, k_wrap, 6, &anim_clock_4}};
const CounterStep k_boss6_counters[] = {{A, k_wrap, 4, &anim_clock_5}};
// Frame A stays 0 from fresh_slot until timer 401, then climbs to 4 on updates where anim_clock_5
// is 0, and holds there.
const CounterStep k_boss7_counters[] = {{A, k_climb, 4, &anim_clock_5, 401}};
// Boss 8 wakes limb by limb.
const CounterStep k_boss8_counters[] = {
    {A, k_wrap, 4, &anim_clock_7},       {B, k_wrap, 4, &anim_clock_5},       {C, k_wrap, 3, &anim_clock_7},
    {H, k_climb, 2, &anim_clock_5, 351}, {G, k_climb, 2, &anim_clock_5, 366}, {F, k_climb, 2, &anim_clock_5, 381},
    {E, k_climb, 2, &anim_clock_5, 396}, {D, k_climb, 2, &anim_clock_5, 411}, {I, k_climb, 7, &anim_clock_5, 426},
};
const CounterStep k_boss9_counters[] = {{A, k_wrap, 4, &anim_clock_5}};
const CounterStep k_boss10_counters[] = {
    {G, k_wrap, 4, &anim_clock_8},  {F, k_wrap, 6, &anim_clock_6}, {E, k_wrap, 8, &anim_clock_5},
    {D, k_wrap, 16, &anim_clock_6}, {C, k_wrap, 14, &anim_clock_3}, {B, k_wrap, 4, &anim_clock_5},
    {A, k_wrap, 5, &anim_clock_6},
};
const CounterStep k_boss11_counters[] = {
    {C, k_wrap, 6, &anim_clock_4}, {D, k_wrap, 6, &anim_clock_5}, {E, k_wrap, 6, &anim_clock_3},
    {F, k_wrap, 6, &anim_clock_6}, {B, k_wrap, 4, &anim_clock_5}, {A, k_wrap, 2, &anim_clock_4},
};
const CounterStep k_boss12_counters[] = {{A, k_wrap, 4, &anim_clock_5}};

// ---- Name rows --------------------------------------------------------------------------------------

struct NameLetter {
    int x;
    int frame;  // of img_ed_letters
};

// A row gives only x positions; the y is the name_y of its BossRow, and each letter's start angle
// comes from its place in the row.
constexpr NameLetter k_name1[] = {{108, 8}, {117, 12}, {127, 4}, {134, 14}, {142, 19}, {150, 17}, {158, 0},
                                  {174, 1}, {182, 4},  {189, 0}, {197, 18}, {205, 19}};
constexpr NameLetter k_name2[] = {{89, 25},  {97, 4},   {104, 14}, {113, 13}, {120, 8},  {127, 23},
                                  {144, 11}, {151, 8},  {157, 5},  {165, 4},  {180, 18}, {188, 24},
                                  {196, 18}, {204, 19}, {212, 4},  {221, 12}};
constexpr NameLetter k_name3[] = {{74, 14},  {84, 12},  {95, 13},  {102, 8},  {108, 0},  {116, 17}, {124, 3},
                                  {142, 12}, {152, 14}, {161, 13}, {169, 18}, {177, 19}, {185, 4},  {192, 17},
                                  {208, 1},  {216, 4},  {222, 8},  {229, 13}, {237, 6}};
constexpr NameLetter k_name4[] = {{108, 5}, {116, 11}, {124, 24}, {131, 8}, {138, 13}, {146, 6},
                                  {162, 9}, {170, 0},  {178, 17}, {188, 12}, {198, 0}, {205, 8}};
constexpr NameLetter k_name5[] = {{97, 2},  {105, 0}, {113, 15}, {121, 19}, {129, 20}, {137, 17},
                                  {145, 4}, {152, 3}, {168, 1},  {176, 4},  {183, 14}, {191, 11},
                                  {199, 0}, {207, 0}, {215, 7}};
constexpr NameLetter k_name6[] = {{90, 0},   {98, 10},  {106, 7},  {116, 12}, {126, 0},  {134, 5},
                                  {142, 14}, {150, 11}, {158, 3},  {174, 14}, {182, 2},  {190, 19},
                                  {198, 14}, {206, 15}, {214, 14}, {222, 3}};
constexpr NameLetter k_name7[] = {{101, 4},  {109, 21}, {117, 4},  {125, 21}, {134, 21}, {142, 0}, {158, 15},
                                  {166, 0},  {174, 17}, {182, 0},  {190, 18}, {197, 8},  {203, 19}, {211, 4}};
constexpr NameLetter k_name8[] = {{96, 6},   {103, 8},  {109, 3},  {117, 14}, {125, 0},  {133, 6},
                                  {142, 13}, {158, 18}, {166, 24}, {176, 12}, {186, 1},  {193, 8},
                                  {199, 14}, {208, 13}, {216, 19}};
constexpr NameLetter k_name9[] = {{90, 18},  {98, 4},   {105, 0},  {115, 12}, {125, 4},  {132, 6},
                                  {141, 13}, {149, 14}, {158, 13}, {174, 2},  {182, 17}, {190, 4},
                                  {197, 0},  {205, 19}, {213, 20}, {221, 17}, {229, 4}};
constexpr NameLetter k_name10[] = {
    {20, 3},   {28, 0},   {36, 17},  {45, 21},  {53, 14},  {61, 6},   {69, 17},  {77, 0},   {85, 7},   {93, 4},
    {100, 11}, {108, 11}, {115, 8},  {122, 23}, {140, 17}, {148, 4},  {155, 15}, {163, 17}, {171, 14}, {179, 2},
    {187, 4},  {194, 18}, {202, 18}, {209, 8},  {216, 13}, {224, 6},  {240, 14}, {248, 17}, {256, 6},  {264, 0},
    {273, 13}, {280, 8},  {286, 18}, {296, 12}};
constexpr NameLetter k_name11[] = {{107, 13}, {114, 8},  {120, 0},  {128, 19}, {136, 14}, {143, 8}, {149, 3},
                                   {166, 18}, {174, 4},  {181, 4},  {188, 3},  {196, 4},  {203, 17}};
constexpr NameLetter k_name12[] = {{95, 23},  {103, 8},  {109, 17}, {118, 23}, {127, 20}, {135, 11}, {151, 11},
                                   {158, 8},  {164, 5},  {172, 4},  {187, 5},  {195, 14}, {203, 17}, {213, 12}};

// The title over the star burst.
constexpr NameLetter k_title_letters[] = {{142, 1}, {150, 14}, {158, 18}, {166, 18}, {174, 4}, {181, 18}};
constexpr int k_title_letters_y = 126;
// Title letters get the angles 0, 30, 60, … 150 in order, with no skip.
constexpr float k_title_angle_step = 30.0f;
constexpr int k_title_letters_timer = 80;
constexpr int k_title_music_timer = 3;

// Name letters step 20 degrees. With name_skips_60 the fourth letter takes 80 instead of 60, and
// every letter after it shifts by 20.
constexpr float k_name_angle_step = 20.0f;
constexpr float k_skipped_angle = 60.0f;

// ---- One row per boss -------------------------------------------------------------------------------

struct BossRow {
    std::span<const BossPart> parts;
    std::span<const CounterStep> counters;
    // While the boss stands, f22 grows by 0.03 per update as long as it is at most the limit, so
    // it stops just above it. For 0.7 it goes 0.69 → about 0.72, then stops.
    float glow_limit;  // the glow alpha grows while at most this (0: no glow)
    int name_y;
    std::span<const NameLetter> name;
    bool name_skips_60;  // the name's start angles leave out 60
    bool clears_glow;    // when this boss begins, the glow alpha goes back to 0
    bool clears_b_to_i;  // when this boss begins, frames B to I go back to 0
};

// Indexed by boss number minus one through boss_row.
const BossRow boss_composition[k_boss_count] = {
    {k_boss1_parts, k_boss1_counters, 0.0f, 200, k_name1, false, false, false},
    {k_boss2_parts, k_boss2_counters, 0.0f, 210, k_name2, false, false, false},
    {k_boss3_parts, k_boss3_counters, 0.0f, 205, k_name3, false, false, false},
    {k_boss4_parts, k_boss4_counters, 0.0f, 210, k_name4, true, false, false},
    {k_boss5_parts, k_boss5_counters, 0.0f, 196, k_name5, false, false, false},
    {k_boss6_parts, k_boss6_counters, 0.0f, 190, k_name6, false, false, false},
    {k_boss7_parts, k_boss7_counters, 0.7f, 180, k_name7, false, true, false},
    {k_boss8_parts, k_boss8_counters, 0.9f, 210, k_name8, false, true, true},
    {k_boss9_parts, k_boss9_counters, 0.0f, 210, k_name9, true, false, false},
    {k_boss10_parts, k_boss10_counters, 0.0f, 215, k_name10, false, false, true},
    {k_boss11_parts, k_boss11_counters, 0.0f, 210, k_name11, false, false, true},
    {k_boss12_parts, k_boss12_counters, 0.0f, 150, k_name12, false, false, false},
};

bool is_parade_boss(int index) { return index >= 1 && index <= k_boss_count; }
// Only valid for is_parade_boss(index); every caller checks that first or passes only 1 to 12.
const BossRow& boss_row(int index) { return boss_composition[index - 1]; }

// ---- The scene's updates ----------------------------------------------------------------------------

// The parade's slot `index` (0 the title) with its wave at full amplitude above the screen, no
// frame A, no exit and no slide yet.
void fresh_slot(c_Ending& e, int index) {
    e.i1 = index;
    e.f6 = k_wave_start;
    e.i3 = 0;
    e.f7 = 0.0f;
    e.i4 = 0;
    e.f8 = 0.0f;
    e.i2 = 0;
    e.f11 = k_slide_start;
    e.f12 = 0.0f;
}

// Every boss, the first included, starts invisible with its wave at full amplitude above the screen.
void begin_boss(c_Ending& e, int index) {
    fresh_slot(e, index);
    // Timer 2 rather than 0 means the next update sees timer 3, so the timer-1 setup in
    // run_boss_parade_scene never runs again.
    e.timer = 2;
    // Slots 13 and 14 have no row, so for them only the motion fields are reset.
    if (!is_parade_boss(index)) return;
    const BossRow& row = boss_row(index);
    if (row.clears_glow) e.f22 = 0.0f;
    if (row.clears_b_to_i)
        for (int f = B; f < k_frame_count; ++f) e.*k_frames[f] = 0;
}

void step_counter(c_Ending& e, const CounterStep& c) {
    // Both gates must pass. For example, {A, k_climb, 9, &anim_clock_5, 400} steps only from timer
    // 400 on, and only on updates where anim_clock_5 is 0.
    if (e.timer < c.from || e.timer >= c.below) return;
    if (c.clock != nullptr && *c.clock != 0) return;
    int& frame = e.*k_frames[c.frame];
    switch (c.step) {
        // With limit 4 the frame runs 0, 1, 2, 3, 0, …
        case k_wrap: frame = (frame + 1) % c.limit; break;
        // Climbing stops at the limit itself, so k_climb with limit 9 ends on frame 9.
        case k_climb: frame = std::min(frame + 1, c.limit); break;
        case k_reset: frame = 0; break;
    }
}

// The standing boss animates; while it waves in or splits away the capture shows it.
void animate_boss(c_Ending& e, const BossRow& row) {
    // Counters and glow stand still while f6 is above 1 or e.i2 is set, that is, while the
    // backdrop shows the capture rather than the live boss.
    if (e.f6 != k_standing || e.i2 != 0) return;
    for (const CounterStep& c : row.counters) step_counter(e, c);
    if (row.glow_limit > 0.0f && e.f22 <= row.glow_limit) e.f22 += 0.03f;
}

void spawn_letter_row(std::span<const NameLetter> letters, int y, int state, float angle_step, bool skips_60) {
    // Every row restarts its angles at 0.
    float angle = 0.0f;
    for (const NameLetter& letter : letters) {
        // Only an angle of exactly 60 is skipped, which the step of 20 reaches at the fourth
        // letter.
        if (skips_60 && angle == k_skipped_angle) angle += angle_step;
        spawn_enemy_shot(k_letter_shot, letter.x, y, state, k_letter_radius, 0, 0, angle, 0, 0, letter.frame);
        angle += angle_step;
    }
}

void spin_stars(c_Ending& e) {
    // f4 rises 0.1 per update and f3 gains 2·cos_deg(f4). i5 then moves by at most 3 per update,
    // since the float sum is truncated toward zero.
    e.f4 += 0.1f;
    e.f3 += 2.0f * cos_deg(e.f4);
    e.i5 = static_cast<int>(3.0f * sin_deg(e.f3) + static_cast<float>(e.i5));
}

void spawn_stars(c_Ending& e) {
    // Bursts come only on updates where anim_clock_5 is 0, and they stop once slot 14 begins.
    if (anim_clock_5 != 0 || e.i1 >= k_closing) return;
    // Nine angles from 0 to 320 in steps of 40, each spawned twice with offsets +i5 and −i5, for
    // 18 shots per burst.
    for (e.i6 = 0; e.i6 <= 320; e.i6 += 40) {
        spawn_enemy_shot(k_star_shot, 160, 120, 0, 0.0f, 0, 0, static_cast<float>(e.i6 + e.i5), 0, 0, 0);
        spawn_enemy_shot(k_star_shot, 160, 120, 0, 0.0f, 0, 0, static_cast<float>(e.i6 - e.i5), 0, 0, 0);
    }
}

void run_title(c_Ending& e) {
    // Music starts at timer 3, the title letters come at 80, and boss 1 at at_rate(300, 360).
    if (e.timer == k_title_music_timer) play_sfx(music_ending2, music_channel, 0);
    if (e.timer == k_title_letters_timer)
        spawn_letter_row(k_title_letters, k_title_letters_y, k_title_letter_state, k_title_angle_step, false);
    // begin_boss resets the timer to 2. The loop in run_boss_parade_scene then runs boss 1 in this
    // same update, where none of its events fire.
    if (e.timer == at_rate(300, 360)) begin_boss(e, 1);
}

void run_boss(c_Ending& e, int index) {
    const BossRow& row = boss_row(index);
    animate_boss(e, row);
    // Timer 200 falls two updates before the boss stands at 202, so the letters start while the
    // capture is still waving.
    if (e.timer == k_name_timer)
        spawn_letter_row(row.name, row.name_y, k_name_letter_state, k_name_angle_step, row.name_skips_60);
    // Setting e.i2 starts the exit in the next update, and it also freezes the counters through
    // animate_boss.
    if (e.timer == leave_timer()) e.i2 = 1;
    // The loop in run_boss_parade_scene then reaches index + 1 in the same update and runs the new
    // boss at timer 2, where none of its events fire. After boss 12 this begins slot 13, which has
    // no row.
    if (e.f7 < k_exit_gone) begin_boss(e, index + 1);
}

// ---- Drawing ----------------------------------------------------------------------------------------

bool part_shown(const c_Ending& e, const BossPart& part) {
    switch (part.when) {
        case k_always: return true;
        case k_timer_below_400: return e.timer < 400;
        case k_timer_from_400: return e.timer >= 400;
        case k_a_is_4: return e.i3 == 4;
    }
    return true;
}

void draw_part(const c_Ending& e, const BossPart& part) {
    if (!part_shown(e, part)) return;
    int frame = part.frame;
    switch (part.source) {
        case k_fixed: break;
        // The frame is the counter's value plus add; for boss 12, frame A (0 to 3) plus 4 draws
        // frames 4 to 7.
        case k_animated: frame = e.*k_frames[part.frame] + part.add; break;
        case k_clock_4: frame = anim_clock_4; break;
        case k_clock_4_even:
            // Clock values other than 0 and 2 hide the part; 0 draws frame 0 and 2 draws frame 1.
            if (anim_clock_4 != 0 && anim_clock_4 != 2) return;
            frame = anim_clock_4 / 2;
            break;
    }
    draw_image_frame(*part.image, part.x, part.y, frame);
}

void draw_boss(const c_Ending& e, bool with_glow) {
    const BossRow& row = boss_row(e.i1);
    for (const BossPart& part : row.parts)
        if (!part.glow) draw_part(e, part);
    // The capture path passes false, so the captured overlay holds no glow parts.
    if (!with_glow || additive_effects != 1) return;
    bool any_glow = false;
    // Rows with no glow part skip the blend and alpha switches altogether.
    for (const BossPart& part : row.parts) any_glow = any_glow || part.glow;
    if (!any_glow) return;
    set_effect_blend(1);
    set_render_alpha(e.f22);
    for (const BossPart& part : row.parts)
        if (part.glow) draw_part(e, part);
    // Blend and alpha go back to 0 and 1, so drawing after the glow is not blended.
    set_effect_blend(0);
    set_render_alpha(1.0f);
}

}  // namespace

void run_boss_parade_scene(c_Ending& e) {
    e.timer += 1;
    // This setup runs only once, because begin_boss and the closing switch set the timer to 2,
    // never back to 0.
    if (e.timer == 1) {
        e.f3 = e.f4 = 0.0f;
        e.i5 = e.i6 = 0;
        fresh_slot(e, 0);
    }
    spin_stars(e);
    spawn_stars(e);
    // The clamp lands on exactly 1.0f, which the equality tests against k_standing depend on.
    e.f6 = std::max(e.f6 - 2.0f, k_standing);
    e.i4 += 10;
    // The slide runs only for bosses, only after the capture at timer 100, and only while the
    // capture is still waving.
    if (e.timer > k_wave_from && e.f6 > k_standing && is_parade_boss(e.i1)) {
        e.f12 = (1.0f - e.f11) * k_slide_ease;
        e.f11 += e.f12;
    }
    // f7 falls by the current speed before the speed grows, so the first update after leaving
    // moves it by 0.
    if (e.i2 == 1) {
        e.f7 -= e.f8;
        e.f8 += k_exit_acceleration;
    }
    // Asks draw_boss_parade_frame for a capture, once when the boss appears and once when it
    // leaves.
    if (e.timer == k_wave_from || e.timer == leave_timer()) e.i8 = 1;
    if (e.i1 == 0) run_title(e);
    for (int index = 1; index <= k_boss_count; ++index)
        if (e.i1 == index) run_boss(e, index);
    // The slot 13 check comes after run_boss, so a begin_boss(13) in this update has already reset
    // the timer to 2.
    if (e.i1 == k_after_last_boss && e.timer == k_closing_pause) {
        e.i1 = k_closing;
        e.timer = 2;
    }
    if (e.i1 == k_closing && e.timer == k_closing_end) e.scene = u"exit";
}

void draw_boss_parade_frame() {
    if (current_ending == nullptr) return;
    c_Ending& e = *current_ending;
    // A pending request on the title or tail slots is left set, since only a boss can be drawn.
    if (e.i8 != 1 || !is_parade_boss(e.i1)) return;
    // The grey ground is what key_capture_grey later keys out. The identity matrix places parts at
    // their table coordinates.
    fw_clear_screen(60, 60, 60);
    fw_set_matrix(1, 0, 0, 1, 0, 0);
    draw_boss(e, false);
    capture_overlay_backdrop();
    // Clearing i8 lets draw_boss_parade_backdrop start showing the capture.
    e.i8 = 0;
}

void key_capture_grey(Array<int>& pixels) {
    // Boss pixels of exactly this value become transparent too.
    for (int& pixel : pixels)
        if (static_cast<uint32_t>(pixel) == k_capture_grey) pixel = static_cast<int>(k_capture_clear);
}

void capture_overlay_backdrop() {
    fw_read_pixels(screen_capture_pixels, 0, 0, screen_capture_width, screen_capture_height, 0,
                   screen_capture_width);
    // The screen is cleared to black after the read, so the grey drawing does not stay on screen.
    fw_clear_screen(0, 0, 0);
    key_capture_grey(screen_capture_pixels);
    // The pixels are keyed even without an image, but then nothing is written.
    if (img_screen_capture != nullptr)
        fw_write_pixels(*img_screen_capture, screen_capture_pixels, 0, 0, screen_capture_width,
                        screen_capture_height, 0, screen_capture_width);
}

void draw_backdrop_scanline(float x, float y, int row) {
    // Needs an image with at least one frame; otherwise the row is not drawn.
    if (img_screen_capture == nullptr || img_screen_capture->frames.empty()) return;
    const c_Image& image = *img_screen_capture;
    const c_Frame& frame = image.frames[0];
    // The source is one pixel high at frame.y + row and screen_capture_width wide. The destination
    // is offset by the image's handle.
    fw_draw_surface_rect(image, x - image.handle_x, y - image.handle_y, frame.x, frame.y + row, screen_capture_width,
                         1);
}

void draw_boss_parade_backdrop(const c_Ending& e) {
    // The overlay is drawn only after the pending capture has been taken.
    if (e.i8 == 0) {
        // Row r is drawn at x = f6·sin_deg(i4 + 4r) and y = r + f11. The phase moves 4 degrees per
        // row and 10 per update, and the amplitude shrinks with f6.
        if (e.timer > k_wave_from && e.f6 > k_standing && is_parade_boss(e.i1))
            for (int r = 0; r < screen_capture_height; ++r)
                draw_backdrop_scanline(e.f6 * sin_deg(static_cast<float>(e.i4 + 4 * r)),
                                       static_cast<float>(r) + e.f11, r);
        if (e.i2 == 1)
            for (int r = 0; r + 1 < screen_capture_height; r += 2) {
                // f7 is negative while leaving, so even rows slide left and odd rows slide right
                // by the same amount.
                draw_backdrop_scanline(e.f7, static_cast<float>(r), r);
                draw_backdrop_scanline(-e.f7, static_cast<float>(r + 1), r + 1);
            }
    }
    // Standing and not leaving: the boss is drawn live with its glow, and the overlay is not drawn
    // in this state.
    if (e.f6 == k_standing && e.i2 == 0 && is_parade_boss(e.i1)) draw_boss(e, true);
}

}  // namespace zv
