// The image and sound slots expanded from the asset catalogue: how many there are, which are
// globals and which are not, that the name tables point at the variables of those names, and
// that every slot starts empty.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/asset_catalogue.h"
#include "data/globals.h"

namespace zv {
namespace test_slots {

std::map<std::string, std::shared_ptr<c_Image>*> image_slots_by_name() {
    std::map<std::string, std::shared_ptr<c_Image>*> by_name;
    for (const ImageSlot& image : image_slots) {
        EXPECT_TRUE(by_name.emplace(image.name, image.slot).second) << "two slots named " << image.name;
    }
    return by_name;
}

// The game keeps 118 sound slots and, by its own count, 916 image slots. The catalogue's rows give
// 911 image globals (its 15 online-play images are fields of the application object, not
// globals); the six area-2 caches make 917. Two of those, img_fullscreen_tint and
// img_fullscreen_white, are the application object's class-level images (its constructor sets
// them to null), which leaves 915 module images, one short of the game's count although every
// image the game names is among them.
TEST(ImageSlots, CountsAndWhichImagesAreGlobals) {
    int catalogue_images = 0, catalogue_fields = 0;
    for (const AssetRow& row : asset_rows) {
        const bool image = row.op == AssetOp::whole || row.op == AssetOp::cells ||
                           row.op == AssetOp::grab || row.op == AssetOp::surface;
        if (image) (row.in_c_base ? catalogue_fields : catalogue_images) += 1;
    }
    EXPECT_EQ(catalogue_images, 911);
    EXPECT_EQ(catalogue_fields, 15);
    EXPECT_EQ(image_slot_count, catalogue_images + 6);
    EXPECT_EQ(image_slot_count, 917);

    const auto by_name = image_slots_by_name();
    EXPECT_EQ(by_name.size(), static_cast<size_t>(image_slot_count));
    for (const auto& [name, slot] : by_name) EXPECT_EQ(name.rfind("img_", 0), 0u) << name;
    // Fields of the application object are not globals.
    for (const char* field : {"img_netplay_atlas", "img_netplay_atlas_1", "img_netplay_atlas_13", "img_netplay_mess"}) {
        EXPECT_EQ(by_name.count(field), 0u) << field;
    }
    // The run-time images, the loading-screen images and the class-level fills are.
    for (const char* name : {"img_loading", "img_loading2", "img_player_atlas_p1", "img_player_atlas_p2",
                             "img_player_up_atlas_p1", "img_player_up_atlas_p2", "img_life", "img_life_p1",
                             "img_life_p2", "img_screen_capture", "img_fullscreen_tint", "img_fullscreen_white",
                             "img_area2_cache_1", "img_area2_cache_6"}) {
        EXPECT_EQ(by_name.count(name), 1u) << name;
    }
}

// Each entry of the name table must point at the global of that very name; a slip in the
// expansion would hand a loader the wrong variable.
TEST(ImageSlots, NamesPointAtTheirOwnVariables) {
    const auto by_name = image_slots_by_name();
    const std::pair<const char*, std::shared_ptr<c_Image>*> table[] = {
        {"img_loading", &img_loading},
        {"img_loading2", &img_loading2},
        {"img_player_atlas_p1", &img_player_atlas_p1},
        {"img_fullscreen_tint", &img_fullscreen_tint},
        {"img_splash", &img_splash},
        {"img_player_effects_24", &img_player_effects_24},
        {"img_symbols", &img_symbols},
        {"img_rus_symbols", &img_rus_symbols},
        {"img_lock", &img_lock},
        {"img_slot_atlas2_8", &img_slot_atlas2_8},
        {"img_slot_atlas2_9", &img_slot_atlas2_9},
        {"img_player_atlas_p2_23", &img_player_atlas_p2_23},
        {"img_player_up_atlas_p1_10", &img_player_up_atlas_p1_10},
        {"img_life_p1_1", &img_life_p1_1},
        {"img_life_p2_2", &img_life_p2_2},
        {"img_level_1_atlas_3", &img_level_1_atlas_3},
        {"img_ed_water_whole", &img_ed_water_whole},
        {"img_en_boss5b_alt", &img_en_boss5b_alt},
        {"img_screen_capture", &img_screen_capture},
        {"img_area2_cache_3", &img_area2_cache_3},
    };
    for (const auto& [name, variable] : table) {
        auto it = by_name.find(name);
        ASSERT_NE(it, by_name.end()) << name;
        EXPECT_EQ(it->second, variable) << name;
    }
}

// 96 effects named after their files, then the 22 music tracks; each entry names its own variable.
TEST(SoundSlots, EffectsThenMusicEachNamedOnce) {
    ASSERT_EQ(sound_slot_count, 118);
    std::set<std::string> names;
    for (int i = 0; i < sound_slot_count; ++i) {
        const std::string name = sound_slots[i].name;
        EXPECT_TRUE(names.insert(name).second) << name;
        const char* prefix = i < 96 ? "snd_" : "music_";
        EXPECT_EQ(name.rfind(prefix, 0), 0u) << "slot " << i << " " << name;
    }
    EXPECT_EQ(sound_slots.front().slot, &snd_dead);
    EXPECT_EQ(sound_slots[96].slot, &music_area_1);
    const std::pair<const char*, std::shared_ptr<c_Sound>*> table[] = {
        {"snd_explo4", &snd_explo4}, {"snd_ship3", &snd_ship3},          {"snd_menu", &snd_menu},
        {"music_boss_2", &music_boss_2}, {"music_area_6_intro", &music_area_6_intro},
        {"music_lastboss_clear", &music_lastboss_clear},
    };
    for (const auto& [name, variable] : table) {
        bool found = false;
        for (const SoundSlot& sound : sound_slots) {
            if (std::string(sound.name) == name) {
                EXPECT_EQ(sound.slot, variable) << name;
                found = true;
            }
        }
        EXPECT_TRUE(found) << name;
    }
}

// Every slot is null until its loader runs, also after a world in which they were filled.
TEST(Slots, InitGlobalsEmptiesEverySlot) {
    for (const ImageSlot& image : image_slots) *image.slot = std::make_shared<c_Image>();
    for (const SoundSlot& sound : sound_slots) *sound.slot = std::make_shared<c_Sound>();
    init_globals();
    for (const ImageSlot& image : image_slots) EXPECT_EQ(*image.slot, nullptr) << image.name;
    for (const SoundSlot& sound : sound_slots) EXPECT_EQ(*sound.slot, nullptr) << sound.name;
}

}  // namespace test_slots
}  // namespace zv
