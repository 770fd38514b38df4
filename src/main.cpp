// Zentrovar. Until the game's own subsystems land, the program only says so.
#include <cstdio>

int main() {
    std::printf("Zentrovar: there is no game yet. This build holds the platform layer only; "
                "the game itself lands with its shell.\n");
    return 0;
}
