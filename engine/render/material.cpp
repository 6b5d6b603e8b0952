/*
 * Keeps a material's named values in separate maps for floats, colours and textures, so one key
 * can exist in all three, with setters overwriting and getters reporting a missing key by fallback
 * or null.
 */
#include "engine/render/material.hpp"

namespace engine {

Material::Material(std::string shaderName, Color baseColor)
    : shader(std::move(shaderName)), color(baseColor) {}

std::shared_ptr<Material> Material::Create(std::string shader, Color color) {
    return std::make_shared<Material>(std::move(shader), color);
}

// The maps are duplicated, so setting values on the clone leaves this material alone.
std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

void Material::SetFloat(std::string_view key, float value) {
    floats_.insert_or_assign(std::string(key), value);
}

float Material::GetFloat(std::string_view key, float fallback) const {
    // The maps order keys with std::less<>, which lets a view be looked up without building a
    // string.
    const auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view key) const {
    return floats_.find(key) != floats_.end();
}

void Material::SetColor(std::string_view key, Color value) {
    colors_.insert_or_assign(std::string(key), value);
}

Color Material::GetColor(std::string_view key, Color fallback) const {
    const auto it = colors_.find(key);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetTexture(std::string_view key, std::shared_ptr<Texture> texture) {
    textures_.insert_or_assign(std::string(key), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view key) const {
    // A key stored with a null texture looks the same as an absent one.
    const auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
