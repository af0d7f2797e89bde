/*
 * Turns GLSL sources into GL programs when a pass is first asked for, and shares shaders by name
 * through one registry. GetProgram is the way in: it keeps one slot per pass, and when the slot
 * belongs to another context it calls Link. Link puts the version prefix on both stages, tries the
 * disk cache, compiles if that has nothing, then reads the uniforms and gives samplers their
 * units. A failure is kept in the slot, so a broken pass is not compiled again until the context
 * changes.
 */
#include "engine/render/Shader.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/ShaderBinaryCache.h"

namespace sf {
namespace {

// Built on first use, so a shader may be registered while other files' statics are still being set
// up.
std::unordered_map<std::string, ShaderPtr>& Registry() {
    static std::unordered_map<std::string, ShaderPtr> registry;
    return registry;
}

// GLSL wants the version line before anything else, so pass sources must not carry one of their
// own.
std::string WithPrefix(const std::string& source, bool fragment) {
    std::string out = gl::IsGles() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                   : "#version 330 core\n";
    out += fragment ? "#define SF_FRAGMENT 1\n" : "#define SF_VERTEX 1\n";
    out += source;
    return out;
}

GLuint CompileStage(GLenum stage, const std::string& source, const std::string& shaderName, std::string& log) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled and offered one byte short, so the text ends in a zero even when the
        // driver's log is cut.
        char buffer[2048] = {};
        glGetShaderInfoLog(s, sizeof buffer - 1, nullptr, buffer);
        log = fmt::format("Shader {0}: the {1} stage does not compile: {2}", shaderName,
                          stage == GL_VERTEX_SHADER ? "vertex" : "fragment", buffer);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compiles and links; 0 (with the error logged) when either fails.
GLuint CompileAndLink(const std::string& vertex, const std::string& fragment, const std::string& name) {
    std::string log;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, name, log);
    // The fragment stage is skipped once the vertex stage has failed, so the log holds one message
    // and only vs can need deleting.
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, fragment, name, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        Log::Error(log);
        return 0;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // The hint counts only for links that come after it, so this must stay above glLinkProgram.
    ShaderBinaryCache::PrepareToStore(id);
    glLinkProgram(id);
    // Detached, the stages go at once; attached, the driver keeps them as long as the program.
    glDetachShader(id, vs);
    glDetachShader(id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(id, sizeof buffer - 1, nullptr, buffer);
        Log::Error("Shader {0} does not link: {1}", name, buffer);
        glDeleteProgram(id);
        return 0;
    }
    ShaderBinaryCache::Store(id, vertex, fragment);
    return id;
}

void Link(Shader::Program& program, const Shader::Pass& pass, const std::string& name) {
    // The prefixed texts are also what the cache is keyed by, so GLES and core programs of one
    // source never share a file.
    const std::string vertex = WithPrefix(pass.vertex, false), fragment = WithPrefix(pass.fragment, true);
    GLuint id = ShaderBinaryCache::Load(vertex, fragment);
    if (!id) id = CompileAndLink(vertex, fragment, name);
    if (!id) {
        program.failed = true;
        return;
    }
    program.id = id;
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so it is bound before the loop, and it stays bound
    // afterwards. Programs from the cache need this too, as their uniforms start at their initial
    // values.
    glUseProgram(id);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char uniformName[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof uniformName - 1, nullptr, &size, &type, uniformName);
        std::string n = uniformName;
        // Arrays are reported with an index: "u_Lights[0]" is stored as "u_Lights", the name
        // callers look up.
        if (auto bracket = n.find('['); bracket != std::string::npos) n.resize(bracket);
        GLint location = glGetUniformLocation(id, n.c_str());
        program.locations[n] = location;
        if (type == GL_SAMPLER_2D) {
            // Each sampler keeps its own texture unit for the program's life.
            glUniform1i(location, unit++);
            program.samplers.push_back({n, location, -1});
        }
    }
    // A second walk, because a texel size uniform may be listed after its sampler. One the shader
    // lacks gets -1, which glUniform calls ignore.
    for (auto& sampler : program.samplers) sampler.texelSizeLocation = program.Location(sampler.name + "_TexelSize");
}

}  // namespace

Shader::Shader(std::string name, std::vector<Pass> passes, RenderState state, std::vector<ShaderProperty> properties)
    : m_Name(std::move(name)), m_Passes(std::move(passes)), m_State(state), m_Properties(std::move(properties)) {
    // One empty slot per pass, never resized later, so pointers from GetProgram last as long as
    // the shader. A change of context rewrites what they point to.
    m_Programs.resize(m_Passes.size());
}

Shader::~Shader() {
    for (auto& p : m_Programs) {
        // A program's number means something only in its own context; in another it could name a
        // different program.
        if (p.id && p.context == gl::CurrentContext()) glDeleteProgram(p.id);
    }
}

ShaderPtr Shader::ImageEffect(std::string name, std::vector<std::string> fragmentPasses,
                              std::vector<ShaderProperty> properties) {
    std::vector<Pass> passes;
    for (auto& f : fragmentPasses) passes.push_back({shaders::kFullScreenVertex, std::move(f)});
    RenderState state;
    state.depthTest = false;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    return std::make_shared<Shader>(std::move(name), std::move(passes), state, std::move(properties));
}

ShaderPtr Shader::Find(std::string_view name) {
    static std::once_flag builtins;
    // RegisterBuiltins must not call Find, since entering the same once_flag again would deadlock.
    std::call_once(builtins, [] { shaders::RegisterBuiltins(); });
    auto it = Registry().find(std::string(name));
    return it == Registry().end() ? nullptr : it->second;
}

void Shader::Register(ShaderPtr shader) {
    if (!shader) return;
    // A later shader of the same name takes the place of the earlier one, which lives on while
    // others hold it.
    Registry()[shader->name()] = std::move(shader);
}

bool Shader::supported() const {
    if (!gl::CurrentContext()) return true;
    for (int i = 0; i < passCount(); ++i) {
        if (!GetProgram(i)) return false;
    }
    return true;
}

const Shader::Program* Shader::GetProgram(int pass) const {
    if (pass < 0 || pass >= passCount()) return nullptr;
    const std::uint32_t context = gl::CurrentContext();
    if (!context) return nullptr;
    Program& p = m_Programs[static_cast<std::size_t>(pass)];
    if (p.context != context) {
        // The old id is dropped without a delete because it belongs to the other context. The new
        // context is noted before Link runs, so a failure is remembered as well.
        p = Program{};
        p.context = context;
        Link(p, m_Passes[static_cast<std::size_t>(pass)], m_Name);
    }
    return p.failed ? nullptr : &p;
}

}  // namespace sf
