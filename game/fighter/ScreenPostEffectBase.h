// Base of the game's full-screen effects on a camera: the renderer hands each the finished
// picture and it writes the processed one. Where image effects cannot run it switches itself
// off once, with a warning, so the picture is drawn as it is.
#pragma once

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

class ScreenPostEffectBase : public sf::ImageEffect {
public:
    // The material to draw with: `material` while it uses a usable `shader`, a new one for
    // the shader when it does not, none when there is no shader or it cannot run here.
    static sf::MaterialPtr CheckShaderAndCreateMaterial(const sf::ShaderPtr& shader, const sf::MaterialPtr& material);

protected:
    void OnStarted() override;
};

}  // namespace game
