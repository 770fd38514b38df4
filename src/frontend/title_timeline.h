// The title intro's hours at each update rate: when the title picture moves, the plates and panels
// slide, the landing shake ends, the logo and the title character animate, and the widgets appear.
#pragma once

#include <array>

namespace zv {

// One leg of the title picture's travel: while the title clock lies in [from, until) the picture
// moves by the rate's step toward `limit`, down (direction 1) or up (-1), until it gets there.
struct PictureLeg {
    int from;
    int until;
    float limit;
    int direction;
};

struct TitleTimeline {
    int rate;                          // updates a second
    std::array<PictureLeg, 4> picture; // run in this order, each on the y the one before left
    float picture_step;
    int plates_from;       // the title plates slide in after this clock
    int panels_from;       // the menu panels slide in after this clock, landing when they arrive
    int shake_length;      // updates of the landing shake
    int logo_from;         // the logo animates after this clock
    int character_from;    // the title character animates after this clock
    int widgets_at;        // the set-up, dialog, online and slot widgets appear (intro played)
    int main_items_at;     // the main items appear and slide in (intro played)
    int skipped_at;        // every widget appears, the main items at their rows (intro skipped)
};

// The hours of this update rate; a rate other than 50 plays the 60 Hz hours.
const TitleTimeline& title_timeline(int rate);

}  // namespace zv
