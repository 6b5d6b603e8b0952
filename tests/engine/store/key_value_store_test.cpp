/*
 * Checks that a key-value store on a database file gives back what was written, both from the
 * running store and after the file is closed and opened again. The fixture owns a temporary
 * directory, one database and one store over it; a test calls Reopen() before its first access and
 * again wherever stored data has to come from disk. The value test compares against a table of
 * expected reads of several kinds, so a value leaking into another kind shows up. The last test
 * runs a store over a database that was never opened.
 */
#include "engine/store/key_value_store.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_directory.hpp"

namespace engine {
namespace {

const DateTime kNow = *DateTime::FromCivil(2026, 12, 23, 1, 15, 0);

// The reads of one key as every kind; -1, -1.5f and nullopt are the defaults the reads pass.
struct Expected {
    const char* key;
    int asInt;
    float asFloat;
    std::optional<std::string> asString;
};

void ExpectReads(const KeyValueStore& store, const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(store.GetInt(e.key, -1), e.asInt);
        EXPECT_EQ(store.GetFloat(e.key, -1.5f), e.asFloat);
        EXPECT_EQ(store.FindString(e.key), e.asString);
        EXPECT_EQ(store.GetString(e.key, "default"), e.asString.value_or("default"));
        // Presence is worked out from the row: a key counts as present when some kind differs from
        // its default. A row storing the int -1 or the float -1.5f would therefore be expected as
        // missing, so the table must avoid those values.
        EXPECT_EQ(store.HasKey(e.key), e.asInt != -1 || e.asFloat != -1.5f || e.asString);
    }
}

class KeyValueStoreTest : public ::testing::Test {
  protected:
    // The store holds on to the database, so it is dropped before the close and built again after
    // the open. The first call in a test finds no store and simply opens a new file.
    void Reopen() {
        store_.reset();
        db_.Close();
        ASSERT_TRUE(db_.Open(dir_ / "game.db", kNow).opened);
        store_.emplace(db_);
    }
    KeyValueStore& store() { return *store_; }

    // Members are destroyed in reverse order: the store first, then the database, then the
    // directory holding its file.
    TempDirectory dir_;
    Database db_;
    std::optional<KeyValueStore> store_;
};

TEST_F(KeyValueStoreTest, ValuesKeepTheirKindAcrossAReopenAndOtherKindsReadAsDefault) {
    Reopen();
    // The length is passed because construction from a plain char pointer would stop at the
    // embedded NUL. The 24 bytes are 10 of JSON, the NUL, 10 of text, 2 for the accented letter
    // and the literal's own terminator.
    const std::string document = std::string("{\"coin\":0}\0after NUL \xc3\xa9", 24);
    store().SetInt("first_race", 1);
    store().SetInt("raceCount", 0);
    store().SetFloat("Sound", 0.75f);
    store().SetFloat("best_time_1_FINAL", std::numeric_limits<float>::infinity());
    store().SetString("user", document);
    store().SetString("empty", "");
    store().SetInt("overwritten", 5);
    // Writing text over an int changes the key's kind, so the int read falls back to -1
    // afterwards.
    store().SetString("overwritten", "now text");
    const std::vector<Expected> table = {
        {"first_race", 1, -1.5f, std::nullopt},
        {"raceCount", 0, -1.5f, std::nullopt},
        {"Sound", -1, 0.75f, std::nullopt},
        {"best_time_1_FINAL", -1, std::numeric_limits<float>::infinity(), std::nullopt},
        {"user", -1, -1.5f, document},
        {"empty", -1, -1.5f, ""},
        {"overwritten", -1, -1.5f, "now text"},
        {"missing", -1, -1.5f, std::nullopt},
    };
    ExpectReads(store(), table);
    Reopen();
    ExpectReads(store(), table);
}

TEST_F(KeyValueStoreTest, NanFloatSurvivesAReopen) {
    Reopen();
    store().SetFloat("Sound", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    // NaN is unequal to itself, so the comparison table can't hold it. The default 1.0f makes a
    // lost value fail here.
    EXPECT_TRUE(std::isnan(store().GetFloat("Sound", 1.0f)));
}

TEST_F(KeyValueStoreTest, DeletesLastAcrossAReopen) {
    Reopen();
    store().SetInt("tutorial_corner", 1);
    store().SetString("user", "{}");
    store().SetFloat("Sound", 0.5f);
    EXPECT_TRUE(store().DeleteKey("tutorial_corner"));
    Reopen();
    EXPECT_FALSE(store().HasKey("tutorial_corner"));
    EXPECT_TRUE(store().HasKey("user"));

    EXPECT_TRUE(store().DeleteAll());
    EXPECT_FALSE(store().HasKey("user"));
    // Written after the clear and before the reopen, this shows that DeleteAll takes earlier keys
    // and leaves later ones.
    EXPECT_TRUE(store().SetInt("first_race", 1));
    Reopen();
    EXPECT_FALSE(store().HasKey("user"));
    EXPECT_FALSE(store().HasKey("Sound"));
    EXPECT_EQ(store().GetInt("first_race"), 1);
}

TEST_F(KeyValueStoreTest, FlushPutsEveryWriteIntoTheMainFile) {
    Reopen();
    store().SetString("user", "flushed");
    // The database stays open during the copy below, so it is the flush, not a close, that has to
    // bring the write into the main file.
    ASSERT_TRUE(store().Flush());
    // The main file alone, without its log, already holds the write.
    std::filesystem::copy_file(dir_ / "game.db", dir_ / "copy.db");
    Database copy;
    ASSERT_TRUE(copy.Open(dir_ / "copy.db", kNow).opened);
    EXPECT_EQ(KeyValueStore(copy).GetString("user"), "flushed");
}

TEST(KeyValueStoreMemoryOnlyTest, StoreOnAClosedDatabaseKeepsWritesForTheRunAndSaysSo) {
    Database closed;
    KeyValueStore store(closed);
    // The setters return false because nothing reached a file, yet the reads below still find the
    // values.
    EXPECT_FALSE(store.SetInt("first_race", 1));
    EXPECT_FALSE(store.SetString("user", "{}"));
    EXPECT_EQ(store.GetInt("first_race"), 1);
    EXPECT_EQ(store.GetString("user"), "{}");
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("user"));
}

}  // namespace
}  // namespace engine
