#pragma once
// How a surface is drawn: a shader, a blend mode, a colour, a main texture and
// named properties that scripts set ("_Rotation" on the sky, "_Color").
// Renderers share materials through MaterialPtr; changing a shared material
// changes every object drawn with it, as the game expects of its fences and
// backdrop.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace velmora::engine {

enum class MaterialShader {
    Lit,    // one directional light, flat faces, fog
    Unlit,  // colour and texture only, fog
    Sky,    // gradient dome: "_TopColor", "_HorizonColor", "_GroundColor", "_Rotation" (degrees)
};

enum class BlendMode {
    Opaque,
    Transparent,  // alpha blended, drawn after opaque, no depth write
    Additive,     // glows and sparks
};

class Material {
  public:
    explicit Material(MaterialShader shader = MaterialShader::Lit, std::string name = {});

    std::string name;
    MaterialShader shader;
    BlendMode blend = BlendMode::Opaque;
    bool fog = true;       // fades into the fog colour with distance
    bool bend = true;      // follows the curved world
    bool cullBack = true;  // false for flat cards seen from both sides
    int renderQueue = 0;   // order among materials of the same blend mode (smaller first)

    // "_Color" and "_MainTex" are the colour and main texture below.
    glm::vec4 color{1.0f};
    TexturePtr mainTexture;

    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasFloat(const std::string& property) const;
    void SetColor(const std::string& property, const glm::vec4& value);
    glm::vec4 GetColor(const std::string& property,
                       const glm::vec4& fallback = glm::vec4(1.0f)) const;
    void SetTexture(const std::string& property, TexturePtr texture);
    TexturePtr GetTexture(const std::string& property) const;

    // A copy with its own properties (a per-object variant of a shared look).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // Common looks.
    static std::shared_ptr<Material> Lit(glm::vec4 color = glm::vec4(1.0f));
    static std::shared_ptr<Material> Unlit(glm::vec4 color = glm::vec4(1.0f),
                                           TexturePtr texture = nullptr);
    static std::shared_ptr<Material> Transparent(glm::vec4 color, TexturePtr texture = nullptr);
    static std::shared_ptr<Material> Sky(glm::vec4 top, glm::vec4 horizon, glm::vec4 ground);

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace velmora::engine
