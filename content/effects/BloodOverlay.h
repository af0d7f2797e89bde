// The damage tint's look: a blotchy dark-red vignette picture and the image-effect shader
// that blends it over the frame.
#pragma once

#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/Shader.h"

namespace content {

// Dark red everywhere; its alpha (how much of it shows) is low in the middle of the view and
// rises, blotchy, toward the edges.
sf::Image MakeBloodOverlay(int size, std::uint32_t seed = 7);

// "ImageEffect/BloodOverlay": mixes "_BlendTex" over the picture by "_BlendAmount" times the
// overlay's alpha raised to "_EdgeSharpness" (above 1 keeps the middle clearer).
sf::ShaderPtr BloodOverlayShader();

}  // namespace content
