// The triangle mesh shapes the world shares between colliders: built once per mesh and scale,
// the new ones of a scene load side by side.
#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "engine/physics/detail/bullet_world.hpp"

namespace engine::detail {
namespace {

// Threads that build a scene's new shapes at most; each shape is one task.
constexpr unsigned kMaxBuilders = 8;

// Calls `task(i)` for i in [0, count) on up to kMaxBuilders threads.
template <class Task>
void RunSideBySide(std::size_t count, const Task& task) {
    const auto threads =
        static_cast<std::size_t>(std::min({std::max(1u, std::thread::hardware_concurrency()),
                                           kMaxBuilders, static_cast<unsigned>(count)}));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            task(i);
    };
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
}

}  // namespace

std::shared_ptr<MeshShape> BuildMeshShape(const std::shared_ptr<const TriangleMesh>& mesh,
                                          const Vector3& scale, const MeshShapeFiles& files) {
    if (std::shared_ptr<MeshShape> filed = files.Load(mesh, scale))
        return filed;
    auto built = std::make_shared<MeshShape>();
    built->arrays = MeshArrays(*mesh);
    built->tree = std::make_unique<CollisionTree>();
    built->shape =
        std::make_unique<GriddedMeshShape>(*mesh, *built->arrays, ToBt(scale), *built->tree);
    built->edgeInfo = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(built->shape.get(), built->edgeInfo.get());
    files.Store(*mesh, scale, *built);
    return built;
}

std::unique_ptr<btTriangleIndexVertexArray> MeshArrays(const TriangleMesh& mesh) {
    return std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh.indices.size() / 3),
        reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh.indices.data())),
        static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(mesh.vertices.size()),
        reinterpret_cast<btScalar*>(const_cast<Vector3*>(mesh.vertices.data())),
        static_cast<int>(sizeof(Vector3)));
}

const std::shared_ptr<const TriangleMesh>* WorldImpl::MeshOf(const ColliderImpl& collider) {
    const auto* meshCollider = dynamic_cast<const MeshCollider*>(collider.owner);
    if (!meshCollider || !meshCollider->mesh() || meshCollider->mesh()->indices.size() < 3)
        return nullptr;
    return &meshCollider->mesh();
}

std::shared_ptr<MeshShape> WorldImpl::CachedShape(const TriangleMesh& mesh,
                                                  const Vector3& scale) const {
    for (const CachedMeshShape& entry : meshShapes_) {
        if (entry.scale == scale && entry.mesh.lock().get() == &mesh)
            return entry.shape;
    }
    return nullptr;
}

std::shared_ptr<MeshShape> WorldImpl::SharedMeshShape(
    const std::shared_ptr<const TriangleMesh>& mesh, const Vector3& scale) {
    // A mesh no collider holds any more is gone; so is its shape.
    std::erase_if(meshShapes_, [](const CachedMeshShape& entry) { return entry.mesh.expired(); });
    if (std::shared_ptr<MeshShape> cached = CachedShape(*mesh, scale))
        return cached;
    std::shared_ptr<MeshShape> built = BuildMeshShape(mesh, scale, shapeFiles_);
    meshShapes_.push_back({mesh, scale, built});
    return built;
}

void WorldImpl::ForgetUnusedMeshShapes() {
    // A kept stage keeps every round's triangles, but only the round on the grid has colliders:
    // the others' trees and grids would stay for the whole run. The colliders of a scene loaded
    // again are in the world by now, so the round it shows keeps its shapes.
    std::vector<const TriangleMesh*> used;
    for (const auto& collider : colliders_) {
        if (const std::shared_ptr<const TriangleMesh>* mesh = MeshOf(*collider))
            used.push_back(mesh->get());
    }
    std::ranges::sort(used);
    std::erase_if(meshShapes_, [&used](const CachedMeshShape& entry) {
        const std::shared_ptr<const TriangleMesh> mesh = entry.mesh.lock();
        return !mesh || !std::ranges::binary_search(used, mesh.get());
    });
}

void WorldImpl::PrebuildMeshShapes() {
    ForgetUnusedMeshShapes();
    // The meshes that colliders about to be (re)built will ask for, each once. A shape depends
    // on its own triangles alone, so building them at once gives the very same shapes.
    std::vector<std::pair<std::shared_ptr<const TriangleMesh>, Vector3>> wanted;
    for (const auto& collider : colliders_) {
        const std::shared_ptr<const TriangleMesh>* found =
            collider->dirty ? MeshOf(*collider) : nullptr;
        if (!found)
            continue;
        const std::shared_ptr<const TriangleMesh>& mesh = *found;
        const Vector3 scale = glm::abs(collider->owner->node().lossyScale());
        const bool listed = std::any_of(wanted.begin(), wanted.end(), [&](const auto& entry) {
            return entry.first == mesh && entry.second == scale;
        });
        if (!listed && !CachedShape(*mesh, scale))
            wanted.emplace_back(mesh, scale);
    }
    if (wanted.size() < 2)
        return;
    std::vector<std::shared_ptr<MeshShape>> built(wanted.size());
    RunSideBySide(wanted.size(), [&](std::size_t i) {
        built[i] = BuildMeshShape(wanted[i].first, wanted[i].second, shapeFiles_);
    });
    for (std::size_t i = 0; i < wanted.size(); ++i)
        meshShapes_.push_back({wanted[i].first, wanted[i].second, std::move(built[i])});
}

}  // namespace engine::detail
