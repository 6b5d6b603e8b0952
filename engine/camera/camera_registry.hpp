#pragma once

#include <vector>

namespace engine {

class Runtime;

class VirtualCamera;

/// The enabled virtual cameras of a runtime, in the order they were enabled (a Runtime
/// service made on first use).
class CameraRegistry {
  public:
    [[nodiscard]] static CameraRegistry& Current();
    [[nodiscard]] static CameraRegistry& Of(Runtime& runtime);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    /// The live camera: highest priority, the most recently enabled of equals; null if none.
    [[nodiscard]] VirtualCamera* Live() const;

  private:
    std::vector<VirtualCamera*> cameras_;
};

}  // namespace engine
