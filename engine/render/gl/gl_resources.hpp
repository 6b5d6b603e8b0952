#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/mesh.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/render/texture.hpp"

namespace engine::gl {

/// Points the per-instance attributes of a mesh draw (locations 5 to 8 the model matrix, 9 the
/// lightmap scale and offset, 10 the light indices) at the bound instance buffer's InstanceData
/// from byte `base` on. Every mesh's vertex array enables these locations once, as instanced.
void PointInstanceAttributes(std::size_t base);

/// A mesh on the GPU: interleaved vertices, 32-bit indices and the vertex array that binds them.
struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::uint64_t revision = 0;
    std::uint64_t lastUsed = 0;  // the cache's frame count when it was last drawn
};

/// A texture on the GPU; a render target also has its framebuffer and depth buffer.
struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    GLuint texture = 0, framebuffer = 0, depthBuffer = 0;
    int width = 0, height = 0;
    std::uint64_t revision = 0;
    std::uint64_t lastUsed = 0;
};

/// An offscreen colour and depth pair that can be sampled (the motion-blur source).
struct SampledTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    void Ensure(int width, int height);
    void Release();
};

/// A multisampled colour and depth pair that a screen view is drawn into and then resolved
/// (blitted) from into a single-sampled one: the screen, the kept picture or the blur source.
struct MultisampleTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    void Ensure(int width, int height, int samples);
    void Release();
};

/// Uploads meshes and textures on first use and after they change, and frees them once their
/// owner is gone or they have not been drawn for kUnusedFrames (checked every few seconds): a
/// kept stage's other rounds and lighting hold their data for the next upload, but not a GPU
/// copy, which under a software driver is the process's own memory. Render targets stay while
/// their owner does, since their pixels live only on the GPU.
class ResourceCache {
  public:
    static constexpr std::uint64_t kUnusedFrames = 1800;  // half a minute at 60 frames a second

    ResourceCache();
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    /// The mesh's vertex array, uploaded when new or changed. The instance attributes (5 to 9)
    /// are pointed at the instance buffer by the caller.
    GpuMesh& Mesh(const std::shared_ptr<engine::Mesh>& mesh);
    /// The texture's GL name (a 1x1 white texture for null).
    GLuint Texture(const std::shared_ptr<engine::Texture>& texture);
    /// The framebuffer of a render target, made on first use; null when `texture` is not one.
    const GpuTexture* RenderTarget(const std::shared_ptr<engine::Texture>& texture);
    /// A render target known by address (for reading it back); null when never drawn.
    [[nodiscard]] const GpuTexture* FindRenderTarget(const engine::Texture* texture) const;
    /// Frees what nobody holds any more; call once a frame.
    void EndFrame();

  private:
    GpuTexture& Entry(const std::shared_ptr<engine::Texture>& texture);
    void Upload(GpuMesh& gpu, const engine::Mesh& mesh);

    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
    std::unordered_map<const engine::Texture*, GpuTexture> textures_;
    GLuint white_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::gl
