// A long autoplay run killed (SIGKILL) at random moments and started again each time: after
// every kill the save file reads as the last complete save and its documents agree with each
// other and with the logged payouts. The kills land anywhere: start-up, the lobby, a race, the
// result screen, the popups after a won final.
//
// APEX_KILL_RUNS sets how many kills (100 by default, over 40 races); the sanitizer pass of CI
// uses fewer, over proportionally fewer races.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/database.hpp"
#include "game/daily_mission.hpp"
#include "game/race_info.hpp"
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

/// Starts the headless game playing `races` races on `dataDir`.
pid_t StartAutoplay(const std::filesystem::path& dataDir, int races) {
    std::vector<std::string> arguments = {
        APEX_PROGRAM, "--headless", "--autoplay", "--races",    std::to_string(races), "--seed",
        "1",          "--clock",    kClock,       "--data-dir", dataDir.string()};
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        save_program::Exec(arguments);
    }
    return child;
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

}  // namespace
