/*
 * Switches on the mesh renderer found beside it, if there is one.
 */
#include "vehicle/custom_brake_light.hpp"

#include "engine/core/node.hpp"
#include "engine/render/mesh_renderer.hpp"

void CustomBrakeLight::Start() {
    m_Renderer = GetComponent<engine::MeshRenderer>();
    if (m_Renderer)
        m_Renderer->setEnabled(true);
}
