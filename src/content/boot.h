// The boot loader: turns the content pack into loaded assets in 51 steps, one step per update,
// while the render shows the loading screen, then counts the updates after the boot so that the
// shell opens the title on the 70th update.
#pragma once

namespace zv {

class c_base;

// Updates counted after the boot: 1 from `boot_step` 53 on, 8 in the 70th update.
extern int post_boot_frames;

// Called once in every update, unconditionally. Counts `app.boot_delay_frames`; from the 11th
// update on raises `boot_step` and runs the step of that number (step 1 reopens the pack, step 51
// closes it after the last music track); holds `level_frame` at 0 while `boot_step` is below 52;
// counts `post_boot_frames` once `boot_step` is above 52.
void run_boot_step(c_base& app);

}  // namespace zv
