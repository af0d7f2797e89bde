// A shader: GLSL source for one or more passes, the render state it draws with by default
// and the named properties (with defaults) that a material made from it starts with.
// One source serves GL 3.3 core and GLES 3.0: the version and precision lines are added
// when the source is compiled. Properties reach the GLSL as uniforms of the same name
// ("_Color", "_TintColor", "_MainTex"); a sampler the material leaves unset reads white.
//
// Vertex inputs every mesh shader may use: a_Position (0), a_Normal (1), a_UV (2),
// a_Color (3), a_Model (4-7, the object's matrix: per instance when instanced).
// Uniforms the renderer sets: u_ViewProj, u_View, u_CameraPos, u_LightDir (towards the
// light), u_LightColor, u_Ambient, u_FogColor, u_FogParams (start, end, density, mode:
// 0 off, 1 linear, 2 exp, 3 exp2), u_Time; image effects also get _MainTex (the picture),
// _MainTex_TexelSize (1/w, 1/h, w, h) and u_FlipY.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace sf {

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Back, Front, Off };

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    // Draw order: below 2500 opaque (front to back), from 2500 transparent (back to front).
    int queue = 2000;
};

inline constexpr int kTransparentQueue = 2500;

struct ShaderProperty {
    enum class Kind { Float, Color, Vector, Texture };
    std::string name;
    Kind kind = Kind::Float;
    Vec4 value{0};         // a float in x; a colour as r, g, b, a
    TexturePtr texture;

    static ShaderProperty Float(std::string name, float v) { return {std::move(name), Kind::Float, Vec4(v, 0, 0, 0), {}}; }
    static ShaderProperty Colour(std::string name, Color c) { return {std::move(name), Kind::Color, Vec4(c.r, c.g, c.b, c.a), {}}; }
    static ShaderProperty Vector(std::string name, Vec4 v) { return {std::move(name), Kind::Vector, v, {}}; }
    static ShaderProperty Tex(std::string name) { return {std::move(name), Kind::Texture, Vec4(0), {}}; }
};

class Shader {
public:
    struct Pass {
        std::string vertex;
        std::string fragment;
    };

    Shader(std::string name, std::vector<Pass> passes, RenderState state = {},
           std::vector<ShaderProperty> properties = {});
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // An image effect: only fragment sources; the vertex stage covers the screen and
    // passes v_UV.
    static std::shared_ptr<Shader> ImageEffect(std::string name, std::vector<std::string> fragmentPasses,
                                               std::vector<ShaderProperty> properties = {});

    // A built-in shader or one registered by the game; none when there is no such name.
    // Built-ins: "Lit", "Unlit", "VertexColor", "Particles/Additive", "Particles/Alpha",
    // "UI", "Terrain", "ImageEffect/Copy", "ImageEffect/Tint", "ImageEffect/Blur" (2 passes).
    static std::shared_ptr<Shader> Find(std::string_view name);
    static void Register(std::shared_ptr<Shader> shader);

    const std::string& name() const { return m_Name; }
    int passCount() const { return static_cast<int>(m_Passes.size()); }
    const Pass& pass(int i) const { return m_Passes[static_cast<std::size_t>(i)]; }
    const RenderState& state() const { return m_State; }
    const std::vector<ShaderProperty>& properties() const { return m_Properties; }

    // Whether every pass compiles here. Before a GL context exists it is assumed to; once a
    // pass failed in the current context it is false (the failure is logged once).
    bool supported() const;

    // --- the renderer's side
    struct Program {
        std::uint32_t id = 0;
        std::uint32_t context = 0;
        bool failed = false;
        std::unordered_map<std::string, int> locations;  // every active uniform
        struct Sampler {
            std::string name;
            int location = -1;
            int texelSizeLocation = -1;  // name + "_TexelSize", when the shader has it
        };
        std::vector<Sampler> samplers;  // in texture-unit order
        int Location(const std::string& name) const {
            auto it = locations.find(name);
            return it == locations.end() ? -1 : it->second;
        }
    };
    // The compiled pass for the current context, compiled on first use; none if it failed.
    const Program* GetProgram(int pass) const;

private:
    std::string m_Name;
    std::vector<Pass> m_Passes;
    RenderState m_State;
    std::vector<ShaderProperty> m_Properties;
    mutable std::vector<Program> m_Programs;
};

using ShaderPtr = std::shared_ptr<Shader>;

namespace shaders {
// The GLSL shared by the built-in shaders, for game shaders that want the same lighting
// and fog: functions SF_Lambert(normal) and SF_Fog(colour, viewDistance).
extern const char* const kLightingAndFog;
// The vertex stage of image effects.
extern const char* const kFullScreenVertex;
void RegisterBuiltins();
}  // namespace shaders

}  // namespace sf
