// A full-screen effect on a camera: the renderer draws the camera's picture into a
// temporary render texture, hands it to each enabled effect on the camera's object in
// component order, and shows the result in the camera's rectangle. The default effect
// draws the picture through pass 0 of its material, so an effect is often only a material
// whose named properties a game component sets each frame (a red tint's "_Amount").
// Override RenderImage for more passes and temporaries (a blur).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace sf {

class ImageEffectContext {
public:
    virtual ~ImageEffectContext() = default;
    // A render texture for this frame; give it back with ReleaseTemporary.
    virtual RenderTexture* GetTemporary(int width, int height, TextureFilter filter = TextureFilter::Linear) = 0;
    virtual void ReleaseTemporary(RenderTexture* texture) = 0;
    // Draws `source` (as "_MainTex") through a pass of `material` into all of
    // `destination`; a plain copy (bilinear when sizes differ) without a material.
    virtual void Blit(const RenderTexture& source, RenderTexture& destination, const Material* material = nullptr,
                      int pass = 0) = 0;
};

class ImageEffect : public Component {
public:
    MaterialPtr material;

    // Whether image effects and render textures can run here (a GL context is current).
    static bool Supported();

    virtual void RenderImage(ImageEffectContext& context, const RenderTexture& source, RenderTexture& destination);
    // False while the effect would hand the picture on unchanged (a tint at zero): the
    // renderer then leaves it out, and a camera with no such effect draws straight to its
    // target, saving two full-screen passes.
    virtual bool ChangesPicture() const { return true; }
};

}  // namespace sf
