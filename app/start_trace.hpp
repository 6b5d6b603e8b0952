#pragma once

namespace engine {
class Runtime;
}  // namespace engine

namespace apex {

/// With APEX_TRACE_START set, each frame shown up to the lobby's first writes one line naming its
/// scene and view to stderr ("frame: Intro -" ... "frame: Ingame RaceView"), so a bench can time
/// the start from outside the process: exec, the intro's first and last frames, the lobby's first.
class StartTrace {
  public:
    StartTrace();
    /// After a frame has been put on the screen.
    void NoteShown(engine::Runtime& runtime);

  private:
    bool tracing_;
};

}  // namespace apex
