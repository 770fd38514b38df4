#include "shell/render_target.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

#include "data/settings.h"
#include "platform/error.h"
#include "platform/gl.h"
#include "platform/graphics.h"
#include "shell/base.h"

namespace zv {

bool fbo_supported = false;
bool fbo_extension_loaded = false;
double gl_version = -1.0;
bool fbo_target_active = false;
bool fbo_render_device_was_set = false;

namespace {

const char* driver_gl_version() { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }
int driver_extension_supported(const char* name) { return glfwExtensionSupported(name); }
GlProc driver_proc_address(const char* name) { return glfwGetProcAddress(name); }

// The ten framebuffer entry points, in the order they are resolved.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
};
FramebufferCalls gl;

// Below GL 3.0 the extension's names, from 3.0 on the core names; same enumerants for both.
struct EntryPointName {
    const char* before_3;
    const char* from_3;
};
constexpr EntryPointName entry_point_names[10] = {
    {"glGenFramebuffersEXT", "glGenFramebuffers"},
    {"glBindFramebufferEXT", "glBindFramebuffer"},
    {"glFramebufferTexture2DEXT", "glFramebufferTexture2D"},
    {"glCheckFramebufferStatusEXT", "glCheckFramebufferStatus"},
    {"glDeleteFramebuffersEXT", "glDeleteFramebuffers"},
    {"glGenRenderbuffersEXT", "glGenRenderbuffers"},
    {"glRenderbufferStorageEXT", "glRenderbufferStorage"},
    {"glFramebufferRenderbufferEXT", "glFramebufferRenderbuffer"},
    {"glBindRenderbufferEXT", "glBindRenderbuffer"},
    {"glDeleteRenderbuffersEXT", "glDeleteRenderbuffers"},
};

const char* framebuffer_extension_name() {
    return gl_version < 3.0 ? "GL_EXT_framebuffer_object" : "GL_ARB_framebuffer_object";
}

// The version is read once: the number at the head of GL_VERSION ("2.1 Mesa" reads 2.1, text
// without a leading number 0).
void read_gl_version() {
    if (gl_version >= 0.0) return;
    const char* text = render_target_hooks.gl_version_string();
    gl_version = std::atof(text != nullptr ? text : "");
}

// Resolves all ten names; false when the driver lists the extension but gives no address for one
// of them (the card is then treated as having no framebuffer objects).
bool resolve_entry_points() {
    GlProc procs[10] = {};
    for (int i = 0; i < 10; ++i) {
        const char* name = gl_version < 3.0 ? entry_point_names[i].before_3 : entry_point_names[i].from_3;
        procs[i] = render_target_hooks.proc_address(name);
        if (procs[i] == nullptr) return false;
    }
    gl.GenFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(procs[0]);
    gl.BindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(procs[1]);
    gl.FramebufferTexture2D = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(procs[2]);
    gl.CheckFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(procs[3]);
    gl.DeleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(procs[4]);
    gl.GenRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(procs[5]);
    gl.RenderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(procs[6]);
    gl.FramebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(procs[7]);
    gl.BindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(procs[8]);
    gl.DeleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(procs[9]);
    return true;
}

}  // namespace

c_RenderTargetHooks render_target_hooks = {driver_gl_version, driver_extension_supported, driver_proc_address,
                                           fw_create_surface};

void forget_framebuffer_extension() {
    gl_version = -1.0;
    fbo_extension_loaded = false;
    fbo_supported = false;
    gl = FramebufferCalls{};
}

void load_framebuffer_extension() {
    read_gl_version();
    if (fbo_extension_loaded) return;
    fbo_extension_loaded = true;
    if (!render_target_hooks.extension_supported(framebuffer_extension_name())) {
        fbo_supported = false;
        return;
    }
    fbo_supported = resolve_entry_points();
}

int gl_feature_supported(int kind) {
    read_gl_version();
    if (kind == 1) return render_target_hooks.extension_supported(framebuffer_extension_name()) ? 1 : 0;
    if (kind == 2) {
        for (const char* name : {"GL_ARB_shading_language_100", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader"}) {
            if (!render_target_hooks.extension_supported(name)) return 0;
        }
        return 1;
    }
    return 0;
}

// ---- FBONative -----------------------------------------------------------------------------------

bool FBONative::Generate() {
    load_framebuffer_extension();
    if (!fbo_supported) return false;
    gl.GenFramebuffers(1, &framebuffer);
    return true;
}

bool FBONative::AttachImage(const c_Surface& surface) {
    if (!fbo_supported || started) return false;
    gl.GenRenderbuffers(1, &depth_buffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth_buffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, surface.width, surface.height);
    attached = true;
    texture = surface.texture;
    width = surface.width;
    height = surface.height;
    return true;
}

bool FBONative::DetachImage() {
    if (!attached) return false;
    attached = false;
    texture = 0;
    width = 0;
    height = 0;
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    gl.DeleteRenderbuffers(1, &depth_buffer);
    depth_buffer = 0;
    return true;
}

bool FBONative::Start() {
    if (fbo_target_active || !fbo_supported || !attached || started) return false;
    started = true;
    if (fw_render_device == nullptr) {
        // A start outside the host's render pass (the start-up clear): draw through the
        // window's device until Finish.
        fbo_render_device_was_set = false;
        fw_render_device = fw_graphics_device;
    } else {
        // Inside the render pass: what was queued for the window goes to the window first.
        fbo_render_device_was_set = true;
        fw_flush_graphics();
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_buffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Finish();
        return false;
    }
    // Flipped projection: row 0 of the virtual screen lands in texture row 0, the row order of
    // every image the framework loads, so the screen image draws upright like any sprite.
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(1.0f, -1.0f, 1.0f);
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    saved_width = fw_graphics_device->width;
    saved_height = fw_graphics_device->height;
    fbo_target_active = true;
    return true;
}

bool FBONative::Finish() {
    if (!started) return false;
    started = false;
    if (fbo_target_active) {
        fbo_target_active = false;
        fw_flush_graphics();  // what was queued belongs to the target
        fw_graphics_device->width = saved_width;
        fw_graphics_device->height = saved_height;
        if (fbo_render_device_was_set) {
            fw_begin_render();  // the window's viewport, projection and blending come back
        } else {
            fw_render_device = nullptr;
        }
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool FBONative::Free() {
    if (!fbo_supported) return false;
    DetachImage();
    Finish();
    gl.DeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
    return true;
}

// ---- c_FBO ----------------------------------------------------------------------------------------

c_FBO& c_FBO::create() {
    if (!Generate()) fw_fatal(std::string("Error Creating FBO"));
    return *this;
}

void c_FBO::set_image(const std::shared_ptr<c_Image>& image) {
    if (!image) {
        DetachImage();
        return;
    }
    if (!AttachImage(*image->surface)) fw_fatal(std::string("FBO.SetImage() Failed"));
}

void c_FBO::start() {
    if (!Start()) fw_fatal(std::string("FBO.Start() Failed"));
}

void c_FBO::finish() {
    if (!Finish()) fw_fatal(std::string("FBO.Finish() Failed"));
}

// ---- Module operations ----------------------------------------------------------------------------

void clear_render_target(c_base& app) {
    app.fbo->start();
    fw_clear_screen(0, 0, 0);
    fw_set_color(0, 0, 0);
    fw_draw_rect(0, 0, static_cast<float>(fw_graphics_device->width), static_cast<float>(fw_graphics_device->height));
    fw_set_color(255, 255, 255);
    app.fbo->finish();
}

void c_base::rebuild_render_target() {
    // The screen image's texture turns black through the old target before it goes.
    clear_render_target(*this);
    if (fbo_supported) fbo->Free();
    auto target = std::make_shared<c_FBO>();
    target->create();
    fbo = target;
    fbo->set_image(screen_image);
}

void set_surface_filter(const c_Surface& surface, bool smooth) {
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, surface.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

void set_image_smoothing(const c_Image& image, bool smooth) { set_surface_filter(*image.surface, smooth); }

void apply_screen_filter(c_base& app) {
    // The create operation stops the game when it has no screen image, so there always is one.
    if (screen_filter == 0) set_image_smoothing(*app.screen_image, false);
    if (screen_filter == 1) set_image_smoothing(*app.screen_image, true);
}

}  // namespace zv
