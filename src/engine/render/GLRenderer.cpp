/*
 * Draws the batches that the base Renderer collects through OpenGL, using one shader source for
 * desktop and ES contexts. The constructor links two programs and builds one vertex array, one
 * stream buffer and a 1x1 white texture; ok_ turns true only after both programs link, and
 * SubmitBatch, ApplyState and BindTarget do nothing without it. ApplyState pushes viewport,
 * projection, colour matrix and clip to GL, and SubmitBatch relies on the program it left bound.
 * Texture ids are slot numbers plus one in the base class's table, and framebuffers_ pairs target
 * ids with their framebuffers.
 */
#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One source for both APIs; the version line is chosen when the renderer starts.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// The matrix and offset act on the texel after the vertex colour has tinted it. The clamp keeps
// the sum in range: red 0.9 with an offset of 0.2 gives 1.1 and comes out as 1. ES has no default
// float precision in fragment shaders, so the precision line is required there; desktop GLSL
// accepts it without effect.
const char* kFragment = R"(
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform mat4 uMat;
uniform vec4 uOff;
out vec4 outColor;
void main() {
    vec4 c = texture(uTex, vUV) * vColor;
    outColor = clamp(uMat * c + uOff, 0.0, 1.0);
}
)";

// The same without the colour matrix, for the usual case of none: a software rasteriser spends
// a good part of each pixel on that multiply.
const char* kPlainFragment = R"(
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    outColor = texture(uTex, vUV) * vColor;
}
)";

// Returns 0 and puts the driver's log in err when compilation fails; the shader object is then
// already deleted.
unsigned Compile(GLenum type, const char* version, const char* src, std::string& err) {
    unsigned s = glCreateShader(type);
    // The version goes first because #version must precede all other code in the joined source.
    const char* parts[] = {version, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        err = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

const char* GLRenderer::VersionLine(Api api) { return api == Api::GLES3 ? "#version 300 es\n" : "#version 330 core\n"; }

bool GLRenderer::Link(Program& p, const char* fragment) {
    std::string err;
    const char* version = VersionLine(api_);
    unsigned vs = Compile(GL_VERTEX_SHADER, version, kVertex, err);
    // The fragment shader is compiled only when the vertex shader succeeded, so err holds the
    // first failure.
    unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, version, fragment, err) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error_ = "shader: " + err;
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // An attached shader is only marked for deletion here; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int linked = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        error_ = "shader link failed";
        return false;
    }
    // The plain program has no uMat or uOff, so their locations come back as -1. ApplyState sets
    // them for full_ only.
    p.uProj = glGetUniformLocation(p.id, "uProj");
    p.uMat = glGetUniformLocation(p.id, "uMat");
    p.uOff = glGetUniformLocation(p.id, "uOff");
    // glUniform1i writes to the program in use, hence the bind. Sampler 0 matches the GL_TEXTURE0
    // unit that SubmitBatch selects.
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "uTex"), 0);
    return true;
}

GLRenderer::GLRenderer(Api api) : api_(api) {
    if (!Link(full_, kFragment) || !Link(plain_, kPlainFragment)) return;

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment. SubmitBatch can then refill the same buffer without
    // describing the layout again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // Offset 0 means Vertex has to begin with its two position floats. The u and r offsets below
    // likewise rely on u, v and r, g, b, a lying next to each other.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));

    // Multiplying by white leaves the vertex colour as it is, so this texel serves untextured
    // drawing through the same shader.
    const uint8_t whitePx[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePx);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Must be set before ApplyState, which returns at once while ok_ is false.
    ok_ = true;
    ApplyState();
}

// The GL context must still be current here. The zero checks cover a constructor that returned
// early.
GLRenderer::~GLRenderer() {
    for (auto& [id, fb] : framebuffers_) glDeleteFramebuffers(1, &fb);
    for (auto& t : textures_)
        if (t.handle) glDeleteTextures(1, &t.handle);
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (full_.id) glDeleteProgram(full_.id);
    if (plain_.id) glDeleteProgram(plain_.id);
}

// A null rgba reserves storage with undefined contents, which is how CreateTarget gets its
// texture.
TextureId GLRenderer::CreateTexture(int w, int h, const uint8_t* rgba, bool smooth) {
    unsigned t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Without clamping, linear filtering at an edge would blend in texels from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return Allocate(w, h, t);
}

void GLRenderer::UpdateTextureRegion(TextureId id, int x, int y, int w, int h, const uint8_t* rgba) {
    if (id == 0 || id > textures_.size() || !textures_[id - 1].handle || !rgba) return;
    const TextureInfo& info = textures_[id - 1].info;
    // A region that sticks out is refused whole, not cropped: in a texture 64 wide, x = 60 with w
    // = 8 reaches 68 and nothing is written.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > info.width || y + h > info.height) return;
    // Quads already batched may use the old pixels, so they are drawn before the upload.
    Flush();
    glBindTexture(GL_TEXTURE_2D, textures_[id - 1].handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GLRenderer::UpdateTexture(TextureId id, int w, int h, const uint8_t* rgba) {
    if (id == 0 || id > textures_.size() || !textures_[id - 1].handle) return;
    Flush();
    auto& rec = textures_[id - 1];
    glBindTexture(GL_TEXTURE_2D, rec.handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An equal size reuses the storage, another size reallocates it. The handle stays the same
    // either way, so the id remains valid.
    if (rec.info.width == w && rec.info.height == h)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    rec.info = {w, h};
}

TextureId GLRenderer::CreateTarget(int w, int h) {
    const TextureId id = CreateTexture(w, h, nullptr, true);
    if (!ok_ || id == 0) return id;
    unsigned fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[id - 1].handle, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &fb);
        // The id is not in framebuffers_ yet, so this releases just the texture and its slot.
        DestroyTexture(id);
        return 0;
    }
    framebuffers_.emplace_back(id, fb);
    return id;
}

// Target 0, or an id without a framebuffer, leaves fb at 0, the default framebuffer.
void GLRenderer::BindTarget(TextureId target, const Color* clear) {
    if (!ok_) return;
    unsigned fb = 0;
    for (const auto& [id, f] : framebuffers_)
        if (id == target) fb = f;
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    if (clear) {
        // glClear obeys the scissor box, so a clip still in force would leave part of the target
        // uncleared. BeginTarget calls ApplyState afterwards, which puts the clip back.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, viewW_, viewH_);
        glClearColor(clear->r, clear->g, clear->b, clear->a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void GLRenderer::DestroyTexture(TextureId id) {
    if (id == 0 || id > textures_.size()) return;
    // The waiting batch may still name this texture, so it is drawn first.
    Flush();
    for (auto it = framebuffers_.begin(); it != framebuffers_.end(); ++it)
        if (it->first == id) {
            glDeleteFramebuffers(1, &it->second);
            framebuffers_.erase(it);
            break;
        }
    auto& rec = textures_[id - 1];
    if (rec.handle) glDeleteTextures(1, &rec.handle);
    // A zero handle makes the update methods refuse this id and SubmitBatch fall back to white,
    // until Allocate gives the id to a new texture.
    rec = {};
    freeIds_.push_back(id);
}

void GLRenderer::Clear(Color c, int windowW, int windowH) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowW, windowH);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    // Brings back the viewport changed above, and applies the clip and matrix that BeginFrame has
    // just reset.
    ApplyState();
}

void GLRenderer::ApplyState() {
    if (!ok_) return;
    glViewport(viewX_, viewY_, viewW_, viewH_);
    // Column-major orthographic projection.
    float l = left_, r = right_, b = bottom_, t = top_;
    // With l = 0 and r = 800 the x scale is 0.0025 and the offset -1, so x = 400 lands at 0, the
    // centre. Passing b = 600 and t = 0 flips y, putting y = 0 at the top. Equal opposite edges
    // would divide by zero.
    float proj[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0,
                      -(r + l) / (r - l), -(t + b) / (t - b), 0, 1};
    const Program& p = matrix_ == ColorMatrix::Identity() ? plain_ : full_;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.uProj, 1, GL_FALSE, proj);
    if (&p == &full_) {
        float mat[16];
        // matrix_ stores rows of five, the fifth being the offset, while GL wants columns of four.
        // So m[1], green's share in red, goes to mat[4].
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) mat[col * 4 + row] = matrix_.m[row * 5 + col];
        glUniformMatrix4fv(p.uMat, 1, GL_FALSE, mat);
        glUniform4f(p.uOff, matrix_.m[4], matrix_.m[9], matrix_.m[14], matrix_.m[19]);
    }
    if (clip_) {
        // Map the clip rectangle from projection space to window pixels.
        auto px = [&](float x) { return viewX_ + (x - l) / (r - l) * viewW_; };
        auto py = [&](float y) { return viewY_ + (y - b) / (t - b) * viewH_; };
        // A flipped projection swaps the two ends, hence the min and max below.
        float x0 = px(clip_->x), x1 = px(clip_->x + clip_->w);
        float y0 = py(clip_->y), y1 = py(clip_->y + clip_->h);
        // Rounding outwards keeps partly covered pixels: a span from 10.3 to 20.2 becomes 10 to
        // 21, a width of 11.
        int sx = static_cast<int>(std::floor(std::min(x0, x1)));
        int sy = static_cast<int>(std::floor(std::min(y0, y1)));
        int sw = static_cast<int>(std::ceil(std::max(x0, x1))) - sx;
        int sh = static_cast<int>(std::ceil(std::max(y0, y1))) - sy;
        glEnable(GL_SCISSOR_TEST);
        // GL rejects a negative size and would keep the previous scissor box; zero lets nothing
        // through.
        glScissor(sx, sy, std::max(0, sw), std::max(0, sh));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GLRenderer::SubmitBatch(TextureId tex, const std::vector<Vertex>& verts) {
    if (!ok_) return;
    unsigned handle = white_;
    if (tex != 0 && tex <= textures_.size() && textures_[tex - 1].handle) handle = textures_[tex - 1].handle;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, handle);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Allocating anew for each batch lets the driver hand out fresh storage instead of waiting for
    // earlier draws that still read the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
}

void GLRenderer::Present() {
    // Hand the frame to the driver now. A window's swap would do it, but an offscreen surface
    // has no swap to speak of: frames would queue in the driver and memory would climb.
    if (ok_) glFlush();
}

// Gives the window-sized image with its top row first, four bytes per pixel. Batched quads are
// flushed first so that they show up in it.
bool GLRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!ok_) return false;
    Flush();
    w = windowW_;
    h = windowH_;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's first row is the bottom one.
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from both ends inwards: with h = 5, rows 0 and 4 and rows 1 and 3 trade places,
    // and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = rgba.data() + y * stride;
        uint8_t* b = rgba.data() + (h - 1 - y) * stride;
        std::copy(a, a + stride, row.data());
        std::copy(b, b + stride, a);
        std::copy(row.data(), row.data() + stride, b);
    }
    return true;
}

}  // namespace engine
