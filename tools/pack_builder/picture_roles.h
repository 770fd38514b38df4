// The role of every picture of the asset catalogue (what it shows: scenery, an enemy, a shot...),
// from the table of name patterns in src/content/asset_roles.def. The painter draws each frame by
// the role of the slot it belongs to.
#pragma once

#include <span>
#include <string_view>

namespace zv::pack {

enum class Role { scenery, screen, player, enemy, shot, powerup, hud };

struct RoleRow {
    const char* pattern;
    Role role;
    int number;  // a power-up's type; the boss an enemy picture belongs to; else 0
};

// The table's rows, in order.
std::span<const RoleRow> role_rows();

// Whether the name matches the pattern: '*' any run of characters, '?' any one, {a,b} any one of
// the words between the braces (a word may hold '*' and '?' itself).
bool name_matches(std::string_view pattern, std::string_view name);

// The first row whose pattern the picture's name matches; nullptr when none does.
const RoleRow* role_row_of(std::string_view name);

}  // namespace zv::pack
