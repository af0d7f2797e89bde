/*
 * Works on a model through its object tree and mesh renderers. Painting finds the object named
 * "body", takes its renderer's material and recolours that, so the change reaches whatever else
 * uses the same material.
 */
#include "content/art/ModelTree.h"

#include "engine/render/MeshRenderer.h"

namespace content {

sf::Transform* FindPart(const sf::SceneObject& model, std::string_view name) {
    for (sf::Transform* child : model.transform().children()) {
        if (child->object().name() == name) return child;
        if (sf::Transform* found = FindPart(child->object(), name)) return found;
    }
    return nullptr;
}

sf::MaterialPtr PaintMaterial(const sf::SceneObject& model) {
    sf::Transform* body = FindPart(model, "body");
    // A missing body or a body without a renderer both end in a null material, which makes
    // PaintModel do nothing.
    auto* r = body ? body->object().GetComponent<sf::MeshRenderer>() : nullptr;
    return r ? r->material() : nullptr;
}

void PaintModel(sf::SceneObject& model, const sf::Color& paint) {
    if (sf::MaterialPtr m = PaintMaterial(model)) m->SetColor(paint);
}

std::size_t ModelTriangleCount(const sf::SceneObject& model) {
    std::size_t n = 0;
    for (sf::MeshRenderer* r : model.GetComponentsInChildren<sf::MeshRenderer>(true)) {
        // A renderer may have no mesh yet; it counts as zero.
        if (r->mesh) n += r->mesh->data().triangleCount();
    }
    return n;
}

}  // namespace content
