// A PNG of the data folder decoded the three ways the asset loaders load one: whole as one frame
// (img_life), cut into frames by the frame-run rule (the loading bar's 50 cells) and read as plain
// pixels for recolouring (the life icons' sheet). A picture that does not decode leaves its slot
// empty; one too small for its frames or rectangle ends in the game's fatal message; none may
// crash, read out of bounds or allocate without bound.
// fuzz-runs: 3000
// fuzz-ubsan-suppressions: stb_image
#include <cstdint>
#include <string>
#include <vector>

#include "content/asset_catalogue.h"
#include "fuzz_support.h"
#include "pack_builder.h"
#include "platform/files.h"
#include "platform/image.h"
#include "players/image_pixels.h"

namespace {

using namespace zv;

const AssetRow& catalogue_row(const char* name) {
    const AssetRow* row = find_row(name);
    if (!row) fuzz::finding(std::string("the asset catalogue has no row ") + name);
    return *row;
}

String data_path(const char* file) { return u"pellox://data/" + utf8_to_string(file); }

void write_seeds(fuzz::SeedFolder& seeds) {
    for (const char* file : {"life.png", "loading.png", "loading2.png", "splash2.png"})
        seeds.put(file, pack::make_entry_file(find_entry(file)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_target({.window = true, .fatal = fuzz::FatalIs::handled}, write_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const AssetRow& whole = catalogue_row("img_life");
    static const AssetRow& cells = catalogue_row("img_loading");
    static const AssetRow& pixels = catalogue_row("life_pixels");

    fuzz::InputFolder folder;
    folder.put(data_path(whole.file), data, size);
    fuzz::run_reader([&] { fw_load_image(data_path(whole.file), 1, fw_default_image_flags); });

    folder.put(data_path(cells.file), data, size);
    fuzz::run_reader([&] {
        fw_load_image_cells(data_path(cells.file), cells.w, cells.h, cells.frames, fw_default_image_flags);
    });

    folder.put(data_path(pixels.file), data, size);
    fuzz::run_reader([&] { load_image_pixels(utf8_to_string(pixels.file), pixels.x, pixels.y, pixels.w, pixels.h); });
    return 0;
}
