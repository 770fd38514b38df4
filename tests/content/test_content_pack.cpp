// The placeholder content pack the build makes (data/content.pak in the build folder, where the
// tests run): its entries, read back through the game's own extractor and decoders, and the
// builder run again in-process.
#include <gtest/gtest.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "content/asset_catalogue.h"
#include "content/pack.h"
#include "images.h"
#include "pack_builder.h"
#include "picture_roles.h"
#include "pixel_font.h"
#include "sounds.h"
#include "platform/audio.h"
#include "platform/data_buffer.h"
#include "platform/error.h"
#include "platform/files.h"
#include "shell/base.h"
#include "support/test_host.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_content_pack {

namespace fs = std::filesystem;

std::vector<uint8_t> read_file(const fs::path& path) {
    const std::string bytes = test::read_whole_file(path.string());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

String data_path(const char* name) { return u"pellox://data/" + utf8_to_string(name); }

// The pack the build made, and its entries put back into file order in memory.
class BuiltPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pack_path_ = fs::absolute("data/content.pak");
        pack_ = read_file(pack_path_);
        if (static_cast<long long>(pack_.size()) != pack_total_size) return;
        size_t at = 0;
        for (const PackEntry& e : pack_entries) {
            std::vector<uint8_t> file(static_cast<size_t>(e.size));
            unscramble_entry(pack_.data() + at, file.data(), e.size);
            files_.push_back(std::move(file));
            at += static_cast<size_t>(e.size);
        }
    }
    static void TearDownTestSuite() {
        pack_.clear();
        files_.clear();
    }

    void SetUp() override {
        ASSERT_EQ(static_cast<long long>(pack_.size()), pack_total_size)
            << pack_path_ << " is missing or has the wrong size: the build makes it (target content_pack)";
        fs::create_directory("data");
    }

    // A picture of the pack as the game's decoder gives it: ARGB, row after row.
    struct Decoded {
        int w = 0, h = 0;
        std::vector<uint32_t> argb;
        uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * w + x]; }
    };
    Decoded decode(int entry) {
        const char* name = pack_entries[static_cast<size_t>(entry)].name;
        write_file(fs::path("data") / name, files_[static_cast<size_t>(entry)]);
        Array<int> info;
        auto rgba = fw_load_data_buffer(data_path(name), info);
        fs::remove(fs::path("data") / name);
        Decoded d;
        if (!rgba || info.size() != 2) {
            ADD_FAILURE() << name << " does not decode";
            return d;
        }
        d.w = info[0], d.h = info[1];
        d.argb.resize(static_cast<size_t>(d.w) * d.h);
        const uint8_t* p = rgba->data();
        for (uint32_t& pixel : d.argb) {
            pixel = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
            p += 4;
        }
        return d;
    }

    // A clean working folder whose data/content.pak is the built pack.
    test::TempWorkdir workdir;
    test::FatalErrorsThrow fatal_errors_throw;
    void link_pack() { fs::create_symlink(pack_path_, "data/content.pak"); }

    static fs::path pack_path_;
    static std::vector<uint8_t> pack_;
    static std::vector<std::vector<uint8_t>> files_;
};

fs::path BuiltPack::pack_path_;
std::vector<uint8_t> BuiltPack::pack_;
std::vector<std::vector<uint8_t>> BuiltPack::files_;

// The boot's pass over the pack: every entry through extract_pack_entry, each file at its size,
// and nothing of the pack left over. Also measures the extraction.
TEST_F(BuiltPack, ExtractingEveryEntryGivesEachFileAtItsSizeAndReadsThePackToItsEnd) {
    link_pack();
    c_base app;
    app.pack_stream = fw_open_file_stream(k_content_pack_path, u"r");
    ASSERT_TRUE(app.pack_stream);
    double extract_seconds = 0.0;
    for (size_t i = 0; i < pack_entries.size(); ++i) {
        const PackEntry& e = pack_entries[i];
        const auto start = std::chrono::steady_clock::now();
        extract_pack_entry(app, data_path(e.name), e.size);
        extract_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::vector<uint8_t> file = read_file(fs::path("data") / e.name);
        ASSERT_EQ(static_cast<int>(file.size()), e.size) << e.name;
        ASSERT_TRUE(file == files_[i]) << e.name;
        fs::remove(fs::path("data") / e.name);
    }
    c_DataBuffer probe(1);
    EXPECT_EQ(fw_stream_read(app.pack_stream, probe, 0, 1), 0);
    fw_stream_close(app.pack_stream);
    std::printf("extracting all %d entries took %.3f s\n", pack_entry_count, extract_seconds);
    RecordProperty("extract_all_seconds", std::to_string(extract_seconds));
}

// The create operation reads the first two entries, closes the pack, and the boot reads them
// again from a reopened pack: the same two files both times.
TEST_F(BuiltPack, TheLoadingScreenEntriesComeOutTheSameWhenThePackIsReopened) {
    link_pack();
    c_base app;
    std::vector<std::vector<uint8_t>> passes[2];
    for (auto& pass : passes) {
        app.pack_stream = fw_open_file_stream(k_content_pack_path, u"r");
        ASSERT_TRUE(app.pack_stream);
        for (int i = 0; i < 2; ++i) {
            extract_pack_entry(app, data_path(pack_entries[static_cast<size_t>(i)].name), pack_entries[static_cast<size_t>(i)].size);
            pass.push_back(read_file(fs::path("data") / pack_entries[static_cast<size_t>(i)].name));
            fs::remove(fs::path("data") / pack_entries[static_cast<size_t>(i)].name);
        }
        fw_stream_close(app.pack_stream);
    }
    EXPECT_EQ(passes[0], passes[1]);
    EXPECT_EQ(static_cast<int>(passes[0][0].size()), pack_entries[0].size);
    EXPECT_EQ(static_cast<int>(passes[0][1].size()), pack_entries[1].size);
}

// The builder run again makes the same files, byte for byte, and so the same pack: the build is
// deterministic, and what the game extracts is exactly what the builder made.
TEST_F(BuiltPack, ASecondBuildMakesTheSameFilesAndTheSamePack) {
    const unsigned cores = std::thread::hardware_concurrency();
    const auto start = std::chrono::steady_clock::now();
    const auto fresh = pack::make_all_files(cores == 0 ? 1 : static_cast<int>(cores));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("making all %d files took %.3f s on %u threads\n", pack_entry_count, seconds, cores);
    ASSERT_EQ(fresh.size(), files_.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_TRUE(fresh[i] == files_[i]) << pack_entries[i].name;
    EXPECT_TRUE(pack::assemble_pack(fresh) == pack_);
}

// Every picture decodes with the game's decoder to at least the canvas its slots cut from; the
// player sheets and the life icons, read as pixel arrays, have exactly their sizes.
TEST_F(BuiltPack, EveryImageDecodesToTheCanvasItsSlotsNeed) {
    int images = 0;
    for (int i = 0; i < pack_entry_count; ++i) {
        const PackEntry& e = pack_entries[static_cast<size_t>(i)];
        if (!ends_with(e.name, ".png")) continue;
        ++images;
        write_file(fs::path("data") / e.name, files_[static_cast<size_t>(i)]);
        Array<int> info;
        auto pixels = fw_load_data_buffer(data_path(e.name), info);
        ASSERT_TRUE(pixels) << e.name;
        ASSERT_EQ(info.size(), 2u);
        const Canvas need = file_canvas(i);
        EXPECT_GE(info[0], need.w) << e.name;
        EXPECT_GE(info[1], need.h) << e.name;
        if (!pack::sheet_key_colours(i).empty()) {
            EXPECT_EQ(info[0], need.w) << e.name;
            EXPECT_EQ(info[1], need.h) << e.name;
        }
        fs::remove(fs::path("data") / e.name);
    }
    EXPECT_EQ(images, 268);
}

// The player palettes recolour the sheets by swapping exact key colours, and make the grey
// background clear: so every pixel of a sheet is one of them, and every frame the palette code
// grabs shows a figure.
TEST_F(BuiltPack, PlayerSheetsAreDrawnInThePaletteKeyColoursOnTheBackgroundGrey) {
    int sheets = 0;
    for (int i = 0; i < pack_entry_count; ++i) {
        const std::vector<uint32_t> keys = pack::sheet_key_colours(i);
        if (keys.empty()) continue;
        const PackEntry& e = pack_entries[static_cast<size_t>(i)];
        ++sheets;
        write_file(fs::path("data") / e.name, files_[static_cast<size_t>(i)]);
        Array<int> info;
        auto rgba = fw_load_data_buffer(data_path(e.name), info);
        ASSERT_TRUE(rgba) << e.name;
        const int w = info[0], h = info[1];
        auto argb = [&](int x, int y) {
            const uint8_t* p = rgba->data() + (static_cast<size_t>(y) * w + x) * 4;
            return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                   static_cast<uint32_t>(p[1]) << 8 | p[2];
        };
        const std::set<uint32_t> allowed(keys.begin(), keys.end());
        std::set<uint32_t> used;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t c = argb(x, y);
                if (c == pack::k_sheet_background) continue;
                ASSERT_TRUE(allowed.count(c)) << e.name << " pixel " << x << "," << y << " is " << std::hex << c;
                used.insert(c);
            }
        }
        EXPECT_EQ(used.size(), allowed.size()) << e.name << ": every key colour is drawn somewhere";
        int frames = 0;
        for (const PaintedFrame& f : frames_on_file(i)) {
            if (f.row->op != AssetOp::grab) continue;
            ++frames;
            int keyed = 0;
            for (int y = f.rect.y; y < f.rect.y + f.rect.h; ++y) {
                for (int x = f.rect.x; x < f.rect.x + f.rect.w; ++x) keyed += argb(x, y) != pack::k_sheet_background;
            }
            EXPECT_GT(keyed * 4, f.rect.w * f.rect.h) << e.name << " " << f.row->name << " frame " << f.frame;
        }
        EXPECT_GT(frames, 0) << e.name;
        fs::remove(fs::path("data") / e.name);
    }
    EXPECT_EQ(sheets, 7);
}

// The text drawing adds a character's advance before drawing its glyph, so glyphs end at the
// cell's right edge and are at most (advance - 1) wide; then neighbours never touch. These are
// the advances the text drawing uses.
TEST_F(BuiltPack, FontGlyphsAreInkedAndFitTheirAdvances) {
    const std::vector<int> ascii_advance = {
        6, 3, 4, 7, 7, 11, 8, 2, 5, 5, 8, 7, 3, 7, 3, 7,  // space to /
        6, 4, 6, 6, 6, 6, 6, 6, 6, 6,                    // digits
        3, 3, 6, 7, 6, 6, 10,                            // : to @
        7, 7, 7, 7, 7, 7, 7, 7, 5, 7, 7, 7, 9, 7, 7, 7, 7, 7, 7, 7, 7, 7, 9, 8, 7, 8,  // A to Z
        5, 7, 5, 8, 8, 6,                                                              // [ to `
        6, 7, 6, 7, 7, 6, 7, 7, 3, 4, 7, 3, 11, 7, 7, 7, 7, 5, 7, 5, 7, 7, 10, 7, 7, 7,  // a to z
        7, 3, 7, 9};                                                                    // { to ~
    std::vector<int> cyrillic_advance = {
        7, 7, 7, 6, 9, 7, 10, 7, 7, 7, 7, 7, 9, 7, 7, 7, 7, 7, 7, 7, 9, 8, 7, 7, 9, 9, 8, 9, 7, 7, 10, 7,
        6, 7, 7, 6, 8, 7, 10, 6, 7, 7, 7, 7, 8, 7, 7, 7, 7, 6, 7, 7, 8, 7, 7, 7, 9, 9, 7, 8, 6, 7, 9, 7};
    cyrillic_advance.insert(cyrillic_advance.end(), {9, 9, 9});  // the TM, (c) and (R) signs
    struct Font {
        const char* file;
        const std::vector<int>* advance;
        int first_inked;  // frames before it are blank (the space)
    };
    for (const Font& font : {Font{"symbols.png", &ascii_advance, 1}, Font{"rus_symbols.png", &cyrillic_advance, 0}}) {
        const int entry = find_entry(font.file);
        ASSERT_GE(entry, 0);
        write_file(fs::path("data") / font.file, files_[static_cast<size_t>(entry)]);
        Array<int> info;
        auto rgba = fw_load_data_buffer(data_path(font.file), info);
        ASSERT_TRUE(rgba) << font.file;
        for (const PaintedFrame& f : frames_on_file(entry)) {
            if (f.frame >= static_cast<int>(font.advance->size())) continue;
            int leftmost = f.rect.w, inked = 0;
            for (int y = 0; y < f.rect.h; ++y) {
                for (int x = 0; x < f.rect.w; ++x) {
                    size_t at = (static_cast<size_t>(f.rect.y + y) * info[0] + f.rect.x + x) * 4;
                    if (rgba->data()[at + 3] == 0) continue;
                    ++inked;
                    leftmost = std::min(leftmost, x);
                }
            }
            const int advance = (*font.advance)[static_cast<size_t>(f.frame)];
            if (f.frame >= font.first_inked) {
                EXPECT_GT(inked, 0) << font.file << " frame " << f.frame;
            }
            if (inked > 0) {
                EXPECT_LE(f.rect.w - leftmost, advance - 1) << font.file << " frame " << f.frame;
            }
        }
    }
}

// The screens' letters are the font's capitals centred in their cells, and frame 16, which no word
// uses, is the "!" of the closing message: each cell holds exactly as much ink as its glyph.
TEST_F(BuiltPack, ScreenLettersSpellAToZWithTheExclamationForQ) {
    const int entry = find_entry("ed_letters.png");
    ASSERT_GE(entry, 0);
    write_file(fs::path("data") / "ed_letters.png", files_[static_cast<size_t>(entry)]);
    Array<int> info;
    auto rgba = fw_load_data_buffer(data_path("ed_letters.png"), info);
    ASSERT_TRUE(rgba);
    auto ink_of = [](char32_t c) {
        int ink = 0;
        for (const std::string& row : pack::font_glyph(c).rows) ink += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        return ink;
    };
    // "!" and "Q" differ in ink, so frame 16 tells them apart.
    EXPECT_NE(ink_of(U'!'), ink_of(U'Q'));
    const std::u32string letters = U"ABCDEFGHIJKLMNOP!RSTUVWXYZ";
    int frames = 0;
    for (const PaintedFrame& f : frames_on_file(entry)) {
        ++frames;
        int inked = 0;
        for (int y = 0; y < f.rect.h; ++y)
            for (int x = 0; x < f.rect.w; ++x)
                inked += rgba->data()[(static_cast<size_t>(f.rect.y + y) * info[0] + f.rect.x + x) * 4 + 3] != 0;
        const int ink = ink_of(letters[static_cast<size_t>(f.frame)]);
        EXPECT_GT(ink, 0);
        EXPECT_EQ(inked, ink) << "frame " << f.frame;
    }
    EXPECT_EQ(frames, 26);
}

// ---- Pictures by role ---------------------------------------------------------------------------

// The rectangle of one frame of a slot in its file's picture.
FrameRect frame_of(int entry, std::string_view slot, int frame) {
    for (const PaintedFrame& f : frames_on_file(entry)) {
        if (slot == f.row->name && f.frame == frame) return f.rect;
    }
    ADD_FAILURE() << "no frame " << frame << " of " << slot << " in " << pack_entries[static_cast<size_t>(entry)].name;
    return {};
}

int channel(uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); }
int alpha_of(uint32_t argb) { return channel(argb, 24); }
bool is_warm(uint32_t argb) {
    const int r = channel(argb, 16), g = channel(argb, 8), b = channel(argb, 0);
    return r >= g && g >= b && r - b >= 96;
}

// The game keeps pictures of at most 256 colours as colour numbers on the GPU, a quarter of the
// memory: every picture of the pack is one of them.
TEST_F(BuiltPack, EveryPictureHasAtMost256Colours) {
    for (int i = 0; i < pack_entry_count; ++i) {
        if (!ends_with(pack_entries[static_cast<size_t>(i)].name, ".png")) continue;
        const Decoded d = decode(i);
        std::unordered_set<uint32_t> colours;
        uint32_t last = 0;
        for (size_t p = 0; p < d.argb.size() && colours.size() <= 256; ++p) {
            if (p > 0 && d.argb[p] == last) continue;  // most pixels repeat their left neighbour
            last = d.argb[p];
            colours.insert(last);
        }
        EXPECT_LE(colours.size(), 256u) << pack_entries[static_cast<size_t>(i)].name;
    }
}

// Each role reads as itself: scenery a mostly clear card with an outline in a cool colour, an
// enemy an opaque warm card, a shot a bright shape on a clear ground (a disc, or a bar in a long
// frame), a power-up an opaque bright green card.
TEST_F(BuiltPack, EachRoleIsDrawnSoThatItReads) {
    struct Case {
        const char* file;
        const char* slot;
        int frame;
        pack::Role role;
    };
    const Case cases[] = {
        {"level_1_atlas.png", "img_level_1_atlas_16", 0, pack::Role::scenery},  // a wall, 80 by 224
        {"level_2_atlas.png", "img_level_2_atlas_1", 0, pack::Role::scenery},
        {"a_ob22.png", "img_a_ob22", 3, pack::Role::scenery},
        {"enemy_atlas1.png", "img_enemy_atlas1_6", 0, pack::Role::enemy},  // the running soldier
        {"en_fruit3.png", "img_en_fruit3", 5, pack::Role::enemy},
        {"parasite_atlas.png", "img_parasite_atlas_1", 2, pack::Role::enemy},
        {"enemy_atlas1.png", "img_enemy_atlas1_16", 0, pack::Role::shot},  // 8 by 8
        {"player_effects.png", "img_player_effects_1", 3, pack::Role::shot},
        {"explosion4.png", "img_explosion4", 0, pack::Role::shot},
        {"a_shot2.png", "img_a_shot2", 0, pack::Role::shot},    // a bar across, 13 by 1
        {"a_shot2b.png", "img_a_shot2b", 0, pack::Role::shot},  // a bar down, 1 by 13
        {"player_effects.png", "img_player_effects_16", 0, pack::Role::powerup},
        {"bonus_c.png", "img_bonus_c", 2, pack::Role::powerup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " frame " + std::to_string(c.frame));
        const int entry = find_entry(c.file);
        ASSERT_GE(entry, 0);
        const pack::RoleRow* role = pack::role_row_of(c.slot);
        ASSERT_NE(role, nullptr);
        ASSERT_EQ(role->role, c.role);
        const Decoded d = decode(entry);
        ASSERT_FALSE(d.argb.empty());
        const FrameRect r = frame_of(entry, c.slot, c.frame);
        ASSERT_GT(r.w * r.h, 0);
        int opaque = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) opaque += alpha_of(d.at(x, y)) == 255;
        const int area = r.w * r.h;
        const uint32_t corner = d.at(r.x, r.y), centre = d.at(r.x + r.w / 2, r.y + r.h / 2);
        switch (c.role) {
        case pack::Role::scenery:
            EXPECT_EQ(alpha_of(corner), 255) << "the outline";
            EXPECT_LT(channel(corner, 16), std::max(channel(corner, 8), channel(corner, 0))) << "a cool colour";
            EXPECT_GT(alpha_of(centre), 0);
            EXPECT_LT(alpha_of(centre), 128) << "the fill lets the level show through";
            EXPECT_LT(opaque * 4, area);
            break;
        case pack::Role::enemy: {
            EXPECT_EQ(opaque, area);
            const uint32_t inside = d.at(r.x + r.w - 3, r.y + r.h - 3);  // clear of the number
            EXPECT_TRUE(is_warm(inside)) << std::hex << inside;
            break;
        }
        case pack::Role::shot:
            EXPECT_EQ(alpha_of(corner), 0);
            EXPECT_EQ(alpha_of(d.at(r.x + r.w - 1, r.y + r.h - 1)), 0);
            EXPECT_EQ(alpha_of(centre), 255);
            EXPECT_GE(std::min({channel(centre, 16), channel(centre, 8), channel(centre, 0)}), 128) << "bright";
            EXPECT_LE(opaque * 2, area);
            break;
        case pack::Role::powerup:
            EXPECT_EQ(opaque, area);
            EXPECT_GE(channel(d.at(r.x + 1, r.y + 1), 8), 192) << "green";
            EXPECT_LE(channel(d.at(r.x + 1, r.y + 1), 16), 96);
            EXPECT_LE(channel(d.at(r.x + 1, r.y + 1), 0), 96);
            break;
        default: break;
        }
    }
}

// Every frame of every part of one boss has that boss's colour, and no two bosses share one.
TEST_F(BuiltPack, EveryPartOfABossHasItsBossColour) {
    struct Part {
        int boss;
        const char* file;
        const char* slot;
    };
    const Part parts[] = {
        {1, "en_boss1.png", "img_en_boss1"},          {1, "en_boss1b.png", "img_en_boss1b"},
        {1, "en_boss1c.png", "img_en_boss1c"},        {2, "en_boss2_dam.png", "img_en_boss2_dam"},
        {2, "en_boss2_atlas.png", "img_en_boss2_atlas_3"}, {3, "en_boss3b.png", "img_en_boss3b"},
        {3, "en_boss34_atlas.png", "img_en_boss34_atlas_9"}, {4, "en_boss4q.png", "img_en_boss4q"},
        {5, "en_boss5d.png", "img_en_boss5d"},        {6, "en_boss6b.png", "img_en_boss6b"},
        {7, "en_boss7_atlas.png", "img_en_boss7_atlas_6"}, {8, "en_boss8w.png", "img_en_boss8w"},
        {9, "en_boss9_atlas.png", "img_en_boss9_atlas_28"}, {9, "en_boss9b.png", "img_en_boss9b"},
        {10, "en_boss10k.png", "img_en_boss10k"},     {11, "parasite_atlas.png", "img_parasite_atlas_1"},
        {11, "parasite_atlas.png", "img_parasite_atlas_7"},
    };
    std::map<int, uint32_t> colour_of_boss;
    for (const Part& part : parts) {
        const int entry = find_entry(part.file);
        ASSERT_GE(entry, 0) << part.file;
        const Decoded d = decode(entry);
        ASSERT_FALSE(d.argb.empty());
        for (const PaintedFrame& f : frames_on_file(entry)) {
            if (std::string_view(part.slot) != f.row->name) continue;
            const uint32_t fill = d.at(f.rect.x + f.rect.w - 3, f.rect.y + f.rect.h - 3);
            EXPECT_TRUE(is_warm(fill)) << part.slot << " frame " << f.frame << std::hex << " " << fill;
            const auto [known, fresh] = colour_of_boss.emplace(part.boss, fill);
            EXPECT_EQ(known->second, fill) << part.slot << " frame " << f.frame;
        }
    }
    ASSERT_EQ(colour_of_boss.size(), 11u);
    std::set<uint32_t> colours;
    for (const auto& [boss, colour] : colour_of_boss) EXPECT_TRUE(colours.insert(colour).second) << "boss " << boss;
}

// Every frame of a power-up shows its type in black digits twice their size (the cards are 24 by
// 16), and nothing else in black: so the eight cards tell the eight power-ups apart.
TEST_F(BuiltPack, PowerUpCardsShowTheirTypes) {
    struct Card {
        const char* file;
        const char* slot;
        int type;
    };
    const Card cards[] = {
        {"player_effects.png", "img_player_effects_16", 1}, {"player_effects.png", "img_player_effects_17", 2},
        {"player_effects.png", "img_player_effects_18", 3}, {"player_effects.png", "img_player_effects_19", 4},
        {"player_effects.png", "img_player_effects_20", 5}, {"player_effects.png", "img_player_effects_21", 6},
        {"player_effects.png", "img_player_effects_22", 7}, {"bonus_c.png", "img_bonus_c", 8},
    };
    std::map<std::string, Decoded> decoded;
    for (const Card& card : cards) {
        if (!decoded.count(card.file)) decoded[card.file] = decode(find_entry(card.file));
        const Decoded& d = decoded[card.file];
        ASSERT_FALSE(d.argb.empty());
        int digit_ink = 0;
        for (const std::string& row : pack::tiny_digit(card.type).rows) digit_ink += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        int frames = 0;
        for (const PaintedFrame& f : frames_on_file(find_entry(card.file))) {
            if (std::string_view(card.slot) != f.row->name) continue;
            ++frames;
            int black = 0;
            for (int y = f.rect.y; y < f.rect.y + f.rect.h; ++y)
                for (int x = f.rect.x; x < f.rect.x + f.rect.w; ++x) black += d.at(x, y) == 0xFF000000u;
            EXPECT_EQ(black, digit_ink * 4) << card.slot << " frame " << f.frame;
        }
        EXPECT_GT(frames, 0) << card.slot;
    }
}

// The player sheets and the life icons (the palettes swap their key colours), the fonts, the key
// labels, the screens' letters, the loading bar, the HUD and the screens keep the pixels they had
// before pictures were drawn by role, to the byte: an FNV-1a hash of each decoded picture.
TEST_F(BuiltPack, PlayerSheetsFontsHudAndScreensKeepTheirPixels) {
    const std::map<std::string, uint64_t> expected = {
        {"loading.png", 0xf0c40904ce361641ull},         {"player_atlas_v1.png", 0x86cb97ba1bbaad8eull},
        {"player_atlas_v2.png", 0x86cb97ba1bbaad8eull}, {"player_atlas_v3.png", 0xb06aba7cf15459f6ull},
        {"player_up_atlas_v1.png", 0x01374261b944fe55ull}, {"player_up_atlas_v2.png", 0x01374261b944fe55ull},
        {"player_up_atlas_v3.png", 0x7c2cef420d1d3b95ull}, {"life.png", 0x1ae6e9f8c8b2803aull},
        {"inter_atlas.png", 0xc3dd98fe7e12bae1ull},     {"logo.png", 0xb840be31fd479838ull},
        {"buttons9.png", 0xc1bf79434a4a9cc9ull},        {"symbols.png", 0xabbb3df81bec118dull},
        {"rus_symbols.png", 0x609658f6be39bb91ull},     {"lock.png", 0x347e91b123714bb1ull},
        {"ed_letters.png", 0x595076e75ceca8c9ull},
    };
    for (const auto& [file, hash] : expected) {
        const Decoded d = decode(find_entry(file.c_str()));
        uint64_t h = 0xcbf29ce484222325ull;
        for (uint32_t p : d.argb) {
            for (int shift : {16, 8, 0, 24}) h = (h ^ (p >> shift & 0xFF)) * 0x100000001b3ull;  // R, G, B, A
        }
        EXPECT_EQ(h, hash) << file;
    }
}

// The length an Ogg Vorbis stream declares for itself: the granule position of its last page, the
// number of samples a decoder that trims the stream's end gives.
long long last_page_granule(const std::vector<uint8_t>& file) {
    for (size_t i = file.size() < 27 ? 0 : file.size() - 26; i-- > 0;) {
        if (file[i] == 'O' && file[i + 1] == 'g' && file[i + 2] == 'g' && file[i + 3] == 'S') {
            long long granule = 0;
            for (int b = 7; b >= 0; --b) granule = (granule << 8) | file[i + 6 + static_cast<size_t>(b)];
            return granule;
        }
    }
    return -1;
}

struct MemoryRead {
    const std::vector<uint8_t>* file;
    size_t at;
};

size_t read_from(void* into, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryRead*>(source);
    const size_t n = std::min(count, (m->file->size() - m->at) / size);
    std::memcpy(into, m->file->data() + m->at, n * size);
    m->at += n * size;
    return n;
}

// Every sound decodes, through the game's own decoder, to a mono 22,050 Hz sound of exactly the
// length its Vorbis stream declares, and to a sound of its own: no two files sound the same. The
// padding is a stream of its own beside the Vorbis one, so the comment header stays empty and
// the Vorbis pages alone decode to the same sound.
TEST_F(BuiltPack, EverySoundDecodesToADistinctSound) {
    std::set<std::vector<short>> heard;
    int sounds = 0;
    for (int i = 0; i < pack_entry_count; ++i) {
        const PackEntry& e = pack_entries[static_cast<size_t>(i)];
        if (!ends_with(e.name, ".ogg")) continue;
        ++sounds;
        const auto& file = files_[static_cast<size_t>(i)];
        c_DecodedSound sound;
        ASSERT_TRUE(fw_decode_ogg_vorbis(file.data(), file.size(), sound)) << e.name;
        EXPECT_EQ(sound.channels, 1) << e.name;
        EXPECT_EQ(sound.rate, pack::k_sound_rate) << e.name;
        const std::vector<uint8_t> vorbis = fw_vorbis_pages(file.data(), file.size());
        EXPECT_EQ(sound.frames(), last_page_granule(vorbis)) << e.name;
        c_DecodedSound from_pages;
        ASSERT_TRUE(fw_decode_ogg_vorbis(vorbis.data(), vorbis.size(), from_pages)) << e.name;
        EXPECT_EQ(from_pages.samples, sound.samples) << e.name;
        int loudest = 0;
        for (short s : sound.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_GT(loudest, 3000) << e.name << " is too quiet to hear";
        EXPECT_TRUE(heard.insert(sound.samples).second) << e.name << " sounds like another";

        MemoryRead source{&file, 0};
        OggVorbis_File vf;
        ASSERT_EQ(ov_open_callbacks(&source, &vf, nullptr, 0, ov_callbacks{read_from, nullptr, nullptr, nullptr}), 0)
            << e.name;
        const vorbis_comment* comments = ov_comment(&vf, -1);
        ASSERT_NE(comments, nullptr) << e.name;
        EXPECT_EQ(comments->comments, 0) << e.name;
        ov_clear(&vf);
    }
    EXPECT_EQ(sounds, 118);
}

}  // namespace test_content_pack
}  // namespace zv
