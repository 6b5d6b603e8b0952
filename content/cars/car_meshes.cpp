/*
 * Builds the small car meshes that stay separate from the body: wheels, boost flame, lamp glows
 * and mudguards. Each function fills its own CarKit with drums or boxes around a local origin or
 * at the shape's lamp positions, then returns the built mesh. Only the wheel is edited after
 * Build, to recolour its rim.
 */
#include "content/cars/car_meshes.hpp"

#include <cmath>
#include <numbers>

#include "content/cars/car_kit.hpp"

namespace content {
using engine::Vector3;

std::shared_ptr<engine::Mesh> WheelMesh(float radius, float width, engine::Color rim,
                                        bool knobbly) {
    CarKit kit("wheel");
    kit.Drum(radius * (knobbly ? 0.93f : 1.0f), width, Vector3(0.0f), {1.0f, 0.0f, 0.0f},
             Finish::Tyre, 16);
    // Rim and hub are narrower in radius but wider than the tyre, so their faces stand out from
    // its sides instead of lying in the same plane.
    kit.Drum(radius * 0.62f, width * 1.04f, Vector3(0.0f), {1.0f, 0.0f, 0.0f}, Finish::Rim, 12);
    kit.Drum(radius * 0.2f, width * 1.1f, Vector3(0.0f), {1.0f, 0.0f, 0.0f}, Finish::Dark, 8);
    if (knobbly) {
        constexpr int kBlocks = 12;
        for (int i = 0; i < kBlocks; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * i / kBlocks;
            // Blocks reach from 0.89 to 1.01 of the radius, which roots them in the drum of 0.93.
            const Vector3 at{0.0f, std::cos(a) * radius * 0.95f, std::sin(a) * radius * 0.95f};
            kit.Box({width * 1.02f, radius * 0.12f, radius * 0.24f}, at, Finish::Tyre,
                    {-a * 180.0f / std::numbers::pi_v<float>, 0.0f, 0.0f});
        }
    }
    auto mesh = kit.Build();
    // The rim's colour is the car's own: the tyre keeps its vertex colours, the rim takes this.
    const engine::Color rimColor = FinishColor(Finish::Rim);
    // Rim vertices are found by colour, so the Rim finish must keep a colour that the tyre and hub
    // do not share.
    for (auto& color : mesh->colors) {
        if (color == rimColor)
            color = rim;
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> FlameMesh() {
    CarKit kit("boost_flame");
    kit.Box({0.5f, 0.3f, 1.6f}, {0.0f, 0.0f, -0.8f}, Finish::Lamp);
    // Both boxes start at z = 0. The thin core ends at -2.4, 0.8 beyond the outer flame.
    kit.Box({0.25f, 0.15f, 2.4f}, {0.0f, 0.0f, -1.2f}, Finish::Lamp);
    return kit.Build();
}

std::shared_ptr<engine::Mesh> BrakeLightMesh(const CarShape& shape) {
    CarKit kit("brake_light");
    const engine::Vector2 size = shape.tailLampSize * 0.9f;
    // The lens reaches 0.025 behind the lamp position and the glow 0.045, so the glow covers it.
    kit.MirroredBox({size.x, size.y, 0.03f}, shape.tailLamp - Vector3(0.0f, 0.0f, 0.03f),
                    Finish::Lamp);
    return kit.Build();
}

std::shared_ptr<engine::Mesh> HeadLightGlowMesh(const CarShape& shape) {
    CarKit kit("head_light_glow");
    kit.MirroredBox({0.36f, 0.22f, 0.02f}, shape.headLamp + Vector3(0.0f, 0.0f, 0.05f),
                    Finish::Lamp);
    return kit.Build();
}

std::shared_ptr<engine::Mesh> MudguardMesh(float radius, float width, float height) {
    CarKit kit("mudguard");
    const float r = radius + 0.08f;
    for (int i = -2; i <= 2; ++i) {
        // Five slats span -0.84 to 0.84 radians. Each is 0.46 r long for a step of 0.42 r, so
        // neighbours overlap.
        const float a = static_cast<float>(i) * 0.42f;
        const Vector3 at{0.0f, std::cos(a) * r, std::sin(a) * r};
        // Adding height - r puts the middle slat's centre exactly at height above the axle.
        kit.Box({width + 0.08f, 0.05f, r * 0.46f}, at + Vector3(0.0f, height - r, 0.0f),
                Finish::Dark, {-a * 180.0f / std::numbers::pi_v<float>, 0.0f, 0.0f});
    }
    return kit.Build();
}

}  // namespace content
