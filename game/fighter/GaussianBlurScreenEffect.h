// A blur of the whole picture: downsampled, then blurred across and down a few times with a
// widening spread, then scaled back up. Cheap enough for a pause or menu backdrop.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/fighter/ScreenPostEffectBase.h"

namespace game {

class GaussianBlurScreenEffect : public ScreenPostEffectBase {
public:
    sf::ShaderPtr gaussianBlurShader;  // pass 0 across, pass 1 down, both reading "_BlurSize"
    int iterations = 3;
    float blurSpread = 0.6f;
    int downSample = 2;

    void RenderImage(sf::ImageEffectContext& context, const sf::RenderTexture& source,
                     sf::RenderTexture& destination) override;

    const sf::MaterialPtr& gaussianBlurMaterial() const { return m_GaussianBlurMaterial; }

private:
    sf::MaterialPtr m_GaussianBlurMaterial;
};

}  // namespace game
