// Definitions of the image and sound slots, expanded from the asset catalogue's rows, and the
// tables of every slot by name.
#include "data/slots.h"

namespace zv {

// The first pass defines one null slot for each image row and each sound row; call, skip, pixel
// and field rows expand to nothing, so they make no global.
#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(slot, ...) std::shared_ptr<c_Image> slot;
#define ZV_CELLS(slot, ...) std::shared_ptr<c_Image> slot;
#define ZV_GRAB(slot, ...) std::shared_ptr<c_Image> slot;
#define ZV_SURFACE(slot, ...) std::shared_ptr<c_Image> slot;
#define ZV_PIXELS(...)
#define ZV_SOUND(slot, ...) std::shared_ptr<c_Sound> slot;
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
#include "content/asset_catalogue.def"
#include "content/asset_catalogue_end.h"

// These six are not catalogue rows, so they are defined and listed by hand, and image_slot_count
// starts at 6 to count them.
std::shared_ptr<c_Image> img_area2_cache_1, img_area2_cache_2, img_area2_cache_3,
    img_area2_cache_4, img_area2_cache_5, img_area2_cache_6;

// Each image row becomes a {name, address} pair in catalogue order; #slot stringises the variable
// itself, so a name always matches the global it points to.
#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(slot, ...) {#slot, &slot},
#define ZV_CELLS(slot, ...) {#slot, &slot},
#define ZV_GRAB(slot, ...) {#slot, &slot},
#define ZV_SURFACE(slot, ...) {#slot, &slot},
#define ZV_PIXELS(...)
#define ZV_SOUND(...)
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
const std::array<ImageSlot, image_slot_count> image_slots = {{
#include "content/asset_catalogue.def"
    {"img_area2_cache_1", &img_area2_cache_1},
    {"img_area2_cache_2", &img_area2_cache_2},
    {"img_area2_cache_3", &img_area2_cache_3},
    {"img_area2_cache_4", &img_area2_cache_4},
    {"img_area2_cache_5", &img_area2_cache_5},
    {"img_area2_cache_6", &img_area2_cache_6},
}};
#include "content/asset_catalogue_end.h"

// Only sound rows expand here, in the same order and number that sound_slot_count adds up.
#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(...)
#define ZV_CELLS(...)
#define ZV_GRAB(...)
#define ZV_SURFACE(...)
#define ZV_PIXELS(...)
#define ZV_SOUND(slot, ...) {#slot, &slot},
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
const std::array<SoundSlot, sound_slot_count> sound_slots = {{
#include "content/asset_catalogue.def"
}};
#include "content/asset_catalogue_end.h"

}  // namespace zv
