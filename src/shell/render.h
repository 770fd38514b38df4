// The render's layered passes: everything drawn into the render target between its clear and
// its finish, under the camera: the world layers, the front-end screens, the loading screen, the
// online banners and the contrast overlay.
#pragma once

namespace zv {

class c_base;

void draw_frame_layers(c_base& app);

}  // namespace zv
