// Zentrovar: every module variable gets its initial value, the application object is made and
// registered, then the desktop host opens the 640 x 480 window and runs the game until it closes.
#include "data/globals.h"
#include "platform/host.h"
#include "shell/base.h"

int main() {
    zv::init_globals();
    zv::game_main();
    zv::HostOptions options;  // a visible 640 x 480 window titled "Zentrovar - Steam release V1.27"
    return zv::fw_host_run(options);
}
