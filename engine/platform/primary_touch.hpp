#pragma once

#include <optional>

namespace engine {

/// The one finger a one-touch game listens to on a touch screen: the first that goes down while
/// none is held. Other fingers are ignored until it lifts (a second finger neither ends a hold
/// nor taps), and one that was already down then stays ignored until it lifts too, so only a
/// fresh touch starts the next hold. Finger ids are the platform's own.
class PrimaryTouch {
  public:
    /// True when this finger becomes the primary one (report a touch down).
    bool Down(long finger);
    /// True when this finger is the primary one (report its move).
    [[nodiscard]] bool Moves(long finger) const { return primary_ == finger; }
    /// True when the primary finger lifted or was cancelled (report a touch up).
    bool Up(long finger);
    /// Forgets every finger (the page lost the focus: no touch can finish).
    void Reset() { primary_.reset(); }

  private:
    std::optional<long> primary_;
};

}  // namespace engine
