#include "content/cars/car_meshes.hpp"

#include <array>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/primitives.hpp"
#include "game/car_data.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vector3;

constexpr Color kPainted = Color::white;
constexpr Color kGlass{0.08f, 0.10f, 0.14f};
constexpr Color kRubber{0.05f, 0.05f, 0.05f};
constexpr Color kMetal{0.55f, 0.56f, 0.58f};
constexpr Color kLamp{1.0f, 0.97f, 0.85f};
constexpr Color kTailLamp{0.9f, 0.08f, 0.05f};

/// Adds `part` moved to `at`, tilted by `pitch` degrees, in one colour.
void Add(Mesh& mesh, const std::shared_ptr<Mesh>& part, const Vector3& at, Color color,
         float pitch = 0.0f) {
    const engine::Matrix4 transform = glm::translate(engine::Matrix4(1.0f), at) *
                                      glm::mat4_cast(engine::Euler(pitch, 0.0f, 0.0f));
    const std::size_t first = mesh.positions.size();
    mesh.Append(*part, transform, true);
    for (std::size_t i = first; i < mesh.colors.size(); ++i)
        mesh.colors[i] = color;
}

void AddBox(Mesh& mesh, const Vector3& size, const Vector3& at, Color color, float pitch = 0.0f) {
    Add(mesh, engine::primitives::Box(size), at, color, pitch);
}

void Rally(Mesh& mesh, const CarLooks& looks) {
    const float cabin = 0.5f * looks.cabinHeight;
    AddBox(mesh, {1.8f, 0.5f, 4.0f}, {0.0f, 0.0f, 0.0f}, kPainted);
    AddBox(mesh, {1.7f, 0.12f, 1.3f}, {0.0f, 0.3f, 1.3f}, kPainted, -4.0f);  // bonnet
    AddBox(mesh, {1.5f, cabin, 2.0f}, {0.0f, 0.25f + cabin * 0.5f, -0.25f}, kPainted);
    AddBox(mesh, {1.54f, cabin * 0.55f, 1.8f}, {0.0f, 0.27f + cabin * 0.5f, -0.2f}, kGlass);
    AddBox(mesh, {1.3f, cabin * 0.55f, 0.08f}, {0.0f, 0.27f + cabin * 0.5f, 0.77f}, kGlass, -25.0f);
    AddBox(mesh, {1.6f, 0.06f, 0.4f}, {0.0f, 0.3f + cabin, -1.2f}, looks.trim);  // spoiler
    AddBox(mesh, {0.3f, 0.02f, 4.02f}, {0.0f, 0.26f, 0.0f}, looks.trim);         // racing stripe
    AddBox(mesh, {1.86f, 0.22f, 0.22f}, {0.0f, -0.14f, 2.02f}, kRubber);
    AddBox(mesh, {1.86f, 0.22f, 0.22f}, {0.0f, -0.14f, -2.02f}, kRubber);
    for (float side : {-1.0f, 1.0f}) {
        AddBox(mesh, {0.38f, 0.12f, 0.05f}, {side * 0.6f, 0.12f, 2.02f}, kLamp);
        AddBox(mesh, {0.34f, 0.1f, 0.05f}, {side * 0.62f, 0.14f, -2.02f}, kTailLamp);
    }
}

void Buggy(Mesh& mesh, const CarLooks& looks) {
    const float cage = 0.8f * looks.cabinHeight;
    AddBox(mesh, {1.3f, 0.45f, 3.0f}, {0.0f, 0.05f, -0.1f}, kPainted);       // tub
    AddBox(mesh, {1.1f, 0.3f, 0.9f}, {0.0f, 0.1f, 1.65f}, kPainted, 12.0f);  // nose
    AddBox(mesh, {1.2f, 0.5f, 0.8f}, {0.0f, 0.45f, -1.2f}, kMetal);          // engine
    AddBox(mesh, {1.0f, 0.08f, 0.3f}, {0.0f, 0.8f, -1.55f}, looks.trim);     // wing
    // Roll cage: four posts and the rails over them.
    for (float side : {-1.0f, 1.0f}) {
        for (float z : {0.55f, -0.7f})
            AddBox(mesh, {0.07f, cage, 0.07f}, {side * 0.55f, 0.27f + cage * 0.5f, z}, looks.trim);
        AddBox(mesh, {0.07f, 0.07f, 1.32f}, {side * 0.55f, 0.27f + cage, -0.075f}, looks.trim);
        AddBox(mesh, {0.3f, 0.1f, 0.05f}, {side * 0.35f, 0.15f, 2.08f}, kLamp);
    }
    for (float z : {0.55f, -0.7f})
        AddBox(mesh, {1.17f, 0.07f, 0.07f}, {0.0f, 0.27f + cage, z}, looks.trim);
    AddBox(mesh, {0.9f, 0.3f, 0.5f}, {0.0f, 0.35f, -0.3f}, kRubber);  // seat
    AddBox(mesh, {1.5f, 0.18f, 0.2f}, {0.0f, -0.12f, 2.0f}, kRubber);
}

}  // namespace

CarLooks LooksFor(const CarData& car) {
    static constexpr std::array<Color, 8> kPaints = {{
        {0.95f, 0.78f, 0.10f},
        {0.85f, 0.12f, 0.12f},
        {0.12f, 0.45f, 0.90f},
        {0.15f, 0.70f, 0.30f},
        {0.95f, 0.45f, 0.10f},
        {0.55f, 0.20f, 0.75f},
        {0.92f, 0.92f, 0.92f},
        {0.10f, 0.70f, 0.75f},
    }};
    const std::size_t hash = std::hash<std::string>{}(car.name);
    CarLooks looks;
    looks.paint = kPaints[hash % kPaints.size()];
    looks.trim = kPaints[(hash / 8 + 3) % kPaints.size()];
    looks.cabinHeight = 0.85f + 0.3f * static_cast<float>((hash / 64) % 7) / 6.0f;
    return looks;
}

std::shared_ptr<Mesh> BodyMesh(CarType type, const CarLooks& looks) {
    auto mesh = std::make_shared<Mesh>(type == CarType::BUGGY ? "buggy_body" : "rally_body");
    if (type == CarType::BUGGY)
        Buggy(*mesh, looks);
    else
        Rally(*mesh, looks);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> WheelMesh(float radius, float width) {
    auto mesh = std::make_shared<Mesh>("wheel");
    Add(*mesh, engine::primitives::Cylinder(radius, width, 20), Vector3(0.0f), kRubber);
    Add(*mesh, engine::primitives::Cylinder(radius * 0.6f, width * 1.04f, 12), Vector3(0.0f),
        kMetal);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> FlameMesh() {
    auto mesh = std::make_shared<Mesh>("boost_flame");
    Add(*mesh, engine::primitives::Box({0.5f, 0.3f, 1.6f}), {0.0f, 0.0f, -0.8f}, Color::white);
    Add(*mesh, engine::primitives::Box({0.25f, 0.15f, 2.4f}), {0.0f, 0.0f, -1.2f},
        Color{1.0f, 0.9f, 0.6f});
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
