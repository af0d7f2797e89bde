/*
 * Draws the frame through the blood material, whose inputs are set again on each call.
 */
#include "game/fighter/BloodScreenEffect.h"

#include "engine/core/Math.h"

namespace game {

void BloodScreenEffect::RenderImage(sf::ImageEffectContext& context, const sf::RenderTexture& source,
                                    sf::RenderTexture& destination) {
    m_BloodMaterial = CheckShaderAndCreateMaterial(bloodShader, m_BloodMaterial);
    if (!m_BloodMaterial) {
        // The destination must still receive the frame, so it is copied untinted.
        context.Blit(source, destination);
        return;
    }
    // Clamped in the field itself: a bloodAmount of 1.4 reads as 1 afterwards.
    bloodAmount = sf::math::Clamp01(bloodAmount);
    m_BloodMaterial->SetTexture("_BlendTex", mainTexture);
    m_BloodMaterial->SetFloat("_BlendAmount", bloodAmount);
    m_BloodMaterial->SetFloat("_EdgeSharpness", edgeSharpness);
    context.Blit(source, destination, m_BloodMaterial.get(), 0);
}

}  // namespace game
