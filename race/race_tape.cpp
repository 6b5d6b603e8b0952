/*
 * Captures the touches of a race frame by frame, writes them as text at the hand-off, and feeds a
 * parsed tape back into the input so that two runs can be compared by their hash. Install
 * registers one object both as input source and as system: Feed pushes the replayed touches that
 * are due, while EndFrame notices a race's first frame and its hand-off. Recording and replaying
 * share tape_, so Record or Replay has to be called before the race it is meant for. WriteRaceTape
 * and ParseRaceTape are two sides of one format and must change together.
 */
#include "race/race_tape.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/core/node.hpp"
#include "engine/core/output_file.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"
#include "race/ingame_view.hpp"
#include "race/state_hash.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace {

using Type = engine::InputEvent::Type;
constexpr const char* kHeader = "apex-sprint race tape";
constexpr int kTapeSystemOrder = 900;  // after the frame's logic, before drawing ends it
// A race's tape is a few kilobytes; a file far larger is none (a device, a log given by mistake).
constexpr off_t kMaxTapeBytes = 16 << 20;

// Whatever is neither down nor move is written as "up", so only touch events belong here;
// RecordTouches stores no others.
const char* KindName(Type type) {
    switch (type) {
        case Type::TouchDown:
            return "down";
        case Type::TouchMove:
            return "move";
        default:
            return "up";
    }
}

// The inverse of KindName. An unknown word gives nullopt instead of a fallback, which lets
// ParseRaceTape refuse a line such as "touch 312 press 0 320 360".
std::optional<Type> KindOf(const std::string& name) {
    if (name == "down")
        return Type::TouchDown;
    if (name == "move")
        return Type::TouchMove;
    if (name == "up")
        return Type::TouchUp;
    return std::nullopt;
}

}  // namespace

// A snapshot, so the moment of the call matters: EndFrame takes it on the first frame in which it
// sees the race view. The game manager must exist by then, since its instance is dereferenced
// here.
RaceStartValues RaceStartValues::Of(const IngameView& view) {
    RaceStartValues values;
    const GameManager& game = *GameManager::instance();
    // One level per kind, in the table's order. ParseRaceTape sizes its list from the same table,
    // so both sides agree on how many numbers follow "upgrades".
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds())
        values.upgrades.push_back(game.GetUpgradeLevel(kind.type));
    values.autoLanding = game.autoLandingBoost;
    values.tutorials[0] = view.tutorials.tutorial_Corner;
    values.tutorials[1] = view.tutorials.tutorial_Boost;
    values.tutorials[2] = view.tutorials.tutorial_Landing;
    return values;
}

std::string WriteRaceTape(const RaceTapeData& tape) {
    std::ostringstream out;
    const RaceStartValues& s = tape.start;
    out << kHeader << ' ' << RaceTapeData::kVersion << "\nseed " << tape.seed << "\nstart upgrades";
    for (const int level : s.upgrades)
        out << ' ' << level;
    // Flags go out as 0 or 1, the stream's default form for a bool, and are read back in that
    // form.
    out << " auto_landing " << s.autoLanding << " tutorials " << s.tutorials[0] << ' '
        << s.tutorials[1] << ' ' << s.tutorials[2] << '\n';
    for (const RecordedTouch& touch : tape.touches)
        out << "touch " << touch.frame << ' ' << KindName(touch.type) << ' ' << touch.finger << ' '
            << touch.position.x << ' ' << touch.position.y << '\n';
    // Must stay the last line: the parser takes a tape without it as cut off and refuses text
    // after it.
    out << "end " << tape.frames << '\n';
    return out.str();
}

std::optional<RaceTapeData> ParseRaceTape(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    RaceTapeData tape;
    int number = 0;
    // Sets the message and returns nullopt, so that "return fail(...)" leaves the parser in one
    // step. Blank lines count in `number`, which keeps it equal to the line an editor shows.
    const auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    bool header = false, ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (!header) {
            std::string rest;
            std::getline(words, rest);
            const std::string expected =
                std::string(kHeader) + " " + std::to_string(RaceTapeData::kVersion);
            // The prefix is tested before the whole line to tell two errors apart: "apex-sprint
            // race tape 2" passes here and is then refused for its version, while a foreign file
            // stops here.
            if (line.rfind(kHeader, 0) != 0)
                return fail("not a race tape");
            if (line != expected)
                return fail("a race tape of another version (this game reads version " +
                            std::to_string(RaceTapeData::kVersion) + ")");
            header = true;
            continue;
        }
        if (ended)
            return fail("text after the end line");
        // Only the header and the end line are required; without a seed line the seed keeps its
        // default of 1.
        if (word == "seed") {
            if (!(words >> tape.seed))
                return fail("seed expects a number");
        } else if (word == "start") {
            RaceStartValues& s = tape.start;
            // The list gets its full size first, so the loop below reads exactly one number per
            // kind. With three kinds, "upgrades 30 30 auto_landing" fails at the third number; the
            // stream then stays failed, and the check after the loop reports it.
            s.upgrades.assign(StaticGameData::upgradeKinds().size(), 0);
            std::string a, b, c;
            words >> a;
            for (int& level : s.upgrades)
                words >> level;
            // The keywords are compared as well as read, since a missing or extra number would
            // shift the words. A flag other than 0 or 1 also fails the read.
            if (!(words >> b >> s.autoLanding >> c >> s.tutorials[0] >> s.tutorials[1] >>
                  s.tutorials[2]) ||
                a != "upgrades" || b != "auto_landing" || c != "tutorials")
                return fail("start expects upgrades, auto_landing and tutorials");
        } else if (word == "touch") {
            RecordedTouch touch;
            std::string kind;
            if (!(words >> touch.frame >> kind >> touch.finger >> touch.position.x >>
                  touch.position.y) ||
                !KindOf(kind))
                return fail("touch expects a frame, down|move|up, a finger and x y");
            touch.type = *KindOf(kind);
            // Feed walks the touches with a single index and stops at the first one not yet due,
            // so frames must not go back. Equal frames are fine: after 312, another 312 passes and
            // 311 is refused.
            if (!tape.touches.empty() && touch.frame < tape.touches.back().frame)
                return fail("touches out of frame order");
            tape.touches.push_back(touch);
        } else if (word == "end") {
            if (!(words >> tape.frames))
                return fail("end expects the race's frame count");
            ended = true;
        } else {
            return fail("unknown entry '" + word + "'");
        }
    }
    if (!header)
        return fail("empty file, not a race tape");
    if (!ended)
        return fail("truncated: the end line is missing");
    return tape;
}

// Here `error` doubles as the success flag, so it must be empty on entry: leftover text would make
// a good file return nothing.
std::optional<RaceTapeData> ReadRaceTape(const std::string& path, std::string& error) {
    // Non-blocking, so a FIFO with no writer is refused below instead of hanging the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat file {};
    std::string text;
    // Asks the open descriptor, not the path, so the type and size belong to the very file that is
    // read below.
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        error = path + ": not a race tape (not a plain file)";
    } else if (file.st_size > kMaxTapeBytes) {
        error = path + ": not a race tape (" + std::to_string(file.st_size) +
                " bytes; a tape is at most " + std::to_string(kMaxTapeBytes) + ")";
    } else {
        text.resize(static_cast<std::size_t>(file.st_size));
        if (::read(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            error = "cannot read " + path + ": " + std::strerror(errno);
    }
    ::close(fd);
    if (!error.empty())
        return std::nullopt;
    auto tape = ParseRaceTape(text, error);
    if (!tape)
        error = path + ": " + error;
    return tape;
}

// The result depends on the order of the cars in the list and of the values in both arrays.
// Adding, removing or moving one changes the hash, after which it can't be compared with hashes
// taken before.
std::uint64_t RaceStateHash(const IngameView& view) {
    StateHash hash;
    for (const auto& ref : view.carAIControlListForRankUpdate) {
        const CustomCarAIControl* driver = ref.get();
        if (!driver)
            continue;
        const engine::Node& car = driver->node();
        const engine::Vector3 p = car.position();
        const engine::Quaternion q = car.rotation();
        const auto* body = car.GetComponent<engine::Rigidbody>();
        // A car without a rigidbody counts as standing still, so it still contributes its thirteen
        // values.
        const engine::Vector3 v = body ? body->velocity() : engine::Vector3(0.0f);
        const CarRankingData& r = driver->rankingData;
        const float values[] = {p.x,
                                p.y,
                                p.z,
                                q.x,
                                q.y,
                                q.z,
                                q.w,
                                v.x,
                                v.y,
                                v.z,
                                r.progressDistance,
                                static_cast<float>(r.labCount),
                                static_cast<float>(r.rank)};
        hash.Mix(values);
    }
    const RaceSession& session = view.session();
    const RaceActionHistory& h = *session.history;
    const float race[] = {static_cast<float>(session.userRank),
                          session.lapTime,
                          static_cast<float>(session.resetPositionCount),
                          static_cast<float>(h.perfectBoostCount),
                          static_cast<float>(h.goodBoostCount),
                          static_cast<float>(h.landingBoostSuccessCount),
                          static_cast<float>(h.rankUpCount),
                          session.lastProgress};
    hash.Mix(race);
    return hash.value();
}

// Repeated calls return the service already there, so the tape is never added twice as a system or
// input source; a second source would take part in feeding the same touches.
RaceTape& RaceTape::Install(engine::Runtime& runtime) {
    if (RaceTape* tape = runtime.service<RaceTape>())
        return *tape;
    auto& tape = runtime.AddService<RaceTape>();
    runtime.AddSystem(tape, kTapeSystemOrder);
    engine::InstallInput(runtime).AddSource(tape);
    return tape;
}

void RaceTape::Record(std::string path, std::uint32_t seed) {
    recordPath_ = std::move(path);
    tape_ = {};
    tape_.seed = seed;
}

void RaceTape::Replay(RaceTapeData tape) {
    tape_ = std::move(tape);
    replaying_ = true;
    next_ = 0;
}

// Null as well when another view is current, which EndFrame takes as the end of a race.
IngameView* RaceTape::CurrentRace() {
    if (!UIManager::HasInstance())
        return nullptr;
    return dynamic_cast<IngameView*>(UIManager::instance()->GetCurrentView());
}

void RaceTape::Feed(engine::InputState& state) {
    IngameView* view = replaying_ ? CurrentRace() : nullptr;
    if (!view || view->resultShown())
        return;
    // Pushes everything due up to now, not just exact matches, so a touch whose frame was passed
    // over is delivered late rather than lost. next_ only moves forward here; Replay sets it back
    // to 0.
    while (next_ < tape_.touches.size() && tape_.touches[next_].frame <= view->raceFrame) {
        const RecordedTouch& touch = tape_.touches[next_++];
        state.Push({touch.type, touch.finger, engine::Key::Escape, touch.position});
    }
}

void RaceTape::RecordTouches(const IngameView& view) {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        // The phase is looked at before the movement, so a finger that goes down or up without
        // moving is still kept. Only a resting finger is skipped, which keeps the tape short.
        Type type = Type::TouchMove;
        if (touch.phase == engine::TouchPhase::Began)
            type = Type::TouchDown;
        else if (touch.phase == engine::TouchPhase::Ended ||
                 touch.phase == engine::TouchPhase::Canceled)
            type = Type::TouchUp;
        else if (touch.deltaPosition == engine::Vector2(0.0f))
            continue;
        // Stored one below the count seen at the end of the frame, to match what Feed compares
        // with: a touch seen at raceFrame 313 is stored as 312 and pushed once Feed sees 312.
        tape_.touches.push_back({view.raceFrame - 1, type, touch.fingerId, touch.position});
    }
}

void RaceTape::EndFrame() {
    IngameView* view = CurrentRace();
    if (!view) {
        inRace_ = false;
        return;
    }
    // Runs once per race. It is armed again only by a frame without a race view, so two races need
    // at least one such frame between them.
    if (!inRace_) {
        inRace_ = true;
        handedOff_ = false;
        // A mismatch only warns, and the replay goes on.
        if (replaying_ && !(RaceStartValues::Of(*view) == tape_.start))
            std::fprintf(stderr,
                         "apex-sprint: replay: this race starts from other values than the "
                         "recorded one; the replay may differ\n");
        // Touches of an earlier race are dropped while path and seed stay, so each race's tape is
        // written to the same file and holds that race alone.
        if (!recordPath_.empty()) {
            tape_.touches.clear();
            tape_.start = RaceStartValues::Of(*view);
        }
    }
    if (handedOff_)
        return;
    if (!view->resultShown()) {
        if (!recordPath_.empty())
            RecordTouches(*view);
        return;
    }
    // Set before the work below, so the hash and the file are produced once, however long the
    // result stays on screen.
    handedOff_ = true;
    hashes_.push_back(RaceStateHash(*view));
    std::printf("state hash %016" PRIx64 "\n", hashes_.back());
    // Flushed at once, so a program reading the output through a pipe gets the hash without
    // waiting for the exit.
    std::fflush(stdout);
    if (!recordPath_.empty()) {
        tape_.frames = view->raceFrame;
        if (const std::string why = engine::WriteWholeFile(recordPath_, WriteRaceTape(tape_));
            !why.empty())
            engine::OutputFailures::Of(engine::Runtime::current()).Note(recordPath_, why);
    }
}
