// What the desktop host asks of the online back end.
#pragma once

namespace zv {

// The test setting that keeps a window running when it loses focus (two windows on one desktop
// cannot both have it). Reads online.ini the first time it is asked.
bool fw_online_keep_running_unfocused();

// While the host is suspended: keeps the back end's lobby membership and acknowledgements going,
// as a Steam client would while its game sits in the background. Opens nothing.
void fw_online_idle();

}  // namespace zv
