/*
 * Folds a frame's views, or the 2D overlay's batches, into one 64-bit number that can be compared
 * with an earlier one. Both entry points feed a local Hasher field by field, and its running state
 * makes the result depend on the order of the calls as well as on the values. Meshes, textures and
 * materials enter by address, so signatures are comparable only within one run of the process.
 */
#include "engine/render/view_signature.hpp"

#include <type_traits>

namespace engine {
namespace {

// FNV-1a over raw bytes: quick, and a changed value anywhere changes the result.
class Hasher {
  public:
    // Each byte is XORed into the state before the multiplication, which wraps modulo 2^64 by the
    // rules of unsigned arithmetic.
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& value) {
        // Trivially copyable makes the bytes readable but does not rule out padding, so a padded
        // struct has to be fed one field at a time.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(T));
    }
    /// For element types without padding only.
    template <class T>
    void Values(const std::vector<T>& values) {
        Value(values.size());
        if (!values.empty())
            Bytes(values.data(), values.size() * sizeof(T));
    }
    // The address tells textures apart, and the revision catches a change made to the same object.
    // A null texture feeds a null address and 0. The type is qualified because this method hides
    // its name.
    void Texture(const std::shared_ptr<engine::Texture>& texture) {
        Value(texture.get());
        Value(texture ? texture->revision() : 0);
    }
    void Material(const engine::Material* material) {
        // Hashed before the null check, so a missing material still leaves its mark on the state.
        Value(material);
        if (!material)
            return;
        Value(material->color);
        Texture(material->mainTexture);
        Value(material->mainTextureScale);
        Value(material->mainTextureOffset);
        Value(material->blend);
        for (const auto& [name, value] : material->floats())
            Value(value);
        for (const auto& [name, value] : material->colors())
            Value(value);
    }
    void Draws(const std::vector<DrawCommand>& draws) {
        // The count keeps neighbouring lists apart: one opaque and no transparent draw feeds 1,
        // draw, 0, while the reverse feeds 0, 1, draw.
        Value(draws.size());
        for (const DrawCommand& draw : draws) {
            Value(draw.mesh.get());
            Value(draw.mesh ? draw.mesh->revision() : 0);
            Value(draw.submesh);
            Material(draw.material);
            Value(draw.lightmapIndex);
            Value(draw.firstInstance);
            Value(draw.instanceCount);
            Value(draw.firstIndex);
            Value(draw.indexCount);
        }
    }
    // Field by field: the struct has padding, whose bytes are not the same from copy to copy.
    void Light(const LightSample& light) {
        Value(light.type);
        Value(light.position);
        Value(light.direction);
        Value(light.color);
        Value(light.range);
        Value(light.spotCosine);
    }
    void Settings(const RenderSettings* settings) {
        Value(settings);
        if (!settings)
            return;
        Value(settings->fog);
        Value(settings->fogMode);
        Value(settings->fogColor);
        Value(settings->fogStartDistance);
        Value(settings->fogEndDistance);
        Value(settings->fogDensity);
        Value(settings->ambientSkyColor);
        Value(settings->ambientEquatorColor);
        Value(settings->ambientGroundColor);
        Value(settings->ambientIntensity);
        for (const LightmapData& lightmap : settings->lightmaps) {
            Texture(lightmap.lightmapColor);
            Texture(lightmap.lightmapDir);
        }
    }
    [[nodiscard]] std::uint64_t result() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t ViewSignature(const std::vector<ViewFrame>& views, std::size_t count, int screenWidth,
                            int screenHeight) {
    // Instances and dynamic vertices are hashed as raw arrays, so their sizes must equal the sum
    // of their fields. A field added to either struct stops the build here until the sum is
    // updated.
    static_assert(sizeof(InstanceData) == sizeof(Matrix4) + 2 * sizeof(Vector4), "padding");
    static_assert(sizeof(DynamicVertex) == sizeof(Vector3) + sizeof(Vector2) + 4, "padding");
    Hasher h;
    h.Value(screenWidth);
    h.Value(screenHeight);
    h.Value(count);
    // Entries past `count` are ignored, and the second bound keeps a larger `count` from reading
    // beyond the vector.
    for (std::size_t i = 0; i < count && i < views.size(); ++i) {
        const ViewFrame& view = views[i];
        h.Texture(view.target);
        h.Value(view.width);
        h.Value(view.height);
        h.Value(view.view);
        h.Value(view.projection);
        h.Value(view.farClip);
        h.Value(view.clearFlags);
        h.Value(view.backgroundColor);
        h.Material(view.skybox);
        h.Settings(view.settings);
        h.Value(view.hasSun);
        h.Light(view.sun);
        h.Value(view.lights.size());
        for (const LightSample& light : view.lights)
            h.Light(light);
        h.Values(view.instances);
        h.Values(view.dynamicVertices);
        h.Values(view.dynamicIndices);
        h.Draws(view.opaque);
        h.Draws(view.transparent);
        h.Value(view.motionBlur);
        h.Value(view.motionBlurSharpDistance);
    }
    return h.result();
}

std::uint64_t OverlaySignature(const Batch2D& batch) {
    static_assert(sizeof(Vertex2D) == 2 * sizeof(Vector2) + 4, "padding");
    // The clip rectangle goes through Value as raw bytes, so it needs the same guarantee as the
    // vertices.
    static_assert(sizeof(ClipRect) == 4 * sizeof(float) + sizeof(Vector2), "padding");
    Hasher h;
    h.Value(batch.batches().size());
    for (const DrawBatch2D& draw : batch.batches()) {
        h.Texture(draw.texture);
        h.Value(draw.clip);
        h.Values(draw.vertices);
        h.Values(draw.indices);
    }
    return h.result();
}

}  // namespace engine
