// Zentrovar: every module variable gets its initial value, the application object is made and
// registered, then the desktop host opens the 640 x 480 window and runs the game until it closes.
//
// The game catches no stream errors of its own: one that escapes (a file read past its end, a
// write that failed) ends the program with "Pellox Runtime Error : Uncaught Pellox Exception" and
// a non-zero exit code, rather than aborting it.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "data/globals.h"
#include "platform/error.h"
#include "platform/host.h"
#include "shell/base.h"

int main() {
#ifdef __GLIBC__
    // Big blocks (decoded pictures, sounds, pack entries while they load) get mappings of their
    // own that go back to the system when freed; by default the allocator raises this limit as it
    // goes and keeps such blocks in its heap, resident long after the boot has let go of them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    return zv::fw_run_guarded([] {
        zv::init_globals();
        zv::game_main();
        zv::HostOptions options;  // a visible 640 x 480 window titled "Zentrovar - Steam release V1.27"
        return zv::fw_host_run(options);
    });
}
