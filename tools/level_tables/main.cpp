// level_tables LAYOUT OUTPUT: reads an area's layout and writes its C++ tables. Stops with
// "file:line: message" and a non-zero exit on the first fault, leaving any old output in place.
#include <filesystem>
#include <iostream>
#include <string>

#include "layout.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: level_tables LAYOUT OUTPUT\n"
                     "  e.g. level_tables tools/level_tables/layouts/area1.txt src/data/level_tables_area1.cpp\n";
        return 2;
    }
    const std::string layout_path = argv[1];
    const std::string source_name = "layouts/" + std::filesystem::path(layout_path).filename().string();
    try {
        const zv::level_tables::Layout layout = zv::level_tables::read_layout_file(layout_path, source_name);
        zv::level_tables::write_file_atomically(argv[2], zv::level_tables::render_tables(layout));
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
