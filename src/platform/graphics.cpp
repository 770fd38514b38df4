// The render device: drawing state, the quad queue and its flush, surfaces on the GPU, pixel
// upload and read-back, and the draw record.
//
// Every draw is turned into vertices on the CPU (position already through the device matrix,
// texture coordinates, packed premultiplied colour) and appended to one vertex array. Draws that
// share primitive, texture and blend extend the same run; a flush issues one glDrawArrays per run.
// A frame of sprites from one atlas is therefore one GL draw call, however many sprites it has.
#include "platform/graphics.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/gl.h"

namespace zv {

std::shared_ptr<c_GraphicsContext> fw_graphics_context = std::make_shared<c_GraphicsContext>();
c_RenderDevice* fw_render_device = nullptr;
c_GraphicsDevice* fw_graphics_device = nullptr;

namespace {

struct Vertex {
    float x, y;
    float u, v;
    uint32_t color;  // RGBA bytes in memory order
};

struct Run {
    GLenum mode;
    GLuint texture;  // 0: untextured (rectangles, lines)
    GLuint palette;  // the texture's colour table when it holds colour numbers, else 0
    int blend;       // 0 or 1
    int first;
    int count;
};

struct Matrix {
    float ix, iy, jx, jy, tx, ty;
};

c_GraphicsDevice window_device;
std::shared_ptr<c_Surface> font_surface;

// GL may only be touched between fw_graphics_init and fw_graphics_shutdown. Each init starts a
// new generation, so a surface made in an earlier window never deletes a texture name that a
// later context has handed out again.
bool gl_ready = false;
unsigned int gl_generation = 0;

// Pictures of at most 256 colours are kept on the GPU as one colour number a pixel plus a table of
// their colours, a quarter of the memory of four bytes a pixel (with a software renderer the
// "GPU" memory is the game's own). A small shader looks each number up and then does what the
// fixed-function texture stage does, the colour times the vertex colour, so the picture drawn is
// the same to the bit. Without shaders every picture is kept at four bytes a pixel.
struct IndexedShader {
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    GLuint program = 0;  // 0: pictures are kept at four bytes a pixel
};
IndexedShader shader;

// The draw queue outlives every surface: images held by the game's globals are released during
// the program's exit, after this file's own statics would be gone, and each release asks the queue
// whether it still draws that texture. So the queue is made once and never destroyed.
std::vector<Vertex>& queued_vertices = *new std::vector<Vertex>;
std::vector<Run>& queued_runs = *new std::vector<Run>;
long long draw_calls = 0;
double submit_seconds = 0.0;  // CPU time the drawing thread spent in GL submissions

AlphaListener alpha_listener = nullptr;

bool recording = false;
Array<c_DrawRecord> records;
const c_Image* tag_image = nullptr;
int tag_frame = -1;

// Scratch for pixel conversion; kept so that repeated uploads and read-backs do not allocate. A
// write larger than the frame-sized ones the game repeats (a whole picture) gives its store back.
std::vector<uint8_t> pixel_bytes;
constexpr size_t kKeptScratchBytes = 1024 * 1024;

void release_large_scratch() {
    if (pixel_bytes.capacity() > kKeptScratchBytes) std::vector<uint8_t>().swap(pixel_bytes);
}

Matrix device_matrix(const c_RenderDevice& d) { return {d.ix, d.iy, d.jx, d.jy, d.tx, d.ty}; }

// a * b: b is applied first, as fw_transform composes.
Matrix multiply(const Matrix& a, const Matrix& b) {
    return {a.ix * b.ix + a.jx * b.iy, a.iy * b.ix + a.jy * b.iy, a.ix * b.jx + a.jx * b.jy,
            a.iy * b.jx + a.jy * b.jy, a.ix * b.tx + a.jx * b.ty + a.tx, a.iy * b.tx + a.jy * b.ty + a.ty};
}

Vertex vertex(const Matrix& m, float x, float y, float u, float v, uint32_t color) {
    return {m.ix * x + m.jx * y + m.tx, m.iy * x + m.jy * y + m.ty, u, v, color};
}

void queue(GLenum mode, GLuint texture, GLuint palette, int blend, const Vertex* vertices, int count) {
    int mode_blend = blend == 1 ? 1 : 0;
    if (queued_runs.empty() || queued_runs.back().mode != mode || queued_runs.back().texture != texture ||
        queued_runs.back().blend != mode_blend) {
        queued_runs.push_back({mode, texture, palette, mode_blend, static_cast<int>(queued_vertices.size()), 0});
    }
    queued_vertices.insert(queued_vertices.end(), vertices, vertices + count);
    queued_runs.back().count += count;
}

// A textured or plain axis-aligned quad (x0, y0)-(x1, y1) through matrix m.
void queue_quad(const Matrix& m, GLuint texture, GLuint palette, int blend, uint32_t color, float x0, float y0,
                float x1, float y1, float u0, float v0, float u1, float v1) {
    const Vertex quad[4] = {vertex(m, x0, y0, u0, v0, color), vertex(m, x1, y0, u1, v0, color),
                            vertex(m, x1, y1, u1, v1, color), vertex(m, x0, y1, u0, v1, color)};
    queue(GL_QUADS, texture, palette, blend, quad, 4);
}

void queue_surface_rect(const c_RenderDevice& d, const Matrix& m, const c_Surface& surface, float x, float y,
                        int sx, int sy, int sw, int sh) {
    if (surface.width <= 0 || surface.height <= 0) return;
    fw_upload_surface(surface);
    // A picture GL refused draws nothing rather than a plain quad.
    if (surface.texture == 0) return;
    const float su = 1.0f / static_cast<float>(surface.width);
    const float sv = 1.0f / static_cast<float>(surface.height);
    queue_quad(m, surface.texture, surface.palette, d.blend, d.packed_color, x, y, x + static_cast<float>(sw),
               y + static_cast<float>(sh),
               static_cast<float>(sx) * su, static_cast<float>(sy) * sv, static_cast<float>(sx + sw) * su,
               static_cast<float>(sy + sh) * sv);
}

bool queue_references(GLuint texture) {
    return std::any_of(queued_runs.begin(), queued_runs.end(), [texture](const Run& r) { return r.texture == texture; });
}

void flush_queue() {
    if (queued_runs.empty()) return;
    const double submit_start = fw_thread_cpu_seconds();
    if (gl_ready) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        const Vertex* base = queued_vertices.data();
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &base->x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &base->u);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &base->color);
        glEnable(GL_BLEND);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        bool textured = false;
        bool indexed = false;
        glDisable(GL_TEXTURE_2D);
        for (const Run& run : queued_runs) {
            // Colour numbers go through the shader, everything else through the fixed stages.
            if ((run.palette != 0) != indexed) {
                indexed = run.palette != 0;
                shader.UseProgram(indexed ? shader.program : 0);
            }
            if (run.texture != 0) {
                if (!textured) glEnable(GL_TEXTURE_2D);
                textured = true;
                if (indexed) {
                    shader.ActiveTexture(GL_TEXTURE1);
                    glBindTexture(GL_TEXTURE_2D, run.palette);
                    shader.ActiveTexture(GL_TEXTURE0);
                }
                glBindTexture(GL_TEXTURE_2D, run.texture);
            } else if (textured) {
                glDisable(GL_TEXTURE_2D);
                textured = false;
            }
            // Colour is premultiplied: alpha blending weighs the source by one.
            glBlendFunc(GL_ONE, run.blend == 1 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glDrawArrays(run.mode, run.first, run.count);
            ++draw_calls;
        }
        if (indexed) shader.UseProgram(0);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    queued_vertices.clear();
    queued_runs.clear();
    submit_seconds += fw_thread_cpu_seconds() - submit_start;
}

// A new record entry with the device state every kind carries.
c_DrawRecord& record(c_DrawRecord::Kind kind, const c_RenderDevice& d, const Matrix& m) {
    c_DrawRecord& r = records.emplace_back();
    r.kind = kind;
    r.ix = m.ix, r.iy = m.iy, r.jx = m.jx, r.jy = m.jy, r.tx = m.tx, r.ty = m.ty;
    r.color_r = d.color_r, r.color_g = d.color_g, r.color_b = d.color_b;
    r.alpha = d.alpha;
    r.blend = d.blend;
    return r;
}

// The image and frame named by the sprite entry point for the surface draw that follows.
void take_tag(c_DrawRecord& r) {
    r.image = tag_image;
    r.frame = tag_frame;
    tag_image = nullptr;
    tag_frame = -1;
}

void flush_dirty_matrix() {
    if (fw_graphics_context && fw_graphics_context->matrix_dirty) fw_flush_matrix();
}

// Every device that must follow a state change: the window's device and, should a different one
// be current, that one as well.
template <class F>
void for_each_device(F&& change) {
    change(window_device);
    if (fw_render_device != nullptr && fw_render_device != &window_device) change(*fw_render_device);
}

uint8_t premultiply(uint32_t channel, uint32_t alpha) {
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

// An ARGB colour as the four premultiplied RGBA bytes the textures hold.
void put_premultiplied(uint32_t argb, uint8_t* out) {
    const uint32_t a = argb >> 24;
    out[0] = premultiply((argb >> 16) & 0xFF, a);
    out[1] = premultiply((argb >> 8) & 0xFF, a);
    out[2] = premultiply(argb & 0xFF, a);
    out[3] = static_cast<uint8_t>(a);
}

uint32_t unpremultiply(uint32_t channel, uint32_t alpha) {
    if (alpha == 0 || alpha == 255) return channel;
    return std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha);
}

void current_framebuffer_size(int& width, int& height) {
    width = 0;
    height = 0;
    if (GLFWwindow* window = glfwGetCurrentContext()) glfwGetFramebufferSize(window, &width, &height);
}

const char* const kIndexedVertexShader =
    "#version 110\n"
    "void main() {\n"
    "    gl_Position = ftransform();\n"
    "    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;\n"
    "    gl_FrontColor = gl_Color;\n"
    "}\n";
const char* const kIndexedFragmentShader =
    "#version 110\n"
    "uniform sampler2D colour_numbers;\n"
    "uniform sampler2D colours;\n"
    "void main() {\n"
    "    float n = floor(texture2D(colour_numbers, gl_TexCoord[0].st).r * 255.0 + 0.5);\n"
    "    gl_FragColor = texture2D(colours, vec2((n + 0.5) / 256.0, 0.5)) * gl_Color;\n"
    "}\n";

template <class F>
bool resolve(F& call, const char* name) {
    call = reinterpret_cast<F>(glfwGetProcAddress(name));
    return call != nullptr;
}

// Builds the colour-number shader in the current context; leaves shader.program 0 when the
// driver has no shaders or refuses it.
void build_indexed_shader() {
    shader = IndexedShader{};
    const bool resolved =
        resolve(shader.CreateShader, "glCreateShader") && resolve(shader.ShaderSource, "glShaderSource") &&
        resolve(shader.CompileShader, "glCompileShader") && resolve(shader.GetShaderiv, "glGetShaderiv") &&
        resolve(shader.CreateProgram, "glCreateProgram") && resolve(shader.AttachShader, "glAttachShader") &&
        resolve(shader.LinkProgram, "glLinkProgram") && resolve(shader.GetProgramiv, "glGetProgramiv") &&
        resolve(shader.DeleteShader, "glDeleteShader") && resolve(shader.DeleteProgram, "glDeleteProgram") &&
        resolve(shader.UseProgram, "glUseProgram") && resolve(shader.GetUniformLocation, "glGetUniformLocation") &&
        resolve(shader.Uniform1i, "glUniform1i") && resolve(shader.ActiveTexture, "glActiveTexture");
    if (!resolved) return;
    while (glGetError() != GL_NO_ERROR) {
    }
    auto compile = [](GLenum kind, const char* source) {
        const GLuint id = shader.CreateShader(kind);
        shader.ShaderSource(id, 1, &source, nullptr);
        shader.CompileShader(id);
        GLint ok = GL_FALSE;
        shader.GetShaderiv(id, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            shader.DeleteShader(id);
            return 0u;
        }
        return id;
    };
    const GLuint vertex_shader = compile(GL_VERTEX_SHADER, kIndexedVertexShader);
    const GLuint fragment_shader = compile(GL_FRAGMENT_SHADER, kIndexedFragmentShader);
    GLint linked = GL_FALSE;
    GLuint program = 0;
    if (vertex_shader != 0 && fragment_shader != 0) {
        program = shader.CreateProgram();
        shader.AttachShader(program, vertex_shader);
        shader.AttachShader(program, fragment_shader);
        shader.LinkProgram(program);
        shader.GetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    if (vertex_shader != 0) shader.DeleteShader(vertex_shader);  // kept alive by the program
    if (fragment_shader != 0) shader.DeleteShader(fragment_shader);
    if (linked != GL_TRUE) {
        if (program != 0) shader.DeleteProgram(program);
        while (glGetError() != GL_NO_ERROR) {
        }
        return;
    }
    shader.UseProgram(program);
    shader.Uniform1i(shader.GetUniformLocation(program, "colour_numbers"), 0);
    shader.Uniform1i(shader.GetUniformLocation(program, "colours"), 1);
    shader.UseProgram(0);
    if (glGetError() != GL_NO_ERROR) {
        shader.DeleteProgram(program);
        return;
    }
    shader.program = program;
}

}  // namespace

// ---- Host-facing -----------------------------------------------------------------------------------

void fw_graphics_init() {
    ++gl_generation;
    gl_ready = true;
    // A program that ends without closing its window (a fatal error, a test) releases the game's
    // images after the GL driver's own exit handlers have run. This handler, registered after the
    // driver was loaded, runs before those: from then on a released surface makes no GL call.
    static const bool exit_handler = [] {
        std::atexit([] {
            gl_ready = false;
            queued_vertices.clear();
            queued_runs.clear();
        });
        return true;
    }();
    (void)exit_handler;
    window_device = c_GraphicsDevice{};
    current_framebuffer_size(window_device.width, window_device.height);
    fw_graphics_device = &window_device;
    // The device starts from whatever drawing state the game has already set.
    if (fw_graphics_context) {
        const c_GraphicsContext& c = *fw_graphics_context;
        window_device.ix = c.ix, window_device.iy = c.iy, window_device.jx = c.jx, window_device.jy = c.jy;
        window_device.tx = c.tx, window_device.ty = c.ty;
        window_device.color_r = c.color_r, window_device.color_g = c.color_g, window_device.color_b = c.color_b;
        window_device.alpha = c.alpha;
        window_device.blend = c.blend;
        window_device.packed_color = fw_pack_color(c.color_r, c.color_g, c.color_b, c.alpha);
    }
    queued_vertices.clear();
    queued_runs.clear();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    build_indexed_shader();

    font_surface = fw_create_surface(FONT_GLYPH_COUNT * FONT_CELL_WIDTH, FONT_CELL_HEIGHT);
    if (font_surface) {
        fw_write_pixels(*font_surface, fw_font_sheet_pixels(), 0, 0, font_surface->width, font_surface->height, 0,
                        font_surface->width);
    }
}

void fw_graphics_shutdown() {
    if (!gl_ready) return;
    queued_vertices.clear();
    queued_runs.clear();
    font_surface.reset();
    if (shader.program != 0) shader.DeleteProgram(shader.program);
    shader.program = 0;
    if (fw_render_device == &window_device) fw_render_device = nullptr;
    fw_graphics_device = nullptr;
    gl_ready = false;
}

void fw_begin_render() {
    if (!gl_ready) return;
    int width = 0;
    int height = 0;
    current_framebuffer_size(width, height);
    if (width > 0 && height > 0) {
        window_device.width = width;
        window_device.height = height;
    }
    glViewport(0, 0, window_device.width, window_device.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, window_device.width, window_device.height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
}

void fw_flush_graphics() { flush_queue(); }

// ---- Drawing state --------------------------------------------------------------------------------

void fw_set_matrix(float ix, float iy, float jx, float jy, float tx, float ty) {
    c_GraphicsContext& c = *fw_graphics_context;
    c.ix = ix, c.iy = iy, c.jx = jx, c.jy = jy, c.tx = tx, c.ty = ty;
    c.matrix_dirty = true;
}

void fw_transform(float ix, float iy, float jx, float jy, float tx, float ty) {
    c_GraphicsContext& c = *fw_graphics_context;
    const Matrix m = multiply({c.ix, c.iy, c.jx, c.jy, c.tx, c.ty}, {ix, iy, jx, jy, tx, ty});
    fw_set_matrix(m.ix, m.iy, m.jx, m.jy, m.tx, m.ty);
}

void fw_translate(float x, float y) { fw_transform(1, 0, 0, 1, x, y); }

void fw_flush_matrix() {
    c_GraphicsContext& c = *fw_graphics_context;
    for_each_device([&c](c_RenderDevice& d) {
        d.ix = c.ix, d.iy = c.iy, d.jx = c.jx, d.jy = c.jy, d.tx = c.tx, d.ty = c.ty;
    });
    c.matrix_dirty = false;
}

uint32_t fw_pack_color(float r, float g, float b, float alpha) {
    auto byte = [](float value) {
        int v = static_cast<int>(value);  // truncated toward zero
        return static_cast<uint32_t>(std::clamp(v, 0, 255));
    };
    return byte(r * alpha) | (byte(g * alpha) << 8) | (byte(b * alpha) << 16) | (byte(alpha * 255.0f) << 24);
}

void fw_set_color(float r, float g, float b) {
    c_GraphicsContext& c = *fw_graphics_context;
    c.color_r = r, c.color_g = g, c.color_b = b;
    for_each_device([r, g, b](c_RenderDevice& d) {
        d.color_r = r, d.color_g = g, d.color_b = b;
        d.packed_color = fw_pack_color(r, g, b, d.alpha);
    });
}

void fw_set_alpha(float alpha) {
    fw_graphics_context->alpha = alpha;
    for_each_device([alpha](c_RenderDevice& d) {
        d.alpha = alpha;
        d.packed_color = fw_pack_color(d.color_r, d.color_g, d.color_b, alpha);
    });
    if (alpha_listener != nullptr) alpha_listener(alpha);
}

void fw_set_blend(int mode) {
    fw_graphics_context->blend = mode;
    for_each_device([mode](c_RenderDevice& d) { d.blend = mode; });
}

void fw_set_alpha_listener(AlphaListener listener) { alpha_listener = listener; }

// ---- Drawing --------------------------------------------------------------------------------------

void fw_clear_screen(float r, float g, float b) {
    c_RenderDevice* d = fw_render_device;
    if (d == nullptr) return;
    flush_queue();
    if (recording) {
        c_DrawRecord& rec = record(c_DrawRecord::Kind::clear, *d, device_matrix(*d));
        rec.color_r = r, rec.color_g = g, rec.color_b = b, rec.alpha = 1.0f;
    }
    if (!gl_ready) return;
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void fw_draw_rect(float x, float y, float w, float h) {
    flush_dirty_matrix();
    c_RenderDevice* d = fw_render_device;
    if (d == nullptr) return;
    const Matrix m = device_matrix(*d);
    if (recording) {
        c_DrawRecord& rec = record(c_DrawRecord::Kind::rect, *d, m);
        rec.x = x, rec.y = y, rec.x2 = w, rec.y2 = h;
    }
    queue_quad(m, 0, 0, d->blend, d->packed_color, x, y, x + w, y + h, 0, 0, 0, 0);
}

void fw_draw_line(float x1, float y1, float x2, float y2) {
    flush_dirty_matrix();
    c_RenderDevice* d = fw_render_device;
    if (d == nullptr) return;
    const Matrix m = device_matrix(*d);
    if (recording) {
        c_DrawRecord& rec = record(c_DrawRecord::Kind::line, *d, m);
        rec.x = x1, rec.y = y1, rec.x2 = x2, rec.y2 = y2;
    }
    // Whole-pixel end points sit on pixel corners; half a pixel on puts them on pixel centres, so
    // a line from (10, 20) to (30, 20) lights row 20 and not a blend of rows 19 and 20.
    Vertex ends[2] = {vertex(m, x1, y1, 0, 0, d->packed_color), vertex(m, x2, y2, 0, 0, d->packed_color)};
    for (Vertex& e : ends) {
        e.x += 0.5f;
        e.y += 0.5f;
    }
    queue(GL_LINES, 0, 0, d->blend, ends, 2);
}

void fw_draw_surface(const c_Surface& surface, float x, float y) {
    c_RenderDevice* d = fw_render_device;
    if (d == nullptr) return;
    const Matrix m = device_matrix(*d);
    if (recording) {
        c_DrawRecord& rec = record(c_DrawRecord::Kind::surface, *d, m);
        take_tag(rec);
        rec.surface = &surface;
        rec.src_w = surface.width, rec.src_h = surface.height;
        rec.x = x, rec.y = y;
    }
    queue_surface_rect(*d, m, surface, x, y, 0, 0, surface.width, surface.height);
}

void fw_draw_surface_rect(const c_Surface& surface, float x, float y, int sx, int sy, int sw, int sh) {
    c_RenderDevice* d = fw_render_device;
    if (d == nullptr) return;
    const Matrix m = device_matrix(*d);
    if (recording) {
        c_DrawRecord& rec = record(c_DrawRecord::Kind::surface_rect, *d, m);
        take_tag(rec);
        rec.surface = &surface;
        rec.src_x = sx, rec.src_y = sy, rec.src_w = sw, rec.src_h = sh;
        rec.x = x, rec.y = y;
    }
    queue_surface_rect(*d, m, surface, x, y, sx, sy, sw, sh);
}

void fw_draw_surface_rect(const c_Image& image, float x, float y, int sx, int sy, int sw, int sh) {
    flush_dirty_matrix();
    if (!image.surface) return;
    if (recording && tag_image != &image) {
        tag_image = &image;
        tag_frame = -1;
    }
    fw_draw_surface_rect(*image.surface, x, y, sx, sy, sw, sh);
}

void fw_draw_image_rotated(const c_Image& image, float x, float y, float rotation, float scale_x, float scale_y,
                           int frame) {
    flush_dirty_matrix();
    c_RenderDevice* d = fw_render_device;
    if (d == nullptr || !image.surface || frame < 0 || frame >= static_cast<int>(image.frames.size())) return;
    const c_Surface& surface = *image.surface;
    const bool whole = (image.flags & IMAGE_WHOLE_SURFACE) != 0;
    const int sx = whole ? 0 : image.frames[frame].x;
    const int sy = whole ? 0 : image.frames[frame].y;
    const int sw = whole ? surface.width : image.width;
    const int sh = whole ? surface.height : image.height;

    const Matrix current = device_matrix(*d);
    if (recording) {
        c_DrawRecord& rec = record(c_DrawRecord::Kind::image_rotated, *d, current);
        rec.surface = &surface;
        rec.image = &image;
        rec.frame = frame;
        rec.src_x = sx, rec.src_y = sy, rec.src_w = sw, rec.src_h = sh;
        rec.x = x, rec.y = y;
        rec.rotation = rotation, rec.scale_x = scale_x, rec.scale_y = scale_y;
    }
    // Place the handle on (x, y), turn, scale, and draw the frame with its handle at the origin.
    const float radians = rotation * 0.01745329238474369f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix m = multiply(current, {1, 0, 0, 1, x, y});
    m = multiply(m, {c, -s, s, c, 0, 0});
    m = multiply(m, {scale_x, 0, 0, scale_y, 0, 0});
    m = multiply(m, {1, 0, 0, 1, -image.handle_x, -image.handle_y});
    queue_surface_rect(*d, m, surface, 0, 0, sx, sy, sw, sh);
}

void fw_draw_text(const String& text, float x, float y, float x_align, float y_align) {
    flush_dirty_matrix();
    c_RenderDevice* d = fw_render_device;
    if (d == nullptr) return;
    const Matrix m = device_matrix(*d);
    if (recording) {
        c_DrawRecord& rec = record(c_DrawRecord::Kind::text, *d, m);
        rec.text = text;
        rec.x = x, rec.y = y;
        rec.x_align = x_align, rec.y_align = y_align;
    }
    if (!font_surface) return;
    const float left = x - x_align * static_cast<float>(text.size() * FONT_CELL_WIDTH);
    const float top = y - y_align * static_cast<float>(FONT_CELL_HEIGHT);
    for (size_t i = 0; i < text.size(); ++i) {
        const int glyph = fw_font_glyph_index(text[i]);
        if (glyph <= 0) continue;  // blank cell: space, or a character the font lacks
        queue_surface_rect(*d, m, *font_surface, left + static_cast<float>(i * FONT_CELL_WIDTH), top,
                           glyph * FONT_CELL_WIDTH, 0, FONT_CELL_WIDTH, FONT_CELL_HEIGHT);
    }
}

// ---- Surfaces and pixels --------------------------------------------------------------------------

c_Surface::~c_Surface() {
    if (texture == 0 || !gl_ready || context_generation != gl_generation) return;
    if (queue_references(texture)) flush_queue();
    glDeleteTextures(1, &texture);
    if (palette != 0) glDeleteTextures(1, &palette);
}

namespace {

constexpr int kTableColours = 256;

// A new bound texture name with the sampling every surface uses: nearest texel, clamped edges.
GLuint new_texture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return name;
}

// A surface of w x h whose size GL accepts, with no texture yet; null otherwise.
std::shared_ptr<c_Surface> surface_record(int width, int height) {
    if (!gl_ready || width <= 0 || height <= 0) return nullptr;
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (width > max_size || height > max_size) return nullptr;
    while (glGetError() != GL_NO_ERROR) {
    }
    auto surface = std::make_shared<c_Surface>();
    surface->width = width;
    surface->height = height;
    surface->context_generation = gl_generation;
    return surface;
}

// Gives the surface a texture of its size holding `pixels` (premultiplied RGBA bytes, rows from
// the top), or storage whose content is still to be written when pixels is null. False, with no
// texture, when GL refuses it.
bool upload_direct(c_Surface& surface, const uint8_t* pixels) {
    surface.texture = new_texture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface.width, surface.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() == GL_NO_ERROR) return true;
    glDeleteTextures(1, &surface.texture);
    surface.texture = 0;
    return false;
}

// A new surface of w x h with the texture of upload_direct, or null.
std::shared_ptr<c_Surface> make_surface(int width, int height, const uint8_t* pixels) {
    std::shared_ptr<c_Surface> surface = surface_record(width, height);
    if (!surface || !upload_direct(*surface, pixels)) return nullptr;
    return surface;
}

// Multiplies every pixel's colour by its alpha, in place.
void premultiply_pixels(uint8_t* rgba, size_t pixels) {
    for (uint8_t* p = rgba; pixels > 0; --pixels, p += 4) {
        const uint32_t a = p[3];
        p[0] = premultiply(p[0], a);
        p[1] = premultiply(p[1], a);
        p[2] = premultiply(p[2], a);
    }
}

// Gives the surface its colour numbers and their table (storage for numbers still to be written when
// numbers is null); false, with neither, when GL refuses them.
bool upload_indexed(c_Surface& surface, const uint8_t* numbers, const std::array<uint32_t, kTableColours>& table) {
    surface.palette = new_texture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTableColours, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, table.data());
    surface.texture = new_texture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE8, surface.width, surface.height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 numbers);
    if (glGetError() == GL_NO_ERROR) return true;
    const GLuint names[2] = {surface.texture, surface.palette};
    glDeleteTextures(2, names);
    surface.texture = surface.palette = 0;
    return false;
}

// A surface of this context, with a texture to write into (a deferred one is made first).
bool writable(const c_Surface& surface) {
    fw_upload_surface(surface);
    return gl_ready && surface.texture != 0 && surface.context_generation == gl_generation;
}

// Turns a surface of colour numbers back into four bytes a pixel, keeping its texture name, so
// that pixels can be written into it.
void make_direct(c_Surface& surface) {
    if (surface.palette == 0) return;
    const size_t pixels = static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
    std::vector<uint8_t> numbers(pixels);
    std::array<uint32_t, kTableColours> table{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, surface.palette);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, table.data());
    glBindTexture(GL_TEXTURE_2D, surface.texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, numbers.data());
    std::vector<uint32_t> rgba(pixels);
    for (size_t i = 0; i < pixels; ++i) rgba[i] = table[numbers[i]];
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface.width, surface.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glDeleteTextures(1, &surface.palette);
    surface.palette = 0;
}

}  // namespace

std::shared_ptr<c_Surface> fw_create_surface(int width, int height) {
    std::shared_ptr<c_Surface> surface = make_surface(width, height, nullptr);
    if (!surface) return nullptr;
    // Cleared a band of rows at a time: a wide atlas-sized surface needs no buffer of its own size.
    constexpr size_t kBandBytes = 256 * 1024;
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    const int band_rows = static_cast<int>(std::clamp<size_t>(kBandBytes / row_bytes, 1, static_cast<size_t>(height)));
    const std::vector<uint8_t> zero(row_bytes * static_cast<size_t>(band_rows), 0);
    for (int y = 0; y < height; y += band_rows) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(band_rows, height - y), GL_RGBA, GL_UNSIGNED_BYTE,
                        zero.data());
    }
    if (glGetError() != GL_NO_ERROR) return nullptr;
    return surface;
}

std::shared_ptr<c_Surface> fw_create_surface_from_rgba(int width, int height, uint8_t* rgba) {
    if (!rgba) return nullptr;
    std::shared_ptr<c_Surface> surface = surface_record(width, height);
    if (!surface) return nullptr;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    premultiply_pixels(rgba, pixels);
    if (shader.program != 0) {
        std::vector<uint8_t> numbers(pixels);
        std::array<uint32_t, kTableColours> table{};
        if (fw_number_colours(rgba, pixels, numbers.data(), table) >= 0 &&
            upload_indexed(*surface, numbers.data(), table)) {
            return surface;
        }
    }
    return upload_direct(*surface, rgba) ? surface : nullptr;
}

int fw_number_colours(const uint8_t* colours, size_t pixels, uint8_t* numbers, std::array<uint32_t, 256>& table) {
    // An open-addressed set of the colours met so far, four times the table's size.
    constexpr size_t kSlots = 4 * kTableColours;
    std::array<uint32_t, kSlots> keys{};
    std::array<int16_t, kSlots> slot_number;
    slot_number.fill(-1);
    int count = 0;
    uint32_t last = 0;
    int last_number = -1;
    for (size_t i = 0; i < pixels; ++i, colours += 4) {
        uint32_t colour;
        std::memcpy(&colour, colours, 4);
        if (colour != last || last_number < 0) {
            size_t slot = (colour * 2654435761u) >> 22;  // top 10 bits: 0..1023
            while (slot_number[slot] >= 0 && keys[slot] != colour) slot = (slot + 1) & (kSlots - 1);
            if (slot_number[slot] < 0) {
                if (count == kTableColours) return -1;
                keys[slot] = colour;
                slot_number[slot] = static_cast<int16_t>(count);
                table[static_cast<size_t>(count++)] = colour;
            }
            last = colour;
            last_number = slot_number[slot];
        }
        numbers[i] = static_cast<uint8_t>(last_number);
    }
    return count;
}

// Touches no GL and nothing shared: the decoding threads call it.
c_PreparedPicture fw_prepare_picture(c_DecodedPicture&& picture) {
    c_PreparedPicture prepared;
    prepared.width = picture.width;
    prepared.height = picture.height;
    if (!picture.rgba || picture.width <= 0 || picture.height <= 0) return prepared;
    const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    premultiply_pixels(picture.rgba.get(), pixels);
    prepared.numbers = fw_allocate_picture_bytes(pixels);
    if (prepared.numbers && fw_number_colours(picture.rgba.get(), pixels, prepared.numbers.get(), prepared.table) >= 0) {
        picture.rgba.reset();
    } else {
        prepared.numbers.reset();
        prepared.rgba = std::move(picture.rgba);
    }
    return prepared;
}

namespace {

// Gives a surface record of the picture's size the picture's texture, as colour numbers where the
// colour-number shader runs; false when GL refuses it.
bool upload_prepared(c_Surface& surface, const c_PreparedPicture& picture) {
    if (!picture.indexed()) return picture.rgba && upload_direct(surface, picture.rgba.get());
    if (shader.program != 0 && upload_indexed(surface, picture.numbers.get(), picture.table)) return true;
    // No colour-number shader here: the same premultiplied bytes at four a pixel.
    std::vector<uint32_t> rgba(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = picture.table[picture.numbers[i]];
    return upload_direct(surface, reinterpret_cast<const uint8_t*>(rgba.data()));
}

// Deferred surfaces in the order they were made; a surface gone before its turn is skipped.
std::deque<std::weak_ptr<c_Surface>> deferred_surfaces;

}  // namespace

std::shared_ptr<c_Surface> fw_create_surface_from_prepared(const c_PreparedPicture& picture) {
    if (!picture.indexed() && !picture.rgba) return nullptr;
    std::shared_ptr<c_Surface> surface = surface_record(picture.width, picture.height);
    if (!surface || !upload_prepared(*surface, picture)) return nullptr;
    return surface;
}

std::shared_ptr<c_Surface> fw_create_surface_deferred(std::shared_ptr<const c_PreparedPicture> picture) {
    if (!picture || (!picture->indexed() && !picture->rgba)) return nullptr;
    std::shared_ptr<c_Surface> surface = surface_record(picture->width, picture->height);
    if (!surface) return nullptr;
    surface->deferred = std::move(picture);
    deferred_surfaces.push_back(surface);
    return surface;
}

namespace {

// A deferred picture goes into its texture in bands of about this many bytes of texture, so that an
// update's share of the uploads can stop inside one of the boss art's atlases.
constexpr size_t kUploadBandBytes = 128 * 1024;

// What a texture's storage has cost this thread so far, in CPU nanoseconds a pixel, averaged over
// the storages made (0 before the first). llvmpipe clears the storage as it makes it: a picture of
// a million pixels costs it some 4 to 7 ms, far more than its bands.
double storage_ns_per_pixel = 0;

double thread_cpu_ns() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

size_t pixels_of(const c_Surface& surface) { return static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height); }

// Gives a deferred surface the texture storage of its picture, to be filled band by band: colour
// numbers with the picture's colour table, or pixels. False when it cannot go in bands (no
// colour-number shader for a picture of numbers) or GL refuses the storage.
bool begin_banded_texture(c_Surface& surface, const c_PreparedPicture& picture) {
    const double started = thread_cpu_ns();
    const bool begun = picture.indexed() ? shader.program != 0 && upload_indexed(surface, nullptr, picture.table)
                                         : picture.rgba && upload_direct(surface, nullptr);
    if (begun && pixels_of(surface) > 0) {
        const double cost = (thread_cpu_ns() - started) / static_cast<double>(pixels_of(surface));
        storage_ns_per_pixel = storage_ns_per_pixel == 0 ? cost : storage_ns_per_pixel * 0.75 + cost * 0.25;
    }
    return begun;
}

// Whether a surface whose texture is not begun yet is likely to have its storage made before `until`.
bool storage_fits(const c_Surface& surface, std::chrono::steady_clock::time_point until) {
    const auto expected = std::chrono::nanoseconds(static_cast<long long>(storage_ns_per_pixel * static_cast<double>(pixels_of(surface))));
    return std::chrono::steady_clock::now() + expected <= until;
}

// Makes the next rows of a deferred surface's texture until it is whole or the clock reaches
// `until` (one step at least: its storage, or a band), then lets the picture go once it is whole.
// llvmpipe clears a texture's whole storage as it is made, page by page, so that step is apart.
void make_deferred_rows(c_Surface& surface, std::chrono::steady_clock::time_point until) {
    const std::shared_ptr<const c_PreparedPicture> picture = surface.deferred;
    auto done = [&surface] {
        surface.deferred.reset();
        surface.deferred_rows = 0;
    };
    if (!gl_ready || surface.context_generation != gl_generation) return done();
    const bool begun = surface.texture == 0;
    if (begun && !begin_banded_texture(surface, *picture)) {
        if (!upload_prepared(surface, *picture)) {
            std::fprintf(stderr, "A %d x %d picture could not be made a texture: it will not be drawn\n",
                         surface.width, surface.height);
        }
        return done();
    }
    const bool numbers = surface.palette != 0;
    const size_t row_bytes = static_cast<size_t>(surface.width) * (numbers ? 1 : 4);
    const int band = static_cast<int>(std::clamp<size_t>(kUploadBandBytes / row_bytes, 1, static_cast<size_t>(surface.height)));
    glBindTexture(GL_TEXTURE_2D, surface.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    bool stepped = begun;
    while (surface.deferred_rows < surface.height && (!stepped || std::chrono::steady_clock::now() < until)) {
        const int first = surface.deferred_rows;
        const int rows = std::min(band, surface.height - first);
        const uint8_t* from = (numbers ? picture->numbers.get() : picture->rgba.get()) + row_bytes * static_cast<size_t>(first);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, surface.width, rows, numbers ? GL_LUMINANCE : GL_RGBA,
                        GL_UNSIGNED_BYTE, from);
        surface.deferred_rows += rows;
        stepped = true;
    }
    if (surface.deferred_rows >= surface.height) done();
}

}  // namespace

void fw_upload_surface(const c_Surface& drawn) {
    if (!drawn.deferred) return;
    // Making the texture late does not change what the surface is: every surface is made by
    // make_shared<c_Surface>, never const itself.
    make_deferred_rows(const_cast<c_Surface&>(drawn), std::chrono::steady_clock::time_point::max());
}

bool fw_upload_deferred_surfaces(std::chrono::steady_clock::time_point until) {
    bool worked = false;
    while (!deferred_surfaces.empty() && std::chrono::steady_clock::now() < until) {
        const std::shared_ptr<c_Surface> surface = deferred_surfaces.front().lock();
        if (surface && surface->deferred) {
            // Past its first step a turn begins no texture whose storage would likely run past its end.
            if (worked && surface->texture == 0 && !storage_fits(*surface, until)) break;
            make_deferred_rows(*surface, until);
            worked = true;
        }
        if (surface && surface->deferred) break;  // the turn ended inside it
        deferred_surfaces.pop_front();
    }
    // Surfaces already made (drawn or written first) or gone leave the queue without costing time.
    while (!deferred_surfaces.empty()) {
        const std::shared_ptr<c_Surface> surface = deferred_surfaces.front().lock();
        if (surface && surface->deferred) break;
        deferred_surfaces.pop_front();
    }
    return deferred_surfaces.empty();
}

void fw_write_pixels(c_Surface& surface, const Array<int>& pixels, int x, int y, int w, int h, int offset, int pitch) {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x > surface.width - w || y > surface.height - h) return;
    if (offset < 0 || pitch < 0) return;
    const long long last = static_cast<long long>(offset) + static_cast<long long>(h - 1) * pitch + w;
    if (last > static_cast<long long>(pixels.size())) return;
    if (!writable(surface)) return;

    // Draws already queued must show the pixels as they were when they were made.
    flush_queue();
    make_direct(surface);
    pixel_bytes.resize(static_cast<size_t>(w) * h * 4);
    uint8_t* out = pixel_bytes.data();
    for (int row = 0; row < h; ++row) {
        const int* in = pixels.data() + offset + static_cast<size_t>(row) * pitch;
        for (int column = 0; column < w; ++column, out += 4) put_premultiplied(static_cast<uint32_t>(in[column]), out);
    }
    glBindTexture(GL_TEXTURE_2D, surface.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixel_bytes.data());
    release_large_scratch();
}

void fw_write_pixels(c_Image& image, const Array<int>& pixels, int x, int y, int w, int h, int offset, int pitch) {
    if (!image.surface) return;
    const int corner_x = image.frames.empty() ? 0 : image.frames[0].x;
    const int corner_y = image.frames.empty() ? 0 : image.frames[0].y;
    fw_write_pixels(*image.surface, pixels, x + corner_x, y + corner_y, w, h, offset, pitch);
}

namespace {

// Uploads `colours` as the surface's colour table, unused entries clear.
void upload_colour_table(const c_Surface& surface, std::span<const uint32_t> colours) {
    std::array<uint8_t, kTableColours * 4> table{};
    for (size_t i = 0; i < colours.size(); ++i) put_premultiplied(colours[i], &table[i * 4]);
    glBindTexture(GL_TEXTURE_2D, surface.palette);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTableColours, 1, GL_RGBA, GL_UNSIGNED_BYTE, table.data());
}

}  // namespace

std::shared_ptr<const c_PreparedPicture> fw_prepare_colour_numbers(int width, int height, std::span<const uint8_t> numbers,
                                                                   std::span<const uint32_t> colours) {
    if (width <= 0 || height <= 0) return nullptr;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (numbers.size() != pixels || colours.empty() || colours.size() > kTableColours) return nullptr;
    const auto highest = std::max_element(numbers.begin(), numbers.end());
    if (*highest >= colours.size()) return nullptr;
    auto picture = std::make_shared<c_PreparedPicture>();
    picture->width = width;
    picture->height = height;
    picture->numbers = fw_allocate_picture_bytes(pixels);
    if (!picture->numbers) return nullptr;
    std::memcpy(picture->numbers.get(), numbers.data(), pixels);
    // The table as upload_colour_table writes it: premultiplied, unused entries clear.
    for (size_t i = 0; i < colours.size(); ++i) {
        put_premultiplied(colours[i], reinterpret_cast<uint8_t*>(&picture->table[i]));
    }
    return picture;
}

bool fw_show_colour_numbers(const std::shared_ptr<c_Surface>& shown, std::shared_ptr<const c_PreparedPicture> picture) {
    if (!shown || !picture || !picture->indexed()) return false;
    c_Surface& surface = *shown;
    if (picture->width != surface.width || picture->height != surface.height) return false;
    if (!gl_ready || surface.context_generation != gl_generation) return false;
    // The texture it had is let go: the numbers' texture is made whole, in its turn.
    if (surface.texture != 0) {
        flush_queue();
        const GLuint names[2] = {surface.texture, surface.palette};
        glDeleteTextures(surface.palette != 0 ? 2 : 1, names);
        surface.texture = surface.palette = 0;
    }
    surface.deferred = std::move(picture);
    surface.deferred_rows = 0;
    deferred_surfaces.push_back(shown);
    return true;
}

void fw_write_colour_numbers(const std::shared_ptr<c_Surface>& written, std::span<const uint8_t> numbers,
                             std::span<const uint32_t> colours) {
    if (!written || !gl_ready || written->context_generation != gl_generation) return;
    fw_show_colour_numbers(written, fw_prepare_colour_numbers(written->width, written->height, numbers, colours));
}

bool fw_write_colour_table(c_Surface& surface, std::span<const uint32_t> colours) {
    // Colour numbers still waiting for their texture get it now; pixels have no table to write.
    if (surface.deferred ? !surface.deferred->indexed() : surface.palette == 0) return false;
    if (!writable(surface) || surface.palette == 0) return false;
    if (colours.empty() || colours.size() > kTableColours) return false;
    flush_queue();
    upload_colour_table(surface, colours);
    return true;
}

void fw_read_pixels(Array<int>& out, int x, int y, int w, int h, int offset, int pitch) {
    if (!gl_ready || w <= 0 || h <= 0) return;
    flush_queue();

    // The window's rows run bottom-up in GL. A framebuffer object is read as stored: the render
    // target draws with a flipped projection, so its row 0 is already the picture's top row.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const bool window = framebuffer == 0;
    int gl_y = y;
    if (window) {
        int fb_width = 0;
        int fb_height = 0;
        current_framebuffer_size(fb_width, fb_height);
        gl_y = fb_height - y - h;
    }
    pixel_bytes.resize(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(x, gl_y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixel_bytes.data());

    for (int row = 0; row < h; ++row) {
        const int source_row = window ? h - 1 - row : row;
        const uint8_t* in = pixel_bytes.data() + static_cast<size_t>(source_row) * w * 4;
        const long long start = static_cast<long long>(offset) + static_cast<long long>(row) * pitch;
        for (int column = 0; column < w; ++column, in += 4) {
            const long long index = start + column;
            if (index < 0 || index >= static_cast<long long>(out.size())) continue;
            const uint32_t a = in[3];
            const uint32_t argb = (a << 24) | (unpremultiply(in[0], a) << 16) | (unpremultiply(in[1], a) << 8) |
                                  unpremultiply(in[2], a);
            out[static_cast<size_t>(index)] = static_cast<int>(argb);
        }
    }
    release_large_scratch();
}

// ---- Draw record and counters ---------------------------------------------------------------------

void fw_draw_record_enable(bool enabled) {
    recording = enabled;
    tag_image = nullptr;
    tag_frame = -1;
}

const Array<c_DrawRecord>& fw_draw_record() { return records; }

void fw_draw_record_clear() { records.clear(); }

void fw_draw_record_tag(const c_Image* image, int frame) {
    if (!recording) return;
    tag_image = image;
    tag_frame = frame;
}

long long fw_gl_draw_calls() { return draw_calls; }

double fw_gl_submit_seconds() { return submit_seconds; }

double fw_thread_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void fw_gl_draw_calls_reset() { draw_calls = 0; }

}  // namespace zv
