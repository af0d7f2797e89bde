/*
 * Carries out the renderer's drawing in GL. Between Begin and End, BindTarget picks the screen or
 * a render texture, SetViewport the rectangle, and Clear, Draw, DrawSky and the blits fill it. GPU
 * copies are made on first use and again after a context change or, for mesh and picture data, a
 * new version. ApplyState and BindProgram skip calls whose result is already in place, so GL state
 * they track must be changed through them or have its record updated. Render textures keep the
 * picture's top row first, the screen its bottom row, and m_Flipped tells which applies.
 */
#include "engine/render/GlDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

namespace sf {
namespace {

constexpr GLuint kModelAttribute = 4;  // a mat4: locations 4 to 7

// A handle from an earlier context is left alone: the same number may now name another texture in
// the current one.
void ReleaseTextureHandle(std::uint32_t handle, std::uint32_t context) {
    if (handle && context == gl::CurrentContext()) glDeleteTextures(1, &handle);
}

// Whether a picture is white throughout, its shapes in the alpha alone. Only large pictures
// are worth the look: a small one costs little either way.
bool WhiteWithAlpha(const Image& image) {
    if (static_cast<std::size_t>(image.width) * image.height < 256 * 256) return false;
    const std::vector<std::uint8_t>& p = image.pixels;
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
        if ((p[i] & p[i + 1] & p[i + 2]) != 255) return false;
    }
    return true;
}

// Makes or refreshes the GPU copy of a texture; a render target only gets its storage.
void UploadTexture(Texture& t) {
    const std::uint32_t context = gl::CurrentContext();
    if (t.gpuContext != context) t.gpuHandle = 0;  // the old context took it along
    // A render target that has its storage is left alone, since uploading again would wipe what
    // was drawn into it. Other textures return here while their version is unchanged, which makes
    // the call cheap enough to repeat at each bind.
    if (t.gpuHandle && (t.gpuOnly() || t.gpuVersion == t.version())) return;
    if (!t.gpuHandle) glGenTextures(1, &t.gpuHandle);
    t.gpuContext = context;
    t.gpuRelease = &ReleaseTextureHandle;
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    const bool mip = t.filter() == TextureFilter::Mipmapped && !t.gpuOnly();
    const GLint mag = t.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // A mipmapped filter on a texture with just one level makes it incomplete in GL, and it would
    // sample as black; render targets therefore fall back to plain linear filtering.
    const GLint min = mip ? GL_LINEAR_MIPMAP_LINEAR : mag;
    const GLint wrap = t.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // GL expects rows to start on multiples of 4 bytes by default; with one byte per pixel a row 5
    // wide would be read as 8, and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const void* pixels = t.gpuOnly() || t.image().pixels.empty() ? nullptr : t.image().pixels.data();
    if (t.alphaOnly()) {
        // The bytes must exist before alpha() is read and may go once glTexImage2D has copied
        // them. The swizzle makes the single channel read as white with that alpha.
        t.EnsurePicture();
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        for (int c = 0; c < 4; ++c) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + c, swizzle[c]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, std::max(1, t.width()), std::max(1, t.height()), 0, GL_RED,
                     GL_UNSIGNED_BYTE, t.alpha().empty() ? nullptr : t.alpha().data());
        t.ReleasePicture();
    } else if (pixels && WhiteWithAlpha(t.image())) {
        // White shapes over clear (the font atlas): only the alpha is kept, a quarter of
        // the memory, and read back as white with that alpha.
        const std::vector<std::uint8_t>& rgba = t.image().pixels;
        std::vector<std::uint8_t> alpha(rgba.size() / 4);  // once per upload, let go after
        for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        for (int c = 0; c < 4; ++c) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + c, swizzle[c]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width(), t.height(), 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
    } else {
        // The swizzle stays with the texture object, so it is set back here: the same handle may
        // have held an alpha-only picture before its pixels changed.
        const GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        for (int c = 0; c < 4; ++c) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + c, swizzle[c]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, t.width()), std::max(1, t.height()), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels);
    }
    if (mip) glGenerateMipmap(GL_TEXTURE_2D);
    t.gpuVersion = t.version();
}

// The Uniform overloads write to the program in use, so glUseProgram must come first. A negative
// location is skipped, which lets a program declare just the uniforms it needs.
void Uniform(const Shader::Program& p, const char* name, const Mat4& m) {
    if (int l = p.Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &m[0][0]);
}
void Uniform(const Shader::Program& p, const char* name, const Vec3& v) {
    if (int l = p.Location(name); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void Uniform(const Shader::Program& p, const char* name, const Vec4& v) {
    if (int l = p.Location(name); l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w);
}
void Uniform(const Shader::Program& p, const char* name, float v) {
    if (int l = p.Location(name); l >= 0) glUniform1f(l, v);
}
Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

std::vector<float>& Scratch() {
    static std::vector<float> scratch;
    return scratch;
}

// Sixteen-bit indices where the vertices allow, from a scratch list kept between uploads.
template <class FillBuffer>
void UploadIndices(Mesh::Gpu& g, const MeshData& d, const FillBuffer& fill) {
    // With 65535 vertices the highest index is 65534, which fits 16 bits and stays clear of 65535,
    // the usual primitive restart value for that size. The flag is kept for Draw, which needs it
    // for the index type and the byte offset.
    g.shortIndices = d.positions.size() <= 65535;
    if (!g.shortIndices) {
        fill(GL_ELEMENT_ARRAY_BUFFER, g.iboBytes, d.indices.size() * 4, d.indices.data());
        return;
    }
    static std::vector<std::uint16_t> shorts;
    shorts.assign(d.indices.begin(), d.indices.end());
    fill(GL_ELEMENT_ARRAY_BUFFER, g.iboBytes, shorts.size() * 2, shorts.data());
}

}  // namespace

GlDevice::GlDevice() {
    m_White = std::make_shared<Texture>(Image(1, 1, Color{1, 1, 1, 1}), TextureFilter::Nearest, TextureWrap::Repeat, "white");
    m_Copy = Material::Create("ImageEffect/Copy", "copy");
    m_Sky = Shader::Find("Hidden/Sky");
}

GlDevice::~GlDevice() {
    // Names may be deleted only in the context that made them; in another one the same numbers
    // could belong to live objects.
    if (m_Context && m_Context == gl::CurrentContext()) {
        for (void* fence : m_FrameFences) {
            if (fence) glDeleteSync(static_cast<GLsync>(fence));
        }
        if (m_EmptyVao) glDeleteVertexArrays(1, &m_EmptyVao);
        if (m_InstanceBuffer) glDeleteBuffers(1, &m_InstanceBuffer);
    }
}

void GlDevice::Reset() {
    // Everything named here belonged to a context that is gone; forget it without deleting.
    m_EmptyVao = 0;
    m_InstanceBuffer = 0;
    m_InstanceBytes = 0;
    // A new context can hand out the same program ids, and a kept stamp would make such a program
    // look as if its frame uniforms were already set.
    m_ProgramFrameStamp.clear();
    m_Temporaries.clear();
    for (void*& fence : m_FrameFences) fence = nullptr;
}

bool GlDevice::Begin(int screenWidth, int screenHeight) {
    const std::uint32_t context = gl::CurrentContext();
    if (!context) return false;
    if (context != m_Context) {
        Reset();
        m_Context = context;
    }
    if (!m_EmptyVao) glGenVertexArrays(1, &m_EmptyVao);
    if (!m_InstanceBuffer) glGenBuffers(1, &m_InstanceBuffer);
    // End puts new fences last and shifts the others down, so slot 0 holds the oldest. Waiting on
    // it limits how far the CPU runs ahead: with kFramesInFlight at 2, frame 3 would wait for the
    // GPU to finish frame 1. An empty slot means too few frames have ended yet to wait for one.
    if (void* oldest = m_FrameFences[0]) {
        auto fence = static_cast<GLsync>(oldest);
        constexpr GLuint64 kSecond = 1000000000ull;  // a lost frame must not hang the game
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
        glDeleteSync(fence);
        m_FrameFences[0] = nullptr;
    }
    m_ScreenWidth = screenWidth;
    m_ScreenHeight = screenHeight;
    m_State = State{};
    // No program has id 0, so the first draw binds its program and material afresh even if other
    // code changed them since the last frame.
    m_LastProgram = 0;
    m_LastMaterial = nullptr;
    drawCalls = 0;
    triangles = 0;
    glDisable(GL_SCISSOR_TEST);
    glDepthFunc(GL_LEQUAL);
    return true;
}

void GlDevice::End() {
    // A texture still in use is taken back, so a pointer from Acquire is good only until End. Idle
    // ones are dropped at the 31st End after their last use.
    for (auto& t : m_Temporaries) {
        if (t.inUse) {
            Log::Warning("An image effect kept a temporary render texture past the frame");
            t.inUse = false;
        }
        ++t.idleFrames;
    }
    std::erase_if(m_Temporaries, [](const Temporary& t) { return t.idleFrames > 30; });
    glBindVertexArray(0);
    if (m_FrameFences[0]) glDeleteSync(static_cast<GLsync>(m_FrameFences[0]));  // End without Begin
    for (int i = 1; i < kFramesInFlight; ++i) m_FrameFences[i - 1] = m_FrameFences[i];
    m_FrameFences[kFramesInFlight - 1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // the rasteriser starts on this frame while the next one is prepared
}

void GlDevice::EnsureTarget(const RenderTexture& target) {
    Texture& colour = *target.texture();
    const std::uint32_t context = gl::CurrentContext();
    if (target.gpu.context != context) target.gpu = {};
    UploadTexture(colour);
    if (target.gpu.fbo) return;
    target.gpu.context = context;
    glGenFramebuffers(1, &target.gpu.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.gpu.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.gpuHandle, 0);
    if (target.hasDepth()) {
        glGenRenderbuffers(1, &target.gpu.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.gpu.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.gpu.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render texture {0} ({1}x{2}) cannot be drawn into", colour.name(), target.width(), target.height());
    }
    // Building a target must not redirect drawing in progress, so the framebuffer of the target in
    // use comes back.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Target ? m_Target->gpu.fbo : 0);
}

void GlDevice::BindTarget(const RenderTexture* target) {
    if (target) {
        EnsureTarget(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, target->gpu.fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    m_Target = target;
    // A render texture keeps the picture's top row at texel row 0, like an Image, so what is drawn
    // into it is upside down in GL's terms. SetViewport and ApplyState read this flag; the
    // matrices used for drawing have to match it.
    m_Flipped = target != nullptr;
}

void GlDevice::SetViewport(const PixelRect& r) {
    const int targetHeight = m_Target ? m_Target->height() : m_ScreenHeight;
    // On a flipped target the rectangle is counted from the other edge: with a height of 720, the
    // bottom quarter (y 0, height 180) starts at row 540. The scissor box is set alongside because
    // Clear depends on it.
    const int y = m_Flipped ? targetHeight - r.y - r.height : r.y;
    glViewport(r.x, y, r.width, r.height);
    glScissor(r.x, y, r.width, r.height);
}

void GlDevice::Clear(bool colour, Color c, bool depth) {
    if (!colour && !depth) return;
    // glClear ignores the viewport, so the scissor test confines it to the rectangle SetViewport
    // set; without it a camera drawing into a corner would wipe the whole target. It goes off
    // again because the blit in CopyScreenRect would be cut too.
    glEnable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (colour) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, which an earlier draw without depth writes may have left
        // off. Turning it on bypasses ApplyState, so the record is updated with it.
        glDepthMask(GL_TRUE);
        m_State.depthWrite = 1;
        // glClearDepthf is GLES and GL 4.1; a GL 3.3 driver has only the double form.
        if (gl::IsGles()) glClearDepthf(1.0f);
        else glClearDepth(1.0);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

// Each setting goes to GL only when it differs from m_State, the record of what GL holds.
// forceNoDepth turns off both the depth test and the writes without touching the material's own
// state, for draws that must ignore depth.
void GlDevice::ApplyState(const RenderState& s, bool forceNoDepth) {
    const int blend = static_cast<int>(s.blend);
    if (blend != m_State.blend) {
        m_State.blend = blend;
        switch (s.blend) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5. This matters when a
            // render texture is later blended itself.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        }
    }
    const int cull = static_cast<int>(s.cull);
    if (cull != m_State.cull) {
        m_State.cull = cull;
        if (s.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    // Meshes are clockwise seen from the front; a render texture is drawn upside down.
    const int front = m_Flipped ? 1 : 0;
    if (front != m_State.frontFace) {
        m_State.frontFace = front;
        glFrontFace(m_Flipped ? GL_CCW : GL_CW);
    }
    const int test = s.depthTest && !forceNoDepth ? 1 : 0;
    if (test != m_State.depthTest) {
        m_State.depthTest = test;
        if (test) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
    }
    const int write = s.depthWrite && !forceNoDepth ? 1 : 0;
    if (write != m_State.depthWrite) {
        m_State.depthWrite = write;
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void GlDevice::BindTexture(int unit, Texture* texture) {
    // The unit is chosen before the upload, because UploadTexture binds the texture too and would
    // otherwise replace the one on the previous unit.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    UploadTexture(*texture);
    glBindTexture(GL_TEXTURE_2D, texture->gpuHandle);
}

void GlDevice::BindProgram(const Shader::Program& program, const Material* material, const Texture* mainTexture) {
    if (program.id != m_LastProgram) {
        glUseProgram(program.id);
        m_LastProgram = program.id;
        m_LastMaterial = nullptr;
    }
    // Frame uniforms are sent once per program for each stamp, so changing the view or light
    // within a frame needs a new stamp to take effect.
    auto& stamp = m_ProgramFrameStamp[program.id];
    if (stamp != m_Frame.stamp) {
        stamp = m_Frame.stamp;
        Uniform(program, "u_ViewProj", m_Frame.viewProjection);
        Uniform(program, "u_View", m_Frame.view);
        Uniform(program, "u_CameraPos", m_Frame.cameraPosition);
        Uniform(program, "u_LightDir", m_Frame.lightDirection);
        Uniform(program, "u_LightColor", m_Frame.lightColor);
        Uniform(program, "u_Ambient", m_Frame.ambient);
        Uniform(program, "u_FogColor", m_Frame.fogColor);
        Uniform(program, "u_FogParams", m_Frame.fogParams);
        Uniform(program, "u_Time", m_Frame.time);
    }
    // The same material at the same version has its uniforms and textures in place. A draw with a
    // main texture skips this shortcut and also clears m_LastMaterial, because its texture
    // replaces the material's own and the next draw must bind afresh.
    if (!mainTexture && material == m_LastMaterial && material && material->version() == m_LastMaterialVersion) return;
    m_LastMaterial = mainTexture ? nullptr : material;
    m_LastMaterialVersion = material ? material->version() : 0;
    if (material) {
        for (const ShaderProperty& p : material->properties()) {
            if (p.kind == ShaderProperty::Kind::Texture) continue;
            const int l = program.Location(p.name);
            if (l < 0) continue;
            if (p.kind == ShaderProperty::Kind::Float) glUniform1f(l, p.value.x);
            else glUniform4f(l, p.value.x, p.value.y, p.value.z, p.value.w);
        }
    }
    int unit = 0;
    // Units are handed out in sampler order, which has to agree with the units the shader's
    // samplers were set to. A given main texture wins over the material's, and a sampler left
    // without a texture reads white.
    for (const auto& sampler : program.samplers) {
        Texture* t = nullptr;
        TexturePtr held;
        if (mainTexture && sampler.name == "_MainTex") {
            t = const_cast<Texture*>(mainTexture);
        } else if (material) {
            held = material->GetTexture(sampler.name);
            t = held.get();
        }
        if (!t) t = m_White.get();
        BindTexture(unit++, t);
        if (sampler.texelSizeLocation >= 0) {
            const float w = static_cast<float>(std::max(1, t->width())), h = static_cast<float>(std::max(1, t->height()));
            glUniform4f(sampler.texelSizeLocation, 1.0f / w, 1.0f / h, w, h);
        }
    }
}

bool GlDevice::PrepareMesh(const Mesh& mesh) {
    const MeshData& d = mesh.data();
    if (d.positions.empty() || d.indices.empty()) return false;
    auto& g = mesh.gpu;
    if (g.context != m_Context) g = {};
    if (g.vao && g.version == mesh.version()) return true;
    if (!g.vao) {
        g.context = m_Context;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // No bytes held yet means the attribute layout is still unset. The vertex array remembers
    // layout and index buffer, so a refill replaces only the data.
    const bool fresh = g.vboBytes == 0;
    glBindVertexArray(g.vao);
    const std::size_t n = d.positions.size();
    std::vector<float>& v = Scratch();
    v.resize(n * 12);
    for (std::size_t i = 0; i < n; ++i) {
        float* o = &v[i * 12];
        const Vec3 p = d.positions[i];
        // Streams shorter than the positions are filled in: normals point up, texture coordinates
        // are zero and colours white. A vertex is then 12 floats, 48 bytes, the layout given to GL
        // below.
        const Vec3 nrm = i < d.normals.size() ? d.normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2(0);
        const Color c = i < d.colors.size() ? d.colors[i] : Color{1, 1, 1, 1};
        const float values[12] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::memcpy(o, values, sizeof values);
    }
    // A mesh refilled with as many vertices and indices (a pooled terrain chunk) keeps its
    // buffers: new storage each time would cost the driver an allocation per refill.
    const auto Fill = [](GLenum target, std::size_t& held, std::size_t bytes, const void* data) {
        if (held == bytes) {
            glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        } else {
            glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
            held = bytes;
        }
    };
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    Fill(GL_ARRAY_BUFFER, g.vboBytes, v.size() * sizeof(float), v.data());
    if (!fresh) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        UploadIndices(g, d, Fill);
        g.version = mesh.version();
        return true;
    }
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    UploadIndices(g, d, Fill);
    g.version = mesh.version();
    return true;
}

bool GlDevice::PrepareDynamic(const DynamicMesh& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return false;
    auto& g = mesh.gpu;
    if (g.context != m_Context) g = {};
    if (!g.vao) {
        g.context = m_Context;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const GLsizei stride = sizeof(DynamicVertex);
        static_assert(sizeof(DynamicVertex) == 9 * sizeof(float));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glDisableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    }
    glBindVertexArray(g.vao);
    if (g.version != mesh.version()) {
        // Stores grow but do not shrink: after 1000 vertices (36000 bytes), a refill with 400
        // writes 14400 bytes into a store of the same 36000. Draw counts indices from the mesh, so
        // the unused tail is not read.
        const std::size_t vb = mesh.vertices.size() * sizeof(DynamicVertex), ib = mesh.indices.size() * 4;
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // A fresh store each time, so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max(vb, g.vboBytes)), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), mesh.vertices.data());
        g.vboBytes = std::max(vb, g.vboBytes);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max(ib, g.iboBytes)), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), mesh.indices.data());
        g.iboBytes = std::max(ib, g.iboBytes);
        g.version = mesh.version();
    }
    return true;
}

// Attribute arrays and divisors are recorded in the vertex array bound at the time, so the mesh's
// own must be bound before this call.
void GlDevice::SetModel(const DrawCommand& c) {
    if (c.instances && c.instanceCount > 0) {
        const std::size_t bytes = c.instanceCount * sizeof(Mat4);
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
        if (bytes > m_InstanceBytes) {
            m_InstanceBytes = std::max(bytes, m_InstanceBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_InstanceBytes), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), c.instances);
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kModelAttribute + i);
            glVertexAttribPointer(kModelAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  reinterpret_cast<void*>(i * sizeof(Vec4)));
            glVertexAttribDivisor(kModelAttribute + i, 1);
        }
    } else {
        // One matrix for the whole draw: the attribute's constant value.
        for (GLuint i = 0; i < 4; ++i) {
            // The same mesh may have been drawn instanced before, with these arrays left on in its
            // vertex array; they would override the constant.
            glDisableVertexAttribArray(kModelAttribute + i);
            glVertexAttrib4fv(kModelAttribute + i, &c.model[static_cast<int>(i)][0]);
        }
    }
}

void GlDevice::Draw(const DrawCommand& c, bool forceNoDepth) {
    if (!c.material || !c.material->shader()) return;
    const Shader::Program* program = c.material->shader()->GetProgram(0);
    if (!program) return;
    if (c.mesh) {
        if (c.range.indexCount == 0 || !PrepareMesh(*c.mesh)) return;
    } else if (c.dynamic) {
        if (!PrepareDynamic(*c.dynamic)) return;
    } else {
        return;
    }
    ApplyState(c.material->state, forceNoDepth);
    BindProgram(*program, c.material, nullptr);
    if (c.mesh) {
        const auto& g = c.mesh->gpu;
        glBindVertexArray(g.vao);
        SetModel(c);
        const GLenum type = g.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        // glDrawElements takes a byte offset into the index buffer: a range starting at index 300
        // begins at byte 600 with short indices, at 1200 with long ones.
        const auto offset = reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.range.firstIndex) * (g.shortIndices ? 2 : 4));
        const auto count = static_cast<GLsizei>(c.range.indexCount);
        const std::uint32_t copies = c.instances ? c.instanceCount : 1;
        if (c.instances) glDrawElementsInstanced(GL_TRIANGLES, count, type, offset, static_cast<GLsizei>(copies));
        else glDrawElements(GL_TRIANGLES, count, type, offset);
        triangles += static_cast<std::uint64_t>(count / 3) * copies;
    } else {
        glBindVertexArray(c.dynamic->gpu.vao);
        SetModel(c);
        glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
        const auto count = static_cast<GLsizei>(c.dynamic->indices.size());
        glDrawElements(c.lines ? GL_LINES : GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        if (!c.lines) triangles += static_cast<std::uint64_t>(count / 3);
    }
    ++drawCalls;
}

void GlDevice::DrawSky(const SkySettings& sky, const Mat4& inverseViewProjection, const Vec3& eye, float floor) {
    const Shader::Program* p = m_Sky ? m_Sky->GetProgram(0) : nullptr;
    if (!p) return;
    ApplyState(m_Sky->state(), false);
    if (p->id != m_LastProgram) {
        glUseProgram(p->id);
        m_LastProgram = p->id;
        m_LastMaterial = nullptr;
    }
    Uniform(*p, "u_InvViewProj", inverseViewProjection);
    Uniform(*p, "u_SkyEye", eye);
    Uniform(*p, "u_SkyTop", ToVec4(sky.top));
    Uniform(*p, "u_SkyHorizon", ToVec4(sky.horizon));
    Uniform(*p, "u_SkyGround", ToVec4(sky.ground));
    Uniform(*p, "u_SkyExponent", sky.exponent);
    constexpr int kGrid = 24;
    Uniform(*p, "u_SkyGrid", static_cast<float>(kGrid));
    Uniform(*p, "u_SkyFloor", floor);
    glBindVertexArray(m_EmptyVao);
    // No vertex buffers are bound: the shader has to make positions from the vertex number, for a
    // grid of 24 x 24 cells with two triangles each, 3456 vertices. Core GL still wants a vertex
    // array bound, hence the empty one.
    glDrawArrays(GL_TRIANGLES, 0, kGrid * kGrid * 6);
    ++drawCalls;
}

// Gives image effects an ordinary destination that means the screen: BlitTo recognises it and
// draws into rect instead. It takes the rectangle's size and is built anew when that changes,
// which ends earlier pointers to it. It holds no picture to read.
RenderTexture* GlDevice::ScreenStandIn(const PixelRect& rect) {
    if (!m_ScreenStandIn || m_ScreenStandIn->width() != rect.width || m_ScreenStandIn->height() != rect.height) {
        m_ScreenStandIn = std::make_unique<RenderTexture>(rect.width, rect.height, false, TextureFilter::Linear, "screen");
    }
    m_StandInRect = rect;
    return m_ScreenStandIn.get();
}

void GlDevice::BlitTo(const RenderTexture& source, const RenderTexture* destination, const PixelRect& rect,
                      const Material* material, int pass) {
    if (&source == m_ScreenStandIn.get()) {
        Log::Error("An image effect read the screen it draws into; the picture is left as it is");
        return;
    }
    PixelRect into = rect;
    // Aiming at the screen swaps in the rectangle remembered by ScreenStandIn; the one passed in
    // is set aside, as it may be counted from the texture's own corner.
    if (destination && destination == m_ScreenStandIn.get()) {
        destination = nullptr;
        into = m_StandInRect;
    }
    EnsureTarget(source);
    BindTarget(destination);
    SetViewport(into);
    const Material* m = material ? material : m_Copy.get();
    const Shader::Program* p = m->shader() ? m->shader()->GetProgram(pass) : nullptr;
    // A material whose shader or pass has no program falls back to a plain copy, so a chain of
    // effects still passes the picture on.
    if (!p) {
        m = m_Copy.get();
        p = m->shader()->GetProgram(0);
        if (!p) return;
    }
    RenderState state;
    state.cull = CullMode::Off;
    state.depthTest = false;
    state.depthWrite = false;
    ApplyState(state, true);
    BindProgram(*p, m, source.texture().get());
    // Between two render textures the rows already run the same way; going to the screen they must
    // be turned over.
    Uniform(*p, "u_FlipY", destination ? 0.0f : 1.0f);
    glBindVertexArray(m_EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
}

void GlDevice::Blit(const RenderTexture& source, RenderTexture& destination, const Material* material, int pass) {
    BlitTo(source, &destination, {0, 0, destination.width(), destination.height()}, material, pass);
}

void GlDevice::CopyScreenRect(const PixelRect& r, RenderTexture& destination) {
    EnsureTarget(destination);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.gpu.fbo);
    // Upside down: the texture keeps the picture's top row first.
    glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, 0, destination.height(), destination.width(), 0,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    BindTarget(&destination);
}

Image GlDevice::ReadScreen() {
    Image image(m_ScreenWidth, m_ScreenHeight);
    if (image.empty()) return image;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Target = nullptr;
    m_Flipped = false;
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(image.pixels.size());
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // glReadPixels gives the bottom row first and an Image starts at the top, so rows are copied
    // in reverse: in a picture 720 high, row 0 comes from row 719.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * stride],
                    &rows[static_cast<std::size_t>(image.height - 1 - y) * stride], stride);
    }
    // What a player sees is opaque, whatever alpha blending left in the buffer.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

Image GlDevice::ReadTexture(const RenderTexture& texture) {
    Image image(texture.width(), texture.height());
    BindTarget(&texture);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // No reversal is needed, since a render texture already holds its top row first; alpha is kept
    // as drawn. The texture stays bound as the target afterwards.
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

RenderTexture* GlDevice::Acquire(int width, int height, TextureFilter filter, bool depth) {
    width = std::max(1, width);
    height = std::max(1, height);
    for (auto& t : m_Temporaries) {
        // Only an exact match in size, filter and depth is reused. The picture still holds what
        // the last user drew, so clear or cover it.
        if (!t.inUse && t.depth == depth && t.filter == filter && t.texture->width() == width &&
            t.texture->height() == height) {
            t.inUse = true;
            t.idleFrames = 0;
            return t.texture.get();
        }
    }
    m_Temporaries.push_back({std::make_unique<RenderTexture>(width, height, depth, filter, "temporary"), filter, depth,
                             true, 0});
    return m_Temporaries.back().texture.get();
}

RenderTexture* GlDevice::GetTemporary(int width, int height, TextureFilter filter) {
    return Acquire(width, height, filter, false);
}

RenderTexture* GlDevice::GetTemporaryWithDepth(int width, int height) {
    return Acquire(width, height, TextureFilter::Linear, true);
}

void GlDevice::ReleaseTemporary(RenderTexture* texture) {
    // A texture not from the pool is ignored. Releasing restarts the idle count and lets another
    // Acquire in the same frame take the texture over.
    for (auto& t : m_Temporaries) {
        if (t.texture.get() == texture) {
            t.inUse = false;
            t.idleFrames = 0;
        }
    }
}

}  // namespace sf
