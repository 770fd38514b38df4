// "data/content.pak" as the game reads it: the create operation cuts the loading screen's two
// images out of it, then the boot reads it again from its start, loader call after loader call,
// each entry extracted at its size from the table, decoded the way its loader loads it and deleted.
// A pack that is short or damaged must end in the game's own fatal message (or, for an entry that
// does not decode, an empty slot and one line on stderr), never in a crash.
// fuzz-runs: 500
// fuzz-ubsan-suppressions: stb_image
#include <cstdint>
#include <vector>

#include "content/asset_catalogue.h"
#include "content/asset_loaders.h"
#include "content/pack.h"
#include "fuzz_support.h"
#include "pack_builder.h"
#include "platform/files.h"
#include "shell/base.h"

namespace {

using namespace zv;

void read_pack(c_base& app) {
    app.pack_stream = fw_open_file_stream(k_content_pack_path, u"r");
    if (const BootCall* loading_screen = find_boot_call("c_base::on_create")) run_asset_call(app, *loading_screen);
    fw_stream_close(app.pack_stream);

    app.pack_stream = fw_open_file_stream(k_content_pack_path, u"r");
    for (const BootCall& call : boot_calls) {
        if (call.step > 0) run_asset_call(app, call);
    }
    fw_stream_close(app.pack_stream);
}

void write_seeds(fuzz::SeedFolder& seeds) {
    // The pack's first two entries as the placeholder pack holds them: the loading screen.
    const std::vector<uint8_t> loading = pack::make_entry_file(0);
    const std::vector<uint8_t> loading2 = pack::make_entry_file(1);
    seeds.put("loading_screen.pak", pack::assemble_pack({loading, loading2}));
    seeds.put("first_entry.pak", pack::assemble_pack({loading}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_target({.window = true, .fatal = fuzz::FatalIs::handled}, write_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFolder folder;
    folder.put(k_content_pack_path, data, size);
    c_base app;
    fuzz::run_reader([&] { read_pack(app); });
    return 0;
}
