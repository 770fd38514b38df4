// build_content_pack OUT: makes the placeholder content pack at OUT (normally data/content.pak),
// creating OUT's folder when it is missing.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>

#include "pack_builder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
        const auto start = std::chrono::steady_clock::now();
        const unsigned cores = std::thread::hardware_concurrency();
        zv::pack::build_pack_file(out.string(), cores == 0 ? 1 : static_cast<int>(cores));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("content pack %s built in %.2f s\n", argv[1], seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "build_content_pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
