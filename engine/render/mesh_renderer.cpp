/*
 * Ties a mesh and its materials to a node, and keeps the component registered with the Renderer
 * service while enabled.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/node.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> meshIn, std::shared_ptr<Material> materialIn)
    : mesh(std::move(meshIn)) {
    // A null material is not stored, so the list stays empty.
    if (materialIn)
        materials.push_back(std::move(materialIn));
}

std::shared_ptr<Material> MeshRenderer::material() const {
    return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> value) {
    if (materials.empty())
        materials.push_back(std::move(value));
    else
        materials.front() = std::move(value);
}

// Computed anew on each call from the node's current matrix and the mesh's stored box, so edited
// positions count only after the mesh's bounds are recalculated.
Bounds MeshRenderer::worldBounds() const {
    if (!mesh)
        return {node().position(), Vector3(0.0f)};
    return mesh->bounds().Transformed(node().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    if (Renderer* renderer = runtime().service<Renderer>())
        renderer->Add(*this);
}

void MeshRenderer::OnDisable() {
    if (Renderer* renderer = runtime().service<Renderer>())
        renderer->Remove(*this);
}

}  // namespace engine
