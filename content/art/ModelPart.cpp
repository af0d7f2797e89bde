/*
 * Searches a model's object tree by name, and recolours or counts triangles through the ModelPart
 * components found in it.
 */
#include "content/art/ModelPart.h"

#include "engine/core/SceneObject.h"

namespace content {

sf::Transform* FindPart(const sf::SceneObject& model, std::string_view name) {
    for (sf::Transform* child : model.transform().children()) {
        // A child is tested before its descendants, and those before the next sibling; the model's
        // own name is not tested.
        if (child->object().name() == name) return child;
        if (sf::Transform* found = FindPart(child->object(), name)) return found;
    }
    return nullptr;
}

void PaintModel(sf::SceneObject& model, const sf::Color& paint) {
    for (ModelPart* part : model.GetComponentsInChildren<ModelPart>(true)) {
        if (part->painted) part->color = paint;
    }
}

std::size_t ModelTriangleCount(const sf::SceneObject& model) {
    std::size_t n = 0;
    for (ModelPart* part : model.GetComponentsInChildren<ModelPart>(true)) {
        // Parts sharing one mesh each add its full count.
        if (part->mesh) n += part->mesh->triangleCount();
    }
    return n;
}

}  // namespace content
