// The image and sound slots: one global per image or sound, null until its loader fills it.
//
// The names come from the asset catalogue (content/asset_catalogue.def), the one list of what the
// loaders make, expanded here into variables, so a slot can never be misspelt on one side:
//  - every image row (whole, cells, grab, run-time surface) is a std::shared_ptr<c_Image> global
//    named as the row names it: the loading-screen images, the run-time player sheets, img_life,
//    the art of every loader in boot order, the recolouring's life images, img_screen_capture of
//    the ending's boss parade, and the two full-view fills img_fullscreen_tint and
//    img_fullscreen_white (the application object's class-level images, which its constructor
//    sets to null again);
//  - rows held in fields of the application object (the online-play atlas and its strips) make no
//    global;
//  - pixel rows make the player pixel buffers (data/buffers.h);
//  - every sound row is a std::shared_ptr<c_Sound>: the 96 effects, then the 22 music tracks.
// The six area-2 backdrop caches are drawn by the area-2 render, not loaded, and are declared
// here by hand.
#pragma once

#include <array>
#include <memory>

#include "platform/audio.h"
#include "platform/image.h"

namespace zv {

#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(slot, ...) extern std::shared_ptr<c_Image> slot;
#define ZV_CELLS(slot, ...) extern std::shared_ptr<c_Image> slot;
#define ZV_GRAB(slot, ...) extern std::shared_ptr<c_Image> slot;
#define ZV_SURFACE(slot, ...) extern std::shared_ptr<c_Image> slot;
#define ZV_PIXELS(...)
#define ZV_SOUND(slot, ...) extern std::shared_ptr<c_Sound> slot;
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
#include "content/asset_catalogue.def"
#include "content/asset_catalogue_end.h"

extern std::shared_ptr<c_Image> img_area2_cache_1, img_area2_cache_2, img_area2_cache_3,
    img_area2_cache_4, img_area2_cache_5, img_area2_cache_6;

// ---- Every slot by name ----------------------------------------------------------------------------
// In declaration order (the catalogue's rows, then the six caches); for code that walks the slots
// by name and for checks that every slot is accounted for.

#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(...) +1
#define ZV_CELLS(...) +1
#define ZV_GRAB(...) +1
#define ZV_SURFACE(...) +1
#define ZV_PIXELS(...)
#define ZV_SOUND(...)
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
inline constexpr int image_slot_count = 6
#include "content/asset_catalogue.def"
    ;
#include "content/asset_catalogue_end.h"

#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(...)
#define ZV_CELLS(...)
#define ZV_GRAB(...)
#define ZV_SURFACE(...)
#define ZV_PIXELS(...)
#define ZV_SOUND(...) +1
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
inline constexpr int sound_slot_count = 0
#include "content/asset_catalogue.def"
    ;
#include "content/asset_catalogue_end.h"

struct ImageSlot {
    const char* name;
    std::shared_ptr<c_Image>* slot;
};
struct SoundSlot {
    const char* name;
    std::shared_ptr<c_Sound>* slot;
};
extern const std::array<ImageSlot, image_slot_count> image_slots;
extern const std::array<SoundSlot, sound_slot_count> sound_slots;

}  // namespace zv
