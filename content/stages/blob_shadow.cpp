/*
 * Keeps a flat dark quad under a car: wheel contacts give the ground plane, and the car's own
 * position and heading give the place and direction. Start makes the quad as a separate node and
 * collects the wheels once; LateUpdate then hides it or places and stretches it. The texture, mesh
 * and material are built when first needed and shared from then on.
 */
#include "content/stages/blob_shadow.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"

namespace content {
namespace {

constexpr int kSize = 64;
/// Ground more than this far below the car casts no shadow, metres.
constexpr float kReach = 12.0f;

std::shared_ptr<engine::Texture> SoftDisc() {
    auto texture = std::make_shared<engine::Texture>(kSize, kSize, "BlobShadow");
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Full strength up to r = 0.45, then falling to zero at r = 1, so the quad's corners
            // stay clear. Squaring softens the rim: r = 0.725 gives a = 0.5, squared 0.25, stored
            // as 64.
            const float a = std::clamp((1.0f - r) / 0.55f, 0.0f, 1.0f);
            texture->SetPixel(x, y, static_cast<std::uint32_t>(a * a * 255.0f + 0.5f));
        }
    }
    texture->mipmaps = true;
    return texture;
}

struct ShadowAssets {
    std::shared_ptr<engine::Mesh> quad = engine::primitives::Plane(1.0f, 1.0f, 1);
    std::shared_ptr<engine::Material> material = engine::Material::Create("Unlit");
    ShadowAssets() {
        material->name = "BlobShadow";
        material->color = {0.0f, 0.0f, 0.0f, 0.62f};
        material->mainTexture = SoftDisc();
        material->blend = engine::BlendMode::AlphaBlend;
        material->renderQueue = -10;  // under smoke and skid marks
    }
};

const ShadowAssets& Assets() {
    static const ShadowAssets assets;
    return assets;
}

}  // namespace

void BlobShadow::Start() {
    engine::Node& shadow = engine::Node::Create(node().name() + "_Shadow");
    shadow.AddComponent<engine::MeshRenderer>(Assets().quad, Assets().material);
    shadow_ = &shadow;
    renderer_ = engine::Renderer::Of(runtime());
    for (engine::WheelCollider* wheel : node().GetComponentsInChildren<engine::WheelCollider>(true))
        wheels_.emplace_back(wheel);
    LateUpdate();
}

// Averages the contact points of the wheels that touch and normalises the sum of their normals, so
// wheels on uneven ground give one plane between them. With no contact the stored plane is left as
// it was.
bool BlobShadow::ReadGround() {
    engine::Vector3 point{0.0f};
    engine::Vector3 normal{0.0f};
    int grounded = 0;
    for (const engine::Ref<engine::WheelCollider>& wheel : wheels_) {
        engine::WheelHit hit;
        if (wheel && wheel->GetGroundHit(hit)) {
            point += hit.point;
            normal += hit.normal;
            ++grounded;
        }
    }
    if (grounded == 0)
        return hasGround_;  // in the air: the ground last touched lies on ahead
    groundPoint_ = point / static_cast<float>(grounded);
    groundNormal_ = engine::SafeNormalize(normal);
    hasGround_ = true;
    return true;
}

void BlobShadow::LateUpdate() {
    engine::Node* shadow = shadow_.get();
    // Only ever seen: without frames to draw the shadow is not followed.
    if (!shadow || !renderer_ || !renderer_->drawEachFrame)
        return;
    // The wheels' own ground contacts, not a ray of our own: asking the physics world from here
    // would push the drawn poses back into a race that must replay exactly.
    if (!ReadGround()) {
        shadow->SetActive(false);
        return;
    }
    const engine::Vector3 origin = node().position();
    // Measured along the ground's normal rather than straight up, so the distance is also right on
    // a slope.
    const float height = glm::dot(origin - groundPoint_, groundNormal_);
    if (height < -1.0f || height > kReach) {
        shadow->SetActive(false);
        return;
    }
    shadow->SetActive(true);
    // Up to 0.6 counts as standing. At a height of 3.6 the rise is 3 and the spread 1.36, which
    // widens a 2.4 metre patch to about 3.26.
    const float rise = std::max(0.0f, height - 0.6f);
    const float spread = 1.0f + rise * 0.12f;
    engine::Vector3 ahead = node().forward();
    ahead -= groundNormal_ * glm::dot(ahead, groundNormal_);
    const engine::Vector3 under = origin - groundNormal_ * height;
    // The small lift along the normal keeps the quad from flickering against the ground.
    shadow->SetPositionAndRotation(
        under + groundNormal_ * 0.05f,
        engine::LookRotation(engine::SafeNormalize(ahead), groundNormal_));
    shadow->setLocalScale({width * spread, 1.0f, length * spread});
}

void BlobShadow::OnDisable() {
    if (engine::Node* shadow = shadow_.get())
        shadow->SetActive(false);
}

// The shadow is not a child of the car, so it has to be destroyed explicitly.
void BlobShadow::OnDestroy() {
    if (engine::Node* shadow = shadow_.get())
        engine::Object::Destroy(shadow);
}

// Without a box collider the default width and length stay in force.
BlobShadow& AddBlobShadow(engine::Node& car) {
    auto& shadow = car.AddComponent<BlobShadow>();
    if (const auto* box = car.GetComponent<engine::BoxCollider>()) {
        shadow.width = box->size().x * 1.35f;
        shadow.length = box->size().z * 1.25f;
    }
    return shadow;
}

}  // namespace content
