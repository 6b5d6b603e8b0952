/*
 * Checks how a SQLite save file is opened, created, used and, when damaged, replaced. The tests
 * work in temporary folders and pass Open() a fixed time, so the name of a file set aside can be
 * compared exactly. Damage moves the old file aside and starts a new one, while a path that cannot
 * be opened for another reason is left as it was. A LogCapture begun just before the step under
 * test records what is reported.
 */
#include "engine/store/database.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_directory.hpp"

namespace engine {
namespace {

const DateTime kNow = *DateTime::FromCivil(2026, 12, 23, 1, 15, 0);

// Gives the first column of the first row; a failed statement yields the same `<no row>` as an
// empty result.
std::string QueryText(Database& db, std::string_view sql) {
    Statement statement = db.Prepare(sql);
    return statement.Step() == StepResult::Row ? statement.ColumnText(0) : "<no row>";
}

TEST(DatabaseTest, OpensInNewFoldersWithWriteAheadLogAndBindsValuesSafely) {
    TempDirectory dir;
    Database db;
    const OpenResult opened = db.Open(dir / "a/b/game.db", kNow);
    ASSERT_TRUE(opened.opened) << opened.error;
    EXPECT_TRUE(opened.setAside.empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "a/b/game.db"));
    EXPECT_EQ(QueryText(db, "PRAGMA journal_mode"), "wal");

    ASSERT_TRUE(db.Exec("CREATE TABLE t (i, r, s)"));
    Statement insert = db.Prepare("INSERT INTO t VALUES (?1, ?2, ?3)");
    // Text that would break SQL built by pasting stays plain data.
    const std::string hostile("x'); DROP TABLE t; --\0tail", 26);
    insert.BindInt64(1, 1LL << 40);
    insert.BindDouble(2, 0.25);
    // The text has a zero byte at index 21 and must come back with all 26 bytes, so its length has
    // to travel with it.
    insert.BindText(3, hostile);
    ASSERT_TRUE(insert.Run());
    // Run() leaves the statement ready to be bound and run again.
    insert.BindInt(1, -7);
    ASSERT_TRUE(insert.Run());  // the reset cleared the other bindings to NULL

    Statement select = db.Prepare("SELECT i, r, s FROM t ORDER BY rowid");
    ASSERT_EQ(select.Step(), StepResult::Row);
    EXPECT_EQ(select.ColumnType(0), ColumnKind::Integer);
    EXPECT_EQ(select.ColumnInt64(0), 1LL << 40);
    EXPECT_EQ(select.ColumnType(1), ColumnKind::Float);
    EXPECT_EQ(select.ColumnDouble(1), 0.25);
    EXPECT_EQ(select.ColumnType(2), ColumnKind::Text);
    EXPECT_EQ(select.ColumnText(2), hostile);
    ASSERT_EQ(select.Step(), StepResult::Row);
    EXPECT_EQ(select.ColumnInt(0), -7);
    EXPECT_EQ(select.ColumnType(1), ColumnKind::Null);
    EXPECT_EQ(select.Step(), StepResult::Done);
}

// A save is created under another name and renamed once it has its header, so a game killed while
// creating it leaves only that draft: the next start clears it and says nothing of damage.
TEST(DatabaseTest, ACreationCutShortLeavesADraftThatTheNextOpenClears) {
    TempDirectory dir;
    const std::filesystem::path path = dir / "game.db";
    for (const char* left : {"game.db.new", "game.db.new-journal"})
        std::ofstream(dir / left) << "half";
    LogCapture log;
    Database db;
    const OpenResult opened = db.Open(path, kNow);
    ASSERT_TRUE(opened.opened) << opened.error;
    EXPECT_TRUE(opened.setAside.empty());
    EXPECT_EQ(QueryText(db, "PRAGMA journal_mode"), "wal");
    EXPECT_FALSE(std::filesystem::exists(dir / "game.db.new"));
    // SQLite names a rollback journal after its database, so one left from the old draft would sit
    // beside a new draft as if it were its own.
    EXPECT_FALSE(std::filesystem::exists(dir / "game.db.new-journal"));
    EXPECT_GT(std::filesystem::file_size(path), 0u) << "the save has its header from the start";
    EXPECT_TRUE(log.lines.empty());
}

TEST(DatabaseTest, WrongSqlGivesAnEmptyStatementThatFails) {
    TempDirectory dir;
    Database db;
    ASSERT_TRUE(db.Open(dir / "game.db", kNow).opened);
    LogCapture log;
    Statement statement = db.Prepare("SELEKT 1");
    EXPECT_FALSE(statement);
    EXPECT_EQ(statement.Step(), StepResult::Failed);
    EXPECT_FALSE(db.Exec("INSERT INTO missing VALUES (1)"));
    // One line from Prepare() and one from Exec(); stepping the empty statement adds none.
    EXPECT_EQ(log.lines.size(), 2u);
}

// Builds a sound database of about 40 pages, closed, so its bytes can be damaged.
void MakeDatabase(const std::filesystem::path& path) {
    Database db;
    ASSERT_TRUE(db.Open(path, kNow).opened);
    ASSERT_TRUE(db.Exec("CREATE TABLE t (v)"));
    // Declared after `db`, so it is destroyed first and the database can close fully on return.
    Statement insert = db.Prepare("INSERT INTO t VALUES (?1)");
    // Four rows of 1000 bytes fit a 4096 byte page, so 150 rows need 38 pages.
    for (int i = 0; i < 150; ++i) {
        insert.BindText(1, std::string(1000, static_cast<char>('a' + i % 26)));
        ASSERT_TRUE(insert.Run());
    }
}

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
};

TEST(DatabaseTest, DamagedFileIsKeptAsideReportedAndReplacedByAFreshOne) {
    const std::vector<DamageCase> cases = {
        {"garbage bytes with a log beside",
         [](const std::filesystem::path& path) {
             std::string garbage(8192, '\0');
             for (std::size_t i = 0; i < garbage.size(); ++i)
                 garbage[i] = static_cast<char>(i * 131 + 7);
             WriteFile(path, garbage);
             // SQLite looks for its log under this name, so the pair has to be set aside together.
             WriteFile(path.string() + "-wal", "not a log");
         }},
        {"truncated database",
         [](const std::filesystem::path& path) {
             MakeDatabase(path);
             // The header survives and still gives the full page count, which the halved file no
             // longer holds.
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
        {"empty file", [](const std::filesystem::path& path) { WriteFile(path, ""); }},
        {"overwritten page",
         [](const std::filesystem::path& path) {
             MakeDatabase(path);
             std::string bytes = ReadFile(path);
             // These bytes are pages 4 and 5. Page 1, with the header and the schema, stays whole,
             // so the file looks like a database until its pages are checked.
             std::fill(bytes.begin() + 4096 * 3, bytes.begin() + 4096 * 5, '\x5a');
             WriteFile(path, bytes);
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::filesystem::path path = dir / "game.db";
        c.damage(path);
        // Private as the game makes them, so the open has nothing to say of their modes.
        for (const auto& file : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::permissions(file.path(), std::filesystem::perms(0600));
        // Taken before the open, which moves the file; the copy set aside is measured against
        // this.
        const std::string damagedBytes = ReadFile(path);
        const bool hadLog = std::filesystem::exists(path.string() + "-wal");
        const std::string logBytes = hadLog ? ReadFile(path.string() + "-wal") : "";

        // Starts after the damage is done, so messages from building the file are not counted.
        LogCapture log;
        Database db;
        const OpenResult opened = db.Open(path, kNow);
        ASSERT_TRUE(opened.opened) << opened.error;
        EXPECT_EQ(opened.setAside, dir / "game.db.damaged-20261223-011500");
        // Compared as a whole, so a failure does not print kilobytes of bytes.
        EXPECT_TRUE(ReadFile(opened.setAside) == damagedBytes) << "the file was not kept as found";
        if (hadLog) {
            EXPECT_TRUE(ReadFile(opened.setAside.string() + "-wal") == logBytes);
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(opened.setAside.string()), std::string::npos) << log.lines[0];
        // The integrity report's first finding, not its "*** in database main ***" header.
        EXPECT_EQ(log.lines[0].find("***"), std::string::npos) << log.lines[0];

        EXPECT_TRUE(db.Exec("CREATE TABLE fresh (v)"));
        // Only `fresh` may be listed: table `t` of a damaged save must not carry over, and
        // `save_identity` is left out of the count.
        EXPECT_EQ(QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name != 'save_identity'"),
                  "1");

        // A second damage in the same second does not overwrite the first copy.
        db.Close();
        WriteFile(path, "again not a database, but long enough to have a header");
        const OpenResult again = db.Open(path, kNow);
        // The same time gives the same name, which is already taken, so a counter is added.
        EXPECT_EQ(again.setAside, dir / "game.db.damaged-20261223-011500-2");
        EXPECT_TRUE(ReadFile(opened.setAside) == damagedBytes);
    }
}

TEST(DatabaseTest, FailureThatIsNoDamageLeavesThePathAlone) {
    TempDirectory dir;
    // A folder stands where the file should be, so opening fails although no save is damaged. It
    // must be neither moved nor replaced, and the caller learns of the failure from `opened` and
    // `error`.
    std::filesystem::create_directories(dir / "game.db/inside");
    Database db;
    const OpenResult opened = db.Open(dir / "game.db", kNow);
    EXPECT_FALSE(opened.opened);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(opened.setAside.empty());
    EXPECT_FALSE(opened.error.empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "game.db/inside"));
}

}  // namespace
}  // namespace engine
