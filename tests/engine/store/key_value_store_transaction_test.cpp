/*
 * Checks how nested transactions of the key-value store reach the file. The fixture commits two
 * old values first; the tests then stage changes through the store and look at the file through a
 * separate connection, so staged and committed state can be told apart. An inner end leaves the
 * file alone, and the outermost end decides for all the writes, unless an inner one was dropped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/store/key_value_store.hpp"
#include "tests/support/temp_directory.hpp"

namespace engine {
namespace {

const DateTime kNow = *DateTime::FromCivil(2026, 12, 25, 6, 0, 0);

// A second connection sees only what was committed to the file.
std::optional<std::string> CommittedString(const std::filesystem::path& file, const char* key) {
    Database other;
    // A file that fails to open gives the same nullopt as a missing key; a comparison with an
    // expected string fails either way.
    if (!other.Open(file, kNow).opened)
        return std::nullopt;
    return KeyValueStore(other).FindString(key);
}

class KeyValueStoreTransactionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db_.Open(file_, kNow).opened);
        store_.emplace(db_);
        // Both writes are made outside a transaction, so they are committed before a test begins.
        store_->SetString("user", "old user");
        store_->SetString("race_info", "old race");
    }

    TempDirectory dir_;
    // Built from dir_, so it has to be declared after it.
    std::filesystem::path file_ = dir_ / "game.db";
    Database db_;
    std::optional<KeyValueStore> store_;
};

TEST_F(KeyValueStoreTransactionTest, NestedWritesReachTheFileTogetherWhenTheOutermostEnds) {
    store_->BeginTransaction();
    store_->SetString("user", "new user");
    store_->BeginTransaction();
    store_->SetString("race_info", "new race");
    EXPECT_TRUE(store_->Flush());  // waits for the end
    // The depth goes from 2 to 1 here. True means that the inner part ended well, not that the
    // file has changed.
    EXPECT_TRUE(store_->EndTransaction(true));
    EXPECT_EQ(store_->GetString("race_info"), "new race");  // reads see the staged writes
    EXPECT_TRUE(store_->inTransaction());
    EXPECT_EQ(CommittedString(file_, "user"), "old user");
    EXPECT_TRUE(store_->EndTransaction(true));
    EXPECT_FALSE(store_->inTransaction());
    EXPECT_EQ(CommittedString(file_, "user"), "new user");
    EXPECT_EQ(CommittedString(file_, "race_info"), "new race");
}

TEST_F(KeyValueStoreTransactionTest, ADroppedNestedTransactionDropsTheWholeOneAndRereadsTheFile) {
    store_->BeginTransaction();
    store_->SetString("user", "new user");
    store_->BeginTransaction();
    store_->DeleteKey("race_info");
    EXPECT_FALSE(store_->EndTransaction(false));
    // The outer end asks to commit but gets false, since the inner drop already decided the
    // outcome. Even "user", written before the inner transaction began, returns to its old value.
    EXPECT_FALSE(store_->EndTransaction(true));
    EXPECT_EQ(store_->GetString("user"), "old user");
    EXPECT_EQ(store_->GetString("race_info"), "old race");
    EXPECT_EQ(CommittedString(file_, "user"), "old user");
    // Later writes are their own transactions again.
    EXPECT_TRUE(store_->SetString("user", "later"));
    EXPECT_EQ(CommittedString(file_, "user"), "later");
}

TEST(KeyValueStoreTransactionOffline, AStoreWithoutAFileKeepsTransactionWritesInMemory) {
    Database closed;
    KeyValueStore store(closed);
    store.BeginTransaction();
    store.SetInt("first_race", 1);
    // False reports that nothing was saved, but unlike after a dropped transaction the staged
    // value stays readable.
    EXPECT_FALSE(store.EndTransaction(true));
    EXPECT_EQ(store.GetInt("first_race"), 1);
}

}  // namespace
}  // namespace engine
