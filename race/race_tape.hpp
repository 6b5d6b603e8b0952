#pragma once

// Recording and replaying the player's touches of a race, frame by frame. Frames, not fixed
// steps, are the clock: a tutorial or a pause stops the fixed steps but not the frames, so a
// replay stays exact across them. A file is readable text:
//
//     apex-sprint race tape 1
//     seed 7
//     start upgrades 30 30 30 auto_landing 0 tutorials 1 1 1
//     touch 312 down 0 320 360
//     touch 340 up 0 320 360
//     end 2410
//
// `touch <frame> <down|move|up> <finger> <x> <y>`: the frame counted from the race view's show,
// the screen position in pixels. `start` holds what the race starts from (the player's upgrade
// levels, the automatic landing option, the tutorials still to show, 1 each).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"

class IngameView;

struct RecordedTouch {
    int frame = 0;
    engine::InputEvent::Type type = engine::InputEvent::Type::TouchDown;
    int finger = 0;
    engine::Vector2 position{0.0f};
};

/// What a race started from: the values it reads from the profile and the saved state.
struct RaceStartValues {
    std::vector<int> upgrades;  ///< the player's upgrade levels, in the upgrade kinds' order
    bool autoLanding = false;
    bool tutorials[3] = {false, false, false};  ///< corner, boost, landing still to show

    friend bool operator==(const RaceStartValues&, const RaceStartValues&) = default;
    /// The values of the race `view` has just shown.
    [[nodiscard]] static RaceStartValues Of(const IngameView& view);
};

struct RaceTapeData {
    static constexpr int kVersion = 1;
    std::uint32_t seed = 1;
    RaceStartValues start;
    std::vector<RecordedTouch> touches;
    int frames = 0;  ///< frames the race ran to its hand-off
};

/// The text of a tape.
[[nodiscard]] std::string WriteRaceTape(const RaceTapeData& tape);
/// Reads a tape; on a missing or unreadable file, a wrong version, a truncated file (no end
/// line) or touches out of frame order: nothing, with `error` saying what and where.
[[nodiscard]] std::optional<RaceTapeData> ReadRaceTape(const std::string& path, std::string& error);
[[nodiscard]] std::optional<RaceTapeData> ParseRaceTape(const std::string& text,
                                                        std::string& error);

/// A hash of the race: every car's position, rotation and velocity (bit for bit) and the race's
/// state (rank, laps, lap time, resets, counters).
[[nodiscard]] std::uint64_t RaceStateHash(const IngameView& view);

/// Records the player's touches of each race (`Record`) or plays a tape's touches back instead
/// of the player (`Replay`), and prints "state hash <hex>" after each race's hand-off. A runtime
/// service: a system that watches the frames and an input source for the replayed touches.
class RaceTape final : public engine::System, public engine::InputSource {
  public:
    /// Installs the tape in `runtime` (input and the system order).
    static RaceTape& Install(engine::Runtime& runtime);

    void Record(std::string path, std::uint32_t seed);
    void Replay(RaceTapeData tape);

    void Feed(engine::InputState& state) override;
    void EndFrame() override;

    /// Hashes printed so far, one per race.
    [[nodiscard]] const std::vector<std::uint64_t>& hashes() const { return hashes_; }

  private:
    [[nodiscard]] static IngameView* CurrentRace();
    void RecordTouches(const IngameView& view);

    std::string recordPath_;
    bool replaying_ = false;
    RaceTapeData tape_;
    std::size_t next_ = 0;
    bool inRace_ = false;
    bool handedOff_ = false;
    std::vector<std::uint64_t> hashes_;
};
