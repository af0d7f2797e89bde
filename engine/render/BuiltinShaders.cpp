// The engine's own shaders. Written in the GLSL that GL 3.3 core and GLES 3.0 share.
#include "engine/render/Shader.h"

namespace sf::shaders {

// Put in front of whichever stage does the lighting and fog. SF_Lambert normalises the normal,
// which interpolation shortens, but not u_LightDir: that must be a unit vector pointing towards
// the light. u_FogParams holds start, end, density and mode in x, y, z and w; adding 0.5 rounds
// the mode to a whole number, and a mode other than 1, 2 or 3 means no fog. Linear fog from 100 to
// 300 gives (300 - 150) / 200 = 0.75 at distance 150, and the 0.0001 prevents a division by zero
// when start and end are equal.
const char* const kLightingAndFog = R"(
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
vec3 SF_Lambert(vec3 n) {
    return u_Ambient + u_LightColor * max(dot(normalize(n), u_LightDir), 0.0);
}
// 1 where there is no fog, 0 where the fog hides everything.
float SF_FogFactor(float d) {
    int mode = int(u_FogParams.w + 0.5);
    if (mode == 1) return clamp((u_FogParams.y - d) / max(u_FogParams.y - u_FogParams.x, 0.0001), 0.0, 1.0);
    if (mode == 2) return exp(-u_FogParams.z * d);
    if (mode == 3) { float k = u_FogParams.z * d; return exp(-k * k); }
    return 1.0;
}
vec3 SF_Fog(vec3 c, float d) { return mix(u_FogColor.rgb, c, SF_FogFactor(d)); }
)";

// Covers the screen with one triangle and no vertex buffer. Vertices 0, 1 and 2 give p = (0,0),
// (2,0) and (0,2), so the positions are (-1,-1), (3,-1) and (-1,3); the part on screen has v_UV
// from 0 to 1. u_FlipY turns only the texture lookup upside down, not the triangle.
const char* const kFullScreenVertex = R"(
uniform float u_FlipY;
out vec2 v_UV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    if (u_FlipY > 0.5) v_UV.y = 1.0 - v_UV.y;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {

// a_Model is a mat4 attribute and takes locations 4 to 7, so no other attribute may use those.
// Rotating the normal by mat3(a_Model) suits rotation and uniform scale, and its length is put
// right later in SF_Lambert. v_Distance is the straight distance to the camera rather than depth,
// so fog at a vertex stays the same when the camera only turns.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 a_Model;
uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out float v_Distance;
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_Normal = mat3(a_Model) * a_Normal;
    v_UV = a_UV;
    v_Color = a_Color;
    v_Distance = length(world.xyz - u_CameraPos);
    gl_Position = u_ViewProj * world;
}
)";

// These inputs must match kMeshVertex's outputs in name and type, or the program will not link.
const char* const kMeshFragmentInputs = R"(
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in float v_Distance;
layout(location = 0) out vec4 o_Color;
)";

// The order matters: GLSL wants functions and inputs declared before the body that uses them.
std::string Fragment(const char* body) { return std::string(kLightingAndFog) + kMeshFragmentInputs + body; }

// Emission is added after the lighting, so it shows in the dark, but before the fog, so it still
// fades with distance. Fog leaves alpha alone.
const char* const kLit = R"(
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTex;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 c = albedo.rgb * SF_Lambert(v_Normal) + _EmissionColor.rgb;
    o_Color = vec4(SF_Fog(c, v_Distance), albedo.a);
}
)";

const char* const kUnlit = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
    o_Color = vec4(SF_Fog(c.rgb, v_Distance), c.a);
}
)";

// Samples no texture, so a mesh drawn with it needs no meaningful UVs.
const char* const kVertexColor = R"(
uniform vec4 _Color;
void main() {
    vec4 c = _Color * v_Color;
    o_Color = vec4(SF_Fog(c.rgb, v_Distance), c.a);
}
)";

// Additive light fades to nothing in fog rather than to the fog's colour.
const char* const kParticleAdditive = R"(
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
void main() {
    vec4 c = 2.0 * v_Color * _TintColor * texture(_MainTex, v_UV);
    o_Color = vec4(c.rgb * c.a * SF_FogFactor(v_Distance), 1.0);
}
)";

// The factor 2 lets a tint of 0.5 mean "unchanged" and a tint of 1 double the brightness. Doubling
// can push alpha past 1 (2 * 0.8 * 0.9 = 1.44), hence the clamp before blending.
const char* const kParticleAlpha = R"(
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
void main() {
    vec4 c = 2.0 * v_Color * _TintColor * texture(_MainTex, v_UV);
    o_Color = vec4(SF_Fog(c.rgb, v_Distance), clamp(c.a, 0.0, 1.0));
}
)";

// Neither lit nor fogged: v_Distance is ignored, so an element keeps its colours wherever it is
// placed.
const char* const kUi = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    o_Color = texture(_MainTex, v_UV) * _Color * v_Color;
}
)";

// Terrain: coloured, lit and fogged per vertex. A battle terrain covers most of the screen,
// and a fragment stage that only passes a colour on is what a software rasteriser (and a
// low-end phone) can fill at 60 frames a second. a_UV.x carries the height that picks the
// colour (skirts keep their top's).
const char* const kTerrainVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in mat4 a_Model;
uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform vec4 _LowColor;
uniform vec4 _HighColor;
uniform vec4 _SlopeColor;
uniform vec4 _SnowColor;
uniform float _HeightLow;
uniform float _HeightHigh;
uniform float _SnowHeight;
uniform float _SlopeStart;
out vec3 v_Color;
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    vec3 n = normalize(a_Normal);
    float h = a_UV.x;
    vec3 c = mix(_LowColor.rgb, _HighColor.rgb, smoothstep(_HeightLow, _HeightHigh, h));
    c = mix(c, _SlopeColor.rgb, 1.0 - smoothstep(_SlopeStart - 0.08, _SlopeStart + 0.08, n.y));
    c = mix(c, _SnowColor.rgb, smoothstep(_SnowHeight, _SnowHeight + 60.0, h) * smoothstep(0.55, 0.75, n.y));
    v_Color = SF_Fog(c * SF_Lambert(n), length(world.xyz - u_CameraPos));
    gl_Position = u_ViewProj * world;
}
)";

// Declares its own input because kTerrainVertex writes a vec3 v_Color, while kMeshFragmentInputs
// expects a vec4.
const char* const kTerrainFragment = R"(
in vec3 v_Color;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(v_Color, 1.0); }
)";

// v_UV pairs with the output of kFullScreenVertex. The blurs use x and y of _MainTex_TexelSize as
// the step from one texel to the next.
const char* const kEffectInputs = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
layout(location = 0) out vec4 o_Color;
)";

std::string Effect(const char* body) { return std::string(kEffectInputs) + body; }

const char* const kCopy = R"(
void main() { o_Color = texture(_MainTex, v_UV); }
)";

// The strength is _Amount times the tint's alpha: 0.5 and 0.5 move the colour a quarter of the
// way. Only _Amount is clamped, and the image's own alpha is kept.
const char* const kTint = R"(
uniform vec4 _TintColor;
uniform float _Amount;
void main() {
    vec4 c = texture(_MainTex, v_UV);
    o_Color = vec4(mix(c.rgb, _TintColor.rgb, clamp(_Amount, 0.0, 1.0) * _TintColor.a), c.a);
}
)";

// The weights add up to one (0.4026 + 2 * 0.2442 + 2 * 0.0545), so a flat area keeps its
// brightness; changing one means rebalancing the others. _BlurSize spreads the same five reads
// further apart: at 1 they reach two texels to each side, at 2 they reach four.
const char* const kBlurHorizontal = R"(
uniform float _BlurSize;
void main() {
    vec2 d = vec2(_MainTex_TexelSize.x * _BlurSize, 0.0);
    o_Color = texture(_MainTex, v_UV) * 0.4026
            + (texture(_MainTex, v_UV + d) + texture(_MainTex, v_UV - d)) * 0.2442
            + (texture(_MainTex, v_UV + 2.0 * d) + texture(_MainTex, v_UV - 2.0 * d)) * 0.0545;
}
)";

// Blurring each axis on its own takes 5 + 5 reads where a 5 by 5 kernel would take 25. The weights
// must stay equal to the horizontal ones, or the blur stretches along one axis.
const char* const kBlurVertical = R"(
uniform float _BlurSize;
void main() {
    vec2 d = vec2(0.0, _MainTex_TexelSize.y * _BlurSize);
    o_Color = texture(_MainTex, v_UV) * 0.4026
            + (texture(_MainTex, v_UV + d) + texture(_MainTex, v_UV - d)) * 0.2442
            + (texture(_MainTex, v_UV + 2.0 * d) + texture(_MainTex, v_UV - 2.0 * d)) * 0.0545;
}
)";

// The sky: a grid over the screen at the far plane, drawn after opaque geometry so it only
// fills what nothing else covered. Each grid point works out its direction from the eye and
// its colour; the fragment stage only passes the colour on, which keeps a full-screen sky
// cheap on a software rasteriser and on phones.
const char* const kSkyVertex = R"(
uniform mat4 u_InvViewProj;
uniform vec3 u_SkyEye;
uniform vec4 u_SkyTop;
uniform vec4 u_SkyHorizon;
uniform vec4 u_SkyGround;
uniform float u_SkyExponent;
uniform float u_SkyGrid;
uniform float u_SkyFloor;
out vec3 v_Color;
vec3 SkyRay(vec2 p) {
    vec4 far = u_InvViewProj * vec4(p, 1.0, 1.0);
    return normalize((far.xyz - u_SkyEye * far.w) * sign(far.w));
}
void main() {
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    int columns = int(u_SkyGrid);
    vec2 at = vec2(float(cell - (cell / columns) * columns), float(cell / columns));
    // Two triangles a quad: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
    vec2 offsets[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
    vec2 p = (at + offsets[corner]) / u_SkyGrid * 2.0 - 1.0;
    // A cell whose rays all point below the floor only has ground in front of it: it is
    // collapsed to nothing rather than filled and rejected pixel by pixel.
    vec2 lo = at / u_SkyGrid * 2.0 - 1.0, hi = (at + 1.0) / u_SkyGrid * 2.0 - 1.0;
    float highest = max(max(SkyRay(lo).y, SkyRay(hi).y), max(SkyRay(vec2(lo.x, hi.y)).y, SkyRay(vec2(hi.x, lo.y)).y));
    if (highest < u_SkyFloor) {
        v_Color = vec3(0.0);
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    vec3 d = SkyRay(p);
    v_Color = d.y >= 0.0 ? mix(u_SkyHorizon.rgb, u_SkyTop.rgb, pow(d.y, u_SkyExponent))
                         : mix(u_SkyHorizon.rgb, u_SkyGround.rgb, sqrt(-d.y));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// kSkyVertex builds its grid from gl_VertexID alone, six vertices a cell, so a full sky takes 6 *
// u_SkyGrid * u_SkyGrid of them. With a grid of 16, vertex 100 is corner 4 of cell 16, in column 0
// of row 1, and lands at (-0.875, -0.75). SkyRay multiplies the eye by far.w instead of dividing
// by it, which gives the same direction without trouble when w is near zero.
const char* const kSkyFragment = R"(
in vec3 v_Color;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(v_Color, 1.0); }
)";

// Without depth writes, overlapping transparent surfaces do not cut holes in each other, while
// solid geometry can still hide them because the depth test is left as RenderState has it. Culling
// is off so that both sides show.
RenderState Transparent(BlendMode blend) {
    RenderState s;
    s.blend = blend;
    s.depthWrite = false;
    s.cull = CullMode::Off;
    s.queue = 3000;
    return s;
}

}  // namespace

// Pairs the sources above with render states and property lists and registers each under its name.
// A property name has to match its GLSL uniform letter for letter.
void RegisterBuiltins() {
    const Color white{1, 1, 1, 1};
    // Neutral for the particle shaders, which multiply by 2: 2 * 0.5 = 1, for alpha as well.
    const Color grey{0.5f, 0.5f, 0.5f, 0.5f};
    Shader::Register(std::make_shared<Shader>(
        "Lit", std::vector<Shader::Pass>{{kMeshVertex, Fragment(kLit)}}, RenderState{},
        std::vector<ShaderProperty>{ShaderProperty::Colour("_Color", white),
                                    ShaderProperty::Colour("_EmissionColor", {0, 0, 0, 0}),
                                    ShaderProperty::Tex("_MainTex")}));
    Shader::Register(std::make_shared<Shader>(
        "Unlit", std::vector<Shader::Pass>{{kMeshVertex, Fragment(kUnlit)}}, RenderState{},
        std::vector<ShaderProperty>{ShaderProperty::Colour("_Color", white), ShaderProperty::Tex("_MainTex")}));
    Shader::Register(std::make_shared<Shader>("VertexColor",
                                              std::vector<Shader::Pass>{{kMeshVertex, Fragment(kVertexColor)}},
                                              RenderState{},
                                              std::vector<ShaderProperty>{ShaderProperty::Colour("_Color", white)}));
    // The fragment stage has already multiplied colour by alpha and writes alpha 1, so a blend
    // that scales by source alpha does not apply it twice.
    Shader::Register(std::make_shared<Shader>(
        "Particles/Additive", std::vector<Shader::Pass>{{kMeshVertex, Fragment(kParticleAdditive)}},
        Transparent(BlendMode::Additive),
        std::vector<ShaderProperty>{ShaderProperty::Colour("_TintColor", grey), ShaderProperty::Tex("_MainTex")}));
    Shader::Register(std::make_shared<Shader>(
        "Particles/Alpha", std::vector<Shader::Pass>{{kMeshVertex, Fragment(kParticleAlpha)}},
        Transparent(BlendMode::Alpha),
        std::vector<ShaderProperty>{ShaderProperty::Colour("_TintColor", grey), ShaderProperty::Tex("_MainTex")}));
    RenderState ui = Transparent(BlendMode::Alpha);
    // With no depth test the draw order alone decides what lies on top, and the scene cannot hide
    // the interface.
    ui.depthTest = false;
    Shader::Register(std::make_shared<Shader>(
        "UI", std::vector<Shader::Pass>{{kMeshVertex, Fragment(kUi)}}, ui,
        std::vector<ShaderProperty>{ShaderProperty::Colour("_Color", white), ShaderProperty::Tex("_MainTex")}));
    // The lighting text goes in front of the vertex stage here, since that is where terrain is lit
    // and fogged. With these values, height 300 is an even mix of low and high colour; the slope
    // colour is full where the normal's y is below 0.67 and gone above 0.83; snow fades in from
    // 1200 to 1260, and only where that y exceeds 0.55.
    Shader::Register(std::make_shared<Shader>(
        "Terrain", std::vector<Shader::Pass>{{std::string(kLightingAndFog) + kTerrainVertex, kTerrainFragment}}, RenderState{},
        std::vector<ShaderProperty>{
            ShaderProperty::Colour("_LowColor", {0.30f, 0.42f, 0.20f, 1}),
            ShaderProperty::Colour("_HighColor", {0.45f, 0.40f, 0.30f, 1}),
            ShaderProperty::Colour("_SlopeColor", {0.42f, 0.38f, 0.34f, 1}),
            ShaderProperty::Colour("_SnowColor", {0.92f, 0.93f, 0.96f, 1}), ShaderProperty::Float("_HeightLow", 0),
            ShaderProperty::Float("_HeightHigh", 600), ShaderProperty::Float("_SnowHeight", 1200),
            ShaderProperty::Float("_SlopeStart", 0.75f)}));
    Shader::Register(Shader::ImageEffect("ImageEffect/Copy", {Effect(kCopy)}));
    // An _Amount of 0 leaves the image as it was, so the effect shows only once the amount is
    // raised.
    Shader::Register(Shader::ImageEffect(
        "ImageEffect/Tint", {Effect(kTint)},
        {ShaderProperty::Colour("_TintColor", {1, 0, 0, 1}), ShaderProperty::Float("_Amount", 0)}));
    // Two passes, horizontal then vertical, with one _BlurSize for both so that they spread
    // equally.
    Shader::Register(Shader::ImageEffect("ImageEffect/Blur", {Effect(kBlurHorizontal), Effect(kBlurVertical)},
                                         {ShaderProperty::Float("_BlurSize", 1)}));
    RenderState sky;
    // The sky sits at the far plane as a backdrop, so it has no depth worth recording.
    sky.depthWrite = false;
    sky.cull = CullMode::Off;
    Shader::Register(std::make_shared<Shader>("Hidden/Sky", std::vector<Shader::Pass>{{kSkyVertex, kSkyFragment}}, sky));
}

}  // namespace sf::shaders
