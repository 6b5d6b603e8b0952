/*
 * Turns one camera and the scene's lists into a ViewFrame. Build copies the camera's values first,
 * because the collectors read the position and matrices back from the view; lights come before
 * meshes, because each instance stores indices into the view's light list. Opaque meshes are
 * batched straight into the view, while transparent meshes, particles and trails gather in
 * transparent_, which Build sorts, copies out and empties last. Particles and trails also append
 * their geometry to the view's shared dynamic vertex and index arrays.
 */
#include "engine/render/view_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"

namespace engine {
namespace {

/// The six planes of a view frustum (normal towards the inside, distance), from a
/// view-projection matrix.
struct Frustum {
    // Normal in xyz and offset in w: a point p is on the inner side when dot(normal, p) + w is not
    // negative.
    std::array<Vector4, 6> planes;

    // The matrix is indexed column first, so each row is gathered from the same element of all
    // four columns.
    explicit Frustum(const Matrix4& m) {
        const Vector4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
        const Vector4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
        const Vector4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
        const Vector4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
        // Each pair states -w <= x, y or z <= w in clip space, as one plane per side. The planes
        // stay unnormalised, which is enough because only the sign of the result is used.
        planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    }
    // Reach is how far the box extends along the plane's normal. With normal (1, 0, 0) and offset
    // 5, a box centred at x = -7 with extent 1 gives -7 + 5 + 1 = -1 and is culled; with extent 3
    // it gives 1 and stays. A box beside a frustum corner can pass while lying outside, which
    // costs a draw but loses nothing visible.
    [[nodiscard]] bool Intersects(const Bounds& box) const {
        for (const Vector4& plane : planes) {
            const Vector3 normal{plane};
            const float reach = glm::dot(glm::abs(normal), box.extents);
            if (glm::dot(normal, box.center) + plane.w + reach < 0.0f)
                return false;
        }
        return true;
    }
};

/// In the camera's culling mask and not about to go (a destroyed object is gone before this
/// frame is seen).
bool Visible(const Camera& camera, const Component& component) {
    return !component.destroyPending() && camera.CullsLayer(component.node().layer());
}

// Squared distances order the same way as real ones and save the root; the draw distances used for
// sorting are all squared.
float DistanceSquared(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

LightSample SampleOf(const Light& light) {
    LightSample sample;
    sample.type = light.type;
    sample.position = light.node().position();
    sample.direction = light.node().forward();
    sample.color = light.color.rgb() * light.intensity;
    sample.range = std::max(0.01f, light.range);
    // The clamp keeps the half angle between 0.5 and 89.5 degrees, so the cosine stays above zero.
    // A 60 degree cone gives cos 30, about 0.866.
    sample.spotCosine = std::cos(Clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    return sample;
}

// Accepts null, so an unset sun simply counts as not shining.
bool Shines(const Light* light) {
    return light && light->isActiveAndEnabled() && !light->destroyPending();
}

}  // namespace

// The scene's settings and lists are dereferenced without a check, so they must all be set, if
// only to empty lists. The view keeps raw pointers to the settings, the skybox and the materials,
// which must therefore outlive its use. Neither Clear nor this method writes
// previousViewProjection.
void ViewBuilder::Build(const Camera& camera, const SceneLists& scene, ViewFrame& view) {
    // Stands in for particles and trails that have no material of their own, which are drawn in
    // the transparent pass.
    defaultParticleMaterial_.blend = BlendMode::AlphaBlend;
    view.Clear();
    view.target = camera.targetTexture;
    view.width = camera.pixelWidth();
    view.height = camera.pixelHeight();
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.cameraPosition = camera.node().position();
    view.farClip = camera.farClipPlane;
    view.clearFlags = camera.clearFlags;
    view.backgroundColor = camera.backgroundColor;
    view.settings = scene.settings;
    view.skybox = scene.settings->skybox.get();
    if (const auto& profile = camera.postProcessProfile; profile && profile->motionBlur.enabled) {
        view.motionBlur = true;
        // Turns degrees into a fraction of the full circle: 270 becomes 0.75. With blur off, these
        // fields keep their earlier values and only the flag tells.
        view.motionBlurAmount = Clamp(profile->motionBlur.shutterAngle, 0.0f, 360.0f) / 360.0f;
        view.motionBlurSamples = Clamp(profile->motionBlur.sampleCount, 2, 16);
        view.motionBlurSharpDistance = std::max(profile->motionBlur.sharpDistance, 0.0f);
    }
    CollectLights(scene, view);
    CollectMeshes(camera, scene, view);
    CollectParticles(camera, scene, view);
    CollectTrails(camera, scene, view);

    // The render queue decides first, then the larger distance. A stable sort leaves ties in the
    // order of collection: meshes, then particles, then trails.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const TransparentEntry& a, const TransparentEntry& b) {
                         if (a.draw.material->renderQueue != b.draw.material->renderQueue)
                             return a.draw.material->renderQueue < b.draw.material->renderQueue;
                         return a.distance > b.distance;
                     });
    for (const TransparentEntry& entry : transparent_)
        view.transparent.push_back(entry.draw);
    // Emptied here because the collectors only append to it; leftovers would show up in the next
    // view.
    transparent_.clear();
}

void ViewBuilder::CollectLights(const SceneLists& scene, ViewFrame& view) {
    // The sun named in the settings wins while it shines. Otherwise the most intense shining
    // directional light takes its place, the earlier one on a tie, and with none the view has no
    // sun.
    const Light* sun = scene.settings->sun.get();
    if (!Shines(sun)) {
        sun = nullptr;
        for (const Light* light : *scene.lights) {
            if (light->type == LightType::Directional && Shines(light) &&
                (!sun || light->intensity > sun->intensity))
                sun = light;
        }
    }
    if (sun) {
        view.hasSun = true;
        view.sun = SampleOf(*sun);
    }
    order_.clear();
    for (std::uint32_t i = 0; i < scene.lights->size(); ++i) {
        const Light* light = (*scene.lights)[i];
        if (light->type == LightType::Directional || !Shines(light))
            continue;
        // Distance from the camera to the edge of the light's range, negative when the camera is
        // inside it. A lamp 50 away with range 45 scores 5 and goes ahead of one 20 away with
        // range 10, which scores 10.
        const float reach =
            std::sqrt(DistanceSquared(light->node().position(), view.cameraPosition)) -
            light->range;
        order_.emplace_back(reach, i);
    }
    // Only the kept front part needs sorting. Equal reaches fall back on the list index, so the
    // choice does not waver between them.
    const auto keep = std::min<std::size_t>(order_.size(), kMaxLights);
    std::partial_sort(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(keep),
                      order_.end());
    for (std::size_t i = 0; i < keep; ++i)
        view.lights.push_back(SampleOf(*(*scene.lights)[order_[i].second]));
}

// Takes the first lights that reach the box, in the order of view.lights. When more than four
// qualify, those ranked first for the camera win, not those closest to the object. Unused slots
// keep -1.
Vector4 ViewBuilder::LightsReaching(const Bounds& bounds, const ViewFrame& view) {
    Vector4 picked{-1.0f};
    int count = 0;
    for (std::size_t i = 0; i < view.lights.size() && count < InstanceData::kMaxLights; ++i) {
        const LightSample& light = view.lights[i];
        // The point of the box closest to the light; for a light inside the box it is the light
        // itself, at distance zero. For a box spanning x 0 to 2 and a light at x = 5 with range 2,
        // the gap is 3, and 9 > 4 skips it.
        const Vector3 nearest = glm::clamp(light.position, bounds.min(), bounds.max());
        if (DistanceSquared(nearest, light.position) > light.range * light.range)
            continue;
        // A spot whose beam points away from the object (the headlights of a car ahead) would
        // take one of its few light slots and give nothing.
        const float radius = glm::length(bounds.extents);
        // Skips the spot only when the sphere around the box lies wholly behind the lamp. With
        // radius 2, a centre 3 behind gives -3 < -2 and is skipped, while one 1 behind is kept.
        if (light.type == LightType::Spot &&
            glm::dot(bounds.center - light.position, light.direction) < -radius)
            continue;
        picked[count++] = static_cast<float>(i);
    }
    return picked;
}

void ViewBuilder::CollectMeshes(const Camera& camera, const SceneLists& scene, ViewFrame& view) {
    // Built from projection times view, the planes are in world space and can be tested against
    // world bounds directly.
    const Frustum frustum(view.projection * view.view);
    opaque_.clear();
    for (const MeshRenderer* renderer : *scene.renderers) {
        if (!renderer->mesh || !Visible(camera, *renderer))
            continue;
        const Bounds bounds = renderer->worldBounds();
        if (!frustum.Intersects(bounds))
            continue;
        const Matrix4& model = renderer->node().localToWorldMatrix();
        // Worked out once per object and shared by all its submeshes.
        const InstanceData instance{model, renderer->lightmapScaleOffset,
                                    LightsReaching(bounds, view)};
        // An index outside the current slots becomes -1, so no draw refers to a lightmap that is
        // not there: with 3 slots, index 3 is dropped.
        const int lightmap =
            renderer->lightmapIndex >= 0 &&
                    renderer->lightmapIndex < static_cast<int>(scene.settings->lightmaps.size())
                ? renderer->lightmapIndex
                : -1;
        const int submeshes = renderer->mesh->subMeshCount();
        for (int i = 0; i < submeshes; ++i) {
            const Material* material = &defaultMaterial_;
            if (!renderer->materials.empty()) {
                // Submeshes beyond the material list reuse its last entry: with 2 materials,
                // submesh 3 takes slot 1. A null entry leaves the default material in place.
                const std::size_t slot = std::min<std::size_t>(static_cast<std::size_t>(i),
                                                               renderer->materials.size() - 1);
                if (renderer->materials[slot])
                    material = renderer->materials[slot].get();
            }
            if (material->transparent()) {
                // Each transparent submesh is a draw of its own, since sorting by distance may put
                // other draws between equal ones. Its first instance is the list's size before the
                // push below, so that order matters.
                DrawCommand draw{renderer->mesh,
                                 i,
                                 material,
                                 lightmap,
                                 static_cast<std::uint32_t>(view.instances.size()),
                                 1,
                                 0,
                                 0};
                view.instances.push_back(instance);
                transparent_.push_back(
                    {DistanceSquared(bounds.center, view.cameraPosition), std::move(draw)});
            } else {
                // The instance waits in the entry until after the sort, because a batch needs its
                // instances side by side in the view's list.
                opaque_.push_back({renderer->mesh, material, i, lightmap, instance});
            }
        }
    }
    // By queue, shader and material first (fewest state changes), then mesh: equal neighbours
    // become one instanced draw.
    std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueEntry& a, const OpaqueEntry& b) {
        // Materials and meshes compare by address, which groups equal ones but gives no meaningful
        // order among different ones.
        return std::tie(a.material->renderQueue, a.material->shader, a.material, a.lightmapIndex,
                        a.mesh, a.submesh) < std::tie(b.material->renderQueue, b.material->shader,
                                                      b.material, b.lightmapIndex, b.mesh,
                                                      b.submesh);
    });
    for (const OpaqueEntry& entry : opaque_) {
        if (!view.opaque.empty()) {
            DrawCommand& last = view.opaque.back();
            // Comparing with the last draw is enough because the sort made equal entries
            // neighbours. Entries A, A, B become two draws: A with two instances and B with one,
            // starting right after them.
            if (last.material == entry.material && last.mesh == entry.mesh &&
                last.submesh == entry.submesh && last.lightmapIndex == entry.lightmapIndex) {
                ++last.instanceCount;
                // The last draw's instances end at the tail of the list, so appending here keeps
                // its range unbroken.
                view.instances.push_back(entry.instance);
                continue;
            }
        }
        view.opaque.push_back({entry.mesh, entry.submesh, entry.material, entry.lightmapIndex,
                               static_cast<std::uint32_t>(view.instances.size()), 1, 0, 0});
        view.instances.push_back(entry.instance);
    }
}

// Wraps all indices appended since firstIndex into one draw, so the caller must note the index
// count before adding geometry and call this before starting the next batch. Nothing appended
// means no draw. The distance is squared, like those of the meshes it is sorted with.
void ViewBuilder::AddDynamicDraw(const Material* material, std::uint32_t firstIndex, float distance,
                                 ViewFrame& view) {
    const auto count = static_cast<std::uint32_t>(view.dynamicIndices.size()) - firstIndex;
    if (count == 0)
        return;
    DrawCommand draw;
    draw.material = material;
    draw.instanceCount = 0;
    draw.firstIndex = firstIndex;
    draw.indexCount = count;
    transparent_.push_back({distance, std::move(draw)});
}

void ViewBuilder::CollectParticles(const Camera& camera, const SceneLists& scene, ViewFrame& view) {
    // Systems sharing a material draw together, each particle sorted back to front.
    std::map<const Material*, std::vector<const ParticleSystem*>> byMaterial;
    for (const ParticleSystem* system : *scene.particleSystems) {
        if (system->particleCount() == 0 || !Visible(camera, *system))
            continue;
        // The default's address serves as the key, so all systems without a material share one
        // batch.
        const Material* material =
            system->material ? system->material.get() : &defaultParticleMaterial_;
        byMaterial[material].push_back(system);
    }
    const Quaternion cameraRotation = camera.node().rotation();
    // The camera's own axes in world space; quads spanned by them lie parallel to the picture
    // plane.
    const Vector3 right = cameraRotation * kRight;
    const Vector3 up = cameraRotation * kUp;
    struct Billboard {
        Vector3 center;
        float size, rotation;
        std::uint32_t rgba;
    };
    std::vector<std::pair<float, Billboard>> billboards;
    for (const auto& [material, systems] : byMaterial) {
        billboards.clear();
        for (const ParticleSystem* system : systems) {
            const bool local = system->simulationSpace == ParticleSystem::SimulationSpace::Local;
            const Matrix4& toWorld = system->node().localToWorldMatrix();
            for (const Particle& p : system->particles()) {
                // Local particles go through the node's matrix with w = 1, so its translation
                // applies; the others are in world space already.
                const Vector3 center =
                    local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
                billboards.push_back(
                    {DistanceSquared(center, view.cameraPosition),
                     {center, system->SizeOf(p), p.rotation, system->ColorOf(p).ToRGBA8()}});
            }
        }
        // Farthest first across all systems of this material. Different materials are ordered only
        // as whole draws, so their particles do not interleave.
        std::sort(billboards.begin(), billboards.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        const auto firstIndex = static_cast<std::uint32_t>(view.dynamicIndices.size());
        for (const auto& [distance, b] : billboards) {
            const float angle = b.rotation * kDeg2Rad;
            const float half = b.size * 0.5f;
            // Turns the two axes together by the particle's angle, counter-clockwise on screen,
            // and scales them to half the size. At 90 degrees axisX points up and axisY points
            // left.
            const Vector3 axisX = (right * std::cos(angle) + up * std::sin(angle)) * half;
            const Vector3 axisY = (up * std::cos(angle) - right * std::sin(angle)) * half;
            const auto base = static_cast<std::uint32_t>(view.dynamicVertices.size());
            // Corners run bottom left, bottom right, top right, top left. The bottom has v = 1
            // because textures store their top row first.
            view.dynamicVertices.push_back({b.center - axisX - axisY, {0.0f, 1.0f}, b.rgba});
            view.dynamicVertices.push_back({b.center + axisX - axisY, {1.0f, 1.0f}, b.rgba});
            view.dynamicVertices.push_back({b.center + axisX + axisY, {1.0f, 0.0f}, b.rgba});
            view.dynamicVertices.push_back({b.center - axisX + axisY, {0.0f, 0.0f}, b.rgba});
            // Two triangles share the diagonal from corner 0 to corner 2: with base 8 the indices
            // are 8, 9, 10 and 8, 10, 11.
            for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                view.dynamicIndices.push_back(base + i);
        }
        const float farthest = billboards.empty() ? 0.0f : billboards.front().first;
        AddDynamicDraw(material, firstIndex, farthest, view);
    }
}

void ViewBuilder::CollectTrails(const Camera& camera, const SceneLists& scene, ViewFrame& view) {
    std::map<const Material*, std::vector<const TrailRenderer*>> byMaterial;
    for (const TrailRenderer* trail : *scene.trails) {
        // A ribbon needs two points to have a segment, and the heading below relies on it: a lone
        // point would look up the one before index 0.
        if (trail->points().size() >= 2 && Visible(camera, *trail))
            byMaterial[trail->material ? trail->material.get() : &defaultParticleMaterial_]
                .push_back(trail);
    }
    const float now = Time::time();
    for (const auto& [material, trails] : byMaterial) {
        const auto firstIndex = static_cast<std::uint32_t>(view.dynamicIndices.size());
        float farthest = 0.0f;
        for (const TrailRenderer* trail : trails) {
            const auto& points = trail->points();
            const auto base = static_cast<std::uint32_t>(view.dynamicVertices.size());
            float along = 0.0f;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const TrailRenderer::Point& point = points[i];
                // Each point heads towards the next one; the last has none and keeps the direction
                // of the segment leading to it.
                const Vector3 heading = i + 1 < points.size()
                                            ? points[i + 1].position - point.position
                                            : point.position - points[i - 1].position;
                if (i > 0)
                    along += glm::length(point.position - points[i - 1].position);
                // The direction the ribbon's face should turn to: the laid up axis for flat marks,
                // or towards the camera.
                const Vector3 facing = trail->alignment == TrailRenderer::Alignment::Flat
                                           ? point.up
                                           : view.cameraPosition - point.position;
                // Perpendicular to both facing and heading, so the width spreads sideways. A flat
                // ribbon with up (0, 1, 0) heading along (0, 0, 1) spreads along x.
                const Vector3 side = SafeNormalize(glm::cross(facing, heading));
                // Runs from 0 when laid to 1 at the end of the point's life; a lifetime of zero or
                // less avoids the division and counts as new. With a lifetime of 5, a point laid 2
                // seconds ago is at 0.4, so widths 0.3 to 0.1 give 0.22, or 0.11 to each side.
                const float age = trail->time > 0.0f ? (now - point.laidAt) / trail->time : 0.0f;
                const float half =
                    LerpUnclamped(trail->startWidth, trail->endWidth, Clamp01(age)) * 0.5f;
                const std::uint32_t rgba = Lerp(trail->startColor, trail->endColor, age).ToRGBA8();
                const Vector3 lifted = point.position + point.up * trail->surfaceOffset;
                // Two vertices per point, one on each edge. The u coordinate is the length
                // travelled since the oldest point, so the texture does not stretch where points
                // lie far apart.
                view.dynamicVertices.push_back({lifted - side * half, {along, 0.0f}, rgba});
                view.dynamicVertices.push_back({lifted + side * half, {along, 1.0f}, rgba});
                // The farthest point of all trails in the batch places the whole draw in the
                // transparent order.
                farthest = std::max(farthest, DistanceSquared(lifted, view.cameraPosition));
            }
            // One quad joins each pair of neighbouring points, whose vertices start at base + 2i.
            // Three points give 6 vertices, 2 quads and 12 indices.
            for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
                const std::uint32_t a = base + i * 2;
                for (const std::uint32_t k : {0u, 2u, 1u, 1u, 2u, 3u})
                    view.dynamicIndices.push_back(a + k);
            }
        }
        AddDynamicDraw(material, firstIndex, farthest, view);
    }
}

}  // namespace engine
