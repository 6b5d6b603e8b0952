// A long autoplay run killed (SIGKILL) at random moments and started again each time: after
// every kill the save file reads as the last complete save and its documents agree with each
// other and with the logged payouts. The kills land anywhere: start-up, the lobby, a race, the
// result screen, the popups after a won final.
//
// A second test kills one-race runs (APEX_KILL_RUNS kills) at random between counting the race (3 s
// after the finish; nothing of a race is saved before) and the next lobby, and opens the game again
// to the lobby: the race's reward is paid exactly once, plain or tripled, and the round moves on
// exactly once.
//
// APEX_KILL_RUNS sets how many kills (100 by default, over 40 races in the first test); the
// sanitizer pass of CI uses fewer, over proportionally fewer races.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/store/database.hpp"
#include "game/daily_mission.hpp"
#include "game/race_info.hpp"
#include "game/race_step_enum_helper.hpp"
#include "game/round_pass.hpp"
#include "game/user.hpp"
#include "json/json_mapper.hpp"
#include "tests/integration/save_program.hpp"
#include "tests/support/temp_directory.hpp"

namespace {

constexpr int kFullRuns = 100;
constexpr int kFullRaces = 40;  ///< over which the full hundred kills fall
constexpr const char* kClock = "2026-12-25 10:00";

int KillRuns() {
    const char* text = std::getenv("APEX_KILL_RUNS");
    return text ? std::max(1, std::atoi(text)) : kFullRuns;
}

/// Starts the headless game on `dataDir` with `mode` (what it plays, how long), its output
/// thrown away.
pid_t StartGame(const std::filesystem::path& dataDir, std::vector<std::string> mode) {
    std::vector<std::string> arguments = {APEX_PROGRAM, "--headless",    "--seed",
                                          "1",          "--clock",       kClock,
                                          "--data-dir", dataDir.string()};
    arguments.insert(arguments.end(), mode.begin(), mode.end());
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        save_program::Exec(arguments);
    }
    return child;
}

/// Starts the headless game playing `races` races on `dataDir`.
pid_t StartAutoplay(const std::filesystem::path& dataDir, int races) {
    return StartGame(dataDir, {"--autoplay", "--races", std::to_string(races)});
}

/// How a run ended: its exit code, or 128 + the signal that stopped it.
int Wait(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// The save file as the next start reads it: its documents and the logged currency changes.
struct Save {
    bool opened = false;
    std::map<std::string, std::string> documents;
    std::map<std::string, long> logged;  ///< the sum of earn/spend events per currency
    int finalsEnded = 0;                 ///< "race_end_<event>_FINAL" events

    /// Documents read elsewhere, without the analytics log.
    explicit Save(std::map<std::string, std::string> values)
        : opened(true), documents(std::move(values)) {}

    explicit Save(const std::filesystem::path& file) {
        engine::Database database;
        opened = database.Open(file, *engine::DateTime::Parse(kClock)).opened;
        if (!opened)
            return;
        engine::Statement values = database.Prepare("SELECT key, value FROM key_value");
        while (values.Step() == engine::StepResult::Row)
            documents[values.ColumnText(0)] = values.ColumnText(1);
        engine::Statement events =
            database.Prepare("SELECT name, parameter_name, value FROM analytics_events");
        while (events.Step() == engine::StepResult::Row) {
            const std::string name = events.ColumnText(0);
            if (name == "earn_currency" || name == "spend_currency")
                logged[events.ColumnText(1)] += std::stol(events.ColumnText(2));
            if (name.starts_with("race_end_") && name.ends_with("_FINAL"))
                ++finalsEnded;
        }
    }

    template <class T>
    std::shared_ptr<T> Read(const std::string& key) const {
        const auto found = documents.find(key);
        if (found == documents.end())
            return nullptr;
        try {
            return Halcyon::Json::JsonMapper::ToObject<std::shared_ptr<T>>(found->second);
        } catch (const std::exception&) {
            return nullptr;
        }
    }
};

/// What must hold in every save the game leaves, however it stopped; empty when it does.
std::string Broken(const Save& save) {
    if (!save.opened)
        return "the save file does not open";
    if (save.documents.empty())
        return "";  // killed before the first save
    const auto user = save.Read<User>("user");
    const auto raceInfo = save.Read<RaceInfo>("race_info");
    if (!user || !raceInfo || !save.Read<DailyMissionList>("daily_mission"))
        return "a start-up document is missing or does not read";
    if (user->coin < 0 || user->diamond < 0)
        return "a negative balance";
    const auto logged = [&](const char* type) {
        const auto found = save.logged.find(type);
        return found == save.logged.end() ? 0L : found->second;
    };
    if (user->coin != logged("COIN") || user->diamond != logged("DIAMOND"))
        return "balances " + std::to_string(user->coin) + " coins, " +
               std::to_string(user->diamond) + " diamonds; the logged payouts add up to " +
               std::to_string(logged("COIN")) + " and " + std::to_string(logged("DIAMOND"));
    if (user->raceHistoryList.size() > 5)
        return "more than five history entries";
    // Finished rounds before the current one each keep their record; none is kept ahead of it.
    const auto step = static_cast<std::size_t>(raceInfo->raceStep);
    for (std::size_t i = 0; i < raceInfo->records.size(); ++i) {
        if (i < step && !raceInfo->records[i])
            return "a passed round without its record";
        if (i > step && raceInfo->records[i])
            return "a record for a round not raced yet";
    }
    int trophies = 0;
    for (const auto& award : user->raceAwardList)
        trophies += award->goldTrophyCount + award->silverTrophyCount + award->bronzeTrophyCount;
    if (trophies > save.finalsEnded)
        return "more trophies than finals finished";
    return "";
}

int RacesFinished(const Save& save) {
    const auto user = save.Read<User>("user");
    return user ? user->raceCount : 0;
}

TEST(KillResumeTest, KilledAtRandomMomentsTheSaveAlwaysAgreesWithItself) {
    const engine::TempDirectory dir;
    const std::filesystem::path data = dir / "data";
    const std::filesystem::path file = data / "game.db";

    // A first run unkilled times start-up and one race, so the kills spread over the races.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait(StartAutoplay(data, 1)), 0);
    const double runSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::mt19937 random(7);
    std::uniform_real_distribution<double> moment(0.05, runSeconds * 1.4);
    const int runs = KillRuns();
    const int races = std::max(4, kFullRaces * runs / kFullRuns);
    int killed = 0;
    for (int run = 0; run < runs; ++run) {
        const int left = races - RacesFinished(Save(file));
        if (left <= 0)
            break;
        const pid_t child = StartAutoplay(data, left);
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        ::kill(child, SIGKILL);
        const int ended = Wait(child);
        ASSERT_TRUE(ended == 0 || ended == 128 + SIGKILL) << "run " << run << " ended " << ended;
        killed += ended == 128 + SIGKILL;
        const std::string broken = Broken(Save(file));
        ASSERT_EQ(broken, "") << "after kill " << run + 1;
    }
    const int racesWhileKilled = RacesFinished(Save(file));
    // A retired race counts no finish: play on until the forty are finished.
    for (int rest = 0; rest < 3 && RacesFinished(Save(file)) < races; ++rest)
        ASSERT_EQ(Wait(StartAutoplay(data, races - RacesFinished(Save(file)))), 0);

    const Save last(file);
    EXPECT_EQ(Broken(last), "");
    EXPECT_GE(RacesFinished(last), races);
    std::printf("%d kills over the first %d of %d races\n", killed, racesWhileKilled,
                RacesFinished(last));
}

/// A headless start that only shows the lobby, as a player reopening the game and looking.
int OpenToLobby(const std::filesystem::path& dataDir) {
    return Wait(StartGame(dataDir, {"--frames", "300"}));
}

/// The save as it stood when a race result had been counted: its documents and the reward due.
struct CountedResult {
    Save save;
    std::string due;  ///< the reward due, as the save holds it
};

/// Watches the running game's save through one read-only connection (which leaves the game's
/// file and log alone) until a race result has been counted, reading all its values in one
/// statement. Nothing when the game ended first (it was reaped) or the save never opened.
std::optional<CountedResult> WaitForCountedResult(const std::filesystem::path& file, pid_t child) {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    std::optional<CountedResult> found;
    for (int status = 0; !found && ::waitpid(child, &status, WNOHANG) != child; ::usleep(100)) {
        if (query == nullptr) {
            if (!std::filesystem::exists(file) ||
                sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
                sqlite3_prepare_v2(db, "SELECT key, value FROM key_value", -1, &query, nullptr) !=
                    SQLITE_OK) {
                sqlite3_finalize(query);
                query = nullptr;
                sqlite3_close(db);
                db = nullptr;
                continue;
            }
        }
        std::map<std::string, std::string> values;
        while (sqlite3_step(query) == SQLITE_ROW)
            values[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
        sqlite3_reset(query);
        if (const auto due = values.find("race_reward_due"); due != values.end())
            found.emplace(CountedResult{Save(values), due->second});
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return found;
}

/// What must hold after a game killed between counting a race and the next lobby, once it has
/// been opened again to the lobby; empty when it does.
std::string PaidOnceAndMovedOnOnce(const CountedResult& counted, const Save& after) {
    if (std::string broken = Broken(after); !broken.empty())
        return broken;
    if (after.documents.contains("race_reward_due"))
        return "the reward is still due in the lobby";
    const auto before = counted.save.Read<User>("user");
    const auto user = after.Read<User>("user");
    const long due = std::stol(counted.due);
    const long paid = user->coin - before->coin;
    if (paid != due && paid != 3 * due)
        return "paid " + std::to_string(paid) + " coins for a reward of " + counted.due;
    if (user->raceCount != before->raceCount)
        return "the race was counted again";
    const auto round = counted.save.Read<RaceInfo>("race_info");
    const auto now = after.Read<RaceInfo>("race_info");
    const bool sameEvent = now->raceData->raceId == round->raceData->raceId;
    if (!RoundPassPending(*round)) {
        if (!sameEvent || now->raceStep != round->raceStep)
            return "a round not passed moved on";
    } else if (round->raceStep != RaceStep::FINAL) {
        if (!sameEvent || now->raceStep != RaceStepEnumHelper::Next(round->raceStep) ||
            RoundPassPending(*now))
            return "a passed round did not move on exactly once";
    } else {
        // After a won final the winner popup waits in the lobby, or has drawn the next event.
        const bool waiting =
            sameEvent && now->raceStep == RaceStep::FINAL && RoundPassPending(*now);
        const bool drawn =
            !sameEvent && now->raceStep == RaceStep::QUALIFIER_1_2 && now->records.empty();
        if (!waiting && !drawn)
            return "a won final did not move on exactly once";
    }
    return "";
}

TEST(KillResumeTest, KilledBetweenTheFinishAndTheNextLobbyARaceIsPaidOnceAndMovesOnOnce) {
    const engine::TempDirectory dir;
    const std::filesystem::path data = dir / "data";
    const std::filesystem::path file = data / "game.db";

    // One race unkilled times the stretch from counting the result to the next lobby, where a
    // one-race run quits.
    ASSERT_EQ(OpenToLobby(data), 0);
    const pid_t first = StartAutoplay(data, 1);
    ASSERT_TRUE(WaitForCountedResult(file, first));
    const auto counted = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait(first), 0);
    const double window =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - counted).count();

    std::mt19937 random(11);
    std::uniform_real_distribution<double> moment(0.0, window * 1.2);
    // Some runs quit before their kill lands: run until the kills wanted have landed.
    const int kills = KillRuns();
    int killed = 0;
    int run = 0;
    for (; killed < kills && run < 3 * kills; ++run) {
        const pid_t child = StartAutoplay(data, 1);
        const std::optional<CountedResult> result = WaitForCountedResult(file, child);
        // A busy machine may let a run pay and quit between two looks: nothing to kill then.
        if (!result)
            continue;
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        ::kill(child, SIGKILL);
        const int ended = Wait(child);
        ASSERT_TRUE(ended == 0 || ended == 128 + SIGKILL) << "run " << run << " ended " << ended;
        killed += ended == 128 + SIGKILL;
        ASSERT_EQ(OpenToLobby(data), 0);
        ASSERT_EQ(PaidOnceAndMovedOnOnce(*result, Save(file)), "") << "after run " << run + 1;
    }
    EXPECT_EQ(killed, kills) << "in " << run << " runs";
    std::printf("%d kills in %d runs between the count and the lobby (a window of %.0f ms)\n",
                killed, run, window * 1000.0);
}

}  // namespace
