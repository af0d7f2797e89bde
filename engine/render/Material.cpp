/*
 * Keeps a shader together with the material's own copy of its render state and property values.
 * Setters go through Slot, which finds or adds the named entry and takes a fresh version; getters
 * go through Find and return zero or null for an unknown name. A changed version tells a renderer
 * that the values it remembers are out of date.
 */
#include "engine/render/Material.h"

#include <atomic>

#include "engine/core/Log.h"

namespace sf {
namespace {
// Versions are unique across materials, so a renderer that remembers "material X at
// version V" cannot mistake a new material at the same address for an old one.
std::uint64_t NextVersion() {
    // The first version handed out is 2, so 0 can stand for "none yet".
    static std::atomic<std::uint64_t> counter{1};
    return ++counter;
}
}  // namespace

Material::Material(ShaderPtr shader, std::string name) : m_Shader(std::move(shader)), m_Name(std::move(name)) {
    if (m_Shader) {
        state = m_Shader->state();
        m_Properties = m_Shader->properties();
    }
    m_Version = NextVersion();
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    ShaderPtr shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("Material {0}: there is no shader named '{1}'", name, shaderName);
        // If this lookup fails too, the shader stays null, which the constructor accepts.
        shader = Shader::Find("Unlit");
    }
    return std::make_shared<Material>(std::move(shader), std::move(name));
}

// Starts from the new shader's defaults and carries over old values whose name and kind both
// match. Render state is replaced outright, so changes made to `state` are lost. A null shader
// changes nothing.
void Material::SetShader(ShaderPtr shader) {
    if (!shader) return;
    std::vector<ShaderProperty> merged = shader->properties();
    for (auto& p : merged) {
        if (const ShaderProperty* old = Find(p.name); old && old->kind == p.kind) p = *old;
    }
    // Keep values the old shader did not declare but game code set.
    for (const auto& old : m_Properties) {
        bool inOld = false;
        for (const auto& sp : m_Shader ? m_Shader->properties() : std::vector<ShaderProperty>{}) {
            inOld = inOld || sp.name == old.name;
        }
        bool inNew = false;
        for (const auto& p : merged) inNew = inNew || p.name == old.name;
        // A value declared by neither shader is kept; one that only the old shader declared is
        // dropped.
        if (!inOld && !inNew) merged.push_back(old);
    }
    // Replaced only now, because the loop above still asks the old shader what it declared.
    m_Shader = std::move(shader);
    m_Properties = std::move(merged);
    state = m_Shader->state();
    m_Version = NextVersion();
}

const ShaderProperty* Material::Find(std::string_view name) const {
    for (const auto& p : m_Properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

ShaderProperty& Material::Slot(std::string_view name, ShaderProperty::Kind kind) {
    // Taken on every call, even when the value written turns out the same.
    m_Version = NextVersion();
    for (auto& p : m_Properties) {
        if (p.name == name) {
            p.kind = kind;
            return p;
        }
    }
    // Adding may move the entries, so the returned reference is good only until the next addition;
    // the setters write through it at once.
    m_Properties.push_back({std::string(name), kind, Vec4(0), {}});
    return m_Properties.back();
}

void Material::SetFloat(std::string_view name, float value) { Slot(name, ShaderProperty::Kind::Float).value = Vec4(value, 0, 0, 0); }
float Material::GetFloat(std::string_view name) const {
    const ShaderProperty* p = Find(name);
    // The kind is not checked: a colour read as a float gives its red channel.
    return p ? p->value.x : 0.0f;
}
void Material::SetColor(std::string_view name, Color c) { Slot(name, ShaderProperty::Kind::Color).value = Vec4(c.r, c.g, c.b, c.a); }
Color Material::GetColor(std::string_view name) const {
    const ShaderProperty* p = Find(name);
    return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color{0, 0, 0, 0};
}
void Material::SetVector(std::string_view name, Vec4 v) { Slot(name, ShaderProperty::Kind::Vector).value = v; }
Vec4 Material::GetVector(std::string_view name) const {
    const ShaderProperty* p = Find(name);
    return p ? p->value : Vec4(0);
}
void Material::SetTexture(std::string_view name, TexturePtr texture) { Slot(name, ShaderProperty::Kind::Texture).texture = std::move(texture); }
TexturePtr Material::GetTexture(std::string_view name) const {
    const ShaderProperty* p = Find(name);
    return p ? p->texture : nullptr;
}

}  // namespace sf
