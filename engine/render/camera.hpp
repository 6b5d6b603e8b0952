#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/render/color.hpp"
#include "engine/render/post_process.hpp"
#include "engine/render/texture.hpp"

namespace engine {

/// What a camera draws before its objects.
enum class CameraClearFlags : std::uint8_t {
    Skybox,      ///< RenderSettings::skybox (the background colour when there is none)
    SolidColor,  ///< `backgroundColor`
    DepthOnly,   ///< keeps the colour of the cameras drawn before
    Nothing,
};

/// A ray from `origin` along the unit `direction`, in world space.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A view of the scene from its node (looking along the node's forward, +z). Cameras draw in
/// order of `depth` (lower first); a camera with a `targetTexture` draws into that texture
/// (shop and decal thumbnails) before the screen cameras. Screen positions are pixels of the
/// target, origin top-left, y down (the same as Batch2D and Input).
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.3f;    ///< metres
    float farClipPlane = 1000.0f;  ///< metres
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the view height, metres
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  ///< bit n draws layer n
    float depth = 0.0f;
    std::shared_ptr<Texture> targetTexture;  ///< a render target, or null for the screen
    /// Post effects of this camera (motion blur); null for none.
    std::shared_ptr<PostProcessProfile> postProcessProfile;

    /// The first enabled camera on an active node tagged "MainCamera", or null.
    [[nodiscard]] static Camera* main(const Runtime& runtime);

    /// Width and height of what this camera draws into, pixels.
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    [[nodiscard]] float aspect() const;
    [[nodiscard]] Matrix4 worldToCameraMatrix() const;
    [[nodiscard]] Matrix4 projectionMatrix() const;
    /// Pixels (x, y; origin top-left) and distance in front of the camera (z, metres).
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& position) const;
    /// The ray from the camera through a pixel position.
    [[nodiscard]] Ray ScreenPointToRay(const Vector2& position) const;
    [[nodiscard]] bool CullsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
    }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
