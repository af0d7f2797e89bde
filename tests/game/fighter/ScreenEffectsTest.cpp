/*
 * Runs two full-screen effects and the material helper they share against a fake rendering
 * context, so no GPU drawing takes place. Each rendering test sets fields on an effect component,
 * calls RenderImage with a source and a destination, then reads back the recorded blits: which
 * texture went where, with which material and pass. Temporaries live as long as the context, so a
 * test can still inspect their sizes after the effect has given them back. The last two tests go
 * round the recorder: one calls the material helper directly, the other steps the world's frames
 * and looks at the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/fighter/BloodScreenEffect.h"
#include "game/fighter/GaussianBlurScreenEffect.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Stands in for the renderer: hands out temporaries and writes down every draw.
class RecordingContext : public sf::ImageEffectContext {
public:
    // The pointers are borrowed. They refer to the test's Picture, to textures the context holds
    // or to the effect's material, so a Draw must not be read after those are gone.
    struct Draw {
        const sf::RenderTexture* source;
        const sf::RenderTexture* destination;
        const sf::Material* material;
        int pass;
        // Copied as a number at the time of the draw because one material can serve several blits
        // with a different value before each. Reading it through the pointer afterwards would give
        // just the last value set.
        float blurSize;  // the material's "_BlurSize" when drawn, 0 without a material
    };

    // Each texture sits behind its own unique_ptr, so the address handed out stays valid when the
    // vector grows and moves its elements.
    sf::RenderTexture* GetTemporary(int width, int height, sf::TextureFilter filter) override {
        m_Textures.push_back(std::make_unique<sf::RenderTexture>(width, height, false, filter));
        ++taken;
        return m_Textures.back().get();
    }
    // Counts the call and keeps the texture alive. The blur test asks recorded destinations for
    // their width and height after RenderImage has returned, which would read freed memory if the
    // texture were destroyed here.
    void ReleaseTemporary(sf::RenderTexture* texture) override {
        (void)texture;
        ++released;
    }
    void Blit(const sf::RenderTexture& source, sf::RenderTexture& destination, const sf::Material* material,
              int pass) override {
        draws.push_back({&source, &destination, material, pass, material ? material->GetFloat("_BlurSize") : 0});
    }

    std::vector<Draw> draws;
    int taken = 0;
    int released = 0;

private:
    std::vector<std::unique_ptr<sf::RenderTexture>> m_Textures;
};

// The 160 x 120 size is what the blur test's expected sizes are derived from, so changing it means
// changing that table too.
struct Picture {
    sf::RenderTexture source{160, 120, false};
    sf::RenderTexture destination{160, 120, false};
};

// An effect component on a camera object of its own.
template <class T>
T* MakeEffect(sf::test::TestWorld& t) {
    return t->CreateObject("camera")->AddComponent<T>();
}

// An amount outside the range is pulled to the nearer end, 3 to 1 and -2 to 0, and the result
// lands both in the component's field and in the material.
TEST(BloodScreenEffect, BlendsTheOverlayByItsAmountClampedIntoZeroToOne) {
    sf::test::TestWorld t;
    auto* blood = MakeEffect<BloodScreenEffect>(t);
    blood->bloodShader = sf::Shader::ImageEffect("TestBlood", {"void main() {}"},
                                                 {sf::ShaderProperty::Tex("_BlendTex"), sf::ShaderProperty::Float("_BlendAmount", 0)});
    blood->mainTexture = std::make_shared<sf::Texture>(sf::Image(4, 4));
    blood->edgeSharpness = 2.5f;
    const struct {
        float amount, used;
    } cases[] = {{3, 1}, {1, 1}, {0.25f, 0.25f}, {-2, 0}};
    // The same component serves every row, so a row also shows that values left in the material by
    // the row before are overwritten.
    for (const auto& c : cases) {
        Picture p;
        RecordingContext fx;
        blood->bloodAmount = c.amount;
        blood->RenderImage(fx, p.source, p.destination);
        EXPECT_FLOAT_EQ(blood->bloodAmount, c.used) << "stored back clamped";
        const sf::MaterialPtr& m = blood->bloodMaterial();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->shader(), blood->bloodShader);
        EXPECT_FLOAT_EQ(m->GetFloat("_BlendAmount"), c.used) << "from " << c.amount;
        EXPECT_FLOAT_EQ(m->GetFloat("_EdgeSharpness"), 2.5f);
        EXPECT_EQ(m->GetTexture("_BlendTex"), blood->mainTexture);
        ASSERT_EQ(fx.draws.size(), 1u);
        EXPECT_EQ(fx.draws[0].source, &p.source);
        EXPECT_EQ(fx.draws[0].destination, &p.destination);
        EXPECT_EQ(fx.draws[0].material, m.get());
        EXPECT_EQ(fx.draws[0].pass, 0);
    }
    // Compares addresses across two renders. A material built anew on each call would still draw
    // correctly, but would show up here as a different pointer.
    const sf::Material* first = blood->bloodMaterial().get();
    Picture p;
    RecordingContext fx;
    blood->RenderImage(fx, p.source, p.destination);
    EXPECT_EQ(blood->bloodMaterial().get(), first) << "one material kept while the shader stays";
}

// The amount of 0.8 shows that a visible setting alone does not bring a material into being;
// without a shader both effects come down to one blit with a null material. The blur must not ask
// for temporaries on this path either.
TEST(ScreenPostEffects, WithoutAShaderThePictureIsCopiedUnchanged) {
    sf::test::TestWorld t;
    auto* blood = MakeEffect<BloodScreenEffect>(t);
    blood->bloodAmount = 0.8f;
    auto* blur = MakeEffect<GaussianBlurScreenEffect>(t);
    for (sf::ImageEffect* effect : std::vector<sf::ImageEffect*>{blood, blur}) {
        Picture p;
        RecordingContext fx;
        effect->RenderImage(fx, p.source, p.destination);
        ASSERT_EQ(fx.draws.size(), 1u);
        EXPECT_EQ(fx.draws[0].source, &p.source);
        EXPECT_EQ(fx.draws[0].destination, &p.destination);
        EXPECT_EQ(fx.draws[0].material, nullptr) << "a plain copy";
        EXPECT_EQ(fx.taken, 0);
    }
    EXPECT_FALSE(blood->bloodMaterial());
    EXPECT_FALSE(blur->gaussianBlurMaterial());
}

// The draw count is one copy in, two passes per iteration and one copy out, so 3 iterations give 2
// + 2 * 3 = 8 draws.
TEST(GaussianBlurScreenEffect, BlursADownsampledCopyWithAWideningSpreadAndReleasesEveryTemporary) {
    sf::test::TestWorld t;
    auto* blur = MakeEffect<GaussianBlurScreenEffect>(t);
    blur->gaussianBlurShader = sf::Shader::Find("ImageEffect/Blur");
    const struct {
        int downSample, iterations, width, height;
    } cases[] = {{2, 3, 80, 60}, {4, 1, 40, 30}, {0, 2, 160, 120}, {1000, 1, 1, 1}};
    for (const auto& c : cases) {
        blur->downSample = c.downSample;
        blur->iterations = c.iterations;
        Picture p;
        RecordingContext fx;
        blur->RenderImage(fx, p.source, p.destination);
        ASSERT_EQ(fx.draws.size(), static_cast<std::size_t>(2 + 2 * c.iterations)) << "down-sample " << c.downSample;
        EXPECT_EQ(fx.draws.front().source, &p.source);
        EXPECT_EQ(fx.draws.front().material, nullptr) << "a bilinear copy into the small picture";
        EXPECT_EQ(fx.draws.front().destination->width(), c.width);
        EXPECT_EQ(fx.draws.front().destination->height(), c.height);
        // Draw 0 is the copy in, so iteration i owns draws 1 + 2i and 2 + 2i: 1 and 2 first, then
        // 3 and 4.
        for (int i = 0; i < c.iterations; ++i) {
            const auto& across = fx.draws[1 + 2 * i];
            const auto& down = fx.draws[2 + 2 * i];
            EXPECT_EQ(across.pass, 0);
            EXPECT_EQ(down.pass, 1);
            EXPECT_EQ(down.source, across.destination) << "the second pass reads the first's result";
            // The expected sizes are 1, 1.6 and 2.2 for the first three iterations. The test sets
            // no spread, so the step of 0.6 rests on the component's defaults.
            EXPECT_FLOAT_EQ(across.blurSize, 0.6f * static_cast<float>(i) + 1);
            EXPECT_FLOAT_EQ(down.blurSize, 0.6f * static_cast<float>(i) + 1);
            EXPECT_EQ(across.destination->width(), c.width);
        }
        EXPECT_EQ(fx.draws.back().destination, &p.destination);
        EXPECT_EQ(fx.draws.back().source, fx.draws[fx.draws.size() - 2].destination) << "the last result goes out";
        EXPECT_EQ(fx.taken, fx.released) << "every temporary given back";
    }
}

// Three outcomes of one static call: a null shader gives no material even when one is passed in, a
// material already on the shader comes back as the same object, and a different shader or a null
// material leads to a new one.
TEST(ScreenPostEffects, TheMaterialFollowsItsShader) {
    const sf::ShaderPtr blur = sf::Shader::Find("ImageEffect/Blur");
    const sf::ShaderPtr tint = sf::Shader::Find("ImageEffect/Tint");
    EXPECT_FALSE(ScreenPostEffectBase::CheckShaderAndCreateMaterial(nullptr, std::make_shared<sf::Material>(blur)));
    const auto own = std::make_shared<sf::Material>(blur);
    EXPECT_EQ(ScreenPostEffectBase::CheckShaderAndCreateMaterial(blur, own), own) << "kept while it uses the shader";
    const sf::MaterialPtr made = ScreenPostEffectBase::CheckShaderAndCreateMaterial(tint, own);
    ASSERT_TRUE(made);
    EXPECT_NE(made, own);
    EXPECT_EQ(made->shader(), tint);
    EXPECT_EQ(ScreenPostEffectBase::CheckShaderAndCreateMaterial(tint, nullptr)->shader(), tint);
}

// Runs only where Supported() is false, since with a GL context the effects would have no reason
// to switch off. One frame is enough for both components to check, and the count of 2 means that
// each warned once and neither repeated it.
TEST(ScreenPostEffects, WhereImageEffectsCannotRunTheySwitchThemselvesOffWithAWarning) {
    if (sf::ImageEffect::Supported()) GTEST_SKIP() << "a GL context is current here";
    sf::test::TestWorld t;
    auto* blood = MakeEffect<BloodScreenEffect>(t);
    auto* blur = MakeEffect<GaussianBlurScreenEffect>(t);
    t.Frames(1);
    EXPECT_FALSE(blood->enabled());
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(t.log().Count(sf::LogLevel::Warning, "This platform does not support image effects or render textures."), 2);
}

}  // namespace
}  // namespace game
