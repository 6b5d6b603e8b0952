/*
 * Computes a camera's matrices and converts between world positions and target pixels, using the
 * node's pose and the size of the target texture or screen. Both conversions build on the same
 * view and projection matrices. Enabling and disabling keep the renderer's camera list current,
 * and main searches that list.
 */
#include "engine/render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"

namespace engine {

Camera* Camera::main(const Runtime& runtime) {
    Renderer* renderer = Renderer::Of(runtime);
    if (!renderer)
        return nullptr;
    for (Camera* camera : renderer->cameras()) {
        if (camera->node().CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width(runtime());
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height(runtime());
}

float Camera::aspect() const {
    // The floor of 1 avoids dividing by zero when the target has no height.
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The engine looks along +z; the projection expects -z, so the view flips z.
    const Matrix4 pose =
        glm::translate(Matrix4(1.0f), node().position()) * glm::mat4_cast(node().rotation());
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size fixes the vertical extent and the aspect widens it: size 5 on a 1280x720 target
        // gives a half width of about 8.89.
        const float halfWidth = orthographicSize * aspect();
        return glm::ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                          farClipPlane);
    }
    return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Vector4 eye = worldToCameraMatrix() * Vector4(position, 1.0f);
    const Vector4 clip = projectionMatrix() * eye;
    // A point level with a perspective camera has w near 0, so a tiny value replaces it to keep
    // the division finite.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const Vector2 ndc{clip.x / w, clip.y / w};
    // Pixel y runs down while ndc y runs up, hence the minus. On 1280x720, ndc (0.5, 0.5) gives
    // pixel (960, 180). Eye z is negative in front of the camera, so it is negated.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(pixelHeight()), -eye.z};
}

Ray Camera::ScreenPointToRay(const Vector2& position) const {
    const Vector2 ndc{position.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f,
                      1.0f - position.y / static_cast<float>(pixelHeight()) * 2.0f};
    const Matrix4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
    // Unprojected points are homogeneous and must be divided by w before they can be subtracted.
    // The ray starts on the near plane, not at the node.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vector3(nearPoint), SafeNormalize(Vector3(farPoint - nearPoint))};
}

void Camera::OnEnable() {
    // Without a renderer service at this moment the camera is not added, and main will not find
    // it.
    if (Renderer* renderer = runtime().service<Renderer>())
        renderer->Add(*this);
}

void Camera::OnDisable() {
    if (Renderer* renderer = runtime().service<Renderer>())
        renderer->Remove(*this);
}

}  // namespace engine
