/*
 * Paints the blood picture on the CPU and supplies the shader that lays it over a frame. The
 * picture's alpha links the two: MakeBloodOverlay writes it as a radial vignette roughened by
 * noise, and the shader raises it to a power and scales it into a mix weight.
 */
#include "content/effects/BloodOverlay.h"

#include <algorithm>
#include <cmath>

#include "content/art/Noise.h"

namespace content {
namespace {

const char* const kBloodOverlayName = "ImageEffect/BloodOverlay";

// bloodAmount runs up to 0.5 at zero life; the doubling lets the edges go fully red then.
const char* const kBloodOverlayFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _BlendTex;
uniform float _BlendAmount;
uniform float _EdgeSharpness;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV);
    vec4 b = texture(_BlendTex, v_UV);
    float w = clamp(2.0 * _BlendAmount * pow(b.a, max(_EdgeSharpness, 0.01)), 0.0, 1.0);
    o_Color = vec4(mix(c.rgb, b.rgb, w), c.a);
}
)";

// Eases from 0 at lo to 1 at hi, flat at both ends; lo and hi must differ, as their difference is
// the divisor.
float SmoothStep(float lo, float hi, float v) {
    const float t = std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

sf::Image MakeBloodOverlay(int size, std::uint32_t seed) {
    sf::Image image(size, size);
    const FractalSettings blotches{4, 2.1f, 0.55f};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres, mapped to -1..1 on both axes, so r is near 0 in the middle, 1
            // at the middle of an edge and about 1.41 in a corner.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float r = std::sqrt(u * u + v * v);
            const float n = FractalNoise(static_cast<float>(x) * 6 / static_cast<float>(size),
                                         static_cast<float>(y) * 6 / static_cast<float>(size), seed, blotches);
            // Noise shifts the radius and so frays the rim. With n = 0, r = 0.75 is halfway:
            // vignette 0.5, alpha 0.65.
            const float vignette = SmoothStep(0.35f, 1.15f, r + 0.18f * n);
            const float alpha = std::clamp(0.3f + 0.7f * vignette, 0.0f, 1.0f);
            const float shade = 0.85f + 0.15f * n;
            image.SetPixel(x, y, {0.62f * shade, 0.03f, 0.02f, alpha});
        }
    }
    return image;
}

sf::ShaderPtr BloodOverlayShader() {
    // Looking the name up first lets repeated calls share one registered shader.
    if (sf::ShaderPtr found = sf::Shader::Find(kBloodOverlayName)) return found;
    sf::ShaderPtr shader = sf::Shader::ImageEffect(
        kBloodOverlayName, {kBloodOverlayFragment},
        {sf::ShaderProperty::Tex("_BlendTex"), sf::ShaderProperty::Float("_BlendAmount", 0),
         sf::ShaderProperty::Float("_EdgeSharpness", 1)});
    sf::Shader::Register(shader);
    return shader;
}

}  // namespace content
