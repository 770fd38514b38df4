// The whole game's chain as tests/whole_game/links.txt lists it, read by its suite and its
// benchmark: one link a line, an input's path (from the project root, or absolute) and the updates
// to run it, in play order; each link starts from the slot and options the one before it left.
// '#' starts a comment. A third word "invincibility" names the one link that may drop
// invincibility power-ups on the player.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zv::headless {

inline constexpr const char* k_invincibility_tag = "invincibility";

struct ChainLink {
    std::string input;           // as the list names it
    std::filesystem::path path;  // from the project root
    int updates = 0;
    bool invincibility = false;
};

// The links of the list at `list`, their paths read from `root`. Throws std::runtime_error naming
// the list and the line when the list cannot be read, a line is not a link, or it lists none.
inline std::vector<ChainLink> read_chain_links(const std::string& list, const std::filesystem::path& root) {
    std::ifstream in(list);
    if (!in) throw std::runtime_error("cannot read " + list);
    std::vector<ChainLink> links;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        ChainLink link;
        if (!(words >> link.input)) continue;
        std::string tag, more;
        if (!(words >> link.updates) || link.updates < 1 || (words >> tag && tag != k_invincibility_tag) || words >> more)
            throw std::runtime_error(list + ":" + std::to_string(number) + ": not \"INPUT UPDATES [" + k_invincibility_tag + "]\"");
        link.invincibility = !tag.empty();
        link.path = root / link.input;
        links.push_back(link);
    }
    if (links.empty()) throw std::runtime_error(list + " lists no link");
    return links;
}

}  // namespace zv::headless
