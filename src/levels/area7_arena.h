// Area 7's lift ride and final arena, progress 6 to 24 of the area-7 script: the world streams down
// past the lift's floor, then sinks and jumps back up as the last boss loses parts, the floor rises
// to the roof and the tower collapses. The area-7 script calls these from its frame.
#pragma once

namespace zv {

// The clearing of the lift ride, in the script's view-steps pass while the lift runs (progress 6):
// alone and on the host, what has sunk more than 320 px below the view's top goes.
void clear_for_lift_ride();
// The online client's copy of it, from the frame the host's view passes x 8100 whatever the
// progress: every prop stands at its record's y plus the host's arena shift, the lift's floor
// pieces go, and so does what lies more than 320 px below the view's top.
void follow_host_arena_shift();

// One update of the ride and the arena: the steps from 6 on, the music's fade, the last boss's
// hooks and the falling debris.
void run_area7_arena();

}  // namespace zv
