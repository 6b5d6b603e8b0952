#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/color.hpp"
#include "engine/render/material.hpp"

namespace engine {

class Renderer;

/// A ribbon left behind by its moving node (skid marks). Points are laid in world space, so the
/// ribbon stays where it was laid when the node stops, is re-parented or moves on; each point
/// vanishes `time` seconds of scaled game time after it was laid.
class TrailRenderer : public Component {
  public:
    enum class Alignment : std::uint8_t {
        View,  ///< the ribbon turns to face the camera
        Flat,  ///< the ribbon lies flat in the plane of the node's up axis (marks on a road)
    };
    struct Point {
        Vector3 position{0.0f};
        Vector3 up{0.0f, 1.0f, 0.0f};  ///< the node's up when the point was laid
        float laidAt = 0.0f;           ///< Time::time() when laid, seconds
    };

    float time = 5.0f;               ///< seconds a point stays
    float minVertexDistance = 0.1f;  ///< metres the node moves before a new point is laid
    float startWidth = 0.3f;         ///< metres, at the newest point
    float endWidth = 0.3f;           ///< metres, at the oldest point
    Color startColor = Color::white;
    Color endColor = Color::white;
    Alignment alignment = Alignment::View;
    /// Raises the ribbon along each point's up to avoid fighting with the ground, metres.
    float surfaceOffset = 0.02f;
    bool emitting = true;  ///< lays new points while true
    std::shared_ptr<Material> material;

    void Clear() { points_.clear(); }
    [[nodiscard]] const std::vector<Point>& points() const { return points_; }
    /// Lays a point now if the node moved far enough, and drops the expired ones (run in
    /// LateUpdate each frame while the renderer draws frames).
    void Advance();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    std::vector<Point> points_;
    Renderer* renderer_ = nullptr;  // while enabled: the renderer that draws it
};

}  // namespace engine
