/*
 * Blurs the picture in a smaller buffer by alternating a horizontal and a vertical pass, then
 * stretches the result over the destination.
 */
#include "game/fighter/GaussianBlurScreenEffect.h"

#include <algorithm>

namespace game {

void GaussianBlurScreenEffect::RenderImage(sf::ImageEffectContext& context, const sf::RenderTexture& source,
                                           sf::RenderTexture& destination) {
    m_GaussianBlurMaterial = CheckShaderAndCreateMaterial(gaussianBlurShader, m_GaussianBlurMaterial);
    if (!m_GaussianBlurMaterial) {
        // Without a material the picture is copied unchanged, so the destination still gets its
        // content.
        context.Blit(source, destination);
        return;
    }
    // A down-sample below 1 would divide by zero, and a tiny picture must not shrink to nothing.
    const int factor = std::max(1, downSample);
    // Whole-number division: 1920 by 1080 with a factor of 2 gives 960 by 540.
    const int w = std::max(1, source.width() / factor);
    const int h = std::max(1, source.height() / factor);
    sf::RenderTexture* buffer = context.GetTemporary(w, h, sf::TextureFilter::Linear);
    context.Blit(source, *buffer);
    for (int i = 0; i < iterations; ++i) {
        // The spread widens per round: at 0.6 the sizes are 1, 1.6 and 2.2.
        m_GaussianBlurMaterial->SetFloat("_BlurSize", blurSpread * static_cast<float>(i) + 1);
        sf::RenderTexture* across = context.GetTemporary(w, h, sf::TextureFilter::Linear);
        context.Blit(*buffer, *across, m_GaussianBlurMaterial.get(), 0);
        // Released as soon as it has been read, so at most two temporaries are held at once,
        // however many iterations run.
        context.ReleaseTemporary(buffer);
        buffer = context.GetTemporary(w, h, sf::TextureFilter::Linear);
        context.Blit(*across, *buffer, m_GaussianBlurMaterial.get(), 1);
        context.ReleaseTemporary(across);
    }
    context.Blit(*buffer, destination);
    context.ReleaseTemporary(buffer);
}

}  // namespace game
