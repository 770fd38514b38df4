// The render's layered passes: everything drawn into the render target between its clear and
// its finish, under the camera: the world layers, the front-end screens, the loading screen, the
// online banners and the contrast overlay. c_base::on_render (render.cpp) wraps them with the
// window's blit of the previous frame and the render target's start and finish.
#pragma once

namespace zv {

class c_base;

// Steps of one render inside the render target, in this order: the camera translation (the online
// client's from the host's camera), the 21 world layers, the online client's blanking, the
// front-end screens, the loading screen while booting, the online banners and the contrast overlay.
void draw_frame_layers(c_base& app);

}  // namespace zv
