/*
 * Supplies the default effect, a single blit, and the test for a current GL context.
 */
#include "engine/render/ImageEffect.h"

#include "engine/render/GlContext.h"

namespace sf {

bool ImageEffect::Supported() { return gl::CurrentContext() != 0; }

void ImageEffect::RenderImage(ImageEffectContext& context, const RenderTexture& source, RenderTexture& destination) {
    // A null material makes Blit a plain copy, so the picture still reaches the destination.
    const Material* m = material && material->shader() && material->shader()->supported() ? material.get() : nullptr;
    context.Blit(source, destination, m, 0);
}

}  // namespace sf
