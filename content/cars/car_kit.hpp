#pragma once

#include <memory>
#include <span>

#include "engine/math/math.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// What a surface of a car is made of: painted parts take the decal texture, the others their
/// own colour on a white patch of it, so a whole body draws with its one paint material.
enum class Finish { Paint, Accent, Glass, Dark, Chrome, Lamp, TailLamp, Amber, Tyre, Rim };

/// One cross-section of a lofted hull, at `z`: a flat underside, straight flanks up to the belt
/// line, a bevelled shoulder, then a cabin (glass band and roof) where `roof` is above the belt.
struct Section {
    float z = 0.0f;
    float halfWidth = 0.9f;
    float bottom = -0.25f;
    float belt = 0.25f;
    float roof = 0.0f;           ///< <= belt: no cabin here, the deck closes at the belt
    float roofHalfWidth = 0.6f;  ///< half width of the roof
    /// The stretch to the next section is a windscreen or rear window: its cabin is glass.
    bool screen = false;
};

/// Builds one car mesh of flat-shaded low-poly parts in car space (x right, y up, z forward),
/// each part's texture coordinates projected for its finish (decal_layout.hpp). Parts are merged
/// into one submesh: one draw call per mesh.
class CarKit {
  public:
    explicit CarKit(const char* name);

    /// A hull lofted through `sections` (rear to front), mirrored about x = 0 and capped.
    void Hull(std::span<const Section> sections, Finish finish = Finish::Paint);
    /// A box of `size` centred at `at`, turned by `euler` degrees (pitch, yaw, roll).
    void Box(const engine::Vector3& size, const engine::Vector3& at, Finish finish,
             const engine::Vector3& euler = engine::Vector3(0.0f));
    /// The same box at `at` and at its mirror image across x = 0.
    void MirroredBox(const engine::Vector3& size, const engine::Vector3& at, Finish finish,
                     const engine::Vector3& euler = engine::Vector3(0.0f));
    /// A square bar `thickness` thick from `a` to `b` (roll cages, struts, bull bars).
    void Bar(const engine::Vector3& a, const engine::Vector3& b, float thickness, Finish finish);
    /// A cylinder of `radius` and `length` along the direction `axis` centred at `at`.
    void Drum(float radius, float length, const engine::Vector3& at, const engine::Vector3& axis,
              Finish finish, int segments = 10);
    /// A prism of `depth` along x with this outline in the yz plane (fins, wings, wedges),
    /// centred on x = `centreX`.
    void Plate(std::span<const engine::Vector2> outlineZY, float depth, float centreX,
               Finish finish);

    [[nodiscard]] std::shared_ptr<engine::Mesh> Build();
    [[nodiscard]] int triangleCount() const;
    /// Bottom and belt heights of the first hull's widest section: the painted flank.
    [[nodiscard]] engine::Vector2 panel() const { return panel_; }

  private:
    void Triangle(const engine::Vector3& a, engine::Vector3 b, engine::Vector3 c, Finish finish,
                  const engine::Vector3& outward);
    void AddMesh(const engine::Mesh& part, const engine::Matrix4& transform, Finish finish);

    std::shared_ptr<engine::Mesh> mesh_;
    engine::Vector2 panel_{-0.2f, 0.3f};
    bool hasHull_ = false;
};

/// The vertex colour of a finish (white for painted ones).
[[nodiscard]] engine::Color FinishColor(Finish finish);

}  // namespace content
