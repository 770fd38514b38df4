/*
 * Finds the role of a picture by matching its name against the role table's patterns, in table
 * order. The rows come from an X-macro include of the .def file. Matching is a recursive glob with
 * '*', '?' and brace alternatives.
 */
#include "picture_roles.h"

#include <string>

namespace zv::pack {

namespace {

constexpr RoleRow k_role_rows[] = {
#define ZV_ROLE(pattern, role, number) {pattern, Role::role, number},
#include "content/asset_roles.def"
#undef ZV_ROLE
};

}  // namespace

std::span<const RoleRow> role_rows() { return k_role_rows; }

bool name_matches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    switch (pattern.front()) {
    case '*':
        // Tries every length for the run, from none up to the whole rest of the name.
        for (size_t skip = 0; skip <= name.size(); ++skip) {
            if (name_matches(pattern.substr(1), name.substr(skip))) return true;
        }
        return false;
    case '?':
        return !name.empty() && name_matches(pattern.substr(1), name.substr(1));
    case '{': {
        const size_t close = pattern.find('}');
        if (close == std::string_view::npos) return false;
        const std::string_view words = pattern.substr(1, close - 1), rest = pattern.substr(close + 1);
        for (size_t at = 0;;) {
            const size_t comma = words.find(',', at);
            const std::string_view word = words.substr(at, comma == std::string_view::npos ? words.npos : comma - at);
            // Each alternative is spliced onto the rest of the pattern and matched anew. With
            // {a,b}*.png, the name b2.png fails as a*.png and then matches as b*.png.
            if (name_matches(std::string(word).append(rest), name)) return true;
            if (comma == std::string_view::npos) return false;
            at = comma + 1;
        }
    }
    default:
        return !name.empty() && name.front() == pattern.front() && name_matches(pattern.substr(1), name.substr(1));
    }
}

const RoleRow* role_row_of(std::string_view name) {
    // The first matching row wins, so earlier rows take precedence over later, broader ones.
    for (const RoleRow& row : k_role_rows) {
        if (name_matches(row.pattern, name)) return &row;
    }
    return nullptr;
}

}  // namespace zv::pack
