// The 320 x 240 render target: every frame is drawn at the virtual resolution into the texture
// of c_base.screen_image through an OpenGL framebuffer object (the texture as colour attachment,
// a 16-bit depth renderbuffer as depth attachment), and the next render scales that picture onto
// the window.
//
// FBONative does the GL work and reports failure as false; c_FBO wraps it and turns a failure
// into the runtime's fatal error. The state machine matters: a target is created (framebuffer
// named), attached (depth buffer and texture known), then started and finished once per render
// and once per clear, and finally freed. Only one target may be started at a time.
#pragma once

#include <memory>

#include "platform/image.h"

namespace zv {

class c_base;

struct FBONative {
    unsigned int framebuffer = 0;   // 0: none
    unsigned int depth_buffer = 0;  // 0: none
    unsigned int texture = 0;       // the attached surface's texture; 0: none
    int width = 0;                  // the attached surface's size (the viewport while started)
    int height = 0;
    bool started = false;           // between a successful Start and its Finish
    bool attached = false;
    int saved_width = 0;            // the graphics device's size, remembered by Start
    int saved_height = 0;

    // False when framebuffer objects are unsupported; else names the framebuffer.
    bool Generate();
    // Makes the depth renderbuffer of the surface's size and remembers the surface's texture;
    // Start makes the attachments. False when unsupported or started.
    bool AttachImage(const c_Surface& surface);
    // Removes both attachments, deletes the depth buffer, forgets the image. False when nothing
    // is attached.
    bool DetachImage();
    // Binds the target and sends all framework drawing into it. False when another target (or
    // this one) is started, when unsupported, when nothing is attached, or when the framebuffer is
    // incomplete (it then finishes itself, so the window's framebuffer is bound again).
    bool Start();
    // Unbinds the target and gives drawing back to the window. False when not started.
    bool Finish();
    // Detaches, finishes and deletes the framebuffer. False when unsupported.
    bool Free();
};

struct c_FBO : FBONative {
    // Loads the framebuffer entry points and names the framebuffer; fatal "Error Creating FBO"
    // when framebuffer objects are unavailable.
    c_FBO& create();
    // A null image only detaches; an attach that fails is fatal "FBO.SetImage() Failed".
    void set_image(const std::shared_ptr<c_Image>& image);
    void start();   // fatal "FBO.Start() Failed"
    void finish();  // fatal "FBO.Finish() Failed"
};

// Process-wide state of the render target.
extern bool fbo_supported;             // framebuffer objects are available (once the loader ran)
extern bool fbo_extension_loaded;      // the loader has run
extern double gl_version;              // the number at the head of GL_VERSION; -1 until read
extern bool fbo_target_active;         // a target is started
extern bool fbo_render_device_was_set; // the render device was already set when it started

// Reads the GL version once, then, once per process, asks for the framebuffer extension the
// version calls for and resolves its ten entry points.
void load_framebuffer_extension();
// Kind 1: framebuffer objects; kind 2: shaders; any other kind 0. Returns 1 or 0.
int gl_feature_supported(int kind);
// Fills the application's render target with black.
void clear_render_target(c_base& app);
// GL_LINEAR for smooth, else GL_NEAREST, for both filters of the surface's texture; the texture
// stays bound.
void set_surface_filter(const c_Surface& surface, bool smooth);
void set_image_smoothing(const c_Image& image, bool smooth);
// The smoothing option on the screen image: 0 nearest, 1 linear, anything else leaves it.
void apply_screen_filter(c_base& app);

// The render target's ways into the driver and the framework. The game uses the GLFW and
// framework calls; tests swap single entries to play a card without framebuffer objects, an older
// GL, or a device that refuses the screen surface.
using GlProc = void (*)();
struct c_RenderTargetHooks {
    const char* (*gl_version_string)();
    int (*extension_supported)(const char* name);
    GlProc (*proc_address)(const char* name);
    std::shared_ptr<c_Surface> (*create_surface)(int width, int height);
};
extern c_RenderTargetHooks render_target_hooks;

// Tests: forget the version read and the loader's run, so that the next use asks again.
void forget_framebuffer_extension();

}  // namespace zv
