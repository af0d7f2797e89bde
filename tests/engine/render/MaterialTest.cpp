/*
 * Checks how a material's values relate to its shader: where they start, what setting them changes
 * and what survives a clone or a change of shader. A value is kept by name, whether or not the
 * shader declares that name, which is what lets it outlast a change of shader. No test needs a
 * graphics context, since shaders are looked up by name and count as supported until one says
 * otherwise.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "tests/support/TestWorld.h"

namespace sf {
namespace {

TEST(Material, StartsWithItsShadersPropertiesAndState) {
    auto particles = Material::Create("Particles/Additive");
    EXPECT_TRUE(particles->HasProperty("_TintColor"));
    EXPECT_EQ(particles->GetColor("_TintColor"), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(particles->state.blend, BlendMode::Additive);
    EXPECT_TRUE(particles->transparent());
    auto lit = Material::Create("Lit");
    EXPECT_FALSE(lit->transparent());
    EXPECT_EQ(lit->color(), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(lit->HasProperty("_TintColor"));
}

TEST(Material, NamedPropertiesReadBackWhatWasSet) {
    auto m = Material::Create("ImageEffect/Tint");
    const auto before = m->version();
    m->SetFloat("_Amount", 0.75f);
    m->SetColor("_TintColor", {0.2f, 0.1f, 0, 1});
    m->SetFloat("_EdgeSharpness", 3);  // not the shader's: kept all the same
    auto texture = std::make_shared<Texture>(Image(2, 2));
    m->SetTexture("_BlendTex", texture);
    EXPECT_FLOAT_EQ(m->GetFloat("_Amount"), 0.75f);
    EXPECT_EQ(m->GetColor("_TintColor"), (Color{0.2f, 0.1f, 0, 1}));
    EXPECT_FLOAT_EQ(m->GetFloat("_EdgeSharpness"), 3);
    EXPECT_EQ(m->GetTexture("_BlendTex"), texture);
    // A name that was not set reads as zero.
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing"), 0);
    // The version is compared once after all the setters, so this shows that it moves but not by
    // how much.
    EXPECT_NE(m->version(), before);
}

TEST(Material, ClonesAreIndependentAndShaderChangesKeepSharedValues) {
    auto m = Material::Create("Unlit");
    m->SetColor({1, 0, 0, 1});
    m->SetFloat("_Custom", 2);
    auto copy = m->Clone();
    copy->SetColor({0, 1, 0, 1});
    EXPECT_EQ(m->color(), (Color{1, 0, 0, 1}));
    // Values set before stay under their names, and properties that the new shader declares are
    // added, such as _EmissionColor. _Custom belongs to neither shader and is kept too.
    m->SetShader(Shader::Find("Lit"));
    EXPECT_EQ(m->color(), (Color{1, 0, 0, 1})) << "both shaders have _Color";
    EXPECT_TRUE(m->HasProperty("_EmissionColor"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Custom"), 2);
}

TEST(Material, AnUnknownShaderFallsBackWithAnError) {
    // The world has to exist before the material is made, because its log is where the error is
    // looked up.
    test::TestWorld w;
    auto m = Material::Create("NoSuchShader", "hull");
    // Creation still yields a usable material, with Unlit in place of the unknown shader.
    ASSERT_TRUE(m->shader());
    EXPECT_EQ(m->shader()->name(), "Unlit");
    EXPECT_TRUE(w.log().Has(LogLevel::Error, "Material hull: there is no shader named 'NoSuchShader'"));
}

TEST(Shader, BuiltinsAreFoundByName) {
    for (const char* name : {"Lit", "Unlit", "VertexColor", "Particles/Additive", "Particles/Alpha", "UI", "Terrain",
                             "ImageEffect/Copy", "ImageEffect/Tint", "ImageEffect/Blur"}) {
        ASSERT_TRUE(Shader::Find(name)) << name;
        EXPECT_TRUE(Shader::Find(name)->supported()) << "assumed until a context says otherwise";
    }
    EXPECT_EQ(Shader::Find("ImageEffect/Blur")->passCount(), 2);
    EXPECT_EQ(Shader::Find("nothing"), nullptr);
}

}  // namespace
}  // namespace sf
