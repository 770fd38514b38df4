// An Ogg Vorbis file of the data folder loaded the way the sound and music loaders load one, on
// an open audio device (OpenAL Soft's silent output under ALSOFT_DRIVERS=null): decoded whole as
// an effect, and kept as pages and started on a looping channel as music. A file that does not
// decode gives a sound without a sample; none may crash, read out of bounds, hang or allocate
// without bound.
// fuzz-runs: 1000
#include <cstdint>

#include "content/asset_catalogue.h"
#include "fuzz_support.h"
#include "pack_builder.h"
#include "platform/audio.h"

namespace {

using namespace zv;

// The effect every decode is written as (the loaders name each file after its slot).
constexpr const char16_t* k_sound_path = u"pellox://data/snd_foot.ogg";

void write_seeds(fuzz::SeedFolder& seeds) {
    // The two smallest effects of the placeholder pack.
    for (const char* file : {"snd_foot.ogg", "snd_damage2.ogg"}) seeds.put(file, pack::make_entry_file(find_entry(file)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_target({.audio = true, .fatal = fuzz::FatalIs::handled}, write_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFolder folder;
    folder.put(k_sound_path, data, size);
    fuzz::run_reader([&] { fw_load_sound(k_sound_path); });
    fuzz::run_reader([&] {
        std::shared_ptr<c_Sound> music = fw_load_music(k_sound_path);
        if (!music || !music->sample) return;
        fw_play_sound(music->sample, 21, 1);
        fw_audio_pump();
        fw_stop_channel(21);
    });
    return 0;
}
