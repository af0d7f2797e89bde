/*
 * Registers the light with its world's Renderer while enabled, and reads its direction from the
 * object's transform.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace sf {

Vec3 Light::direction() const { return transform().forward(); }
void Light::OnEnabled() { world().System<Renderer>().AddLight(this); }
void Light::OnDisabled() { world().System<Renderer>().RemoveLight(this); }

}  // namespace sf
