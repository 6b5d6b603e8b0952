#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "tests/integration/save_program.hpp"
#include "tests/support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using save_program::FilesStartingWith;
using save_program::ModeOf;
using save_program::ReadSave;
using save_program::RunGame;

const engine::DateTime kNow = *engine::DateTime::FromCivil(2026, 12, 24, 10, 0, 0);

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes one saved document the way an editor or a broken disk would, and closes the file.
void EditDocument(const fs::path& save, const std::string& key,
                  const std::function<void(std::string&)>& edit) {
    engine::Database database;
    ASSERT_TRUE(database.Open(save, kNow).opened);
    engine::KeyValueStore store(database);
    std::string text = store.GetString(key);
    edit(text);
    ASSERT_TRUE(store.SetString(key, text));
}

// Every occurrence: a derived copy (the selected car) is written but never read.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    ASSERT_NE(text.find(from), std::string::npos) << from;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The rollback journal of a save of this game left by a transaction still open: a hot journal
// that SQLite would play back into whatever file it finds it beside.
std::string HotJournalOf(const fs::path& file) {
    {
        engine::Database database;
        if (!database.Open(file, kNow).opened)
            return {};
        engine::KeyValueStore store(database);
        store.SetString("user", "{\"coin\":1}");
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // Unsynced, so the journal's header counts its pages by its size as a crash leaves it.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; BEGIN;"
                 " UPDATE key_value SET value = '{\"coin\":2}' WHERE key = 'user';",
                 nullptr, nullptr, nullptr);
    const std::string journal = Bytes(file.string() + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return journal;
}

class SaveSafetyTest : public ::testing::Test {
  protected:
    // A save of a player with 777 coins.
    void MakeSave() {
        ASSERT_EQ(RunGame(data_).exitCode, 0);
        EditDocument(save_, "user",
                     [](std::string& user) { Replace(user, "\"coin\":0", "\"coin\":777"); });
        saved_ = ReadSave(save_);
    }

    engine::TempDirectory scratch_;
    fs::path data_ = scratch_ / "data";
    fs::path save_ = data_ / "game.db";
    std::map<std::string, std::string> saved_;
};

// The value of `member` in a document's text: "\"stageAssetName\":\"Stage06\"" for
// "stageAssetName".
std::string MemberText(const std::string& text, const std::string& member) {
    std::smatch found;
    const std::regex pattern("\"" + member + "\":(\"[^\"]*\"|-?[0-9]+)");
    return std::regex_search(text, found, pattern) ? found.str(0) : std::string();
}

// One saved document changed the way an editor or a broken disk would, each row with its exact
// outcome. A value out of range is clamped to the nearest valid one, a missing one gets its
// default, and the rest of the document and of the save is kept: the document then reads as
// the original with `to` put right as `repaired`, the original is kept under a key of its own,
// and the terminal names what changed. Text that does not read (`repaired` null) is kept aside
// whole and that document alone starts over. The edges of what the game writes load as they are.
TEST_F(SaveSafetyTest, DamagedDocumentsAreRepairedValueByValueAndTheRestIsKept) {
    MakeSave();
    const std::string stage = MemberText(saved_.at("race_info"), "stageAssetName");
    const std::string require = MemberText(saved_.at("daily_mission"), "require");
    const std::string levels = R"("upgradeLevels":{"SPEED":0,"TORQUE":0,"BOOST":0},)";
    const struct {
        const char* what;
        const char* key;
        std::string from;
        std::string to;
        const char* repaired;  ///< what `to` reads as; null: the document starts over
        const char* says;      ///< on the terminal; null: nothing
    } cases[] = {
        {"negative balance", "user", "\"coin\":777", "\"coin\":-5", "\"coin\":0",
         "coins set to 0 from -5"},
        {"level 1000", "user", "\"SPEED\":0", "\"SPEED\":1000", "\"SPEED\":100",
         "the speed upgrade level set to 100 from 1000"},
        {"level -1", "user", "\"BOOST\":0", "\"BOOST\":-1", "\"BOOST\":0",
         "the boost upgrade level set to 0 from -1"},
        {"no upgrade levels", "user", levels, "", levels.c_str(),
         "the speed upgrade level was missing and is 0; the torque upgrade level was missing"},
        {"selected car beyond the list", "user", "\"selectedCarIndex\":0", "\"selectedCarIndex\":3",
         "\"selectedCarIndex\":0", "the selected car did not exist, so the nearest one is chosen"},
        {"more cars in a race than places", "race_info", "\"raceCarCount\":8",
         "\"raceCarCount\":40", "\"raceCarCount\":8", "cars in a race set to 8 from 40"},
        {"no laps", "race_info", "\"lapCount\":1", "\"lapCount\":0", "\"lapCount\":1",
         "laps per race set to 1 from 0"},
        {"laps below none", "race_info", "\"lapCount\":1", "\"lapCount\":-1", "\"lapCount\":1",
         "laps per race set to 1 from -1"},
        {"laps without end", "race_info", "\"lapCount\":1", "\"lapCount\":2147483647",
         "\"lapCount\":10", "laps per race set to 10 from 2147483647"},
        {"a track that does not exist", "race_info", stage, "\"stageAssetName\":\"NoSuchStage\"",
         stage.c_str(), "the track \"NoSuchStage\" does not exist; the event's own track is raced"},
        {"a mission cleared by nothing", "daily_mission", require, "\"require\":0", "\"require\":1",
         "to 1 from 0"},
        {"a mission cleared before it starts", "daily_mission", require, "\"require\":-1",
         "\"require\":1", "to 1 from -1"},
        {"a balance that is no number", "user", "\"coin\":777", "\"coin\":\"lots\"", nullptr,
         "saved \"user\" could not be read"},
        {"a list where the grand prix goes", "race_info", "{\"raceData\"", "[{\"raceData\"",
         nullptr, "saved \"race_info\" could not be read"},
        {"top level 100", "user", "\"SPEED\":0", "\"SPEED\":100", "\"SPEED\":100", nullptr},
        {"a large balance", "user", "\"coin\":777", "\"coin\":2000000000", "\"coin\":2000000000",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TempDirectory copy;
        const fs::path data = copy / "data";
        fs::copy(data_, data);
        const std::string original = saved_.at(c.key).substr(5);  // after "text:"
        std::string edited = original;
        edited.replace(edited.find(c.from), c.from.size(), c.to);
        EditDocument(data / "game.db", c.key, [&](std::string& text) { text = edited; });
        const save_program::Run run = RunGame(data);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const auto after = ReadSave(data / "game.db");
        std::string asideKey;
        for (const auto& [key, value] : after) {
            if (key.starts_with(std::string(c.key) + "_damaged_"))
                asideKey = key;
        }
        if (c.says == nullptr) {
            EXPECT_EQ(after.at(c.key), "text:" + edited);
            EXPECT_EQ(asideKey, "");
            EXPECT_EQ(run.errors.find("held values"), std::string::npos) << run.errors;
            continue;
        }
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        ASSERT_NE(asideKey, "") << run.errors;
        EXPECT_EQ(after.at(asideKey), "text:" + edited) << "the original text is kept whole";
        EXPECT_NE(run.errors.find("\"" + asideKey + "\""), std::string::npos) << run.errors;
        if (c.repaired != nullptr) {
            std::string expected = original;
            expected.replace(expected.find(c.from), c.from.size(), c.repaired);
            EXPECT_EQ(after.at(c.key), "text:" + expected) << "repaired, the rest kept";
        } else {
            EXPECT_EQ(after.at(c.key).find(c.to), std::string::npos) << "started over";
        }
        for (const char* other : {"user", "race_info", "daily_mission"}) {
            if (std::string(other) != c.key) {
                EXPECT_EQ(after.at(other), saved_.at(other)) << other;
            }
        }
    }
}

int MemberNumber(const std::string& text, const std::string& member) {
    const std::string found = MemberText(text, member);
    return found.empty() ? -1 : std::stoi(found.substr(member.size() + 3));
}

// A profile repaired at start plays on: after a run of races its other values are still the
// player's (they only grow in play), not those of a new profile.
TEST_F(SaveSafetyTest, ALongRunAfterARepairKeepsTheRestOfTheProfile) {
    constexpr int kRaces = 5;
    MakeSave();
    EditDocument(save_, "user", [](std::string& user) {
        Replace(user, "\"coin\":777", "\"coin\":-5");
        Replace(user, "\"SPEED\":0", "\"SPEED\":40");
        Replace(user, "\"attendanceCount\":1", "\"attendanceCount\":30");
        Replace(user, "\"raceCount\":0", "\"raceCount\":50");
    });
    save_program::Runner autoplay;
    autoplay.extraArguments = {"--autoplay", "--races", std::to_string(kRaces)};
    const save_program::Run run = RunGame(data_, autoplay, 60 * 60 * 60);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("coins set to 0 from -5"), std::string::npos) << run.errors;
    const std::string user = ReadSave(save_).at("user");
    EXPECT_GE(MemberNumber(user, "coin"), 0);
    EXPECT_GE(MemberNumber(user, "SPEED"), 40);
    EXPECT_GE(MemberNumber(user, "attendanceCount"), 30);
    EXPECT_GT(MemberNumber(user, "raceCount"), 50) << "the races were counted on top";
}

// A document stored as a number or a NULL instead of text is no document: its value is kept
// aside as text, told, and that document alone starts over.
TEST_F(SaveSafetyTest, ADocumentStoredAsANumberIsKeptAsideNotReplacedInSilence) {
    MakeSave();
    const struct {
        const char* what;
        const char* value;  ///< SQL
        const char* kept;
    } cases[] = {
        {"an integer", "42", "text:42"},
        {"a real", "0.5", "text:0.5"},
        {"a NULL", "NULL", "text:NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TempDirectory copy;
        const fs::path data = copy / "data";
        fs::copy(data_, data);
        {
            engine::Database database;
            ASSERT_TRUE(database.Open(data / "game.db", kNow).opened);
            ASSERT_TRUE(database.Exec(std::string("UPDATE key_value SET value = ") + c.value +
                                      " WHERE key = 'user'"));
        }
        const save_program::Run run = RunGame(data);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.errors.find("saved \"user\" could not be read (the document is stored as a "
                                  "number, not as text)"),
                  std::string::npos)
            << run.errors;
        const auto after = ReadSave(data / "game.db");
        bool kept = false;
        for (const auto& [key, value] : after)
            kept = kept || (key.starts_with("user_damaged_") && value == c.kept);
        EXPECT_TRUE(kept);
        EXPECT_TRUE(after.at("user").starts_with("text:{")) << "a new profile";
        EXPECT_EQ(after.at("race_info"), saved_.at("race_info"));
    }
}

// A file at the save's place that holds no database is kept aside byte for byte, told, and a
// new save made; a link at the save's place that leads nowhere is moved aside instead of letting
// the save be made wherever it points.
TEST_F(SaveSafetyTest, AFileThatHoldsNoSaveIsKeptAsideAndTold) {
    const struct {
        const char* what;
        std::string bytes;  ///< written at game.db; empty with `link`
        const char* link;   ///< game.db is a link to this name in the scratch folder instead
        const char* kept;   ///< the start of the kept file's name
        const char* says;
    } cases[] = {
        {"an empty file", "", nullptr, "game.db.damaged-", "was damaged (the file is empty)"},
        {"one byte", "x", nullptr, "game.db.damaged-", "was damaged (the file is no save file)"},
        {"a short text", "my saved game", nullptr, "game.db.damaged-",
         "was damaged (the file is no save file)"},
        {"a link to nowhere", "", "elsewhere.db", "game.db.foreign-",
         "was a link to a file that does not exist; kept it as"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch_ / "elsewhere.db");
        fs::remove_all(data_);
        fs::create_directories(data_);
        if (c.link != nullptr)
            fs::create_symlink(scratch_ / c.link, save_);
        else
            std::ofstream(save_, std::ios::binary) << c.bytes;
        const save_program::Run run = RunGame(data_);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        const auto aside = FilesStartingWith(data_, c.kept);
        ASSERT_EQ(aside.size(), 1u);
        if (c.link != nullptr) {
            EXPECT_TRUE(fs::is_symlink(data_ / aside[0]));
            EXPECT_FALSE(fs::exists(scratch_ / c.link)) << "nothing made outside the folder";
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save_)));
        } else {
            EXPECT_EQ(Bytes(data_ / aside[0]), c.bytes);
        }
        EXPECT_EQ(ReadSave(save_).count("user"), 1u) << "a fresh profile";
    }
}

// A save or data folder that others may read or change is made private, said once.
TEST_F(SaveSafetyTest, AnOpenSaveAndFolderAreMadePrivateAndToldOnce) {
    ASSERT_EQ(RunGame(data_).exitCode, 0);
    fs::permissions(save_, fs::perms(0644));
    fs::permissions(data_, fs::perms(0777));
    const save_program::Run run = RunGame(data_);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ModeOf(save_), 0600u);
    EXPECT_EQ(ModeOf(data_), 0700u);
    EXPECT_NE(run.errors.find("the data folder \"" + data_.string() +
                              "\" was open to other users (mode 0777); it is now private to you"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("the save file \"" + save_.string() +
                              "\" was open to other users (mode 0644); it is now private to you"),
              std::string::npos)
        << run.errors;
    const save_program::Run again = RunGame(data_);
    EXPECT_EQ(again.errors.find("open to other users"), std::string::npos) << "said once";
}

// A log of another save beside this one would replay someone else's pages into it: whatever
// its mode and owner, it is moved aside, told, and the save keeps what it held. Each row is a
// log of another save put where this save's own would be.
TEST_F(SaveSafetyTest, ALogOfAnotherSaveIsMovedAsideNotReplayed) {
    MakeSave();
    // The log of another save of this game, caught while its writes are still in it.
    engine::TempDirectory other;
    engine::Database stranger;
    ASSERT_TRUE(stranger.Open(other / "game.db", kNow).opened);
    engine::KeyValueStore strangerStore(stranger);
    ASSERT_TRUE(strangerStore.SetString("user", "{\"coin\":999999}"));
    const std::string foreignLog = Bytes(other / "game.db-wal");
    ASSERT_FALSE(foreignLog.empty());
    const std::string foreignJournal = HotJournalOf(other / "journal.db");
    ASSERT_FALSE(foreignJournal.empty());

    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        const char* name;
        const std::string& bytes;
        unsigned mode;
        bool otherOwner;
        const char* says;
    } cases[] = {
        {"a log with other permissions", "game.db-wal", foreignLog, 0644, false,
         "was not written by this game; kept it as"},
        {"a log with the save's own mode and owner", "game.db-wal", foreignLog, 0600, false,
         "does not belong to the saved data"},
        {"a log of another owner", "game.db-wal", foreignLog, 0600, true,
         "was not written by this game; kept it as"},
        {"a hot journal of another save", "game.db-journal", foreignJournal, 0600, false,
         "does not belong to the saved data"},
    };
    for (const auto& c : cases) {
        if (c.otherOwner && !root) {
            GTEST_LOG_(INFO) << "not root: " << c.what << " is skipped";
            continue;
        }
        SCOPED_TRACE(c.what);
        std::ofstream(data_ / c.name, std::ios::binary) << c.bytes;
        fs::permissions(data_ / c.name, fs::perms(c.mode));
        if (c.otherOwner) {
            ASSERT_EQ(::chown((data_ / c.name).c_str(), 65534, 65534), 0);
        }
        const save_program::Run run = RunGame(data_);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        const auto aside = FilesStartingWith(data_, std::string(c.name) + ".foreign-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Bytes(data_ / aside[0]), c.bytes) << "kept as found";
        EXPECT_EQ(ReadSave(save_).at("user"), saved_.at("user"));
        for (const std::string& name : FilesStartingWith(data_, "game.db-"))
            if (name.find(".foreign-") != std::string::npos)
                fs::remove(data_ / name);
    }
}

// The player puts back an older copy of the save beside the log its killed run left: the log is
// played back when it fits the copy, or moved aside when it does not; either way the save reads,
// nothing of it is called damaged.
TEST_F(SaveSafetyTest, ABackupRestoredBesideTheGamesOwnLogIsNotDamaged) {
    MakeSave();
    const std::string backup = Bytes(save_);
    save_program::Runner nextDay;
    nextDay.clock = "2026-12-26 10:00";  // new missions to write
    ASSERT_EQ(RunGame(data_, nextDay).exitCode, 0);
    save_program::Runner killed;
    killed.clock = "2026-12-28 10:00";
    killed.environment = {"APEX_TEST_STOP_AFTER_WRITES=3"};
    RunGame(data_, killed);
    ASSERT_TRUE(fs::exists(data_ / "game.db-wal")) << "the killed run left its log";
    std::ofstream(save_, std::ios::binary | std::ios::trunc) << backup;
    const save_program::Run run = RunGame(data_);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("was damaged"), std::string::npos) << run.errors;
    EXPECT_TRUE(FilesStartingWith(data_, "game.db.damaged-").empty());
    EXPECT_NE(ReadSave(save_).at("user").find("\"coin\":777"), std::string::npos);
}

TEST_F(SaveSafetyTest, TheDataFolderAndTheSaveArePrivateWhateverTheUmask) {
    save_program::Runner open;
    open.umask = 0;
    const fs::path nested = scratch_ / "new/deeper/data";
    ASSERT_EQ(RunGame(nested, open).exitCode, 0);
    EXPECT_EQ(ModeOf(scratch_ / "new"), 0700u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(nested / "game.db"), 0600u);
    // Killed with its log open, the log and its index are private too.
    save_program::Runner killed = open;
    killed.environment = {"APEX_TEST_STOP_AFTER_WRITES=1"};
    killed.clock = "2026-12-26 10:00";
    RunGame(nested, killed);
    for (const char* companion : {"game.db-wal", "game.db-shm"}) {
        if (fs::exists(nested / companion)) {
            EXPECT_EQ(ModeOf(nested / companion), 0600u) << companion;
        }
    }
}

TEST_F(SaveSafetyTest, AReadOnlySaveIsToldAndAHeadlessRunFailsWithTheFileUnchanged) {
    // Root writes through any file mode: the game runs as an ordinary user ("nobody") then.
    save_program::Runner player;
    if (::geteuid() == 0) {
        player.uid = 65534;
        player.gid = 65534;
        ASSERT_EQ(::chown((scratch_ / ".").c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(RunGame(data_, player).exitCode, 0);
    fs::permissions(save_, fs::perms(0400));
    const std::string before = Bytes(save_);
    const save_program::Run run = RunGame(data_, player);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("cannot be written: the save file is read-only"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("progress was not saved"), std::string::npos) << run.errors;
    EXPECT_EQ(Bytes(save_), before);
    // Writable again, the next run saves as usual.
    fs::permissions(save_, fs::perms(0600));
    const save_program::Run again = RunGame(data_, player);
    EXPECT_EQ(again.exitCode, 0) << again.errors;
}

// A player's Ctrl-C or a system shutdown quits the way the game's own quit does: the run ends
// well and the save is flushed and closed (its log folded into it and removed).
// A closed terminal (SIGHUP) is a quit too, and a signal at the very first instant of the run,
// before the save is even open, is acted on in the first frame.
TEST_F(SaveSafetyTest, TerminateInterruptAndHangUpQuitNormallyWithTheClosingFlush) {
    for (const bool atStart : {false, true})
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::to_string(signal) + (atStart ? " at start" : " while playing"));
            // A first start each time: the signal waits for this run's own start-up documents, not
            // the last run's (which would let it arrive before the game listens for it).
            fs::remove_all(data_);
            save_program::Runner quitting;
            (atStart ? quitting.signalAtStart : quitting.quitSignal) = signal;
            const save_program::Run run = RunGame(data_, quitting);
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            EXPECT_NE(run.errors.find("quitting on signal " + std::to_string(signal)),
                      std::string::npos)
                << run.errors;
            EXPECT_FALSE(fs::exists(data_ / "game.db-wal")) << "closed without its closing flush";
            // Quit at start, the run ends in the intro, before the lobby makes a profile.
            EXPECT_EQ(ReadSave(save_).count("user"), atStart ? 0u : 1u);
        }
}

// A save on a disk with no room left: the player is told the disk is full, the run fails, and
// what was saved before stays.
TEST_F(SaveSafetyTest, AFullDiskSaysSoAndKeepsTheSave) {
    fs::create_directories(data_);
    if (::mount("tmpfs", data_.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "): the full-disk case is skipped";
    }
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{data_};
    MakeSave();
    {
        // Fill every byte left.
        std::ofstream filler(data_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()))
            ;
    }
    save_program::Runner nextDay;
    nextDay.clock = "2026-12-26 10:00";  // new missions to write
    const save_program::Run run = RunGame(data_, nextDay);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("the disk is full"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("disk I/O error"), std::string::npos) << run.errors;
    // Whether the file still opens depends on the bytes left; either way the last line says
    // why, not SQLite's "not an error" of a later call that went well.
    EXPECT_EQ(run.errors.find("not an error"), std::string::npos) << run.errors;
    fs::remove(data_ / "filler");
    EXPECT_EQ(ReadSave(save_).at("user"), saved_.at("user"));
}

}  // namespace
