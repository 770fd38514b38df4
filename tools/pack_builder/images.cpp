#include "images.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "content/asset_catalogue.h"
#include "picture_roles.h"
#include "pixel_font.h"
#include "players/palettes.h"
#include "png_file.h"

namespace zv::pack {

namespace {

constexpr uint32_t k_clear = 0x00000000;
constexpr uint32_t k_black = 0xFF000000;
constexpr uint32_t k_white = 0xFFFFFFFF;
constexpr int k_cell_w = 11;  // font cells

// ---- Colours ---------------------------------------------------------------------------------

// A fully saturated colour of hue 0 to 1535 (red 0, yellow 256, green 512, cyan 768, blue 1024,
// magenta 1280), at brightness `value` (255 the brightest).
uint32_t hue_colour(int hue, int value = 255) {
    int part = hue / 256, f = hue % 256;
    int r = 0, g = 0, b = 0;
    switch (part) {
    case 0: r = 255, g = f; break;
    case 1: r = 255 - f, g = 255; break;
    case 2: g = 255, b = f; break;
    case 3: g = 255 - f, b = 255; break;
    case 4: b = 255, r = f; break;
    default: b = 255 - f, r = 255; break;
    }
    r = r * value / 255, g = g * value / 255, b = b * value / 255;
    return 0xFF000000u | static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// Colour k of a picture: a fully saturated hue; 949 and 1536 share no factor, so the first 1536
// colours are all different, and neighbours are far apart on the colour wheel.
uint32_t frame_colour(int k) { return hue_colour((k * 949) % 1536); }

// The role colours each come from a small set (48 at most), so that a picture keeps few colours
// however many frames it has; neighbouring frames still differ in hue and brightness.
constexpr int k_role_hues = 16;
constexpr int k_role_values[] = {255, 205, 160};

// Scenery: cool hues, from green through cyan and blue to violet.
uint32_t scenery_colour(int k) {
    return hue_colour(512 + (k * 5 % k_role_hues) * 46, k_role_values[(k / k_role_hues) % 3]);
}

// Enemies: warm hues, from red to orange-yellow, red always the strongest part and blue the weakest.
uint32_t enemy_colour(int k) {
    return hue_colour((k * 5 % k_role_hues) * 13, k_role_values[(k / k_role_hues) % 3]);
}

// A boss's one colour, warm like the enemies' but none of their hues: eleven hues, alternately
// bright and dimmer.
uint32_t boss_colour(int boss) { return hue_colour(6 + (boss * 7 % 11) * 19, boss % 2 == 1 ? 255 : 190); }

// Shots and effects: light, bright colours, with a white core (a pale yellow one in white shots).
constexpr uint32_t k_shot_colours[] = {0xFFFFFF80, 0xFF80FFFF, 0xFFFFFFFF, 0xFFFF90FF};
constexpr uint32_t k_pale_yellow = 0xFFFFFF80;

// Power-ups: a bright green card with a dark green edge.
constexpr uint32_t k_powerup_green = 0xFF30F030;
constexpr uint32_t k_powerup_edge = 0xFF005A00;

// The see-through fill of a scenery card: its colour darkened to a third, a quarter opaque.
uint32_t scenery_fill(uint32_t colour) {
    const uint32_t r = (colour >> 16 & 0xFF) / 3, g = (colour >> 8 & 0xFF) / 3, b = (colour & 0xFF) / 3;
    return 0x40000000u | r << 16 | g << 8 | b;
}

bool is_dark(uint32_t argb) {
    int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r * 3 + g * 6 + b < 1100;
}

// ---- Small drawing helpers ---------------------------------------------------------------------

void draw_glyph(Picture& pic, const Glyph& glyph, int x, int y, uint32_t colour) {
    for (size_t row = 0; row < glyph.rows.size(); ++row) {
        const std::string& bits = glyph.rows[row];
        for (size_t col = 0; col < bits.size(); ++col) {
            if (bits[col] == '#') pic.set(x + static_cast<int>(col), y + glyph.top + static_cast<int>(row), colour);
        }
    }
}

void draw_digits(Picture& pic, const std::string& digits, int x, int y, int scale, uint32_t colour) {
    for (char d : digits) {
        const Glyph& g = tiny_digit(d - '0');
        for (size_t row = 0; row < g.rows.size(); ++row) {
            for (size_t col = 0; col < g.rows[row].size(); ++col) {
                if (g.rows[row][col] == '#') {
                    pic.fill_rect(x + static_cast<int>(col) * scale, y + static_cast<int>(row) * scale, scale, scale, colour);
                }
            }
        }
        x += 4 * scale;
    }
}

int digits_width(const std::string& digits) { return static_cast<int>(digits.size()) * 4 - 1; }

// The frame number in 3x5 digits at the frame's top-left, inside the border, when it fits;
// larger frames get larger digits so that the number reads on screen.
void draw_number(Picture& pic, const FrameRect& r, int number, uint32_t colour) {
    const std::string digits = std::to_string(number);
    const int width = digits_width(digits);
    if (r.w < width + 4 || r.h < 9) return;
    const int scale = std::max(1, std::min((r.w - 4) / (width + 1), (r.h - 4) / 6) / 4);
    draw_digits(pic, digits, r.x + 2, r.y + 2, scale, colour);
}

bool covers(const FrameRect& r, const Picture& pic) {
    return r.x == 0 && r.y == 0 && r.w == pic.width && r.h == pic.height;
}

// The number as large as it fits in the frame, centred, when it fits at all.
void draw_centred_number(Picture& pic, const FrameRect& r, int number, uint32_t colour) {
    const std::string digits = std::to_string(number);
    const int width = digits_width(digits);
    const int scale = std::min((r.w - 4) / width, (r.h - 4) / 5);
    if (scale < 1) return;
    draw_digits(pic, digits, r.x + (r.w - width * scale) / 2, r.y + (r.h - 5 * scale) / 2, scale, colour);
}

// ---- Ordinary pictures: every frame drawn by the role of the picture it belongs to ------------

// An opaque card of that colour with a black border and the frame's number: the screens and the
// HUD in a colour of their own for each frame, the enemies in warm colours.
void paint_card(Picture& pic, const FrameRect& r, int frame, uint32_t fill, Detail detail) {
    pic.fill_rect(r.x, r.y, r.w, r.h, fill);
    if (detail == Detail::full || detail == Detail::no_numbers) pic.frame_rect(r.x, r.y, r.w, r.h, k_black);
    if (detail == Detail::full) draw_number(pic, r, frame, is_dark(fill) ? k_white : k_black);
}

// Scenery: a dark, mostly clear card (its outline, a faint fill and a small number in its colour),
// so that whatever is drawn over the level stays in sight while the level's shapes still read.
void paint_scenery(Picture& pic, const FrameRect& r, int frame, int k, Detail detail) {
    const uint32_t colour = scenery_colour(detail == Detail::flat ? 0 : k);
    pic.fill_rect(r.x, r.y, r.w, r.h, scenery_fill(colour));
    if (detail == Detail::full || detail == Detail::no_numbers) pic.frame_rect(r.x, r.y, r.w, r.h, colour);
    const std::string digits = std::to_string(frame);
    if (detail == Detail::full && r.w >= digits_width(digits) + 4 && r.h >= 9) draw_digits(pic, digits, r.x + 2, r.y + 2, 1, colour);
}

// Shots and effects: a small bright shape centred in a clear frame, a bar along a frame at least
// twice as long as it is wide, else a disc; the shape breathes with the frame number, so an
// explosion or a spark visibly animates.
void paint_shot(Picture& pic, const FrameRect& r, int frame, uint32_t colour, Detail detail) {
    static constexpr int k_breath[] = {4, 3, 2, 3};  // quarters of the full size
    const int breath = k_breath[frame % 4];
    const uint32_t core = colour == k_white ? k_pale_yellow : k_white;
    if (r.w >= 2 * r.h || r.h >= 2 * r.w) {
        const bool across = r.w >= r.h;
        const int along = across ? r.w : r.h, thick = across ? r.h : r.w;
        const int length = std::max(1, along / 2 * breath / 4), width = std::max(1, (thick + 1) / 2);
        const int x = across ? r.x + (r.w - length) / 2 : r.x + (r.w - width) / 2;
        const int y = across ? r.y + (r.h - width) / 2 : r.y + (r.h - length) / 2;
        pic.fill_rect(x, y, across ? length : width, across ? width : length, colour);
        return;
    }
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
    const double radius = std::max(std::min(r.w, r.h) / 4.0 * breath / 4, 0.75);
    const double core_radius = detail == Detail::full && radius >= 2.5 ? radius / 2 : 0.0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d2 = dx * dx + dy * dy;
            if (d2 <= radius * radius) pic.set(x, y, d2 <= core_radius * core_radius ? core : colour);
        }
    }
}

// Power-ups: a bright green card with the power-up's number as large as it fits.
void paint_powerup(Picture& pic, const FrameRect& r, int number, Detail detail) {
    pic.fill_rect(r.x, r.y, r.w, r.h, k_powerup_green);
    if (detail == Detail::full || detail == Detail::no_numbers) pic.frame_rect(r.x, r.y, r.w, r.h, k_powerup_edge);
    if (detail != Detail::flat) draw_centred_number(pic, r, number, k_black);
}

void paint_frames(Picture& pic, const std::vector<PaintedFrame>& frames, Detail detail) {
    // A picture cut into strips is an atlas: its one whole frame is never drawn, so only the
    // strips are painted and the rest stays clear. A file loaded both whole and as a grid shows
    // the whole frame under the grid's frames.
    const bool has_strips = std::any_of(frames.begin(), frames.end(),
                                        [](const PaintedFrame& f) { return f.row->op == AssetOp::grab; });
    int k = 0;
    auto paint = [&](const PaintedFrame& f) {
        // A picture the role table misses is drawn as a screen's card (the role test names it).
        const RoleRow* role = role_row_of(f.row->name);
        switch (role ? role->role : Role::screen) {
        case Role::scenery: paint_scenery(pic, f.rect, f.frame, k, detail); break;
        case Role::enemy: {
            // Every part of one boss in that boss's colour.
            const uint32_t fill = role->number > 0 ? boss_colour(role->number) : enemy_colour(detail == Detail::flat ? 0 : k);
            paint_card(pic, f.rect, f.frame, fill, detail);
            break;
        }
        case Role::shot: {
            // One colour for all the frames of a slot, so an animation keeps its colour.
            const size_t slot = static_cast<size_t>(row_index(*f.row));
            paint_shot(pic, f.rect, f.frame, k_shot_colours[slot % std::size(k_shot_colours)], detail);
            break;
        }
        case Role::powerup: paint_powerup(pic, f.rect, role->number, detail); break;
        default: paint_card(pic, f.rect, f.frame, frame_colour(detail == Detail::flat ? 0 : k), detail); break;
        }
        ++k;
    };
    for (const PaintedFrame& f : frames) {
        if (!has_strips && covers(f.rect, pic)) paint(f);
    }
    for (const PaintedFrame& f : frames) {
        if (has_strips ? f.row->op == AssetOp::grab : !covers(f.rect, pic)) paint(f);
    }
}

// ---- Fonts, key labels and the loading bar ------------------------------------------------------

// Glyphs stand at the right of their cell: the text drawing adds a character's advance before it
// draws it, so a glyph at most (advance - 1) wide that ends at the cell's last column leaves one
// clear column after the glyph before it, whatever that was.
void paint_glyph_cells(Picture& pic, const std::vector<PaintedFrame>& frames, char32_t (*code_of)(int frame)) {
    for (const PaintedFrame& f : frames) {
        char32_t code = code_of(f.frame);
        if (code == 0) continue;
        const Glyph& g = font_glyph(code);
        draw_glyph(pic, g, f.rect.x + k_cell_w - g.width(), f.rect.y, k_white);
    }
}

char32_t ascii_frame(int frame) { return frame < 95 ? static_cast<char32_t>(32 + frame) : 0; }

char32_t cyrillic_frame(int frame) {
    if (frame < 64) return static_cast<char32_t>(0x410 + frame);
    static const char32_t signs[] = {0x2122, 0x00A9, 0x00AE};
    return frame < 67 ? signs[frame - 64] : 0;
}

// One label per frame, centred across the frame (whose handle is its centre).
void paint_centred_labels(Picture& pic, const std::vector<PaintedFrame>& frames, std::u32string_view labels) {
    for (const PaintedFrame& f : frames) {
        if (f.frame >= static_cast<int>(labels.size())) continue;
        const Glyph& g = font_glyph(labels[static_cast<size_t>(f.frame)]);
        draw_glyph(pic, g, f.rect.x + (f.rect.w - g.width()) / 2, f.rect.y, k_white);
    }
}

// The key labels of the menus: the digit keys (frame d for digit d, frame 10 for 0) and the letter
// and sign keys in keyboard order; frame 37, the X, is also the cross between a width and a height.
constexpr std::u32string_view k_key_labels = U"`1234567890-QWERTYUIOP[]ASDFGHJKL;'=ZXCVBNM,./";

// The letters the game-over and ending screens spell with: A to Z, but frame 16, which no word
// uses, is the "!" that ends the closing message.
constexpr std::u32string_view k_screen_letters = U"ABCDEFGHIJKLMNOP!RSTUVWXYZ";

// The loading bar: one step per frame, drawn side by side, growing from dark to bright green,
// each step with a darker right edge so that the steps show.
void paint_loading_bar(Picture& pic, const std::vector<PaintedFrame>& frames) {
    int n = static_cast<int>(frames.size());
    for (const PaintedFrame& f : frames) {
        int level = n > 1 ? f.frame * 255 / (n - 1) : 255;
        uint32_t light = 0xFF000000u | static_cast<uint32_t>((level / 3) << 16 | (96 + level * 159 / 255) << 8 | 40);
        uint32_t dark = 0xFF000000u | static_cast<uint32_t>((level / 6) << 16 | (48 + level * 80 / 255) << 8 | 20);
        pic.fill_rect(f.rect.x, f.rect.y, f.rect.w, f.rect.h, light);
        pic.fill_rect(f.rect.x + f.rect.w - 1, f.rect.y, 1, f.rect.h, dark);
    }
}

// ---- Player sheets and life icons ----------------------------------------------------------------

// The key colours the palettes swap, grouped by the colour slot that swaps them (the slot-1 set
// includes the black outline). The sheets of the third variant have their own slot-3 keys; the
// life icons are swapped by slot 1 and their own slot-3 keys only.
struct SheetKeys {
    std::vector<uint32_t> slot1;  // 0xFF707070 .. 0xFFEBEBEB from dark to light, then black
    std::vector<uint32_t> slot2;
    std::vector<uint32_t> slot3;
    std::vector<uint32_t> slot4;
};

// The game's own palette keys (players/palettes.h), so the sheets always hold what the swaps look for.
template <size_t N>
std::vector<uint32_t> keys_of(const std::array<uint32_t, N>& keys) {
    return std::vector<uint32_t>(keys.begin(), keys.end());
}

const std::vector<uint32_t> k_slot1_keys = keys_of(zv::slot1_key_colours);
const std::vector<uint32_t> k_slot2_keys = keys_of(zv::slot2_key_colours);
const std::vector<uint32_t> k_slot3_keys = keys_of(zv::slot3_key_colours);
const std::vector<uint32_t> k_slot3_keys_v3 = keys_of(zv::slot3_key_colours_v3);
const std::vector<uint32_t> k_slot4_keys = keys_of(zv::slot4_key_colours);
const std::vector<uint32_t> k_life_slot3_keys = keys_of(zv::life_icon_key_colours);

struct SheetFile {
    const char* file;
    SheetKeys keys;
};

const std::vector<SheetFile>& sheet_files() {
    static const std::vector<SheetFile> files = {
        {"player_atlas_v1.png", {k_slot1_keys, k_slot2_keys, k_slot3_keys, k_slot4_keys}},
        {"player_atlas_v2.png", {k_slot1_keys, k_slot2_keys, k_slot3_keys, k_slot4_keys}},
        {"player_atlas_v3.png", {k_slot1_keys, k_slot2_keys, k_slot3_keys_v3, k_slot4_keys}},
        {"player_up_atlas_v1.png", {k_slot1_keys, k_slot2_keys, k_slot3_keys, k_slot4_keys}},
        {"player_up_atlas_v2.png", {k_slot1_keys, k_slot2_keys, k_slot3_keys, k_slot4_keys}},
        {"player_up_atlas_v3.png", {k_slot1_keys, k_slot2_keys, k_slot3_keys_v3, k_slot4_keys}},
        // The life icons have no slot-2 or slot-4 colours: their suit is drawn in the slot-3 keys.
        {"life.png", {k_slot1_keys, k_life_slot3_keys, k_life_slot3_keys, k_life_slot3_keys}},
    };
    return files;
}

const SheetFile* sheet_file(std::string_view name) {
    for (const SheetFile& s : sheet_files()) {
        if (name == s.file) return &s;
    }
    return nullptr;
}

// A small figure filling the frame rectangle, one pixel in from its edge: slot-1 greys for the
// head, helmet and boots with a black outline, slot 2 for the body, slot 3 for the legs, slot 4
// for the gun. The legs stride with the frame number, so an animation visibly steps.
void paint_figure(Picture& pic, const FrameRect& r, int frame, const SheetKeys& keys, bool numbers) {
    const auto& grey = keys.slot1;
    const uint32_t outline = grey[5];
    int x0 = r.x + 1, y0 = r.y + 1, w = r.w - 2, h = r.h - 2;
    if (w < 4 || h < 4) {
        pic.fill_rect(r.x, r.y, r.w, r.h, grey[2]);
        return;
    }
    auto box = [&](int x, int y, int bw, int bh, uint32_t fill) {
        bw = std::max(bw, 1), bh = std::max(bh, 1);
        pic.fill_rect(x, y, bw, bh, fill);
    };
    auto outlined = [&](int x, int y, int bw, int bh, uint32_t fill) {
        bw = std::max(bw, 3), bh = std::max(bh, 3);
        box(x, y, bw, bh, outline);
        box(x + 1, y + 1, bw - 2, bh - 2, fill);
    };

    int head_w = std::max(3, w * 2 / 5), head_h = std::max(3, h / 4);
    int head_x = x0 + (w - head_w) / 2, head_y = y0;
    int body_w = std::max(3, w / 2), body_h = std::max(3, h * 7 / 20);
    int body_x = x0 + (w - body_w) / 2, body_y = head_y + head_h;
    int legs_y = body_y + body_h, legs_h = y0 + h - legs_y;

    // Legs: two striding bars, then boots.
    int stride = (frame % 4 == 1) ? 1 : (frame % 4 == 3) ? -1 : 0;
    int leg_w = std::max(1, w / 6);
    int left_leg = body_x + 1 + stride, right_leg = body_x + body_w - 1 - leg_w - stride;
    if (legs_h > 0) {
        box(left_leg, legs_y, leg_w, legs_h, keys.slot3[0]);
        box(right_leg, legs_y, leg_w, legs_h, keys.slot3[keys.slot3.size() - 1]);
        // Knee pads in the slot's middle shades, one row each.
        for (size_t k = 1; k + 1 < keys.slot3.size() && static_cast<int>(k) < legs_h; ++k) {
            box(left_leg, legs_y + static_cast<int>(k), leg_w, 1, keys.slot3[k]);
            box(right_leg, legs_y + static_cast<int>(k), leg_w, 1, keys.slot3[k]);
        }
        if (legs_h > 2) {
            box(left_leg - 1, y0 + h - 2, leg_w + 2, 2, grey[0]);
            box(right_leg - 1, y0 + h - 2, leg_w + 2, 2, grey[0]);
        }
    }
    // Body with a dark side and a light stripe.
    outlined(body_x, body_y, body_w, body_h, keys.slot2[1 % keys.slot2.size()]);
    box(body_x + 1, body_y + 1, std::max(1, body_w / 4), body_h - 2, keys.slot2[0]);
    box(body_x + body_w / 2, body_y + 1, 1, body_h - 2, keys.slot2[keys.slot2.size() - 1]);
    // A belt in the slot's middle shades when it has more than three.
    for (size_t k = 2; k + 1 < keys.slot2.size(); ++k) {
        box(body_x + 1, body_y + body_h - 1 - static_cast<int>(k - 1), body_w - 2, 1, keys.slot2[k]);
    }
    // Gun: from the body's right side to the frame's edge, tip lightest.
    int gun_y = body_y + body_h / 3, gun_h = std::max(2, h / 12);
    int gun_x = body_x + body_w - 1, gun_w = x0 + w - gun_x;
    if (gun_w > 1) {
        box(gun_x, gun_y, gun_w, gun_h, keys.slot4[1 % keys.slot4.size()]);
        box(gun_x, gun_y + gun_h - 1, gun_w, 1, keys.slot4[0]);
        box(gun_x + gun_w - 1, gun_y, 1, gun_h, keys.slot4[keys.slot4.size() - 1]);
    }
    // Head: helmet in the slot-1 greys, a light visor.
    outlined(head_x, head_y, head_w, head_h, grey[3]);
    box(head_x + 1, head_y + 1, head_w - 2, std::max(1, (head_h - 2) / 2), grey[1]);
    box(head_x + head_w / 2, head_y + head_h / 2, std::max(1, head_w / 3), 1, grey[4]);
    box(head_x + 1, head_y + head_h - 2, 1, 1, grey[2]);

    if (numbers) draw_number(pic, r, frame, grey[4]);
}

// The number of the frame set at a sheet frame's top-right, when it fits beside the frame number:
// the frames of all sets look alike, so a wrong set shows by this number.
void draw_set_number(Picture& pic, const FrameRect& r, int frame, int set, uint32_t colour) {
    const std::string digits = std::to_string(set);
    const int width = digits_width(digits);
    if (r.h < 9 || r.w < digits_width(std::to_string(frame)) + width + 7) return;
    draw_digits(pic, digits, r.x + r.w - 2 - width, r.y + 2, 1, colour);
}

void paint_sheet(Picture& pic, const std::vector<PaintedFrame>& frames, const SheetKeys& keys, Detail detail) {
    const AssetRow* set_row = nullptr;
    int set = 0;
    for (const PaintedFrame& f : frames) {
        if (covers(f.rect, pic)) continue;  // the whole sheet (pixel load, whole load)
        if (f.row != set_row) set_row = f.row, ++set;
        paint_figure(pic, f.rect, f.frame, keys, detail == Detail::full);
        if (detail == Detail::full) draw_set_number(pic, f.rect, f.frame, set, keys.slot4.back());
    }
}

bool is_pixel_sheet(int entry) {
    auto rows = rows_of_entry(entry);
    return std::any_of(rows.begin(), rows.end(), [](const AssetRow* r) { return r->op == AssetOp::pixels; });
}

}  // namespace

std::vector<uint32_t> sheet_key_colours(int entry) {
    const SheetFile* s = sheet_file(pack_entries[static_cast<size_t>(entry)].name);
    if (!s) return {};
    std::set<uint32_t> keys;
    for (const auto* group : {&s->keys.slot1, &s->keys.slot2, &s->keys.slot3, &s->keys.slot4}) {
        keys.insert(group->begin(), group->end());
    }
    return std::vector<uint32_t>(keys.begin(), keys.end());
}

Picture paint_image(int entry, Detail detail) {
    const std::string_view name = pack_entries[static_cast<size_t>(entry)].name;
    const zv::Canvas canvas = file_canvas(entry);
    const std::vector<PaintedFrame> frames = frames_on_file(entry);

    if (is_pixel_sheet(entry)) {
        Picture pic(canvas.w, canvas.h, k_sheet_background);
        const SheetFile* s = sheet_file(name);
        if (s) paint_sheet(pic, frames, s->keys, detail);
        return pic;
    }
    Picture pic(canvas.w, canvas.h, k_clear);
    if (name == "symbols.png") {
        paint_glyph_cells(pic, frames, ascii_frame);
    } else if (name == "rus_symbols.png") {
        paint_glyph_cells(pic, frames, cyrillic_frame);
    } else if (name == "buttons9.png") {
        paint_centred_labels(pic, frames, k_key_labels);
    } else if (name == "ed_letters.png") {
        paint_centred_labels(pic, frames, k_screen_letters);
    } else if (name == "loading.png") {
        paint_loading_bar(pic, frames);
    } else {
        paint_frames(pic, frames, detail);
    }
    return pic;
}

std::vector<uint8_t> make_image_file(int entry) {
    const int size = pack_entries[static_cast<size_t>(entry)].size;
    for (Detail detail : {Detail::full, Detail::no_numbers, Detail::no_borders, Detail::flat}) {
        std::vector<uint8_t> file = encode_png(paint_image(entry, detail), size);
        if (!file.empty()) return file;
    }
    return {};
}

}  // namespace zv::pack
