/*
 * Builds car meshes out of simple parts: lofted hulls, boxes, bars, drums and flat plates. Every
 * part ends in Triangle, which fixes the winding, gives each face its own vertices and flat
 * normal, and picks colour and texture coordinates from the finish. Paint is projected onto the
 * livery by the face's direction, so the position of a part decides which piece of the livery it
 * shows. Parts append to one shared mesh, and Build must come last, as it marks the mesh as
 * changed and hands it out.
 */
#include "content/cars/car_kit.hpp"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/cars/decal_layout.hpp"
#include "engine/render/primitives.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

// Eight points give seven bands on each side. All sections must have the same number so that Hull
// can join point j of one to point j of the next.
constexpr int kProfilePoints = 8;
// Band 4 runs from point 4, just above the belt, to point 5, just below the roof: the side window.
constexpr int kGlassBand = 4;

// The 0.1 margin matches Profile, which sets the window's lower edge 0.05 above the belt and its
// upper edge 0.05 below the roof. With less height the window would turn upside down.
bool HasCabin(const Section& s) {
    return s.roof > s.belt + 0.1f;
}

/// The half profile of a section, from the underside's centre round to the roof's centre.
std::array<Vector2, kProfilePoints> Profile(const Section& s) {
    const float hw = s.halfWidth;
    std::array<Vector2, kProfilePoints> p{{
        {0.0f, s.bottom},
        {hw * 0.88f, s.bottom},
        {hw, s.bottom + 0.35f * (s.belt - s.bottom)},
        {hw * 0.97f, s.belt - 0.02f},
        {hw * 0.86f, s.belt + 0.05f},
    }};
    if (HasCabin(s)) {
        p[5] = {s.roofHalfWidth, s.roof - 0.05f};
        p[6] = {s.roofHalfWidth * 0.82f, s.roof};
        p[7] = {0.0f, s.roof + 0.02f};
    } else {
        // Without a cabin the window band shrinks to nothing, yet the point count stays at eight.
        // Between two such sections the band has no area and Triangle drops it; next to a cabin
        // section it becomes a sloping face.
        p[5] = p[4];
        p[6] = {hw * 0.72f, s.belt + 0.07f};
        p[7] = {0.0f, s.belt + 0.08f};
    }
    return p;
}

/// The rotation that turns +z onto `direction`.
engine::Quaternion FromForward(Vector3 direction) {
    direction = engine::SafeNormalize(direction);
    const Vector3 z{0.0f, 0.0f, 1.0f};
    const Vector3 axis = glm::cross(z, direction);
    const float along = glm::dot(z, direction);
    // When the direction is parallel to z the cross product vanishes and can't be normalised.
    // Straight ahead needs no turn, and straight back gets a half turn about y.
    if (glm::length(axis) < 1e-5f)
        return along > 0.0f ? engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)
                            : glm::angleAxis(glm::pi<float>(), Vector3(0.0f, 1.0f, 0.0f));
    // Rounding can push the dot product slightly past 1, where acos returns NaN, hence the clamp.
    return glm::angleAxis(std::acos(engine::Clamp(along, -1.0f, 1.0f)), glm::normalize(axis));
}

// The translation stands on the left, so a part is turned about its own origin first and then
// moved.
engine::Matrix4 Placement(const Vector3& at, const engine::Quaternion& rotation) {
    return glm::translate(engine::Matrix4(1.0f), at) * glm::mat4_cast(rotation);
}

// The largest component of the normal chooses the top, side or end view of the livery, with ties
// going to the top and then the side. Undersides get the plain paint patch. All three corners
// share one flat normal, so a triangle is never split between views.
Vector2 ProjectedUv(const Vector3& p, const Vector3& n) {
    const Vector3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z)
        return n.y > 0.0f ? decal::TopUv(p.x, p.z) : decal::PatchUv(decal::Patch::Paint);
    if (a.x >= a.z)
        return decal::SideUv(p.y, p.z, n.x > 0.0f);
    return decal::EndUv(p.y, n.z > 0.0f);
}

}  // namespace

// Paint and Accent stay white because the livery texture supplies their colour. The others carry
// their colour in the vertices and sample the white patch, so a livery can't change them.
engine::Color FinishColor(Finish finish) {
    switch (finish) {
        case Finish::Paint:
        case Finish::Accent:
            return engine::Color::white;
        case Finish::Glass:
            return {0.12f, 0.17f, 0.25f};
        case Finish::Dark:
            return {0.09f, 0.09f, 0.1f};
        case Finish::Chrome:
            return {0.78f, 0.8f, 0.84f};
        case Finish::Lamp:
            return {1.0f, 0.98f, 0.88f};
        case Finish::TailLamp:
            return {0.85f, 0.07f, 0.06f};
        case Finish::Amber:
            return {1.0f, 0.62f, 0.1f};
        case Finish::Tyre:
            return {0.07f, 0.07f, 0.075f};
        case Finish::Rim:
            return {0.62f, 0.64f, 0.68f};
    }
    return engine::Color::white;
}

CarKit::CarKit(const char* name) : mesh_(std::make_shared<engine::Mesh>(name)) {}

// Callers may pass the corners in either order: outward only tells which side faces out and needs
// no unit length. The normal itself comes from the corners.
void CarKit::Triangle(const Vector3& a, Vector3 b, Vector3 c, Finish finish,
                      const Vector3& outward) {
    Vector3 n = glm::cross(b - a, c - a);
    const float area = glm::length(n);
    // The length is twice the triangle's area. Slivers are dropped here because dividing by it
    // would ruin the normal, and Hull relies on this for its collapsed bands.
    if (area < 1e-7f)
        return;
    n /= area;
    if (glm::dot(n, outward) < 0.0f) {
        // Swapping two corners reverses the winding, so it agrees with the flipped normal.
        std::swap(b, c);
        n = -n;
    }
    const auto base = static_cast<std::uint32_t>(mesh_->positions.size());
    const engine::Color color = FinishColor(finish);
    for (const Vector3& p : {a, b, c}) {
        mesh_->positions.push_back(p);
        mesh_->normals.push_back(n);
        mesh_->colors.push_back(color);
        mesh_->uv.push_back(finish == Finish::Paint    ? ProjectedUv(p, n)
                            : finish == Finish::Accent ? decal::PatchUv(decal::Patch::Accent)
                                                       : decal::PatchUv(decal::Patch::White));
    }
    mesh_->indices.insert(mesh_->indices.end(), {base, base + 1, base + 2});
}

// Joins neighbouring sections with quads and closes both ends. Sections must run from rear to
// front, as the first cap faces -z and the last +z, and there must be at least two for a body with
// sides.
void CarKit::Hull(std::span<const Section> sections, Finish finish) {
    std::vector<std::array<Vector2, kProfilePoints>> profiles;
    const Section* widest = nullptr;
    for (const Section& s : sections) {
        profiles.push_back(Profile(s));
        if (!widest || s.halfWidth > widest->halfWidth)
            widest = &s;
    }
    // Only the first hull sets the panel, so later hulls can't move it; build the main body first.
    // If several sections are equally wide, the first one counts.
    if (!hasHull_ && widest) {
        panel_ = {widest->bottom, widest->belt};
        hasHull_ = true;
    }
    const auto point = [&](std::size_t i, int j, float side) {
        return Vector3(profiles[i][j].x * side, profiles[i][j].y, sections[i].z);
    };
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        const Section& s0 = sections[i];
        const Section& s1 = sections[i + 1];
        // The mean height of both sections' underside and belt gives a line inside the body.
        // Directions away from it tell Triangle which side is out.
        const float axisY = 0.25f * (s0.bottom + s0.belt + s1.bottom + s1.belt);
        const bool cabin = HasCabin(s0) && HasCabin(s1);
        for (int j = 0; j + 1 < kProfilePoints; ++j) {
            Finish band = finish;
            // The underside is dark. A section marked as a screen turns everything from the window
            // band up to the roof into glass as far as the next section; otherwise only the window
            // band is glass, and only if both sections have a cabin.
            if (j == 0)
                band = Finish::Dark;
            else if (j >= kGlassBand && s0.screen)
                band = Finish::Glass;
            else if (j == kGlassBand && cabin)
                band = Finish::Glass;
            for (const float side : {1.0f, -1.0f}) {
                const Vector3 a = point(i, j, side), b = point(i, j + 1, side);
                const Vector3 c = point(i + 1, j + 1, side), d = point(i + 1, j, side);
                const Vector3 centre = (a + b + c + d) * 0.25f;
                const Vector3 outward = centre - Vector3(0.0f, axisY, centre.z);
                Triangle(a, b, c, band, outward);
                Triangle(a, c, d, band, outward);
            }
        }
    }
    // Caps: a fan from the section's middle, glass where its cabin is.
    for (const std::size_t i : {std::size_t{0}, sections.size() - 1}) {
        const Section& s = sections[i];
        const Vector3 centre{0.0f, 0.5f * (s.bottom + s.belt), s.z};
        const Vector3 outward{0.0f, 0.0f, i == 0 ? -1.0f : 1.0f};
        for (int j = 0; j + 1 < kProfilePoints; ++j) {
            // In a cap with a cabin, bands 4 and 5 are glass, while band 6, the strip under the
            // roof's centre, keeps the hull's finish.
            const Finish band = j == 0                                    ? Finish::Dark
                                : j >= kGlassBand && HasCabin(s) && j < 6 ? Finish::Glass
                                                                          : finish;
            for (const float side : {1.0f, -1.0f})
                Triangle(centre, point(i, j, side), point(i, j + 1, side), band, outward);
        }
    }
}

// Takes only positions and indices from the part; normals, colours and coordinates are made anew.
// Outward is the transformed triangle's own normal, so the part's winding is trusted as it is and
// a mirroring transform would turn it inside out.
void CarKit::AddMesh(const engine::Mesh& part, const engine::Matrix4& transform, Finish finish) {
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        Vector3 p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = Vector3(transform * engine::Vector4(part.positions[part.indices[t + k]], 1.0f));
        Triangle(p[0], p[1], p[2], finish, glm::cross(p[1] - p[0], p[2] - p[0]));
    }
}

void CarKit::Box(const Vector3& size, const Vector3& at, Finish finish, const Vector3& euler) {
    AddMesh(*engine::primitives::Box(size), Placement(at, engine::Euler(euler.x, euler.y, euler.z)),
            finish);
}

void CarKit::MirroredBox(const Vector3& size, const Vector3& at, Finish finish,
                         const Vector3& euler) {
    Box(size, at, finish, euler);
    // Reflection in the plane x = 0 reverses turns about y and z but keeps those about x. A part
    // at x 0 would be built twice in the same place.
    Box(size, {-at.x, at.y, at.z}, finish, {euler.x, -euler.y, -euler.z});
}

void CarKit::Bar(const Vector3& a, const Vector3& b, float thickness, Finish finish) {
    const float length = glm::length(b - a);
    // Ends that coincide give no direction to turn the box towards, so nothing is added.
    if (length < 1e-4f)
        return;
    AddMesh(*engine::primitives::Box({thickness, thickness, length}),
            Placement((a + b) * 0.5f, FromForward(b - a)), finish);
}

void CarKit::Drum(float radius, float length, const Vector3& at, const Vector3& axis, Finish finish,
                  int segments) {
    // The primitive runs along x; turn x onto the axis.
    const engine::Quaternion toAxis =
        FromForward(axis) * glm::angleAxis(-glm::half_pi<float>(), Vector3(0.0f, 1.0f, 0.0f));
    AddMesh(*engine::primitives::Cylinder(radius, length, segments), Placement(at, toAxis), finish);
}

// The outline holds (z, y) pairs and is extruded along x, half the depth to each side of centreX.
// Both faces are fans from corner 0, so the outline should be convex. A three-cornered fin gives
// one triangle per face and six around the rim, eight in all.
void CarKit::Plate(std::span<const Vector2> outline, float depth, float centreX, Finish finish) {
    const float x0 = centreX - depth * 0.5f, x1 = centreX + depth * 0.5f;
    const std::size_t n = outline.size();
    if (n < 3)
        return;
    const auto at = [&](std::size_t i, float x) { return Vector3(x, outline[i].y, outline[i].x); };
    Vector2 middle(0.0f);
    for (const Vector2& p : outline)
        middle += p / static_cast<float>(n);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        Triangle(at(0, x1), at(i, x1), at(i + 1, x1), finish, {1.0f, 0.0f, 0.0f});
        Triangle(at(0, x0), at(i, x0), at(i + 1, x0), finish, {-1.0f, 0.0f, 0.0f});
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = (i + 1) % n;
        // The edge's midpoint seen from the average of the corners points outward, whichever way
        // round the outline is listed.
        const Vector2 edge = (outline[i] + outline[k]) * 0.5f - middle;
        const Vector3 outward{0.0f, edge.y, edge.x};
        Triangle(at(i, x0), at(i, x1), at(k, x1), finish, outward);
        Triangle(at(i, x0), at(k, x1), at(k, x0), finish, outward);
    }
}

int CarKit::triangleCount() const {
    return static_cast<int>(mesh_->indices.size() / 3);
}

// Returns the kit's own mesh, not a copy. Parts added afterwards would change the mesh the caller
// already holds, and Build would have to be called again to mark it.
std::shared_ptr<engine::Mesh> CarKit::Build() {
    mesh_->MarkChanged();
    return mesh_;
}

}  // namespace content
