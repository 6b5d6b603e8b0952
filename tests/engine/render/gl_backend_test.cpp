#include "tests/engine/render/gl_fixture.hpp"

#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"

namespace engine {
namespace {

using testing::GlRenderTest;

Node& Box(Vector3 position, Color color, float size = 1.0f) {
    Node& node = Node::Create("Box");
    node.setLocalPosition(position);
    node.AddComponent<MeshRenderer>(primitives::Box(Vector3(size)),
                                    Material::Create("Standard", color));
    return node;
}

Light& Sun(Vector3 eulerDegrees, float intensity = 1.0f) {
    Node& node = Node::Create("Sun");
    node.setLocalEulerAngles(eulerDegrees);
    Light& light = node.AddComponent<Light>();
    light.intensity = intensity;
    return light;
}

TEST_F(GlRenderTest, LitRedBoxRendersRedOnTheBackground) {
    MakeCamera(Color(0.0f, 0.0f, 1.0f));
    Box({0.0f, 0.0f, 5.0f}, Color(1.0f, 0.0f, 0.0f));
    Sun({0.0f, 0.0f, 0.0f});  // shining along +z onto the box's face
    const auto frame = Draw();
    ASSERT_TRUE(frame);
    const Color centre = Centre(*frame);
    EXPECT_GT(centre.r, 0.8f);
    EXPECT_LT(centre.g, 0.2f);
    EXPECT_LT(centre.b, 0.2f);
    const Color corner = At(*frame, 2, 2);
    EXPECT_GT(corner.b, 0.9f);
    EXPECT_LT(corner.r, 0.1f);
}

}  // namespace
}  // namespace engine
