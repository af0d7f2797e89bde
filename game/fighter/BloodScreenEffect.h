// The red damage tint over the player's view: an overlay picture blended over the frame by
// bloodAmount, which the player's life system sets from the life lost.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/fighter/ScreenPostEffectBase.h"

namespace game {

class BloodScreenEffect : public ScreenPostEffectBase {
public:
    sf::ShaderPtr bloodShader;   // reads "_BlendTex", "_BlendAmount", "_EdgeSharpness"
    sf::TexturePtr mainTexture;  // the overlay picture
    float edgeSharpness = 1;
    float bloodAmount = 0;       // 0..1, clamped when drawn

    bool ChangesPicture() const override { return bloodAmount > 0; }
    void RenderImage(sf::ImageEffectContext& context, const sf::RenderTexture& source,
                     sf::RenderTexture& destination) override;

    const sf::MaterialPtr& bloodMaterial() const { return m_BloodMaterial; }

private:
    sf::MaterialPtr m_BloodMaterial;
};

}  // namespace game
