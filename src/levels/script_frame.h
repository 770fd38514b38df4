// What every area script shares: the entry test and frame counter, the two online role tests,
// bringing a player in with the carry-over values, starting the area's music and laying the
// steering markers.
#pragma once

namespace zv {

// Filled by the area script frame.

}  // namespace zv
