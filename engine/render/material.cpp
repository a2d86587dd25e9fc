/*
 * Stores named properties in a separate map for each value type and sends "_Color" and "_MainTex"
 * to the public fields, so access by name and by field see the same value. Because the maps are
 * separate, one name can hold a float, a colour and a texture at once. The factory functions build
 * a material and then adjust its fields, with Transparent starting from Unlit.
 */
#include "engine/render/material.h"

namespace velmora::engine {

Material::Material(MaterialShader shaderKind, std::string materialName)
    : name(std::move(materialName)), shader(shaderKind) {}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

// Looks up with find, since operator[] would insert the name and make HasFloat report a property
// nobody set.
float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasFloat(const std::string& property) const { return floats_.count(property) > 0; }

void Material::SetColor(const std::string& property, const glm::vec4& value) {
    if (property == "_Color")
        color = value;
    else
        colors_[property] = value;
}

glm::vec4 Material::GetColor(const std::string& property, const glm::vec4& fallback) const {
    // The fallback plays no part here because the field always has a value.
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

// Storing a null texture keeps the name in the map, yet GetTexture returns null just as for an
// unknown name.
void Material::SetTexture(const std::string& property, TexturePtr texture) {
    if (property == "_MainTex")
        mainTexture = std::move(texture);
    else
        textures_[property] = std::move(texture);
}

TexturePtr Material::GetTexture(const std::string& property) const {
    if (property == "_MainTex") return mainTexture;
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

MaterialPtr Material::Lit(glm::vec4 c) {
    auto m = std::make_shared<Material>(MaterialShader::Lit);
    m->color = c;
    return m;
}

MaterialPtr Material::Unlit(glm::vec4 c, TexturePtr texture) {
    auto m = std::make_shared<Material>(MaterialShader::Unlit);
    m->color = c;
    m->mainTexture = std::move(texture);
    return m;
}

MaterialPtr Material::Transparent(glm::vec4 c, TexturePtr texture) {
    auto m = Unlit(c, std::move(texture));
    m->blend = BlendMode::Transparent;
    m->cullBack = false;
    return m;
}

MaterialPtr Material::Sky(glm::vec4 top, glm::vec4 horizon, glm::vec4 ground) {
    auto m = std::make_shared<Material>(MaterialShader::Sky, "Sky");
    m->SetColor("_TopColor", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_GroundColor", ground);
    m->SetFloat("_Rotation", 0.0f);
    // The sky shaders have no fog or bend inputs, so both flags are off.
    m->fog = false;
    m->bend = false;
    return m;
}

}  // namespace velmora::engine
