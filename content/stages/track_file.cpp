/*
 * Turns a track file's text into a StageDescription or throws TrackFileError at the first fault.
 * ParseTrackFile cuts the text into lines of words and wraps them in Readers, which know the file
 * and line for messages, then feeds them to one Parser. Whether the Parser has a round open
 * decides if a line is read as a track piece or as a stage setting; a round's "end" sends it
 * through CheckLap. Line order counts: the stage name, road width and grid position are copied
 * into a round as it opens, and a reversed round needs its source above it.
 */
#include "content/stages/track_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "content/stages/track_layout.hpp"
#include "engine/core/format.hpp"

namespace content {
namespace {

/// Metres a lap may miss its start by; the builder spreads that little along the lap.
constexpr float kClosureTolerance = 4.0f;

// The file name is held by reference, so the string must outlive the Reader; the words are its
// own.
class Reader {
  public:
    Reader(const std::string& file, int line, std::vector<std::string> words)
        : file_(file), line_(line), words_(std::move(words)) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw TrackFileError(engine::Format("{0}:{1}: {2}", file_, line_, what));
    }
    [[nodiscard]] const std::string& word(std::size_t i) const { return words_[i]; }
    [[nodiscard]] std::size_t size() const { return words_.size(); }
    [[nodiscard]] int line() const { return line_; }

    /// The number after word `i`, which names what it is.
    [[nodiscard]] float NumberAfter(std::size_t i, float min = 0.0f) const {
        if (i + 1 >= words_.size())
            Fail("'" + words_[i] + "' needs a number after it");
        const std::string& text = words_[i + 1];
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole word must be a number: "12m" leaves the 'm' unread and fails, and so does a
        // value too large for a float.
        if (error != std::errc{} || end != text.data() + text.size())
            Fail("'" + words_[i] + "' needs a number after it, not '" + text + "'");
        if (value < min)
            Fail(engine::Format("'{0}' must be at least {1}, not {2}", words_[i], min, text));
        return value;
    }
    /// Exactly `count` words on the line.
    void Expect(std::size_t count) const {
        // Catches surplus words only; a missing one is left to NumberAfter or to the caller's own
        // size test.
        if (words_.size() > count)
            Fail("unexpected '" + words_[count] + "' after '" + words_[0] + "'");
    }

  private:
    const std::string& file_;
    int line_;
    std::vector<std::string> words_;
};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    // Without a '#', find gives npos and substr keeps the whole line; a blank or comment-only line
    // gives no words.
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

/// Options after a straight's length: "boost FORCE [time SECONDS]", "slow KMH".
void StraightOptions(const Reader& r, std::size_t from, TrackSegment& segment) {
    // Options are pairs of a word and its number, in free order: in "straight 80 boost 20 time
    // 1.5" i is 2, then 4. NumberAfter throws when the number is missing, so the step of two
    // cannot skip an option.
    for (std::size_t i = from; i < r.size(); i += 2) {
        const std::string& option = r.word(i);
        if (option == "boost") {
            segment.boostForce = r.NumberAfter(i, 1.0f);
        } else if (option == "time") {
            segment.boostReadyTime = r.NumberAfter(i, 0.1f);
        } else if (option == "slow") {
            segment.slowSpeed = r.NumberAfter(i, 10.0f);
        } else {
            r.Fail("unknown option '" + option + "' (a straight takes boost, time and slow)");
        }
    }
}

void Corner(const Reader& r, TrackDescription& track) {
    // Tested before parsing so that "corner radius 45" is told its type is missing, not that
    // "radius" is an unknown type.
    if (r.size() < 2 || r.word(1) == "radius" || r.word(1) == "turn")
        r.Fail("a corner needs its type first, such as RIGHT_90, LEFT_45 or RIGHT_ROUND");
    const auto type = Halcyon::Json::EnumTableOf<CornerType>().Parse(r.word(1));
    // The parsed member's name must match the word exactly, so another spelling that Parse might
    // accept is refused. NONE is a member too but describes no corner.
    if (!type || MemberName(*type) != r.word(1) || *type == CornerType::NONE)
        r.Fail("unknown corner type '" + r.word(1) +
               "' (RIGHT_45, RIGHT_90, RIGHT_120, RIGHT_180, RIGHT_ROUND or the LEFT_ ones)");
    std::optional<float> radius, turn;
    for (std::size_t i = 2; i < r.size(); i += 2) {
        if (r.word(i) == "radius")
            radius = r.NumberAfter(i, 15.0f);
        else if (r.word(i) == "turn")
            turn = r.NumberAfter(i, 5.0f);
        else
            r.Fail("unknown option '" + r.word(i) + "' (a corner takes radius and turn)");
    }
    if (!radius)
        r.Fail("corner " + r.word(1) + " needs a radius");
    const bool round = *type == CornerType::RIGHT_ROUND || *type == CornerType::LEFT_ROUND;
    if (turn && !round)
        r.Fail(r.word(1) + " always turns " +
               std::to_string(static_cast<int>(std::fabs(TrackDescription::TurnOf(*type)))) +
               " degrees; only ROUND corners take a turn");
    if (turn && *turn > 170.0f)
        r.Fail("a ROUND corner turns at most 170 degrees; use a 180 corner");
    // The file gives a turn without a direction (NumberAfter wants at least 5); the type's sign
    // supplies it, so LEFT_ROUND with turn 40 becomes -40.
    const float sign = TrackDescription::TurnOf(*type) > 0.0f ? 1.0f : -1.0f;
    if (turn)
        track.Corner(*type, *radius, sign * *turn);
    else
        track.Corner(*type, *radius);
}

void Piece(const Reader& r, TrackDescription& track) {
    const std::string& piece = r.word(0);
    if (piece == "straight") {
        track.Straight(r.NumberAfter(0, 5.0f));
        StraightOptions(r, 2, track.segments.back());
    } else if (piece == "corner") {
        Corner(r, track);
    } else if (piece == "jump") {
        const float length = r.NumberAfter(0, 8.0f);
        if (r.size() < 4 || r.word(2) != "height")
            r.Fail("a jump needs its height: jump LENGTH height METRES");
        const float height = r.NumberAfter(2, 0.3f);
        if (height > 4.0f)
            r.Fail("a jump's kicker rises at most 4 metres");
        r.Expect(4);
        track.Jump(length, height);
    } else {
        r.Fail("unknown piece '" + piece + "' (straight, corner, jump or end)");
    }
    // An unknown piece has thrown by now, so back() is the piece this line added.
    track.segments.back().line = r.line();
}

/// Lays the round out and stops where it is not a lap the builder can race.
void CheckLap(const TrackDescription& track, const Reader& at) {
    if (track.segments.empty())
        at.Fail("the round has no pieces");
    const TrackSegment& first = track.segments.front();
    // With the default grid of 52 m the first straight must be at least 72 m long.
    if (first.piece != TrackSegment::Piece::Straight || first.length < track.gridFront + 20.0f)
        at.Fail(engine::Format(
            "the round must start with a straight of at least {0} m for the grid and the lap line",
            track.gridFront + 20.0f));
    float turns = 0.0f;
    for (const TrackSegment& segment : track.segments)
        turns += segment.turn;
    // The turns are signed, so a lap may go round either way, while a figure of eight adds up to 0
    // and is refused. Half a degree off still passes.
    if (std::fabs(std::fabs(turns) - 360.0f) > 0.5f)
        at.Fail(
            engine::Format("the lap does not close: its corners turn {0} degrees in all, "
                           "a lap turns 360 (right) or -360 (left)",
                           static_cast<int>(std::lround(turns))));
    // Turns can add up while the end misses the start: four RIGHT_90 corners of one radius with
    // facing straights of 100 and 110 m end 10 m away, beyond the tolerance. The layout serves
    // only this test and is dropped.
    const TrackLayout layout = LayOut(track);
    if (layout.closureError > kClosureTolerance)
        at.Fail(
            engine::Format("the lap does not close: it ends {0:F1} m from its start; "
                           "lengthen or shorten its straights",
                           layout.closureError));
}

// Keeps what must last from one line to the next. `seen` marks a round as soon as its "round" line
// is accepted, and `open` holds an index from 0, not the round's number.
struct Parser {
    explicit Parser(const std::string& name) : file(name) {}

    const std::string& file;
    StageDescription stage;
    std::array<bool, 4> seen{};
    std::optional<int> open;  ///< the round whose pieces are being read
    int openLine = 0;
    float roadWidth = 18.0f;
    float gridFront = 52.0f;
    bool sceneryNamed = false;

    void Line(const Reader& r) {
        const std::string& word = r.word(0);
        if (open) {
            TrackDescription& track = stage.rounds[static_cast<std::size_t>(*open)];
            if (word == "round")
                r.Fail(engine::Format("the round on line {0} has no 'end'", openLine));
            if (word == "end") {
                r.Expect(1);
                // A Reader for the line that opened the round, so a lap fault is reported there
                // and not at "end".
                CheckLap(track, Reader(file, openLine, {"round"}));
                open.reset();
            } else if (word == "tutorials") {
                r.Expect(1);
                track.tutorials = true;
            } else {
                Piece(r, track);
            }
            return;
        }
        if (word == "stage") {
            if (r.size() != 2)
                r.Fail("'stage' needs the stage's asset name, such as Stage06");
            stage.name = r.word(1);
        } else if (word == "title") {
            if (r.size() < 2)
                r.Fail("'title' needs the place's name");
            stage.title.clear();
            for (std::size_t i = 1; i < r.size(); ++i)
                stage.title += (i > 1 ? " " : "") + r.word(i);
        } else if (word == "landscape") {
            r.Expect(2);
            if (r.size() == 2 && r.word(1) == "desert")
                stage.landscape = Landscape::Desert;
            else if (r.size() == 2 && r.word(1) == "grassland")
                stage.landscape = Landscape::Grassland;
            else
                r.Fail("'landscape' is desert or grassland");
        } else if (word == "scenery") {
            r.Expect(2);
            static constexpr std::array<std::pair<std::string_view, Scenery>, 4> kNames = {
                {{"canyon", Scenery::Canyon},
                 {"flats", Scenery::Flats},
                 {"farm", Scenery::Farm},
                 {"meadows", Scenery::Meadows}}};
            const auto* named =
                std::ranges::find(kNames, r.size() == 2 ? std::string_view(r.word(1)) : "",
                                  &std::pair<std::string_view, Scenery>::first);
            if (named == kNames.end())
                r.Fail("'scenery' is canyon, flats, farm or meadows");
            stage.scenery = named->second;
            sceneryNamed = true;
        } else if (word == "road") {
            r.Expect(2);
            roadWidth = r.NumberAfter(0, 10.0f);
        } else if (word == "grid") {
            r.Expect(2);
            gridFront = r.NumberAfter(0, 45.0f);
        } else if (word == "round") {
            Round(r);
        } else {
            r.Fail("unknown word '" + word +
                   "' (stage, title, landscape, scenery, road, grid or round)");
        }
    }

    void Round(const Reader& r) {
        const int number = static_cast<int>(r.NumberAfter(0, 1.0f));
        // The cast drops a fraction, and comparing back finds it: 2.5 becomes 2, which differs
        // from 2.5, and is refused.
        if (number > 4 || static_cast<float>(number) != r.NumberAfter(0))
            r.Fail("a stage has rounds 1 to 4, not " + r.word(1));
        const auto index = static_cast<std::size_t>(number - 1);
        if (seen[index])
            r.Fail("round " + r.word(1) + " is described twice");
        seen[index] = true;
        TrackDescription& track = stage.rounds[index];
        if (r.size() > 2) {
            if (r.word(2) != "reverse")
                r.Fail("unexpected '" + r.word(2) + "' (round N, or round N reverse M)");
            r.Expect(4);
            const int of = static_cast<int>(r.NumberAfter(2, 1.0f));
            // The order matters: `of` must be at most 4 before it indexes `seen`. This round is
            // marked seen already, so `seen` alone would not refuse "round 2 reverse 2".
            if (of > 4 || !seen[static_cast<std::size_t>(of - 1)] || of == number ||
                stage.rounds[static_cast<std::size_t>(of - 1)].segments.empty())
                r.Fail("round " + r.word(1) + " reverses round " + r.word(3) +
                       ", which is not described above it");
            // The source has passed CheckLap or is itself a reversal, so the copy is not laid out
            // again. No round is left open: this form takes no "end".
            track = stage.rounds[static_cast<std::size_t>(of - 1)].Reversed();
            track.name = stage.name;
            return;
        }
        track = TrackDescription{};
        track.name = stage.name;
        track.roadWidth = roadWidth;
        track.gridFront = gridFront;
        // A fresh description has tutorials on; here they stay off until the round has a
        // "tutorials" line.
        track.tutorials = false;
        open = static_cast<int>(index);
        openLine = r.line();
    }
};

}  // namespace

StageDescription ParseTrackFile(std::string_view text, const std::string& file) {
    Parser parser{file};
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number matches the file. They go no further,
        // since Line reads word 0 at once.
        ++number;
        std::vector<std::string> words = Words(line);
        if (!words.empty())
            parser.Line(Reader(file, number, std::move(words)));
    }
    const Reader atEnd(file, number, {""});
    if (parser.open)
        atEnd.Fail(engine::Format("the round on line {0} has no 'end'", parser.openLine));
    if (parser.stage.name.empty())
        atEnd.Fail("the file names no stage ('stage Stage06')");
    for (std::size_t i = 0; i < parser.seen.size(); ++i) {
        if (!parser.seen[i])
            atEnd.Fail(engine::Format("round {0} is missing; a stage has four", i + 1));
    }
    // Waits for the last line because the landscape may be set anywhere outside a round, even
    // below other settings.
    if (!parser.sceneryNamed)
        parser.stage.scenery =
            parser.stage.landscape == Landscape::Desert ? Scenery::Canyon : Scenery::Farm;
    return parser.stage;
}

}  // namespace content
