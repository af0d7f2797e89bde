#include "game/fighter/ScreenPostEffectBase.h"

#include <memory>

#include "engine/core/Log.h"

namespace game {

void ScreenPostEffectBase::OnStarted() {
    if (!sf::ImageEffect::Supported()) {
        sf::Log::Warning("This platform does not support image effects or render textures.");
        SetEnabled(false);
    }
}

sf::MaterialPtr ScreenPostEffectBase::CheckShaderAndCreateMaterial(const sf::ShaderPtr& shader,
                                                                   const sf::MaterialPtr& material) {
    if (!shader) return nullptr;
    if (!shader->supported()) return nullptr;
    if (material && material->shader() == shader) return material;
    // Made at run time for this effect only; nothing keeps it beyond the effect.
    return std::make_shared<sf::Material>(shader, shader->name());
}

}  // namespace game
