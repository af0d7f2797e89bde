// A shader with values for its named properties ("_Color", "_TintColor", "_MainTex",
// "_Amount" ...) and the render state it draws with. A material starts with its shader's
// properties and defaults; setting a name the shader does not declare adds it (a shader
// that has such a uniform picks it up). Materials are shared: everything drawing with one
// sees a change at once; Clone() makes an object its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"

namespace sf {

class Material {
public:
    explicit Material(ShaderPtr shader, std::string name = {});
    // With a built-in or registered shader by name (an empty "Unlit" one with an error line
    // when there is no such shader).
    static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& name() const { return m_Name; }
    const ShaderPtr& shader() const { return m_Shader; }
    // Keeps the values of properties both shaders have; takes the new shader's render state.
    void SetShader(ShaderPtr shader);

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 value);
    Vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, TexturePtr texture);
    TexturePtr GetTexture(std::string_view name) const;

    // Shorthands for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

    // How it draws; starts as the shader's.
    RenderState state;
    int renderQueue() const { return state.queue; }
    bool transparent() const { return state.queue >= kTransparentQueue; }

    const std::vector<ShaderProperty>& properties() const { return m_Properties; }
    // Goes up on every change, so the renderer can skip unchanged uploads.
    std::uint64_t version() const { return m_Version; }

private:
    const ShaderProperty* Find(std::string_view name) const;
    ShaderProperty& Slot(std::string_view name, ShaderProperty::Kind kind);

    ShaderPtr m_Shader;
    std::string m_Name;
    std::vector<ShaderProperty> m_Properties;
    std::uint64_t m_Version = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace sf
