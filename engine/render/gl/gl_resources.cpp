/*
 * Keeps GPU copies of meshes and textures in step with their CPU owners, and builds the offscreen
 * targets. ResourceCache keys its entries by the owner's address, checks a weak pointer to notice
 * when an address has been reused, and uploads again when the revision differs. Each lookup stamps
 * the entry with the current frame, which EndFrame later uses to choose what to free. The GL names
 * are plain integers with no destructor of their own, so whatever drops an entry must delete them
 * first, with the context current.
 */
#include "engine/render/gl/gl_resources.hpp"

#include <cstring>
#include <vector>

namespace engine::gl {
namespace {

/// The mesh vertex as the GPU sees it: 44 bytes.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float uv2[2];
    // Four bytes instead of four floats: the ten floats before it take 40 bytes and this brings
    // the vertex to 44.
    std::uint8_t color[4];
};

// EndFrame looks for unused entries only on every 120th frame, two seconds at 60 frames a second.
constexpr std::uint64_t kSweepEveryFrames = 120;

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the result in 0 to 255,
// since 1.0 gives 255.5, which truncates to 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Applies to the texture bound to GL_TEXTURE_2D, so the caller binds first.
void SetSampling(const engine::Texture& texture) {
    const bool linear = texture.filter == engine::Texture::Filter::Linear;
    const GLint wrap = texture.wrap == engine::Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
    // Render targets get storage for level 0 only. With a mipmap filter GL would treat such a
    // texture as incomplete, and it could not be sampled properly.
    if (texture.mipmaps && !texture.isRenderTarget())
        minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

/// Where each per-instance value lives in InstanceData.
struct InstanceAttribute {
    GLuint location;
    std::size_t offset;
};
// A mat4 attribute takes four consecutive locations, one per column, so the model matrix is listed
// as four vectors. The locations must agree with the layout in kMeshVertex.
constexpr InstanceAttribute kInstanceAttributes[] = {
    {5, offsetof(InstanceData, model)},
    {6, offsetof(InstanceData, model) + sizeof(Vector4)},
    {7, offsetof(InstanceData, model) + 2 * sizeof(Vector4)},
    {8, offsetof(InstanceData, model) + 3 * sizeof(Vector4)},
    {9, offsetof(InstanceData, lightmapScaleOffset)},
    {10, offsetof(InstanceData, lights)},
};

}  // namespace

// The pointers are stored in the bound vertex array and refer to the buffer bound to
// GL_ARRAY_BUFFER at the time of the call, so both must be bound first. A batch that starts at the
// fourth instance passes a base of 3 * sizeof(InstanceData).
void PointInstanceAttributes(std::size_t base) {
    constexpr auto kStride = static_cast<GLsizei>(sizeof(InstanceData));
    for (const InstanceAttribute& attribute : kInstanceAttributes)
        glVertexAttribPointer(attribute.location, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(base + attribute.offset));
}

// Does nothing when the size is unchanged, so it can be called before each use. A rebuild leaves
// the new framebuffer bound, but the early return does not touch the bindings, so callers can't
// rely on either.
void SampledTarget::Ensure(int w, int h) {
    if (framebuffer && width == w && height == h)
        return;
    Release();
    width = w;
    height = h;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    // The same depth format as MultisampleTarget, so that its depth can be blitted into this one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Unfiltered, so that a lookup returns a depth that was really drawn and not a blend across an
    // object's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
}

// Leaves width and height as they were; the zero framebuffer alone makes the next Ensure rebuild.
// Calling it twice is harmless.
void SampledTarget::Release() {
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    if (color)
        glDeleteTextures(1, &color);
    if (depth)
        glDeleteTextures(1, &depth);
    framebuffer = color = depth = 0;
}

// Like SampledTarget::Ensure, but a different sample count also forces a rebuild. Renderbuffers
// can't be sampled by a shader, so the picture has to be resolved with a blit before it can be
// read.
void MultisampleTarget::Ensure(int w, int h, int count) {
    if (framebuffer && width == w && height == h && samples == count)
        return;
    Release();
    width = w;
    height = h;
    samples = count;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // The blur source's depth format: a resolve copies depth only between equal formats.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void MultisampleTarget::Release() {
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    const GLuint buffers[] = {color, depth};
    // GL ignores zero names here, so a target that was never built needs no check.
    glDeleteRenderbuffers(2, buffers);
    framebuffer = color = depth = 0;
}

// The white pixel stands in for a missing texture: the shaders multiply by it, which leaves the
// material and vertex colours unchanged. Creating it here means the context must be current before
// the cache is constructed.
ResourceCache::ResourceCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL's default minifying filter expects mipmaps, which this one-level texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

ResourceCache::~ResourceCache() {
    for (auto& [key, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    for (auto& [key, gpu] : textures_) {
        glDeleteTextures(1, &gpu.texture);
        if (gpu.framebuffer)
            glDeleteFramebuffers(1, &gpu.framebuffer);
        if (gpu.depthBuffer)
            glDeleteRenderbuffers(1, &gpu.depthBuffer);
    }
    glDeleteTextures(1, &white_);
}

// Interleaves the mesh's separate arrays into PackedVertex and fills the mesh's buffers. The
// position array sets the vertex count; where another array is shorter or empty, the missing
// values become an up normal, zero coordinates and white, so partial meshes still draw.
void ResourceCache::Upload(GpuMesh& gpu, const engine::Mesh& mesh) {
    const std::size_t count = mesh.positions.size();
    std::vector<PackedVertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        PackedVertex& v = vertices[i];
        std::memcpy(v.position, &mesh.positions[i], sizeof v.position);
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : kUp;
        std::memcpy(v.normal, &n, sizeof v.normal);
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
        std::memcpy(v.uv, &uv, sizeof v.uv);
        const Vector2 uv2 = i < mesh.uv2.size() ? mesh.uv2[i] : Vector2(0.0f);
        std::memcpy(v.uv2, &uv2, sizeof v.uv2);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white;
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
    }
    // The names are made once and kept across later uploads, so a changed mesh refills the same
    // buffers and keeps its vertex array.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array records the index buffer binding, so this must come after
    // glBindVertexArray. Unbinding the array at the end keeps later index buffer bindings from
    // changing it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, uv2)));
    glEnableVertexAttribArray(4);
    // GL_TRUE maps the bytes 0 to 255 onto 0.0 to 1.0 in the shader, undoing ToByte.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(PackedVertex, color)));
    for (const InstanceAttribute& attribute : kInstanceAttributes) {
        const GLuint location = attribute.location;
        glEnableVertexAttribArray(location);
        // A divisor of 1 steps these once per instance instead of once per vertex. Their pointers
        // are not set here; PointInstanceAttributes does that for each draw.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    gpu.revision = mesh.revision();
}

// The mesh must not be null. The returned reference survives later insertions, since unordered_map
// does not move its elements, but EndFrame may erase the entry.
GpuMesh& ResourceCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    // An expired owner locks to null, so this is true for a new entry and for a new mesh placed at
    // a dead one's address. Revision 0 then means not uploaded, which relies on a mesh's own
    // revision not being 0.
    if (gpu.owner.lock() != mesh) {
        gpu.owner = mesh;
        gpu.revision = 0;  // a new mesh at an old mesh's address
    }
    if (gpu.revision != mesh->revision())
        Upload(gpu, *mesh);
    gpu.lastUsed = frame_;
    return gpu;
}

// Finds or creates the entry, gives it a GL name and marks it as used this frame. It uploads
// nothing: Texture and RenderTarget compare the revision and fill it, each in its own way.
GpuTexture& ResourceCache::Entry(const std::shared_ptr<engine::Texture>& texture) {
    GpuTexture& gpu = textures_[texture.get()];
    if (gpu.owner.lock() != texture) {
        gpu.owner = texture;
        gpu.revision = 0;
    }
    if (!gpu.texture)
        glGenTextures(1, &gpu.texture);
    gpu.lastUsed = frame_;
    return gpu;
}

GLuint ResourceCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture)
        return white_;
    // Render targets have no pixels to upload, so they take the other path. The first such call
    // creates the target and thereby changes the framebuffer binding.
    if (texture->isRenderTarget()) {
        const GpuTexture* target = RenderTarget(texture);
        return target ? target->texture : white_;
    }
    GpuTexture& gpu = Entry(texture);
    if (gpu.revision != texture->revision()) {
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        SetSampling(*texture);
        // Has to follow the upload, because the smaller levels are computed from level 0.
        if (texture->mipmaps)
            glGenerateMipmap(GL_TEXTURE_2D);
        gpu.width = texture->width();
        gpu.height = texture->height();
        gpu.revision = texture->revision();
        // Lets the CPU-side texture tell which GL name holds it and which of its revisions is
        // there.
        texture->backendHandle = gpu.texture;
        texture->uploadedRevision = gpu.revision;
    }
    return gpu.texture;
}

// Creates the target, or allocates it again when the revision has changed. Only that path binds
// the framebuffer; a hit returns without touching GL state, so the caller binds it before drawing.
const GpuTexture* ResourceCache::RenderTarget(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || !texture->isRenderTarget())
        return nullptr;
    GpuTexture& gpu = Entry(texture);
    if (gpu.framebuffer && gpu.revision == texture->revision())
        return &gpu;
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // Null data allocates storage without contents. A changed revision therefore discards the old
    // picture, and the target must be cleared or fully drawn before it is read.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    SetSampling(*texture);
    if (!gpu.framebuffer) {
        glGenFramebuffers(1, &gpu.framebuffer);
        glGenRenderbuffers(1, &gpu.depthBuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture->width(),
                          texture->height());
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              gpu.depthBuffer);
    gpu.width = texture->width();
    gpu.height = texture->height();
    gpu.revision = texture->revision();
    texture->backendHandle = gpu.texture;
    texture->uploadedRevision = gpu.revision;
    return &gpu;
}

// Purely a lookup: it creates nothing and does not count as a use. The expired check stops a dead
// texture's entry from answering for another texture at the same address.
const GpuTexture* ResourceCache::FindRenderTarget(const engine::Texture* texture) const {
    const auto it = textures_.find(texture);
    return it != textures_.end() && it->second.framebuffer && !it->second.owner.expired()
               ? &it->second
               : nullptr;
}

// Counts the frame first, so sweeps fall on frames 120, 240 and so on. An entry last used at frame
// 100 is 1700 frames old at 1800 and stays, but at 1920 it is 1820 old, above the limit of 1800,
// and goes.
void ResourceCache::EndFrame() {
    if (++frame_ % kSweepEveryFrames != 0)
        return;
    const auto unused = [this](std::uint64_t lastUsed) {
        return frame_ - lastUsed > kUnusedFrames;
    };
    // A mesh that is still owned but dropped here is not lost: the next Mesh call makes a fresh
    // entry and uploads it again.
    std::erase_if(meshes_, [&unused](const auto& entry) {
        const GpuMesh& gpu = entry.second;
        if (!gpu.owner.expired() && !unused(gpu.lastUsed))
            return false;
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
        return true;
    });
    std::erase_if(textures_, [&unused](const auto& entry) {
        const GpuTexture& gpu = entry.second;
        // With a framebuffer, age does not count: a live render target stays, because its picture
        // could not be uploaded again. Once its owner is gone it is freed like the rest.
        if (!gpu.owner.expired() && (gpu.framebuffer || !unused(gpu.lastUsed)))
            return false;
        glDeleteTextures(1, &gpu.texture);
        if (gpu.framebuffer)
            glDeleteFramebuffers(1, &gpu.framebuffer);
        if (gpu.depthBuffer)
            glDeleteRenderbuffers(1, &gpu.depthBuffer);
        return true;
    });
}

}  // namespace engine::gl
