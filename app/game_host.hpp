#pragma once

#include <memory>
#include <string>

#include "app/command_line.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/window_backend.hpp"

namespace engine {
class KeyValueStore;
}  // namespace engine

namespace apex {

/// The running game built from the options: its runtime with the clock, the save file, the
/// services and the scenes, started at the intro scene. The program runs it until quit; tests
/// build one on a temporary data folder and step its runtime by hand.
class GameHost {
  public:
    explicit GameHost(const Options& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// False when the save file could not be opened at all; `error()` says why.
    [[nodiscard]] bool ready() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] engine::Runtime& runtime() { return runtime_; }
    [[nodiscard]] engine::KeyValueStore& store() { return *store_; }
    /// The window the game draws in; null in a headless run.
    [[nodiscard]] engine::WindowBackend* display() { return display_; }

    /// Runs frames until quit or `maxFrames` (< 0: no limit). False when a picture asked for
    /// with --screenshot could not be written.
    bool Run(int maxFrames);

  private:
    Options options_;
    engine::Runtime runtime_;
    engine::KeyValueStore* store_ = nullptr;
    engine::WindowBackend* display_ = nullptr;  // null in a headless run
    std::string error_;
};

/// Runs the game the options describe and returns the process exit code.
int RunGame(const Options& options);

}  // namespace apex
