// Jumps of the real player over an area's own boxes: a player placed standing on one box jumps
// (straight up, or holding left or right from take-off to landing) from some point of it and comes
// down standing on another. Each area's fixture builds its boxes and keeps the view as its camera
// would, since a platform lands only a player under the view's top.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "update_world.h"

namespace zv::test {

// A box of the way; the area's platforms are 4 high and of kind 1 unless said otherwise.
struct WayBox {
    int x, y, w, h = 4, kind = 1;
};

class JumpLandings : public UpdateWorld {
protected:
    // The world afresh with the area's boxes built as its script builds them.
    virtual void build_area() = 0;
    // Keeps the view on the player: at take-off (`start`) and after each update of the jump.
    virtual void follow(const std::shared_ptr<c_player>& p, bool start) = 0;
    // A player this far down has fallen out of the area.
    virtual float lost_below() const = 0;

    // One try: a player placed standing at x on `from`, the jump pressed with `keys` held until it
    // stands again. Returns the top it stands on and its x, or nothing if it is still falling. An
    // extra box joins the area's after them in the list.
    std::optional<std::pair<int, int>> try_jump(const WayBox& from, int x, const std::string& keys,
                                                std::optional<WayBox> extra = std::nullopt) {
        build_area();
        if (extra) place_box(extra->x, extra->y, extra->w, extra->h, extra->kind, 1);
        const std::shared_ptr<c_player> p = place_player_on(0, x, from.y, 3);
        follow(p, true);
        set_held("");
        frame(3);  // settled on the box
        set_held(keys + "J");
        frame();
        set_held(keys);
        for (int i = 0; i < 300; ++i) {
            frame();
            follow(p, false);
            if (i > 2 && is_ground_state(p->state)) return std::make_pair(static_cast<int>(p->y) + 33, static_cast<int>(p->x));
            if (p->y > lost_below()) break;
        }
        return std::nullopt;
    }

    // Whether some take-off point of `from` within 90 pixels of `to`, with one of the three ways
    // of jumping, lands on `to`.
    bool reaches(const WayBox& from, const WayBox& to) {
        for (const char* keys : {"", "R", "L"})
            for (int x = std::max(from.x - 8, to.x - 90); x <= std::min(from.x + from.w - 8, to.x + to.w + 90); x += 3) {
                const std::optional<std::pair<int, int>> landed = try_jump(from, x, keys);
                if (landed && landed->first == to.y && landed->second + 8 >= to.x - 3 && landed->second + 8 <= to.x + to.w)
                    return true;
            }
        return false;
    }
};

}  // namespace zv::test
